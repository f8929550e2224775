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

// What each group of a query names.
struct AiGroupNames
{
    // Whether the group's word is specific (neither weak nor generic, nor the name of a drug's
    // section), so that a hit of it tells what a turn is about.
    std::vector<bool> specific{};
    // The forms by which it names a drug (aiPaddedNameForms).
    std::vector<QStringList> drugForms{};
    // The flowchart, checklist, wizard or calculator whose heading holds the word when no other
    // item's heading does (AiSourceIndex::forEachHeadingItem); null otherwise. A word that stands
    // in the headings of several items ("management", "akut", "Therapie") names none of them, as
    // a class word names no drug.
    std::vector<const AiIndexedItem *> heading{};
};

AiGroupNames aiGroupNames(const AiSourceIndex &index, const QList<AiTokenGroup> &groups,
                          const QList<QStringList> &named);

// What one turn says of an item. `masks` holds, per group of the query, the fields of the item
// that it matched. The turn names the item as its subject when one of its words names the drug,
// or the word alone names the item by its heading (AiGroupNames), or its specific words hold
// every word of one of a flowchart's or calculator's keywords ("dka", "inme").
AiTurnMatch aiTurnMatch(const AiIndexedItem &item, const AiTurnGroups &turn, const AiFieldMask *masks,
                        const AiGroupNames &names);
// The same without the score, for a query that is one question and nothing else (whose score is
// the candidate's): `own` is whether one of its specific words stands in the item's title or
// search texts.
AiTurnMatch aiTurnNames(const AiIndexedItem &item, const AiTurnGroups &turn, const AiFieldMask *masks,
                        const AiGroupNames &names);

// The tier of each candidate, and the score it is ranked by there. A newest question that names
// no subject and asks for nothing that the question before it does not cover (each of its words
// by which it asks for an item stands in the texts of what that question asks for: "and the
// dose?", "Peki dozu?", "Und die Dosis?", "and in renal failure?") follows the newest question
// before it that asks for something, whose subjects, the drugs it asks for by an alias among them,
// and own matches go before its own. Any other question is a new one: what it names goes first,
// then what it asks for or matches of its own ("DOAK dozu": the drug whose alias it is), and the
// subject before it may follow.
void aiPlaceInTurns(std::vector<AiCandidate> &candidates, const std::vector<AiTurnGroups> &turns,
                    const std::vector<bool> &specific);

} // namespace clinova
