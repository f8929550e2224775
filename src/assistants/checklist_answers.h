#pragma once
#include <QHash>
#include <QString>

namespace clinova {

struct AssistantChecklist;

// The answer given to one finding of a checklist.
enum class ChecklistAnswer {
    unassessed, // not looked at yet (the start state)
    normal,
    pathological,
};

// "unassessed", "normal" or "pathological": the name the screen uses; unassessed for any other name.
QString checklistAnswerName(ChecklistAnswer answer);
ChecklistAnswer checklistAnswerFromName(const QString &name);

// Everything the user entered on one open checklist. Lives in page memory only.
struct ChecklistAnswers
{
    QHash<QString, ChecklistAnswer> answers; // item id → answer; a missing id is unassessed
    QHash<QString, QString> customTexts; // item id → the edited pathological sentence
    QHash<QString, QString> headerValues; // header field id → the typed value

    ChecklistAnswer answerFor(const QString &itemId) const
    {
        return answers.value(itemId, ChecklistAnswer::unassessed);
    }

    // True while the user entered nothing: no finding answered, no sentence edited, no header
    // value typed.
    bool isEmpty() const;

    // The start state of `checklist`: every item unassessed, no edited sentence, every header
    // field empty.
    static ChecklistAnswers initial(const AssistantChecklist &checklist);
};

} // namespace clinova
