#pragma once
#include "text/white_space.h"

#include <QChar>
#include <QStringView>

#include <string_view>

namespace clinova {

// The marks that begin the items of a list in the content texts: a bullet ("•", "◦", "▪", …)
// wherever it stands; at the start of a line also a "-", "*", "–" or "·", a number of one or two
// digits with "." or ")" ("1.", "2)") and a letter with ")" ("a)"), each before white space. The
// one sentence split (text/sentence_split.h) reads the lists of a text by them, for the source
// retriever's excerpts and what a verified citation shows.

// Whether the character is a bullet.
constexpr bool isListBullet(QChar c)
{
    constexpr std::u16string_view bullets =
        u"\u2022\u25E6\u25AA\u2023\u25CF\u25CB\u25A0\u25A1\u25BA\u25B8\u27A2\u2219";
    return bullets.find(c.unicode()) != std::u16string_view::npos;
}

// A list mark: how long it is (0: none), and what it counts, so that the items of one list can be
// told from an item of another kind ("- Kindern unter" before "12. Lebensjahr").
struct ListMark
{
    enum class Kind {
        none,
        symbol, // a bullet or a dash: `value` is its character
        number, // "1." or "1)": `value` is the number
        letter, // "a)": `value` is the letter in small letters
    };
    Kind kind = Kind::none;
    int value = 0;
    qsizetype length = 0; // without the white space after it

    // Whether an item with this mark may follow one with `before` in the same list: the same
    // symbol, or the next number or letter.
    constexpr bool follows(const ListMark &before) const
    {
        if (kind != before.kind || kind == Kind::none)
            return false;
        return kind == Kind::symbol ? value == before.value : value == before.value + 1;
    }
};

// The list mark that begins `line` (which begins at the start of a line, white space left out).
inline ListMark listMarkAt(QStringView line)
{
    if (line.isEmpty())
        return {};
    const QChar first = line.front();
    const auto spaceAfter = [&line](qsizetype at) { return at < line.size() && isWhiteSpace(line[at]); };
    if (isListBullet(first))
        return {ListMark::Kind::symbol, first.unicode(), 1};
    if (std::u16string_view(u"-*\u2013\u00B7").find(first.unicode()) != std::u16string_view::npos)
        return spaceAfter(1) ? ListMark{ListMark::Kind::symbol, first.unicode(), 1} : ListMark{};
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (isDigit(first)) {
        qsizetype digits = 1;
        if (line.size() > 1 && isDigit(line[1]))
            digits = 2;
        if (line.size() > digits && (line[digits] == u'.' || line[digits] == u')') && spaceAfter(digits + 1))
            return {ListMark::Kind::number, line.first(digits).toInt(), digits + 1};
        return {};
    }
    if (first.isLetter() && line.size() > 1 && line[1] == u')' && spaceAfter(2))
        return {ListMark::Kind::letter, first.toLower().unicode(), 2};
    return {};
}

} // namespace clinova
