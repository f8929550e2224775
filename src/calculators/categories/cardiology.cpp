/*
 * Defines ten cardiology calculators and the scoring behind each one. A definition names its field
 * keys and a compute function; that function takes the entered values and a language, reads the
 * same keys, and returns a value with unit, label, severity and interpretation. The tick-box
 * scores turn an empty map into a prompt, warn while missing answers could still change the
 * outcome, and only then let the total pick a band. HEART, MAP, QTc and ASCVD instead refuse to
 * report until their required inputs are present. The compute functions keep no state between
 * calls; the one shared object is the constant list returned at the end.
 */
#include "calculators/categories/cardiology.h"

#include "calculators/banded_number.h"
#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// ---------------------------------------------------------------- texts shared by the scores

QString lowRiskLabel(QStringView lang)
{
    // HAS-BLED, HEART and TIMI all take their band names from this helper and the two after it, so
    // a wording change here shows in all three. ADD-RS and ASCVD carry their own label texts and
    // are not affected.
    return _s(lang, "Niedriges Risiko", "Low Risk", "Düşük Risk");
}

QString moderateRiskLabel(QStringView lang)
{
    return _s(lang, "Moderates Risiko", "Moderate Risk", "Orta Risk");
}

QString highRiskLabel(QStringView lang)
{
    return _s(lang, "Hohes Risiko", "High Risk", "Yüksek Risk");
}

// An empty values map: nobody has worked the form yet, which is not a score of 0.
CalculatorResult untouchedResult(const QString &unit, const QString &label, const QString &interpretation)
{
    // The value is left empty on purpose of the result's meaning: a printed 0 would read as a
    // finding. The low severity carries no clinical message here, because nothing has been scored
    // yet.
    return {.value = {}, .unit = unit, .label = label, .severity = SevClass::low, .interpretation = interpretation};
}

// Some item keys are missing and the score is still in a band that missing positives could change.
CalculatorResult partialReviewResult(QStringView lang, const QString &value, const QString &unit,
                                     const QString &interpretation)
{
    // The running value is passed through so the user sees the points so far, but the label asks
    // for a full review and the severity is moderate, so a low count never appears as a low-risk
    // result. Duke and Sgarbossa pass an empty value and unit because they have no partial number
    // to show.
    return {.value = value,
            .unit = unit,
            .label = reviewAllCriteriaLabel(lang),
            .severity = SevClass::mod,
            .interpretation = interpretation};
}

// N is deduced from the key array, so a score that gains or loses an item needs no change here.
// Each ticked key counts as one, which means scores with unequal weights cannot use this and add
// their points themselves. A missing key adds nothing, just like an unticked one; callers
// therefore compare the number of reviewed items before they report a low total.
template<std::size_t N>
int tickedCount(const ValuesMap &values, const std::array<const char *, N> &keys)
{
    int count = 0;
    for (const char *key : keys) {
        if (_b(values.value(key)))
            ++count;
    }
    return count;
}

// ---------------------------------------------------------------- cha2ds2va

constexpr std::array<const char *, 7> kCha2ds2vaItems = {"chf", "htn", "age75", "dm", "stroke", "vascular", "age6574"};

// Gives one point each for chf, htn, dm and vascular, two for stroke and at most two for age. The
// total therefore runs from 0 to 8, although the seven boxes carry 9 points between them. Example:
// htn, stroke and age6574 give 1 + 2 + 1 = 4, which lands in the top band.
CalculatorResult computeCha2ds2va(const ValuesMap &values, const QString &lang)
{
    // How many items were reviewed is tracked apart from how many points they gave. A total of 0
    // with all items reviewed is a result, while a total of 0 with gaps is not.
    const int reviewed = _reviewedCount(values, kCha2ds2vaItems);
    // This tests the whole map, not just the keys of this score. A map that holds only values of
    // other calculators is not empty, so it passes this point with a score of 0 and depends on the
    // partial check further down to stop it.
    if (values.isEmpty()) {
        return untouchedResult(
            pointsUnit(lang), evaluateAllCriteriaLabel(lang),
            _s(lang,
               "Ein unangetastetes Formular darf nicht als CHA₂DS₂-VA 0 oder als „keine Routine-OAK“ gewertet werden. "
               "Herzinsuffizienz, Hypertonie, Diabetes, Schlaganfall-/TIA-/TE-Anamnese, vaskuläre Erkrankung und die "
               "korrekte Altersgruppe zuerst einzeln prüfen.",
               "An untouched form must not be treated as CHA₂DS₂-VA 0 or as “no routine OAC.” Review heart failure, "
               "hypertension, diabetes, prior stroke/TIA/TE, vascular disease, and the correct age band first.",
               "Dokunulmamış form CHA₂DS₂-VA 0 veya “rutin OAK yok” şeklinde yorumlanmamalıdır. Kalp yetmezliği, "
               "hipertansiyon, diyabet, inme/TIA/TE öyküsü, vasküler hastalık ve uygun yaş bandını tek tek gözden "
               "geçirin."));
    }

    // Points are added by hand because the weights differ. They repeat the weights given to the
    // checkboxes in _cha2ds2vasc, and nothing here reads those, so a changed weight has to be
    // entered in both places.
    int score = 0;
    // Only the one-point items belong in this loop; stroke and the age bands follow with their own
    // weights. A new one-point item must be added here and to kCha2ds2vaItems, otherwise it would
    // be reviewed without scoring, or score without being asked for.
    for (const char *key : {"chf", "htn", "dm", "vascular"}) {
        if (_b(values.value(key)))
            ++score;
    }
    if (_b(values.value("stroke")))
        score += 2;
    // One age band only: never 3 age points, even with both boxes ticked.
    if (_b(values.value("age75")))
        score += 2;
    else if (_b(values.value("age6574")))
        score += 1;

    const QString unit = pointsUnit(lang);
    // Missing items can only add points, so from 2 upwards the band is settled and an incomplete
    // form may be reported. Example: stroke alone gives 2 and goes on to the top band, while htn
    // alone gives 1 and stops here until the other items have been answered.
    if (reviewed < static_cast<int>(kCha2ds2vaItems.size()) && score < 2) {
        return partialReviewResult(
            lang, formatInt(score), unit,
            _s(lang,
               "Fehlende positive Schlaganfall-Risikofaktoren können den Score fälschlich absenken. Vor der Deutung "
               "eines Scores von 0 oder 1 als „keine Routine-OAK“ oder als Niedrigrisiko sollten alle Kriterien "
               "ausdrücklich geprüft werden.",
               "Missing positive stroke-risk factors can falsely lower this score. Explicitly review every criterion "
               "before treating a score of 0 or 1 as “no routine OAC” or as a lower-risk result.",
               "Eksik pozitif inme risk faktörleri skoru olduğundan düşük gösterebilir. 0 veya 1 puanı “rutin OAK "
               "yok” ya da yalnız başına düşük risk gibi yorumlamadan önce tüm kriterleri açıkça değerlendirin."));
    }

    // From here on a score of 0 or 1 comes from a complete form, because the check above has
    // returned for every incomplete one. That is what allows the text to say something about
    // treatment.
    if (score == 0) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = _s(lang, "Keine Routine-OAK", "No Routine OAC", "Rutin OAK Yok"),
                .severity = SevClass::low,
                .interpretation = _s(
                    lang,
                    "ESC 2024: Ein CHA₂DS₂-VA-Score von 0 begründet ohne andere Indikation keine Routine-OAK. Bei "
                    "veränderten Risikofaktoren neu bewerten.",
                    "ESC 2024: a CHA₂DS₂-VA score of 0 does not support routine oral anticoagulation unless another "
                    "indication exists. Reassess as risk factors change.",
                    "ESC 2024: CHA₂DS₂-VA skoru 0 ise başka bir endikasyon yoksa rutin oral antikoagülasyon "
                    "önerilmez. Risk faktörleri değiştikçe yeniden değerlendir.")};
    }
    if (score == 1) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = _s(lang, "OAK erwägen", "Consider OAC", "OAK Düşün"),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "ESC 2024: Bei Score 1 sollte eine OAK nach individualisierter Schlaganfall-/Blutungsbewertung und "
                    "gemeinsamer Entscheidung erwogen werden. Modifizierbare Blutungsrisiken korrigieren.",
                    "ESC 2024: score 1 means oral anticoagulation should be considered after individualized "
                    "stroke/bleeding review and shared decision-making. Address modifiable bleeding risk factors.",
                    "ESC 2024: skor 1 ise bireyselleştirilmiş inme/kanama değerlendirmesi ve hasta tercihiyle oral "
                    "antikoagülasyon düşünülür. Modifiye edilebilir kanama risklerini düzelt.")};
    }
    // What remains is 2 or more: 0 and 1 have returned and no item subtracts points. The texts
    // make no further distinction, so 2 and 8 get the same advice.
    return {.value = formatInt(score),
            .unit = unit,
            .label = _s(lang, "OAK empfohlen", "Recommend OAC", "OAK Öner"),
            .severity = SevClass::high,
            .interpretation = _s(
                lang,
                "ESC 2024: Bei Score ≥2 ist eine OAK empfohlen, sofern keine Kontraindikation besteht. Das "
                "Blutungsrisiko dient der Reduktion modifizierbarer Risiken, nicht dem automatischen Verzicht auf "
                "Therapie.",
                "ESC 2024: score ≥2 means oral anticoagulation is recommended unless contraindicated. Assess bleeding "
                "risk to reduce modifiable hazards, not to automatically withhold therapy.",
                "ESC 2024: skor ≥2 ise kontrendikasyon yoksa oral antikoagülasyon önerilir. Kanama riski, tedaviyi "
                "otomatik durdurmak için değil, azaltılabilir riskleri yönetmek için değerlendirilmelidir.")};
}

