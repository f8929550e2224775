// The optional market-product catalogue against a real loopback content server: its download with
// the reported phases, the check for an update, the removal, and every way a download can fail
// without touching what is installed.
#include "content/manifest/content_checksum.h"
#include "content/sync/content_sync_service.h"
#include "support/await_future.h"
#include "support/content_sync_env.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

// This stands at global scope because the macro specialises a Qt template, which cannot be done
// inside another namespace. The using-directives above let the enum be named without its
// qualifier.
Q_DECLARE_METATYPE(OptionalContentPhase)

namespace {

const QString kDrugs = QStringLiteral("medical_content_drugs");
const QString kClinical = QStringLiteral("medical_content_clinical");
const QString kMarket = QStringLiteral("medical_content_market_products");
const QString kMarket2 = QStringLiteral("medical_content_market_products_2");
const QString kIndex = QStringLiteral("medical_content_market_index");

SyncChunk marketChunk()
{
    return fixtureSyncChunk(kMarket);
}

// The market chunk with an English note that links to `target`.
SyncChunk marketChunkLinkingTo(const QString &key, const QString &target)
{
    // The same note goes into all three languages, so one bad target gives three link errors, in
    // the order tr, en, de, as the "broken link" row of failedDownload expects. The doubled braces
    // make the JSON library build objects; a single pair would give a two-element array.
    Json doc = Json::parse(marketChunk().json.toStdString());
    for (const char *lang : {"tr", "en", "de"})
        doc["localizations"][lang] = {{"market", {{"note", "[Bkz.](" + target.toStdString() + ")"}}}};
    // The digest belongs to the rewritten text, so a chunk made here passes its integrity check
    // and can fail on its link alone. The items stay those of the fixture.
    return syncChunk(key, QByteArray::fromStdString(doc.dump()));
}

// The UTF-8 size of the chunk's compact JSON text, as the download stores it.
qint64 compactSize(const SyncChunk &chunk)
{
    // dump() without an indent writes no whitespace, and size() counts bytes rather than
    // characters, so a letter such as "ş" counts as two.
    return qint64(Json::parse(chunk.json.toStdString()).dump().size());
}

void publishRequired(ContentSyncEnv &env)
{
    // The sync stores this version at once, so a test starts with the required content on the
    // device and its market download has something to join.
    env.publishVersion(QStringLiteral("v1"), {fixtureSyncChunk(kDrugs), fixtureSyncChunk(kClinical)});
    QVERIFY(env.sync().status.hasRemoteContent);
}

// The two lists are separate so that an index can promise what the server does not hold. An empty
// `published` puts up the index alone, which is enough for an update check because that never asks
// for chunks.
void publishIndex(ContentSyncEnv &env, const QList<SyncChunk> &listed, const QList<SyncChunk> &published)
{
    for (const SyncChunk &chunk : published)
        env.server().publish(chunk.key, chunk.json, RecordOptions::of(QStringLiteral("m1")));
    env.server().publish(kIndex, QByteArray::fromStdString(syncManifest(QStringLiteral("m1"), listed).dump()),
                         RecordOptions::of(QStringLiteral("m1")));
}

// The callback appends through the pointer while the download runs, so the list has to live until
// the future ends; awaitResult() sees to that by waiting here. Nothing is cleared first, so a
// caller that reuses a list must empty it.
OptionalContentResult download(ContentSyncEnv &env, QList<OptionalContentPhase> *phases)
{
    return awaitResult(env.service().downloadOptionalContent(
        env.prefs(), [phases](OptionalContentPhase phase) { phases->append(phase); }));
}

} // namespace

