#pragma once
// A page of clinical passages whose quantities, sentences and lists are marked by hand, and the
// quotes a model could make of it: a run of words of one passage, written again in ways that keep
// its meaning, or changed once in its meaning (a digit, a decimal mark, a sign, a unit's letter or
// case). Every faithful quote that holds a letter must verify and show the whole sentences it
// touches, a list item with its list's lead-in, and those of its other places where it stands more
// than once (refused where it begins in more than three whole sentences); no changed one may
// verify.
// The citation verifier's tests and its fuzz target (fuzz/fuzz_ai_model_reply.cpp) hold it to
// these quotes. Written apart from the verifier's folding and its sentence-end rule: it knows a
// quantity, a sentence and a list from their marks, not by reading the text, and knows only the
// short list of rewrites below and where a word begins. A page that the retriever sent cut
// (ai_citation_page_passages.h) is quoted only in one piece of what was sent, and shows the
// sentences of the whole page.
#include "ai/ai_citation_page_passages.h"
#include "ai/models/ai_source.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace clinova::test {

// ---- What each character is to the rewrites and changes ------------------------------------

namespace page {

inline bool isDash(char32_t c)
{
    return c == U'-' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE63 || c == 0xFF0D;
}

inline bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

inline bool isSpace(char32_t c)
{
    return QChar::isSpace(c);
}

inline bool isComparison(char32_t c)
{
    return c == U'<' || c == U'>' || c == U'≤' || c == U'≥';
}

// Punctuation that only separates words.
inline bool isSeparating(char32_t c)
{
    return std::u32string_view(U".,;:()[]/'\"“”‘’„«»!?").find(c) != std::u32string_view::npos;
}

enum class Role {
    other,
    letter, // a letter outside every quantity: its case is free
    unitLetter, // a letter of a quantity: part of its unit, its case counts
    digit, // an ASCII digit
    wordSpace, // white space outside every quantity: between two words
    groupSpace, // between two digit groups of one number ("1 500")
    listSpace, // after the comma between two numbers of a list ("5, 10")
    unitSpace, // between a number and its unit ("4 g", "1,73 m²")
    joinSpace, // around the dash of a range or the sign of a product ("500 – 1000", "12 × 10³")
    unitJoin, // a number written against its unit ("4g"): the place is the unit's first letter
    sign, // the minus that begins a quantity
    decimalMark, // the "." or "," between the digits of a number
    rangeDash, // the dash between the two numbers of a range
    identityHyphen, // a hyphen or dash between a letter and a digit, outside quantities ("COVID-19")
    comparison, // <, >, ≤ or ≥ outside quantities
    droppable, // separating punctuation after a letter, before white space or the end
};

inline Role roleAt(const PageText &t, qsizetype i)
{
    const auto at = [&t](qsizetype k) { return k >= 0 && k < t.size() ? t[k].c : char32_t(0); };
    const char32_t c = t[i].c;
    const int q = t[i].quantity;
    const auto sameQuantity = [&t, q](qsizetype k) { return k >= 0 && k < t.size() && t[k].quantity == q; };
    if (q < 0) {
        if (isSpace(c))
            return Role::wordSpace;
        if (QChar::isLetter(c))
            return Role::letter;
        if (isDigit(c))
            return Role::digit;
        if (isDash(c)) {
            const char32_t b = at(i - 1), a = at(i + 1);
            if ((QChar::isLetter(b) && isDigit(a)) || (isDigit(b) && QChar::isLetter(a)))
                return Role::identityHyphen;
            return Role::other;
        }
        if (isComparison(c))
            return Role::comparison;
        if (isSeparating(c) && QChar::isLetter(at(i - 1)) && (i + 1 == t.size() || isSpace(at(i + 1))))
            return Role::droppable;
        return Role::other;
    }
    if (isSpace(c)) {
        qsizetype b = i - 1, a = i + 1;
        while (sameQuantity(b) && isSpace(t[b].c))
            --b;
        while (sameQuantity(a) && isSpace(t[a].c))
            ++a;
        const char32_t before = at(b), after = at(a);
        if (before == U',')
            return Role::listSpace;
        if (isDash(before) || isDash(after) || before == U'×' || after == U'×')
            return Role::joinSpace;
        if (isDigit(before) && isDigit(after))
            return Role::groupSpace;
        return Role::unitSpace;
    }
    if (isDash(c))
        return sameQuantity(i - 1) ? Role::rangeDash : Role::sign;
    if (isDigit(c))
        return Role::digit;
    if ((c == U'.' || c == U',') && isDigit(at(i - 1)) && isDigit(at(i + 1)))
        return Role::decimalMark;
    if (QChar::isLetter(c))
        return sameQuantity(i - 1) && isDigit(at(i - 1)) ? Role::unitJoin : Role::unitLetter;
    return Role::other;
}

// A small deterministic choice per place, from one seed.
class Choices
{
public:
    explicit Choices(quint32 seed) : m_state(seed * 2654435761u + 1u) {}
    quint32 next(quint32 n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % n;
    }

private:
    quint32 m_state;
};

inline QString ucs4(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace page

// ---- Quotes: runs of words -------------------------------------------------------------------

// The words of a passage as the quotes see them: the runs between white space, inside quantities
// too, so that a quote may begin or end inside one ("500 mg" of "1 500 mg"). [begin, end) in
// characters.
struct PageSpan
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

inline QList<PageSpan> pageWords(const PageText &text)
{
    QList<PageSpan> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && page::isSpace(text[i].c))
            ++i;
        const qsizetype begin = i;
        while (i < text.size() && !page::isSpace(text[i].c))
            ++i;
        if (i > begin)
            words.append(PageSpan{begin, i});
    }
    return words;
}

