/*
 * Posts a chat request over HTTP, repeats it while the answer says the other side is busy, and
 * turns a failing answer into a short text. postWithRetry copies its arguments into a shared
 * RetryRun, whose attempt and answered steps lead to each other through future callbacks until an
 * answer is accepted or a failure ends the run. Posting and waiting go through the two functions
 * held in AiChatHttp, and the defaults built here wrap one bounded exchange and one timer. An
 * answer of whatever status finishes the future; having no answer is an exception carried by it.
 */
#include "ai/transport/ai_chat_http.h"

#include "ai/models/ai_json.h"
#include "base/future_steps.h"
#include "base/result_promise.h"
#include "network/http_exchange.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace clinova {

namespace {

// Why a post brought no answer, without a header value.
AiPostError postError(const HttpExchangeOutcome &outcome)
{
    using Kind = AiPostError::Kind;
    switch (outcome.failure) {
    case HttpExchangeFailure::connectTimeout:
    case HttpExchangeFailure::headTimeout:
        return AiPostError(Kind::timeout, 0, "no response head in time");
    case HttpExchangeFailure::bodyTimeout:
        return AiPostError(Kind::timeout, 0, "body not read in time");
    case HttpExchangeFailure::declaredTooLarge:
        // The response head has arrived in both size cases, so its status is passed on; the other
        // failures carry 0.
        return AiPostError(Kind::bodyTooLarge, outcome.status, "declared body larger than 8 MiB");
    case HttpExchangeFailure::bodyTooLarge:
        return AiPostError(Kind::bodyTooLarge, outcome.status, "body larger than 8 MiB");
    case HttpExchangeFailure::none:
    case HttpExchangeFailure::unexpectedStatus: // every status is an answer here
    case HttpExchangeFailure::network:
        break;
    }
    return AiPostError(Kind::network, 0, "connection failed or closed before the response");
}

// The attempts of one postWithRetry call. A post or a wait that ends without a result (cancelled,
// its promise dropped) cancels the run; a failing one fails it.
struct RetryRun : std::enable_shared_from_this<RetryRun>
{
    // The run keeps copies of the call's arguments, because posts and waits go on after
    // postWithRetry has returned.
    AiChatHttp http;
    QUrl url;
    AiHeaders headers;
    QByteArray body;
    AiRetryTest retry;
    ResultPromise<AiHttpResponse> promise;
    // Counts posts already started: it is 1 while the first answer is handled, which is why the
    // delay index is attempts - 1.
    int attempts = 0;

    void attempt()
    {
        ++attempts;
        // The callbacks hold this pointer, and after postWithRetry returns nothing else owns the
        // run; without it the run would be destroyed while a post is pending.
        auto self = shared_from_this();
        QFuture<AiHttpResponse> posted;
        // A poster may throw instead of returning a failed future; either way the run fails
        // without another attempt.
        try {
            posted = http.poster(url, headers, body, http.timeout);
        } catch (...) {
            promise.fail(std::current_exception());
            return;
        }
        whenDone(
            posted, [self](const AiHttpResponse &response) { self->answered(response); },
            [self](std::exception_ptr failure) { self->stop(failure); });
    }

    void answered(const AiHttpResponse &response)
    {
        // Attempt 1 is followed by 800 ms and attempt 2 by 3000 ms. At attempt 3 the check below
        // returns first, so the index never goes past 1.
        static const int kDelaysMs[] = {800, 3000};
        // An empty test and a test that gives no opinion both fall back to the status; a definite
        // false stops the repeats even on a 503.
        const std::optional<bool> asked = retry ? retry(response) : std::nullopt;
        const bool again = asked.value_or(response.status == 502 || response.status == 503 || response.status == 504);
        if (attempts >= 3 || !again) {
            promise.finish(response);
            return;
        }
        auto self = shared_from_this();
        whenDone(
            http.sleeper(std::chrono::milliseconds(kDelaysMs[attempts - 1])), [self] { self->attempt(); },
            [self](std::exception_ptr failure) { self->stop(failure); });
    }

    void stop(std::exception_ptr failure)
    {
        // Rethrown only to learn its type: a cancellation has to reach the caller as a cancelled
        // future, not as an error.
        try {
            std::rethrow_exception(failure);
        } catch (const FutureCanceled &) {
            promise.cancel();
        } catch (...) {
            promise.fail(failure);
        }
    }
};

// The provider's message in a body: strict UTF-8, trimmed; a JSON object's error message.
std::optional<QString> providerMessage(const QByteArray &body)
{
    // Stateless makes a sequence cut off at the end an error. The decoder works only when its
    // result is converted, so the QString must be built before hasError is asked.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = QString(decoder(body)).trimmed();
    if (decoder.hasError() || text.isEmpty())
        return std::nullopt;
    // The nested form wins, then a plain "error" text, then a top-level "message":
    // {"error":{"message":"bad model"}} gives "bad model". An "error" object without a message
    // falls through to the later forms.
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
    // The TLS configuration is captured by value, so the poster can be kept and called long after
    // this function returned.
    return [tls](const QUrl &url, const AiHeaders &headers, const QByteArray &body, std::chrono::milliseconds timeout) {
        HttpExchangeRequest request;
        request.url = url;
        request.body = body;
        request.tls = tls;
        request.maxBodyBytes = kAiMaxBodyBytes;
        request.timeout = timeout;
        for (const auto &[name, value] : headers) {
            // The body is UTF-8 text, and the content type says so.
            const bool typeWithoutCharset =
                name.compare("Content-Type", Qt::CaseInsensitive) == 0 && !value.contains("charset");
            // "application/json" goes out as "application/json; charset=utf-8"; a type that names
            // a charset and all other headers pass unchanged.
            request.headers.append(qMakePair(name, typeWithoutCharset ? value + "; charset=utf-8" : value));
        }
        ResultPromise<AiHttpResponse> promise;
        QFuture<AiHttpResponse> future = promise.future();
        runHttpExchange(request, [promise](HttpExchangeOutcome outcome) mutable {
            if (outcome.failure == HttpExchangeFailure::none)
                promise.finish(AiHttpResponse{outcome.status, std::move(outcome.body)});
            else
                promise.fail(std::make_exception_ptr(postError(outcome)));
        });
        return future;
    };
}

AiChatSleeper defaultChatSleeper()
{
    return [](std::chrono::milliseconds delay) {
        // QPromise can only be moved, so a shared pointer lets the timer callback be copied. If
        // the timer is dropped before it fires, the promise is destroyed unfinished, which cancels
        // the future instead of leaving it pending.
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
    // Taken before the first attempt, which may already fail the promise within the call.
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
    // Masking must come before the cut below: a secret lying across the 240th unit would otherwise
    // lose its end, no longer match, and leave its beginning in the text.
    for (const QString &secret : hidden) {
        // Every secret is hidden, however short: a provider may echo a key back.
        if (!secret.trimmed().isEmpty())
            message->replace(secret.trimmed(), QStringLiteral("***"));
    }
    // A message of 300 units becomes 240 plus the ellipsis; one of exactly 240 stays whole.
    if (message->size() > kMaxMessage)
        *message = message->left(kMaxMessage) + QChar(0x2026);
    return start + QStringLiteral(" \u00b7 ") + *message;
}

} // namespace clinova
