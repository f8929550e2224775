/*
 * Turns chat state into the strings the page shows: error lines, the consent dialog's text, a
 * bubble's words and the notes and hints around them. The functions keep no state and take the
 * language with each call, so a text has to be computed again after a language change. Error codes
 * become translation keys by a prefix, and a lookup that may miss goes through tSilent, so that
 * the caller picks the fallback.
 */
#include "ai/screen/ai_chat_texts.h"

#include "base/number_format.h"
#include "text/i18n.h"

#include <algorithm>

namespace clinova::aichattexts {

QString errorLine(const QString &code, const QString &lang)
{
    return tSilent(QStringLiteral("ai.chatError.") + code, lang)
        .value_or(t(QStringLiteral("ai.chatError.unknown"), lang));
}

QString errorDetail(const AiErrorDetail &detail, const QString &lang)
{
    return detail.key.isEmpty() ? detail.text : t(detail.key, lang);
}

QString fieldError(const QString &code, const QString &lang)
{
    return tSilent(QStringLiteral("ai.chatError.") + code, lang).value_or(QString());
}

QString consentText(bool configured, const QString &destinationName, const QString &lang)
{
    // destinationName counts only with a configuration; without one it is ignored.
    const QString message = t(configured ? QStringLiteral("ai.privacy.messageOwnKey") : QStringLiteral("ai.privacy.message"), lang);
    const QString destination = configured ? destinationName : QString::fromLatin1(kProxyDestination);
    return message + QStringLiteral("\n\n(") + destination + QLatin1Char(')');
}

QString shownText(const AiChatMessage &message, const QString &lang)
{
    // An out-of-scope reply that brought words of its own keeps them.
    if (message.outOfScope && message.text.isEmpty())
        return t(QStringLiteral("ai.chat.outOfScope"), lang);
    return message.text;
}

bool showsNoCitationNotice(const AiChatMessage &message, const QString &lang)
{
    // any_of is false for an empty list, so no citations and only unverified ones count alike; one
    // verified citation is enough to drop the notice.
    const bool verified = std::any_of(message.citations.cbegin(), message.citations.cend(),
                                      [](const AiCitation &citation) { return citation.verified; });
    return message.role == AiChatRole::assistant && !shownText(message, lang).trimmed().isEmpty()
           && !message.outOfScope && !message.proposesCalculation && !verified;
}

QString noteUnder(const AiChatMessage &message, const QList<AiChatNote> &notes, const QString &lang)
{
    // Read from the end, so that of two notes under one message the later in the list wins.
    for (qsizetype i = notes.size() - 1; i >= 0; --i) {
        if (!isSameStoredMessage(notes.at(i).message, message))
            continue;
        return t(notes.at(i).kind == AiChatNote::Kind::answerNotKept ? QStringLiteral("ai.chat.answerNotKept")
                                                                     : QStringLiteral("ai.chat.questionMoved"),
                 lang);
    }
    return {};
}

QString rangeHint(std::optional<double> min, std::optional<double> max, const QString &lang)
{
    if (!min || !max)
        return {};
    return formatBound(*min, lang) + QStringLiteral(" - ") + formatBound(*max, lang);
}

} // namespace clinova::aichattexts
