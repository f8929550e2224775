/*
 * Holds the table of score rules and picks from it those that fire on given results. Both
 * matchingRules overloads walk the table from top to bottom, compare calculator ids and leave the
 * decision to ScoreRule::matches. They return pointers into the one static table, so the caller
 * owns nothing and the pointers stay usable while the program runs.
 */
#include "assessment/score_rules.h"

#include "calculators/all_calculators.h"

#include <QStringList>

namespace clinova {

namespace {

// The threshold is a template argument so that each use, such as atLeast<2>, is a plain function
// that fits the Predicate function pointer, which could not carry a captured value.
template<int Threshold>
bool atLeast(double number)
{
    return number >= Threshold;
}

template<int Threshold>
bool atMost(double number)
{
    return number <= Threshold;
}

// Strict, unlike atLeast: with above<4> a score of 4 stays silent and 4.5 fires.
template<int Threshold>
bool above(double number)
{
    return number > Threshold;
}

template<int Threshold>
bool below(double number)
{
    return number < Threshold;
}

// Both ends count, and 7 is left to the atLeast<7> rule of the same calculator, so the two do not
// fire together.
bool heartModerate(double number)
{
    return number >= 4 && number <= 6;
}

// The PERC result is a word ("Positive", "Negative", or empty while incomplete), so the PERC rule
// reads 1 from a positive result. The positive words are whatever the PERC calculator itself
// returns with one criterion ticked, in each language.
std::optional<double> percPositiveReading(const CalculatorResult &result)
{
    // Built on the first call and then kept. If the calculator is not found, has no fields or
    // cannot compute, the list stays empty and the rule does not fire.
    static const QStringList kPositiveValues = [] {
        QStringList values;
        const Calculator *perc = findDefinedCalculatorById(QStringLiteral("perc"));
        if (!perc || perc->fields.isEmpty() || !perc->compute)
            return values;
        const ValuesMap oneTicked{{perc->fields.first().id, true}};
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
            const QString value = perc->compute(oneTicked, lang).value;
            // An empty value must stay out of the list, or a result with an empty value would be
            // found in it and count as positive.
            if (!value.isEmpty() && !values.contains(value))
                values.append(value);
        }
        return values;
    }();
    if (kPositiveValues.contains(result.value.trimmed()))
        return 1.0;
    // No number, rather than 0, for every other word; the rule's above<0> would reject both.
    return std::nullopt;
}

ScoreRule rule(const char *calculatorId, ScoreRule::Predicate predicate, RuleSeverity severity,
               const char *messageKey, QStringList related, ScoreRule::Reading reading = nullptr)
{
    return {.calculatorId = QString::fromLatin1(calculatorId),
            .predicate = predicate,
            .severity = severity,
            .messageKey = QString::fromLatin1(messageKey),
            .relatedCalculatorIds = std::move(related),
            .reading = reading};
}

} // namespace

const std::vector<ScoreRule> &scoreRules()
{
    using enum RuleSeverity;
    // The order here is the banner order, and a position also serves as the rule's index for
    // views. Rules of one calculator may overlap: a "sofa" value of 11 passes both atLeast<2> and
    // atLeast<10>, so both are returned, the warning first.
    static const std::vector<ScoreRule> kRules = {
        rule("qsofa", atLeast<2>, warning, "rules.qsofa2", {"sofa", "apache2"}),
        rule("sofa", atLeast<2>, warning, "rules.sofa2", {}),
        rule("sofa", atLeast<10>, critical, "rules.sofa10", {"apache2", "saps2"}),
        rule("gcs", atMost<8>, critical, "rules.gcs8", {"nihss"}),
        rule("curb65", atLeast<2>, warning, "rules.curb65_2", {"psi"}),
        rule("curb65", atLeast<3>, critical, "rules.curb65_3", {"sofa", "qsofa"}),
        rule("wells_pe", above<4>, critical, "rules.wells_pe_high", {}),
        rule("heart", atLeast<7>, critical, "rules.heart7", {"timi"}),
        rule("heart", heartModerate, warning, "rules.heart4", {"timi"}),
        rule("cha2ds2va", atLeast<2>, warning, "rules.cha2ds2va2", {"hasbled"}),
        rule("hasbled", atLeast<3>, warning, "rules.hasbled3", {}),
        rule("ranson", atLeast<3>, critical, "rules.ranson3", {"apache2", "sofa"}),
        rule("apache2", atLeast<25>, critical, "rules.apache2_25", {}),
        rule("apgar", below<7>, critical, "rules.apgar7", {}),
        rule("perc", above<0>, warning, "rules.perc_pos", {"wells_pe", "geneva"}, percPositiveReading),
        rule("nihss", atLeast<5>, warning, "rules.nihss5", {}),
        rule("abcd2", atLeast<4>, warning, "rules.abcd2_4", {"nihss"}),
        rule("map", below<65>, critical, "rules.map65", {"qsofa", "sofa"}),
        rule("bmi", atLeast<30>, info, "rules.bmi30", {"stop_bang"}),
        rule("wells_dvt", atLeast<2>, warning, "rules.wells_dvt2", {"wells_pe"}),
        rule("phq9", atLeast<15>, warning, "rules.phq9_15", {}),
    };
    return kRules;
}

std::vector<const ScoreRule *> matchingRules(const QString &calculatorId, const CalculatorResult &result)
{
    std::vector<const ScoreRule *> matching;
    for (const ScoreRule &rule : scoreRules()) {
        if (rule.calculatorId == calculatorId && rule.matches(result))
            matching.push_back(&rule);
    }
    return matching;
}

std::vector<const ScoreRule *> matchingRules(const QHash<QString, CalculatorResult> &resultsByCalculator)
{
    std::vector<const ScoreRule *> matching;
    // Walks the table and not the hash, whose iteration order is arbitrary, so the banners keep a
    // stable order.
    for (const ScoreRule &rule : scoreRules()) {
        const auto result = resultsByCalculator.constFind(rule.calculatorId);
        if (result != resultsByCalculator.constEnd() && rule.matches(*result))
            matching.push_back(&rule);
    }
    return matching;
}

} // namespace clinova
