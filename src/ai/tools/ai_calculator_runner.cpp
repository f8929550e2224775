/*
 * Checks a proposal against its calculator's fields, computes it and describes the outcome as a
 * snapshot. `run` finds the calculator, lets `validate` build the values, hands these to the
 * compute function and takes labels and units from the registry's tool. A refused input throws
 * before anything is computed, so a partial snapshot is never returned. The snapshot shows the
 * checked values, the same ones the computation received.
 */
#include "ai/tools/ai_calculator_runner.h"

#include "ai/tools/ai_calculation_exception.h"
#include "text/i18n.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace clinova {

namespace {

using Error = AiCalculationException;

bool isFiniteNumber(const Value &value)
{
    // Texts and bools do not count as numbers, so a proposed "70" is refused rather than
    // converted. NaN has to be stopped here: it compares false with both bounds and would pass the
    // range check.
    return value.isInt() || (value.isReal() && std::isfinite(value.asNumber()));
}

// The value stored for one proposed input, or the failure of its field.
Value acceptedValue(const CalculatorField &field, const Value &proposed)
{
    switch (field.type) {
    case FieldType::number: {
        if (!isFiniteNumber(proposed))
            throw Error(Error::invalidType, field.id);
        const double number = proposed.asNumber();
        // Both bounds are inclusive: with a maximum of 300, 300 passes and 300.5 fails. A bound
        // that is not set leaves its side open.
        if ((field.min && number < *field.min) || (field.max && number > *field.max))
            throw Error(Error::outOfRange, field.id);
        return Value(number);
    }
    case FieldType::select:
    case FieldType::select3:
        if (field.options) {
            for (const Value &option : *field.options) {
                if (option == proposed) {
                    // Gives back the calculator's own option, not the proposed value that equals
                    // it, so that the computation meets the option as the catalogue holds it. An
                    // equal option of another kind ends the search and fails as an invalid option.
                    if (option.isText() || option.isBool() || isFiniteNumber(option))
                        return option;
                    break;
                }
            }
        }
        throw Error(Error::invalidOption, field.id);
    case FieldType::checkbox:
        if (!proposed.isBool())
            throw Error(Error::invalidType, field.id);
        return proposed;
    case FieldType::date:
        if (!proposed.isText() || !AiCalculatorRunner::isIsoDate(proposed.asText()))
            throw Error(Error::invalidType, field.id);
        return proposed;
    }
    throw Error(Error::invalidType, field.id);
}

} // namespace

ValuesMap AiCalculatorRunner::validate(const Calculator &calculator, const ValuesMap &inputs)
{
    // The loop over the fields below asks only for ids it knows and would silently ignore a
    // misspelt key. Checking the keys first also means that an unknown input is reported before a
    // missing or invalid one.
    for (const auto &[key, value] : inputs) {
        if (!calculator.field(key))
            throw Error(Error::unknownInput, key);
    }
    ValuesMap values;
    QHash<QString, QString> trueInGroup; // exclusive group -> the field that is true
    for (const CalculatorField &field : calculator.fields) {
        if (inputs.contains(field.id)) {
            Value accepted = acceptedValue(field, inputs.value(field.id));
            // Only a true checkbox claims its group, so any number may be false. With fields a and
            // b of one group both true, a is stored and the failure names b, the later field.
            if (field.exclusiveGroup && accepted.isBool() && accepted.asBool()) {
                if (trueInGroup.contains(*field.exclusiveGroup))
                    throw Error(Error::mutuallyExclusive, field.id);
                trueInGroup.insert(*field.exclusiveGroup, field.id);
            }
            values.insert(field.id, std::move(accepted));
        } else if (field.required) {
            throw Error(Error::missingRequired, field.id);
        } else if (field.type == FieldType::checkbox) {
            // A required checkbox never gets this default: left out, it has already failed in the
            // branch above.
            values.insert(field.id, false);
        }
    }
    return values;
}

bool AiCalculatorRunner::isIsoDate(const QString &text)
{
    // `\z` matches only at the very end, where `$` would also accept a newline after the date.
    static const QRegularExpression kShape(QStringLiteral("\\A[0-9]{4}-[0-9]{2}-[0-9]{2}\\z"));
    if (!kShape.match(text).hasMatch())
        return false;
    // The shape alone lets "2024-02-30" through; reading it as a date refuses it.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date.toString(QStringLiteral("yyyy-MM-dd")) == text;
}

AiCalculationSnapshot AiCalculatorRunner::run(const AiCalculationProposal &proposal, const QString &appVersion,
                                              const QString &catalogVersion, const QString &lang) const
{
    const Calculator *calculator = m_registry.calculatorFor(proposal.calculatorId);
    if (!calculator)
        throw Error(Error::unknownCalculator);
    const ValuesMap values = validate(*calculator, proposal.inputs);

    CalculatorResult result;
    try {
        result = calculator->compute(values, lang);
    } catch (...) {
        // Whatever the computation throws becomes this one code, so callers need to handle no
        // other exception type from it.
        throw Error(Error::calculationFailed);
    }
    // As the calculator prints it ("<25" where the value stands too near a band line to show on
    // its side); the number behind such a line stays with the profile and the rules.
    const QString valueText = result.value.trimmed();
    if (valueText.isEmpty() || valueText == QStringLiteral("\u2014"))
        throw Error(Error::calculationFailed);

    // The result is there to dereference: `toolFor` uses the same lookup that has just found this
    // calculator.
    const AiCalculatorTool tool = *m_registry.toolFor(calculator->id, lang);
    QList<AiDisplayValue> inputs;
    for (qsizetype i = 0; i < calculator->fields.size(); ++i) {
        // `i` serves both lists because the tool has one schema per field in the same order. An
        // optional field left out is not shown, but a checkbox left out is, as false. The unit
        // follows the checked values: for "hba1c" with "mode" at "glucose_to_hba1c", the value is
        // shown in mg/dL.
        const CalculatorField &field = calculator->fields.at(i);
        if (values.contains(field.id))
            inputs.append({field.id, tool.fields.at(i).label, values.value(field.id), tool.fields.at(i).unitFor(values)});
    }
    const QString unit = result.unit.trimmed();
    AiDisplayValue output{QStringLiteral("result"), plainText(t(QStringLiteral("ui.result"), lang)), valueText,
                          unit.isEmpty() ? std::nullopt : std::optional<QString>(unit)};
    QStringList interpretation;
    // Empty parts are dropped before joining, so a result with only one of the two texts has no
    // stray line break.
    for (const QString &part : {result.label.trimmed(), result.interpretation.trimmed()}) {
        if (!part.isEmpty())
            interpretation.append(part);
    }
    return AiCalculationSnapshot{.calculatorId = calculator->id,
                                 .title = tool.title,
                                 .route = tool.route,
                                 .inputs = std::move(inputs),
                                 .outputs = {std::move(output)},
                                 .interpretation = interpretation.join(QLatin1Char('\n')),
                                 .language = lang,
                                 .appVersion = appVersion,
                                 .catalogVersion = catalogVersion,
                                 .createdAt = QDateTime::currentDateTime()};
}

} // namespace clinova
