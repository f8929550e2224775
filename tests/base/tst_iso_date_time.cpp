/*
 * Checks parseIsoDateTime and formatIsoDateTime against fixed texts and instants. Qt Test calls a
 * _data slot first and then runs the slot of the same name once per row, so accepted and refused
 * texts are tables and their slots hold only the check. The last slot formats times and parses the
 * result back, tying the two functions together.
 */
#include "base/iso_date_time.h"

#include <QtTest>

using namespace clinova;

class TestIsoDateTime : public QObject
{
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("time");
        QTest::newRow("date alone is local midnight") << "2024-03-01" << QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("hours and minutes") << "2024-03-01T10:20" << QDateTime(QDate(2024, 3, 1), QTime(10, 20), Qt::LocalTime);
        QTest::newRow("blank separator") << "2024-03-01 10:20:30" << QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::LocalTime);
        QTest::newRow("fraction of one digit") << "2024-03-01T10:20:30.5"
                                               << QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 500), Qt::LocalTime);
        // QTime holds milliseconds, so of .123456 only 123 is left to compare.
        QTest::newRow("microseconds, UTC") << "2024-03-01T10:20:30.123456Z"
                                           << QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 123), Qt::UTC);
        // The expected time is the clock time less its offset: 12:20:30 minus two hours is
        // 10:20:30 UTC, and in the next row 08:50 plus 1:30 is 10:20.
        QTest::newRow("offset with colon") << "2024-03-01T12:20:30+02:00"
                                           << QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::UTC);
        QTest::newRow("offset without colon") << "2024-03-01T08:50-0130"
                                              << QDateTime(QDate(2024, 3, 1), QTime(10, 20), Qt::UTC);
        QTest::newRow("leap day") << "2024-02-29" << QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::LocalTime);
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, time);
        const auto read = parseIsoDateTime(text);
        QVERIFY(read.has_value());
        // Epoch milliseconds compare the instant alone, whichever time spec the result carries.
        // QVERIFY leaves the slot on failure, so an empty result is not dereferenced here.
        QCOMPARE(read->toMSecsSinceEpoch(), time.toMSecsSinceEpoch());
    }

    void rejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "yesterday";
        // Neither end is trimmed: a blank is accepted only between date and time.
        QTest::newRow("leading blank") << " 2024-03-01";
        QTest::newRow("trailing blank") << "2024-03-01 ";
        QTest::newRow("30 February") << "2024-02-30";
        QTest::newRow("29 February of a common year") << "2023-02-29";
        QTest::newRow("month 13") << "2024-13-01";
        QTest::newRow("hour 24") << "2024-03-01T24:00";
        QTest::newRow("hours alone") << "2024-03-01T10";
        QTest::newRow("empty fraction") << "2024-03-01T10:20:30.";
        QTest::newRow("fraction without seconds") << "2024-03-01T10:20.5";
        QTest::newRow("lower-case z") << "2024-03-01T10:20z";
        QTest::newRow("text after Z") << "2024-03-01T10:20Zx";
        QTest::newRow("offset of hours alone") << "2024-03-01T10:20+02";
        QTest::newRow("compact date") << "20240301";
        QTest::newRow("two-digit year") << "24-03-01";
    }
    void rejects()
    {
        QFETCH(QString, text);
        QVERIFY(!parseIsoDateTime(text).has_value());
    }

    void storedFormReadsBackAsTheSameInstant()
    {
        // Local time is written without a suffix, so the expected text does not depend on the
        // machine's zone; 7 ms fills the six fraction digits as 007000.
        const QDateTime local(QDate(2024, 3, 1), QTime(10, 20, 30, 7), Qt::LocalTime);
        QCOMPARE(formatIsoDateTime(local), QStringLiteral("2024-03-01T10:20:30.007000"));
        QCOMPARE(*parseIsoDateTime(formatIsoDateTime(local)), local);
        const QDateTime utc(QDate(2024, 3, 1), QTime(10, 20, 30, 999), Qt::UTC);
        QCOMPARE(formatIsoDateTime(utc), QStringLiteral("2024-03-01T10:20:30.999000Z"));
        QCOMPARE(*parseIsoDateTime(formatIsoDateTime(utc)), utc);
        // 7200 seconds is +02:00, so 12:00 is written as 10:00 with a Z: the text keeps the
        // instant but not the offset.
        const QDateTime offset(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 7200);
        QCOMPARE(formatIsoDateTime(offset), QStringLiteral("2024-03-01T10:00:00.000000Z"));
        QCOMPARE(formatIsoDateTime(QDateTime()), QString());
    }
};

QTEST_GUILESS_MAIN(TestIsoDateTime)
#include "tst_iso_date_time.moc"
