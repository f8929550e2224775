#pragma once
#include "content/server/chunk_batches.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>

namespace clinova {

// True when `value` may stand between the double quotes of a filter: 1 to 64 of A-Z, a-z, 0-9,
// ".", "_" and "-".
bool isSafeFilterValue(const QString &value);

// The filter term of one record key, key="<key>", and what joins two of them.
QString keyFilterTerm(const QString &key);
inline constexpr QStringView kKeyFilterTermSeparator = u" || ";

// Throws ContentArgumentError (`name`, "Must match [a-z0-9_]+", the value) unless `value` is
// made of a-z, 0-9 and "_" only (and is not empty).
void assertSlug(const QString &value, const QString &name);

// The content server's records API as the content platform reads it: the query addresses of the
// five queries, the bounded GET with its retry, and the batched download of chunk records. An
// immutable set of settings; holds no state between calls. URI building throws
// ContentFormatError or ContentArgumentError (a programming error of the caller or an unusable
// origin setting) before anything is sent; fetches never fail, they give nothing instead.
class ContentServerClient
{
public:
    using Json = nlohmann::ordered_json;
    // The GET of one address with one time-out: the object, or nothing. Its future's result is
    // moved out (takeResult), so it must come from a ResultPromise, as getRemoteJson's does.
    using FetchJson = std::function<QFuture<std::optional<Json>>(const QUrl &, std::chrono::milliseconds)>;

    struct Settings
    {
        // The https origin of the server, optionally with a base path. Blank: the sync never asks.
        QString baseUrl;
        QString collection = QStringLiteral("content_bundles");
        // The record key of the older single-bundle record.
        QString contentKey = QStringLiteral("medical_content");
        // The record key of the current manifest.
        QString manifestKey = QStringLiteral("medical_content_manifest");
        // For requests without chunk payloads (30 s in the client of the first, blocking download).
        std::chrono::milliseconds requestTimeout{2000};
        // For requests that carry chunk or bundle payloads.
        std::chrono::milliseconds payloadTimeout{90000};
        int maxAttempts = 2;
        std::chrono::milliseconds retryDelay{1500};
        // getRemoteJson with the content server's TLS configuration unless replaced (tests).
        FetchJson fetchJson;
        // How missing chunks are split into requests.
        ChunkBatchLimits batchLimits;
    };

    explicit ContentServerClient(Settings settings);
    // The client of the build's content origin (CLINOVA_CONTENT_ORIGIN) with the given request
    // time-out.
    static ContentServerClient fromBuildSettings(std::chrono::milliseconds requestTimeout = std::chrono::milliseconds(2000));

    const Settings &settings() const { return m_settings; }
    // Whether the origin setting is blank after trimming.
    bool hasNoOrigin() const { return m_settings.baseUrl.trimmed().isEmpty(); }

    // The list query of the collection's records with this filter and page size, newest first,
    // with the fields the application reads. Throws ContentFormatError("PocketBase content URL
    // must be an HTTPS origin or base path.") for an unusable origin.
    QUrl recordsUri(const QString &filter, int perPage) const;
    // key="<manifestKey>" && enabled=true, page size 2.
    QUrl manifestUri() const;
    // key="<contentKey>" && enabled=true, page size 2.
    QUrl legacyContentUri() const;
    // (key="k1" || key="k2" ...) && enabled=true, page size 2 per key.
    QUrl chunksUri(const QStringList &keys) const;
    // (key="k1" || ...) && contentVersion="<version>", page size 2 per key; throws
    // ContentFormatError("Unsafe contentVersion for a filter.") for an unsafe version.
    QUrl chunksUriForVersion(const QStringList &keys, const QString &contentVersion) const;
    // key="<manifestKey>" && contentVersion!="<version>" (the exclusion only for a safe version),
    // enabled or not, page size 6.
    QUrl manifestHistoryUri(const QString &rejectedVersion) const;

    // Up to maxAttempts GETs of `uri`, retryDelay apart, with the payload time-out when
    // `carriesPayload`, else the request time-out; the first object wins. Never fails.
    QFuture<std::optional<Json>> fetchWithRetry(const QUrl &uri, bool carriesPayload = false) const;

    // The records of these chunk keys (published under `contentVersion` when given, else the
    // enabled ones), fetched in batches (planChunkBatches over `bytesHints`) with the payload
    // time-out and the retry, and joined into one list response {"items": [...]} in batch order.
    // Nothing when any batch brought nothing. Throws like chunksUri / chunksUriForVersion before
    // anything is sent. `onBatch`, when given, is called after each batch that arrived with the
    // number of keys asked for so far, on the caller's thread.
    QFuture<std::optional<Json>> fetchChunkRecords(const QStringList &keys, const QHash<QString, qint64> &bytesHints = {},
                                                   const std::optional<QString> &contentVersion = std::nullopt,
                                                   std::function<void(int keysDone)> onBatch = {}) const;

    // The same records fetched batch by batch in the same requests, each batch's answer handed over
    // whole to `onBatch` as it arrives (on the caller's thread) with the number of keys asked for
    // so far, so that the caller can take each answer apart and let it go instead of holding all
    // of them at once. The next request goes out as soon as an answer is handed over; the next
    // answer is handed over once the future `onBatch` gave is finished (its failure does not stop
    // the download), so at most two answers are held at a time. The future is true when every
    // batch arrived and was taken, and false, with no further request sent, as soon as one brought
    // nothing. Throws like fetchChunkRecords before anything is sent.
    QFuture<bool> fetchChunkRecordsEach(const QStringList &keys, const QHash<QString, qint64> &bytesHints,
                                        const std::optional<QString> &contentVersion,
                                        std::function<QFuture<void>(Json batch, int keysDone)> onBatch) const;

private:
    QUrl keysQueryUri(const QStringList &keys, const QString &condition) const;

    Settings m_settings;
};

} // namespace clinova
