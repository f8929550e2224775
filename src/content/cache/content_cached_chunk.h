#pragma once
#include "content/cache/content_cache_store.h"
#include "content/catalog/content_bundle.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace clinova {

// One cached chunk as its worker left it: not stored, failed, or verified and parsed.
struct CachedChunkLoad
{
    ContentManifestChunk chunk;
    // No usable text is stored.
    bool missing = false;
    // Why the text was rejected (not JSON, another content digest, not a bundle).
    std::exception_ptr failure;
    // The parsed chunk, and the SHA-256 of the stored bytes that passed.
    std::optional<ContentBundle> bundle;
    QString bytesDigest;
};

// Reads, verifies and parses each chunk on a worker of its own, side by side, and gives the
// outcomes in the given order (on the main thread; a ResultPromise's future, whose result may be
// taken). A chunk whose stored bytes have the digest
// that `verifiedBytes` records for its checksum was verified before, byte for byte: its content
// digest is not computed again. Any other bytes (nothing recorded, an older cache, a changed file)
// are verified as ever, so a text that fails its checksum is rejected whatever the record says.
QFuture<QList<CachedChunkLoad>> loadCachedChunks(const QList<CachedChunkSource> &sources,
                                                 const QHash<QString, QString> &verifiedBytes);

} // namespace clinova
