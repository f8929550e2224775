/*
 * Performs one bounded HTTPS GET and turns its body into a JSON object or a named failure. The
 * public functions create a promise and hand fetch a callback that finishes it; fetch checks the
 * address, runs the exchange and passes a good body to the decoder pool. Each path through fetch
 * logs its outcome and then delivers it, so the callback may run before fetch returns, in the
 * exchange's callback or on a worker thread.
 */
#include "content/server/remote_json.h"

#include "base/result_promise.h"
#include "content/parsing/json_decode.h"
#include "content/server/content_download_worker.h"
#include "content/server/content_server_tls.h"
#include "network/http_exchange.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace clinova {
namespace {

// With the warning threshold, the info lines written by log() stay silent until a logging rule
// enables them for this category.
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
    // fetch asks the exchange for status 200 only, so a body that gets here had that status.
    outcome.status = 200;
    // The future of the worker run is discarded, so an exception leaving this function would be
    // lost there and the caller's promise would never be finished.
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

// The failure of a GET that brought no body.
RemoteJsonFailure failureOf(HttpExchangeFailure failure)
{
    // There is no default label, so a compiler can warn when an enumerator is added; the return
    // after the switch serves values outside the enumeration.
    switch (failure) {
    case HttpExchangeFailure::none:
        return RemoteJsonFailure::none;
    case HttpExchangeFailure::connectTimeout:
        return RemoteJsonFailure::connectTimeout;
    case HttpExchangeFailure::headTimeout:
        return RemoteJsonFailure::headTimeout;
    case HttpExchangeFailure::bodyTimeout:
        return RemoteJsonFailure::bodyTimeout;
    case HttpExchangeFailure::network:
        return RemoteJsonFailure::network;
    case HttpExchangeFailure::unexpectedStatus:
        return RemoteJsonFailure::status;
    case HttpExchangeFailure::declaredTooLarge:
        return RemoteJsonFailure::declaredTooLarge;
    case HttpExchangeFailure::bodyTooLarge:
        return RemoteJsonFailure::bodyTooLarge;
    }
    return RemoteJsonFailure::network;
}

// One GET: the exchange, then the decode of its body off the caller's thread.
void fetch(const QUrl &uri, std::chrono::milliseconds timeout, const QSslConfiguration &tls, Deliver deliver)
{
    if (uri.scheme() != QLatin1String("https") || uri.host().isEmpty()) {
        RemoteJsonOutcome outcome;
        outcome.failure = RemoteJsonFailure::notHttps;
        outcome.detail = uri.toString();
        log(outcome);
        deliver(std::move(outcome));
        return;
    }
    HttpExchangeRequest request;
    request.url = uri;
    request.headers = {{"accept", "application/json"}};
    request.tls = tls;
    request.maxBodyBytes = kRemoteJsonMaxBodyBytes;
    request.timeout = timeout;
    request.timeConnecting = true;
    request.onlyStatus = 200;
    runHttpExchange(request, [deliver = std::move(deliver)](HttpExchangeOutcome exchanged) {
        // A failed exchange has nothing to decode, so it is delivered right here without a trip to
        // the worker.
        if (exchanged.failure != HttpExchangeFailure::none) {
            RemoteJsonOutcome outcome;
            outcome.failure = failureOf(exchanged.failure);
            outcome.status = exchanged.status;
            outcome.detail = exchanged.detail;
            log(outcome);
            deliver(std::move(outcome));
            return;
        }
        // The decode of up to 32 MiB runs off the caller's thread.
        (void)QtConcurrent::run(remoteJsonDecoder(), [deliver, body = std::move(exchanged.body)] {
            // This lambda owns the moved body and its own copy of deliver, so it does not depend
            // on the exchange callback still existing.
            RemoteJsonOutcome outcome = decodeBody(body);
            log(outcome);
            deliver(std::move(outcome));
        });
    });
}

} // namespace

QFuture<RemoteJsonOutcome> fetchRemoteJsonOutcome(const QUrl &uri, std::chrono::milliseconds timeout,
                                                  const QSslConfiguration &tls)
{
    ResultPromise<RemoteJsonOutcome> promise;
    // Taken before fetch starts, because a refused address delivers its outcome before fetch
    // returns.
    QFuture<RemoteJsonOutcome> future = promise.future();
    fetch(uri, timeout, tls, [promise](RemoteJsonOutcome outcome) mutable { promise.finish(std::move(outcome)); });
    return future;
}

QFuture<std::optional<nlohmann::ordered_json>> getRemoteJson(const QUrl &uri, std::chrono::milliseconds timeout,
                                                             const QSslConfiguration &tls)
{
    ResultPromise<std::optional<Json>> promise;
    QFuture<std::optional<Json>> future = promise.future();
    // decodeBody sets `object` only on success, so each failure arrives here as an empty optional
    // and its reason is left to the log.
    fetch(uri, timeout, tls,
          [promise](RemoteJsonOutcome outcome) mutable { promise.finish(std::move(outcome.object)); });
    return future;
}

QFuture<std::optional<nlohmann::ordered_json>> getRemoteJson(const QUrl &uri, std::chrono::milliseconds timeout)
{
    return getRemoteJson(uri, timeout, contentServerTlsConfiguration());
}

} // namespace clinova
