#include "ai/retrieval/ai_section_budget.h"

#include "text/search_normalize.h"
#include "text/sentence_split.h"
#include "text/white_space.h"

#include <algorithm>

namespace clinova {

namespace {

// Where each sentence of `whole` (a trimmed text) ends, in order, at the ends that are sure ones
// (text/sentence_split.h `wholeSentenceSpans`: never after "Nicht ab 28."); the last end is the
// text's end.
std::vector<qsizetype> sentenceEnds(QStringView whole)
{
    std::vector<qsizetype> ends;
    for (const SentenceSpan &span : wholeSentenceSpans(whole))
        ends.push_back(span.end);
    return ends;
}

// The end, trimmed, of the last list item of `whole` that starts at or after `from` and ends
// within `room` ("; " or a line break follows it); 0 when none does.
qsizetype lastItemEnd(QStringView whole, qsizetype from, qsizetype room)
{
    const auto trimmedEnd = [&whole](qsizetype end) {
        while (end > 0 && isWhiteSpace(whole[end - 1]))
            --end;
        return end;
    };
    for (qsizetype at = std::min(room, whole.size() - 1); at > from; --at) {
        const bool itemEnd = (whole[at] == u';' && at + 1 < whole.size() && isWhiteSpace(whole[at + 1]))
                             || isLineBreak(whole[at]);
        if (itemEnd && trimmedEnd(at) > from)
            return trimmedEnd(at);
    }
    return 0;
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

// Where a first sentence longer than `room` is cut: after its last list item that fits when `cut`
// allows that, else at its last white space within the room that is no part of a number; 0 when
// it has neither.
qsizetype cutEnd(QStringView whole, qsizetype room, AiTextCut cut)
{
    if (cut == AiTextCut::listItems) {
        if (const qsizetype end = lastItemEnd(whole, 0, room); end > 0)
            return end;
    }
    for (qsizetype at = std::min(room, whole.size() - 1); at > 0; --at) {
        if (!isWhiteSpace(whole[at]))
            continue;
        while (at > 0 && isWhiteSpace(whole[at - 1]))
            --at;
        if (at > 0 && !insideNumber(whole, at))
            return at;
    }
    return 0;
}

// Where a text without a white space or list item within `room` is cut: at the room, or before
// the number that it would cut.
qsizetype hardCutEnd(QStringView whole, qsizetype room)
{
    qsizetype end = room;
    while (end > 0 && insideNumber(whole, end))
        --end;
    return end;
}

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
    for (qsizetype i = 0; i < spans.size(); ++i) {
        // Once a sentence waits for its cut, one that cannot fit matters no more.
        if (pending.at >= 0 && kept.size() + (spans[i].end - spans[i].begin) > budget)
            continue;
        const QString padded = aiPadded(normalizeSearchText(sentence(i)));
        if (!std::any_of(groups.begin(), groups.end(),
                         [&padded](const AiTokenGroup &g) { return aiMatchesWord(padded, g); }))
            continue;
        // A sentence of a list goes with the sentences that lead its list in (text/sentence_split.h).
        QList<qsizetype> adding{i};
        for (qsizetype leadIn = spans[i].leadIn; leadIn > last; leadIn = spans[leadIn].leadIn)
            adding.prepend(leadIn);
        // The page's white space between neighbours, the gap mark before a sentence whose
        // predecessor is left out (the first kept one too), and room for the mark after the
        // last, should it be the last kept.
        QString joined;
        for (qsizetype at = last; const qsizetype k : adding) {
            joined += k == at + 1 ? (at < 0 ? QStringView() : gapBefore(k)) : AiSourceSection::kGapMark;
            joined += sentence(k);
            at = k;
        }
        const qsizetype after = i + 1 < spans.size() ? mark : 0;
        if (kept.size() + joined.size() + after > budget) {
            // Left for a cut in the room that the matching sentences after it leave.
            if (pending.at < 0)
                pending = Pending{kept.size(), last, adding};
            continue;
        }
        if (pending.at >= 0 && pending.firstAfter < 0)
            pending.firstAfter = adding.first();
        kept += joined;
        last = i;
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
        const qsizetype cutAt = room > 0 ? cutEnd(sentence(cut), room, AiTextCut::listItems) : 0;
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
    if (kept != AiSourceSection::kGapMark) {
        if (cut != AiTextCut::listItems)
            return kept;
        // The room the whole sentences leave takes the first items of the next one.
        const qsizetype sentences = kept.size() - AiSourceSection::kGapMark.size();
        const qsizetype end = lastItemEnd(whole, sentences, room);
        if (end == 0)
            return kept;
        QString items = whole.first(end).toString();
        items += AiSourceSection::kGapMark;
        return items;
    }
    if (cut == AiTextCut::sentenceEnds || room < 1)
        return {};
    // A first sentence longer than the room: cut within it.
    qsizetype end = cutEnd(whole, room, cut);
    if (end == 0)
        end = hardCutEnd(whole, room);
    if (end == 0)
        return {};
    QString cutText = whole.first(end).toString();
    cutText += AiSourceSection::kGapMark;
    return cutText;
}

} // namespace clinova