// ---------------------------------------------------------------- hasbled

constexpr std::array<const char *, 9> kHasbledItems = {"htn",        "renal", "liver", "stroke_hx", "bleeding",
                                                       "labile_inr", "elderly", "drugs", "alcohol"};

// All nine items weigh one point, so the total is the plain count of ticks, from 0 to 9. The bands
// are 0 to 1 low, 2 moderate, and 3 or more high.
CalculatorResult computeHasbled(const ValuesMap &values, const QString &lang)
{
    const int reviewed = _reviewedCount(values, kHasbledItems);
    // Counting before the empty test is harmless: an empty map gives 0, and the test below returns
    // before that number is used.
    const int score = tickedCount(values, kHasbledItems);
    const QString unit = pointsUnit(lang);
    if (values.isEmpty()) {
        return untouchedResult(
            unit, evaluateAllCriteriaLabel(lang),
            _s(lang,
               "Ein unangetastetes Formular darf nicht als niedriger HAS-BLED-Wert gewertet werden. Blutdruck, "
               "renale/hepatische Erkrankung, Blutungsanamnese, labiler INR, Medikamente und Alkoholexposition Punkt "
               "für Punkt prüfen.",
               "An untouched form must not be treated as a low HAS-BLED result. Review blood pressure, renal/hepatic "
               "disease, bleeding history, labile INR, drugs, and alcohol exposure item by item.",
               "Dokunulmamış form düşük HAS-BLED gibi yorumlanmamalıdır. Kan basıncı, renal/hepatik hastalık, kanama "
               "öyküsü, labil INR, ilaçlar ve alkol dahil tüm kanama risk öğelerini tek tek gözden geçirin."));
    }
    // The high band starts at 3 and missing items can only raise the total, so up to 2 the band is
    // still open. Example: two ticks with eight of nine items reviewed stops here, because the
    // ninth could make it 3; three ticks with six items missing are reported as high at once.
    if (reviewed < static_cast<int>(kHasbledItems.size()) && score <= 2) {
        return partialReviewResult(
            lang, formatInt(score), unit,
            _s(lang,
               "Fehlende positive Blutungsrisikofaktoren können HAS-BLED fälschlich absenken. Vor der Einstufung als "
               "niedriges oder moderates Risiko sollten alle Kriterien ausdrücklich geprüft werden.",
               "Missing positive bleeding-risk items can falsely lower HAS-BLED. Explicitly review every criterion "
               "before calling this a low- or moderate-risk result.",
               "Eksik pozitif kanama risk öğeleri HAS-BLED skorunu olduğundan düşük gösterebilir. Düşük/orta risk "
               "demeden önce tüm kriterleri açıkça değerlendirin."));
    }
    // A score of 0 and a score of 1 share this band, and both need a complete form to get this
    // far. The displayed value still tells them apart.
    if (score <= 1) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = lowRiskLabel(lang),
                .severity = SevClass::low,
                .interpretation = _s(
                    lang,
                    "HAS-BLED zeigt hier kein hohes Blutungsrisiko, aber dies ist keine Sicherheitsgarantie. "
                    "Regelmäßige Neubewertung und das Management reversibler Risikofaktoren sollten fortgesetzt "
                    "werden.",
                    "HAS-BLED does not suggest high bleeding risk here, but this is not a guarantee of safety. Continue "
                    "periodic reassessment and management of reversible risk factors.",
                    "HAS-BLED ile yüksek risk görünmüyor; yine de bu sonuç güvenlik garantisi değildir. Periyodik "
                    "yeniden değerlendirme ve düzeltilebilir risklerin yönetimi sürmelidir.")};
    }
    if (score == 2) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = moderateRiskLabel(lang),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "Das Blutungsrisiko ist erhöht, aber dieser Score bestimmt die Therapie nicht allein. "
                    "Arzneimittelinteraktionen, Blutdruck und andere reversible Risikofaktoren überprüfen.",
                    "Bleeding risk is increased, but this score does not determine therapy by itself. Review drug "
                    "interactions, blood pressure, and other reversible risk factors.",
                    "Kanama riski artmıştır ama bu skor tedaviyi tek başına belirlemez. İlaç etkileşimleri, kan "
                    "basıncı ve düzeltilebilir riskleri gözden geçirin.")};
    }
    // This branch is also reached from an incomplete form that already has three or more ticks.
    // The value shown is then a lower limit, since the unanswered items could add to it but could
    // not change the band.
    return {.value = formatInt(score),
            .unit = unit,
            .label = highRiskLabel(lang),
            .severity = SevClass::high,
            .interpretation = _s(
                lang,
                "Hohes Blutungsrisiko — engmaschiger nachverfolgen und modifizierbare Risikofaktoren korrigieren. Ein "
                "HAS-BLED-Score allein sollte nicht zum Vorenthalten oder Absetzen einer oralen Antikoagulation "
                "verwendet werden.",
                "High bleeding risk — intensify follow-up and correct modifiable risk factors. A HAS-BLED score alone "
                "should not be used to withhold or stop oral anticoagulation.",
                "Kanama riski yüksek — yakın izlem yapın ve düzeltilebilir risk faktörlerini giderin. HAS-BLED skoru "
                "tek başına oral antikoagülasyonu kesmek veya vermemek için kullanılmamalıdır.")};
}

// ---------------------------------------------------------------- heart

constexpr std::array<const char *, 5> kHeartItems = {"history", "ecg", "age", "risk", "troponin"};

// One HEART component as its points, or nothing when it is not one of the answers 0, 1 and 2.
// Values of other calculators can arrive under the same field id (the combined assessment shares
// `age` with calculators that store years), and those must not be summed as points.
std::optional<int> heartPoints(const Value &value)
{
    // Absent and null are sorted out before the numeric read, so an unanswered component can never
    // pass as a genuine answer of 0 points.
    if (value.isAbsent() || value.isNull())
        return std::nullopt;
    const double points = _n(value);
    // The comparison is exact because the answers are whole numbers picked from a list. It also
    // turns away fractions and NaN, since NaN differs from all three. Example: an age of 55 years
    // stored under the shared key gives no points, and HEART asks for its own age answer instead
    // of adding 55.
    if (points != 0.0 && points != 1.0 && points != 2.0)
        return std::nullopt;
    return static_cast<int>(toInt(points));
}

