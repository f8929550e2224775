#pragma once
#include "content/cache/content_cache_lock.h"
#include "content/cache/content_cache_storage.h"
#include "content/cache/content_cache_tasks.h"

namespace clinova {

// One change of what the cache holds in force, for the chunk set and the optional set alike:
// write every entry durably; then switch the records that name the entries in force, in one
// durable write of the preferences; then, and only then, remove what the records no longer name
// (left for a later commit when the disk did not confirm the switch, which is in force all the same).
// A process that dies at any step leaves the previous entries or the new ones in force, whole.
// A failed write or switch takes back what this change created and leaves the previous records.
struct ContentCacheCommit
{
    QList<CacheEntry> entries;
    // Entries in force now; a failed change never removes them.
    QStringList inForce;
    // The test step announced just before the switch.
    QString switchStep;
    // Sets the records to name the new entries (unsaved) and gives back what takes them back.
    std::function<std::function<void()>(PreferencesStore &)> switchRecords;
    // Asked once the records are re-read under the cross-process lock: true when what is in force
    // now (another window may have committed) makes this change stale; it then fails untried.
    std::function<bool()> superseded;
    // Logged when the change fails: what failed, and why when the records could not be stored.
    QString failure;
    QString recordFailure;
    CachePrune prune;

    // Runs the change under `hold`; `promise` gets true once the records are on the disk.
    // Takes the cross-process lock first (ContentCacheStorage::lockAcrossProcesses) and holds it
    // to the end of the prune; false when it cannot be taken. Under it the preferences first take
    // in the records of another window's commit (ContentCacheStorage::adoptNewerRecords), so that
    // this change neither writes that commit's pointer over nor prunes what it names.
    static void run(std::shared_ptr<const ContentCacheStorage> storage, ContentCacheLock::Hold hold,
                    content_cache::Promise<bool> promise, ContentCacheCommit commit);

private:
    using Holds = std::pair<ContentCacheLock::Hold, ContentCacheStorage::CrossProcessLock>;
    static void writeSwitchAndPrune(std::shared_ptr<const ContentCacheStorage> storage, Holds holds,
                                    content_cache::Promise<bool> promise, ContentCacheCommit commit);
};

} // namespace clinova
