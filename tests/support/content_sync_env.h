#pragma once
#include "content/cache/content_cache_store.h"
#include "content/sync/content_sync_service.h"
#include "settings/preferences_store.h"
#include "support/loopback_content_server.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>

namespace clinova::test {

// One chunk as published: key, JSON text and digest.
struct SyncChunk
{
    QString key;
    QByteArray json;
    QString checksum;
};

// A chunk of that text, with its digest.
SyncChunk syncChunk(const QString &key, const QByteArray &json);
// The fixture chunk of that key ("medical_content_drugs", "medical_content_clinical",
// "medical_content_market_products").
SyncChunk fixtureSyncChunk(const QString &key);
// A small chunk holding one English overlay text ("ui.extra.<key>" = `text`); links in `text` are
// checked like any other.
SyncChunk overlayChunk(const QString &key, const QString &text);
// The same chunk with one more overlay text, so that its digest changes.
SyncChunk editedChunk(const SyncChunk &chunk, const QString &text);
// The same chunk with one more overlay text in each of the three languages (a chunk that must
// hold all three, as the market chunk), so that its digest changes.
SyncChunk editedChunkInEveryLanguage(const SyncChunk &chunk, const QString &text);
// The manifest object of these chunks under `version`.
nlohmann::ordered_json syncManifest(const QString &version, const QList<SyncChunk> &chunks,
                                    const QString &generatedAt = QStringLiteral("2025-06-01T08:00:00Z"));
// Publishes the chunks under `version` and, under `listKey` ("medical_content_manifest" or
// "medical_content_market_index"), the manifest that lists them.
void publishChunkSet(LoopbackContentServer &server, const QString &listKey, const QString &version,
                     const QList<SyncChunk> &chunks, bool enabled = true,
                     const QString &generatedAt = QStringLiteral("2025-06-01T08:00:00Z"));
// A records-API list answer holding these records.
QByteArray listBody(const QList<nlohmann::ordered_json> &records);
// A record as the server keeps it.
nlohmann::ordered_json record(const QString &key, const nlohmann::ordered_json &payload, const QString &version,
                              bool enabled = true);

// A content server on loopback, a preferences file and a documents folder of their own (the
// application data folder points into a temporary folder), and the sync service over them.
class ContentSyncEnv
{
public:
    ContentSyncEnv();
    ~ContentSyncEnv();

    LoopbackContentServer &server() { return *m_server; }
    PreferencesStore *prefs() { return m_prefs.get(); }
    ContentCacheStore cache() { return ContentCacheStore(m_prefs.get()); }
    QString documentsDir() const;

    // The service against the loopback server (or `origin`), retrying quickly.
    ContentSyncService service(const std::optional<QString> &origin = std::nullopt) const;

    // Publishes the chunks under `version` and its manifest record.
    void publishVersion(const QString &version, const QList<SyncChunk> &chunks, bool enabled = true,
                        const QString &generatedAt = QStringLiteral("2025-06-01T08:00:00Z"));

    // The request log in short form, one entry a request: "manifest", "history", "legacy",
    // "index", "chunks:<k1>,<k2>" (enabled records), "<version>:<k1>,..." (records of one version);
    // keys without their "medical_content_" prefix.
    QStringList requestLog() const;

    // Runs a sync or a cache read and waits for it.
    ContentSyncResult sync(bool force = true, QList<ContentSyncProgress> *progress = nullptr);
    ContentSyncResult cached();

private:
    QTemporaryDir m_tmp;
    QByteArray m_previousDataHome;
    std::unique_ptr<LoopbackContentServer> m_server;
    std::unique_ptr<JsonFilePreferencesStore> m_prefs;
};

} // namespace clinova::test
