/*
 * Computes six intensive care calculators from a map of entered values and publishes them as a
 * catalogue. Each catalogue entry joins a list of input fields to one compute function, and the
 * two meet only through the field keys: the function reads from the map the keys that its entry
 * declares. A compute function first tests whether its inputs suffice and returns early if they do
 * not; otherwise it derives a number, places a score or burn area in a band, and returns value,
 * unit, label, severity and explanation in the requested language. The functions share no changing
 * state, so they can run in any order.
 */
#include "calculators/categories/icu.h"

#include "calculators/banded_number.h"
#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// The incomplete-input wording of SOFA, Curreri and NUTRIC.
CalculatorResult completeFieldsResult(QStringView lang, const QString &interpretation)
{
    // A dash stands in for the number and the unit stays empty, so a partly filled form never
    // shows a figure that could be read as a score. The severity is the middle one because low
    // would suggest a reassuring outcome.
    return {.value = kEmDash,
            .unit = {},
            .label = _s(lang, "Erforderliche Angaben vervollständigen", "Complete Required Inputs", "Gerekli Alanları Tamamlayın"),
            .severity = SevClass::mod,
            .interpretation = interpretation};
}

// Stops at the first key without a value. It tests presence only, not range or type, so items that
// must match a fixed set of options go through _hasOwnOption instead. An empty key list gives
// true.
bool allPresent(const ValuesMap &values, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (!_hasValue(values, key))
            return false;
    }
    return true;
}

// Points of a banded item: the points of the first band whose upper bound (exclusive) lies above
// the value, else the points of the open top band.
struct BandBelow
{
    double below;
    int points;
};
// The bands must be listed with rising bounds, because the first match wins and a larger bound
// placed early would hide the ones after it. Bounds are exclusive: with {40, 11}, {70, 2}, {120,
// 0}, {160, 4} and a top of 7, a value of 70 fails 70 < 40 and 70 < 70, passes 70 < 120 and gives
// 0 points, while 160 passes no test and gives 7.
int bandPoints(double value, std::initializer_list<BandBelow> bands, int topPoints)
{
    for (const BandBelow &band : bands) {
        if (value < band.below)
            return band.points;
    }
    return topPoints;
}

// ---- quick SOFA ------------------------------------------------------------------------------

CalculatorResult computeQsofa(const ValuesMap &values, const QString &lang)
{
    // Only a completely empty map leads to the prompt. Once the map holds an entry the score is
    // computed, since the three findings are checkboxes and one that is not ticked is a valid
    // "no", not a gap. This differs from the other calculators here, which insist on their
    // required fields.
    if (values.isEmpty()) {
        return {.value = {},
                .unit = pointsUnit(lang),
                .label = evaluateAllCriteriaLabel(lang),
                .severity = SevClass::low,
                .interpretation = _s(lang, "Geben Sie klinische Befunde ein, um den qSOFA-Score zu berechnen.",
                                     "Enter clinical findings to calculate qSOFA score.",
                                     "Klinik bulguları girerek qSOFA skorunu hesaplayın.")};
    }
    int count = 0;
    // Each ticked finding adds exactly one point, so the count runs from 0 to 3. The keys must
    // stay equal to the checkbox keys in the catalogue entry.
    for (const char *item : {"rr22", "gcs14", "sbp100"})
        count += _b(values[item]) ? 1 : 0;

    // The positive range starts at two findings: 0 or 1 returns here as low, 2 or 3 falls through
    // to the high result below. There is no middle severity.
    if (count < 2) {
        return {.value = formatInt(count),
                .unit = pointsUnit(lang),
                .label = _s(lang, "Niedriger qSOFA", "Low qSOFA", "Düşük qSOFA"),
                .severity = SevClass::low,
                .interpretation = _s(lang,
                    "Ein niedriger qSOFA schließt Sepsis nicht aus. Bei Infektionsverdacht klinische Beurteilung, Laktat und geeignete Sepsis-Screening-Verfahren fortführen.",
                    "A low qSOFA does not exclude sepsis. If infection is suspected, continue clinical assessment, lactate testing, and appropriate sepsis screening.",
                    "Düşük qSOFA sepsisi dışlamaz. Enfeksiyon şüphesinde klinik değerlendirmeyi, laktatı ve uygun sepsis taramasını sürdür.")};
    }
    return {.value = formatInt(count),
            .unit = pointsUnit(lang),
            .label = _s(lang, "qSOFA-positiv", "qSOFA Positive", "qSOFA Pozitif"),
            .severity = SevClass::high,
            .interpretation = _s(lang,
                "Erhöhtes Risiko für Organdysfunktion und schlechtes Outcome. Dringende Sepsisbeurteilung durchführen; qSOFA darf nicht allein zur Diagnose oder zum Ausschluss einer Sepsis verwendet werden.",
                "Higher risk of organ dysfunction and poor outcome. Perform urgent sepsis assessment; qSOFA must not be used alone to diagnose or exclude sepsis.",
                "Organ disfonksiyonu ve kötü sonlanım riski artmıştır. Acil kapsamlı sepsis değerlendirmesi yap; qSOFA tek başına sepsisi tanımlamak veya dışlamak için kullanılmamalıdır.")};
}

