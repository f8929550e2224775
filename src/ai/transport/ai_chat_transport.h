#pragma once
#include "ai/wire/ai_chat_protocol.h"

#include <QFuture>
#include <QStringList>

namespace clinova {

// Carries one chat turn, or one query expansion, to a language model.
class AiChatTransport
{
public:
    virtual ~AiChatTransport() = default;
    // The parsed reply, or a failure: AiChatException, or on the proxy road also the posting
    // error itself (AiPostError) and a failure of the credential source.
    virtual QFuture<AiChatResponse> send(const AiChatRequest &request) = 0;
    // At most six search terms; empty when nothing could be had. Never fails.
    virtual QFuture<QStringList> expandQuery(const QString &lang, const QString &question) = 0;
};

} // namespace clinova
