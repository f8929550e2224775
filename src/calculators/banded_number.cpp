/*
 * Rounds values to a fixed count of significant digits, then prints them so that the text falls on
 * the same side of each threshold as the value. The printing functions share one method: format,
 * parse the text back, compare it with the lines, and try one more decimal if the two disagree.
 * Comparing the parsed text rather than the double tests what the reader will see. When the
 * allowed decimals run out, `printBanded` falls back to the line with a sign and keeps a longer
 * plain number beside it.
 */
#include "calculators/banded_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace clinova::calc {

namespace {

// Shared by `bandValue` and `formatBanded`, so banding and printing start from the same digits.
// The calls pass one less, because scientific precision counts only the digits after the point.
constexpr int kBandSignificantDigits = 12;
// formatFixed's own limit.
constexpr int kMostDecimals = 20;
// From here on a value has no decimals within its 12 significant digits to round.
constexpr double kLargestRounded = 1e15;

// Adds one to a run of decimal digits, carrying left: "129" -> "130", "99" -> "100".
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9, or the run was empty; the string is then one digit
    // longer, so callers must measure it afterwards.
    digits.insert(digits.begin(), '1');
}

bool agreesAt(double value, double printed, const BandLine &line)
{
    return line.isAbove(value) == line.isAbove(printed);
}

// -1, 0 or 1 as `a` lies below, at or above `b`.
int order(double a, double b)
{
    // A NaN on either side makes both comparisons false and gives 0, the same as equal.
    return (a > b) - (a < b);
}

// One unit of the last of `decimals` decimals, with "<": "<0.01".
QString belowOneUnit(int decimals, DecimalsFormat format)
{
    return u'<' + format(std::pow(10.0, -decimals), decimals);
}

} // namespace

double bandValue(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kBandSignificantDigits - 1);
    double settled = value;
    // If either conversion fails, the unrounded input is returned rather than a half-parsed
    // number.
    if (written.ec != std::errc() || std::from_chars(buffer, written.ptr, settled).ec != std::errc())
        return value;
    return settled;
}