// Adds five components of 0 to 2 points, so the total runs from 0 to 10. Unlike the tick-box
// scores it has no partial state: any component without a usable answer ends the calculation,
// because a total with a gap would look lower than it is.
CalculatorResult computeHeart(const ValuesMap &values, const QString &lang)
{
    int score = 0;
    for (const char *key : kHeartItems) {
        const std::optional<int> points = heartPoints(values.value(key));
        // The first unusable component ends the loop, so the points collected so far are dropped
        // and never shown. The dash stands in for the value, and the info severity keeps the
        // message apart from the risk bands. An empty map takes this same path at its first key,
        // which is why there is no separate test for it.
        if (!points) {
            return {.value = kEmDash,
                    .unit = {},
                    .label = _s(lang, "Pflichtangaben vervollständigen", "Complete Required Inputs",
                                "Gerekli Verileri Tamamlayın"),
                    .severity = SevClass::info,
                    .interpretation = _s(
                        lang,
                        "Der HEART-Score sollte erst interpretiert werden, wenn Anamnese, EKG, Alter, Risikofaktoren "
                        "und Troponin vollständig vorliegen. Fehlende Daten können fälschlich einen "
                        "Niedrigrisiko-Eindruck erzeugen; serielle hs-Troponine, Wiederholungs-EKGs und ein "
                        "strukturierter Brustschmerzpfad bleiben entscheidend.",
                        "Do not interpret HEART until history, ECG, age, risk factors, and troponin are all entered. "
                        "Missing data can create a false low-risk impression; serial hs-troponin, repeat ECGs, and a "
                        "structured chest pain pathway remain essential.",
                        "HEART skoru, öykü, EKG, yaş, risk faktörleri ve troponin bileşenlerinin tamamı girilmeden "
                        "yorumlanmamalıdır. Eksik veri düşük risk izlenimi yaratabilir; seri hs-troponin, tekrar EKG "
                        "ve yapılandırılmış göğüs ağrısı yolu yine esastır.")};
        }
        score += *points;
    }

    // These are filled by exactly one of the three branches below and joined into the result
    // afterwards. The branches have to cover every score, as severity has no starting value of its
    // own.
    QString label, range, bandText;
    SevClass severity;
    // The outer bands are tested first, so the last branch is left with 4, 5 and 6. Example:
    // answers of 1, 1, 1, 0 and 0 add up to 3 and stay low, while one more point moves the result
    // to moderate.
    if (score <= 3) {
        severity = SevClass::low;
        label = lowRiskLabel(lang);
        range = QStringLiteral("0.9–1.7%");
        bandText = _s(lang,
                      "Auch bei niedrigem Risiko ist der Score kein eigenständiges Entlassungsinstrument; er sollte "
                      "zusammen mit seriellen hs-Troponinen, EKGs und einem strukturierten Brustschmerzpfad "
                      "interpretiert werden. Wenn auch diese Beurteilungen niedrig riskant bleiben, ist möglicherweise "
                      "keine zusätzliche dringliche kardiale Diagnostik erforderlich.",
                      "Even when low risk, the score is not a stand-alone discharge tool; interpret it with serial "
                      "hs-troponin, ECGs, and a structured chest pain pathway. If those assessments also remain low "
                      "risk, no urgent additional cardiac testing may be needed.",
                      "Düşük risk görünse de skor tek başına taburculuk aracı değildir; seri hs-troponin + EKG ve "
                      "yapılandırılmış göğüs ağrısı yolu ile birlikte yorumlanmalıdır. Bu değerlendirmeler de düşük "
                      "riskse acil ek kardiyak test gerekmeyebilir.");
    } else if (score >= 7) {
        severity = SevClass::high;
        label = highRiskLabel(lang);
        range = QStringLiteral("50–65%");
        bandText = _s(lang,
                      "Dieses Hochrisikoprofil erfordert eine weiterführende ACS-Abklärung; Entscheidungen über eine "
                      "invasive Strategie sollten zusätzlich das Gesamtbild, EKG-Befunde und Troponinergebnisse "
                      "einbeziehen.",
                      "This high-risk profile warrants further ACS evaluation; decisions about invasive strategy should "
                      "also integrate the overall clinical picture, ECG findings, and troponin results.",
                      "Yüksek riskli görünüm daha ileri ACS değerlendirmesi gerektirir; invazif strateji kararı klinik "
                      "tablo, EKG ve troponin bulgularıyla birlikte verilmelidir.");
    } else {
        severity = SevClass::mod;
        label = moderateRiskLabel(lang);
        range = QStringLiteral("12–16.6%");
        bandText = _s(lang,
                      "Patienten mit intermediärem Risiko benötigen meist Beobachtung, serielle hs-Troponine plus EKG "
                      "und einen strukturierten klinischen Pfad; nicht allein nach dem Score entscheiden.",
                      "Intermediate-risk patients usually need observation, serial hs-troponin plus ECG, and a "
                      "structured clinical pathway; do not act on the score alone.",
                      "Orta riskli hastada gözlem, seri hs-troponin + EKG ve yapılandırılmış klinik yol önerilir; tek "
                      "başına skorla karar verilmez.");
    }
    // The lead sentence names the percentage as a historical cohort estimate before any advice
    // follows. It is built once, after the band is known, so that all three bands word it alike
    // and only the range differs.
    const QString lead = _s(lang, "Historische 6-Wochen-MACE-Schätzung aus der Ableitungskohorte: ",
                            "Historical derivation-cohort 6-week MACE estimate: ",
                            "Tarihsel türetim kohortunda bildirilen 6 haftalık majör kardiyak olay riski: ")
        + range + QStringLiteral(". ");
    return {.value = formatInt(score),
            .unit = pointsUnit(lang),
            .label = label,
            .severity = severity,
            .interpretation = lead + bandText};
}

// ---------------------------------------------------------------- timi

constexpr std::array<const char *, 7> kTimiItems = {"age65", "cad_risk3", "st_changes", "cardiac_mrk",
                                                    "cad50", "asa7days",  "angina2x"};

// 14-day death/MI/urgent revascularisation by score (derivation cohort).
constexpr std::array<const char *, 8> kTimiRisk = {"4.7%", "4.7%", "8.3%", "13.2%", "19.9%", "26.2%", "40.9%", "40.9%"};

// Counts seven one-point items and looks up an event rate for the total. The label has three bands
// (0 to 2, 3 to 4, 5 to 7), but the percentage is finer than the label: 3 and 4 are both moderate,
// yet they show 13.2% and 19.9%.
CalculatorResult computeTimi(const ValuesMap &values, const QString &lang)
{
    const int reviewed = _reviewedCount(values, kTimiItems);
    const int score = tickedCount(values, kTimiItems);
    // The table has one entry for each score from 0 to 7, and the score is its index. The first
    // two entries are equal, as are the last two, so 0 and 1 show the same rate and so do 6 and 7.
    // With seven items the count cannot pass 7; the min keeps the index inside the table should
    // the item list grow.
    const QString risk = QString::fromLatin1(kTimiRisk[static_cast<std::size_t>(std::min(score, 7))]);
    const QString unit = pointsUnit(lang);
    if (values.isEmpty()) {
        return untouchedResult(
            unit, evaluateAllCriteriaLabel(lang),
            _s(lang,
               "Ein unangetastetes Formular darf nicht als TIMI 0 oder als Niedrigrisiko gewertet werden. Den Score "
               "erst verwenden, wenn alle 7 TIMI-Punkte geprüft wurden.",
               "An untouched form must not be treated as TIMI 0 or as a low-risk result. Do not use the score until "
               "all 7 TIMI items are reviewed.",
               "Dokunulmamış form TIMI 0 veya düşük risk gibi yorumlanmamalıdır. Tüm 7 TIMI öğesini gözden "
               "geçirmeden skor kullanmayın."));
    }
    // Five points start the high band, so with 4 or fewer the unanswered items could still move
    // the result. Returning here also keeps the event rate out of the text, because the sentence
    // that carries it is only built below.
    if (reviewed < static_cast<int>(kTimiItems.size()) && score <= 4) {
        return partialReviewResult(
            lang, formatInt(score), unit,
            _s(lang,
               "Fehlende positive TIMI-Kriterien können den Score fälschlich absenken. Vor der Einstufung als "
               "niedriges oder intermediäres Risiko alle 7 Kriterien ausdrücklich prüfen.",
               "Missing positive TIMI items can falsely lower the score. Explicitly review all 7 criteria before "
               "calling this low or intermediate risk.",
               "Eksik pozitif TIMI öğeleri skoru olduğundan düşük gösterebilir. Düşük veya orta risk demeden önce "
               "tüm 7 kriteri açıkça değerlendirin."));
    }

    // All three bands below begin with this sentence, so the rate belonging to the exact score is
    // shown whatever the band. Example: a score of 5 reads 26.2% under the high-risk label.
    const QString lead = _s(lang, "14-Tage-Risiko für Tod/MI/Revaskularisierung: ",
                            "14-day death/MI/revascularization risk: ", "14 günlük ölüm/MI/revaskülarizasyon riski: ")
        + risk + QStringLiteral(". ");
    if (score <= 2) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = lowRiskLabel(lang),
                .severity = SevClass::low,
                .interpretation = lead
                    + _s(lang,
                         "Ein niedriger TIMI-Score ist kein eigenständiges Instrument zur Entlassung aus der "
                         "Notaufnahme oder zum Ausschluss eines ACS; er muss zusammen mit seriellen hs-Troponinen, "
                         "wiederholten EKGs und einem strukturierten ACS-Pfad interpretiert werden.",
                         "A low TIMI score is not a stand-alone ED discharge or ACS rule-out tool; interpret it "
                         "alongside serial hs-troponins, repeat ECGs, and a structured ACS pathway.",
                         "Düşük TIMI skoru tek başına acilden taburculuk veya AKS dışlama aracı değildir; seri "
                         "hs-troponin, tekrar EKG ve yapılandırılmış AKS yolu ile birlikte yorumlanmalıdır.")};
    }
    if (score <= 4) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = moderateRiskLabel(lang),
                .severity = SevClass::mod,
                .interpretation = lead
                    + _s(lang,
                         "Ein moderater TIMI-Score spricht für engmaschigere Überwachung mit serieller "
                         "Biomarker-/EKG-Neubewertung; Entscheidungen über eine invasive Strategie sollten nicht "
                         "allein auf dem Score beruhen.",
                         "A moderate TIMI score supports closer observation with serial biomarker/ECG reassessment; "
                         "invasive strategy decisions should not be made from the score alone.",
                         "Orta TIMI skoru daha yakın izlem ve seri biyobelirteç/EKG değerlendirmesini destekler; "
                         "invaziv strateji kararı skor tek başına verilmez.")};
    }
    // Scores of 5, 6 and 7 end here. As with the other tick-box scores, the form may be incomplete
    // at this point, because further ticks would not leave the band.
    return {.value = formatInt(score),
            .unit = unit,
            .label = highRiskLabel(lang),
            .severity = SevClass::high,
            .interpretation = lead
                + _s(lang,
                     "Ein hoher TIMI-Score spricht für eine intensive ACS-Abklärung und frühzeitige kardiologische "
                     "Einbindung; Entscheidungen über Katheterisierung oder andere invasive Strategien sollten "
                     "weiterhin Symptome, EKG, Troponin, Hämodynamik und das gesamte klinische Bild berücksichtigen.",
                     "A high TIMI score supports intensive ACS evaluation and early cardiology involvement; "
                     "catheterization or other invasive strategy decisions should still integrate symptoms, ECG, "
                     "troponin, hemodynamics, and the overall clinical picture.",
                     "Yüksek TIMI skoru yoğun AKS değerlendirmesi ve erken kardiyoloji katılımını destekler; "
                     "kateterizasyon/invaziv yaklaşım kararı yine semptomlar, EKG, troponin, hemodinami ve genel "
                     "klinik tablo ile birlikte verilmelidir.")};
}

