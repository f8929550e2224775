/*
 * Converts checklist answers to and from their screen names, builds the start state of a checklist
 * and tells whether anything was entered since. The start state holds a key for each item and
 * header field, and ChecklistScreenModel uses these keys to recognise valid ids.
 */
#include "assistants/checklist_answers.h"

#include "content/items/assistant_checklist.h"

#include <algorithm>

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
    // Also reached by a value outside the enumerators.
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

bool ChecklistAnswers::isEmpty() const
{
    // Header values are tested for content because the start state already holds an empty string
    // per field, while any entry in customTexts counts, even an emptied sentence.
    const auto typed = [](const QString &value) { return !value.isEmpty(); };
    return std::none_of(answers.cbegin(), answers.cend(),
                        [](ChecklistAnswer answer) { return answer != ChecklistAnswer::unassessed; })
        && customTexts.isEmpty() && std::none_of(headerValues.cbegin(), headerValues.cend(), typed);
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
