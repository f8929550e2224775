#include "ai/retrieval/ai_section_budget.h"

#include "text/search_normalize.h"
#include "text/sentence_split.h"
#include "text/white_space.h"

#include <algorithm>
#include <string_view>

namespace clinova {

namespace {

// Whether whole sentence k of `sentences` (text/sentence_split.h `wholeTextSentences` of `text`)
// ends with a sentence that leads in the list after it (it ends with ":"), without any of that
// list's items.
bool leadsInNext(QStringView text, const QList<TextSentence> &sentences, qsizetype k)
{
    return k + 1 < sentences.size() && sentences[k + 1].leadIn == k && text.first(sentences[k].end).endsWith(u':');
}

// Where each sentence of `whole` (a trimmed text) ends, in order, at the ends that are sure ones
// (text/sentence_split.h `wholeTextSentences`: never after "Nicht ab 28."), but for the end of a
// sentence that leads in a list, which goes with the list's first item ("Nicht anwenden bei:"
// never without one); the last end is the text's end.
std::vector<qsizetype> sentenceEnds(QStringView whole)
{
    const QList<TextSentence> sentences = wholeTextSentences(whole);
    std::vector<qsizetype> ends;
    for (qsizetype k = 0; k < sentences.size(); ++k) {
        if (!leadsInNext(whole, sentences, k))
            ends.push_back(sentences[k].end);
    }
    return ends;
}

// Whether a cut that keeps `text` up to `at` falls inside a number: between two of its digits, at
// a decimal or group mark between digits ("1,5", "1.500"), or at the white space that groups its
// thousands ("1 500", "2 000": a digit before it, a group of three digits after it).
bool insideNumber(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    const auto digit = [&text](qsizetype k) { return k >= 0 && k < text.size() && text[k].isDigit(); };
    const auto numberChar = [&](qsizetype k) {
        return digit(k) || ((text[k] == u'.' || text[k] == u',') && digit(k - 1) && digit(k + 1));
    };
    if (numberChar(at - 1) && numberChar(at))
        return true;
    qsizetype group = at;
    while (group < text.size() && isWhiteSpace(text[group]))
        ++group;
    return group > at && digit(at - 1) && digit(group) && digit(group + 1) && digit(group + 2) && !digit(group + 3);
}

// A sign written in a unit ("%", "‰", "°C", "µg", "m²", "10³").
bool isUnitSign(QChar c)
{
    return std::u16string_view(u"%\u2030\u00B0\u00B5\u03BC\u00B2\u00B3").find(c.unicode()) != std::u16string_view::npos;
}

// A sign that joins a number to the rest of its quantity: a range, a ratio, a product or a unit's
// parts ("5–10", "5 - 10", "1:10", "12 × 10³", "mg/kg").
bool joinsQuantity(QChar c)
{
    return std::u16string_view(u"-\u2013\u2014/:\u00D7\u00B7").find(c.unicode()) != std::u16string_view::npos;
}

bool isBlankOnTheLine(QChar c)
{
    return isWhiteSpace(c) && !isLineBreak(c);
}

// Whether a cut that keeps `text` up to `at` parts a number from what goes with it on its line:
// the kept text ends in a number, perhaps with a sign of a range or ratio after it ("höchstens 1 500",
// "5 –"), or inside a unit written after one ("4,5mm", "15 mg/k"), and the line goes on after the
// cut with a letter, a digit or such a sign ("mg", "Jahren", "%", "– 10 mg"). Whatever follows a
// number is taken for what it counts: "unter 12 …" without "Jahren" says no less wrongly than
// "1 500 …" without "mg".
bool partsQuantity(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    qsizetype next = at;
    while (next < text.size() && isBlankOnTheLine(text[next]))
        ++next;
    if (next == text.size() || !(text[next].isLetterOrNumber() || isUnitSign(text[next]) || joinsQuantity(text[next])))
        return false;
    qsizetype k = at;
    if (next == at) {
        // A cut inside a word: back over the unit written so far.
        while (k > 0 && (text[k - 1].isLetter() || isUnitSign(text[k - 1]) || text[k - 1] == u'/'))
            --k;
    }
    while (k > 0 && (joinsQuantity(text[k - 1]) || isBlankOnTheLine(text[k - 1])))
        --k;
    return k > 0 && text[k - 1].isNumber();
}

// Where a text may be cut: never inside a number, between a number and its unit, or where only a
// list mark, or a sentence that leads in a list, would be kept without its words or items.
class CutPlaces
{
public:
    explicit CutPlaces(QStringView text) : m_text(text), m_sentences(textSentences(text)) {}

