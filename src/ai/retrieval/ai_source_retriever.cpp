#include "ai/retrieval/ai_source_retriever.h"

#include "text/search_normalize.h"
#include "text/sentence_split.h"

#include <algorithm>

namespace clinova {

namespace {

struct Candidate
{
    const AiIndexedItem *item;
    std::vector<int> sectionScores; // by section position; 0 for a section no group matched
    int score = 0;
    bool strong = false;
};

bool bit(AiFieldMask mask, int field)
{
    Q_ASSERT(field >= 0 && field < std::numeric_limits<AiFieldMask>::digits);
    return (mask >> field) & 1u;
}

AiFieldMask fieldBit(std::uint32_t field)
{
    Q_ASSERT(field < std::uint32_t(std::numeric_limits<AiFieldMask>::digits));
    return AiFieldMask(1) << field;
}

// A calculator is scored only when a query word that names no calculating in general matches
// its names or keywords.
bool calculatorMatches(const AiIndexedItem &item, const QList<AiTokenGroup> &groups)
{
    return std::any_of(groups.begin(), groups.end(), [&item](const AiTokenGroup &g) {
        return !g.generic && (aiMatchesWord(item.paddedNames, g) || aiMatchesWord(item.paddedKeywords, g));
    });
}

// A market product is scored only when some form occurs anywhere in its search text.
bool mayMatch(const AiIndexedItem &item, const QList<AiTokenGroup> &groups)
{
    return std::any_of(groups.begin(), groups.end(), [&item](const AiTokenGroup &g) {
        return std::any_of(g.forms.begin(), g.forms.end(),
                           [&item](const QString &f) { return item.productSearchText.contains(f); });
    });
}

// `masks` holds, per group, the fields of the item that the group matched.
std::optional<Candidate> consider(const AiIndexedItem &item, const QList<AiTokenGroup> &groups,
                                  const AiFieldMask *masks)
{
    Candidate c{&item, std::vector<int>(std::size_t(item.sections.size()), 0), 0, false};
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const int points = groups[g].weak ? 2 : 0;
        if (bit(masks[g], AiSourceIndex::kTitleField))
            c.score += points ? points : 20;
        else if (bit(masks[g], AiSourceIndex::kSearchField))
            c.score += points ? points : 10;
        else
            continue;
        c.strong = c.strong || !groups[g].weak;
    }
    for (qsizetype g = 0; g + 1 < groups.size(); ++g) {
        if (!groups[g].weak && !groups[g + 1].weak && bit(masks[g], AiSourceIndex::kSearchField)
            && aiMatchesPair(item.paddedSearch, groups[g], groups[g + 1]))
            c.score += 25;
    }
    std::vector<int> bestWeight(std::size_t(groups.size()), 0); // group -> highest weight of a section it matched
    for (qsizetype k = 0; k < item.sections.size(); ++k) {
        const int field = AiSourceIndex::kFirstSectionField + int(k);
        const int weight = item.sectionWeights[k];
        int count = 0;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            if (!bit(masks[g], field))
                continue;
            ++count;
            bestWeight[std::size_t(g)] = std::max(bestWeight[std::size_t(g)], weight);
        }
        c.sectionScores[std::size_t(k)] = weight * count;
    }
    int matchedTokens = 0;
    for (const int weight : bestWeight) {
        c.score += weight;
        matchedTokens += weight > 0 ? 1 : 0;
    }
    if ((!c.strong && matchedTokens < 2) || c.score == 0)
        return std::nullopt;
    return c;
}

bool before(const Candidate &a, const Candidate &b)
{
    if (a.score != b.score)
        return a.score > b.score;
    return a.item->id < b.item->id;
}

// Calculators and market products: every section, trimmed, within the budget.
QList<AiSourceSection> metadataSections(const AiIndexedItem &item)
{
    QList<AiSourceSection> sections;
    qsizetype budget = AiSourceRetriever::kSectionBudget;
    for (const AiSourceSection &s : item.sections) {
        if (budget < 1)
            break;
        QString text = s.text.trimmed();
        if (text.isEmpty())
            continue;
        if (text.size() > budget)
            text.truncate(budget);
        budget -= text.size();
        sections.append(AiSourceSection{s.field, text});
    }
    return sections;
}

