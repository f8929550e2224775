/*
 * Scores three questionnaires from a map of entered values and turns each score into a localized
 * result: PHQ-9, STOP-BANG and Centor/McIsaac. Each compute function first refuses to score while
 * an answer is missing, then adds up points, then picks label, severity and text from a chain of
 * score bands. The id arrays at the top of each section drive both the field lists built in
 * psychiatryCalculators and the loops that read the answers, so the form and the scoring stay in
 * step. The compute functions keep no state between calls; they reach callers only through the
 * definitions that psychiatryCalculators builds once.
 */
#include "calculators/categories/psychiatry.h"

#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <array>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// Shared icon colour, so the three definitions below look like one group.
constexpr quint32 kPsychiatryColor = 0xFFD53F8C;

// An answer counts only when it is one of the field's own option values: a value copied in from
// another calculator's field of the same id (the combined assessment shares values by id) is
// treated as not entered rather than scored as something it does not mean.
bool isOffered(const ValuesMap &values, const char *key, const QList<Value> &options)
{
    // Membership is by equality, not by range: with the PHQ options 0 to 3, both 4 and 1.5 are
    // refused. Callers test _hasValue first, so this only judges an answer that is present.
    return options.contains(values[key]);
}

// ---- PHQ-9 ------------------------------------------------------------------------------------

const QList<Value> kPhqPoints = {0, 1, 2, 3};
// Adding or removing an id here changes the form, the completeness check and the sum together, but
// the "/27" suffix, the band limits and the separate read of "q9" are written out by hand and must
// be adjusted with it.
constexpr std::array<const char *, 9> kPhqItems = {"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8", "q9"};

