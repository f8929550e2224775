#include "ai/store/ai_conversation_list_codec.h"

#include "ai/models/ai_json.h"
#include "content/parsing/json_decode.h"

#include <QtConcurrent/QtConcurrentMap>

#include <string_view>
#include <vector>

namespace clinova::aiconversationlist {

namespace {

// Below this many conversations the work stays on the calling thread.
constexpr qsizetype kParallelFrom = 8;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The texts of the elements of a JSON list, found by following strings and brackets without
// reading the elements; none when the text is no list. Each element is read on its own later, so
// a text that is not JSON fails there (an empty element, an unbalanced bracket inside one).
std::optional<std::vector<std::string_view>> listElements(std::string_view text)
{
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; // as the reader skips it
    at = skipSpace(text, at);
    if (at == text.size() || text[at] != '[')
        return std::nullopt;
    std::vector<std::string_view> elements;
    std::size_t start = ++at;
    int depth = 0;
    for (;; ++at) {
        if (at >= text.size())
            return std::nullopt;
        const char c = text[at];
        if (c == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                if (text[at] == '\\')
                    ++at;
            }
            if (at >= text.size())
                return std::nullopt;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                if (c != ']')
                    return std::nullopt;
                elements.push_back(text.substr(start, at - start));
                break;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            elements.push_back(text.substr(start, at - start));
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
};

Read readElement(std::string_view element)
{
    // A mark of byte order is skipped only at the start of the whole text.
    if (element.starts_with(kByteOrderMark))
        return {};
    try {
        // One level is the list's own.
        return {true, AiConversation::fromJson(decodeJson(element, kJsonMaxDepth - 1))};
    } catch (const JsonDecodeError &) {
        return {};
    }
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

std::optional<QList<AiConversation>> decode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::optional<std::vector<std::string_view>> elements =
        listElements(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!elements)
        return std::nullopt;
    const QList<Read> read = mapped<Read>(*elements, &readElement);
    QList<AiConversation> conversations;
    conversations.reserve(read.size());
    for (const Read &element : read) {
        if (!element.json)
            return std::nullopt;
        if (element.conversation)
            conversations.append(*element.conversation);
    }
    return conversations;
}

QString encode(const QList<AiConversation> &conversations)
{
    return joined(encodeEach(conversations));
}

QList<QByteArray> encodeEach(const QList<AiConversation> &conversations)
{
    return mapped<QByteArray>(conversations, &writeElement);
}

QString joined(const QList<QByteArray> &elements)
{
    qsizetype size = 2;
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
    text.append(']');
    return QString::fromUtf8(text);
}

} // namespace clinova::aiconversationlist
