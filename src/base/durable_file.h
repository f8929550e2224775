#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace clinova {

// The one writer of every stored file. A reader sees the previous file or the new one, whole,
// never a mix, and two writers never share a temporary file: `bytes` go to a temporary file with a
// unique name in the same folder (QSaveFile), are flushed to the disk (fsync) and renamed over
// `path`; then the folder itself is flushed, so that the rename survives a crash or power loss.
// Creates the folder when missing. On failure the previous file is left as it was, `error` (when
// given) says why, and false is returned.
bool writeFileDurably(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Flushes a folder's entries (a rename or removal in it) to the disk. False when it could not be
// opened or flushed.
bool syncFolder(const QString &folderPath);

// Tests only: `beforeRename` runs on the writing thread after each durable write has written its
// temporary file and before that file is flushed and renamed over the target, so a test can end
// the process there. Set it before any write starts; an empty function removes it.
void setDurableWriteHookForTesting(std::function<void(const QString &path)> beforeRename);

} // namespace clinova