// Sums nine answers of 0 to 3 points into a total of 0 to 27 and maps it to a severity band. A
// positive ninth answer then overrides the severity, whatever the total is.
CalculatorResult computePhq9(const ValuesMap &values, const QString &lang)
{
    // The first missing or unoffered answer ends the calculation, so no partial total is ever
    // shown. A partial sum would read as a milder band than the full one. Past this loop every
    // item is known to be one of the kPhqPoints values, and the code below relies on that.
    for (const char *item : kPhqItems) {
        if (!_hasValue(values, item) || !isOffered(values, item, kPhqPoints)) {
            return incompleteResult(
                lang,
                _s(lang,
                   "Vor der Interpretation des PHQ-9-Schweregrads müssen alle 9 Items beantwortet werden. Der PHQ-9 ist "
                   "ein Screening- und Symptomschwereinstrument; er stellt keine Depressionsdiagnose allein und Item 9 "
                   "ist keine alleinstehende Suizidrisikobewertung.",
                   "Complete all 9 items before interpreting PHQ-9 severity. PHQ-9 is a screening and symptom-severity "
                   "tool; it does not establish a depression diagnosis by itself, and item 9 is not a stand-alone "
                   "suicide-risk assessment.",
                   "PHQ-9 şiddetini yorumlamadan önce tüm 9 maddeyi tamamlayın. PHQ-9 bir tarama ve semptom şiddeti "
                   "aracıdır; tek başına depresyon tanısı koydurmaz ve 9. madde tek başına tam bir intihar riski "
                   "değerlendirmesi değildir."));
        }
    }

    // Accumulated as a double because the answers are read as numbers through _n. The guard above
    // admits only 0, 1, 2 and 3, so the sum is whole and the conversion to an integer loses
    // nothing.
    double sum = 0;
    for (const char *item : kPhqItems)
        sum += _n(values[item]);
    const qint64 total = toInt(sum);
    // Kept apart from the total because the sum can hide it: a single point on q9 and zeros
    // elsewhere gives a total of 1, which is still the lowest band.
    const qint64 item9 = toInt(_n(values["q9"]));

    QString label;
    // Starts at low, and the two lowest bands leave it there; only totals from 10 upwards raise
    // it.
    SevClass severity = SevClass::low;
    // Each test relies on the ones before it having failed, so the limits must stay in ascending
    // order. For example, 14 stops at the moderate band, while 15 falls through to the next one.
    if (total <= 4) {
        // The word is the same in German, English and Turkish here, so it skips the _s lookup.
        label = QStringLiteral("Minimal");
    } else if (total <= 9) {
        label = _s(lang, "Leicht", "Mild", "Hafif Depresyon");
    } else if (total <= 14) {
        label = _s(lang, "Moderat", "Moderate", "Orta Depresyon");
        severity = SevClass::mod;
    } else if (total <= 19) {
        label = _s(lang, "Mittelschwer", "Moderately Severe", "Orta-Şiddetli Depresyon");
        severity = SevClass::high;
    } else {
        label = _s(lang, "Schwere Depression", "Severe Depression", "Şiddetli Depresyon");
        // Shares its severity class with the 15 to 19 band; only the label tells the two apart.
        severity = SevClass::high;
    }

    // This text lists all the bands and does not depend on the total, so the reader can place the
    // score without knowing the limits.
    QString interpretation =
        _s(lang, "PHQ-9 Schweregrad: 0–4 Minimal | 5–9 Leicht | 10–14 Moderat | 15–19 Mittelschwer | 20–27 Schwer",
           "PHQ-9 Severity: 0–4 Minimal | 5–9 Mild | 10–14 Moderate | 15–19 Moderately Severe | 20–27 Severe",
           "PHQ-9 Şiddet: 0–4 Minimal | 5–9 Hafif | 10–14 Orta | 15–19 Orta-Şiddetli | 20–27 Şiddetli")
        + QStringLiteral("\n\n")
        + _s(lang, "Nur ein Screening-Instrument — Diagnose, funktionelle Beeinträchtigung und Sicherheit klinisch bestätigen.",
             "Screening tool only — confirm diagnosis, functional impact, and safety with clinical assessment.",
             "Tarama aracıdır; tanıyı, işlev kaybını ve güvenlik değerlendirmesini klinik görüşme ile doğrulayın.");
    // Has to run after the band chain and after the text is assembled: it puts the warning in
    // front of the existing text and replaces the severity chosen above.
    if (item9 > 0) {
        interpretation.prepend(
            _s(lang,
               "⚠ SICHERHEITSHINWEIS: Frage 9 positiv — Sofortige Suizidrisikobewertung durch qualifizierten Kliniker "
               "erforderlich.",
               "⚠ SAFETY ALERT: Item 9 is positive — Immediate suicide-risk assessment by a qualified clinician is "
               "required.",
               "⚠ GÜVENLİK UYARISI: Soru 9 pozitif — Nitelikli bir klinisyen tarafından DERHAL intihar riski "
               "değerlendirmesi yapılmalıdır.")
            + QStringLiteral("\n\n"));
        // Overrides severity but not the label. With q9 = 1 and zeros elsewhere the result still
        // reads "1/27" and "Minimal", yet is marked critical.
        severity = SevClass::critical;
    }

    // The maximum is part of the value string, as in "12/27", so the unit stays empty.
    return {.value = formatInt(total) + QStringLiteral("/27"),
            .unit = {},
            .label = label,
            .severity = severity,
            .interpretation = interpretation};
}

// ---- STOP-BANG --------------------------------------------------------------------------------

constexpr std::array<const char *, 8> kStopBangItems = {"snoring", "tired", "observed", "bp",
                                                        "bmi35", "age50", "neck40", "male"};

