#pragma once
#include "ai/models/ai_json.h"

#include <QByteArray>
#include <QTest>

namespace clinova::test {

// What a reader makes of a JSON text, written again: the compact JSON text, or "none" when the
// reader gives nothing. Rows of the AI model tests compare it with the expected stored form.
template <typename Read>
QByteArray rewritten(const QByteArray &text, Read read)
{
    const std::optional<nlohmann::ordered_json> json = aijson::decode(text);
    if (!json) {
        QTest::qFail("the row's text is no JSON", __FILE__, __LINE__);
        return {};
    }
    const auto value = read(*json);
    return value ? aijson::dump(value->toJson()) : QByteArrayLiteral("none");
}

} // namespace clinova::test
