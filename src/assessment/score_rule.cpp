/*
 * Decides whether a rule fires on a result and translates rule severities to names and result
 * severities. A rule's matches takes its number from the rule's own reading, or else from
 * scoreRuleNumber on the plain value, and hands it to the predicate.
 */
#include "assessment/score_rule.h"

#include "base/number_format.h"

#include <QRegularExpression>

#include <array>

namespace clinova {

namespace {
constexpr std::array kRuleSeverities = {RuleSeverity::info, RuleSeverity::warning, RuleSeverity::critical};
} // namespace

QString ruleSeverityName(RuleSeverity severity)
{
    switch (severity) {
    case RuleSeverity::info:
        return QStringLiteral("info");
    case RuleSeverity::warning:
        return QStringLiteral("warning");
    case RuleSeverity::critical:
        return QStringLiteral("critical");
    }
    return {};
}

std::optional<RuleSeverity> ruleSeverityFromName(QStringView name)
{
    for (RuleSeverity severity : kRuleSeverities) {
        if (name == ruleSeverityName(severity))
            return severity;
    }
    return std::nullopt;
}

SevClass ruleSevClass(RuleSeverity severity)
{
    switch (severity) {
    case RuleSeverity::info:
        return SevClass::info;
    case RuleSeverity::warning:
        return SevClass::high;
    case RuleSeverity::critical:
        return SevClass::critical;
    }
    return SevClass::info;
}

std::optional<double> scoreRuleNumber(const QString &valueText)
{
    const QString trimmed = valueText.trimmed();
    // The whole text goes first because the pattern below knows no sign: "-2.0" keeps its minus
    // here, while "-2 x" would come out as 2.
    if (const std::optional<double> whole = parseDecimal(trimmed))
        return whole;
    static const QRegularExpression kFirstNumber(QStringLiteral("[0-9]+(?:[.,][0-9]+)?"));
    const QRegularExpressionMatch match = kFirstNumber.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    QString number = match.captured();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return parseDecimal(number);
}

bool ScoreRule::matches(const CalculatorResult &result) const
{
    const std::optional<double> number = reading ? reading(result) : scoreRuleNumber(result.plainValue());
    // This tests that a number is present, not its value, so a reading of 0 still reaches the
    // predicate. A rule without a predicate does not fire.
    return number && predicate && predicate(*number);
}

} // namespace clinova
