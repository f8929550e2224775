/*
 * Moves a walk through a wizard's question graph and derives the texts and progress shown for it.
 * The functions keep no state: chooseOption() and stepBack() copy the walk they get and return the
 * copy, which the caller must store. A concluding answer sets finalOption and leaves currentNodeId
 * in place, so the conclusion can be looked up at that node. Content texts use keys built from the
 * wizard id, node id and option position, with the stored text as fallback.
 */
#include "assistants/wizard_walk.h"

#include "text/i18n.h"

#include <cmath>

namespace clinova {

AssistantWizardPtr pickWizard(const QList<AssistantWizardPtr> &wizards, const QString &id)
{
    for (const AssistantWizardPtr &wizard : wizards) {
        if (wizard && wizard->id == id)
            return wizard;
    }
    return wizards.isEmpty() ? nullptr : wizards.first();
}

WizardWalk startWalk(const AssistantWizard &wizard)
{
    WizardWalk walk;
    walk.currentNodeId = wizard.startNodeId;
    return walk;
}

WizardWalk chooseOption(const WizardWalk &walk, const AssistantWizard &wizard, int position)
{
    const DiagnosticNode *node = wizard.node(walk.currentNodeId);
    if (!node || position < 0 || position >= node->options.size())
        return walk;
    const DiagnosticOption &option = node->options.at(position);
    WizardWalk next = walk;
    if (!option.nextNodeId) {
        next.finalOption = position;
        return next;
    }
    next.history.append(walk.currentNodeId);
    next.currentNodeId = *option.nextNodeId;
    // Clears the conclusion when an answer is chosen on a walk that had already ended, so that the
    // next node shows as a question.
    next.finalOption = -1;
    return next;
}

WizardWalk stepBack(const WizardWalk &walk)
{
    WizardWalk previous = walk;
    // A conclusion is undone before the path is. With history a, b and a conclusion at c, the
    // first step back shows the question of c; the second returns to b and leaves only a in
    // history.
    if (walk.concluded())
        previous.finalOption = -1;
    else if (!walk.history.isEmpty())
        previous.currentNodeId = previous.history.takeLast();
    return previous;
}

double walkProgress(const WizardWalk &walk, int nodeCount)
{
    if (walk.concluded())
        return 1.0;
    // Dividing as double makes a wizard of one node yield NaN (0 / 0) instead of an integer
    // division by zero. Two answered questions in five nodes give 2 / 4 = 0.5; a path that loops
    // can exceed 1 and is cut to 1.
    const double quotient = double(walk.history.size()) / double(nodeCount - 1);
    if (std::isnan(quotient) || quotient > 1.0)
        return 1.0;
    return quotient < 0.0 ? 0.0 : quotient;
}

QString wizardStepBadge(const WizardWalk &walk, const QString &lang)
{
    if (walk.concluded())
        return t(QStringLiteral("assistantUi.assessed"), lang);
    return t(QStringLiteral("assistantUi.stepBadge"), lang)
        .replace(QLatin1String("{step}"), QString::number(walk.history.size() + 1));
}

QString wizardStepCounter(const WizardWalk &walk, int nodeCount, const QString &lang)
{
    if (walk.concluded())
        return t(QStringLiteral("assistantUi.assessed"), lang);
    // With two nodes in history and seven in the wizard this reads "3 / ~7".
    return QString::number(walk.history.size() + 1) + QStringLiteral(" / ~") + QString::number(nodeCount);
}

QString wizardNodeKey(const AssistantWizard &wizard, const QString &nodeId)
{
    return QStringLiteral("assistants.") + wizard.id + QStringLiteral(".nodes.") + nodeId + QLatin1Char('.');
}

QString wizardQuestion(const AssistantWizard &wizard, const QString &nodeId, const QString &lang)
{
    const DiagnosticNode *node = wizard.node(nodeId);
    if (!node)
        return {};
    return tFallback(wizardNodeKey(wizard, nodeId) + QStringLiteral("question"), node->question, lang);
}

namespace {

const DiagnosticOption *optionAt(const AssistantWizard &wizard, const QString &nodeId, int position)
{
    const DiagnosticNode *node = wizard.node(nodeId);
    if (!node || position < 0 || position >= node->options.size())
        return nullptr;
    return &node->options.at(position);
}

QString optionKey(const AssistantWizard &wizard, const QString &nodeId, int position, const char *name)
{
    // Positions count from 0, so the first label of node n in wizard w is under
    // "assistants.w.nodes.n.options.0.label". Reordering the options in the content therefore
    // changes which translation each one gets.
    return wizardNodeKey(wizard, nodeId) + QStringLiteral("options.") + QString::number(position) + QLatin1Char('.')
        + QLatin1String(name);
}

} // namespace

QString wizardInfo(const AssistantWizard &wizard, const QString &nodeId, const QString &lang)
{
    const DiagnosticNode *node = wizard.node(nodeId);
    if (!node || !node->info)
        return {};
    return tFallback(wizardNodeKey(wizard, nodeId) + QStringLiteral("info"), *node->info, lang);
}

QString wizardOptionLabel(const AssistantWizard &wizard, const QString &nodeId, int position, const QString &lang)
{
    const DiagnosticOption *option = optionAt(wizard, nodeId, position);
    return option ? tFallback(optionKey(wizard, nodeId, position, "label"), option->label, lang) : QString();
}

std::optional<QString> wizardOptionConclusion(const AssistantWizard &wizard, const QString &nodeId, int position,
                                              const QString &lang)
{
    const DiagnosticOption *option = optionAt(wizard, nodeId, position);
    if (!option || !option->conclusion)
        return std::nullopt;
    return tFallback(optionKey(wizard, nodeId, position, "conclusion"), *option->conclusion, lang);
}

QString wizardConclusion(const AssistantWizard &wizard, const WizardWalk &walk, const QString &lang)
{
    // The answer is checked first, so that an empty optional below can only mean an answer without
    // a conclusion, not a missing answer.
    if (!walk.concluded() || !optionAt(wizard, walk.currentNodeId, walk.finalOption))
        return {};
    return wizardOptionConclusion(wizard, walk.currentNodeId, walk.finalOption, lang)
        .value_or(t(QStringLiteral("assistantUi.followUp"), lang));
}

} // namespace clinova
