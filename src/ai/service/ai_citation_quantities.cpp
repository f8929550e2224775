#include "ai/service/ai_citation_quantities.h"

#include "text/white_space.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace clinova {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSuperOrSubscript(QChar c)
{
    return c.decompositionTag() == QChar::Super || c.decompositionTag() == QChar::Sub;
}

bool isDigits(QStringView text, qsizetype count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Digits with decimal marks and superscripts, beginning with a digit or a decimal mark before one.
bool isUnsignedNumber(QStringView text)
{
    if (text.isEmpty() || !(isAsciiDigit(text[0]) || (text.size() > 1 && isAsciiDigit(text[1]))))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return isAsciiDigit(c) || c == u'.' || c == u',' || isSuperOrSubscript(c); });
}

// "5", "-2,5", ".5", "10³".
bool isNumber(const CitationWord &word)
{
    const QStringView text = word.text;
    return isUnsignedNumber(text.startsWith(u'-') ? text.sliced(1) : text);
}

bool isSigned(const CitationWord &word)
{
    return word.text.startsWith(u'-');
}

// A word that ends in a number after a hyphen: "be-5", "covid-19".
bool endsInNumber(const CitationWord &word)
{
    const qsizetype hyphen = word.text.lastIndexOf(u'-');
    return hyphen > 0 && isUnsignedNumber(QStringView(word.text).sliced(hyphen + 1));
}

// The first group of a number with digit groups: one to three digits, its sign before them.
bool isLeadingGroup(const CitationWord &word)
{
    const QStringView digits = isSigned(word) ? QStringView(word.text).sliced(1) : QStringView(word.text);
    return digits.size() <= 3 && isDigits(digits, digits.size()) && !digits.isEmpty();
}

// A group after the first: exactly three digits, the last one perhaps with a decimal part.
bool isGroup(const CitationWord &word)
{
    const QStringView text = word.text;
    if (text.size() == 3)
        return isDigits(text, 3);
    return text.size() > 4 && isDigits(text.first(3), 3) && (text[3] == u'.' || text[3] == u',')
        && isDigits(text.sliced(4), text.size() - 4);
}

// A space that joins two digit groups: a plain, thin, narrow no-break or no-break space alone.
bool isGroupSpace(QStringView gap)
{
    return gap.size() == 1
        && (gap[0] == u' ' || gap[0] == QChar(0x00A0) || gap[0] == QChar(0x2009) || gap[0] == QChar(0x202F));
}

// Nothing, or white space on one line.
bool isBlankOnOneLine(QStringView gap)
{
    return std::all_of(gap.begin(), gap.end(), [](QChar c) { return isWhiteSpace(c) && !isLineBreak(c); });
}

// "/" or ":", with white space on one line around it.
bool isRatioGap(QStringView gap)
{
    const QStringView mark = trimmedWhiteSpace(gap);
    return (mark == u"/" || mark == u":") && isBlankOnOneLine(gap.first(gap.indexOf(mark[0])))
        && isBlankOnOneLine(gap.sliced(gap.indexOf(mark[0]) + 1));
}

// The unit symbols, in lower case: a word right after a number is a unit when it is one of these
// in any case ("mg", "MU", "mmHg", "°"), and its case then counts ("Mg" is not "mg", "mU" not
// "MU"). Any other word after a number ("Tablette", "Stunden", "an", "arasında") is a word as any,
// its case free.
constexpr std::u16string_view kUnitSymbols[] = {
    u"%",    u"\u2030", u"\u00B0", u"bpm",     u"bq",      u"cc",      u"cl",        u"cm",  u"cm\u00B2", u"cmh2o",
    u"d",    u"dk",     u"dl",     u"eq",      u"g",       u"gr",      u"gy",        u"h",   u"hr",       u"hrs",
    u"ie",   u"iu",     u"kcal",   u"kg",      u"kiu",     u"kpa",     u"ku",        u"l",   u"m",        u"m\u00B2",
    u"mbq",  u"mcg",    u"meq",    u"mg",      u"mgy",     u"mie",     u"min",       u"miu", u"ml",       u"mm",
    u"mmhg", u"mmol",   u"mol",    u"mosm",    u"ms",      u"mu",      u"mval",      u"ng",  u"nl",       u"nm",
    u"nmol", u"osm",    u"pa",     u"pg",      u"pmol",    u"ppm",     u"s",         u"sec", u"u",        u"ug",
    u"ul",   u"um",     u"umol",   u"\u00B5g", u"\u00B5l", u"\u00B5m", u"\u00B5mol",
};

// A word that is a unit after a number: a unit symbol in any case.
bool isUnitSymbol(const CitationWord &word)
{
    const QStringView folded = word.folded;
    return std::any_of(std::begin(kUnitSymbols), std::end(kUnitSymbols),
                       [folded](std::u16string_view symbol) { return QStringView(symbol) == folded; });
}

