#include "ai/models/ai_conversation.h"

#include "ai/models/ai_json.h"

#include <map>
#include <tuple>

namespace clinova {

using aijson::Json;

QString AiConversation::newId(std::chrono::system_clock::time_point now)
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return QLatin1Char('c') + QString::number(qint64(micros));
}

QString AiConversation::title() const
{
    for (const AiChatMessage &message : messages) {
        if (message.role != AiChatRole::user)
            continue;
        const QString text = message.text.simplified();
        if (text.isEmpty())
            continue;
        if (text.size() <= kTitleLength)
            return text;
        qsizetype cut = kTitleLength - 1;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        return text.left(cut) + QChar(0x2026);
    }
    return QString(QLatin1String(""));
}

AiConversation AiConversation::copyWith(QList<AiChatMessage> newMessages, QDateTime newUpdatedAt) const
{
    return AiConversation{id, createdAt, std::move(newUpdatedAt), std::move(newMessages)};
}

namespace {
// What tells a message from another across windows and restarts, in the order in which merged
// messages stand.
using MessageKey = std::tuple<qint64, int, QString>;

MessageKey keyOf(const AiChatMessage &message)
{
    return {message.createdAt.toMSecsSinceEpoch(), int(message.role), message.text};
}
} // namespace

AiConversation AiConversation::mergedWith(const AiConversation &stored) const
{
    std::map<MessageKey, int> known;
    for (const AiChatMessage &message : messages)
        ++known[keyOf(message)];
    QList<AiChatMessage> added;
    for (const AiChatMessage &message : stored.messages) {
        const auto found = known.find(keyOf(message));
        if (found != known.end() && found->second > 0)
            --found->second;
        else
            added.append(message);
    }
    if (added.isEmpty())
        return *this;
    QList<AiChatMessage> merged;
    merged.reserve(messages.size() + added.size());
    qsizetype next = 0;
    for (const AiChatMessage &message : messages) {
        const MessageKey key = keyOf(message);
        while (next < added.size() && keyOf(added.at(next)) < key)
            merged.append(added.at(next++));
        merged.append(message);
    }
    merged.append(added.mid(next));
    return copyWith(std::move(merged), std::max(updatedAt, stored.updatedAt));
}

Json AiConversation::toJson() const
{
    Json json = Json::object();
    json["id"] = aijson::text(id);
    json["c"] = aijson::milliseconds(createdAt);
    json["u"] = aijson::milliseconds(updatedAt);
    Json list = Json::array();
    for (const AiChatMessage &message : messages)
        list.push_back(message.toJson());
    json["m"] = std::move(list);
    return json;
}

namespace {
template <typename J>
std::optional<AiConversation> readConversation(const J &json)
{
    const std::optional<QString> id = aijson::nonBlankString(json, "id");
    const J *list = aijson::member(json, "m");
    if (!id || !list || !list->is_array())
        return std::nullopt;
    QList<AiChatMessage> messages;
    messages.reserve(qsizetype(list->size()));
    for (const J &element : *list) {
        if (auto message = AiChatMessage::fromJson(element))
            messages.append(std::move(*message));
    }
    if (messages.isEmpty())
        return std::nullopt;
    QDateTime createdAt = aijson::timeOrEpoch(json, "c");
    QDateTime updatedAt = aijson::timeMember(json, "u").value_or(createdAt);
    return AiConversation{*id, std::move(createdAt), std::move(updatedAt), std::move(messages)};
}
} // namespace

std::optional<AiConversation> AiConversation::fromJson(const Json &json)
{
    return readConversation(json);
}

std::optional<AiConversation> AiConversation::fromJson(const JsonTree::Node &json)
{
    return readConversation(json);
}

} // namespace clinova