// The passage's own text of its sentences `from` to `to`: from the first character of the first
// to the last of the last, without the white space around them.
inline QString sentencesText(const PageText &passage, int from, int to)
{
    qsizetype begin = 0;
    while (begin < passage.size() && (passage[begin].sentence < from || page::isSpace(passage[begin].c)))
        ++begin;
    qsizetype end = passage.size();
    while (end > begin && (passage[end - 1].sentence > to || page::isSpace(passage[end - 1].c)))
        --end;
    QString text;
    for (qsizetype i = begin; i < end; ++i)
        text += page::ucs4(passage[i].c);
    return text;
}

inline bool holdsLetter(const PageText &text)
{
    return std::any_of(text.begin(), text.end(), [](const PageChar &pc) { return QChar::isLetter(pc.c); });
}

// ---- Rewrites that keep the meaning ----------------------------------------------------------

struct PageRewrites
{
    bool otherCase = false; // letters outside quantities in upper, lower or mixed case
    bool otherSpaces = false; // other white space between words, digit groups and parts of a quantity
    bool punctuation = false; // separating punctuation left out after a word, or added after one
    bool spelledSigns = false; // ">=" for "≥", "<=" for "≤"
    bool rangeDash = false; // a hyphen or an en dash for the dash of a range
    bool unitAgainstNumber = false; // "4g" for "4 g", "4 g" for "4g"
    quint32 seed = 0;
};

// `quote` (characters of a passage) written with the rewrites.
inline QString rewritten(const PageText &quote, const PageRewrites &r)
{
    using page::Role;
    page::Choices pick(r.seed);
    const int caseMode = int(pick.next(3)); // upper, lower, each letter its own
    static const QStringList wordSpaces = {" ", "  ", "\t", "\n", "\u00A0", " \r\n "};
    static const QStringList numberSpaces = {" ", "\u00A0", "\u2009", "\u202F"};
    static const QStringList addedPunctuation = {",", ";", ":", "."};
    static const QStringList dashes = {"-", "\u2013"};
    QString out;
    for (qsizetype i = 0; i < quote.size(); ++i) {
        const char32_t c = quote[i].c;
        switch (page::roleAt(quote, i)) {
        case Role::letter:
            if (r.otherCase) {
                const int mode = caseMode == 2 ? int(pick.next(2)) : caseMode;
                out += mode == 0 ? page::ucs4(c).toUpper() : page::ucs4(c).toLower();
                continue;
            }
            break;
        case Role::wordSpace:
            if (r.punctuation && i > 0 && QChar::isLetter(quote[i - 1].c) && pick.next(2) == 0)
                out += addedPunctuation[pick.next(quint32(addedPunctuation.size()))];
            if (r.otherSpaces) {
                out += wordSpaces[pick.next(quint32(wordSpaces.size()))];
                continue;
            }
            break;
        case Role::unitSpace:
            if (r.unitAgainstNumber)
                continue;
            [[fallthrough]];
        case Role::groupSpace:
        case Role::listSpace:
        case Role::joinSpace:
            if (r.otherSpaces) {
                out += numberSpaces[pick.next(quint32(numberSpaces.size()))];
                continue;
            }
            break;
        case Role::unitJoin:
            if (r.unitAgainstNumber)
                out += QLatin1Char(' ');
            break;
        case Role::rangeDash:
            if (r.rangeDash) {
                out += dashes[pick.next(quint32(dashes.size()))];
                continue;
            }
            break;
        case Role::comparison:
            if (r.spelledSigns && (c == U'≤' || c == U'≥')) {
                out += c == U'≤' ? QStringLiteral("<=") : QStringLiteral(">=");
                continue;
            }
            break;
        case Role::droppable:
            if (r.punctuation && pick.next(2) == 0)
                continue;
            break;
        default:
            break;
        }
        out += page::ucs4(c);
    }
    return out;
}

