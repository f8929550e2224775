/*
 * Checks when the catalogue notifier lets the page show and how loads, refreshes and errors change
 * its state. Each notifier test builds its own TestScope; most wait for the first value, then swap
 * in a loader that throws or returns a recognisable version. Results arrive through the event
 * loop, so the QTRY macros wait for them, while plain checks right after a call pin what must hold
 * at once. The table-driven slots cover the free functions for the gate, the progress line and the
 * error text.
 */
#include "content/provider/content_catalog_notifier.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

using namespace clinova;

class TestContentGate : public QObject
{
    Q_OBJECT
private slots:
    void gateDecision_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<bool>("showsPage");
        // In these rows the answer equals hasValue: neither a running load nor an error hides a
        // page that has content, and without content neither one opens it.
        QTest::newRow("first load") << true << false << false << false;
        QTest::newRow("value") << false << false << true << true;
        QTest::newRow("refresh keeps value") << true << false << true << true;
        QTest::newRow("failed first load") << false << true << false << false;
        QTest::newRow("failed later sync") << false << true << true << true;
    }
    void gateDecision()
    {
        QFETCH(bool, loading);
        QFETCH(bool, hasError);
        QFETCH(bool, hasValue);
        QTEST(loadingGateShowsPage(loading, hasError, hasValue), "showsPage");
    }

    void firstLoadThenRefreshKeepsThePage()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        // Raised beforehand so that the last check can see the successful refresh clear it.
        env.scope()->newContentAvailableProvider()->setValue(true);
        // Still closed, because the first load cannot deliver before the event loop runs.
        QVERIFY(!catalog->gateOpen());
        QTRY_VERIFY(catalog->gateOpen());
        QFuture<void> refresh = catalog->refreshNow();
        // Loading is reported as soon as refreshNow() returns, while the earlier value keeps the
        // gate open.
        QVERIFY(catalog->isLoading());
        QVERIFY(catalog->gateOpen());
        QTRY_VERIFY(refresh.isFinished());
        QVERIFY(!catalog->isLoading());
        QVERIFY(!env.scope()->newContentAvailableProvider()->value());
    }

    void failedFirstLoadShowsTheErrorUntilRetrySucceeds()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        // The first load must be over before the loader is swapped, so that the failure below
        // belongs to the new loader.
        QTRY_VERIFY(catalog->hasValue());
        // The return type is spelled out because a lambda that only throws would be deduced as
        // void.
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("Exception: no route to host"); });
        catalog->discardForTesting(); // as before the first load
        QVERIFY(!catalog->gateOpen());
        QTRY_VERIFY(catalog->hasError());
        QVERIFY(!catalog->gateOpen());
        // The message is the exception's text without its leading "Exception: ".
        QCOMPARE(catalog->errorMessage(), QStringLiteral("no route to host"));

        // An otherwise empty bundle only sets the version, so v2 proves that the value came from
        // this loader.
        catalog->setLoaderForTesting(
            [] { return ContentCatalog::bundled().mergeBundle(ContentBundle(QStringLiteral("v2"))); });
        catalog->retry();
        QTRY_VERIFY(catalog->gateOpen());
        QCOMPARE(catalog->catalog().contentVersion(), QStringLiteral("v2"));
    }

    void refreshThatThrowsFailsTheFutureAndKeepsTheValue()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasValue());
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("boom"); });
        QFuture<void> refresh = catalog->refreshNow();
        QTRY_VERIFY(refresh.isFinished());
        // A failed future counts as finished too; the exception comes out only when
        // waitForFinished() rethrows it.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, refresh.waitForFinished());
        QVERIFY(catalog->hasValue());
        QVERIFY(catalog->gateOpen());
    }

    // The application reads the cached content only once the window showed its first frame.
    void deferredLoadWaitsForItsStart()
    {
        test::TestScope env;
        // Must come before the notifier is first asked for, since otherwise that would begin the
        // load.
        env.scope()->deferContentLoad();
        auto *catalog = env.scope()->contentCatalogNotifier();
        QVERIFY(!catalog->loadStarted());
        // Runs the event loop for a while, so that a load begun too early would have the chance to
        // show itself.
        QTest::qWait(50);
        // Waiting for the start already counts as loading, although loadStarted() is still false.
        QVERIFY(catalog->isLoading());
        QVERIFY(!catalog->gateOpen());

        env.scope()->startDeferredContentLoad();
        QVERIFY(catalog->loadStarted());
        QTRY_VERIFY(catalog->gateOpen());
        QCOMPARE(catalog->catalog().calculators().size(), ContentCatalog::bundled().calculators().size());
        env.scope()->startDeferredContentLoad(); // once only
        // A second load would make this true again at once, just as a refresh does.
        QVERIFY(!catalog->isLoading());
    }

    void unopenedPreferencesFailTheFirstLoad()
    {
        test::TestScope env;
        // The store has to be broken before the notifier exists, as its first load reads it.
        env.breakStore();
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasError());
        QVERIFY(!catalog->gateOpen());
        QCOMPARE(catalog->errorMessage(), QStringLiteral("The preferences store could not be opened."));
        QFuture<void> refresh = catalog->refreshNow();
        QTRY_VERIFY(refresh.isFinished());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, refresh.waitForFinished());
        // No value was ever loaded, so unlike a refresh that fails later, this one leaves the gate
        // closed.
        QVERIFY(!catalog->gateOpen());
    }

    void refreshThatThrowsKeepsTheNewContentFlag()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasValue());
        env.scope()->newContentAvailableProvider()->setValue(true);
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("offline"); });
        QFuture<void> refresh = catalog->refreshNow();
        QTRY_VERIFY(refresh.isFinished());
        QVERIFY(!catalog->isLoading()); // the failed check is over
        // Only a refresh that succeeds takes the flag down; after a failure the new content is
        // still on offer.
        QVERIFY(env.scope()->newContentAvailableProvider()->value());
    }

    void refreshesPublishInTheOrderTheyWereAsked()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogNotifier();
        QTRY_VERIFY(catalog->hasValue());
        int loads = 0;
        catalog->setLoaderForTesting([&loads] {
            // The counter gives each load its own version, so the published list shows both how
            // many loads ran and in which order.
            return ContentCatalog::bundled().mergeBundle(ContentBundle(QStringLiteral("v%1").arg(++loads)));
        });
        QStringList published;
        connect(catalog, &ContentCatalogNotifier::stateChanged, this, [&] {
            // The signal also fires when loading begins; those calls are skipped so that only
            // finished states are recorded.
            if (!catalog->isLoading())
                published.append(catalog->catalog().contentVersion());
        });
        QFuture<void> first = catalog->refreshNow();
        // Asked for while the first is still pending. It must neither be merged with it nor
        // overtake it, hence v1 and then v2.
        QFuture<void> second = catalog->refreshNow();
        QTRY_VERIFY(first.isFinished() && second.isFinished());
        QCOMPARE(published, (QStringList{QStringLiteral("v1"), QStringLiteral("v2")}));
    }

    void progressLine_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("line");
        // A total of zero means there is nothing to count yet, and the line stays empty in German
        // as well.
        QTest::newRow("nothing known") << 0 << 0 << "tr" << QString();
        QTest::newRow("none received") << 0 << 3 << "tr" << QStringLiteral("0 / 3 içerik paketi alındı");
        QTest::newRow("some") << 2 << 3 << "tr" << QStringLiteral("2 / 3 içerik paketi alındı");
        QTest::newRow("all") << 12 << 12 << "tr" << QStringLiteral("12 / 12 içerik paketi alındı");
        // The received count is capped at the total, so 4 of 3 reads 3 / 3.
        QTest::newRow("more than total") << 4 << 3 << "tr" << QStringLiteral("3 / 3 içerik paketi alındı");
        QTest::newRow("English") << 2 << 3 << "en" << QStringLiteral("2 / 3 content packages received");
        QTest::newRow("German") << 2 << 3 << "de" << QStringLiteral("2 / 3 Inhaltspakete empfangen");
        QTest::newRow("German, nothing known") << 0 << 0 << "de" << QString();
    }
    void progressLine()
    {
        QFETCH(int, received);
        QFETCH(int, total);
        QFETCH(QString, lang);
        QTEST(contentDownloadProgressText(ContentSyncProgress{received, total}, lang), "line");
    }

    void errorMessageRemovesOnlyTheFirstPrefix_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prefix") << "Exception: offline" << "offline";
        QTest::newRow("none") << "offline" << "offline";
        QTest::newRow("twice") << "Exception: Exception: x" << "Exception: x";
        // The first occurrence is removed wherever it stands, not just at the start; the row above
        // shows that a second one stays.
        QTest::newRow("inside") << "Failed. Exception: x" << "Failed. x";
    }
    void errorMessageRemovesOnlyTheFirstPrefix()
    {
        QFETCH(QString, error);
        QTEST(contentLoadErrorMessage(error), "shown");
    }
};

QTEST_GUILESS_MAIN(TestContentGate)
#include "tst_content_gate.moc"
