/*
 * Carries the score rules over to QML as variant maps. Value texts are wrapped into results,
 * matched by the free matchingRules functions, and the rules found are turned into maps by
 * ruleMap. The index in such a map can be passed to ScoreRules::rule to get the same rule again.
 */
#include "assessment/score_rules_qml.h"

#include "assessment/result_colors.h"
#include "assessment/score_rules.h"
#include "chrome/app_theme.h"

namespace clinova {

namespace {

QVariantMap ruleMap(const ScoreRule &rule)
{
    // The index is the distance from the table's start, so the argument must be a reference to an
    // element of scoreRules() itself; a copied rule would give a meaningless number.
    const auto index = &rule - scoreRules().data();
    return {{QStringLiteral("index"), int(index)},
            {QStringLiteral("calculatorId"), rule.calculatorId},
            {QStringLiteral("severity"), ruleSeverityName(rule.severity)},
            {QStringLiteral("messageKey"), rule.messageKey},
            {QStringLiteral("relatedCalculatorIds"), rule.relatedCalculatorIds}};
}

} // namespace

QVariantList scoreRuleMaps(const std::vector<const ScoreRule *> &rules)
{
    QVariantList maps;
    for (const ScoreRule *rule : rules)
        maps.append(ruleMap(*rule));
    return maps;
}

QVariantMap ScoreRules::rule(int index) const
{
    const auto &rules = scoreRules();
    if (index < 0 || std::size_t(index) >= rules.size())
        return {};
    return ruleMap(rules[std::size_t(index)]);
}

QVariantList ScoreRules::matchingRules(const QString &calculatorId, const QString &resultValue) const
{
    // The namespace is spelled out because the method's own name hides the free function.
    return scoreRuleMaps(clinova::matchingRules(calculatorId, CalculatorResult{.value = resultValue}));
}

QVariantList ScoreRules::matchingRulesForResults(const QVariantMap &resultValues) const
{
    QHash<QString, CalculatorResult> results;
    // A value that has no string form becomes an empty value text.
    for (auto it = resultValues.cbegin(); it != resultValues.cend(); ++it)
        results.insert(it.key(), CalculatorResult{.value = it.value().toString()});
    return scoreRuleMaps(clinova::matchingRules(results));
}

QVariantMap ScoreRules::bannerColors(const QString &severity, bool dark) const
{
    const std::optional<RuleSeverity> known = ruleSeverityFromName(severity);
    // An unknown name must stop here, before the optional is read.
    if (!known)
        return {};
    const RuleBannerColors colors = ruleBannerColors(*known, dark);
    return {{QStringLiteral("stripe"), argbHex(colors.stripe)},
            {QStringLiteral("background"), argbHex(colors.background)},
            {QStringLiteral("chipBorder"), argbHex(colors.chipBorder)},
            {QStringLiteral("text"), argbHex(colors.text)}};
}

} // namespace clinova
