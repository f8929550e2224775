/*
 * Describes the catalogue's calculators as tools, with titles, labels, units and options as plain
 * text in the language asked for. The constructor indexes the calculators by id and the lookups by
 * id go through that index, while `toolsFor` walks the list itself and so keeps its order. Each
 * tool is built anew on request, so a change of language needs no reset. A field's unit comes from
 * the end of its label or, where another field's choice decides it, from the fixed cases here.
 */
#include "ai/tools/ai_calculator_registry.h"

#include "text/i18n.h"

#include <QRegularExpression>

#include <cmath>

namespace clinova {

namespace {

AiCalculatorFieldType fieldTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::number:
        return AiCalculatorFieldType::number;
    case FieldType::select:
        return AiCalculatorFieldType::select;
    case FieldType::select3:
        return AiCalculatorFieldType::select3;
    case FieldType::checkbox:
        return AiCalculatorFieldType::checkbox;
    case FieldType::date:
        return AiCalculatorFieldType::date;
    }
    // The switch has no default, so that a compiler can warn about an enumerator without a case; a
    // value that matches none is described as a number.
    return AiCalculatorFieldType::number;
}

bool isToolValue(const Value &value)
{
    // NaN and infinity are refused because JSON has no number for them.
    return value.isText() || value.isBool() || value.isInt() || (value.isReal() && std::isfinite(value.asNumber()));
}

// The common answers take the shared texts; every other option the calculator's own label.
QString optionLabel(const QString &calcId, const QString &fieldId, const Value &value, const QString &lang)
{
    if (value.isText()) {
        static const QStringList kShared = {QStringLiteral("male"), QStringLiteral("female"), QStringLiteral("yes"),
                                            QStringLiteral("no")};
        // "male" reads "ui.male" whatever the calculator, so these answers are worded alike in all
        // tools.
        if (kShared.contains(value.asText()))
            return plainText(t(QStringLiteral("ui.") + value.asText(), lang));
    }
    return plainText(optLabel(calcId, fieldId, value, lang));
}

// The units of the number fields whose unit follows another field's choice, in the language as
// the calculator's own texts write them; none for every other field. The HbA1c conversion's value
// by its direction, the paracetamol level by its unit field, and the opioid dose by the opioid
// (a fentanyl patch in micrograms per hour, every other one in mg).
QList<AiOptionUnit> unitsByOption(const Calculator &calculator, const CalculatorField &field, const QString &lang)
{
    // The first text is also the fallback: any language other than "en" and "de" gets it.
    const auto inLanguage = [&lang](const char *tr, const char *en, const char *de) {
        return QString::fromUtf8(lang == QLatin1String("en") ? en : lang == QLatin1String("de") ? de : tr);
    };
    // Each entry names the deciding field, its option and the unit that option brings; `unitFor`
    // compares them with the values of a run.
    if (calculator.id == QLatin1String("hba1c") && field.id == QLatin1String("value"))
        return {{QStringLiteral("mode"), QStringLiteral("hba1c_to_glucose"), QStringLiteral("%")},
                {QStringLiteral("mode"), QStringLiteral("glucose_to_hba1c"), QStringLiteral("mg/dL")}};
    if (calculator.id == QLatin1String("rumack_matthew") && field.id == QLatin1String("level"))
        return {{QStringLiteral("unit"), QStringLiteral("mcg_ml"), inLanguage("mcg/mL", "mcg/mL", "µg/ml")},
                {QStringLiteral("unit"), QStringLiteral("umol_l"), inLanguage("µmol/L", "µmol/L", "µmol/l")}};
    if (calculator.id == QLatin1String("opioid") && field.id == QLatin1String("dose")) {
        const QString choice = QStringLiteral("opioid");
        const CalculatorField *opioids = calculator.field(choice);
        QList<AiOptionUnit> units;
        // Without an "opioid" field, or without options on it, the loop runs over an empty list;
        // the result is then empty and the dose takes its unit from its label like an ordinary
        // field.
        for (const Value &option : opioids && opioids->options ? *opioids->options : QList<Value>()) {
            const bool patch = option == Value(QStringLiteral("fentanyl_mcg"));
            units.append({choice, option, patch ? inLanguage("mcg/saat", "mcg/hour", "µg/h") : QStringLiteral("mg")});
        }
        return units;
    }
    return {};
}

