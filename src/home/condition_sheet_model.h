#pragma once
#include "assessment/calculator_choice_rows.h"
#include "assessment/clinical_condition.h"
#include "calculators/calculator.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;

// The sheet of one clinical condition: its title, its related flowcharts and its calculators with
// a tick each, and the extra that starts the combined assessment with the ticked calculators in
// ticking order. Nothing is ticked when the sheet opens; the ticks live as long as the model.
//
// Rows: the condition's calculators in the condition's order; ids that name no defined
// calculator have no row.
//
// Every related flowchart that is listed opens: a flowchart that the content catalogue does not
// hold has no row. With no downloaded content at all, the section shows the "content not
// downloaded yet" hint in place of its rows; with content that holds none of the condition's
// flowcharts (or a condition without flowcharts) the section is absent. The rows follow the
// catalogue while the sheet is open.
class ConditionSheetModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString conditionId READ conditionId WRITE setConditionId NOTIFY conditionChanged)
    // The language of the texts; the sheet sets it once, when it opens.
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    // The plain text of t("conditions.<id>").
    Q_PROPERTY(QString title READ title NOTIFY langChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY conditionChanged)
    // "#AARRGGBB"
    Q_PROPERTY(QString accentColor READ accentColor NOTIFY conditionChanged)
    // [{id, title}]: the condition's flowcharts that the catalogue holds, in the condition's
    // order, each with its title in the language (markup removed).
    Q_PROPERTY(QVariantList flowcharts READ flowcharts NOTIFY flowchartsChanged)
    // The hint shown in place of the flowchart rows while no content was downloaded; "" otherwise.
    Q_PROPERTY(QString flowchartsHint READ flowchartsHint NOTIFY flowchartsChanged)
    // Whether the related-flowcharts section shows: it has rows or the hint.
    Q_PROPERTY(bool showsFlowcharts READ showsFlowcharts NOTIFY flowchartsChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // t("ui.combinedScore") followed by " (<count>)".
    Q_PROPERTY(QString evaluateText READ evaluateText NOTIFY selectionChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY conditionChanged)

public:
    enum Role {
        CalcIdRole = CalculatorChoiceIdRole,
        TitleRole = CalculatorChoiceTitleRole,
        DescriptionRole = CalculatorChoiceDescriptionRole,
        IconRole = CalculatorChoiceIconRole,
        IconColorRole = CalculatorChoiceIconColorRole,
        SelectedRole = CalculatorChoiceSelectedRole,
    };
    Q_ENUM(Role)

    explicit ConditionSheetModel(QObject *parent = nullptr);
    // For tests: the catalogue to read in place of the app's.
    explicit ConditionSheetModel(ContentCatalogNotifier *catalog, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString conditionId() const { return m_condition.conditionId; }
    // Picks the built-in condition with that id (none for an unknown id) and clears the ticks.
    void setConditionId(const QString &conditionId);
    // Shows `condition` and clears the ticks.
    void setCondition(const ClinicalCondition &condition);
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);

    QString title() const;
    QString icon() const;
    QString accentColor() const;
    QVariantList flowcharts() const;
    QString flowchartsHint() const;
    bool showsFlowcharts() const;
    QStringList selectedIds() const { return m_selected; }
    int selectedCount() const { return int(m_selected.size()); }
    QString evaluateText() const;

    // Ticking adds the id at the end of the ticks, unticking removes it; ids without a row are
    // ignored.
    Q_INVOKABLE void setSelected(const QString &calculatorId, bool selected);
    // The navigation extra of "/combined-assessment": {"calcIds": the ticked ids in ticking
    // order, "conditionId": the condition's id}; an empty map while nothing is ticked.
    Q_INVOKABLE QVariantMap evaluationExtra() const;

signals:
    void conditionChanged();
    void langChanged();
    void selectionChanged();
    void flowchartsChanged();

private:
    QPointer<ContentCatalogNotifier> m_catalog;
    ClinicalCondition m_condition;
    QString m_lang = QStringLiteral("tr");
    QList<const Calculator *> m_rows;
    QStringList m_selected;
};

} // namespace clinova
