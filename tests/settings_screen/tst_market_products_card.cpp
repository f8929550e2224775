// The market products card's model: its size texts, its fixed texts in each language, and its
// operations over the real notifiers against a loopback content server: the one update check per
// visit, an update's progress texts, a switch turned off while a download runs, and operations
// that fail without a preferences store.
#include "chrome/snack_bar.h"
#include "content/cache/content_cache_store.h"
#include "drugs/market_products_download_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "settings/shared_preferences_provider.h"
#include "settings_screen/market_products_card_model.h"
#include "support/await_future.h"
#include "support/content_sync_env.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kMarket = QStringLiteral("medical_content_market_products");
const QString kIndex = QStringLiteral("medical_content_market_index");

// The required content in the cache, the market catalogue on the server, and the two notifiers
// over a preferences store of their own, as the application has them.
struct CardEnv
{
    CardEnv()
    {
        QDir(ContentCacheStore::defaultDocumentsDir()).removeRecursively();
        env.publishVersion(QStringLiteral("v1"), {fixtureSyncChunk(QStringLiteral("medical_content_drugs")),
                                                  fixtureSyncChunk(QStringLiteral("medical_content_clinical"))});
        prefs.openNow();
        awaitResult(service.resolveCatalog(prefs.storeIfOpen(), ContentCatalog::bundled(), true));
        publishMarket(fixtureSyncChunk(kMarket), QStringLiteral("m1"));
        QTRY_VERIFY(enabled.hasValue() && download.hasValue());
    }
    ~CardEnv() { QDir(ContentCacheStore::defaultDocumentsDir()).removeRecursively(); }

    // In place of the market catalogue published before.
    void publishMarket(const SyncChunk &chunk, const QString &version)
    {
        env.server().removeRecords(kMarket);
        env.server().removeRecords(kIndex);
        env.server().publish(chunk.key, chunk.json, RecordOptions::of(version));
        env.server().publish(kIndex, QByteArray::fromStdString(syncManifest(version, {chunk}).dump()),
                             RecordOptions::of(version));
    }
    int indexRequests() const
    {
        int count = 0;
        for (const LoggedRequest &request : const_cast<CardEnv *>(this)->env.server().requests())
            count += request.parsedFilter && request.parsedFilter->keys.contains(kIndex);
        return count;
    }
    void install()
    {
        QVERIFY(awaitResult(download.download()).ok);
        QVERIFY(download.installed());
    }

    ContentSyncEnv env;
    QTemporaryDir dir;
    SharedPreferencesProvider prefs{[path = dir.filePath(QStringLiteral("prefs.json"))] {
        return std::unique_ptr<PreferencesStore>(std::make_unique<JsonFilePreferencesStore>(path));
    }};
    const ContentSyncService service = env.service();
    MarketProductsEnabledNotifier enabled{&prefs};
    MarketProductsDownloadNotifier download{&prefs, &service, [] {}};
};

// The progress texts the model showed, each once, in order, while `run` went on (up to 20 s).
QStringList progressTexts(MarketProductsCardModel &card, const std::function<void()> &run)
{
    QStringList shown;
    QObject::connect(&card, &MarketProductsCardModel::changed, &card, [&] {
        if (card.running() && (shown.isEmpty() || shown.last() != card.progressText()))
            shown << card.progressText();
    });
    run();
    if (!QTest::qWaitFor([&card] { return !card.running(); }, 20000))
        qWarning() << "the operation is still running";
    QObject::disconnect(&card, &MarketProductsCardModel::changed, &card, nullptr);
    return shown;
}

} // namespace

class TestMarketProductsCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 KB";
        QTest::newRow("just under half a kibibyte") << qint64(511) << "0 KB";
        QTest::newRow("half a kibibyte rounds up") << qint64(512) << "1 KB";
        QTest::newRow("1.5 KiB rounds up") << qint64(1536) << "2 KB";
        QTest::newRow("one byte short of a mebibyte") << qint64(1048575) << "1024 KB";
        QTest::newRow("one mebibyte") << qint64(1048576) << "1.0 MB";
        QTest::newRow("one and a half") << qint64(1572864) << "1.5 MB";
        QTest::newRow("one decimal, rounded") << qint64(10 * 1048576 + 104858) << "10.1 MB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(marketProductsSizeText(bytes), text);
    }

    // Title and hint from the tables; the controls' texts Turkish for "tr", English otherwise.
    void fixedTexts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("tr") << "tr" << "Piyasa İlaçları" << QStringList{"İndir", "Güncelle", "Kaldır"};
        QTest::newRow("en") << "en" << "Market Products" << QStringList{"Download", "Update", "Remove"};
        QTest::newRow("de") << "de" << "Marktpräparate" << QStringList{"Download", "Update", "Remove"};
    }
    void fixedTexts()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        MarketProductsCardModel card(nullptr, nullptr);
        card.setLang(lang);
        QCOMPARE(card.title(), title);
        QVERIFY(!card.hint().isEmpty() && !card.hint().startsWith(QLatin1String("ui.")));
        QCOMPARE((QStringList{card.downloadText(), card.updateText(), card.removeText()}), buttons);
        QVERIFY(!card.enabled());
        QCOMPARE(card.body(), QStringLiteral("reading"));
    }

    // Once per model, after the frame that first sees the switch on and the catalogue installed;
    // an update then reads "Updating…" until it verifies, and clears the mark.
    void oneUpdateCheckPerVisitAndAnUpdate()
    {
        CardEnv env;
        env.install();
        env.publishMarket(editedChunkInEveryLanguage(fixtureSyncChunk(kMarket), QStringLiteral("m2")),
                          QStringLiteral("m2"));
        const int before = env.indexRequests();

        MarketProductsCardModel card(&env.enabled, &env.download);
        card.setLang(QStringLiteral("en"));
        QCOMPARE(env.indexRequests(), before); // not before the frame
        QTRY_VERIFY(card.updateAvailable());
        QCOMPARE(env.indexRequests(), before + 1);
        QVERIFY(card.sizeLine().endsWith(QStringLiteral(" · update available")));
        // A later state change asks no more.
        emit env.download.stateChanged();
        QTest::qWait(50);
        QCOMPARE(env.indexRequests(), before + 1);

        QSignalSpy snacks(SnackBar::instance(), &SnackBar::showRequested);
        const QStringList shown = progressTexts(card, [&] { card.update(); });
        QVERIFY(!card.running());
        QCOMPARE(shown, (QStringList{"Updating…", "Verifying…", "Saving…"}));
        QCOMPARE(snacks.count(), 1);
        QCOMPARE(snacks.first().first().toString(), QStringLiteral("Market products updated."));
        QVERIFY(!card.updateAvailable());
        QCOMPARE(card.sizeLine(), marketProductsSizeText(env.download.sizeBytes()));
        QCOMPARE(card.errorText(), QString());

        // A new visit asks again.
        MarketProductsCardModel later(&env.enabled, &env.download);
        QTRY_VERIFY(env.indexRequests() > before + 1);
    }

    // The controls go with the switch: the running download is the notifier's alone from then on.
    void switchTurnedOffWhileDownloading()
    {
        CardEnv env;
        MarketProductsCardModel card(&env.enabled, &env.download);
        QSignalSpy snacks(SnackBar::instance(), &SnackBar::showRequested);
        QSignalSpy errors(SnackBar::instance(), &SnackBar::errorRequested);
        card.download();
        QVERIFY(card.running());
        card.setEnabled(false);
        QTRY_VERIFY(!card.enabled());
        QVERIFY(!card.running());
        QTRY_VERIFY_WITH_TIMEOUT(!env.download.isLoading() && env.download.installed(), 20000);
        QTest::qWait(50);
        QCOMPARE(snacks.count() + errors.count(), 0);
        card.setEnabled(true);
        QTRY_VERIFY(card.enabled());
        QVERIFY(!card.running());
        QCOMPARE(card.errorText(), QString());
    }

    // Without a preferences store the state cannot be read: the card says why, and a download or
    // a removal started anyway ends with its error on the card instead of failing.
    void withoutPreferencesEveryOperationEndsWithItsError_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("removalError");
        QTest::newRow("en") << "en" << "Market products could not be removed.";
        QTest::newRow("tr") << "tr" << "Piyasa ilaçları kaldırılamadı.";
    }
    void withoutPreferencesEveryOperationEndsWithItsError()
    {
        QFETCH(QString, lang);
        QFETCH(QString, removalError);
        CardEnv env;
        SharedPreferencesProvider broken{[] { return std::unique_ptr<PreferencesStore>(); }};
        MarketProductsDownloadNotifier download{&broken, &env.service, [] {}};
        QTRY_VERIFY(download.hasError());
        MarketProductsCardModel card(&env.enabled, &download);
        card.setLang(lang);
        QCOMPARE(card.body(), QStringLiteral("failed"));
        QCOMPARE(card.readError(), QStringLiteral("preferences unavailable"));

        QSignalSpy errors(SnackBar::instance(), &SnackBar::errorRequested);
        card.remove();
        QTRY_VERIFY(!card.running());
        QCOMPARE(card.errorText(), removalError);
        QCOMPARE(errors.count(), 0);
        card.download();
        QTRY_VERIFY(!card.running());
        QCOMPARE(card.errorText(), QStringLiteral("preferences unavailable"));
        QCOMPARE(errors.count(), 1);
    }
};

QTEST_MAIN(TestMarketProductsCard)
#include "tst_market_products_card.moc"
