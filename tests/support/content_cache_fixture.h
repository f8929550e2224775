#pragma once
#include "content/cache/content_cache_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

namespace clinova::test {

// One chunk of test content: key, JSON text and its digest.
struct ChunkFixture
{
    QString key;
    QByteArray json;
    QString checksum;
};

// A small bundle whose items name `label` (so two labels give two digests).
ChunkFixture makeChunk(const QString &key, const QString &label);
// The manifest text of `chunks` under `version`.
QByteArray makeManifest(const QString &version, const QList<ChunkFixture> &chunks);
QHash<QString, QString> checksumsOf(const QList<ChunkFixture> &chunks);
QList<ChunkText> textsOf(const QList<ChunkFixture> &chunks);

// Commits `chunks` as the chunk set of `version` and waits for the result.
bool commitSet(const ContentCacheStore &store, const QString &version, const QList<ChunkFixture> &chunks,
               const QDateTime &now);

// What a fresh reader finds in force, reduced to a comparable form: "none", or the version followed
// by "key=label" of every listed chunk in manifest order, "key=MISSING" for a missing text and
// "key=BROKEN" for a text that fails its digest.
QString committedContent(const ContentCacheStore &store);
// The same for the optional chunks: "key=label" in the set's order.
QString optionalContent(const ContentCacheStore &store);
// The form `committedContent` gives for a whole set.
QString describe(const QString &version, const QList<ChunkFixture> &chunks);
QString describeOptional(const QList<ChunkFixture> &chunks);

// Spins the event loop until `future` is finished (false after ten seconds).
template <typename T>
bool waitFor(const QFuture<T> &future)
{
    QDeadlineTimer deadline(10000);
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.isFinished();
}

} // namespace clinova::test
