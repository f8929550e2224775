/*
 * Holds the state of a wizard page for QML and turns user actions into new walks. Once the
 * component is complete, the catalogue's wizards go to start(), which picks one and begins its
 * walk; answers, back and restart then replace the walk through setWalk(). The getters work from
 * the current wizard, walk and language, so QML bindings reread them only after the matching
 * signal. wizardId has to be set before start() runs, since a later change does not pick another
 * wizard.
 */
#include "assistants/wizard_screen_model.h"

#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"
#include "text/localization_overlay_events.h"

#include <QLocale>

namespace clinova {

QString upperCaseIn(const QString &text, const QString &lang)
{
    return QLocale(lang).toUpper(text);
}

WizardScreenModel::WizardScreenModel(QObject *parent) : WizardScreenModel(ContentCatalogNotifier::instance(), parent) {}

WizardScreenModel::WizardScreenModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QObject(parent),
      m_catalog(catalog)
{
    // The texts are not cached here, so forwarding the signal is enough to make bindings look them
    // up again.
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &WizardScreenModel::textsChanged);
}

void WizardScreenModel::componentComplete()
{
    // Without a catalogue value the list is empty, which still uses up the one start and leaves
    // the view at "noWizard".
    start(m_catalog && m_catalog->hasValue() ? m_catalog->catalog().wizards() : QList<AssistantWizardPtr>());
}

void WizardScreenModel::start(const QList<AssistantWizardPtr> &wizards)
{
    if (m_started)
        return;
    m_started = true;
    m_wizard = pickWizard(wizards, m_wizardId);
    emit wizardChanged();
    // Also set without a wizard, because view and title are announced by the walk's signals and
    // not by wizardChanged.
    setWalk(m_wizard ? startWalk(*m_wizard) : WizardWalk());
}

void WizardScreenModel::setWizardId(const QString &id)
{
    if (id == m_wizardId)
        return;
    m_wizardId = id;
    emit wizardIdChanged();
}

void WizardScreenModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit langChanged();
    emit textsChanged();
}

QString WizardScreenModel::view() const
{
    // The wizard is tested first, since currentNode() is null without a wizard as well as for a
    // missing node.
    if (!m_wizard)
        return QStringLiteral("noWizard");
    if (!currentNode())
        return QStringLiteral("missingNode");
    return m_walk.concluded() ? QStringLiteral("conclusion") : QStringLiteral("question");
}

QString WizardScreenModel::accent() const
{
    return m_wizard ? argbHex(m_wizard->color) : QString();
}

QString WizardScreenModel::title() const
{
    if (!m_wizard)
        return {};
    return tFallbackPlain(QStringLiteral("assistants.") + m_wizard->id + QStringLiteral(".title"), m_wizard->title,
                          m_lang);
}

QString WizardScreenModel::subtitle() const
{
    if (!m_wizard)
        return {};
    return tFallbackPlain(QStringLiteral("assistants.") + m_wizard->id + QStringLiteral(".subtitle"),
                          m_wizard->subtitle, m_lang);
}

const DiagnosticNode *WizardScreenModel::currentNode() const
{
    return m_wizard ? m_wizard->node(m_walk.currentNodeId) : nullptr;
}

QString WizardScreenModel::question() const
{
    return m_wizard ? wizardQuestion(*m_wizard, m_walk.currentNodeId, m_lang) : QString();
}

bool WizardScreenModel::hasInfo() const
{
    const DiagnosticNode *node = currentNode();
    return node && node->info.has_value();
}

QString WizardScreenModel::info() const
{
    return m_wizard ? wizardInfo(*m_wizard, m_walk.currentNodeId, m_lang) : QString();
}

QVariantList WizardScreenModel::options() const
{
    const DiagnosticNode *node = currentNode();
    // A node implies a wizard, so m_wizard can be dereferenced below.
    if (!node)
        return {};
    QVariantList list;
    for (int i = 0; i < node->options.size(); ++i) {
        const DiagnosticOption &option = node->options.at(i);
        list.append(QVariantMap{
            {QStringLiteral("label"), wizardOptionLabel(*m_wizard, node->id, i, m_lang)},
            {QStringLiteral("endsWalk"), !option.nextNodeId.has_value()},
            {QStringLiteral("pathological"), option.isPathological},
        });
    }
    return list;
}

QString WizardScreenModel::selectOptionHeading() const
{
    return upperCaseIn(t(QStringLiteral("assistantUi.selectOption"), m_lang), m_lang);
}

QString WizardScreenModel::pathTakenHeading() const
{
    return upperCaseIn(t(QStringLiteral("assistantUi.pathTaken"), m_lang), m_lang);
}

bool WizardScreenModel::pathological() const
{
    const DiagnosticNode *node = currentNode();
    // concluded() rules out -1, and the upper bound keeps at() in range.
    if (!node || !m_walk.concluded() || m_walk.finalOption >= node->options.size())
        return false;
    return node->options.at(m_walk.finalOption).isPathological;
}

QString WizardScreenModel::conclusion() const
{
    return m_wizard ? wizardConclusion(*m_wizard, m_walk, m_lang) : QString();
}

QStringList WizardScreenModel::pathQuestions() const
{
    QStringList questions;
    if (!m_wizard)
        return questions;
    for (const QString &nodeId : m_walk.history)
        questions.append(wizardQuestion(*m_wizard, nodeId, m_lang));
    return questions;
}

void WizardScreenModel::selectOption(int position)
{
    if (m_wizard)
        setWalk(chooseOption(m_walk, *m_wizard, position));
}

void WizardScreenModel::goBack()
{
    // Needs no wizard: the empty walk has no history and no conclusion, so stepBack() returns it
    // unchanged.
    setWalk(stepBack(m_walk));
}

void WizardScreenModel::restart()
{
    if (m_wizard)
        setWalk(startWalk(*m_wizard));
}

void WizardScreenModel::setWalk(const WizardWalk &walk)
{
    // Stored before the signals, because their handlers may read the getters at once. textsChanged
    // follows walkChanged since the question, options, step badge and conclusion depend on the
    // walk but notify through textsChanged.
    m_walk = walk;
    emit walkChanged();
    emit textsChanged();
}

} // namespace clinova
