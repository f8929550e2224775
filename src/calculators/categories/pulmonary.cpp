/*
 * Turns a map of form values into scored, localised results for six lung and clot risk
 * calculators, and publishes them as one constant list. For most of them a table of criterion ids
 * and points drives both the checkboxes on the form and the scoring, so the two stay in step. Each
 * compute function first deals with input that must not be scored, then sums points or counts
 * ticks, then walks threshold tests in a fixed order to pick severity, label and advice text. The
 * functions keep no state between calls; they share just the constant tables and texts. The list
 * is built on the first call of the accessor at the end.
 */
#include "calculators/categories/pulmonary.h"

#include "calculators/banded_number.h"
#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <algorithm>
#include <array>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// ---------------------------------------------------------------- shared pieces

// A checkbox criterion with the points it adds when ticked.
struct Criterion
{
    // Serves as the key in the values map and, through checkboxFields, as the id of the form
    // field. Renaming it in a table changes both together, but ids written out by hand in
    // genevaFields and computeGeneva have to be changed there as well.
    const char *id;
    // May be negative: alt_dx in the Wells DVT table takes 2 points away. Weights belong to one
    // table, not to the id: hemoptysis is worth 1 in the Wells PE and PERC tables but 2 in the
    // Geneva table.
    double points;
};

// Adds up the points of the ticked criteria. All the weights in the tables are whole or half
// numbers, which a double holds exactly, so callers can compare the sum with == or sharp limits.
// For example dvt_signs and hr_over100 give 3.0 + 1.5 = exactly 4.5. Weights such as 0.1 would
// break that.
template<std::size_t N>
double tickedPoints(const ValuesMap &values, const std::array<Criterion, N> &criteria)
{
    double sum = 0;
    for (const Criterion &criterion : criteria) {
        // Looks up just the ids in the table, so other keys in the map have no influence on the
        // sum. This is why computeGeneva must add its two heart-rate items itself.
        if (_b(values.value(criterion.id)))
            sum += criterion.points;
    }
    return sum;
}

// Counts ticks and ignores the points, for the scores that depend on how many criteria are met.
// The int result suits use as a table index in computeCurb65 and printing in computePerc.
template<std::size_t N>
int tickedCount(const ValuesMap &values, const std::array<Criterion, N> &criteria)
{
    int count = 0;
    for (const Criterion &criterion : criteria) {
        if (_b(values.value(criterion.id)))
            ++count;
    }
    return count;
}

// How many criterion keys the map holds, ticked or not.
template<std::size_t N>
int presentCount(const ValuesMap &values, const std::array<Criterion, N> &criteria)
{
    // Compared with the table size, this tells a form that was worked through from one with gaps.
    // A key stored as false counts here but not in tickedCount, so eight PERC keys that are all
    // false give 8 present and 0 ticked.
    int count = 0;
    for (const Criterion &criterion : criteria) {
        // Tests for the key and not its value; reading the value would lose the difference between
        // "answered no" and "not answered".
        if (values.contains(criterion.id))
            ++count;
    }
    return count;
}

// German screens of this module show the English word.
QString pointsUnitEnTr(QStringView lang)
{
    return _s(lang, nullptr, "points", "puan");
}

// An empty values map: nobody has worked the form yet, which is not a score of 0.
CalculatorResult untouchedResult(QStringView lang, const Text &interpretation,
                                 const char *turkishLabel = "Tüm Kriterleri Değerlendirin")
{
    // Value and unit stay empty so that no number can be mistaken for a score. The callers choose
    // this result by values.isEmpty(), so a map that holds even one key set to false goes on to
    // the later steps. The Turkish label is a parameter because computePerc passes a shorter one.
    return {.value = {},
            .unit = {},
            .label = _s(lang, "Alle Kriterien prüfen", "Evaluate All Criteria", turkishLabel),
            .severity = SevClass::low,
            .interpretation = pick(lang, interpretation)};
}

// Some criterion keys are missing while the result would still rule something out.
CalculatorResult reviewResult(QStringView lang, const char *germanLabel, const Text &interpretation)
{
    // Carries no value, like the untouched result, but is rated moderate instead of low, because a
    // reassuring result is being held back. The German label is passed in since the two callers
    // word it differently.
    return {.value = {},
            .unit = {},
            .label = _s(lang, germanLabel, "Review All Criteria", "Tüm Kriterleri Gözden Geçirin"),
            .severity = SevClass::mod,
            .interpretation = pick(lang, interpretation)};
}

// A point sum: the shortest real form, "3.0", "4.5", "-2.0".
CalculatorResult pointSumResult(QStringView lang, double sum, SevClass severity, const Text &label,
                                const Text &interpretation)
{
    // Used by the Wells and Geneva scores, whose sums are doubles. CURB-65 and PSI build their
    // results themselves because they print whole numbers without a decimal part.
    return {.value = formatShortest(sum),
            .unit = pointsUnitEnTr(lang),
            .label = pick(lang, label),
            .severity = severity,
            .interpretation = pick(lang, interpretation)};
}

// Text lists its strings as English, Turkish, German, while _s takes German, English, Turkish.
// Mixing up the two orders would still compile and show the wrong language. The three labels here
// give no German string. Wells PE and Geneva share them.
const Text kLowProbability = {"Low Probability", "Düşük Olasılık"};
const Text kModerateProbability = {"Moderate Probability", "Orta Olasılık"};
const Text kHighProbability = {"High Probability", "Yüksek Olasılık"};

// Shown by Geneva and CURB-65 for an empty map; the other calculators that test for an empty map
// have a text of their own.
const Text kEvaluateCriteriaPlease = {
    "Please evaluate the criteria for calculation.", "Lütfen hesaplama için kriterleri değerlendirin.",
    "Bitte bewerten Sie die Kriterien für die Berechnung."};

// ---------------------------------------------------------------- wells_pe

constexpr std::array<Criterion, 7> kWellsPeCriteria = {{{"dvt_signs", 3.0},
                                                        {"alt_dx_less", 3.0},
                                                        {"hr_over100", 1.5},
                                                        {"immob_surgery", 1.5},
                                                        {"prior_dvt_pe", 1.5},
                                                        {"hemoptysis", 1.0},
                                                        {"malignancy", 1.0}}};

