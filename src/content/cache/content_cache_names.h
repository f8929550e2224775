#pragma once
#include "content/manifest/content_manifest.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace clinova {

// The names of the content cache's entries and records, and the checks on them.
//
// An entry is named "K.C" (the chunk key K with the checksum C of its text), "manifest.<id>" (a
// manifest snapshot, id the digest of its text) or, in the older layout, "K" and "manifest". In the
// cache folder an entry is the file "<name>.json"; among the preferences the string
// "remote_content.chunk.<name>", "remote_content.manifest_snapshot.<id>" or "remote_content.manifest".
namespace content_cache {

inline const QString kChunkFolder = QStringLiteral("content_chunks");
inline const QString kBundleFile = QStringLiteral("content_bundle.json");
inline const QString kJson = QStringLiteral(".json");
inline const QString kLegacyManifestName = QStringLiteral("manifest");
// The copy of the records in the cache folder; not an entry (no ".json"), so no prune removes it.
inline const QString kRecordsFile = QStringLiteral("cache_records");
// The lock that processes over the same cache folder take for a commit and its prune.
inline const QString kLockFile = QStringLiteral("cache.lock");

inline const QString kPointerKey = QStringLiteral("remote_content.manifest_pointer");
inline const QString kOptionalSetKey = QStringLiteral("remote_content.optional_chunk_set");
inline const QString kContentVersionKey = QStringLiteral("remote_content.content_version");
inline const QString kLastCheckedKey = QStringLiteral("remote_content.last_checked_at");
inline const QString kLastUpdatedKey = QStringLiteral("remote_content.last_updated_at");
inline const QString kLinksCheckedKey = QStringLiteral("remote_content.links_checked_for");
// "C:D" for each chunk loaded last: D the SHA-256 of the stored bytes whose content digest was
// found equal to C.
inline const QString kVerifiedBytesKey = QStringLiteral("remote_content.verified_chunk_bytes");
inline const QString kChunkPrefix = QStringLiteral("remote_content.chunk.");
inline const QString kSnapshotPrefix = QStringLiteral("remote_content.manifest_snapshot.");
inline const QString kLegacyManifestKey = QStringLiteral("remote_content.manifest");
inline const QString kBundleKey = QStringLiteral("remote_content.bundle_json");

QString chunkName(const QString &key, const QString &checksum);
QString snapshotName(const QString &snapshotId);
// The preference key of an entry, and the entry a preference key names (none for other keys).
QString preferenceKeyOf(const QString &name);
std::optional<QString> entryNameOfPreference(const QString &key);

// The optional chunk key named by "K.C" or "K"; none when the key is not a chunk key of the
// optional catalogue.
std::optional<QString> optionalChunkKeyOf(const QString &name);
// "K.C" split into key and checksum; none unless both are well formed.
std::optional<ContentManifestChunk> splitChunkName(const QString &name);

// Throw ContentCacheArgumentError for a malformed chunk key or checksum.
void assertChunkKey(const QString &key);
void assertChecksum(const QString &checksum);

// An entry's text is usable: UTF-8 with more than white space.
bool isUsableText(QByteArrayView bytes);
bool hasMoreThanWhiteSpace(const QString &text);
// The file at `path` when it is usable text; any thread.
std::optional<QByteArray> readUsableFile(const QString &path);

// Calls the test hook (ContentCacheStore::setStepHookForTesting) with the step's name.
void step(const QString &name);
std::function<void(const QString &)> &stepHook();

} // namespace content_cache
} // namespace clinova
