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
    next.finalOption = -1;
    return next;
}

WizardWalk stepBack(const WizardWalk &walk)
{
    WizardWalk previous = walk;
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

QString wizardConclusion(const AssistantWizard &wizard, const WizardWalk &walk, const QString &lang)
{
    const DiagnosticNode *node = wizard.node(walk.currentNodeId);
    if (!walk.concluded() || !node || walk.finalOption >= node->options.size())
        return {};
    const DiagnosticOption &option = node->options.at(walk.finalOption);
    if (!option.conclusion)
        return t(QStringLiteral("assistantUi.followUp"), lang);
    return tFallback(wizardNodeKey(wizard, walk.currentNodeId) + QStringLiteral("options.")
                         + QString::number(walk.finalOption) + QStringLiteral(".conclusion"),
                     *option.conclusion, lang);
}

} // namespace clinova
