// The content sync against a real loopback content server: what is asked of the server, what the
// sync reports and what ends up in the cache, for each road a sync can take.
#include "content/manifest/canonical_json.h"
#include "content/manifest/content_checksum.h"
#include "content/sync/content_sync_service.h"
#include "support/await_future.h"
#include "support/content_sync_env.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kDrugs = QStringLiteral("medical_content_drugs");
const QString kClinical = QStringLiteral("medical_content_clinical");
const QString kExtra = QStringLiteral("medical_content_extra");
const QString kManifest = QStringLiteral("medical_content_manifest");

// The order matters to the tests: index 0 is the drugs chunk, which they replace with a broken
// one, and index 2 is the overlay, whose digest they falsify. It is also the order in which the
// request logs name the chunks.
QList<SyncChunk> baseChunks()
{
    return {fixtureSyncChunk(kDrugs), fixtureSyncChunk(kClinical), overlayChunk(kExtra, QStringLiteral("First"))};
}

// The English overlay text "ui.extra.medical_content_extra" of a catalogue.
QString extraText(const ContentCatalog &catalog)
{
    // The text is looked up level by level (en, ui, extra, then the chunk key), and an absent
    // level gives an empty string instead of an exception. Tests can therefore use an empty result
    // as proof that the overlay is not in the catalogue.
    const auto &overlay = catalog.localizations();
    const auto en = overlay.find("en");
    if (en == overlay.end())
        return {};
    const auto ui = en->find("ui");
    if (ui == en->end() || !ui->contains("extra"))
        return {};
    return QString::fromStdString((*ui)["extra"].value(kExtra.toStdString(), std::string()));
}

// A chunk whose drug text links to a drug that does not exist.
SyncChunk brokenLinkChunk()
{
    // The document still parses and its digest fits the new text, so the link check is the first
    // thing to reject it. The tests tell this case from an unreadable chunk by the exception name
    // in the error.
    Json doc = Json::parse(fixtureSyncChunk(kDrugs).json.toStdString());
    doc["items"]["drugs"][0]["dosing"] = "Bkz. [yok](drug:no_such_drug).";
    return syncChunk(kDrugs, QByteArray::fromStdString(doc.dump()));
}

// A chunk whose first drug lacks its required dosing text.
SyncChunk unreadableChunk()
{
    Json doc = Json::parse(fixtureSyncChunk(kDrugs).json.toStdString());
    // The digest is taken after the field is removed, so the chunk passes its integrity check and
    // fails only when it is parsed.
    doc["items"]["drugs"][0].erase("dosing");
    return syncChunk(kDrugs, QByteArray::fromStdString(doc.dump()));
}

// The records of chunks as a chunk query answers them.
QByteArray chunkListBody(const QList<SyncChunk> &chunks, const QString &version)
{
    // Parsing each text first embeds it in its record as a JSON value and not as a quoted string.
    QList<Json> records;
    for (const SyncChunk &chunk : chunks)
        records << record(chunk.key, Json::parse(chunk.json.toStdString()), version);
    return listBody(records);
}

// The body holds a single manifest record, ready to be queued as a scripted reply. Nothing is
// published, so the manifest is seen by the one request that takes this reply.
QByteArray manifestListBody(const QString &version, const QList<SyncChunk> &chunks)
{
    return listBody({record(kManifest, syncManifest(version, chunks), version)});
}

// One bundle holding the drugs and the clinical chunk together, as the older single record has it.
Json legacyBundle(const QString &version)
{
    // The drugs document is the base and the clinical one is folded into it. Item groups are
    // copied whole by name, so a group present in both would end up as the clinical one.
    Json drugs = Json::parse(fixtureSyncChunk(kDrugs).json.toStdString());
    const Json clinical = Json::parse(fixtureSyncChunk(kClinical).json.toStdString());
    for (auto it = clinical["items"].begin(); it != clinical["items"].end(); ++it)
        drugs["items"][it.key()] = it.value();
    // merge_patch() goes down into nested objects, so the translations of both chunks survive
    // under the same language. A plain assignment would drop those of the drugs chunk.
    drugs["localizations"].merge_patch(clinical["localizations"]);
    // The version inside the document has to be the one on the record, since the tests expect it
    // in the status and again in the catalogue read from the cache.
    drugs["contentVersion"] = version.toStdString();
    return drugs;
}

} // namespace

