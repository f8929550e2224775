#include "support/loopback_bodies.h"

#include <QSslSocket>

namespace clinova::test {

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
