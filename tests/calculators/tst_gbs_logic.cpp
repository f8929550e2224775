// Glasgow-Blatchford item points and the banding of a finished score.
#include "calculators/categories/gbs_logic.h"
#include "support/calculator_test_helpers.h" // toString(SevClass)

#include <QTest>

using namespace clinova;

// Tests the Glasgow-Blatchford score in two separate steps: adding up the item points, and turning
// a finished total into a banded, translated result. Qt runs itemPoints() and banding() once per
// row of their _data() partners, and the QFETCH types and names there must match the columns
// added. The banding tests pass a plain total straight to buildGlasgowBlatchfordResult(), so a
// wrong item point cannot disturb them. English texts are checked across the bands, Turkish on one
// sample at the lowest critical total.
class TestGbsLogic : public QObject
{
    Q_OBJECT

private slots:
    void itemPoints_data();
    void itemPoints();
    void banding_data();
    void banding();
    void bandTextsInTurkish();
};

void TestGbsLogic::itemPoints_data()
{
    QTest::addColumn<double>("bun");
    QTest::addColumn<double>("hgb");
    QTest::addColumn<QString>("sex"); // "<none>" for a missing sex
    QTest::addColumn<double>("sbp");
    QTest::addColumn<int>("flags"); // bit 0 pulse, 1 melaena, 2 syncope, 3 hepatic, 4 cardiac
    QTest::addColumn<int>("expected");

    // Streams the cells in the order of the addColumn() calls above; the two must be changed
    // together.
    const auto row = [](const char *name, double bun, double hgb, const char *sex, double sbp, int flags, int expected) {
        QTest::newRow(name) << bun << hgb << QString::fromUtf8(sex) << sbp << flags << expected;
    };
    // This patient scores 0, and the rows below mostly move one item away from it, so the expected
    // total is that item's own points.
    row("all items at 0", 10, 15, "male", 120, 0, 0);
    // BUN bands (mg/dL): <18.2 0, 18.2 2, 22.4 3, 28 4, 70 6
    row("bun 18.1", 18.1, 15, "male", 120, 0, 0);
    row("bun 18.2", 18.2, 15, "male", 120, 0, 2);
    row("bun 22.3", 22.3, 15, "male", 120, 0, 2);
    row("bun 22.4", 22.4, 15, "male", 120, 0, 3);
    row("bun 27.9", 27.9, 15, "male", 120, 0, 3);
    row("bun 28", 28, 15, "male", 120, 0, 4);
    row("bun 69.9", 69.9, 15, "male", 120, 0, 4);
    row("bun 70", 70, 15, "male", 120, 0, 6);
    // Haemoglobin, male: <10 6, <12 3, <13 1
    row("male hgb 9.9", 10, 9.9, "male", 120, 0, 6);
    row("male hgb 10", 10, 10, "male", 120, 0, 3);
    row("male hgb 11.9", 10, 11.9, "male", 120, 0, 3);
    row("male hgb 12", 10, 12, "male", 120, 0, 1);
    row("male hgb 12.9", 10, 12.9, "male", 120, 0, 1);
    row("male hgb 13", 10, 13, "male", 120, 0, 0);
    // Haemoglobin, any other sex text: <10 6, <12 1
    row("female hgb 9.9", 10, 9.9, "female", 120, 0, 6);
    row("female hgb 10", 10, 10, "female", 120, 0, 1);
    row("female hgb 11.9", 10, 11.9, "female", 120, 0, 1);
    row("female hgb 12", 10, 12, "female", 120, 0, 0);
    // Haemoglobin 11 tells the two scales apart: the male bands would give 3 points, the other
    // bands give 1.
    row("no sex uses the female bands", 10, 11, "<none>", 120, 0, 1);
    // Systolic pressure: <90 3, <100 2, <110 1
    row("sbp 89", 10, 15, "male", 89, 0, 3);
    row("sbp 90", 10, 15, "male", 90, 0, 2);
    row("sbp 99", 10, 15, "male", 99, 0, 2);
    row("sbp 100", 10, 15, "male", 100, 0, 1);
    row("sbp 109", 10, 15, "male", 109, 0, 1);
    row("sbp 110", 10, 15, "male", 110, 0, 0);
    // History and pulse
    row("pulse >= 100", 10, 15, "male", 120, 0b00001, 1);
    row("melaena", 10, 15, "male", 120, 0b00010, 1);
    row("syncope", 10, 15, "male", 120, 0b00100, 2);
    row("hepatic disease", 10, 15, "male", 120, 0b01000, 2);
    row("cardiac failure", 10, 15, "male", 120, 0b10000, 2);
    // The highest band of each item together: BUN 6 + haemoglobin 6 + pressure 3 + pulse 1 +
    // melaena 1 + syncope 2 + hepatic 2 + cardiac 2 = 23.
    row("maximum", 70, 9, "male", 80, 0b11111, 23);
}