// Each test has its own ContentSyncEnv, so the server, the cache and the preferences start afresh
// for each data row. Most tests follow one pattern: publish, bring the device into a known state,
// clear the request log, sync, then compare requests, status and cache.
class TestContentSyncService : public QObject
{
    Q_OBJECT

private slots:
    void firstDownload()
    {
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        QList<ContentSyncProgress> progress;
        const ContentSyncResult result = env.sync(false, &progress);

        QCOMPARE(env.requestLog(), (QStringList{"manifest", "chunks:drugs,clinical,extra"}));
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.status.contentVersion, QStringLiteral("v1"));
        QCOMPARE(result.status.errorCode, std::nullopt);
        QCOMPARE(result.status.lastError, std::nullopt);
        QVERIFY(!result.status.hasNewContent); // nothing was stored before
        QVERIFY(result.status.lastCheckedAt);
        // 604800 seconds are seven days (7 × 24 × 3600), the interval between automatic checks.
        QCOMPARE(result.status.nextCheckAt, result.status.lastCheckedAt->addSecs(604800));
        // A fixed date can only come from the published content, while lastCheckedAt follows the
        // device's clock. The two must not be mixed up.
        QCOMPARE(result.status.lastUpdatedAt, QDateTime(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC));
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(result.catalog.flowcharts().size(), 5);
        QCOMPARE(extraText(result.catalog), QStringLiteral("First"));
        // One call comes before any chunk has arrived (0 of 3) and one after the single batch (3
        // of 3). Progress moves by request, not by chunk.
        QCOMPARE(progress.size(), 2);
        QCOMPARE(progress[0].chunksReceived, 0);
        QCOMPARE(progress[0].chunksTotal, 3);
        QCOMPARE(progress[1].chunksReceived, 3);