// Counts the criteria answered with yes, from 0 to 8, and maps the count to three risk levels.
// Every criterion weighs the same, and which ones are met does not affect the level.
CalculatorResult computeStopBang(const ValuesMap &values, const QString &lang)
{
    // An unanswered criterion is not taken as a no, since that would lower the count and could
    // move the patient into a lower level. Unlike the PHQ-9 check, this one tests presence only
    // and does not compare against a list of options.
    for (const char *item : kStopBangItems) {
        if (!_hasValue(values, item)) {
            return incompleteResult(
                lang,
                _s(lang,
                   "Vor einer STOP-BANG-Risikoeinstufung müssen alle 8 Kriterien geprüft werden. STOP-BANG stellt keine "
                   "Diagnose; eine unvollständige Beurteilung kann das OSA-Risiko unterschätzen.",
                   "Review all 8 STOP-BANG criteria before assigning a screening risk level. STOP-BANG is not a "
                   "diagnosis; incomplete review can underestimate OSA risk.",
                   "STOP-BANG risk düzeyi vermeden önce tüm 8 kriteri gözden geçirin. STOP-BANG tanı koydurmaz; eksik "
                   "değerlendirme OSA riskini olduğundan düşük gösterebilir."));
        }
    }

    // After the guard, an item that adds nothing here is one that was answered but reads as false,
    // not one that was skipped.
    int count = 0;
    for (const char *item : kStopBangItems) {
        if (_b(values[item]))
            ++count;
    }

    // Only the value is set here; each branch below must fill in label, severity and
    // interpretation, so a new branch has to set all three. The unit keeps its default.
    CalculatorResult result{.value = formatInt(count) + QStringLiteral("/8")};
    // Counts 0 to 2 are low, 3 and 4 intermediate, and 5 to 8 high. Four criteria met therefore
    // give "4/8" with the middle level, and a fifth one moves it to high.
    if (count <= 2) {
        result.label = _s(lang, "Niedriges Risiko", "Low Risk", "Düşük Risk");
        result.severity = SevClass::low;
        result.interpretation = _s(
            lang,
            "Niedriges Screening-Risiko, aber STOP-BANG schließt OSA nicht aus. Bei ausgeprägten Symptomen, "
            "Hochrisiko-Komorbiditäten oder perioperativer Sorge kann dennoch eine umfassende Schlafabklärung nötig sein.",
            "Low screening risk, but STOP-BANG does not exclude OSA. If symptoms, high-risk comorbidities, or "
            "perioperative concern are substantial, comprehensive sleep evaluation may still be needed.",
            "Düşük tarama riski; ancak STOP-BANG OSA'yı dışlamaz. Belirgin semptomlar, komorbiditeler veya perioperatif "
            "kaygı varsa formal uyku değerlendirmesi yine düşünülmelidir.");
    } else if (count <= 4) {
        result.label = _s(lang, "Intermediäres Risiko", "Moderate Risk", "Orta Risk");
        result.severity = SevClass::mod;
        result.interpretation = _s(
            lang,
            "Intermediäres Screening-Risiko. Eine umfassende Schlafabklärung erwägen, besonders wenn perioperative "
            "Atemwegs- oder Opioidplanung relevant ist.",
            "Intermediate screening risk. Consider comprehensive sleep evaluation, especially if perioperative airway "
            "or opioid planning is relevant.",
            "Orta tarama riski. Kapsamlı uyku değerlendirmesi düşünün; özellikle perioperatif havayolu ve opioid "
            "planlamasında ek dikkat gerekebilir.");
    } else {
        result.label = _s(lang, "Hohes Risiko", "High Risk", "Yüksek Risk");
        result.severity = SevClass::high;
        result.interpretation = _s(
            lang,
            "Hohes Screening-Risiko. Eine umfassende Schlafdiagnostik/-abklärung veranlassen und perioperativ auf "
            "Atemwegssicherung sowie Opioidvorsicht achten.",
            "High screening risk. Arrange comprehensive sleep evaluation/testing and use perioperative airway and "
            "opioid caution.",
            "Yüksek tarama riski. Kapsamlı uyku değerlendirmesi/testi planlayın; perioperatif havayolu ve opioid "
            "güvenliğinde dikkatli olun.");
    }
    return result;
}

// ---- Centor / McIsaac -------------------------------------------------------------------------

