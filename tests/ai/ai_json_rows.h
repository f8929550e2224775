#pragma once
#include "ai/models/ai_json.h"
#include "content/parsing/json_decode.h"

#include <QByteArray>
#include <QTest>

namespace clinova::test {

// What T's reader makes of a JSON text, written again: the compact JSON text, or "none" when the
// reader gives nothing. Rows of the AI model tests compare it with the expected stored form.
// The text is read both as decoded JSON and as a JsonTree (as the stored history is read); the two
// must give the same.
template <typename T>
QByteArray rewritten(const QByteArray &text)
{
    const std::optional<nlohmann::ordered_json> json = aijson::decode(text);
    const QString utf16 = QString::fromUtf8(text);
    const std::optional<JsonTree> tree = JsonTree::read(utf16, kJsonMaxDepth);
    if (!json || !tree) {
        QTest::qFail("the row's text is no JSON", __FILE__, __LINE__);
        return {};
    }
    const auto written = [](const std::optional<T> &value) {
        return value ? aijson::dump(value->toJson()) : QByteArrayLiteral("none");
    };
    const QByteArray fromJson = written(T::fromJson(*json));
    const QByteArray fromTree = written(T::fromJson(tree->root()));
    if (fromTree != fromJson)
        QTest::qFail(("read from the tree as " + fromTree).constData(), __FILE__, __LINE__);
    return fromJson;
}

} // namespace clinova::test
