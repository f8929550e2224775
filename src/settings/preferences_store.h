#pragma once
#include "settings/preferences_file.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <optional>

namespace clinova {

// Key-value preferences: strings, string lists and booleans. Every setter changes the in-memory
// copy at once; the copy is written to disk later, off the caller's thread, unobserved.
// `commit` writes now and reports whether the data reached the disk: callers that must not go on
// before their value is durable (content cache pointer switch) use it; `commitAsync` reports the
// same without making the caller wait (stored switches).
class PreferencesStore : public QObject
{
    Q_OBJECT
public:
    using Value = PreferencesFile::Value;

    explicit PreferencesStore(QObject *parent = nullptr) : QObject(parent) {}
    ~PreferencesStore() override = default;

    // A value of another stored type reads as absent.
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual QStringList keys() const = 0;

    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void remove(const QString &key) = 0;

    // Given the string another window may have stored under a key meanwhile (none when absent or
    // not a string), the string to write there (none removes the key).
    using StringMerge = std::function<std::optional<QString>(const std::optional<QString> &inFile)>;
    // Sets (or, with none, removes) `key` here at once; the write stores `merge` of what the file
    // holds then, under the file's lock, so that a value that gathers several windows' changes
    // (the chat history) keeps the other windows' part. Replaces a merged change of the key not
    // yet written; after a plain one not yet written, the value is written whole. `merge` runs on
    // the writer thread: it holds copies only, and it gives the file's value when the file already
    // holds its change. A `merge` that throws fails the write: the file keeps its value, and so
    // does this store from then on (the change is dropped, never written whole instead). Without a
    // file behind the store, a plain set or remove.
    virtual void setStringMerged(const QString &key, const std::optional<QString> &value, StringMerge merge)
    {
        if (value)
            setString(key, *value);
        else
            remove(key);
    }
    // Drops the change of `key` not written yet, so that no later write (a retry, the write of
    // another key, the write at quit) stores it: the key holds again the value the file held when
    // this store last read it (a write that failed after reading the file under its lock counts).
    // A write already under way may still store the change. What a caller whose write failed
    // does with its own keys.
    virtual void discardUnwritten(const QString &key) = 0;

    // Takes what other windows (or a hand edit) stored in the file since this store last read it:
    // the in-memory copy takes the file's values, but for the keys changed here and not written
    // yet. The file is read off this thread; `done` is called on this thread once the copy is up to
    // date (also when the file could not be read: the copy then stays as it was), and not at all
    // once `context` is gone. Without a file behind the store, `done` on the next turn.
    virtual void refreshAsync(QObject *context, std::function<void()> done);

    // Writes every change now and returns whether it reached the disk. `confirmed` (when given)
    // then says whether the disk also confirmed that the write survives a power loss: false when
    // the file was replaced but its folder could not be flushed, so that the previous file may
    // still come back. Who removes what only the previous values name waits for a confirmed write.
    virtual bool commit(bool *confirmed = nullptr) = 0;
    // Writes every change and calls `done` on this thread with whether it reached the disk;
    // nothing is called once `context` is gone.
    virtual void commitAsync(QObject *context, std::function<void(bool)> done) = 0;

    // False when changes cannot reach the disk at all this session (the file could not be read).
    virtual bool persists() const { return true; }

signals:
    // A write failed that no caller hears of: a write of the setters' changes or its retry. (The
    // callers of `commit` and `commitAsync` are told, and tell the user in their own words.)
    void writeFailed();
};

// The store of the application: one JSON file (PreferencesFile), written on one writer thread.
//
// Several processes (two application windows) may share the file. Every write takes the file's
// lock, reads the file again and changes in it only the keys this process set or removed since its
// last write, so that no window drops another window's changes; the in-memory copy then takes the
// merged file's contents (keys changed meanwhile keep their new values), and so does it at a
// `refreshAsync`.
//
// A failed write keeps its changes in memory and is retried with back-off (1 s, doubling up to a
// minute) and once more at quit; a change whose merge failed is dropped instead. Whenever a write
// read the file, failed or not, the in-memory copy takes the file's contents (keys changed here
// and not written yet keep their new values). A file that exists but cannot be read (permissions, I/O error)
// gives a store for the session only: it is never written over, and changes stay in memory.
class JsonFilePreferencesStore final : public PreferencesStore
{
    Q_OBJECT
public:
    // Reads `path` if it exists, setting a damaged file aside.
    explicit JsonFilePreferencesStore(QString path, QObject *parent = nullptr);
    // Waits for the writer and writes what is still unwritten, once.
    ~JsonFilePreferencesStore() override;