        ContentCacheStore cache = env.cache();
        QCOMPARE(cache.readContentVersion(), QStringLiteral("v1"));
        QVERIFY(cache.hasChunkSnapshot());
        // A chunk is looked up by key and digest together. If one is absent, the empty fallback
        // text cannot match the digest, so the check fails instead of reading an empty optional.
        for (const SyncChunk &chunk : baseChunks())
            QVERIFY(chunkJsonMatchesChecksum(cache.readChunkJson(chunk.key, chunk.checksum).value_or(""), chunk.checksum));
        // The next start reads the same content from the cache alone.
        const ContentSyncResult cached = env.cached();
        // cached() sends no request, so this shows that the commit is complete enough to rebuild
        // the catalogue without the server.
        QVERIFY(cached.status.hasRemoteContent);
        QCOMPARE(cached.catalog.drugs().size(), 20);
        QCOMPARE(extraText(cached.catalog), QStringLiteral("First"));
    }

    // Chunks of 262,144 characters or more are verified and parsed on workers, several at once.
    void largeChunks()
    {
        ContentSyncEnv env;
        // With the "Large " prefix the overlay text has 300,006 characters, over the limit of
        // 262,144 before the surrounding JSON is counted.
        const QString big(300000, QLatin1Char('x'));
        const SyncChunk first = overlayChunk(kExtra, QStringLiteral("Large ") + big);
        const SyncChunk second = overlayChunk(QStringLiteral("medical_content_extra_2"), QStringLiteral("Also ") + big);
        // If the fixture ever shrank below the limit, the test would still pass but no longer
        // reach the workers; this line guards against that.
        QVERIFY(first.json.size() >= 262144 && second.json.size() >= 262144);
        // Large and small chunks alternate, so what the workers deliver has to be combined with
        // what is handled directly, and each text has to stay with its own key.
        env.publishVersion(QStringLiteral("v1"), {first, fixtureSyncChunk(kDrugs), second, fixtureSyncChunk(kClinical)});
        const ContentSyncResult result = env.sync();

        QCOMPARE(result.status.errorCode, std::nullopt);
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(extraText(result.catalog), QStringLiteral("Large ") + big);
        QCOMPARE(result.catalog.drugs().size(), 20);
        // Loading from the cache has to verify and parse the same large texts again, so the size
        // limit matters on this road as well.
        const ContentSyncResult cached = env.cached();
        QCOMPARE(cached.status.errorCode, std::nullopt);
        QCOMPARE(extraText(cached.catalog), QStringLiteral("Large ") + big);
    }

    void upToDateAsksForTheManifestOnly_data()
    {
        QTest::addColumn<bool>("reorder");
        QTest::newRow("same manifest") << false;
        QTest::newRow("chunks listed in another order") << true;
    }
    void upToDateAsksForTheManifestOnly()
    {
        QFETCH(bool, reorder);
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        QVERIFY(env.sync().status.hasRemoteContent);
        if (reorder) {
            // The reversed manifest has the same keys, digests and version, so a comparison that
            // depended on order would wrongly download the chunks again.
            QList<SyncChunk> reversed = baseChunks();
            std::reverse(reversed.begin(), reversed.end());
            env.server().clearRecords();
            env.publishVersion(QStringLiteral("v1"), reversed);
        }
        // An earlier failure shows until a check succeeds.
        env.server().clearLog();
        // The first sync has just stored its check time, so a check would not be due for seven
        // days. That the manifest is requested all the same shows that sync() without arguments
        // forces the check.
        const ContentSyncResult result = env.sync();

        QCOMPARE(env.requestLog(), QStringList{"manifest"});
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.status.errorCode, std::nullopt);
        QCOMPARE(result.status.contentVersion, QStringLiteral("v1"));
        QVERIFY(!result.status.hasNewContent);
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(extraText(result.catalog), QStringLiteral("First"));
        QCOMPARE(env.cache().readContentVersion(), QStringLiteral("v1"));
    }

    // A cache in the older layout (chunks named by key alone, one unnamed manifest) whose manifest
    // the server still publishes: nothing is downloaded, and the cache moves to the snapshot layout.
    void olderCacheLayoutIsMigrated()
    {
        ContentSyncEnv env;
        const QList<SyncChunk> chunks = baseChunks();
        const QString dir = env.cache().chunkDir();
        QVERIFY(QDir().mkpath(dir));
        // The file is closed, and its buffer written out, when the QFile goes out of scope at the
        // end of each call. The cache reads below depend on that.
        auto put = [&dir](const QString &name, const QByteArray &bytes) {
            QFile file(dir + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        for (const SyncChunk &chunk : chunks)
            put(chunk.key + QStringLiteral(".json"), chunk.json);
        // The manifest carries the digests of the very chunks written above. That match lets the
        // sync accept the files as they are.
        put(QStringLiteral("manifest.json"), QByteArray::fromStdString(syncManifest(QStringLiteral("v1"), chunks).dump()));
        // The old layout does not count as a snapshot, yet the next line shows that its content
        // can be read before any sync has taken place.
        QVERIFY(!env.cache().hasChunkSnapshot());
        QCOMPARE(extraText(env.cached().catalog), QStringLiteral("First"));

        // Version and digests equal those on disk, so the sync needs the manifest and nothing
        // more. With one differing digest it would have to ask for that chunk.
        env.publishVersion(QStringLiteral("v1"), chunks);
        const ContentSyncResult result = env.sync();

        // The log needs no clearing here: writing files, reading the cache and publishing send no
        // request, so the entry belongs to this sync.
        QCOMPARE(env.requestLog(), QStringList{"manifest"});
        QCOMPARE(result.status.errorCode, std::nullopt);
        QVERIFY(result.status.hasRemoteContent);
        // The move to the new layout happens during a sync that finds nothing new, so an
        // up-to-date result may still write to the cache.
        QVERIFY(env.cache().hasChunkSnapshot());
        QCOMPARE(env.cache().readContentVersion(), QStringLiteral("v1"));
        QCOMPARE(extraText(env.cached().catalog), QStringLiteral("First"));
    }

    void changedChunksAloneAreDownloaded_data()
    {
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QStringList>("expectedLog");
        // The expected keys follow the order of the manifest. Both rows change the overlay chunk,
        // which is why the test can look for the text "Second" in either.
        QTest::newRow("one of three") << QStringList{kExtra} << QStringList{"manifest", "chunks:extra"};
        QTest::newRow("two of three") << QStringList{kClinical, kExtra} << QStringList{"manifest", "chunks:clinical,extra"};
    }
    void changedChunksAloneAreDownloaded()
    {
        QFETCH(QStringList, changed);
        QFETCH(QStringList, expectedLog);
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        QVERIFY(env.sync().status.hasRemoteContent);

        QList<SyncChunk> next;
        // Unchanged chunks are passed on as they are and so keep their digests, which is how the
        // sync recognises them as already stored. The drugs and clinical chunks get an edit, the
        // overlay a new text.
        for (const SyncChunk &chunk : baseChunks()) {
            if (!changed.contains(chunk.key))
                next << chunk;
            else if (chunk.key == kExtra)
                next << overlayChunk(kExtra, QStringLiteral("Second"));
            else
                next << editedChunk(chunk, QStringLiteral("edited"));
        }
        env.server().clearRecords();
        // All three chunks of v2 are published, so a log that names fewer shows the sync's own
        // choice and not a gap on the server.
        env.publishVersion(QStringLiteral("v2"), next);
        env.server().clearLog();
        QList<ContentSyncProgress> progress;
        const ContentSyncResult result = env.sync(true, &progress);

        QCOMPARE(env.requestLog(), expectedLog);
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.status.contentVersion, QStringLiteral("v2"));
        // Here v1 was stored before, so the change counts as new content, unlike on a first
        // download.
        QVERIFY(result.status.hasNewContent);
        QCOMPARE(extraText(result.catalog), QStringLiteral("Second"));
        QCOMPARE(result.catalog.drugs().size(), 20);
        // The total counts the chunks to be fetched and not those in the manifest: 1 for the first
        // row, 2 for the second, never 3.
        QCOMPARE(progress.first().chunksTotal, changed.size());
        QCOMPARE(env.cache().readContentVersion(), QStringLiteral("v2"));
        QCOMPARE(extraText(env.cached().catalog), QStringLiteral("Second"));
    }

    // A chunk the server lacks, or one that fails its digest: the manifest is asked for once more,
    // and a second pass runs only when it describes other content.
    void missingOrAlteredChunk_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("expectedLog");
        // The error code travels as an int because the column must also hold -1, and the test
        // casts it back to the enum before comparing.
        QTest::addColumn<int>("code"); // -1: success
        QTest::addColumn<QString>("error");
        QTest::newRow("missing on the server, manifest unchanged")
            << "missing" << QStringList{"manifest", "chunks:drugs,clinical,extra", "manifest"}
            << int(ContentSyncErrorCode::manifestError)
            << "Content chunk \"medical_content_extra\" is missing on the server.";
        QTest::newRow("digest differs, manifest unchanged")
            << "altered" << QStringList{"manifest", "chunks:drugs,clinical,extra", "manifest"}
            << int(ContentSyncErrorCode::checksumMismatch)
            << "Chunk integrity check failed for \"medical_content_extra\" (checksum mismatch).";
        // The second pass asks for all three chunks again, although two of them were sound the
        // first time: a pass that fails stores nothing to build on.
        QTest::newRow("digest differs, corrected manifest on the second fetch")
            << "corrected"
            << QStringList{"manifest", "chunks:drugs,clinical,extra", "manifest", "chunks:drugs,clinical,extra"} << -1
            << "";
    }
    void missingOrAlteredChunk()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, expectedLog);
        QFETCH(int, code);
        QFETCH(QString, error);
        ContentSyncEnv env;
        QList<SyncChunk> chunks = baseChunks();
        if (setup == QStringLiteral("missing")) {
            env.publishVersion(QStringLiteral("v1"), chunks);
            env.server().clearRecords();
            // mid(0, 2) takes the drugs and the clinical chunk, while the manifest published next
            // still lists the overlay. The records are put up one by one because publishVersion()
            // would publish the overlay too.
            for (const SyncChunk &chunk : chunks.mid(0, 2))
                env.server().publish(chunk.key, chunk.json, RecordOptions::of(QStringLiteral("v1")));
            env.server().publish(kManifest, QByteArray::fromStdString(syncManifest(QStringLiteral("v1"), chunks).dump()),
                                 RecordOptions::of(QStringLiteral("v1")));
        } else {
            // The manifest names a digest the published chunk does not have.
            QList<SyncChunk> claimed = chunks;
            // The digest belongs to an overlay with the text "Other", which is never published, so
            // no answer from the server can satisfy it.
            claimed[2].checksum = overlayChunk(kExtra, QStringLiteral("Other")).checksum;
            if (setup == QStringLiteral("altered")) {
                for (const SyncChunk &chunk : chunks)
                    env.server().publish(chunk.key, chunk.json, RecordOptions::of(QStringLiteral("v1")));
                env.server().publish(kManifest, QByteArray::fromStdString(syncManifest(QStringLiteral("v1"), claimed).dump()),
                                     RecordOptions::of(QStringLiteral("v1")));
            } else {
                // The queued reply answers the first manifest request with the wrong digest; later
                // requests are answered from the published v2. The first pass thus fails on the
                // overlay, the repeated manifest request returns v2 with the right digest, and the
                // second pass succeeds.
                env.server().enqueue(ScriptedReply::withBody(manifestListBody(QStringLiteral("v1"), claimed)));
                env.publishVersion(QStringLiteral("v2"), chunks);
            }
        }
        const ContentSyncResult result = env.sync();

        QCOMPARE(env.requestLog(), expectedLog);
        if (code < 0) {
            QCOMPARE(result.status.errorCode, std::nullopt);
            QVERIFY(result.status.hasRemoteContent);
            QCOMPARE(result.status.contentVersion, QStringLiteral("v2"));
            QCOMPARE(result.catalog.drugs().size(), 20);
            QCOMPARE(env.cache().readContentVersion(), QStringLiteral("v2"));
        } else {
            QCOMPARE(result.status.errorCode, std::optional(ContentSyncErrorCode(code)));
            QCOMPARE(result.status.lastError, error);
            QVERIFY(!result.status.hasRemoteContent);
            QVERIFY(result.catalog.drugs().isEmpty());
            QCOMPARE(env.cache().readContentVersion(), std::nullopt);
            // Two of the three chunks were sound, but they must not remain as partial content: the
            // cache is as empty as before the sync.
            QVERIFY(!env.cache().hasCachedContent());
            // The failed check still counts: the next automatic one is a week away.
            QVERIFY(env.cache().readLastCheckedAt());
            QCOMPARE(result.status.nextCheckAt, result.status.lastCheckedAt->addSecs(604800));
        }
    }

    // The current version cannot be used (a broken link, or a chunk that does not parse): the
    // newest earlier release that parses is served instead. The server keeps one enabled manifest
    // per key, so the earlier releases it still holds are disabled records; they count all the
    // same. Never one older than readable content already on the device.
    void rejectedVersionFallsBack_data()
    {
        QTest::addColumn<QString>("failure");       // "link" or "parse"
        QTest::addColumn<bool>("v7Readable");       // the release before the rejected one parses
        QTest::addColumn<QString>("cachedVersion"); // synced before; empty: nothing cached
        QTest::addColumn<QString>("cachedGeneratedAt");
        QTest::addColumn<QStringList>("expectedLog");
        QTest::addColumn<QString>("served");        // empty: nothing served, the error is reported
        // "history" is the request for the earlier releases, which follows once the current
        // version has been rejected.
        const QStringList fresh = {"manifest", "chunks:drugs,clinical,extra", "history"};
        // With the other chunks cached, only the changed one is asked for.
        const QStringList update = {"manifest", "chunks:drugs", "history"};
        // An entry such as "v7:" marks a chunk request for that release. All three chunks are
        // named even when v5 with the same good chunks is cached, so a fallback fetches its
        // release whole.
        const QStringList v7 = {"v7:drugs,clinical,extra"};
        const QStringList v6 = {"v6:drugs,clinical,extra"};
        // The + binds more tightly than <<, so the joined list fills one column and the version
        // after it fills "served".
        QTest::newRow("broken link, earlier release served")
            << "link" << true << "" << "" << fresh + v7 << "v7";
        QTest::newRow("unreadable chunk, earlier release served")
            << "parse" << true << "" << "" << fresh + v7 << "v7";
        QTest::newRow("an earlier release that does not parse is passed over")
            << "link" << false << "" << "" << fresh + v7 + v6 << "v6";
        // Release times decide. The cached v5 dates from 1 April and v7 from 15 May, so v7 is
        // newer and may replace it.
        QTest::newRow("a version newer than the cached one is served")
            << "link" << true << "v5" << "2025-04-01T08:00:00Z" << update + v7 << "v7";
        // The cached release dates from 1 June, later than both v7 (15 May) and v6 (1 May).
        // Neither is even downloaded, so the log ends with "history".
        QTest::newRow("a version older than the cached one is never installed")
            << "link" << true << "v7-hotfix" << "2025-06-01T08:00:00Z" << update << "";
        // v7 on the server has the same release time as the cached one and v6 is older, so there
        // is nothing to install and the log ends with "history" again.
        QTest::newRow("the cached version itself is kept with the error")
            << "link" << true << "v7" << "2025-05-15T08:00:00Z" << update << "";
    }
    void rejectedVersionFallsBack()
    {
        QFETCH(QString, failure);
        QFETCH(bool, v7Readable);
        QFETCH(QString, cachedVersion);
        QFETCH(QString, cachedGeneratedAt);
        QFETCH(QStringList, expectedLog);
        QFETCH(QString, served);
        ContentSyncEnv env;
        const QList<SyncChunk> good = baseChunks();
        if (!cachedVersion.isEmpty()) {
            env.publishVersion(cachedVersion, good, true, cachedGeneratedAt);
            QVERIFY(env.sync().status.hasRemoteContent);
            // The cached version is taken off the server, so afterwards it exists on the device
            // alone and cannot be found among the earlier releases.
            env.server().clearRecords();
        }
        // Newest first on the server: the rejected v8 (enabled), then the earlier releases v7 and
        // v6, disabled as the server keeps them.
        QList<SyncChunk> v7Chunks = good;
        if (!v7Readable)
            v7Chunks[0] = unreadableChunk();
        // v6 is published before v7, yet the expected logs try v7 first. The false marks both as
        // disabled, and the dates given here are those the cached version is measured against.
        env.publishVersion(QStringLiteral("v6"), good, false, QStringLiteral("2025-05-01T08:00:00Z"));
        env.publishVersion(QStringLiteral("v7"), v7Chunks, false, QStringLiteral("2025-05-15T08:00:00Z"));
        QList<SyncChunk> bad = good;
        bad[0] = failure == QStringLiteral("link") ? brokenLinkChunk() : unreadableChunk();
        // v8 exists only as these two queued replies, which are used up in order: the first
        // answers the manifest request, the second the chunk request. Swapping them, or letting
        // another request come in between, would break the test. The history and fallback requests
        // are answered from the published records.
        env.server().enqueue(ScriptedReply::withBody(manifestListBody(QStringLiteral("v8"), bad)));
        // The reply holds all three chunks even in the rows where just the drugs chunk is asked
        // for.
        env.server().enqueue(ScriptedReply::withBody(chunkListBody(bad, QStringLiteral("v8"))));
        env.server().clearLog();
        const ContentSyncResult result = env.sync();

        QCOMPARE(env.requestLog(), expectedLog);
        // The exception name at the start of the reason shows which check refused the content. The
        // detail after it is not compared.
        const QString why = failure == QStringLiteral("link") ? QStringLiteral("ContentLinkValidationException: ")
                                                              : QStringLiteral("ContentBundleParseException: ");
        if (!served.isEmpty()) {
            QCOMPARE(result.status.errorCode, std::optional(ContentSyncErrorCode::servedOlderVersion));
            QVERIFY2(result.status.lastError->startsWith(QStringLiteral("Remote content rejected (v8): ") + why),
                     qPrintable(*result.status.lastError));
            // The error has to name both versions, the rejected one at its start and the served
            // one at its end, because the status itself carries only the served version.
            QVERIFY(result.status.lastError->endsWith(QStringLiteral(" \u2014 served ") + served + QStringLiteral(" instead.")));
            QCOMPARE(result.status.contentVersion, served);
            QVERIFY(result.status.hasRemoteContent);
            // This also holds where v5 was cached and v7 is now installed: falling back to an
            // earlier release is not announced as new content, although the cache has changed.
            QVERIFY(!result.status.hasNewContent);
            QCOMPARE(result.catalog.drugs().size(), 20);
            QCOMPARE(env.cache().readContentVersion(), served);
        } else {
            QCOMPARE(result.status.errorCode, std::optional(ContentSyncErrorCode::parseError));
            // With nothing served in its place, the message names no version: "Remote content
            // rejected: " instead of "Remote content rejected (v8): ".
            QVERIFY2(result.status.lastError->startsWith(QStringLiteral("Remote content rejected: ") + why),
                     qPrintable(*result.status.lastError));
            // What the user sees depends on the cache alone: earlier content stays in use beside
            // the error, and without any the catalogue is empty.
            QCOMPARE(result.status.hasRemoteContent, !cachedVersion.isEmpty());
            QCOMPARE(result.catalog.drugs().size(), cachedVersion.isEmpty() ? 0 : 20);
            QCOMPARE(env.cache().readContentVersion(),
                     cachedVersion.isEmpty() ? std::nullopt : std::optional<QString>(cachedVersion));
        }
    }

    // A server without a manifest record still has the older single record of the whole content.
    void singleBundleRecord_data()
    {
        // "right" is the digest of the bundle itself, "wrong" that of an unrelated text, and
        // "none" leaves the record without a digest, in which case the content is accepted
        // unchecked.
        QTest::addColumn<QString>("checksum"); // "right", "wrong" or "none"
        QTest::addColumn<bool>("chunkedBefore");
        QTest::addColumn<int>("code");
        QTest::newRow("digest of the published bundle") << "right" << false << -1;
        QTest::newRow("no digest") << "none" << false << -1;
        QTest::newRow("digest differs") << "wrong" << false << int(ContentSyncErrorCode::checksumMismatch);
        QTest::newRow("after chunked content") << "right" << true << -1;
    }
    void singleBundleRecord()
    {
        QFETCH(QString, checksum);
        QFETCH(bool, chunkedBefore);
        QFETCH(int, code);
        ContentSyncEnv env;
        if (chunkedBefore) {
            env.publishVersion(QStringLiteral("v1"), baseChunks());
            QVERIFY(env.sync().status.hasRemoteContent);
            // Removing the chunked records also removes the manifest, and it is the lack of a
            // manifest that sends the sync to the single record.
            env.server().clearRecords();
        }
        const Json bundle = legacyBundle(QStringLiteral("legacy-2"));
        RecordOptions options = RecordOptions::of(QStringLiteral("legacy-2"));
        // The digest is taken over the canonical encoding, while the record is published from an
        // ordinary dump(). The sync must therefore encode the bundle canonically before hashing;
        // the hash of the received text need not match.
        const std::string canonical = canonicalJsonEncode(bundle);
        // The upper-case form makes sure that digests are compared without regard to letter case.
        if (checksum == QStringLiteral("right"))
            options.checksum = sha256Hex(QByteArrayView(canonical.data(), qsizetype(canonical.size()))).toUpper();
        else if (checksum == QStringLiteral("wrong"))
            options.checksum = sha256Hex("other");
        env.server().publish(QStringLiteral("medical_content"), QByteArray::fromStdString(bundle.dump()), options);
        env.server().clearLog();
        const ContentSyncResult result = env.sync();

        // Each row makes the same two requests, since a wrong digest is found after the download
        // and is not followed by another try.
        QCOMPARE(env.requestLog(), (QStringList{"manifest", "legacy"}));
        if (code >= 0) {
            QCOMPARE(result.status.errorCode, std::optional(ContentSyncErrorCode(code)));
            QCOMPARE(result.status.lastError, QStringLiteral("Bundle integrity check failed (checksum mismatch)."));
            QVERIFY(!result.status.hasRemoteContent);
            // A bundle that fails its digest is not written to the cache, so the next start cannot
            // pick it up.
            QCOMPARE(env.cache().readBundleJson(), std::nullopt);
            return;
        }
        QCOMPARE(result.status.errorCode, std::nullopt);
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.status.contentVersion, QStringLiteral("legacy-2"));
        // Content is new only if something was stored before it, as with the chunked downloads; of
        // these rows that is the last one.
        QCOMPARE(result.status.hasNewContent, chunkedBefore);
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(result.catalog.flowcharts().size(), 5);
        QVERIFY(env.cache().readBundleJson());
        // What was stored last is what the next start shows, also after chunked content.
        const ContentSyncResult cached = env.cached();
        QCOMPARE(cached.status.errorCode, std::nullopt);
        QCOMPARE(cached.catalog.contentVersion(), QStringLiteral("legacy-2"));
        // The bundle has no overlay text, so a "First" here would mean that chunks of v1 were
        // still being mixed into the newer content.
        QVERIFY(extraText(cached.catalog).isEmpty());
    }

    void unreachableServerKeepsTheCachedContent()
    {
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        QVERIFY(env.sync().status.hasRemoteContent);
        // The origin is kept so that the service below still points at the same address once the
        // server has stopped.
        const QString origin = env.server().origin();
        env.server().close(); // nothing listens on that port any more
        // The last argument forces the check. The sync above has just stored its check time, so
        // without it no request would be tried and no failure seen.
        const ContentSyncResult result = awaitResult(
            env.service(origin).resolveCatalog(env.prefs(), ContentCatalog::bundled(), true));

        // The error and the cached content are reported side by side: the status names the failure
        // while version, drugs and overlay text are still those of v1.
        QCOMPARE(result.status.errorCode, std::optional(ContentSyncErrorCode::fetchFailed));
        QCOMPARE(result.status.lastError, QStringLiteral("Remote content fetch failed."));
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.status.contentVersion, QStringLiteral("v1"));
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(extraText(result.catalog), QStringLiteral("First"));
        // A failed attempt also moves the next automatic check seven days on, so an unreachable
        // server is not tried again at each start.
        QCOMPARE(result.status.nextCheckAt, result.status.lastCheckedAt->addSecs(604800));
        // secsTo() is zero or negative when its argument is not later than now, so the recorded
        // check must not lie ahead of the clock.
        QVERIFY(QDateTime::currentDateTime().secsTo(*result.status.lastCheckedAt) <= 0);
        QCOMPARE(env.cache().readContentVersion(), QStringLiteral("v1"));
        QCOMPARE(extraText(env.cached().catalog), QStringLiteral("First"));
    }

    // A later check than this sync's start is stored (a newer sync overtook this one): the new
    // catalogue is still returned, but not cached, and the stored check time stays as it was.
    void overtakenSyncCommitsNothing()
    {
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        // While the chunks download, another sync records its check.
        QString later;
        PreferencesStore *prefs = env.prefs();
        const ContentSyncResult result = awaitResult(env.service().resolveCatalog(
            prefs, ContentCatalog::bundled(), true, [prefs, &later](ContentSyncProgress progress) {
                // The first progress call, with 0 chunks received, comes after the manifest and
                // before the chunks, so the sync is under way but has committed nothing. The later
                // call is skipped, or it would move the stored time again.
                if (progress.chunksReceived == 0) {
                    // The wait lets the clock move past the start of this sync. Times are stored
                    // to the millisecond, and an equal one would not be later.
                    QTest::qWait(5);
                    later = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
                    // Writing the preference directly has the effect that matters of another sync:
                    // a check time later than this one's start.
                    prefs->setString(QStringLiteral("remote_content.last_checked_at"), later);
                }
            }));

        QCOMPARE(env.requestLog(), (QStringList{"manifest", "chunks:drugs,clinical,extra"}));
        QCOMPARE(result.status.errorCode, std::nullopt);
        // The status says there is no remote content because nothing was stored, although the
        // version and the 20 drugs beside it come from the new download.
        QVERIFY(!result.status.hasRemoteContent);
        QCOMPARE(result.status.contentVersion, QStringLiteral("v1"));
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(env.cache().readContentVersion(), std::nullopt);
        QVERIFY(!env.cache().hasCachedContent());
        QCOMPARE(env.prefs()->getString(QStringLiteral("remote_content.last_checked_at")), later);
    }

    // A preferences store that goes away while the cache is read (the application closing) ends
    // the sync there: a store that cannot keep the check time must not make it look due.
    void storeGoneWhileTheCacheIsReadAsksNothing()
    {
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        QVERIFY(env.sync().status.hasRemoteContent);
        env.server().clearLog();
        const QString path = QDir(env.documentsDir()).filePath(QStringLiteral("other-preferences.json"));
        // The preferences must be on disk before their file is copied, or the copy could lack the
        // check time that the sync above has just set.
        QVERIFY(env.prefs()->commit());
        // The copy gives the test a store it can destroy, while the environment keeps its own. The
        // cast is needed to reach the path of the file-based store.
        QVERIFY(QFile::copy(static_cast<JsonFilePreferencesStore *>(env.prefs())->path(), path));
        auto store = std::make_unique<JsonFilePreferencesStore>(path);
        // The check is not forced, and the copied check time is recent, so with the store alive no
        // check is due. Once the store is gone its time can no longer be read, and an absent time
        // means "never checked", which shouldCheck() treats as due.
        QFuture<ContentSyncResult> running = env.service().resolveCatalog(store.get(), ContentCatalog::bundled(), false);
        store.reset(); // before the cache read comes back on the event loop
        const ContentSyncResult result = awaitResult(running);
        // An empty log is the point of the test: the loss of the store must not be taken for a
        // first start.
        QCOMPARE(env.requestLog(), QStringList());
        QCOMPARE(result.status.errorCode, std::nullopt);
    }

    // When no check is due, or the server origin is blank, nothing is asked of the server.
    void checksOnlyWhenDue_data()
    {
        QTest::addColumn<qint64>("lastCheckAgo"); // seconds before now; negative: in the future
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("blankOrigin");
        QTest::addColumn<bool>("asks");
        QTest::newRow("6 days 23 hours ago") << qint64(604800 - 3600) << false << false << false;
        QTest::newRow("7 days ago") << qint64(604800) << false << false << true;
        // A negative age is subtracted, so -3600 puts the last check one hour ahead of now. Such a
        // time does not make a check due.
        QTest::newRow("in the future") << qint64(-3600) << false << false << false;
        QTest::newRow("forced") << qint64(60) << true << false << true;
        // The last check is 14 days old and the call is forced, so two reasons speak for a
        // request, and the blank origin still prevents it.
        QTest::newRow("blank origin, forced") << qint64(604800 * 2) << true << true << false;
    }
    void checksOnlyWhenDue()
    {
        QFETCH(qint64, lastCheckAgo);
        QFETCH(bool, force);
        QFETCH(bool, blankOrigin);
        QFETCH(bool, asks);
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), baseChunks());
        QVERIFY(env.sync().status.hasRemoteContent);
        const QDateTime lastCheck = QDateTime::currentDateTime().addSecs(-lastCheckAgo);
        // This replaces the check time that the sync above has just stored, using the same key and
        // the same ISO text with milliseconds.
        env.prefs()->setString(QStringLiteral("remote_content.last_checked_at"), lastCheck.toString(Qt::ISODateWithMs));
        env.server().clearLog();
        // The blank origin is two spaces, not an empty string, so the service has to ignore
        // whitespace when it decides whether a server is set.
        const ContentSyncResult result = awaitResult(
            env.service(blankOrigin ? QStringLiteral("  ") : env.server().origin())
                .resolveCatalog(env.prefs(), ContentCatalog::bundled(), force));

        QCOMPARE(!env.requestLog().isEmpty(), asks);
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(result.status.errorCode, std::nullopt);
        // Without a request the stored time must not move. A time in the future is read back as
        // the present, so for the row one hour ahead std::min() picks now. Whole seconds are
        // compared because the clock runs on between the two readings.
        if (!asks)
            QCOMPARE(env.cache().readLastCheckedAt()->toSecsSinceEpoch(), std::min(lastCheck, QDateTime::currentDateTime()).toSecsSinceEpoch());
    }

    void shouldCheck_data()
    {
        // Milliseconds let the rows sit right at the limit: 604,800,000 ms are exactly seven days
        // and already due, while one millisecond less is not.
        QTest::addColumn<qint64>("msecsAgo"); // -1: never checked
        QTest::addColumn<bool>("due");
        QTest::newRow("never checked") << qint64(-1) << true;
        QTest::newRow("one millisecond short of seven days") << qint64(604800000 - 1) << false;
        QTest::newRow("exactly seven days") << qint64(604800000) << true;
        QTest::newRow("just now") << qint64(0) << false;
    }
    void shouldCheck()
    {
        QFETCH(qint64, msecsAgo);
        QFETCH(bool, due);
        // A fixed "now" keeps the limit exact, because no real time passes between computing the
        // last check and asking about it.
        const QDateTime now(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
        // Any negative age becomes "no last check", while 0 remains a real check made at this very
        // moment; the first is due and the second is not.
        const std::optional<QDateTime> last = msecsAgo < 0 ? std::nullopt : std::optional(now.addMSecs(-msecsAgo));
        QCOMPARE(ContentSyncService::shouldCheck(now, last), due);
        QVERIFY(!ContentSyncService::shouldCheck(now, now.addSecs(1))); // a clock that went back
    }
};

// Futures, timers and the loopback server need an event loop but no GUI, so a QCoreApplication is
// enough. The moc output is included after it because the test class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestContentSyncService)
#include "tst_content_sync_service.moc"
