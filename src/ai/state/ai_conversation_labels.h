#pragma once
#include "ai/models/ai_conversation.h"

#include <QDateTime>
#include <QString>

namespace clinova {

// The date label of a saved conversation's last change, counted in calendar days of the local
// time zone (so a day with a daylight-saving change is still one day): "ai.chat.today" for today
// and any later day, "ai.chat.yesterday" for the day before, else "dd.MM.yyyy".
QString aiRelativeDate(const QDateTime &when, const QDateTime &now, const QString &lang);

// How many questions a conversation holds: its user messages (a confirmed calculation counts as
// one).
int aiQuestionCount(const AiConversation &conversation);
// The count with its noun in the language's number: "1 question", "2 questions" ("ai.chat.turn"
// for one, "ai.chat.turns" for any other count).
QString aiQuestionCountLabel(const AiConversation &conversation, const QString &lang);

} // namespace clinova