// Each test builds its own ContentSyncEnv, so no server record, cache or preference passes from
// one test or data row to the next. A slot ending in _data supplies the rows for the slot of the
// same name without that ending.
class TestContentSyncOptional : public QObject
{
    Q_OBJECT

private slots:
    void downloadInstallsTheMarketCatalogue()
    {
        ContentSyncEnv env;
        publishRequired(env);
        const SyncChunk market = marketChunk();
        publishIndex(env, {market}, {market});
        // Publishing the required content already caused requests; without this they would stand
        // in the log checked below.
        env.server().clearLog();
        QList<OptionalContentPhase> phases;
        const OptionalContentResult result = download(env, &phases);

        QVERIFY2(result.ok, qPrintable(result.message.value_or(QString())));
        QCOMPARE(result.message, std::nullopt);
        QCOMPARE(phases, (QList<OptionalContentPhase>{OptionalContentPhase::downloading, OptionalContentPhase::verifying,
                                                      OptionalContentPhase::storing}));
        // The log names chunks without their "medical_content_" prefix, and one entry stands for
        // one request, whatever number of keys it carries.
        QCOMPARE(env.requestLog(), (QStringList{"index", "chunks:market_products"}));
        const OptionalContentState state = env.service().readOptionalContentState(env.prefs());
        QVERIFY(state.installed);
        QCOMPARE(state.sizeBytes, compactSize(market)); // the stored compact text
        QVERIFY(!state.updateAvailable);
        // Every later load and sync merges it, and it leaves the content version alone.
        const ContentSyncResult cached = env.cached();
        QCOMPARE(cached.catalog.marketProducts().size(), 10);
        QCOMPARE(cached.catalog.drugs().size(), 20);
        QCOMPARE(cached.status.errorCode, std::nullopt);
        env.server().clearLog();
        const ContentSyncResult synced = env.sync();
        // The main sync asks for its own manifest and leaves the market index alone, yet the
        // installed market chunk is still merged into the result.
        QCOMPARE(env.requestLog(), QStringList{"manifest"});
        QCOMPARE(synced.catalog.marketProducts().size(), 10);

        // The continuation gives awaitResult() a value to hand back once the removal has finished.
        awaitResult(env.service().removeOptionalContent(env.prefs()).then([] { return true; }));
        // Comparing with a default-built state checks that the size and the update flag are reset
        // together with the installed flag.
        QCOMPARE(env.service().readOptionalContentState(env.prefs()), OptionalContentState{});
        QVERIFY(env.cached().catalog.marketProducts().isEmpty());
    }

    // The index's size hints plan the requests as the main sync's do: three small chunks go in one
    // request, where three keys without a hint would take two.
    void downloadBatchesByTheIndexSizes()
    {
        ContentSyncEnv env;
        publishRequired(env);
        // The three chunks differ in key, and the index lists them in the order in which the
        // single request must name them.
        const QList<SyncChunk> market = {marketChunk(), marketChunkLinkingTo(kMarket2, QStringLiteral("drug:parasetamol")),
                                         marketChunkLinkingTo(QStringLiteral("medical_content_market_products_3"),
                                                              QStringLiteral("drug:parasetamol"))};
        publishIndex(env, market, market);
        env.server().clearLog();
        QList<OptionalContentPhase> phases;
        QVERIFY(download(env, &phases).ok);
        QCOMPARE(env.requestLog(), (QStringList{"index", "chunks:market_products,market_products_2,market_products_3"}));
    }

