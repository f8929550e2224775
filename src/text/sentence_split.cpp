#include "text/sentence_split.h"

#include "text/list_marks.h"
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

// Whether the character is a vowel of the three languages ("ä", "ı" and "y" among them).
bool isVowel(QChar c)
{
    QChar base = c.toLower();
    if (const QString parts = base.decomposition(); !parts.isEmpty())
        base = parts.front().toLower();
    return std::u16string_view(u"aeiouy\u0131\u00E6\u00F8\u0153").find(base.unicode()) != std::u16string_view::npos;
}

// Whether the letters are a Roman number ("IV" of "Stadium IV. Grades").
bool isRoman(QStringView letters)
{
    return std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return std::u16string_view(u"IVXLCDM").find(c.unicode()) != std::u16string_view::npos;
    });
}

// The unit symbols of the dosing texts, and the time words that stand after "/" in a rate
// ("mg/Tag"). A symbol takes no full stop of its own.
constexpr std::array kUnitSymbols = {
    u"g",  u"mg", u"\u00B5g", u"\u03BCg", u"mcg", u"ng",  u"kg",   u"l",    u"L",   u"ml",  u"mL",
    u"dl", u"dL", u"\u00B5l", u"\u03BCl", u"mmol", u"\u00B5mol", u"\u03BCmol", u"mol", u"mEq", u"IE",
    u"IU", u"U",  u"E",  u"h",  u"min", u"d",   u"m\u00B2", u"KG", u"Tag", u"day", u"g\u00FCn",
    u"saat", u"dk",
};

// Two consonants that end many whole words of the three languages, so that a word ending in them
// is not taken as cut short: "Anwendung", "Gewicht", "Druckschmerz", "Punkt", "kontraindiziert",
// "verteilt", "Kindern", "Insuffizienz", "treatment", "test", "month". Cut short, a word mostly
// ends otherwise: "Niereninsuff.", "Schwangersch.", "Kontraind.", "Behandl.", "Empf.".
constexpr std::array kWordEndings = {u"ng", u"nt", u"st", u"rt", u"ht", u"kt", u"rz", u"tz", u"ck", u"ll", u"ss",
                                     u"rn", u"ln", u"lt", u"nz", u"ft", u"pt", u"ld", u"rd", u"rk", u"nk", u"th",
                                     u"rm"};

// Words of at most three letters that end a sentence as a whole word: the Turkish predicates "yok"
// (none) and "var" (present) of a finding ("hassasiyet yok.").
constexpr std::array kShortPredicates = {u"yok", u"var"};

// The words that stand before a unit in a rate ("pro Tag", "per day", "a day", "je kg").
constexpr std::array kRateWords = {u"pro", u"per", u"je", u"a"};

// Whether the full stop at `stop` closes a unit written after a number or in a rate ("4 g.", "15
// mg/kg.", "500mg.", "5 µg/kg/min.", "höchstens 4 g pro Tag.", "twice a day."): a unit symbol
// takes no full stop of its own, so the stop ends the sentence.
bool closesUnit(QStringView text, qsizetype stop)
{
    qsizetype start = stop;
    while (start > 0 && (text[start - 1].isLetter() || text[start - 1] == u'/' || text[start - 1] == u'\u00B2'))
        --start;
    if (start == stop)
        return false;
    const QStringView unit = text.sliced(start, stop - start);
    for (const QStringView part : unit.split(u'/')) {
        if (std::none_of(kUnitSymbols.begin(), kUnitSymbols.end(),
                         [part](const char16_t *symbol) { return part == QStringView(symbol); }))
            return false;
    }
    qsizetype before = start;
    while (before > 0 && isWhiteSpace(text[before - 1]) && start - before < 2)
        --before;
    if (before > 0 && text[before - 1].isDigit())
        return true;
    qsizetype wordStart = before;
    while (wordStart > 0 && text[wordStart - 1].isLetter())
        --wordStart;
    const QStringView word = text.sliced(wordStart, before - wordStart);
    return before < start && (wordStart == 0 || !text[wordStart - 1].isLetterOrNumber())
        && std::any_of(kRateWords.begin(), kRateWords.end(),
                       [word](const char16_t *rate) { return word.compare(QStringView(rate), Qt::CaseInsensitive) == 0; });
}

