/*
 * Splits a text into clauses so that a match found among its words can be widened to the whole
 * clauses around it. The folded words keep their positions in the text; the reader looks at the
 * gap before each word and marks the words that begin a clause, and clausesOf follows those marks
 * back to a slice of the original text. The marks run parallel to the words, so text, words and
 * marks belong together and must not be changed separately.
 */
#include "ai/service/ai_citation_clauses.h"

#include "ai/service/ai_citation_quantities.h"
#include "text/white_space.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace clinova {

namespace {

// Abbreviations whose full stop ends no sentence, folded ("tägl." as "tagl", "örn." as "orn").
constexpr std::u16string_view kAbbreviations[] = {
    u"abb",  u"amp",  u"approx", u"bkz",  u"bzw", u"ca",   u"cf",  u"dr",  u"esp",  u"etc",  u"evtl",
    u"fig",  u"gem",  u"ggf",    u"incl", u"inj", u"inkl", u"kps", u"lt",  u"mak",  u"maks", u"max",
    u"min",  u"mind", u"nr",     u"orn",  u"pat", u"prof", u"sog", u"std", u"supp", u"tab",  u"tabl",
    u"tagl", u"tbl",  u"tgl",    u"usw",  u"vb",  u"vgl",  u"vs",  u"yak",
};

constexpr std::u16string_view kBullets = u"\u2022\u25E6\u25AA\u2023\u25CF\u25CB\u25A0\u25A1\u25BA\u25B8\u27A2\u2219";
constexpr std::u16string_view kClauseMarks = u".!?;:,";
// These may stand between a clause mark and the white space after it, as the bracket does in "5
// mg.) Then".
constexpr std::u16string_view kClosing = u")]\u201D\u201C\"'\u00BB\u2019\u203A";

bool isAbbreviation(const CitationWord &word)
{
    const QStringView folded = word.folded;
    return std::any_of(std::begin(kAbbreviations), std::end(kAbbreviations),
                       [folded](std::u16string_view abbreviation) { return QStringView(abbreviation) == folded; });
}

class ClauseReader
{
public:
    // Holds a view and a reference, so the text and the words must outlive the reader.
    ClauseReader(QStringView text, const CitationText &words) : m_text(text), m_words(words) {}

    QList<bool> starts()
    {
        QList<bool> starts(m_words.size(), false);
        if (!m_words.isEmpty())
            starts[0] = true;
        // Each index is asked exactly once; a second call would count the brackets of its gap
        // again.
        for (qsizetype i = 1; i < m_words.size(); ++i)
            starts[i] = endsBefore(i);
        return starts;
    }

private:
    // What stands between word i - 1 and word i ("" where both were read from one character: "½"
    // as "1⁄2").
    QStringView gapBefore(qsizetype i) const
    {
        const qsizetype from = i > 0 ? m_words[i - 1].end : 0;
        // Words read from one character can overlap, and the length passed to sliced must not be
        // negative.
        return m_text.sliced(from, std::max<qsizetype>(0, m_words[i].begin - from));
    }

    // A bullet, or a dash or star that begins a line.
    bool isListMark(qsizetype i) const
    {
        const QString &t = m_words[i].text;
        if (t.size() == 1 && kBullets.find(t[0].unicode()) != std::u16string_view::npos)
            return true;
        if (t != u"-" && t != u"*")
            return false;
        const QStringView gap = gapBefore(i);
        return i == 0 || std::any_of(gap.begin(), gap.end(), isLineBreak);
    }

    // Whether a clause ends between word i - 1 and word i (the brackets open before the gap
    // counted as the gaps are read, in order).
    bool endsBefore(qsizetype i)
    {
        const QStringView gap = gapBefore(i);
        bool ends = false;
        for (qsizetype k = 0; k < gap.size(); ++k) {
            const QChar c = gap[k];
            // A closing bracket without an opener is ignored; a count below zero would keep later
            // commas from ending a clause.
            if (c == u'(' || c == u'[')
                ++m_brackets;
            else if ((c == u')' || c == u']') && m_brackets > 0)
                --m_brackets;
            // The loop runs on after an end is found, because the brackets in the rest of the gap
            // still count for later gaps.
            if (ends || kClauseMarks.find(c.unicode()) == std::u16string_view::npos)
                continue;
            qsizetype after = k + 1;
            while (after < gap.size() && kClosing.find(gap[after].unicode()) != std::u16string_view::npos)
                ++after;
            if (after == gap.size() || !isWhiteSpace(gap[after]))
                continue;
            // A comma inside brackets ends nothing, so "dose (5 mg, daily)" stays whole; the other
            // marks end a clause inside brackets too.
            ends = c == u',' ? m_brackets == 0 : c != u'.' || isSentenceEnd(i, k);
        }
        // A quantity is never split, not even by a line break. This is tested after the loop so
        // that the gap's brackets are still counted.
        if (m_words[i].inQuantity)
            return false;
        // A clause starts at a list mark and again after it, so the mark stands alone and stays
        // out of the item's text.
        return ends || isListMark(i) || isListMark(i - 1) || std::any_of(gap.begin(), gap.end(), isLineBreak);
    }

    // A full stop at `k` of the gap before word i, before white space.
    bool isSentenceEnd(qsizetype i, qsizetype k) const
    {
        const CitationWord &before = m_words[i - 1];
        const CitationWord &next = m_words[i];
        if (!next.text.isEmpty() && next.text[0].isLower()
            && std::none_of(next.text.begin(), next.text.end(), [](QChar c) { return c.isUpper(); }))
            return false; // "4. saat", "e.g. the"; but "… for most. eGFR 30–45 …"
        // Tested before the rules below, so a unit ends the sentence even when it is one letter
        // long or spelled like an abbreviation.
        if (before.unit)
            return true;
        // The stop must touch the number: "4. Tag" goes on, but in "(30). Next" the bracket puts
        // the stop at k = 1.
        if (k == 0 && isCitationNumber(before))
            return false; // an ordinal
        // A single letter is taken as part of an abbreviation, such as the "z" of "z. B.".
        if (before.text.size() == 1 && before.text[0].isLetter())
            return false;
        return !isAbbreviation(before);
    }

    QStringView m_text;
    const CitationText &m_words;
    int m_brackets = 0;
};

} // namespace

CitationPassage CitationPassage::read(QStringView text)
{
    CitationPassage passage{.text = text.toString(), .words = foldCitationText(text)};
    passage.clauseStarts = ClauseReader(passage.text, passage.words).starts();
    return passage;
}

QString CitationPassage::clausesOf(CitationMatch match) const
{
    // The match gives inclusive word indices, which must lie within the words. With 12 words and
    // clauses starting at 0, 4 and 9, a match of 5 to 9 widens to 4 to 11.
    qsizetype first = match.first;
    while (first > 0 && !clauseStarts[first])
        --first;
    qsizetype last = match.last;
    while (last + 1 < words.size() && !clauseStarts[last + 1])
        ++last;
    // The neighbouring words limit the widening below, which takes in punctuation attached to the
    // clause: the stop in "5 mg. Then" is kept, the space and "Then" are not.
    const qsizetype from = first > 0 ? words[first - 1].end : 0;
    const qsizetype to = last + 1 < words.size() ? words[last + 1].begin : text.size();
    qsizetype begin = words[first].begin;
    while (begin > from && !isWhiteSpace(text[begin - 1]))
        --begin;
    qsizetype end = words[last].end;
    while (end < to && !isWhiteSpace(text[end]))
        ++end;
    return text.sliced(begin, end - begin);
}

} // namespace clinova
