#pragma once
#include "ai/models/ai_source.h"
#include "ai/retrieval/ai_section_budget.h"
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
// A flowchart, checklist, wizard or calculator that the question names (by a word of its heading
// that no other heading holds, or by every word of one of its keywords) is a subject too, and
// goes first, whole in the order of its page (ai_subject_sections.h).
// A query may hold the turns of a chat, searched together; what the newest question asks about
// goes first, whatever the earlier turns ask about: the subjects it names, then what it asks for
// or matches of its own (an item that the question alone finds, with one of its specific words in
// the item's title or search texts). A newest question that names nothing and asks for nothing
// that the earlier subject does not cover ("and the dose?", "Peki dozu?", "Und die Dosis?")
// follows the newest earlier turn that asks for something: that turn's subjects, then its own
// matches, go before the newest question's own matches (ai_source_subject.h). What the turns
// match together fills the rest.
// Pure; deterministic for an index and a question (equal scores are ordered by id).
class AiSourceRetriever
{
public:
    static constexpr qsizetype kMaxSources = 4;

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
};

} // namespace clinova
