/*
 * Computes six kidney and electrolyte results from entered values: two eGFR estimates, a
 * creatinine clearance, corrected calcium, corrected sodium and a free water deficit. The compute
 * functions take the values map and a language, return an incomplete result when a required input
 * is absent or unusable, and otherwise evaluate a formula, choose a band and return number and
 * texts together. Banded numbers pass through bandValue before the comparisons and through
 * printBanded afterwards, so that text and band agree; an uncorrected sodium is shown as entered
 * instead. No state is kept between calls, and nephrologyCalculators ties each function to the
 * fields whose keys it reads.
 */
#include "calculators/categories/nephrology.h"

#include "calculators/banded_number.h"
#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// Creatinine divides (or is raised to a negative power), weight scales a volume or a clearance: a
// value of 0 or below (`anyNonPositive`) is no measurement and counts as not entered, so that no
// infinite quotient and no negative body size ever reaches a band or the profile hand-off.

// The sex as text; an absent or null value counts as "male".
bool isFemale(const ValuesMap &values)
{
    // The match is exact and case-sensitive, so any text other than "female" takes the male path.
    // Calculators that must not assume a sex have to list "sex" in their anyMissing check before
    // they call this.
    return values["sex"].toString() == QLatin1String("female");
}

// The three texts name the same unit ("dk" is the Turkish abbreviation for minute), so the number
// needs no conversion when the language changes.
QString egfrUnit(const QString &lang)
{
    return _s(lang, "ml/min/1.73m²", "mL/min/1.73m²", "mL/dk/1.73m²");
}

// Shared by both eGFR calculators, and used for two cases: an input that is absent or not positive
// where it must be, and a formula whose result is not finite.
CalculatorResult egfrIncomplete(const QString &lang)
{
    return incompleteResult(lang, _s(lang,
        "Geben Sie Alter und Kreatinin ein.",
        "Enter age and creatinine to calculate eGFR.",
        "eGFR hesaplamak için yaş ve kreatinin değerlerini girin."));
}

// The KDIGO G categories from the top, each with its lower bound; below the last, G5. The labels
// have no German text and show in English.
struct Stage
{
    // Inclusive: the lookup compares with >=, so exactly 60 is G2 and 59.9 is G3a.
    double atLeast;
    // Severity is coarser than the stage: G1 and G2 share low, G3a and G3b share mod, and G4 has
    // high, as does the G5 case handled outside the table.
    SevClass severity;
    const char *en;
    const char *tr;
};
// The order must stay descending because the first row whose bound is reached wins. An eGFR of 50
// fails 90 and 60 and stops at 45, G3a; with 15 listed first, the same 50 would come out as G4.
constexpr Stage kStages[] = {
    {90, SevClass::low, "G1 — Normal/High", "G1 — Normal/Yüksek"},
    {60, SevClass::low, "G2 — Mildly Decreased", "G2 — Hafif Azalmış"},
    {45, SevClass::mod, "G3a — Mild-Mod Decrease", "G3a — Hafif-Orta Azalmış"},
    {30, SevClass::mod, "G3b — Mod-Severe", "G3b — Orta-Ağır Azalmış"},
    {15, SevClass::high, "G4 — Severely Decreased", "G4 — Ağır Azalmış"},
};

