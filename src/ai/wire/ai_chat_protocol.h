#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/models/ai_source.h"
#include "ai/tools/ai_calculation_proposal.h"
#include "ai/tools/ai_calculator_tool.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// The protocol between the chat and a language model, whichever road a request takes: the
// request, the encoding of the conversation, the fixed prompts and the strict reply shape.
// Every function is pure.
namespace clinova {

// One chat turn handed to a transport.
struct AiChatRequest
{
    QList<AiChatMessage> messages{}; // cut by trimForContext, ending with the user's new message
    QList<AiSource> sources{};
    QList<AiCalculatorTool> calculatorTools{};
    QString language{}; // "tr", "en" or "de"
};

enum class AiChatResponseKind {
    answer,
    calculationProposal
};

// One parsed model reply.
struct AiChatResponse
{
    AiChatResponseKind kind = AiChatResponseKind::answer;
    QString reply{}; // trimmed
    QList<nlohmann::ordered_json> citations{}; // the raw citation objects
    bool outOfScope = false;
    std::optional<QString> generalContext{}; // answers only
    std::optional<AiCalculationProposal> proposal{}; // proposals only
};

namespace aiprotocol {

// The system prompt of a chat turn, the request's language code written into it.
QString buildSystemPrompt(const QString &lang);
// The system prompt of a query expansion.
QString buildExpansionPrompt(const QString &lang);

// The user content of a model call: {"lang", "messages", "sources", "calculatorTools"} as compact
// JSON; "calculatorTools" only when there are tools. Citations, the out-of-scope mark and general
// notes of earlier replies are not sent.
QByteArray encodeConversation(const AiChatRequest &request);

// The reply object found between the first "{" and the last "}" of the model's text. Throws
// AiChatException "unparsable_reply" (without detail) when it does not have the strict shape.
AiChatResponse parseModelJson(const QString &text);

// At most six distinct, trimmed terms of 1 to 60 code units from {"terms": [...]}; empty for
// anything else. Never throws.
QStringList parseExpansionJson(const QString &text);

// The last eight messages (all of them when there are no more).
QList<AiChatMessage> trimForContext(const QList<AiChatMessage> &messages);

} // namespace aiprotocol
} // namespace clinova