// Other kinds: the relevant sentences of the matched sections, best first, within the budget.
QList<AiSourceSection> relevantSections(const Candidate &c, const QList<AiTokenGroup> &groups)
{
    std::vector<int> order;
    for (std::size_t k = 0; k < c.sectionScores.size(); ++k) {
        if (c.sectionScores[k] > 0)
            order.push_back(int(k));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&c](int a, int b) { return c.sectionScores[std::size_t(a)] > c.sectionScores[std::size_t(b)]; });
    QList<AiSourceSection> sections;
    qsizetype budget = AiSourceRetriever::kSectionBudget;
    for (const int k : order) {
        if (budget < 1)
            break;
        const AiSourceSection &s = c.item->sections[k];
        const QString text = AiSourceRetriever::relevantSentences(s.text, groups, budget);
        if (text.isEmpty())
            continue;
        sections.append(AiSourceSection{s.field, text});
        budget -= text.size();
    }
    if (sections.isEmpty()) {
        for (const AiSourceSection &s : c.item->sections) {
            if (!s.text.isEmpty()) {
                sections.append(AiSourceSection{s.field, s.text.left(AiSourceRetriever::kSectionBudget)});
                break;
            }
        }
    }
    return sections;
}

AiSource sourceOf(const Candidate &c, const QList<AiTokenGroup> &groups)
{
    const AiIndexedItem &item = *c.item;
    const bool metadata = item.type == AiSourceType::calculator || item.type == AiSourceType::marketProduct;
    return AiSource{item.id, item.type, item.title, metadata ? metadataSections(item) : relevantSections(c, groups)};
}

} // namespace

AiRetrieval AiSourceRetriever::search(const AiSourceTypes &allowed, const AiSourceIndex &index,
                                      const QString &query) const
{
    const QList<AiTokenGroup> groups = aiQueryTokens(query);
    if (groups.isEmpty())
        return {};
    const std::vector<AiIndexedItem> &items = index.items();
    const auto groupCount = std::size_t(groups.size());

    // Per touched item and group, the fields the group matched.
    std::vector<std::int32_t> slotOf(items.size(), -1); // item -> its place in `touched`
    std::vector<AiFieldMask> masks;
    std::vector<std::uint32_t> touched;
    for (std::size_t g = 0; g < groupCount; ++g) {
        for (const QString &form : groups[qsizetype(g)].forms) {
            index.forEachPosting(form, [&](const AiWordPosting &posting) {
                if (allowed && !allowed->contains(items[posting.item].type))
                    return;
                std::int32_t &slot = slotOf[posting.item];
                if (slot < 0) {
                    slot = std::int32_t(touched.size());
                    touched.push_back(posting.item);
                    masks.resize(masks.size() + groupCount, 0);
                }
                masks[std::size_t(slot) * groupCount + g] |= fieldBit(posting.field);
            });
        }
    }

    // Scored in scan order, so that equal candidates of different kinds keep that order.
    std::vector<std::size_t> order(touched.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&touched](std::size_t a, std::size_t b) { return touched[a] < touched[b]; });

    std::vector<Candidate> main;
    std::vector<Candidate> products;
    for (const std::size_t slot : order) {
        const AiIndexedItem &item = items[touched[slot]];
        if (item.type == AiSourceType::calculator && !calculatorMatches(item, groups))
            continue;
        if (item.type == AiSourceType::marketProduct && !mayMatch(item, groups))
            continue;
        if (std::optional<Candidate> c = consider(item, groups, &masks[slot * groupCount]))
            (item.type == AiSourceType::marketProduct ? products : main).push_back(std::move(*c));
    }
    if (!products.empty()) {
        std::stable_sort(products.begin(), products.end(), before);
        main.push_back(std::move(products.front()));
    }
    std::stable_sort(main.begin(), main.end(), before);
    if (main.size() > std::size_t(kMaxSources))
        main.resize(std::size_t(kMaxSources));

    AiRetrieval retrieval;
    for (const Candidate &c : main) {
        retrieval.strong = retrieval.strong || c.strong;
        retrieval.sources.append(sourceOf(c, groups));
    }
    return retrieval;
}

QString AiSourceRetriever::relevantSentences(const QString &text, const QList<AiTokenGroup> &groups, qsizetype budget)
{
    const QStringList sentences = splitSentences(text);
    QString kept;
    qsizetype last = -1; // the place of the last kept sentence
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        const QString &sentence = sentences[i];
        const QString padded = aiPadded(normalizeSearchText(sentence));
        if (!std::any_of(groups.begin(), groups.end(), [&padded](const AiTokenGroup &g) { return aiMatchesWord(padded, g); }))
            continue;
        const QStringView join = last < 0 ? QStringView() : i == last + 1 ? QStringView(u" ") : AiSourceSection::kGapMark;
        if (kept.size() + join.size() + sentence.size() > budget)
            break;
        kept += join;
        kept += sentence;
        last = i;
    }
    return kept;
}

} // namespace clinova
