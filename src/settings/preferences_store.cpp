#include "settings/preferences_store.h"

#include "base/durable_file.h"
#include "settings/settings_log.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace clinova {

namespace {
using ordered_json = nlohmann::ordered_json;

// How long a write waits for another process's write to finish. Writes hold the lock for a read
// and a durable write of a small file, so a longer wait means something is stuck.
constexpr int kLockWaitMs = 2000;

std::optional<PreferencesStore::Value> valueFromJson(const ordered_json &j)
{
    if (j.is_string())
        return PreferencesStore::Value(QString::fromStdString(j.get<std::string>()));
    if (j.is_boolean())
        return PreferencesStore::Value(j.get<bool>());
    if (j.is_array()) {
        QStringList list;
        for (const auto &e : j) {
            if (!e.is_string())
                return std::nullopt;
            list << QString::fromStdString(e.get<std::string>());
        }
        return PreferencesStore::Value(list);
    }
    return std::nullopt;
}

ordered_json valueToJson(const PreferencesStore::Value &value)
{
    if (const auto *s = std::get_if<QString>(&value))
        return s->toStdString();
    if (const auto *b = std::get_if<bool>(&value))
        return *b;
    ordered_json list = ordered_json::array();
    for (const QString &e : std::get<QStringList>(value))
        list.push_back(e.toStdString());
    return list;
}

// Waits for the lock with short, jittered polls: a writer that finishes and writes again at once
// must not keep another process out for long.
bool acquire(QLockFile &lock)
{
    QDeadlineTimer deadline(kLockWaitMs);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(1 + QRandomGenerator::global()->bounded(4));
    }
}

QString lockFailure(const QLockFile &lock)
{
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another process held the lock for more than %1 ms").arg(kLockWaitMs);
    case QLockFile::PermissionError:
        return QStringLiteral("the lock file cannot be created");
    default:
        return QStringLiteral("the lock file cannot be used");
    }
}
} // namespace

// The file as found on the disk.
struct JsonFilePreferencesStore::Disk
{
    enum State { missing, read, damaged, unreadable };
    State state = missing;
    ordered_json doc;
    QString why; // for damaged and unreadable
};

JsonFilePreferencesStore::JsonFilePreferencesStore(QString path, QObject *parent)
    : PreferencesStore(parent), m_path(std::move(path))
{
    // Writers replace the file whole (durable rename), so a read needs no lock: it sees the file
    // before or after a write, never in between. Only a damaged file is read again under the lock
    // before it is set aside. (Taking the lock costs a synced write of the lock file, which would
    // delay every start.)
    Disk disk = readDisk();
    if (disk.state == Disk::damaged) {
        QLockFile lock(lockPath());
        if (acquire(lock)) {
            disk = readDisk();
            if (disk.state == Disk::damaged)
                setAside(disk.why);
        } else {
            // Another window may be replacing the file right now: leave it to the first write,
            // which sets it aside under the lock.
            qCWarning(lcSettings).noquote() << "Preferences file" << m_path << "is damaged (" + disk.why + "); starting from the defaults";
        }
    }
    switch (disk.state) {
    case Disk::missing:
    case Disk::damaged:
        break;
    case Disk::read:
        adopt(disk);
        break;
    case Disk::unreadable:
        m_ok = false;
        qCWarning(lcSettings).noquote() << "Preferences file" << m_path << "cannot be read:" << disk.why;
        break;
    }
}

QString JsonFilePreferencesStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
}

QString JsonFilePreferencesStore::lockPath() const
{
    return m_path + QStringLiteral(".lock");
}

JsonFilePreferencesStore::Disk JsonFilePreferencesStore::readDisk() const
{
    Disk disk;
    QFile file(m_path);
    if (!file.exists())
        return disk;
    if (!file.open(QIODevice::ReadOnly)) {
        disk.state = Disk::unreadable;
        disk.why = file.errorString();
        return disk;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        disk.state = Disk::unreadable;
        disk.why = file.errorString();
        return disk;
    }
    disk.state = Disk::damaged;
    if (bytes.trimmed().isEmpty()) {
        disk.why = QStringLiteral("empty");
        return disk;
    }
    try {
        disk.doc = ordered_json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const ordered_json::exception &e) {
        disk.why = QStringLiteral("not JSON: %1").arg(QString::fromUtf8(e.what()));
        return disk;
    }
    if (!disk.doc.is_object()) {
        disk.why = QStringLiteral("not a JSON object");
        return disk;
    }
    disk.state = Disk::read;
    return disk;
}