// The stages' lower bounds as lines: every eGFR, whatever its own bands, prints on its side of
// each, since the profile stages the value it carries by them. Its text (which the profile
// hand-off reads) keeps as many decimals as it takes to stay in the same stage: an eGFR of 59.58
// is G3a and prints as "59.6", never as the "60" of G2.
constexpr std::array<BandLine, std::size(kStages)> kStageLines = [] {
    // Built from kStages and not typed a second time, so a changed bound moves the stage and the
    // printing line together. The braces value-initialise the array, which leaves no element unset
    // while the constant expression is evaluated.
    std::array<BandLine, std::size(kStages)> lines{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = BandLine{.at = kStages[i].atLeast};
    return lines;
}();

// ---- egfr_ckdepi ---------------------------------------------------------------------------

CalculatorResult computeEgfrCkdEpi(const ValuesMap &values, const QString &lang)
{
    // Age is checked for presence only: it is an exponent here, and an age of 0 gives a factor of
    // 1, not an infinity. Sex is not in the list, so an eGFR without one is calculated as male.
    if (anyMissing(values, {"age", "creatinine"}) || anyNonPositive(values, {"creatinine"}))
        return egfrIncomplete(lang);

    const bool female = isFemale(values);
    // kappa is the creatinine at which the curve changes slope, and alpha is the exponent that
    // applies below it. Both depend on sex and must be chosen together.
    const double kappa = female ? 0.7 : 0.9;
    const double alpha = female ? -0.241 : -0.302;
    // Splitting the ratio with min and max lets one expression cover both slopes, since one of the
    // two powers has base 1 and drops out. For a man of 60 with creatinine 1.8, r is 2: the min
    // term is 1, the max term 2^-1.2 is about 0.435 and the age term about 0.689, so the eGFR is
    // about 42.6, which is G3b.
    const double r = _n(values["creatinine"]) / kappa;
    double egfr = 142.0 * std::pow(std::min(r, 1.0), alpha) * std::pow(std::max(r, 1.0), -1.2)
        * std::pow(0.9938, _n(values["age"]));
    if (female)
        egfr *= 1.012;
    // The positive-creatinine check does not rule out overflow with extreme inputs. A NaN would
    // also fail every >= in the stage lookup and so be reported as G5, which is why this test has
    // to come before it.
    if (!std::isfinite(egfr))
        return egfrIncomplete(lang);
    // Done once, before the lookup and the printing, so that both work from the same number.
    egfr = bandValue(egfr);

    const auto found = std::find_if(std::begin(kStages), std::end(kStages),
                                    [egfr](const Stage &candidate) { return egfr >= candidate.atLeast; });
    // No match means the value is below 15. G5 has no row in the table, so a null pointer stands
    // for it and the label and severity below supply its texts and the high severity.
    const Stage *stage = found == std::end(kStages) ? nullptr : found;
    // Printing starts from 0 decimals and adds more only where rounding would cross a stage line:
    // 42.6 can print as 43, since both are G3b.
    return withBandedValue(printBanded(egfr, 0, kStageLines), {
            .unit = egfrUnit(lang),
            .label = stage ? _s(lang, nullptr, stage->en, stage->tr) : _s(lang, nullptr, "G5 — Kidney Failure", "G5 — Böbrek Yetmezliği"),
            .severity = stage ? stage->severity : SevClass::high,
            .interpretation = _s(lang,
                "CKD-EPI 2021 (ohne Rasse; aktuell bevorzugte Gleichung)",
                "CKD-EPI 2021 (race-free; preferred current equation)",
                "CKD-EPI 2021 (ırk içermez; güncel tercih edilen denklem)")});
}

// ---- egfr_mdrd -----------------------------------------------------------------------------

CalculatorResult computeEgfrMdrd(const ValuesMap &values, const QString &lang)
{
    // Age is raised to a negative power here as well: 0 would give an infinite eGFR.
    if (anyMissing(values, {"age", "creatinine"}) || anyNonPositive(values, {"age", "creatinine"}))
        return egfrIncomplete(lang);

    // For a man of 50 with creatinine 1.0 this gives 175 × 1 × 50^-0.203, about 79.1, in the top
    // band. The factor for women brings the same inputs to about 58.7, below 60 and therefore into
    // the middle band.
    double egfr = 175.0 * std::pow(_n(values["creatinine"]), -1.154) * std::pow(_n(values["age"]), -0.203);
    if (isFemale(values))
        egfr *= 0.742;
    // As in the CKD-EPI calculation, this precedes the bands because a NaN would fail both >=
    // tests and fall through to "Severely Decreased".
    if (!std::isfinite(egfr))
        return egfrIncomplete(lang);
    egfr = bandValue(egfr);

    QString label;
    SevClass severity;
    // Three bands in place of the six stages, tested from the top so that each branch needs only
    // its lower bound. The severities still agree with kStages for the same number: low from 60,
    // mod from 30 and high below that.
    if (egfr >= 60) {
        label = _s(lang, nullptr, "Normal / Mild", "Normal / Hafif");
        severity = SevClass::low;
    } else if (egfr >= 30) {
        label = _s(lang, nullptr, "Mod. Decreased", "Orta Azalmış");
        severity = SevClass::mod;
    } else {
        label = _s(lang, nullptr, "Severely Decreased", "Ağır Azalmış");
        severity = SevClass::high;
    }
    // Its own bands are at 60 and 30, but it prints on its side of every stage line, so that it
    // never carries a milder stage into the profile (89.6 prints "89.6").
    return withBandedValue(printBanded(egfr, 0, kStageLines), {
            .unit = egfrUnit(lang),
            .label = label,
            .severity = severity,
            .interpretation = _s(lang,
                "4-Variablen-MDRD (historischer Vergleich; in der aktuellen Praxis CKD-EPI 2021 bevorzugen)",
                "4-variable MDRD (legacy/comparison use; prefer CKD-EPI 2021 in current practice)",
                "4-değişkenli MDRD (eski/karşılaştırmalı kullanım; güncel pratikte CKD-EPI 2021 tercih edilir)")});
}

// ---- crcl ----------------------------------------------------------------------------------

CalculatorResult computeCrcl(const ValuesMap &values, const QString &lang)
{
    // Kept as a lambda because two exits need the same text: the input check and the check for a
    // result that is not finite. It captures lang by reference, which holds because it is called
    // only within this function.
    const auto incomplete = [&] {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation nach Cockcroft-Gault müssen Alter, Geschlecht, Gewicht und Serumkreatinin eingegeben werden. Aus fehlenden Daten dürfen weder Nierenfunktion noch Dosierungsentscheidungen abgeleitet werden.",
            "Enter age, sex, weight, and serum creatinine before interpreting Cockcroft-Gault. Do not derive kidney function or dosing decisions from missing data.",
            "Cockcroft-Gault yorumlamadan önce yaş, cinsiyet, kilo ve serum kreatinin girilmelidir. Eksik veriden böbrek fonksiyonu veya doz önerisi çıkarılmamalıdır."));
    };
    // Sex is required here, unlike in the eGFR calculators, so isFemale below never has to fall
    // back to male for an absent value. Age enters through a subtraction, so it needs no positive
    // check against division by zero.
    if (anyMissing(values, {"age", "sex", "weight", "creatinine"}) || anyNonPositive(values, {"weight", "creatinine"}))
        return incomplete();

    // For age 60, 72 kg and creatinine 1.2 this is 80 × 72 / 86.4, about 66.7, which is normal.
    // The factor 0.85 for women lowers it to about 56.7, which is decreased.
    double clearance = (140.0 - _n(values["age"])) * _n(values["weight"]) / (72.0 * _n(values["creatinine"]));
    if (isFemale(values))
        clearance *= 0.85;
    // Positive inputs can still overflow the quotient when the weight is huge or the creatinine
    // tiny; such a result is reported as incomplete.
    if (!std::isfinite(clearance))
        return incomplete();
    clearance = bandValue(clearance);

    // The bound 60 is inclusive and appears again as the band line passed to printBanded. Change
    // both together, or a value just under the bound could print as a number from the other band.
    const bool normal = clearance >= 60;
    return withBandedValue(printBanded(clearance, 0, {{60}}), {
            .unit = _s(lang, "ml/min", "mL/min", "mL/dk"),
            .label = normal ? QStringLiteral("Normal") : _s(lang, nullptr, "Decreased", "Azalmış"),
            .severity = normal ? SevClass::low : SevClass::mod,
            .interpretation = _s(lang,
                "Cockcroft-Gault wurde mit dem eingegebenen Körpergewicht berechnet. Bei Adipositas, ausgeprägtem Untergewicht, Amputation, größeren Ödemen/Aszites oder rasch wechselnder Nierenfunktion ist die Schätzung weniger zuverlässig; das für die Arzneimitteldosierung verwendete Gewicht sollte separat geprüft werden.",
                "Cockcroft-Gault calculated using the entered body weight. In obesity, marked underweight, amputation, major edema/ascites, or rapidly changing renal function, the estimate is less reliable and the weight used for drug dosing should be reviewed separately.",
                "Cockcroft-Gault formülü, girilen kilo ile hesaplandı. Obezite, ileri zayıflık, amputasyon, ödem/asit ve hızla değişen böbrek fonksiyonunda sonuç daha az güvenilir olabilir; ilaç dozunda kullanılan kilo tanımı ayrıca gözden geçirilmelidir.")});
}

