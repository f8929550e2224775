/*
 * Turns chunk texts into content bundles, singly or as a list, and picks a worker or the calling
 * thread by text length. Each request is decoded, has its digest checked unless it is marked as
 * verified already, and goes through the bundle parser with the link check off. For a list,
 * startParsing starts the parses and collectParsed waits for them, then runs a collector on the
 * application's thread. The two list functions differ in that collector: one passes on the first
 * failure, the other leaves a gap.
 */
#include "content/parsing/content_chunk_parse.h"

#include "content/parsing/content_bundle_parser.h"
#include "content/manifest/content_checksum.h"
#include "content/manifest/content_manifest.h"
#include "base/future_steps.h"
#include "content/parsing/json_decode.h"

#include <QCoreApplication>
#include <QtConcurrent>

#include <limits>

namespace clinova {


namespace {

// The UTF-16 code units of a UTF-8 text, counted until they reach `limit` (a four-byte sequence
// counts two).
qsizetype utf16UnitsUpTo(QByteArrayView utf8, qsizetype limit)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing, so each character counts once, at its lead
        // byte. A lead byte from 0xF0 up starts a four-byte sequence, which is a surrogate pair in
        // UTF-16. For example "a", "é" and an emoji take 1 + 2 + 4 bytes and give 1 + 1 + 2 = 4
        // units.
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
            // The result can pass the limit by one: with limit 3, two letters and an emoji return
            // 4. Callers therefore compare with >=, not ==.
            if (units >= limit)
                break;
        }
    }
    return units;
}

} // namespace

qsizetype utf16LengthOfUtf8(QByteArrayView utf8)
{
    return utf16UnitsUpTo(utf8, std::numeric_limits<qsizetype>::max());
}

// The byte count rules out short texts without reading them. Passing it is not enough: 200000
// two-byte letters are 400000 bytes but only 200000 units, below the threshold of 262144.
bool parsesOnWorker(QByteArrayView utf8)
{
    // A UTF-8 text has no more UTF-16 units than bytes.
    return utf8.size() >= kChunkWorkerThreshold
           && utf16UnitsUpTo(utf8, kChunkWorkerThreshold) >= kChunkWorkerThreshold;
}

nlohmann::ordered_json decodeChunkObject(QByteArrayView json, const QString &key)
{
    nlohmann::ordered_json object = decodeJson(std::string_view(json.data(), std::size_t(json.size())));
    if (!object.is_object())
        throw ContentBundleParseException(QStringLiteral("Content chunk \"%1\" is not an object.").arg(key));
    return object;
}

nlohmann::ordered_json decodeVerifiedChunk(QByteArrayView json, const QString &checksum, const QString &key)
{
    // The digest is computed from the decoded object, not from the raw bytes, so decoding comes
    // first and a text that is no object fails before any digest is compared.
    nlohmann::ordered_json object = decodeChunkObject(json, key);
    if (chunkContentChecksum(object) != checksum)
        throw ContentBundleParseException(
            QStringLiteral("Content chunk \"%1\" failed its cached checksum verification.").arg(key));
    return object;
}

ContentBundle decodeAndParseChunk(const ChunkParseRequest &request)
{
    // The request is const, but the object behind `verified` is not: it is moved out here, so such
    // a request can be parsed only once, and other holders of that pointer find the object
    // emptied.
    nlohmann::ordered_json object = request.verified        ? std::move(*request.verified)
                                    : request.bytesVerified ? decodeChunkObject(request.json, request.key)
                                                            : decodeVerifiedChunk(request.json, request.checksum, request.key);
    ContentBundle bundle = ContentBundleParser(request.schemaVersion)
                               .parseMap(std::move(object), ContentBundleParser::LinkCheck::skip);
    return isOptionalChunkKey(request.key) ? bundle.asOptionalChunk() : bundle;
}

