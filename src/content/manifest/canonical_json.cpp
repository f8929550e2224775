/*
 * Writes a JSON value as canonical text, so that the stored member order of an object does not
 * affect the bytes. `appendValue` walks the value recursively and appends to the string held by
 * `Writer`, leaving texts to `appendString` and numbers to `appendInteger` and `appendReal`.
 * Object members are first ordered with `utf16Less`, which decodes UTF-8 only where byte order may
 * differ from UTF-16 order. With a drain, the string is handed over between values and the tail
 * stays for the caller. A value without canonical text throws, and text written but not yet
 * drained stays in the string.
 */
#include "content/manifest/canonical_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace clinova {

namespace {

using Byte = unsigned char;

// Continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool isContinuation(Byte b)
{
    return (b & 0xC0) == 0x80;
}

// One character of a UTF-8 text as UTF-16 code units. Besides well-formed UTF-8 it accepts a
// surrogate code unit written as three bytes (ED A0..BF xx), which is how a text holding an
// unpaired surrogate arrives in UTF-8. Throws on anything else.
struct Utf16Char
{
    // Only the first `unitCount` units count; the second is used for characters above U+FFFF.
    char16_t units[2];
    int unitCount;
    int byteCount;
};

[[noreturn]] void throwNotUtf8()
{
    throw CanonicalJsonError("canonical JSON: a text is not valid UTF-8");
}

// `pos` must lie inside `s`, at the first byte of a character; the first byte is read without a
// bounds check.
Utf16Char decodeChar(const std::string &s, std::size_t pos)
{
    const std::size_t n = s.size();
    const Byte b0 = Byte(s[pos]);
    if (b0 < 0x80)
        return {{char16_t(b0), 0}, 1, 1};
    // Checks the bound before reading, so a text that ends inside a character throws instead of
    // being read past its end.
    auto cont = [&](std::size_t i) -> Byte {
        if (pos + i >= n || !isContinuation(Byte(s[pos + i])))
            throwNotUtf8();
        return Byte(s[pos + i]);
    };
    // C0 and C1 could only begin overlong forms of ASCII, so the range starts at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        const char32_t cp = (char32_t(b0 & 0x1F) << 6) | (cont(1) & 0x3F);
        return {{char16_t(cp), 0}, 1, 2};
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const Byte b1 = cont(1);
        if (b0 == 0xE0 && b1 < 0xA0)
            throwNotUtf8(); // overlong
        // Surrogates are let through here: ED A0 80 gives the single unit D800.
        const char32_t cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (cont(2) & 0x3F);
        return {{char16_t(cp), 0}, 1, 3};
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const Byte b1 = cont(1);
        if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 > 0x8F))
            throwNotUtf8(); // overlong, or above U+10FFFF
        const char32_t cp = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12) | (char32_t(cont(2) & 0x3F) << 6)
                            | (cont(3) & 0x3F);
        // The 20 bits left after the subtraction are split into two halves of ten. U+1F600 gives v
        // = 0xF600, so the units are D83D and DE00.
        const char32_t v = cp - 0x10000;
        return {{char16_t(0xD800 + (v >> 10)), char16_t(0xDC00 + (v & 0x3FF))}, 2, 4};
    }
    throwNotUtf8();
}

bool isLeadSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isTrailSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::u16string toUtf16(const std::string &s)
{
    std::u16string out;
    // No character has more UTF-16 units than UTF-8 bytes, so one reservation is enough.
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const Utf16Char c = decodeChar(s, pos);
        out.append(c.units, std::size_t(c.unitCount));
        pos += std::size_t(c.byteCount);
    }
    return out;
}

// Ascending order of UTF-16 code units. For UTF-8 this is byte order except where the first
// difference lies between a character above U+FFFF and one from U+E000 to U+FFFF (or in the
// spelling of a surrogate), so the bytes decide whenever they can.
bool utf16Less(const std::string &a, const std::string &b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ib == b.end())
        return false; // equal, or b is a prefix of a
    if (ia == a.end())
        return true; // a is a proper prefix of b
    const Byte ca = Byte(*ia);
    const Byte cb = Byte(*ib);
    if (ca < 0xE0 && cb < 0xE0)
        return ca < cb; // both one- or two-byte characters (or inside the same lead): byte order holds
    // Steps back from the differing byte to the start of its character. The bytes before the
    // difference are equal, so in valid UTF-8 the same index starts a character in `b`. Example:
    // U+FFFD (EF BF BD) comes before U+1F600 (F0 9F 98 80) by bytes, but after it by units, since
    // D83D is less than FFFD.
    std::size_t start = std::size_t(ia - a.begin());
    while (start > 0 && isContinuation(Byte(a[start])))
        --start;
    const Utf16Char x = decodeChar(a, start);
    const Utf16Char y = decodeChar(b, start);
    const int common = std::min(x.unitCount, y.unitCount);
    for (int i = 0; i < common; ++i) {
        if (x.units[i] != y.units[i])
            return x.units[i] < y.units[i];
    }
    // The same code units spelled differently (a surrogate pair as two three-byte units).
    return toUtf16(a) < toUtf16(b);
}