// A part of a unit after "/" or "·": a word that begins with a letter ("kg", "Tag", "m²"), or a
// unit symbol.
bool isUnitPart(const CitationWord &word)
{
    return !word.text.isEmpty() && (word.text[0].isLetter() || isUnitSymbol(word));
}

// ", " between two numbers of a list ("5, 10 oder 15 mg"): a comma and white space on one line.
bool isListGap(QStringView gap)
{
    const QStringView mark = trimmedWhiteSpace(gap);
    return mark == u"," && gap.startsWith(u',') && isBlankOnOneLine(gap.sliced(1));
}

class Marker
{
public:
    explicit Marker(CitationText &words) : m_words(words) {}

    void markAll()
    {
        qsizetype i = 0;
        while (i < size()) {
            if (!beginsQuantity(i)) {
                ++i;
                continue;
            }
            qsizetype last = i;
            if (m_words[i].text == u"+")
                join(++last);
            if (isNumber(m_words[last]))
                last = numbersFrom(last);
            i = unitFrom(last) + 1;
        }
    }

private:
    qsizetype size() const { return m_words.size(); }

    void join(qsizetype k) { m_words[k].inQuantity = true; }

    void joinUnit(qsizetype k)
    {
        join(k);
        m_words[k].unit = true;
    }

    bool beginsQuantity(qsizetype i) const
    {
        const CitationWord &w = m_words[i];
        if (w.text == u"+")
            return i + 1 < size() && m_words[i + 1].gapBefore.isEmpty() && isNumber(m_words[i + 1])
                && !isSigned(m_words[i + 1]);
        return isNumber(w) || endsInNumber(w);
    }

    // The last word of the numbers that begin at `last`: its digit groups, and another number of
    // a range, ratio or product with its own groups.
    qsizetype numbersFrom(qsizetype last)
    {
        for (;;) {
            const qsizetype first = last;
            while (last + 1 < size() && isGroupSpace(m_words[last + 1].gapBefore) && isGroup(m_words[last + 1])
                   && (last == first ? isLeadingGroup(m_words[last]) : isDigits(m_words[last].text, 3)))
                join(++last);
            if (last + 2 < size() && (m_words[last + 1].text == u"-" || m_words[last + 1].text == u"\u00D7")
                && isBlankOnOneLine(m_words[last + 1].gapBefore) && isBlankOnOneLine(m_words[last + 2].gapBefore)
                && isNumber(m_words[last + 2]) && !isSigned(m_words[last + 2])) {
                join(++last);
                join(++last);
                continue;
            }
            if (last + 1 < size() && (isRatioGap(m_words[last + 1].gapBefore) || isListGap(m_words[last + 1].gapBefore))
                && isNumber(m_words[last + 1]) && !isSigned(m_words[last + 1])) {
                join(++last);
                continue;
            }
            return last;
        }
    }

    // The last word of the unit that follows the number `last`, or `last` when none does.
    qsizetype unitFrom(qsizetype last)
    {
        if (last + 1 >= size())
            return last;
        const CitationWord &next = m_words[last + 1];
        if (!isUnitSymbol(next) || !(isBlankOnOneLine(next.gapBefore) || next.gapBefore == u"/"))
            return last;
        joinUnit(++last);
        if (m_words[last].text == u"\u00B0" && last + 1 < size() && m_words[last + 1].gapBefore.isEmpty()
            && isUnitPart(m_words[last + 1]))
            joinUnit(++last); // "°C"
        for (;;) {
            if (last + 1 < size() && m_words[last + 1].gapBefore == u"/") {
                if (isUnitPart(m_words[last + 1])) {
                    joinUnit(++last);
                    continue;
                }
                if (isNumber(m_words[last + 1])) {
                    join(++last);
                    if (last + 1 < size() && isBlankOnOneLine(m_words[last + 1].gapBefore)
                        && isUnitSymbol(m_words[last + 1]))
                        joinUnit(++last); // "1.73 m²"
                    continue;
                }
            }
            if (last + 2 < size() && (m_words[last + 1].text == u"\u00B7" || m_words[last + 1].text == u"\u22C5")
                && m_words[last + 1].gapBefore.isEmpty() && m_words[last + 2].gapBefore.isEmpty()
                && isUnitPart(m_words[last + 2])) {
                join(++last);
                joinUnit(++last);
                continue;
            }
            return last;
        }
    }

    CitationText &m_words;
};

} // namespace

void markQuantities(CitationText &words)
{
    Marker(words).markAll();
}

QChar quantityJoint(QStringView gapBefore)
{
    if (gapBefore.contains(u'/'))
        return u'/';
    if (gapBefore.contains(u':'))
        return u':';
    return u' ';
}

} // namespace clinova
