#pragma once
#include "assistants/wizard_walk.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;

// `text` in capitals by the rules of the language `lang` ("i" becomes "İ" in Turkish).
QString upperCaseIn(const QString &text, const QString &lang);

// The page state of one wizard screen: the wizard, taken from the catalogue once when the page is
// made (the route's id, else the first wizard), and the walk through it, in page memory only.
// Texts follow `lang` and the translation overlay; a later catalogue does not change the wizard.
//
//     WizardScreenModel { id: walk; wizardId: page.itemId; lang: page.lang }
class WizardScreenModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString wizardId READ wizardId WRITE setWizardId NOTIFY wizardIdChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)

    // "noWizard", "missingNode", "question" or "conclusion".
    Q_PROPERTY(QString view READ view NOTIFY walkChanged)
    // The wizard's category colour, "#AARRGGBB" (empty without a wizard).
    Q_PROPERTY(QString accent READ accent NOTIFY wizardChanged)
    Q_PROPERTY(int nodeCount READ nodeCount NOTIFY wizardChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY textsChanged)
    // The source strip shows only with a reference address; the reference text as stored.
    Q_PROPERTY(bool showsSource READ showsSource NOTIFY wizardChanged)
    Q_PROPERTY(QString reference READ reference NOTIFY wizardChanged)
    Q_PROPERTY(QString referenceUrl READ referenceUrl NOTIFY wizardChanged)

    Q_PROPERTY(QString currentNodeId READ currentNodeId NOTIFY walkChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY walkChanged)
    // The underlined restart link of the step row: a path exists and no conclusion shows.
    Q_PROPERTY(bool showsRestartLink READ showsRestartLink NOTIFY walkChanged)
    Q_PROPERTY(double progress READ progress NOTIFY walkChanged)
    Q_PROPERTY(QString stepBadge READ stepBadge NOTIFY textsChanged)
    Q_PROPERTY(QString stepCounter READ stepCounter NOTIFY textsChanged)

    // The question view.
    Q_PROPERTY(QString question READ question NOTIFY textsChanged)
    // An empty information text still shows its box.
    Q_PROPERTY(bool hasInfo READ hasInfo NOTIFY walkChanged)
    Q_PROPERTY(QString info READ info NOTIFY textsChanged)
    // [{label, endsWalk, pathological}] in content order.
    Q_PROPERTY(QVariantList options READ options NOTIFY textsChanged)
    // The small headings, upper-cased by the rules of `lang` (Turkish dotted and dotless i).
    Q_PROPERTY(QString selectOptionHeading READ selectOptionHeading NOTIFY textsChanged)
    Q_PROPERTY(QString pathTakenHeading READ pathTakenHeading NOTIFY textsChanged)

    // The conclusion view.
    Q_PROPERTY(bool pathological READ pathological NOTIFY walkChanged)
    Q_PROPERTY(QString conclusion READ conclusion NOTIFY textsChanged)
    // The questions of the path's nodes, oldest first ("" for a node the wizard lacks).
    Q_PROPERTY(QStringList pathQuestions READ pathQuestions NOTIFY textsChanged)

public:
    explicit WizardScreenModel(QObject *parent = nullptr);
    // For tests: the catalogue to read in place of the app's.
    explicit WizardScreenModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    void classBegin() override {}
    // Takes the wizard from the catalogue, once.
    void componentComplete() override;
    // Takes the wizard of `id` among `wizards` (else the first) and starts the walk; only the
    // first call counts.
    void start(const QList<AssistantWizardPtr> &wizards);

    QString wizardId() const { return m_wizardId; }
    void setWizardId(const QString &id);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);

    QString view() const;
    QString accent() const;
    int nodeCount() const { return m_wizard ? int(m_wizard->nodes.size()) : 0; }
    QString title() const;
    QString subtitle() const;
    bool showsSource() const { return m_wizard && m_wizard->referenceUrl.has_value(); }
    QString reference() const { return m_wizard ? m_wizard->reference : QString(); }
    QString referenceUrl() const { return m_wizard ? m_wizard->referenceUrl.value_or(QString()) : QString(); }

    const WizardWalk &walk() const { return m_walk; }
    QString currentNodeId() const { return m_walk.currentNodeId; }
    bool canGoBack() const { return m_walk.canGoBack(); }
    bool showsRestartLink() const { return !m_walk.history.isEmpty() && !m_walk.concluded(); }
    double progress() const { return walkProgress(m_walk, nodeCount()); }
    QString stepBadge() const { return wizardStepBadge(m_walk, m_lang); }
    QString stepCounter() const { return wizardStepCounter(m_walk, nodeCount(), m_lang); }

    QString question() const;
    bool hasInfo() const;
    QString info() const;
    QVariantList options() const;
    QString selectOptionHeading() const;
    QString pathTakenHeading() const;

    bool pathological() const;
    QString conclusion() const;
    QStringList pathQuestions() const;

    Q_INVOKABLE void selectOption(int position);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void restart();

signals:
    void wizardIdChanged();
    void langChanged();
    void wizardChanged();
    void walkChanged();
    void textsChanged();

private:
    const DiagnosticNode *currentNode() const;
    void setWalk(const WizardWalk &walk);

    QPointer<ContentCatalogNotifier> m_catalog;
    QString m_wizardId;
    QString m_lang = QStringLiteral("tr");
    bool m_started = false;
    AssistantWizardPtr m_wizard;
    WizardWalk m_walk;
};

} // namespace clinova
