// The market-product providers: the derived indexes of the catalogue's products, the index
// provider's rebuild rule, and the download state against a real loopback content server (check
// for an update, download, failed download, removal) with the catalogue reload each one asks for.
#include "content/cache/content_cache_store.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/market_product_index.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_products_download_notifier.h"
#include "settings/shared_preferences_provider.h"
#include "support/await_future.h"
#include "support/content_sync_env.h"
#include "support/market_test_helpers.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// The first three name the content chunks that the tests publish or request fixtures for. kIndex
// is the record holding the manifest that lists the market chunk, so a market release always
// publishes both kMarket and kIndex.
const QString kDrugs = QStringLiteral("medical_content_drugs");
const QString kClinical = QStringLiteral("medical_content_clinical");
const QString kMarket = QStringLiteral("medical_content_market_products");
const QString kIndex = QStringLiteral("medical_content_market_index");

// One product per description, in the given order, so a test can hand over an unsorted list.
// Fields are split by bars: id, brand, ATC code, linked drug id, component ids split by commas,
// equivalence key. "b|B1|B|d2||k2" is product b, linked to d2, without components, with key k2.
// Fields at the end may be left out.
QList<MarketProductPtr> products(const QStringList &descriptions)
{
    QList<MarketProductPtr> list;
    for (const QString &description : descriptions)
        list.append(marketProductOf(description));
    return list;
}

// "key=id1,id2;key2=id3" in key order.
QString describe(const MarketProductGroups &groups)
{
    // Ids keep the order stored in the group, so comparing the text checks the order of members as
    // well as who they are. A map without groups gives an empty string.
    QStringList parts;
    for (const QString &key : groups.keys()) {
        QStringList ids;
        for (const MarketProductPtr &p : groups.value(key))
            ids << p->id;
        parts << key + QLatin1Char('=') + ids.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(';'));
}

// A preferences store of its own, as the application opens it, over an empty content cache.
struct StoreEnv
{
    // Cleared before as well as after: content left by an interrupted run would otherwise count as
    // installed and change what the notifier reads first.
    StoreEnv() { QDir(ContentCacheStore::defaultDocumentsDir()).removeRecursively(); }
    ~StoreEnv() { QDir(ContentCacheStore::defaultDocumentsDir()).removeRecursively(); }

    // Must stay declared before prefs, whose initializer asks it for a path. The reverse order of
    // destruction also keeps the directory until prefs is gone.
    QTemporaryDir dir;
    SharedPreferencesProvider prefs{[path = dir.filePath(QStringLiteral("prefs.json"))] {
        return std::unique_ptr<PreferencesStore>(std::make_unique<JsonFilePreferencesStore>(path));
    }};
    // Opens the store before asking for it, since storeIfOpen gives one only once it is open. The
    // pointer is borrowed and must not be used after this StoreEnv ends.
    PreferencesStore *store()
    {
        prefs.openNow();
        return prefs.storeIfOpen();
    }
};

} // namespace

