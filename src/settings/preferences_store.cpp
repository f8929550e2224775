#include "settings/preferences_store.h"

#include "settings/settings_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace clinova {

namespace {
using Entries = PreferencesFile::Entries;

std::optional<PreferencesStore::Value> find(const Entries &entries, const QString &key)
{
    for (const auto &[k, v] : entries)
        if (k == key)
            return v;
    return std::nullopt;
}

void assign(Entries &entries, const QString &key, const std::optional<PreferencesStore::Value> &value)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key) {
            if (value)
                entries[i].second = *value;
            else
                entries.removeAt(i);
            return;
        }
    }
    if (value)
        entries.append({key, *value});
}

template <typename T>
std::optional<T> lookup(const Entries &entries, const QString &key)
{
    const auto value = find(entries, key);
    if (const T *p = value ? std::get_if<T>(&*value) : nullptr)
        return *p;
    return std::nullopt;
}

const QString kSessionOnly =
    QStringLiteral("the file could not be read at start; changes are kept for this session only");
} // namespace

void PreferencesStore::refreshAsync(QObject *context, std::function<void()> done)
{
    QTimer::singleShot(0, context, std::move(done));
}

JsonFilePreferencesStore::JsonFilePreferencesStore(QString path, QObject *parent)
    : PreferencesStore(parent),
      m_path(std::move(path))
{
    // One writer thread: writes reach the disk in the order they were handed over.
    m_writer.setMaxThreadCount(1);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &JsonFilePreferencesStore::writeInBackground);
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &JsonFilePreferencesStore::writeBeforeQuit);

    const PreferencesFile::Contents found = PreferencesFile::open(m_path);
    switch (found.state) {
    case PreferencesFile::Contents::missing:
    case PreferencesFile::Contents::damaged:
        break;
    case PreferencesFile::Contents::read:
        m_entries = found.entries;
        m_onDisk = found.entries;
        break;
    case PreferencesFile::Contents::unreadable:
        m_ok = false;
        qCWarning(lcSettings).noquote() << "Preferences file" << m_path << "cannot be read:" << found.why
                                        << "- it is left as it is and changes are kept for this session only";
        break;
    }
}

JsonFilePreferencesStore::~JsonFilePreferencesStore()
{
    writeBeforeQuit();
    m_writer.waitForDone();
}

QString JsonFilePreferencesStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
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
    return find(m_entries, key).has_value();
}

QStringList JsonFilePreferencesStore::keys() const
{
    QStringList out;
    for (const auto &entry : m_entries)
        out << entry.first;
    return out;
}

void JsonFilePreferencesStore::put(const QString &key, std::optional<Value> value, PreferencesFile::Merge merge)
{
    // Marked even when nothing changes here: another window may have stored the key since this
    // one read the file, and this window's value must win there (or be merged with it).
    m_changed.insert(key, ++m_version);
    if (merge)
        m_merges.insert(key, std::move(merge));
    else
        m_merges.remove(key);
    assign(m_entries, key, value);
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_writeScheduled = false;
        writeInBackground();
    });
}

void JsonFilePreferencesStore::setString(const QString &key, const QString &value)
{
    put(key, value);
}
void JsonFilePreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    put(key, value);
}
void JsonFilePreferencesStore::setBool(const QString &key, bool value)
{
    put(key, value);
}
void JsonFilePreferencesStore::remove(const QString &key)
{
    put(key, std::nullopt);
}
void JsonFilePreferencesStore::setStringMerged(const QString &key, const std::optional<QString> &value,
                                               StringMerge merge)
{
    PreferencesFile::Merge valueMerge = [merge = std::move(merge)](const std::optional<Value> &inFile) {
        const QString *text = inFile ? std::get_if<QString>(&*inFile) : nullptr;
        const std::optional<QString> result = merge(text ? std::optional<QString>(*text) : std::nullopt);
        return result ? std::optional<Value>(*result) : std::nullopt;
    };
    // A plain value of the key not yet written must reach the file whole: this one, which holds
    // it, is written whole too.
    const bool plainPending = m_changed.contains(key) && !m_merges.contains(key);
    put(key, value ? std::optional<Value>(*value) : std::nullopt, plainPending ? PreferencesFile::Merge() : std::move(valueMerge));
}

void JsonFilePreferencesStore::discardUnwritten(const QString &key)
{
    if (m_changed.contains(key))
        drop(key);
}

void JsonFilePreferencesStore::drop(const QString &key)
{
    m_changed.remove(key);
    m_merges.remove(key);
    assign(m_entries, key, find(m_onDisk, key));
}

bool JsonFilePreferencesStore::hasUnsavedChanges() const
{
    return std::any_of(m_changed.keyBegin(), m_changed.keyEnd(),
                       [this](const QString &key) { return find(m_entries, key) != find(m_onDisk, key); });
}

JsonFilePreferencesStore::Handover JsonFilePreferencesStore::handover()
{
    Handover h;
    h.sequence = ++m_handedOver;
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it)
        h.changes.append({it.key(), find(m_entries, it.key()), m_merges.value(it.key())});
    h.versions = m_changed;
    h.all = m_entries;
    h.fail = m_failWrites;
    return h;
}

