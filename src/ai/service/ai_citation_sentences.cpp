#include "ai/service/ai_citation_sentences.h"

#include "ai/models/ai_source.h"
#include "text/list_marks.h"
#include "text/sentence_split.h"
#include "text/white_space.h"

#include <algorithm>
#include <set>
#include <utility>

namespace clinova {

namespace {

// Splits the words of a passage into its sentences.
class SentenceReader
{
public:
    explicit SentenceReader(CitationPassage &passage) : m_text(passage.text), m_words(passage.words), m_passage(passage)
    {}

    void read()
    {
        const QList<SentenceSpan> spans = sentenceSpans(m_text);
        qsizetype span = 0; // the span that holds the word looked at
        qsizetype spanBefore = 0;
        for (qsizetype i = 0; i < m_words.size(); ++i) {
            while (span + 1 < spans.size() && spans[span].end <= m_words[i].begin)
                ++span;
            if (i == 0 || startsSentence(i, span != spanBefore))
                m_passage.sentences.append(CitationSentence{.first = i, .last = i, .listMark = isListMark(i)});
            m_passage.sentences.last().last = i;
            m_passage.sentenceOf.append(m_passage.sentences.size() - 1);
            spanBefore = span;
        }
        leadInLists();
    }

private:
    // What stands between word i - 1 and word i ("" where both were read from one character: "½"
    // as "1⁄2").
    QStringView gapBefore(qsizetype i) const
    {
        const qsizetype from = i > 0 ? m_words[i - 1].end : 0;
        return QStringView(m_text).sliced(from, std::max<qsizetype>(0, m_words[i].begin - from));
    }

    bool lineBreakBefore(qsizetype i) const
    {
        const QStringView gap = gapBefore(i);
        return std::any_of(gap.begin(), gap.end(), isLineBreak);
    }

    // A bullet, or a dash or star that begins a line.
    bool isListMark(qsizetype i) const
    {
        const QString &t = m_words[i].text;
        if (t.size() == 1 && isListBullet(t[0]))
            return true;
        return (t == u"-" || t == u"*") && (i == 0 || lineBreakBefore(i));
    }

    // Whether a sentence begins with word i (i > 0), the sentence-end rule ending one before it
    // when `newSpan`.
    bool startsSentence(qsizetype i, bool newSpan) const
    {
        if (m_words[i].inQuantity)
            return false;
        return newSpan || lineBreakBefore(i) || isListMark(i) || isListMark(i - 1);
    }

    // Gives every sentence of a list the lead-in of its list.
    void leadInLists()
    {
        QList<CitationSentence> &sentences = m_passage.sentences;
        bool inList = false;
        qsizetype leadIn = -1;
        for (qsizetype s = 0; s < sentences.size(); ++s) {
            if (sentences[s].listMark) {
                if (!inList) {
                    inList = true;
                    const bool colon = s > 0 && !sentences[s - 1].listMark
                        && m_passage.textOf(s - 1, s - 1).endsWith(QLatin1Char(':'));
                    leadIn = colon ? s - 1 : -1;
                }
            } else if (lineBreakBefore(sentences[s].first)) {
                inList = false; // a line that begins with no list mark
            }
            if (inList)
                sentences[s].leadIn = leadIn;
        }
    }

    const QString &m_text;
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
    for (const CitationPlace &place : places) {
        const CitationPassage &passage = passages[place.passage];
        const qsizetype first = passage.sentenceOf[place.match.first];
        begins.emplace(place.passage, first);
        for (qsizetype s = first; s <= passage.sentenceOf[place.match.last]; ++s) {
            shown.emplace(place.passage, s);
            if (passage.sentences[s].leadIn >= 0)
                shown.emplace(place.passage, passage.sentences[s].leadIn);
        }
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