void JsonFilePreferencesStore::adopt(const Disk &disk)
{
    m_entries.clear();
    for (auto it = disk.doc.begin(); it != disk.doc.end(); ++it) {
        if (auto v = valueFromJson(it.value()))
            m_entries.append({QString::fromStdString(it.key()), *v});
    }
}

void JsonFilePreferencesStore::setAside(const QString &why) const
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = m_path + QStringLiteral(".damaged-") + stamp;
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_path, aside)) {
        qCWarning(lcSettings).noquote() << "Preferences file" << m_path << "is damaged (" + why + ") and cannot be moved aside;"
                                        << "starting from the defaults; the next save replaces it";
        return;
    }
    syncFolder(QFileInfo(m_path).absolutePath());
    qCWarning(lcSettings).noquote() << "Preferences file" << m_path << "is damaged (" + why + "); kept as" << aside
                                    << "and starting from the defaults";
}

template <typename T>
static std::optional<T> lookup(const QList<QPair<QString, PreferencesStore::Value>> &entries, const QString &key)
{
    for (const auto &[k, v] : entries) {
        if (k == key) {
            if (const T *p = std::get_if<T>(&v))
                return *p;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> JsonFilePreferencesStore::getString(const QString &key) const
{
    return lookup<QString>(m_entries, key);
}

std::optional<QStringList> JsonFilePreferencesStore::getStringList(const QString &key) const
{
    return lookup<QStringList>(m_entries, key);
}

std::optional<bool> JsonFilePreferencesStore::getBool(const QString &key) const
{
    return lookup<bool>(m_entries, key);
}

bool JsonFilePreferencesStore::contains(const QString &key) const
{
    for (const auto &entry : m_entries)
        if (entry.first == key)
            return true;
    return false;
}

QStringList JsonFilePreferencesStore::keys() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.first;
    return out;
}

void JsonFilePreferencesStore::markChanged(const QString &key)
{
    if (!m_changed.contains(key))
        m_changed.append(key);
    scheduleWrite();
}

void JsonFilePreferencesStore::put(const QString &key, Value value)
{
    markChanged(key);
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.append({key, std::move(value)});
}

void JsonFilePreferencesStore::setString(const QString &key, const QString &value) { put(key, value); }
void JsonFilePreferencesStore::setStringList(const QString &key, const QStringList &value) { put(key, value); }
void JsonFilePreferencesStore::setBool(const QString &key, bool value) { put(key, value); }

void JsonFilePreferencesStore::remove(const QString &key)
{
    // Marked even when absent here: another window may have stored it since this one read the file.
    markChanged(key);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == key) {
            m_entries.removeAt(i);
            return;
        }
    }
}

void JsonFilePreferencesStore::scheduleWrite()
{
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_writeScheduled)
            commit();
    });
}

bool JsonFilePreferencesStore::writeMerged(QString *error)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    QLockFile lock(lockPath());
    if (!acquire(lock)) {
        *error = lockFailure(lock);
        return false;
    }
    Disk disk = readDisk();
    switch (disk.state) {
    case Disk::read:
        // Only what this process changed replaces what is on the disk.
        for (const QString &key : std::as_const(m_changed)) {
            const std::string k = key.toStdString();
            const auto at = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const auto &e) { return e.first == key; });
            if (at != m_entries.cend())
                disk.doc[k] = valueToJson(at->second);
            else
                disk.doc.erase(k);
        }
        break;
    case Disk::damaged:
        setAside(disk.why);
        [[fallthrough]];
    case Disk::missing:
        // Nothing to merge with: the in-memory copy is the best knowledge there is.
        disk.doc = ordered_json::object();
        for (const auto &[key, value] : std::as_const(m_entries))
            disk.doc[key.toStdString()] = valueToJson(value);
        break;
    case Disk::unreadable:
        *error = QStringLiteral("cannot read %1 to merge with it: %2").arg(m_path, disk.why);
        return false;
    }
    if (!writeFileDurably(m_path, QByteArray::fromStdString(disk.doc.dump(2, ' ', false, ordered_json::error_handler_t::replace)), error))
        return false;
    m_changed.clear();
    adopt(disk);
    return true;
}

bool JsonFilePreferencesStore::commit()
{
    m_writeScheduled = false;
    QString error = QStringLiteral("writes are turned off for testing");
    const bool written = !m_failWrites && writeMerged(&error);
    if (!written) {
        qCWarning(lcSettings).noquote() << "Preferences not saved:" << error;
        emit writeFailed();
        return false;
    }
    qCDebug(lcSettings).noquote() << "Preferences saved to" << m_path;
    return true;
}

} // namespace clinova
