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
// result. A value's text keeps its kind (72.0 stays "72.0"); an empty unit adds nothing. An empty
// map for a context without a snapshot.
QVariantMap aiSnapshotCard(const AiChatContext &context);

} // namespace clinova
