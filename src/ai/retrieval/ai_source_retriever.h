#pragma once
#include "ai/models/ai_source.h"
#include "ai/retrieval/ai_query_tokens.h"
#include "ai/retrieval/ai_source_index.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace clinova {

// The sources found for one question. Weak when there is none or no kept source had a strong hit
// (a specific query word in its title or search texts); the chat then tries a query expansion.
struct AiRetrieval
{
    QList<AiSource> sources{}; // at most 4, best first
    bool strong = false;

    bool isWeak() const { return sources.isEmpty() || !strong; }
};

// The content kinds a search may return; none: all six.
using AiSourceTypes = std::optional<QSet<AiSourceType>>;

// Where a text too long for its budget may be cut: only at a sentence end, so that a text whose
// first sentence does not fit is left out; or also inside that first sentence, after its last list
// item that fits ("; " or a line break after it) and failing that at a white space (a drug's
// contraindications, whose first items always go, and which fill the room that whole sentences
// leave with the first items of the next); or at once at a white space inside it (the
// texts of calculators and market products, whose lists hold no sentence end, and the one section
// of an item found only by its title or search texts).
enum class AiTextCut {
    sentenceEnds,
    listItems,
    whiteSpace
};

// Picks the few content items that best match a question, written for mixed Turkish, English and
// German questions: a keyword scorer over the items of an index (built once per catalogue and
// language), each source cut down to its relevant sentences. A drug that the question names (by
// one of its names, with an ending of the language, not by its class nor by a word that only
// begins like a name) takes its contraindications first, whole (cut after their first items only
// when longer than the budget), then the sections the question names ("contraindications of
// ibuprofen", "Paracetamol Dosierung") and its dosing, each whole or cut at a sentence end, since
// none of their sentences need hold a query word. Every section cut or left out for the budget
// carries the gap mark (a section left out sends the mark alone), so that the model knows that
// more exists.
// A query may hold the turns of a chat, searched together; what the newest question asks about
// goes first, whatever the earlier turns ask about: the drugs it names, then what it matches of
// its own (an item that the question alone finds, with one of its specific words in the item's
// title or search texts). A newest question that has no subject of its own (it names no drug, and
// no item's title holds one of its specific words: "and the dose?", "Peki dozu?", "Und die
// Dosis?") follows the newest earlier turn that has one: that turn's drugs, then its own matches,
// go before the newest question's own matches. What the turns match together fills the rest.
// Pure; deterministic for an index and a question (equal scores are ordered by id).
class AiSourceRetriever
{
public:
    static constexpr qsizetype kMaxSources = 4;
    static constexpr qsizetype kSectionBudget = 1500;

    // `turns` are the turns of a chat, oldest first, whose text, joined by spaces, begins `query`
    // (expansion terms may follow it); the last is its newest question. None: `query` is one
    // question.
    AiRetrieval search(const AiSourceTypes &allowed, const AiSourceIndex &index, const QString &query,
                       const QStringList &turns = {}) const;
    QList<AiSource> retrieve(const AiSourceTypes &allowed, const AiSourceIndex &index, const QString &query,
                             const QStringList &turns = {}) const
    {
        return search(allowed, index, query, turns).sources;
    }

    // The sentences of `text` (text/sentence_split.h) that some group matches, in order, while the
    // joined text stays within `budget`; each with the sentences that an end that may not be one
    // joins it to ("Nicht ab 28." before "Schwangerschaftswoche anwenden.": what is sent never
    // starts or ends inside its sentence), and a sentence of a list with the sentences that lead
    // its list in, as the split reads lists ("Nicht anwenden bei:" before "- Kindern unter 12
    // Jahren."). Two that stand next to each other in the text are joined by the white space
    // between them there (a line break stays one, so a list stays a list), others by the gap mark
    // (AiSourceSection::kGapMark). The mark also stands at the start when sentences before the
    // first kept one are left out, and at the end when sentences after the last kept one are, so
    // that an excerpt never reads as the whole section. A matching sentence longer than what is
    // left does not end the scan: the matching sentences after it that fit still go, and it takes
    // the room they leave, cut after a list item ("; " or a line break) or else at a white space,
    // never inside a number ("1 500", "1,5"), followed by the mark.
    static QString relevantSentences(const QString &text, const QList<AiTokenGroup> &groups, qsizetype budget);

    // `text` from its start within `budget`: whole (trimmed) when it fits, otherwise its leading
    // sentences that fit followed by the gap mark; a first sentence longer than that is left out
    // or cut inside, as `cut` says, never inside a number ("1 500", "1,5"), and followed by the
    // mark. A cut at list items also gives the room the leading sentences leave to the first items
    // of the next sentence. Empty when nothing fits with the mark.
    static QString leadingText(QStringView text, qsizetype budget, AiTextCut cut);
};

} // namespace clinova
