#include "ai/service/ai_citation_folding.h"

#include "ai/service/ai_citation_quantities.h"
#include "text/search_normalize.h"
#include "text/white_space.h"

#include <QChar>

#include <string_view>

namespace clinova {

namespace {

// ---- What is meaningless: the one table of the folding ------------------------------------

// Left out, so that they join their neighbours.
constexpr std::u32string_view kLeftOut = U"\u00AE\u2122\u00AD\u200B\u200C\u200D\u2060";
// Punctuation that only separates words (a full stop or comma before a digit is a decimal mark).
constexpr std::u32string_view kSeparating = U".,;:()[]/'\"\u201C\u201D\u2018\u2019\u201E\u00AB\u00BB!?";
// The dashes and minus signs that are "-" (after the compatibility fold, which reads most small
// and full-width forms as their plain ones).
constexpr std::u32string_view kDashes = U"-\u2010\u2011\u2012\u2013\u2014\u2015";
// The true minus signs: a number's sign wherever they stand. Read as kMinus.
constexpr std::u32string_view kTrueMinus = U"\u2212\uFE63\uFF0D";
constexpr char32_t kMinus = 0x2212;

constexpr char32_t kMicro = 0x00B5;
constexpr char32_t kGreekMu = 0x03BC;
constexpr char32_t kCombiningDot = 0x0307;

bool isIn(std::u32string_view set, char32_t c)
{
    return set.find(c) != std::u32string_view::npos;
}

bool isAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

void appendCharacter(QString &text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c)));
        text.append(QChar(QChar::lowSurrogate(c)));
    } else {
        text.append(QChar(char16_t(c)));
    }
}

bool isSuperOrSubscript(char32_t c)
{
    const QChar::Decomposition tag = QChar::decompositionTag(c);
    return tag == QChar::Super || tag == QChar::Sub;
}

// ---- Reading: compatibility forms and signs -------------------------------------------------

// One character of the read text, and where the characters it was read from stand in the text.
struct ReadChar
{
    char32_t c;
    qsizetype begin;
    qsizetype end;
};
using ReadText = QList<ReadChar>;

// The code point that begins at `i` (a lone surrogate as itself) and its length in code units.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

// Appends one character of a compatibility form: every dash as "-", "µ" for the Greek mu, "≤" and
// "≥" for "<=" and ">=".
void appendRead(ReadText &out, ReadChar rc)
{
    if (rc.c == U'=' && !out.isEmpty() && (out.last().c == U'<' || out.last().c == U'>')) {
        out.last().c = out.last().c == U'<' ? U'\u2264' : U'\u2265';
        out.last().end = rc.end;
        return;
    }
    if (isIn(kDashes, rc.c))
        rc.c = U'-';
    else if (rc.c == kGreekMu)
        rc.c = kMicro;
    out.append(rc);
}

// The text with the left-out characters dropped and every other character in its compatibility
// form (composed), but for superscript and subscript characters, which stay as written, and the
// true minus forms, which stay minus signs. Read a character with the marks that follow it at a
// time, so that each read character knows where it stands in the text.
ReadText readText(QStringView text)
{
    ReadText out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype begin = i;
        const auto [c, length] = codePointAt(text, i);
        i += length;
        if (isIn(kLeftOut, c))
            continue;
        if (isSuperOrSubscript(c) || isIn(kTrueMinus, c)) {
            out.append(ReadChar{isIn(kTrueMinus, c) ? kMinus : c, begin, i});
            continue;
        }
        while (i < text.size()) { // the marks that follow it
            const auto [mark, markLength] = codePointAt(text, i);
            if (QChar::combiningClass(mark) == 0 || isIn(kLeftOut, mark))
                break;
            i += markLength;
        }
        if (c < 0x80 && i == begin + 1) { // its own compatibility form
            appendRead(out, ReadChar{c, begin, i});
            continue;
        }
        const QString read = text.sliced(begin, i - begin).toString().normalized(QString::NormalizationForm_KC);
        for (const char32_t r : read.toUcs4())
            appendRead(out, ReadChar{r, begin, i});
    }
    return out;
}

// ---- Words ----------------------------------------------------------------------------------

// What one character of the read text is to the words.
enum class Role {
    separator, // meaningless: ends the word before it
    wordPart, // a letter, a digit, a mark, a superscript, a decimal mark: continues the word
    numberStart, // a sign or a decimal mark with no digit before it: begins a number
    joiner, // a hyphen between a letter and a digit: kept inside its word
    ownWord, // anything else: a word of its own
};

// A hyphen-minus or dash: between two digits a range, between two letters a hyphen between words,
// between a letter and a digit a part of its word ("COVID-19", "Typ-2-Diabetes"), before a digit
// with no letter or digit before it a sign.
Role dashRole(char32_t before, char32_t after)
{
    const bool wordBefore = QChar::isLetterOrNumber(before);
    const bool wordAfter = QChar::isLetterOrNumber(after);
    if (wordBefore && wordAfter) {
        if (isAsciiDigit(before) && isAsciiDigit(after))
            return Role::ownWord; // a range
        if (QChar::isLetter(before) && QChar::isLetter(after))
            return Role::separator; // a hyphen between two words
        return Role::joiner;
    }
    if (isAsciiDigit(after) && !wordBefore)
        return Role::numberStart;
    return Role::ownWord;
}