    // Whether a cut may keep the text up to `end` (white space before it left out).
    bool allow(qsizetype end) const
    {
        if (end <= 0 || insideNumber(m_text, end) || partsQuantity(m_text, end))
            return false;
        const auto found = std::lower_bound(m_sentences.begin(), m_sentences.end(), end,
                                            [](const TextSentence &s, qsizetype e) { return s.end < e; });
        if (found == m_sentences.end() || end <= found->begin)
            return true;
        // Inside a sentence: after its list mark and the first of its words; at its end, not when
        // it leads in the list after it.
        const qsizetype k = found - m_sentences.begin();
        const bool leadsIn = k + 1 < m_sentences.size() && m_sentences[k + 1].leadIn == k;
        return end > found->textBegin && !(end == found->end && leadsIn);
    }

    // The end, trimmed, of the last list item that starts at or after `from` and ends within
    // `room` ("; " or a line break follows it) where a cut is allowed; 0 when none does.
    qsizetype lastItemEnd(qsizetype from, qsizetype room) const
    {
        const auto trimmedEnd = [this](qsizetype end) {
            while (end > 0 && isWhiteSpace(m_text[end - 1]))
                --end;
            return end;
        };
        for (qsizetype at = std::min(room, m_text.size() - 1); at > from; --at) {
            const bool itemEnd = (m_text[at] == u';' && at + 1 < m_text.size() && isWhiteSpace(m_text[at + 1]))
                || isLineBreak(m_text[at]);
            if (itemEnd && trimmedEnd(at) > from && allow(trimmedEnd(at)))
                return trimmedEnd(at);
        }
        return 0;
    }

    // Where a first sentence longer than `room` is cut: after its last list item that fits when
    // `cut` allows that, else at its last white space within the room where a cut is allowed; 0
    // when it has neither.
    qsizetype cutEnd(qsizetype room, AiTextCut cut) const
    {
        if (cut == AiTextCut::listItems) {
            if (const qsizetype end = lastItemEnd(0, room); end > 0)
                return end;
        }
        for (qsizetype at = std::min(room, m_text.size() - 1); at > 0; --at) {
            if (!isWhiteSpace(m_text[at]))
                continue;
            while (at > 0 && isWhiteSpace(m_text[at - 1]))
                --at;
            if (allow(at))
                return at;
        }
        return 0;
    }

    // Where a text without a white space or list item within `room` is cut: at the room, or
    // before what a cut there would part.
    qsizetype hardCutEnd(qsizetype room) const
    {
        qsizetype end = room;
        while (end > 0 && !allow(end))
            --end;
        return end;
    }

private:
    QStringView m_text;
    QList<TextSentence> m_sentences;
};

} // namespace

std::vector<QString> aiLeadingSentences(const std::vector<QStringView> &texts, qsizetype budget)
{
    const qsizetype mark = AiSourceSection::kGapMark.size();
    std::vector<QStringView> wholes;
    std::vector<std::vector<qsizetype>> ends;
    for (const QStringView text : texts) {
        wholes.push_back(trimmedWhiteSpace(text));
        ends.push_back(sentenceEnds(wholes.back()));
    }
    // The length sent with the first `taken` sentences of text i.
    const auto sizeOf = [&ends, mark](std::size_t i, std::size_t taken) {
        if (taken == 0)
            return ends[i].empty() ? qsizetype(0) : mark;
        return ends[i][taken - 1] + (taken < ends[i].size() ? mark : 0);
    };
    std::vector<std::size_t> taken(texts.size(), 0);
    std::vector<bool> closed(texts.size(), false); // its next sentence did not fit
    qsizetype used = 0;
    for (std::size_t i = 0; i < texts.size(); ++i)
        used += sizeOf(i, 0);
    for (bool advanced = true; advanced;) {
        advanced = false;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (closed[i] || taken[i] == ends[i].size())
                continue;
            const qsizetype grown = used - sizeOf(i, taken[i]) + sizeOf(i, taken[i] + 1);
            if (grown > budget) {
                closed[i] = true;
                continue;
            }
            used = grown;
            ++taken[i];
            advanced = true;
        }
    }
    std::vector<QString> sent(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (taken[i] > 0)
            sent[i] = wholes[i].first(ends[i][taken[i] - 1]).toString();
        if (taken[i] < ends[i].size())
            sent[i] += AiSourceSection::kGapMark;
    }
    return sent;
}