// ---- SOFA ------------------------------------------------------------------------------------

CalculatorResult computeSofa(const ValuesMap &values, const QString &lang)
{
    // One list drives both the completeness check and the sum, so an organ system added here is
    // required and counted together. It also needs a select field with the same key in the
    // catalogue entry, or the form could never become complete.
    static constexpr const char *kItems[] = {"resp", "coag", "liver_s", "cardio", "cns", "renal"};
    bool complete = true;
    // Every item must hold one of the options 0 to 4, not just any value. Once one item fails, the
    // && skips the lookup for the rest.
    for (const char *item : kItems)
        complete = complete && _hasOwnOption(values, item, {0, 1, 2, 3, 4});
    // This return has to come before the sum. A missing organ system would otherwise count like a
    // 0, which means normal function, and would pull the score down.
    if (!complete) {
        return completeFieldsResult(lang, _s(lang,
            "Der SOFA-Score sollte erst berechnet werden, wenn alle Organsystem-Komponenten eingegeben sind. Unvollständige Angaben können die tatsächliche Organdysfunktionslast unterschätzen.",
            "Do not calculate SOFA until all organ-system components are entered. Partial input can underestimate the true organ dysfunction burden.",
            "SOFA skoru tüm organ sistemleri tamamlanmadan hesaplanmamalıdır. Kısmi giriş, organ disfonksiyon yükünü olduğundan düşük gösterebilir."));
    }
    // The option values are the points themselves, so no table is needed. Six items of 0 to 4 give
    // a total from 0 to 24.
    qint64 total = 0;
    for (const char *item : kItems)
        total += toInt(_n(values[item]));

    // The chain below tests inclusive upper limits in rising order, which yields the bands 0-1,
    // 2-5, 6-9 and 10-24. For example 2 + 1 + 0 + 3 + 0 + 1 = 7 fails <= 1 and <= 5 and lands in
    // the third band. The final else assigns all three variables too, so none is left unset.
    SevClass severity;
    QString label;
    QString interpretation;
    if (total <= 1) {
        severity = SevClass::low;
        label = _s(lang, "Geringe gemessene Organdysfunktion", "Low Measured Organ Dysfunction", "Düşük Ölçülen Organ Disfonksiyonu");
        interpretation = _s(lang,
            "Diese Momentaufnahme spricht für eine geringere gemessene Organdysfunktionslast. SOFA ist vor allem als Verlaufsinstrument sinnvoll; ein niedriger Score schließt eine sich entwickelnde Sepsis oder die Notwendigkeit engmaschiger Überwachung nicht aus.",
            "This snapshot suggests a lower measured organ dysfunction burden. SOFA is most useful as a serial trend tool; a low score does not exclude evolving sepsis or the need for close monitoring.",
            "Bu anlık ölçümde organ disfonksiyon yükü düşük görünüyor. SOFA en çok seri trendlerde anlamlıdır; düşük skor gelişen sepsisi veya yakın izlem gereksinimini dışlamaz.");
    } else if (total <= 5) {
        severity = SevClass::mod;
        label = _s(lang, "Organdysfunktion vorhanden", "Organ Dysfunction Present", "Organ Disfonksiyonu Mevcut");
        interpretation = _s(lang,
            "Bei vermuteter Infektion spricht ein akuter SOFA-Anstieg um mindestens 2 Punkte gegenüber dem Ausgangswert für sepsisassoziierte Organdysfunktion. Der absolute Score allein diagnostiziert jedoch keine Sepsis; immer im Kontext des Ausgangszustands und der klinischen Gesamtlage interpretieren.",
            "In suspected infection, an acute SOFA increase of 2 or more from baseline supports sepsis-related organ dysfunction. The absolute score alone does not diagnose sepsis; interpret it against baseline status and the clinical context.",
            "Şüpheli enfeksiyon bağlamında bazale göre akut SOFA artışı ≥2 ise sepsis ile ilişkili organ disfonksiyonunu destekler. Mutlak skor tek başına sepsisi tanımlamaz; başlangıç durumu ve klinik bağlamla birlikte yorumlayın.");
    } else if (total <= 9) {
        // This band has the same severity as the one before it; only label and text tell 2-5 from
        // 6-9. Code that looks at severity alone cannot separate them.
        severity = SevClass::mod;
        label = _s(lang, "Erhebliche Organdysfunktionslast", "Substantial Organ Dysfunction Burden", "Belirgin Organ Disfonksiyonu Yükü");
        interpretation = _s(lang,
            "Dies weist auf eine erhebliche Multiorgandysfunktionslast hin. Verlauf, Hämodynamik, Laktat, Fokus-/Source-Control und Organunterstützungsbedarf erneut bewerten; nicht als kalibrierte Mortalitätsvorhersage verwenden.",
            "This indicates a substantial multi-organ dysfunction burden. Reassess trend, hemodynamics, lactate, source control, and support needs; do not use it as a calibrated mortality prediction.",
            "Belirgin çoklu organ disfonksiyonu yükü vardır. Trend, hemodinami, laktat, enfeksiyon kaynağı ve organ destek gereksinimini yeniden değerlendirin; bunu kalibre bir mortalite tahmini gibi kullanmayın.");
    } else {
        severity = SevClass::high;
        label = _s(lang, "Sehr hohe Organdysfunktionslast", "Very High Organ Dysfunction Burden", "Çok Yüksek Organ Disfonksiyonu Yükü");
        interpretation = _s(lang,
            "Dies entspricht einer sehr hohen Organdysfunktionslast. Beurteilung des Organunterstützungsbedarfs und serielle Reevaluation dringend intensivieren; SOFA jedoch nicht allein für Prognose, Therapiebegrenzung oder Versorgungsstufe verwenden.",
            "This reflects a very high organ dysfunction burden. Escalate organ-support assessment and serial reassessment urgently, but do not use SOFA alone for prognosis, treatment limitation, or level-of-care decisions.",
            "Çok yüksek organ disfonksiyonu yükü mevcut. Organ destek gereksinimini ve seri yeniden değerlendirmeyi acilen yoğunlaştırın; ancak SOFA’yı tek başına prognoz, tedavi sınırlama veya yatak düzeyi kararı için kullanmayın.");
    }
    return {.value = formatInt(total), .unit = pointsUnit(lang), .label = label, .severity = severity, .interpretation = interpretation};
}

