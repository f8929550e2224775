#include "ai/service/ai_citation_folding.h"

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
// The dashes and minus signs, after the compatibility fold (which reads the small and
// full-width forms as "-").
constexpr std::u32string_view kDashes = U"-\u2010\u2011\u2012\u2013\u2014\u2015\u2212";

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

void appendCharacters(QList<char32_t> &out, const QString &text)
{
    for (const char32_t c : text.toUcs4())
        out.append(c);
}

bool isSuperOrSubscript(char32_t c)
{
    const QChar::Decomposition tag = QChar::decompositionTag(c);
    return tag == QChar::Super || tag == QChar::Sub;
}

// ---- Reading: compatibility, case and letter folds ----------------------------------------

// The text with the left-out characters dropped and every other character in its compatibility
// form (composed), but for superscript and subscript characters, which stay as written.
QList<char32_t> compatibilityForm(QStringView text)
{
    QList<char32_t> out;
    QString run; // characters to read in their compatibility form
    const auto flush = [&] {
        if (!run.isEmpty())
            appendCharacters(out, run.normalized(QString::NormalizationForm_KC));
        run.clear();
    };
    for (const char32_t c : text.toUcs4()) {
        if (isIn(kLeftOut, c))
            continue;
        if (isSuperOrSubscript(c)) {
            flush();
            out.append(c);
        } else {
            appendCharacter(run, c);
        }
    }
    flush();
    return out;
}

// Appends one character lower-cased with the letters folded as the search folds them; every
// dash as "-", "µ" for the Greek mu, "≤" and "≥" for "<=" and ">=", the dot of a lowered "İ"
// dropped.
void appendFolded(QList<char32_t> &out, char32_t c)
{
    if (c < 0x80) {
        if (c == U'=' && !out.isEmpty() && (out.last() == U'<' || out.last() == U'>')) {
            out.last() = out.last() == U'<' ? U'\u2264' : U'\u2265';
            return;
        }
        out.append(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
        return;
    }
    if (c == kCombiningDot && !out.isEmpty() && out.last() == U'i')
        return;
    if (isIn(kDashes, c)) {
        out.append(U'-');
        return;
    }
    if (c <= 0xFFFF && QChar(char16_t(c)).isLetter()) {
        const QChar letter{char16_t(c)};
        const QString folded = normalizeSearchText(QStringView(&letter, 1));
        if (!folded.isEmpty()) {
            appendCharacters(out, folded);
            return;
        }
    }
    const char32_t lower = QChar::toLower(c);
    out.append(lower == kGreekMu ? kMicro : lower);
}

QList<char32_t> readText(QStringView text)
{
    QList<char32_t> read;
    for (const char32_t c : compatibilityForm(text))
        appendFolded(read, c);
    return read;
}

// ---- Words ----------------------------------------------------------------------------------

// What one character of the read text is to the words.
enum class Role {
    separator,   // meaningless: ends the word before it
    wordPart,    // a letter, a digit, a mark, a decimal mark: continues the word
    numberStart, // a minus sign or a decimal mark with no digit before it: begins a number
    ownWord,     // anything else: a word of its own
};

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
    if (c == U'-') {
        const bool joinsWords = QChar::isLetterOrNumber(before) && QChar::isLetterOrNumber(after)
            && !(isAsciiDigit(before) && isAsciiDigit(after));
        if (joinsWords)
            return Role::separator;
        if (isAsciiDigit(after) && !QChar::isLetterOrNumber(before))
            return Role::numberStart;
        return Role::ownWord;
    }
    if ((c <= 0xFFFF && isWhiteSpace(QChar(char16_t(c)))) || isIn(kSeparating, c))
        return Role::separator;
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
        return Role::wordPart;
    return Role::ownWord;
}

// Builds the folded text word by word.
class Words
{
public:
    void separate() { m_open = Open::none; }

    // A word part: continues the open word, but a letter after a number begins a new word (the
    // unit written against its number), and only a mark continues a sign.
    void appendPart(char32_t c)
    {
        const bool continues = m_open == Open::word ? !(QChar::isLetter(c) && !m_wordHasLetter)
                                                    : m_open == Open::sign && QChar::isMark(c);
        if (!continues)
            beginWord();
        m_open = continues && m_open == Open::sign ? Open::sign : Open::word;
        m_wordHasLetter = m_wordHasLetter || QChar::isLetter(c);
        appendCharacter(m_text, c);
    }

    void appendNumberStart(char32_t c)
    {
        beginWord();
        m_open = Open::word;
        appendCharacter(m_text, c);
    }

    void appendOwnWord(char32_t c)
    {
        beginWord();
        m_open = Open::sign;
        appendCharacter(m_text, c);
    }

    QString take() { return std::move(m_text); }

private:
    enum class Open { none, word, sign };

    void beginWord()
    {
        if (!m_text.isEmpty())
            m_text.append(QLatin1Char(' '));
        m_wordHasLetter = false;
    }

    QString m_text;
    Open m_open = Open::none;
    bool m_wordHasLetter = false;
};

} // namespace

QString foldCitationText(QStringView text)
{
    const QList<char32_t> read = readText(text);
    Words words;
    for (qsizetype i = 0; i < read.size(); ++i) {
        switch (roleAt(read, i)) {
        case Role::separator:
            words.separate();
            break;
        case Role::wordPart:
            words.appendPart(read[i]);
            break;
        case Role::numberStart:
            words.appendNumberStart(read[i]);
            break;
        case Role::ownWord:
            words.appendOwnWord(read[i]);
            break;
        }
    }
    return words.take();
}

} // namespace clinova
