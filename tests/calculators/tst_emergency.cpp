#include "data/all_calculators.h"
#include "data/l10n/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using clinova::test::calculatorById;
using clinova::test::computeById;
using clinova::test::reviewedCheckboxes;
using clinova::test::vals;

namespace {
const QString kDash = QStringLiteral("\u2014");

QString text(const QString &calcId, const QString &name, const QString &lang)
{
    return name.isEmpty() ? QString() : t(QStringLiteral("calcs.%1.results.%2").arg(calcId, name), lang);
}

// A LRINEC form: crp, wbc, hgb, sodium, creatinine, glucose in that order.
ValuesMap lrinec(const char *crp, const char *wbc, const char *hgb, const char *sodium, const char *creatinine,
                 const char *glucose)
{
    return vals({{"crp", crp}, {"wbc", wbc}, {"hgb", hgb}, {"sodium", sodium}, {"creatinine", creatinine},
                 {"glucose", glucose}});
}
const ValuesMap kLrinecLowest = lrinec("lt150", "lt15", "gt13_5", "ge135", "le1_41", "le180");
} // namespace

class TestEmergency : public QObject
{
    Q_OBJECT

private slots:
    void definitions()
    {
        struct Expected
        {
            const char *id, *icon;
            quint32 color;
        };
        for (const Expected &e : {Expected{"alvarado", "personal_injury_outlined", 0xFFE74C3C},
                                  Expected{"nexus", "airline_seat_flat_angled", 0xFFF39C12},
                                  Expected{"ottawa", "directions_walk", 0xFF3498DB},
                                  Expected{"lrinec", "warning_amber_sharp", 0xFFC0392B}}) {
            const Calculator *calculator = findDefinedCalculatorById(e.id);
            QVERIFY2(calculator, e.id);
            QCOMPARE(calculator->category, QStringLiteral("emergency"));
            QCOMPARE(calculator->icon, QString::fromLatin1(e.icon));
            QCOMPARE(calculator->iconColor, e.color);
            QVERIFY(calculator->combinable);
        }
        QCOMPARE(calculatorById("alvarado").fields,
                 (QList<CalculatorField>{checkbox("migration", 1), checkbox("anorexia", 1), checkbox("nausea", 1),
                                         checkbox("rlq_tenderness", 2), checkbox("rebound", 1),
                                         checkbox("temperature", 1), checkbox("leukocytosis", 2),
                                         checkbox("left_shift", 1)}));
        QCOMPARE(calculatorById("nexus").fields,
                 (QList<CalculatorField>{checkbox("midline_tenderness"), checkbox("intoxication"),
                                         checkbox("altered_loc"), checkbox("focal_neuro"),
                                         checkbox("distracting_injury")}));
        QCOMPARE(calculatorById("ottawa").fields,
                 (QList<CalculatorField>{checkbox("malleolar_tenderness"), checkbox("midfoot_tenderness"),
                                         checkbox("cannot_bear_weight")}));
        QCOMPARE(calculatorById("lrinec").fields,
                 (QList<CalculatorField>{selectField("crp", true, {"lt150", "gt150"}),
                                         selectField("wbc", true, {"lt15", "15_to_25", "gt25"}),
                                         selectField("hgb", true, {"gt13_5", "11_to_13_5", "lt11"}),
                                         selectField("sodium", true, {"ge135", "lt135"}),
                                         selectField("creatinine", true, {"le1_41", "gt1_41"}),
                                         selectField("glucose", true, {"le180", "gt180"})}));
        QCOMPARE(calculatorById("alvarado").keywords.last(), QStringLiteral("Blinddarmentzündung"));
        QCOMPARE(calculatorById("nexus").keywords.size(), 9);
        QCOMPARE(calculatorById("ottawa").keywords.first(), QStringLiteral("ayak bileği travması"));
        QCOMPARE(calculatorById("lrinec").keywords.last(), QStringLiteral("Nekrotisierende Fasziitis"));
    }

    void results_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value");    // a result key in brackets stands for its text
        QTest::addColumn<QString>("unitKey");  // empty: no unit
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<QString>("labelKey"); // empty: no label
        QTest::addColumn<QString>("interpretationKey");