constexpr char kHex[] = "0123456789abcdef";

void appendUnitEscape(std::string &out, char16_t unit)
{
    const char text[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                          kHex[unit & 0xF]};
    out.append(text, 6);
}

// Bytes that a text can copy unchanged: printable ASCII other than the quotation mark and the
// backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> table{};
    // The range takes in 0x7F as well, because only code units below 0x20 need an escape.
    for (int b = 0x20; b < 0x80; ++b)
        table[std::size_t(b)] = b != '"' && b != '\\';
    return table;
}();

// Copies runs of plain bytes in one go and stops only at a byte that needs an escape or decoding.
// Keys and string values both pass through here.
void appendString(std::string &out, const std::string &s)
{
    out.push_back('"');
    const std::size_t n = s.size();
    std::size_t pos = 0;
    while (pos < n) {
        std::size_t run = pos;
        while (run < n && kPlain[Byte(s[run])])
            ++run;
        out.append(s, pos, run - pos);
        pos = run;
        if (pos == n)
            break;
        const Byte b = Byte(s[pos]);
        if (b < 0x80) {
            switch (b) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case 0x08: out.append("\\b"); break;
            case 0x09: out.append("\\t"); break;
            case 0x0A: out.append("\\n"); break;
            case 0x0C: out.append("\\f"); break;
            case 0x0D: out.append("\\r"); break;
            default: appendUnitEscape(out, char16_t(b)); break;
            }
            ++pos;
            continue;
        }
        // Decoding also validates: a malformed sequence throws here rather than being copied to
        // the output.
        const Utf16Char c = decodeChar(s, pos);
        // A lead surrogate always took three bytes, so a partner would start at `pos + 3`; the
        // bound makes sure there is a byte to decode there.
        if (c.unitCount == 1 && isLeadSurrogate(c.units[0]) && pos + 3 < n) {
            // A surrogate pair spelled as two three-byte units is one character: write it as such.
            const Utf16Char next = decodeChar(s, pos + 3);
            if (next.unitCount == 1 && isTrailSurrogate(next.units[0])) {
                // Joins the halves: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written
                // as F0 9F 98 80. Both spellings of a character thus give the same text.
                const char32_t cp = 0x10000 + ((char32_t(c.units[0]) - 0xD800) << 10) + (char32_t(next.units[0]) - 0xDC00);
                const char bytes[4] = {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)),
                                       char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
                out.append(bytes, 4);
                pos += 6;
                continue;
            }
        }
        if (c.unitCount == 1 && (isLeadSurrogate(c.units[0]) || isTrailSurrogate(c.units[0])))
            appendUnitEscape(out, c.units[0]); // unpaired
        else
            out.append(s, pos, std::size_t(c.byteCount));
        pos += std::size_t(c.byteCount);
    }
    out.push_back('"');
}

