#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace clinova {

class PreferencesStore;

// One entry to store: its name (see content_cache_names.h), its text, and the checksum its
// existing text must pass to be kept (empty: the existing text must equal the new one). A staged
// entry was written ahead of the commit (ContentCacheStore::stageChunk) and is only required to be
// there.
struct CacheEntry
{
    QString name;
    QByteArray text;
    QString checksum;
    bool staged = false;

    bool matches(const QByteArray &existing) const;
};

struct CacheWriteOutcome
{
    bool ok = true;
    QString error;
    QStringList written; // names of entries this write wrote
    QStringList created; // names of entries that did not exist before
};

// Reads cached texts on any thread. Made on the main thread, which takes the preference copies
// there; `read` then reads the files, in order, and gives the first usable text: a file, else
// its preference copy.
class CachedTextReader
{
public:
    struct Source
    {
        QString path; // empty: no file
        std::optional<QByteArray> preferenceCopy;
    };

    CachedTextReader() = default;
    explicit CachedTextReader(QList<Source> sources) : m_sources(std::move(sources)) {}
    // The sources of `other` after this one's.
    CachedTextReader followedBy(const CachedTextReader &other) const;

    std::optional<QByteArray> read() const;

private:
    QList<Source> m_sources;
};

// The records of the cache (pointer, optional set, content version, check times) under their
// preference keys: a string each, the optional set a list of strings.
using CacheRecords = QJsonObject;

// What a prune removes: the entries `doomed` names and, with `dropBundle`, the older single-bundle
// entry.
struct CachePrune
{
    std::function<bool(const QString &name)> doomed;
    bool dropBundle = false;
};

// Where the entries of the content cache live: files in the cache folder, or strings in the
// preferences store when there is no documents folder. The records that say which entries are in
// force (pointer, optional set, check metadata) are not entries; the commit protocol
// (content_cache_commit.h) keeps them.
//
// Reads run on any thread that may read the preferences store (the main thread) and give none for
// a missing, unreadable or blank entry. Changes start on the main thread and call `done` there;
// file work runs on a worker thread.
class ContentCacheStorage
{
public:
    virtual ~ContentCacheStorage() = default;

    // The backend for `documentsDir`: the folder's when there is one, else the preferences'.
    static std::shared_ptr<const ContentCacheStorage> open(PreferencesStore *prefs, const QString &documentsDir);

    // The cache folder, or empty when entries are preferences.
    virtual QString folder() const = 0;
    virtual std::optional<QByteArray> read(const QString &name) const = 0;
    // Whether the entry is stored (usable or not).
    virtual bool contains(const QString &name) const = 0;
    // The same read, left for any thread.
    virtual CachedTextReader reader(const QString &name) const = 0;
    // The names of the stored entries.
    virtual QStringList names() const = 0;
    // Writes every entry that does not already hold its text, in order; stops at the first failure.
    virtual void write(const QList<CacheEntry> &entries, std::function<void(CacheWriteOutcome)> done) const = 0;
    // Writes one entry at once, on the calling thread; false when this backend cannot stage.
    virtual bool stage(const CacheEntry &entry, QString *error) const = 0;
    virtual void remove(const QStringList &names) const = 0;
    // Takes the lock that other processes over the same cache folder take for their changes, on a
    // worker, and calls `then` on the main thread with it: held while the handle lives, or none
    // when it could not be taken in time. Without a folder a handle that locks nothing.
    using CrossProcessLock = std::shared_ptr<void>;
    virtual void lockAcrossProcesses(std::function<void(CrossProcessLock)> then) const = 0;
    // Removes what `prune` names; best effort (failures are logged), then calls `done`.
    virtual void prune(const CachePrune &prune, std::function<void()> done) const = 0;

    // The copy of the records inside the cache folder, which describes the cache when the
    // preferences file was set aside; none without a folder or when it cannot be read.
    virtual std::optional<CacheRecords> readRecordsCopy() const = 0;
    // Replaces the copy, durably; false when it could not be written (logged).
    virtual bool writeRecordsCopy(const CacheRecords &records) const = 0;
    // The records as the preferences hold them.
    static CacheRecords recordsIn(const PreferencesStore &prefs);
    // The cache folder's copy when another process committed after these preferences were read:
    // the copy names other records than the preferences, its snapshot is stored, and the
    // preferences name no snapshot or an entry that is gone (the other commit's prune removed it). A copy that
    // falls behind the preferences (a process that died between the two writes) leaves the
    // entries of both in place, so it never wins. None otherwise.
    std::optional<CacheRecords> newerRecordsCopy(const PreferencesStore &prefs) const;
    // Sets the preferences' records to newerRecordsCopy() when there is one (unsaved); true then.
    bool adoptNewerRecords(PreferencesStore &prefs) const;

    // The older single-bundle entry.
    virtual std::optional<QByteArray> readBundle() const = 0;
    virtual void writeBundle(const QByteArray &text, std::function<void(bool)> done) const = 0;

    PreferencesStore *preferences() const;

protected:
    explicit ContentCacheStorage(PreferencesStore *prefs);
    // Removes the preference entries that `prune` names (the last step of every prune).
    static void prunePreferences(PreferencesStore *prefs, const CachePrune &prune);

    QPointer<PreferencesStore> m_prefs;
};

} // namespace clinova
