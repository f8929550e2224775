/*
 * Finds the items that answer a question and returns the best few as sources. The question is
 * split into token groups, the index gives the fields in which each group occurs, and these are
 * collected as bit masks per item. Items that pass the checks of their kind are scored from their
 * masks, placed by the turns of the chat and ranked. All working state is local to the call.
 */
#include "ai/retrieval/ai_source_retriever.h"

#include "ai/retrieval/ai_drug_section_names.h"
#include "ai/retrieval/ai_source_candidate.h"
#include "ai/retrieval/ai_source_subject.h"
#include "ai/retrieval/ai_subject_sections.h"

#include <algorithm>

namespace clinova {

AiRetrieval AiSourceRetriever::search(const AiSourceTypes &allowed, const AiSourceIndex &index, const QString &query,
                                      const QStringList &turns) const
{
    const QList<AiTokenGroup> groups = aiQueryTokens(query);
    if (groups.isEmpty())
        return {};
    const QList<QStringList> named = aiNamedDrugSections(groups);
    const bool namesSections =
        std::any_of(named.begin(), named.end(), [](const QStringList &n) { return !n.isEmpty(); });
    const AiGroupNames names = aiGroupNames(index, groups, named);
    const std::vector<QStringList> &nameForms = names.drugForms;
    // Without earlier turns the query itself serves as the only turn, so the steps below need no
    // special case.
    const std::vector<AiTurnGroups> chat = aiTurnGroups(groups, turns.isEmpty() ? QStringList{query} : turns);
    // One question and nothing else: what it says of an item is what the query says.
    const bool alone = chat.size() == 1 && qsizetype(chat.front().at.size()) == groups.size();
    const std::vector<AiIndexedItem> &items = index.items();
    const auto groupCount = std::size_t(groups.size());

    // Per touched item and group, the fields the group matched.
    std::vector<std::int32_t> slotOf(items.size(), -1); // item -> its place in `touched`
    // One flat table with a row per touched item and a column per group: with 3 groups, slot 2 and
    // group 1 use entry 2 * 3 + 1 = 7.
    std::vector<AiFieldMask> masks;
    std::vector<std::uint32_t> touched;
    for (std::size_t g = 0; g < groupCount; ++g) {
        for (const QString &form : groups[qsizetype(g)].forms) {
            index.forEachPosting(form, [&](const AiWordPosting &posting) {
                // An unset `allowed` admits every type. Leaving here, before a slot is given,
                // keeps other types out of all later steps.
                if (allowed && !allowed->contains(items[posting.item].type))
                    return;
                std::int32_t &slot = slotOf[posting.item];
                if (slot < 0) {
                    slot = std::int32_t(touched.size());
                    touched.push_back(posting.item);
                    masks.resize(masks.size() + groupCount, 0);
                }
                // Several forms of a group can hit the same item, so their bits are merged and a
                // repeated hit changes nothing.
                masks[std::size_t(slot) * groupCount + g] |= aiFieldBit(posting.field);
            });
        }
    }

    // Scored in scan order, so that equal candidates of different kinds keep that order.
    std::vector<std::size_t> order(touched.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Slots were given in the order of the first hit; sorting by item index restores the index's
    // order.
    std::sort(order.begin(), order.end(), [&touched](std::size_t a, std::size_t b) { return touched[a] < touched[b]; });

    std::vector<AiCandidate> candidates;
    for (const std::size_t slot : order) {
        const AiIndexedItem &item = items[touched[slot]];
        if (item.type == AiSourceType::calculator && !aiCalculatorMatches(item, groups))
            continue;
        if (item.type == AiSourceType::marketProduct && !aiMayMatch(item, groups))
            continue;
        // The pointer stays valid because `masks` no longer grows after the lookup.
        AiFieldMask *itemMasks = &masks[slot * groupCount];
        const bool subject = std::any_of(nameForms.begin(), nameForms.end(),
                                         [&item](const QStringList &f) { return aiNamesDrug(item, f); });
        // Has to come before aiConsider and the copy into `hits`, so that both see the bits it
        // adds to the item's masks.
        const AiFieldMask namedFields = subject && namesSections ? aiAddNamedSections(item, named, itemMasks) : 0;
        if (std::optional<AiCandidate> c = aiConsider(item, groups, itemMasks)) {
            c->subject = subject;
            c->named = namedFields;
            c->hits.assign(itemMasks, itemMasks + groupCount);
            if (alone) {
                AiTurnMatch match = aiTurnNames(item, chat.front(), itemMasks, names);
                match.score = c->score;
                c->turns.push_back(match);
            } else {
                // One match per turn in chat order, which is what lets the newest turn be read by
                // its position below.
                for (const AiTurnGroups &turn : chat)
                    c->turns.push_back(aiTurnMatch(item, turn, itemMasks, names));
            }
            candidates.push_back(std::move(*c));
        }
    }
    aiPlaceInTurns(candidates, chat, names.specific);
    // A flowchart, checklist or wizard that the question names, or the question it follows, is
    // sent whole (ai_subject_sections.h).
    // A drug asked for by a class alias ("DOAK dozu") is no subject, but sends the sections the
    // question names.
    const std::size_t newest = chat.size() - 1;
    for (AiCandidate &c : candidates) {
        const bool asked = c.turns[newest].asksFor || c.tier == AiSourceTier::namedBefore;
        if (c.item->type != AiSourceType::drug) {
            c.subject = c.subject || c.tier == AiSourceTier::namedNow || c.tier == AiSourceTier::namedBefore;
        } else if (!c.subject && asked && namesSections) {
            // Works on a copy, so the fields are noted in `named` while the recorded hits stay as
            // the question made them.
            std::vector<AiFieldMask> scratch = c.hits;
            c.named = aiAddNamedSections(*c.item, named, scratch.data());
        }
    }
    const bool treatment = aiAsksTreatment(chat.back().groups);
    std::vector<AiCandidate> main;
    std::vector<AiCandidate> products;
    for (AiCandidate &c : candidates)
        (c.item->type == AiSourceType::marketProduct ? products : main).push_back(std::move(c));
    // Only the best product goes on, so many similar brands cannot fill the list. Being appended
    // last, it stays behind an equally ranked item in the stable sort.
    if (!products.empty()) {
        std::stable_sort(products.begin(), products.end(), aiRanksBefore);
        main.push_back(std::move(products.front()));
    }
    std::stable_sort(main.begin(), main.end(), aiRanksBefore);
    if (main.size() > std::size_t(kMaxSources))
        main.resize(std::size_t(kMaxSources));

    AiRetrieval retrieval;
    for (const AiCandidate &c : main) {
        // Looks only at the sources that are kept: a strong candidate cut off above does not
        // count.
        retrieval.strong = retrieval.strong || c.strong;
        retrieval.sources.append(aiSourceOf(c, groups, treatment));
    }
    return retrieval;
}

} // namespace clinova
