#include "content/cache/content_cache_commit.h"

#include "content/cache/content_cache_names.h"
#include "settings/preferences_store.h"

namespace clinova {

using namespace content_cache;

void ContentCacheCommit::run(std::shared_ptr<const ContentCacheStorage> storage, ContentCacheLock::Hold hold,
                             Promise<bool> promise, ContentCacheCommit commit)
{
    // Another process over the same folder commits and prunes under the same lock: neither
    // removes what the other's new pointer names.
    storage->lockAcrossProcesses([storage, hold, promise, commit = std::move(commit)](
                                     ContentCacheStorage::CrossProcessLock lock) mutable {
        guarded(promise, [&] {
            if (!lock) {
                qCWarning(lcContentCache).noquote()
                    << commit.failure + QLatin1Char(':') << "another process holds the cache folder";
                return finish(promise, false);
            }
            if (PreferencesStore *prefs = storage->preferences())
                storage->adoptNewerRecords(*prefs);
            if (commit.superseded && commit.superseded()) {
                qCWarning(lcContentCache).noquote()
                    << commit.failure + QLatin1Char(':') << "another window committed newer content meanwhile";
                return finish(promise, false);
            }
            writeSwitchAndPrune(std::move(storage), {std::move(hold), std::move(lock)}, std::move(promise),
                                std::move(commit));
        });
    });
}

void ContentCacheCommit::writeSwitchAndPrune(std::shared_ptr<const ContentCacheStorage> storage, Holds holds,
                                             Promise<bool> promise, ContentCacheCommit commit)
{
    const QList<CacheEntry> entries = commit.entries;
    storage->write(entries, [storage, holds, promise, commit = std::move(commit)](CacheWriteOutcome written) {
        guarded(promise, [&] {
            auto undo = [&] {
                QStringList doomed;
                for (const QString &name : written.created) {
                    if (!commit.inForce.contains(name))
                        doomed << name;
                }
                storage->remove(doomed);
            };
            PreferencesStore *prefs = storage->preferences();
            if (!prefs || !written.ok) {
                qCWarning(lcContentCache).noquote() << commit.failure + QLatin1Char(':') << written.error;
                undo();
                return finish(promise, false);
            }
            step(commit.switchStep);
            const std::function<void()> takeBack = commit.switchRecords(*prefs);
            bool confirmed = false;
            if (!prefs->commit(&confirmed)) {
                qCWarning(lcContentCache).noquote() << commit.failure + QLatin1Char(':') << commit.recordFailure;
                takeBack();
                undo();
                return finish(promise, false);
            }
            // The new entries are in force from here on. The cache folder's copy of the records
            // follows (best effort: the preferences hold them), then the prune.
            storage->writeRecordsCopy(ContentCacheStorage::recordsIn(*prefs));
            if (!confirmed) {
                // The switch is in the file, but a power loss may still bring back the previous
                // records: what they name stays until a later commit prunes it.
                qCWarning(lcContentCache).noquote()
                    << "the disk did not confirm the switched records; the entries they no longer name are kept";
                return finish(promise, true);
            }
            storage->prune(commit.prune, [holds, promise] { finish(promise, true); });
        });
    });
}

} // namespace clinova
