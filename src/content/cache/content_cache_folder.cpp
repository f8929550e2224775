/*
 * Stores cache entries as files and falls back to the preference entries of the base class when a
 * file does not serve. Slow work (entry writes, waiting for the process lock, prunes, bundle
 * writes) runs on a worker that gets copies of the paths and data, and its continuation returns to
 * the application object's thread, where the preferences are changed and the callback is called.
 * The other methods, stage and the records copy included, work on the calling thread. A preference
 * copy is removed only after its file was written successfully, so a failed write leaves the older
 * copy readable.
 */
#include "content/cache/content_cache_folder.h"

#include "base/durable_file.h"
#include "content/cache/content_cache_names.h"
#include "content/cache/content_cache_tasks.h"
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QtConcurrent/QtConcurrentRun>

namespace clinova {

using namespace content_cache;

namespace {

// Writes every entry whose file does not already hold its text, durably, in order; stops at the
// first failure. Ends with the folder flushed, so that entries kept from earlier are durable too.
// An entry counts as written only once the disk confirmed it: the records name it next, and the
// entries they named before are removed after that. Runs on any thread.
CacheWriteOutcome writeEntryFiles(const QString &dir, const QList<CacheEntry> &entries)
{
    CacheWriteOutcome out;
    auto fail = [&out](QString error) {
        out.ok = false;
        out.error = std::move(error);
        return out;
    };
    try {
        if (!QFileInfo(dir).isDir()) {
            if (!QDir().mkpath(dir))
                return fail(QStringLiteral("cannot create the folder %1").arg(dir));
            // A new folder is itself an entry of its parent, so the parent is flushed for the
            // folder to last.
            syncFolder(QFileInfo(dir).absolutePath());
        }
        for (const CacheEntry &entry : entries) {
            const QString fileName = entry.name + kJson;
            const QString path = dir + QLatin1Char('/') + fileName;
            const bool existed = QFileInfo::exists(path);
            // A staged entry was put in place by an earlier stage call; only its presence is
            // checked here, and its text is neither compared nor written again.
            if (entry.staged) {
                if (existed)
                    continue;
                return fail(QStringLiteral("the staged file %1 is gone").arg(fileName));
            }
            if (existed) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly)) {
                    const QByteArray existing = file.readAll();
                    // A file that cannot be opened or read to its end, or that holds other text,
                    // falls through and is written anew.
                    if (file.error() == QFileDevice::NoError && entry.matches(existing))
                        continue;
                }
            }
            step(QStringLiteral("write ") + fileName);
            QString error;
            bool confirmed = false;
            if (!writeFileDurably(path, entry.text, &error, &confirmed))
                return fail(error);
            // Listed before the confirmation is checked, so an outcome with ok false can still
            // name files that are now in the folder. created is the subset that had no file
            // before.
            out.written << entry.name;
            if (!existed)
                out.created << entry.name;
            if (!confirmed)
                return fail(QStringLiteral("cannot flush the folder %1").arg(dir));
        }
        // Reached for an empty list too, so a write without entries still creates and flushes the
        // folder.
        if (!syncFolder(dir))
            return fail(QStringLiteral("cannot flush the folder %1").arg(dir));
    } catch (const std::exception &e) {
        // An exception thrown by a step becomes a failed outcome that keeps the entries listed so
        // far.
        return fail(QString::fromUtf8(e.what()));
    }
    return out;
}

} // namespace

// Only computes the path; the folder is created on demand by writeEntryFiles and
// lockAcrossProcesses.
ContentCacheFolder::ContentCacheFolder(PreferencesStore *prefs, const QString &documentsDir)
    : ContentCachePreferenceEntries(prefs), m_documentsDir(documentsDir),
      m_folder(documentsDir + QLatin1Char('/') + kChunkFolder)
{
}

// With the documents folder "/d", the entry "faq" is "/d/content_chunks/faq.json".
QString ContentCacheFolder::pathOf(const QString &name) const
{
    return m_folder + QLatin1Char('/') + name + kJson;
}

// The bundle lies beside the chunk folder, not in it, so names() does not list it as an entry
// although it ends in ".json".
QString ContentCacheFolder::bundlePath() const
{
    return m_documentsDir + QLatin1Char('/') + kBundleFile;
}

std::optional<QByteArray> ContentCacheFolder::read(const QString &name) const
{
    if (auto bytes = readUsableFile(pathOf(name)))
        return bytes;
    return ContentCachePreferenceEntries::read(name);
}

// Tests presence only: it can be true for a name whose read() gives nothing, for instance a blank
// file without a preference copy.
bool ContentCacheFolder::contains(const QString &name) const
{
    return QFileInfo::exists(pathOf(name)) || ContentCachePreferenceEntries::contains(name);
}

// The preference copy is fetched now, on the calling thread, while the file is handed over only as
// a path.
CachedTextReader ContentCacheFolder::reader(const QString &name) const
{
    return CachedTextReader({{pathOf(name), ContentCachePreferenceEntries::read(name)}});
}

QStringList ContentCacheFolder::names() const
{
    QStringList out;
    const QStringList files = QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &file : files) {
        // The suffix test leaves out the records copy and the lock file, which share the folder.
        if (file.endsWith(kJson))
            out << file.chopped(kJson.size());
    }
    // An entry with both a file and a preference copy appears twice; callers must accept
    // duplicates.
    return out + ContentCachePreferenceEntries::names();
}

