#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/state/ai_chat_state.h"

#include <QString>

#include <optional>

namespace clinova {

// The texts the chat page computes rather than looks up as they stand.
namespace aichattexts {

// The error line: the text of "ai.chatError.<code>", or of "ai.chatError.unknown" when the code
// has none.
QString errorLine(const QString &code, const QString &lang);
// The words under the error line: a failure's own as they stand, the application's (a store
// failure's) in the language.
QString errorDetail(const AiErrorDetail &detail, const QString &lang);
// The error under a field of the confirmation card: the text of "ai.chatError.<code>", or ""
// when the code has none.
QString fieldError(const QString &code, const QString &lang);

// Where questions go when no provider is configured.
inline constexpr const char *kProxyDestination = "Google Gemini / OpenRouter";
// The consent dialog's text: the proxy text without a configuration, the own-provider text with
// one, then "\n\n(" + the destination + ")" (the configuration's destination name, or the proxy's
// destination).
QString consentText(bool configured, const QString &destinationName, const QString &lang);

// The text a message bubble shows: its text, or for an out-of-scope answer without text the
// out-of-scope notice.
QString shownText(const AiChatMessage &message, const QString &lang);
// An answer with text, within scope and without a verified citation (none at all, or every one
// not found in its source) carries the notice that no verified source quote was given; an
// out-of-scope reply and the proposal of a calculation do not.
bool showsNoCitationNotice(const AiChatMessage &message, const QString &lang);

// The text of the note under `message` among `notes` (the last one that stands under it); "" when
// none does.
QString noteUnder(const AiChatMessage &message, const QList<AiChatNote> &notes, const QString &lang);

// The hint of a number field with both bounds: "18 - 120", "0.5 - 2.5" (whole numbers without
// decimals; three decimals with the decimal comma in German and Turkish, "0,001 - 1000"); "" unless
// both are set.
QString rangeHint(std::optional<double> min, std::optional<double> max, const QString &lang);

} // namespace aichattexts
} // namespace clinova