CalculatorResult computeWellsPe(const ValuesMap &values, const QString &lang)
{
    // Has to come before the summing: an empty map would add up to 0 and fall into the low band,
    // which is the one that speaks of leaving out further tests.
    if (values.isEmpty()) {
        return untouchedResult(lang, {"An untouched Wells PE form must not be treated as low risk.",
                                      "Boş Wells PE formu düşük risk olarak değerlendirilmemelidir.",
                                      "Ein unberührtes Wells-PE-Formular darf nicht als niedriges Risiko gewertet werden."});
    }

    const double sum = tickedPoints(values, kWellsPeCriteria);
    // The limit itself belongs to the next band: prior_dvt_pe alone gives 1.5 and is low, while
    // hemoptysis with malignancy gives 2.0 and is moderate.
    if (sum < 2) {
        return pointSumResult(
            lang, sum, SevClass::low, kLowProbability,
            {"Low clinical probability. If clinician gestalt is truly very low and [PERC](calc:perc) is negative, PE "
             "can often be excluded without further testing; otherwise use a D-dimer strategy (age-adjusted when "
             "appropriate) before imaging.",
             "Düşük klinik olasılık. Klinik gestalt gerçekten çok düşükse ve [PERC](calc:perc) negatifse PE çoğu zaman "
             "ek test olmadan dışlanabilir; aksi halde görüntüleme öncesi D-dimer (uygunsa yaşa uyarlanmış) stratejisi "
             "düşünülmelidir.",
             "Niedrige klinische Wahrscheinlichkeit. Wenn die klinische Einschätzung wirklich sehr niedrig ist und die "
             "[PERC](calc:perc)-Regel negativ ist, kann eine LE oft ohne weitere Diagnostik ausgeschlossen werden; "
             "andernfalls sollte vor der Bildgebung eine D-Dimer-Strategie (altersadjustiert wenn passend) genutzt "
             "werden."});
    }
    // Tested before the limit of 4, because a sum above 6 also passes that test and would be
    // reported as moderate. Exactly 6.0, from dvt_signs and alt_dx_less, is still moderate; adding
    // hemoptysis makes 7.0 and high.
    if (sum > 6) {
        return pointSumResult(
            lang, sum, SevClass::high, kHighProbability,
            {"High clinical probability. Arrange definitive imaging promptly. Empiric anticoagulation may be reasonable "
             "not because the score alone says so, but when imaging is meaningfully delayed and bleeding risk is "
             "acceptable.",
             "Yüksek klinik olasılık. Kesin görüntüleme hızla planlanmalıdır. Ampirik antikoagülasyon, skor tek başına "
             "böyle söylediği için değil; görüntüleme anlamlı gecikiyorsa ve kanama riski kabul edilebilir ise "
             "düşünülebilir.",
             "Hohe klinische Wahrscheinlichkeit. Eine definitive Bildgebung sollte rasch organisiert werden. Eine "
             "empirische Antikoagulation kann sinnvoll sein — nicht weil der Score dies allein vorgibt, sondern wenn "
             "sich die Bildgebung relevant verzögert und das Blutungsrisiko akzeptabel ist."});
    }
    // Keeps the label and severity of the moderate band but gives different advice, since above 4
    // the two-level reading already says "PE likely". With 4.5 the text leads straight to imaging;
    // with 4.0 it falls through to the D-dimer text below.
    if (sum > 4) {
        return pointSumResult(
            lang, sum, SevClass::mod, kModerateProbability,
            {"Moderate clinical probability; however, in the dichotomous Wells approach a score >4 also means 'PE "
             "likely.' Arrange definitive imaging promptly. Empiric anticoagulation is not automatic from the score "
             "alone; consider it only when imaging is meaningfully delayed and bleeding risk is acceptable.",
             "Orta klinik olasılık; ancak dikotom Wells yaklaşımında >4 aynı zamanda 'PE olası' kabul edilir. Kesin "
             "görüntüleme gecikmeden planlanmalıdır. Ampirik antikoagülasyon skorun kendisine göre otomatik verilmez; "
             "yalnız anlamlı görüntüleme gecikmesi ve kabul edilebilir kanama riski varsa düşünülür.",
             "Mittlere klinische Wahrscheinlichkeit; im dichotomen Wells-Ansatz bedeutet ein Score >4 jedoch auch 'LE "
             "wahrscheinlich'. Eine definitive Bildgebung sollte zeitnah erfolgen. Eine empirische Antikoagulation "
             "ergibt sich nicht automatisch aus dem Score; sie kommt nur bei relevanter Bildgebungsverzögerung und "
             "akzeptablem Blutungsrisiko infrage."});
    }
    // What remains is 2 to 4 inclusive, as the tests above have taken everything below 2 and
    // everything above 4.
    return pointSumResult(
        lang, sum, SevClass::mod, kModerateProbability,
        {"Moderate clinical probability. In many stable patients, D-dimer (age-adjusted when appropriate) helps "
         "determine the need for imaging; proceed to imaging if positive or if clinical concern remains high.",
         "Orta klinik olasılık. Çoğu stabil hastada D-dimer (uygunsa yaşa uyarlanmış) görüntüleme gereksinimini "
         "belirlemeye yardım eder; pozitif sonuç veya yüksek devam eden klinik şüphede ileri görüntüleme gerekir.",
         "Mittlere klinische Wahrscheinlichkeit. Bei vielen stabilen Patienten hilft ein D-Dimer (ggf. "
         "altersadjustiert), den Bedarf für Bildgebung zu bestimmen; bei positivem Ergebnis oder anhaltend hohem "
         "klinischem Verdacht sollte bildgebend weiter abgeklärt werden."});
}

// ---------------------------------------------------------------- wells_dvt

constexpr std::array<Criterion, 10> kWellsDvtCriteria = {{{"active_cancer", 1.0},
                                                          {"paralysis", 1.0},
                                                          {"bedridden3d", 1.0},
                                                          {"tenderness", 1.0},
                                                          {"entire_leg", 1.0},
                                                          {"calf_3cm", 1.0},
                                                          {"pitting_edema", 1.0},
                                                          {"collateral_veins", 1.0},
                                                          {"prior_dvt", 1.0},
                                                          {"alt_dx", -2.0}}};