    // `installed` means that two chunks, the fixture and one linking to parasetamol, were
    // downloaded before the server's index is replaced. `serverIndex` picks the replacement.
    void updateCheck_data()
    {
        QTest::addColumn<QString>("serverIndex");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QStringList>("expectedLog");
        QTest::newRow("nothing installed: no request") << "same" << false << false << QStringList();
        QTest::newRow("same chunks and digests") << "same" << true << false << QStringList{"index"};
        QTest::newRow("one more chunk") << "more" << true << true << QStringList{"index"};
        QTest::newRow("a digest changed") << "changed" << true << true << QStringList{"index"};
        QTest::newRow("an installed chunk no longer listed") << "fewer" << true << true << QStringList{"index"};
        // An index that cannot be read, or that is absent, counts as "no update": the caller gets
        // false and no error.
        QTest::newRow("malformed index") << "malformed" << true << false << QStringList{"index"};
        QTest::newRow("no index record") << "none" << true << false << QStringList{"index"};
    }
    void updateCheck()
    {
        QFETCH(QString, serverIndex);
        QFETCH(bool, installed);
        QFETCH(bool, update);
        QFETCH(QStringList, expectedLog);
        ContentSyncEnv env;
        publishRequired(env);
        const SyncChunk first = marketChunk();
        const SyncChunk second = marketChunkLinkingTo(kMarket2, QStringLiteral("drug:parasetamol"));
        if (installed) {
            publishIndex(env, {first, second}, {first, second});
            QList<OptionalContentPhase> phases;
            QVERIFY(download(env, &phases).ok);
        }
        // The "none" row has no branch below, so this clearing is its whole setup: the server is
        // left without an index.
        env.server().clearRecords();
        // "same" lists the two chunks in reverse, so a mere change of order must not count as an
        // update. "changed" keeps both keys and alters only the link text of the second chunk,
        // which gives it another digest.
        if (serverIndex == QStringLiteral("same"))
            publishIndex(env, {second, first}, {});
        else if (serverIndex == QStringLiteral("more"))
            publishIndex(env, {first, second, marketChunkLinkingTo(QStringLiteral("medical_content_market_products_3"), QStringLiteral("drug:parasetamol"))}, {});
        else if (serverIndex == QStringLiteral("changed"))
            publishIndex(env, {first, marketChunkLinkingTo(kMarket2, QStringLiteral("drug:ibuprofen"))}, {});
        else if (serverIndex == QStringLiteral("fewer"))
            publishIndex(env, {first}, {});
        else if (serverIndex == QStringLiteral("malformed"))
            env.server().publish(kIndex, R"({"schemaVersion":1,"contentVersion":"m2","chunks":[]})");
        env.server().clearLog();

        QCOMPARE(awaitResult(env.service().hasOptionalContentUpdate(env.prefs())), update);
        QCOMPARE(env.requestLog(), expectedLog);
    }

