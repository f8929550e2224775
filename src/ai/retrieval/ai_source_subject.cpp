/*
 * Works out which turn of a chat each matched item answers, and from that its tier and rank.
 * aiTurnGroups ties the words of a turn to the groups of the whole query, and aiGroupNames settles
 * per query what each group can name. aiTurnNames and aiTurnMatch then judge one item against one
 * turn from these and the item's field masks. aiPlaceInTurns runs last, because it compares the
 * turn matches of all candidates with each other. Masks, names and flags are indexed by a group's
 * position in the whole query, never by its position in a turn.
 */
#include "ai/retrieval/ai_source_subject.h"

#include "ai/retrieval/ai_drug_names.h"

#include <algorithm>
#include <optional>

namespace clinova {

std::vector<QStringList> aiPaddedNameForms(const QList<AiTokenGroup> &groups, const QList<QStringList> &named)
{
    // One entry per group even when it stays empty, so that the index is the group's; aiNamesDrug
    // finds nothing in an empty entry.
    std::vector<QStringList> forms(std::size_t(groups.size()));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (groups[g].weak || !named[g].isEmpty())
            continue;
        for (const QString &form : aiNameForms(groups[g].token()))
            forms[std::size_t(g)].append(aiPadded(form));
    }
    return forms;
}

bool aiNamesDrug(const AiIndexedItem &item, const QStringList &nameForms)
{
    return item.type == AiSourceType::drug
        && std::any_of(nameForms.begin(), nameForms.end(),
                       [&item](const QString &f) { return item.paddedNames.contains(f); });
}

AiFieldMask aiAddNamedSections(const AiIndexedItem &item, const QList<QStringList> &named, AiFieldMask *masks)
{
    AiFieldMask fields = 0;
    for (qsizetype g = 0; g < named.size(); ++g) {
        for (qsizetype k = 0; k < item.sections.size(); ++k) {
            if (named[g].contains(item.sections[k].field)) {
                // Section k has the field number kFirstSectionField + k, so the bits follow the
                // item's section order. `masks` needs an entry for every group in `named`. Two
                // words that name the same section each get the bit, while the returned set holds
                // it once.
                masks[g] |= aiFieldBit(std::uint32_t(AiSourceIndex::kFirstSectionField + k));
                fields |= aiFieldBit(std::uint32_t(AiSourceIndex::kFirstSectionField + k));
            }
        }
    }
    return fields;
}

std::vector<AiTurnGroups> aiTurnGroups(const QList<AiTokenGroup> &groups, const QStringList &turns)
{
    std::vector<AiTurnGroups> all;
    for (const QString &turn : turns) {
        AiTurnGroups own;
        for (AiTokenGroup &g : aiQueryTokens(turn)) {
            // A word that is no group of the whole query has no mask or flag to look up, so it is
            // dropped; `groups` and `at` thereby stay parallel.
            const auto found = std::find_if(groups.begin(), groups.end(),
                                            [&g](const AiTokenGroup &q) { return q.token() == g.token(); });
            if (found == groups.end())
                continue;
            own.at.push_back(std::size_t(found - groups.begin()));
            own.groups.append(std::move(g));
        }
        // A turn left without words is still added, since callers address turns by their index.
        all.push_back(std::move(own));
    }
    return all;
}

AiGroupNames aiGroupNames(const AiSourceIndex &index, const QList<AiTokenGroup> &groups,
                          const QList<QStringList> &named)
{
    AiGroupNames names;
    names.drugForms = aiPaddedNameForms(groups, named);
    const std::vector<AiIndexedItem> &items = index.items();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const bool specific = !groups[g].weak && !groups[g].generic && named[g].isEmpty();
        names.specific.push_back(specific);
        std::optional<std::uint32_t> only;
        bool shared = false;
        for (const QString &form : groups[g].forms) {
            index.forEachHeadingItem(form, [&](std::uint32_t item) {
                // `shared` must be set before `only` is overwritten. Items 5, 5, 8 give: only 5,
                // still only 5, then shared, and it stays shared for the remaining forms. The same
                // item found through several forms is therefore no conflict.
                shared = shared || (only && *only != item);
                only = item;
            });
        }
        // The pointer leads into the index's own items, so the index must outlive the result and
        // its items must not move.
        const AiIndexedItem *item = specific && only && !shared ? &items[*only] : nullptr;
        names.heading.push_back(item && item->type != AiSourceType::drug ? item : nullptr);
    }
    return names;
}

namespace {

// Some phrase of the item has each of its words matched by a specific group of the turn.
bool holdsPhrase(const AiIndexedItem &item, const AiTurnGroups &turn, const std::vector<bool> &specific)
{
    return std::any_of(item.phrases.begin(), item.phrases.end(), [&](const QStringList &phrase) {
        return std::all_of(phrase.begin(), phrase.end(), [&](const QString &word) {
            // Neither the order nor the nearness of the words counts, and one group may match
            // several words of the phrase.
            for (qsizetype k = 0; k < turn.groups.size(); ++k) {
                if (specific[turn.at[std::size_t(k)]] && aiMatchesWord(word, turn.groups[k]))
                    return true;
            }
            return false;
        });
    });
}

} // namespace

