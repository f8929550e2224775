#include "home/home_layout.h"

#include <QtTest>

using namespace clinova;

// The home page's geometry: width classes, grid columns, heading and landing-page thresholds.
class TestHomeLayout : public QObject
{
    Q_OBJECT

private slots:
    void metrics_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("extraWide");
        QTest::addColumn<double>("cellMax");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<double>("conditionHeight");
        QTest::newRow("phone") << 420.0 << false << false << 180.0 << 116.0 << 52.0;
        QTest::newRow("799 is narrow") << 799.0 << false << false << 180.0 << 116.0 << 52.0;
        QTest::newRow("800 is wide") << 800.0 << true << false << 200.0 << 116.0 << 64.0;
        QTest::newRow("1099 is wide") << 1099.0 << true << false << 200.0 << 116.0 << 64.0;
        QTest::newRow("1100 is extra wide") << 1100.0 << true << true << 220.0 << 126.0 << 64.0;
        QTest::newRow("desktop") << 1400.0 << true << true << 220.0 << 126.0 << 64.0;
    }
    void metrics()
    {
        QFETCH(double, width);
        const HomeMetrics metrics = homeMetrics(width);
        QTEST(metrics.wide, "wide");
        QTEST(metrics.extraWide, "extraWide");
        QTEST(metrics.calcCellMaxWidth, "cellMax");
        QTEST(metrics.calcCellHeight, "cellHeight");
        QTEST(metrics.conditionCellHeight, "conditionHeight");
    }

    // As many columns as it takes to keep every cell within the maximum, 8 px apart.
    void gridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("maxCell");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cellWidth");
        // 420 px window: 388 px of grid; two cells would be 190 px > 180.
        QTest::newRow("phone calculators") << 388.0 << 180.0 << 3 << 124.0;
        // Conditions on the same window: two cells of 190 px fit under 220.
        QTest::newRow("phone conditions") << 388.0 << 220.0 << 2 << 190.0;
        // Two cells of exactly the maximum.
        QTest::newRow("exact fit") << 368.0 << 180.0 << 2 << 180.0;
        QTest::newRow("one px more needs a third column") << 369.0 << 180.0 << 3 << (369.0 - 16.0) / 3.0;
        // 1400 px window: the 1200 px column less 2 x 16 px; five cells would be 227.2 px > 220.
        QTest::newRow("desktop calculators") << 1168.0 << 220.0 << 6 << 188.0;
        QTest::newRow("narrower than one cell") << 100.0 << 180.0 << 1 << 100.0;
        QTest::newRow("no width") << 0.0 << 180.0 << 1 << 0.0;
    }
    void gridColumns()
    {
        QFETCH(double, width);
        QFETCH(double, maxCell);
        QFETCH(int, columns);
        QCOMPARE(gridColumnCount(width, maxCell), columns);
        QTEST(gridCellWidth(width, columns), "cellWidth");
    }

    void thresholds()
    {
        QVERIFY(headingTrailingOnOwnLine(379));
        QVERIFY(!headingTrailingOnOwnLine(380));
        QCOMPARE(gateLandingSideInset(429), 14.0);
        QCOMPARE(gateLandingSideInset(430), 22.0);
        QCOMPARE(gateNavCardWidth(610), 300.0);
    }
};

QTEST_GUILESS_MAIN(TestHomeLayout)
#include "tst_home_layout.moc"
