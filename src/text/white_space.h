#pragma once
#include <QChar>
#include <QString>
#include <QStringView>

namespace clinova {

// The white space of the content texts' patterns (the flowchart line formatter's, the inline
// markup's, the sentence split's): ECMAScript's \s, that is tab, line feed, vertical tab,
// form feed, carriage return, space, no-break space, the ogham space mark, the typographic spaces
// U+2000 to U+200A, the line and paragraph separators, the narrow no-break space, the medium
// mathematical space, the ideographic space and the byte order mark. Whatever those texts are
// trimmed of, or tested blank with, is this set too: QString::trimmed() differs from it (it keeps
// the byte order mark and takes U+0085).

// The set as the inside of a regular-expression character class: "[" CLINOVA_WHITE_SPACE_CLASS "]".
#define CLINOVA_WHITE_SPACE_CLASS                                                                                     \
    u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"

constexpr bool isWhiteSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A)
        || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// Whether the character ends a line: line feed, vertical tab, form feed, carriage return, next
// line, and the line and paragraph separators.
constexpr bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// The text without the white space at either end (a view into the same characters).
QStringView trimmedWhiteSpace(QStringView text);

// Whether the text is empty or white space alone.
inline bool isBlank(QStringView text)
{
    return trimmedWhiteSpace(text).isEmpty();
}

} // namespace clinova