// Splits at two points or more for "likely". That result is returned before completeness is looked
// at, while each "unlikely" result requires all ten keys to be present. Sums run from -2, with
// alt_dx alone, to 9, with the nine other criteria.
CalculatorResult computeWellsDvt(const ValuesMap &values, const QString &lang)
{
    // An empty map gets a text of its own here, ahead of the completeness test further down, which
    // it would also fail with 0 of 10 keys.
    if (values.isEmpty()) {
        return untouchedResult(
            lang, {"An untouched Wells DVT form must not be treated as \"DVT unlikely.\" Actively assess each criterion "
                   "before entering the low-probability pathway.",
                   "Boş Wells DVT formu \"DVT olası değil\" olarak yorumlanmamalıdır. Klinik olarak her ölçütü aktif "
                   "biçimde değerlendirip ancak sonra düşük olasılık yoluna geçin.",
                   "Ein unberührtes Wells-DVT-Formular darf nicht als \"TVT unwahrscheinlich\" gewertet werden. Jedes "
                   "Kriterium sollte aktiv beurteilt werden, bevor der Niedrigrisiko-Pfad genutzt wird."});
    }

    // The one negative weight can pull a sum back under the limit: tenderness, entire_leg and
    // calf_3cm give 3, and ticking alt_dx as well makes it 1, which is on the unlikely side.
    const double sum = tickedPoints(values, kWellsDvtCriteria);
    // One label for both likely branches, so a score of 2 and a higher score differ in their
    // advice but not in the heading.
    const Text likely = {"DVT Likely", "DVT Olası"};
    // All weights in this table are whole, so "above 1" means 2 or more. No check for missing keys
    // is made on this path: the result leads to an ultrasound and rules nothing out.
    if (sum > 1) {
        // Comparing a double with == is exact here because only whole numbers were added. The
        // lowest likely score gets its own text, saying that 2 points already count as likely. A
        // half-point criterion added to the table would make sums such as 1.5 skip this branch and
        // get the text below.
        if (sum == 2) {
            return pointSumResult(
                lang, sum, SevClass::high, likely,
                {"A score of 2 already counts as \"DVT likely\" in current diagnostic pathways. Do not rely on D-dimer "
                 "alone; arrange proximal leg vein ultrasound promptly. If the initial ultrasound is negative, combine "
                 "it with D-dimer; if D-dimer is positive or concern remains high, repeat proximal ultrasound in 6-8 "
                 "days (serial ultrasound in about 1 week).",
                 "2 puan güncel tanısal akışlarda zaten \"DVT olası\" kabul edilir. Yalnız D-dimer ile yetinmeyin; "
                 "proksimal bacak ven ultrasonunu hızla planlayın. İlk ultrason negatifse D-dimer ile birleştirin; "
                 "D-dimer pozitifse veya klinik şüphe sürüyorsa 6-8 gün içinde tekrar proksimal ultrason/seri "
                 "ultrason düşünün.",
                 "Ein Score von 2 gilt in aktuellen diagnostischen Pfaden bereits als \"TVT wahrscheinlich\". "
                 "Verlassen Sie sich nicht allein auf das D-Dimer; veranlassen Sie zeitnah einen proximalen "
                 "Beinvenen-Ultraschall. Bei negativem Erstultraschall sollte ein D-Dimer ergänzt werden; ist dieses "
                 "positiv oder bleibt der Verdacht hoch, sollte der proximale Ultraschall nach 6-8 Tagen wiederholt "
                 "werden (serielle Sonographie nach etwa 1 Woche)."});
        }
        // Reached with 3 points or more. The severity is the same as for 2 points; the text adds
        // what to do while imaging is delayed.
        return pointSumResult(
            lang, sum, SevClass::high, likely,
            {"DVT is clinically likely. Arrange proximal leg vein ultrasound urgently. If imaging cannot be obtained "
             "within several hours, current pathways support D-dimer plus interim therapeutic anticoagulation while "
             "awaiting ultrasound when bleeding risk is acceptable. A negative initial proximal ultrasound does not "
             "fully exclude DVT; repeat proximal ultrasound in 6-8 days (serial ultrasound in about 1 week) if D-dimer "
             "is positive or clinical suspicion remains high.",
             "DVT klinik olarak olasıdır. Proksimal bacak ven ultrasonunu acil planlayın. Görüntüleme birkaç saat "
             "içinde yapılamayacaksa, güncel kılavuzlarda ultrason beklenirken D-dimer ve kanama riski uygunsa geçici "
             "terapötik antikoagülasyon düşünülebilir. İlk proksimal ultrason negatifse DVT tamamen dışlanmış "
             "sayılmaz; D-dimer pozitifse veya klinik şüphe yüksek kalıyorsa 6-8 gün içinde tekrar proksimal "
             "ultrason/seri ultrason gerekir.",
             "Eine TVT ist klinisch wahrscheinlich. Ein proximaler Beinvenen-Ultraschall sollte dringend organisiert "
             "werden. Wenn die Bildgebung nicht innerhalb weniger Stunden verfügbar ist, unterstützen aktuelle Pfade "
             "ein D-Dimer plus interimistische therapeutische Antikoagulation bis zum Ultraschall, sofern das "
             "Blutungsrisiko akzeptabel ist. Ein negativer initialer proximaler Ultraschall schließt eine TVT nicht "
             "sicher aus; bei positivem D-Dimer oder anhaltend hohem klinischem Verdacht sollte der proximale "
             "Ultraschall nach 6-8 Tagen wiederholt werden (serielle Sonographie nach etwa 1 Woche)."});
    }

    // Guards both unlikely results below, so it must stay above them and below the likely branch.
    // With nine of the ten keys stored and a sum of 1 the user is asked to review; once the tenth
    // key is present and unticked, the same sum is scored. The cast keeps the comparison between
    // two signed numbers.
    if (presentCount(values, kWellsDvtCriteria) < static_cast<int>(kWellsDvtCriteria.size())) {
        return reviewResult(
            lang, "Alle Kriterien überprüfen",
            {"Before labeling DVT unlikely, explicitly review all Wells criteria. Missing positive features can falsely "
             "lower the score.",
             "DVT düşük/olası değil demeden önce Wells ölçütlerinin tamamı açıkça gözden geçirilmelidir. Eksik pozitif "
             "özellikler skoru yapay olarak düşük gösterebilir.",
             "Bevor eine TVT als unwahrscheinlich eingestuft wird, müssen alle Wells-Kriterien ausdrücklich geprüft "
             "werden. Fehlende positive Merkmale können den Score künstlich senken."});
    }

    // From here on all ten keys are known to be present and the sum is 1 or less.
    const Text unlikely = {"DVT Unlikely", "DVT Olası Değil"};
    // With whole weights this is exactly a score of 1. It shares the "unlikely" label with the
    // lower scores but is rated moderate.
    if (sum > 0) {
        return pointSumResult(
            lang, sum, SevClass::mod, unlikely,
            {"Borderline/intermediate by the older 3-level score, but in current 2-level Wells pathways a score of 1 is "
             "still \"DVT unlikely.\" If a timely high-sensitivity D-dimer is available, use it first; a positive "
             "result should be followed by proximal leg vein ultrasound.",
             "Eski 3 düzeyli sınıflamada sınırda/orta olasılık görünse de güncel 2 düzeyli Wells yaklaşımında 1 puan "
             "hâlâ \"DVT olası değil\" kategorisindedir. Zamanında sonuç alınabiliyorsa yüksek duyarlılıklı D-dimer "
             "ilk basamak olabilir; pozitif sonuç proksimal bacak ven ultrasonu gerektirir.",
             "Im älteren dreistufigen Score grenzwertig/intermediär, im aktuellen zweistufigen Wells-Ansatz ist ein "
             "Wert von 1 jedoch weiterhin \"TVT unwahrscheinlich\". Wenn ein zeitnahes hochsensitives D-Dimer "
             "verfügbar ist, sollte es zuerst verwendet werden; ein positives Ergebnis sollte durch proximalen "
             "Beinvenen-Ultraschall abgeklärt werden."});
    }
    // Covers 0, -1 and -2. A negative sum is not raised to 0: alt_dx ticked alone is printed as
    // "-2.0".
    return pointSumResult(
        lang, sum, SevClass::low, unlikely,
        {"Low clinical probability. In current 2-level Wells pathways this is \"DVT unlikely.\" If appropriate, start "
         "with a D-dimer strategy (age-adjusted in outpatients over 50 when supported locally); a negative result "
         "usually excludes DVT without ultrasound. If the D-dimer is positive, obtain proximal leg vein ultrasound.",
         "Düşük klinik olasılık. Güncel 2 düzeyli Wells yaklaşımında bu \"DVT olası değil\" kabul edilir. Uygunsa ilk "
         "basamakta D-dimer (50 yaş üstü ayaktan hastada yerel uygulama destekliyorsa yaşa uyarlanmış eşik) "
         "kullanılır; negatifse DVT çoğu zaman ek ultrason olmadan dışlanır. D-dimer pozitifse proksimal bacak ven "
         "ultrasonu gerekir.",
         "Niedrige klinische Wahrscheinlichkeit. In aktuellen zweistufigen Wells-Pfaden gilt dies als \"TVT "
         "unwahrscheinlich\". Falls passend, sollte zunächst eine D-Dimer-Strategie verwendet werden (bei ambulanten "
         "Patienten über 50 Jahren lokal ggf. altersadjustiert); ein negatives Ergebnis schließt eine TVT meist ohne "
         "Ultraschall aus. Bei positivem D-Dimer sollte ein proximaler Beinvenen-Ultraschall erfolgen."});
}

