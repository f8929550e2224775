/*
 * Serves scripted HTTP/1.1 replies to tests, including ones that stall, break off or never end.
 * incomingConnection wraps the accepted socket, with TLS when asked, in an AiProviderConnection.
 * That object collects bytes until a request is whole, logs it on the server, asks replyTo for the
 * reply and writes it. While a reply is pending, m_busy holds back the next request on the
 * connection, so replies keep the order of the requests. Delays are timers on the event loop, so
 * the thread is not blocked.
 */
#include "support/loopback_ai_provider.h"

#include "support/loopback_content_server.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <cstdio>

namespace clinova::test {

// One connection: reads requests one after another and answers each as scripted.
class AiProviderConnection : public QObject
{
public:
    AiProviderConnection(LoopbackAiProvider *server, QTcpSocket *socket)
        : QObject(socket),
          m_server(server),
          m_socket(socket)
    {
        // The connection object is a child of the socket, so deleting the socket on disconnect
        // removes both.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
    }

private:
    void onReadyRead()
    {
        m_in += m_socket->readAll();
        while (!m_busy) {
            const qsizetype headEnd = m_in.indexOf("\r\n\r\n");
            // An incomplete request stays in m_in and is parsed again from its start when more
            // bytes arrive.
            if (headEnd < 0)
                return;
            AiProviderRequest request;
            const QList<QByteArray> lines = m_in.left(headEnd).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            request.method = requestLine.value(0);
            request.target = requestLine.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // The 4 is the blank line's "\r\n\r\n". With headEnd 100 and a length of 20, the body
            // starts at 104 and 124 bytes are needed. Without a Content-Length the body counts as
            // empty.
            if (m_in.size() < headEnd + 4 + length)
                return;
            request.body = m_in.mid(headEnd + 4, length);
            // Bytes past this request stay in the buffer, as they may begin the next one.
            m_in.remove(0, headEnd + 4 + length);
            if (m_server->m_echo)
                std::printf("%s %s\n", request.method.constData(), request.target.constData()), std::fflush(stdout);
            // Logged before the reply is chosen, so a handler that looks at requests() finds the
            // current one there.
            m_server->m_requests.append(request);
            answer(m_server->replyTo(request));
        }
    }

    void answer(const AiProviderReply &reply)
    {
        // m_busy is not cleared again here, so later requests on this connection are buffered but
        // neither logged nor answered.
        if (reply.stallBeforeHead) {
            m_busy = true;
            return;
        }
        if (reply.dropAfterRequest) {
            m_busy = true;
            m_socket->disconnectFromHost();
            return;
        }
        m_busy = true;
        // The reply is captured by copy because the caller's object is gone when the timer fires.
        // With `this` as context, the timer does nothing once the connection is deleted.
        QTimer::singleShot(reply.headDelayMs, this, [this, reply] {
            QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
            head += "Content-Type: application/json\r\n";
            // Zero is a valid declared length; only a negative one means the body's size. A body
            // of 10 bytes declared as 50 leaves the client waiting for 40 more.
            const qint64 length = reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size();
            head += reply.endless ? QByteArray("Transfer-Encoding: chunked\r\n")
                                  : "Content-Length: " + QByteArray::number(length) + "\r\n";
            for (const auto &[name, value] : reply.headers)
                head += name + ": " + value + "\r\n";
            head += "\r\n";
            m_socket->write(head);
            if (reply.endless) {
                EndlessBody::stream(reply.endless, m_socket);
                return; // stays busy: the body has no end
            }
            // A limit of 0 sends the head alone, and one beyond the body's size sends the whole
            // body before stalling.
            if (reply.stallAfterBodyBytes >= 0) {
                m_socket->write(reply.body.left(reply.stallAfterBodyBytes));
                return; // stays busy: nothing more is sent
            }
            if (reply.dropAfterBodyBytes >= 0) {
                m_socket->write(reply.body.left(reply.dropAfterBodyBytes));
                m_socket->disconnectFromHost();
                return;
            }
            m_socket->write(reply.body);
            m_busy = false;
            // Requests that came in meanwhile are already in m_in, and readyRead will not fire
            // again for them.
            if (!m_in.isEmpty())
                onReadyRead();
        });
    }

    LoopbackAiProvider *m_server;
    QTcpSocket *m_socket;
    QByteArray m_in;
    bool m_busy = false;
};

LoopbackAiProvider::LoopbackAiProvider(bool tls, QObject *parent) : QTcpServer(parent), m_tls(tls)
{
    if (!m_tls)
        return;
    QFile certFile(LoopbackContentServer::certificatePath());
    QFile keyFile(QStringLiteral(CLINOVA_TEST_TLS_KEY));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        qFatal("test TLS certificate or key unreadable");
    m_serverTls = QSslConfiguration::defaultConfiguration();
    m_serverTls.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    // The key file must hold an elliptic-curve key in PEM form; the algorithm is not detected from
    // the file.
    m_serverTls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    // The server does not ask clients for a certificate.
    m_serverTls.setPeerVerifyMode(QSslSocket::VerifyNone);
}

bool LoopbackAiProvider::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

// Valid only after start() has succeeded, since the port is 0 before that.
QString LoopbackAiProvider::origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(serverPort());
}

QSslConfiguration LoopbackAiProvider::clientTlsConfiguration()
{
    return LoopbackContentServer::clientTlsConfiguration();
}

AiProviderReply LoopbackAiProvider::replyTo(const AiProviderRequest &request)
{
    if (!m_script.empty()) {
        // The reply is moved out before pop_front destroys its slot. With two replies queued, the
        // third request is the first to reach the handler.
        AiProviderReply reply = std::move(m_script.front());
        m_script.pop_front();
        return reply;
    }
    if (m_handler)
        return m_handler(request);
    return AiProviderReply::json(404, R"({"error":"not found"})");
}

// Sockets are not added to QTcpServer's pending queue; they are children of the server and go with
// it at the latest.
void LoopbackAiProvider::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_tls) {
        auto *ssl = new QSslSocket(this);
        if (!ssl->setSocketDescriptor(socketDescriptor)) {
            delete ssl;
            return;
        }
        // The certificate and key must be in place before the handshake starts.
        ssl->setSslConfiguration(m_serverTls);
        connect(ssl, &QSslSocket::errorOccurred, ssl, [ssl] { ssl->deleteLater(); });
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(socketDescriptor)) {
            delete socket;
            return;
        }
    }
    new AiProviderConnection(this, socket);
}

} // namespace clinova::test
