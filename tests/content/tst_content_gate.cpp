/*
 * Checks when the content gate shows the page, first as a pure decision over three flags and then
 * on a live catalogue provider taken from a fresh scope in each test. The provider tests swap in
 * loaders that throw or return a known version, then start a load through retry or refreshNow. The
 * two differ: retry closes the gate until a load succeeds, while refreshNow leaves the current
 * value on show.
 */
#include "content/content_catalog_notifier.h"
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
        // In these rows the expected answer follows hasValue alone: loading or an error hides the
        // page only while there is no value.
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
        auto *catalog = env.scope()->contentCatalogProvider();
        // Raised before the loads so that the last check can show it was cleared.
        env.scope()->newContentAvailableProvider()->setValue(true);
        // Must run before the event loop spins, since the QTRY below is what lets the first load
        // finish.
        QVERIFY(!catalog->gateOpen());
        QTRY_VERIFY(catalog->gateOpen());
        QFuture<void> refresh = catalog->refreshNow();
        QVERIFY(catalog->isLoading());
        QVERIFY(catalog->gateOpen());
        QTRY_VERIFY(refresh.isFinished());
        QVERIFY(!catalog->isLoading());
        QVERIFY(!env.scope()->newContentAvailableProvider()->value());
    }

    void failedFirstLoadShowsTheErrorUntilRetrySucceeds()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogProvider();
        QTRY_VERIFY(catalog->hasValue());
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("Exception: no route to host"); });
        // The value from the first load no longer holds the gate open after this call.
        catalog->retry();
        QVERIFY(!catalog->gateOpen());
        QTRY_VERIFY(catalog->hasError());
        QVERIFY(!catalog->gateOpen());
        QCOMPARE(catalog->errorMessage(), QStringLiteral("no route to host"));

        catalog->setLoaderForTesting(
            [] { return ContentCatalog::bundled().mergeBundle(ContentBundle(QStringLiteral("v2"))); });
        catalog->retry();
        QTRY_VERIFY(catalog->gateOpen());
        QCOMPARE(catalog->catalog().contentVersion(), QStringLiteral("v2"));
    }

    void refreshThatThrowsFailsTheFutureAndKeepsTheValue()
    {
        test::TestScope env;
        auto *catalog = env.scope()->contentCatalogProvider();
        QTRY_VERIFY(catalog->hasValue());
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("boom"); });
        QFuture<void> refresh = catalog->refreshNow();
        QTRY_VERIFY(refresh.isFinished());
        // waitForFinished rethrows the exception stored in the future, so the caller sees the
        // failure although the old value stays.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, refresh.waitForFinished());
        QVERIFY(catalog->hasValue());
        QVERIFY(catalog->gateOpen());
    }

    void errorMessageRemovesOnlyTheFirstPrefix_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prefix") << "Exception: offline" << "offline";
        QTest::newRow("none") << "offline" << "offline";
        QTest::newRow("twice") << "Exception: Exception: x" << "Exception: x";
        // The text is removed at its first occurrence, even in mid-sentence, and a second one
        // stays.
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
