#pragma once
#include "ai/provider/ai_provider_config.h"
#include "ai/transport/ai_chat_http.h"
#include "ai/transport/ai_chat_transport.h"

#include <QPair>

namespace clinova {

// Calls the application's AI proxy server with the encoded conversation and the client credential;
// the proxy holds the system prompt and answers with the reply object.
class ProxyChatTransport : public AiChatTransport
{
public:
    // Gives the client credential's id and secret (none: no credential), or fails.
    using CredentialSource = std::function<QFuture<QPair<std::optional<QString>, std::optional<QString>>>()>;

    // `origin` is the proxy's https origin (the build's setting unless a test gives another).
    ProxyChatTransport(QString origin, CredentialSource credentials, AiChatHttp http = {});

    QFuture<AiChatResponse> send(const AiChatRequest &request) override;
    QFuture<QStringList> expandQuery(const QString &lang, const QString &question) override;

    // The proxy's address for `path`: an https origin with a host and without user information,
    // query or fragment, its own path without trailing slashes followed by `path` (a "/" added in
    // front when missing); none for any other origin or a blank path.
    static std::optional<QUrl> endpoint(const QString &origin, const QString &path);

    // The credential of the build settings CLINOVA_AI_PROXY_CLIENT_ID and
    // CLINOVA_AI_PROXY_CLIENT_SECRET; none when they are empty.
    static CredentialSource buildCredentialSource();

private:
    QString m_origin;
    CredentialSource m_credentials;
    AiChatHttp m_http;
};

} // namespace clinova