// ---- Changes of meaning ----------------------------------------------------------------------

enum class PageChange {
    digit, // one digit for another
    decimalMark, // a decimal mark for the other one, or left out
    sign, // a minus left out, or for a space or a plus; a comparison for another; a hyphen
          // between a letter and a digit left out or for a space
    unitLetter, // a letter of a unit in the other case, or for another letter
};
constexpr int kPageChanges = 4;

// The places of `quote` where the change can be made: the characters it changes.
inline QList<qsizetype> changePlaces(const PageText &quote, PageChange change)
{
    using page::Role;
    QList<qsizetype> places;
    for (qsizetype i = 0; i < quote.size(); ++i) {
        const Role role = page::roleAt(quote, i);
        const bool place = change == PageChange::digit ? role == Role::digit
            : change == PageChange::decimalMark        ? role == Role::decimalMark
            : change == PageChange::sign
            ? role == Role::sign || role == Role::comparison || role == Role::identityHyphen
            : role == Role::unitLetter || role == Role::unitJoin;
        if (place)
            places.append(i);
    }
    return places;
}

// How many ways a change has at one place: another digit, the other decimal mark or none, a sign
// left out or for a space or a plus (a comparison for each other one), a unit letter in the other
// case or for another letter.
constexpr quint32 changeWays(PageChange change)
{
    return change == PageChange::digit ? 9 : change == PageChange::sign ? 3 : 2;
}

// `quote` with the change made at `place` in its `way`.
inline PageText changedAt(PageText quote, PageChange change, qsizetype place, quint32 way)
{
    using page::Role;
    PageChar &pc = quote[place];
    switch (change) {
    case PageChange::digit:
        pc.c = U'0' + (pc.c - U'0' + 1 + way % 9) % 10;
        break;
    case PageChange::decimalMark:
        if (way % 2 == 0)
            pc.c = pc.c == U'.' ? U',' : U'.';
        else
            quote.remove(place);
        break;
    case PageChange::sign: {
        const Role role = page::roleAt(quote, place);
        if (role == Role::comparison) {
            static const std::u32string_view comparisons = U"<>≤≥";
            pc.c = comparisons[(comparisons.find(pc.c) + 1 + way % 3) % 4];
        } else if (role == Role::sign && way % 3 == 2) {
            pc.c = U'+';
        } else if (way % 2 == 0) {
            pc.c = U' ';
            pc.quantity = -1;
        } else {
            quote.remove(place);
        }
        break;
    }
    case PageChange::unitLetter:
        if (way % 2 == 0 && QChar::toUpper(pc.c) != QChar::toLower(pc.c))
            pc.c = QChar::isUpper(pc.c) ? QChar::toLower(pc.c) : QChar::toUpper(pc.c);
        else if (pc.c == U'm' || pc.c == U'µ')
            pc.c = pc.c == U'm' ? U'µ' : U'm';
        else
            pc.c = QChar::isUpper(pc.c) ? U'A' + (QChar::toLower(pc.c) - U'a' + 1) % 26 : U'a' + (pc.c - U'a' + 1) % 26;
        break;
    }
    return quote;
}

