/*
 * Computes fluid volumes, burned body surface, anion gap, osmolality and bicarbonate deficit from
 * entered values, and builds the catalogue entries that offer them. Each compute function first
 * turns unusable input into a result with a dash and a request for data, then applies its formula
 * and picks label and severity. A computed value that is judged against limits goes through
 * bandValue before the comparison, and that same value is printed, so number and verdict agree.
 * Texts are either written inline in three languages or looked up by calculator id in the
 * translation tables. The only lasting state is the definition list, built on the first call.
 */
#include "calculators/categories/fluid.h"

#include "calculators/value_readers.h"
#include "text/i18n.h"
#include "calculators/banded_number.h"
#include "base/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace clinova {

namespace {
using namespace calc;

// Weight (and the burned percentage) scale every volume of this module: a value of 0 or below
// (`anyNonPositive`) is no measurement and counts as not entered, so that no zero or negative
// volume is shown.

// The missing-input result written in the module (anion_gap, fluid_holliday).
CalculatorResult writtenIncomplete(const QString &lang, QAnyStringView de, QAnyStringView en, QAnyStringView tr)
{
    // A dash stands in for the number so that missing input cannot be read as a result of 0. The
    // three texts must be passed in the order German, English, Turkish, the order _s expects.
    return {.value = kEmDash,
            .unit = {},
            .label = _s(lang, "Pflichtangaben ergänzen", "Complete Required Inputs", "Gerekli Verileri Tamamlayın"),
            .severity = SevClass::mod,
            .interpretation = _s(lang, de, en, tr)};
}

// Builds keys such as "calcs.parkland.results.ringer". The id is part of the key, so renaming a
// calculator means renaming its branch in the translation tables as well.
QString resultText(const QString &calcId, const char *name, const QString &lang)
{
    return t("calcs." + calcId + ".results." + QLatin1String(name), lang);
}

// The missing-input result from the translation tables (parkland, tbsa, osmolarity, bicarb_deficit).
CalculatorResult translatedIncomplete(const QString &calcId, const QString &lang)
{
    // An id passed here needs the entries "complete" and "complete_interp" among its results in
    // the translation tables.
    return {.value = kEmDash,
            .unit = {},
            .label = resultText(calcId, "complete", lang),
            .severity = SevClass::mod,
            .interpretation = resultText(calcId, "complete_interp", lang)};
}

// ---- fluid_holliday ------------------------------------------------------------------------

CalculatorResult computeFluidHolliday(const ValuesMap &values, const QString &lang)
{
    if (anyMissing(values, {"weight"}) || anyNonPositive(values, {"weight"})) {
        return writtenIncomplete(lang, "Geben Sie das Patientengewicht ein.",
                                 "Enter patient weight to calculate maintenance fluid.",
                                 "Sıvı hesaplamak için hasta kilosunu girin.");
    }
    const double weight = _n(values["weight"]);
    // The daily need is tiered: 100 mL per kg for the first 10 kg, 50 for the next 10 and 20 for
    // each one beyond. The constants 1000 and 1500 are the sums of the full lower tiers, so the
    // curve has no jump at 10 or 20 kg. For 25 kg it gives 1500 + 20 x 5 = 1600 mL.
    double daily;
    if (weight <= 10)
        daily = 100.0 * weight;
    else if (weight <= 20)
        daily = 1000.0 + 50.0 * (weight - 10.0);
    else
        daily = 1500.0 + 20.0 * (weight - 20.0);

    // Whole millilitres; an overflowing weight ends here with the checked conversion's exception.
    const qint64 perDay = roundToInt(daily);
    // Divides the unrounded daily amount. At 25 kg that is 66.67, shown as 67, so 24 times the
    // hourly rate (1608) need not equal the daily volume shown.
    const qint64 perHour = roundToInt(daily / 24.0);
    // The label carries the hourly rate here instead of a verdict, because a maintenance volume is
    // not graded.
    return {.value = formatInt(perDay),
            .unit = _s(lang, "mL/Tag", "mL/day", "mL/gün"),
            .label = formatInt(perHour) + _s(lang, " mL/h", " mL/hr", " mL/saat"),
            .severity = SevClass::info,
            .interpretation = resultText(QStringLiteral("fluid_holliday"), "interp", lang)};
}

// ---- parkland ------------------------------------------------------------------------------

CalculatorResult computeParkland(const ValuesMap &values, const QString &lang)
{
    const QString id = QStringLiteral("parkland");
    if (anyMissing(values, {"weight", "tbsa"}) || anyNonPositive(values, {"weight", "tbsa"}))
        return translatedIncomplete(id, lang);

    const double weight = _n(values["weight"]);
    const double percent = _n(values["tbsa"]);
    // Four millilitres per kilogram and percent burned: 70 kg with 30 % gives 8400 mL, half of it
    // (4200) for the first eight hours and half for the next sixteen.
    const double product = 4.0 * weight * percent;
    const qint64 total = roundToInt(product);
    // For 30.2 kg and 1 % the product is 120.8: the total shows 121 and each half 60, so the
    // printed halves may add up to slightly less or more than the total.
    const qint64 half = roundToInt(product / 2.0); // from the exact product, not from the rounded total

    // Graded by the entered percentage and not by the volume, so body weight has no influence. The
    // lower limits are inclusive: 20 is already mod and 40 already high.
    SevClass severity = SevClass::high;
    if (percent < 20)
        severity = SevClass::low;
    else if (percent < 40)
        severity = SevClass::mod;

    // One string serves both periods, the first eight hours in the label and the next sixteen in
    // the interpretation, so the two amounts always match.
    const QString halfText = formatInt(half);
    // Switches at the same 20 % at which the severity leaves low. The two limits belong together;
    // moving one alone would pair a low severity with the major-burn text.
    const QString closing = resultText(id, percent >= 20 ? "major_burn_interp" : "threshold_interp", lang);
    return {.value = formatInt(total),
            .unit = QStringLiteral("mL"),
            .label = resultText(id, "first8", lang) + u' ' + halfText + " mL",
            .severity = severity,
            .interpretation = resultText(id, "next16", lang) + u' ' + halfText + " mL " + resultText(id, "ringer", lang)
                + "\n\n" + resultText(id, "from_burn", lang) + "\n\n" + closing};
}

// ---- tbsa ----------------------------------------------------------------------------------

constexpr std::array<const char *, 8> kRegions = {"head",     "arm_r", "arm_l", "trunk_front",
                                                  "trunk_back", "leg_r", "leg_l", "genitalia"};

// One row of the table of regional limits, chosen by the "age_band" entry.
struct AgeBand
{
    // Must match an option of the "age_band" field and also the end of a "method_" key in the
    // translation tables, because computeTbsa uses it for both.
    const char *id;
    // Paired with kRegions by index alone. Adding or moving a region means changing both arrays,
    // and every row, in the same way; otherwise a limit is applied to the wrong part of the body.
    std::array<double, 8> maxima; // in the order of kRegions
};

// Largest share of body surface each region can contribute: Lund-Browder for children, the rule
// of nines for adults. The "child" row adds up to 101; the total is held at 100 below.
constexpr std::array<AgeBand, 4> kAgeBands = {{
    {"infant", {18, 9, 9, 18, 18, 13.5, 13.5, 1}},
    {"child", {14, 9, 9, 18, 18, 16, 16, 1}},
    {"older_child", {11, 9, 9, 18, 18, 17, 17, 1}},
    {"adult", {9, 9, 9, 18, 18, 18, 18, 1}},
}};

// Adds up the burned share of each region, holding every entry at the limit for the age band. For
// an adult with 12 for the head and 5 for the right arm, the head counts as 9, the sum is 14, the
// severity is mod, and the head is named in the text as capped.
CalculatorResult computeTbsa(const ValuesMap &values, const QString &lang)
{
    const QString id = QStringLiteral("tbsa");
    const QString bandId = values["age_band"].toString();
    const auto band = std::find_if(kAgeBands.begin(), kAgeBands.end(),
                                   [&](const AgeBand &b) { return bandId == QLatin1String(b.id); });
    // An unknown age band is treated like a missing one. The test also guards the loop below,
    // which dereferences band without checking it again.
    if (!_hasValue(values, "age_band") || band == kAgeBands.end())
        return translatedIncomplete(id, lang);

    double sum = 0;
    QStringList capped;
    for (std::size_t i = 0; i < kRegions.size(); ++i) {
        // Entries are percentages of the whole body surface, not of the region: a fully burned arm
        // is 9, and entering 100 for it also counts as 9.
        const double entered = _n(values[kRegions[i]]);
        // A region with nothing burned adds nothing, and a negative entry must not reduce what the
        // other regions contribute.
        if (entered <= 0)
            continue;
        if (entered > band->maxima[i]) {
            sum += band->maxima[i];
            // Collects the translated region name so that the reader learns which entries were
            // lowered. An entry exactly at its limit is not listed.
            capped << t("calcs.tbsa.fields." + QLatin1String(kRegions[i]), lang);
        } else {
            sum += entered;
        }
    }
    // The regions are optional one by one, but at least one must be burned; otherwise the result
    // asks for input and does not show 0 %.
    if (sum <= 0)
        return translatedIncomplete(id, lang);
    // No body has more than all of its surface burned, whatever the regional maxima add up to.
    sum = bandValue(std::min(sum, 100.0));

    // Judged on the sum after capping, with 10 already mod and 20 already high.
    SevClass severity = SevClass::high;
    if (sum < 10)
        severity = SevClass::low;
    else if (sum < 20)
        severity = SevClass::mod;

    QString interpretation = t("calcs.tbsa.results.method_" + QLatin1String(band->id), lang) + "\n\n"
        + resultText(id, "palm_check", lang) + "\n\n" + resultText(id, "overestimation", lang);
    if (!capped.isEmpty())
        interpretation += "\n\n" + resultText(id, "capped", lang) + u' ' + capped.join(QStringLiteral(", "));
    // Uses the same limit of 10 as the severity above, so a low result is always paired with the
    // small-burn text.
    interpretation += "\n\n" + resultText(id, sum >= 10 ? "resuscitation" : "small_burn", lang);

    return withBandedValue(printBanded(sum, sum == std::floor(sum) ? 0 : 1, {{10}, {20}}),
                           {.unit = QStringLiteral("%"),
                            .label = t("calcs.tbsa.results.severity_" + sevClassName(severity), lang),
                            .severity = severity,
                            .interpretation = interpretation});
}

// ---- anion_gap -----------------------------------------------------------------------------

CalculatorResult computeAnionGap(const ValuesMap &values, const QString &lang)
{
    // Shared by two exits: one for missing entries and one for a gap that is not finite.
    const auto incomplete = [&] {
        return writtenIncomplete(lang, "Geben Sie Natrium, Chlorid und Bikarbonat ein.",
                                 "Enter sodium, chloride, and bicarbonate to calculate the anion gap.",
                                 "Anyon açığı hesaplamak için sodyum, klorür ve bikarbonat değerlerini girin.");
    };
    if (anyMissing(values, {"sodium", "chloride", "bicarbonate"}))
        return incomplete();

    const QString id = QStringLiteral("anion_gap");
    // Example: sodium 140, chloride 104 and bicarbonate 24 leave a gap of 12, which still counts
    // as normal because the limit itself belongs to the lower side.
    const double gap = bandValue(_n(values["sodium"]) - _n(values["chloride"]) - _n(values["bicarbonate"]));
    const double albumin = _n(values["albumin"]);
    // Albumin is optional, and a value of 0 or below counts as not given, so the plain gap is
    // judged then.
    const bool withAlbumin = albumin > 0;
    // Adds 2.5 for each g/dL of albumin below 4, and subtracts as much above it. With albumin 2
    // the gap of 12 becomes 17 and is now elevated. Without albumin this value is computed but
    // goes unused.
    const double correctedGap = bandValue(gap + 2.5 * (4.0 - albumin));
    const double judged = withAlbumin ? correctedGap : gap;
    if (!std::isfinite(judged))
        return incomplete();

    // The value is the judged gap (the corrected one when albumin is given), on its side of the
    // line; with albumin the interpretation names it and gives the uncorrected gap beside it.
    constexpr BandLine kElevatedAbove{.at = 12, .aboveHoldsLine = false};
    // Verdict and print use the same line object. A gap of 12.3 is elevated, although plain
    // rounding to whole numbers would show it as 12, the highest normal value.
    const bool elevated = kElevatedAbove.isAbove(judged);
    const BandedText judgedText = printBanded(judged, 0, {kElevatedAbove});
    // With albumin given, the uncorrected gap is printed without a line, because the verdict does
    // not rest on it.
    return withBandedValue(judgedText,
                           {.unit = QStringLiteral("mEq/L"),
                            .label = elevated ? resultText(id, "elevated", lang) : QStringLiteral("Normal"),
                            .severity = elevated ? SevClass::high : SevClass::low,
                            .interpretation = withAlbumin
                                ? resultText(id, "corrected", lang) + u' ' + judgedText.text + " mEq/L\n"
                                    + resultText(id, "uncorrected", lang) + u' ' + formatBanded(gap, 0) + " mEq/L\n\n"
                                    + resultText(id, "interp_with_albumin", lang)
                                : resultText(id, "interp", lang)});
}

// ---- osmolarity ----------------------------------------------------------------------------

CalculatorResult computeOsmolarity(const ValuesMap &values, const QString &lang)
{
    const QString id = QStringLiteral("osmolarity");
    if (anyMissing(values, {"sodium", "glucose", "bun"}))
        return translatedIncomplete(id, lang);

    // Twice the sodium plus glucose and urea nitrogen, each divided to convert mg/dL to mmol/L.
    // For 140, 90 and 14 this is 280 + 5 + 5 = 290, within the normal range.
    double osmolality = 2.0 * _n(values["sodium"]) + _n(values["glucose"]) / 18.0 + _n(values["bun"]) / 2.8;
    const double ethanol = _n(values["ethanol"]);
    // Ethanol is an optional further term: 46 adds 10 and would lift the 290 above to 300, beyond
    // the upper limit.
    if (ethanol > 0)
        osmolality += ethanol / 4.6;
    // Tested before banding, so that an overflowing sum asks for input again and is not labelled
    // high.
    if (!std::isfinite(osmolality))
        return translatedIncomplete(id, lang);
    osmolality = bandValue(osmolality);

    QString label = QStringLiteral("Normal");
    // Starts at mod because values that are too low and too high are graded alike; only the branch
    // for the normal range lowers it.
    SevClass severity = SevClass::mod;
    if (osmolality < 280)
        label = resultText(id, "low", lang);
    else if (osmolality > 295)
        label = resultText(id, "high", lang);
    else
        severity = SevClass::low;
    // The second line is marked as not belonging to the upper side, matching the > 295 test: 280
    // and 295 themselves are both normal.
    return withBandedValue(printBanded(osmolality, 0, {{280}, {295, false}}),
                           {.unit = QStringLiteral("mOsm/kg"),
                            .label = label,
                            .severity = severity,
                            .interpretation = resultText(id, "interp", lang)});
}

// ---- bicarb_deficit ------------------------------------------------------------------------

CalculatorResult computeBicarbDeficit(const ValuesMap &values, const QString &lang)
{
    const QString id = QStringLiteral("bicarb_deficit");
    if (anyMissing(values, {"weight", "current_hco3", "target_hco3"}) || anyNonPositive(values, {"weight"}))
        return translatedIncomplete(id, lang);

    // Only a target above the current level leaves something to replace. Equal or reversed levels
    // fall through to the fixed zero result at the end.
    const double gap = bandValue(_n(values["target_hco3"]) - _n(values["current_hco3"]));
    if (gap > 0) {
        // Takes 0.3 of the body weight as the volume to be filled: 70 kg and a rise from 14 to 24
        // need 0.3 x 70 x 10 = 210 mEq. One kilogram and a rise of 1 give 0.3, which plain
        // rounding would print as 0.
        const double deficit = 0.3 * _n(values["weight"]) * gap;
        if (!std::isfinite(deficit))
            return translatedIncomplete(id, lang);
        // A deficit, however small, never prints as the "0" of no deficit.
        const BandedText deficitText = printAboveZero(deficit, 0);
        // The printed deficit appears as the value and again in the text, both times taken from
        // the same BandedText.
        return withBandedValue(deficitText, {.unit = QStringLiteral("mEq"),
                                             .label = resultText(id, "approx_deficit", lang),
                                             .severity = SevClass::mod,
                                             .interpretation = resultText(id, "total_deficit", lang) + u' '
                                                 + deficitText.text + " mEq.\n\n" + resultText(id, "interp", lang)});
    }
    // The zero is written out, not computed, so a target below the current level does not show a
    // negative deficit.
    return {.value = QStringLiteral("0"),
            .unit = QStringLiteral("mEq"),
            .label = resultText(id, "no_deficit", lang),
            .severity = SevClass::info,
            .interpretation = resultText(id, "no_deficit_interp", lang)};
}

} // namespace

