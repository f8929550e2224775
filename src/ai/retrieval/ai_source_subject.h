#pragma once
#include "ai/retrieval/ai_source_candidate.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace clinova {

// Per group of the query, the forms by which it names a drug (ai_drug_names.h `aiNameForms`),
// padded; none for a weak word or one that names a drug's section ("dose").
std::vector<QStringList> aiPaddedNameForms(const QList<AiTokenGroup> &groups, const QList<QStringList> &named);

// Whether a query word, by its name forms, names the drug: one of them is one of its naming words
// (its generic or brand names and name aliases, not its subcategory or class words). A word that
// only begins like a name names nothing.
bool aiNamesDrug(const AiIndexedItem &item, const QStringList &nameForms);

// In a drug that the question names, each section the question names counts as matched by the
// word that names it; its field is added to the group's mask. Returns the fields of the named
// sections.
AiFieldMask aiAddNamedSections(const AiIndexedItem &item, const QList<QStringList> &named, AiFieldMask *masks);

// The groups of one turn of a chat, in its own order, and where each stands among the groups of
// the whole query.
struct AiTurnGroups
{
    QList<AiTokenGroup> groups{};
    std::vector<std::size_t> at{};
};

std::vector<AiTurnGroups> aiTurnGroups(const QList<AiTokenGroup> &groups, const QStringList &turns);

// What one turn says of an item. `masks` holds, per group of the query, the fields of the item
// that it matched; `specific` whether a group's word is specific (neither weak nor generic, nor
// the name of a drug's section), so that a hit of it tells what the turn is about.
AiTurnMatch aiTurnMatch(const AiIndexedItem &item, const AiTurnGroups &turn, const AiFieldMask *masks,
                        const std::vector<bool> &specific, const std::vector<QStringList> &nameForms);

// The tier of each candidate, and the score it is ranked by there. A newest question that names
// a drug or whose specific words stand in an item's title has a subject of its own; one that has
// none ("and the dose?", "Peki dozu?", "Und die Dosis?") follows the newest question before it
// that has one, whose drugs and own matches go before its own.
void aiPlaceInTurns(std::vector<AiCandidate> &candidates, std::size_t turnCount);

} // namespace clinova
