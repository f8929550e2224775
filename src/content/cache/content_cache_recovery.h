#pragma once
#include <QFuture>
#include <QString>

namespace clinova {

class PreferencesStore;

// A start that can read no pointer (the preferences file and the cache folder's copy of the
// records both lost) finds the newest manifest snapshot in the cache folder whose required chunks
// are all there and match their digests, and makes it the committed set again: pointer, content
// version and generation time. True once it did; false when there is no folder, a pointer is
// readable after all, or no snapshot is whole. The files are read and verified on a worker; the
// change passes the cache lock.
QFuture<bool> recoverCommittedSnapshot(PreferencesStore *prefs, const QString &documentsDir);

} // namespace clinova
