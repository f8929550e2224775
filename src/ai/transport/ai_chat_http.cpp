#include "ai/transport/ai_chat_http.h"

#include "ai/models/ai_json.h"
#include "base/result_promise.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace clinova {

namespace {
Q_LOGGING_CATEGORY(lcAiHttp, "clinova.ai.http", QtWarningMsg)

using Deliver = std::function<void(std::optional<AiHttpResponse>, std::exception_ptr)>;

// The body of one post, read once from the start: a sequential device that cannot be rewound. Qt
// repeats a request on its own when the connection drops before the answer (a kept-alive
// connection the server closed, a reset); it can only do so by rewinding the body. This body
// refuses, so the reply ends with ContentReSendError instead, and the post fails as a dropped
// connection: a request reaches the wire once per attempt, never twice behind the caller's back.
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

// One POST from start to end. Owns its client; deletes itself (and with it the client and its
// connections) once the network part is over. Two phases share the time-out: until the response
// head, and reading the body.
class ChatPost : public QObject
{
public:
    ChatPost(std::chrono::milliseconds timeout, Deliver deliver)
        : m_nam(new QNetworkAccessManager(this)),
          m_deliver(std::move(deliver))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(timeout);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            fail(AiPostError::Kind::timeout,
                 m_phase == Phase::head ? "no response head in time" : "body not read in time");
        });
    }

    void start(const QUrl &url, const AiHeaders &headers, const QByteArray &body, const QSslConfiguration &tls)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        // HTTP/1.1 only: the head and the body are then observed as such.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &[name, value] : headers) {
            // The body is UTF-8 text, and the content type says so.
            const bool typeWithoutCharset =
                name.compare("Content-Type", Qt::CaseInsensitive) == 0 && !value.contains("charset");
            request.setRawHeader(name, typeWithoutCharset ? value + "; charset=utf-8" : value);
        }
        if (url.scheme() == QLatin1String("https")) {
            QSslConfiguration verified = tls;
            verified.setPeerVerifyMode(QSslSocket::VerifyPeer); // never off, whatever the caller passed
            request.setSslConfiguration(verified);
        }
        // Sent as it is, from a body that cannot be sent a second time (see OneShotBody); Qt
        // streams such a body only when its length is declared.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        m_reply = m_nam->post(request, new OneShotBody(body, this));
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onHead(); });
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { readAvailable(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] { onFinished(); });
        m_timer.start();
    }

private:
    enum class Phase {
        head,
        body,
        done
    };

    void onHead()
    {
        if (m_phase != Phase::head)
            return;
        m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > kAiMaxBodyBytes) {
            fail(AiPostError::Kind::bodyTooLarge, "declared body larger than 8 MiB");
            return;
        }
        m_phase = Phase::body;
        m_timer.start();
    }

    bool readAvailable()
    {
        if (m_phase == Phase::head)
            onHead();
        if (m_phase != Phase::body)
            return false;
        const qint64 available = m_reply->bytesAvailable();
        if (m_body.size() + available > kAiMaxBodyBytes) {
            fail(AiPostError::Kind::bodyTooLarge, "body larger than 8 MiB");
            return false;
        }
        m_body += m_reply->read(available);
        return true;
    }

    void onFinished()
    {
        if (m_phase == Phase::done)
            return;
        // An error reply with a status (Qt reports 4xx and 5xx as errors) is still an answer.
        const bool answered = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (m_reply->error() != QNetworkReply::NoError && !answered) {
            qCWarning(lcAiHttp) << "chat post failed:" << m_reply->error();
            // ContentReSendError: the connection dropped after the request went out, and the
            // request is not sent again.
            fail(AiPostError::Kind::network, m_reply->error() == QNetworkReply::ContentReSendError
                                                 ? "connection closed before the response"
                                                 : "connection failed");
            return;
        }
        if (!readAvailable())
            return;
        close();
        m_deliver(AiHttpResponse{m_status, std::move(m_body)}, nullptr);
    }

    void fail(AiPostError::Kind kind, const char *what)
    {
        if (m_phase == Phase::done)
            return;
        const int status = kind == AiPostError::Kind::bodyTooLarge ? m_status : 0;
        close();
        m_deliver(std::nullopt, std::make_exception_ptr(AiPostError(kind, status, what)));
    }

    void close()
    {
        m_phase = Phase::done;
        m_timer.stop();
        if (m_reply)
            disconnect(m_reply, nullptr, this, nullptr);
        deleteLater(); // the client goes, with the reply and its connection
    }

    QNetworkAccessManager *m_nam;
    QNetworkReply *m_reply = nullptr;
    QTimer m_timer;
    Phase m_phase = Phase::head;
    int m_status = 0;
    QByteArray m_body;
    Deliver m_deliver;
};