QFuture<JsonFilePreferencesStore::Written>
JsonFilePreferencesStore::dispatch(const Handover &h, std::function<void(const Written &)> onWritten)
{
    return QtConcurrent::run(&m_writer, [this, path = m_path, h, onWritten = std::move(onWritten)] {
        Written written;
        if (h.fail)
            written.error = QStringLiteral("writes are turned off for testing");
        else
            written = PreferencesFile::write(path, h.changes, h.all, m_known);
        if (onWritten) {
            // The destructor waits for this thread, so `this` outlives the call; the queued
            // call dies with it.
            QMetaObject::invokeMethod(
                this, [onWritten, written] { onWritten(written); }, Qt::QueuedConnection);
        }
        return written;
    });
}

// Applies a finished write on this thread.
void JsonFilePreferencesStore::take(const Handover &h, const Written &written)
{
    // The changes of the keys not changed again since the handover that the write settled.
    const auto settled = [&](const QStringList &keys) {
        QStringList out;
        for (const QString &key : keys) {
            if (m_changed.value(key) == h.versions.value(key))
                out << key;
        }
        return out;
    };
    if (written.ok) {
        qCDebug(lcSettings).noquote() << "Preferences saved to" << m_path;
        m_retryDelayMs = kFirstRetryMs;
        m_taken = std::max(m_taken, h.sequence);
        for (const QString &key : settled(h.versions.keys())) {
            m_changed.remove(key);
            m_merges.remove(key);
        }
    } else {
        qCWarning(lcSettings).noquote() << "Preferences not saved:" << written.error;
    }
    if (written.entries)
        see(h.sequence, *written.entries);
    // A merge that failed would fail again: its change is dropped, and the file's value stays.
    for (const QString &key : settled(written.unmerged))
        drop(key);
}

void JsonFilePreferencesStore::see(quint64 sequence, const Entries &file)
{
    if (sequence < m_seen)
        return; // a later write's view is in already
    m_seen = sequence;
    // The file, with what is changed here and not written on top.
    Entries merged = file;
    for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it)
        assign(merged, it.key(), find(m_entries, it.key()));
    m_onDisk = file;
    m_entries = std::move(merged);
}

void JsonFilePreferencesStore::refreshAsync(QObject *context, std::function<void()> done)
{
    if (!m_ok) {
        PreferencesStore::refreshAsync(context, std::move(done));
        return; // the session's copy is all there is
    }
    QPointer<QObject> guard(context);
    // The one writer thread runs the read after every write handed over so far: its view is
    // newer than theirs, and older than that of any write handed over later.
    const quint64 after = m_handedOver;
    (void)QtConcurrent::run(&m_writer, [this, path = m_path, after, guard, done = std::move(done)] {
        std::optional<Entries> file = PreferencesFile::reread(path, m_known);
        // The destructor waits for this thread, so `this` outlives the call; the queued call dies
        // with it.
        QMetaObject::invokeMethod(
            this,
            [this, after, file = std::move(file), guard, done] {
                if (file)
                    see(after, *file);
                if (guard)
                    done();
            },
            Qt::QueuedConnection);
    });
}

void JsonFilePreferencesStore::writeInBackground()
{
    if (m_writesRunning > 0 || m_retry.isActive() || !hasUnsavedChanges())
        return; // the running write's end or the retry takes these changes along
    if (!m_ok) {
        qCWarning(lcSettings).noquote() << "Preferences not saved:" << kSessionOnly;
        emit writeFailed();
        return;
    }
    ++m_writesRunning;
    const Handover h = handover();
    dispatch(h, [this, h](const Written &written) {
        --m_writesRunning;
        take(h, written);
        if (!written.ok && h.sequence >= m_taken) {
            emit writeFailed();
            retryLater();
        } else {
            writeInBackground(); // what changed while this one was written
        }
    });
}

void JsonFilePreferencesStore::retryLater()
{
    if (!m_ok || m_retry.isActive())
        return;
    m_retry.start(m_retryDelayMs);
    m_retryDelayMs = std::min(m_retryDelayMs * 2, kLastRetryMs);
}

bool JsonFilePreferencesStore::commit(bool *confirmed)
{
    if (confirmed)
        *confirmed = false;
    if (!m_ok) {
        qCWarning(lcSettings).noquote() << "Preferences not saved:" << kSessionOnly;
        return false;
    }
    const Handover h = handover();
    const Written written = dispatch(h, {}).result();
    take(h, written);
    if (!written.ok && hasUnsavedChanges())
        retryLater();
    if (confirmed)
        *confirmed = written.ok && written.confirmed;
    return written.ok;
}

void JsonFilePreferencesStore::commitAsync(QObject *context, std::function<void(bool)> done)
{
    QPointer<QObject> guard(context);
    if (!m_ok) {
        qCWarning(lcSettings).noquote() << "Preferences not saved:" << kSessionOnly;
        QTimer::singleShot(0, this, [guard, done = std::move(done)] {
            if (guard)
                done(false);
        });
        return;
    }
    ++m_writesRunning;
    const Handover h = handover();
    dispatch(h, [this, h, guard, done = std::move(done)](const Written &written) {
        --m_writesRunning;
        take(h, written);
        if (!written.ok)
            retryLater(); // for the changes of others that went with it
        if (guard)
            done(written.ok);
        if (written.ok)
            writeInBackground(); // what changed while this one was written
    });
}

void JsonFilePreferencesStore::writeBeforeQuit()
{
    m_retry.stop();
    if (m_ok && hasUnsavedChanges())
        commit();
    m_retry.stop();
}

} // namespace clinova
