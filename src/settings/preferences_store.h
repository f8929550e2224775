#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <variant>

namespace clinova {

// Key-value preferences: strings, string lists and booleans. Every setter changes the in-memory
// copy at once; the copy is written to disk later (coalesced on the event loop), unobserved.
// `commit` writes now and reports whether the data reached the disk: callers that must not go on
// before their value is durable (content cache pointer switch, market switch) use it.
class PreferencesStore : public QObject
{
    Q_OBJECT
public:
    using Value = std::variant<QString, QStringList, bool>;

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

    virtual bool commit() = 0;
};

// The store of the application: one JSON file, written through the durable writer.
//
// Several processes (two application windows) may share the file. Every write takes the file's
// lock ("<file>.lock"), reads the file again and changes in it only the keys this process set or
// removed since its last write, so that no window drops another window's changes; the in-memory
// copy then takes the merged file's contents.
//
// A file that is damaged (empty, cut short, not a JSON object) is moved aside as
// "<file>.damaged-<UTC time>", logged, and the store starts from the defaults and keeps saving.
class JsonFilePreferencesStore final : public PreferencesStore
{
    Q_OBJECT
public:
    // Reads `path` if it exists, setting a damaged file aside. A file that exists but cannot be
    // read leaves `ok()` false: it is neither used nor overwritten.
    explicit JsonFilePreferencesStore(QString path, QObject *parent = nullptr);

    bool ok() const { return m_ok; }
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

    // Writes now. On failure the file stays as it was, the failure is logged and `writeFailed`
    // emitted, and the changes are kept for the next write.
    bool commit() override;

    // Tests: make every disk write fail (the in-memory copy still changes).
    void setFailWritesForTesting(bool fail) { m_failWrites = fail; }

    // The default location: "preferences.json" under the application data directory.
    static QString defaultPath();

signals:
    void writeFailed();

private:
    struct Disk;
    Disk readDisk() const;
    void adopt(const Disk &disk);
    void setAside(const QString &reason) const;
    bool writeMerged(QString *error);
    QString lockPath() const;
    void put(const QString &key, Value value);
    void markChanged(const QString &key);
    void scheduleWrite();

    QString m_path;
    QList<QPair<QString, Value>> m_entries; // insertion order, so the file stays stable
    QStringList m_changed;                  // keys set or removed since the last write
    bool m_ok = true;
    bool m_writeScheduled = false;
    bool m_failWrites = false;
};

} // namespace clinova