// ---- APACHE II -------------------------------------------------------------------------------

CalculatorResult computeApache2(const ValuesMap &values, const QString &lang)
{
    // APS and GCS are typed numbers and are tested for presence here, while their limits (0 to 48
    // and 3 to 15) are declared on the fields in the catalogue. Age points and chronic must equal
    // one of the listed options, and these lists have to stay in step with the select fields. The
    // key "chronic" also occurs in SAPS II with other options: 9 is valid there but is rejected
    // here.
    if (!allPresent(values, {"aps", "gcs_score"}) || !_hasOwnOption(values, "age_pts", {0, 2, 3, 5, 6})
        || !_hasOwnOption(values, "chronic", {0, 2, 5})) {
        return incompleteResult(lang, _s(lang,
            "APACHE II sollte erst nach vollständiger Eingabe aller Pflichtangaben für individuelle Mortalitäts- oder Versorgungsstufenschätzungen verwendet werden. Es handelt sich um ein älteres Prognoseinstrument; nicht allein für ITS-Ablehnung, Therapiebegrenzung oder Therapiezielfestlegung verwenden.",
            "APACHE II should not be used for individual mortality or level-of-care estimation until all required inputs are completed. This is a legacy prognostic tool; do not use it alone for ICU denial, treatment-limitation decisions, or goals-of-care decisions.",
            "APACHE II, tüm gerekli alanlar tamamlanmadan bireysel mortalite veya bakım düzeyi tahmini için kullanılmamalıdır. Bu skor eski bir prognostik araçtır; tek başına YBÜ reddi, tedavi yoğunluğunu azaltma veya bakım hedefi kararı için kullanmayın."));
    }
    // The entered APS leaves out its GCS item; 15 - GCS adds it here. The score is whole by its
    // definition: the bands read the whole number printed (an APS typed as 4.6 counts as 5).
    const double total = std::round(bandValue(_n(values["aps"]) + _n(values["age_pts"]) + _n(values["chronic"])
                                              + (15.0 - _n(values["gcs_score"]))));

    // Bounds are exclusive and tested in rising order, so 5 already belongs to "8%" and 25 to
    // ">55%". Worked through: APS 12, age points 3, chronic 0 and GCS 13 give 12 + 3 + 0 + (15 -
    // 13) = 17, which is not below 15 but is below 20, hence "25%".
    QString band;
    if (total < 5)
        band = QStringLiteral("4%");
    else if (total < 10)
        band = QStringLiteral("8%");
    else if (total < 15)
        band = QStringLiteral("15%");
    else if (total < 20)
        band = QStringLiteral("25%");
    else if (total < 25)
        band = QStringLiteral("40%");
    else
        band = QStringLiteral(">55%");

    // Severity is coarser than the mortality bands but uses two of their limits: below 10 covers
    // the first two bands, 10 to 19 the next two, and 20 or more the last two. Moving 10 or 20 in
    // one chain without the other would let colour and percentage disagree. The total of 17 from
    // above is moderate.
    SevClass severity;
    QString label;
    if (total < 10) {
        severity = SevClass::low;
        label = _s(lang, "Niedrig", "Low", "Düşük");
    } else if (total >= 20) {
        severity = SevClass::high;
        label = _s(lang, "Hoch", "High", "Yüksek");
    } else {
        severity = SevClass::mod;
        label = _s(lang, "Mäßig", "Moderate", "Orta");
    }
    // The sentence is assembled from a translated lead-in, the band and a translated remainder.
    // The band text itself is the same in every language, so its percent sign always follows the
    // number here.
    const QString interpretation = _s(lang, "Historisches Krankenhaus-Mortalitätsband: ", "Historical hospital mortality band: ",
                                      "Tarihsel hastane mortalite bandı: ")
        + band
        + _s(lang,
             ". Näherungsweise ältere Kalibrierung aus früheren Intensivkohorten; nicht als aktuelle individualisierte Mortalitätsvorhersage oder alleinige Grundlage für Therapiebegrenzung oder Versorgungsstufe verwenden.",
             ". Approximate legacy calibration from older ICU cohorts; do not use this as a current individualized mortality prediction or as a stand-alone basis for treatment-limitation or level-of-care decisions.",
             ". Eski YBÜ kohortlarından türetilmiş yaklaşık bir kalibrasyondur; güncel bireyselleştirilmiş mortalite tahmini veya tek başına tedavi yoğunluğu kararı için kullanılmamalıdır.");
    // The total is a double that was already rounded before the bands were read, so printing
    // without decimals shows the very number that was classified.
    return {.value = formatFixed(total, 0), .unit = pointsUnit(lang), .label = label, .severity = severity, .interpretation = interpretation};
}