// ---- corr_ca -------------------------------------------------------------------------------

CalculatorResult computeCorrCa(const ValuesMap &values, const QString &lang)
{
    // Only presence is checked. The formula adds and multiplies but never divides by an input, so
    // a zero cannot produce an infinite result here.
    if (anyMissing(values, {"calcium", "albumin"})) {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des korrigierten Kalziums müssen gemessenes Kalzium und Albumin eingegeben werden. Aus fehlenden Daten darf kein echter Kalziumstatus abgeleitet werden.",
            "Enter measured calcium and albumin before interpreting corrected calcium. Do not infer true calcium status from missing data.",
            "Düzeltilmiş kalsiyumu yorumlamadan önce ölçülen kalsiyum ve albumin girilmelidir. Eksik veriden gerçek kalsiyum durumu çıkarılmamalıdır."));
    }
    // Each g/dL of albumin below 4.0 adds 0.8 to the calcium, and each one above takes 0.8 away.
    // Calcium 8.0 with albumin 2.0 becomes 9.6: low as measured, normal once corrected.
    const double corrected = bandValue(_n(values["calcium"]) + 0.8 * (4.0 - _n(values["albumin"])));

    QString label;
    SevClass severity;
    // Both comparisons are strict, so 8.5 and 10.5 themselves count as normal. The two abnormal
    // sides are graded differently: low calcium is mod, high calcium is high.
    if (corrected < 8.5) {
        label = _s(lang, nullptr, "Hypocalcemia", "Hipokalsemi");
        severity = SevClass::mod;
    } else if (corrected > 10.5) {
        label = _s(lang, nullptr, "Hypercalcemia", "Hiperkalsemi");
        severity = SevClass::high;
    } else {
        label = QStringLiteral("Normal");
        severity = SevClass::low;
    }
    // The lines mirror the comparisons above. The false on 10.5 goes with the strict > there,
    // where the bound belongs to the band below it; 8.5 belongs to the band above it and keeps the
    // default.
    return withBandedValue(printBanded(corrected, 1, {{8.5}, {10.5, false}}), {
            .unit = QStringLiteral("mg/dL"),
            .label = label,
            .severity = severity,
            .interpretation = _s(lang,
                "Nur eine albuminkorrigierte Gesamtkalzium-Schätzung. Wenn Therapieentscheidungen vom Kalziumstatus abhängen, ist ionisiertes Kalzium zu bevorzugen.",
                "Albumin-corrected total calcium estimate only. If treatment decisions hinge on calcium status, ionized calcium is preferred.",
                "Albumine göre düzeltilmiş toplam kalsiyum tahminidir. Tedavi kararı kalsiyum durumuna bağlıysa iyonize kalsiyum tercih edilir.")});
}

