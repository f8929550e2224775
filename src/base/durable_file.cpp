#include "base/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace clinova {

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QString tmpPath = path + QStringLiteral(".tmp");
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile tmp(tmpPath);
        if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (tmp.write(bytes) != bytes.size() || !tmp.flush()) {
            tmp.close();
            QFile::remove(tmpPath);
            return false;
        }
        tmp.close();
    }
    // rename(2) replaces the target atomically; if it still fails, drop the old file and retry.
    std::error_code ec;
    std::filesystem::rename(tmpPath.toStdString(), path.toStdString(), ec);
    if (!ec)
        return true;
    QFile::remove(path);
    std::filesystem::rename(tmpPath.toStdString(), path.toStdString(), ec);
    if (!ec)
        return true;
    QFile::remove(tmpPath);
    return false;
}

} // namespace clinova
