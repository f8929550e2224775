/*
 * Turns chat messages and their citations into short-keyed JSON objects and back. Reading takes
 * either a Json value or a node of a parsed tree; both fromJson overloads of a type go to one
 * template, so the two inputs follow the same rules. A message reads its citations, context and
 * proposal through their own readers: an unreadable citation is dropped, while a bad role or text
 * refuses the whole message. A citation's "v" and "sr" are written and read as a pair, which is
 * how a quote checked under an earlier rule is told from a current one.
 */
#include "ai/models/ai_chat_message.h"

#include "ai/models/ai_json.h"

#include <algorithm>
#include <cstdint>

namespace clinova {

using aijson::Json;

QString aiChatRoleName(AiChatRole role)
{
    return role == AiChatRole::assistant ? QStringLiteral("assistant") : QStringLiteral("user");
}

std::optional<AiChatRole> aiChatRoleFromName(QStringView name)
{
    // Compares with the names that aiChatRoleName() writes, so both directions share one spelling.
    // A new role must be added to this list and given its own name there, since that function
    // calls everything but assistant "user".
    for (AiChatRole role : {AiChatRole::user, AiChatRole::assistant}) {
        if (aiChatRoleName(role) == name)
            return role;
    }
    return std::nullopt;
}

Json AiCitation::toJson() const
{
    Json json = Json::object();
    json["i"] = aijson::text(id);
    json["ty"] = aijson::text(aiSourceTypeWire(type));
    json["ti"] = aijson::text(title);
    json["q"] = aijson::text(quote);
    // With rule 2 in force, a verified citation stores true and 2, one checked under rule 1 stores
    // true and 1, and one not found stores false and 2. Writing an earlier check as false would
    // lose it at the next read.
    json["v"] = verified || checkedEarlier.has_value();
    json["sr"] = checkedEarlier.value_or(kShownTextRule);
    return json;
}

namespace {
template <typename J>
std::optional<AiCitation> readCitation(const J &json)
{
    // For a tree node this is a view of the tree's text, so it is compared at once and not kept;
    // the id, which is kept, is read as a string of its own.
    const auto wire = aijson::stringToCompare(json, "ty");
    const std::optional<AiSourceType> type = wire ? aiSourceTypeFromWire(*wire) : std::nullopt;
    const std::optional<QString> id = aijson::nonBlankString(json, "i");
    if (!type || !id)
        return std::nullopt;
    // The rule the citation was stored under: 0 when none was stored (before rules were marked).
    const J *stored = aijson::member(json, "sr");
    std::optional<std::int64_t> rule;
    if (!stored)
        rule = 0;
    else if (stored->is_number_unsigned())
        rule = std::int64_t(std::min<std::uint64_t>(stored->template get<std::uint64_t>(), INT64_MAX));
    else if (stored->is_number_integer())
        rule = stored->template get<std::int64_t>();
    AiCitation citation{*id, *type, aijson::stringOrEmpty(json, "ti"), aijson::stringOrEmpty(json, "q")};
    // Under rule 2, a stored 2 gives verified, 0 or 1 gives checkedEarlier, and 3 or -1 gives
    // neither. The two branches exclude each other, which keeps `verified` and `checkedEarlier`
    // from being set together.
    if (aijson::isTrue(json, "v") && rule) {
        citation.verified = *rule == AiCitation::kShownTextRule;
        if (*rule >= 0 && *rule < AiCitation::kShownTextRule)
            citation.checkedEarlier = int(*rule);
    }
    return citation;
}
} // namespace

std::optional<AiCitation> AiCitation::fromJson(const Json &json)
{
    return readCitation(json);
}

std::optional<AiCitation> AiCitation::fromJson(const JsonTree::Node &json)
{
    return readCitation(json);
}

Json AiChatMessage::toJson() const
{
    Json json = Json::object();
    json["r"] = aijson::text(aiChatRoleName(role));
    json["x"] = aijson::text(text);
    json["t"] = aijson::milliseconds(createdAt);
    if (!citations.isEmpty()) {
        Json list = Json::array();
        for (const AiCitation &citation : citations)
            list.push_back(citation.toJson());
        json["c"] = std::move(list);
    }
    if (outOfScope)
        json["o"] = true;
    if (proposesCalculation)
        json["p"] = true;
    if (context && !context->isNull())
        json["a"] = context->toJson();
    if (generalContext && !generalContext->trimmed().isEmpty())
        json["g"] = aijson::text(*generalContext);
    if (proposesCalculation && proposal)
        json["pc"] = proposal->toJson();
    return json;
}

namespace {
template <typename J>
std::optional<AiChatMessage> readChatMessage(const J &json)
{
    const auto roleName = aijson::stringToCompare(json, "r");
    const std::optional<AiChatRole> role = roleName ? aiChatRoleFromName(*roleName) : std::nullopt;
    std::optional<QString> text = aijson::stringMember(json, "x");
    if (!role || !text)
        return std::nullopt;

    QList<AiCitation> citations;
    if (const J *list = aijson::member(json, "c"); list && list->is_array()) {
        for (const J &element : *list) {
            if (auto citation = AiCitation::fromJson(element))
                citations.append(std::move(*citation));
        }
    }
    std::optional<AiChatContext> context;
    if (const J *snapshot = aijson::member(json, "a"))
        context = AiChatContext::fromJson(*snapshot);
    const bool outOfScope = aijson::isTrue(json, "o");
    // Tested after the context is read, because a message with empty text still counts when it
    // carries a readable snapshot or the out-of-scope mark.
    if (text->isEmpty() && !outOfScope && !context)
        return std::nullopt;
    const bool proposes = aijson::isTrue(json, "p");
    std::optional<AiCalculationProposal> proposal;
    if (const J *stored = aijson::member(json, "pc"); stored && proposes)
        proposal = AiCalculationProposal::fromJson(*stored);

    return AiChatMessage{.role = *role,
                         .text = std::move(*text),
                         .createdAt = aijson::timeOrEpoch(json, "t"),
                         .citations = std::move(citations),
                         .outOfScope = outOfScope,
                         .proposesCalculation = proposes,
                         .context = std::move(context),
                         .generalContext = aijson::trimmedString(json, "g"),
                         .proposal = std::move(proposal)};
}
} // namespace

std::optional<AiChatMessage> AiChatMessage::fromJson(const Json &json)
{
    return readChatMessage(json);
}

std::optional<AiChatMessage> AiChatMessage::fromJson(const JsonTree::Node &json)
{
    return readChatMessage(json);
}

} // namespace clinova
