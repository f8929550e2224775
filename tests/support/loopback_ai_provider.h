#pragma once
#include "support/loopback_bodies.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace clinova::test {

// One request as the fake provider read it.
struct AiProviderRequest
{
    QByteArray method;
    QByteArray target; // the request target as sent: path and query, still encoded
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// How the fake provider answers one request.
struct AiProviderReply
{
    int status = 200;
    QByteArray body{};
    QList<std::pair<QByteArray, QByteArray>> headers{}; // further response headers
    int headDelayMs = 0; // wait this long before sending the head
    bool stallBeforeHead = false; // read the request, never answer
    bool dropAfterRequest = false; // read the request, then close the connection without an answer
    qint64 stallAfterBodyBytes = -1; // send the head and this much of the body, then nothing more
    qint64 dropAfterBodyBytes = -1; // send the head and this much of the body, then close
    qint64 declaredLength = -1; // a Content-Length other than the body's size
    std::shared_ptr<EndlessBody> endless{}; // instead of the body: this one, chunked

    static AiProviderReply json(int status, QByteArray body)
    {
        AiProviderReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    static AiProviderReply dropped()
    {
        AiProviderReply reply;
        reply.dropAfterRequest = true;
        return reply;
    }
    static AiProviderReply redirect(int status, const QByteArray &location)
    {
        AiProviderReply reply = json(status, {});
        reply.headers.append({"Location", location});
        return reply;
    }
};

// A language-model provider (or the AI proxy) on 127.0.0.1, over TLS with the test certificate
// or over plain HTTP, speaking HTTP/1.1 with Content-Length bodies. Every request is logged
// whole; each is answered by the next scripted reply, else by the handler, else with 404.
// Runs on the thread that creates it.
class LoopbackAiProvider : public QTcpServer
{
public:
    using Handler = std::function<AiProviderReply(const AiProviderRequest &)>;

    explicit LoopbackAiProvider(bool tls = true, QObject *parent = nullptr);

    // Listens on 127.0.0.1 (port 0: any free port).
    bool start(quint16 port = 0);
    // "https://127.0.0.1:<port>" (or "http://..."), without a trailing slash.
    QString origin() const;
    // A client configuration that trusts the test certificate alone.
    static QSslConfiguration clientTlsConfiguration();

    void enqueue(AiProviderReply reply) { m_script.push_back(std::move(reply)); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<AiProviderRequest> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // When set, every request line is written to standard output as it arrives.
    void setEchoRequests(bool echo) { m_echo = echo; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend class AiProviderConnection;
    AiProviderReply replyTo(const AiProviderRequest &request);

    bool m_tls;
    QSslConfiguration m_serverTls;
    std::deque<AiProviderReply> m_script;
    Handler m_handler;
    QList<AiProviderRequest> m_requests;
    bool m_echo = false;
};

} // namespace clinova::test