        // Alvarado: RLQ tenderness and leukocytosis 2, the others 1; <=4 low, 5-6 mod, >=7 high
        QTest::newRow("alvarado untouched") << "alvarado" << ValuesMap() << "en" << "" << "" << SevClass::low
                                            << "review_start" << "interp_review_start";
        QTest::newRow("alvarado partial low") << "alvarado" << vals({{"rlq_tenderness", true}}) << "en" << "" << ""
                                              << SevClass::mod << "review_all" << "interp_review_all";
        QTest::newRow("alvarado partial 4") << "alvarado"
                                            << vals({{"rlq_tenderness", true}, {"leukocytosis", true},
                                                     {"anorexia", false}})
                                            << "de" << "" << "" << SevClass::mod << "review_all" << "interp_review_all";
        QTest::newRow("alvarado partial 5 is final") << "alvarado"
                                                     << vals({{"rlq_tenderness", true}, {"leukocytosis", true},
                                                              {"migration", true}})
                                                     << "en" << "5" << "points" << SevClass::mod << "risk_mod" << "mod";
        QTest::newRow("alvarado reviewed 0") << "alvarado" << reviewedCheckboxes("alvarado") << "en" << "0" << "points"
                                             << SevClass::low << "risk_low" << "low";
        QTest::newRow("alvarado 4") << "alvarado" << reviewedCheckboxes("alvarado", {"rlq_tenderness", "nausea", "rebound"})
                                    << "en" << "4" << "points" << SevClass::low << "risk_low" << "low";
        QTest::newRow("alvarado 5 tr") << "alvarado"
                                       << reviewedCheckboxes("alvarado", {"rlq_tenderness", "leukocytosis", "nausea"})
                                       << "tr" << "5" << "points" << SevClass::mod << "risk_mod" << "mod";
        QTest::newRow("alvarado 6") << "alvarado"
                                    << reviewedCheckboxes("alvarado", {"rlq_tenderness", "leukocytosis", "nausea", "temperature"})
                                    << "en" << "6" << "points" << SevClass::mod << "risk_mod" << "mod";
        QTest::newRow("alvarado 7 is high") << "alvarado"
                                            << reviewedCheckboxes("alvarado", {"rlq_tenderness", "leukocytosis", "nausea",
                                                                               "temperature", "left_shift"})
                                            << "en" << "7" << "points" << SevClass::high << "risk_high" << "critical";
        QTest::newRow("alvarado 10 de") << "alvarado"
                                        << reviewedCheckboxes("alvarado", {"migration", "anorexia", "nausea",
                                                                           "rlq_tenderness", "rebound", "temperature",
                                                                           "leukocytosis", "left_shift"})
                                        << "de" << "10" << "points" << SevClass::high << "risk_high" << "critical";

        // NEXUS: any criterion positive at once; negative only when all five were looked at
        QTest::newRow("nexus untouched") << "nexus" << ValuesMap() << "en" << "" << "" << SevClass::low << "review_start"
                                         << "interp_review_start";
        QTest::newRow("nexus one ticked, rest absent") << "nexus" << vals({{"focal_neuro", true}}) << "en"
                                                       << "[positive]" << "" << SevClass::critical << "imaging_yes"
                                                       << "interp_yes";
        QTest::newRow("nexus all negative") << "nexus" << reviewedCheckboxes("nexus") << "en" << "[negative]" << ""
                                            << SevClass::low << "imaging_no" << "interp_no";
        QTest::newRow("nexus four negative tr") << "nexus"
                                                << vals({{"midline_tenderness", false}, {"intoxication", false},
                                                         {"altered_loc", false}, {"focal_neuro", false}})
                                                << "tr" << "" << "" << SevClass::mod << "review_all"
                                                << "interp_review_all";

        // Ottawa ankle rules
        QTest::newRow("ottawa untouched de") << "ottawa" << ValuesMap() << "de" << "" << "" << SevClass::low
                                             << "review_start" << "interp_review_start";
        QTest::newRow("ottawa two negative") << "ottawa"
                                             << vals({{"malleolar_tenderness", false}, {"midfoot_tenderness", false}})
                                             << "en" << "" << "" << SevClass::mod << "review_all" << "interp_review_all";
        QTest::newRow("ottawa one positive") << "ottawa" << vals({{"cannot_bear_weight", true}}) << "en" << "[xray_yes]"
                                             << "" << SevClass::high << "action_yes" << "interp_yes";
        QTest::newRow("ottawa all negative tr") << "ottawa" << reviewedCheckboxes("ottawa") << "tr" << "[xray_no]" << ""
                                                << SevClass::low << "action_no" << "interp_no";

