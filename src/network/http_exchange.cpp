#include "network/http_exchange.h"

#include "network/gzip_decoder.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace clinova {
namespace {

Q_LOGGING_CATEGORY(lcHttpExchange, "clinova.network", QtWarningMsg)

// The most of a body that Qt's HTTP thread takes ahead of the calling thread's reads. Qt keeps
// each piece in a block of up to twice its size, and what it freed stays with the process: a
// window this small keeps both out of the body's memory bound.
constexpr qint64 kReadWindowBytes = 1 << 20;
// The least window of a gzip body's encoded bytes. A body that decodes to the cap may go on with
// bytes that decode to nothing (the empty blocks of a sender's repeated flushes, the trailer); a
// window as small as the decoded room would pass them one byte per trip between the threads. The
// decoder holds no more of the body than the cap and one byte whatever the window.
constexpr qint64 kGzipReadWindowFloorBytes = 64 * 1024;

// A POST's body, read once from the start: a sequential device that cannot be rewound. Qt
// repeats a request on its own when the connection drops before the answer; it can only do so by
// rewinding the body. This body refuses, so the reply ends with ContentReSendError instead.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// The errors Qt reports for a whole answer of status 400 or more; any other error is the
// transport's (the connection failed, or dropped before or in the body).
bool isStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// One exchange from start to end. Owns its client; deletes itself (and with it the client and
// every connection) once the network part is over.
class HttpExchange : public QObject
{
public:
    HttpExchange(const HttpExchangeRequest &request, HttpExchangeDelivery deliver)
        : m_nam(new QNetworkAccessManager(this)),
          m_maxBodyBytes(request.maxBodyBytes),
          m_onlyStatus(request.onlyStatus),
          m_deliver(std::move(deliver))
    {
        m_timer.setSingleShot(true);
        // A coarse timer may end a phase up to 5 % early (a 60 s one, half a second early).
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(request.timeout);
        connect(&m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
        start(request);
    }

private:
    enum class Phase { connect, head, body, done };

    void start(const HttpExchangeRequest &request)
    {
        QNetworkRequest sent(request.url);
        sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        sent.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        sent.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        sent.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        sent.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        // HTTP/1.1 only: each phase (connected and request sent, head, body) is then observed as such.
        sent.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &[name, value] : request.headers)
            sent.setRawHeader(name, value);
        // The exchange decodes gzip itself (GzipDecoder), so that the cap holds for the decoded
        // bytes and Qt's own decoder, whose guard refuses well-compressed bodies above 10 MiB,
        // never runs: Qt decodes nothing once the request names its encodings.
        sent.setRawHeader("Accept-Encoding", "gzip");
        if (request.url.scheme() == QLatin1String("https")) {
            QSslConfiguration verified = request.tls;
            verified.setPeerVerifyMode(QSslSocket::VerifyPeer); // never off, whatever the caller passed
            sent.setSslConfiguration(verified);
        }
        if (request.body) {
            // Streamed from a body that cannot be sent a second time (see OneShotBody); Qt streams
            // such a body only when its length is declared.
            sent.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            sent.setHeader(QNetworkRequest::ContentLengthHeader, request.body->size());
            m_reply = m_nam->post(sent, new OneShotBody(*request.body, this));
        } else {
            m_reply = m_nam->get(sent);
        }
        // Qt's HTTP thread reads a body only as far as the read buffer allows. The limit reaches
        // that thread once the request has started there: at once for a GET, on the next turn of
        // the event loop for a POST, whose start Qt queues (the second call is queued behind it).
        limitReadBuffer();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_phase != Phase::done)
                    limitReadBuffer();
            },
            Qt::QueuedConnection);
        // Qt sends a request again on a new connection when the first one closed without an
        // answer. A POST's body refuses (above); a body-less GET always can be sent again, and Qt
        // 6.4 has no switch against it and no signal before it. So the repeat is where the GET
        // ends: it fails as dropped (the caller's retry decides what comes next), and the
        // repeat's answer is never read.
        connect(m_reply, &QNetworkReply::requestSent, this, [this] {
            if (++m_requestsSent > 1)
                fail(HttpExchangeFailure::network, QStringLiteral("connection closed before the response"));
            else if (m_phase == Phase::connect)
                enter(Phase::head);
        });
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onHead(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { readAvailable(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { onFinished(); });
        enter(request.timeConnecting ? Phase::connect : Phase::head);
    }

    void enter(Phase phase)
    {
        m_phase = phase;
        m_timer.start();
    }

    void onHead()
    {
        if (m_phase != Phase::connect && m_phase != Phase::head)
            return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return; // not a response head yet
        m_status = status.toInt();
        if (m_onlyStatus && m_status != *m_onlyStatus) {
            fail(HttpExchangeFailure::unexpectedStatus);
            return;
        }
        // The body's room is taken at once, so that it never moves (a copy) as it grows: as
        // declared, or up to the cap and the byte that shows a body past it.
        qint64 room = m_maxBodyBytes + 1;
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (encoding == "gzip" || encoding == "x-gzip") {
            // The declared length counts encoded bytes; the cap holds for the decoded ones.
            m_gzip = std::make_unique<GzipDecoder>();
        } else if (!encoding.isEmpty() && encoding != "identity") {
            fail(HttpExchangeFailure::network, QStringLiteral("content encoding not asked for"));
            return;
        } else if (const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
                   declared.isValid()) {
            if (declared.toLongLong() > m_maxBodyBytes) {
                fail(HttpExchangeFailure::declaredTooLarge, QString::number(declared.toLongLong()));
                return;
            }
            room = declared.toLongLong();
        }
        m_body.reserve(qsizetype(room));
        enter(Phase::body);
    }

    // Takes what has arrived; false when the exchange has ended (the body went past the cap, or
    // its gzip encoding is broken).
    bool readAvailable()
    {
        onHead();
        if (m_phase != Phase::body)
            return false;
        if (m_gzip ? !decodeAvailable() : !copyAvailable())
            return false;
        limitReadBuffer();
        return true;
    }

    bool copyAvailable()
    {
        const qint64 available = m_reply->bytesAvailable();
        if (m_body.size() + available > m_maxBodyBytes) {
            fail(HttpExchangeFailure::bodyTooLarge, QString::number(m_body.size() + available));
            return false;
        }
        // Straight into the body: no copy of the piece on the way.
        const qsizetype before = m_body.size();
        m_body.resize(before + qsizetype(available));
        const qint64 read = m_reply->read(m_body.data() + before, available);
        m_body.resize(before + qsizetype(std::max<qint64>(read, 0)));
        return true;
    }

    bool decodeAvailable()
    {
        char encoded[16 * 1024];
        qint64 read = 0;
        while ((read = m_reply->read(encoded, sizeof encoded)) > 0) {
            switch (m_gzip->decode(QByteArrayView(encoded, read), m_body, m_maxBodyBytes)) {
            case GzipDecoder::Result::ok:
                break;
            case GzipDecoder::Result::tooLarge:
                fail(HttpExchangeFailure::bodyTooLarge, QStringLiteral("decoded ") + QString::number(m_body.size()));
                return false;
            case GzipDecoder::Result::corrupt:
                fail(HttpExchangeFailure::network, QStringLiteral("broken gzip body"));
                return false;
            }
        }
        return true;
    }

    // Lets Qt hold no more of the body than a window, nor than the cap still allows plus the byte
    // that shows a body past it; of a gzip body, no less than the floor. (Encoded bytes count as if
    // each decoded to one byte; 0 would mean no limit.)
    void limitReadBuffer()
    {
        const qint64 room = m_maxBodyBytes - m_body.size() + 1;
        m_reply->setReadBufferSize(
            std::min(kReadWindowBytes, m_gzip ? std::max(room, kGzipReadWindowFloorBytes) : room));
    }

    void onFinished()
    {
        if (m_phase == Phase::done)
            return;
        const QNetworkReply::NetworkError error = m_reply->error();
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A redirect of a POST ends with ContentReSendError (Qt wants to rewind the body even
        // though the redirect is not followed): the redirect is the answer, with what was read.
        const bool answered = (status >= 400 && isStatusError(error))
                              || (status >= 300 && status < 400 && error == QNetworkReply::ContentReSendError);
        if (error != QNetworkReply::NoError && !answered) {
            // ContentReSendError: the connection dropped after a POST went out, and Qt did not
            // send it again.
            fail(HttpExchangeFailure::network, error == QNetworkReply::ContentReSendError
                                                   ? QStringLiteral("connection closed before the response")
                                                   : m_reply->errorString());
            return;
        }
        if (!readAvailable())
            return;
        if (m_gzip && !m_gzip->atMemberEnd()) {
            fail(HttpExchangeFailure::network, QStringLiteral("gzip body cut short"));
            return;
        }
        HttpExchangeOutcome outcome;
        outcome.status = m_status;
        outcome.body = std::move(m_body);
        finish(std::move(outcome));
    }

    void onTimeout()
    {
        switch (m_phase) {
        case Phase::connect:
            fail(HttpExchangeFailure::connectTimeout);
            break;
        case Phase::head:
            fail(HttpExchangeFailure::headTimeout);
            break;
        case Phase::body:
            fail(HttpExchangeFailure::bodyTimeout, QString::number(m_body.size()));
            break;
        case Phase::done:
            break;
        }
    }

    void fail(HttpExchangeFailure failure, const QString &detail = {})
    {
        if (m_phase == Phase::done)
            return;
        HttpExchangeOutcome outcome;
        outcome.failure = failure;
        outcome.status = m_status;
        outcome.detail = detail;
        qCInfo(lcHttpExchange) << "HTTP exchange failed:" << int(failure) << m_status << detail;
        finish(std::move(outcome));
    }

    // Ends the network part, then delivers: the client goes, with the reply and its connection.
    void finish(HttpExchangeOutcome outcome)
    {
        m_phase = Phase::done;
        m_timer.stop();
        if (m_reply)
            disconnect(m_reply, nullptr, this, nullptr);
        // Deleting the client deletes the reply and drops its connection. (An abort() here could
        // run inside the reply's own head handling, which Qt does not allow.)
        deleteLater();
        m_deliver(std::move(outcome));
    }

    QNetworkAccessManager *m_nam;
    QNetworkReply *m_reply = nullptr;
    QTimer m_timer;
    qint64 m_maxBodyBytes;
    std::optional<int> m_onlyStatus;
    Phase m_phase = Phase::connect;
    int m_status = 0;
    int m_requestsSent = 0;
    QByteArray m_body;
    std::unique_ptr<GzipDecoder> m_gzip; // set when the body is gzip-encoded
    HttpExchangeDelivery m_deliver;
};

} // namespace

void runHttpExchange(const HttpExchangeRequest &request, HttpExchangeDelivery deliver)
{
    new HttpExchange(request, std::move(deliver));
}

} // namespace clinova
