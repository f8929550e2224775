/*
 * Sends chat turns and query expansions to the application's proxy, which is told who is calling
 * by a client id and secret. Both calls build their body and address first, then go through
 * withCredential, which asks the credential source and either continues with the post or reports
 * that there is none. send retries and maps statuses to AiChatException, but passes on errors of
 * the credential source and most posting errors as they are. expandQuery turns each of these
 * problems into an empty list.
 */
#include "ai/transport/proxy_chat_transport.h"

#include "ai/models/ai_json.h"
#include "ai/wire/ai_chat_exception.h"
#include "base/result_promise.h"

#include "clinova_config.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace clinova {

namespace {

using aijson::Json;
using Error = AiChatException;

// The body decoded as UTF-8 with malformed sequences replaced, then as JSON.
std::optional<Json> decodedBody(const QByteArray &body)
{
    // Lenient on purpose of reading the rest: one malformed byte becomes a replacement character
    // and the JSON around it still parses.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return aijson::decode(QString(decoder(body)).toUtf8());
}

// The proxy's "error" code of a body, or none.
std::optional<QString> proxyErrorCode(const QByteArray &body)
{
    const std::optional<Json> json = decodedBody(body);
    return json ? aijson::stringMember(*json, "error") : std::nullopt;
}

AiHeaders clientHeaders(const AiClientCredential &credential)
{
    return {{"Content-Type", "application/json"},
            {"X-AI-Client-Id", credential.id.toUtf8()},
            {"X-AI-Client-Secret", credential.secret.toUtf8()}};
}

// Runs `next` with the checked credential, or fails `promise` as the source failed, or with
// `noCredential` when there is none.
template <typename T, typename Next>
void withCredential(const ProxyChatTransport::CredentialSource &source, ResultPromise<T> promise, Next next,
                    std::function<void(ResultPromise<T> &)> noCredential)
{
    QFuture<QPair<std::optional<QString>, std::optional<QString>>> asked;
    // The source may throw at once or return a failing future; this handler covers the first and
    // the one in the continuation the second.
    try {
        // An empty source function is treated as one that has no credential, so it ends in
        // noCredential and not in an error.
        asked = source ? source() : QtFuture::makeReadyFuture(QPair<std::optional<QString>, std::optional<QString>>());
    } catch (...) {
        promise.fail(std::current_exception());
        return;
    }
    asked.then(
        QCoreApplication::instance(),
        [promise, next, noCredential](QFuture<QPair<std::optional<QString>, std::optional<QString>>> done) mutable {
            std::optional<AiClientCredential> credential;
            try {
                const auto pair = done.result();
                // Runs inside the try, so an exception from the parsing fails the promise too; a
                // pair that gives no credential is handled below.
                credential = AiClientCredential::tryParse(pair.first, pair.second);
            } catch (...) {
                promise.fail(std::current_exception());
                return;
            }
            if (!credential) {
                noCredential(promise);
                return;
            }
            // From here on `next` has to finish or fail the promise; nothing after it does.
            next(*credential, promise);
        });
}

} // namespace

ProxyChatTransport::ProxyChatTransport(QString origin, CredentialSource credentials, AiChatHttp http)
    : m_origin(std::move(origin)),
      m_credentials(std::move(credentials)),
      m_http(std::move(http))
{}

std::optional<QUrl> ProxyChatTransport::endpoint(const QString &origin, const QString &path)
{
    // Strict mode makes a malformed origin invalid where the default mode would try to correct it.
    const QUrl url(origin.trimmed(), QUrl::StrictMode);
    // The client secret travels in a header, so only https is accepted. User info, a query or a
    // fragment are refused as well: an origin may carry no more than a host, a port and a path.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (path.trimmed().isEmpty())
        return std::nullopt;
    // Trailing slashes are dropped so that the join has exactly one: an own path of "/base/" with
    // "/api/ai/chat" gives "/base/api/ai/chat", and a bare "/" becomes empty.
    QString own = url.path();
    while (own.endsWith(QLatin1Char('/')))
        own.chop(1);
    QUrl result = url;
    result.setPath(own + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path));
    return result;
}

ProxyChatTransport::CredentialSource ProxyChatTransport::buildCredentialSource()
{
    return [] {
        const QString id = QStringLiteral(CLINOVA_AI_PROXY_CLIENT_ID);
        const QString secret = QStringLiteral(CLINOVA_AI_PROXY_CLIENT_SECRET);
        using Pair = QPair<std::optional<QString>, std::optional<QString>>;
        // Half a credential counts as none: if either text is empty, an empty pair is given, which
        // send reports as not entitled.
        if (id.isEmpty() || secret.isEmpty())
            return QtFuture::makeReadyFuture(Pair());
        return QtFuture::makeReadyFuture(Pair(id, secret));
    };
}