// Whether the full stop at `stop`, which the split takes as a sentence end, may belong to what
// stands before it: a number (an ordinal: "ab 28. Schwangerschaftswoche"), a short word of at most
// three letters ("u.", "od.", "bes.", "K."; an acronym in capitals is written without one, "IV"
// as a Roman number aside, and "yok" and "var" are whole words) or a word cut short, whose last two
// letters are consonants ("Niereninsuff.", "Schwangersch.", "Kontraind."; not the "s" of a plural,
// "ch" after a vowel or two consonants that end many whole words, which end words as they are:
// "hours", "täglich", "Anwendung", "Gewicht"). A unit after a number or in
// a rate ends its sentence ("Erwachsene: 1 g. Kinder: 15 mg/kg.", "4 g pro Tag.").
bool mayCloseAbbreviation(QStringView text, qsizetype stop)
{
    if (stop == 0 || closesUnit(text, stop))
        return false;
    if (text[stop - 1].isDigit())
        return true;
    const auto inWord = [&text](qsizetype at) {
        const QChar c = text[at];
        if (c.isLetter() || c.isMark())
            return true;
        // an apostrophe between letters ("INR'yi")
        return (c == u'\'' || c == u'\u2019') && at > 0 && at + 1 < text.size() && text[at - 1].isLetter()
            && text[at + 1].isLetter();
    };
    qsizetype start = stop;
    while (start > 0 && inWord(start - 1))
        --start;
    QString letters;
    for (const QChar c : text.sliced(start, stop - start)) {
        if (c.isLetter())
            letters.append(c);
    }
    if (letters.isEmpty())
        return false;
    if (letters.size() <= 3) {
        const bool acronym = letters.size() > 1 && letters == letters.toUpper() && letters != letters.toLower();
        const bool predicate = std::any_of(kShortPredicates.begin(), kShortPredicates.end(),
                                           [&letters](const char16_t *word) { return letters == QStringView(word); });
        return (!acronym || isRoman(letters)) && !predicate;
    }
    const QChar last = letters.back().toLower();
    const QChar before = letters[letters.size() - 2].toLower();
    if (isVowel(last) || isVowel(before))
        return false;
    const bool plural = last == u's';
    const bool ch = before == u'c' && last == u'h' && isVowel(letters[letters.size() - 3]);
    const QString ending = QString(before) + last;
    const bool wordEnding = std::any_of(kWordEndings.begin(), kWordEndings.end(),
                                        [&ending](const char16_t *e) { return ending == QStringView(e); });
    return !plural && !ch && !wordEnding;
}

// The brackets left open after a text, `open` being open before it.
int openBrackets(QStringView text, int open)
{
    for (const QChar c : text) {
        if (c == u'(' || c == u'[')
            ++open;
        else if ((c == u')' || c == u']') && open > 0)
            --open;
    }
    return open;
}

// Whether a run of white space holds a blank line: two line ends ("\r\n" being one).
bool holdsBlankLine(QStringView space)
{
    int lineEnds = 0;
    for (qsizetype i = 0; i < space.size(); ++i) {
        if (!isLineBreak(space[i]))
            continue;
        if (space[i] == u'\r' && i + 1 < space.size() && space[i + 1] == u'\n')
            ++i;
        if (++lineEnds == 2)
            return true;
    }
    return false;
}

// Whether the "!" or "?" at `mark` stands in brackets with nothing but such marks: "(!)", "(?)",
// "[!]", "(?!)".
bool bracketedAlone(QStringView text, qsizetype mark)
{
    const auto isMark = [](QChar c) { return c == u'!' || c == u'?'; };
    qsizetype before = mark;
    while (before > 0 && isMark(text[before - 1]))
        --before;
    qsizetype after = mark + 1;
    while (after < text.size() && isMark(text[after]))
        ++after;
    return before > 0 && after < text.size()
        && ((text[before - 1] == u'(' && text[after] == u')') || (text[before - 1] == u'[' && text[after] == u']'));
}

