#include "ai/retrieval/ai_source_subject.h"

#include "ai/retrieval/ai_drug_names.h"

#include <algorithm>
#include <optional>

namespace clinova {

std::vector<QStringList> aiPaddedNameForms(const QList<AiTokenGroup> &groups, const QList<QStringList> &named)
{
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
    return item.type == AiSourceType::drug && std::any_of(nameForms.begin(), nameForms.end(), [&item](const QString &f) {
               return item.paddedNames.contains(f);
           });
}

AiFieldMask aiAddNamedSections(const AiIndexedItem &item, const QList<QStringList> &named, AiFieldMask *masks)
{
    AiFieldMask fields = 0;
    for (qsizetype g = 0; g < named.size(); ++g) {
        for (qsizetype k = 0; k < item.sections.size(); ++k) {
            if (named[g].contains(item.sections[k].field)) {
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
            const auto found = std::find_if(groups.begin(), groups.end(),
                                            [&g](const AiTokenGroup &q) { return q.token() == g.token(); });
            if (found == groups.end())
                continue;
            own.at.push_back(std::size_t(found - groups.begin()));
            own.groups.append(std::move(g));
        }
        all.push_back(std::move(own));
    }
    return all;
}

AiTurnMatch aiTurnMatch(const AiIndexedItem &item, const AiTurnGroups &turn, const AiFieldMask *masks,
                        const std::vector<bool> &specific, const std::vector<QStringList> &nameForms)
{
    AiTurnMatch match;
    std::vector<AiFieldMask> own;
    bool title = false;
    bool search = false;
    for (const std::size_t g : turn.at) {
        own.push_back(masks[g]);
        match.names = match.names || aiNamesDrug(item, nameForms[g]);
        if (specific[g]) {
            title = title || aiHasField(masks[g], AiSourceIndex::kTitleField);
            search = search || aiHasField(masks[g], AiSourceIndex::kSearchField);
        }
    }
    if ((item.type == AiSourceType::calculator && !aiCalculatorMatches(item, turn.groups))
        || (item.type == AiSourceType::marketProduct && !aiMayMatch(item, turn.groups)))
        return match;
    if (const std::optional<AiCandidate> alone = aiConsider(item, turn.groups, own.data())) {
        match.score = alone->score;
        match.own = title || search;
        match.title = title;
    }
    return match;
}

void aiPlaceInTurns(std::vector<AiCandidate> &candidates, std::size_t turnCount)
{
    const std::size_t newest = turnCount - 1;
    const auto hasSubject = [&candidates](std::size_t t) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [t](const AiCandidate &c) { return c.turns[t].names || c.turns[t].title; });
    };
    std::optional<std::size_t> followed;
    if (newest > 0 && !hasSubject(newest)) {
        for (std::size_t t = newest; t-- > 0 && !followed;) {
            if (hasSubject(t))
                followed = t;
        }
    }
    for (AiCandidate &c : candidates) {
        const AiTurnMatch &now = c.turns[newest];
        if (now.names) {
            c.tier = AiSourceTier::namedNow;
            c.rank = now.score;
        } else if (followed && c.turns[*followed].names) {
            c.tier = AiSourceTier::namedBefore;
            c.rank = c.turns[*followed].score;
        } else if (followed && c.turns[*followed].own) {
            c.tier = AiSourceTier::ownBefore;
            c.rank = c.turns[*followed].score;
        } else if (newest > 0 && now.own) {
            c.tier = AiSourceTier::ownNow;
            c.rank = now.score;
        } else {
            c.tier = AiSourceTier::rest;
            c.rank = c.score;
        }
    }
}

} // namespace clinova
