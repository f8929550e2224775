/*
 * Turns the condition table into maps and lists that QML can read, with colours as hex strings.
 * The full list and the single lookup share one map builder, so a condition has the same keys
 * either way, and both lookups by id answer an unknown id with an empty map.
 */
#include "assessment/clinical_conditions_qml.h"

#include "assessment/clinical_conditions.h"
#include "chrome/app_theme.h"

namespace clinova {

QVariantMap ClinicalConditions::toMap(const ClinicalCondition &condition)
{
    return {{QStringLiteral("conditionId"), condition.conditionId},
            {QStringLiteral("nameKey"), condition.nameKey()},
            {QStringLiteral("icon"), condition.icon},
            {QStringLiteral("accentColor"), argbHex(condition.accentColor)},
            {QStringLiteral("backgroundColor"), argbHex(condition.backgroundColor)},
            {QStringLiteral("calculatorIds"), condition.calculatorIds},
            {QStringLiteral("flowchartIds"), condition.flowchartIds}};
}

QVariantList ClinicalConditions::conditions() const
{
    // Built anew on each call; the property can be CONSTANT because the table behind it never
    // changes.
    QVariantList list;
    for (const ClinicalCondition &condition : clinicalConditions())
        list.append(toMap(condition));
    return list;
}

QVariantMap ClinicalConditions::condition(const QString &conditionId) const
{
    const ClinicalCondition *condition = findClinicalCondition(conditionId);
    return condition ? toMap(*condition) : QVariantMap();
}

QVariantMap ClinicalConditions::cardColors(const QString &conditionId, bool dark) const
{
    const ClinicalCondition *condition = findClinicalCondition(conditionId);
    if (!condition)
        return {};
    // The foreground can differ from the accentColor in the condition's map, since it is adjusted
    // to the theme.
    const ConditionCardColors colors = conditionCardColors(*condition, dark);
    return {{QStringLiteral("background"), argbHex(colors.background)},
            {QStringLiteral("foreground"), argbHex(colors.foreground)},
            {QStringLiteral("border"), argbHex(colors.border)}};
}

} // namespace clinova