    // A failed download reports why, stops its phases where it failed and leaves the installed
    // market chunks as they were.
    void failedDownload_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        // The number of phases shows where the download stopped: 1 is downloading alone, for an
        // index that could not be used; 2 adds verifying, where a fault in a chunk is found.
        // Storing would make 3 and must not be reached.
        QTest::addColumn<int>("phases");
        QTest::newRow("no index record") << "no index" << "The market catalogue index is unavailable." << 1;
        QTest::newRow("malformed index")
            << "malformed"
            << "Manifest rejected: ContentManifestParseException: manifestSchemaVersion must be an integer." << 1;
        QTest::newRow("chunk missing on the server")
            << "missing" << "Market catalogue chunk \"medical_content_market_products_2\" is missing on the server." << 2;
        QTest::newRow("chunk changed without a new digest")
            << "altered"
            << "Market catalogue chunk \"medical_content_market_products_2\" failed its integrity check: Content chunk "
               "\"medical_content_market_products_2\" failed its cached checksum verification."
            << 2;
        QTest::newRow("chunk with a link that leads nowhere")
            << "broken link"
            << "Market catalogue failed its link check: "
               "localizations.tr.market.note points to missing internal target \"drug:no_such_drug\".\n"
               "localizations.en.market.note points to missing internal target \"drug:no_such_drug\".\n"
               "localizations.de.market.note points to missing internal target \"drug:no_such_drug\"."
            << 2;
    }
    void failedDownload()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, phases);
        ContentSyncEnv env;
        publishRequired(env);
        const SyncChunk installed = marketChunk();
        publishIndex(env, {installed}, {installed});
        QList<OptionalContentPhase> reported;
        QVERIFY(download(env, &reported).ok);
        // For the "no index" row this is the whole setup, as no branch below matches it.
        env.server().clearRecords();

        const SyncChunk second = marketChunkLinkingTo(kMarket2, QStringLiteral("drug:parasetamol"));
        if (setup == QStringLiteral("malformed")) {
            // The text has "schemaVersion" but no "manifestSchemaVersion", and that is the field
            // the expected message complains about.
            env.server().publish(kIndex, R"({"schemaVersion":1,"contentVersion":"m2","chunks":[]})");
        } else if (setup == QStringLiteral("missing")) {
            // Both chunks are listed but only the first is published, so the request for the
            // second finds no record.
            publishIndex(env, {installed, second}, {installed});
        } else if (setup == QStringLiteral("altered")) {
            SyncChunk altered = marketChunkLinkingTo(kMarket2, QStringLiteral("drug:ibuprofen"));
            // The text links to ibuprofen while the digest is that of the parasetamol text, so the
            // two cannot match. The index and the server both get this altered chunk.
            altered.checksum = second.checksum;
            publishIndex(env, {installed, altered}, {installed, altered});
        } else if (setup == QStringLiteral("broken link")) {
            const SyncChunk broken = marketChunkLinkingTo(kMarket2, QStringLiteral("drug:no_such_drug"));
            publishIndex(env, {installed, broken}, {installed, broken});
        }
        // The successful download left its three phases in the list, which would spoil the count.
        reported.clear();
        const OptionalContentResult result = download(env, &reported);

        QVERIFY(!result.ok);
        // The fallback text makes an absent message show up as a plain mismatch in the test
        // output.
        QCOMPARE(result.message.value_or(QStringLiteral("<none>")), message);
        QCOMPARE(reported.size(), phases);
        const auto state = env.service().readOptionalContentState(env.prefs());
        QVERIFY(state.installed);
        // The size is still that of the first chunk alone, so nothing of the failed download was
        // stored, not even in part.
        QCOMPARE(state.sizeBytes, compactSize(installed));
        QCOMPARE(env.cached().catalog.marketProducts().size(), 10);
    }

    // A market chunk in the cache that no longer passes its link check (or its digest) is left out
    // of the catalogue; the rest of the content loads without error.
    void badCachedMarketChunkIsLeftOut_data()
    {
        QTest::addColumn<bool>("alterText");
        QTest::newRow("link leads nowhere") << false;
        QTest::newRow("text altered after it was stored") << true;
    }
    void badCachedMarketChunkIsLeftOut()
    {
        QFETCH(bool, alterText);
        ContentSyncEnv env;
        publishRequired(env);
        const SyncChunk good = marketChunk();
        const SyncChunk bad = marketChunkLinkingTo(kMarket2, QStringLiteral("drug:no_such_drug"));
        // Each row fails one check only. The altered row stores the good text under a digest that
        // is not its own; the other row stores a matching digest for a text whose link has no
        // target.
        const SyncChunk stored = alterText ? SyncChunk{kMarket2, good.json, bad.checksum} : bad;
        ContentCacheStore cache = env.cache();
        // The chunks are committed straight to the cache, because a download would refuse the bad
        // one before storing it.
        QVERIFY(awaitResult(cache.commitOptionalChunks({{good.key, good.checksum}, {stored.key, stored.checksum}},
                                                       {{good.key, good.json}, {stored.key, stored.json}})));

        const ContentSyncResult cached = env.cached();
        QCOMPARE(cached.status.errorCode, std::nullopt);
        QVERIFY(cached.status.hasRemoteContent);
        QCOMPARE(cached.catalog.drugs().size(), 20);
        QCOMPARE(cached.catalog.marketProducts().size(), 10); // the good chunk alone
        // A sync that brings new required content keeps the good market chunk and leaves out the bad one.
        env.server().clearRecords();
        SyncChunk drugs = fixtureSyncChunk(kDrugs);
        // Editing the drugs chunk gives it a new digest, so v2 is a real change of the required
        // content. No market record is published with it, so the ten products must come from the
        // cache.
        env.publishVersion(QStringLiteral("v2"), {editedChunk(drugs, QStringLiteral("x")), fixtureSyncChunk(kClinical)});
        const ContentSyncResult synced = env.sync();
        QCOMPARE(synced.status.errorCode, std::nullopt);
        QCOMPARE(synced.status.contentVersion, QStringLiteral("v2"));
        QCOMPARE(synced.catalog.marketProducts().size(), 10);
    }
};

QTEST_GUILESS_MAIN(TestContentSyncOptional)
#include "tst_content_sync_optional.moc"
