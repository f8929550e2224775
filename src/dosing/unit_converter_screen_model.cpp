/*
 * Backs the unit converter screen: it keeps the chosen category, analyte and unit, and turns the
 * typed text into result tiles. The selection methods and a new text all end in recalculate, which
 * reads the text, converts it through SubstanceDef and emits `changed`, the one signal behind
 * every property. The analyte is held as a copy, and m_unitId must be one of its units, so the two
 * are set together whenever the analyte changes.
 */
#include "dosing/unit_converter_screen_model.h"

#include "base/future_steps.h"
#include "chrome/clipboard.h"
#include "dosing/conversion_value_format.h"

#include <QPointer>

#include <array>

namespace clinova {

namespace {

// `id` serves twice: as the argument of substancesForCategory and as the last part of the label's
// translation key.
struct CategoryRow
{
    const char *id;
    const char *icon;
};

constexpr std::array<CategoryRow, 5> kCategories{{
    {"all", "apps"},
    {"biochem", "science_outlined"},
    {"lipids", "water_drop_outlined"},
    {"electrolyte", "bolt_outlined"},
    {"hematology", "bloodtype_outlined"},
}};

// Glucose gives "mg/dL · mmol/L".
QString joinedUnits(const SubstanceDef &substance)
{
    QStringList labels;
    for (const UnitDef &unit : substance.units())
        labels.append(unit.label);
    return labels.join(QStringLiteral(" \u00b7 "));
}

} // namespace

// The single DosingField is the value, which is why the text calls use index 0. m_unitId is read
// from m_substance, so m_substance must stay declared before it in the class.
UnitConverterScreenModel::UnitConverterScreenModel(QObject *parent)
    : DosingViewModel({DosingField{}}, parent), m_substance(allSubstances().constFirst()), m_unitId(m_substance.defaultUnit())
{
    // Text changes made by the base class also have to reach the properties, which notify through
    // `changed` alone.
    connect(this, &DosingViewModel::textsChanged, this, &UnitConverterScreenModel::changed);
}

QVariantList UnitConverterScreenModel::categories() const
{
    QVariantList chips;
    for (const CategoryRow &row : kCategories) {
        const QString id = QString::fromLatin1(row.id);
        chips.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("label"), text(QStringLiteral("unitConverter.categories.") + id)},
            {QStringLiteral("icon"), QString::fromLatin1(row.icon)},
            {QStringLiteral("selected"), id == m_category},
        });
    }
    return chips;
}

QVariantList UnitConverterScreenModel::substances() const
{
    QVariantList entries;
    for (const SubstanceDef &substance : substancesForCategory(m_category)) {
        entries.append(QVariantMap{
            {QStringLiteral("id"), substance.id()},
            {QStringLiteral("name"), substance.name(lang())},
            {QStringLiteral("units"), joinedUnits(substance)},
            {QStringLiteral("selected"), substance.id() == m_substance.id()},
        });
    }
    return entries;
}

QString UnitConverterScreenModel::substanceUnits() const
{
    return joinedUnits(m_substance);
}

QStringList UnitConverterScreenModel::unitLabels() const
{
    QStringList labels;
    for (const UnitDef &unit : m_substance.units())
        labels.append(unit.label);
    return labels;
}

int UnitConverterScreenModel::unitIndex() const
{
    const QList<UnitDef> &units = m_substance.units();
    for (int i = 0; i < units.size(); ++i) {
        if (units.at(i).id == m_unitId)
            return i;
    }
    return -1;
}

QString UnitConverterScreenModel::copyText(const ConversionResult &result, const QString &lang)
{
    return formatConversionValue(result.value, lang) + u' ' + result.unitLabel;
}

QVariantList UnitConverterScreenModel::results() const
{
    QVariantList tiles;
    for (const ConversionResult &result : m_results) {
        tiles.append(QVariantMap{
            {QStringLiteral("unitId"), result.unitId},
            {QStringLiteral("unitLabel"), result.unitLabel},
            {QStringLiteral("value"), formatConversionValue(result.value, lang())},
            {QStringLiteral("copyText"), copyText(result, lang())},
        });
    }
    return tiles;
}

// A text without a number and a unit the analyte lacks both end in an empty list, so old results
// never stay beside a new input. `changed` is emitted in either case.
void UnitConverterScreenModel::recalculate()
{
    const std::optional<double> value = readTyped(0).number();
    m_results = value ? m_substance.convert(*value, m_unitId).value_or(QList<ConversionResult>()) : QList<ConversionResult>();
    emit changed();
}

// An equal text returns early, so a field writing back what it was just given starts no new round.
// The text is stored before recalculate, which reads it from there.
void UnitConverterScreenModel::setValueText(const QString &newText)
{
    if (newText == valueText())
        return;
    setTypedText(0, newText);
    recalculate();
}

QString UnitConverterScreenModel::valueError() const
{
    // The field keeps what was typed: a text that reads as no number at all ("1 5", "15 mg",
    // "1.2.3") says so, as a refused one says why.
    return textRefusal(0);
}

// A category without analytes is ignored and the old state stays whole; constFirst below needs a
// list that is not empty. The typed text is kept and converted anew for the new analyte.
void UnitConverterScreenModel::selectCategory(const QString &category)
{
    const QList<SubstanceDef> substances = substancesForCategory(category);
    if (substances.isEmpty())
        return;
    m_category = category;
    // The category's first analyte, also when the current one belongs to it.
    m_substance = substances.constFirst();
    m_unitId = m_substance.defaultUnit();
    recalculate();
}

// The index counts in the same list that substances() shows, as both come from m_category.
void UnitConverterScreenModel::selectSubstance(int index)
{
    const QList<SubstanceDef> substances = substancesForCategory(m_category);
    if (index < 0 || index >= substances.size())
        return;
    m_substance = substances.at(index);
    // The old unit id may not exist in the new analyte: "mgdl" is no unit of albumin.
    m_unitId = m_substance.defaultUnit();
    recalculate();
}

void UnitConverterScreenModel::selectUnit(int index)
{
    const QList<UnitDef> &units = m_substance.units();
    if (index < 0 || index >= units.size())
        return;
    m_unitId = units.at(index).id;
    recalculate();
}

// The text is taken from the results as they are now. `copied` repeats the index given here, even
// if the results change before the copy completes.
void UnitConverterScreenModel::copy(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    whileAlive(Clipboard::copy(copyText(m_results.at(index), lang())), this, [this, index](QFuture<void>) { emit copied(index); });
}

} // namespace clinova