// ---- corr_na -------------------------------------------------------------------------------

CalculatorResult computeCorrNa(const ValuesMap &values, const QString &lang)
{
    if (anyMissing(values, {"sodium", "glucose"})) {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des korrigierten Natriums müssen gemessenes Natrium und Glukose eingegeben werden. Aus fehlenden Daten darf keine echte Tonizität oder Natriumlage abgeleitet werden.",
            "Enter measured sodium and glucose before interpreting corrected sodium. Do not infer true tonicity or sodium status from missing data.",
            "Düzeltilmiş sodyumu yorumlamadan önce ölçülen sodyum ve glukoz girilmelidir. Eksik veriden gerçek tonisite veya sodyum durumu çıkarılmamalıdır."));
    }
    const double sodium = _n(values["sodium"]);
    const double glucose = _n(values["glucose"]);
    // At exactly 100 the correction would add nothing, so the result has no jump there. Below 100
    // the formula would lower the sodium, by 1.2 at a glucose of 50, and this flag prevents that.
    const bool corrected = glucose > 100;
    // Sodium 130 with glucose 600 gives 130 + 0.024 × 500 = 142, so a sodium that is low as
    // measured is labelled normal. The factor 0.024 per mg/dL is the 2.4 per 100 mg/dL quoted in
    // the interpretation.
    const double value = bandValue(corrected ? sodium + 0.024 * (glucose - 100.0) : sodium);

    QString label;
    // Starts at the grade both abnormal branches share; only the normal branch, which includes 135
    // and 145 themselves, lowers it.
    SevClass severity = SevClass::mod;
    if (value < 135)
        label = _s(lang, nullptr, "Hyponatremia", "Hiponatremi");
    else if (value > 145)
        label = _s(lang, nullptr, "Hypernatremia", "Hipernatremi");
    else {
        label = QStringLiteral("Normal");
        severity = SevClass::low;
    }
    // Uncorrected, the value is the sodium as measured: as typed, never rounded onto or past a line.
    const BandedText printed = corrected ? printBanded(value, 1, {{135}, {145, false}})
                                         : BandedText{.text = formatEntered(sodium, 1, lang), .plainNumber = {}, .decimals = 1};
    // The flag that selected the formula also selects the interpretation, so the text always
    // states whether the number shown was corrected.
    return withBandedValue(printed, {
            .unit = QStringLiteral("mEq/L"),
            .label = label,
            .severity = severity,
            .interpretation = corrected
                ? _s(lang,
                    "Hillier-Formel angewendet (2.4 mEq/L pro 100 mg/dL Glukose über 100). Bei hyperglykämischen Krisen sollte dies zusammen mit Tonizität und Wasserdefizit interpretiert werden und nicht als alleiniger Natrium-Zielwert.",
                    "Hillier formula applied (2.4 mEq/L per 100 mg/dL glucose above 100). In hyperglycemic crises, interpret this together with tonicity and water deficit rather than as a stand-alone sodium target.",
                    "Hillier formülü kullanıldı (100 mg/dL üzerindeki her 100 mg/dL glukoz için 2.4 mEq/L). Hiperglisemide tonisite ve su açığı ayrıca birlikte değerlendirilmelidir.")
                : _s(lang,
                    "Die Glukose liegt bei 100 mg/dL oder darunter; daher wurde keine hyperglykämiebedingte Korrektur angewendet und das gemessene Natrium angezeigt.",
                    "Glucose is 100 mg/dL or lower, so no hyperglycemia correction was applied; the measured sodium is shown.",
                    "Glukoz 100 mg/dL veya altında olduğundan hiperglisemiye bağlı sodyum düzeltmesi uygulanmadı; ölçülen sodyum kullanıldı.")});
}

