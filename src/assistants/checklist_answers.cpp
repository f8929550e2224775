#include "assistants/checklist_answers.h"

#include "content/items/assistant_checklist.h"

namespace clinova {

QString checklistAnswerName(ChecklistAnswer answer)
{
    switch (answer) {
    case ChecklistAnswer::normal:
        return QStringLiteral("normal");
    case ChecklistAnswer::pathological:
        return QStringLiteral("pathological");
    case ChecklistAnswer::unassessed:
        break;
    }
    return QStringLiteral("unassessed");
}

ChecklistAnswer checklistAnswerFromName(const QString &name)
{
    if (name == u"normal")
        return ChecklistAnswer::normal;
    if (name == u"pathological")
        return ChecklistAnswer::pathological;
    return ChecklistAnswer::unassessed;
}

ChecklistAnswers ChecklistAnswers::initial(const AssistantChecklist &checklist)
{
    ChecklistAnswers start;
    for (const ChecklistItem &item : checklist.items)
        start.answers.insert(item.id, ChecklistAnswer::unassessed);
    for (const ChecklistHeaderField &field : checklist.reportHeader)
        start.headerValues.insert(field.id, QString());
    return start;
}

} // namespace clinova
