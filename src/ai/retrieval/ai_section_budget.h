#pragma once
#include "ai/models/ai_source.h"
#include "ai/retrieval/ai_query_tokens.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace clinova {

// The character budget of one source's section texts together.
inline constexpr qsizetype kAiSectionBudget = 1500;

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

// The budget of one source's section texts. Each section still to come keeps room for the gap
// mark, which a section left out for the budget sends in place of its text, so that the model
// knows that more exists.
class AiSectionBudget
{
public:
    explicit AiSectionBudget(qsizetype toCome) : m_toCome(toCome) {}

    // The room of the next section, all that is left but the marks of those after it.
    qsizetype next() const { return nextTogether(1); }
    // The room of the next `count` sections together.
    qsizetype nextTogether(qsizetype count) const
    {
        return m_left - kMark * std::max<qsizetype>(m_toCome - count, 0);
    }
    // `count` sections have sent `used` characters.
    void spend(qsizetype used, qsizetype count = 1)
    {
        m_left -= used;
        m_toCome -= count;
    }
    // The gap mark alone, when it fits what is left; empty otherwise.
    QString leftOut() const { return m_left >= kMark ? AiSourceSection::kGapMark.toString() : QString(); }

private:
    static constexpr qsizetype kMark = AiSourceSection::kGapMark.size();
    qsizetype m_left = kAiSectionBudget;
    qsizetype m_toCome;
};

// Where every cut of this file falls: never inside a number ("1 500", "1,5"), never between a
// number and what follows it on its line ("höchstens 1 500 mg", "unter 12 Jahren", "5–10 mg":
// whatever follows a number is taken for its unit), never where only a list mark would be kept
// without its words ("- Kindern …", never "- …"), and never right after a sentence that leads in
// a list, without any of its items ("Nicht anwenden bei:" never alone).

// The sentences of `text` (text/sentence_split.h) that some group matches, in order, while the
// joined text stays within `budget`; each with the sentences that an end that may not be one
// joins it to ("Nicht ab 28." before "Schwangerschaftswoche anwenden.": what is sent never
// starts or ends inside its sentence), a sentence of a list with the sentences that lead its
// list in, as the split reads lists ("Nicht anwenden bei:" before "- Kindern unter 12
// Jahren."), and a sentence that leads in a list with the list's first item. Two that stand
// next to each other in the text are joined by the white space between them there (a line break
// stays one, so a list stays a list), others by the gap mark (AiSourceSection::kGapMark). The
// mark also stands at the start when sentences before the first kept one are left out, and at
// the end when sentences after the last kept one are, so that an excerpt never reads as the
// whole section. A matching sentence longer than what is left does not end the scan: the
// matching sentences after it that fit still go, and it takes the room they leave, cut after a
// list item ("; " or a line break) or else at a white space, where a cut may fall (above),
// followed by the mark.
QString aiRelevantSentences(const QString &text, const QList<AiTokenGroup> &groups, qsizetype budget);

// `text` from its start within `budget`: whole (trimmed) when it fits, otherwise its leading
// sentences that fit followed by the gap mark; a first sentence longer than that is left out
// or cut inside, as `cut` says, where a cut may fall (above), and followed by the mark. A cut at
// list items also gives the room the leading sentences leave to the first items of the next
// sentence. Empty when nothing fits with the mark.
QString aiLeadingText(QStringView text, qsizetype budget, AiTextCut cut);

// Shares `budget` among texts, each sent whole or as its leading sentences followed by the gap
// mark, never cut inside a sentence (a sentence that leads in a list goes with the list's first
// item): one sentence at a time to each text in turn, as long as the next one fits, so that
// every text has its first sentences before another takes more. Returns what each text sends:
// the gap mark alone when not even its first sentence fits (the marks of such texts are counted
// in the budget first), nothing for a blank text.
std::vector<QString> aiLeadingSentences(const std::vector<QStringView> &texts, qsizetype budget);

} // namespace clinova
