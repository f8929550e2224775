/*
 * Backs a picker for choosing the calculators of a combined assessment: the rows are the
 * combinable calculators of the current category, and the selection is a separate ordered list of
 * ids. Changing the category rebuilds the rows but leaves the selection alone, so a selected
 * calculator may have no row at the moment. Both ways of changing the selection admit an id only
 * if it names a combinable calculator, and they signal the affected rows before the selection as a
 * whole.
 */
#include "assessment/combined_selection_model.h"

#include "calculators/all_calculators.h"
#include "text/i18n.h"
#include "chrome/app_theme.h"

namespace clinova {

namespace {

// An unknown id yields a null pointer and counts as not combinable.
bool isCombinable(const QString &calculatorId)
{
    const Calculator *calculator = findDefinedCalculatorById(calculatorId);
    return calculator && calculator->combinable;
}

} // namespace

const QStringList &CombinedSelectionModel::chipCategories()
{
    static const QStringList kChips = {
        QStringLiteral("all"),       QStringLiteral("general"),   QStringLiteral("cardiology"),
        QStringLiteral("pulmonary"), QStringLiteral("neurology"), QStringLiteral("nephrology"),
        QStringLiteral("fluid"),     QStringLiteral("liver"),     QStringLiteral("icu"),
        QStringLiteral("endocrine"), QStringLiteral("psychiatry"), QStringLiteral("obstetrics"),
        QStringLiteral("pharmacology")};
    return kChips;
}

CombinedSelectionModel::CombinedSelectionModel(QObject *parent) : QAbstractListModel(parent)
{
    // The count text depends on both the language and the selection, so either change has to
    // announce it.
    connect(this, &CombinedSelectionModel::langChanged, this, &CombinedSelectionModel::selectionTextChanged);
    connect(this, &CombinedSelectionModel::selectionChanged, this, &CombinedSelectionModel::selectionTextChanged);
    rebuildRows();
}

int CombinedSelectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> CombinedSelectionModel::roleNames() const
{
    return calculatorChoiceRoleNames();
}

QVariant CombinedSelectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Calculator &calculator = *m_rows.at(index.row());
    return calculatorChoiceData(calculator, role, m_lang, m_selected.contains(calculator.id));
}

void CombinedSelectionModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole, DescriptionRole});
    emit langChanged();
}

// Replaces the whole selection, including choices made through setSelected. Unknown,
// non-combinable and repeated ids are dropped and the order of first occurrence is kept: with only
// A and B combinable, {B, X, A, B} gives {B, A}. The list as given is stored unfiltered.
void CombinedSelectionModel::setInitialSelection(const QStringList &ids)
{
    m_initialSelection = ids;
    QStringList selected;
    for (const QString &id : ids) {
        if (isCombinable(id) && !selected.contains(id))
            selected.append(id);
    }
    emit initialSelectionChanged();
    if (selected == m_selected)
        return;
    m_selected = selected;
    // With no rows the last index would be -1, which names no row.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
    emit selectionChanged();
}

void CombinedSelectionModel::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    rebuildRows();
    emit categoryChanged();
}

QVariantList CombinedSelectionModel::categoryChips() const
{
    QVariantList chips;
    for (const QString &id : chipCategories()) {
        const QString label = id == QLatin1String("all") ? t(QStringLiteral("ui.allCategories"), m_lang)
                                                         : t(QStringLiteral("categories.") + id, m_lang);
        chips.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}});
    }
    return chips;
}

// Counts the whole selection, including calculators the current category hides.
QString CombinedSelectionModel::selectedCountText() const
{
    return QString::number(m_selected.size()) + QLatin1Char(' ') + t(QStringLiteral("ui.scoresCount"), m_lang);
}

void CombinedSelectionModel::setSelected(const QString &calculatorId, bool selected)
{
    // Leaves early when the state is already as asked, which also keeps an id from being appended
    // twice.
    if (selected == m_selected.contains(calculatorId) || !isCombinable(calculatorId))
        return;
    if (selected)
        m_selected.append(calculatorId);
    else
        m_selected.removeAll(calculatorId);
    emitSelectedChanged(calculatorId);
    emit selectionChanged();
}

void CombinedSelectionModel::rebuildRows()
{
    beginResetModel();
    m_rows.clear();
    // "all" is a filter value that lifts the category test; the combinable test still applies.
    const bool all = m_category == QLatin1String("all");
    for (const Calculator &calculator : allCalculators()) {
        if (calculator.combinable && (all || calculator.category == m_category))
            m_rows.append(&calculator);
    }
    endResetModel();
}

// Emits nothing when the current category does not show the calculator.
void CombinedSelectionModel::emitSelectedChanged(const QString &calculatorId)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row)->id == calculatorId)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
}

} // namespace clinova
