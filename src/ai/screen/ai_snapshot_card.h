#pragma once
#include "ai/models/ai_chat_context.h"

#include <QVariantMap>

namespace clinova {

// What the card of a context snapshot shows, the same shape for both kinds:
//   {kind: "calculation" | "checklist" | "wizard", title, route,
//    lines: [{text, detail}], results: [text], note}
// A calculation: one line per input ("label: value unit"), its outputs as results ("value unit",
// output labels not shown) and its trimmed interpretation as the note. An assistant: one line per
// entry ("label: selection", the entry's detail under it) and its trimmed outcome as the only
// result. A number is shown as it was typed, in the snapshot's language, as the calculators echo
// it: never padded, the decimals it has, in the language's decimal mark (57.0 -> "57 kg", 57.5 ->
// "57,5 kg" in German and Turkish, "57.5 kg" in English); a text (a result as its calculator
// printed it) or a bool as it is; an empty unit adds nothing. The snapshot stores the values, so a
// stored one shows so too. An empty map for a context without a snapshot.
QVariantMap aiSnapshotCard(const AiChatContext &context);

} // namespace clinova
