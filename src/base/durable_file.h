#pragma once
#include <QByteArray>
#include <QString>

namespace clinova {

// Writes `bytes` to "<path>.tmp" and renames it over `path`. When the rename fails the old file
// is removed and the rename tried once more. Returns whether `path` now holds `bytes` on disk.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace clinova
