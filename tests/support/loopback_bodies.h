#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <memory>

class QAbstractSocket;

namespace clinova::test {

// A JSON object text of exactly `size` bytes (at least 10): {"pad":"xxx..."}.
QByteArray jsonObjectOfSize(qint64 size);

// `data` as one gzip member (RFC 1952), as a server sends it with "Content-Encoding: gzip".
QByteArray gzipped(QByteArrayView data, int level = 6);

// `data` as one gzip member whose deflate data ends with `emptyBlocks` empty stored blocks (five
// bytes each) before its final block: what a sender writes that flushes again and again
// (Z_SYNC_FLUSH) with nothing new to send. Decodes to `data`.
QByteArray gzippedWithEmptyBlocks(QByteArrayView data, qint64 emptyBlocks);

// A body without end, sent chunked by a loopback server: the next piece goes out only once the
// socket has passed the last one on, so the server holds about one piece however slowly the
// client reads. It ends when the client is gone, or after `limitBytes` (then the connection
// closes). The counters may be read from any thread.
struct EndlessBody
{
    qint64 pieceBytes = 64 * 1024;
    qint64 limitBytes = 0;
    std::atomic<qint64> sentBytes{0}; // body bytes handed to the socket
    std::atomic<bool> ended{false};

    explicit EndlessBody(qint64 limit) : limitBytes(limit) {}

    // Starts sending the body on `socket`, whose response head (chunked) was written.
    static void stream(const std::shared_ptr<EndlessBody> &body, QAbstractSocket *socket);
};

} // namespace clinova::test
