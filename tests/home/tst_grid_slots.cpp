/*
 * Checks that GridSlots::setCount() resizes a row of slots by inserting or removing at the end and
 * never by a reset. Each data row fills the model to one count, attaches signal spies, sets a
 * second count and compares the signals with the expected range.
 */
#include "home/grid_slots.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;

// The slots of a grid row change only at their end, so that the slots that stay keep their views.
class TestGridSlots : public QObject
{
    Q_OBJECT

private slots:
    void countChangesAtTheEnd_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("inserted"); // rows inserted, or -1
        QTest::addColumn<int>("removedFirst"); // first row removed, or -1
        QTest::newRow("fill") << 0 << 3 << 3 << -1;
        QTest::newRow("one more") << 2 << 3 << 1 << -1;
        QTest::newRow("one less") << 3 << 2 << -1 << 2;
        QTest::newRow("empty") << 3 << 0 << -1 << 0;
        // A negative count is clamped to 0, so going from 2 to -4 removes both slots, starting at
        // row 0.
        QTest::newRow("negative is empty") << 2 << -4 << -1 << 0;
        QTest::newRow("same") << 2 << 2 << -1 << -1;
    }
    void countChangesAtTheEnd()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, inserted);
        QFETCH(int, removedFirst);
        GridSlots grid;
        grid.setCount(from);
        // The spies come after the first setCount(), so the initial fill is not counted.
        QSignalSpy inserts(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&grid, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&grid, &GridSlots::countChanged);
        grid.setCount(to);
        const int expected = std::max(0, to);
        QCOMPARE(grid.count(), expected);
        QCOMPARE(grid.rowCount(), expected);
        QCOMPARE(resets.size(), 0);
        // countChanged follows the clamped count and stays silent when nothing changes.
        QCOMPARE(counts.size(), expected == from ? 0 : 1);
        QCOMPARE(inserts.size(), inserted < 0 ? 0 : 1);
        if (inserted >= 0) {
            QCOMPARE(inserts.at(0).at(1).toInt(), from);
            // The signal carries parent, first and last, with last included: from 2 to 3 gives
            // first 2 and last 2, hence the + 1.
            QCOMPARE(inserts.at(0).at(2).toInt() - inserts.at(0).at(1).toInt() + 1, inserted);
        }
        QCOMPARE(removes.size(), removedFirst < 0 ? 0 : 1);
        if (removedFirst >= 0) {
            QCOMPARE(removes.at(0).at(1).toInt(), removedFirst);
            QCOMPARE(removes.at(0).at(2).toInt(), from - 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestGridSlots)
#include "tst_grid_slots.moc"