// ---- SAPS II ---------------------------------------------------------------------------------

int sapsGcsPoints(double gcs)
{
    // Published SAPS II table: 14-15 -> 0, 11-13 -> 5, 9-10 -> 7, 6-8 -> 13, <6 -> 26.
    return bandPoints(gcs, {{6, 26}, {9, 13}, {11, 7}, {14, 5}}, 0);
}

// Turns each measurement into points through its own band list, adds them up, and derives a
// mortality estimate from the sum. The points decide label and severity; the estimate only appears
// in the explanation.
CalculatorResult computeSaps2(const ValuesMap &values, const QString &lang)
{
    // The checkbox "temp39" is deliberately absent from this list of requirements: not ticked
    // means the finding is not there, so it must not hold back the result. The typed numbers are
    // tested for presence, and the two select fields must match one of their own options.
    if (!allPresent(values, {"age", "hr", "sbp", "pao2_fio2", "urine", "bun", "sodium", "potassium", "bicarb",
                             "bilirubin", "wbc", "gcs_score"})
        || !_hasOwnOption(values, "chronic", {0, 9, 10, 17}) || !_hasOwnOption(values, "admit", {0, 6, 8})) {
        return incompleteResult(lang, _s(lang,
            "Vor einer SAPS-II-Mortalitätsausgabe müssen Alter, Hämodynamik, Oxygenierung, Nierenfunktion, Laborwerte, GCS, chronische Erkrankung und Aufnahmetyp vollständig erfasst werden. Es handelt sich um ein älteres Prognoseinstrument und nicht um ein alleinstehendes Werkzeug für Therapiebegrenzung oder ITS-Ablehnung.",
            "Complete age, hemodynamic, oxygenation, renal, laboratory, GCS, chronic disease, and admission inputs before SAPS II gives a mortality output. This is a legacy prognostic tool and not a stand-alone tool for treatment limitation or ICU denial.",
            "SAPS II mortalite çıktısı vermeden önce yaş, hemodinami, oksijenasyon, böbrek, laboratuvar, GKS, kronik hastalık ve yatış tipi alanlarını tamamlayın. Bu skor eski bir prognostik araçtır; tek başına tedavi sınırlaması veya YBÜ reddi için kullanılmamalıdır."));
    }
    // Shortens the lookups below. It holds a reference to the map rather than a copy, which is
    // fine as long as it is used only inside this function.
    const auto n = [&values](const char *key) { return _n(values[key]); };
    // Each item can contribute 0, and the highest contributions add up to 163, so the total stays
    // within 0 to 163. The order of the additions does not matter.
    qint64 total = 0;
    // Age rises in steps: 72 is not below 70 but is below 75 and gives 15, and from 80 on the open
    // top band gives 18.
    total += bandPoints(n("age"), {{40, 0}, {60, 7}, {70, 12}, {75, 15}, {80, 16}}, 18);
    // Heart rate scores at both ends, so the points fall and then rise again: 39 gives 11, 70 to
    // just under 120 gives 0, 120 gives 4 and 160 gives 7. The bounds, not the points, have to be
    // in rising order.
    total += bandPoints(n("hr"), {{40, 11}, {70, 2}, {120, 0}, {160, 4}}, 7);
    // Low pressure weighs far more than high: below 70 gives 13, 100 to just under 200 gives 0,
    // and 200 or more gives 2.
    total += bandPoints(n("sbp"), {{70, 13}, {100, 5}, {200, 0}}, 2);
    // The 3 repeats the weight that the checkbox declares in the catalogue entry; change both
    // together.
    total += _b(values["temp39"]) ? 3 : 0;
    // Lower is worse here, so the open top band is the harmless one: 99 gives 11, 150 gives 9, and
    // exactly 200 already gives 0. Urine on the next line works the same way, with 500 giving 4
    // and 1000 giving 0.
    total += bandPoints(n("pao2_fio2"), {{100, 11}, {200, 9}}, 0);
    total += bandPoints(n("urine"), {{500, 11}, {1000, 4}}, 0);
    // Higher is worse here, so the first band is the harmless one: 27 gives 0, 28 gives 6 and 84
    // reaches the top band with 10.
    total += bandPoints(n("bun"), {{28, 0}, {84, 6}}, 10);
    // Both ends score, the low one more: 124 gives 5, 125 to just under 145 gives 0, and 145
    // itself gives 1.
    total += bandPoints(n("sodium"), {{125, 5}, {145, 0}}, 1);
    // Both ends cost the same 3 points. Because bounds are exclusive, 3.0 falls in the zero band
    // while 5.0 falls in the top band.
    total += bandPoints(n("potassium"), {{3.0, 3}, {5.0, 0}}, 3);
    // Lower is worse: 14 gives 6, 15 gives 3 and 20 or more gives 0.
    total += bandPoints(n("bicarb"), {{15, 6}, {20, 3}}, 0);
    // Higher is worse: 3.9 gives 0, 4 gives 4 and 6 or more gives 9.
    total += bandPoints(n("bilirubin"), {{4, 0}, {6, 4}}, 9);
    // A count below 1 costs 12 points, 1 to just under 20 costs nothing, and 20 or more costs 3.
    total += bandPoints(n("wbc"), {{1, 12}, {20, 0}}, 3);
    // The GCS bands sit in a helper whose exclusive bounds express the whole-number ranges: 10 is
    // not below 9 but is below 11, so it gives 7, and 14 or 15 reaches the top band with 0.
    total += sapsGcsPoints(n("gcs_score"));
    // For the two select fields the chosen option already is the number of points, so it is added
    // without a band list.
    total += toInt(n("chronic"));
    total += toInt(n("admit"));

    // Le Gall 1993 logistic model of hospital mortality.
    const double logit = -7.7631 + 0.0737 * double(total) + 0.9971 * std::log(double(total) + 1.0);
    // The logistic function maps the logit to a value between 0 and 1, and the factor 100 makes it
    // a percentage. The + 1.0 inside the logarithm keeps it defined for a total of 0. For a total
    // of 40 the logit is -7.7631 + 2.948 + 3.703 = -1.112, its exponential is 0.329, and 0.329 /
    // 1.329 gives about 24.7 %.
    const double mortality = std::exp(logit) / (1.0 + std::exp(logit)) * 100.0;
    const QString m = formatFixed(mortality, 1);

    // The bands are read from the points, not from the percentage: 0-19 is low, 20-39 moderate, 40
    // and above high. The total of 40 from the example is therefore already high.
    SevClass severity;
    QString label;
    if (total <= 19) {
        severity = SevClass::low;
        label = _s(lang, "Niedrig", "Low", "Düşük");
    } else if (total >= 40) {
        severity = SevClass::high;
        label = _s(lang, "Hoch", "High", "Yüksek");
    } else {
        severity = SevClass::mod;
        label = _s(lang, "Mäßig", "Moderate", "Orta");
    }
    QString interpretation;
    // The sentence is built per language because the percent sign moves: Turkish puts it before
    // the number, German after it with a space, English directly after it. Any language code other
    // than "tr" or "de" gets the English text.
    if (lang == QStringLiteral("tr")) {
        interpretation = QStringLiteral("Tarihsel model mortalite tahmini: %") + m
            + QStringLiteral(". Eski YBÜ kohortlarından türetilmiş yaklaşık bir prognostik çıktıdır; tek başına tedavi sınırlaması veya bakım düzeyi belirlemek için kullanılmamalıdır.");
    } else if (lang == QStringLiteral("de")) {
        interpretation = QStringLiteral("Mortalitätsschätzung aus historischem Modell: ") + m
            + QStringLiteral(" %. Näherungsweiser prognostischer Output aus älteren Intensivkohorten; sollte nicht allein Therapiebegrenzung, ITS-Ablehnung oder Versorgungsstufe bestimmen.");
    } else {
        interpretation = QStringLiteral("Historical-model mortality estimate: ") + m
            + QStringLiteral("%. Approximate prognostic output from older ICU cohorts; it should not by itself determine treatment limitation, ICU denial, or level of care.");
    }
    // The headline value is the point total. Showing the percentage here instead would clash with
    // the points unit.
    return {.value = formatInt(total), .unit = pointsUnit(lang), .label = label, .severity = severity, .interpretation = interpretation};
}

