#include "base/durable_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace clinova {

namespace {

Q_LOGGING_CATEGORY(lcDurableFile, "clinova.base.durable_file", QtWarningMsg)

std::function<void(const QString &)> &beforeRenameHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

struct SyncFailure
{
    QMutex mutex;
    std::function<bool(DurableSync, const QString &)> fails;
};

SyncFailure &syncFailure()
{
    static SyncFailure failure;
    return failure;
}

// True (errno EIO) when a test made this flush fail.
bool failedForTesting(DurableSync sync, const QString &path)
{
    std::function<bool(DurableSync, const QString &)> fails;
    {
        SyncFailure &failure = syncFailure();
        QMutexLocker lock(&failure.mutex);
        fails = failure.fails;
    }
    if (!fails || !fails(sync, path))
        return false;
    errno = EIO;
    return true;
}

// False (errno says why) when the disk may not hold what was written through `fd`.
bool syncDescriptor(int fd)
{
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The folders created by a durable write whose entry in their parent has not been flushed by a
// write that confirmed it: a later write on a path through them flushes them before it confirms.
struct UnflushedFolders
{
    QMutex mutex;
    QSet<QString> folders;
};

UnflushedFolders &unflushedFolders()
{
    static UnflushedFolders unflushed;
    return unflushed;
}

// `folder` and its parents that are missing (noted as unflushed, since the write is about to
// create them) or noted as unflushed already, deepest first. Checked and noted under one lock,
// so that of two writers creating the same folder at once each sees it missing or noted.
QStringList unflushedFoldersOnTheWay(const QString &folder)
{
    UnflushedFolders &unflushed = unflushedFolders();
    QMutexLocker lock(&unflushed.mutex);
    QStringList onTheWay;
    bool missing = true; // the folders above an existing one exist
    for (QString current = folder;;) {
        const QString parent = QFileInfo(current).absolutePath();
        if (parent == current)
            break;
        missing = missing && !QFileInfo::exists(current);
        if (missing)
            unflushed.folders.insert(current);
        if (unflushed.folders.contains(current))
            onTheWay.append(current);
        current = parent;
    }
    return onTheWay;
}

void markFolderFlushed(const QString &folder)
{
    UnflushedFolders &unflushed = unflushedFolders();
    QMutexLocker lock(&unflushed.mutex);
    unflushed.folders.remove(folder);
}

} // namespace

bool syncFolder(const QString &folderPath)
{
    if (failedForTesting(DurableSync::folder, folderPath))
        return false;
    const int fd = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = syncDescriptor(fd);
    const int fsyncErrno = errno;
    ::close(fd);
    errno = fsyncErrno;
    return synced;
}

void setDurableWriteHookForTesting(std::function<void(const QString &path)> beforeRename)
{
    beforeRenameHook() = std::move(beforeRename);
}

void setSyncFailureForTesting(std::function<bool(DurableSync sync, const QString &path)> fails)
{
    SyncFailure &failure = syncFailure();
    QMutexLocker lock(&failure.mutex);
    failure.fails = std::move(fails);
}

bool writeFileDurably(const QString &path, const QByteArray &bytes, QString *error, bool *confirmed)
{
    if (confirmed)
        *confirmed = false;
    const QString folder = QFileInfo(path).absolutePath();
    // The folders on the way to the file whose entries are not known to be on the disk: those
    // this write creates, and those an earlier write created without a confirmed flush (it failed
    // before, or another writer has not flushed them yet). After the rename the file's own folder
    // is flushed, and then the parent of each of these (deepest first).
    const QStringList unflushed = unflushedFoldersOnTheWay(folder);
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot create the folder %1").arg(folder));
    QSaveFile file(path);
    // A failed write never falls back to writing the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot open a temporary file for %1: %2").arg(path, file.errorString()));
    // Written out and checked before commit(): Qt 6.4's commit() renames the temporary file even
    // when writing out what it still buffers fails (a full disk), leaving a cut-short file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, why));
    }
    if (const auto &hook = beforeRenameHook())
        hook(path);
    // Flushed to the disk and checked here, for the same reason: commit() flushes too but renames
    // even when that flush fails, and an error that only the flush reports (a failed write-back,
    // space a file system allocates late) would put a file the disk may not hold in place of the
    // previous one. The temporary file goes with `file`.
    if (failedForTesting(DurableSync::file, path) || !syncDescriptor(file.handle())) {
        const QString why = errnoText();
        file.cancelWriting();
        return fail(error, QStringLiteral("cannot flush %1 to the disk: %2").arg(path, why));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()));
    // The new file is in place from here on: a failed flush of a folder does not undo that.
    const auto flushed = [&path](const QString &flushedFolder) {
        if (syncFolder(flushedFolder))
            return true;
        qCWarning(lcDurableFile).noquote() << "Replaced" << path << "but could not flush the folder" << flushedFolder
                                           << "(" + errnoText() + "); the new file is in place, its durability"
                                           << "is not confirmed";
        return false;
    };
    if (!flushed(folder))
        return true;
    for (const QString &created : unflushed) {
        if (!flushed(QFileInfo(created).absolutePath()))
            return true;
        markFolderFlushed(created);
    }
    if (confirmed)
        *confirmed = true;
    return true;
}

} // namespace clinova
