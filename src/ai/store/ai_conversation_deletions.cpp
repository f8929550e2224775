#include "ai/store/ai_conversation_deletions.h"

#include "ai/models/ai_json.h"

#include <QSet>

#include <algorithm>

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

void AiConversationDeletions::recordClear(const QList<AiConversation> &removed)
{
    for (const AiConversation &conversation : removed)
        recordDeletion(conversation.id);
}

void AiConversationDeletions::takeFrom(const AiConversationDeletions &other)
{
    if (other.clearedAt && (!clearedAt || *clearedAt < *other.clearedAt))
        clearedAt = other.clearedAt;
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
    const bool hasList = list && list->is_array();
    AiConversationDeletions read{.clearedAt = aijson::timeMember(json, "cleared")};
    if (!read.clearedAt && !hasList)
        return std::nullopt;
    if (!hasList)
        return read;
    // The newest deletions stand last: only as many as are kept are read, each once.
    const qsizetype size = qsizetype(list->size());
    const JsonTree::Node *first = list->begin() + (size - std::min(size, kMaxIds));
    QSet<QString> seen;
    for (const JsonTree::Node *id = list->end(); id != first;) {
        --id;
        const QString trimmed = id->is_string() ? aijson::toQString(*id).trimmed() : QString();
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            read.ids.prepend(trimmed);
        }
    }
    return read;
}

} // namespace clinova