    // False: the file could not be read; this store keeps changes for the session only.
    bool ok() const { return m_ok; }
    bool persists() const override { return m_ok; }
    QString path() const { return m_path; }

    std::optional<QString> getString(const QString &key) const override;
    std::optional<QStringList> getStringList(const QString &key) const override;
    std::optional<bool> getBool(const QString &key) const override;
    bool contains(const QString &key) const override;
    QStringList keys() const override;

    void setString(const QString &key, const QString &value) override;
    void setStringList(const QString &key, const QStringList &value) override;
    void setBool(const QString &key, bool value) override;
    void remove(const QString &key) override;
    void setStringMerged(const QString &key, const std::optional<QString> &value, StringMerge merge) override;
    void discardUnwritten(const QString &key) override;
    void refreshAsync(QObject *context, std::function<void()> done) override;

    // On failure the file stays as it was, the failure is logged, and the changes are kept for
    // the next write (but a change whose merge failed).
    bool commit(bool *confirmed = nullptr) override;
    void commitAsync(QObject *context, std::function<void(bool)> done) override;

    // Whether some change differs from what this store last knew to be on the disk.
    bool hasUnsavedChanges() const;

    // Tests: make every disk write fail (the in-memory copy still changes).
    void setFailWritesForTesting(bool fail) { m_failWrites = fail; }

    // The default location: "preferences.json" under the application data directory.
    static QString defaultPath();

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 60000;

private:
    // What one write carries to the writer thread.
    struct Handover
    {
        quint64 sequence = 0;
        QList<PreferencesFile::Change> changes;
        QHash<QString, quint64> versions; // of the changed keys, at the handover
        PreferencesFile::Entries all;
        bool fail = false;
    };
    using Written = PreferencesFile::Written;

    Handover handover();
    QFuture<Written> dispatch(const Handover &handover, std::function<void(const Written &)> onWritten);
    void take(const Handover &handover, const Written &written);
    void writeInBackground();
    void retryLater();
    void writeBeforeQuit();
    void put(const QString &key, std::optional<Value> value, PreferencesFile::Merge merge = {});
    void drop(const QString &key);
    // The file's values as a read or write found them, seen by the write of `sequence` (or a read
    // that ran after it): the in-memory copy takes them, unless a later write's view is in already.
    void see(quint64 sequence, const PreferencesFile::Entries &file);

    QString m_path;
    PreferencesFile::Entries m_entries; // file order, so the file stays stable
    PreferencesFile::Entries m_onDisk; // what the last read or write (failed or not) found on the disk
    QHash<QString, quint64> m_changed; // keys set or removed since written, with their change's version
    QHash<QString, PreferencesFile::Merge> m_merges; // of the changed keys set with a merge
    quint64 m_version = 0;
    quint64 m_handedOver = 0; // sequence of the last handover
    quint64 m_taken = 0; // sequence of the newest write whose success was taken
    quint64 m_seen = 0; // sequence of the newest write whose view of the file was taken
    bool m_ok = true;
    bool m_writeScheduled = false;
    int m_writesRunning = 0; // handed over without waiting, result not taken yet
    bool m_failWrites = false;
    int m_retryDelayMs = kFirstRetryMs;
    QTimer m_retry;
    PreferencesFile::Known m_known; // the writer thread's alone
    QThreadPool m_writer;
};

} // namespace clinova
