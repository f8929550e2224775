/*
 * Turns collected texts into one search text and shortens texts without splitting surrogate pairs.
 */
#include "search/search_text_builder.h"

#include "search/search_variants.h"

namespace clinova {

QString SearchTextBuilder::build() const
{
    return novaSearchNormalizeJoined(m_texts);
}

QString snipCharacters(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text; // never more characters than code units
    qsizetype characters = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (characters == limit)
            return text.left(i);
        // A lone surrogate counts as one character. With limit 1, a surrogate pair followed by "a"
        // is cut after 2 code units.
        const bool pair = text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
        ++characters;
    }
    return text;
}

} // namespace clinova
