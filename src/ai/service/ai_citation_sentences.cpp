#include "ai/service/ai_citation_sentences.h"

#include "ai/models/ai_source.h"
#include "text/sentence_split.h"
#include "text/white_space.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace clinova {

namespace {

// Splits the words of a passage into its sentences, as the one sentence split reads the passage
// (text/sentence_split.h), a list mark a sentence of its own.
class SentenceReader
{
public:
    explicit SentenceReader(CitationPassage &passage) : m_words(passage.words), m_passage(passage) {}

    void read()
    {
        const QList<TextSentence> split = textSentences(m_passage.text);
        QList<qsizetype> shownAs(split.size(), -1); // per sentence of the split: the one that holds its words
        qsizetype t = 0; // the sentence of the split that holds the word looked at
        qsizetype partBefore = -1; // that of the word before: 2 t, and 1 more for the words after its mark
        for (qsizetype i = 0; i < m_words.size(); ++i) {
            while (t + 1 < split.size() && split[t].end <= m_words[i].begin)
                ++t;
            const TextSentence &from = split[t];
            const bool mark = m_words[i].begin < from.textBegin;
            const qsizetype part = 2 * t + (mark ? 0 : 1);
            if (i == 0 || (part != partBefore && !m_words[i].inQuantity)) {
                m_passage.sentences.append(CitationSentence{
                    .first = i,
                    .last = i,
                    .listMark = mark,
                    .leadIn = from.leadIn >= 0 ? shownAs[from.leadIn] : -1,
                    .joinsPrevious = from.afterDoubtfulEnd,
                });
            }
            if (shownAs[t] < 0 || !mark)
                shownAs[t] = m_passage.sentences.size() - 1;
            m_passage.sentences.last().last = i;
            m_passage.sentenceOf.append(m_passage.sentences.size() - 1);
            partBefore = part;
        }
    }

private:
    const CitationText &m_words;
    CitationPassage &m_passage;
};

} // namespace

CitationPassage CitationPassage::read(QStringView text)
{
    CitationPassage passage{.text = text.toString(), .words = foldCitationText(text)};
    SentenceReader(passage).read();
    return passage;
}

QString CitationPassage::textOf(qsizetype from, qsizetype to) const
{
    const qsizetype first = sentences[from].first;
    const qsizetype last = sentences[to].last;
    const qsizetype before = first > 0 ? words[first - 1].end : 0;
    const qsizetype after = last + 1 < words.size() ? words[last + 1].begin : text.size();
    qsizetype begin = words[first].begin;
    while (begin > before && !isWhiteSpace(text[begin - 1]))
        --begin;
    qsizetype end = words[last].end;
    while (end < after && !isWhiteSpace(text[end]))
        ++end;
    return text.sliced(begin, end - begin);
}

std::optional<QString> shownCitationSentences(const QList<CitationPassage> &passages,
                                              const QList<CitationPlace> &places)
{
    std::set<std::pair<qsizetype, qsizetype>> begins; // passage, sentence
    std::set<std::pair<qsizetype, qsizetype>> shown;
    std::vector<std::pair<qsizetype, qsizetype>> toSee; // shown, and not yet looked at for what goes with it
    const auto show = [&](qsizetype passage, qsizetype sentence) {
        if (sentence >= 0 && shown.emplace(passage, sentence).second)
            toSee.emplace_back(passage, sentence);
    };
    for (const CitationPlace &place : places) {
        const CitationPassage &passage = passages[place.passage];
        const qsizetype first = passage.sentenceOf[place.match.first];
        begins.emplace(place.passage, first);
        for (qsizetype s = first; s <= passage.sentenceOf[place.match.last]; ++s)
            show(place.passage, s);
    }
    // With a sentence go the sentences across an end that may not be one, and its list's lead-in.
    while (!toSee.empty()) {
        const auto [p, s] = toSee.back();
        toSee.pop_back();
        const QList<CitationSentence> &sentences = passages[p].sentences;
        const auto besideMarks = [&sentences](qsizetype at, qsizetype step) {
            while (at >= 0 && at < sentences.size() && sentences[at].listMark)
                at += step;
            return at >= 0 && at < sentences.size() ? at : -1;
        };
        if (sentences[s].joinsPrevious)
            show(p, besideMarks(s - 1, -1));
        if (const qsizetype next = besideMarks(s + 1, 1); next >= 0 && sentences[next].joinsPrevious)
            show(p, next);
        show(p, sentences[s].leadIn);
    }
    if (begins.empty() || qsizetype(begins.size()) > kMaxCitationSentences)
        return std::nullopt;
    QStringList parts;
    // Runs of sentences that follow each other in one passage: [from, to].
    auto run = shown.begin();
    while (run != shown.end()) {
        const auto [passage, from] = *run;
        const QList<CitationSentence> &sentences = passages[passage].sentences;
        qsizetype to = from;
        auto next = std::next(run);
        while (next != shown.end() && next->first == passage
               && std::all_of(sentences.begin() + to + 1, sentences.begin() + next->second,
                              [](const CitationSentence &s) { return s.listMark; })) {
            to = next->second;
            ++next;
        }
        parts.append(passages[passage].textOf(from, to));
        run = next;
    }
    return parts.join(AiSourceSection::kGapMark);
}

} // namespace clinova
