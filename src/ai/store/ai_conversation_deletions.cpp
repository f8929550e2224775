#include "ai/store/ai_conversation_deletions.h"

#include "ai/models/ai_json.h"

#include <algorithm>

namespace clinova {

void AiConversationDeletions::recordDeletion(const QString &id)
{
    m_storedForm.clear();
    if (m_index.contains(id))
        m_ids.removeAll(id);
    else
        m_index.insert(id);
    m_ids.append(id);
    trim();
}

void AiConversationDeletions::recordClear(const QList<AiConversation> &removed)
{
    for (const AiConversation &conversation : removed)
        recordDeletion(conversation.id);
}

void AiConversationDeletions::takeOlderClear(const QList<AiConversation> &stored)
{
    if (!m_olderClear)
        return;
    const QDateTime clearedAt = *std::exchange(m_olderClear, std::nullopt);
    for (const AiConversation &conversation : stored) {
        if (conversation.createdAt <= clearedAt)
            recordDeletion(conversation.id);
    }
}

void AiConversationDeletions::takeFrom(const AiConversationDeletions &other)
{
    if (other.m_olderClear && (!m_olderClear || *m_olderClear < *other.m_olderClear))
        m_olderClear = other.m_olderClear;
    // A copy of this one (a window's record read from the file it wrote) holds nothing else.
    if (other.m_ids.constData() == m_ids.constData() && other.m_ids.size() == m_ids.size())
        return;
    // Looked up first: a window's record usually holds nothing the file's lacks, and this one is
    // then left unchanged (not copied).
    QStringList older;
    for (const QString &id : other.m_ids) {
        if (!m_index.contains(id))
            older.append(id);
    }
    if (older.isEmpty())
        return;
    for (const QString &id : std::as_const(older))
        m_index.insert(id);
    m_ids = older + m_ids;
    m_storedForm.clear();
    trim();
}

void AiConversationDeletions::trim()
{
    if (m_ids.size() <= kMaxIds)
        return;
    const qsizetype dropped = m_ids.size() - kMaxIds;
    for (qsizetype i = 0; i < dropped; ++i)
        m_index.remove(m_ids.at(i));
    m_ids.remove(0, dropped);
}

QByteArray AiConversationDeletions::storedForm() const
{
    if (!m_storedForm.isEmpty())
        return m_storedForm;
    // As aijson::dump writes it, without a JSON value per id: the ids the chat makes are plain
    // ASCII, written as they are; any other goes through the JSON writer.
    QByteArray form("{\"deleted\":[");
    form.reserve(form.size() + m_ids.size() * 20 + 2);
    for (qsizetype i = 0; i < m_ids.size(); ++i) {
        const QString &id = m_ids.at(i);
        if (i > 0)
            form.append(',');
        const bool plain = std::all_of(id.cbegin(), id.cend(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'"' && c != u'\\';
        });
        if (plain)
            form.append('"').append(id.toLatin1()).append('"');
        else
            form.append(aijson::dump(aijson::text(id)));
    }
    form.append("]}");
    m_storedForm = form;
    return m_storedForm;
}

std::optional<AiConversationDeletions> AiConversationDeletions::fromJson(const JsonTree::Node &json)
{
    const JsonTree::Node *list = aijson::member(json, "deleted");
    const bool hasList = list && list->is_array();
    AiConversationDeletions read;
    read.m_olderClear = aijson::timeMember(json, "cleared");
    if (!read.m_olderClear && !hasList)
        return std::nullopt;
    if (!hasList)
        return read;
    // The newest deletions stand last: only as many as are kept are read, each once (its newest).
    const qsizetype size = qsizetype(list->size());
    const qsizetype kept = std::min(size, kMaxIds);
    const JsonTree::Node *first = list->begin() + (size - kept);
    read.m_ids.reserve(kept);
    read.m_index.reserve(kept);
    for (const JsonTree::Node *id = list->end(); id != first;) {
        --id;
        const QString trimmed = id->is_string() ? aijson::toQString(*id).trimmed() : QString();
        if (!trimmed.isEmpty() && !read.m_index.contains(trimmed)) {
            read.m_index.insert(trimmed);
            read.m_ids.append(trimmed);
        }
    }
    std::reverse(read.m_ids.begin(), read.m_ids.end());
    return read;
}

} // namespace clinova