// One line of a text that holds more than white space: [begin, end), trimmed, and its list mark.
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;
    ListMark mark{};
};

std::vector<Line> linesOf(QStringView text)
{
    std::vector<Line> lines;
    qsizetype from = 0;
    const auto add = [&](qsizetype to) {
        qsizetype begin = from;
        while (begin < to && isWhiteSpace(text[begin]))
            ++begin;
        qsizetype end = to;
        while (end > begin && isWhiteSpace(text[end - 1]))
            --end;
        if (end > begin)
            lines.push_back(Line{begin, end, listMarkAt(text.sliced(begin, end - begin))});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            add(i);
            from = i + 1;
        }
    }
    add(text.size());
    return lines;
}

// Reads the sentences of a text and their lists.
class SentenceReader
{
public:
    SentenceReader(QStringView text, SentenceEnds ends)
        : m_text(text), m_ends(ends), m_innerStops(innerFullStopSpans(text)), m_lines(linesOf(text))
    {}

    QList<TextSentence> read()
    {
        split();
        for (qsizetype k = 0; k < m_sentences.size(); ++k)
            place(k);
        return m_sentences;
    }

private:
    // The line that begins at `at`; none when no line does.
    const Line *lineAt(qsizetype at) const
    {
        const auto found = std::lower_bound(m_lines.begin(), m_lines.end(), at,
                                            [](const Line &line, qsizetype a) { return line.begin < a; });
        return found != m_lines.end() && found->begin == at ? &*found : nullptr;
    }

    // The list mark that begins the sentence at `at`: a line's, or a bullet wherever it stands.
    ListMark markAt(qsizetype at) const
    {
        if (const Line *line = lineAt(at))
            return line->mark;
        return isListBullet(m_text[at]) ? ListMark{ListMark::Kind::symbol, m_text[at].unicode(), 1} : ListMark{};
    }

    // Whether the text before `end` ends with ":" (and the emphasis marks the ends allow).
    bool endsWithColon(qsizetype end) const
    {
        qsizetype at = end - 1;
        for (int stars = 0; at >= 0 && m_text[at] == u'*' && stars < 2 && m_ends == SentenceEnds::punctuationOrEmphasis;
             ++stars)
            --at;
        return at >= 0 && m_text[at] == u':';
    }

    // Whether the full stop at `stop` is that of a list mark at the start of its line ("1.").
    bool closesLineMark(qsizetype stop) const
    {
        auto line = std::upper_bound(m_lines.begin(), m_lines.end(), stop,
                                     [](qsizetype s, const Line &l) { return s < l.begin; });
        if (line == m_lines.begin())
            return false;
        --line;
        return line->mark.kind == ListMark::Kind::number && stop == line->begin + line->mark.length - 1;
    }

    // Whether the sentence punctuation before `spaceStart` ends a sentence, the next word beginning
    // at `next`.
    bool punctuationEnds(qsizetype spaceStart, qsizetype next)
    {
        const qsizetype mark = punctuationBefore(m_text, spaceStart, m_ends);
        if (mark < 0)
            return false;
        if (m_text[mark] != u'.')
            return true;
        while (m_innerStop != m_innerStops.cend() && m_innerStop->second <= mark)
            ++m_innerStop;
        const bool closesInnerStop = m_innerStop != m_innerStops.cend() && m_innerStop->first <= mark;
        return !closesInnerStop && !closesOrdinal(m_text, mark, next) && !startsSmallWord(m_text, next)
            && !closesLineMark(mark);
    }

