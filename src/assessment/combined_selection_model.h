#pragma once
#include "assessment/calculator_choice_rows.h"
#include "calculators/calculator.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The state of the calculator picker of the combined assessment: the selected ids in the order
// they were ticked, and the chosen category. The rows are the combinable calculators of the
// catalogue, in catalogue order, of the chosen category ("all": every one).
class CombinedSelectionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    // Sets the selection to those ids that name a combinable calculator, in their order.
    Q_PROPERTY(QStringList initialSelection READ initialSelection WRITE setInitialSelection NOTIFY initialSelectionChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    // The chosen category's place among the chips.
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoryChanged)
    // [{id, label}] of the category chips, "all" first.
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY langChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // The number of selected calculators (hidden ones included), a blank and the word for them.
    Q_PROPERTY(QString selectedCountText READ selectedCountText NOTIFY selectionTextChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY categoryChanged)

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

    // The category chips, in order; the categories without a chip are still listed under "all".
    static const QStringList &chipCategories();

    explicit CombinedSelectionModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QStringList initialSelection() const { return m_initialSelection; }
    void setInitialSelection(const QStringList &ids);
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    int categoryIndex() const { return int(chipCategories().indexOf(m_category)); }
    QVariantList categoryChips() const;

    QStringList selectedIds() const { return m_selected; }
    int selectedCount() const { return int(m_selected.size()); }
    QString selectedCountText() const;

    // Ticking adds the id at the end of the selection, unticking removes it. Ids that are not a
    // combinable calculator are ignored.
    Q_INVOKABLE void setSelected(const QString &calculatorId, bool selected);

signals:
    void langChanged();
    void initialSelectionChanged();
    void categoryChanged();
    void selectionChanged();
    void selectionTextChanged();

private:
    void rebuildRows();
    void emitSelectedChanged(const QString &calculatorId);

    QString m_lang = QStringLiteral("tr");
    QStringList m_initialSelection;
    QString m_category = QStringLiteral("all");
    QStringList m_selected;
    QList<const Calculator *> m_rows;
};

} // namespace clinova
