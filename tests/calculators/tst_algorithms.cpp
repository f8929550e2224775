/*
 * Checks the stepwise emergency algorithms in three ways: how they are defined, which branch a set
 * of answers leads to, and what the texts say. A branch row names result keys, which `expected`
 * turns into text in the row's language, so those rows test the choice of a text and not its
 * wording. The wording itself is held by a few English literals and by a pass over the languages.
 * Data flows from a values map through the calculator to a result, which the shared helpers
 * compare with the current row.
 */
#include "calculators/all_calculators.h"
#include "calculators/categories/algorithms.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {
// Shown as the value while the answers do not yet lead to a step. `expected` passes it through, as
// it is not a result key.
const QString kNoAnswer = QStringLiteral("---");

// "" -> empty; "---" -> itself; "a" -> text of a; "a>b" -> text of a, an empty line, "▶ " and text of b.
QString expected(const QString &calcId, const QString &keys, const QString &lang)
{
    // An empty string means the row expects no text at all, so it must not be looked up as a key.
    if (keys.isEmpty() || keys == kNoAnswer)
        return keys;
    // Splitting a non-empty text gives at least one part, so `parts[0]` is valid.
    // "step1_iv>controlled" gives two parts; a third would be ignored, and a key must not itself
    // contain ">".
    const QStringList parts = keys.split(QLatin1Char('>'));
    QString result = resultText(calcId, parts[0], lang);
    if (parts.size() > 1)
        result += QStringLiteral("\n\n▶ ") + resultText(calcId, parts[1], lang);
    return result;
}

// A branch row: the value, label and interpretation as `expected` reads them; algorithms show no unit.
void addBranchRow(const char *name, const QString &id, const ValuesMap &values, const QString &lang,
                  const QString &value, SevClass severity, const QString &label, const QString &interpretation)
{
    // Value, label and interpretation are resolved for the same calculator and language as the
    // computation. That matters because a key such as "action_step" has its own text in each
    // calculator.
    addResultRow(name, id, values, lang, expected(id, value, lang), QString(), severity, expected(id, label, lang),
                 expected(id, interpretation, lang));
}

// Fills in all six answers, so rows built with it get past the missing-information branch. The
// arguments are plain texts in the order of the signature; swapping two "yes"/"no" answers would
// compile and silently test another rule.
ValuesMap anaphylaxis(const char *onset, const char *skin, const char *resp, const char *cv, const char *gi,
                      const char *exposure)
{
    return vals({{"symptom_onset", onset}, {"skin_mucosa", skin}, {"respiratory_laryngeal", resp},
                 {"cardiovascular", cv}, {"severe_gi", gi}, {"allergen_exposure", exposure}});
}

// Fills in all four answers, so a "missing info" result from such a row can only come from an
// answer the algorithm does not accept.
ValuesMap cannabis(const char *severity, const char *psychosis, const char *hyperemesis, const char *synthetic)
{
    return vals({{"severity", severity}, {"psychosis", psychosis}, {"hyperemesis", hyperemesis}, {"synthetic", synthetic}});
}
} // namespace

