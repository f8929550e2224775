#pragma once
#include "content/items/assistant_wizard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace clinova {

// One walk through a diagnostic wizard, from its start node to an answer that ends it. The walk
// lives in page memory only. Every step returns a new walk; the wizard is never changed.
struct WizardWalk
{
    // The nodes left by an answer that led on to another node, oldest first. A node occurs again
    // when the content leads back to it.
    QStringList history{};
    // The node on screen.
    QString currentNodeId{};
    // The position, in the options of `currentNodeId`, of the answer that ended the walk; -1
    // while a question is shown. The node of that answer is not in `history`.
    int finalOption = -1;

    bool concluded() const { return finalOption >= 0; }
    // Back has somewhere to go: a previous node, or the question of the conclusion.
    bool canGoBack() const { return !history.isEmpty() || concluded(); }
};

// The wizard of the route: the first one whose id is `id`, else the first of the list; null when
// the list is empty.
AssistantWizardPtr pickWizard(const QList<AssistantWizardPtr> &wizards, const QString &id);

// A new walk at the wizard's start node (also the restart).
WizardWalk startWalk(const AssistantWizard &wizard);

// The answer at `position` of the current node: an answer without a next node ends the walk (the
// path stays as it is); any other appends the current node to the path and moves on. A position
// that names no answer of the current node (or a current node that is missing) changes nothing.
WizardWalk chooseOption(const WizardWalk &walk, const AssistantWizard &wizard, int position);

// One step back: from a conclusion to the question where it was chosen (path unchanged); else to
// the last node of the path; at the start nothing changes.
WizardWalk stepBack(const WizardWalk &walk);

// The progress bar: 1 at a conclusion; otherwise path length ÷ (nodes − 1), clamped to 0..1, where
// a quotient without a value (a wizard of one node) counts as full.
double walkProgress(const WizardWalk &walk, int nodeCount);

// The step badge: t("assistantUi.stepBadge") with the step number for "{step}", or
// t("assistantUi.assessed") at a conclusion.
QString wizardStepBadge(const WizardWalk &walk, const QString &lang);

// The step counter: "<step> / ~<nodes>", or t("assistantUi.assessed") at a conclusion.
QString wizardStepCounter(const WizardWalk &walk, int nodeCount, const QString &lang);

// The content key prefix of a node's texts: "assistants.<wizardId>.nodes.<nodeId>.".
QString wizardNodeKey(const AssistantWizard &wizard, const QString &nodeId);

// The question of a node in `lang` (the stored text as fallback); empty for an unknown node.
QString wizardQuestion(const AssistantWizard &wizard, const QString &nodeId, const QString &lang);

// The information text of a node in `lang` (the stored text as fallback); empty for an unknown
// node or one without an information text.
QString wizardInfo(const AssistantWizard &wizard, const QString &nodeId, const QString &lang);

// The label of the answer at `position` of a node in `lang` (the stored text as fallback); empty
// when the node or the answer is missing.
QString wizardOptionLabel(const AssistantWizard &wizard, const QString &nodeId, int position, const QString &lang);

// The conclusion of the answer at `position` of a node in `lang`: the overlay text under
// "<node key>options.<position>.conclusion", the stored text as fallback; none when the answer
// has no conclusion (or the node or the answer is missing).
std::optional<QString> wizardOptionConclusion(const AssistantWizard &wizard, const QString &nodeId, int position,
                                              const QString &lang);

// The conclusion of a finished walk in `lang`: the overlay text of the concluding answer, looked up
// at the node where it was chosen, the stored text as fallback; t("assistantUi.followUp") when the
// answer has no conclusion. Empty while the walk is not concluded.
QString wizardConclusion(const AssistantWizard &wizard, const WizardWalk &walk, const QString &lang);

} // namespace clinova