// ---------------------------------------------------------------- perc

constexpr std::array<Criterion, 8> kPercCriteria = {{{"age50", 1.0},
                                                     {"hr100", 1.0},
                                                     {"spo2_94", 1.0},
                                                     {"unilateral", 1.0},
                                                     {"hemoptysis", 1.0},
                                                     {"exogenous_e", 1.0},
                                                     {"prior_dvt", 1.0},
                                                     {"surgery4w", 1.0}}};

// Gives a yes-or-no answer, not a score. One ticked criterion is enough for "positive", whatever
// else is missing, while "negative" requires all eight keys to be present and none of them ticked.
CalculatorResult computePerc(const ValuesMap &values, const QString &lang)
{
    // Counts ticks, so the points in the PERC table have no effect on this result; they are used
    // for the checkbox fields.
    const int positives = tickedCount(values, kPercCriteria);
    const int present = presentCount(values, kPercCriteria);
    // Must precede the test for missing keys, because an empty map has 0 ticked and 0 present and
    // would otherwise get the review text meant for a form that was partly worked.
    if (values.isEmpty()) {
        return untouchedResult(
            lang,
            {"PERC should be used only in genuinely low/very-low pre-test probability patients. Actively review all 8 "
             "criteria; if any criterion has not been assessed, do not use PERC to rule out PE.",
             "PERC yalnızca gerçekten düşük/çok düşük pre-test olasılıkta kullanılmalıdır. Tüm 8 kriteri aktif olarak "
             "değerlendirin; herhangi bir kriter gözden geçirilmediyse PERC ile PE dışlanmamalıdır.",
             "PERC sollte nur bei wirklich niedriger/sehr niedriger Vortestwahrscheinlichkeit verwendet werden. Alle 8 "
             "Kriterien aktiv prüfen; wenn ein Kriterium nicht beurteilt wurde, sollte PERC nicht zum Ausschluss einer "
             "LE verwendet werden."},
            "Kriterleri Değerlendirin");
    }

    // Applies just when nothing is ticked. With seven keys present and all false the result is a
    // request to review; with one of those seven true, the answer is already "positive" and the
    // eighth key cannot change it.
    if (positives == 0 && present < static_cast<int>(kPercCriteria.size())) {
        return reviewResult(
            lang, "Alle Kriterien prüfen",
            {"No positive criteria are recorded, but not all 8 criteria were explicitly reviewed. To call PERC negative, "
             "every criterion must be checked; otherwise fall back to a D-dimer strategy in low/intermediate-risk "
             "patients.",
             "Hiç pozitif kriter yok, ancak tüm 8 kriterin aktif olarak değerlendirildiği gösterilmedi. PERC negatif "
             "sonucu verebilmek için tüm kriterler tek tek gözden geçirilmelidir; aksi halde düşük/orta olasılıkta "
             "D-dimer stratejisine dönün.",
             "Es sind keine positiven Kriterien dokumentiert, aber nicht alle 8 Kriterien wurden ausdrücklich geprüft. "
             "Damit PERC als negativ gelten kann, müssen alle Kriterien einzeln beurteilt werden; andernfalls sollte "
             "bei niedriger/intermediärer Wahrscheinlichkeit eine D-Dimer-Strategie verwendet werden."});
    }

    // Safe to read as "all eight answered no", since the branch above has returned for a smaller
    // number of keys. Swapping the two branches would let a half-filled form exclude an embolism.
    if (positives == 0) {
        // The value is a word in the chosen language, so the unit stays empty. The strings go
        // through _s here, so German comes first, unlike in the Text constants.
        return {.value = _s(lang, "Negativ", "Negative", "Negatif"),
                .unit = {},
                .label = _s(lang, "LE bei Niedrigrisiko ausgeschlossen", "PE Excluded If Low Risk", "PE Düşük Riskte Dışlanabilir"),
                .severity = SevClass::low,
                .interpretation = _s(
                    lang,
                    "Alle Kriterien sind negativ. Nur wenn PERC bei wirklich niedriger Vortestwahrscheinlichkeit "
                    "angewendet wird, kann auf weitere LE-Diagnostik ohne D-Dimer oder Bildgebung verzichtet werden. "
                    "PERC sollte bei intermediärem/hohem Verdacht oder in Situationen wie der Schwangerschaft mit "
                    "eingeschränkter Validierung nicht allein verwendet werden.",
                    "All criteria are negative. Only when used in a genuinely low pre-test probability patient can "
                    "PERC support no further PE testing without D-dimer or imaging. Do not use PERC alone in "
                    "intermediate/high suspicion or in settings such as pregnancy where validation is limited.",
                    "Tüm kriterler negatif. Yalnız gerçekten düşük pre-test olasılıkta kullanıldığında PERC, ilave "
                    "D-dimer veya görüntüleme gereksinimini ortadan kaldırabilir. Orta/yüksek klinik şüphede veya "
                    "gebelik gibi doğrulamanın sınırlı olduğu durumlarda PERC tek başına kullanılmamalıdır.")};
    }

    // At least one criterion is ticked. The count is put in front of the sentence, and so each
    // translation begins with a space: three ticks read "3 criteria are positive."
    return {.value = _s(lang, "Positiv", "Positive", "Pozitif"),
            .unit = {},
            .label = _s(lang, "LE nicht ausgeschlossen", "PE Not Excluded", "PE Dışlanamaz"),
            .severity = SevClass::mod,
            .interpretation = formatInt(positives)
                + _s(lang,
                         " Kriterien sind positiv. Das diagnostiziert keine LE; bei niedriger/intermediärer "
                         "Wahrscheinlichkeit sollte eine D-Dimer-Strategie genutzt werden, bei hohem klinischem "
                         "Verdacht direkt Bildgebung.",
                         " criteria are positive. This does not diagnose PE; use a D-dimer strategy in "
                         "low/intermediate-risk patients and proceed directly to imaging when clinical suspicion is "
                         "high.",
                         " pozitif kriter var. Bu sonuç PE tanısı koydurmaz; düşük/orta olasılıkta D-dimer stratejisi, "
                         "yüksek klinik şüphede ise doğrudan görüntüleme gerekir.")};
}

