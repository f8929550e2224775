#include "ai/store/ai_conversation_list_codec.h"

#include "ai/models/ai_json.h"
#include "base/json_tree.h"
#include "content/parsing/json_decode.h"

#include <QtConcurrent/QtConcurrentMap>

#include <vector>

namespace clinova::aiconversationlist {

namespace {

// Below this many conversations the work stays on the calling thread.
constexpr qsizetype kParallelFrom = 8;

constexpr char16_t kByteOrderMark = 0xFEFF;

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

qsizetype skipSpace(QStringView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The quote that closes the string opening at `at`; -1 when there is none.
qsizetype closingQuote(QStringView text, qsizetype at)
{
    for (;;) {
        at = text.indexOf(u'"', at + 1);
        if (at < 0)
            return -1;
        qsizetype backslashes = 0;
        while (text[at - 1 - backslashes] == u'\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return at;
    }
}

// The texts of the elements of a JSON list, found by following strings and brackets without
// reading the elements; none when the text is no list. Each element is read on its own later, so
// a text that is not JSON fails there (an empty element, an unbalanced bracket inside one).
std::optional<std::vector<QStringView>> listElements(QStringView text)
{
    qsizetype at = text.startsWith(QChar(kByteOrderMark)) ? 1 : 0; // as the reader skips it
    at = skipSpace(text, at);
    if (at == text.size() || text[at] != u'[')
        return std::nullopt;
    std::vector<QStringView> elements;
    qsizetype start = ++at;
    int depth = 0;
    for (;; ++at) {
        if (at >= text.size())
            return std::nullopt;
        const QChar c = text[at];
        if (c == u'"') {
            at = closingQuote(text, at);
            if (at < 0)
                return std::nullopt;
        } else if (c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u']' || c == u'}') {
            if (depth == 0) {
                if (c != u']')
                    return std::nullopt;
                elements.push_back(text.sliced(start, at - start));
                break;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            elements.push_back(text.sliced(start, at - start));
            start = at + 1;
        }
    }
    if (skipSpace(text, at + 1) != text.size())
        return std::nullopt;
    if (elements.size() == 1 && skipSpace(elements.front(), 0) == elements.front().size())
        elements.clear(); // "[ ]"
    return elements;
}

// One element read: `json` false when it is no JSON value.
struct Read
{
    bool json = false;
    std::optional<AiConversation> conversation;
    std::optional<AiConversationDeletions> deletions; // when it is no conversation
    QByteArray stored; // the element as stored, when asked for and it reads as a conversation
};

// Reads an element of `text` (the whole stored text, which the element's tree keeps alive).
Read readElement(const QString &text, QStringView element, bool keepStored)
{
    // A mark of byte order is skipped only at the start of the whole text.
    if (element.startsWith(QChar(kByteOrderMark)))
        return {};
    // One level is the list's own.
    const std::optional<JsonTree> tree = JsonTree::read(text, element, kJsonMaxDepth - 1);
    if (!tree)
        return {};
    Read read{true, AiConversation::fromJson(tree->root()), std::nullopt, {}};
    if (!read.conversation)
        read.deletions = AiConversationDeletions::fromJson(tree->root());
    if (keepStored && read.conversation)
        read.stored = element.trimmed().toUtf8();
    return read;
}

QByteArray writeElement(const AiConversation &conversation)
{
    return aijson::dump(conversation.toJson());
}

template <typename Out, typename In, typename Function>
QList<Out> mapped(const In &items, Function function)
{
    if (qsizetype(items.size()) >= kParallelFrom)
        return QtConcurrent::blockingMapped<QList<Out>>(items, function);
    QList<Out> out;
    out.reserve(qsizetype(items.size()));
    for (const auto &item : items)
        out.append(function(item));
    return out;
}

} // namespace

std::optional<QList<AiConversation>> decode(const QString &text, QList<QByteArray> *storedForms,
                                            AiConversationDeletions *deletions)
{
    const std::optional<std::vector<QStringView>> elements = listElements(text);
    if (!elements)
        return std::nullopt;
    const bool keepStored = storedForms != nullptr;
    const QList<Read> read = mapped<Read>(
        *elements, [&text, keepStored](QStringView element) { return readElement(text, element, keepStored); });
    QList<AiConversation> conversations;
    QList<QByteArray> stored;
    AiConversationDeletions deleted;
    conversations.reserve(read.size());
    for (const Read &element : read) {
        if (!element.json)
            return std::nullopt;
        if (element.deletions) {
            // A later record of the list holds the later deletions.
            AiConversationDeletions later = *element.deletions;
            later.takeFrom(deleted);
            deleted = std::move(later);
        }
        if (element.conversation) {
            conversations.append(*element.conversation);
            stored.append(element.stored);
        }
    }
    if (storedForms)
        *storedForms = std::move(stored);
    if (deletions) {
        deleted.takeOlderClear(conversations);
        *deletions = std::move(deleted);
    }
    return conversations;
}

QString encode(const QList<AiConversation> &conversations, const AiConversationDeletions &deletions)
{
    return joined(encodeEach(conversations), deletions);
}

QList<QByteArray> encodeEach(const QList<AiConversation> &conversations)
{
    return mapped<QByteArray>(conversations, &writeElement);
}

QString joined(const QList<QByteArray> &elements, const AiConversationDeletions &deletions)
{
    const QByteArray record = deletions.isEmpty() ? QByteArray() : deletions.storedForm();
    qsizetype size = 2 + record.size() + 1;
    for (const QByteArray &element : elements)
        size += element.size() + 1;
    QByteArray text;
    text.reserve(size);
    text.append('[');
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i > 0)
            text.append(',');
        text.append(elements.at(i));
    }
    if (!record.isEmpty()) {
        if (!elements.isEmpty())
            text.append(',');
        text.append(record);
    }
    text.append(']');
    return QString::fromUtf8(text);
}

} // namespace clinova::aiconversationlist
