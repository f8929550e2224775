#pragma once
#include "ai/models/ai_conversation.h"
#include "base/json_tree.h"

#include <QDateTime>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// What was deleted from the chat history, so that no window's copy brings it back: the ids of
// deleted conversations (the newest deletions, at most kMaxIds) and the time of the last clear,
// which covers every conversation created up to then. Kept with the stored list as one more
// element, {"deleted": [ids], "cleared": milliseconds since the epoch}, which reads as no
// conversation (a reader that knows no deletions skips it).
struct AiConversationDeletions
{
    static constexpr qsizetype kMaxIds = 200;

    QStringList ids{}; // the oldest deletion first
    std::optional<QDateTime> clearedAt{};

    bool isEmpty() const { return ids.isEmpty() && !clearedAt; }
    // Whether `conversation` was deleted: its id is recorded, or it was created up to the clear.
    bool covers(const AiConversation &conversation) const;
    void recordDeletion(const QString &id);
    // Every conversation created up to `at` is gone: the ids recorded before are covered too.
    void recordClear(const QDateTime &at);
    // Takes what `other` recorded and this one lacks.
    void takeFrom(const AiConversationDeletions &other);

    nlohmann::ordered_json toJson() const;
    // None unless the object holds "deleted" as a list or "cleared" as a time; ids that are no
    // non-blank strings are skipped.
    static std::optional<AiConversationDeletions> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiConversationDeletions &, const AiConversationDeletions &) = default;
};

} // namespace clinova
