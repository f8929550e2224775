/*
 * Tests how the end of a content refresh becomes an outcome, how that outcome becomes a sentence
 * in a given language, and how ContentRefreshTask reports it. The first two tests are tables over
 * free functions and need no environment. The other three build a TestScope and wait until the
 * catalog notifier holds a value before they start a task, so the refresh under test comes after
 * the first load. Their spies are created before start(), because a spy records only what is
 * emitted after its construction.
 */
#include "content/provider/content_catalog_notifier.h"
#include "content/provider/content_refresh_task.h"
#include "settings/language_notifier.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

using namespace clinova;

// QTest stores table cells by meta type, so the enum needs this before it can be a column type.
Q_DECLARE_METATYPE(RefreshOutcome)

class TestContentRefresh : public QObject
{
    Q_OBJECT
private slots:
    void outcome_data()
    {
        QTest::addColumn<bool>("threw");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("newContent");
        QTest::addColumn<RefreshOutcome>("outcome");
        QTest::newRow("nothing new") << false << false << false << RefreshOutcome::UpToDate;
        QTest::newRow("new content") << false << false << true << RefreshOutcome::Updated;
        QTest::newRow("error code") << false << true << false << RefreshOutcome::Failed;
        QTest::newRow("error wins over new content") << false << true << true << RefreshOutcome::Failed;
        // The status of this row has new content and no error code, which alone would give
        // Updated; the throw has to override it.
        QTest::newRow("refresh threw") << true << false << true << RefreshOutcome::Failed;
    }
    void outcome()
    {
        QFETCH(bool, threw);
        QFETCH(bool, error);
        QFETCH(bool, newContent);
        ContentSyncStatus status;
        if (error)
            status.errorCode = ContentSyncErrorCode::fetchFailed;
        status.hasNewContent = newContent;
        QTEST(refreshOutcome(threw, status), "outcome");
    }

    void texts_data()
    {
        QTest::addColumn<RefreshOutcome>("outcome");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("tr failed") << RefreshOutcome::Failed << "tr" << "İçerik yenilenemedi. Bağlantını kontrol et.";
        QTest::newRow("tr updated") << RefreshOutcome::Updated << "tr" << "İçerik güncellendi.";
        QTest::newRow("tr up to date") << RefreshOutcome::UpToDate << "tr" << "İçerik zaten güncel.";
        QTest::newRow("en failed") << RefreshOutcome::Failed << "en" << "Could not refresh. Check your connection.";
        QTest::newRow("en updated") << RefreshOutcome::Updated << "en" << "Content updated.";
        QTest::newRow("de up to date") << RefreshOutcome::UpToDate << "de" << "Inhalte sind bereits aktuell.";
    }
    void texts()
    {
        QFETCH(RefreshOutcome, outcome);
        QFETCH(QString, lang);
        QTEST(refreshOutcomeText(outcome, lang), "text");
    }

    void taskReportsTheOutcomeOnce()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasValue());

        ContentRefreshTask task;
        task.setProperty("lang", QStringLiteral("en"));
        QSignalSpy finished(&task, &ContentRefreshTask::finished);
        QVERIFY(task.start());
        QVERIFY(task.isRunning());
        // A second start while the first is running is refused, and it must not add a second
        // finished signal.
        QVERIFY(!task.start());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!task.isRunning());
        QCOMPARE(finished.first().first().toString(), QStringLiteral("Content is already up to date."));
    }

    void refreshThatThrowsReportsTheFailedText()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasValue());
        // Replaced only after the first value has arrived, so that just the refresh throws. The
        // lambda spells out its return type because a body that only throws would deduce void.
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("offline"); });

        ContentRefreshTask task;
        task.setProperty("lang", QStringLiteral("en"));
        QSignalSpy finished(&task, &ContentRefreshTask::finished);
        QVERIFY(task.start());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toString(), QStringLiteral("Could not refresh. Check your connection."));
        QVERIFY(!task.isRunning());
    }

    void taskGoneBeforeTheEndReportsNothing()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasValue());
        // The catalog outlives the task, so its own signal tells when the refresh is over once the
        // task is deleted.
        QSignalSpy refreshed(catalog, &ContentCatalogNotifier::refreshFinished);
        auto *task = new ContentRefreshTask;
        QSignalSpy finished(task, &ContentRefreshTask::finished);
        task->start();
        delete task;
        QTRY_COMPARE(refreshed.size(), 1);
        // Delivers whatever is still queued, so that a late report would be counted before the
        // check for zero.
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestContentRefresh)
#include "tst_content_refresh.moc"