void ContentCacheFolder::write(const QList<CacheEntry> &entries, std::function<void(CacheWriteOutcome)> done) const
{
    // The worker captures copies instead of this, so it does not depend on the storage object
    // staying alive.
    QtConcurrent::run([dir = m_folder, entries] { return writeEntryFiles(dir, entries); })
        .then(QCoreApplication::instance(), [prefs = m_prefs, done](QFuture<CacheWriteOutcome> finished) {
            CacheWriteOutcome outcome =
                resultOr(finished, CacheWriteOutcome{false, QStringLiteral("file work failed"), {}, {}});
            // After a failure all preference copies stay, even those of entries already written,
            // because read() may still need them.
            if (outcome.ok && prefs) {
                // A file replaces the preference copy of its entry.
                for (const QString &name : outcome.written)
                    prefs->remove(preferenceKeyOf(name));
            }
            done(std::move(outcome));
        });
}

// Blocks the caller until the file is written and the folder flushed. The entry must not be marked
// as staged yet, or it would only be looked for and not written.
bool ContentCacheFolder::stage(const CacheEntry &entry, QString *error) const
{
    const CacheWriteOutcome written = writeEntryFiles(m_folder, {entry});
    if (error)
        *error = written.error;
    return written.ok;
}

// Both copies have to go: with only the file deleted, read() would fall back to the preference
// copy and the entry would reappear.
void ContentCacheFolder::remove(const QStringList &names) const
{
    for (const QString &name : names)
        QFile::remove(pathOf(name));
    ContentCachePreferenceEntries::remove(names);
}

void ContentCacheFolder::lockAcrossProcesses(std::function<void(CrossProcessLock)> then) const
{
    // Taken on a worker because the wait for another process can last two minutes.
    QtConcurrent::run([dir = m_folder]() -> CrossProcessLock {
        // The lock file lives in the cache folder, so the folder must exist first.
        if (!QDir().mkpath(dir))
            return {};
        auto lock = std::make_shared<QLockFile>(dir + QLatin1Char('/') + kLockFile);
        // A lock left by a process that died is taken over (QLockFile checks its process id).
        lock->setStaleLockTime(std::chrono::minutes(5));
        // Failure is reported as an empty lock; `then` is still called, and must test what it
        // gets.
        if (!lock->tryLock(std::chrono::minutes(2)))
            return {};
        // The lock file is released when the last copy of this pointer goes, by the destructor of
        // QLockFile.
        return lock;
    }).then(QCoreApplication::instance(), [then](QFuture<CrossProcessLock> taken) {
        then(resultOr(taken, CrossProcessLock()));
    });
}

void ContentCacheFolder::prune(const CachePrune &prune, std::function<void()> done) const
{
    QtConcurrent::run([dir = m_folder, bundle = bundlePath(), prune] {
        step(QStringLiteral("prune"));
        const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &file : files) {
            // For "faq.json" the question put to doomed is "faq"; files without the suffix are
            // passed over. A file that cannot be deleted is logged and does not stop the others.
            if (!file.endsWith(kJson) || !prune.doomed(file.chopped(kJson.size())))
                continue;
            step(QStringLiteral("delete ") + file);
            if (!QFile::remove(dir + QLatin1Char('/') + file))
                qCWarning(lcContentCache) << "could not remove" << file;
        }
        if (prune.dropBundle && QFileInfo::exists(bundle)) {
            step(QStringLiteral("delete ") + kBundleFile);
            QFile::remove(bundle);
        }
    }).then(QCoreApplication::instance(), [prefs = m_prefs, prune, done](QFuture<void> finished) {
        // Waiting on the finished future rethrows what the worker threw. It is caught here so that
        // the preferences are still pruned and done is still called.
        try {
            finished.waitForFinished();
        } catch (const std::exception &e) {
            qCWarning(lcContentCache) << "could not remove old content cache files:" << e.what();
        } catch (...) {
            qCWarning(lcContentCache) << "could not remove old content cache files";
        }
        prunePreferences(prefs, prune);
        done();
    });
}

std::optional<CacheRecords> ContentCacheFolder::readRecordsCopy() const
{
    QFile file(m_folder + QLatin1Char('/') + kRecordsFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Text that does not parse gives a null document, which the object test below turns into "no
    // copy".
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// Runs on the calling thread; a failure is logged and returned, not thrown.
bool ContentCacheFolder::writeRecordsCopy(const CacheRecords &records) const
{
    QString error;
    if (writeFileDurably(m_folder + QLatin1Char('/') + kRecordsFile, QJsonDocument(records).toJson(QJsonDocument::Compact),
                         &error))
        return true;
    qCWarning(lcContentCache) << "could not store the cache's records in its folder:" << error;
    return false;
}

std::optional<QByteArray> ContentCacheFolder::readBundle() const
{
    if (auto bytes = readUsableFile(bundlePath()))
        return bytes;
    return ContentCachePreferenceEntries::readBundle();
}

void ContentCacheFolder::writeBundle(const QByteArray &text, std::function<void(bool)> done) const
{
    QtConcurrent::run([path = bundlePath(), text] {
        step(QStringLiteral("write ") + kBundleFile);
        // Stored only once the disk confirmed it, as an entry (writeEntryFiles).
        QString error;
        bool confirmed = false;
        if (!writeFileDurably(path, text, &error, &confirmed))
            qCWarning(lcContentCache) << "could not store the content bundle:" << error;
        // Returns the confirmation and not the result of the write, so a file that is in place but
        // not confirmed on the disk counts as not stored.
        return confirmed;
    }).then(QCoreApplication::instance(), [prefs = m_prefs, done](QFuture<bool> finished) {
        // The preference copy is kept unless the file is confirmed, since readBundle() falls back
        // to it. With the preferences gone the answer is false even if the file was stored.
        if (!resultOr(finished, false) || !prefs)
            return done(false);
        prefs->remove(kBundleKey);
        done(true);
    });
}

} // namespace clinova
