#include "text/sentence_split.h"

#include "text/white_space.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace clinova {

namespace {

// Abbreviations whose full stop ends no sentence, as they are usually written. Each is also known
// with a capital first letter (at the start of a sentence) and with one space after an inner full
// stop ("z. B.", "p. o.").
constexpr std::array kAbbreviations = {
    // routes of administration
    u"p.o.", u"i.v.", u"i.m.", u"s.c.", u"i.o.", u"s.l.",
    // German
    u"z.B.", u"bzw.", u"ca.", u"d.h.", u"ggf.", u"evtl.", u"vgl.", u"max.", u"u.a.", u"o.ä.", u"inkl.", u"insb.",
    // English
    u"e.g.", u"i.e.", u"vs.", u"approx.", u"incl.",
    // Turkish
    u"örn.", u"bkz.", u"maks.",
};

// One alternation of every abbreviation, each standing at the start of a word.
const QRegularExpression &abbreviationPattern()
{
    static const QRegularExpression re = [] {
        QStringList alternatives;
        for (const char16_t *abbreviation : kAbbreviations) {
            QStringList parts = QString::fromUtf16(abbreviation).split(QLatin1Char('.'), Qt::SkipEmptyParts);
            QString &first = parts.first();
            first = QLatin1Char('[') + first.front() + first.front().toUpper() + QLatin1Char(']') + first.mid(1);
            alternatives << parts.join(QString::fromUtf16(u"\\.[" CLINOVA_WHITE_SPACE_CLASS u"]?"));
        }
        return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}.])(?:%1)\\.").arg(alternatives.join(u'|')));
    }();
    return re;
}

// The spans [start, end) of the abbreviations in the text, in order.
std::vector<std::pair<qsizetype, qsizetype>> abbreviationSpans(QStringView text)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (auto it = abbreviationPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spans.emplace_back(match.capturedStart(), match.capturedEnd());
    }
    return spans;
}

bool isSentencePunctuation(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// Where the sentence punctuation before `end` stands (after it only "*" or "**" when `ends` allows
// them); -1 when there is none.
qsizetype punctuationBefore(QStringView text, qsizetype end, SentenceEnds ends)
{
    const int maxStars = ends == SentenceEnds::punctuationOrEmphasis ? 2 : 0;
    qsizetype at = end - 1;
    for (int stars = 0; at >= 0 && text[at] == u'*' && stars < maxStars; ++stars)
        --at;
    return at >= 0 && isSentencePunctuation(text[at]) ? at : -1;
}

// The character at `at` (a whole surrogate pair); 0 at the end of the text or on a lone surrogate.
char32_t characterAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return 0;
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at + 1]);
    return c.isSurrogate() ? 0 : c.unicode();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The German articles, determiners and contracted prepositions that stand before an ordinal ("ab
// dem 12. Lebensjahr", "am 2. Tag", "bis zum 28. Lebenstag", "jeder 20. Gesunde"), in small letters.
constexpr std::array kOrdinalLeads = {
    u"der", u"die",  u"das", u"dem", u"den",   u"des",  u"am",    u"im",    u"vom",   u"zum",
    u"zur", u"beim", u"ins", u"ans", u"jeder", u"jede", u"jedes", u"jedem", u"jeden",
};

// Whether the word that ends at `end` (white space after it) is an article or contracted
// preposition.
bool leadsOrdinal(QStringView text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0 && text[start - 1].isLetter())
        --start;
    if (start == end)
        return false;
    const QString word = text.sliced(start, end - start).toString().toLower();
    return std::any_of(kOrdinalLeads.begin(), kOrdinalLeads.end(),
                       [&word](const char16_t *lead) { return word == QStringView(lead); });
}

// Whether the full stop at `mark` closes a German ordinal: it follows a number of one or two
// digits with an article or a contracted preposition before it, and the word at `next` begins
// with a letter. Any other number before a full stop ends its sentence there ("unter 12. Adults").
bool closesOrdinal(QStringView text, qsizetype mark, qsizetype next)
{
    qsizetype first = mark;
    while (first > 0 && isAsciiDigit(text[first - 1]) && mark - first < 3)
        --first;
    const qsizetype digits = mark - first;
    if (digits < 1 || digits > 2 || first == 0 || !isWhiteSpace(text[first - 1]))
        return false;
    qsizetype wordEnd = first;
    while (wordEnd > 0 && isWhiteSpace(text[wordEnd - 1]))
        --wordEnd;
    return leadsOrdinal(text, wordEnd) && QChar::isLetter(characterAt(text, next));
}

} // namespace

QStringList splitSentences(QStringView text, SentenceEnds ends)
{
    const std::vector<std::pair<qsizetype, qsizetype>> abbreviations = abbreviationSpans(text);
    auto abbreviation = abbreviations.cbegin(); // the first that does not end before the position looked at
    QStringList sentences;
    const auto take = [&sentences](QStringView piece) {
        const QStringView sentence = trimmedWhiteSpace(piece);
        if (!sentence.isEmpty())
            sentences.append(sentence.toString());
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!isWhiteSpace(text[i])) {
            ++i;
            continue;
        }
        const qsizetype spaceStart = i;
        while (i < text.size() && isWhiteSpace(text[i]))
            ++i;
        const qsizetype mark = punctuationBefore(text, spaceStart, ends);
        if (mark < 0)
            continue;
        if (text[mark] == u'.') {
            while (abbreviation != abbreviations.cend() && abbreviation->second <= mark)
                ++abbreviation;
            const bool closesAbbreviation = abbreviation != abbreviations.cend() && abbreviation->first <= mark;
            if (closesAbbreviation || closesOrdinal(text, mark, i) || QChar::isLower(characterAt(text, i)))
                continue;
        }
        take(text.sliced(start, spaceStart - start));
        start = i;
    }
    take(text.sliced(start));
    return sentences;
}

} // namespace clinova