// ---------------------------------------------------------------- geneva

// The two heart-rate items are one band: the higher one counts, never both.
constexpr std::array<Criterion, 7> kGenevaCriteria = {{{"age65", 1.0},
                                                       {"prior_dvt", 3.0},
                                                       {"surgery1m", 2.0},
                                                       {"active_ca", 2.0},
                                                       {"unilateral", 3.0},
                                                       {"hemoptysis", 2.0},
                                                       {"pain_palp", 4.0}}};

// Sums the seven table criteria, adds at most one heart-rate item, and bands the result as up to 3
// low, 4 to 10 moderate, above 10 high. The largest possible sum is 17 from the table plus 5 for
// heart rate, which makes 22.
CalculatorResult computeGeneva(const ValuesMap &values, const QString &lang)
{
    // Without this test an empty map would sum to 0 and be reported as low probability.
    if (values.isEmpty())
        return untouchedResult(lang, kEvaluateCriteriaPlease);

    double sum = tickedPoints(values, kGenevaCriteria);
    // The higher rate is asked first so that it wins when both keys are true: the sum then grows
    // by 5, not by 3 or 8. This holds whatever the form does with its two boxes, because the
    // function does not rely on them excluding each other.
    if (_b(values.value("hr95")))
        sum += 5;
    else if (_b(values.value("hr75_94")))
        sum += 3;

    // The limit is included: prior_dvt alone gives 3 and is low, and adding age65 gives 4 and is
    // moderate.
    if (sum <= 3) {
        return pointSumResult(
            lang, sum, SevClass::low, kLowProbability,
            {"Low clinical probability. In stable patients, start with D-dimer (age-adjusted when appropriate); a "
             "negative result will often exclude PE without imaging.",
             "Düşük klinik olasılık. Stabil hastalarda ilk basamakta D-dimer (uygunsa yaşa uyarlanmış) kullanılabilir; "
             "negatifse PE çoğu zaman görüntüleme olmadan dışlanır.",
             "Niedrige klinische Wahrscheinlichkeit. Bei stabilen Patienten sollte zunächst ein D-Dimer verwendet "
             "werden (ggf. altersadjustiert); ein negatives Ergebnis schließt eine LE oft ohne Bildgebung aus."});
    }
    // Exactly 10 stays moderate, as with pain_palp, hr95 and age65 (4 + 5 + 1). Replacing age65
    // with hemoptysis gives 11 and the high band.
    if (sum > 10) {
        return pointSumResult(
            lang, sum, SevClass::high, kHighProbability,
            {"High clinical probability. Do not delay for D-dimer; arrange definitive imaging promptly. Empiric "
             "anticoagulation is not triggered by the score alone, but may be considered when imaging is meaningfully "
             "delayed and bleeding risk is acceptable.",
             "Yüksek klinik olasılık. D-dimer ile oyalanmayın; kesin görüntülemeyi hızla planlayın. Ampirik "
             "antikoagülasyon, skor tek başına nedeniyle değil, görüntüleme anlamlı gecikiyorsa ve kanama riski kabul "
             "edilebilirse düşünülebilir.",
             "Hohe klinische Wahrscheinlichkeit. Eine D-Dimer-Bestimmung sollte die Bildgebung nicht verzögern; "
             "definitive Bildgebung rasch organisieren. Eine empirische Antikoagulation wird nicht allein durch den "
             "Score ausgelöst, kann aber bei relevanter Bildgebungsverzögerung und akzeptablem Blutungsrisiko erwogen "
             "werden."});
    }
    // Everything above 3 and up to 10 ends here, so the order of the two tests before it does not
    // matter; no sum can pass both.
    return pointSumResult(
        lang, sum, SevClass::mod, kModerateProbability,
        {"Moderate clinical probability. In many stable patients, D-dimer helps determine the need for imaging; "
         "proceed to definitive imaging if positive or if clinical concern remains high.",
         "Orta klinik olasılık. Çoğu stabil hastada D-dimer görüntüleme gereksinimini belirlemeye yardım eder; pozitif "
         "sonuçta veya klinik şüphe sürüyorsa kesin görüntüleme gerekir.",
         "Mittlere klinische Wahrscheinlichkeit. Bei vielen stabilen Patienten hilft ein D-Dimer, den Bedarf an "
         "Bildgebung zu bestimmen; bei positivem Ergebnis oder fortbestehend hohem Verdacht ist eine definitive "
         "Bildgebung erforderlich."});
}

