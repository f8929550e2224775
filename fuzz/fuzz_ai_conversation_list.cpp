// libFuzzer target: any text as the stored chat history (the preferences entry
// "ai_chat.conversations.v1"), read by both JSON readers: the depth-capped decoder
// (content/parsing/json_decode.h) and the JsonTree read straight from the QString
// (base/json_tree.h), which must accept and reject the same texts and read the same values.
// - The whole text: JsonTree reads a document exactly where the decoder decodes its UTF-8, and
//   the same kinds and values.
// - The history: the list codec (one JsonTree per conversation) gives the conversations that
//   decoding the whole list and reading each element gives, and none exactly where that is no
//   list; each conversation's kept stored form reads as that conversation again, and the list
//   written out reads back as the same list (written again, the same text).
// The text is taken as UTF-8 and, for an even number of bytes, also as UTF-16 (which holds what
// UTF-8 cannot: unpaired surrogates).
// Built and run by scripts/fuzz.sh.
#include "ai/models/ai_conversation.h"
#include "ai/store/ai_conversation_list_codec.h"
#include "base/json_tree.h"
#include "content/parsing/json_decode.h"
#include "fuzz_check.h"
#include "support/json_described.h"

#include <QCoreApplication>

#include <cstring>

using namespace clinova;
using Json = nlohmann::ordered_json;

namespace {

std::optional<Json> decoded(const QByteArray &utf8)
{
    try {
        return decodeJson(utf8);
    } catch (const JsonDecodeError &) {
        return std::nullopt;
    }
}

// The history as decoding the whole list at once reads it.
std::optional<QList<AiConversation>> historyOf(const std::optional<Json> &json)
{
    if (!json || !json->is_array())
        return std::nullopt;
    QList<AiConversation> conversations;
    for (const Json &element : *json) {
        if (std::optional<AiConversation> conversation = AiConversation::fromJson(element))
            conversations.append(*conversation);
    }
    return conversations;
}

void compareReaders(const QString &text)
{
    const std::optional<Json> json = decoded(text.toUtf8());
    const std::optional<JsonTree> tree = JsonTree::read(text, kJsonMaxDepth);
    FUZZ_CHECK(tree.has_value() == json.has_value());
    if (tree)
        FUZZ_CHECK(test::described(tree->root()) == test::described(*json));

    QList<QByteArray> storedForms;
    const std::optional<QList<AiConversation>> history = aiconversationlist::decode(text, &storedForms);
    const std::optional<QList<AiConversation>> expected = historyOf(json);
    FUZZ_CHECK(history.has_value() == expected.has_value());
    if (!history)
        return;
    FUZZ_CHECK(*history == *expected);
    FUZZ_CHECK(storedForms.size() == history->size());
    for (qsizetype i = 0; i < history->size(); ++i) {
        const std::optional<Json> stored = decoded(storedForms.at(i));
        FUZZ_CHECK(stored && AiConversation::fromJson(*stored) == history->at(i));
    }
    const QString written = aiconversationlist::encode(*history);
    const std::optional<QList<AiConversation>> again = aiconversationlist::decode(written);
    FUZZ_CHECK(again && again->size() == history->size() && aiconversationlist::encode(*again) == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv); // the codec reads long lists on the thread pool
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    compareReaders(fuzz::utf8Text(data, size));
    if (size % 2 == 0) {
        QString utf16(qsizetype(size / 2), Qt::Uninitialized);
        std::memcpy(utf16.data(), data, size);
        compareReaders(utf16);
    }
    return 0;
}