    // Whether the run of white space [spaceStart, next) ends a sentence.
    bool endsSentence(qsizetype spaceStart, qsizetype next)
    {
        const QStringView space = m_text.sliced(spaceStart, next - spaceStart);
        if (std::none_of(space.begin(), space.end(), isLineBreak))
            return isListBullet(m_text[next]) || punctuationEnds(spaceStart, next);
        if (holdsBlankLine(space))
            return true;
        const Line *line = lineAt(next);
        if (line && line->mark.kind != ListMark::Kind::none)
            return true; // a list item begins
        return endsWithColon(spaceStart) || punctuationEnds(spaceStart, next);
    }

    void split()
    {
        const auto take = [this](qsizetype begin, qsizetype end) {
            while (begin < end && isWhiteSpace(m_text[begin]))
                ++begin;
            while (end > begin && isWhiteSpace(m_text[end - 1]))
                --end;
            if (end > begin)
                m_sentences.append(TextSentence{.begin = begin, .end = end, .textBegin = begin});
        };
        qsizetype start = 0;
        for (qsizetype i = 0; i < m_text.size();) {
            if (!isWhiteSpace(m_text[i])) {
                ++i;
                continue;
            }
            const qsizetype spaceStart = i;
            while (i < m_text.size() && isWhiteSpace(m_text[i]))
                ++i;
            if (i == m_text.size() || !endsSentence(spaceStart, i))
                continue;
            take(start, spaceStart);
            start = i;
        }
        take(start, m_text.size());
    }

    bool startsLine(qsizetype k) const { return k == 0 || lineAt(m_sentences[k].begin) != nullptr; }

    bool endsWithPunctuation(qsizetype k) const { return punctuationBefore(m_text, m_sentences[k].end, m_ends) >= 0; }

    // Whether a blank line stands between sentence k and the one before it.
    bool afterBlankLine(qsizetype k) const
    {
        if (k == 0)
            return false;
        const qsizetype from = m_sentences[k - 1].end;
        return holdsBlankLine(m_text.sliced(from, m_sentences[k].begin - from));
    }

    // Whether the end after sentence k may not be one (the header's rules), `open` brackets being
    // left open before it: a bracket; a full stop that may close an abbreviation or an ordinal; a
    // "!" or "?" in brackets alone, or before a word in small letters that begins no list item.
    bool mayNotEnd(qsizetype k, int open) const
    {
        if (open > 0)
            return true;
        const qsizetype stop = punctuationBefore(m_text, m_sentences[k].end, m_ends);
        if (stop < 0)
            return false;
        if (m_text[stop] == u'.')
            return mayCloseAbbreviation(m_text, stop);
        const qsizetype next = m_sentences[k + 1].begin;
        return bracketedAlone(m_text, stop)
            || (markAt(next).kind == ListMark::Kind::none && startsSmallWord(m_text, next));
    }

    // Places sentence k in the list it belongs to, if any, and tells whether the end before it may
    // not be one (the rules of the header).
    void place(qsizetype k)
    {
        TextSentence &s = m_sentences[k];
        const bool blank = afterBlankLine(k);
        bool doubtful = k > 0 && !blank && mayNotEnd(k - 1, m_open);
        const ListMark mark = markAt(s.begin);
        const bool leadInBefore = k > 0 && endsWithColon(m_sentences[k - 1].end);
        // A blank line ends the list that has items, unless the next item of a marked list follows
        // it (a list with blank lines between its items).
        if (blank && m_list.open && m_list.leadIn != k - 1
            && !(m_list.marked && mark.kind != ListMark::Kind::none && mark.follows(m_list.lastMark)))
            m_list = List{.open = false};
        if (mark.kind != ListMark::Kind::none) {
            s.textBegin = s.begin + mark.length;
            while (s.textBegin < s.end && isWhiteSpace(m_text[s.textBegin]))
                ++s.textBegin;
            if (leadInBefore) {
                m_list = List{.leadIn = k - 1, .marked = true};
            } else if (m_list.open) {
                // The next item of the list ends the one before; an item of another kind may be a
                // line of it ("- Kindern unter⏎12. Lebensjahr").
                doubtful = !mark.follows(m_list.lastMark);
            } else if (k > 0 && !endsWithPunctuation(k - 1) && !(blank && m_inList[k - 1])) {
                // A line without punctuation before a first item: its lead-in, or the item's start;
                // after a blank line only its lead-in, and none when it belongs to a list itself.
                m_list = List{.leadIn = k - 1, .marked = true};
                doubtful = !blank;
            } else {
                m_list = List{.marked = true};
            }
            m_list.lastMark = mark;
        } else if (startsLine(k)) {
            if (leadInBefore)
                m_list = List{.leadIn = k - 1, .marked = false};
            else if (m_list.open && m_list.marked && !doubtful)
                m_list = List{.open = false}; // a line without a mark after an item that ended
        }
        if (m_list.open)
            s.leadIn = m_list.leadIn;
        m_inList.append(m_list.open);
        s.afterDoubtfulEnd = doubtful;
        m_open = openBrackets(m_text.sliced(s.begin, s.end - s.begin), doubtful ? m_open : 0);
    }