// ---------------------------------------------------------------- curb65

constexpr std::array<Criterion, 5> kCurb65Criteria = {
    {{"confusion", 1.0}, {"urea_7", 1.0}, {"rr_30", 1.0}, {"bp_low", 1.0}, {"age65", 1.0}}};

// 30-day mortality of the derivation cohort by count of criteria.
constexpr std::array<const char *, 6> kCurb65Mortality = {"0.7%", "3.2%", "13.0%", "17.0%", "41.5%", "57.0%"};

// Scores by the number of ticked criteria. That count picks both the mortality figure and one of
// three severity bands, and the interpretation is then joined from an opening, the figure and a
// closing text.
CalculatorResult computeCurb65(const ValuesMap &values, const QString &lang)
{
    // Stops an empty map from being counted as 0 criteria, which would show the lowest mortality
    // figure for a patient nobody has assessed.
    if (values.isEmpty())
        return untouchedResult(lang, kEvaluateCriteriaPlease);

    const int count = tickedCount(values, kCurb65Criteria);
    // The count is the index into the mortality table, so two ticked criteria read "13.0%". Five
    // criteria give counts from 0 to 5, which are the six entries; the clamp keeps the index
    // inside the table if a criterion is ever added without another figure.
    const QString mortality =
        QString::fromLatin1(kCurb65Mortality[static_cast<std::size_t>(std::clamp(count, 0, 5))]);
    const QString opening = _s(lang, "Historische Mortalitätsschätzung aus der Ableitungskohorte: ", "Historical derivation-cohort mortality estimate: ",
                                   "Tarihsel derivasyon kohortu mortalite tahmini: ");

    // Filled in by exactly one of the three branches below. The severity has no starting value, so
    // a new branch must set it too, or an undefined value would be returned.
    Text label{};
    Text closing{};
    SevClass severity;
    // Covers counts of 0 and 1. They share the label and advice but still show different
    // percentages, because the figure was picked by the count and not by the band.
    if (count <= 1) {
        severity = SevClass::low;
        label = {"Lower Severity — Often Outpatient", "Düşük Şiddet — Sıklıkla Ayaktan", "Niedrigere Schwere — oft ambulant"};
        // Each closing text starts with a full stop because it is attached directly after the
        // percentage. For a count of 2 the English result begins "Historical derivation-cohort
        // mortality estimate: 13.0%. Moderate severity."
        closing = {
            ". Lower severity. Outpatient treatment is often reasonable, but admission may still be needed for "
            "hypoxemia, inability to maintain oral intake, hemodynamic instability, major comorbidity decompensation, "
            "or social/logistic barriers. Do not treat this percentage as a current individualized prognosis.",
            ". Düşük şiddet. Ayaktan tedavi çoğu zaman uygundur; ancak hipoksemi, oral alımı sürdürememe, hemodinamik "
            "instabilite, ciddi komorbid dekompansasyon veya sosyal/lojistik engel varsa yatış gerekebilir. Bu yüzdeyi "
            "güncel hasta için bireysel kesin prognoz gibi yorumlamayın.",
            ". Niedrigere Schwere. Eine ambulante Behandlung ist oft vertretbar, allerdings kann bei Hypoxämie, "
            "unzureichender oraler Aufnahme, hämodynamischer Instabilität, relevanter Komorbiditätsdekompensation oder "
            "sozialen/logistischen Hindernissen dennoch eine Aufnahme nötig sein. Diesen Prozentsatz nicht als "
            "aktuelle individualisierte Prognose interpretieren."};
    } else if (count == 2) {
        severity = SevClass::mod;
        label = {"Moderate — Consider Admission", "Orta Şiddet — Yatış/İzlem Düşün", "Mittel — Aufnahme erwägen"};
        closing = {
            ". Moderate severity. Hospital admission or very close observation is often appropriate, but the score "
            "alone should not make an automatic disposition decision. Integrate oxygenation and the overall clinical "
            "picture.",
            ". Orta şiddet. Hastane yatışı veya çok yakın ayaktan izlem sıklıkla uygundur; skor tek başına otomatik "
            "yatış/çıkış kararı verdirmez. Oksijenasyon ve genel klinik tablo ile birlikte değerlendirin.",
            ". Mittlere Schwere. Eine stationäre Aufnahme oder sehr engmaschige Überwachung ist häufig angemessen, der "
            "Score allein sollte jedoch keine automatische Dispositionsentscheidung auslösen. Oxygenierung und "
            "klinisches Gesamtbild einbeziehen."};
    } else {
        // Takes 3, 4 and 5 criteria together; among them just the printed count and the percentage
        // tell the cases apart.
        severity = SevClass::high;
        label = {"High Severity — Hospitalize, Assess ICU", "Yüksek Şiddet — Hastaneye Yatır, YBÜ Değerlendir",
                 "Hohe Schwere — stationär, ITS prüfen"};
        closing = {
            ". High severity. Hospitalize and assess for severe CAP criteria/organ dysfunction. ICU need should not be "
            "determined by CURB-65 alone, but by severe CAP criteria and the full clinical picture.",
            ". Yüksek şiddet. Hastaneye yatırın ve şiddetli CAP kriterleri/organ disfonksiyonu açısından "
            "değerlendirin. YBÜ gereksinimi CURB-65 skoru tek başına ile değil, şiddetli CAP ölçütleri ve klinik "
            "tablo ile belirlenmelidir.",
            ". Hohe Schwere. Stationäre Aufnahme und Beurteilung auf schwere CAP/Organdysfunktion. Die Notwendigkeit "
            "einer ITS sollte nicht allein durch CURB-65, sondern anhand von Kriterien für schwere CAP und des "
            "klinischen Gesamtbilds bestimmt werden."};
    }
    // The count is printed as an integer, so it reads "2" and not "2.0" as it would through
    // pointSumResult.
    return {.value = formatInt(count),
            .unit = pointsUnitEnTr(lang),
            .label = pick(lang, label),
            .severity = severity,
            .interpretation = opening + mortality + pick(lang, closing)};
}

// ---------------------------------------------------------------- psi

