/*
 * Turns readers of cached chunks into parsed bundles on worker threads. loadCachedChunks starts
 * one task per source, each task fills its own slot through loadOne, and a continuation in the
 * application object's thread hands the slots over once all tasks are done. Missing text and parse
 * failures travel as data in a slot, so one bad chunk does not fail the whole future.
 */
#include "content/cache/content_cached_chunk.h"

#include "base/result_promise.h"
#include "content/cache/content_cache_names.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/content_chunk_parse.h"

#include <QtConcurrent>

#include <memory>

namespace clinova {

namespace {

CachedChunkLoad loadOne(const CachedChunkSource &source, const QString &verifiedBytes)
{
    CachedChunkLoad load;
    load.chunk = source.chunk;
    const std::optional<QByteArray> text = source.text.read();
    if (!text) {
        load.missing = true;
        return load;
    }
    try {
        const QString bytesDigest = sha256Hex(*text);
        ChunkParseRequest request;
        request.key = source.chunk.key;
        request.checksum = source.chunk.checksum;
        request.json = *text;
        // An empty digest means nothing was recorded for this checksum; it does not count as a
        // match, so the content check runs.
        request.bytesVerified = !verifiedBytes.isEmpty() && bytesDigest == verifiedBytes;
        if (!request.bytesVerified)
            content_cache::step(QStringLiteral("verify ") + source.chunk.key);
        load.bundle = decodeAndParseChunk(request);
        load.bytesDigest = bytesDigest;
    } catch (...) {
        load.failure = std::current_exception();
    }
    return load;
}

} // namespace

QFuture<QList<CachedChunkLoad>> loadCachedChunks(const QList<CachedChunkSource> &sources,
                                                 const QHash<QString, QString> &verifiedBytes)
{
    // Each worker leaves its outcome in its own slot; the futures carry none, so that each bundle
    // ends with one holder (ContentBundle::takeLocalizations).
    auto outcomes = std::make_shared<QList<CachedChunkLoad>>(sources.size());
    QList<QFuture<void>> loads;
    loads.reserve(sources.size());
    for (qsizetype i = 0; i < sources.size(); ++i) {
        // The list has its full size before the first task starts and is not copied meanwhile, so
        // workers write different indexes without a lock.
        loads.append(QtConcurrent::run(
            [outcomes, i, source = sources[i], verified = verifiedBytes.value(sources[i].chunk.checksum)] {
                (*outcomes)[i] = loadOne(source, verified);
            }));
    }
    ResultPromise<QList<CachedChunkLoad>> promise;
    QFuture<QList<CachedChunkLoad>> future = promise.future();
    if (loads.isEmpty()) {
        promise.finish({});
        return future;
    }
    // Moving the list out has to wait for all tasks, since each still writes to it until it ends.
    QtFuture::whenAll(loads.begin(), loads.end())
        .then(QCoreApplication::instance(),
              [outcomes, promise](const QList<QFuture<void>> &) mutable { promise.finish(std::move(*outcomes)); });
    return future;
}

} // namespace clinova
