/*
 * Checks the numbers behind the page margins, the app bar and the scrolling chip row, none of
 * which needs a window, so a GUI-less main is enough. Qt Test runs a slot once for each row of the
 * slot with the same name plus _data. A row gives the inputs first and the expected results after
 * them, and the slot reads both by column name, so a renamed column has to change in both places.
 */
#include "chrome/chrome_layout.h"

#include <QtTest>

using namespace clinova;

class TestChromeLayout : public QObject
{
    Q_OBJECT
private slots:
    void sideInset_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("inset");
        // The inset is half of the width beyond 1200: (1400 - 1200) / 2 = 100. It is not rounded,
        // as 1201 gives 0.5, and it stops at 0 instead of turning negative on narrow pages.
        QTest::newRow("1400") << 1400.0 << 100.0;
        QTest::newRow("1201") << 1201.0 << 0.5;
        QTest::newRow("1200 exactly") << 1200.0 << 0.0;
        QTest::newRow("narrow") << 420.0 << 0.0;
    }
    void sideInset()
    {
        QFETCH(double, width);
        QTEST(pageSideInset(width), "inset");
    }

    void appBarSlots_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("hasLeading");
        QTest::addColumn<bool>("canPop");
        QTest::addColumn<bool>("back");
        QTest::addColumn<double>("leadingWidth");
        QTest::addColumn<double>("leadingOffset");
        QTest::addColumn<double>("titleStart");
        QTest::addColumn<double>("trailingGap");
        // The leading slot is 56 plus the inset, 56 + 100 = 156, and the title follows directly.
        // Without an inset the title stands 16 further on, 56 + 16 = 72.
        QTest::newRow("wide, back") << 1400.0 << false << true << true << 156.0 << 100.0 << 156.0 << 100.0;
        QTest::newRow("wide, no back") << 1400.0 << false << false << false << 0.0 << 0.0 << 100.0 << 100.0;
        // A leading item wins over the back button even though canPop is true.
        QTest::newRow("wide, leading") << 1400.0 << true << true << false << 156.0 << 100.0 << 156.0 << 100.0;
        QTest::newRow("1200, back") << 1200.0 << false << true << true << 56.0 << 0.0 << 72.0 << 0.0;
        QTest::newRow("narrow, no back") << 420.0 << false << false << false << 0.0 << 0.0 << 16.0 << 0.0;
        QTest::newRow("narrow, leading") << 420.0 << true << false << false << 56.0 << 0.0 << 72.0 << 0.0;
    }
    void appBarSlots()
    {
        QFETCH(double, width);
        QFETCH(bool, hasLeading);
        QFETCH(bool, canPop);
        // The namespace is needed: inside this slot the bare name would find the slot itself and
        // hide the free function.
        const AppBarSlots parts = clinova::appBarSlots(width, hasLeading, canPop);
        QTEST(parts.showsBackButton, "back");
        QTEST(parts.leadingWidth, "leadingWidth");
        QTEST(parts.leadingOffset, "leadingOffset");
        QTEST(parts.titleStart, "titleStart");
        QTEST(parts.trailingGap, "trailingGap");
    }

    void preferredHeight()
    {
        QCOMPARE(appBarPreferredHeight(0), 56.0);
        QCOMPARE(appBarPreferredHeight(48), 104.0);
    }

    void chipArrows_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("maxOffset");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("chips fit") << 0.0 << 0.0 << false << false;
        QTest::newRow("at the start") << 0.0 << 300.0 << false << true;
        // Both arrows have a tolerance of 1: left needs offset > 1, right needs offset < maxOffset
        // - 1. With 300 as the maximum, 299 hides the right arrow and 298.9 still shows it.
        QTest::newRow("1 px in: not yet") << 1.0 << 300.0 << false << true;
        QTest::newRow("past 1 px") << 1.5 << 300.0 << true << true;
        QTest::newRow("1 px from the end") << 299.0 << 300.0 << true << false;
        QTest::newRow("just over 1 px from the end") << 298.9 << 300.0 << true << true;
        QTest::newRow("at the end") << 300.0 << 300.0 << true << false;
    }
    void chipArrows()
    {
        QFETCH(double, offset);
        QFETCH(double, maxOffset);
        QFETCH(bool, left);
        QFETCH(bool, right);
        QCOMPARE(chipRowArrows(offset, maxOffset), (ChipRowArrows{left, right}));
    }

    void chipScrollTarget_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("maxOffset");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<double>("target");
        QTest::newRow("back from 100 stops at 0") << 100.0 << 500.0 << false << 0.0;
        // One step is the 220 passed by the slot below, held between 0 and maxOffset: 300 - 220 =
        // 80, while 100 - 220 stops at 0 and 400 + 220 stops at 500.
        QTest::newRow("back from 300") << 300.0 << 500.0 << false << 80.0;
        QTest::newRow("on from 0") << 0.0 << 500.0 << true << 220.0;
        QTest::newRow("on stops at the end") << 400.0 << 500.0 << true << 500.0;
    }
    void chipScrollTarget()
    {
        QFETCH(double, offset);
        QFETCH(double, maxOffset);
        QFETCH(bool, forward);
        QTEST(chipRowScrollTarget(offset, 220, maxOffset, forward), "target");
    }
};

QTEST_GUILESS_MAIN(TestChromeLayout)
#include "tst_chrome_layout.moc"