constexpr std::array<Criterion, 11> kPsiCriteria = {{{"nursing_home", 10.0},
                                                     {"neoplastic", 30.0},
                                                     {"liver", 20.0},
                                                     {"chf", 10.0},
                                                     {"cvd", 10.0},
                                                     {"renal", 10.0},
                                                     {"altered_ms", 20.0},
                                                     {"rr30", 20.0},
                                                     {"sbp90", 20.0},
                                                     {"temp35_40", 15.0},
                                                     {"hr125", 10.0}}};

// Starts from the age in years, takes 10 off for female sex, adds the points of the ticked
// criteria, rounds, and then bands the whole number. Missing checkbox keys are not asked about;
// age is the one input it insists on.
CalculatorResult computePsi(const ValuesMap &values, const QString &lang)
{
    // The age carries most of the score: an age of 0 or below (or a text that reads as 0) is no
    // age, and scoring it would put any adult into the lowest band.
    const double age = _n(values.value("age"));
    // Also catches an empty map, which has no age, and this is why there is no separate isEmpty
    // test as in the other calculators.
    if (!_hasValue(values, "age") || age <= 0) {
        // Shows a dash with info severity instead of a score, so a form still waiting for the age
        // does not look like a low-risk result.
        return {.value = kEmDash,
                .unit = {},
                .label = _s(lang, "Alter eingeben", "Enter Age", "Yaş Giriniz"),
                .severity = SevClass::info,
                .interpretation = _s(lang, "Das Alter des Patienten ist zur Berechnung des PSI-Scores erforderlich.", "Patient age is required to calculate the PSI score.",
                                         "PSI skoru hesaplamak için hastanın yaşını girmeniz gereklidir.")};
    }

    // The age counts point for point. A man of 80 with nothing ticked already has 80 points and
    // lands in the moderate-severity band.
    double total = age;
    // Just the exact value "female" lowers the score; "male", a missing key or other text leaves
    // the age as it is. The word has to match the option offered in psiFields.
    if (values.value("sex").toString() == u"female")
        total -= 10;
    // A woman of 65 with altered_ms ticked gets 65 - 10 + 20 = 75. The rounding that follows must
    // come before the bands: a total of 50.4 is then both printed and banded as 50, where the raw
    // number would show 50 under the label of the next band.
    total += tickedPoints(values, kPsiCriteria);
    // The score is whole by its definition (age in years): the bands read the whole number printed.
    total = std::round(bandValue(total));

    // Set by whichever of the four branches matches. As the severity starts without a value, all
    // branches have to assign it.
    Text label{};
    Text interpretation{};
    SevClass severity;
    // The limits are inclusive, and the total is whole by now, so the bands are up to 50, 51 to
    // 70, 71 to 90, and 91 or more.
    if (total <= 50) {
        severity = SevClass::low;
        label = {"Partial PSI — Lower Estimated Risk", "Kısmi PSI — Daha Düşük Tahmini Risk",
                 "Partieller PSI — niedrigeres geschätztes Risiko"};
        interpretation = {
            "This simplified PSI-style tool suggests lower risk, but it does not include the full formal PORT/PSI "
            "variables. A low score can support outpatient care, but oxygenation, oral intake, comorbidity stability, "
            "and social support still need separate assessment.",
            "Bu basitleştirilmiş PSI-benzeri araç daha düşük risk düşündürür; ancak formal PORT/PSI değişkenlerinin "
            "tamamını içermez. Düşük skor ayaktan tedaviyi destekleyebilir, fakat hipoksemi, oral alım, komorbidite "
            "stabilitesi ve sosyal destek ayrıca değerlendirilmelidir.",
            "Dieses vereinfachte PSI-ähnliche Instrument spricht für ein niedrigeres Risiko, enthält jedoch nicht alle "
            "formalen PORT/PSI-Variablen. Ein niedriger Wert kann eine ambulante Behandlung stützen, dennoch müssen "
            "Oxygenierung, orale Aufnahme, Komorbiditätsstabilität und soziale Unterstützung separat beurteilt "
            "werden."};
    } else if (total <= 70) {
        // Rated low like the band below it, so the severity alone does not separate the two; the
        // label and the advice do.
        severity = SevClass::low;
        label = {"Partial PSI — Intermediate Estimated Risk", "Kısmi PSI — Orta Tahmini Risk",
                 "Partieller PSI — intermediäres geschätztes Risiko"};
        interpretation = {
            "This simplified PSI-style tool suggests intermediate risk. Observation, brief admission, or careful "
            "outpatient follow-up may be appropriate, but it does not replace a formal PORT class.",
            "Bu basitleştirilmiş PSI-benzeri araç orta düzey risk düşündürür. Gözlem, kısa yatış veya dikkatli ayaktan "
            "takip uygun olabilir; formal PORT sınıfı yerine geçmez.",
            "Dieses vereinfachte PSI-ähnliche Instrument spricht für ein intermediäres Risiko. Beobachtung, kurze "
            "stationäre Aufnahme oder engmaschige ambulante Nachkontrolle können angemessen sein, es ersetzt jedoch "
            "keine formale PORT-Klasse."};
    } else if (total > 90) {
        severity = SevClass::high;
        label = {"Partial PSI — Highest Estimated Risk", "Kısmi PSI — En Yüksek Tahmini Risk",
                 "Partieller PSI — höchstes geschätztes Risiko"};
        interpretation = {
            "This simplified PSI-style tool suggests very high risk. Hospitalize and plan close monitoring. ICU need "
            "should be determined from severe CAP criteria and the full clinical picture; this tool is not a "
            "substitute for the formal complete PSI/PORT score.",
            "Bu basitleştirilmiş PSI-benzeri araç çok yüksek risk düşündürür. Hastaneye yatırın ve yoğun izlem "
            "planlayın. YBÜ gereksinimi, şiddetli CAP ölçütleri ve genel klinik tablo ile belirlenmelidir; bu araç "
            "formal tam PSI/PORT yerine geçmez.",
            "Dieses vereinfachte PSI-ähnliche Instrument spricht für ein sehr hohes Risiko. Stationäre Aufnahme und "
            "engmaschige Überwachung planen. Die Notwendigkeit einer ITS sollte anhand von Kriterien für schwere CAP "
            "und des klinischen Gesamtbilds festgelegt werden; dieses Instrument ersetzt nicht den formalen "
            "vollständigen PSI/PORT-Score."};
    } else {
        // Holds totals from 71 to 90, between the two limits tested above.
        severity = SevClass::mod;
        label = {"Partial PSI — Higher Estimated Risk", "Kısmi PSI — Yüksek Tahmini Risk",
                 "Partieller PSI — höheres geschätztes Risiko"};
        interpretation = {
            "This simplified PSI-style tool suggests higher risk. Hospital admission is often appropriate. Severe "
            "CAP/ICU decisions should not be made from this score alone; use ATS/IDSA severe CAP criteria and organ "
            "dysfunction assessment as well.",
            "Bu basitleştirilmiş PSI-benzeri araç daha yüksek risk düşündürür. Hastane yatışı çoğu zaman uygundur. "
            "Şiddetli CAP/YBÜ kararı bu skorla tek başına verilmemeli; ATS/IDSA ağır CAP ölçütleri ve organ "
            "disfonksiyonu birlikte değerlendirilmelidir.",
            "Dieses vereinfachte PSI-ähnliche Instrument spricht für ein höheres Risiko. Eine stationäre Aufnahme ist "
            "häufig angemessen. Entscheidungen zu schwerer CAP/ITS sollten nicht allein aus diesem Score abgeleitet "
            "werden; zusätzlich ATS/IDSA-Kriterien für schwere CAP und Organdysfunktion berücksichtigen."};
    }
    // The total was rounded before banding, so printing it with no decimals changes nothing and
    // the number shown is the one that chose the label.
    return {.value = formatFixed(total, 0),
            .unit = pointsUnitEnTr(lang),
            .label = pick(lang, label),
            .severity = severity,
            .interpretation = pick(lang, interpretation)};
}

