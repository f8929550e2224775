#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace clinova {

// The one writer of every stored file. A reader sees the previous file or the new one, whole,
// never a mix, and two writers never share a temporary file: `bytes` go to a temporary file with a
// unique name in the same folder (QSaveFile), are flushed to the disk (fsync, checked) and renamed
// over `path`; then the folder itself is flushed, so that the rename survives a crash or power
// loss. Creates the folder when missing, and then also flushes the parent of each folder on the
// way to the file whose entry is not known to be on the disk: each it created, and each an
// earlier write in this process created and did not confirm (it failed after creating it, or
// another writer created it a moment before and has not flushed it yet), so that the folders
// survive too.
// On failure (the temporary file could not be written or flushed, or not renamed) the previous
// file is left as it was, `error` (when given) says why, and false is returned.
// Once the rename happened the write is done and true is returned, even when a folder's flush
// fails: the new file is in place, and readers see it. `confirmed` (when given) then says whether
// those flushes confirmed it on the disk; when it did not, a power loss may still bring back the
// previous file (logged). A caller that removes what the previous file names waits for a
// confirmed write.
bool writeFileDurably(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                      bool *confirmed = nullptr);

// Flushes a folder's entries (a rename or removal in it) to the disk. False when it could not be
// opened or flushed (errno says why).
bool syncFolder(const QString &folderPath);

// Tests only: `beforeRename` runs on the writing thread after each durable write has written its
// temporary file and before that file is flushed and renamed over the target, so a test can end
// the process there. Set it before any write starts; an empty function removes it.
void setDurableWriteHookForTesting(std::function<void(const QString &path)> beforeRename);

// The two flushes of a durable write: of the temporary file before the rename, of the folder after.
enum class DurableSync { file, folder };

// Tests only: `fails` is asked before each flush with the flush and what it flushes (the target's
// path for `file`, the folder's for `folder`, syncFolder's included); when it answers true, that
// flush fails with EIO without running, as a disk that lost the data would. An empty function
// removes it.
void setSyncFailureForTesting(std::function<bool(DurableSync sync, const QString &path)> fails);

} // namespace clinova