const QList<Value> kAgeBands = {"3_14", "15_44", "45_plus"};
// Holds just the yes/no findings worth one point each. The age band is left out because it is a
// choice that can add, subtract or leave the score alone, so it is checked and scored on its own.
constexpr std::array<const char *, 4> kCentorItems = {"exudate", "nodes", "no_cough", "fever"};

// Computes a score from -1 to 5: one point for each of four findings, then an age adjustment. The
// score is used twice, with different cut-offs, once for the probability phrase and once for the
// advice.
CalculatorResult computeCentor(const ValuesMap &values, const QString &lang)
{
    // The age band must be one of the offered keys, because an unknown string would match neither
    // adjustment below and be scored silently like "15_44".
    bool complete = _hasValue(values, "age_band") && isOffered(values, "age_band", kAgeBands);
    // A finding counts as reviewed as soon as its key is in the map, even when its value is false;
    // an absent key makes the whole input incomplete.
    for (const char *item : kCentorItems)
        complete = complete && values.contains(item);
    if (!complete) {
        // The value is left empty so that no number can be mistaken for a score, and the severity
        // is moderate rather than low so that an unfinished form does not look reassuring.
        return {.value = {},
                .unit = {},
                .label = _s(lang, "Erforderliche Angaben vervollständigen", "Complete Required Inputs",
                            "Gerekli Alanları Tamamlayın"),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "Der Centor-/McIsaac-Score sollte erst interpretiert werden, wenn Tonsillenexsudat, vordere "
                    "zervikale Lymphknoten, Hustenstatus, Fieber und Altersgruppe ausdrücklich geprüft wurden. Fehlende "
                    "negative Merkmale können den Score fälschlich erniedrigen.",
                    "Do not interpret the Centor/McIsaac score until tonsillar exudate, anterior cervical nodes, cough "
                    "status, fever, and age band are all explicitly reviewed. Missing negative features can falsely "
                    "lower the score.",
                    "Centor/McIsaac skoru, tonsiller eksüda, ön servikal lenf nodu, öksürük varlığı, ateş ve yaş bandı "
                    "açıkça gözden geçirilmeden yorumlanmamalıdır. Eksik negatif bulgular skoru yanıltıcı biçimde "
                    "düşürebilir.")};
    }

    // Must be signed, because the age adjustment can take it below zero. The item "no_cough" is
    // worded so that true earns the point, which lets all four findings be counted the same way.
    int score = 0;
    for (const char *item : kCentorItems) {
        if (_b(values[item]))
            ++score;
    }
    // The middle band "15_44" changes nothing. With fever and no cough, the score is 3 for "3_14",
    // 2 for "15_44" and 1 for "45_plus"; with no findings, "45_plus" gives -1.
    if (values["age_band"] == "3_14")
        ++score;
    else if (values["age_band"] == "45_plus")
        --score;

    // A sentence fragment, not a full text: it is set into the middle of the sentence built at the
    // end, so it carries no capital letter or full stop of its own.
    QString phrase;
    // Takes in -1 as well as 0. The last branch likewise covers both 4 and 5.
    if (score <= 0) {
        phrase = _s(lang, "eine historisch sehr niedrige Wahrscheinlichkeitsgruppe",
                    "a historically very-low-probability band", "tarihsel olarak çok düşük olasılık bandı");
    } else if (score == 1) {
        phrase = _s(lang, "eine historisch niedrige Wahrscheinlichkeitsgruppe", "a historically low-probability band",
                    "tarihsel olarak düşük olasılık bandı");
    } else if (score == 2) {
        phrase = _s(lang, "eine intermediäre Wahrscheinlichkeitsgruppe", "an intermediate-probability band",
                    "orta olasılık bandı");
    } else if (score == 3) {
        phrase = _s(lang, "eine intermediär bis höhere Wahrscheinlichkeitsgruppe",
                    "an intermediate-to-higher probability band", "orta-yüksek olasılık bandı");
    } else {
        phrase = _s(lang, "eine höhere Wahrscheinlichkeitsgruppe", "a higher-probability band", "yüksek olasılık bandı");
    }

    QString label;
    QString advice;
    // Moderate is the default and the two upper groups keep it, so even a score of 5 is not marked
    // high. Only scores below 2 lower it.
    SevClass severity = SevClass::mod;
    // Coarser than the phrase bands: 2 and 3 share one label and advice but get different phrases,
    // and everything from -1 to 1 is treated alike. Changing a limit in one chain does not change
    // the other.
    if (score >= 4) {
        label = _s(lang, "Zuerst testen, dann bei Positivität behandeln", "Test First, Then Treat If Positive",
                   "Önce Test Et, Sonuca Göre Tedavi Et");
        advice = _s(
            lang,
            "Ein hoher Score ist keine automatische Anordnung für empirische Antibiotika; wenn möglich sollte die "
            "Behandlung vorab durch RADT/Kultur bestätigt werden. Eine empirische Therapie sollte nur erwogen werden, "
            "wenn lokales Protokoll, Follow-up-Sicherheit und klinischer Gesamtkontext dies tragen.",
            "A high score is not an automatic empiric-antibiotic order; confirm with RADT/culture before treatment "
            "whenever feasible. Empiric therapy should only be considered when the local protocol, follow-up "
            "reliability, and overall clinical context support it.",
            "Yüksek skor ampirik antibiyotik emri değildir; mümkün olduğunda tedavi öncesi RADT/kültür ile doğrulayın. "
            "Ampirik tedavi ancak yerel protokol, takip erişimi ve klinik bağlam uygunsa düşünülmelidir.");
    } else if (score >= 2) {
        label = _s(lang, "Auf GAS testen", "Test for GAS", "GAS İçin Test Et");
        advice = _s(
            lang,
            "Vor Antibiotika sollte ein RADT oder ein anderer geeigneter mikrobiologischer Test erfolgen. Bei "
            "symptomatischen Kindern ab 3 Jahren sollte ein negativer RADT durch eine Rachenkultur abgesichert werden; "
            "bei Erwachsenen ist eine routinemäßige Sicherungskultur nach negativem RADT meist nicht erforderlich.",
            "Obtain RADT or another appropriate microbiologic test before antibiotics. In symptomatic children aged 3 "
            "years and older, a negative RADT should be backed up with throat culture; in adults, routine backup "
            "culture after a negative RADT is usually unnecessary.",
            "Antibiyotik başlamadan önce RADT veya uygun mikrobiyolojik test yapın. Semptomatik çocuklarda 3 yaş ve "
            "üzerinde negatif RADT boğaz kültürü ile doğrulanmalıdır; erişkinlerde negatif RADT sonrası rutin kültür "
            "genelde gerekmez.");
    } else {
        label = _s(lang, "Testung meist unnötig", "Testing Usually Unnecessary", "Test Genelde Gerekmez");
        severity = SevClass::low;
        advice = _s(
            lang,
            "Dies ist eine historische Triagehilfe und keine alleinstehende Entlassungs- oder Antibiotikaregel. Bei "
            "klaren viralen Merkmalen ist eine GAS-Testung meist nicht erforderlich. Hohes Expositionsrisiko, "
            "vorausgegangenes rheumatisches Fieber oder der Verdacht auf eine komplizierte Infektion können trotz "
            "niedrigem Score eine Testung rechtfertigen.",
            "This is a historical triage aid, not a stand-alone discharge or antibiotic rule. If clear viral features "
            "are present, GAS testing is usually unnecessary. High-risk exposure, prior rheumatic fever, or concern "
            "for complicated infection can still justify testing despite a low score.",
            "Bu, tarihsel triyaj yardımıdır; tek başına taburculuk veya antibiyotik kuralı değildir. Belirgin viral "
            "özellikler varsa GAS testi gerekmez. Yüksek riskli temas, akut romatizmal ateş öyküsü veya komplike "
            "enfeksiyon düşündüren bulgular varsa düşük skora rağmen test düşünülmelidir.");
    }

    const QString scoreText = formatInt(score);
    // The sentence is put together per language because the word order differs: the Turkish verb
    // follows the phrase, while in German and English it comes before. Any language code other
    // than "tr" or "de" gets the English frame.
    QString interpretation;
    if (lang == u"tr")
        interpretation = QStringLiteral("Skor ") + scoreText + QStringLiteral(" ile ") + phrase + QStringLiteral(" gösteriyor. ") + advice;
    else if (lang == u"de")
        interpretation = QStringLiteral("Ein Score von ") + scoreText + QStringLiteral(" liegt in ") + phrase + QStringLiteral(". ") + advice;
    else
        interpretation = QStringLiteral("A score of ") + scoreText + QStringLiteral(" falls into ") + phrase + QStringLiteral(". ") + advice;

    return {.value = scoreText,
            .unit = pointsUnit(lang),
            .label = label,
            .severity = severity,
            .interpretation = interpretation};
}

} // namespace

