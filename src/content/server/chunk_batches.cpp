/*
 * Groups keys in one greedy pass: a key joins the open batch unless that would break a limit, in
 * which case the batch is stored and a new one begins.
 */
#include "content/server/chunk_batches.h"

#include "content/server/content_server_client.h"

#include <QUrl>

namespace clinova {
namespace {

// The percent-encoded " || " between two key terms.
const int kTermSeparatorBytes = int(QUrl::toPercentEncoding(kKeyFilterTermSeparator.toString()).size());

} // namespace

int encodedKeyTermBytes(const QString &key)
{
    return int(QUrl::toPercentEncoding(keyFilterTerm(key)).size());
}

QList<QStringList> planChunkBatches(const QStringList &keys, const QHash<QString, qint64> &bytesHints,
                                    const ChunkBatchLimits &limits)
{
    QList<QStringList> batches;
    QStringList batch;
    qint64 batchBytes = 0;
    qint64 batchTermBytes = 0;
    for (const QString &key : keys) {
        const auto hint = bytesHints.constFind(key);
        const qint64 weight = hint != bytesHints.cend() && *hint >= 0 ? *hint : limits.unhintedKeyBytes;
        const qint64 termBytes = encodedKeyTermBytes(key);
        // Totals may equal a limit but not pass it. Slug keys of 20 characters take 32 encoded
        // bytes each plus 12 per separator, so 91 of them make 3992 and a 92nd would make 4036,
        // over the default 4000.
        const bool full = !batch.isEmpty()
            && (batch.size() >= limits.maxKeysPerBatch || batchBytes + weight > limits.maxBatchBytes
                || batchTermBytes + kTermSeparatorBytes + termBytes > limits.maxKeyTermBytes);
        if (full) {
            batches.append(batch);
            batch.clear();
        }
        // An empty batch means the first key or a batch just stored, so both totals restart from
        // this key alone.
        batchBytes = (batch.isEmpty() ? 0 : batchBytes) + weight;
        batchTermBytes = batch.isEmpty() ? termBytes : batchTermBytes + kTermSeparatorBytes + termBytes;
        batch.append(key);
    }
    if (!batch.isEmpty())
        batches.append(batch);
    return batches;
}

} // namespace clinova