QFuture<AiChatResponse> ProxyChatTransport::send(const AiChatRequest &request)
{
    ResultPromise<AiChatResponse> promise;
    QFuture<AiChatResponse> future = promise.future();
    // Encoded now, because the request is only borrowed and the post starts in a later callback.
    const QByteArray body = aiprotocol::encodeConversation(request);
    // Worked out here but judged only once there is a credential, so without a credential the turn
    // fails as not entitled even if the origin is unusable too.
    const std::optional<QUrl> url = endpoint(m_origin, QStringLiteral("/api/ai/chat"));
    const AiChatHttp http = m_http;
    withCredential<AiChatResponse>(
        m_credentials, promise,
        [url, body, http](const AiClientCredential &credential, ResultPromise<AiChatResponse> &promise) {
            if (!url) {
                promise.fail(std::make_exception_ptr(Error(Error::proxyUnavailable)));
                return;
            }
            // Always gives a definite answer, so the default rule of postWithRetry never applies.
            // A 502 whose code is "parse_error" is not repeated; a 502 without a code is, since no
            // value differs from that text.
            const auto retry = [](const AiHttpResponse &response) -> std::optional<bool> {
                const bool busy = response.status == 502 || response.status == 503 || response.status == 504;
                return busy && proxyErrorCode(response.body) != QLatin1String("parse_error");
            };
            // The client secret is hidden in every detail, as the key is on the direct road.
            const QString secret = credential.secret;
            postWithRetry(http, *url, clientHeaders(credential), body, retry)
                .then(QCoreApplication::instance(), [promise, secret](QFuture<AiHttpResponse> done) mutable {
                    try {
                        AiHttpResponse response;
                        try {
                            response = done.result();
                        } catch (const AiPostError &error) {
                            // Time-outs and connection failures go on to the caller as
                            // AiPostError, unlike on the direct road, where they become
                            // AiChatException.
                            if (error.kind() != AiPostError::Kind::bodyTooLarge)
                                throw;
                            throw Error(Error::providerError,
                                        describeHttpFailure(AiHttpResponse{error.status(), {}})
                                            + QStringLiteral(" \u00b7 reply larger than 8 MiB"));
                        }
                        // Captures the response by reference, so it may be used only within this
                        // block; it is evaluated just for the statuses that need a text.
                        const auto detail = [&] { return describeHttpFailure(response, {secret}); };
                        switch (response.status) {
                        case 200: {
                            const std::optional<Json> json = decodedBody(response.body);
                            // Anything but a JSON object, an array for instance, is refused before
                            // the model's reply is parsed.
                            if (!json || !json->is_object())
                                throw Error(Error::unparsableReply);
                            // parseModelJson takes text, so the checked object is written out
                            // again. The proxy's body is the reply itself, without the provider
                            // envelope the direct road has to unpack.
                            promise.finish(aiprotocol::parseModelJson(QString::fromUtf8(aijson::dump(*json))));
                            return;
                        }
                        // Here these statuses refuse the application's client credential, not a
                        // key of the user, hence a different error from the direct road.
                        case 401:
                        case 403:
                            throw Error(Error::notEntitled);
                        case 402:
                            throw Error(Error::noCredit, detail());
                        // A missing endpoint is reported like an unusable origin.
                        case 404:
                            throw Error(Error::proxyUnavailable);
                        case 429:
                            throw Error(Error::rateLimited);
                        // Two meanings share this status: with "parse_error" the reply could not
                        // be read, and the retry test has let it through at the first attempt;
                        // otherwise the provider stayed busy for all three.
                        case 502:
                            if (proxyErrorCode(response.body) == QLatin1String("parse_error"))
                                throw Error(Error::unparsableReply);
                            throw Error(Error::providerBusy, detail());
                        case 503:
                        case 504:
                            throw Error(Error::providerBusy, detail());
                        default:
                            throw Error(Error::providerError, detail());
                        }
                    } catch (...) {
                        promise.fail(std::current_exception());
                    }
                });
        },
        [](ResultPromise<AiChatResponse> &promise) {
            // Reached when the source gave no usable pair; nothing has been posted.
            promise.fail(std::make_exception_ptr(Error(Error::notEntitled)));
        });
    return future;
}

QFuture<QStringList> ProxyChatTransport::expandQuery(const QString &lang, const QString &question)
{
    ResultPromise<QStringList> promise;
    QFuture<QStringList> future = promise.future();
    const std::optional<QUrl> url = endpoint(m_origin, QStringLiteral("/api/ai/expand"));
    // Checked before the credential is asked for, unlike in send, so the callback below may
    // dereference the address without a test.
    if (!url) {
        promise.finish({});
        return future;
    }
    Json json = Json::object();
    json["lang"] = aijson::text(lang);
    json["question"] = aijson::text(question);
    const QByteArray body = aijson::dump(json);
    const AiChatHttp http = m_http;
    // A failing credential source gives no terms, as every other problem does.
    ResultPromise<QStringList> inner;
    // Attached before the credential is requested. withCredential fails `inner` when the source
    // fails, and this step turns that into an empty list, so the caller's future is never failed
    // by it.
    inner.future().then(QCoreApplication::instance(), [promise](QFuture<QStringList> done) mutable {
        QStringList terms;
        try {
            terms = done.result();
        } catch (...) {
            terms.clear();
        }
        promise.finish(terms);
    });
    withCredential<QStringList>(
        m_credentials, inner,
        [url, body, http](const AiClientCredential &credential, ResultPromise<QStringList> &inner) {
            QFuture<AiHttpResponse> posted;
            try {
                // One post without retries, under the shorter expansion time-out.
                posted = http.poster(*url, clientHeaders(credential), body, http.expansionTimeout);
            } catch (...) {
                inner.finish({});
                return;
            }
            posted.then(QCoreApplication::instance(), [inner](QFuture<AiHttpResponse> done) mutable {
                QStringList terms;
                try {
                    const AiHttpResponse response = done.result();
                    // A status other than 200 is handled like an unreadable body: no JSON, hence
                    // no terms.
                    const std::optional<Json> json = response.status == 200 ? decodedBody(response.body) : std::nullopt;
                    if (json && json->is_object())
                        terms = aiprotocol::parseExpansionJson(QString::fromUtf8(aijson::dump(*json)));
                } catch (...) {
                    terms.clear();
                }
                // Completes the inner promise, whose continuation above then finishes the one the
                // caller holds.
                inner.finish(terms);
            });
        },
        [](ResultPromise<QStringList> &inner) { inner.finish({}); });
    return future;
}

} // namespace clinova
