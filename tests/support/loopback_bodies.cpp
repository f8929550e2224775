#include "support/loopback_bodies.h"

#include <QSslSocket>

#include <zlib.h>

#include <algorithm>

namespace clinova::test {

QByteArray jsonObjectOfSize(qint64 size)
{
    const QByteArray head = "{\"pad\":\"";
    const QByteArray tail = "\"}";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

namespace {

// Deflates `data` onto the end of `out`, with `lastFlush` after its last byte (also when it is
// empty); gives deflate's last status.
int deflateOnto(z_stream &z, QByteArrayView data, int lastFlush, QByteArray &out)
{
    int status = Z_OK;
    qsizetype done = 0;
    do {
        const qsizetype piece = std::min<qsizetype>(data.size() - done, 1 << 20);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data() + done));
        z.avail_in = uInt(piece);
        const bool last = done + piece == data.size();
        do {
            const qsizetype before = out.size();
            out.resize(before + (1 << 16));
            z.next_out = reinterpret_cast<Bytef *>(out.data() + before);
            z.avail_out = 1 << 16;
            status = deflate(&z, last ? lastFlush : Z_NO_FLUSH);
            out.resize(out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
        done += piece;
    } while (done < data.size());
    return status;
}

// One gzip member of `data`, with `emptyBlocks` empty stored blocks before its last block.
QByteArray gzipMember(QByteArrayView data, int level, qint64 emptyBlocks)
{
    z_stream z{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (deflateInit2(&z, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        qFatal("deflateInit2 failed");
    QByteArray out;
    if (emptyBlocks > 0) {
        // A sync flush ends on a byte boundary, where an empty stored block is these five bytes:
        // the block header padded to a byte, a length of 0 and its complement.
        deflateOnto(z, data, Z_SYNC_FLUSH, out);
        out.reserve(out.size() + emptyBlocks * 5 + 64);
        for (qint64 i = 0; i < emptyBlocks; ++i)
            out.append("\x00\x00\x00\xff\xff", 5);
        data = {};
    }
    if (deflateOnto(z, data, Z_FINISH, out) != Z_STREAM_END)
        qFatal("deflate did not finish");
    deflateEnd(&z);
    return out;
}

} // namespace

QByteArray gzipped(QByteArrayView data, int level)
{
    return gzipMember(data, level, 0);
}

QByteArray gzippedWithEmptyBlocks(QByteArrayView data, qint64 emptyBlocks)
{
    return gzipMember(data, 6, emptyBlocks);
}

void EndlessBody::stream(const std::shared_ptr<EndlessBody> &body, QAbstractSocket *socket)
{
    const QByteArray piece =
        QByteArray::number(body->pieceBytes, 16) + "\r\n" + QByteArray(body->pieceBytes, 'x') + "\r\n";
    auto *tls = qobject_cast<QSslSocket *>(socket);
    const auto pump = [body, socket, tls, piece] {
        if (body->ended)
            return;
        const auto held = [&] { return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0); };
        while (held() < piece.size() && body->sentBytes < body->limitBytes) {
            socket->write(piece);
            body->sentBytes += body->pieceBytes;
        }
        if (body->sentBytes >= body->limitBytes) {
            body->ended = true;
            socket->disconnectFromHost();
        }
    };
    QObject::connect(socket, &QAbstractSocket::bytesWritten, socket, pump);
    if (tls)
        QObject::connect(tls, &QSslSocket::encryptedBytesWritten, socket, pump);
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, [body] { body->ended = true; });
    QObject::connect(socket, &QObject::destroyed, [body] { body->ended = true; });
    pump();
}

} // namespace clinova::test
