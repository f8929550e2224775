/*
 * Scores one indexed item against the groups of a query and defines the order of the results. Two
 * checks read the item's text directly, while aiConsider works mostly from field masks computed
 * beforehand and returns to the text only for neighbouring words.
 */
#include "ai/retrieval/ai_source_candidate.h"

#include <algorithm>
#include <limits>

namespace clinova {

bool aiHasField(AiFieldMask mask, int field)
{
    // A shift by the mask's width or more is undefined, and the assertion is absent from release
    // builds, so callers must keep to the range.
    Q_ASSERT(field >= 0 && field < std::numeric_limits<AiFieldMask>::digits);
    return (mask >> field) & 1u;
}

AiFieldMask aiFieldBit(std::uint32_t field)
{
    Q_ASSERT(field < std::uint32_t(std::numeric_limits<AiFieldMask>::digits));
    return AiFieldMask(1) << field;
}

bool aiCalculatorMatches(const AiIndexedItem &item, const QList<AiTokenGroup> &groups)
{
    return std::any_of(groups.begin(), groups.end(), [&item](const AiTokenGroup &g) {
        return !g.generic && (aiMatchesWord(item.paddedNames, g) || aiMatchesWord(item.paddedKeywords, g));
    });
}

bool aiMayMatch(const AiIndexedItem &item, const QList<AiTokenGroup> &groups)
{
    return std::any_of(groups.begin(), groups.end(), [&item](const AiTokenGroup &g) {
        // A bare substring test, looser than aiMatchesForm: "oran" also hits inside "koran".
        return std::any_of(g.forms.begin(), g.forms.end(),
                           [&item](const QString &f) { return item.productSearchText.contains(f); });
    });
}

std::optional<AiCandidate> aiConsider(const AiIndexedItem &item, const QList<AiTokenGroup> &groups,
                                      const AiFieldMask *masks)
{
    // The candidate keeps a pointer, so the item must outlive it.
    AiCandidate c{&item, std::vector<int>(std::size_t(item.sections.size()), 0), 0, false};
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const int points = groups[g].weak ? 2 : 0;
        if (aiHasField(masks[g], AiSourceIndex::kTitleField))
            c.score += points ? points : 20;
        else if (aiHasField(masks[g], AiSourceIndex::kSearchField))
            c.score += points ? points : 10;
        else
            continue;
        // Reached only after a title or search hit; section hits alone never make a candidate
        // strong.
        c.strong = c.strong || !groups[g].weak;
    }
    for (qsizetype g = 0; g + 1 < groups.size(); ++g) {
        if (!groups[g].weak && !groups[g + 1].weak && aiHasField(masks[g], AiSourceIndex::kSearchField)
            && aiMatchesPair(item.paddedSearch, groups[g], groups[g + 1]))
            c.score += 25;
    }
    // A word found in sections of weight 3 and 5 adds 5 to the score, not 8.
    std::vector<int> bestWeight(std::size_t(groups.size()), 0); // group -> highest weight of a section it matched
    for (qsizetype k = 0; k < item.sections.size(); ++k) {
        const int field = AiSourceIndex::kFirstSectionField + int(k);
        const int weight = item.sectionWeights[k];
        int count = 0;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            if (!aiHasField(masks[g], field))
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
    // A lone weak title hit scores 2 but is dropped here; two words found in weighted sections
    // pass without a strong hit.
    if ((!c.strong && matchedTokens < 2) || c.score == 0)
        return std::nullopt;
    return c;
}

bool aiRanksBefore(const AiCandidate &a, const AiCandidate &b)
{
    if (a.tier != b.tier)
        return a.tier < b.tier;
    if (a.rank != b.rank)
        return a.rank > b.rank;
    if (a.score != b.score)
        return a.score > b.score;
    // The id settles full ties, so the order does not depend on the input order.
    return a.item->id < b.item->id;
}

} // namespace clinova
