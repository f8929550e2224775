#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/state/ai_chat_state.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// What the bubble of one message shows, in the page's language:
//   {user, text, notice, generalContext,
//    citations: [{title, quote, verified, checkedEarlier, notFound, route, type}] (one of the three
//    states true: verified by this version, checked by an earlier one, or not found),
//    snapshot (the card of its context, see aiSnapshotCard; an empty map without one),
//    note (the text of the note under it, see AiChatNote; "" for none)}
QVariantMap aiMessageRow(const AiChatMessage &message, const QString &lang, const QString &note = {});

// The messages of the open conversation as the chat page's list. A reply or a new question, and
// another window's messages merged in, only add rows (the rows shown keep their delegates, their
// selection and the list its position); another conversation or another language replaces them
// all. A note added under a row shown, or a message shown that changes in place (a cancelled
// proposal dropped from its reply), changes that row alone, and only when it shows otherwise.
class AiChatMessageList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the message list of AiChatScreenModel")
public:
    enum Role {
        UserRole = Qt::UserRole + 1,
        TextRole,
        NoticeRole,
        GeneralContextRole,
        CitationsRole,
        SnapshotRole,
        NoteRole
    };

    using QAbstractListModel::QAbstractListModel;

    void show(const QString &conversationId, const QList<AiChatMessage> &messages, const QList<AiChatNote> &notes,
              const QString &lang);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QVariantMap rowOf(const AiChatMessage &message) const;
    // Brings the notes of the rows shown up to date with `m_notes`.
    void showNotes();

    QString m_conversationId;
    QString m_lang;
    QList<AiChatMessage> m_messages;
    QList<AiChatNote> m_notes;
    QList<QVariantMap> m_rows;
};

} // namespace clinova
