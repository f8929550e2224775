/*
 * Turns one clinical condition into rows of calculators that can be ticked, with the title,
 * flowchart list and button text around them. setConditionId() looks the condition up and hands it
 * to setCondition(), which builds the rows and drops the ticks. The ticks are a separate list of
 * ids, which data() asks for each row and evaluationExtra() passes on. The texts and the flowchart
 * list are worked out on each read from the condition, the language and the catalogue, so a setter
 * must emit the signals of all properties that its value feeds.
 */
#include "home/condition_sheet_model.h"

#include "assessment/clinical_conditions.h"
#include "base/number_format.h"
#include "calculators/all_calculators.h"
#include "chrome/app_theme.h"
#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"

#include <algorithm>

namespace clinova {

ConditionSheetModel::ConditionSheetModel(QObject *parent)
    : ConditionSheetModel(ContentCatalogNotifier::instance(), parent)
{}

ConditionSheetModel::ConditionSheetModel(ContentCatalogNotifier *catalog, QObject *parent)
    : QAbstractListModel(parent),
      m_catalog(catalog)
{
    // Without a catalogue the model still works: flowcharts() is then empty and flowchartsHint()
    // treats it as no content. The calculator rows don't depend on the catalogue, so a change of
    // its state touches the flowchart properties alone.
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &ConditionSheetModel::flowchartsChanged);
}

int ConditionSheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> ConditionSheetModel::roleNames() const
{
    return calculatorChoiceRoleNames();
}

QVariant ConditionSheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    // setCondition() appends only calculators that were found, so no row holds a null pointer and
    // the range check is enough.
    const Calculator &calculator = *m_rows.at(index.row());
    return calculatorChoiceData(calculator, role, m_lang, m_selected.contains(calculator.id));
}

void ConditionSheetModel::setConditionId(const QString &conditionId)
{
    // Setting the same id again keeps the ticks, which setCondition() would clear.
    if (conditionId == m_condition.conditionId)
        return;
    const ClinicalCondition *condition = findClinicalCondition(conditionId);
    // An unknown id still gives a condition that carries just the id, so conditionId() reads back
    // what was set.
    setCondition(condition ? *condition : ClinicalCondition{.conditionId = conditionId});
}

void ConditionSheetModel::setCondition(const ClinicalCondition &condition)
{
    beginResetModel();
    m_condition = condition;
    m_rows.clear();
    for (const QString &id : condition.calculatorIds) {
        const Calculator *calculator = findDefinedCalculatorById(id);
        // Ticks are kept by id, so a calculator listed twice would give two rows that share one
        // tick. The ids a, x, b, a with x undefined give the rows a, b.
        if (calculator && !m_rows.contains(calculator))
            m_rows.append(calculator);
    }
    m_selected.clear();
    endResetModel();
    // The signals wait for the end of the reset, so that their handlers read the new rows and an
    // empty selection.
    emit conditionChanged();
    emit langChanged(); // the title belongs to the condition too
    emit flowchartsChanged();
    emit selectionChanged();
}

void ConditionSheetModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // Without rows the last index would be row -1. Icons and ticks don't depend on the language,
    // so two roles are enough.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TitleRole, DescriptionRole});
    emit langChanged();
    emit flowchartsChanged();
    emit selectionChanged(); // the button's text
}

QString ConditionSheetModel::title() const
{
    if (m_condition.conditionId.isEmpty())
        return {};
    return plainText(t(m_condition.nameKey(), m_lang));
}

QString ConditionSheetModel::icon() const
{
    return m_condition.icon;
}

QString ConditionSheetModel::accentColor() const
{
    // A colour of 0 means that the condition has none, so the text is empty rather than a fully
    // transparent colour.
    return m_condition.accentColor ? argbHex(m_condition.accentColor) : QString();
}

QVariantList ConditionSheetModel::flowcharts() const
{
    QVariantList list;
    if (!m_catalog || !m_catalog->hasValue())
        return list;
    const QList<ClinicalFlowchartPtr> &held = m_catalog->catalog().flowcharts();
    for (const QString &id : m_condition.flowchartIds) {
        // The outer loop runs over the condition's ids to keep their order; null entries in the
        // catalogue are passed over.
        const auto found = std::find_if(held.cbegin(), held.cend(),
                                        [&id](const ClinicalFlowchartPtr &chart) { return chart && chart->id == id; });
        if (found == held.cend())
            continue;
        // The key for an id "abc" is "flowcharts.abc.title"; the chart's own title goes along as
        // the fallback.
        const QString title = tFallbackPlain(QStringLiteral("flowcharts.") + id + QStringLiteral(".title"),
                                             (*found)->title, m_lang);
        list.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("title"), title}});
    }
    return list;
}

QString ConditionSheetModel::flowchartsHint() const
{
    const bool noContent = !m_catalog || !m_catalog->hasContent();
    if (m_condition.flowchartIds.isEmpty() || !noContent)
        return {};
    return t(QStringLiteral("ui.content.missingTitle"), m_lang);
}

bool ConditionSheetModel::showsFlowcharts() const
{
    return !flowchartsHint().isEmpty() || !flowcharts().isEmpty();
}

QString ConditionSheetModel::evaluateText() const
{
    return t(QStringLiteral("ui.combinedScore"), m_lang) + QStringLiteral(" (") + formatInt(m_selected.size())
           + QLatin1Char(')');
}

void ConditionSheetModel::setSelected(const QString &calculatorId, bool selected)
{
    qsizetype row = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->id == calculatorId)
            row = i;
    }
    // A repeated tick must stop here: a second append would put the id in the list twice and raise
    // the count.
    if (row < 0 || m_selected.contains(calculatorId) == selected)
        return;
    if (selected)
        m_selected.append(calculatorId);
    else
        m_selected.removeAll(calculatorId);
    emit dataChanged(index(int(row)), index(int(row)), {SelectedRole});
    emit selectionChanged();
}

QVariantMap ConditionSheetModel::evaluationExtra() const
{
    if (m_selected.isEmpty())
        return {};
    return {{QStringLiteral("calcIds"), m_selected}, {QStringLiteral("conditionId"), m_condition.conditionId}};
}

} // namespace clinova