// The characters of `span` in `passage` with one change of meaning, at the place and in the way
// `pick` chooses; nothing when the quote offers no place for it.
inline std::optional<PageText> changed(const PageText &passage, PageSpan span, PageChange change, quint32 pick)
{
    const PageText quote = passage.mid(span.begin, span.end - span.begin);
    const QList<qsizetype> places = changePlaces(quote, change);
    if (places.isEmpty())
        return std::nullopt;
    const auto count = quint32(places.size());
    return changedAt(quote, change, places[qsizetype(pick % count)], (pick / count) % changeWays(change));
}

// Every change of meaning of the characters of `span`: each change, at each place, in each way.
inline QList<PageText> allChanges(const PageText &passage, PageSpan span)
{
    const PageText quote = passage.mid(span.begin, span.end - span.begin);
    QList<PageText> all;
    for (int c = 0; c < kPageChanges; ++c) {
        const auto change = static_cast<PageChange>(c);
        for (const qsizetype place : changePlaces(quote, change)) {
            for (quint32 way = 0; way < changeWays(change); ++way)
                all.append(changedAt(quote, change, place, way));
        }
    }
    return all;
}

// ---- Where the page holds a quote ------------------------------------------------------------

namespace page {

inline bool isTrueMinus(char32_t c)
{
    return c == 0x2212 || c == 0xFE63 || c == 0xFF0D;
}

inline bool isWordChar(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Whether a hyphen or dash between `before` and `after` belongs to a word: between a letter and a
// digit ("COVID-19", "Typ-2-Diabetes").
inline bool isJoiner(char32_t dash, char32_t before, char32_t after)
{
    return !isTrueMinus(dash) && isWordChar(before) && isWordChar(after)
        && QChar::isLetter(before) != QChar::isLetter(after) && !(isDigit(before) && isDigit(after));
}

// Whether a word of the text may begin at character i, as a quote's words are read: after white
// space or punctuation that separates words, after a sign or symbol that is a word of its own, after
// the dash of a range or a hyphen between two words, and at a unit written against its number
// ("g" of "4g"); not inside a number ("5" of "2,5" or "−5") or a word ("19" of "COVID-19").
inline bool beginsWord(const PageText &t, qsizetype i)
{
    const auto at = [&t](qsizetype k) { return k >= 0 && k < t.size() ? t[k].c : char32_t(0); };
    const char32_t c = at(i), b = at(i - 1), bb = at(i - 2);
    if (i == 0 || isSpace(b))
        return true;
    if (isDash(c)) { // a joiner belongs to its word; a hyphen between two letters is no word
        const char32_t a = at(i + 1);
        return !isJoiner(c, b, a) && (isTrueMinus(c) || !(QChar::isLetter(b) && QChar::isLetter(a)));
    }
    if (!isWordChar(c) && c != U'.' && c != U',')
        return true; // a sign or symbol: a word of its own
    if ((b == U'.' || b == U',') && isDigit(c))
        return QChar::isLetter(bb); // else a decimal mark of the number
    if (isDash(b)) {
        if (isDigit(c))
            return isDigit(bb); // a range; else the number's sign, or a hyphen inside a word
        return !isJoiner(b, bb, c);
    }
    if (isWordChar(b)) { // a unit against a number that no letter begins
        if (!QChar::isLetter(c) || !QChar::isNumber(b))
            return false;
        qsizetype k = i - 1;
        while (k >= 0 && (isDigit(t[k].c) || ((t[k].c == U'.' || t[k].c == U',') && isDigit(at(k - 1)))))
            --k;
        return !QChar::isLetter(at(k));
    }
    return true;
}

// Whether a word of the text may end at character i (the mirror of beginsWord).
inline bool endsWord(const PageText &t, qsizetype i)
{
    const auto at = [&t](qsizetype k) { return k >= 0 && k < t.size() ? t[k].c : char32_t(0); };
    const char32_t c = at(i), a = at(i + 1);
    if (i + 1 >= t.size() || isSpace(a) || !isWordChar(c))
        return true;
    if (isDash(a))
        return !isJoiner(a, c, at(i + 2));
    if (a == U'.' || a == U',')
        return !(isDigit(c) && isDigit(at(i + 2)));
    if (isWordChar(a))
        return beginsWord(t, i + 1);
    return true;
}

// The text as a loose key that keeps less than any rewrite keeps: no white space or separating
// punctuation but a decimal mark, every dash alike, ">=" and "<=" as "≥" and "≤", a fraction as
// its digits, "ß" as "ss", "i̇" as "i". With where each character stands in the text, whether it is
// a letter of a unit, compared in its case, and whether a word begins with it (beginsWord): a
// quote's words must be the place's words ("i.v." is not "IV").
struct LooseText
{
    QList<char32_t> chars;
    QList<qsizetype> at;
    QList<bool> unit;
    QList<bool> wordStart;
};

inline LooseText loose(const PageText &text)
{
    LooseText out;
    qsizetype last = -1; // where the character kept last stands in the text
    const auto keep = [&](char32_t c, qsizetype i, bool unit, bool wordStart) {
        out.chars.append(c);
        out.at.append(i);
        out.unit.append(unit);
        out.wordStart.append(wordStart);
        last = i;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].c;
        if (c == 0x0307 && i > 0 && QChar::toLower(text[i - 1].c) == U'i')
            continue; // "İ" in small letters: "i" and a dot above
        // A separator left out since the last character kept, or a word that begins here.
        const bool wordStart = last < 0 || (i > last + 1 && text[i - 1].c != 0x0307) || beginsWord(text, i);
        const bool sharpS = c == U'ß' || c == U'ẞ'; // written "SS" in capitals
        if (sharpS || QChar::decompositionTag(c) == QChar::Fraction) { // "½" holds "1⁄2", and so "2"
            const QList<uint> parts = sharpS ? QStringLiteral("ss").toUcs4() : QChar::decomposition(c).toUcs4();
            for (qsizetype k = 0; k < parts.size(); ++k)
                keep(parts[k], i, false, k == 0 ? wordStart : !sharpS);
            continue;
        }
        const bool decimal = (c == U'.' || c == U',') && i > 0 && i + 1 < text.size() && isDigit(text[i - 1].c)
            && isDigit(text[i + 1].c);
        if (isSpace(c) || (isSeparating(c) && !decimal))
            continue;
        if (isDash(c))
            c = U'-';
        if (c == U'=' && !out.chars.isEmpty() && (out.chars.last() == U'<' || out.chars.last() == U'>')) {
            out.chars.last() = out.chars.last() == U'<' ? U'≤' : U'≥';
            last = i;
            continue;
        }
        keep(c, i, text[i].quantity >= 0 && QChar::isLetter(c), wordStart);
    }
    return out;
}

} // namespace page

