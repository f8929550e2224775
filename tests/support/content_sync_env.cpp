/*
 * Builds content chunks, manifests and server records for sync tests, and runs the sync service
 * against a loopback server. Chunk text from the fixture or an overlay passes through syncChunk,
 * which adds the digest; publishChunkSet then puts the chunks and the manifest naming them on the
 * server. ContentSyncEnv points XDG_DATA_HOME into its temporary folder from construction to
 * destruction. The variable belongs to the whole process, so two environments alive at once would
 * both use the later one's folder. A test publishes first, then syncs, and reads requestLog() to
 * see what was asked.
 */
#include "support/content_sync_env.h"

#include "content/manifest/content_checksum.h"
#include "support/await_future.h"
#include "support/content_fixture.h"

#include <QFile>
#include <QStandardPaths>

namespace clinova::test {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// The digest is taken from the parsed document, not from the bytes, so whitespace in `json` does
// not affect it. Malformed text makes the parse throw.
SyncChunk syncChunk(const QString &key, const QByteArray &json)
{
    return SyncChunk{key, json, chunkContentChecksum(Json::parse(json.toStdString()))};
}

SyncChunk fixtureSyncChunk(const QString &key)
{
    for (const ContentFixtureChunk &chunk : contentFixtureChunks()) {
        if (chunk.key == key)
            return syncChunk(key, chunk.json);
    }
    qFatal("no fixture chunk %s", qPrintable(key));
}

// The text goes under all three languages: key "k1" with text "hello" gives
// localizations.tr.ui.extra.k1 = "hello", and the same under en and de.
SyncChunk overlayChunk(const QString &key, const QString &text)
{
    const Json doc = {{"schemaVersion", 1},
                      {"contentVersion", "fixture"},
                      {"items", Json::object()},
                      {"localizations", Json::object()}};
    Json localized = doc;
    for (const char *lang : {"tr", "en", "de"})
        localized["localizations"][lang] = {{"ui", {{"extra", {{key.toStdString(), text.toStdString()}}}}}};
    return syncChunk(key, QByteArray::fromStdString(localized.dump()));
}


// The added text has the fixed name "edited", so a second edit replaces the first, and repeating
// the same text leaves the digest as it was. Going through syncChunk again keeps digest and text
// in step.
SyncChunk editedChunk(const SyncChunk &chunk, const QString &text)
{
    Json doc = Json::parse(chunk.json.toStdString());
    doc["localizations"]["en"]["ui"]["edited"] = text.toStdString();
    return syncChunk(chunk.key, QByteArray::fromStdString(doc.dump()));
}

SyncChunk editedChunkInEveryLanguage(const SyncChunk &chunk, const QString &text)
{
    Json doc = Json::parse(chunk.json.toStdString());
    for (const char *lang : {"tr", "en", "de"})
        doc["localizations"][lang]["ui"]["edited"] = text.toStdString();
    return syncChunk(chunk.key, QByteArray::fromStdString(doc.dump()));
}

Json syncManifest(const QString &version, const QList<SyncChunk> &chunks, const QString &generatedAt)
{
    // Starting from an explicit array makes an empty chunk list come out as [] and not as null.
    Json list = Json::array();
    // "bytes" counts the stored text as it is served, while the checksum covers the parsed
    // document.
    for (const SyncChunk &chunk : chunks)
        list.push_back({{"key", chunk.key.toStdString()}, {"checksum", chunk.checksum.toStdString()}, {"bytes", chunk.json.size()}});
    return Json{{"manifestSchemaVersion", 1},
                {"schemaVersion", 1},
                {"contentVersion", version.toStdString()},
                {"generatedAt", generatedAt.toStdString()},
                {"chunks", list}};
}

void publishChunkSet(LoopbackContentServer &server, const QString &listKey, const QString &version,
                     const QList<SyncChunk> &chunks, bool enabled, const QString &generatedAt)
{
    for (const SyncChunk &chunk : chunks)
        server.publish(chunk.key, chunk.json, RecordOptions::of(version, enabled));
    // The manifest goes last, so that it is not on the server before the chunks it names. It
    // shares their version and enabled flag.
    server.publish(listKey, QByteArray::fromStdString(syncManifest(version, chunks, generatedAt).dump()),
                   RecordOptions::of(version, enabled));
}

QByteArray listBody(const QList<Json> &records)
{
    Json items = Json::array();
    for (const Json &r : records)
        items.push_back(r);
    // Everything fits on one page whatever the number of records: two records give totalItems 2
    // and totalPages 1.
    const Json body = {{"page", 1}, {"perPage", 500}, {"totalItems", records.size()}, {"totalPages", 1}, {"items", items}};
    return QByteArray::fromStdString(body.dump());
}

// Id, checksum and update time are the same in each record built here; records differ only by the
// arguments.
Json record(const QString &key, const Json &payload, const QString &version, bool enabled)
{
    return Json{{"id", "scripted"},
                {"key", key.toStdString()},
                {"enabled", enabled},
                {"schemaVersion", 1},
                {"contentVersion", version.toStdString()},
                {"payload", payload},
                {"checksum", ""},
                {"updated", "2025-06-01 08:00:00.000Z"}};
}

ContentSyncEnv::ContentSyncEnv()
{
    // The cache store keeps its files in the application data folder.
    m_previousDataHome = qgetenv("XDG_DATA_HOME");
    // Set before a test can ask for the cache folder, which is looked up through this variable.
    qputenv("XDG_DATA_HOME", m_tmp.filePath(QStringLiteral("data")).toUtf8());
    m_prefs = std::make_unique<JsonFilePreferencesStore>(m_tmp.filePath(QStringLiteral("prefs/preferences.json")));
    m_server = std::make_unique<LoopbackContentServer>();
    if (!m_server->start())
        qFatal("the loopback content server did not start");
}

ContentSyncEnv::~ContentSyncEnv()
{
    // The server stops while the preferences and the temporary folder still exist; the folder,
    // declared first, is removed last.
    m_server.reset();
    qputenv("XDG_DATA_HOME", m_previousDataHome);
}

QString ContentSyncEnv::documentsDir() const
{
    return ContentCacheStore::defaultDocumentsDir();
}

ContentSyncService ContentSyncEnv::service(const std::optional<QString> &origin) const
{
    ContentServerClient::Settings settings;
    settings.baseUrl = origin.value_or(m_server->origin());
    // Short delays keep tests of failing requests quick.
    settings.retryDelay = 20ms;
    settings.requestTimeout = 5s;
    settings.payloadTimeout = 30s;
    settings.fetchJson = LoopbackContentServer::clientFetchJson();
    return ContentSyncService(ContentServerClient(std::move(settings)));
}

void ContentSyncEnv::publishVersion(const QString &version, const QList<SyncChunk> &chunks, bool enabled,
                                    const QString &generatedAt)
{
    publishChunkSet(*m_server, QStringLiteral("medical_content_manifest"), version, chunks, enabled, generatedAt);
}

QStringList ContentSyncEnv::requestLog() const
{
    QStringList log;
    for (const LoggedRequest &request : m_server->requests()) {
        if (!request.parsedFilter) {
            // A filter that could not be parsed is logged raw behind "?", so a test sees it
            // instead of losing the entry.
            log << QStringLiteral("?") + request.filter;
            continue;
        }
        const RecordFilter &filter = *request.parsedFilter;
        QStringList keys;
        for (const QString &key : filter.keys)
            keys << QString(key).remove(QStringLiteral("medical_content_"));
        const QString first = filter.keys.value(0);
        using C = RecordFilter::Condition;
        // The special keys are tested before the general forms, since they too arrive with a
        // condition. For the manifest key, a condition other than `enabled` counts as history. A
        // request for version "v2" of medical_content_drugs and medical_content_clinical falls
        // through to "v2:drugs,clinical".
        if (first == QStringLiteral("medical_content_manifest") && filter.condition == C::enabled)
            log << QStringLiteral("manifest");
        else if (first == QStringLiteral("medical_content_manifest"))
            log << QStringLiteral("history");
        else if (first == QStringLiteral("medical_content"))
            log << QStringLiteral("legacy");
        else if (first == QStringLiteral("medical_content_market_index"))
            log << QStringLiteral("index");
        else if (filter.condition == C::versionEquals)
            log << filter.version + QLatin1Char(':') + keys.join(QLatin1Char(','));
        else
            log << QStringLiteral("chunks:") + keys.join(QLatin1Char(','));
    }
    return log;
}

// `progress` may be null; the callback then stays empty. The list is captured by pointer and must
// outlive the run, which holds because the call waits for the result. The temporary service also
// lives until that wait is over.
ContentSyncResult ContentSyncEnv::sync(bool force, QList<ContentSyncProgress> *progress)
{
    std::function<void(ContentSyncProgress)> onProgress;
    if (progress)
        onProgress = [progress](ContentSyncProgress p) { progress->append(p); };
    return awaitResult(service().resolveCatalog(prefs(), ContentCatalog::bundled(), force, onProgress));
}

ContentSyncResult ContentSyncEnv::cached()
{
    return awaitResult(service().resolveCachedCatalog(prefs(), ContentCatalog::bundled()));
}

} // namespace clinova::test