// ---- fwd -----------------------------------------------------------------------------------

CalculatorResult computeFwd(const ValuesMap &values, const QString &lang)
{
    const auto incomplete = [&] {
        return incompleteResult(lang, _s(lang,
            "Vor der Schätzung des freien Wasserdefizits müssen Geschlecht, Alter, Gewicht und Serum-Natrium eingegeben werden. Aus fehlenden Daten darf kein Ersatzplan abgeleitet werden.",
            "Enter sex, age, weight, and serum sodium before estimating free water deficit. Do not derive a replacement plan from missing data.",
            "Serbest su açığını tahmin etmeden önce cinsiyet, yaş, kilo ve serum sodyum girilmelidir. Eksik veriden replasman planı çıkarılmamalıdır."));
    };
    // Weight must be positive because it scales the whole deficit. Age is only compared with a
    // limit and sodium only with 145 before it is used, so presence is enough for them.
    if (anyMissing(values, {"sex", "age", "weight", "sodium"}) || anyNonPositive(values, {"weight"}))
        return incomplete();

    // Tests for "male", so any other text takes the lower water fractions; isFemale would sort
    // such a text the other way.
    const bool male = values["sex"].toString() == QLatin1String("male");
    const bool older = _n(values["age"]) > 65;
    // The share of body weight counted as water. The older fractions start above 65, so a man of
    // exactly 65 still gets 0.6.
    const double fraction = male ? (older ? 0.5 : 0.6) : (older ? 0.45 : 0.5);
    const double tbw = _n(values["weight"]) * fraction;
    const double sodium = _n(values["sodium"]);
    const QString litres = QStringLiteral("L");

    // Treatment as a deficit starts above 145, but the deficit is measured against 140. A man of
    // 50 weighing 70 kg has 42 L of body water; at sodium 154 the deficit is 42 × 0.1 = 4.2 L.
    // Just above 145 it is already about 1.5 L, so the result steps up from 0.0 there.
    if (sodium > 145) {
        const double deficit = tbw * (sodium / 140.0 - 1.0);
        if (!std::isfinite(deficit))
            return incomplete();
        // The water volume goes into the label so that the reader can see which basis the deficit
        // was computed from.
        const QString tbwText = formatFixed(tbw, 1);
        // Built directly, without printBanded, because the size of the deficit is not graded:
        // every deficit has the severity info.
        return {.value = formatFixed(deficit, 1),
                .unit = litres,
                .label = _s(lang,
                    "Geschätztes Defizit auf Basis des TBW: " + tbwText + " L",
                    "Estimated deficit based on TBW: " + tbwText + " L",
                    "Tahmini açığın dayandığı TVS: " + tbwText + " L"),
                .severity = SevClass::info,
                .interpretation = _s(lang,
                    "Dies ist nur eine Ausgangsschätzung; laufende und insensible Verluste müssen separat ersetzt werden. Bei chronischer oder zeitlich unklarer Hypernatriämie erfolgt die Korrektur in der Regel schrittweise mit häufiger Kontrolle des Serum-Natriums. Bei hypovolämen Patienten steht zunächst die Kreislaufstabilisierung mit isotoner Flüssigkeit im Vordergrund.",
                    "This is only a starting estimate; ongoing and insensible losses must be replaced separately. In chronic or unknown-duration hypernatremia, correction is usually gradual with frequent sodium reassessment. In hypovolemic patients, restore circulation first with isotonic fluid.",
                    "Bu değer yalnızca başlangıç tahminidir; devam eden ve fark edilmeyen kayıplar ayrıca hesaba katılmalıdır. Kronik ya da süresi bilinmeyen hipernatremide düzeltme genellikle yavaş yapılmalı ve serum sodyumu sık aralıklarla yeniden değerlendirilmelidir. Hipovolemik hastada önce izotonik sıvı ile dolaşım düzeltilir.")};
    }
    // A constant text in the same one-decimal form as the branch above. The formula is not
    // evaluated here, since it would turn negative below 140: 42 L at sodium 130 would give -3.0
    // L.
    return {.value = QStringLiteral("0.0"),
            .unit = litres,
            .label = _s(lang, "Kein eindeutiges hypernatriämes Wasserdefizit", "No clear hypernatremic water deficit", "Belirgin hipernatremik su açığı yok"),
            .severity = SevClass::low,
            .interpretation = _s(lang,
                "Diese Formel ist als Ausgangsschätzung bei Hypernatriämie gedacht. Bei Hypovolämie oder hämodynamischer Instabilität sollte zunächst das intravasale Volumen – in der Regel mit isotoner Flüssigkeit – wiederhergestellt werden; diese Zahl darf nicht als alleinige Anordnung für freies Wasser verwendet werden.",
                "This formula is intended as a starting estimate for hypernatremia. If the patient is hypovolemic or hemodynamically unstable, restore intravascular volume first, usually with isotonic fluid; do not use this number as a stand-alone free-water order.",
                "Bu formül esas olarak hipernatremi için başlangıç tahmini sağlar. Hacim kaybı veya hemodinamik instabilite varsa önce intravasküler volüm genellikle izotonik sıvı ile düzeltilmelidir; bu değer tek başına serbest su orderı olarak kullanılmamalıdır.")};
}

} // namespace

