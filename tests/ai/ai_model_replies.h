/*
 * Builds provider replies in two layers. The answer and proposal helpers make the JSON that the
 * model itself would write, and modelReply puts that text, quoted once more, into the HTTP body
 * that the loopback server sends. The transport made here is pointed at the same server.
 */
#pragma once
// Replies of a loopback OpenAI-compatible provider for the chat's tests, and the direct transport
// that reaches it.
#include "ai/models/ai_json.h"
#include "ai/transport/direct_provider_transport.h"
#include "support/loopback_ai_provider.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace clinova::test {

// A chat-completions body whose message content is `modelText`.
inline AiProviderReply modelReply(const QByteArray &modelText, int delayMs = 0)
{
    // The model's JSON travels as a string inside the body's JSON, so its quotes and line feeds
    // must be escaped; dump also adds the outer quotes.
    const QByteArray quoted = aijson::dump(aijson::text(QString::fromUtf8(modelText)));
    AiProviderReply reply = AiProviderReply::json(200, "{\"choices\":[{\"message\":{\"role\":\"assistant\",\"content\":"
                                                           + quoted + "}}]}");
    reply.headDelayMs = delayMs;
    return reply;
}

// An answer citing `quote` of the source `type:id`.
inline QByteArray citedAnswer(const QString &text, const QString &type, const QString &id, const QString &quote)
{
    aijson::Json answer = aijson::Json::object();
    answer["kind"] = "answer";
    answer["reply"] = aijson::text(text);
    answer["outOfScope"] = false;
    answer["citations"] = aijson::Json::array(
        {aijson::Json{{"type", aijson::text(type)}, {"id", aijson::text(id)}, {"quote", aijson::text(quote)}}});
    return aijson::dump(answer);
}

inline QByteArray proposalReply(const QByteArray &proposalJson)
{
    // The proposal is inserted as it stands, so a test can also send a malformed one.
    return "{\"kind\":\"calculation_proposal\",\"reply\":\"Check these values.\",\"outOfScope\":false,"
           "\"citations\":[],\"proposal\":"
           + proposalJson + "}";
}

inline AiChatHttp loopbackHttp(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
{
    // The second member returns a finished future whatever wait it is given, so waits cost a test
    // no time.
    return AiChatHttp{defaultChatPoster(LoopbackAiProvider::clientTlsConfiguration()),
                      [](std::chrono::milliseconds) { return QtFuture::makeReadyFuture(); }, timeout, timeout};
}

inline std::shared_ptr<AiChatTransport> loopbackTransport(const LoopbackAiProvider &server)
{
    return std::make_shared<DirectProviderTransport>(
        AiProviderConfig{AiProviderKind::openAiCompatible, server.origin() + QStringLiteral("/v1/"), QString()},
        QStringLiteral("sk-test-0123456789"), loopbackHttp());
}

} // namespace clinova::test
