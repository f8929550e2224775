#pragma once
#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace clinova {

// The largest reply body of a language model or the proxy that is read: 8 MiB (exactly this size
// is accepted). More is a provider failure.
inline constexpr qint64 kAiMaxBodyBytes = 8 * 1024 * 1024;

// One HTTP answer: the status and the whole body.
struct AiHttpResponse
{
    int status = 0;
    QByteArray body{};
};

// A post that brought no answer: it timed out, the connection failed (refused, TLS verification,
// dropped), or the body was larger than kAiMaxBodyBytes. The text never holds a header value.
class AiPostError : public std::runtime_error
{
public:
    enum class Kind {
        timeout,
        network,
        bodyTooLarge
    };
    AiPostError(Kind kind, int status, const std::string &what)
        : std::runtime_error(what),
          m_kind(kind),
          m_status(status)
    {}
    Kind kind() const { return m_kind; }
    int status() const { return m_status; } // the status of a body too large, else 0

private:
    Kind m_kind;
    int m_status;
};

using AiHeaders = QList<QPair<QByteArray, QByteArray>>;

// Posts `body` to `url` with `headers`; gives the answer of any status, or fails with AiPostError.
// The time-out applies to the response head and again to reading the body.
using AiChatPoster = std::function<QFuture<AiHttpResponse>(const QUrl &url, const AiHeaders &headers,
                                                           const QByteArray &body, std::chrono::milliseconds timeout)>;
// Completes after the given time.
using AiChatSleeper = std::function<QFuture<void>(std::chrono::milliseconds)>;
// Whether to post again after this answer; none: retry on 502, 503 and 504.
using AiRetryTest = std::function<std::optional<bool>(const AiHttpResponse &)>;

// The poster of every chat call: one bounded exchange (network/http_exchange.h) per post, with
// `tls`'s CA certificates; the body is sent as UTF-8 and a content type without a charset gets
// "; charset=utf-8"; a declared or read body above kAiMaxBodyBytes ends the call. Never logs a
// header or the body.
AiChatPoster defaultChatPoster(const QSslConfiguration &tls = QSslConfiguration::defaultConfiguration());
// A single-shot timer on the event loop.
AiChatSleeper defaultChatSleeper();

// How a transport posts: its poster, its waits between attempts and its time-outs per phase.
struct AiChatHttp
{
    AiChatPoster poster = defaultChatPoster();
    AiChatSleeper sleeper = defaultChatSleeper();
    std::chrono::milliseconds timeout{60000};
    // A query expansion posts once and waits less.
    std::chrono::milliseconds expansionTimeout{20000};
};

// Up to three attempts: after an answer that `retry` (or, without an answer from it, a status of
// 502, 503 or 504) asks to repeat, waits 800 ms after the first and 3 s after the second attempt;
// the third answer is given whatever its status. A posting error ends the call at once.
QFuture<AiHttpResponse> postWithRetry(const AiChatHttp &http, const QUrl &url, const AiHeaders &headers,
                                      const QByteArray &body, AiRetryTest retry = {});

// "HTTP <status>", then " · " and the provider's message (the "error" or "message" of a JSON body,
// else the whole trimmed body) when there is one: cut to 240 code units and "…", and with every
// occurrence of each non-blank text of `hidden` replaced by "***".
QString describeHttpFailure(const AiHttpResponse &response, const QStringList &hidden = {});

} // namespace clinova