QString formatBanded(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, kMostDecimals);
    if (!std::isfinite(value) || value == 0 || std::fabs(value) >= kLargestRounded)
        return formatFixed(value, decimals);
    // The 12 significant digits as "[-]d.ddddddddddde[+-]xx": the value is d.ddd... x 10^exponent.
    char buffer[64];
    // The longest text is 19 characters (sign, digit, point, 11 digits, "e", sign, three exponent
    // digits), so the buffer cannot run out and the error code needs no check.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kBandSignificantDigits - 1);
    const std::string text(buffer, written.ptr);
    const bool negative = text.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    const std::size_t mark = text.find('e');
    std::string digits = text.substr(first, 1) + text.substr(first + 2, mark - first - 2);
    int exponent = 0;
    // `from_chars` accepts a leading minus but not a plus, so a "+" is stepped over and a "-" is
    // left in.
    std::from_chars(text.data() + mark + (text[mark + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    // The value times 10^decimals, rounded half away from zero on the decimal digits: the first
    // `kept` digits, and the one after them deciding.
    const int kept = exponent + 1 + decimals;
    std::string scaled;
    // No digit survives here. With `kept` at 0 the first digit still decides: 0.05 with 1 decimal
    // has exponent -2, so `kept` is 0 and the 5 rounds up to "1", printed "0.1". Below 0 the value
    // is under a tenth of a unit and gives "0".
    if (kept <= 0) {
        scaled.assign(1, kept == 0 && digits.front() >= '5' ? '1' : '0');
    } else if (static_cast<std::size_t>(kept) >= digits.size()) {
        scaled = digits + std::string(static_cast<std::size_t>(kept) - digits.size(), '0');
    } else {
        // For 9.95 with 1 decimal, `kept` is 2: "99" is followed by a 5 and becomes "100", which
        // the split below turns into "10.0".
        scaled = digits.substr(0, static_cast<std::size_t>(kept));
        if (digits[static_cast<std::size_t>(kept)] >= '5')
            incrementDigits(scaled);
    }
    // Pads on the left so that at least one digit remains before the point: "5" with 2 decimals
    // becomes "005", then "0.05".
    if (scaled.size() <= static_cast<std::size_t>(decimals))
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');

    const std::size_t whole = scaled.size() - static_cast<std::size_t>(decimals);
    std::string out = negative ? "-" : "";
    out += scaled.substr(0, whole);
    if (decimals > 0)
        out += '.' + scaled.substr(whole);
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString formatBandedTrimmed(double value, int decimals)
{
    return withoutTrailingZeros(formatBanded(value, decimals));
}

BandedText printBanded(double value, int decimals, std::span<const BandLine> lines, DecimalsFormat format)
{
    value = bandValue(value);
    if (!std::isfinite(value))
        return {.text = format(value, decimals), .plainNumber = {}, .decimals = decimals};
    const int most = std::max(decimals, kMostBandedDecimals);
    // 24.96 against a line at 25 with 1 decimal reads "25.0", which is above while the value is
    // not; the next pass gives "24.96" and stops.
    for (int d = decimals; d <= most; ++d) {
        const QString text = format(value, d);
        const std::optional<double> printed = parseDecimal(text);
        if (!printed)
            return {.text = text, .plainNumber = {}, .decimals = d};
        const bool agrees = std::all_of(lines.begin(), lines.end(),
                                        [&](const BandLine &line) { return agreesAt(value, *printed, line); });
        if (agrees)
            return {.text = text, .plainNumber = {}, .decimals = d};
    }
    // Rounding keeps order, so the value can only come to stand on a line it lies strictly below
    // (or strictly above, for a line whose band above begins past it).
    const double printed = parseDecimal(format(value, most)).value_or(value);
    // The first disagreeing line in the caller's order is the one printed. For 24.997 and a line
    // at 25, two decimals give "25.00", so the text is "<25" and the plain number "24.997".
    for (const BandLine &line : lines) {
        if (agreesAt(value, printed, line))
            continue;
        const QChar sign = line.isAbove(value) ? u'>' : u'<';
        return {.text = sign + formatBandedTrimmed(line.at, kMostBandedDecimals),
                .plainNumber = format(value, bandSafeDecimals(value, most, lines, format)),
                .decimals = most};
    }
    return {.text = format(value, most), .plainNumber = {}, .decimals = most};
}

BandedText printBanded(double value, int decimals, std::initializer_list<BandLine> lines, DecimalsFormat format)
{
    return printBanded(value, decimals, std::span<const BandLine>(lines.begin(), lines.size()), format);
}

CalculatorResult withBandedValue(const BandedText &printed, CalculatorResult result)
{
    result.value = printed.text;
    result.plainNumber = printed.plainNumber;
    return result;
}

BandedText printApart(double value, double other, int decimals, DecimalsFormat format)
{
    value = bandValue(value);
    // Taken from the settled value before any printing, and `other` is compared as passed.
    // Equality counts too: 2.5 against 2.5 with 0 decimals prints "3", so the loop goes on to
    // "2.5".
    const int wanted = order(value, other);
    QString text;
    int d = std::clamp(decimals, 0, kMostDecimals);
    for (;; ++d) {
        text = format(value, d);
        const std::optional<double> printed = parseDecimal(text);
        if (!printed || order(*printed, other) == wanted || d == kMostDecimals)
            break;
    }
    return {.text = text, .plainNumber = {}, .decimals = d};
}

BandedText printAboveZero(double amount, int decimals, DecimalsFormat format)
{
    // Written as a negation so that NaN also leaves here.
    if (!(amount > 0))
        return {.text = format(amount, decimals), .plainNumber = {}, .decimals = decimals};
    // The line at 0 excludes 0 itself, so a printed zero disagrees with a positive amount. 0.004
    // would come back as ">0"; the text is replaced by "<0.01" while the plain number stays.
    BandedText printed = printBanded(amount, decimals, {{.at = 0, .aboveHoldsLine = false}}, format);
    if (printed.isLine())
        printed.text = belowOneUnit(printed.decimals, format);
    return printed;
}

int bandSafeDecimals(double value, int decimals, std::span<const BandLine> lines, DecimalsFormat format)
{
    if (!std::isfinite(value))
        return decimals;
    for (int d = decimals; d <= kMostDecimals; ++d) {
        const std::optional<double> printed = parseDecimal(format(value, d));
        if (!printed) // "NaN" and the like
            return decimals;
        const bool agrees = std::all_of(lines.begin(), lines.end(), [&](const BandLine &line) {
            return line.isAbove(*printed) == line.isAbove(value);
        });
        if (agrees)
            return d;
    }
    // The last resort when even the longest text disagrees with some line, so callers get a usable
    // count but no guarantee of agreement.
    return kMostDecimals;
}

} // namespace clinova::calc