// ---- Curreri ---------------------------------------------------------------------------------

CalculatorResult computeCurreri(const ValuesMap &values, const QString &lang)
{
    // Both numbers are needed because the formula adds one term for each. Without this check a
    // missing burn area would look like a burn of 0 % and yield only the weight part.
    if (!allPresent(values, {"weight", "tbsa"})) {
        return completeFieldsResult(lang, _s(lang,
            "Curreri ist eine historische prädiktive Formel für die Ernährung bei Verbrennungen. Nicht anwenden, bevor sowohl Gewicht als auch %KÖVF eingegeben wurden; wenn möglich den Energiebedarf mittels indirekter Kalorimetrie bestimmen, andernfalls dieses Ergebnis nur als grobe Ausgangsschätzung mit serieller Neubewertung verwenden.",
            "Curreri is a legacy predictive burn-nutrition equation. Do not use it until both weight and %TBSA are entered; prefer indirect calorimetry when available, otherwise use this only as a rough starting estimate that requires serial reassessment.",
            "Curreri eski bir prediktif yanık beslenme formülüdür. Hem ağırlık hem de %TBSA girilmeden kullanmayın; mümkünse enerji gereksinimini indirekt kalorimetri ile belirleyin, aksi halde bu sonucu yalnızca seri yeniden değerlendirme gerektiren kaba bir başlangıç tahmini olarak kullanın."));
    }
    const double weight = _n(values["weight"]);
    const double tbsa = _n(values["tbsa"]);
    // The burn area enters as the percentage typed, 30 and not 0.3. For 70 kg and 30 % the result
    // is 25 * 70 + 40 * 30 = 1750 + 1200 = 2950 kcal per day.
    const double energy = 25.0 * weight + 40.0 * tbsa;

    // Severity follows the burn area alone, not the energy figure, so a heavy patient with a small
    // burn stays low. Limits are exclusive: 20 is already moderate and 40 already high; the 30 %
    // from the example is moderate.
    SevClass severity;
    QString label;
    if (tbsa < 20) {
        severity = SevClass::low;
        label = _s(lang, "Kleinere Verbrennung — historische Schätzung", "Smaller Burn — Legacy Estimate", "Daha Küçük Yanık — Eski Tahmin");
    } else if (tbsa < 40) {
        severity = SevClass::mod;
        label = _s(lang, "Größere Verbrennung — historische Schätzung", "Major Burn — Legacy Estimate", "Majör Yanık — Eski Tahmin");
    } else {
        severity = SevClass::high;
        label = _s(lang, "Ausgedehnte Verbrennung — historische Schätzung", "Extensive Burn — Legacy Estimate", "Yaygın Yanık — Eski Tahmin");
    }
    // The inputs are repeated in the explanation so that the estimate can be checked against the
    // weight and area it was computed from.
    const QString w = formatEntered(weight, 0, lang);
    const QString area = formatEntered(tbsa, 0, lang);
    const QString interpretation = _s(lang, "Gewicht: ", "Weight: ", "Ağırlık: ") + w + _s(lang, " kg | %KÖVF: ", " kg | %TBSA: ", " kg | %TBSA: ") + area
        + _s(lang,
             ". Dies ist nur eine historische Ausgangsschätzung des Kalorienbedarfs; nicht als alleinige Ernährungsanordnung verwenden. Wenn möglich indirekte Kalorimetrie bevorzugen, andernfalls im Rahmen eines Verbrennungs-Ernährungsprotokolls mit serieller Neubewertung nutzen, um Über- oder Unterernährung zu vermeiden.",
             ". This is only a legacy starting caloric estimate; do not treat it as a stand-alone nutrition order. Prefer indirect calorimetry when available; otherwise use it inside a burn nutrition protocol with serial reassessment to avoid over- or underfeeding.",
             ". Bu sonuç yalnızca eski bir başlangıç kalorik tahminidir; tek başına beslenme istemi olarak kullanmayın. Mümkünse indirekt kalorimetriyi tercih edin, değilse yanık beslenme protokolü içinde seri yeniden değerlendirme ile fazla veya yetersiz beslenmeden kaçının.");
    // The energy is cut to whole kilocalories only for display; no band depends on it, so the
    // rounding cannot change label or severity.
    return {.value = formatFixed(energy, 0),
            .unit = _s(lang, "kcal/Tag", "kcal/day", "kcal/gün"),
            .label = label,
            .severity = severity,
            .interpretation = interpretation};
}

