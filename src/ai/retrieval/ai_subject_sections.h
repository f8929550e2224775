#pragma once
#include "ai/models/ai_source.h"
#include "ai/retrieval/ai_source_candidate.h"

#include <QList>

namespace clinova {

// What is sent of a candidate, within the section budget (ai_section_budget.h). Calculators and
// market products: every section, trimmed; a section that does not fit is cut at a white space,
// or sends the gap mark alone. A flowchart, checklist or wizard that is a subject: every section
// whole, in the order of its page (a flowchart's decision points and management first when the
// question asks how to treat), each cut only at the budget, after a list item or else at a white
// space, and marked; a section left out sends the mark alone. Other kinds: in a drug that the
// question names, first its contraindications, whole before any other section takes the budget,
// or cut at a sentence end, else after their first list items; then the sections the question
// names and its dosing, sharing what is left, each whole or cut at a sentence end and marked (a
// drug asked for by a class alias: the sections the question names alone, in the same way).
// Then the relevant sentences of the other matched sections, best first, within the budget. A
// section left out for the budget sends the gap mark alone. An item found only by its title or
// search texts sends its first section with text, cut to the budget.
AiSource aiSourceOf(const AiCandidate &c, const QList<AiTokenGroup> &groups, bool treatment);

// Whether a question's words ask how to treat or manage: "treated", "management", "Behandlung",
// "behandelt", "Therapie", "tedavisi", "yönetimi".
bool aiAsksTreatment(const QList<AiTokenGroup> &groups);

} // namespace clinova