// ---------------------------------------------------------------- map

CalculatorResult computeMap(const ValuesMap &values, const QString &lang)
{
    // Both pressures are needed, since the formula would otherwise treat a missing one as a number
    // and give a plausible but wrong mean. Zero-filled input is thus kept apart from entered input
    // by presence, not by value.
    if (!_hasValue(values, "sbp") || !_hasValue(values, "dbp")) {
        return incompleteResult(lang,
                                _s(lang, "Geben Sie den systolischen und diastolischen Blutdruck ein.",
                                   "Enter both systolic and diastolic blood pressure to calculate MAP.",
                                   "Ortalama arteriyel basınç hesaplamak için sistolik ve diyastolik kan basıncını "
                                   "girin."));
    }
    // The diastolic pressure counts twice and the systolic once. Example: 120 over 80 gives (120 +
    // 160) / 3 = 93.3, which is normal; 90 over 50 gives 190 / 3 = 63.3, which is low. The same
    // banded number is used for the comparisons and for the printed text, so the two cannot drift
    // apart.
    const double map = bandValue((_n(values.value("sbp")) + 2.0 * _n(values.value("dbp"))) / 3.0);

    // Bands on the value; the text keeps the decimals that hold it in its band.
    QString label;
    SevClass severity;
    if (map < 60) {
        severity = SevClass::high;
        label = _s(lang, "Kritisch niedrig", "Critically Low", "Kritik Düşük");
    } else if (map < 70) {
        severity = SevClass::mod;
        label = _s(lang, "Niedrig", "Low", "Düşük");
    } else if (map > 100) {
        severity = SevClass::high;
        label = _s(lang, "Erhöht", "High", "Yüksek");
    } else {
        severity = SevClass::low;
        label = QStringLiteral("Normal");
    }
    // Held as lines: the bands' and the septic-shock target of 65 that the text names.
    return withBandedValue(printBanded(map, 0, {{60}, {65}, {70}, {100, false}}),
                           {.unit = QStringLiteral("mmHg"),
                            .label = label,
                            .severity = severity,
                            .interpretation = _s(lang, "Ziel-MAP ≥65 mmHg (im septischen Schock)",
                                                 "Target MAP ≥65 mmHg (in septic shock)",
                                                 "Hedef OAB ≥65 mmHg (septik şokta)")});
}

// ---------------------------------------------------------------- qtc

CalculatorResult computeQtc(const ValuesMap &values, const QString &lang)
{
    // The formula is required along with the two measurements. Without this test a missing choice
    // would fall through to the last formula branch below and be reported as if the user had
    // picked it.
    if (!_hasValue(values, "qt") || !_hasValue(values, "hr") || !_hasValue(values, "formula")) {
        return incompleteResult(lang, _s(lang, "Geben Sie QT, Herzfrequenz und Formel ein.",
                                         "Enter QT, heart rate, and formula to calculate QTc.",
                                         "QTc hesaplamak için QT, nabız ve formülü girin."));
    }
    const double qt = _n(values.value("qt"));
    const double hr = _n(values.value("hr"));
    // The stored option text is used twice: it selects the equation, and it is printed unchanged
    // in the interpretation. It is therefore not translated, and renaming an option in _qtc
    // changes both the comparison needed here and what the user reads.
    const QString formula = values.value("formula").toString();

    // A heart rate of zero or below has no RR interval: the corrected interval and the RR in ms are
    // then not numbers, and rounding them below throws (the caller reports invalid input) instead
    // of printing a QTc for an impossible rhythm.
    const double rr = hr > 0 ? 60000.0 / hr / 1000.0 : std::numeric_limits<double>::quiet_NaN();
    // Left unset because each of the three branches assigns it. All of them pass a NaN interval on
    // to the result, including the middle one, as NaN is not equal to 1.0.
    double qtc;
    // QT is in milliseconds and RR in seconds, so at 60 beats per minute RR is 1 and no formula
    // changes the QT. Example with QT 400 at a rate of 75: RR is 0.8, and the results are 447.2
    // (square root), 430.9 (cube root) and 430.8 (linear). The cube-root branch skips the division
    // at RR 1 and returns the QT as entered. Any other option text uses the linear formula, which
    // is how framingham gets there.
    if (formula == u"bazett")
        qtc = qt / std::sqrt(rr);
    else if (formula == u"fridericia")
        qtc = rr == 1.0 ? qt : qt / std::cbrt(rr);
    else
        qtc = qt + 154.0 * (1.0 - rr);
    qtc = bandValue(qtc);

    // This has to come before the band tests. NaN is neither below 450 nor at least 500, so
    // without the exception it would slip into the middle band and be labelled as over the limit.
    // The rounded result is thrown away because the printed text is made from the unrounded value.
    static_cast<void>(roundToInt(qtc)); // the checked conversion, for its exception
    // RR is worked out again in milliseconds for display only; the formulas above used seconds.
    // Example: a rate of 75 prints 800. Both roundings come before any text is built, so
    // impossible input leaves no half-made result.
    const qint64 rrMs = roundToInt(hr > 0 ? 60000.0 / hr : std::numeric_limits<double>::quiet_NaN());

    QString label;
    SevClass severity;
    // The limits are 450 and 500, each belonging to the band above it. Example: QT 400 at a rate
    // of 100 has RR 0.6 and gives 516.4 with bazett, which is marked, but 474.3 with fridericia,
    // which is in the middle band. The choice of formula alone can therefore change the severity.
    if (qtc < 450) {
        severity = SevClass::low;
        label = _s(lang, "Keine klare Verlängerung", "No Clear Prolongation", "Belirgin Uzama Yok");
    } else if (qtc >= 500) {
        severity = SevClass::high;
        label = _s(lang, "Deutliche Verlängerung (≥500 ms)", "Marked Prolongation (≥500 ms)", "Belirgin Uzama (≥500 ms)");
    } else {
        severity = SevClass::mod;
        label = _s(lang, "Über geschlechtsspezifischer Grenze", "Above Sex-Specific Limit",
                   "Cinsiyete Özgü Üst Sınır Üzerinde");
    }

    // The text names the formula and the RR interval so that the reader can see where the
    // corrected value came from. The RR number sits between two translated pieces, so the unit
    // must stay at the start of the second piece in every language.
    const QString interpretation = _s(lang, "Formel: ", "Formula: ", "Formül: ") + formula
        + QStringLiteral(" | RR: ") + formatInt(rrMs)
        + _s(lang,
             " ms. QTc ≥450 ms bei Männern oder ≥460 ms bei Frauen gilt im Allgemeinen als verlängert; ≥500 ms "
             "bedeutet höheres Torsade-Risiko. Einen Einzelwert immer zusammen mit seriellen EKGs, "
             "Kalium-/Magnesium-/Kalziumstatus, Bradykardie und auslösendem Medikament interpretieren.",
             " ms. QTc ≥450 ms in men or ≥460 ms in women is generally prolonged; ≥500 ms carries higher torsades de "
             "pointes risk. Interpret any single value alongside repeat ECGs, potassium/magnesium/calcium status, "
             "bradycardia, and culprit-drug context.",
             " ms. QTc ≥450 ms (erkek) veya ≥460 ms (kadın) genellikle uzamış kabul edilir; ≥500 ms torsades de "
             "pointes için daha yüksek risk taşır. Tek bir ölçümü tekrar EKG, K/Mg/Ca durumu, bradikardi ve "
             "suçlanan ilaç bağlamı ile birlikte yorumla.");
    // Held as lines: the bands' 450 and 500, and the women's 460 that the text names beside them.
    return withBandedValue(printBanded(qtc, 0, {{450}, {460}, {500}}), {.unit = QStringLiteral("ms"),
                                                                        .label = label,
                                                                        .severity = severity,
                                                                        .interpretation = interpretation});
}

// ---------------------------------------------------------------- addrs

constexpr std::array<const char *, 3> kAddrsItems = {"high_risk_condition", "chest_pain", "perfusion_deficit"};

