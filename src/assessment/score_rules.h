#pragma once
// The score rules: clinical prompts on calculator results, in the order their banners show.
#include "calculators/calculator_result.h"
#include "assessment/score_rule.h"

#include <QHash>
#include <QString>
#include <vector>

namespace clinova {

// The constant rule table, in banner order; the same list object on every call.
const std::vector<ScoreRule> &scoreRules();

// The rules of one calculator's result, in table order.
std::vector<const ScoreRule *> matchingRules(const QString &calculatorId, const CalculatorResult &result);

// The rules of several results (calculator id -> its result), in table order.
std::vector<const ScoreRule *> matchingRules(const QHash<QString, CalculatorResult> &resultsByCalculator);

} // namespace clinova