// ---------------------------------------------------------------- definitions

template<std::size_t N>
QList<CalculatorField> checkboxFields(const std::array<Criterion, N> &criteria)
{
    // Builds one checkbox for each table entry, in table order, with the same id and points that
    // the scoring reads. A criterion added to a table therefore appears on the form and in the sum
    // without a second edit.
    QList<CalculatorField> fields;
    for (const Criterion &criterion : criteria)
        fields << checkbox(QString::fromLatin1(criterion.id), criterion.points);
    return fields;
}

// Written out by hand because the two heart-rate items sit outside the criteria table and need a
// group. The ids and points repeat those in kGenevaCriteria and computeGeneva, so a changed weight
// must be changed in both places or the form would show other points than the score adds.
QList<CalculatorField> genevaFields()
{
    // Both heart-rate boxes carry this same group name; the other boxes are created without one.
    const QString hrGroup = QStringLiteral("geneva_hr");
    return {checkbox("age65", 1),       checkbox("prior_dvt", 3),          checkbox("surgery1m", 2),
            checkbox("active_ca", 2),   checkbox("unilateral", 3),         checkbox("hemoptysis", 2),
            checkbox("hr75_94", 3, hrGroup), checkbox("hr95", 5, hrGroup), checkbox("pain_palp", 4)};
}

// Puts age and sex ahead of the checkboxes, which come from the table that computePsi scores.
// These two cannot be in the table, as age adds its own value and sex takes points away.
QList<CalculatorField> psiFields()
{
    // The bounds 18 and 110 are given to the field alone. computePsi does not repeat them and
    // turns away only a missing age or one that is not above 0.
    QList<CalculatorField> fields = {numberField("age", true, 18, 110, 1), selectField("sex", true, {"male", "female"})};
    fields << checkboxFields(kPsiCriteria);
    return fields;
}

} // namespace

// Hands out a reference to one shared list, so callers do not pay for a copy and must not change
// it. The order of the entries is the order in which callers see the calculators.
const std::vector<Calculator> &pulmonaryCalculators()
{
    // A static local is built when control first gets here, and the language guarantees that this
    // happens once even if several threads call at the same time. Each entry ties a form to its
    // compute function, so fields and compute must belong to the same score: a mismatch would
    // compile, but the function would look for ids the form never sets.
    static const std::vector<Calculator> kCalculators = {
        {.id = "wells_pe",
         .category = "pulmonary",
         .icon = "air",
         .iconColor = 0xFF2B6CB0,
         .combinable = true,
         .fields = checkboxFields(kWellsPeCriteria),
         .compute = computeWellsPe,
         .keywords = {"pulmoner emboli", "PE", "emboli", "akciğer pıhtısı", "pulmonary embolism", "akciğer embolisi",
                      "LE", "Lungenembolie"}},
        {.id = "wells_dvt",
         .category = "pulmonary",
         .icon = "arrow_downward",
         .iconColor = 0xFF2B6CB0,
         .combinable = true,
         .fields = checkboxFields(kWellsDvtCriteria),
         .compute = computeWellsDvt,
         .keywords = {"derin ven trombozu", "DVT", "bacak pıhtısı", "bacak şişliği", "deep vein thrombosis",
                      "venöz tromboz", "Tiefe Venenthrombose"}},
        {.id = "perc",
         .category = "pulmonary",
         .icon = "check_circle_outline",
         .iconColor = 0xFF319795,
         .combinable = true,
         .fields = checkboxFields(kPercCriteria),
         .compute = computePerc,
         .keywords = {"pulmoner emboli ekarte", "PE dışlama", "PE exclusion", "emboli", "PE ekarte", "PE-Ausschluss"}},
        {.id = "geneva",
         .category = "pulmonary",
         .icon = "access_time",
         .iconColor = 0xFF2B6CB0,
         .combinable = true,
         .fields = genevaFields(),
         .compute = computeGeneva,
         .keywords = {"pulmoner emboli", "PE skoru", "revize geneva", "emboli", "revize cenevre", "Genfer Score"}},
        {.id = "curb65",
         .category = "pulmonary",
         .icon = "local_hospital_outlined",
         .iconColor = 0xFF319795,
         .combinable = true,
         .fields = checkboxFields(kCurb65Criteria),
         .compute = computeCurb65,
         .keywords = {"pnömoni şiddeti", "zatürre", "zatürre şiddeti", "pneumonia severity", "community-acquired",
                      "Pneumonie", "zatürre skoru"}},
        {.id = "psi",
         .category = "pulmonary",
         .icon = "people_outline",
         .iconColor = 0xFF319795,
         .combinable = true,
         .fields = psiFields(),
         .compute = computePsi,
         .keywords = {"pnömoni", "zatürre", "pneumonia", "PORT score", "zatürre indeksi", "CAP", "Pneumonie-Schwere"}},
    };
    // The list lives until the program ends, so the returned reference can be kept.
    return kCalculators;
}

} // namespace clinova