template <typename Int>
void appendInteger(std::string &out, Int value)
{
    // The longest 64-bit integers take 20 characters, so the conversion cannot run out of room and
    // its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The shortest round-trip digits laid out as described in the header.
void appendReal(std::string &out, double value)
{
    // JSON has no spelling for infinities or NaN, and the digit parsing below expects an exponent.
    if (!std::isfinite(value))
        throw CanonicalJsonError("canonical JSON: a number is not finite");
    // Both zeros compare equal to 0, so the sign bit is read to keep -0.0 apart from 0.0.
    if (value == 0) {
        out.append(std::signbit(value) ? "-0.0" : "0.0");
        return;
    }
    char buffer[40];
    // Without a precision, `to_chars` gives the fewest digits that read back to the same double,
    // at most 17, so `digits` has room for them.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // buffer holds [-]d[.ddd]e(+|-)xx
    const char *p = buffer;
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    char digits[24];
    int k = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[k++] = *p;
    }
    ++p; // 'e'
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    for (; p < result.ptr; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (negativeExponent)
        exponent = -exponent;
    // `n` is the place of the decimal point counted from the first digit. 2.5 arrives as 2.5e+00,
    // giving digits "25" and n = 1; 100.0 arrives as 1e+02, giving "1" and n = 3.
    const int n = exponent + 1; // value = 0.d1d2...dk * 10^n
    // The bounds match 1e-6 <= |x| < 1e21: 1e-6 has n = -5 and is written 0.000001, while 1e21 has
    // n = 22 and takes the exponent form.
    if (n >= -5 && n <= 21) {
        // All digits lie before the point: "1" with n = 3 gets two zeros and then ".0", which
        // keeps a real distinct from an integer.
        if (k <= n) {
            out.append(digits, std::size_t(k));
            out.append(std::size_t(n - k), '0');
            out.append(".0");
        } else if (n > 0) {
            out.append(digits, std::size_t(n));
            out.push_back('.');
            out.append(digits + n, std::size_t(k - n));
        } else {
            out.append("0.");
            out.append(std::size_t(-n), '0');
            out.append(digits, std::size_t(k));
        }
        return;
    }
    out.push_back(digits[0]);
    if (k > 1) {
        out.push_back('.');
        out.append(digits + 1, std::size_t(k - 1));
    }
    out.push_back('e');
    out.push_back(n - 1 < 0 ? '-' : '+');
    // The sign is already written, so only the magnitude follows, without zero padding: 1.5e-7,
    // not 1.5e-07.
    appendInteger(out, n - 1 < 0 ? 1 - n : n - 1);
}

// Where the text goes: a string, drained now and then when a drain is given.
struct Writer
{
    std::string &out;
    const CanonicalJsonDrain *drain;

    // Runs only between values, so one long text can take `out` well beyond the limit. The drain
    // must empty `out`; otherwise the same bytes would be handed over again at the next check.
    void maybeDrain()
    {
        if (drain && out.size() >= kCanonicalJsonDrainBytes)
            (*drain)(out);
    }
};

template <typename Json>
void appendValue(Writer &w, const Json &value, int depth)
{
    using Type = nlohmann::detail::value_t;
    std::string &out = w.out;
    switch (value.type()) {
    case Type::object: {
        // The root has depth 0, so 1000 nested containers pass and the next one throws. This also
        // bounds the recursion.
        if (depth >= kCanonicalJsonMaxDepth)
            throw CanonicalJsonError("canonical JSON: nesting is too deep");
        using Entry = std::pair<const std::string *, const Json *>;
        // Small objects (the common case) sort their members without allocating.
        constexpr std::size_t kInline = 16;
        // Entries point into `value` and copy nothing, so it must stay unchanged until the members
        // are written.
        Entry inlineEntries[kInline];
        std::vector<Entry> heapEntries;
        Entry *entries = inlineEntries;
        if (value.size() > kInline) {
            heapEntries.resize(value.size());
            entries = heapEntries.data();
        }
        std::size_t count = 0;
        for (auto it = value.begin(); it != value.end(); ++it)
            entries[count++] = Entry(&it.key(), &it.value());
        auto less = [](const Entry &x, const Entry &y) { return utf16Less(*x.first, *y.first); };
        // Members often arrive in order already, as from `nlohmann::json`, whose default map sorts
        // keys by bytes; the check then spares the sort.
        if (!std::is_sorted(entries, entries + count, less))
            std::sort(entries, entries + count, less);
        out.push_back('{');
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                out.push_back(',');
            appendString(out, *entries[i].first);
            out.push_back(':');
            appendValue(w, *entries[i].second, depth + 1);
            w.maybeDrain();
        }
        out.push_back('}');
        return;
    }
    case Type::array: {
        if (depth >= kCanonicalJsonMaxDepth)
            throw CanonicalJsonError("canonical JSON: nesting is too deep");
        out.push_back('[');
        // A flag is needed because a drain may have emptied `out`, so its contents cannot tell
        // whether an item came before.
        bool first = true;
        for (const auto &item : value) {
            if (!first)
                out.push_back(',');
            first = false;
            appendValue(w, item, depth + 1);
            w.maybeDrain();
        }
        out.push_back(']');
        return;
    }
    case Type::string:
        appendString(out, value.template get_ref<const std::string &>());
        return;
    case Type::boolean:
        out.append(value.template get<bool>() ? "true" : "false");
        return;
    case Type::null:
        out.append("null");
        return;
    case Type::number_integer:
        appendInteger(out, value.template get<std::int64_t>());
        return;
    // Kept apart from the signed case, since values above the signed 64-bit maximum fit only here.
    case Type::number_unsigned:
        appendInteger(out, value.template get<std::uint64_t>());
        return;
    case Type::number_float:
        appendReal(out, value.template get<double>());
        return;
    case Type::binary:
    case Type::discarded:
        break;
    }
    throw CanonicalJsonError("canonical JSON: the value is not JSON data");
}

} // namespace

std::string canonicalJsonEncode(const nlohmann::ordered_json &value)
{
    std::string out;
    Writer w{out, nullptr};
    appendValue(w, value, 0);
    return out;
}

std::string canonicalJsonEncode(const nlohmann::json &value)
{
    std::string out;
    Writer w{out, nullptr};
    appendValue(w, value, 0);
    return out;
}

void appendCanonicalJson(std::string &out, const nlohmann::ordered_json &value, const CanonicalJsonDrain &drain)
{
    // An empty function becomes a null pointer, because calling it would throw. After the return,
    // `out` still holds what followed the last drain, and the caller must take it.
    Writer w{out, drain ? &drain : nullptr};
    appendValue(w, value, 0);
}

void appendCanonicalJson(std::string &out, const nlohmann::json &value, const CanonicalJsonDrain &drain)
{
    Writer w{out, drain ? &drain : nullptr};
    appendValue(w, value, 0);
}

} // namespace clinova