        // LRINEC: <=5 low, 6-7 mod, >=8 critical
        QTest::newRow("lrinec 0") << "lrinec" << kLrinecLowest << "en" << "0" << "points" << SevClass::low << "risk_low"
                                  << "interp_low";
        QTest::newRow("lrinec 5") << "lrinec" << kLrinecLowest.with("crp", "gt150").with("wbc", "15_to_25") << "en"
                                  << "5" << "points" << SevClass::low << "risk_low" << "interp_low";
        QTest::newRow("lrinec 6") << "lrinec" << kLrinecLowest.with("crp", "gt150").with("sodium", "lt135") << "en"
                                  << "6" << "points" << SevClass::mod << "risk_mod" << "interp_mod";
        QTest::newRow("lrinec 7 de") << "lrinec"
                                     << kLrinecLowest.with("crp", "gt150").with("wbc", "15_to_25").with("sodium", "lt135")
                                     << "de" << "7" << "points" << SevClass::mod << "risk_mod" << "interp_mod";
        QTest::newRow("lrinec 8") << "lrinec"
                                  << kLrinecLowest.with("crp", "gt150").with("sodium", "lt135").with("creatinine", "gt1_41")
                                  << "en" << "8" << "points" << SevClass::critical << "risk_high" << "interp_high";
        QTest::newRow("lrinec 13 tr") << "lrinec" << lrinec("gt150", "gt25", "lt11", "lt135", "gt1_41", "gt180") << "tr"
                                      << "13" << "points" << SevClass::critical << "risk_high" << "interp_high";
        QTest::newRow("lrinec middle bands") << "lrinec" << lrinec("lt150", "gt25", "11_to_13_5", "ge135", "le1_41", "gt180")
                                             << "en" << "4" << "points" << SevClass::low << "risk_low" << "interp_low";
        QTest::newRow("lrinec one missing") << "lrinec" << vals({{"crp", "gt150"}, {"wbc", "gt25"}, {"hgb", "lt11"},
                                                                 {"sodium", "lt135"}, {"creatinine", "gt1_41"}})
                                            << "en" << kDash << "" << SevClass::info << "" << "";
        QTest::newRow("lrinec null") << "lrinec" << kLrinecLowest.with("glucose", nullptr) << "de" << kDash << ""
                                     << SevClass::info << "" << "";
        // A measured sodium copied from another calculator is not a LRINEC band: not scored as 0.
        QTest::newRow("lrinec measured sodium") << "lrinec" << kLrinecLowest.with("sodium", 128) << "en" << kDash << ""
                                                << SevClass::info << "" << "";
        QTest::newRow("lrinec unknown code") << "lrinec" << kLrinecLowest.with("hgb", "9") << "en" << kDash << ""
                                             << SevClass::info << "" << "";
    }
    void results()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        QFETCH(QString, lang);
        QFETCH(QString, value);
        QFETCH(QString, unitKey);
        QFETCH(QString, labelKey);
        QFETCH(QString, interpretationKey);
        const CalculatorResult r = computeById(id, values, lang);
        if (value.startsWith(QLatin1Char('[')))
            value = text(id, value.mid(1, value.size() - 2), lang);
        QCOMPARE(r.value, value);
        QCOMPARE(r.unit, text(id, unitKey, lang));
        QTEST(r.severity, "severity");
        QCOMPARE(r.label, text(id, labelKey, lang));
        QCOMPARE(r.interpretation, text(id, interpretationKey, lang));
    }

    void englishTextsAsWritten()
    {
        const CalculatorResult nexus = computeById("nexus", vals({{"intoxication", true}}), "en");
        QCOMPARE(nexus.value, QStringLiteral("POSITIVE SCREEN"));
        QCOMPARE(nexus.label, QStringLiteral("Imaging Indicated"));
        const CalculatorResult ottawa = computeById("ottawa", reviewedCheckboxes("ottawa"), "en");
        QCOMPARE(ottawa.value, QStringLiteral("NEGATIVE RULE"));
        QCOMPARE(ottawa.label, QStringLiteral("No Ottawa X-Ray Trigger"));
        const CalculatorResult alvarado = computeById("alvarado", reviewedCheckboxes("alvarado"), "en");
        QCOMPARE(alvarado.unit, QStringLiteral("points"));
        QCOMPARE(alvarado.label, QStringLiteral("Lower Probability"));
        QCOMPARE(computeById("lrinec", kLrinecLowest, "en").label, QStringLiteral("Low Risk"));
    }

    void textsResolveInEveryLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::newRow("alvarado") << "alvarado" << reviewedCheckboxes("alvarado", {"nausea"});
        QTest::newRow("alvarado untouched") << "alvarado" << ValuesMap();
        QTest::newRow("nexus") << "nexus" << reviewedCheckboxes("nexus");
        QTest::newRow("nexus partial") << "nexus" << vals({{"intoxication", false}});
        QTest::newRow("ottawa") << "ottawa" << reviewedCheckboxes("ottawa", {"midfoot_tenderness"});
        QTest::newRow("lrinec") << "lrinec" << kLrinecLowest.with("crp", "gt150").with("sodium", "lt135");
    }
    void textsResolveInEveryLanguage()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        const Calculator &calculator = calculatorById(id);
        for (const QString lang : {"tr", "en", "de"}) {
            const CalculatorResult r = calculator.compute(values, lang);
            QVERIFY(!r.label.isEmpty());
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

QTEST_APPLESS_MAIN(TestEmergency)
#include "tst_emergency.moc"
