/*
 * Finds a usable snapshot in the cache folder when the preferences no longer point to one, and
 * makes it current again. The search runs on a worker and reads files only; the records are then
 * set on the application's thread and copied to the folder. The cache lock is held from the first
 * check to the last step, so no other change that takes the lock can come in between.
 */
#include "content/cache/content_cache_recovery.h"

#include "base/iso_date_time.h"
#include "content/cache/content_cache_names.h"
#include "content/cache/content_cache_storage.h"
#include "content/cache/content_cache_store.h"
#include "content/cache/content_cache_tasks.h"
#include "content/manifest/content_checksum.h"
#include "content/manifest/content_manifest.h"
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace clinova {

using namespace content_cache;

namespace {

struct Recovered
{
    QString snapshotId;
    QString contentVersion;
    std::optional<QDateTime> generatedAt;
};

// The newest whole snapshot of the folder; runs on a worker.
std::optional<Recovered> newestWholeSnapshot(const QString &folder)
{
    // Keeps the parsed manifest next to the result, since its chunk list is needed after sorting.
    struct Candidate
    {
        Recovered found;
        ContentManifest manifest;
    };
    QList<Candidate> candidates;
    const QString prefix = kLegacyManifestName + QLatin1Char('.');
    for (const QString &file : QDir(folder).entryList({prefix + QStringLiteral("*") + kJson}, QDir::Files)) {
        // "manifest.ID.json" gives "ID". The older "manifest.json" does not match the pattern
        // above.
        const QString id = file.mid(prefix.size()).chopped(kJson.size());
        const std::optional<QByteArray> text = readUsableFile(folder + QLatin1Char('/') + file);
        // The name must be the digest of the text, so a damaged or renamed snapshot is dropped
        // here.
        if (!isChunkChecksum(id) || !text || sha256Hex(*text) != id)
            continue;
        try {
            // A manifest that does not parse is skipped, and the search goes on with the other
            // files.
            ContentManifest manifest = ContentManifest::parseJson(*text);
            candidates.append({{id, manifest.contentVersion(), manifest.generatedAt()}, std::move(manifest)});
        } catch (...) {
        }
    }
    // Newest first; a snapshot without a generation time last.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.found.generatedAt.value_or(QDateTime()) > b.found.generatedAt.value_or(QDateTime());
    });
    // Chunk files are read only now, newest snapshot first, so that the search ends at the first
    // whole one without reading the chunks of older ones.
    for (const Candidate &candidate : std::as_const(candidates)) {
        const QList<ContentManifestChunk> chunks = candidate.manifest.requiredChunks();
        // all_of is true for an empty list, so a manifest without required chunks is ruled out
        // separately. Optional chunks are not looked at: their absence does not disqualify a
        // snapshot.
        const bool whole = !chunks.isEmpty() && std::all_of(chunks.cbegin(), chunks.cend(), [&](const ContentManifestChunk &chunk) {
            const auto text = readUsableFile(folder + QLatin1Char('/') + chunkName(chunk.key, chunk.checksum) + kJson);
            return text && chunkJsonMatchesChecksum(*text, chunk.checksum);
        });
        if (whole)
            return candidate.found;
    }
    return std::nullopt;
}

} // namespace

QFuture<bool> recoverCommittedSnapshot(PreferencesStore *prefs, const QString &documentsDir)
{
    // The store may be destroyed while the action waits or the worker runs, so it is checked again
    // before each use.
    QPointer<PreferencesStore> guard(prefs);
    return runLocked<bool>([guard, documentsDir](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        const auto storage = ContentCacheStorage::open(guard, documentsDir);
        // Checked under the lock, so a snapshot committed by an earlier action is seen and left
        // alone.
        if (!guard || storage->folder().isEmpty() || ContentCacheStore(guard, documentsDir).hasChunkSnapshot())
            return finish(promise, false);
        // The continuation captures hold to keep the lock during the search, and storage to keep
        // it alive for the records copy.
        QtConcurrent::run([folder = storage->folder()] { return newestWholeSnapshot(folder); })
            .then(QCoreApplication::instance(), [guard, storage, hold, promise](QFuture<std::optional<Recovered>> done) {
                guarded(promise, [&] {
                    const std::optional<Recovered> found = resultOr(done, std::optional<Recovered>());
                    PreferencesStore *prefs = guard;
                    if (!found || !prefs)
                        return finish(promise, false);
                    prefs->setString(kPointerKey, found->snapshotId);
                    prefs->setString(kContentVersionKey, found->contentVersion);
                    // Without a generation time the stored update time is left as it was.
                    if (found->generatedAt)
                        prefs->setString(kLastUpdatedKey, formatIsoDateTime(*found->generatedAt));
                    // The folder's copy follows only a successful commit, so it does not get ahead
                    // of the preferences on the disk.
                    if (prefs->commit())
                        storage->writeRecordsCopy(ContentCacheStorage::recordsIn(*prefs));
                    qCWarning(lcContentCache) << "the content cache's pointer was lost; recovered snapshot of version"
                                              << found->contentVersion;
                    finish(promise, true);
                });
            });
    });
}

} // namespace clinova