// ---- modified NUTRIC -------------------------------------------------------------------------

using PointTable = std::initializer_list<std::pair<const char *, int>>;

// Points of the option value's text in its table; 0 for a value the table does not hold.
int tablePoints(const Value &value, PointTable table)
{
    // The comparison is exact and case-sensitive, so the codes in the tables must match the option
    // codes in the catalogue letter for letter.
    const QString text = value.toString();
    for (const auto &[option, points] : table) {
        if (text == QLatin1StringView(option))
            return points;
    }
    return 0;
}

// Unlike the other select-based scores here, the options are codes such as "age50_74" instead of
// points, so each has to be translated through a table. The keys "age", "apache2" and "sofa" hold
// such range codes and not measured numbers or totals; "age" in SAPS II, by contrast, is a number.
CalculatorResult computeNutric(const ValuesMap &values, const QString &lang)
{
    // Presence is all that is tested here. A new option in the catalogue therefore also needs a
    // row in the tables below, since a code without one passes this check and adds 0 points.
    if (!allPresent(values, {"age", "apache2", "sofa", "comorbidities", "icu_days"})) {
        return completeFieldsResult(lang, _s(lang,
            "Der modifizierte NUTRIC-Score sollte erst berechnet werden, wenn Alter, APACHE II, SOFA, Komorbiditäten und Krankenhaustage vor ITS-Aufnahme vollständig eingegeben wurden. Der Score verordnet keine Ernährung direkt; er stratifiziert lediglich das Ernährungsrisiko auf der Intensivstation.",
            "Do not calculate the modified NUTRIC score until age, APACHE II, SOFA, comorbidity, and pre-ICU hospital-day inputs are complete. This score does not directly prescribe feeding; it only stratifies ICU nutrition risk.",
            "Modifiye NUTRIC skoru tüm yaş, APACHE II, SOFA, komorbidite ve YBÜ öncesi yatış verileri tamamlanmadan hesaplanmamalıdır. Bu skor doğrudan beslenme istemi yazdırmaz; yalnızca YBÜ beslenme riskini tabakalandırır."));
    }
    // The highest rows add up to 2 + 3 + 2 + 1 + 1 = 9, so the total runs from 0 to 9. For example
    // "age50_74", "apc20_27", "sf6_9", "ge2" and "day0" give 1 + 2 + 1 + 1 + 0 = 5. Rows worth 0
    // change nothing in the sum but show that the code is known.
    const int total = tablePoints(values["age"], {{"lt50", 0}, {"age50_74", 1}, {"ge75", 2}})
        + tablePoints(values["apache2"], {{"lt15", 0}, {"apc15_19", 1}, {"apc20_27", 2}, {"ge28", 3}})
        + tablePoints(values["sofa"], {{"lt6", 0}, {"sf6_9", 1}, {"ge10", 2}})
        + tablePoints(values["comorbidities"], {{"com0_1", 0}, {"ge2", 1}})
        + tablePoints(values["icu_days"], {{"day0", 0}, {"ge1", 1}});

    // There are just two outcomes: 0 to 4 returns here as lower risk, 5 to 9 falls through to the
    // high result. The total of 5 from the example is the smallest that counts as higher risk.
    if (total < 5) {
        return {.value = formatInt(total),
                .unit = pointsUnit(lang),
                .label = _s(lang, "Niedrigeres Ernährungsrisiko", "Lower Nutrition Risk", "Daha Düşük Beslenme Riski"),
                .severity = SevClass::low,
                .interpretation = _s(lang,
                    "Das gemessene Ernährungsrisiko erscheint geringer. Dies ist kein Grund, angemessene enterale/parenterale Ernährung zu verzögern oder vorzuenthalten; reguläre ITS-Ernährungsbeurteilung und tägliche Neubewertung fortführen.",
                    "Measured nutrition risk appears lower. This is not a reason to delay or withhold appropriate enteral/parenteral nutrition; continue standard ICU nutrition assessment and daily reassessment.",
                    "Ölçülen beslenme riski daha düşük görünüyor. Bu, uygun enteral/parenteral beslenmeyi geciktirme veya kesme gerekçesi değildir; genel YBÜ beslenme değerlendirmesi ve günlük yeniden değerlendirme ile ilerleyin.")};
    }
    return {.value = formatInt(total),
            .unit = pointsUnit(lang),
            .label = _s(lang, "Höheres Ernährungsrisiko", "Higher Nutrition Risk", "Daha Yüksek Beslenme Riski"),
            .severity = SevClass::high,
            .interpretation = _s(lang,
                "Höheres Ernährungsrisiko. Frühe Einbindung der Ernährungsmedizin und strukturierte Protein-/Energiezufuhr im Rahmen des ITS-Ernährungsprotokolls erwägen. Der Score definiert nicht allein ein „aggressives Ernährung“-Ziel; immer zusammen mit hämodynamischer Stabilität, gastrointestinaler Toleranz und Refeeding-Risiko interpretieren.",
                "Higher nutrition risk. Consider early dietitian involvement and structured protein/energy delivery within the ICU nutrition protocol. The score does not by itself define an \"aggressive feeding\" target; interpret it with hemodynamic stability, GI tolerance, and refeeding risk.",
                "Daha yüksek beslenme riski. Erken diyetisyen katılımı ve YBÜ beslenme protokolü içinde yeterli protein/enerji planlaması düşünün. Skor tek başına “agresif besleme” hedefi tanımlamaz; hemodinamik stabilite, gastrointestinal tolerans ve refeeding riski ile birlikte yorumlayın.")};
}

} // namespace

