#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace clinova {

// A value that has no canonical text: a non-finite number, binary data, a text that is not
// UTF-8, or nesting deeper than `kCanonicalJsonMaxDepth`. A JSON decoder never produces the
// first three; the chunk decoder caps nesting well below the limit.
class CanonicalJsonError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr int kCanonicalJsonMaxDepth = 1000;

// The canonical JSON text (UTF-8) of a decoded JSON value, the text that content digests are
// taken over:
// - object keys sorted by their UTF-16 code units (characters above U+FFFF before those from
//   U+E000 to U+FFFF), arrays in their order, no white space anywhere;
// - texts between quotation marks with only these escapes: \" \\ \b \t \n \f \r, \u00xx (lowercase
//   hex) for the other code units below U+0020, \uxxxx for a surrogate without its partner; every
//   other character, "/" and all non-ASCII included, as itself;
// - integers in plain decimal; reals in the shortest decimal form that reads back to the same
//   double, without exponent and with at least one decimal when 1e-6 <= |x| < 1e21 (2.5, 100.0,
//   1.0), otherwise as mantissa, "e", sign and exponent (1e+21, 1.5e-7). 1 and 1.0 differ.
// Throws CanonicalJsonError for a value that has no canonical text.
std::string canonicalJsonEncode(const nlohmann::ordered_json &value);
std::string canonicalJsonEncode(const nlohmann::json &value);

// Takes what has been written so far: consumes `out` and leaves it empty.
using CanonicalJsonDrain = std::function<void(std::string &out)>;
inline constexpr std::size_t kCanonicalJsonDrainBytes = 64 * 1024;

// Appends the canonical text of `value` to `out`, for composing a text without copying values.
// With a `drain`, `out` is handed to it whenever it has grown past kCanonicalJsonDrainBytes
// (between values), so a long text can be digested without being held whole.
void appendCanonicalJson(std::string &out, const nlohmann::ordered_json &value, const CanonicalJsonDrain &drain = {});
void appendCanonicalJson(std::string &out, const nlohmann::json &value, const CanonicalJsonDrain &drain = {});

} // namespace clinova