// Counts how many of three risk domains are present, so the total runs from 0 to 3. A score of 0
// is low, 1 is moderate, and 2 and 3 share the high band.
CalculatorResult computeAddrs(const ValuesMap &values, const QString &lang)
{
    const int reviewed = _reviewedCount(values, kAddrsItems);
    const int score = tickedCount(values, kAddrsItems);
    const QString unit = pointsUnit(lang);
    if (values.isEmpty()) {
        return untouchedResult(
            unit, evaluateAllCriteriaLabel(lang),
            _s(lang,
               "Ein unangetastetes Formular darf nicht als ADD-RS 0 oder als niedriger Verdacht gewertet werden. "
               "Hochrisikokonstellation, Schmerzmerkmal und Perfusionsdefizit Punkt für Punkt prüfen.",
               "An untouched form must not be treated as ADD-RS 0 or as low suspicion. Review the high-risk "
               "condition, pain-feature, and perfusion-deficit domains one by one.",
               "Dokunulmamış form ADD-RS 0 veya düşük şüphe gibi yorumlanmamalıdır. Yüksek riskli durum, ağrı "
               "özelliği ve perfüzyon defisitini tek tek gözden geçirin."));
    }
    // Two domains already reach the top band, so the third may be left open. Below that, one
    // unanswered domain could turn 0 into 1 or 1 into 2, and the text for 0 speaks of reducing
    // imaging, which needs a complete review behind it.
    if (reviewed < static_cast<int>(kAddrsItems.size()) && score < 2) {
        return partialReviewResult(
            lang, formatInt(score), unit,
            _s(lang,
               "Fehlende Hochrisikomerkmale können ADD-RS fälschlich absenken. Vor der Deutung eines Scores von 0 "
               "oder 1 als niedrigerer Verdacht alle 3 Domänen ausdrücklich prüfen.",
               "Missing high-risk features can falsely lower ADD-RS. Explicitly review all 3 domains before treating "
               "a score of 0 or 1 as lower suspicion.",
               "Eksik yüksek risk özellikleri ADD-RS sonucunu olduğundan düşük gösterebilir. 0 veya 1 puanı düşük "
               "şüphe gibi yorumlamadan önce tüm 3 alanı açıkça değerlendirin."));
    }
    if (score == 0) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = _s(lang, "Niedriges Risiko (<8%)", "Low Risk (<8%)", "Düşük Risk (<8%)"),
                .severity = SevClass::low,
                .interpretation = _s(
                    lang,
                    "Niedrige Vortestwahrscheinlichkeit. Bei sorgfältig ausgewählten, hämodynamisch stabilen "
                    "Patienten mit wirklich niedrigem klinischem Verdacht kann ADD-RS = 0 zusammen mit einem "
                    "negativen D-Dimer den Bedarf an weiterführender Aortenbildgebung reduzieren. Ein negatives "
                    "D-Dimer allein schließt ein akutes Aortensyndrom nicht aus; bei fortbestehendem Verdacht oder "
                    "hohem Risikoeindruck sollte eine CTA/TEE/MRA erfolgen.",
                    "Low pre-test probability. In carefully selected, hemodynamically stable patients with genuinely "
                    "low clinical suspicion, ADD-RS = 0 together with a negative D-dimer can reduce the need for "
                    "advanced aortic imaging. A negative D-dimer alone does not exclude acute aortic syndrome; if "
                    "suspicion persists or the patient appears high risk, proceed to CTA/TEE/MRA.",
                    "Düşük pre-test olasılık. Hemodinamik olarak stabil ve gerçekten düşük klinik şüpheli seçilmiş "
                    "hastalarda, ADD-RS = 0 sonucu negatif D-dimer ile birlikte ileri aort görüntüleme gereksinimini "
                    "azaltabilir. Negatif D-dimer tek başına akut aort sendromunu dışlamaz; şüphe sürüyorsa veya hasta "
                    "yüksek riskli görünüyorsa CTA/TEE/MRA gerekir.")};
    }
    if (score == 1) {
        return {.value = formatInt(score),
                .unit = unit,
                .label = _s(lang, "Moderates Risiko (~15%)", "Moderate (~15%)", "Orta Risk (~15%)"),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "Intermediärer klinischer Verdacht. Ein D-Dimer kann ergänzend hilfreich sein, die Schwelle zur "
                    "Bildgebung sollte jedoch niedrig bleiben; bei anhaltendem moderatem bis hohem Verdacht ist eine "
                    "Aortenbildgebung erforderlich.",
                    "Intermediate clinical suspicion. D-dimer may help as an adjunct, but the threshold for imaging "
                    "should remain low; persistent moderate-to-high concern warrants aortic imaging.",
                    "Orta düzey klinik şüphe. D-dimer yardımcı olabilir, ancak görüntüleme eşiği düşük tutulmalıdır; "
                    "orta-yüksek devam eden şüphede aort görüntüleme gerekir.")};
    }
    // Reached with two or three domains present. The label states one probability for both, so
    // only the printed value shows whether the third domain was ticked as well.
    return {.value = formatInt(score),
            .unit = unit,
            .label = _s(lang, "Hohes Risiko (>80%)", "High Risk (>80%)", "Yüksek Risk (>80%)"),
            .severity = SevClass::high,
            .interpretation = _s(
                lang,
                "Hoher klinischer Verdacht. Verlassen Sie sich nicht auf ein negatives D-Dimer; veranlassen Sie eine "
                "dringliche Aortenbildgebung und beginnen Sie parallel je nach Situation mit "
                "Anti-Impuls-Therapie/Fachkonsil.",
                "High clinical suspicion. Do not rely on a negative D-dimer; obtain urgent aortic imaging and initiate "
                "concurrent anti-impulse therapy/specialist involvement as indicated.",
                "Yüksek klinik şüphe. Negatif D-dimer ile oyalanmayın; acil aort görüntüleme ve eşzamanlı anti-impuls "
                "tedavisi/uzman katılımı gerekir.")};
}

// ---------------------------------------------------------------- ascvd

// Linear predictor (mean already subtracted) and baseline survival of the 2013 Pooled Cohort
// Equations (Goff DC Jr et al., 2013 ACC/AHA guideline on the assessment of cardiovascular risk,
// Circulation 2014). Without a race input, every woman gets the African-American women's
// equation and every man the white men's equation; all coefficients below are that paper's.
struct PceTerms
{
    // Natural logarithms of the measured values. The caller must make sure that each input is
    // above zero before filling these, as the equations do not check.
    double lnAge, lnTotalChol, lnHdl, lnSbp;
    // Plain yes or no inputs. The first one selects a set of blood pressure coefficients instead
    // of adding a term, while the other two add a term when true.
    bool treated, diabetes, smoking;
};

// Returns the exponent for the survival formula, so 0 means average risk, and positive values mean
// more. Example: age 55, total cholesterol 213, HDL 50, untreated systolic 120, no diabetes or
// smoking gives about -0.45. Raised through the women's baseline survival, that becomes a risk of
// about 3.0%.
double pceWomen(const PceTerms &t)
{
    const double a = t.lnAge, c = t.lnTotalChol, h = t.lnHdl, s = t.lnSbp;
    // Treatment swaps both the pressure coefficient and its product with age, so the two must be
    // changed as a pair. Because of the product, pressure weighs less with age: untreated, its net
    // factor is 27.8197 - 6.0873 × ln(age), about 5.36 at 40 and about 1.22 at 79.
    const double pressure = t.treated ? 29.2907 * s - 6.4321 * a * s : 27.8197 * s - 6.0873 * a * s;
    // HDL also appears twice, alone and multiplied by age, and only the two together make sense.
    // Its net factor is about -2.41 at age 40 and moves toward zero as age rises, so the large
    // negative coefficient must not be read on its own. The final constant is the mean that
    // centres the sum.
    return 17.1141 * a + 0.9396 * c - 18.9196 * h + 4.4748 * a * h + pressure + 0.6908 * (t.smoking ? 1 : 0)
        + 0.8738 * (t.diabetes ? 1 : 0) - 86.6081;
}
// Survival for a woman whose exponent is 0. Her risk is then 1 - 0.9533, or about 4.7%. It belongs
// with the coefficients and mean above and cannot be exchanged separately.
constexpr double kPceWomenBaselineSurvival = 0.9533;

// Works like pceWomen, but with other interactions: here age is combined with cholesterol, HDL and
// smoking, and not with blood pressure. Example: the same inputs of 55, 213, 50 and untreated 120
// give about -0.48, which the men's baseline survival turns into a risk of about 5.4%.
double pceMen(const PceTerms &t)
{
    const double a = t.lnAge, c = t.lnTotalChol, h = t.lnHdl, s = t.lnSbp;
    // Treatment changes only the factor on pressure, from 1.764 to 1.797, so at equal pressure a
    // treated man has a slightly higher risk than an untreated one.
    const double pressure = t.treated ? 1.797 * s : 1.764 * s;
    // The effect of smoking shrinks with age because the logarithm of age is subtracted from it:
    // about 1.22 is added at age 40 and practically nothing at 79. The whole expression must be
    // zero for a non-smoker, so the age part sits inside the condition.
    const double smoking = t.smoking ? 7.837 - 1.795 * a : 0.0;
    const double diabetes = t.diabetes ? 0.658 : 0.0;
    return 12.344 * a + 11.853 * c - 2.664 * a * c - 7.99 * h + 1.769 * a * h + pressure + smoking + diabetes - 61.18;
}
// Survival for a man whose exponent is 0, which gives a risk of about 8.6%. As with the women's
// figure, it is only valid together with the equation above it.
constexpr double kPceMenBaselineSurvival = 0.9144;