// Ties the compute functions above to the forms that feed them. When a field key or option changes
// here, the matching compute function must change as well: the keys are plain strings, so the
// compiler does not notice a mismatch, and a required key that no field supplies keeps the
// calculator at its incomplete result.
const std::vector<Calculator> &icuCalculators()
{
    // A local static is initialised on the first call, and C++ guarantees that this happens once
    // even if several threads arrive together. The order of the entries is the order callers see
    // when they walk the vector. The designated initialisers must keep the order in which the
    // members are declared in Calculator, or the code does not compile.
    static const std::vector<Calculator> kCalculators = {
        Calculator{.id = "qsofa",
                   .category = "icu",
                   .icon = "warning_amber_outlined",
                   .iconColor = 0xFFE53E3E,
                   .combinable = true,
                   .fields = {checkbox("rr22", 1), checkbox("gcs14", 1), checkbox("sbp100", 1)},
                   .compute = computeQsofa,
                   .keywords = {"sepsis", "hızlı sepsis tarama", "quick SOFA", "qSOFA", "sepsis tarama", "hızlı sepsis",
                                "Sepsis-Screening", "schneller SOFA"}},
        Calculator{.id = "sofa",
                   .category = "icu",
                   .icon = "weekend_outlined",
                   .iconColor = 0xFFE53E3E,
                   .combinable = true,
                   .fields = {selectField("resp", true, {0, 1, 2, 3, 4}),
                              selectField("coag", true, {0, 1, 2, 3, 4}),
                              selectField("liver_s", true, {0, 1, 2, 3, 4}),
                              selectField("cardio", true, {0, 1, 2, 3, 4}),
                              selectField("cns", true, {0, 1, 2, 3, 4}),
                              selectField("renal", true, {0, 1, 2, 3, 4})},
                   .compute = computeSofa,
                   .keywords = {"organ yetmezliği", "sepsis şiddeti", "organ failure", "sepsis", "yoğun bakım",
                                "organ yetmezliği skoru", "Organversagen", "sepsis şiddet"}},
        Calculator{.id = "apache2",
                   .category = "icu",
                   .icon = "check_circle_outline",
                   .iconColor = 0xFFE53E3E,
                   .combinable = true,
                   // The APS is entered without its GCS item (at most 48); the compute adds 15 - GCS.
                   .fields = {numberField("aps", true, 0, 48, 1),
                              selectField("age_pts", true, {0, 2, 3, 5, 6}),
                              selectField("chronic", true, {0, 2, 5}),
                              numberField("gcs_score", true, 3, 15, 1)},
                   .compute = computeApache2,
                   .keywords = {"YBÜ mortalite", "yoğun bakım", "ICU mortality", "APACHE", "yoğun bakım skoru",
                                "yoğun bakım prognozu", "Intensivstation-Mortalität"}},
        Calculator{.id = "saps2",
                   .category = "icu",
                   .icon = "grid_view_outlined",
                   .iconColor = 0xFFE53E3E,
                   .combinable = true,
                   .fields = {numberField("age", true, 18, 110, 1),
                              numberField("hr", true, 0, 300, 1),
                              numberField("sbp", true, 0, 300, 1),
                              checkbox("temp39", 3),
                              numberField("pao2_fio2", true, 30, 600, 1),
                              numberField("urine", true, 0, 10000, 100),
                              numberField("bun", true, 0, 300, 1),
                              numberField("sodium", true, 100, 200, 1),
                              numberField("potassium", true, 1, 10, 0.1),
                              numberField("bicarb", true, 1, 50, 1),
                              numberField("bilirubin", true, 0, 100, 0.1),
                              numberField("wbc", true, 0, 100, 0.1),
                              numberField("gcs_score", true, 3, 15, 1),
                              selectField("chronic", true, {0, 9, 10, 17}),
                              selectField("admit", true, {0, 6, 8})},
                   .compute = computeSaps2,
                   .keywords = {"yoğun bakım skoru", "ICU", "simplified acute physiology", "YBÜ", "mortalite", "YBÜ skoru",
                                "Vereinfachter akuter Physiologiescore"}},
        Calculator{.id = "curreri",
                   .category = "icu",
                   .icon = "local_fire_department",
                   .iconColor = 0xFFE53E3E,
                   .combinable = true,
                   .fields = {numberField("weight", true, 20, 300, 0.1), numberField("tbsa", true, 0, 100, 1)},
                   .compute = computeCurreri,
                   .keywords = {"curreri", "yanık kalori", "burn nutrition", "TBSA", "yanık hastası", "burn patient",
                                "caloric needs burn", "Verbrennungsernährung", "yanık enerji ihtiyacı"}},
        Calculator{.id = "nutric",
                   .category = "icu",
                   .icon = "local_hospital_outlined",
                   .iconColor = 0xFF805AD5,
                   .combinable = true,
                   .fields = {selectField("age", true, {"lt50", "age50_74", "ge75"}),
                              selectField("apache2", true, {"lt15", "apc15_19", "apc20_27", "ge28"}),
                              selectField("sofa", true, {"lt6", "sf6_9", "ge10"}),
                              selectField("comorbidities", true, {"com0_1", "ge2"}),
                              selectField("icu_days", true, {"day0", "ge1"})},
                   .compute = computeNutric,
                   .keywords = {"NUTRIC", "YBÜ beslenme riski", "ICU nutrition risk", "yoğun bakım beslenme",
                                "critical care nutrition", "nutric score", "Ernährungsrisiko ICU"}},
    };
    // Callers get a reference to the one shared vector, which lives until the program ends, so
    // they may keep pointers to its entries; being const, it cannot be changed through this
    // reference.
    return kCalculators;
}

} // namespace clinova