AiCalculatorFieldSchema fieldSchema(const Calculator &calculator, const CalculatorField &field, const QString &lang)
{
    const QString &calcId = calculator.id;
    AiCalculatorFieldSchema schema{.id = field.id,
                               .label = plainText(fieldLabel(calcId, field.id, lang)),
                               .type = fieldTypeOf(field.type),
                               .required = field.required,
                               .min = field.min,
                               .max = field.max,
                               .step = field.step,
                               .unit = {},
                               .options = {},
                               .exclusiveGroup = field.exclusiveGroup};
    schema.unitsByOption = unitsByOption(calculator, field, lang);
    // The label is asked only when no other field decides the unit. Otherwise `unit` stays empty,
    // since one fixed unit would be wrong for some of the choices.
    if (schema.unitsByOption.isEmpty())
        schema.unit = AiCalculatorRegistry::unitFromLabel(schema.label);
    if (field.options) {
        for (const Value &value : *field.options) {
            // An option of another kind is not offered; the runner refuses such an option too, so
            // the two checks have to change together.
            if (isToolValue(value))
                schema.options.append({value, optionLabel(calcId, field.id, value, lang)});
        }
    }
    return schema;
}

} // namespace

AiCalculatorRegistry::AiCalculatorRegistry(std::vector<Calculator> calculators) : m_calculators(std::move(calculators))
{
    for (std::size_t i = 0; i < m_calculators.size(); ++i) {
        const Calculator &calculator = m_calculators[i];
        // The first calculator with fields keeps a repeated id. One without fields is passed over
        // before the id is taken, so it does not hide a later namesake that has some.
        if (!calculator.fields.isEmpty() && !m_byId.contains(calculator.id))
            m_byId.insert(calculator.id, i);
    }
}

QList<AiCalculatorTool> AiCalculatorRegistry::toolsFor(const QStringList &ids, const QString &lang) const
{
    QList<AiCalculatorTool> tools;
    for (const Calculator &calculator : m_calculators) {
        // `ids` only selects, so an id listed twice still gives its calculator one tool.
        if (!calculator.fields.isEmpty() && ids.contains(calculator.id))
            tools.append(tool(calculator, lang));
    }
    return tools;
}

std::optional<AiCalculatorTool> AiCalculatorRegistry::toolFor(const QString &id, const QString &lang) const
{
    if (const Calculator *calculator = calculatorFor(id))
        return tool(*calculator, lang);
    return std::nullopt;
}

const Calculator *AiCalculatorRegistry::calculatorFor(const QString &id) const
{
    const auto it = m_byId.constFind(id);
    // The pointer leads into `m_calculators`: it holds only while this registry lives and is not
    // assigned to.
    return it == m_byId.cend() ? nullptr : &m_calculators[*it];
}

AiCalculatorTool AiCalculatorRegistry::tool(const Calculator &calculator, const QString &lang) const
{
    AiCalculatorTool tool{.id = calculator.id,
                          .title = plainText(calcTitle(calculator.id, lang)),
                          .description = plainText(calcDesc(calculator.id, lang)),
                          .route = QStringLiteral("/calc/") + calculator.id,
                          .fields = {}};
    // One schema per field, at the same position. The runner pairs `calculator.fields` with
    // `tool.fields` by index, so skipping or reordering a field here would give inputs the wrong
    // label and unit.
    for (const CalculatorField &field : calculator.fields)
        tool.fields.append(fieldSchema(calculator, field, lang));
    return tool;
}

std::optional<QString> AiCalculatorRegistry::unitFromLabel(const QString &label)
{
    // The inner text holds no parentheses, so "Dose (oral) (mg)" gives "mg", while "Dose (mg
    // (oral))" does not match at all.
    static const QRegularExpression kFinalGroup(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    // A marker may stand anywhere in the text: "years" passes by "year" and "mmol/L" by "mm". The
    // lone l needs word boundaries, or the last letter of "optional" would make that word a unit.
    static const QRegularExpression kUnitMarker(
        QStringLiteral("kg|cm|mm|mg|ml|dl|\\bl\\b|m²|m2|mmhg|meq|bpm|year|yıl|%|°c"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch group = kFinalGroup.match(label);
    if (!group.hasMatch())
        return std::nullopt;
    const QString inner = group.captured(1).trimmed();
    if (inner.isEmpty() || inner.size() > 24 || !kUnitMarker.match(inner).hasMatch())
        return std::nullopt;
    return inner;
}

} // namespace clinova
