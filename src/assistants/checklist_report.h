#pragma once
#include "assistants/checklist_answers.h"
#include "content/items/assistant_checklist.h"

#include <QString>

#include <optional>

namespace clinova {

// The report text (epicrisis) of a checklist: a title line, the report header fields with their
// typed values, and the findings, one line each (bulleted) or as running text per section
// (prose). Lines end with a line feed; texts are looked up in `lang` at the moment of the call.
//
// The report is pasted into other programs, which do not read the app's markup: a link in a
// sentence is written as its label. Bold and italic marks are written as they are.

// The report sentence of one finding: none while unassessed; the edited sentence of an abnormal
// finding (also when emptied), else its translated sentence; the translated normal sentence.
// Markup kept.
std::optional<QString> checklistSentence(const AssistantChecklist &checklist, const ChecklistItem &item,
                                         const ChecklistAnswers &answers, const QString &lang);

QString buildChecklistReport(const AssistantChecklist &checklist, const ChecklistAnswers &answers, const QString &lang);

} // namespace clinova
