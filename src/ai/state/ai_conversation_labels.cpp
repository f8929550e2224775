/*
 * Builds the short texts that describe a saved conversation, from its dates and messages alone,
 * through the translation table of the given language.
 */
#include "ai/state/ai_conversation_labels.h"

#include "text/i18n.h"

#include <algorithm>

namespace clinova {

QString aiRelativeDate(const QDateTime &when, const QDateTime &now, const QString &lang)
{
    const QDate day = when.toLocalTime().date();
    // Midnights are counted, not hours: 23:59 to 00:01 the next day gives 1, hence yesterday. A
    // `when` after today gives a negative count, which the next test takes as today.
    const qint64 days = day.daysTo(now.toLocalTime().date());
    if (days < 1)
        return t(QStringLiteral("ai.chat.today"), lang);
    if (days == 1)
        return t(QStringLiteral("ai.chat.yesterday"), lang);
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

int aiQuestionCount(const AiConversation &conversation)
{
    return int(std::count_if(conversation.messages.begin(), conversation.messages.end(),
                             [](const AiChatMessage &m) { return m.role == AiChatRole::user; }));
}

QString aiQuestionCountLabel(const AiConversation &conversation, const QString &lang)
{
    const int count = aiQuestionCount(conversation);
    // Zero takes the plural text too.
    return QString::number(count) + QLatin1Char(' ')
           + t(count == 1 ? QStringLiteral("ai.chat.turn") : QStringLiteral("ai.chat.turns"), lang);
}

} // namespace clinova
