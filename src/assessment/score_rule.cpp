#include "assessment/score_rule.h"

#include "base/number_format.h"

#include <QRegularExpression>

namespace clinova {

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

quint32 ruleSeverityColor(RuleSeverity severity)
{
    switch (severity) {
    case RuleSeverity::info:
        return sevClassAccent(SevClass::info);
    case RuleSeverity::warning:
        return sevClassAccent(SevClass::high);
    case RuleSeverity::critical:
        return sevClassAccent(SevClass::critical);
    }
    return 0;
}

std::optional<double> scoreRuleNumber(const QString &valueText)
{
    const QString trimmed = valueText.trimmed();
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
    return number && predicate && predicate(*number);
}

} // namespace clinova
