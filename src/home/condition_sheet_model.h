#pragma once
#include "assessment/calculator_choice_rows.h"
#include "assessment/clinical_condition.h"
#include "calculators/calculator.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The sheet of one clinical condition: its title, its related flowcharts and its calculators with
// a tick each, and the extra that starts the combined assessment with the ticked calculators in
// ticking order. Nothing is ticked when the sheet opens; the ticks live as long as the model.
//
// Rows: the condition's calculators in the condition's order; ids that name no defined
// calculator have no row.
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
    // [{id, title}]: t("flowcharts.<id>.title"), or the id when that has no text.
    Q_PROPERTY(QVariantList flowcharts READ flowcharts NOTIFY langChanged)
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

private:
    ClinicalCondition m_condition;
    QString m_lang = QStringLiteral("tr");
    QList<const Calculator *> m_rows;
    QStringList m_selected;
};

} // namespace clinova
