#include "content/server/remote_json.h"

#include "content/server/content_download_worker.h"

#include "base/result_promise.h"
#include "content/server/content_server_tls.h"
#include "content/parsing/json_decode.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace clinova {
namespace {

Q_LOGGING_CATEGORY(lcRemoteJson, "clinova.content", QtWarningMsg)

using Json = nlohmann::ordered_json;
// Receives the outcome of one GET, on whichever thread finished it.
using Deliver = std::function<void(RemoteJsonOutcome)>;

void log(const RemoteJsonOutcome &outcome)
{
    if (outcome.failure != RemoteJsonFailure::none)
        qCInfo(lcRemoteJson) << "content request failed:" << int(outcome.failure) << outcome.status << outcome.detail;
}

// Decodes a whole body; runs on a worker thread.
RemoteJsonOutcome decodeBody(const QByteArray &body)
{
    RemoteJsonOutcome outcome;
    outcome.status = 200;
    try {
        Json root = decodeJson(std::string_view(body.constData(), std::size_t(body.size())));
        if (!root.is_object()) {
            outcome.failure = RemoteJsonFailure::notObject;
            return outcome;
        }
        outcome.object = std::move(root);
    } catch (const std::exception &error) { // JsonDecodeError, or no memory for the tree
        outcome.failure = RemoteJsonFailure::notJson;
        outcome.detail = QString::fromUtf8(error.what());
    }
    return outcome;
}

// One GET from start to end. Owns its client; deletes itself (and with it the client and every
// connection) once the network part is over.
class RemoteJsonGet : public QObject
{
public:
    RemoteJsonGet(const QUrl &uri, std::chrono::milliseconds timeout, const QSslConfiguration &tls, Deliver deliver)
        : m_uri(uri), m_tls(tls), m_nam(new QNetworkAccessManager(this)), m_deliver(std::move(deliver))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(timeout);
        connect(&m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
    }

    void start()
    {
        if (m_uri.scheme() != QLatin1String("https") || m_uri.host().isEmpty()) {
            fail(RemoteJsonFailure::notHttps, m_uri.toString());
            return;
        }
        QNetworkRequest request(m_uri);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        // HTTP/1.1 only: each phase (connected and request sent, head, body) is then observed as such.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setRawHeader("accept", "application/json");
        QSslConfiguration tls = m_tls;
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer); // never off, whatever the caller passed
        request.setSslConfiguration(tls);

        m_reply = m_nam->get(request);
        connect(m_reply, &QNetworkReply::requestSent, this, [this] {
            // Qt sends a GET again on a new connection when the server closed the first one
            // without answering; here a dropped connection fails the GET like any other failure
            // (the caller's retry decides what comes next), and the repeat's answer is not read.
            if (++m_requestsSent > 1)
                fail(RemoteJsonFailure::network, QStringLiteral("connection closed before the response"));
            else if (m_phase == Phase::connect)
                enter(Phase::head);
        });
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onHead(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { readAvailable(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { onFinished(); });
        enter(Phase::connect);
    }

private:
    enum class Phase { connect, head, body, done };

    void enter(Phase phase)
    {
        m_phase = phase;
        m_timer.start();
    }

    void onHead()
    {
        if (m_phase == Phase::done || m_phase == Phase::body)
            return;
        m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_status != 200) {
            fail(RemoteJsonFailure::status);
            return;
        }
        const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > kRemoteJsonMaxBodyBytes) {
            fail(RemoteJsonFailure::declaredTooLarge, QString::number(declared.toLongLong()));
            return;
        }
        enter(Phase::body);
    }

    // Takes what has arrived; false when the body went past the cap (the GET has then failed).
    bool readAvailable()
    {
        if (m_phase != Phase::body)
            return m_phase != Phase::done;
        const qint64 available = m_reply->bytesAvailable();
        if (m_body.size() + available > kRemoteJsonMaxBodyBytes) {
            fail(RemoteJsonFailure::bodyTooLarge, QString::number(m_body.size() + available));
            return false;
        }
        m_body += m_reply->read(available);
        return true;
    }

    void onFinished()
    {
        if (m_phase == Phase::done)
            return;
        if (m_reply->error() != QNetworkReply::NoError) {
            fail(RemoteJsonFailure::network, m_reply->errorString());
            return;
        }
        if (m_phase != Phase::body)
            onHead();
        if (m_phase != Phase::body || !readAvailable())
            return;
        close();
        // The decode of up to 32 MiB runs off the caller's thread.
        (void)QtConcurrent::run(remoteJsonDecoder(), [deliver = m_deliver, body = std::move(m_body)] {
            RemoteJsonOutcome outcome = decodeBody(body);
            log(outcome);
            deliver(std::move(outcome));
        });
    }

    void onTimeout()
    {
        switch (m_phase) {
        case Phase::connect:
            fail(RemoteJsonFailure::connectTimeout);
            break;
        case Phase::head:
            fail(RemoteJsonFailure::headTimeout);
            break;
        case Phase::body:
            fail(RemoteJsonFailure::bodyTimeout, QString::number(m_body.size()));
            break;
        case Phase::done:
            break;
        }
    }

    void fail(RemoteJsonFailure failure, const QString &detail = {})
    {
        if (m_phase == Phase::done)
            return;
        close();
        RemoteJsonOutcome outcome;
        outcome.failure = failure;
        outcome.status = m_status;
        outcome.detail = detail;
        log(outcome);
        m_deliver(std::move(outcome));
    }

    // Ends the network part: the reply is aborted (its connection dropped) and the client goes.
    void close()
    {
        m_phase = Phase::done;
        m_timer.stop();
        if (m_reply)
            disconnect(m_reply, nullptr, this, nullptr);
        // Deleting the client deletes the reply and drops its connection. (An abort() here could
        // run inside the reply's own head handling, which Qt does not allow.)
        deleteLater();
    }

    QUrl m_uri;
    QSslConfiguration m_tls;
    QNetworkAccessManager *m_nam;
    QNetworkReply *m_reply = nullptr;
    QTimer m_timer;
    Phase m_phase = Phase::connect;
    int m_status = 0;
    int m_requestsSent = 0;
    QByteArray m_body;
    Deliver m_deliver;
};

} // namespace

QFuture<RemoteJsonOutcome> fetchRemoteJsonOutcome(const QUrl &uri, std::chrono::milliseconds timeout,
                                                  const QSslConfiguration &tls)
{
    ResultPromise<RemoteJsonOutcome> promise;
    QFuture<RemoteJsonOutcome> future = promise.future();
    (new RemoteJsonGet(uri, timeout, tls, [promise](RemoteJsonOutcome outcome) mutable {
        promise.finish(std::move(outcome));
    }))->start();
    return future;
}

QFuture<std::optional<nlohmann::ordered_json>> getRemoteJson(const QUrl &uri, std::chrono::milliseconds timeout,
                                                             const QSslConfiguration &tls)
{
    ResultPromise<std::optional<Json>> promise;
    QFuture<std::optional<Json>> future = promise.future();
    (new RemoteJsonGet(uri, timeout, tls, [promise](RemoteJsonOutcome outcome) mutable {
        promise.finish(std::move(outcome.object));
    }))->start();
    return future;
}

QFuture<std::optional<nlohmann::ordered_json>> getRemoteJson(const QUrl &uri, std::chrono::milliseconds timeout)
{
    return getRemoteJson(uri, timeout, contentServerTlsConfiguration());
}

} // namespace clinova