// The tests run from pure to live. The index and key tests call the builder functions directly,
// the rebuild test drives a provider from a catalogue with a test loader, and the last two run a
// download notifier against a loopback server. Those two count calls of the callback given to the
// notifier, which is its request to reload the catalogue.
class TestMarketProductProviders : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so that locations taken from QStandardPaths point to Qt's test
    // directories and not to the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The last four columns use the text form made by describe(), where "" means that the map has
    // no groups at all.
    void index_data()
    {
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("byDrug");
        QTest::addColumn<QString>("sameComposition");
        QTest::addColumn<QString>("byComponent");
        QTest::addColumn<QString>("equivalents");

        QTest::newRow("no products") << QStringList() << QStringList() << QStringList() << "" << "" << "" << "";
        // The brands sort as alpha, Beta, Zeta, so case is ignored; by plain character codes alpha
        // would come last. Product b has no ATC code and adds no letter. Its group d2=b stays
        // although it has one member.
        QTest::newRow("sorted by brand, letters sorted, empty atc adds none")
            << QStringList{"c|Zeta|N02|d1||", "a|alpha|A01|d1||", "b|Beta||d2||"} << QStringList{"a", "b", "c"}
            << QStringList{"A", "N"} << "d1=a,c;d2=b" << "" << "" << "";
        // Both x,y and y,x give the key x+y, so p1 and p2 share a group. p3 is alone under x+z and
        // gets no composition group, yet it is listed under x and z. Members follow brand order:
        // One, Three, Two.
        QTest::newRow("x,y and y,x are one composition")
            << QStringList{"p1|One|M01||x,y", "p2|Two|M01||y,x", "p3|Three|M01||x,z"} << QStringList{"p1", "p3", "p2"}
            << QStringList{"M"} << "" << "x+y=p1,p2" << "x=p1,p3,p2;y=p1,p2;z=p3" << "";
        // Product a is the only one with x+y and the only one with k1, so neither group appears.
        // The component map has no such limit and keeps x=a and y=a.
        QTest::newRow("single-member groups dropped")
            << QStringList{"a|A1|A||x,y|k1", "b|B1|B|d2||k2", "c|C1|C|d2||k2", "e|E1|E|||"}
            << QStringList{"a", "b", "c", "e"} << QStringList{"A", "B", "C", "E"} << "d2=b,c" << "" << "x=a;y=a"
            << "k2=b,c";
        // Product a has the same components as b and c but also a linked drug, so it appears under
        // d and is left out of both component maps.
        QTest::newRow("linked drug with components counts only by drug")
            << QStringList{"a|Aa|A|d|x,y|", "b|Bb|A||x,y|", "c|Cc|A||x,y|"} << QStringList{"a", "b", "c"}
            << QStringList{"A"} << "d=a" << "x+y=b,c" << "x=b,c;y=b,c" << "";
        // Repeats are not collapsed: x,x gives the key x+x, apart from c's single x, and a and b
        // are each listed twice under x.
        QTest::newRow("repeated component stays repeated")
            << QStringList{"a|Aa|A||x,x|", "b|Bb|A||x,x|", "c|Cc|A||x|"} << QStringList{"a", "b", "c"}
            << QStringList{"A"} << "" << "x+x=a,b" << "x=a,a,b,b,c" << "";
        // Two empty keys are equal as text, but they must not make a and b equivalents of each
        // other.
        QTest::newRow("blank equivalence key joins nothing")
            << QStringList{"a|Aa|A|d1||", "b|Bb|A|d2||"} << QStringList{"a", "b"} << QStringList{"A"}
            << "d1=a;d2=b" << "" << "" << "";
    }

    void index()
    {
        QFETCH(QStringList, products);
        QFETCH(QStringList, order);
        QFETCH(QStringList, groups);
        QFETCH(QString, byDrug);
        QFETCH(QString, sameComposition);
        QFETCH(QString, byComponent);
        QFETCH(QString, equivalents);
        // The leading :: is needed because the fetched variable named products hides the function
        // of that name.
        const MarketProductIndex index = buildMarketProductIndex(::products(products), {});
        QStringList ids;
        for (const MarketProductEntry &entry : index.entries)
            ids << entry.product->id;
        QCOMPARE(ids, order);
        QCOMPARE(index.groups, groups);
        QCOMPARE(describe(index.byDrug), byDrug);
        QCOMPARE(describe(index.sameComposition), sameComposition);
        QCOMPARE(describe(index.combinationsByComponent), byComponent);
        QCOMPARE(describe(index.equivalents), equivalents);
    }

    // The key is the sorted component ids joined by "+", which makes it independent of input
    // order. Repeats are kept, and no components give an empty key.
    void compositionKey()
    {
        QCOMPARE(marketCompositionKey({"b", "a"}), QStringLiteral("a+b"));
        QCOMPARE(marketCompositionKey({"a", "a"}), QStringLiteral("a+a"));
        QCOMPARE(marketCompositionKey({}), QString());
    }

    void providerRebuildsOnlyForNewProductsOrDrugs()
    {
        TestScope scope;
        ContentCatalogNotifier *catalog = scope.scope()->contentCatalogNotifier();
        MarketProductIndexProvider provider(catalog);
        // No catalogue yet: every view is empty.
        QVERIFY(provider.index().isEmpty());
        QVERIFY(provider.index().groups.isEmpty() && provider.index().byDrug.isEmpty());

        const QList<MarketProductPtr> list = products({"a|Aa|A|d||", "b|Bb|B|d||"});
        ContentCatalog content = ContentCatalog::bundled();
        // The loader reads content by reference on each run, so both loads in this test hand back
        // the same lists.
        catalog->setLoaderForTesting([&content] { return content; });
        catalog->retry();
        // retry() finishes later, through the event loop. Waiting for the value and for the end of
        // loading makes sure the provider is looked at in a settled state.
        QTRY_VERIFY(catalog->hasValue() && !catalog->isLoading());
        QVERIFY(provider.index().isEmpty());
        QSignalSpy changed(&provider, &MarketProductIndexProvider::changed);
        // Taken after index() has been read, so the build for the loaded catalogue is already
        // counted and a further one would show up below.
        const int builds = provider.buildCount();
        catalog->retry(); // the same lists again
        QTRY_VERIFY(!catalog->isLoading());
        QCOMPARE(provider.buildCount(), builds);
        QCOMPARE(changed.count(), 0);
    }

    void checkForUpdateWithNothingInstalledAsksNothing()
    {
        ContentSyncEnv env;
        StoreEnv stores;
        const ContentSyncService service = env.service();
        int invalidations = 0;
        MarketProductsDownloadNotifier notifier(&stores.prefs, &service, [&] { ++invalidations; });
        // The notifier reads its state asynchronously. The check has to start from a settled "not
        // installed" state, or it would test the loading phase instead.
        QTRY_VERIFY(notifier.hasValue());
        QVERIFY(!notifier.installed());
        env.server().clearLog();
        notifier.checkForUpdate();
        // A request that is never sent cannot be waited for, so the test gives a wrong one 100 ms
        // to reach the server before it looks at the log.
        QTest::qWait(100);
        QCOMPARE(env.server().requests().size(), 0);
        QCOMPARE(invalidations, 0);
    }

    void downloadInvalidatesOnceAndAFailureKeepsTheInstalledContent()
    {
        ContentSyncEnv env;
        StoreEnv stores;
        const ContentSyncService service = env.service();
        // The drug and clinical chunks are synced first through the same store that the notifier
        // uses, so the market download is added on top of remote content already in place.
        env.publishVersion(QStringLiteral("v1"), {fixtureSyncChunk(kDrugs), fixtureSyncChunk(kClinical)});
        QVERIFY(awaitResult(service.resolveCatalog(stores.store(), ContentCatalog::bundled(), true)).status.hasRemoteContent);
        const SyncChunk market = fixtureSyncChunk(kMarket);
        env.server().publish(market.key, market.json, RecordOptions::of(QStringLiteral("m1")));
        env.server().publish(kIndex, QByteArray::fromStdString(syncManifest(QStringLiteral("m1"), {market}).dump()),
                             RecordOptions::of(QStringLiteral("m1")));

        int invalidations = 0;
        MarketProductsDownloadNotifier notifier(&stores.prefs, &service, [&] { ++invalidations; });
        QTRY_VERIFY(notifier.hasValue());
        QSignalSpy states(&notifier, &AsyncState::stateChanged);
        QList<OptionalContentPhase> phases;
        QFuture<OptionalContentResult> done = notifier.download([&](OptionalContentPhase p) { phases << p; });
        // Checked without running the event loop, so download() itself must enter the loading
        // state before it returns.
        QVERIFY(notifier.isLoading());
        const OptionalContentResult result = awaitResult(done);
        QVERIFY2(result.ok, qPrintable(result.message.value_or(QString())));
        QCOMPARE(phases.size(), 3);
        // One reload request for the whole download, although three phases were reported.
        QCOMPARE(invalidations, 1);
        QVERIFY(!notifier.isLoading());
        QVERIFY(notifier.installed());
        QVERIFY(notifier.sizeBytes() > 0);

        // The server loses its index: the download fails, nothing is reloaded, the state is read
        // again and is still the installed one.
        env.server().clearRecords();
        // Drops the signals of the successful download, so the count of 2 below covers the failed
        // one alone.
        states.clear();
        const OptionalContentResult failed = awaitResult(notifier.download());
        QVERIFY(!failed.ok);
        QVERIFY(failed.message.has_value());
        QCOMPARE(invalidations, 1);
        QCOMPARE(states.count(), 2); // loading, then the state read again
        QVERIFY(notifier.hasValue() && !notifier.isLoading());
        QVERIFY(notifier.installed());

        // An update on the server is recorded; removing drops the content and reloads.
        const SyncChunk edited = editedChunk(market, QStringLiteral("changed"));
        env.server().publish(edited.key, edited.json, RecordOptions::of(QStringLiteral("m2")));
        env.server().publish(kIndex, QByteArray::fromStdString(syncManifest(QStringLiteral("m2"), {edited}).dump()),
                             RecordOptions::of(QStringLiteral("m2")));
        notifier.checkForUpdate();
        QTRY_VERIFY(notifier.updateAvailable());
        notifier.remove();
        QTRY_VERIFY(!notifier.installed());
        // One call from the download and one from the removal. The failed download and the update
        // check added none.
        QCOMPARE(invalidations, 2);
        QCOMPARE(notifier.sizeBytes(), 0);
    }
};

// The waits and futures above need an application object with an event loop, which this macro sets
// up.
QTEST_MAIN(TestMarketProductProviders)
#include "tst_market_product_providers.moc"
