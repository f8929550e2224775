/*
 * Checks the value type that records how a content sync went: its default state, its copy
 * operation and the two text forms of its error codes. The tests share no state. Qt Test calls
 * errorCodeTexts_data first and then runs errorCodeTexts once for each row it added.
 */
#include "content/catalog/content_sync_status.h"

#include <QtTest>

using namespace clinova;

class TestContentSyncStatus : public QObject
{
    Q_OBJECT
private slots:
    void initialStatusKnowsNothing()
    {
        const ContentSyncStatus status;
        QVERIFY(!status.hasRemoteContent);
        QVERIFY(!status.hasNewContent);
        QVERIFY(!status.lastCheckedAt && !status.lastUpdatedAt && !status.contentVersion);
        QVERIFY(!status.lastError && !status.errorCode && !status.nextCheckAt);
    }

    void copyWithChangesOnlyTheNextCheck()
    {
        const QDateTime checked(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        const ContentSyncStatus failed{
            .hasRemoteContent = true,
            .lastCheckedAt = checked,
            .lastUpdatedAt = checked.addDays(-2),
            .contentVersion = QStringLiteral("2024.3"),
            .lastError = QStringLiteral("Remote content fetch failed."),
            .errorCode = ContentSyncErrorCode::fetchFailed,
            .nextCheckAt = checked.addSecs(kContentCheckIntervalSeconds),
            .hasNewContent = true,
        };
        const QDateTime later = checked.addDays(9);
        const ContentSyncStatus copy = failed.copyWith(later);
        QCOMPARE(copy.nextCheckAt, std::optional(later));
        QCOMPARE(copy.lastError, failed.lastError);
        QCOMPARE(copy.errorCode, failed.errorCode);
        // Putting the old time back must give an equal object, so this also covers fields not
        // compared above, as far as operator== looks at them.
        QCOMPARE(copy.copyWith(failed.nextCheckAt), failed);
        // An empty argument clears the time; it does not mean "keep the old value".
        QVERIFY(!failed.copyWith(std::nullopt).nextCheckAt);
    }

    void errorCodeTexts_data()
    {
        QTest::addColumn<ContentSyncErrorCode>("code");
        QTest::addColumn<QString>("name");
        // Rows are listed by hand, so a new enumerator is tested only once it gets a row here.
        QTest::newRow("fetchFailed") << ContentSyncErrorCode::fetchFailed << "fetchFailed";
        QTest::newRow("noBundle") << ContentSyncErrorCode::noBundle << "noBundle";
        QTest::newRow("checksumMismatch") << ContentSyncErrorCode::checksumMismatch << "checksumMismatch";
        QTest::newRow("manifestError") << ContentSyncErrorCode::manifestError << "manifestError";
        QTest::newRow("parseError") << ContentSyncErrorCode::parseError << "parseError";
        QTest::newRow("cacheError") << ContentSyncErrorCode::cacheError << "cacheError";
        QTest::newRow("servedOlderVersion") << ContentSyncErrorCode::servedOlderVersion << "servedOlderVersion";
    }
    void errorCodeTexts()
    {
        QFETCH(ContentSyncErrorCode, code);
        QFETCH(QString, name);
        QCOMPARE(contentSyncErrorCodeName(code), name);
        QCOMPARE(contentSyncErrorCodeString(code), QStringLiteral("ContentSyncErrorCode.") + name);
    }
};

// The generated main needs no GUI. The .moc include is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestContentSyncStatus)
#include "tst_content_sync_status.moc"
