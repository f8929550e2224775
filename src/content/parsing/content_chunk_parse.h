#pragma once
#include "content/catalog/content_bundle.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace clinova {

// Chunk texts of this many UTF-16 code units or more are decoded, verified and parsed on a worker.
inline constexpr qsizetype kChunkWorkerThreshold = 262144;

// The length of a UTF-8 text in UTF-16 code units (a four-byte sequence counts two).
qsizetype utf16LengthOfUtf8(QByteArrayView utf8);
// Whether a chunk text is large enough to be parsed on a worker. Reads at most as far as the
// threshold: the chunks of a large catalogue are decided without counting them whole.
bool parsesOnWorker(QByteArrayView utf8);

// One chunk to verify and parse: its key (for messages, and whether it is an optional chunk), the
// expected digest and its JSON text. `verified`, when set, is the decoded object of `json` whose
// digest was already found equal to `checksum` (a chunk just downloaded): it is parsed directly.
// `bytesVerified`: `json` is, byte for byte, a text whose digest was found equal to `checksum`
// before (the cache recorded the SHA-256 of those very bytes then): it is decoded without
// computing its digest again.
struct ChunkParseRequest
{
    QString key;
    QString checksum;
    QByteArray json;
    std::shared_ptr<nlohmann::ordered_json> verified;
    int schemaVersion = 1;
    bool bytesVerified = false;
};

// Decodes a chunk text and checks its digest. A text that is not JSON fails with JsonDecodeError;
// a root that is not an object with ContentBundleParseException("Content chunk \"<key>\" is not
// an object."), a digest other than `checksum` with ContentBundleParseException("Content chunk
// \"<key>\" failed its cached checksum verification.").
nlohmann::ordered_json decodeVerifiedChunk(QByteArrayView json, const QString &checksum, const QString &key);
// The same without the digest: for a text whose bytes were verified before.
nlohmann::ordered_json decodeChunkObject(QByteArrayView json, const QString &key);

// Verifies (unless already verified) and parses one chunk without the link check; an optional
// chunk's bundle is marked as such. Runs on any thread.
ContentBundle decodeAndParseChunk(const ChunkParseRequest &request);

// `decodeAndParseChunk` right here, as a finished future: the bundle, or the failure it threw.
QFuture<ContentBundle> parseChunkNow(const ChunkParseRequest &request);

// `decodeAndParseChunk` on a worker for a large text, else right here; a failure reaches the
// future as the same exception.
QFuture<ContentBundle> parseChunk(ChunkParseRequest request);

// Every chunk parsed (the large ones side by side on workers), in the given order. Fails with the
// failure of the first chunk in that order that failed. A chunk whose key is in `parsedBefore`
// (parsed as it was downloaded) is not parsed again: it takes that finished outcome, bundle or
// failure. Each bundle is moved out of its parse's future, so that the list holds its only copy
// (see ContentBundle::takeLocalizations). Completes on the main thread.
QFuture<QList<ContentBundle>> parseChunks(QList<ChunkParseRequest> requests,
                                          const QHash<QString, QFuture<ContentBundle>> &parsedBefore = {});
// The same where a chunk that fails gives none in its place instead of failing the whole list.
QFuture<QList<std::optional<ContentBundle>>> parseChunksKeepingFailures(QList<ChunkParseRequest> requests);

} // namespace clinova
