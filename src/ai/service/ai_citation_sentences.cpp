#include "ai/service/ai_citation_sentences.h"

#include "ai/models/ai_source.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace clinova {

std::optional<QString> shownCitationSentences(const CitationSource &source, const QList<CitationPlace> &places)
{
    using Sentence = std::pair<qsizetype, qsizetype>; // page, whole sentence
    std::set<Sentence> begins;
    std::map<Sentence, bool> shown; // whether it is shown from its list mark
    std::vector<Sentence> toSee; // shown, and not yet looked at for its lead-in
    const auto show = [&](qsizetype page, qsizetype sentence, bool fromMark) {
        if (sentence < 0)
            return;
        const auto [at, added] = shown.emplace(Sentence{page, sentence}, fromMark);
        at->second = at->second || fromMark;
        if (added)
            toSee.emplace_back(page, sentence);
    };
    for (const CitationPlace &place : places) {
        const CitationPassage &passage = source.passages[place.passage];
        const QList<TextSentence> &sentences = source.pages[passage.page].sentences;
        const qsizetype begin = passage.at + passage.words[place.match.first].begin;
        const qsizetype end = passage.at + passage.words[place.match.last].end;
        auto s = std::upper_bound(sentences.begin(), sentences.end(), begin,
                                  [](qsizetype at, const TextSentence &t) { return at < t.end; });
        if (s == sentences.end())
            continue;
        begins.emplace(passage.page, s - sentences.begin());
        show(passage.page, s - sentences.begin(), begin < s->textBegin);
        for (++s; s != sentences.end() && s->begin < end; ++s)
            show(passage.page, s - sentences.begin(), false);
    }
    // With a sentence of a list goes the sentence that leads the list in, and with that its own.
    while (!toSee.empty()) {
        const auto [page, sentence] = toSee.back();
        toSee.pop_back();
        show(page, source.pages[page].sentences[sentence].leadIn, false);
    }
    if (begins.empty() || qsizetype(begins.size()) > kMaxCitationSentences)
        return std::nullopt;
    QStringList parts;
    // Runs of sentences that follow each other in one page: [from, to].
    auto run = shown.begin();
    while (run != shown.end()) {
        const auto [page, from] = run->first;
        qsizetype to = from;
        auto next = std::next(run);
        while (next != shown.end() && next->first == Sentence{page, to + 1}) {
            ++to;
            ++next;
        }
        const CitationPage &text = source.pages[page];
        const qsizetype begin = run->second ? text.sentences[from].begin : text.sentences[from].textBegin;
        parts.append(text.text.sliced(begin, text.sentences[to].end - begin));
        run = next;
    }
    return parts.join(AiSourceSection::kGapMark);
}

} // namespace clinova
