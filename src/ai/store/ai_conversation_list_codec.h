#pragma once
#include "ai/models/ai_conversation.h"
#include "ai/store/ai_conversation_deletions.h"

#include <QList>
#include <QString>

#include <optional>

// The stored text of the chat history: a compact JSON list of conversations. A history runs to
// megabytes, so both directions work on the conversations in parallel, and the list is read from
// the QString as it is (a JsonTree per conversation, no UTF-8 copy of the text); the results are
// exactly those of decoding and writing the whole list at once.
namespace clinova::aiconversationlist {

// The conversations of a stored text, in stored order, skipping elements that do not read as a
// conversation; none when the text is no JSON list (or JSON nested too deep). With `storedForms`,
// also each returned conversation's element as stored, in UTF-8 without the space around it, so
// that a conversation that does not change is written again as it was, without encoding it anew.
// With `deletions`, also what the list records as deleted (its element that reads as
// AiConversationDeletions; none recorded when it holds none), an older version's clear time as the
// ids of the listed conversations it covers.
std::optional<QList<AiConversation>> decode(const QString &text, QList<QByteArray> *storedForms = nullptr,
                                            AiConversationDeletions *deletions = nullptr);

// The compact JSON text of the list, with the deletions as its last element when there are any.
QString encode(const QList<AiConversation> &conversations, const AiConversationDeletions &deletions = {});
// The compact JSON text of each conversation, in UTF-8.
QList<QByteArray> encodeEach(const QList<AiConversation> &conversations);
// The list text of conversations written by `encodeEach`, with the deletions as above.
QString joined(const QList<QByteArray> &elements, const AiConversationDeletions &deletions = {});

} // namespace clinova::aiconversationlist
