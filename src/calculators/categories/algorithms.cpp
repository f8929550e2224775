/*
 * Turns the answers to seven multiple-choice decision aids into a result text, a label and a
 * severity. Each public function builds its Calculator once and hands out a pointer to it; the
 * option lists given to its fields are the same ones its compute function checks answers against.
 * A compute function first returns a request if an answer it needs is missing, then picks a
 * branch, whose name is part of a text key resolved in the requested language. The compute
 * functions keep no state between calls, so a result depends on the answers and the language texts
 * alone.
 */
#include "calculators/categories/algorithms.h"

#include "calculators/value_readers.h"
#include "text/i18n.h"

namespace clinova {

namespace {
using namespace calc;

// The value of a decision aid that lacks a required answer (three hyphen-minus characters).
const QString kNoAnswer = QStringLiteral("---");

// t("calcs.<id>.results.<name>", lang)
QString resultText(const char *calcId, const char *name, const QString &lang)
{
    // Both placeholders are filled in a single arg() call, so a percent sign in the first argument
    // could not be taken for the second placeholder. The pair "acls" and "shock_0" gives the key
    // "calcs.acls.results.shock_0".
    return t(QStringLiteral("calcs.%1.results.%2").arg(QLatin1String(calcId), QLatin1String(name)), lang);
}

// The answer to one question when it is one of the question's own options (all texts), else the
// empty text, which every caller treats as not answered. So a value of another kind (a number, a
// bool) or a text the question does not offer (a same-named field of another calculator copied
// in by the combined assessment) never picks a branch.
QString answer(const ValuesMap &values, const char *key, const QList<Value> &options)
{
    const Value &value = values[key];
    return options.contains(value) ? value.asText() : QString();
}

// An optional question: its answer, or "unknown" when it has none.
QString answerOrUnknown(const ValuesMap &values, const char *key, const QList<Value> &options)
{
    // A text outside the options also ends up as "unknown", so callers handle an unset, an
    // unusable and an explicitly unknown answer in one branch.
    const QString given = answer(values, key, options);
    return given.isEmpty() ? QStringLiteral("unknown") : given;
}

// The usual result for a missing answer: "---", no unit, no label, severity info and the
// request as interpretation.
CalculatorResult askFor(const char *calcId, const char *requestKey, const QString &lang)
{
    return {.value = kNoAnswer, .unit = {}, .label = {}, .severity = SevClass::info,
            .interpretation = resultText(calcId, requestKey, lang)};
}

// The variant with the "complete_inputs" label and severity mod.
CalculatorResult completeInputs(const char *calcId, const QString &lang)
{
    return {.value = kNoAnswer, .unit = {}, .label = resultText(calcId, "complete_inputs", lang),
            .severity = SevClass::mod, .interpretation = resultText(calcId, "missing_info", lang)};
}

// The first text, and when there is a follow-up, an empty line, "▶ " and the follow-up.
QString withFollowUp(const QString &first, const QString &followUp)
{
    return followUp.isEmpty() ? first : first + QStringLiteral("\n\n▶ ") + followUp;
}

// Sets what the decision aids here have in common: the category and the combinable flag. The id
// passed in and the calcId literals inside the compute function are separate strings, so renaming
// one means renaming the other and the text keys with it.
Calculator algorithm(const char *id, const char *icon, quint32 color, QList<CalculatorField> fields, ComputeFn compute,
                     QStringList keywords)
{
    return {.id = QString::fromLatin1(id),
            .category = QStringLiteral("algorithms"),
            .icon = QString::fromLatin1(icon),
            .iconColor = color,
            .combinable = true,
            .fields = std::move(fields),
            .compute = compute,
            .keywords = std::move(keywords)};
}

// The option lists serve both the form fields and the check in answer(), so a new option is
// accepted as soon as it is listed. The branches compare against literals of their own, however,
// and an option without a branch falls into whatever the last else or the starting value gives.
const QList<Value> kYesNo = {"yes", "no"};
const QList<Value> kYesNoUnknown = {"yes", "no", "unknown"};

// ---- ACLS -------------------------------------------------------------------------------------

const QList<Value> kRhythms = {"vf_pvt", "pe_asystole"};
// "2" and "3_plus" are separate choices on the form but lead to the same step.
const QList<Value> kShockCounts = {"0", "1", "2", "3_plus"};

// The rhythm alone decides the non-shockable case, so that result comes without a shock count even
// though the field is marked as required. Only "vf_pvt" goes on to ask for the count. Example:
// "vf_pvt" with "1" gives the label shock_1 and severity critical.
CalculatorResult computeAcls(const ValuesMap &values, const QString &lang)
{
    const QString rhythm = answer(values, "rhythm", kRhythms);
    if (rhythm.isEmpty())
        return askFor("acls", "missing_rhythm", lang);
    if (rhythm == u"pe_asystole") {
        return {.value = resultText("acls", "action_step", lang), .unit = {},
                .label = resultText("acls", "no_shock", lang), .severity = SevClass::critical,
                .interpretation = resultText("acls", "nonshockable_guardrail", lang)};
    }
    const QString shocks = answer(values, "shock_count", kShockCounts);
    if (shocks.isEmpty())
        return askFor("acls", "missing_shock_count", lang);
    // The last case takes both "2" and "3_plus"; no other text can arrive here because answer()
    // has already limited the value to the four options.
    const char *step = shocks == u"0" ? "shock_0" : shocks == u"1" ? "shock_1" : "shock_2_plus";
    return {.value = resultText("acls", "action_step", lang), .unit = {}, .label = resultText("acls", step, lang),
            .severity = SevClass::critical, .interpretation = resultText("acls", "shockable_guardrail", lang)};
}

// ---- Hyperkalemia -----------------------------------------------------------------------------

const QList<Value> kPotassiumBands = {"mild", "mod", "severe"};

// Both answers are needed before either one counts: "severe" without an ECG answer still returns
// the request to complete the inputs.
CalculatorResult computeHyperkalemia(const ValuesMap &values, const QString &lang)
{
    const QString level = answer(values, "k_level", kPotassiumBands);
    const QString ecg = answer(values, "ecg_changes", kYesNo);
    if (level.isEmpty() || ecg.isEmpty())
        return completeInputs("hyperkalemia", lang);

    const char *branch = "mild";
    SevClass severity = SevClass::low;
    // This test comes first because ECG changes outrank the potassium band: "mild" with "yes" is
    // an emergency with severity critical, not the mild branch. Only without ECG changes does the
    // band decide between mild and mod.
    if (ecg == u"yes" || level == u"severe") {
        branch = "emergency";
        severity = SevClass::critical;
    } else if (level == u"mod") {
        branch = "mod";
        severity = SevClass::high;
    }
    // The branch name selects two texts, so a new branch needs both: "mod" reads "mod" for the
    // label and "mod_guardrail" for the interpretation. The temporary QByteArray lives until the
    // end of the full expression, which keeps the pointer from constData() valid during the call.
    return {.value = resultText("hyperkalemia", "action_priorities", lang), .unit = {},
            .label = resultText("hyperkalemia", branch, lang), .severity = severity,
            .interpretation = resultText("hyperkalemia", (QByteArray(branch) + "_guardrail").constData(), lang)};
}

// ---- Anaphylaxis ------------------------------------------------------------------------------

const QList<Value> kOnsets = {"acute", "not_acute"};
const QList<Value> kExposures = {"none_unclear", "likely", "known"};

// All six answers are required, so a "no" has to be given explicitly; an unanswered organ system
// is not counted as unaffected.
CalculatorResult computeAnaphylaxis(const ValuesMap &values, const QString &lang)
{
    const QString onset = answer(values, "symptom_onset", kOnsets);
    const QString skinAnswer = answer(values, "skin_mucosa", kYesNo);
    const QString respAnswer = answer(values, "respiratory_laryngeal", kYesNo);
    const QString cvAnswer = answer(values, "cardiovascular", kYesNo);
    const QString giAnswer = answer(values, "severe_gi", kYesNo);
    const QString exposure = answer(values, "allergen_exposure", kExposures);
    if (onset.isEmpty() || skinAnswer.isEmpty() || respAnswer.isEmpty() || cvAnswer.isEmpty() || giAnswer.isEmpty()
        || exposure.isEmpty())
        return askFor("anaphylaxis", "missing_info", lang);

    const bool acute = onset == u"acute";
    const bool skin = skinAnswer == u"yes";
    const bool resp = respAnswer == u"yes";
    const bool cv = cvAnswer == u"yes";
    const bool gi = giAnswer == u"yes";
    // A known exposure also counts as likely, so the rules that ask for a likely one need not test
    // both.
    const bool likely = exposure == u"likely" || exposure == u"known";
    const bool known = exposure == u"known";
    // The number of affected systems, 0 to 4.
    const int involved = int(skin) + int(resp) + int(cv) + int(gi);

    // Three separate ways to meet the criteria, each needing an acute onset. Skin with one other
    // system is enough whatever the exposure. Without skin, a likely exposure needs two systems,
    // such as respiratory and gastrointestinal. A known exposure needs just one, but it must be
    // respiratory or cardiovascular.
    const bool criteriaMet = (acute && skin && (resp || cv || gi)) || (acute && likely && involved >= 2)
                             || (acute && known && (resp || cv));
    // Respiratory or cardiovascular signs count here even when the onset is not acute, unlike in
    // the criteria above. A known exposure with only severe gastrointestinal signs lands here too,
    // as one system is too few for the criteria.
    const bool highRisk = resp || cv || (acute && involved >= 2) || (acute && known && gi);

    // The criteria are tested before high risk because both can hold at once. The label and the
    // severity use the same order of tests and must be changed together. Example: acute,
    // respiratory only, exposure "none_unclear" gives high_risk and high; acute, skin only,
    // exposure "known" gives mild and low.
    const char *branch = criteriaMet ? "acute" : highRisk ? "high_risk" : "mild";
    const SevClass severity = criteriaMet ? SevClass::critical : highRisk ? SevClass::high : SevClass::low;
    return {.value = resultText("anaphylaxis", "plan", lang), .unit = {},
            .label = resultText("anaphylaxis", branch, lang), .severity = severity, .interpretation = {}};
}

// ---- Status epilepticus -----------------------------------------------------------------------

CalculatorResult computeStatusEpilepticus(const ValuesMap &values, const QString &lang)
{
    // The questions are read in stages, and each request names only the next missing answer. A
    // "no" here ends the computation, so the access question is not needed for it.
    const QString seizing = answer(values, "seizing_5min", kYesNo);
    if (seizing.isEmpty())
        return askFor("status_epilepticus", "missing_initial", lang);
    if (seizing == u"no") {
        // The value is "---" here although the question was answered, so that text alone does not
        // mean a missing input. The label and severity low tell this result apart from the one
        // askFor() builds.
        return {.value = kNoAnswer, .unit = {}, .label = resultText("status_epilepticus", "under_5min", lang),
                .severity = SevClass::low,
                .interpretation = resultText("status_epilepticus", "not_yet_se_guardrail", lang)};
    }
    const QString access = answer(values, "iv_access", kYesNo);
    if (access.isEmpty())
        return askFor("status_epilepticus", "missing_access", lang);

    // The first step depends only on the access answer; the response to treatment adds to it below
    // but does not replace it.
    const QString step = resultText("status_epilepticus", access == u"yes" ? "step1_iv" : "step1_im", lang);
    const QString response = answerOrUnknown(values, "seizure_stopped_t1", kYesNoUnknown);
    QString followUp;
    // These starting values stand for a response that is unknown or not given: no follow-up,
    // severity critical and the ongoing guardrail.
    SevClass severity = SevClass::critical;
    const char *guardrail = "ongoing_guardrail";
    if (response == u"yes") {
        followUp = resultText("status_epilepticus", "controlled", lang);
        severity = SevClass::mod;
        guardrail = "controlled_guardrail";
    } else if (response == u"no") {
        // Severity stays critical here; only the follow-up and the guardrail differ from the
        // unknown case. With access "yes" the label becomes the step1_iv text, an empty line, then
        // the refractory text after the arrow.
        followUp = resultText("status_epilepticus", "refractory", lang);
        guardrail = "refractory_guardrail";
    }
    return {.value = resultText("status_epilepticus", "action_step", lang), .unit = {},
            .label = withFollowUp(step, followUp), .severity = severity,
            .interpretation = resultText("status_epilepticus", guardrail, lang)};
}

// ---- Asthma exacerbation ----------------------------------------------------------------------

const QList<Value> kAsthmaSeverities = {"mild_mod", "severe", "life_threat"};
const QList<Value> kResponses = {"good", "poor", "unknown"};

// The severity answer picks a row of texts and severities, and the optional one-hour response
// picks the entry within it. Example: "severe" with "poor" gives severe_initial followed by
// severe_poor, with severity critical; without a response it gives severe_initial alone, with
// severity high.
CalculatorResult computeAsthma(const ValuesMap &values, const QString &lang)
{
    const QString severityAnswer = answer(values, "severity", kAsthmaSeverities);
    if (severityAnswer.isEmpty())
        return askFor("asthma_algo", "missing_sev", lang);
    const QString response = answerOrUnknown(values, "response_1h", kResponses);
    const bool good = response == u"good";
    const bool poor = response == u"poor";

    // Per severity: the first step, the follow-ups and the severities for good, poor and pending.
    struct Path
    {
        // These are key names, not finished texts. They are resolved with the language of the
        // call, which is why the rows below can be static and shared by all languages.
        const char *first, *good, *poor;
        SevClass onGood, onPoor, pending;
    };
    static const Path kMildMod{"mild_mod_initial", "mild_mod_good", "mild_mod_poor", SevClass::low, SevClass::high,
                               SevClass::mod};
    static const Path kSevere{"severe_initial", "severe_good", "severe_poor", SevClass::mod, SevClass::critical,
                              SevClass::high};
    // All three outcomes are critical, so a good response does not lower the severity of this row.
    static const Path kLifeThreat{"life_threat_initial", "life_threat_good", "life_threat_poor", SevClass::critical,
                                  SevClass::critical, SevClass::critical};
    // The last case can only be "life_threat", because answer() has ruled out other texts.
    const Path &path = severityAnswer == u"mild_mod" ? kMildMod : severityAnswer == u"severe" ? kSevere : kLifeThreat;

    // Stays empty while the response is unknown, and withFollowUp() then returns the first step
    // without an arrow.
    const QString followUp = good ? resultText("asthma_algo", path.good, lang)
                             : poor ? resultText("asthma_algo", path.poor, lang)
                                    : QString();
    // Only the mild to moderate row with a good response changes the value text; a good response
    // in the severe row keeps "action_step".
    const bool dischargeReview = severityAnswer == u"mild_mod" && good;
    return {.value = resultText("asthma_algo", dischargeReview ? "action_disposition_review" : "action_step", lang),
            .unit = {},
            .label = withFollowUp(resultText("asthma_algo", path.first, lang), followUp),
            .severity = good ? path.onGood : poor ? path.onPoor : path.pending,
            .interpretation = resultText("asthma_algo", response == u"unknown" ? "reassess_needed" : "disposition_guardrail",
                                         lang)};
}

// ---- Opioid toxicity --------------------------------------------------------------------------

const QList<Value> kConsciousness = {"alert", "reduced", "unresponsive"};
const QList<Value> kBreathing = {"normal", "slow", "apnea"};

// The access answer is required even where the outcome does not use it: "alert" and "normal" give
// the mild branch with either answer, but leaving access open returns the request.
CalculatorResult computeOpioidToxicity(const ValuesMap &values, const QString &lang)
{
    const QString consciousness = answer(values, "consciousness", kConsciousness);
    const QString breathing = answer(values, "breathing", kBreathing);
    const QString access = answer(values, "iv_access", kYesNo);
    if (consciousness.isEmpty() || breathing.isEmpty() || access.isEmpty())
        return askFor("opioid_toxicity", "missing_info", lang);

    const bool iv = access == u"yes";
    // The mildest branch starts at mod, not low, so no complete set of answers gives a severity
    // below mod.
    const char *branch = "mild";
    SevClass severity = SevClass::mod;
    // The worse of the two signs decides, so the gravest pair is tested first. "unresponsive" with
    // "normal" breathing takes the apnea branch, and "alert" with "slow" takes the slow one.
    // Access then only chooses between the _iv and _im texts and leaves the severity alone.
    if (breathing == u"apnea" || consciousness == u"unresponsive") {
        branch = iv ? "apnea_iv" : "apnea_im";
        severity = SevClass::critical;
    } else if (breathing == u"slow" || consciousness == u"reduced") {
        branch = iv ? "slow_iv" : "slow_im";
        severity = SevClass::high;
    }
    return {.value = resultText("opioid_toxicity", "action_step", lang), .unit = {},
            .label = resultText("opioid_toxicity", branch, lang), .severity = severity, .interpretation = {}};
}

// ---- Cannabis toxicity ------------------------------------------------------------------------

const QList<Value> kCannabisSeverities = {"mild", "moderate", "severe"};

// All four answers are needed before a branch is chosen; one gap gives the request to complete the
// inputs, whatever the others say.
CalculatorResult computeCannabisToxicity(const ValuesMap &values, const QString &lang)
{
    const QString severityAnswer = answer(values, "severity", kCannabisSeverities);
    const QString psychosis = answer(values, "psychosis", kYesNo);
    const QString hyperemesis = answer(values, "hyperemesis", kYesNo);
    const QString synthetic = answer(values, "synthetic", kYesNo);
    if (severityAnswer.isEmpty() || psychosis.isEmpty() || hyperemesis.isEmpty() || synthetic.isEmpty())
        return completeInputs("cannabis_toxicity", lang);

    const char *branch = "mild";
    SevClass severity = SevClass::low;
    // The order of the tests is the order of precedence. Psychosis or a synthetic product lifts
    // even a "mild" answer to the severe branch with severity high. Hyperemesis comes next and
    // hides "moderate": the two together show the hyperemesis texts, with severity mod either way.
    if (severityAnswer == u"severe" || psychosis == u"yes" || synthetic == u"yes") {
        branch = "severe";
        severity = SevClass::high;
    } else if (hyperemesis == u"yes") {
        branch = "hyperemesis";
        severity = SevClass::mod;
    } else if (severityAnswer == u"moderate") {
        branch = "moderate";
        severity = SevClass::mod;
    }
    // Each branch needs two texts, such as "hyperemesis" and "hyperemesis_guardrail".
    return {.value = resultText("cannabis_toxicity", "action_step", lang), .unit = {},
            .label = resultText("cannabis_toxicity", branch, lang), .severity = severity,
            .interpretation = resultText("cannabis_toxicity", (QByteArray(branch) + "_guardrail").constData(), lang)};
}

} // namespace

const Calculator *aclsAlgorithm()
{
    // Built on the first call and kept until the program ends, so callers get the same pointer
    // each time and must not delete it. The option lists are globals of this file and are copied
    // in at that moment, so the first call has to come after they are initialised; a call from
    // another file's static initialiser could come too early. The same holds for the functions
    // below.
    static const Calculator kCalculator = algorithm(
        "acls", "monitor_heart", 0xFFC0392B,
        {selectField(QStringLiteral("rhythm"), true, kRhythms),
         selectField(QStringLiteral("shock_count"), true, kShockCounts)},
        computeAcls,
        {"kardiyopulmoner resüsitasyon", "KPR", "CPR", "kardiyak arrest", "advanced cardiac life", "kalp durması",
         "Reanimation", "Herzstillstand", "erweiterte Lebensrettung", "kalp masajı"});
    return &kCalculator;
}

const Calculator *hyperkalemiaAlgorithm()
{
    // The field keys must match the keys read in computeHyperkalemia(). A key that differs would
    // leave the answer empty, and the result would stay at the request for inputs.
    static const Calculator kCalculator = algorithm(
        "hyperkalemia", "water_drop", 0xFFD35400,
        {selectField(QStringLiteral("k_level"), true, kPotassiumBands),
         selectField(QStringLiteral("ecg_changes"), true, kYesNo)},
        computeHyperkalemia,
        {"potasyum", "potassium", "kalium", "t sivrileşmesi", "peaked t", "t wave", "t dalgası", "ekg", "ecg",
         "hiperkalemi", "hyperkalemia", "hyperkalaemia", "Hyperkaliämie", "Kalium", "T-Wellen-Zacken",
         "yüksek potasyum"});
    return &kCalculator;
}

const Calculator *anaphylaxisAlgorithm()
{
    // A field added here has no effect until computeAnaphylaxis() reads it, and the check for
    // missing answers has to include it if it is required.
    static const Calculator kCalculator = algorithm(
        "anaphylaxis", "personal_injury", 0xFF8E44AD,
        {selectField(QStringLiteral("symptom_onset"), true, kOnsets),
         selectField(QStringLiteral("skin_mucosa"), true, kYesNo),
         selectField(QStringLiteral("respiratory_laryngeal"), true, kYesNo),
         selectField(QStringLiteral("cardiovascular"), true, kYesNo),
         selectField(QStringLiteral("severe_gi"), true, kYesNo),
         selectField(QStringLiteral("allergen_exposure"), true, kExposures)},
        computeAnaphylaxis,
        {"anafilaksi", "alerji", "adrenalin", "epinefrin", "alerjik reaksiyon", "allergy", "Anaphylaxie", "Allergie",
         "Epinephrin", "alerjik şok"});
    return &kCalculator;
}

const Calculator *statusEpilepticusAlgorithm()
{
    // The last field is the one passed false, matching its reading through answerOrUnknown().
    // "iv_access" is also a field of the opioid aid with the same yes and no options, so a value
    // copied from one counts as an answer in the other.
    static const Calculator kCalculator = algorithm(
        "status_epilepticus", "bolt", 0xFF8E44AD,
        {selectField(QStringLiteral("seizing_5min"), true, kYesNo),
         selectField(QStringLiteral("iv_access"), true, kYesNo),
         selectField(QStringLiteral("seizure_stopped_t1"), false, kYesNoUnknown)},
        computeStatusEpilepticus,
        {"status epileptikus", "epilepsi", "nöbet", "seizure", "konvülsiyon", "status", "Status epilepticus",
         "Krampfanfall", "nöbet tedavisi", "epileptik"});
    return &kCalculator;
}

const Calculator *asthmaAlgorithm()
{
    // "severity" is also a field key of the cannabis aid, with different options. A copied
    // "severe" is valid in both, while "moderate" is not offered here and counts as unanswered.
    static const Calculator kCalculator = algorithm(
        "asthma_algo", "air", 0xFF2ECC71,
        {selectField(QStringLiteral("severity"), true, kAsthmaSeverities),
         selectField(QStringLiteral("response_1h"), false, kResponses)},
        computeAsthma,
        {"astım", "bronkospazm", "akut astım", "asthma attack", "bronkodilatatör", "nefes darlığı", "Asthmaanfall",
         "Bronchospasmus", "SABA", "akut astım tedavisi"});
    return &kCalculator;
}

const Calculator *opioidToxicityAlgorithm()
{
    // The option lists for consciousness and breathing have no "unknown", so a sign that cannot be
    // judged leaves the result at the request.
    static const Calculator kCalculator = algorithm(
        "opioid_toxicity", "medication_liquid", 0xFF6C3483,
        {selectField(QStringLiteral("consciousness"), true, kConsciousness),
         selectField(QStringLiteral("breathing"), true, kBreathing),
         selectField(QStringLiteral("iv_access"), true, kYesNo)},
        computeOpioidToxicity,
        {"opioid zehirlenmesi", "morfin zehirlenmesi", "nalokson", "naloxone", "opioid overdose", "morphine overdose",
         "eroin", "heroin", "narkotik", "narcotic", "solunum depresyonu", "respiratory depression", "miozis",
         "bilinç kaybı", "opioid toxicity", "opioid intoxication", "Opioidvergiftung", "Naloxon", "Atemdepression"});
    return &kCalculator;
}

const Calculator *cannabisToxicityAlgorithm()
{
    // The options are "mild", "moderate" and "severe"; the "mild_mod" and "life_threat" of the
    // asthma aid are rejected under the same key.
    static const Calculator kCalculator = algorithm(
        "cannabis_toxicity", "spa_outlined", 0xFF27AE60,
        {selectField(QStringLiteral("severity"), true, kCannabisSeverities),
         selectField(QStringLiteral("psychosis"), true, kYesNo),
         selectField(QStringLiteral("hyperemesis"), true, kYesNo),
         selectField(QStringLiteral("synthetic"), true, kYesNo)},
        computeCannabisToxicity,
        {"esrar zehirlenmesi", "cannabis toxicity", "marihuana", "marijuana", "THC", "kannabis", "cannabis intoxication",
         "esrar", "marijuana intoxication", "panik atak uyuşturucu", "cannabis hyperemesis", "kannabinoid",
         "Cannabisvergiftung", "Cannabis-Intoxikation", "Marihuana"});
    return &kCalculator;
}

} // namespace clinova