// Checks the five required inputs, takes logarithms, runs the equation for the sex, and turns the
// resulting risk into a percentage with a band. The three checkboxes are not required: when one is
// missing, the calculation goes on as if it were unticked.
CalculatorResult computeAscvd(const ValuesMap &values, const QString &lang)
{
    // Built before the checks because two of them return it: one for missing inputs and one for
    // values that cannot be measurements. Both therefore ask the user for the same list.
    const QString incompleteText =
        _s(lang, "Geben Sie Alter, Geschlecht, Gesamtcholesterin, HDL und systolischen Blutdruck ein.",
           "Enter age, sex, total cholesterol, HDL, and systolic blood pressure to calculate ASCVD.",
           "ASCVD hesaplamak için yaş, cinsiyet, total kolesterol, HDL ve sistolik kan basıncını girin.");
    // Sex is in this list for a reason beyond completeness. The comparison further down treats
    // everything other than female as male, so a missing answer would quietly use the men's
    // equation.
    for (const char *key : {"age", "sex", "totalChol", "hdl", "sbp"}) {
        if (!_hasValue(values, key))
            return incompleteResult(lang, incompleteText);
    }
    const double age = _n(values.value("age"));
    const double totalChol = _n(values.value("totalChol"));
    const double hdl = _n(values.value("hdl"));
    const double sbp = _n(values.value("sbp"));
    // The equations take logarithms: a value of zero or below is no measurement (it would print
    // "NaN" as a high risk), so it is asked for again like a missing one. Inputs are not clamped.
    for (double measured : {age, totalChol, hdl, sbp}) {
        // Written as a negated comparison so that NaN is refused as well; a plain test for zero or
        // below would let it through. After this loop every logarithm below has a valid argument.
        if (!(measured > 0))
            return incompleteResult(lang, incompleteText);
    }

    // The hypertension box fills the treated flag, so ticking it selects the coefficients for
    // treated pressure. It does not add a fixed amount of risk the way diabetes does.
    const PceTerms terms{.lnAge = std::log(age),
                         .lnTotalChol = std::log(totalChol),
                         .lnHdl = std::log(hdl),
                         .lnSbp = std::log(sbp),
                         .treated = _b(values.value("hypertension")),
                         .diabetes = _b(values.value("diabetes")),
                         .smoking = _b(values.value("smoking"))};
    const bool female = values.value("sex").toString() == u"female";
    // The baseline survival is raised to the exponential of the linear predictor, and the risk is
    // what is left to 1. Each equation must be paired with the baseline of the same sex. Example:
    // a predictor of 0.5 for a man gives an exponent of 1.65, a survival of about 0.863 and a risk
    // of about 13.7%.
    const double risk = female ? 1.0 - std::pow(kPceWomenBaselineSurvival, std::exp(pceWomen(terms)))
                               : 1.0 - std::pow(kPceMenBaselineSurvival, std::exp(pceMen(terms)));
    // Converted to percent before banding, because the limits and the printed text are both in
    // percent.
    const double percent = bandValue(100.0 * risk);

    QString label, bandText;
    SevClass severity;
    // The bands are below 5, 5 to below 7.5, 7.5 to below 20, and 20 or more, so each limit
    // belongs to the band above it. Borderline and intermediate share the moderate severity and
    // differ in label and advice only.
    if (percent < 5) {
        severity = SevClass::low;
        label = _s(lang, "Niedriges Risiko", "Low Risk", "Düşük Risk");
        bandText = _s(lang,
                      "Nach älteren PCE-Grenzwerten gilt <5 % als niedriges Risiko; Lebensstiloptimierung bleibt der "
                      "Hauptansatz.",
                      "By legacy PCE cut points, <5% is low risk; lifestyle optimization remains the main approach.",
                      "Eski PCE kesimlerine göre <%5 düşük risktir; yaşam tarzı optimizasyonu temel yaklaşımdır.");
    } else if (percent < 7.5) {
        severity = SevClass::mod;
        label = _s(lang, "Grenzwertiges Risiko", "Borderline Risk", "Sınır Risk");
        bandText = _s(lang,
                      "Nach älteren PCE-Grenzwerten sind 5-7.5 % ein Grenzrisiko; risikoverstärkende Faktoren und bei "
                      "Bedarf zusätzliche Risikomarker sollten besprochen werden.",
                      "By legacy PCE cut points, 5-7.5% is borderline risk; discuss risk-enhancing factors and, when "
                      "needed, additional risk markers.",
                      "Eski PCE kesimlerine göre %5–7.5 sınır risktir; risk artırıcı faktörler ve gerekirse ek risk "
                      "belirteçleriyle görüşülmelidir.");
    } else if (percent >= 20 || std::isnan(percent)) {
        severity = SevClass::high;
        label = _s(lang, "Hohes Risiko", "High Risk", "Yüksek Risk");
        bandText = _s(lang,
                      "Nach älteren PCE-Grenzwerten gilt ≥20 % als hohes Risiko; eine intensivere Präventions- und "
                      "Therapiediskussion ist angezeigt.",
                      "By legacy PCE cut points, ≥20% is high risk; more intensive preventive treatment discussion is "
                      "warranted.",
                      "Eski PCE kesimlerine göre ≥%20 yüksek risktir; daha yoğun önleme yaklaşımı ve tedavi görüşmesi "
                      "gerekir.");
    } else {
        severity = SevClass::mod;
        label = _s(lang, "Intermediäres Risiko", "Intermediate Risk", "Orta Risk");
        bandText = _s(lang,
                      "Nach älteren PCE-Grenzwerten sind 7.5-20 % ein intermediäres Risiko; eine "
                      "Kliniker-Patienten-Diskussion über Statintherapie ist oft sinnvoll.",
                      "By legacy PCE cut points, 7.5-20% is intermediate risk; clinician-patient discussion about "
                      "statin therapy is often appropriate.",
                      "Eski PCE kesimlerine göre %7.5–20 orta risktir; statin tedavisi hakkında klinisyen-hasta "
                      "görüşmesi çoğu zaman uygundur.");
    }
    // This closing text is added to every band, since the limits of the estimate do not depend on
    // its size. It stays separate from the band advice so that it is written once per language.
    const QString closing = _s(
        lang,
        "Dieses Ergebnis ist eine vereinfachte, ältere PCE-ähnliche Schätzung und bildet die offiziellen aktuellen "
        "ACC/AHA-Tools nicht nach. Weder ethnische Zugehörigkeit noch neuere PREVENT-Variablen sind enthalten. "
        "Entscheidungen sollten risikoverstärkende Faktoren, Komorbiditäten und Patientenpräferenzen "
        "berücksichtigen. Seit März 2026 enthält der offizielle ACC/AHA CVD Risk Estimator Plus sowohl PCE- als auch "
        "PREVENT-Modi; bei präziser oder leitliniennaher Risikoschätzung sollte er verwendet werden.",
        "This result is a simplified legacy PCE-style estimate and does not reproduce the official contemporary "
        "ACC/AHA tools. Race input and newer PREVENT-era variables are absent. Decisions should incorporate "
        "risk-enhancing factors, comorbidities, and patient preferences. As of March 2026, the official ACC/AHA CVD "
        "Risk Estimator Plus includes both PCE and PREVENT modes; use it when precise or guideline-facing risk "
        "estimation matters.",
        "Bu sonuç, basitleştirilmiş eski PCE-tarzı bir tahmindir; resmi güncel ACC/AHA araçlarını birebir üretmez. "
        "Irk girdisi ve PREVENT dönemindeki daha yeni değişkenler yoktur. Karar risk artırıcı faktörler, eşlik eden "
        "hastalıklar ve hasta tercihleriyle verilmelidir. Resmi ACC/AHA CVD Risk Estimator Plus, Mart 2026 "
        "itibarıyla PCE ve PREVENT modlarını birlikte sunmaktadır; kesin veya kılavuza dayalı risk hesabı "
        "gerektiğinde onu kullanın.");
    // One decimal is the starting precision, and the three limits are passed along so that
    // rounding cannot contradict the label. Example: 4.96 is low risk, but with one decimal it
    // would read 5.0, which belongs to the next band. The limits here must match the comparisons
    // above.
    return withBandedValue(printBanded(percent, 1, {{5}, {7.5}, {20}}), {.unit = QStringLiteral("%"),
                                                                         .label = label,
                                                                         .severity = severity,
                                                                         .interpretation = bandText + QLatin1Char(' ')
                                                                             + closing});
}

// ---------------------------------------------------------------- duke

constexpr std::array<const char *, 2> kDukeMajor = {"major_blood_cx", "major_echo"};
// Kept apart from the major items because the classification needs two separate counts. The rule
// in computeDuke compares against exactly two major and five minor items, so a change to either
// list means going through that rule again.
constexpr std::array<const char *, 5> kDukeMinor = {"minor_predisposed", "minor_fever", "minor_vascular",
                                                    "minor_immuno", "minor_micro"};

