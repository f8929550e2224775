#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace clinova {

// One bounded HTTP request: a GET, or a POST when `body` is set.
struct HttpExchangeRequest
{
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body; // a POST's body, sent as it is
    // TLS settings of an https address; peer verification is on whatever they say.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The largest body that is read, in decoded bytes for a gzip-encoded one (a body of exactly
    // this size is accepted).
    qint64 maxBodyBytes = 0;
    // The time-out of each phase: the response head (counted from the start, unless connecting is a
    // phase of its own) and the whole body read after it.
    std::chrono::milliseconds timeout{60000};
    // Connecting (TCP, TLS and the request sent) as a phase of its own, with its own time-out.
    bool timeConnecting = false;
    // When set, an answer of any other status ends the exchange at its head, unread.
    std::optional<int> onlyStatus;
};

// Why an exchange brought no answer.
enum class HttpExchangeFailure {
    none,
    connectTimeout,   // not connected and the request not sent in time (timeConnecting only)
    headTimeout,      // no response head in time
    bodyTimeout,      // the body not read whole in time after the head
    network,          // the connection failed: refused, TLS verification, dropped (also in the
                      // body); or the body's encoding is broken or was not asked for
    unexpectedStatus, // a status other than onlyStatus
    declaredTooLarge, // the declared length is above maxBodyBytes
    bodyTooLarge,     // more bytes than maxBodyBytes arrived
};

// What one exchange brought: the status with the whole body, or why there is no answer.
struct HttpExchangeOutcome
{
    HttpExchangeFailure failure = HttpExchangeFailure::none;
    int status = 0;  // 0 when no response head arrived
    QByteArray body; // the whole body; empty on a failure
    QString detail;  // for the log; never a header value or the body
};

using HttpExchangeDelivery = std::function<void(HttpExchangeOutcome)>;

// Runs one exchange with a client of its own, closed (its connections dropped) on every path:
// redirects never followed (a redirect is an answer like any other), no cookies, no cache,
// HTTP/1.1 only, TLS peer verification always on, each time-out on time (a precise timer). The
// body may come gzip-encoded ("Accept-Encoding: gzip" is sent) and is decoded as it arrives; a
// broken gzip body fails as a network failure. A declared length (of a body not encoded) or a
// body above maxBodyBytes ends it as soon as it is seen, and Qt holds at most 1 MiB of the body
// ahead of the reads, however slowly the calling thread reads. A connection
// closed before the answer fails the exchange as dropped (the caller's retry decides what comes
// next): a POST is never sent twice; a GET that Qt sends again on its own is ended there, its
// repeat's answer unread. An error status (4xx, 5xx) is an answer, but a connection dropped in
// any body is not. Delivers exactly once, on the calling thread, which needs an event loop; never
// blocks it.
void runHttpExchange(const HttpExchangeRequest &request, HttpExchangeDelivery deliver);

} // namespace clinova
