#pragma once
#include "calculators/calculator_result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace clinova {

// How strongly a rule banner speaks; the names ("info", "warning", "critical") are used as they stand.
enum class RuleSeverity { info, warning, critical };

QString ruleSeverityName(RuleSeverity severity);
std::optional<RuleSeverity> ruleSeverityFromName(QStringView name);
// The result severity whose colours a banner takes (ruleBannerColors): info, high and critical.
SevClass ruleSevClass(RuleSeverity severity);

// The number in a result's value text, or nullopt:
//   - the whole text (surrounding white space ignored) as a signed decimal: "12", "4.5", "-2.0";
//   - else the first run of digits with a directly following "." or "," and its digits: "7/15" -> 7,
//     "12 (B)" -> 12, "3,5 x" -> 3.5;
//   - else nothing ("—", "", word values).
std::optional<double> scoreRuleNumber(const QString &valueText);

// One clinical prompt: it watches one calculator's result and fires when the number read from
// the result passes the predicate. Rules are constants of the rule table.
struct ScoreRule
{
    using Predicate = bool (*)(double number);
    // The number a rule tests; by default `scoreRuleNumber` of the result's plain value.
    using Reading = std::optional<double> (*)(const CalculatorResult &result);

    QString calculatorId{};
    Predicate predicate = nullptr;
    RuleSeverity severity = RuleSeverity::info;
    QString messageKey{};             // "rules.<name>"
    QStringList relatedCalculatorIds{}; // offered as chips by the public banner
    Reading reading = nullptr;        // nullptr: scoreRuleNumber(result.plainValue())

    // A number can be read from the result and the predicate holds for it.
    bool matches(const CalculatorResult &result) const;
};

} // namespace clinova
