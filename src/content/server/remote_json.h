#pragma once
#include <QFuture>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace clinova {

// The largest response body of the content server that is read: 32 MiB (a body of exactly this
// size is accepted).
inline constexpr qint64 kRemoteJsonMaxBodyBytes = 33554432;

// Why a bounded GET gave no object.
enum class RemoteJsonFailure {
    none,
    notHttps,         // the address is not an https address: nothing was sent
    connectTimeout,   // connection, TLS handshake and request not done within the time-out
    headTimeout,      // no response head within the time-out after the request was sent
    bodyTimeout,      // the body not read whole within the time-out after the head
    network,          // the connection failed: refused, TLS verification, dropped
    status,           // a status other than 200
    declaredTooLarge, // the declared length is above the cap
    bodyTooLarge,     // more bytes than the cap arrived
    notJson,          // the body is not UTF-8 JSON, or nested too deep
    notObject,        // the JSON root is not an object
};

// What one bounded GET brought: the object, or why there is none.
struct RemoteJsonOutcome
{
    std::optional<nlohmann::ordered_json> object;
    RemoteJsonFailure failure = RemoteJsonFailure::none;
    int status = 0; // the HTTP status, 0 when no response head arrived
    QString detail; // the network or decoder error text, for the log
};

// One bounded JSON GET (network/http_exchange.h), only to an https address:
// "accept: application/json", redirects never followed, no cookies, no cache, TLS verification
// on, sent once. Each phase gets `timeout`: connecting (TCP, TLS and the request sent), the
// response head, and the whole body read. Only status 200 goes on; a declared length or a body
// above kRemoteJsonMaxBodyBytes is refused as soon as it is seen; the body is decoded as UTF-8
// JSON on a worker thread and must be an object. Call on a thread with an event loop; never
// blocks it and never fails the future.
QFuture<RemoteJsonOutcome> fetchRemoteJsonOutcome(const QUrl &uri, std::chrono::milliseconds timeout,
                                                  const QSslConfiguration &tls);

// The object that fetchRemoteJsonOutcome brought, or nothing on any failure, trusting `tls`.
QFuture<std::optional<nlohmann::ordered_json>> getRemoteJson(const QUrl &uri, std::chrono::milliseconds timeout,
                                                             const QSslConfiguration &tls);

// The same with the content server's TLS configuration (contentServerTlsConfiguration()).
QFuture<std::optional<nlohmann::ordered_json>> getRemoteJson(const QUrl &uri, std::chrono::milliseconds timeout);

} // namespace clinova
