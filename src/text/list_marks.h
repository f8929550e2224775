#pragma once
#include "text/white_space.h"

#include <QChar>
#include <QStringView>

#include <string_view>

namespace clinova {

// The marks that begin the items of a list in the content texts: a bullet ("•", "◦", "▪", …)
// wherever it stands, or a "-" or "*" that begins a line. The source retriever keeps a list item
// with its lead-in by them, and a verified citation shows one so (ai/service/ai_citation_sentences.h).

// Whether the character is a bullet.
constexpr bool isListBullet(QChar c)
{
    constexpr std::u16string_view bullets =
        u"\u2022\u25E6\u25AA\u2023\u25CF\u25CB\u25A0\u25A1\u25BA\u25B8\u27A2\u2219";
    return bullets.find(c.unicode()) != std::u16string_view::npos;
}

// Whether a line, trimmed, begins with a list mark: a bullet, or a "-" or "*" before white space.
inline bool beginsWithListMark(QStringView line)
{
    if (line.isEmpty())
        return false;
    if (isListBullet(line.front()))
        return true;
    return (line.front() == u'-' || line.front() == u'*') && line.size() > 1 && isWhiteSpace(line[1]);
}

} // namespace clinova
