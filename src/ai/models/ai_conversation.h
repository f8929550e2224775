#pragma once
#include "ai/models/ai_chat_message.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace clinova {

// One saved conversation.
struct AiConversation
{
    // The longest title in UTF-16 code units.
    static constexpr qsizetype kTitleLength = 80;

    QString id{};
    QDateTime createdAt{};
    QDateTime updatedAt{}; // the time of the last change
    QList<AiChatMessage> messages{}; // oldest first

    // The id of a new conversation: "c" and the time in microseconds since the epoch.
    static QString newId(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // The first user text that is not blank, trimmed and with every run of white space made one
    // space; longer than 80 code units it is cut to 79 (78 where the 79th would split a surrogate
    // pair) and "…" is added. Without such a text (a chat that a confirmed calculation began on
    // its own), the title of the first snapshot a user message carries, in the same way; "" when
    // there is neither.
    QString title() const;
    bool isEmpty() const { return messages.isEmpty(); }
    // The same id and creation time with other messages and update time.
    AiConversation copyWith(QList<AiChatMessage> newMessages, QDateTime newUpdatedAt) const;
    // This conversation with the messages it lacks of `stored` (the same conversation as another
    // window saved it), merged by whole turns (a question with the replies that follow it), so
    // that every reply stays under its own question: a turn whose question this one lacks comes in
    // whole, by the time of its question; replies this one lacks of a turn it holds join that turn
    // by their time. This one's turns and messages keep their order, and so do those taken from
    // `stored`. A message is known by its role, its text and its time to the millisecond (what its
    // stored form keeps of them), each occurrence once, so that merging again adds nothing; at
    // equal times a user message comes first, then the smaller text. The update time becomes the
    // later one when a message was added; with none, this conversation.
    AiConversation mergedWith(const AiConversation &stored) const;

    // The stored form: "id", "c", "u" (milliseconds since the epoch) and "m" (the messages).
    nlohmann::ordered_json toJson() const;
    // None unless "id" is a non-blank string (kept trimmed) and at least one message of "m" reads;
    // unreadable messages are skipped. A missing "c" is the epoch, a missing "u" the creation time.
    static std::optional<AiConversation> fromJson(const nlohmann::ordered_json &json);
    static std::optional<AiConversation> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiConversation &, const AiConversation &) = default;
};

} // namespace clinova