// Classifies by combinations of two counts instead of a total, so the value is a word and the
// counts go into the label. It shows no points and no unit.
CalculatorResult computeDuke(const ValuesMap &values, const QString &lang)
{
    // The two lists have different lengths and therefore different array types, so each is counted
    // by its own call and the results are added.
    const int reviewed = _reviewedCount(values, kDukeMajor) + _reviewedCount(values, kDukeMinor);
    if (values.isEmpty()) {
        return untouchedResult(
            {}, _s(lang, "Kriterien prüfen", "Evaluate Criteria", "Kriterleri Değerlendir"),
            _s(lang,
               "Ein unangetastetes Formular darf nicht als unter der Duke-Schwelle oder als „Endokarditis "
               "ausgeschlossen“ gewertet werden. Alle Major- und Minor-Kriterien zuerst prüfen.",
               "An untouched form must not be treated as below Duke threshold or as “endocarditis excluded.” Review "
               "all major and minor criteria first.",
               "Dokunulmamış form Duke eşik altı veya “endokardit dışı” gibi yorumlanmamalıdır. Majör ve minör "
               "kriterlerin tümünü gözden geçirin."));
    }
    // No class at all until every item has been looked at.
    if (reviewed < static_cast<int>(kDukeMajor.size() + kDukeMinor.size())) {
        return partialReviewResult(
            lang, {}, {},
            _s(lang,
               "Fehlende Major-/Minor-Kriterien können die infektiöse Endokarditis zu niedrig einstufen. Vor der "
               "Einordnung als unter der Schwelle, möglich oder sicher alle Duke-Elemente ausdrücklich prüfen.",
               "Missing major/minor criteria can under-classify infective endocarditis. Explicitly review all Duke "
               "elements before calling a case below threshold, possible, or definite.",
               "Eksik majör/minör kriterler infektif endokarditi olduğundan düşük sınıflandırabilir. “Eşik altı”, "
               "“olası” veya “kesin” demeden önce tüm Duke öğelerini açıkça değerlendirin."));
    }

    const int major = tickedCount(values, kDukeMajor);
    const int minor = tickedCount(values, kDukeMinor);
    QString value;
    SevClass severity;
    // The strongest class is tested first, as its combinations also meet the weaker rule below.
    // Testing for exactly 2 and exactly 5 is enough because those are the lengths of the lists.
    // Example: one major with three minor is definite, and one major with two minor is only
    // possible.
    if (major == 2 || (major == 1 && minor >= 3) || minor == 5) {
        value = _s(lang, "SICHER", "DEFINITE", "KESİN");
        severity = SevClass::critical;
    } else if ((major == 1 && minor >= 1) || minor >= 3) {
        value = _s(lang, "MÖGLICH", "POSSIBLE", "OLASI");
        severity = SevClass::high;
    } else {
        value = _s(lang, "UNTER KLINISCHER SCHWELLE", "BELOW CLINICAL THRESHOLD", "KLİNİK EŞİK ALTI");
        severity = SevClass::low;
    }
    // The label shows the two counts behind the class, for example "1 Major, 2 Minor", so the
    // reader can check it against the rules listed in the interpretation. These words are the same
    // in all languages.
    const QString label = formatInt(major) + QStringLiteral(" Major, ") + formatInt(minor) + QStringLiteral(" Minor");
    const QString interpretation = _s(
        lang,
        "Sicher (2 Maj ODER 1 Maj + 3 Min ODER 5 Min)\n"
        "Möglich (1 Maj + 1 Min ODER 3 Min)\n"
        "\n"
        "Hinweis: Dieses Werkzeug bildet nur die klinische Struktur der modifizierten Duke-Kriterien von 2000 ab. "
        "\"Unter klinischer Schwelle\" schließt eine IE nicht aus und entspricht keiner formalen Ablehnung; "
        "Alternativdiagnose, rasches Ansprechen auf Antibiotika, Pathologie und die 2023-Duke-ISCVID-Ergänzungen "
        "(PET/CT, intraoperative Befunde, PCR/metagenomische Testung) müssen separat beurteilt werden.",
        "Definite (2 Maj OR 1 Maj + 3 Min OR 5 Min)\n"
        "Possible (1 Maj + 1 Min OR 3 Min)\n"
        "\n"
        "Note: this tool summarizes only the 2000 Modified Duke clinical structure. \"Below clinical threshold\" "
        "does not by itself exclude IE and is not equivalent to formal rejection; alternative diagnosis, short "
        "antibiotic response, pathology, and 2023 Duke-ISCVID additions (PET/CT, intraoperative findings, "
        "PCR/metagenomic testing) still require separate assessment.",
        "Kesin (2 Maj VEYA 1 Maj + 3 Min VEYA 5 Min)\n"
        "Olası (1 Maj + 1 Min VEYA 3 Min)\n"
        "\n"
        "Not: Bu araç yalnızca 2000 Modifiye Duke klinik yapısını özetler. \"Klinik eşik altı\" sonucu İE'yi tek "
        "başına dışlamaz ve \"reddedildi\" anlamına gelmez; alternatif tanı, kısa antibiyotik yanıtı, patoloji ve "
        "2023 Duke-ISCVID ek kriterleri (PET/BT, intraoperatif bulgular, PCR/metagenomik testler) ayrıca "
        "değerlendirilmelidir.");
    return {.value = value, .unit = {}, .label = label, .severity = severity, .interpretation = interpretation};
}

// ---------------------------------------------------------------- sgarbossa

constexpr std::array<const char *, 4> kSgarbossaItems = {"crit1", "crit2", "crit3a", "crit3b"};

// Evaluates two rule sets on the same ECG answers: a weighted sum that needs 3 points, and a list
// where one criterion is enough. Either one makes the result positive. The value shows only the
// weighted sum, while the interpretation gives both verdicts.
CalculatorResult _computeSgarbossa(const ValuesMap &values, const QString &lang)
{
    const int reviewed = _reviewedCount(values, kSgarbossaItems);
    if (values.isEmpty()) {
        return untouchedResult({}, _s(lang, "Kriterien prüfen", "Evaluate Criteria", "Kriterleri Değerlendirin"),
                               _s(lang, "EKG-Kriterien für akuten MI bei LSB oder ventrikulär getaktetem Rhythmus.",
                                  "ECG criteria for acute MI in LBBB or ventricular paced rhythm.",
                                  "LBBB veya ventriküler pace ritimde akut MI tespiti için EKG kriterleri."));
    }
    const bool crit1 = _b(values.value("crit1"));
    const bool crit2 = _b(values.value("crit2"));
    const bool crit3a = _b(values.value("crit3a"));
    const bool crit3b = _b(values.value("crit3b"));
    // The weights are 5, 3 and 2, so the maximum is 10, matching the "/10" in the value. The
    // fourth criterion is left out because it counts only in the other rule set. Example: crit3a
    // alone gives 2, which is below the limit of 3, so this sum needs crit1 or crit2 to become
    // positive.
    const int weighted = (crit1 ? 5 : 0) + (crit2 ? 3 : 0) + (crit3a ? 2 : 0);
    const bool weightedPositive = weighted >= 3;
    // Uses crit3b where the weighted sum uses crit3a. Example: crit3b alone makes the overall
    // result positive while the weighted value still reads 0/10, so the value must not be used to
    // decide the label or severity.
    const bool smithPositive = crit1 || crit2 || crit3b;
    const bool positive = weightedPositive || smithPositive;

    // A positive result stands however many items are missing, since further ticks cannot undo it.
    // A negative one needs all four answers, because one missing criterion could reverse it.
    if (!positive && reviewed < static_cast<int>(kSgarbossaItems.size())) {
        return partialReviewResult(
            lang, {}, {},
            _s(lang,
               "Fehlende EKG-Kriterien dürfen nicht als negatives Sgarbossa-Ergebnis gewertet werden. Vor der Nutzung "
               "zur MI-Ausschluss- oder Niedrigverdachtsstützung alle Kriterien ausdrücklich prüfen.",
               "Missing ECG criteria must not be treated as a negative Sgarbossa result. Explicitly review all "
               "criteria before using this to support MI exclusion or lower suspicion.",
               "Eksik EKG kriterleri negatif Sgarbossa gibi yorumlanmamalıdır. MI dışlama veya düşük şüphe demeden "
               "önce tüm kriterleri açıkça değerlendirin."));
    }

    // Formatted once because it appears both in the verdict text and in the value, which keeps the
    // two numbers equal.
    const QString w = formatInt(weighted);
    const QString weightedVerdict = weightedPositive
        ? _s(lang, "Positiv (", "Positive (", "Pozitif (") + w + _s(lang, " Pkt ≥3)", " pts ≥3)", " puan ≥3)")
        : _s(lang, "Negativ (", "Negative (", "Negatif (") + w + _s(lang, " Pkt <3)", " pts <3)", " puan <3)");
    const QString smithVerdict = smithPositive
        ? _s(lang, "Positiv (≥1 Kriterium erfüllt)", "Positive (≥1 criterion met)", "Pozitif (≥1 kriter karşılandı)")
        : _s(lang, "Negativ (kein Kriterium erfüllt)", "Negative (no criteria met)", "Negatif (hiçbir kriter yok)");
    // The advice follows the combined result and not either verdict alone, so it agrees with the
    // label and severity even when the two rule sets disagree.
    const QString advice = positive
        ? _s(lang, "⚠ Dringende kardiologische Konsultation und Reperfusionserwägung.",
             "⚠ Urgent cardiology consultation and reperfusion consideration required.",
             "⚠ Acil kardiyoloji konsültasyonu ve reperfüzyon değerlendirmesi gerekli.")
        : _s(lang, "⚠ Negatives Ergebnis schließt MI NICHT aus — bei klinischem Verdacht: serielle Troponine + EKG.",
             "⚠ Negative result does NOT exclude MI — serial troponin + ECG required if clinical suspicion remains.",
             "⚠ Negatif sonuç MI'ı dışlamaz — Yüksek klinik şüphede seri troponin + EKG zorunlu.");
    const QString interpretation = _s(lang, "Original Sgarbossa", "Original Sgarbossa", "Orijinal Sgarbossa")
        + QStringLiteral(": ") + weightedVerdict + QLatin1Char('\n')
        + _s(lang, "Smith-Modifiziert", "Smith-Modified", "Smith-Modified") + QStringLiteral(": ") + smithVerdict
        + QStringLiteral("\n\n") + advice;
    return {.value = w + QStringLiteral("/10"),
            .unit = _s(lang, "Pkt", "pts", "puan"),
            .label = positive ? _s(lang, "Positiv — Akuter MI vermutet", "Positive — Acute MI Suspected",
                                   "Pozitif — Akut MI Şüphesi")
                              : _s(lang, "Negativ (MI nicht ausgeschlossen)", "Negative (MI Not Excluded)",
                                   "Negatif (MI Dışlanmadı)"),
            .severity = positive ? SevClass::high : SevClass::low,
            .interpretation = interpretation};
}

