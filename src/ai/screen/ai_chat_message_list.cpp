/*
 * Turns chat messages into prepared rows for a QML list and keeps that list current with small
 * model changes. Each message becomes one map, and data only looks a role's entry up in it. show
 * compares the new messages with those held, then inserts, updates or resets; m_messages and
 * m_rows must stay the same length and order, since rows are matched to messages by index.
 */
#include "ai/screen/ai_chat_message_list.h"

#include "ai/screen/ai_chat_texts.h"
#include "ai/screen/ai_snapshot_card.h"

namespace clinova {

namespace {

// Indexed by role - UserRole, so the order must be that of the Role enum: NoteRole is 6 places
// after UserRole and gives "note". The names are also the keys of the map built in aiMessageRow; a
// name changed in one place alone would leave its role empty.
const char *const kRoleNames[] = {"user", "text", "notice", "generalContext", "citations", "snapshot", "note"};

} // namespace

QVariantMap aiMessageRow(const AiChatMessage &message, const QString &lang, const QString &note)
{
    QVariantList citations;
    for (const AiCitation &c : message.citations) {
        citations.append(QVariantMap{{QStringLiteral("title"), c.title},
                                     {QStringLiteral("quote"), c.quote},
                                     {QStringLiteral("verified"), c.verified},
                                     {QStringLiteral("checkedEarlier"), c.checkedEarlier.has_value()},
                                     {QStringLiteral("notFound"), !c.verified && !c.checkedEarlier},
                                     {QStringLiteral("route"), c.route()},
                                     {QStringLiteral("type"), aiSourceTypeWire(c.type)}});
    }
    // A user's message gives an empty general context even if it carries one.
    const bool user = message.role == AiChatRole::user;
    return {{QStringLiteral("user"), user},
            {QStringLiteral("text"), aichattexts::shownText(message, lang)},
            {QStringLiteral("notice"), aichattexts::showsNoCitationNotice(message, lang)},
            {QStringLiteral("generalContext"), user ? QString() : message.generalContext.value_or(QString()).trimmed()},
            {QStringLiteral("citations"), citations},
            {QStringLiteral("snapshot"), message.context ? aiSnapshotCard(*message.context) : QVariantMap()},
            {QStringLiteral("note"), note}};
}

// Reads m_notes and m_lang, so show has to set both before it builds a row.
QVariantMap AiChatMessageList::rowOf(const AiChatMessage &message) const
{
    return aiMessageRow(message, m_lang, aichattexts::noteUnder(message, m_notes, m_lang));
}

void AiChatMessageList::showNotes()
{
    const QString key = QString::fromLatin1(kRoleNames[NoteRole - UserRole]);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QString note = aichattexts::noteUnder(m_messages.at(i), m_notes, m_lang);
        // Rows whose note is unchanged send no signal, so their delegates are not refreshed for
        // nothing.
        if (m_rows.at(i).value(key).toString() == note)
            continue;
        m_rows[i].insert(key, note);
        emit dataChanged(index(int(i)), index(int(i)), {NoteRole});
    }
}

void AiChatMessageList::show(const QString &conversationId, const QList<AiChatMessage> &messages,
                             const QList<AiChatNote> &notes, const QString &lang)
{
    // The language counts as part of the identity because the rows hold text already translated; a
    // new language needs every row built again.
    const bool sameConversation = conversationId == m_conversationId && lang == m_lang;
    m_notes = notes;
    if (sameConversation && messages == m_messages) {
        showNotes();
        return;
    }
    // The rows shown, in order, among the new messages (a reply added at the end, or another
    // window's messages merged in between): only the new ones are inserted, and those changed in
    // place are shown anew.
    QList<qsizetype> added;
    QList<qsizetype> changed;
    qsizetype kept = 0;
    for (qsizetype i = 0; sameConversation && i < messages.size(); ++i) {
        // Walks both lists at once. With A, B shown and A, X, B, C arriving, A and B are matched,
        // kept ends at 2 and added holds 1 and 3. All positions noted are those in the new list.
        if (kept < m_messages.size() && isSameStoredMessage(messages.at(i), m_messages.at(kept))) {
            if (messages.at(i) != m_messages.at(kept))
                changed.append(i);
            ++kept;
        } else {
            added.append(i);
        }
    }
    // Rows are only added when each message shown was found again in order. With A, B shown and A,
    // C arriving, kept stops at 1 and the list is reset below.
    if (sameConversation && kept == m_messages.size()) {
        for (qsizetype first = 0; first < added.size();) {
            qsizetype last = first;
            // Neighbouring positions are joined into one insertion: 1, 3, 4 become the runs 1 to 1
            // and 3 to 4. Going upwards, the rows before each run are already in place, so a
            // position in the new list is also the row to insert at.
            while (last + 1 < added.size() && added.at(last + 1) == added.at(last) + 1)
                ++last;
            beginInsertRows({}, int(added.at(first)), int(added.at(last)));
            for (qsizetype i = added.at(first); i <= added.at(last); ++i) {
                m_messages.insert(i, messages.at(i));
                m_rows.insert(i, rowOf(messages.at(i)));
            }
            endInsertRows();
            first = last + 1;
        }
        // Runs after the insertions, because these positions match the rows only once all new ones
        // are in.
        for (qsizetype i : std::as_const(changed)) {
            // The message is stored even when its row looks the same; otherwise the next call
            // would find it changed again.
            m_messages[i] = messages.at(i);
            QVariantMap row = rowOf(messages.at(i));
            if (row == m_rows.at(i))
                continue;
            m_rows[i] = std::move(row);
            emit dataChanged(index(int(i)), index(int(i)));
        }
        // Rows that were kept may have a new note although their message is the same.
        showNotes();
        return;
    }
    // The language is set before the rows are built, and everything changes between begin and end,
    // so that views never see a half-filled list.
    beginResetModel();
    m_conversationId = conversationId;
    m_lang = lang;
    m_messages = messages;
    m_rows.clear();
    for (const AiChatMessage &message : messages)
        m_rows.append(rowOf(message));
    endResetModel();
}

int AiChatMessageList::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AiChatMessageList::data(const QModelIndex &index, int role) const
{
    // The check on the role also keeps the index into kRoleNames within its bounds.
    if (!index.isValid() || index.row() >= m_rows.size() || role < UserRole || role > NoteRole)
        return {};
    return m_rows[index.row()].value(QString::fromLatin1(kRoleNames[role - UserRole]));
}

QHash<int, QByteArray> AiChatMessageList::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int role = UserRole; role <= NoteRole; ++role)
        names.insert(role, kRoleNames[role - UserRole]);
    return names;
}

} // namespace clinova
