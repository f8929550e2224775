/*
 * Moves two bounds inwards over white space; for blank text they meet, which gives an empty view.
 */
#include "text/white_space.h"

namespace clinova {

QStringView trimmedWhiteSpace(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace clinova
