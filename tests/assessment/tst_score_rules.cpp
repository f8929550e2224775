/*
 * Checks the table of score rules from end to end: how a number is taken out of a displayed
 * result, which rules a result fires, and how the fired rules reach the views. Most cases hand
 * matchingRules a calculator id with a result value and compare the message keys of the rules that
 * come back, order included. Some results are written by hand to sit exactly on a threshold,
 * others are computed by the calculators so that the real display format is covered. The last
 * tests go through ScoreRules, which passes the same rules on as variant maps and lists.
 */
#include "calculators/all_calculators.h"
#include "text/i18n.h"
#include "assessment/score_rules.h"
#include "assessment/score_rules_qml.h"
#include "assessment/score_rule.h"
#include "assessment/result_colors.h"
#include "chrome/app_theme.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;

namespace {

// Reduces matched rules to their message keys, keeping order and repeats, so that a comparison
// fails on a wrong order as well as on a wrong set.
QStringList keysOf(const std::vector<const ScoreRule *> &rules)
{
    QStringList keys;
    for (const ScoreRule *rule : rules)
        keys << rule->messageKey;
    return keys;
}

// Builds a result that has only its value set, so the rules have nothing but the displayed text to
// go by; plainNumber keeps its default.
QStringList firing(const QString &calculatorId, const QString &value)
{
    return keysOf(matchingRules(calculatorId, CalculatorResult{.value = value}));
}

} // namespace

