#include "data/all_calculators.h"
#include "data/calculators/algorithms.h"
#include "data/l10n/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using clinova::test::calculatorById;
using clinova::test::computeById;
using clinova::test::vals;

namespace {
const QString kNoAnswer = QStringLiteral("---");

QString text(const QString &calcId, const QString &name, const QString &lang)
{
    return t(QStringLiteral("calcs.%1.results.%2").arg(calcId, name), lang);
}

// "" -> empty; "---" -> itself; "a" -> text of a; "a>b" -> text of a, an empty line, "▶ " and text of b.
QString expected(const QString &calcId, const QString &spec, const QString &lang)
{
    if (spec.isEmpty() || spec == kNoAnswer)
        return spec;
    const QStringList parts = spec.split(QLatin1Char('>'));
    QString result = text(calcId, parts[0], lang);
    if (parts.size() > 1)
        result += QStringLiteral("\n\n▶ ") + text(calcId, parts[1], lang);
    return result;
}

ValuesMap anaphylaxis(const char *onset, const char *skin, const char *resp, const char *cv, const char *gi,
                      const char *exposure)
{
    return vals({{"symptom_onset", onset}, {"skin_mucosa", skin}, {"respiratory_laryngeal", resp},
                 {"cardiovascular", cv}, {"severe_gi", gi}, {"allergen_exposure", exposure}});
}

ValuesMap cannabis(const char *severity, const char *psychosis, const char *hyperemesis, const char *synthetic)
{
    return vals({{"severity", severity}, {"psychosis", psychosis}, {"hyperemesis", hyperemesis}, {"synthetic", synthetic}});
}
} // namespace

class TestAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void definitions()
    {
        struct Expected
        {
            const Calculator *calculator;
            const char *id, *icon;
            quint32 color;
            int keywordCount;
        };
        for (const Expected &e : {Expected{aclsAlgorithm(), "acls", "monitor_heart", 0xFFC0392B, 10},
                                  Expected{hyperkalemiaAlgorithm(), "hyperkalemia", "water_drop", 0xFFD35400, 15},
                                  Expected{anaphylaxisAlgorithm(), "anaphylaxis", "personal_injury", 0xFF8E44AD, 10},
                                  Expected{statusEpilepticusAlgorithm(), "status_epilepticus", "bolt", 0xFF8E44AD, 10},
                                  Expected{asthmaAlgorithm(), "asthma_algo", "air", 0xFF2ECC71, 10},
                                  Expected{opioidToxicityAlgorithm(), "opioid_toxicity", "medication_liquid", 0xFF6C3483, 19},
                                  Expected{cannabisToxicityAlgorithm(), "cannabis_toxicity", "spa_outlined", 0xFF27AE60, 15}}) {
            QVERIFY2(e.calculator, e.id);
            QCOMPARE(e.calculator->id, QString::fromLatin1(e.id));
            QCOMPARE(e.calculator->category, QStringLiteral("algorithms"));
            QCOMPARE(e.calculator->icon, QString::fromLatin1(e.icon));
            QCOMPARE(e.calculator->iconColor, e.color);
            QVERIFY(e.calculator->combinable);
            QCOMPARE(e.calculator->keywords.size(), e.keywordCount);
            QVERIFY(findDefinedCalculatorById(e.id));
            QCOMPARE(findDefinedCalculatorById(e.id)->fields, e.calculator->fields);
            for (const CalculatorField &field : e.calculator->fields)
                QCOMPARE(field.type, FieldType::select);
        }
        QCOMPARE(aclsAlgorithm()->fields,
                 (QList<CalculatorField>{selectField("rhythm", true, {"vf_pvt", "pe_asystole"}),
                                         selectField("shock_count", true, {"0", "1", "2", "3_plus"})}));
        QCOMPARE(statusEpilepticusAlgorithm()->fields,
                 (QList<CalculatorField>{selectField("seizing_5min", true, {"yes", "no"}),
                                         selectField("iv_access", true, {"yes", "no"}),
                                         selectField("seizure_stopped_t1", false, {"yes", "no", "unknown"})}));
        QCOMPARE(asthmaAlgorithm()->fields,
                 (QList<CalculatorField>{selectField("severity", true, {"mild_mod", "severe", "life_threat"}),
                                         selectField("response_1h", false, {"good", "poor", "unknown"})}));
        QCOMPARE(anaphylaxisAlgorithm()->fields.size(), 6);
        QCOMPARE(anaphylaxisAlgorithm()->fields.last(),
                 selectField("allergen_exposure", true, {"none_unclear", "likely", "known"}));
        QCOMPARE(opioidToxicityAlgorithm()->fields.first(),
                 selectField("consciousness", true, {"alert", "reduced", "unresponsive"}));
        QCOMPARE(cannabisToxicityAlgorithm()->fields.first(), selectField("severity", true, {"mild", "moderate", "severe"}));
        QCOMPARE(hyperkalemiaAlgorithm()->keywords.last(), QStringLiteral("yüksek potasyum"));
        QCOMPARE(aclsAlgorithm(), aclsAlgorithm()); // one definition, built once
    }

    void branches_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value");   // "---" or a result key
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<QString>("label");   // result key, "first>followUp", or empty
        QTest::addColumn<QString>("interpretation");

        // ACLS
        QTest::newRow("acls nothing") << "acls" << ValuesMap() << "en" << kNoAnswer << SevClass::info << ""
                                      << "missing_rhythm";
        QTest::newRow("acls asystole without shocks") << "acls" << vals({{"rhythm", "pe_asystole"}}) << "en"
                                                      << "action_step" << SevClass::critical << "no_shock"
                                                      << "nonshockable_guardrail";
        QTest::newRow("acls vf without shock count") << "acls" << vals({{"rhythm", "vf_pvt"}}) << "de" << kNoAnswer
                                                     << SevClass::info << "" << "missing_shock_count";
        QTest::newRow("acls vf 0") << "acls" << vals({{"rhythm", "vf_pvt"}, {"shock_count", "0"}}) << "en"
                                   << "action_step" << SevClass::critical << "shock_0" << "shockable_guardrail";
        QTest::newRow("acls vf 1 tr") << "acls" << vals({{"rhythm", "vf_pvt"}, {"shock_count", "1"}}) << "tr"
                                      << "action_step" << SevClass::critical << "shock_1" << "shockable_guardrail";
        QTest::newRow("acls vf 2") << "acls" << vals({{"rhythm", "vf_pvt"}, {"shock_count", "2"}}) << "en"
                                   << "action_step" << SevClass::critical << "shock_2_plus" << "shockable_guardrail";
        QTest::newRow("acls vf 3 plus") << "acls" << vals({{"rhythm", "vf_pvt"}, {"shock_count", "3_plus"}}) << "en"
                                        << "action_step" << SevClass::critical << "shock_2_plus" << "shockable_guardrail";
        // Answers that are not one of the question's option texts count as not given.
        QTest::newRow("acls shock count as a number") << "acls" << vals({{"rhythm", "vf_pvt"}, {"shock_count", 2}})
                                                      << "en" << kNoAnswer << SevClass::info << ""
                                                      << "missing_shock_count";
        QTest::newRow("acls rhythm as a bool") << "acls" << vals({{"rhythm", true}}) << "en" << kNoAnswer
                                               << SevClass::info << "" << "missing_rhythm";
        QTest::newRow("acls unknown rhythm text") << "acls" << vals({{"rhythm", "sinus"}}) << "en" << kNoAnswer
                                                  << SevClass::info << "" << "missing_rhythm";

        // Hyperkalemia
        QTest::newRow("hyperkalemia missing ecg") << "hyperkalemia" << vals({{"k_level", "severe"}}) << "en" << kNoAnswer
                                                  << SevClass::mod << "complete_inputs" << "missing_info";
        QTest::newRow("hyperkalemia mild with ecg changes") << "hyperkalemia"
                                                            << vals({{"k_level", "mild"}, {"ecg_changes", "yes"}}) << "en"
                                                            << "action_priorities" << SevClass::critical << "emergency"
                                                            << "emergency_guardrail";
        QTest::newRow("hyperkalemia severe, normal ecg de") << "hyperkalemia"
                                                            << vals({{"k_level", "severe"}, {"ecg_changes", "no"}}) << "de"
                                                            << "action_priorities" << SevClass::critical << "emergency"
                                                            << "emergency_guardrail";
        QTest::newRow("hyperkalemia moderate") << "hyperkalemia" << vals({{"k_level", "mod"}, {"ecg_changes", "no"}})
                                               << "en" << "action_priorities" << SevClass::high << "mod"
                                               << "mod_guardrail";
        QTest::newRow("hyperkalemia mild tr") << "hyperkalemia" << vals({{"k_level", "mild"}, {"ecg_changes", "no"}})
                                              << "tr" << "action_priorities" << SevClass::low << "mild"
                                              << "mild_guardrail";

        // Anaphylaxis: (a) acute+skin+(resp|cv|gi); (b) acute+likely+>=2 systems; (c) acute+known+(resp|cv)
        QTest::newRow("anaphylaxis missing") << "anaphylaxis" << vals({{"symptom_onset", "acute"}}) << "en" << kNoAnswer
                                             << SevClass::info << "" << "missing_info";
        QTest::newRow("anaphylaxis acute skin only") << "anaphylaxis"
                                                     << anaphylaxis("acute", "yes", "no", "no", "no", "none_unclear")
                                                     << "en" << "plan" << SevClass::low << "mild" << "";
        QTest::newRow("anaphylaxis rule a") << "anaphylaxis"
                                            << anaphylaxis("acute", "yes", "no", "no", "yes", "none_unclear") << "en"
                                            << "plan" << SevClass::critical << "acute" << "";
        QTest::newRow("anaphylaxis rule b") << "anaphylaxis" << anaphylaxis("acute", "no", "no", "yes", "yes", "likely")
                                            << "de" << "plan" << SevClass::critical << "acute" << "";
        QTest::newRow("anaphylaxis rule c") << "anaphylaxis" << anaphylaxis("acute", "no", "yes", "no", "no", "known")
                                            << "en" << "plan" << SevClass::critical << "acute" << "";
        QTest::newRow("anaphylaxis known allergen, gi only") << "anaphylaxis"
                                                             << anaphylaxis("acute", "no", "no", "no", "yes", "known")
                                                             << "en" << "plan" << SevClass::high << "high_risk" << "";
        QTest::newRow("anaphylaxis not acute, respiratory tr") << "anaphylaxis"
                                                               << anaphylaxis("not_acute", "yes", "yes", "no", "no", "known")
                                                               << "tr" << "plan" << SevClass::high << "high_risk" << "";
        QTest::newRow("anaphylaxis acute two systems, unclear exposure") << "anaphylaxis"
                                                                         << anaphylaxis("acute", "no", "no", "yes", "yes",
                                                                                        "none_unclear")
                                                                         << "en" << "plan" << SevClass::high << "high_risk"
                                                                         << "";
        QTest::newRow("anaphylaxis nothing present") << "anaphylaxis"
                                                     << anaphylaxis("not_acute", "no", "no", "no", "no", "none_unclear")
                                                     << "en" << "plan" << SevClass::low << "mild" << "";

        // Status epilepticus
        QTest::newRow("se nothing") << "status_epilepticus" << ValuesMap() << "en" << kNoAnswer << SevClass::info << ""
                                    << "missing_initial";
        QTest::newRow("se under 5 minutes") << "status_epilepticus" << vals({{"seizing_5min", "no"}}) << "en" << kNoAnswer
                                            << SevClass::low << "under_5min" << "not_yet_se_guardrail";
        QTest::newRow("se missing access") << "status_epilepticus" << vals({{"seizing_5min", "yes"}}) << "en" << kNoAnswer
                                           << SevClass::info << "" << "missing_access";
        QTest::newRow("se im, pending") << "status_epilepticus" << vals({{"seizing_5min", "yes"}, {"iv_access", "no"}})
                                        << "en" << "action_step" << SevClass::critical << "step1_im"
                                        << "ongoing_guardrail";
        QTest::newRow("se iv, pending chosen de") << "status_epilepticus"
                                                  << vals({{"seizing_5min", "yes"}, {"iv_access", "yes"},
                                                           {"seizure_stopped_t1", "unknown"}})
                                                  << "de" << "action_step" << SevClass::critical << "step1_iv"
                                                  << "ongoing_guardrail";
        QTest::newRow("se iv, stopped") << "status_epilepticus"
                                        << vals({{"seizing_5min", "yes"}, {"iv_access", "yes"},
                                                 {"seizure_stopped_t1", "yes"}})
                                        << "en" << "action_step" << SevClass::mod << "step1_iv>controlled"
                                        << "controlled_guardrail";
        QTest::newRow("se im, continuing tr") << "status_epilepticus"
                                              << vals({{"seizing_5min", "yes"}, {"iv_access", "no"},
                                                       {"seizure_stopped_t1", "no"}})
                                              << "tr" << "action_step" << SevClass::critical << "step1_im>refractory"
                                              << "refractory_guardrail";
        QTest::newRow("se response not an option") << "status_epilepticus"
                                                    << vals({{"seizing_5min", "yes"}, {"iv_access", "no"},
                                                             {"seizure_stopped_t1", 1}})
                                                    << "en" << "action_step" << SevClass::critical << "step1_im"
                                                    << "ongoing_guardrail";

        // Asthma
        QTest::newRow("asthma nothing") << "asthma_algo" << ValuesMap() << "en" << kNoAnswer << SevClass::info << ""
                                        << "missing_sev";
        QTest::newRow("asthma mild pending") << "asthma_algo" << vals({{"severity", "mild_mod"}}) << "en" << "action_step"
                                             << SevClass::mod << "mild_mod_initial" << "reassess_needed";
        QTest::newRow("asthma mild good") << "asthma_algo" << vals({{"severity", "mild_mod"}, {"response_1h", "good"}})
                                          << "en" << "action_disposition_review" << SevClass::low
                                          << "mild_mod_initial>mild_mod_good" << "disposition_guardrail";
        QTest::newRow("asthma mild poor") << "asthma_algo" << vals({{"severity", "mild_mod"}, {"response_1h", "poor"}})
                                          << "en" << "action_step" << SevClass::high << "mild_mod_initial>mild_mod_poor"
                                          << "disposition_guardrail";
        QTest::newRow("asthma severe pending de") << "asthma_algo"
                                                  << vals({{"severity", "severe"}, {"response_1h", "unknown"}}) << "de"
                                                  << "action_step" << SevClass::high << "severe_initial"
                                                  << "reassess_needed";
        QTest::newRow("asthma severe good") << "asthma_algo" << vals({{"severity", "severe"}, {"response_1h", "good"}})
                                            << "en" << "action_step" << SevClass::mod << "severe_initial>severe_good"
                                            << "disposition_guardrail";
        QTest::newRow("asthma severe poor") << "asthma_algo" << vals({{"severity", "severe"}, {"response_1h", "poor"}})
                                            << "en" << "action_step" << SevClass::critical << "severe_initial>severe_poor"
                                            << "disposition_guardrail";
        QTest::newRow("asthma life-threatening pending") << "asthma_algo" << vals({{"severity", "life_threat"}}) << "en"
                                                         << "action_step" << SevClass::critical << "life_threat_initial"
                                                         << "reassess_needed";
        QTest::newRow("asthma life-threatening good stays critical tr") << "asthma_algo"
                                                                        << vals({{"severity", "life_threat"},
                                                                                 {"response_1h", "good"}})
                                                                        << "tr" << "action_step" << SevClass::critical
                                                                        << "life_threat_initial>life_threat_good"
                                                                        << "disposition_guardrail";
        QTest::newRow("asthma life-threatening poor") << "asthma_algo"
                                                      << vals({{"severity", "life_threat"}, {"response_1h", "poor"}})
                                                      << "en" << "action_step" << SevClass::critical
                                                      << "life_threat_initial>life_threat_poor" << "disposition_guardrail";
        // A cannabis severity copied in by the combined assessment is not an asthma severity.
        QTest::newRow("asthma foreign severity") << "asthma_algo" << vals({{"severity", "moderate"}}) << "en" << kNoAnswer
                                                 << SevClass::info << "" << "missing_sev";

        // Opioid toxicity
        QTest::newRow("opioid missing") << "opioid_toxicity" << vals({{"consciousness", "alert"}, {"breathing", "normal"}})
                                        << "en" << kNoAnswer << SevClass::info << "" << "missing_info";
        QTest::newRow("opioid apnea iv") << "opioid_toxicity"
                                         << vals({{"consciousness", "alert"}, {"breathing", "apnea"}, {"iv_access", "yes"}})
                                         << "en" << "action_step" << SevClass::critical << "apnea_iv" << "";
        QTest::newRow("opioid unresponsive im de") << "opioid_toxicity"
                                                   << vals({{"consciousness", "unresponsive"}, {"breathing", "normal"},
                                                            {"iv_access", "no"}})
                                                   << "de" << "action_step" << SevClass::critical << "apnea_im" << "";
        QTest::newRow("opioid slow iv") << "opioid_toxicity"
                                        << vals({{"consciousness", "alert"}, {"breathing", "slow"}, {"iv_access", "yes"}})
                                        << "en" << "action_step" << SevClass::high << "slow_iv" << "";
        QTest::newRow("opioid reduced im tr") << "opioid_toxicity"
                                              << vals({{"consciousness", "reduced"}, {"breathing", "normal"},
                                                       {"iv_access", "no"}})
                                              << "tr" << "action_step" << SevClass::high << "slow_im" << "";
        QTest::newRow("opioid mild is never low") << "opioid_toxicity"
                                                  << vals({{"consciousness", "alert"}, {"breathing", "normal"},
                                                           {"iv_access", "no"}})
                                                  << "en" << "action_step" << SevClass::mod << "mild" << "";

        // Cannabis toxicity
        QTest::newRow("cannabis missing") << "cannabis_toxicity" << vals({{"severity", "mild"}}) << "en" << kNoAnswer
                                          << SevClass::mod << "complete_inputs" << "missing_info";
        QTest::newRow("cannabis mild") << "cannabis_toxicity" << cannabis("mild", "no", "no", "no") << "en"
                                       << "action_step" << SevClass::low << "mild" << "mild_guardrail";
        QTest::newRow("cannabis mild synthetic") << "cannabis_toxicity" << cannabis("mild", "no", "no", "yes") << "en"
                                                 << "action_step" << SevClass::high << "severe" << "severe_guardrail";
        QTest::newRow("cannabis psychosis de") << "cannabis_toxicity" << cannabis("moderate", "yes", "no", "no") << "de"
                                               << "action_step" << SevClass::high << "severe" << "severe_guardrail";
        QTest::newRow("cannabis severe outranks hyperemesis") << "cannabis_toxicity"
                                                              << cannabis("severe", "no", "yes", "no") << "en"
                                                              << "action_step" << SevClass::high << "severe"
                                                              << "severe_guardrail";
        QTest::newRow("cannabis hyperemesis tr") << "cannabis_toxicity" << cannabis("mild", "no", "yes", "no") << "tr"
                                                 << "action_step" << SevClass::mod << "hyperemesis"
                                                 << "hyperemesis_guardrail";
        QTest::newRow("cannabis moderate") << "cannabis_toxicity" << cannabis("moderate", "no", "no", "no") << "en"
                                           << "action_step" << SevClass::mod << "moderate" << "moderate_guardrail";
        // An asthma severity copied in by the combined assessment must not read as a mild intoxication.
        QTest::newRow("cannabis foreign severity") << "cannabis_toxicity" << cannabis("life_threat", "no", "no", "no")
                                                   << "en" << kNoAnswer << SevClass::mod << "complete_inputs"
                                                   << "missing_info";
    }
    void branches()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        QFETCH(QString, lang);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(QString, interpretation);
        const CalculatorResult r = computeById(id, values, lang);
        QCOMPARE(r.value, expected(id, value, lang));
        QCOMPARE(r.unit, QString());
        QTEST(r.severity, "severity");
        QCOMPARE(r.label, expected(id, label, lang));
        QCOMPARE(r.interpretation, expected(id, interpretation, lang));
    }

    void englishTextsAsWritten()
    {
        const CalculatorResult acls = computeById("acls", vals({{"rhythm", "pe_asystole"}}), "en");
        QCOMPARE(acls.value, QStringLiteral("Quick Sequence Aid"));
        QVERIFY(acls.label.startsWith(QStringLiteral("Nonshockable rhythm: give [Epinephrine](drug:epinephrine) 1 mg")));
        const CalculatorResult se = computeById(
            "status_epilepticus", vals({{"seizing_5min", "yes"}, {"iv_access", "yes"}, {"seizure_stopped_t1", "yes"}}), "en");
        QVERIFY(se.label.startsWith(QStringLiteral("STEP 1 (Min 5-20): Give IV lorazepam")));
        QVERIFY(se.label.contains(QStringLiteral("escalation.\n\n▶ Clinical seizure stopped:")));
        QCOMPARE(computeById("opioid_toxicity", vals({{"consciousness", "alert"}, {"breathing", "normal"},
                                                      {"iv_access", "no"}}), "en").value,
                 QStringLiteral("Management Plan"));
        QCOMPARE(computeById("anaphylaxis", vals({}), "en").value, QStringLiteral("---"));
    }

    void textsResolveInEveryLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::newRow("acls") << "acls" << vals({{"rhythm", "vf_pvt"}, {"shock_count", "1"}});
        QTest::newRow("hyperkalemia") << "hyperkalemia" << vals({{"k_level", "mod"}, {"ecg_changes", "no"}});
        QTest::newRow("anaphylaxis") << "anaphylaxis" << anaphylaxis("acute", "yes", "yes", "no", "no", "likely");
        QTest::newRow("status_epilepticus") << "status_epilepticus"
                                            << vals({{"seizing_5min", "yes"}, {"iv_access", "no"},
                                                     {"seizure_stopped_t1", "no"}});
        QTest::newRow("asthma_algo") << "asthma_algo" << vals({{"severity", "severe"}, {"response_1h", "poor"}});
        QTest::newRow("opioid_toxicity") << "opioid_toxicity"
                                         << vals({{"consciousness", "reduced"}, {"breathing", "slow"}, {"iv_access", "yes"}});
        QTest::newRow("cannabis_toxicity") << "cannabis_toxicity" << cannabis("moderate", "no", "yes", "no");
    }
    void textsResolveInEveryLanguage()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        const Calculator &calculator = calculatorById(id);
        for (const QString lang : {"tr", "en", "de"}) {
            const CalculatorResult r = calculator.compute(values, lang);
            QVERIFY(!r.label.isEmpty());
            QVERIFY(!r.value.isEmpty());
            for (const QString &result : {r.value, r.unit, r.label, r.interpretation})
                QVERIFY2(!result.contains(QLatin1String("calcs.")), qPrintable(result));
            QVERIFY(calcExtDesc(id, lang) != QStringLiteral("calcs.%1.ext_desc").arg(id));
            QVERIFY(tSilent(QStringLiteral("calcs.%1.reference").arg(id), lang).has_value());
            for (const CalculatorField &field : calculator.fields) {
                QVERIFY2(tSilent(QStringLiteral("calcs.%1.fields.%2").arg(id, field.id), lang), qPrintable(field.id));
                for (qsizetype i = 0; i < field.optionCount(); ++i) {
                    const QString key = QStringLiteral("calcs.%1.options.%2.%3").arg(id, field.id, field.optionAt(i).toString());
                    QVERIFY2(tSilent(key, lang), qPrintable(key));
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestAlgorithms)
#include "tst_algorithms.moc"
