#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace clinova {

// The deepest nesting of arrays and objects a JSON text from the content server may have (the
// root container is level 1).
inline constexpr int kRemoteJsonMaxDepth = 256;

// A text from the content server that is not JSON: malformed UTF-8, a syntax error, a second
// value after the first, or containers nested deeper than the cap. `what()` is
// "RemoteJsonDecodeError: " followed by the reason.
class RemoteJsonDecodeError : public std::runtime_error
{
public:
    explicit RemoteJsonDecodeError(const std::string &reason) : std::runtime_error("RemoteJsonDecodeError: " + reason) {}
};

// Decodes one UTF-8 JSON text into an insertion-ordered tree (members in document order; a
// member written twice keeps its first position and its last value; integers stay integers).
// The depth is checked while reading, so a hostile text fails at its first level too many
// without deep recursion anywhere. Thread-safe.
nlohmann::ordered_json decodeRemoteJson(std::string_view utf8);

} // namespace clinova