// Where a quote stands in the page: a passage, and the characters [first, last] of the quote.
struct PagePlace
{
    qsizetype passage;
    qsizetype first;
    qsizetype last;
};

// What a verified citation of a quote at `places` shows: every sentence a place touches, with the
// sentences across an end that may not be one, the item of a list mark and the lead-in of its list
// (and all that goes with those), in page order; sentences that follow each other in one passage
// (nothing but list marks between them) as the page's own text, the others joined by the gap mark.
// None when the places begin in more than three whole sentences (wholeSentenceOf).
inline std::optional<QString> shownSentences(const QList<PageText> &page, const QList<PagePlace> &places)
{
    std::set<std::pair<qsizetype, int>> begins;
    std::set<std::pair<qsizetype, int>> shown;
    QList<std::pair<qsizetype, int>> toSee;
    const auto show = [&](qsizetype n, int s) {
        if (s >= 0 && firstOfSentence(page[n], s) && shown.emplace(n, s).second)
            toSee.append({n, s});
    };
    for (const PagePlace &place : places) {
        const PageText &passage = page[place.passage];
        begins.emplace(place.passage, wholeSentenceOf(passage, passage[place.first].sentence));
        for (int s = passage[place.first].sentence; s <= passage[place.last].sentence; ++s)
            show(place.passage, s);
    }
    while (!toSee.isEmpty()) {
        const auto [n, s] = toSee.takeLast();
        const PageText &passage = page[n];
        if (joinsBack(passage, s)) {
            int before = s - 1;
            while (before >= 0 && isListMarkSentence(passage, before))
                --before;
            show(n, before);
        }
        int after = s + 1;
        while (firstOfSentence(passage, after) && isListMarkSentence(passage, after))
            ++after;
        if (firstOfSentence(passage, after) && joinsBack(passage, after))
            show(n, after);
        if (isListMarkSentence(passage, s))
            show(n, s + 1); // a list mark goes with its item
        show(n, firstOfSentence(passage, s)->leadIn);
    }
    if (begins.empty() || begins.size() > 3)
        return std::nullopt;
    QStringList parts;
    for (auto run = shown.begin(); run != shown.end();) {
        const auto [n, from] = *run;
        int to = from;
        auto next = std::next(run);
        while (next != shown.end() && next->first == n) {
            bool marksOnly = true;
            for (int s = to + 1; s < next->second; ++s)
                marksOnly = marksOnly && isListMarkSentence(page[n], s);
            if (!marksOnly)
                break;
            to = (next++)->second;
        }
        parts << sentencesText(page[n], from, to);
        run = next;
    }
    return parts.join(AiSourceSection::kGapMark);
}

