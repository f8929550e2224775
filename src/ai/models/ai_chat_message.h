#pragma once
#include "ai/models/ai_chat_context.h"
#include "ai/models/ai_source.h"
#include "ai/tools/ai_calculation_proposal.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

enum class AiChatRole {
    user,
    assistant
};

// "user" or "assistant".
QString aiChatRoleName(AiChatRole role);
// The role of exactly that name (case-sensitive); none otherwise.
std::optional<AiChatRole> aiChatRoleFromName(QStringView name);

// One cited source passage of an assistant reply.
struct AiCitation
{
    // The rule by which the verifier makes a verified citation's shown text from the page (the
    // sentences and list lines it takes in), stored with every citation ("sr"). Raise it whenever
    // that rule changes (tests/ai/tst_ai_citation_quotes.cpp holds the texts shown of a fixed page
    // to it): a citation that an earlier version found is then read as checked by an earlier
    // version, neither verified nor refused, and shows its stored text, since its sources are not
    // stored and it cannot be verified again.
    static constexpr int kShownTextRule = 2;

    QString id{};
    AiSourceType type = AiSourceType::flowchart;
    QString title{};
    QString quote{};
    bool verified = false; // the quote was found in the source that was sent, and shown by this rule
    // The earlier rule under which an earlier version found the quote and made its shown text (0
    // when it stored no rule); none for a citation of this rule or one not found. Never with
    // `verified`.
    std::optional<int> checkedEarlier{};

    // The route of the cited source.
    QString route() const { return aiSourceRouteFor(type, id); }

    // All six keys, in this order: "i", "ty" (wire name), "ti", "q", "v" (found: verified or checked
    // earlier), "sr" (kShownTextRule, or the earlier rule it was checked by).
    nlohmann::ordered_json toJson() const;
    // None unless "ty" is a wire name and "i" a non-blank string (kept trimmed); "ti" and "q" are
    // taken unchanged when they are strings, else "". Found only when "v" is the JSON true: then
    // verified when "sr" is the integer kShownTextRule, checked earlier when it is a lower one (not
    // below 0) or missing; found under a rule this version does not know (a later one, a text),
    // neither: it is read as not found. A citation stored as not found stays so.
    static std::optional<AiCitation> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiCitation> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiCitation &, const AiCitation &) = default;
};

// One message of a conversation. Texts are kept exactly as given (never trimmed), except that a
// read general context is trimmed.
struct AiChatMessage
{
    AiChatRole role = AiChatRole::user;
    QString text{}; // may be empty
    QDateTime createdAt{}; // local time
    QList<AiCitation> citations{};
    bool outOfScope = false; // an assistant reply saying the content does not cover the question
    bool proposesCalculation = false; // an assistant reply asking to confirm a calculation's inputs
    std::optional<AiChatContext> context{};
    std::optional<QString> generalContext{}; // the unsourced conceptual note of a reply
    // The calculation a proposing reply awaits the user's answer to (kept until it is cancelled),
    // so that its card shows again when the conversation is opened after a restart.
    std::optional<AiCalculationProposal> proposal{};

    // The stored form: "r", "x", "t" always; "c" only with citations, "o" only when out of scope,
    // "p" only when it proposes a calculation, "a" only with a context, "g" only when the general
    // context is not blank, "pc" (the proposal's own form) only when it proposes one and holds the
    // proposal. "o" and "p" read as true only for the JSON true; "pc" is read only with "p", and
    // one that does not read as a proposal is none.
    nlohmann::ordered_json toJson() const;
    // None when the role is not exactly a role's name, the text is not a string, or the message
    // has neither text, nor the out-of-scope mark, nor a readable context.
    static std::optional<AiChatMessage> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiChatMessage> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiChatMessage &, const AiChatMessage &) = default;
};

} // namespace clinova
