#include "ai/models/ai_conversation.h"

#include "ai/models/ai_json.h"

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