// Hands out a reference to one list that lives until the program ends, so callers may keep it
// without copying. It reads kPhqPoints and kAgeBands, which are initialized at start-up, so it
// should not be called from the static initializers of other source files.
const std::vector<Calculator> &psychiatryCalculators()
{
    // The lambda runs on the first call only, and C++ makes concurrent first callers wait until
    // the list is complete. Later calls return the same list.
    static const std::vector<Calculator> kCalculators = [] {
        // The field ids come from the arrays the compute functions loop over, and the options from
        // the lists isOffered checks. Writing them out separately here could leave a form that
        // never counts as complete.
        QList<CalculatorField> phqFields;
        for (const char *item : kPhqItems)
            phqFields.append(selectField(QString::fromLatin1(item), true, kPhqPoints));
        QList<CalculatorField> stopBangFields;
        for (const char *item : kStopBangItems)
            stopBangFields.append(requiredCheckbox(QString::fromLatin1(item), 1));
        QList<CalculatorField> centorFields;
        for (const char *item : kCentorItems)
            centorFields.append(requiredCheckbox(QString::fromLatin1(item), 1));
        // Appended last, so the age choice follows the four findings in the field list. Its id has
        // to match the "age_band" key that computeCentor reads.
        centorFields.append(selectField(QStringLiteral("age_band"), true, kAgeBands));

        // Each entry ties a field list to the function that reads those same ids, so the two must
        // be changed as a pair.
        return std::vector<Calculator>{
            {.id = QStringLiteral("phq9"),
             .category = QStringLiteral("psychiatry"),
             .icon = QStringLiteral("grid_on_outlined"),
             .iconColor = kPsychiatryColor,
             .combinable = true,
             .fields = phqFields,
             .compute = computePhq9,
             .keywords = {"depresyon", "depression", "PHQ", "ruh hali", "anksiyete", "ruh hali değerlendirme",
                          "major depresyon", "Depression", "Stimmung"}},
            {.id = QStringLiteral("stop_bang"),
             .category = QStringLiteral("psychiatry"),
             .icon = QStringLiteral("mic_outlined"),
             .iconColor = kPsychiatryColor,
             .combinable = true,
             .fields = stopBangFields,
             .compute = computeStopBang,
             .keywords = {"uyku apnesi", "sleep apnea", "horlama", "snoring", "STOP-BANG", "obstrüktif uyku", "OSAS",
                          "Schlafapnoe", "Schnarchen"}},
            {.id = QStringLiteral("centor"),
             .category = QStringLiteral("psychiatry"),
             .icon = QStringLiteral("mic_none_outlined"),
             .iconColor = kPsychiatryColor,
             .combinable = true,
             .fields = centorFields,
             .compute = computeCentor,
             .keywords = {"boğaz enfeksiyonu", "farenjit", "strep boğaz", "pharyngitis", "tonsil", "anjin",
                          "boğaz ağrısı", "tonsillit", "Halsschmerzen", "Streptokokken"}},
        };
    }();
    return kCalculators;
}

} // namespace clinova
