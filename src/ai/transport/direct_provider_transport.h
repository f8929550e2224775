#pragma once
#include "ai/provider/ai_provider_config.h"
#include "ai/transport/ai_chat_http.h"
#include "ai/transport/ai_chat_transport.h"

namespace clinova {

// Calls a language-model provider directly with the user's own API key and the system prompt.
// Every failure is an AiChatException; its detail names the provider and the model and never
// holds the key. The key travels in a header, never in the address.
class DirectProviderTransport : public AiChatTransport
{
public:
    DirectProviderTransport(AiProviderConfig config, QString apiKey, AiChatHttp http = {});

    QFuture<AiChatResponse> send(const AiChatRequest &request) override;
    QFuture<QStringList> expandQuery(const QString &lang, const QString &question) override;

    // The call of the configured kind: its address, headers and compact JSON body.
    struct Call
    {
        QUrl url;
        AiHeaders headers;
        QByteArray body;
    };
    Call buildCall(const QString &systemText, const QString &userText) const;
    // The reply text of a status-200 body of the configured kind; throws "unparsable_reply".
    QString extractText(const QByteArray &body) const;

private:
    AiProviderConfig m_config;
    QString m_apiKey;
    AiChatHttp m_http;
};

} // namespace clinova
