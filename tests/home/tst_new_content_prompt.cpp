#include "app/app_scope.h"
#include "content/provider/content_catalog_notifier.h"
#include "home/new_content_prompt.h"
#include "support/test_scope.h"

#include <QPromise>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace clinova;

// The new-content prompt shared by the home pages: one prompt on screen, one refresh at a time,
// and a refresh that fails with an exception reported instead of lost.
class TestNewContentPrompt : public QObject
{
    Q_OBJECT
    clinova::test::TestScope m_scope;

    // A refresh the test finishes by hand.
    struct FakeRefresh
    {
        int started = 0;
        std::shared_ptr<QPromise<void>> promise;
        NewContentPrompt::Refresh function()
        {
            return [this] {
                ++started;
                promise = std::make_shared<QPromise<void>>();
                promise->start();
                return promise->future();
            };
        }
    };

private slots:
    void onePromptAtATime()
    {
        NewContentAvailableProvider flag(nullptr);
        FakeRefresh refresh;
        NewContentPrompt prompt(&flag, refresh.function());
        flag.setValue(true);
        QVERIFY(prompt.claim());
        QVERIFY(!prompt.claim()); // a second home page does not open a second prompt
        QVERIFY(prompt.isShowing());
        prompt.later();
        QVERIFY(!prompt.isShowing());
        QVERIFY(!flag.value());
        QCOMPARE(refresh.started, 0);
        QVERIFY(prompt.claim());
        prompt.dismissed(); // its page closed: the flag stays
        QVERIFY(!prompt.isShowing());
        QVERIFY(prompt.claim());
    }

    void updateNowStartsOneRefreshAtATime()
    {
        NewContentAvailableProvider flag(nullptr);
        FakeRefresh refresh;
        NewContentPrompt prompt(&flag, refresh.function());
        QSignalSpy failed(&prompt, &NewContentPrompt::refreshFailed);

        flag.setValue(true);
        QVERIFY(prompt.claim());
        QVERIFY(prompt.updateNow(QStringLiteral("en")));
        QVERIFY(!flag.value());
        QVERIFY(!prompt.isShowing());
        QVERIFY(prompt.isRefreshing());
        QCOMPARE(refresh.started, 1);

        // New content again while the refresh runs: the prompt may come back, but "update now" waits
        // for the running refresh.
        flag.setValue(true);
        QVERIFY(prompt.claim());
        QVERIFY(!prompt.updateNow(QStringLiteral("en")));
        QVERIFY(!flag.value());
        QCOMPARE(refresh.started, 1);

        refresh.promise->finish();
        QTRY_VERIFY(!prompt.isRefreshing());
        QCOMPARE(failed.count(), 0);
        QVERIFY(prompt.claim());
        QVERIFY(prompt.updateNow(QStringLiteral("en")));
        QCOMPARE(refresh.started, 2);
    }

    void aRefreshThatThrowsIsReported_data()
    {
        QTest::addColumn<bool>("throwsAtOnce");
        QTest::newRow("fails later") << false;
        QTest::newRow("cannot start") << true;
    }
    void aRefreshThatThrowsIsReported()
    {
        QFETCH(bool, throwsAtOnce);
        NewContentAvailableProvider flag(nullptr);
        std::shared_ptr<QPromise<void>> promise;
        NewContentPrompt prompt(&flag, [&]() -> QFuture<void> {
            if (throwsAtOnce)
                throw std::runtime_error("no catalogue notifier");
            promise = std::make_shared<QPromise<void>>();
            promise->start();
            return promise->future();
        });
        QSignalSpy failed(&prompt, &NewContentPrompt::refreshFailed);
        QVERIFY(prompt.updateNow(QStringLiteral("en")));
        if (!throwsAtOnce) {
            promise->setException(std::make_exception_ptr(std::runtime_error("disk full")));
            promise->finish();
        }
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Could not refresh. Check your connection."));
        QVERIFY(!prompt.isRefreshing());
        QVERIFY(prompt.updateNow(QStringLiteral("de"))); // the next refresh can start
    }

    // Against the application's catalogue notifier: a check that throws reaches the prompt, not
    // the event loop.
    void theCatalogueRefreshFailureIsCaught()
    {
        ContentCatalogNotifier *catalog = AppScope::instance()->contentCatalogNotifier();
        NewContentAvailableProvider *flag = AppScope::instance()->newContentAvailableProvider();
        QTRY_VERIFY(catalog->hasValue());
        catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("Exception: offline"); });
        NewContentPrompt prompt(flag, [catalog] { return catalog->refreshNow(); });
        QSignalSpy failed(&prompt, &NewContentPrompt::refreshFailed);
        flag->setValue(true);
        QVERIFY(prompt.claim());
        QVERIFY(prompt.updateNow(QStringLiteral("tr")));
        QVERIFY(!flag->value());
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("İçerik yenilenemedi. Bağlantını kontrol et."));
        QVERIFY(catalog->hasValue()); // the previous catalogue stays
    }
};

QTEST_GUILESS_MAIN(TestNewContentPrompt)
#include "tst_new_content_prompt.moc"
