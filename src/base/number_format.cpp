/*
 * Turns doubles and 64-bit integers into text, and text or doubles back into numbers, without any
 * locale. Printing rests on two functions: formatFixed for a given number of decimals and
 * formatShortest for the shortest text that reads back the same. The other real-number printers
 * pick one of them, pass it a count or edit its text. withReadableMark has to come last, because
 * the other steps look for a point and it may put a comma there. In the other direction,
 * roundToInt and toInt throw on a value that does not fit, while parseDecimal reports bad text
 * with nullopt. No state is kept between calls.
 */
#include "base/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace clinova {

namespace {

constexpr int kMaxDecimals = 20;
// Largest fixed text: sign, 309 integer digits, mark, decimals of a tie check.
constexpr int kFixedBufferSize = 1 + 309 + 1 + kMaxDecimals + 2;

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

// How many decimals the exact decimal expansion of `value` has (a double is a dyadic
// rational m / 2^k with m odd, whose expansion has exactly k decimals).
int exactDecimalCount(double value)
{
    if (value == 0)
        return 0;
    // For 2.5, frexp gives 0.625 and exponent 2. The 53-bit mantissa is then 5 * 2^50 with 50
    // trailing zero bits, so k = 53 - 2 - 50 = 1. Whole numbers give zero or less, which the max
    // turns into 0.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent); // value = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int k = 53 - exponent - std::countr_zero(mantissa);
    return std::max(k, 0);
}

// Adds one unit in the last digit of a digits-and-mark text (sign excluded), carrying left.
void incrementMagnitude(std::string &text, std::size_t firstDigit)
{
    for (std::size_t i = text.size(); i-- > firstDigit;) {
        if (text[i] == '.')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    // Reached only when every digit was a 9 and is now 0: "9.9" has become "0.0" and turns into
    // "10.0". Inserting at firstDigit keeps a minus sign in front.
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(firstDigit), '1');
}

} // namespace

QString formatInt(qint64 value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    // to_chars writes no terminating zero, so the length has to come from result.ptr.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The buffer size relies on this clamp: a tie is printed with one decimal more than asked for,
    // so at most 21. A negative count is taken as 0.
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    char buffer[kFixedBufferSize];
    if (exactDecimalCount(value) != decimals + 1) {
        // Not an exact tie: the correctly rounded text of the exact value is the answer.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        return QString::fromLatin1(buffer, result.ptr - buffer);
    }
    // An exact tie: the expansion ends in a 5 right after the last kept decimal.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals + 1);
    std::string text(buffer, result.ptr - 1); // without the final 5
    if (decimals == 0)
        text.pop_back(); // the decimal mark
    incrementMagnitude(text, text.front() == '-' ? 1 : 0);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString withoutTrailingZeros(QString fixedText)
{
    // Without a mark the zeros at the end belong to the whole number, and dropping them would turn
    // "100" into "1".
    if (!fixedText.contains(u'.'))
        return fixedText;
    while (fixedText.endsWith(u'0'))
        fixedText.chop(1);
    if (fixedText.endsWith(u'.'))
        fixedText.chop(1);
    return fixedText == u"-0" ? QStringLiteral("0") : fixedText;
}

QString formatFixedTrimmed(double value, int decimals)
{
    return withoutTrailingZeros(formatFixed(value, decimals));
}

QString formatShortest(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // Zero lies below the 1e-6 limit and would otherwise take the exponent form. Its sign is kept
    // so that the text reads back as the same double.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buffer[kFixedBufferSize];
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-6 && magnitude < 1e21) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        QString text = QString::fromLatin1(buffer, result.ptr - buffer);
        if (!text.contains(QLatin1Char('.')))
            text += QLatin1String(".0");
        return text;
    }
    // Exponent form without leading zeros in the exponent: "1e+21", "1.5e-7".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::size_t digits = e + 2; // after "e+" / "e-"
    // to_chars writes at least two exponent digits, so "1.5e-07" becomes "1.5e-7" here. The size
    // check leaves at least one digit standing.
    while (digits + 1 < text.size() && text[digits] == '0')
        text.erase(digits, 1);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString formatEntered(double value, int decimals)
{
    const QString shortest = formatShortest(value);
    // An exponent text has no usable count of decimals: "1.5e-7" would count as 4, and formatFixed
    // would then print "0.0000".
    if (!std::isfinite(value) || shortest.contains(u'e'))
        return shortest;
    // formatShortest writes a whole number with ".0", which was not entered.
    const qsizetype mark = shortest.indexOf(u'.');
    const int entered = shortest.endsWith(QLatin1String(".0")) ? 0 : static_cast<int>(shortest.size() - mark - 1);
    return formatFixed(value, std::max(decimals, entered));
}

