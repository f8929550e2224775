#include "base/durable_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace clinova {

namespace {

std::function<void(const QString &)> &beforeRenameHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool syncFolder(const QString &folderPath)
{
    const int fd = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int fsyncErrno = errno;
    ::close(fd);
    errno = fsyncErrno;
    return synced;
}

void setDurableWriteHookForTesting(std::function<void(const QString &path)> beforeRename)
{
    beforeRenameHook() = std::move(beforeRename);
}

bool writeFileDurably(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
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
    // commit() flushes the temporary file to the disk before it renames it over the target.
    if (!file.commit())
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()));
    if (!syncFolder(folder))
        return fail(error, QStringLiteral("cannot flush the folder %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

} // namespace clinova