QString aiRelevantSentences(const QString &text, const QList<AiTokenGroup> &groups, qsizetype budget)
{
    // Whole sentences: what is sent never starts or ends inside its sentence.
    const QList<TextSentence> spans = wholeTextSentences(text);
    const auto sentence = [&](qsizetype i) { return QStringView(text).sliced(spans[i].begin, spans[i].end - spans[i].begin); };
    // What stands between sentence i and the one before it: the page's own white space.
    const auto gapBefore = [&](qsizetype i) {
        const qsizetype from = i > 0 ? spans[i - 1].end : 0;
        return QStringView(text).sliced(from, spans[i].begin - from);
    };
    const qsizetype mark = AiSourceSection::kGapMark.size();
    QString kept;
    qsizetype last = -1; // the place of the last kept sentence
    // The first matching sentence that did not fit what was left, with its lead-in: where it would
    // have stood in `kept`, the sentence kept before it, and the first one kept after it.
    struct Pending
    {
        qsizetype at = -1;
        qsizetype before = -1;
        QList<qsizetype> adding{};
        qsizetype firstAfter = -1;
    } pending;
    for (qsizetype i = last + 1; i < spans.size(); i = std::max(i, last) + 1) {
        // Once a sentence waits for its cut, one that cannot fit matters no more.
        if (pending.at >= 0 && kept.size() + (spans[i].end - spans[i].begin) > budget)
            continue;
        const QString padded = aiPadded(normalizeSearchText(sentence(i)));
        if (!std::any_of(groups.begin(), groups.end(),
                         [&padded](const AiTokenGroup &g) { return aiMatchesWord(padded, g); }))
            continue;
        // A sentence of a list goes with the sentences that lead its list in (text/sentence_split.h),
        // and one that leads in a list with the list's first item.
        QList<qsizetype> adding{i};
        for (qsizetype leadIn = spans[i].leadIn; leadIn > last; leadIn = spans[leadIn].leadIn)
            adding.prepend(leadIn);
        while (leadsInNext(text, spans, adding.last()))
            adding.append(adding.last() + 1);
        // The page's white space between neighbours, the gap mark before a sentence whose
        // predecessor is left out (the first kept one too), and room for the mark after the
        // last, should it be the last kept.
        QString joined;
        for (qsizetype at = last; const qsizetype k : adding) {
            joined += k == at + 1 ? (at < 0 ? QStringView() : gapBefore(k)) : AiSourceSection::kGapMark;
            joined += sentence(k);
            at = k;
        }
        const qsizetype after = adding.last() + 1 < spans.size() ? mark : 0;
        if (kept.size() + joined.size() + after > budget) {
            // Left for a cut in the room that the matching sentences after it leave.
            if (pending.at < 0)
                pending = Pending{kept.size(), last, adding};
            continue;
        }
        if (pending.at >= 0 && pending.firstAfter < 0)
            pending.firstAfter = adding.first();
        kept += joined;
        last = adding.last();
    }
    const QString end = last >= 0 && last + 1 < spans.size() ? AiSourceSection::kGapMark.toString() : QString();
    // The sentence that did not fit, cut after a list item or at a white space, never inside a
    // number, and followed by the gap mark (the one before the sentences kept after it, or its
    // own); with its lead-in whole, or not at all (and not when a sentence kept after it took that
    // lead-in).
    if (pending.at >= 0 && (pending.firstAfter < 0 || pending.firstAfter > pending.adding.last())) {
        const qsizetype cut = pending.adding.last();
        QString head;
        for (qsizetype at = pending.before; const qsizetype k : pending.adding) {
            head += k == at + 1 ? (at < 0 ? QStringView() : gapBefore(k)) : AiSourceSection::kGapMark;
            if (k != cut)
                head += sentence(k);
            at = k;
        }
        const QStringView tail = QStringView(kept).sliced(pending.at);
        const qsizetype room = budget - pending.at - head.size() - tail.size() - (tail.isEmpty() ? mark : end.size());
        const qsizetype cutAt = room > 0 ? CutPlaces(sentence(cut)).cutEnd(room, AiTextCut::listItems) : 0;
        if (cutAt > 0) {
            QString withCut = kept.first(pending.at) + head;
            withCut += sentence(cut).first(cutAt);
            if (tail.isEmpty())
                return withCut += AiSourceSection::kGapMark;
            withCut += tail;
            return withCut += end;
        }
    }
    return kept + end;
}

QString aiLeadingText(QStringView text, qsizetype budget, AiTextCut cut)
{
    const QStringView whole = trimmedWhiteSpace(text);
    if (whole.size() <= budget)
        return whole.toString();
    const QString kept = aiLeadingSentences({whole}, budget).front();
    const qsizetype room = budget - AiSourceSection::kGapMark.size();
    const CutPlaces places(whole);
    if (kept != AiSourceSection::kGapMark) {
        if (cut != AiTextCut::listItems)
            return kept;
        // The room the whole sentences leave takes the first items of the next one.
        const qsizetype sentences = kept.size() - AiSourceSection::kGapMark.size();
        const qsizetype end = places.lastItemEnd(sentences, room);
        if (end == 0)
            return kept;
        QString items = whole.first(end).toString();
        items += AiSourceSection::kGapMark;
        return items;
    }
    if (cut == AiTextCut::sentenceEnds || room < 1)
        return {};
    // A first sentence longer than the room: cut within it.
    qsizetype end = places.cutEnd(room, cut);
    if (end == 0)
        end = places.hardCutEnd(room);
    if (end == 0)
        return {};
    QString cutText = whole.first(end).toString();
    cutText += AiSourceSection::kGapMark;
    return cutText;
}

} // namespace clinova