    struct List
    {
        bool open = true;
        qsizetype leadIn = -1;
        bool marked = false; // its first item has a mark
        ListMark lastMark{}; // that of its last marked item
    };

    QStringView m_text;
    SentenceEnds m_ends;
    std::vector<std::pair<qsizetype, qsizetype>> m_innerStops;
    std::vector<std::pair<qsizetype, qsizetype>>::const_iterator m_innerStop = m_innerStops.cbegin();
    std::vector<Line> m_lines;
    QList<TextSentence> m_sentences;
    QList<bool> m_inList; // per sentence placed: whether it belongs to a list
    List m_list{.open = false};
    int m_open = 0; // the brackets left open since the last end that is sure
};

} // namespace

QList<TextSentence> textSentences(QStringView text, SentenceEnds ends)
{
    return SentenceReader(text, ends).read();
}

QList<SentenceSpan> sentenceSpans(QStringView text, SentenceEnds ends)
{
    QList<SentenceSpan> spans;
    for (const TextSentence &s : textSentences(text, ends))
        spans.append(SentenceSpan{s.begin, s.end});
    return spans;
}

QList<TextSentence> wholeTextSentences(QStringView text, SentenceEnds ends)
{
    const QList<TextSentence> sentences = textSentences(text, ends);
    QList<TextSentence> joined;
    std::vector<qsizetype> joinedOf(std::size_t(sentences.size())); // sentence -> the one it joins
    for (qsizetype k = 0; k < sentences.size(); ++k) {
        const TextSentence &s = sentences[k];
        const qsizetype leadIn = s.leadIn >= 0 ? joinedOf[std::size_t(s.leadIn)] : -1;
        if (s.afterDoubtfulEnd && !joined.isEmpty()) {
            TextSentence &last = joined.last();
            last.end = s.end;
            if (last.leadIn < 0 && leadIn != joined.size() - 1)
                last.leadIn = leadIn;
        } else {
            TextSentence whole = s;
            whole.leadIn = leadIn;
            joined.append(whole);
        }
        joinedOf[std::size_t(k)] = joined.size() - 1;
    }
    return joined;
}

QList<SentenceSpan> wholeSentenceSpans(QStringView text, SentenceEnds ends)
{
    QList<SentenceSpan> spans;
    for (const TextSentence &s : wholeTextSentences(text, ends))
        spans.append(SentenceSpan{s.begin, s.end});
    return spans;
}

namespace {

QStringList textsOf(QStringView text, const QList<SentenceSpan> &spans)
{
    QStringList texts;
    for (const SentenceSpan &span : spans)
        texts.append(text.sliced(span.begin, span.end - span.begin).toString());
    return texts;
}

} // namespace

QStringList splitSentences(QStringView text, SentenceEnds ends)
{
    return textsOf(text, sentenceSpans(text, ends));
}

QStringList splitWholeSentences(QStringView text, SentenceEnds ends)
{
    return textsOf(text, wholeSentenceSpans(text, ends));
}

} // namespace clinova
