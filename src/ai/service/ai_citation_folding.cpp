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

// Appends one character of a compatibility form: every dash as "-", "µ" for the Greek mu, "≤" and
// "≥" for "<=" and ">=".
void appendRead(QList<char32_t> &out, char32_t c)
{
    if (c == U'=' && !out.isEmpty() && (out.last() == U'<' || out.last() == U'>')) {
        out.last() = out.last() == U'<' ? U'\u2264' : U'\u2265';
        return;
    }
    if (isIn(kDashes, c))
        out.append(U'-');
    else
        out.append(c == kGreekMu ? kMicro : c);
}

// The text with the left-out characters dropped and every other character in its compatibility
// form (composed), but for superscript and subscript characters, which stay as written, and the
// true minus forms, which stay minus signs.
QList<char32_t> readText(QStringView text)
{
    QList<char32_t> out;
    QString run; // characters to read in their compatibility form
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        for (const char32_t c : run.normalized(QString::NormalizationForm_KC).toUcs4())
            appendRead(out, c);
        run.clear();
    };
    for (const char32_t c : text.toUcs4()) {
        if (isIn(kLeftOut, c))
            continue;
        if (isSuperOrSubscript(c) || isIn(kTrueMinus, c)) {
            flush();
            out.append(isIn(kTrueMinus, c) ? kMinus : c);
        } else {
            appendCharacter(run, c);
        }
    }
    flush();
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

Role roleAt(const QList<char32_t> &text, qsizetype i)
{
    const auto at = [&text](qsizetype k) { return k >= 0 && k < text.size() ? text[k] : char32_t(0); };
    const char32_t c = text[i];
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
    void separate(char32_t c)
    {
        m_open = Open::none;
        appendCharacter(m_gap, c);
    }

    // A word part: continues the open word, but a letter after a number begins a new word (the
    // unit written against its number: "4g", "BE-5mmol"), unless a hyphen joins them; only a mark
    // continues a sign.
    void appendPart(char32_t c)
    {
        const bool continues = m_open == Open::word ? m_joined || !(QChar::isLetter(c) && !m_partHasLetter)
                                                    : m_open == Open::sign && QChar::isMark(c);
        if (!continues)
            beginWord(Open::word);
        m_partHasLetter = m_partHasLetter || QChar::isLetter(c);
        m_joined = false;
        appendCharacter(m_words.last().text, c);
    }

    void appendNumberStart(char32_t c)
    {
        beginWord(Open::word);
        appendCharacter(m_words.last().text, c == kMinus ? U'-' : c);
    }

    void appendJoiner()
    {
        if (m_open != Open::word) {
            appendOwnWord(U'-');
            return;
        }
        m_words.last().text.append(QLatin1Char('-'));
        m_joined = true;
        m_partHasLetter = false;
    }

    void appendOwnWord(char32_t c)
    {
        beginWord(Open::sign);
        appendCharacter(m_words.last().text, c == kMinus ? U'-' : c);
    }

    CitationText take() { return std::move(m_words); }

private:
    enum class Open {
        none,
        word,
        sign
    };

    void beginWord(Open open)
    {
        m_words.append(CitationWord{.gapBefore = std::move(m_gap)});
        m_gap.clear();
        m_open = open;
        m_partHasLetter = false;
        m_joined = false;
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
        if (c <= 0xFFFF && QChar::isLetter(c)) {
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
    const QList<char32_t> read = readText(text);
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
            words.appendJoiner();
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

bool citationTextHolds(const CitationText &passage, const CitationText &quote)
{
    const qsizetype n = passage.size();
    const qsizetype m = quote.size();
    const auto same = [](const CitationWord &p, const CitationWord &q, bool first) {
        if (p.folded != q.folded || (p.unit && p.cased != q.cased))
            return false;
        return first || !p.inQuantity || quantityJoint(p.gapBefore) == quantityJoint(q.gapBefore);
    };
    for (qsizetype at = 0; m > 0 && at + m <= n; ++at) {
        if (passage[at].inQuantity || (at + m < n && passage[at + m].inQuantity))
            continue;
        qsizetype k = 0;
        while (k < m && same(passage[at + k], quote[k], k == 0))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace clinova