void TestGbsLogic::itemPoints()
{
    QFETCH(double, bun);
    QFETCH(double, hgb);
    QFETCH(QString, sex);
    QFETCH(double, sbp);
    QFETCH(int, flags);
    QFETCH(int, expected);

    // The marker text becomes an empty optional here, so the function sees a missing sex and not a
    // string it does not know. Each flag bit is tested on its own, which lets one int column carry
    // five yes/no items.
    const int score = computeGlasgowBlatchfordScore(
        {.bunMgDl = bun,
         .hemoglobinGdl = hgb,
         .sex = sex == u"<none>" ? std::nullopt : std::optional<QString>(sex),
         .systolicMmHg = sbp,
         .pulseAtLeast100 = (flags & 0b00001) != 0,
         .melena = (flags & 0b00010) != 0,
         .syncope = (flags & 0b00100) != 0,
         .hepaticDisease = (flags & 0b01000) != 0,
         .cardiacFailure = (flags & 0b10000) != 0});
    QCOMPARE(score, expected);
}

void TestGbsLogic::banding_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<SevClass>("severity");
    QTest::addColumn<QString>("label");

    // The rows sit on both edges of the bands: 0-1, 2-5, 6-11 and 12-23, where 23 is the highest
    // total the items can reach.
    QTest::newRow("0") << 0 << SevClass::low << QStringLiteral("Very Low Risk");
    QTest::newRow("1") << 1 << SevClass::low << QStringLiteral("Very Low Risk");
    QTest::newRow("2") << 2 << SevClass::mod << QStringLiteral("Not Very Low Risk");
    QTest::newRow("5") << 5 << SevClass::mod << QStringLiteral("Not Very Low Risk");
    QTest::newRow("6") << 6 << SevClass::high << QStringLiteral("High Intervention Risk");
    QTest::newRow("11") << 11 << SevClass::high << QStringLiteral("High Intervention Risk");
    QTest::newRow("12") << 12 << SevClass::critical << QStringLiteral("Very High Intervention Risk");
    QTest::newRow("23") << 23 << SevClass::critical << QStringLiteral("Very High Intervention Risk");
}

void TestGbsLogic::banding()
{
    QFETCH(int, score);
    QFETCH(SevClass, severity);
    QFETCH(QString, label);

    const CalculatorResult result = buildGlasgowBlatchfordResult(QStringLiteral("en"), score);
    QCOMPARE(result.value, QString::number(score));
    QCOMPARE(result.unit, QStringLiteral("points"));
    QCOMPARE(result.severity, severity);
    QCOMPARE(result.label, label);
    // Only the opening is compared, so the rest of the wording can change without breaking this
    // test.
    QVERIFY(result.interpretation.startsWith(u"Score "));
}

void TestGbsLogic::bandTextsInTurkish()
{
    const CalculatorResult result = buildGlasgowBlatchfordResult(QStringLiteral("tr"), 12);
    QCOMPARE(result.unit, QStringLiteral("puan"));
    QCOMPARE(result.label, QStringLiteral("Çok Yüksek Girişim Riski"));
    // Total 12 is the first of the top band, and the Turkish text must name that limit itself.
    QVERIFY(result.interpretation.startsWith(u"Skor ≥12"));
}

QTEST_APPLESS_MAIN(TestGbsLogic)
#include "tst_gbs_logic.moc"