// QtTest runs the private slots as tests and pairs `branches_data` with `branches` by name: the
// first adds the rows, the second runs once for each row. Renaming one without the other breaks
// the pair.
class TestAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    // Compares each definition with a table, then pins the exact questions of a few algorithms.
    // The branch rows depend on these field ids and option texts, so a renamed option should show
    // up here first.
    void definitions()
    {
        struct Expected
        {
            // Points at a definition owned elsewhere; the entries below are aggregates, so the
            // order of these members is the order of their initialisers.
            const Calculator *calculator;
            const char *id, *icon;
            quint32 color;
            int keywordCount;
        };
        for (const Expected &e : {Expected{aclsAlgorithm(), "acls", "monitor_heart", 0xFFC0392B, 10},
                                  Expected{hyperkalemiaAlgorithm(), "hyperkalemia", "water_drop", 0xFFD35400, 16},
                                  Expected{anaphylaxisAlgorithm(), "anaphylaxis", "personal_injury", 0xFF8E44AD, 10},
                                  Expected{statusEpilepticusAlgorithm(), "status_epilepticus", "bolt", 0xFF8E44AD, 10},
                                  Expected{asthmaAlgorithm(), "asthma_algo", "air", 0xFF2ECC71, 10},
                                  Expected{opioidToxicityAlgorithm(), "opioid_toxicity", "medication_liquid", 0xFF6C3483, 19},
                                  Expected{cannabisToxicityAlgorithm(), "cannabis_toxicity", "spa_outlined", 0xFF27AE60, 15}}) {
            // The pointer must be checked before the lines below read through it. The id serves as
            // the message, since a loop has no row name to tell which entry failed.
            QVERIFY2(e.calculator, e.id);
            QCOMPARE(e.calculator->id, QString::fromLatin1(e.id));
            QCOMPARE(e.calculator->category, QStringLiteral("algorithms"));
            QCOMPARE(e.calculator->icon, QString::fromLatin1(e.icon));
            QCOMPARE(e.calculator->iconColor, e.color);
            QVERIFY(e.calculator->combinable);
            QCOMPARE(e.calculator->keywords.size(), e.keywordCount);
            // Being defined is not enough: the calculator must also be found by its id, and the
            // next line reads through the result.
            QVERIFY(findDefinedCalculatorById(e.id));
            QCOMPARE(findDefinedCalculatorById(e.id)->fields, e.calculator->fields);
            // Answers are picked from fixed options, which is why the branch rows can treat a
            // number or an unlisted text as not given.
            for (const CalculatorField &field : e.calculator->fields)
                QCOMPARE(field.type, FieldType::select);
        }
        // Comparing whole lists pins the order of the questions, their required flag and the order
        // of their options.
        QCOMPARE(aclsAlgorithm()->fields,
                 (QList<CalculatorField>{selectField("rhythm", true, {"vf_pvt", "pe_asystole"}),
                                         selectField("shock_count", true, {"0", "1", "2", "3_plus"})}));
        // The last question is optional because its answer exists only after the first step has
        // been given. The algorithm therefore has to give that step without it, as the "se im,
        // pending" row shows.
        QCOMPARE(statusEpilepticusAlgorithm()->fields,
                 (QList<CalculatorField>{selectField("seizing_5min", true, {"yes", "no"}),
                                         selectField("iv_access", true, {"yes", "no"}),
                                         selectField("seizure_stopped_t1", false, {"yes", "no", "unknown"})}));
        // The response after one hour is optional for the same reason; "unknown" is an explicit
        // way of saying that it is still pending.
        QCOMPARE(asthmaAlgorithm()->fields,
                 (QList<CalculatorField>{selectField("severity", true, {"mild_mod", "severe", "life_threat"}),
                                         selectField("response_1h", false, {"good", "poor", "unknown"})}));
        // The size is checked first, so that `last()` is not called on an empty list.
        QCOMPARE(anaphylaxisAlgorithm()->fields.size(), 6);
        QCOMPARE(anaphylaxisAlgorithm()->fields.last(),
                 selectField("allergen_exposure", true, {"none_unclear", "likely", "known"}));
        QCOMPARE(opioidToxicityAlgorithm()->fields.first(),
                 selectField("consciousness", true, {"alert", "reduced", "unresponsive"}));
        QCOMPARE(cannabisToxicityAlgorithm()->fields.first(), selectField("severity", true, {"mild", "moderate", "severe"}));
        // The search keywords include Turkish terms, and this one closes the list.
        QCOMPARE(hyperkalemiaAlgorithm()->keywords.last(), QStringLiteral("yüksek potasyum"));
        QCOMPARE(aclsAlgorithm(), aclsAlgorithm()); // one definition, built once
    }

    // One row for each path through an algorithm, with the language varied among the rows so that
    // German and Turkish texts are looked up too. Severity is given directly and the texts by key.
    void branches_data()
    {
        // QtTest needs the columns before the first row is added.
        addResultColumns();
        // Value: "---" or a result key; label: a result key, "first>followUp", or empty.

        // ACLS
        addBranchRow("acls nothing", "acls", ValuesMap(), "en", kNoAnswer, SevClass::info, "", "missing_rhythm");
        // A nonshockable rhythm leads to a step without a shock count, although the definition
        // marks that question as required.
        addBranchRow("acls asystole without shocks", "acls", vals({{"rhythm", "pe_asystole"}}), "en", "action_step",
            SevClass::critical, "no_shock", "nonshockable_guardrail");
        // A shockable rhythm cannot be answered without the count, so the value stays "---" and
        // the interpretation asks for it.
        addBranchRow("acls vf without shock count", "acls", vals({{"rhythm", "vf_pvt"}}), "de", kNoAnswer,
            SevClass::info, "", "missing_shock_count");
        // "0" is a real answer and must not be confused with a missing one: it gives the step
        // before the first shock.
        addBranchRow("acls vf 0", "acls", vals({{"rhythm", "vf_pvt"}, {"shock_count", "0"}}), "en", "action_step",
            SevClass::critical, "shock_0", "shockable_guardrail");
        addBranchRow("acls vf 1 tr", "acls", vals({{"rhythm", "vf_pvt"}, {"shock_count", "1"}}), "tr", "action_step",
            SevClass::critical, "shock_1", "shockable_guardrail");
        // "2" and "3_plus" share one text, so this row and the next expect the same key.
        addBranchRow("acls vf 2", "acls", vals({{"rhythm", "vf_pvt"}, {"shock_count", "2"}}), "en", "action_step",
            SevClass::critical, "shock_2_plus", "shockable_guardrail");
        addBranchRow("acls vf 3 plus", "acls", vals({{"rhythm", "vf_pvt"}, {"shock_count", "3_plus"}}), "en",
            "action_step", SevClass::critical, "shock_2_plus", "shockable_guardrail");
        // Answers that are not one of the question's option texts count as not given.
        addBranchRow("acls shock count as a number", "acls", vals({{"rhythm", "vf_pvt"}, {"shock_count", 2}}), "en",
            kNoAnswer, SevClass::info, "", "missing_shock_count");
        addBranchRow("acls rhythm as a bool", "acls", vals({{"rhythm", true}}), "en", kNoAnswer, SevClass::info, "",
            "missing_rhythm");
        addBranchRow("acls unknown rhythm text", "acls", vals({{"rhythm", "sinus"}}), "en", kNoAnswer, SevClass::info,
            "", "missing_rhythm");

        // Hyperkalemia
        addBranchRow("hyperkalemia missing ecg", "hyperkalemia", vals({{"k_level", "severe"}}), "en", kNoAnswer,
            SevClass::mod, "complete_inputs", "missing_info");
        // ECG changes outrank the potassium level: even "mild" becomes an emergency.
        addBranchRow("hyperkalemia mild with ecg changes", "hyperkalemia",
            vals({{"k_level", "mild"}, {"ecg_changes", "yes"}}), "en", "action_priorities", SevClass::critical,
            "emergency", "emergency_guardrail");
        // The other way into the emergency branch: a severe level is enough with a normal ECG.
        addBranchRow("hyperkalemia severe, normal ecg de", "hyperkalemia",
            vals({{"k_level", "severe"}, {"ecg_changes", "no"}}), "de", "action_priorities", SevClass::critical,
            "emergency", "emergency_guardrail");
        // Without ECG changes the level decides, giving high severity for "mod" and low for
        // "mild".
        addBranchRow("hyperkalemia moderate", "hyperkalemia", vals({{"k_level", "mod"}, {"ecg_changes", "no"}}), "en",
            "action_priorities", SevClass::high, "mod", "mod_guardrail");
        addBranchRow("hyperkalemia mild tr", "hyperkalemia", vals({{"k_level", "mild"}, {"ecg_changes", "no"}}), "tr",
            "action_priorities", SevClass::low, "mild", "mild_guardrail");

        // Anaphylaxis: (a) acute+skin+(resp|cv|gi); (b) acute+likely+>=2 systems; (c) acute+known+(resp|cv)
        addBranchRow("anaphylaxis missing", "anaphylaxis", vals({{"symptom_onset", "acute"}}), "en", kNoAnswer,
            SevClass::info, "", "missing_info");
        // Skin signs alone, even with acute onset, do not meet rule (a), which also wants a second
        // system.
        addBranchRow("anaphylaxis acute skin only", "anaphylaxis",
            anaphylaxis("acute", "yes", "no", "no", "no", "none_unclear"), "en", "plan", SevClass::low, "mild", "");
        // The gut is the second system here. The unclear exposure shows that rule (a) does not ask
        // about the allergen.
        addBranchRow("anaphylaxis rule a", "anaphylaxis",
            anaphylaxis("acute", "yes", "no", "no", "yes", "none_unclear"), "en", "plan", SevClass::critical, "acute",
            "");
        // No skin signs, so rule (a) is out; circulation and gut make the two systems that rule
        // (b) needs with a likely exposure.
        addBranchRow("anaphylaxis rule b", "anaphylaxis", anaphylaxis("acute", "no", "no", "yes", "yes", "likely"),
            "de", "plan", SevClass::critical, "acute", "");
        // A single system is enough when the allergen is known, provided it is the airway or the
        // circulation.
        addBranchRow("anaphylaxis rule c", "anaphylaxis", anaphylaxis("acute", "no", "yes", "no", "no", "known"), "en",
            "plan", SevClass::critical, "acute", "");
        // The gut does not count for rule (c), and one system is too few for rule (b). The result
        // is still "high_risk" and not "mild".
        addBranchRow("anaphylaxis known allergen, gi only", "anaphylaxis",
            anaphylaxis("acute", "no", "no", "no", "yes", "known"), "en", "plan", SevClass::high, "high_risk", "");
        // All three rules need an acute onset, so skin and airway signs with a known allergen stop
        // at "high_risk".
        addBranchRow("anaphylaxis not acute, respiratory tr", "anaphylaxis",
            anaphylaxis("not_acute", "yes", "yes", "no", "no", "known"), "tr", "plan", SevClass::high, "high_risk", "");
        // Differs from the rule (b) row only in the exposure: "none_unclear" instead of "likely"
        // lowers the result from critical to high.
        addBranchRow("anaphylaxis acute two systems, unclear exposure", "anaphylaxis",
            anaphylaxis("acute", "no", "no", "yes", "yes",
                                                                                                "none_unclear"),
            "en", "plan", SevClass::high, "high_risk", "");
        addBranchRow("anaphylaxis nothing present", "anaphylaxis",
            anaphylaxis("not_acute", "no", "no", "no", "no", "none_unclear"), "en", "plan", SevClass::low, "mild", "");

        // Status epilepticus
        addBranchRow("se nothing", "status_epilepticus", ValuesMap(), "en", kNoAnswer, SevClass::info, "",
            "missing_initial");
        // A "no" ends the path before the access question. The label already carries advice while
        // the value stays "---", so the two do not go empty together.
        addBranchRow("se under 5 minutes", "status_epilepticus", vals({{"seizing_5min", "no"}}), "en", kNoAnswer,
            SevClass::low, "under_5min", "not_yet_se_guardrail");
        // Once the seizure has lasted five minutes, the route has to be known before a drug step
        // can be named.
        addBranchRow("se missing access", "status_epilepticus", vals({{"seizing_5min", "yes"}}), "en", kNoAnswer,
            SevClass::info, "", "missing_access");
        addBranchRow("se im, pending", "status_epilepticus", vals({{"seizing_5min", "yes"}, {"iv_access", "no"}}), "en",
            "action_step", SevClass::critical, "step1_im", "ongoing_guardrail");
        // Choosing "unknown" gives the same guardrail as leaving the question out in the row
        // above; only the route differs.
        addBranchRow("se iv, pending chosen de", "status_epilepticus",
            vals({{"seizing_5min", "yes"}, {"iv_access", "yes"},
                                                                   {"seizure_stopped_t1", "unknown"}}),
            "de", "action_step", SevClass::critical, "step1_iv", "ongoing_guardrail");
        // The label keeps the first step and appends the follow-up, so the reader sees both.
        // Severity falls from critical to moderate once the seizure has stopped.
        addBranchRow("se iv, stopped", "status_epilepticus",
            vals({{"seizing_5min", "yes"}, {"iv_access", "yes"},
                                                         {"seizure_stopped_t1", "yes"}}),
            "en", "action_step", SevClass::mod, "step1_iv>controlled", "controlled_guardrail");
        // A continuing seizure appends the next step and stays critical.
        addBranchRow("se im, continuing tr", "status_epilepticus",
            vals({{"seizing_5min", "yes"}, {"iv_access", "no"},
                                                               {"seizure_stopped_t1", "no"}}),
            "tr", "action_step", SevClass::critical, "step1_im>refractory", "refractory_guardrail");
        // The number 1 is not one of the option texts, so the response counts as still pending and
        // not as "yes".
        addBranchRow("se response not an option", "status_epilepticus",
            vals({{"seizing_5min", "yes"}, {"iv_access", "no"},
                                                                     {"seizure_stopped_t1", 1}}),
            "en", "action_step", SevClass::critical, "step1_im", "ongoing_guardrail");

        // Asthma
        addBranchRow("asthma nothing", "asthma_algo", ValuesMap(), "en", kNoAnswer, SevClass::info, "", "missing_sev");
        // Without a response the first treatment is shown and the interpretation asks for a
        // reassessment.
        addBranchRow("asthma mild pending", "asthma_algo", vals({{"severity", "mild_mod"}}), "en", "action_step",
            SevClass::mod, "mild_mod_initial", "reassess_needed");
        // The one asthma row with a different value key: a mild attack that responds well moves on
        // to the disposition review.
        addBranchRow("asthma mild good", "asthma_algo", vals({{"severity", "mild_mod"}, {"response_1h", "good"}}), "en",
            "action_disposition_review", SevClass::low, "mild_mod_initial>mild_mod_good", "disposition_guardrail");
        // A poor response raises the severity above that of the pending state, from moderate to
        // high.
        addBranchRow("asthma mild poor", "asthma_algo", vals({{"severity", "mild_mod"}, {"response_1h", "poor"}}), "en",
            "action_step", SevClass::high, "mild_mod_initial>mild_mod_poor", "disposition_guardrail");
        addBranchRow("asthma severe pending de", "asthma_algo",
            vals({{"severity", "severe"}, {"response_1h", "unknown"}}), "de", "action_step", SevClass::high,
            "severe_initial", "reassess_needed");
        // A good response lowers a severe attack from high to moderate, not to low as in the mild
        // case.
        addBranchRow("asthma severe good", "asthma_algo", vals({{"severity", "severe"}, {"response_1h", "good"}}), "en",
            "action_step", SevClass::mod, "severe_initial>severe_good", "disposition_guardrail");
        addBranchRow("asthma severe poor", "asthma_algo", vals({{"severity", "severe"}, {"response_1h", "poor"}}), "en",
            "action_step", SevClass::critical, "severe_initial>severe_poor", "disposition_guardrail");
        addBranchRow("asthma life-threatening pending", "asthma_algo", vals({{"severity", "life_threat"}}), "en",
            "action_step", SevClass::critical, "life_threat_initial", "reassess_needed");
        // Improvement must not lower this severity: the follow-up text changes, the critical class
        // does not.
        addBranchRow("asthma life-threatening good stays critical tr", "asthma_algo",
            vals({{"severity", "life_threat"},
                                                                                         {"response_1h", "good"}}),
            "tr", "action_step", SevClass::critical, "life_threat_initial>life_threat_good", "disposition_guardrail");
        addBranchRow("asthma life-threatening poor", "asthma_algo",
            vals({{"severity", "life_threat"}, {"response_1h", "poor"}}), "en", "action_step", SevClass::critical,
            "life_threat_initial>life_threat_poor", "disposition_guardrail");
        // A cannabis severity copied in by the combined assessment is not an asthma severity.
        addBranchRow("asthma foreign severity", "asthma_algo", vals({{"severity", "moderate"}}), "en", kNoAnswer,
            SevClass::info, "", "missing_sev");

        // Opioid toxicity
        addBranchRow("opioid missing", "opioid_toxicity", vals({{"consciousness", "alert"}, {"breathing", "normal"}}),
            "en", kNoAnswer, SevClass::info, "", "missing_info");
        // Apnea decides alone, although the patient is entered as alert.
        addBranchRow("opioid apnea iv", "opioid_toxicity",
            vals({{"consciousness", "alert"}, {"breathing", "apnea"}, {"iv_access", "yes"}}), "en", "action_step",
            SevClass::critical, "apnea_iv", "");
        // Unresponsiveness decides alone too, although breathing is normal. The access answer only
        // picks the "_iv" or "_im" form of the text.
        addBranchRow("opioid unresponsive im de", "opioid_toxicity",
            vals({{"consciousness", "unresponsive"}, {"breathing", "normal"},
                                                                    {"iv_access", "no"}}),
            "de", "action_step", SevClass::critical, "apnea_im", "");
        addBranchRow("opioid slow iv", "opioid_toxicity",
            vals({{"consciousness", "alert"}, {"breathing", "slow"}, {"iv_access", "yes"}}), "en", "action_step",
            SevClass::high, "slow_iv", "");
        // Reduced consciousness leads to the same branch as slow breathing, so a "slow" key is
        // right here although breathing is normal.
        addBranchRow("opioid reduced im tr", "opioid_toxicity",
            vals({{"consciousness", "reduced"}, {"breathing", "normal"},
                                                               {"iv_access", "no"}}),
            "tr", "action_step", SevClass::high, "slow_im", "");
        // With nothing abnormal entered the severity is still moderate. The access answer has to
        // be given although this branch has no separate text for it.
        addBranchRow("opioid mild is never low", "opioid_toxicity",
            vals({{"consciousness", "alert"}, {"breathing", "normal"},
                                                                   {"iv_access", "no"}}),
            "en", "action_step", SevClass::mod, "mild", "");

        // Cannabis toxicity
        addBranchRow("cannabis missing", "cannabis_toxicity", vals({{"severity", "mild"}}), "en", kNoAnswer,
            SevClass::mod, "complete_inputs", "missing_info");
        addBranchRow("cannabis mild", "cannabis_toxicity", cannabis("mild", "no", "no", "no"), "en", "action_step",
            SevClass::low, "mild", "mild_guardrail");
        // A synthetic product lifts an otherwise mild case to the severe branch, with nothing else
        // abnormal.
        addBranchRow("cannabis mild synthetic", "cannabis_toxicity", cannabis("mild", "no", "no", "yes"), "en",
            "action_step", SevClass::high, "severe", "severe_guardrail");
        addBranchRow("cannabis psychosis de", "cannabis_toxicity", cannabis("moderate", "yes", "no", "no"), "de",
            "action_step", SevClass::high, "severe", "severe_guardrail");
        // Both branches would match, so the order of the tests matters: severe has to be looked at
        // before hyperemesis.
        addBranchRow("cannabis severe outranks hyperemesis", "cannabis_toxicity", cannabis("severe", "no", "yes", "no"),
            "en", "action_step", SevClass::high, "severe", "severe_guardrail");
        // Hyperemesis in turn comes before the plain "mild" branch and raises the severity from
        // low to moderate.
        addBranchRow("cannabis hyperemesis tr", "cannabis_toxicity", cannabis("mild", "no", "yes", "no"), "tr",
            "action_step", SevClass::mod, "hyperemesis", "hyperemesis_guardrail");
        addBranchRow("cannabis moderate", "cannabis_toxicity", cannabis("moderate", "no", "no", "no"), "en",
            "action_step", SevClass::mod, "moderate", "moderate_guardrail");
        // An asthma severity copied in by the combined assessment must not read as a mild intoxication.
        addBranchRow("cannabis foreign severity", "cannabis_toxicity", cannabis("life_threat", "no", "no", "no"), "en",
            kNoAnswer, SevClass::mod, "complete_inputs", "missing_info");
    }
    // The helper hands back a message instead of failing by itself, because a QtTest check returns
    // only from the function it stands in. `value_or` keeps the message expression valid when
    // there is no failure.
    void branches()
    {
        // The interpretation must match in full, as the rows hold the whole text and not a part of
        // it.
        const auto failure = checkResultRow(InterpretationMatch::exact);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    // The branch rows read their expected text from the same source as the calculators, so a
    // damaged text would pass there. These literals would notice it.
    void englishTextsAsWritten()
    {
        const CalculatorResult acls = computeById("acls", vals({{"rhythm", "pe_asystole"}}), "en");
        QCOMPARE(acls.value, QStringLiteral("Quick Sequence Aid"));
        // The drug name carries a link in markdown form, which has to reach the label unchanged.
        QVERIFY(acls.label.startsWith(QStringLiteral("Nonshockable rhythm: give [Epinephrine](drug:epinephrine) 1 mg")));
        const CalculatorResult se = computeById(
            "status_epilepticus", vals({{"seizing_5min", "yes"}, {"iv_access", "yes"}, {"seizure_stopped_t1", "yes"}}), "en");
        QVERIFY(se.label.startsWith(QStringLiteral("STEP 1 (Min 5-20): Give IV lorazepam")));
        // Checks the joint between the two parts as it is shown: the end of the first step, an
        // empty line, then the marked follow-up.
        QVERIFY(se.label.contains(QStringLiteral("escalation.\n\n▶ Clinical seizure stopped:")));
        // "action_step" reads "Management Plan" here but "Quick Sequence Aid" for ACLS, so the key
        // is resolved for each calculator separately.
        QCOMPARE(computeById("opioid_toxicity", vals({{"consciousness", "alert"}, {"breathing", "normal"},
                                                      {"iv_access", "no"}}), "en").value,
                 QStringLiteral("Management Plan"));
        QCOMPARE(computeById("anaphylaxis", vals({}), "en").value, QStringLiteral("---"));
    }

    // Gives one filled-in form for each algorithm, chosen to reach a real step so that there are
    // texts to look at.
    void textsResolveInEveryLanguage()
    {
        // Most algorithms answer an empty form with "---", no step and the question still open; the
        // anaphylaxis and opioid plans have no separate interpretation.
        const Allowances noStepYet = Allow::emptyFormWithoutLabel;
        // For plans that stand wholly in the label; their branch rows expect an empty
        // interpretation as well.
        const Allowances planInLabel = Allow::emptyInterpretation;
        // Allowances stand fourth, so the third member is written as `{}` where they are needed.
        // Hyperkalemia and cannabis take none: their incomplete form already has a label,
        // "complete_inputs".
        const QList<LanguageSample> samples = {
            {"acls", vals({{"rhythm", "vf_pvt"}, {"shock_count", "1"}}), {}, noStepYet},
            {"hyperkalemia", vals({{"k_level", "mod"}, {"ecg_changes", "no"}})},
            {"anaphylaxis", anaphylaxis("acute", "yes", "yes", "no", "no", "likely"), {}, noStepYet | planInLabel},
            {"status_epilepticus", vals({{"seizing_5min", "yes"}, {"iv_access", "no"}, {"seizure_stopped_t1", "no"}}),
             {}, noStepYet},
            {"asthma_algo", vals({{"severity", "severe"}, {"response_1h", "poor"}}), {}, noStepYet},
            {"opioid_toxicity", vals({{"consciousness", "reduced"}, {"breathing", "slow"}, {"iv_access", "yes"}}), {},
             noStepYet | planInLabel},
            {"cannabis_toxicity", cannabis("moderate", "no", "yes", "no")},
        };
        const auto failure = checkSpeaksEveryLanguage(samples);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }
};

// Runs the tests without creating an application object. The generated moc code has to be included
// below, because the `Q_OBJECT` class lives in this source file.
QTEST_APPLESS_MAIN(TestAlgorithms)
#include "tst_algorithms.moc"
