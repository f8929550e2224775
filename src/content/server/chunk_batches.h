#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace clinova {

// How the records of missing chunks are split into requests, so that no response grows past the
// body cap of 32 MiB, no page is cut short by the server's page size and no address grows too long.
struct ChunkBatchLimits
{
    // The payload bytes one request may carry, counted from the keys' size hints. Well below the
    // body cap (which leaves room for the record fields and for payloads the server sends as
    // escaped JSON text), and small because a sync holds up to two answers at a time, one of them
    // decoded: a large download then takes a small multiple of one answer beyond what it keeps.
    qint64 maxBatchBytes = 4 * 1024 * 1024;
    // What a key without a size hint counts for (at most two such keys per request).
    qint64 unhintedKeyBytes = 2 * 1024 * 1024;
    // Keys per request: each asks for two records, and the server's page holds at most 500.
    int maxKeysPerBatch = 250;
    // The percent-encoded key terms of one request's filter (key="k1" || key="k2" ...).
    int maxKeyTermBytes = 4000;
};

// Splits `keys` into consecutive batches in their order. A key weighs its hint in `bytesHints`
// (a declared size in bytes; negative hints are ignored) or unhintedKeyBytes; a batch is closed
// before it would go past any limit. A key that alone exceeds a limit gets a batch of its own.
// Pure; no keys give no batches.
QList<QStringList> planChunkBatches(const QStringList &keys, const QHash<QString, qint64> &bytesHints = {},
                                    const ChunkBatchLimits &limits = {});

// The percent-encoded length of a key's filter term key="<key>" (as a query value).
int encodedKeyTermBytes(const QString &key);

} // namespace clinova
