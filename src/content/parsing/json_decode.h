#pragma once
#include <QByteArray>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace clinova {

// The deepest nesting of arrays and objects that a JSON document from outside may have (the root
// container is level 1). Every reader of content walks documents recursively; the cap keeps a
// hostile document from exhausting the stack.
inline constexpr int kJsonMaxDepth = 256;

// A text that is not JSON, or JSON nested deeper than the cap. Its text form (`what()`) is
// "JsonDecodeError: " followed by the reason.
class JsonDecodeError : public std::runtime_error
{
public:
    explicit JsonDecodeError(const std::string &reason);
};

// Decodes one UTF-8 JSON document into an insertion-ordered tree. Objects keep their members in
// document order; a member name written twice keeps its first position and its last value.
// Integers (no fraction, no exponent) stay integers, other numbers are doubles. The whole text
// must be one JSON value (white space around it allowed); invalid UTF-8, a raw NUL byte anywhere,
// a second value or a container nested deeper than `maxDepth` fail with `JsonDecodeError`. The depth is checked as
// the document is read, so a deep document fails at its first level too many, in constant stack.
// Thread-safe (no shared state).
nlohmann::ordered_json decodeJson(std::string_view utf8, int maxDepth = kJsonMaxDepth);

inline nlohmann::ordered_json decodeJson(const QByteArray &utf8, int maxDepth = kJsonMaxDepth)
{
    return decodeJson(std::string_view(utf8.constData(), std::size_t(utf8.size())), maxDepth);
}

} // namespace clinova
