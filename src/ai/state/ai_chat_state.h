#pragma once
#include "ai/models/ai_conversation.h"
#include "ai/models/ai_source.h"
#include "ai/tools/ai_calculation_proposal.h"
#include "ai/tools/ai_calculator_tool.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace clinova {

// A calculation the model proposed, awaiting the user's confirmation.
struct AiPendingCalculation
{
    AiCalculationProposal proposal{};
    AiCalculatorTool tool{};   // the offered tool of the proposal's calculator
    QList<AiSource> sources{}; // the sources of the turn that proposed it, sent again with the explanation
    // Made again from its message when the conversation was opened (after a restart): the sources
    // of its turn are not stored, so the explanation takes the local sources of the conversation.
    bool restored = false;
};

// Whether two messages are one as stored: the same role, text and time to the millisecond (the
// stored form keeps no finer time).
inline bool isSameStoredMessage(const AiChatMessage &a, const AiChatMessage &b)
{
    return a.role == b.role && a.text == b.text && a.createdAt.toMSecsSinceEpoch() == b.createdAt.toMSecsSinceEpoch();
}

// A note under a message of the open conversation: what became of it when another window deleted
// its conversation. Shown as long as that conversation stays open; never stored.
struct AiChatNote
{
    enum class Kind {
        answerNotKept, // a reply that arrived for it: shown, but nothing of it was stored
        questionMoved, // a question asked in it: stored and asked in a new conversation, alone
    };
    AiChatMessage message{}; // the message it stands under (see isSameStoredMessage)
    Kind kind = Kind::answerNotKept;

    friend bool operator==(const AiChatNote &, const AiChatNote &) = default;
};

// The words under a failure's line: its own (`text`, a provider's), or the application's, by the
// key of their text (`key`, a conversation store failure's), which the page shows in its language.
struct AiErrorDetail
{
    QString text{};
    QString key{};

    friend bool operator==(const AiErrorDetail &, const AiErrorDetail &) = default;
};

// The state of the chat page; a new value replaces the old one on every change.
struct AiChatState
{
    std::optional<AiConversation> conversation{}; // none before the first question
    bool busy = false;                            // a question or a confirmed calculation is running
    std::optional<QString> error{};               // the code of the last failure ("ai.chatError.<code>")
    std::optional<AiErrorDetail> errorDetail{};
    QList<AiSource> sources{};                    // the sources of the last turn
    QStringList expandedTerms{};                  // the expansion terms that found them
    std::optional<AiPendingCalculation> pending{};
    std::optional<QString> errorField{};          // the input named by a failed calculation
    QList<AiChatNote> notes{};                    // under messages of the open conversation
};

} // namespace clinova