// The attempts of one postWithRetry call.
struct RetryRun : std::enable_shared_from_this<RetryRun>
{
    AiChatHttp http;
    QUrl url;
    AiHeaders headers;
    QByteArray body;
    AiRetryTest retry;
    ResultPromise<AiHttpResponse> promise;
    int attempts = 0;

    void attempt()
    {
        ++attempts;
        auto self = shared_from_this();
        QFuture<AiHttpResponse> posted;
        try {
            posted = http.poster(url, headers, body, http.timeout);
        } catch (...) {
            promise.fail(std::current_exception());
            return;
        }
        posted.then(QCoreApplication::instance(), [self](QFuture<AiHttpResponse> done) {
            try {
                self->answered(done.result());
            } catch (...) {
                self->promise.fail(std::current_exception());
            }
        });
    }

    void answered(const AiHttpResponse &response)
    {
        static const int kDelaysMs[] = {800, 3000};
        const std::optional<bool> asked = retry ? retry(response) : std::nullopt;
        const bool again = asked.value_or(response.status == 502 || response.status == 503 || response.status == 504);
        if (attempts >= 3 || !again) {
            promise.finish(response);
            return;
        }
        auto self = shared_from_this();
        http.sleeper(std::chrono::milliseconds(kDelaysMs[attempts - 1]))
            .then(QCoreApplication::instance(), [self](QFuture<void>) { self->attempt(); });
    }
};

// The provider's message in a body: strict UTF-8, trimmed; a JSON object's error message.
std::optional<QString> providerMessage(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = QString(decoder(body)).trimmed();
    if (decoder.hasError() || text.isEmpty())
        return std::nullopt;
    if (const std::optional<aijson::Json> json = aijson::decode(text.toUtf8()); json && json->is_object()) {
        if (const aijson::Json *error = aijson::member(*json, "error"); error && error->is_object()) {
            if (auto message = aijson::stringMember(*error, "message"))
                return message->trimmed();
        }
        if (auto error = aijson::stringMember(*json, "error"))
            return error->trimmed();
        if (auto message = aijson::stringMember(*json, "message"))
            return message->trimmed();
    }
    return text;
}

} // namespace

AiChatPoster defaultChatPoster(const QSslConfiguration &tls)
{
    return [tls](const QUrl &url, const AiHeaders &headers, const QByteArray &body, std::chrono::milliseconds timeout) {
        ResultPromise<AiHttpResponse> promise;
        QFuture<AiHttpResponse> future = promise.future();
        auto *post = new ChatPost(
            timeout, [promise](std::optional<AiHttpResponse> response, std::exception_ptr failure) mutable {
                if (response)
                    promise.finish(std::move(*response));
                else
                    promise.fail(failure);
            });
        post->start(url, headers, body, tls);
        return future;
    };
}

AiChatSleeper defaultChatSleeper()
{
    return [](std::chrono::milliseconds delay) {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QFuture<void> future = promise->future();
        QTimer::singleShot(delay, Qt::PreciseTimer, QCoreApplication::instance(), [promise] { promise->finish(); });
        return future;
    };
}

QFuture<AiHttpResponse> postWithRetry(const AiChatHttp &http, const QUrl &url, const AiHeaders &headers,
                                      const QByteArray &body, AiRetryTest retry)
{
    auto run = std::make_shared<RetryRun>();
    run->http = http;
    run->url = url;
    run->headers = headers;
    run->body = body;
    run->retry = std::move(retry);
    QFuture<AiHttpResponse> future = run->promise.future();
    run->attempt();
    return future;
}

QString describeHttpFailure(const AiHttpResponse &response, const QStringList &hidden)
{
    constexpr qsizetype kMaxMessage = 240;
    const QString start = QStringLiteral("HTTP ") + QString::number(response.status);
    std::optional<QString> message = providerMessage(response.body);
    if (!message || message->isEmpty())
        return start;
    for (const QString &secret : hidden) {
        // Every secret is hidden, however short: a provider may echo a key back.
        if (!secret.trimmed().isEmpty())
            message->replace(secret.trimmed(), QStringLiteral("***"));
    }
    if (message->size() > kMaxMessage)
        *message = message->left(kMaxMessage) + QChar(0x2026);
    return start + QStringLiteral(" \u00b7 ") + *message;
}

} // namespace clinova
