#pragma once
#include "ai/models/ai_conversation.h"
#include "base/json_tree.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// What was deleted from the chat history, so that no window's copy brings it back: the ids of
// deleted conversations, those deleted one by one and those that a clear removed (the newest
// deletions, at most kMaxIds). Kept with the stored list as one more element, {"deleted": [ids]},
// which reads as no conversation (a reader that knows no deletions skips it, and one that knows
// ids only honours a clear too).
//
// A clear covers what it removed, never what its clock says: a clock set right after it (network
// time after start-up, a resumed virtual machine, a hardware clock kept in local time) would make
// a time cover the conversations begun in the hours after it, and a creation time tells nothing
// where the cleared conversations were themselves created on the clock that ran ahead. An older
// version recorded a clear as its time alone ("cleared", milliseconds since the epoch), covering
// every conversation created up to then; such a time is still honoured and kept, the later one
// of two, with every id recorded beside it (an older writer recorded only ids deleted after it).
struct AiConversationDeletions
{
    static constexpr qsizetype kMaxIds = 200;

    QStringList ids{}; // the oldest deletion first
    std::optional<QDateTime> clearedAt{}; // a clear recorded by an older version

    bool isEmpty() const { return ids.isEmpty() && !clearedAt; }
    // Whether `conversation` was deleted: its id is recorded, or an older version's clear covers it.
    bool covers(const AiConversation &conversation) const;
    void recordDeletion(const QString &id);
    // The user cleared the history: every conversation it removed is deleted.
    void recordClear(const QList<AiConversation> &removed);
    // Takes what `other` recorded and this one lacks: its ids (as deleted after this one's) and
    // its clear time when that is later. Drops nothing this one recorded (beyond the kept number).
    void takeFrom(const AiConversationDeletions &other);

    nlohmann::ordered_json toJson() const;
    // None unless the object holds "deleted" as a list or "cleared" as a time. Only the last
    // kMaxIds elements of the list are read (a hand edit or a damaged file may hold any number);
    // those that are no non-blank strings are skipped.
    static std::optional<AiConversationDeletions> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiConversationDeletions &, const AiConversationDeletions &) = default;
};

} // namespace clinova
