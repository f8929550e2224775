/*
 * Builds the title of a conversation, merges two saved states of it and converts it to and from
 * JSON. Merging splits both message lists into turns, counts the messages this side holds by key,
 * and goes through the stored turns: missing replies go into the turn they belong to, and turns
 * with an unknown question are collected and woven in at the end. The stored form relies on the
 * messages' own conversion, and reading drops messages that do not read.
 */
#include "ai/models/ai_conversation.h"

#include "ai/models/ai_json.h"

#include <map>
#include <tuple>

namespace clinova {

using aijson::Json;

QString AiConversation::newId(std::chrono::system_clock::time_point now)
{
    // One and a half seconds after the epoch gives "c1500000".
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return QLatin1Char('c') + QString::number(qint64(micros));
}

namespace {
// A title's text: white space made one space, cut to the title's length with "…".
QString titleText(const QString &text)
{
    const QString simple = text.simplified();
    if (simple.size() <= AiConversation::kTitleLength)
        return simple;
    // One place is kept for the "…", so a text of 81 units becomes 79 and the mark, 80 in all. If
    // the last unit kept, at index 78, is the first half of a surrogate pair, its second half
    // would be cut off, so the cut moves back to 78.
    qsizetype cut = AiConversation::kTitleLength - 1;
    if (simple.at(cut - 1).isHighSurrogate())
        --cut;
    return simple.left(cut) + QChar(0x2026);
}

// The title of the snapshot a message carries; "" without one.
QString snapshotTitle(const AiChatMessage &message)
{
    if (!message.context)
        return {};
    if (const AiCalculationSnapshot *calculation = message.context->calculation())
        return calculation->title;
    if (const AiAssistantSnapshot *assistant = message.context->assistant())
        return assistant->title;
    return {};
}
} // namespace

QString AiConversation::title() const
{
    QString snapshot;
    for (const AiChatMessage &message : messages) {
        if (message.role != AiChatRole::user)
            continue;
        if (!message.text.trimmed().isEmpty())
            return titleText(message.text);
        // Only a fallback: the loop goes on, since a later user message with text still wins over
        // this title. A blank snapshot title is replaced by that of the next user message.
        if (snapshot.trimmed().isEmpty())
            snapshot = snapshotTitle(message);
    }
    return snapshot.trimmed().isEmpty() ? QString(QLatin1String("")) : titleText(snapshot);
}

AiConversation AiConversation::copyWith(QList<AiChatMessage> newMessages, QDateTime newUpdatedAt) const
{
    return AiConversation{id, createdAt, std::move(newUpdatedAt), std::move(newMessages)};
}

namespace {
// What tells a message from another across windows and restarts, in the order in which merged
// messages stand.
using MessageKey = std::tuple<qint64, int, QString>;

MessageKey keyOf(const AiChatMessage &message)
{
    // Tuples compare from left to right: time, then role, then text. The role counts by its enum
    // value, so the order of AiChatRole's values is what puts a question before a reply of the
    // same millisecond.
    return {message.createdAt.toMSecsSinceEpoch(), int(message.role), message.text};
}
} // namespace

namespace {
// A question with the replies that follow it (a conversation's first turn may hold replies alone).
using Turn = QList<AiChatMessage>;

QList<Turn> turnsOf(const QList<AiChatMessage> &messages)
{
    QList<Turn> turns;
    for (const AiChatMessage &message : messages) {
        // The first message opens a turn whatever its role, so no turn is ever empty and first()
        // has an element wherever turns are used below.
        if (turns.isEmpty() || message.role == AiChatRole::user)
            turns.append(Turn{});
        turns.last().append(message);
    }
    return turns;
}

// `ours` with `theirs` put in by `key`: each of theirs before the first of ours whose key is
// greater; both keep their own order.
template <typename T, typename Key>
QList<T> interleaved(const QList<T> &ours, const QList<T> &theirs, Key key)
{
    QList<T> merged;
    merged.reserve(ours.size() + theirs.size());
    qsizetype next = 0;
    for (const T &item : ours) {
        // The comparison is strict, so at equal keys ours stands first. With ours at times 10 and
        // 30 and theirs at 20, 30 and 40, the result is 10, 20, our 30, their 30, 40.
        while (next < theirs.size() && key(theirs.at(next)) < key(item))
            merged.append(theirs.at(next++));
        merged.append(item);
    }
    merged.append(theirs.mid(next));
    return merged;
}

MessageKey turnKey(const Turn &turn)
{
    return keyOf(turn.first());
}
} // namespace

AiConversation AiConversation::mergedWith(const AiConversation &stored) const
{
    // Counts rather than a set, because the same message may occur more than once: with two equal
    // ones here and three stored, exactly one is added.
    std::map<MessageKey, int> known;
    for (const AiChatMessage &message : messages)
        ++known[keyOf(message)];
    // Each hit uses up one occurrence, so this must be asked once for each stored message; asking
    // twice would make a message held here look missing.
    const auto isKnown = [&known](const AiChatMessage &message) {
        const auto found = known.find(keyOf(message));
        if (found == known.end() || found->second == 0)
            return false;
        --found->second;
        return true;
    };
    QList<Turn> turns = turnsOf(messages);
    QList<Turn> addedTurns;
    bool added = false;
    for (const Turn &theirs : turnsOf(stored.messages)) {
        // Where this conversation holds the turn's question, the replies it lacks join that turn;
        // else the turn comes in whole (without what this one holds of it).
        const bool questionKnown = isKnown(theirs.first());
        Turn missing;
        for (qsizetype i = 1; i < theirs.size(); ++i) {
            if (!isKnown(theirs.at(i)))
                missing.append(theirs.at(i));
        }
        if (!questionKnown) {
            // The question goes in front after the replies were gathered, so the turn keeps its
            // stored order and leaves out replies that this conversation already holds.
            missing.prepend(theirs.first());
            addedTurns.append(missing);
            added = true;
            continue;
        }
        if (missing.isEmpty())
            continue;
        added = true;
        const MessageKey question = keyOf(theirs.first());
        for (Turn &ours : turns) {
            if (keyOf(ours.first()) == question) {
                // The question stays outside the interleaving, so that a reply with an earlier
                // time than its question, as after a clock change, cannot move above it.
                ours = Turn{ours.first()} + interleaved(ours.mid(1), missing, keyOf);
                break;
            }
        }
    }
    // Returns before the update times are compared: a later time in `stored` alone does not change
    // this conversation.
    if (!added)
        return *this;
    QList<AiChatMessage> merged;
    merged.reserve(messages.size());
    for (const Turn &turn : interleaved(turns, addedTurns, turnKey))
        merged.append(turn);
    return copyWith(std::move(merged), std::max(updatedAt, stored.updatedAt));
}

Json AiConversation::toJson() const
{
    Json json = Json::object();
    json["id"] = aijson::text(id);
    json["c"] = aijson::milliseconds(createdAt);
    json["u"] = aijson::milliseconds(updatedAt);
    Json list = Json::array();
    for (const AiChatMessage &message : messages)
        list.push_back(message.toJson());
    json["m"] = std::move(list);
    return json;
}

namespace {
template <typename J>
std::optional<AiConversation> readConversation(const J &json)
{
    const std::optional<QString> id = aijson::nonBlankString(json, "id");
    const J *list = aijson::member(json, "m");
    if (!id || !list || !list->is_array())
        return std::nullopt;
    QList<AiChatMessage> messages;
    messages.reserve(qsizetype(list->size()));
    for (const J &element : *list) {
        if (auto message = AiChatMessage::fromJson(element))
            messages.append(std::move(*message));
    }
    if (messages.isEmpty())
        return std::nullopt;
    QDateTime createdAt = aijson::timeOrEpoch(json, "c");
    // value_or copies createdAt here, before the next statement moves it away; the order of these
    // lines matters.
    QDateTime updatedAt = aijson::timeMember(json, "u").value_or(createdAt);
    return AiConversation{*id, std::move(createdAt), std::move(updatedAt), std::move(messages)};
}
} // namespace

std::optional<AiConversation> AiConversation::fromJson(const Json &json)
{
    return readConversation(json);
}

std::optional<AiConversation> AiConversation::fromJson(const JsonTree::Node &json)
{
    return readConversation(json);
}

} // namespace clinova
