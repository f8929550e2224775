/*
 * Talks to a language-model provider with the user's own key. buildCall turns a system and a user
 * text into the address, headers and JSON body of the configured kind, and extractText reads the
 * reply text out of that kind's answer, so the two switches must be kept in step. send posts with
 * retries and maps each failure to an AiChatException, while expandQuery posts once and answers
 * each problem with an empty list. The object is copied into the callbacks, so a turn can finish
 * after the transport is gone.
 */
#include "ai/transport/direct_provider_transport.h"

#include "ai/models/ai_json.h"
#include "ai/wire/ai_chat_exception.h"
#include "base/result_promise.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace clinova {

namespace {

using aijson::Json;
using Error = AiChatException;

Json textPart(const QString &text)
{
    Json part = Json::object();
    part["text"] = aijson::text(text);
    return part;
}

Json roleMessage(const char *role, const QString &content)
{
    Json message = Json::object();
    message["role"] = role;
    message["content"] = aijson::text(content);
    return message;
}

// The texts of the list's objects that carry a string "text", joined without separator.
QString joinedTexts(const Json *list)
{
    // A missing list and one that is not an array both give an empty text, which extractText
    // treats as no reply.
    QString text;
    if (!list || !list->is_array())
        return text;
    // Entries without a text are skipped: [{"text":"ab"},{"id":1},{"text":"c"}] gives "abc".
    for (const Json &part : *list) {
        if (auto partText = aijson::stringMember(part, "text"))
            text += *partText;
    }
    return text;
}

} // namespace

DirectProviderTransport::DirectProviderTransport(AiProviderConfig config, QString apiKey, AiChatHttp http)
    : m_config(std::move(config)),
      m_apiKey(std::move(apiKey)),
      m_http(std::move(http))
{}

DirectProviderTransport::Call DirectProviderTransport::buildCall(const QString &systemText,
                                                                 const QString &userText) const
{
    const QString base = m_config.effectiveBaseUrl();
    const QString model = m_config.effectiveModel();
    // Trimmed so that blanks or a line break around a pasted key do not end up in the header
    // value.
    const QByteArray key = m_apiKey.trimmed().toUtf8();
    Json body = Json::object();
    Call call;
    // Common to all kinds; the key is added per kind, because each expects it under a different
    // header name.
    call.headers = {{"Content-Type", "application/json"}};
    switch (m_config.kind) {
    case AiProviderKind::openAiCompatible:
    case AiProviderKind::openRouter: {
        call.url = QUrl(base + QStringLiteral("/chat/completions"));
        call.headers.append({QByteArray("Authorization"), "Bearer " + key});
        body["model"] = aijson::text(model);
        body["temperature"] = 0;
        // Routing preferences only OpenRouter understands: they limit the request to providers
        // that do not collect data and keep none of it. Another compatible server is not sent the
        // field.
        if (m_config.kind == AiProviderKind::openRouter) {
            Json provider = Json::object();
            provider["data_collection"] = "deny";
            provider["zdr"] = true;
            body["provider"] = std::move(provider);
        }
        body["messages"] = Json::array({roleMessage("system", systemText), roleMessage("user", userText)});
        break;
    }
    case AiProviderKind::gemini: {
        // The model name is one path segment: a "/" or "?" in it cannot reach another address.
        call.url = QUrl(base + QStringLiteral("/models/") + QString::fromLatin1(QUrl::toPercentEncoding(model))
                        + QStringLiteral(":generateContent"));
        call.headers.append({QByteArray("x-goog-api-key"), key});
        // Gemini takes the system text in an object of its own rather than as a message, and the
        // model only in the address, so the body names no model.
        Json system = Json::object();
        system["parts"] = Json::array({textPart(systemText)});
        body["systemInstruction"] = std::move(system);
        Json content = Json::object();
        content["role"] = "user";
        content["parts"] = Json::array({textPart(userText)});
        body["contents"] = Json::array({std::move(content)});
        Json generation = Json::object();
        generation["temperature"] = 0;
        generation["maxOutputTokens"] = 4096;
        body["generationConfig"] = std::move(generation);
        break;
    }
    case AiProviderKind::anthropic:
        call.url = QUrl(base + QStringLiteral("/messages"));
        call.headers.append({QByteArray("x-api-key"), key});
        // Anthropic's API requires the version header, and likewise a max_tokens value in the
        // body.
        call.headers.append({QByteArray("anthropic-version"), QByteArray("2023-06-01")});
        body["model"] = aijson::text(model);
        body["max_tokens"] = 2048;
        body["temperature"] = 0;
        // The system text is a top-level member here; the messages list holds only the user's
        // turn.
        body["system"] = aijson::text(systemText);
        body["messages"] = Json::array({roleMessage("user", userText)});
        break;
    }
    // The body is complete only now, after the switch has added the members of the kind.
    call.body = aijson::dump(body);
    return call;
}

