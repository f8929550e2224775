/*
 * Turns lab values, blood pressure and yes/no findings into a bleeding score, and a finished score
 * into a translated result with a severity. The two public functions share no state: a caller
 * passes the integer from the first into the second. Both the point ladders and the band table
 * depend on being tested in their written order.
 */
#include "calculators/categories/gbs_logic.h"

#include "text/i18n.h"
#include "base/number_format.h"

namespace clinova {

namespace {

int bunPoints(double bun)
{
    // The highest cut-off is tested first and the first hit returns: 25 fails 70 and 28, passes
    // 22.4 and gives 3.
    if (bun >= 70)
        return 6;
    if (bun >= 28)
        return 4;
    if (bun >= 22.4)
        return 3;
    if (bun >= 18.2)
        return 2;
    return 0;
}

int hemoglobinPoints(double hgb, bool male)
{
    if (hgb < 10)
        return 6;
    // Below 10 sex no longer matters. Above it, 11 gives 3 for a man but 1 otherwise.
    if (male) {
        if (hgb < 12)
            return 3;
        return hgb < 13 ? 1 : 0;
    }
    return hgb < 12 ? 1 : 0;
}

int systolicPoints(double sbp)
{
    if (sbp < 90)
        return 3;
    if (sbp < 100)
        return 2;
    if (sbp < 110)
        return 1;
    return 0;
}

struct Band
{
    int minScore;
    SevClass severity;
    const char *name; // "risk_<name>" and "interp_<name>"
};

// Highest band first.
constexpr Band kBands[] = {
    {12, SevClass::critical, "critical"},
    {6, SevClass::high, "high"},
    {2, SevClass::mod, "mod"},
    {0, SevClass::low, "low"},
};

} // namespace

int computeGlasgowBlatchfordScore(const GlasgowBlatchfordInputs &in)
{
    const bool male = in.sex && *in.sex == u"male";
    int score = bunPoints(in.bunMgDl) + hemoglobinPoints(in.hemoglobinGdl, male) + systolicPoints(in.systolicMmHg);
    if (in.pulseAtLeast100)
        score += 1;
    if (in.melena)
        score += 1;
    if (in.syncope)
        score += 2;
    if (in.hepaticDisease)
        score += 2;
    if (in.cardiacFailure)
        score += 2;
    return score;
}

CalculatorResult buildGlasgowBlatchfordResult(const QString &lang, int score)
{
    // Starting on the last band keeps the pointer valid even for a negative score, which matches
    // no entry.
    const Band *band = &kBands[std::size(kBands) - 1];
    for (const Band &candidate : kBands) {
        if (score >= candidate.minScore) {
            band = &candidate;
            break;
        }
    }
    const QString prefix = QStringLiteral("calcs.gbs.results.");
    const QString name = QString::fromLatin1(band->name);
    return {.value = formatInt(score),
            .unit = t(prefix + QStringLiteral("points"), lang),
            .label = t(prefix + QStringLiteral("risk_") + name, lang),
            .severity = band->severity,
            .interpretation = t(prefix + QStringLiteral("interp_") + name, lang)};
}

} // namespace clinova