AiTurnMatch aiTurnNames(const AiIndexedItem &item, const AiTurnGroups &turn, const AiFieldMask *masks,
                        const AiGroupNames &names)
{
    AiTurnMatch match;
    for (const std::size_t g : turn.at) {
        // Compared by address: `item` must be the index's own element, as a copy would never be
        // named by its heading.
        match.names = match.names || aiNamesDrug(item, names.drugForms[g]) || names.heading[g] == &item;
        match.own = match.own
            || (names.specific[g]
                && (aiHasField(masks[g], AiSourceIndex::kTitleField)
                    || aiHasField(masks[g], AiSourceIndex::kSearchField)));
    }
    const bool phrase = holdsPhrase(item, turn, names.specific);
    // A drug's aliases are no names ("DOAK" names no drug): only the keywords of other kinds name.
    match.names = match.names || (phrase && item.type != AiSourceType::drug);
    // A drug whose alias the turn holds is asked for without being named. Whatever is named is
    // also asked for.
    match.asksFor = match.names || phrase;
    return match;
}

// `own` needs two things here: a specific word in the title or search texts, and aiConsider
// accepting the item for this turn's words alone. When either fails, `names` and `asksFor` keep
// what aiTurnNames found.
AiTurnMatch aiTurnMatch(const AiIndexedItem &item, const AiTurnGroups &turn, const AiFieldMask *masks,
                        const AiGroupNames &names)
{
    AiTurnMatch match = aiTurnNames(item, turn, masks, names);
    const bool hit = match.own;
    match.own = false;
    if ((item.type == AiSourceType::calculator && !aiCalculatorMatches(item, turn.groups))
        || (item.type == AiSourceType::marketProduct && !aiMayMatch(item, turn.groups)))
        return match;
    // aiConsider gets the turn's groups, so the masks are put in the same order: with `at` 3, 0 it
    // receives masks[3], masks[0].
    std::vector<AiFieldMask> own;
    for (const std::size_t g : turn.at)
        own.push_back(masks[g]);
    if (const std::optional<AiCandidate> alone = aiConsider(item, turn.groups, own.data())) {
        match.score = alone->score;
        match.own = hit;
    }
    return match;
}

namespace {

// Whether the turn `follower`, which names nothing, follows the turn `followed`: each of its
// specific words by which it asks for an item stands in the texts of an item that `followed`
// asks for.
bool follows(const std::vector<AiCandidate> &candidates, const AiTurnGroups &follower, std::size_t followerAt,
             std::size_t followed, const std::vector<bool> &specific)
{
    for (const std::size_t g : follower.at) {
        // A word that hits nothing the follower asks for is passed over; a follower without any
        // asking word follows.
        const bool asks = specific[g] && std::any_of(candidates.begin(), candidates.end(), [&](const AiCandidate &c) {
                              return c.turns[followerAt].asksFor && c.hits[g] != 0;
                          });
        if (asks && std::none_of(candidates.begin(), candidates.end(), [&](const AiCandidate &c) {
                return c.turns[followed].asksFor && c.hits[g] != 0;
            }))
            return false;
    }
    return true;
}

} // namespace

void aiPlaceInTurns(std::vector<AiCandidate> &candidates, const std::vector<AiTurnGroups> &turns,
                    const std::vector<bool> &specific)
{
    // Needs at least one turn, as the unsigned subtraction would wrap on none, and each candidate
    // needs a match per turn.
    const std::size_t newest = turns.size() - 1;
    const auto namesSubject = [&candidates](std::size_t t) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [t](const AiCandidate &c) { return c.turns[t].names; });
    };
    const auto asksForSome = [&candidates](std::size_t t) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [t](const AiCandidate &c) { return c.turns[t].asksFor; });
    };
    std::optional<std::size_t> followed;
    if (newest > 0 && !namesSubject(newest)) {
        // Counts down from the turn before the newest: with newest 2 it tries 1, then 0, and stops
        // at the first that asks for something.
        for (std::size_t t = newest; t-- > 0 && !followed;) {
            if (asksForSome(t))
                followed = t;
        }
        // Only that nearest asking turn is tested; if it does not cover the newest question, no
        // older one is tried.
        if (followed && !follows(candidates, turns[newest], newest, *followed, specific))
            followed.reset();
    }
    // The first branch that holds decides, so an item fitting several tiers takes the earliest.
    // The rank is the score within the turn that placed the item; only the rest is ranked by the
    // score of the whole query. A single question has no ownNow tier: its unnamed matches all go
    // to the rest.
    for (AiCandidate &c : candidates) {
        const AiTurnMatch &now = c.turns[newest];
        if (now.names) {
            c.tier = AiSourceTier::namedNow;
            c.rank = now.score;
        } else if (followed && c.turns[*followed].asksFor) {
            c.tier = AiSourceTier::namedBefore;
            c.rank = c.turns[*followed].score;
        } else if (followed && c.turns[*followed].own) {
            c.tier = AiSourceTier::ownBefore;
            c.rank = c.turns[*followed].score;
        } else if (newest > 0 && (now.own || now.asksFor)) {
            c.tier = AiSourceTier::ownNow;
            c.rank = now.score;
        } else {
            c.tier = AiSourceTier::rest;
            c.rank = c.score;
        }
    }
}

} // namespace clinova
