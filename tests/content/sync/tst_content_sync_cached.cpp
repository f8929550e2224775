// The catalogue read from the content cache alone, and the verification and parsing of one chunk
// (on a worker for large chunks): what a damaged cache gives, when links are checked again, and
// that a worker's failure reads exactly like one on the calling thread.
#include "content/cache/content_cache_store.h"
#include "content/parsing/content_bundle_parser.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/content_chunk_parse.h"
#include "content/sync/content_sync_service.h"
#include "base/future_steps.h"
#include "content/parsing/json_decode.h"
#include "support/await_future.h"
#include "support/content_sync_env.h"

#include <QDir>
#include <QMutex>
#include <QThread>
#include <QFile>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kDrugs = QStringLiteral("medical_content_drugs");
const QString kClinical = QStringLiteral("medical_content_clinical");
const QString kMarket = QStringLiteral("medical_content_market_products");

QList<SyncChunk> requiredChunks()
{
    return {fixtureSyncChunk(kDrugs), fixtureSyncChunk(kClinical)};
}

// The cached file of a chunk.
QString chunkFile(ContentSyncEnv &env, const SyncChunk &chunk)
{
    return env.cache().chunkDir() + QLatin1Char('/') + chunk.key + QLatin1Char('.') + chunk.checksum + QStringLiteral(".json");
}

SyncChunk brokenLinkDrugs()
{
    Json doc = Json::parse(fixtureSyncChunk(kDrugs).json.toStdString());
    doc["items"]["drugs"][0]["dosing"] = "Bkz. [yok](drug:no_such_drug).";
    return syncChunk(kDrugs, QByteArray::fromStdString(doc.dump()));
}

bool commit(ContentSyncEnv &env, const QList<SyncChunk> &chunks)
{
    QHash<QString, QString> checksums;
    QList<ChunkText> texts;
    for (const SyncChunk &chunk : chunks) {
        checksums.insert(chunk.key, chunk.checksum);
        texts.append({chunk.key, chunk.json});
    }
    return awaitResult(env.cache().commitChunkSet(QDateTime::currentDateTime(), checksums, texts, QStringLiteral("v1"),
                                                  QByteArray::fromStdString(syncManifest(QStringLiteral("v1"), chunks).dump()),
                                                  QDateTime::currentDateTime()));
}

// A chunk text of exactly `units` UTF-16 code units, made of `filler` (one or two units each).
QByteArray chunkOfUnits(qsizetype units, const QString &filler)
{
    const QByteArray head = R"({"items":{},"localizations":{},"pad":")";
    const QByteArray tail = R"("})";
    const qsizetype fillUnits = units - head.size() - tail.size();
    QString pad;
    while (pad.size() + filler.size() <= fillUnits)
        pad += filler;
    pad += QString(fillUnits - pad.size(), QLatin1Char('x'));
    return head + pad.toUtf8() + tail;
}