QString formatEntered(double value, int decimals, QStringView lang)
{
    return withReadableMark(formatEntered(value, decimals), lang);
}

QString withReadableMark(QString printed, QStringView lang)
{
    constexpr qsizetype kGroupDigits = 3;
    if (lang == u"en")
        return printed;
    const qsizetype point = printed.indexOf(u'.');
    const qsizetype firstDigit = printed.startsWith(u'-') ? 1 : 0;
    // Also covers a text without a point, where indexOf gives -1. For "-0.016" the point is at 2,
    // after the first digit at 1, and three characters follow it.
    if (point <= firstDigit || printed.size() - point - 1 != kGroupDigits)
        return printed;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Three characters after the point need not be three decimals, and something else may stand in
    // front: "1.5e7" and "<0.001" both get this far and are returned unchanged.
    for (qsizetype i = firstDigit; i < printed.size(); ++i) {
        if (i != point && !isDigit(printed[i]))
            return printed;
    }
    printed[point] = u',';
    return printed;
}

QString formatBound(double value, QStringView lang)
{
    // Whole numbers from 1e15 on go to formatShortest and so carry ".0" or an exponent.
    const bool whole = std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15;
    return withReadableMark(whole ? formatFixed(value, 0) : formatShortest(value), lang);
}

QString formatTenthOrWhole(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const double rounded = std::round(value * 10) / 10;
    // A finite value can still overflow when multiplied by 10, as 1e308 does, and then prints as
    // an infinity.
    if (!std::isfinite(rounded))
        return nonFiniteText(rounded);
    // -0.04 rounds to negative zero, which formatFixed would print as "-0", hence the separate
    // "0".
    if (rounded == std::trunc(rounded))
        return rounded == 0 ? QStringLiteral("0") : formatFixed(rounded, 0);
    return formatFixed(rounded, 1);
}

namespace {

qint64 checkedInteger(double whole, double original)
{
    // 2^63 is exact in double; the valid range is [-2^63, 2^63).
    constexpr double kLimit = 9223372036854775808.0;
    // The limits are tested on the rounded value, before the cast, since casting a double outside
    // the range is undefined behaviour. The upper test includes equality because 2^63 itself does
    // not fit, while -2^63 does.
    if (!std::isfinite(whole) || whole >= kLimit || whole < -kLimit) {
        throw IntegerConversionError("cannot convert " + formatShortest(original).toStdString() + " to an integer");
    }
    return static_cast<qint64>(whole);
}

} // namespace

qint64 roundToInt(double value)
{
    return checkedInteger(std::round(value), value);
}

qint64 toInt(double value)
{
    return checkedInteger(std::trunc(value), value);
}

std::optional<double> parseDecimal(QStringView text)
{
    // Validate the grammar first; std::from_chars alone would also take "inf", "nan" and hex.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype mantissaStart = i;
    int integerDigits = 0;
    int leadingZeros = 0;
    bool seenNonZero = false;
    while (isDigit(i)) {
        if (text[i] != u'0')
            seenNonZero = true;
        else if (!seenNonZero)
            ++leadingZeros;
        ++integerDigits;
        ++i;
    }
    int fractionDigits = 0;
    int fractionLeadingZeros = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            if (text[i] != u'0')
                seenNonZero = true;
            else if (!seenNonZero)
                ++fractionLeadingZeros;
            ++fractionDigits;
            ++i;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, while an empty
    // text, "-", "." and "e5" fail.
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i)) {
            // Stops the exponent from overflowing: it grows to at most 999999, while further
            // digits are still consumed. It only serves the range decision below; from_chars reads
            // the exponent from the text itself.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    if (!seenNonZero)
        return negative ? -0.0 : 0.0;

    // The sign is left out because from_chars accepts no leading "+"; it is put back on the
    // result. The checks above let only ASCII through, so narrowing to char loses nothing.
    for (qsizetype j = mantissaStart; j < n; ++j)
        ascii.push_back(static_cast<char>(text[j].unicode()));
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Decimal position of the first significant digit decides between overflow and underflow.
        const long long firstDigitPower = integerDigits > leadingZeros
            ? static_cast<long long>(integerDigits - leadingZeros - 1) + exponent
            : -static_cast<long long>(fractionLeadingZeros + 1) + exponent;
        if (firstDigitPower < 0)
            return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace clinova