// Both lists are function-local statics, initialised once on the first call even if several
// threads arrive together. The returned reference stays valid for the rest of the program's normal
// run, so callers need no copy.
const std::vector<Calculator> &nephrologyCalculators()
{
    // The two eGFR calculators share one field list.
    static const QList<CalculatorField> kEgfrFields = {
        numberField("age", true, 18, 110, 1),
        selectField("sex", true, {"male", "female"}),
        numberField("creatinine", true, 0.1, 30, 0.01),
    };
    // The order here is the catalogue order promised in the header. Field keys must match the
    // strings the compute function reads; a renamed key would make a required input look absent.
    // kEgfrFields has to be declared first because this initialiser reads it.
    static const std::vector<Calculator> kCalculators = {
        Calculator{.id = "egfr_ckdepi", .category = "nephrology", .icon = "favorite_border", .iconColor = 0xFF2B6CB0,
                   .combinable = true, .fields = kEgfrFields, .compute = computeEgfrCkdEpi,
                   .keywords = {"böbrek fonksiyonu", "glomerüler filtrasyon", "GFR", "CKD", "böbrek yetmezliği",
                                "kreatinin", "kronik böbrek", "Nierenfunktion", "Glomeruläre Filtration"}},
        Calculator{.id = "egfr_mdrd", .category = "nephrology", .icon = "favorite_border", .iconColor = 0xFF319795,
                   .combinable = true, .fields = kEgfrFields, .compute = computeEgfrMdrd,
                   .keywords = {"böbrek fonksiyonu", "GFR", "MDRD", "böbrek yetmezliği", "kreatinin", "böbrek hasarı",
                                "Nierenfunktion", "MDRD formülü"}},
        Calculator{.id = "crcl", .category = "nephrology", .icon = "water_drop_outlined", .iconColor = 0xFF2B6CB0,
                   .combinable = true,
                   .fields = {numberField("age", true, 18, 110, 1), selectField("sex", true, {"male", "female"}),
                              numberField("weight", true, 1, 500, 0.1), numberField("creatinine", true, 0.1, 30, 0.01)},
                   .compute = computeCrcl,
                   .keywords = {"kreatinin klerensi", "böbrek", "cockcroft", "ilaç dozu", "böbrek fonksiyonu",
                                "ilaç doz ayarı", "Kreatinin-Clearance", "Cockcroft-Gault"}},
        Calculator{.id = "corr_ca", .category = "nephrology", .icon = "science_outlined", .iconColor = 0xFF38A169,
                   .combinable = true,
                   .fields = {numberField("calcium", true, 1, 20, 0.1), numberField("albumin", true, 0.5, 10, 0.1)},
                   .compute = computeCorrCa,
                   .keywords = {"düzeltilmiş kalsiyum", "hipokalsemi", "calcium correction", "albumin kalsiyum",
                                "albumin düzeltme", "Korrigiertes Kalzium", "Hypokalzämie"}},
        Calculator{.id = "corr_na", .category = "nephrology", .icon = "add_circle_outline", .iconColor = 0xFFD69E2E,
                   .combinable = true,
                   .fields = {numberField("sodium", true, 100, 200, 1), numberField("glucose", true, 50, 2000, 1)},
                   .compute = computeCorrNa,
                   .keywords = {"düzeltilmiş sodyum", "hiperglisemi", "sodium correction", "pseudohiponatremi",
                                "sodyum düzeltme", "Korrigiertes Natrium", "Hyperglykämie"}},
        Calculator{.id = "fwd", .category = "nephrology", .icon = "water_drop", .iconColor = 0xFF2B6CB0,
                   .combinable = true,
                   .fields = {selectField("sex", true, {"male", "female"}), numberField("age", true, 18, 110, 1),
                              numberField("weight", true, 1, 500, 0.1), numberField("sodium", true, 130, 200, 1)},
                   .compute = computeFwd,
                   .keywords = {"serbest su açığı", "hipernatremi", "free water deficit", "yüksek sodyum",
                                "su replasmanı", "Freies Wasserdefizit", "Hypernatriämie"}},
    };
    return kCalculators;
}

} // namespace clinova
