#include "ai/store/ai_conversation_deletions.h"

#include "ai/models/ai_json.h"

namespace clinova {

bool AiConversationDeletions::covers(const AiConversation &conversation) const
{
    return (clearedAt && conversation.createdAt <= *clearedAt) || ids.contains(conversation.id);
}

void AiConversationDeletions::recordDeletion(const QString &id)
{
    ids.removeAll(id);
    ids.append(id);
    if (ids.size() > kMaxIds)
        ids.remove(0, ids.size() - kMaxIds);
}

void AiConversationDeletions::recordClear(const QDateTime &at)
{
    // Kept in whole milliseconds, as it is stored.
    const QDateTime stored = QDateTime::fromMSecsSinceEpoch(at.toMSecsSinceEpoch(), Qt::UTC);
    if (!clearedAt || *clearedAt < stored)
        clearedAt = stored;
    ids.clear();
}

void AiConversationDeletions::takeFrom(const AiConversationDeletions &other)
{
    if (other.clearedAt)
        recordClear(*other.clearedAt);
    for (const QString &id : other.ids) {
        if (!ids.contains(id))
            recordDeletion(id);
    }
}

nlohmann::ordered_json AiConversationDeletions::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString &id : ids)
        list.push_back(aijson::text(id));
    json["deleted"] = std::move(list);
    if (clearedAt)
        json["cleared"] = aijson::milliseconds(*clearedAt);
    return json;
}

std::optional<AiConversationDeletions> AiConversationDeletions::fromJson(const JsonTree::Node &json)
{
    const JsonTree::Node *list = aijson::member(json, "deleted");
    AiConversationDeletions read{.clearedAt = aijson::timeMember(json, "cleared")};
    if (!read.clearedAt && !(list && list->is_array()))
        return std::nullopt;
    if (list && list->is_array()) {
        for (const JsonTree::Node &id : *list) {
            const QString trimmed = id.is_string() ? aijson::toQString(id).trimmed() : QString();
            if (!trimmed.isEmpty())
                read.recordDeletion(trimmed);
        }
    }
    return read;
}

} // namespace clinova
