#pragma once
#include "ai/retrieval/ai_query_tokens.h"
#include "ai/retrieval/ai_source_index.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

namespace clinova {

// Where a candidate goes among the sources of a chat, the first tier first.
enum class AiSourceTier {
    namedNow, // a subject that the newest question names
    namedBefore, // after a follow-up: a subject that the question it follows names
    ownBefore, // after a follow-up: what the question it follows matches of its own
    ownNow, // what the newest question matches of its own
    rest, // what the turns match together
};

// What one turn of a chat says of an item.
struct AiTurnMatch
{
    // The turn names the item as its subject (ai_source_subject.h `aiTurnMatch`).
    bool names = false;
    // The turn asks for the item as a whole: it names it, or holds every word of one of its
    // phrases (a keyword, a drug's alias, "DOAK" among them).
    bool asksFor = false;
    // The turn alone finds the item, and one of its specific words stands in the item's title or
    // search texts: the turn matches it of its own.
    bool own = false;
    int score = 0; // the item's score for the turn alone (0 when the turn alone does not find it)
};

// An item that the query finds, with its score.
struct AiCandidate
{
    const AiIndexedItem *item;
    std::vector<int> sectionScores; // by section position; 0 for a section no group matched
    int score = 0;
    bool strong = false;
    // A subject: a drug that the question names, its safety sections first; a flowchart,
    // checklist or wizard that the question (or the one it follows) names, sent whole.
    bool subject = false;
    AiFieldMask named = 0; // the section fields the question names of a drug it asks for, sent whole
    std::vector<AiFieldMask> hits{}; // by group of the query: the fields it matched
    std::vector<AiTurnMatch> turns{}; // by turn, oldest first
    AiSourceTier tier = AiSourceTier::rest;
    int rank = 0; // the score it is ranked by within its tier
};

// Whether the mask holds the field's bit.
bool aiHasField(AiFieldMask mask, int field);
// The mask of one field.
AiFieldMask aiFieldBit(std::uint32_t field);

// A calculator is scored only when a query word that names no calculating in general matches
// its names or keywords.
bool aiCalculatorMatches(const AiIndexedItem &item, const QList<AiTokenGroup> &groups);
// A market product is scored only when some form occurs anywhere in its search text.
bool aiMayMatch(const AiIndexedItem &item, const QList<AiTokenGroup> &groups);

// The item scored for `groups`; `masks` holds, per group, the fields of the item that the group
// matched. None when the item has no strong hit and fewer than two words found in its sections,
// or no score.
std::optional<AiCandidate> aiConsider(const AiIndexedItem &item, const QList<AiTokenGroup> &groups,
                                      const AiFieldMask *masks);

// The order of the sources: by tier, then by the rank within the tier, the score, and the id.
bool aiRanksBefore(const AiCandidate &a, const AiCandidate &b);

} // namespace clinova