QString parseFailure(QFuture<ContentBundle> parsed)
{
    if (!QTest::qWaitFor([&] { return parsed.isFinished(); }, 30000))
        return QStringLiteral("unfinished");
    try {
        futureResult(parsed);
        return {};
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// The keys of the chunks whose content digest a cached load computed, and the load's result.
struct VerifiedLoad
{
    ContentSyncResult result;
    QStringList verified;
};

VerifiedLoad cachedLoadVerifying(ContentSyncEnv &env)
{
    static QMutex mutex;
    static QStringList verified;
    verified.clear();
    ContentCacheStore::setStepHookForTesting([](const QString &step) {
        if (step.startsWith(QStringLiteral("verify "))) {
            QMutexLocker locker(&mutex);
            verified << step.mid(7);
        }
    });
    VerifiedLoad load{env.cached(), {}};
    ContentCacheStore::setStepHookForTesting({});
    load.verified = verified;
    load.verified.sort();
    return load;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool replaceFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

class TestContentSyncCached : public QObject
{
    Q_OBJECT

private slots:
    void emptyCacheGivesTheBuiltInCatalogue()
    {
        ContentSyncEnv env;
        const ContentSyncResult result = env.cached();
        QVERIFY(!result.status.hasRemoteContent);
        QCOMPARE(result.status.errorCode, std::nullopt);
        QCOMPARE(result.status.lastError, std::nullopt);
        QCOMPARE(result.catalog.contentVersion(), QStringLiteral("bundled"));
        QVERIFY(result.catalog.drugs().isEmpty());
        QVERIFY(env.requestLog().isEmpty());
    }

    // What a damaged snapshot gives, with and without an older single bundle beside it.
    // The chunk files are read on a worker, at start and when a sync reuses what is cached: the
    // window stays responsive however large the content.
    void cachedChunksAreReadOffTheMainThread_data()
    {
        QTest::addColumn<bool>("sync"); // a sync that reuses the cached chunks, else the start's read
        QTest::addColumn<bool>("market"); // the market catalogue is installed
        QTest::newRow("cached load") << false << false;
        QTest::newRow("cached load with the market catalogue") << false << true;
        QTest::newRow("sync reusing cached chunks") << true << true;
    }
    void cachedChunksAreReadOffTheMainThread()
    {
        QFETCH(bool, sync);
        QFETCH(bool, market);
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), requiredChunks());
        QVERIFY(env.sync().status.hasRemoteContent);
        if (market) {
            const SyncChunk chunk = fixtureSyncChunk(kMarket);
            QVERIFY(awaitResult(env.cache().commitOptionalChunks({{chunk.key, chunk.checksum}}, {{chunk.key, chunk.json}})));
        }
        if (sync) {
            QList<SyncChunk> changed = requiredChunks();
            changed[0] = editedChunk(fixtureSyncChunk(kDrugs), QStringLiteral("Edited"));
            env.server().clearRecords();
            env.publishVersion(QStringLiteral("v2"), changed);
        }
        static QMutex mutex;
        static QStringList onMainThread;
        static int reads = 0;
        onMainThread.clear();
        reads = 0;
        ContentCacheStore::setStepHookForTesting([](const QString &step) {
            if (!step.startsWith(QStringLiteral("read ")) || !step.endsWith(QStringLiteral(".json")))
                return;
            QMutexLocker locker(&mutex);
            ++reads;
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onMainThread << step;
        });
        const ContentSyncResult result = sync ? env.sync() : env.cached();
        ContentCacheStore::setStepHookForTesting({});
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.catalog.drugs().size(), 20);
        QCOMPARE(result.catalog.marketProducts().isEmpty(), !market);
        QVERIFY(reads > 0);
        QCOMPARE(onMainThread, QStringList());
    }

    void damagedSnapshot_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("withBundle");
        QTest::addColumn<QString>("error");
        // A load before the damage recorded the digests of the stored bytes: the damaged bytes
        // no longer have them, so their content is checked again, and rejected as ever.
        QTest::addColumn<bool>("loadedBefore");
        QTest::newRow("required chunk missing")
            << "delete" << false
            << "Invalid cached content: ContentBundleParseException: Cached chunk \"medical_content_clinical\" is missing."
            << false;
        QTest::newRow("required chunk missing, single bundle still cached")
            << "delete" << true
            << "Invalid cached content: ContentBundleParseException: Cached chunk \"medical_content_clinical\" is missing."
            << false;
        QTest::newRow("chunk text altered after it was stored")
            << "alter" << false
            << "Invalid cached content: ContentBundleParseException: Content chunk \"medical_content_clinical\" failed its "
               "cached checksum verification." << false;
        QTest::newRow("chunk text no longer JSON")
            << "truncate" << false << "Invalid cached content: JsonDecodeError: " << false;
        QTest::newRow("chunk text altered after a load recorded its bytes")
            << "alter" << false
            << "Invalid cached content: ContentBundleParseException: Content chunk \"medical_content_clinical\" failed its "
               "cached checksum verification." << true;
        QTest::newRow("chunk text cut after a load recorded its bytes")
            << "truncate" << false << "Invalid cached content: JsonDecodeError: " << true;
    }
    void damagedSnapshot()
    {
        QFETCH(QString, damage);
        QFETCH(bool, withBundle);
        QFETCH(QString, error);
        QFETCH(bool, loadedBefore);
        ContentSyncEnv env;
        env.publishVersion(QStringLiteral("v1"), requiredChunks());
        QVERIFY(env.sync().status.hasRemoteContent);
        const QString file = chunkFile(env, requiredChunks()[1]);
        QVERIFY(QFile::exists(file));
        if (loadedBefore) {
            QCOMPARE(env.cached().status.errorCode, std::nullopt);
            QCOMPARE(env.cache().readVerifiedChunkBytes().value(requiredChunks()[1].checksum), sha256Hex(readFile(file)));
        }
        if (damage == QStringLiteral("delete")) {
            QVERIFY(QFile::remove(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray text = f.readAll();
            if (damage == QStringLiteral("alter"))
                text.replace("Qsofa", "QSOFA").replace("a", "e");
            else
                text.chop(10);
            f.resize(0);
            f.write(text);
        }
        if (withBundle) {
            // A single bundle of the drugs chunk with the clinical texts it links to.
            Json drugs = Json::parse(requiredChunks()[0].json.toStdString());
            const Json clinical = Json::parse(requiredChunks()[1].json.toStdString());
            for (auto it = clinical["items"].begin(); it != clinical["items"].end(); ++it)
                drugs["items"][it.key()] = it.value();
            drugs["localizations"].merge_patch(clinical["localizations"]);
            drugs["contentVersion"] = "legacy-1";
            QFile bundle(env.documentsDir() + QStringLiteral("/content_bundle.json"));
            QVERIFY(bundle.open(QIODevice::WriteOnly));
            bundle.write(QByteArray::fromStdString(drugs.dump()));
        }
        const ContentSyncResult result = env.cached();

        QCOMPARE(result.status.errorCode, std::optional(ContentSyncErrorCode::cacheError));
        QVERIFY2(result.status.lastError->startsWith(error), qPrintable(*result.status.lastError));
        QCOMPARE(result.status.hasRemoteContent, withBundle);
        QCOMPARE(result.catalog.drugs().size(), withBundle ? 20 : 0);
        QCOMPARE(result.catalog.contentVersion(), withBundle ? QStringLiteral("legacy-1") : QStringLiteral("bundled"));
    }

    // A load records the digest of each chunk's stored bytes once their content passed; the
    // next load finds the same bytes and does not compute their content digest again. An older
    // cache without the record, or a record it cannot read, is checked as ever.
    void verifiedBytesAreNotCheckedAgain()
    {
        ContentSyncEnv env;
        const SyncChunk market = fixtureSyncChunk(kMarket);
        QVERIFY(commit(env, requiredChunks()));
        QVERIFY(awaitResult(env.cache().commitOptionalChunks({{market.key, market.checksum}}, {{market.key, market.json}})));
        // Entries no load could have written: ignored.
        env.prefs()->setStringList(QStringLiteral("remote_content.verified_chunk_bytes"),
                                   {QStringLiteral("x:y"), QStringLiteral("no colon"), requiredChunks()[0].checksum});
        const QStringList every = QStringList{kClinical, kDrugs, kMarket};

        const VerifiedLoad first = cachedLoadVerifying(env);
        QCOMPARE(first.result.status.errorCode, std::nullopt);
        QCOMPARE(first.verified, every);
        QHash<QString, QString> recorded;
        const QList<SyncChunk> stored = requiredChunks() << market;
        for (const SyncChunk &chunk : stored)
            recorded.insert(chunk.checksum, sha256Hex(readFile(chunkFile(env, chunk))));
        QCOMPARE(env.cache().readVerifiedChunkBytes(), recorded);

        const VerifiedLoad second = cachedLoadVerifying(env);
        QCOMPARE(second.result.status.errorCode, std::nullopt);
        QCOMPARE(second.verified, QStringList());
        QCOMPARE(second.result.catalog.drugs().size(), 20);
        QCOMPARE(second.result.catalog.marketProducts().size(), 10);
        QCOMPARE(QByteArray::fromStdString(second.result.catalog.localizations().dump()),
                 QByteArray::fromStdString(first.result.catalog.localizations().dump()));
    }

    // Other bytes under a chunk's name are checked again, whatever was recorded: the same content
    // written another way passes (and its bytes are recorded), and the bytes of an earlier version
    // fail the checksum of the version in force even though their own digest is on record.
    void otherBytesAreCheckedAgain()
    {
        ContentSyncEnv env;
        QVERIFY(commit(env, requiredChunks()));
        QCOMPARE(cachedLoadVerifying(env).verified.size(), 2);
        const SyncChunk drugs = requiredChunks()[0];
        const QByteArray before = readFile(chunkFile(env, drugs));

        const QByteArray indented = QByteArray::fromStdString(Json::parse(before.toStdString()).dump(2));
        QVERIFY(replaceFile(chunkFile(env, drugs), indented));
        const VerifiedLoad rewritten = cachedLoadVerifying(env);
        QCOMPARE(rewritten.result.status.errorCode, std::nullopt);
        QCOMPARE(rewritten.verified, QStringList{kDrugs});
        QCOMPARE(env.cache().readVerifiedChunkBytes().value(drugs.checksum), sha256Hex(indented));

        // Version 2 edits the drugs; its file then gets the bytes of version 1 back.
        const SyncChunk edited = editedChunk(drugs, QStringLiteral("Edited"));
        QVERIFY(commit(env, {edited, requiredChunks()[1]}));
        QVERIFY(replaceFile(chunkFile(env, edited), indented));
        const VerifiedLoad stale = cachedLoadVerifying(env);
        QCOMPARE(stale.verified, QStringList{kDrugs});
        QCOMPARE(stale.result.status.errorCode, std::optional(ContentSyncErrorCode::cacheError));
        QVERIFY2(stale.result.status.lastError->contains(QStringLiteral("failed its cached checksum verification")),
                 qPrintable(*stale.result.status.lastError));
    }

    void optionalChunkListedButNotStoredIsSkipped()
    {
        ContentSyncEnv env;
        // The manifest lists the market chunk; a regular sync never downloads it.
        env.publishVersion(QStringLiteral("v1"), requiredChunks() << fixtureSyncChunk(kMarket));
        QVERIFY(env.sync().status.hasRemoteContent);
        const ContentSyncResult result = env.cached();
        QCOMPARE(result.status.errorCode, std::nullopt);
        QVERIFY(result.status.hasRemoteContent);
        QCOMPARE(result.catalog.drugs().size(), 20);
        QVERIFY(result.catalog.marketProducts().isEmpty());
    }

    // Links are checked once for each set of chunks: a set checked before loads without the
    // check, and any change of the set (an optional chunk added) checks it again.
    void linksCheckedOncePerChunkSet()
    {
        ContentSyncEnv env;
        const QList<SyncChunk> broken = {brokenLinkDrugs(), fixtureSyncChunk(kClinical)};
        QVERIFY(commit(env, broken));
        const ContentSyncResult checked = env.cached();
        QCOMPARE(checked.status.errorCode, std::optional(ContentSyncErrorCode::cacheError));
        QVERIFY(checked.status.lastError->startsWith(QStringLiteral("Invalid cached content: ContentLinkValidationException: ")));
        QCOMPARE(env.cache().readCheckedLinkSet(), std::nullopt);

        // As if this very set had passed before: the load trusts the record and skips the check.
        const QHash<QString, QString> set = {{broken[0].key, broken[0].checksum}, {broken[1].key, broken[1].checksum}};
        env.cache().writeCheckedLinkSet(linkCheckFingerprint(set));
        const ContentSyncResult skipped = env.cached();
        QCOMPARE(skipped.status.errorCode, std::nullopt);
        QCOMPARE(skipped.catalog.drugs().size(), 20);

        // One more (optional) chunk makes another set: checked again, and the broken link found.
        const SyncChunk market = fixtureSyncChunk(kMarket);
        QVERIFY(awaitResult(env.cache().commitOptionalChunks({{market.key, market.checksum}}, {{market.key, market.json}})));
        const ContentSyncResult rechecked = env.cached();
        QCOMPARE(rechecked.status.errorCode, std::optional(ContentSyncErrorCode::cacheError));
    }

    void goodSetRecordsItsCheck()
    {
        ContentSyncEnv env;
        QVERIFY(commit(env, requiredChunks()));
        const SyncChunk market = fixtureSyncChunk(kMarket);
        QVERIFY(awaitResult(env.cache().commitOptionalChunks({{market.key, market.checksum}}, {{market.key, market.json}})));
        const ContentSyncResult result = env.cached();
        QCOMPARE(result.status.errorCode, std::nullopt);
        QCOMPARE(result.catalog.marketProducts().size(), 10);
        QHash<QString, QString> set = {{market.key, market.checksum}};
        for (const SyncChunk &chunk : requiredChunks())
            set.insert(chunk.key, chunk.checksum);
        QCOMPARE(env.cache().readCheckedLinkSet(), linkCheckFingerprint(set));
    }

    void workerThreshold_data()
    {
        QTest::addColumn<qsizetype>("units");
        QTest::addColumn<QString>("filler");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("262,143 ASCII characters") << qsizetype(262143) << "a" << false;
        QTest::newRow("262,144 ASCII characters") << qsizetype(262144) << "a" << true;
        // "ü" is two UTF-8 bytes and one UTF-16 unit; a musical symbol four bytes and two units.
        QTest::newRow("262,143 units of two-byte letters") << qsizetype(262143) << "ü" << false;
        QTest::newRow("262,144 units of two-byte letters") << qsizetype(262144) << "ü" << true;
        QTest::newRow("262,143 units of four-byte symbols") << qsizetype(262143) << "\U0001D11E" << false;
        QTest::newRow("262,144 units of four-byte symbols") << qsizetype(262144) << "\U0001D11E" << true;
    }
    void workerThreshold()
    {
        QFETCH(qsizetype, units);
        QFETCH(QString, filler);
        QFETCH(bool, onWorker);
        const QByteArray text = chunkOfUnits(units, filler);
        QCOMPARE(QString::fromUtf8(text).size(), units);
        QCOMPARE(utf16LengthOfUtf8(text), units);
        QCOMPARE(parsesOnWorker(text), onWorker);
    }

    // The same failures, with the same texts, whether the chunk is parsed here or on a worker.
    void chunkFailures_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        for (const bool large : {false, true}) {
            const char *size = large ? "large" : "small";
            QTest::addRow("%s, sound", size) << large << "none" << "";
            QTest::addRow("%s, digest differs", size)
                << large << "digest"
                << "ContentBundleParseException: Content chunk \"k\" failed its cached checksum verification.";
            QTest::addRow("%s, not an object", size)
                << large << "array" << "ContentBundleParseException: Content chunk \"k\" is not an object.";
            QTest::addRow("%s, not JSON", size) << large << "text" << "JsonDecodeError: ";
            QTest::addRow("%s, breaks the bundle format", size)
                << large << "format" << "ContentBundleParseException: Unsupported schemaVersion";
        }
    }
    void chunkFailures()
    {
        QFETCH(bool, large);
        QFETCH(QString, fault);
        QFETCH(QString, error);
        Json doc = Json::parse(fixtureSyncChunk(kDrugs).json.toStdString());
        if (large)
            doc["pad"] = std::string(300000, 'x');
        if (fault == QStringLiteral("format"))
            doc["schemaVersion"] = 2;
        QByteArray text = QByteArray::fromStdString(doc.dump());
        QString checksum = chunkContentChecksum(doc);
        if (fault == QStringLiteral("digest"))
            checksum = sha256Hex("other");
        else if (fault == QStringLiteral("array"))
            text = "[" + text + "]";
        else if (fault == QStringLiteral("text"))
            text.chop(1);
        QCOMPARE(parsesOnWorker(text), large);
        const QString failure = parseFailure(parseChunk(ChunkParseRequest{QStringLiteral("k"), checksum, text, nullptr, 1}));
        if (error.isEmpty())
            QCOMPARE(failure, QString());
        else
            QVERIFY2(failure.startsWith(error), qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(TestContentSyncCached)
#include "tst_content_sync_cached.moc"