const std::vector<Calculator> &fluidCalculators()
{
    // The lambda runs once, on the first call, which lets the burn fields be put together in a
    // loop before the list is built.
    static const std::vector<Calculator> kCalculators = [] {
        // The options must be the ids in kAgeBands; one without a row there would make computeTbsa
        // ask for input again although it was chosen.
        QList<CalculatorField> tbsaFields = {selectField("age_band", true, {"infant", "child", "older_child", "adult"})};
        for (const char *region : kRegions)
            tbsaFields << numberField(QLatin1String(region), false, 0, 100);

        // Field keys must equal the strings read in the compute functions, and the ids those used
        // to build the translation keys. The limits given here describe the form fields; the
        // compute functions do not read them back and run their own checks.
        return std::vector<Calculator>{
            Calculator{.id = "fluid_holliday", .category = "fluid", .icon = "water_drop_outlined",
                       .iconColor = 0xFF3182CE, .combinable = true,
                       .fields = {numberField("weight", true, 1, 500, 0.1)},
                       .compute = computeFluidHolliday,
                       .keywords = {"idame sıvı", "çocuk sıvı", "maintenance fluid", "holliday segar", "çocuk idame",
                                    "Erhaltungsflüssigkeit", "Holliday-Segar"}},
            Calculator{.id = "parkland", .category = "fluid", .icon = "local_fire_department_outlined",
                       .iconColor = 0xFFE67E22, .combinable = true,
                       .fields = {numberField("weight", true, 1, 500, 0.1), numberField("tbsa", true, 1, 100, 1)},
                       .compute = computeParkland,
                       .keywords = {"yanık sıvısı", "yanık tedavisi", "burn fluid", "yanık", "burns",
                                    "Verbrennungsflüssigkeit", "Parkland-Formel"}},
            Calculator{.id = "tbsa", .category = "fluid", .icon = "accessibility_new_outlined", .iconColor = 0xFFE67E22,
                       .combinable = true, .fields = tbsaFields, .compute = computeTbsa,
                       .keywords = {"yanık yüzey alanı", "dokuzlar kuralı", "9lar kuralı", "lund browder", "lund-browder",
                                    "TBSA", "yanık yüzdesi", "avuç içi kuralı", "yanık alanı hesapla", "burn surface area",
                                    "rule of nines", "palmar rule", "total body surface area", "Verbrennungsoberfläche",
                                    "Neunerregel", "Handflächenregel"}},
            Calculator{.id = "anion_gap", .category = "fluid", .icon = "show_chart", .iconColor = 0xFF38A169,
                       .combinable = true,
                       .fields = {numberField("sodium", true, 100, 200, 1), numberField("chloride", true, 50, 150, 1),
                                  numberField("bicarbonate", true, 1, 50, 1), numberField("albumin", false, 0.5, 10, 0.1)},
                       .compute = computeAnionGap,
                       .keywords = {"anyon açığı", "metabolik asidoz", "acidosis", "anion", "AG", "Anionenlücke",
                                    "metabolische Azidose"}},
            Calculator{.id = "osmolarity", .category = "fluid", .icon = "bubble_chart_outlined", .iconColor = 0xFF319795,
                       .combinable = true,
                       .fields = {numberField("sodium", true, 100, 200, 1), numberField("glucose", true, 50, 2000, 1),
                                  numberField("bun", true, 1, 300, 1), numberField("ethanol", false, 0, 500, 1)},
                       .compute = computeOsmolarity,
                       .keywords = {"serum osmolalitesi", "osmol açığı", "osmolality", "osmolal gap", "osmol gap",
                                    "Serumosmolalität", "Osmol-Lücke"}},
            Calculator{.id = "bicarb_deficit", .category = "fluid", .icon = "arrow_forward", .iconColor = 0xFFD69E2E,
                       .combinable = true,
                       .fields = {numberField("weight", true, 1, 500, 0.1), numberField("current_hco3", true, 1, 40, 1),
                                  numberField("target_hco3", true, 1, 40, 1)},
                       .compute = computeBicarbDeficit,
                       .keywords = {"bikarbonat açığı", "HCO3", "asidoz", "metabolik asidoz", "bicarb", "HCO3 eksikliği",
                                    "Bikarbonatdefizit", "Azidose"}},
        };
    }();
    return kCalculators;
}

} // namespace clinova