class TestScoreRules : public QObject
{
    Q_OBJECT

private slots:
    // An empty N() means that no number can be read, which must stay distinct from a number of 0.
    // For a fraction the part before the slash counts: "7/15" gives 7.
    void numberOfAResultValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("number");
        using N = std::optional<double>;
        QTest::newRow("integer") << "12" << N(12);
        QTest::newRow("decimal") << "4.5" << N(4.5);
        QTest::newRow("negative real") << "-2.0" << N(-2);
        QTest::newRow("spaces around") << "  64 " << N(64);
        QTest::newRow("fraction of a maximum") << "7/15" << N(7);
        QTest::newRow("number with a class") << "12 (B)" << N(12);
        // The comma is read as a decimal separator, giving 3.5 and not 3 or 35.
        QTest::newRow("decimal comma inside text") << "3,5 x" << N(3.5);
        // The point without digits must not spoil the number or pull in the 10 after the slash.
        QTest::newRow("point without digits after") << "5./10" << N(5);
        // The dash is what the threshold rows below use as the value of an incomplete result, so
        // it must yield no number.
        QTest::newRow("em dash") << "\u2014" << N();
        QTest::newRow("empty") << "" << N();
        QTest::newRow("word") << "Positive" << N();
    }
    void numberOfAResultValue()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, number);
        QCOMPARE(scoreRuleNumber(text), number);
    }

    // Fixes the order of the table as well as its content. Positions matter elsewhere: views
    // receive a rule's index, and other tests here expect index 2 to be rules.sofa10 and 18 to be
    // rules.bmi30. A rule added in the middle shifts the later ones and needs these numbers
    // updated.
    void tableOrderAndTexts()
    {
        const QStringList expected = {
            "rules.qsofa2", "rules.sofa2", "rules.sofa10", "rules.gcs8", "rules.curb65_2", "rules.curb65_3",
            "rules.wells_pe_high", "rules.heart7", "rules.heart4", "rules.cha2ds2va2", "rules.hasbled3",
            "rules.ranson3", "rules.apache2_25", "rules.apgar7", "rules.perc_pos", "rules.nihss5",
            "rules.abcd2_4", "rules.map65", "rules.bmi30", "rules.wells_dvt2", "rules.phq9_15"};
        QStringList keys;
        for (const ScoreRule &rule : scoreRules()) {
            keys << rule.messageKey;
            QVERIFY(rule.predicate);
            // Each message must exist in all three languages; the titles and short names below are
            // looked up in English only.
            for (const QString lang : {"tr", "en", "de"})
                QVERIFY2(tSilent(rule.messageKey, lang), qPrintable(rule.messageKey + " " + lang));
            QVERIFY2(tSilent("calcs." + rule.calculatorId + ".title", "en"), qPrintable(rule.calculatorId));
            // A related calculator is looked up by its short name, so a mistyped id in the table
            // shows up here as a missing text.
            for (const QString &related : rule.relatedCalculatorIds)
                QVERIFY2(tSilent("calcs." + related + ".short", "en"), qPrintable(related));
        }
        QCOMPARE(keys, expected);
        QCOMPARE(t("rules.gcs8", "en"),
                 "GCS ≤8 → High airway-risk signal. Secure the airway as clinically needed, but do not intubate "
                 "by score alone.");
        // Spot checks by position: 0 is rules.qsofa2 and 14 is rules.perc_pos.
        QCOMPARE(scoreRules().at(0).relatedCalculatorIds, QStringList({"sofa", "apache2"}));
        QCOMPARE(scoreRules().at(14).relatedCalculatorIds, QStringList({"wells_pe", "geneva"}));
    }

    // A value printed as its line with a sign is read by the number it stands for: "<30" is no
    // BMI of 30.
    void aLineWithItsSignIsReadByItsNumber()
    {
        using clinova::test::computeById;
        using clinova::test::vals;
        // The number comes from plainNumber here: 29.9996 is below 30, so nothing fires, though
        // the digits in "<30" alone would reach the limit.
        QCOMPARE(keysOf(matchingRules("bmi", CalculatorResult{.value = "<30", .plainNumber = "29.9996"})), QStringList());
        // 86.6999 kg at 170 cm: BMI 29.99996, printed "<30".
        const CalculatorResult below = computeById("bmi", vals({{"weight", 86.6999}, {"height", 170.0}}));
        QCOMPARE(below.value, QStringLiteral("<30"));
        QCOMPARE(keysOf(matchingRules("bmi", below)), QStringList());
        // The counterpart on the limit: 86.7 / (1.70 * 1.70) = 30, so 0.0001 kg more than above is
        // enough to fire the rule.
        QCOMPARE(keysOf(matchingRules("bmi", computeById("bmi", vals({{"weight", 86.7}, {"height", 170.0}})))),
                 QStringList{"rules.bmi30"});
    }

    // Rows mostly come in pairs around a limit, the last value that stays silent and the first
    // that fires, so a swap of >= and > is caught. Where rules of one calculator overlap, the
    // expected keys list all of them in table order.
    void thresholds_data()
    {
        QTest::addColumn<QString>("calculatorId");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("keys");
        const QStringList none;
        auto row = [](const char *tag, const char *id, const char *value, QStringList keys) {
            QTest::newRow(tag) << QString(id) << QString(value) << keys;
        };
        row("qsofa 1", "qsofa", "1", none);
        row("qsofa 2", "qsofa", "2", {"rules.qsofa2"});
        row("sofa 1", "sofa", "1", none);
        row("sofa 2", "sofa", "2", {"rules.sofa2"});
        row("sofa 9", "sofa", "9", {"rules.sofa2"});
        // Both SOFA rules hold at 10, because the lower one has no upper bound; the warning stands
        // first in the table and so comes first here.
        row("sofa 10 warning first", "sofa", "10", {"rules.sofa2", "rules.sofa10"});
        row("sofa 12", "sofa", "12", {"rules.sofa2", "rules.sofa10"});
        row("gcs 7/15", "gcs", "7/15", {"rules.gcs8"});
        row("gcs 8/15", "gcs", "8/15", {"rules.gcs8"});
        row("gcs 9/15", "gcs", "9/15", none);
        row("gcs 15/15", "gcs", "15/15", none);
        row("gcs incomplete", "gcs", "\u2014", none);
        row("curb65 1", "curb65", "1", none);
        row("curb65 2", "curb65", "2", {"rules.curb65_2"});
        row("curb65 3", "curb65", "3", {"rules.curb65_2", "rules.curb65_3"});
        row("curb65 4", "curb65", "4", {"rules.curb65_2", "rules.curb65_3"});
        row("wells pe 4.0", "wells_pe", "4.0", none);
        // The limit lies above 4.0, so a rule written as "4 or more" would fail the row before
        // this one.
        row("wells pe 4.5", "wells_pe", "4.5", {"rules.wells_pe_high"});
        row("heart 3", "heart", "3", none);
        row("heart 4", "heart", "4", {"rules.heart4"});
        row("heart 6", "heart", "6", {"rules.heart4"});
        // Unlike SOFA and CURB-65, the HEART rules exclude each other: from 7 on only rules.heart7
        // fires, and rules.heart4 covers 4 to 6.
        row("heart 7", "heart", "7", {"rules.heart7"});
        row("cha2ds2va 1", "cha2ds2va", "1", none);
        row("cha2ds2va 2", "cha2ds2va", "2", {"rules.cha2ds2va2"});
        row("hasbled 2", "hasbled", "2", none);
        row("hasbled 3", "hasbled", "3", {"rules.hasbled3"});
        row("ranson 2", "ranson", "2", none);
        row("ranson 3", "ranson", "3", {"rules.ranson3"});
        row("apache2 24", "apache2", "24", none);
        row("apache2 25", "apache2", "25", {"rules.apache2_25"});
        row("apgar 9/10", "apgar", "9/10", none);
        row("apgar 7/10", "apgar", "7/10", none);
        // This rule fires downwards: 7 is still silent and 6 fires. GCS and MAP also fire on low
        // values, GCS with its limit of 8 included and MAP with 65 left out.
        row("apgar 6/10", "apgar", "6/10", {"rules.apgar7"});
        row("apgar 5/10", "apgar", "5/10", {"rules.apgar7"});
        row("nihss 4", "nihss", "4", none);
        row("nihss 5", "nihss", "5", {"rules.nihss5"});
        row("abcd2 3", "abcd2", "3", none);
        row("abcd2 4", "abcd2", "4", {"rules.abcd2_4"});
        row("map 65", "map", "65", none);
        row("map 64", "map", "64", {"rules.map65"});
        row("map incomplete", "map", "\u2014", none);
        row("bmi 29.9", "bmi", "29.9", none);
        row("bmi 30.0", "bmi", "30.0", {"rules.bmi30"});
        row("wells dvt -2.0", "wells_dvt", "-2.0", none);
        row("wells dvt 1.0", "wells_dvt", "1.0", none);
        row("wells dvt 2.0", "wells_dvt", "2.0", {"rules.wells_dvt2"});
        row("phq9 10/27", "phq9", "10/27", none);
        row("phq9 14/27", "phq9", "14/27", none);
        row("phq9 15/27", "phq9", "15/27", {"rules.phq9_15"});
        row("phq9 17/27", "phq9", "17/27", {"rules.phq9_15"});
        row("no rules for timi", "timi", "7", none);
        // PERC has a rule, but it does not go by a number, so a plain "3" fires nothing. Its
        // positive case needs a computed result, tested separately below.
        row("perc number is not read", "perc", "3", none);
    }
    void thresholds()
    {
        QFETCH(QString, calculatorId);
        QFETCH(QString, value);
        QFETCH(QStringList, keys);
        QCOMPARE(firing(calculatorId, value), keys);
    }

    // Runs in each language because the result is computed for that language, and the rule must
    // fire whichever one the user reads.
    void percPositiveFires()
    {
        if (!isCalculatorDefined("perc"))
            QSKIP("the PERC calculator is not registered in this build");
        for (const QString lang : {"tr", "en", "de"}) {
            const CalculatorResult positive = test::computeById("perc", test::reviewedCheckboxes("perc", {"hr100"}), lang);
            QCOMPARE(keysOf(matchingRules("perc", positive)), QStringList({"rules.perc_pos"}));
            const CalculatorResult negative = test::computeById("perc", test::reviewedCheckboxes("perc"), lang);
            // Makes sure that a result was really produced; otherwise the empty match on the next
            // line would prove little.
            QVERIFY2(!negative.value.isEmpty(), qPrintable(negative.value));
            QVERIFY(matchingRules("perc", negative).empty());
            // One answered criterion, or none at all, must not count as positive.
            const CalculatorResult partial = test::computeById("perc", {{"age50", false}}, lang);
            QVERIFY(matchingRules("perc", partial).empty());
            QVERIFY(matchingRules("perc", test::computeById("perc", {}, lang)).empty());
        }
        // The positive word of another calculator does not fire the PERC rule.
        QVERIFY(matchingRules("geneva", CalculatorResult{.value = "Positive"}).empty());
    }

    void realResultsFire()
    {
        // Computed results, read as they are displayed.
        const ValuesMap lowApgar = {{"appearance", 1}, {"pulse", 1}, {"grimace", 1}, {"activity", 1}, {"respiration", 1}};
        if (!isCalculatorDefined("apgar"))
            QSKIP("the APGAR calculator is not registered in this build");
        // Five items of 1 point add up to 5, which is below 7.
        QCOMPARE(keysOf(matchingRules("apgar", test::computeById("apgar", lowApgar))), QStringList({"rules.apgar7"}));
        // (80 + 2 * 55) / 3 is about 63.3, which is below 65.
        const CalculatorResult map = test::computeById("map", {{"sbp", 80.0}, {"dbp", 55.0}});
        QCOMPARE(keysOf(matchingRules("map", map)), QStringList({"rules.map65"}));
        // Without the diastolic pressure there is no mean pressure to compare, and the missing
        // value must not be taken for a low one.
        QVERIFY(matchingRules("map", test::computeById("map", {{"sbp", 80.0}})).empty());
    }

    // A QHash has no dependable order, so the order of the keys can only come from the rule table.
    // Sofa 11 contributes two rules and gcs 15/15 none.
    void severalResultsInTableOrder()
    {
        const QHash<QString, CalculatorResult> results = {
            {"phq9", {.value = "20/27"}}, {"sofa", {.value = "11"}}, {"qsofa", {.value = "2"}},
            {"gcs", {.value = "15/15"}}, {"heart", {.value = "5"}}};
        QCOMPARE(keysOf(matchingRules(results)),
                 QStringList({"rules.qsofa2", "rules.sofa2", "rules.sofa10", "rules.heart4", "rules.phq9_15"}));
        QVERIFY(matchingRules(QHash<QString, CalculatorResult>()).empty());
    }

    // A banner takes the colours of a result severity (tst_result_colors checks them); its
    // severity travels to the views by name and back.
    void severityColours()
    {
        QCOMPARE(ruleSevClass(RuleSeverity::critical), SevClass::critical);
        QCOMPARE(ruleSevClass(RuleSeverity::warning), SevClass::high);
        QCOMPARE(ruleSevClass(RuleSeverity::info), SevClass::info);
        for (RuleSeverity severity : {RuleSeverity::info, RuleSeverity::warning, RuleSeverity::critical})
            QVERIFY(ruleSeverityFromName(ruleSeverityName(severity)) == severity);
        // "high" names the result severity that a warning is mapped to, not a rule severity, so
        // the reverse lookup must refuse it.
        QVERIFY(!ruleSeverityFromName(u"high"));
    }

    // Covers the variant maps handed to the views: their key names, the severity as a name, and
    // empty maps for input that matches nothing.
    void rulesForViews()
    {
        ScoreRules rules;
        const QVariantList sofa = rules.matchingRules("sofa", "10");
        QCOMPARE(sofa.size(), 2);
        const QVariantMap critical = sofa.at(1).toMap();
        // The index is the rule's position in the whole table, not in this list of two, where the
        // rule stands at 1. The same number can be given to rule().
        QCOMPARE(critical.value("index").toInt(), 2);
        QCOMPARE(critical.value("severity").toString(), QStringLiteral("critical"));
        QCOMPARE(critical.value("messageKey").toString(), QStringLiteral("rules.sofa10"));
        QCOMPARE(critical.value("relatedCalculatorIds").toStringList(), QStringList({"apache2", "saps2"}));
        QCOMPARE(sofa.at(0).toMap().value("severity").toString(), QStringLiteral("warning"));
        QCOMPARE(rules.rule(18).value("severity").toString(), QStringLiteral("info"));
        // A banner asks for the colours of its rule's severity in the theme.
        QCOMPARE(rules.bannerColors("critical", false).value("stripe").toString(), QStringLiteral("#FF822727"));
        QCOMPARE(rules.bannerColors("warning", false).value("stripe").toString(), QStringLiteral("#FFE53E3E"));
        QCOMPARE(rules.bannerColors("info", false).value("stripe").toString(), QStringLiteral("#FF3182CE"));
        // Dark colours are compared with ruleBannerColors rather than with fixed values, so this
        // part checks that each colour lands under the right key.
        const RuleBannerColors dark = ruleBannerColors(RuleSeverity::critical, true);
        const QVariantMap darkMap = rules.bannerColors("critical", true);
        QCOMPARE(darkMap.value("stripe").toString(), argbHex(dark.stripe));
        QCOMPARE(darkMap.value("background").toString(), argbHex(dark.background));
        QCOMPARE(darkMap.value("chipBorder").toString(), argbHex(dark.chipBorder));
        QCOMPARE(darkMap.value("text").toString(), argbHex(dark.text));
        QVERIFY(rules.bannerColors("high", true).isEmpty());
        // The table has 21 rules, so 20 is the last valid index and 21 is one past the end.
        QVERIFY(rules.rule(21).isEmpty());
        QVERIFY(rules.rule(-1).isEmpty());
        // gcs is handed in first, yet the qSOFA rule comes out first, as in the table.
        const QVariantList several = rules.matchingRulesForResults({{"gcs", "7/15"}, {"qsofa", "3"}});
        QCOMPARE(several.size(), 2);
        QCOMPARE(several.at(0).toMap().value("messageKey").toString(), QStringLiteral("rules.qsofa2"));
        QCOMPARE(several.at(1).toMap().value("messageKey").toString(), QStringLiteral("rules.gcs8"));
    }
};

QTEST_GUILESS_MAIN(TestScoreRules)
#include "tst_score_rules.moc"
