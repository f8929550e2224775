#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/retrieval/ai_source_retriever.h"
#include "ai/service/ai_citation_verifier.h"
#include "ai/tools/ai_calculation_proposal.h"
#include "ai/tools/ai_calculator_tool.h"
#include "ai/transport/ai_chat_transport.h"

#include <QFuture>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace clinova {

// The outcome of one model call.
struct AiChatTurn
{
    AiChatMessage message{};                         // the new assistant message
    QList<AiSource> sources{};                       // the sources sent (empty when no call was made)
    std::optional<AiCalculationProposal> proposal{}; // an accepted calculation proposal
};

// The sources of a question, and the expansion terms that found them (empty for the plain search).
struct AiExpandedSources
{
    QList<AiSource> sources{};
    QStringList terms{};
};

// One turn of the chat between the chat state and a transport: picks the local sources, asks for
// a query expansion only when the local match is weak, sends the last messages with the sources
// and the offered calculators, accepts a calculation proposal only against those calculators and
// verifies the reply's citations against the sources sent. Holds no state.
class AiChatService
{
public:
    static constexpr int kSearchTurns = 3;

    // The text searched for: the newest three user turns that hold a text or a context, oldest
    // first; each turn its trimmed text and its context's title and id.
    static QString searchText(const QList<AiChatMessage> &messages);

    // The retriever's sources for the turns of the search text, searched as a chat's turns (what
    // the newest asks about first; a follow-up keeps the subject of the turn before it); none for
    // an empty search text.
    QList<AiSource> sourcesFor(const AiSourceTypes &allowed, const AiSourceIndex &index,
                               const QList<AiChatMessage> &messages) const;
    // As `sourcesFor`, with one query expansion by the model when the local match is weak; the
    // expansion's sources replace the local ones only when they match strongly or when there were
    // none. Never fails.
    QFuture<AiExpandedSources> sourcesForExpanded(const AiSourceTypes &allowed,
                                                  std::shared_ptr<const AiSourceIndex> index,
                                                  const QList<AiChatMessage> &messages, const QString &lang,
                                                  std::shared_ptr<AiChatTransport> transport) const;
    // The model's reply to the last eight messages. Without sources, tools and contexts no call is
    // made: the reply says the content does not cover the question. Fails with the transport's
    // failure, or AiChatException "invalid_calculation_proposal" for a proposal that does not fit
    // the offered tools.
    QFuture<AiChatTurn> ask(const QList<AiChatMessage> &messages, const QString &lang, const QList<AiSource> &sources,
                            std::shared_ptr<AiChatTransport> transport,
                            const QList<AiCalculatorTool> &calculatorTools = {}) const;

    // The proposal of a calculation-proposal response, checked against the offered tools; none for
    // an answer. Throws AiChatException "invalid_calculation_proposal".
    static std::optional<AiCalculationProposal> acceptedProposal(const AiChatResponse &response,
                                                                 const QList<AiCalculatorTool> &tools);

private:
    AiSourceRetriever m_retriever;
    AiCitationVerifier m_verifier;
};

} // namespace clinova
