#pragma once
#include "ai/models/ai_conversation.h"
#include "base/json_tree.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace clinova {

// What was deleted from the chat history, so that no window's copy brings it back: the ids of
// deleted conversations, those deleted one by one and those that a clear removed, in the order
// they were deleted in every window (the newest kMaxIds). Kept with the stored list as one more
// element, {"deleted": [ids]}, which reads as no conversation (a reader that knows no deletions
// skips it, and one that knows ids only honours a clear too).
//
// The order is the stored list's: every deletion is written under the preferences file's lock
// as the newest of the record the file holds then, so the record in the file is in deletion
// order across windows. Ids that a window knows and the file lacks were deleted before every id
// of the file (the file no longer keeps them) or dropped by a writer that knows no deletions:
// they are taken as older than the file's ids, so that two windows never push out each other's
// newer deletions. The bound is what years of heavy use reach (ten deletions a day for more than
// five years); at it the record adds some 0.4 MiB to the stored list.
//
// A clear covers what it removed, never what a clock says: a clock set right after it (network
// time after start-up, a resumed virtual machine, a hardware clock kept in local time) would make
// a time cover conversations begun after it, and a creation time tells nothing where the cleared
// conversations were themselves created on the clock that ran ahead. An older version recorded a
// clear as its time ("cleared", milliseconds since the epoch), covering every conversation
// created up to then; such a time covers only the conversations stored with it when it is read:
// the list's reader turns it into their ids (takeOlderClear), and no time is written again.
class AiConversationDeletions
{
public:
    static constexpr qsizetype kMaxIds = 20000;

    // The ids, the oldest deletion first.
    const QStringList &ids() const { return m_ids; }
    bool isEmpty() const { return m_ids.isEmpty() && !m_olderClear; }
    // Whether `conversation` was deleted: its id is recorded.
    bool covers(const AiConversation &conversation) const { return m_index.contains(conversation.id); }
    // `id` deleted now: the newest deletion.
    void recordDeletion(const QString &id);
    // The user cleared the history: every conversation it removed is deleted.
    void recordClear(const QList<AiConversation> &removed);
    // An older version's clear time, as read, turned into the ids of the conversations of
    // `stored` (the list it was stored with) created up to then, recorded as the newest
    // deletions; the time is dropped.
    void takeOlderClear(const QList<AiConversation> &stored);
    // Takes the ids that `other` recorded and this one lacks, as deleted before this one's (see
    // above), and an older version's clear time when that is later. Drops nothing this one
    // recorded (beyond the kept number).
    void takeFrom(const AiConversationDeletions &other);

    // The stored element, {"deleted": [ids]} (the oldest deletion first) as compact JSON in
    // UTF-8; made once and kept until the record changes, since every write of the list writes it.
    QByteArray storedForm() const;
    // None unless the object holds "deleted" as a list or "cleared" as a time. Only the last
    // kMaxIds elements of the list are read (a hand edit or a damaged file may hold any number);
    // those that are no non-blank strings are skipped.
    static std::optional<AiConversationDeletions> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiConversationDeletions &a, const AiConversationDeletions &b)
    {
        return a.m_ids == b.m_ids && a.m_olderClear == b.m_olderClear;
    }

private:
    // Keeps the newest kMaxIds.
    void trim();

    QStringList m_ids;
    QSet<QString> m_index; // the ids, to look them up
    mutable QByteArray m_storedForm; // empty until asked for
    std::optional<QDateTime> m_olderClear; // an older version's clear time, until takeOlderClear
};

} // namespace clinova
