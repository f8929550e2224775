#include "text/sentence_split.h"

#include "text/white_space.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace clinova {

namespace {

// Words whose full stop ends no sentence, as they are usually written. Each is also known with a
// capital first letter (at the start of a sentence) and with one space after an inner full stop
// ("z. B.", "p. o."). Units of time ("min.", "Std.") are not among them: they end a dosing sentence
// as any unit does ("über 30 min. Danach").
constexpr std::array kInnerFullStops = {
    // routes of administration
    u"p.o.", u"i.v.", u"i.m.", u"s.c.", u"i.o.", u"s.l.",
    // German
    u"z.B.", u"bzw.", u"ca.", u"d.h.", u"ggf.", u"evtl.", u"vgl.", u"max.", u"mind.", u"u.a.", u"o.ä.", u"inkl.",
    u"insb.", u"usw.", u"sog.", u"gem.", u"lt.", u"tägl.", u"tgl.", u"Erw.", u"Lj.", u"Tbl.", u"Tabl.", u"Amp.",
    u"Supp.", u"Inj.", u"Pat.", u"Nr.", u"Abb.", u"Dr.", u"Prof.",
    // English
    u"e.g.", u"i.e.", u"vs.", u"approx.", u"incl.", u"esp.", u"etc.", u"cf.", u"fig.", u"tab.",
    // Turkish
    u"örn.", u"bkz.", u"maks.", u"mak.", u"yak.", u"vb.", u"kps.",
    // Roman ordinals of a grade ("AV-Block II. oder III. Grades")
    u"II.", u"III.",
};

// One alternation of every word, each standing at the start of a word.
const QRegularExpression &innerFullStopPattern()
{
    static const QRegularExpression re = [] {
        QStringList alternatives;
        for (const char16_t *word : kInnerFullStops) {
            QStringList parts = QString::fromUtf16(word).split(QLatin1Char('.'), Qt::SkipEmptyParts);
            QString &first = parts.first();
            first = QLatin1Char('[') + first.front().toLower() + first.front().toUpper() + QLatin1Char(']') + first.mid(1);
            alternatives << parts.join(QString::fromUtf16(u"\\.[" CLINOVA_WHITE_SPACE_CLASS u"]?"));
        }
        return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}.])(?:%1)\\.").arg(alternatives.join(u'|')));
    }();
    return re;
}

// The spans [start, end) of those words in the text, in order.
std::vector<std::pair<qsizetype, qsizetype>> innerFullStopSpans(QStringView text)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (auto it = innerFullStopPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spans.emplace_back(match.capturedStart(), match.capturedEnd());
    }
    return spans;
}

bool isSentencePunctuation(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// A closing bracket or quotation mark, which may stand between a sentence's punctuation and the
// white space after it.
bool isClosing(QChar c)
{
    return std::u16string_view(u")]\"'\u201D\u201C\u2019\u2018\u00BB\u203A").find(c.unicode())
        != std::u16string_view::npos;
}

// Where the sentence punctuation before `end` stands (after it only closing brackets and quotation
// marks, and "*" or "**" when `ends` allows them); -1 when there is none.
qsizetype punctuationBefore(QStringView text, qsizetype end, SentenceEnds ends)
{
    const int maxStars = ends == SentenceEnds::punctuationOrEmphasis ? 2 : 0;
    qsizetype at = end - 1;
    for (int stars = 0; at >= 0 && text[at] == u'*' && stars < maxStars; ++stars)
        --at;
    while (at >= 0 && isClosing(text[at]))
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

// Whether the word at `at` is all in small letters ("saat", "difficile"; not "eGFR").
bool startsSmallWord(QStringView text, qsizetype at)
{
    if (!QChar::isLower(characterAt(text, at)))
        return false;
    for (qsizetype k = at; k < text.size() && (text[k].isLetter() || text[k].isMark()); ++k) {
        if (text[k].isUpper() || text[k].isTitleCase())
            return false;
    }
    return true;
}

} // namespace

QList<SentenceSpan> sentenceSpans(QStringView text, SentenceEnds ends)
{
    const std::vector<std::pair<qsizetype, qsizetype>> innerStops = innerFullStopSpans(text);
    auto innerStop = innerStops.cbegin(); // the first that does not end before the position looked at
    QList<SentenceSpan> spans;
    const auto take = [&spans, text](qsizetype begin, qsizetype end) {
        while (begin < end && isWhiteSpace(text[begin]))
            ++begin;
        while (end > begin && isWhiteSpace(text[end - 1]))
            --end;
        if (end > begin)
            spans.append(SentenceSpan{begin, end});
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
            while (innerStop != innerStops.cend() && innerStop->second <= mark)
                ++innerStop;
            const bool closesInnerStop = innerStop != innerStops.cend() && innerStop->first <= mark;
            if (closesInnerStop || closesOrdinal(text, mark, i) || startsSmallWord(text, i))
                continue;
        }
        take(start, spaceStart);
        start = i;
    }
    take(start, text.size());
    return spans;
}

QStringList splitSentences(QStringView text, SentenceEnds ends)
{
    QStringList sentences;
    for (const SentenceSpan &span : sentenceSpans(text, ends))
        sentences.append(text.sliced(span.begin, span.end - span.begin).toString());
    return sentences;
}

} // namespace clinova