// The page read loosely, to tell where it holds a quote: a changed quote that some passage holds as
// it is (another "5 mg" than the one changed, "Tag" of "mg/Tag" where another passage says "pro
// Tag") proves nothing, and a faithful quote may stand more than once, each place showing its own
// sentences.
class LoosePage
{
public:
    explicit LoosePage(const QList<PageText> &page) : m_page(page)
    {
        for (const PageText &passage : page)
            m_passages.append(page::loose(passage));
    }

    bool holds(const PageText &quote) const { return !placesOf(quote).isEmpty(); }

    // What a verified citation of the quote shows (shownSentences of its places); none when it is
    // to be refused. The quote as written (unmarked): its case decides whether a unit of the page
    // holds it.
    std::optional<QString> shown(const PageText &quote) const
    {
        const QList<PagePlace> places = placesOf(quote);
        return places.isEmpty() ? std::nullopt : shownSentences(m_page, places);
    }

    // Every place that holds the quote, where words may begin and end.
    QList<PagePlace> placesOf(const PageText &quote) const
    {
        const page::LooseText q = page::loose(quote);
        QList<PagePlace> places;
        for (qsizetype n = 0; n < m_passages.size(); ++n) {
            const page::LooseText &p = m_passages[n];
            for (qsizetype at = 0; !q.chars.isEmpty() && at + q.chars.size() <= p.chars.size(); ++at) {
                const qsizetype first = p.at[at];
                const qsizetype last = p.at[at + q.chars.size() - 1];
                if (sameFrom(p, at, q) && page::beginsWord(m_page[n], first) && page::endsWord(m_page[n], last)
                    && inOnePiece(m_page[n], first, last))
                    places.append(PagePlace{n, first, last});
            }
        }
        return places;
    }

private:
    // Whether the characters first to last were sent, in one piece of the passage.
    static bool inOnePiece(const PageText &passage, qsizetype first, qsizetype last)
    {
        const int piece = passage[first].piece;
        return piece >= 0 && std::all_of(passage.begin() + first, passage.begin() + last + 1,
                                         [piece](const PageChar &pc) { return pc.piece == piece; });
    }

    // A letter in small letters, the Turkish "ı" and "İ" as "i" (the "I" and "i" of a quote in
    // other case).
    static char32_t anyCase(char32_t c)
    {
        c = QChar::toLower(c);
        return c == U'ı' || c == U'İ' ? U'i' : c;
    }

    // Whether `q` stands in `p` from `at`, word for word: a letter of a unit of the page in its
    // case, any other letter in either case.
    static bool sameFrom(const page::LooseText &p, qsizetype at, const page::LooseText &q)
    {
        for (qsizetype k = 0; k < q.chars.size(); ++k) {
            const char32_t a = p.chars[at + k];
            const char32_t b = q.chars[k];
            if (a != b && (p.unit[at + k] || anyCase(a) != anyCase(b)))
                return false;
            if (k > 0 && p.wordStart[at + k] != q.wordStart[k])
                return false;
        }
        return true;
    }

    QList<PageText> m_page;
    QList<page::LooseText> m_passages;
};

} // namespace clinova::test