// ---------------------------------------------------------------- definitions

Calculator _cha2ds2vasc()
{
    // The id and the scored items are those of CHA₂DS₂-VA, without an item for sex, although the
    // function name ends differently. The two age boxes share a group name, which marks them as
    // alternatives; computeCha2ds2va still handles both being ticked. The points given here repeat
    // the ones used there.
    return {.id = QStringLiteral("cha2ds2va"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("favorite_border"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = {checkbox("chf", 1), checkbox("htn", 1), checkbox("age75", 2, QStringLiteral("cha2ds2va_age")),
                       checkbox("dm", 1), checkbox("stroke", 2), checkbox("vascular", 1),
                       checkbox("age6574", 1, QStringLiteral("cha2ds2va_age"))},
            .compute = computeCha2ds2va,
            .keywords = {"atriyal fibrilasyon", "AF", "inme riski", "stroke risk", "antikoagülasyon", "CHA2DS2-VA",
                         "CHA2DS2", "Vorhofflimmern", "Schlaganfallrisiko", "ESC 2024", "fibrilasyon"}};
}

Calculator _hasbled()
{
    // The fields are built from the same array that the compute function counts, so the form and
    // the score cannot disagree about the keys. The array order is also the order of the fields.
    QList<CalculatorField> fields;
    for (const char *key : kHasbledItems)
        fields.append(checkbox(QString::fromLatin1(key), 1));
    return {.id = QStringLiteral("hasbled"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("shield_outlined"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = fields,
            .compute = computeHasbled,
            .keywords = {"kanama riski", "bleeding risk", "antikoagülasyon", "warfarin", "kanama skoru",
                         "Blutungsrisiko", "Antikoagulation"}};
}

Calculator _heart()
{
    // The options 0, 1 and 2 are exactly the answers heartPoints accepts. Any other option value
    // added here would be treated as unanswered, and the score would keep asking for complete
    // input.
    QList<CalculatorField> fields;
    for (const char *key : kHeartItems)
        fields.append(select3Field(QString::fromLatin1(key), false, {0, 1, 2}));
    return {.id = QStringLiteral("heart"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("monitor_heart_outlined"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = fields,
            .compute = computeHeart,
            .keywords = {"göğüs ağrısı", "chest pain", "koroner", "troponin", "akut koroner sendrom", "AKS",
                         "akut miyokard", "Brustschmerz", "Koronarsyndrom", "ACS"}};
}

Calculator _timi()
{
    // Seven one-point boxes from the shared key array. If an item is added there, the risk table
    // and the bands in computeTimi need to be revised too, since both assume a maximum of 7.
    QList<CalculatorField> fields;
    for (const char *key : kTimiItems)
        fields.append(checkbox(QString::fromLatin1(key), 1));
    return {.id = QStringLiteral("timi"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("show_chart"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = fields,
            .compute = computeTimi,
            .keywords = {"miyokard enfarktüsü", "MI", "NSTEMI", "ACS", "akut koroner", "Herzinfarkt",
                         "Myokardinfarkt", "UA", "kararsız angina"}};
}

Calculator _map()
{
    // The limits for both pressures are set here and are not repeated in computeMap. The key sbp
    // is also used by _ascvd with a narrower range of 90 to 250, so one stored value can serve
    // both calculators.
    return {.id = QStringLiteral("map"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("speed"),
            .iconColor = 0xFF3182CE,
            .combinable = true,
            .fields = {numberField("sbp", true, 40, 300, 1), numberField("dbp", true, 20, 200, 1)},
            .compute = computeMap,
            .keywords = {"ortalama arteriyel basınç", "tansiyon", "kan basıncı", "blood pressure", "perfüzyon",
                         "arteriyel basınç", "MAP", "Mittlerer arterieller Druck"}};
}

Calculator _qtc()
{
    // The option names must match the strings compared in computeQtc. The third one has no
    // comparison of its own and uses the final branch, so a fourth option would silently get the
    // same linear formula until a branch is added for it.
    return {.id = QStringLiteral("qtc"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("timeline"),
            .iconColor = 0xFFE67E22,
            .combinable = true,
            .fields = {numberField("qt", true, 100, 800, 1), numberField("hr", true, 20, 300, 1),
                       selectField("formula", true, {"bazett", "fridericia", "framingham"})},
            .compute = computeQtc,
            .keywords = {"QT mesafesi", "uzun QT", "aritmia", "EKG", "torsades", "ekg değişikliği", "QT-Verlängerung",
                         "Arrhythmie", "Torsades de Pointes"}};
}

Calculator _addrs()
{
    // One box per domain, again taken from the array that the score counts. The probabilities are
    // part of the labels in computeAddrs and do not come from these fields.
    QList<CalculatorField> fields;
    for (const char *key : kAddrsItems)
        fields.append(checkbox(QString::fromLatin1(key), 1));
    return {.id = QStringLiteral("addrs"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("warning_amber_outlined"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = fields,
            .compute = computeAddrs,
            .keywords = {"aort diseksiyonu", "aortic dissection", "göğüs ağrısı", "aort", "göğüs ağrısı skoru",
                         "ADD-RS", "Aortendissektion"}};
}

Calculator _ascvd()
{
    // The checkboxes carry 0 points because they enter the equations as yes or no inputs instead
    // of adding to a total. The option "female" has to keep this exact spelling, since every other
    // text selects the men's equation.
    return {.id = QStringLiteral("ascvd"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("analytics_outlined"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = {numberField("age", true, 40, 79, 1), selectField("sex", true, {"male", "female"}),
                       numberField("totalChol", true, 100, 400, 1), numberField("hdl", true, 20, 150, 1),
                       numberField("sbp", true, 90, 250, 1), checkbox("hypertension", 0), checkbox("diabetes", 0),
                       checkbox("smoking", 0)},
            .compute = computeAscvd,
            .keywords = {"kardiyovasküler risk", "10 yıllık risk", "kalp hastalığı", "Framingham", "ACC AHA",
                         "kardiyovasküler", "Herz-Kreislauf-Risiko", "10-Jahres-Risiko"}};
}

Calculator _dukeCriteria()
{
    // Major items come first, then minor ones, in one flat list. Each box has 1 point, but
    // computeDuke counts the two groups separately, so a sum over these fields has no meaning.
    QList<CalculatorField> fields;
    for (const char *key : kDukeMajor)
        fields.append(checkbox(QString::fromLatin1(key), 1));
    for (const char *key : kDukeMinor)
        fields.append(checkbox(QString::fromLatin1(key), 1));
    return {.id = QStringLiteral("duke"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("coronavirus_outlined"),
            .iconColor = 0xFF8E44AD,
            .combinable = true,
            .fields = fields,
            .compute = computeDuke,
            .keywords = {"endokardit", "infektif endokardit", "kalp kapağı", "endocarditis", "kalp enfeksiyonu",
                         "Endokarditis", "Duke-Kriterien", "Herzklappen"}};
}

Calculator _sgarbossa()
{
    // The points repeat the weights in _computeSgarbossa. The last box has 0 because it adds
    // nothing to the weighted sum, yet ticking it alone is enough for a positive result.
    return {.id = QStringLiteral("sgarbossa"),
            .category = QStringLiteral("cardiology"),
            .icon = QStringLiteral("monitor_heart_outlined"),
            .iconColor = 0xFFE53E3E,
            .combinable = true,
            .fields = {checkbox("crit1", 5), checkbox("crit2", 3), checkbox("crit3a", 2), checkbox("crit3b", 0)},
            .compute = _computeSgarbossa,
            .keywords = {"sgarbossa", "Sgarbossa", "LBBB", "sol dal bloğu", "pace ritim", "paced rhythm",
                         "left bundle branch block", "EKG MI", "ECG MI", "linksschenkelblock", "STEMI LBBB"}};
}

} // namespace

const std::vector<Calculator> &cardiologyCalculators()
{
    // Built on the first call and kept until the program ends, so references and pointers to its
    // elements stay valid. The language guarantees that simultaneous first calls build it only
    // once. A new calculator has to be listed here to be returned, and its place in the list is
    // the order callers see.
    static const std::vector<Calculator> kCalculators = {_cha2ds2vasc(), _hasbled(), _heart(),  _timi(),
                                                         _map(),         _qtc(),     _addrs(), _ascvd(),
                                                         _dukeCriteria(), _sgarbossa()};
    return kCalculators;
}

} // namespace clinova