QString DirectProviderTransport::extractText(const QByteArray &body) const
{
    QStringDecoder decoder(QStringDecoder::Utf8); // malformed sequences replaced
    // Re-encoding the decoded text gives the parser valid UTF-8, so a single bad byte costs one
    // replacement character and not the whole reply.
    const std::optional<Json> json = aijson::decode(QString(decoder(body)).toUtf8());
    if (!json || !json->is_object())
        throw Error(Error::unparsableReply);
    switch (m_config.kind) {
    case AiProviderKind::gemini: {
        // Only the first candidate counts; its text parts are joined. A candidate without content
        // or with no text ends in the throw at the bottom.
        const Json *candidates = aijson::member(*json, "candidates");
        if (candidates && candidates->is_array() && !candidates->empty()) {
            const Json *content = aijson::member(candidates->front(), "content");
            const QString text = content ? joinedTexts(aijson::member(*content, "parts")) : QString();
            if (!text.isEmpty())
                return text;
        }
        break;
    }
    case AiProviderKind::anthropic: {
        const QString text = joinedTexts(aijson::member(*json, "content"));
        if (!text.isEmpty())
            return text;
        break;
    }
    case AiProviderKind::openAiCompatible:
    case AiProviderKind::openRouter: {
        const Json *choices = aijson::member(*json, "choices");
        if (choices && choices->is_array() && !choices->empty()) {
            const Json *message = aijson::member(choices->front(), "message");
            // A content that is not a string, such as null, gives no value and ends in the throw
            // below. An empty string is returned as it is, unlike in the two cases above.
            if (auto content = message ? aijson::stringMember(*message, "content") : std::nullopt)
                return *content;
        }
        break;
    }
    }
    // Reached by the break of each kind when the JSON is an object but holds no reply text where
    // that kind puts it.
    throw Error(Error::unparsableReply);
}

QFuture<AiChatResponse> DirectProviderTransport::send(const AiChatRequest &request)
{
    ResultPromise<AiChatResponse> promise;
    QFuture<AiChatResponse> future = promise.future();
    // Both checks come before anything is built or posted, and they fail the future instead of
    // throwing, so callers have one place to look for errors.
    if (m_apiKey.trimmed().isEmpty()) {
        promise.fail(std::make_exception_ptr(Error(Error::missingKey)));
        return future;
    }
    if (!m_config.hasUsableBaseUrl()) {
        promise.fail(std::make_exception_ptr(Error(Error::badBaseUrl)));
        return future;
    }
    const Call call = buildCall(aiprotocol::buildSystemPrompt(request.language),
                                QString::fromUtf8(aiprotocol::encodeConversation(request)));
    const DirectProviderTransport self = *this; // the turn outlives nothing of the caller's
    // Gives the provider's name, the model and the HTTP text, parted by middle dots. The key is
    // passed as a text to hide, in case the provider repeats it in its message.
    const auto detail = [self](const AiHttpResponse &response) {
        return aiProviderDisplayName(self.m_config.kind) + QStringLiteral(" \u00b7 ") + self.m_config.effectiveModel()
            + QStringLiteral(" \u00b7 ") + describeHttpFailure(response, {self.m_apiKey});
    };
    // No retry test is given, so 502, 503 and 504 are repeated by default. The continuation takes
    // the future itself, so it also runs after a failed post.
    postWithRetry(m_http, call.url, call.headers, call.body)
        .then(QCoreApplication::instance(), [promise, self, detail](QFuture<AiHttpResponse> done) mutable {
            // The outer try collects everything thrown below, including by the inner handler and
            // by the parsing of the reply, and hands it to the promise; an exception that left the
            // continuation would not reach the caller.
            try {
                AiHttpResponse response;
                try {
                    response = done.result();
                } catch (const AiPostError &error) {
                    if (error.kind() == AiPostError::Kind::timeout)
                        throw Error(Error::timeout);
                    if (error.kind() == AiPostError::Kind::network)
                        throw Error(Error::network);
                    // Only the oversized body is left here. No body is available, so the detail
                    // has just the status and the added reason.
                    throw Error(Error::providerError,
                                detail(AiHttpResponse{error.status(), {}})
                                    + QStringLiteral(" \u00b7 reply larger than 8 MiB"));
                }
                switch (response.status) {
                case 200:
                    // Two formats are unpacked in turn: the provider's envelope by extractText,
                    // then the JSON the model itself wrote inside that text.
                    promise.finish(aiprotocol::parseModelJson(self.extractText(response.body)));
                    return;
                case 401:
                case 403:
                    throw Error(Error::unauthorized);
                case 402:
                    throw Error(Error::noCredit, detail(response));
                case 429:
                    throw Error(Error::rateLimited);
                // These arrive only after the third attempt, since postWithRetry repeats them
                // until then.
                case 502:
                case 503:
                case 504:
                    throw Error(Error::providerBusy, detail(response));
                default:
                    throw Error(Error::providerError, detail(response));
                }
            } catch (...) {
                promise.fail(std::current_exception());
            }
        });
    return future;
}

QFuture<QStringList> DirectProviderTransport::expandQuery(const QString &lang, const QString &question)
{
    // The same two conditions that make send fail give an empty list here, because an expansion
    // must not fail.
    if (m_apiKey.trimmed().isEmpty() || !m_config.hasUsableBaseUrl())
        return QtFuture::makeReadyFuture(QStringList());
    const Call call = buildCall(aiprotocol::buildExpansionPrompt(lang), question);
    ResultPromise<QStringList> promise;
    QFuture<QStringList> future = promise.future();
    QFuture<AiHttpResponse> posted;
    try {
        // Calls the poster directly: one attempt with the shorter time-out, so that the expansion
        // does not hold up the question for long.
        posted = m_http.poster(call.url, call.headers, call.body, m_http.expansionTimeout);
    } catch (...) {
        promise.finish({});
        return future;
    }
    const DirectProviderTransport self = *this;
    posted.then(QCoreApplication::instance(), [promise, self](QFuture<AiHttpResponse> done) mutable {
        QStringList terms;
        try {
            const AiHttpResponse response = done.result();
            // Another status leaves the list empty without an error.
            if (response.status == 200)
                terms = aiprotocol::parseExpansionJson(self.extractText(response.body));
        } catch (...) {
            terms.clear();
        }
        // Outside the try, so the list is delivered after success and failure alike.
        promise.finish(terms);
    });
    return future;
}

} // namespace clinova