Role roleAt(const ReadText &text, qsizetype i)
{
    const auto at = [&text](qsizetype k) { return k >= 0 && k < text.size() ? text[k].c : char32_t(0); };
    const char32_t c = text[i].c;
    const char32_t before = at(i - 1);
    const char32_t after = at(i + 1);
    if (c == U'.' || c == U',') {
        if (isAsciiDigit(after) && isAsciiDigit(before))
            return Role::wordPart;
        if (isAsciiDigit(after) && !QChar::isLetter(before))
            return Role::numberStart;
        return Role::separator;
    }
    if (c == U'-')
        return dashRole(before, after);
    if (c == kMinus) {
        // A true minus before a digit is its sign whatever stands before it ("BE−5"), but between
        // two digits a range as any dash is ("10−15").
        if (isAsciiDigit(after))
            return isAsciiDigit(before) ? Role::ownWord : Role::numberStart;
        return Role::ownWord;
    }
    if ((c <= 0xFFFF && isWhiteSpace(QChar(char16_t(c)))) || isIn(kSeparating, c))
        return Role::separator;
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || isSuperOrSubscript(c))
        return Role::wordPart;
    return Role::ownWord;
}

// Builds the words one character at a time.
class Words
{
public:
    void separate(const ReadChar &rc)
    {
        m_open = Open::none;
        appendCharacter(m_gap, rc.c);
    }

    // A word part: continues the open word, but a letter after a number begins a new word (the
    // unit written against its number: "4g", "BE-5mmol"), unless a hyphen joins them; only a mark
    // continues a sign.
    void appendPart(const ReadChar &rc)
    {
        const char32_t c = rc.c;
        const bool continues = m_open == Open::word ? m_joined || !(QChar::isLetter(c) && !m_partHasLetter)
                                                    : m_open == Open::sign && QChar::isMark(c);
        if (!continues)
            beginWord(Open::word, rc);
        m_partHasLetter = m_partHasLetter || QChar::isLetter(c);
        m_joined = false;
        append(c, rc);
    }

    void appendNumberStart(const ReadChar &rc)
    {
        beginWord(Open::word, rc);
        append(rc.c == kMinus ? U'-' : rc.c, rc);
    }

    void appendJoiner(const ReadChar &rc)
    {
        if (m_open != Open::word) {
            appendOwnWord(rc);
            return;
        }
        append(U'-', rc);
        m_joined = true;
        m_partHasLetter = false;
    }

    void appendOwnWord(const ReadChar &rc)
    {
        beginWord(Open::sign, rc);
        append(rc.c == kMinus ? U'-' : rc.c, rc);
    }

    CitationText take() { return std::move(m_words); }

private:
    enum class Open {
        none,
        word,
        sign
    };

    void beginWord(Open open, const ReadChar &rc)
    {
        m_words.append(CitationWord{.gapBefore = std::move(m_gap), .begin = rc.begin, .end = rc.end});
        m_gap.clear();
        m_open = open;
        m_partHasLetter = false;
        m_joined = false;
    }

    void append(char32_t c, const ReadChar &rc)
    {
        appendCharacter(m_words.last().text, c);
        m_words.last().end = rc.end;
    }

    CitationText m_words;
    QString m_gap;
    Open m_open = Open::none;
    bool m_partHasLetter = false; // a letter since the word began or since its last hyphen
    bool m_joined = false;
};

// ---- Case -----------------------------------------------------------------------------------

// The word with its letters folded as the search folds them ("Ü" as "U", "ß" as "ss", "İ" and
// "ı" as "I" and "i"), their case kept.
QString casedForm(const QString &word)
{
    QString out;
    for (const char32_t c : word.toUcs4()) {
        if (c == kCombiningDot && (out.endsWith(QLatin1Char('i')) || out.endsWith(QLatin1Char('I'))))
            continue;
        if (c >= 0x80 && c <= 0xFFFF && QChar::isLetter(c)) { // a plain letter is its own form
            const QChar letter{char16_t(c)};
            const QString folded = normalizeSearchText(QStringView(&letter, 1));
            if (!folded.isEmpty()) {
                out += QChar::isUpper(c) || QChar::isTitleCase(c) ? folded.toUpper() : folded;
                continue;
            }
        }
        appendCharacter(out, c);
    }
    return out;
}

} // namespace

CitationText foldCitationText(QStringView text)
{
    const ReadText read = readText(text);
    Words words;
    for (qsizetype i = 0; i < read.size(); ++i) {
        switch (roleAt(read, i)) {
        case Role::separator:
            words.separate(read[i]);
            break;
        case Role::wordPart:
            words.appendPart(read[i]);
            break;
        case Role::numberStart:
            words.appendNumberStart(read[i]);
            break;
        case Role::joiner:
            words.appendJoiner(read[i]);
            break;
        case Role::ownWord:
            words.appendOwnWord(read[i]);
            break;
        }
    }
    CitationText folded = words.take();
    for (CitationWord &word : folded) {
        word.cased = casedForm(word.text);
        word.folded = word.cased.toLower().replace(QChar(char16_t(kGreekMu)), QChar(char16_t(kMicro)));
    }
    markQuantities(folded);
    return folded;
}

QList<CitationMatch> findCitationText(const CitationText &passage, const CitationText &quote)
{
    const qsizetype n = passage.size();
    const qsizetype m = quote.size();
    const auto same = [](const CitationWord &p, const CitationWord &q, bool first) {
        if (p.folded != q.folded || (p.unit && p.cased != q.cased))
            return false;
        return first || !p.inQuantity || quantityJoint(p.gapBefore) == quantityJoint(q.gapBefore);
    };
    QList<CitationMatch> places;
    for (qsizetype at = 0; m > 0 && at + m <= n; ++at) {
        qsizetype k = 0;
        while (k < m && same(passage[at + k], quote[k], k == 0))
            ++k;
        if (k == m)
            places.append(CitationMatch{at, at + m - 1});
    }
    return places;
}

} // namespace clinova