QFuture<ContentBundle> parseChunk(ChunkParseRequest request)
{
    if (parsesOnWorker(request.json)) {
        // The continuation reads the outcome through futureResult, so that a failure on the worker
        // reaches the caller as the exception that was thrown. Launch::Sync adds no further thread
        // hop for this.
        return QtConcurrent::run([request = std::move(request)] { return decodeAndParseChunk(request); })
            .then(QtFuture::Launch::Sync, [](QFuture<ContentBundle> done) { return futureResult(done); });
    }
    return parseChunkNow(request);
}

QFuture<ContentBundle> parseChunkNow(const ChunkParseRequest &request)
{
    // Nothing is thrown to the caller: a failure is stored in the future, so small and large
    // chunks report errors the same way.
    try {
        return QtFuture::makeReadyFuture(decodeAndParseChunk(request));
    } catch (...) {
        return QtFuture::makeExceptionalFuture<ContentBundle>(std::current_exception());
    }
}

namespace {

// Starts every parse: the large chunks on workers first, then the small ones right here; a chunk
// parsed before keeps its outcome.
QList<QFuture<ContentBundle>> startParsing(QList<ChunkParseRequest> requests,
                                          const QHash<QString, QFuture<ContentBundle>> &parsedBefore = {})
{
    QList<QFuture<ContentBundle>> parsed(requests.size());
    QList<bool> started(requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        // Matched by key alone, so `parsedBefore` must hold outcomes of the same chunk texts as
        // the requests.
        if (const auto before = parsedBefore.constFind(requests[i].key); before != parsedBefore.cend())
            parsed[i] = *before;
        else if (parsesOnWorker(requests[i].json))
            parsed[i] = parseChunk(std::move(requests[i]));
        else
            continue;
        started[i] = true;
    }
    // Small chunks block this thread while they are parsed. Running them in a second pass lets the
    // workers get on with the large ones meanwhile.
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (!started[i])
            parsed[i] = parseChunk(std::move(requests[i]));
    }
    return parsed;
}

template <typename Collect>
auto collectParsed(QList<QFuture<ContentBundle>> parsed, Collect collect)
{
    using Out = std::invoke_result_t<Collect, const QList<QFuture<ContentBundle>> &>;
    // With nothing to wait for, the future is already finished on return and `collect` is not
    // called.
    if (parsed.isEmpty())
        return QtFuture::makeReadyFuture(Out());
    return QtFuture::whenAll(parsed.begin(), parsed.end()).then(QCoreApplication::instance(), std::move(collect));
}

} // namespace

QFuture<QList<ContentBundle>> parseChunks(QList<ChunkParseRequest> requests,
                                          const QHash<QString, QFuture<ContentBundle>> &parsedBefore)
{
    // Copies of a QFuture share one result, so bundles from `parsedBefore` are taken out of the
    // caller's futures too and must not be read there afterwards.
    return collectParsed(startParsing(std::move(requests), parsedBefore), [](const QList<QFuture<ContentBundle>> &done) {
        QList<ContentBundle> bundles;
        bundles.reserve(done.size());
        // Taken, not copied, so that the list holds the only copy of each bundle.
        for (const QFuture<ContentBundle> &one : done)
            bundles.append(takeFutureResult(one)); // rethrows that chunk's failure
        return bundles;
    });
}

QFuture<QList<std::optional<ContentBundle>>> parseChunksKeepingFailures(QList<ChunkParseRequest> requests)
{
    return collectParsed(startParsing(std::move(requests)), [](const QList<QFuture<ContentBundle>> &done) {
        QList<std::optional<ContentBundle>> bundles(done.size());
        for (qsizetype i = 0; i < done.size(); ++i) {
            // The try surrounds a single chunk, so a failure costs only its own place and the
            // positions still match the requests.
            try {
                bundles[i].emplace(futureResult(done[i]));
            } catch (...) {
                // left empty: that chunk failed
            }
        }
        return bundles;
    });
}

} // namespace clinova
