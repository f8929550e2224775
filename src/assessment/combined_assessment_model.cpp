#include "assessment/combined_assessment_model.h"

#include "calculators/all_calculators.h"
#include "assessment/clinical_conditions.h"
#include "text/i18n.h"
#include "assessment/score_rules.h"
#include "assessment/score_rules_qml.h"
#include "assessment/calc_form_model.h"
#include "chrome/app_theme.h"

#include <exception>

namespace clinova {

CombinedAssessmentModel::CombinedAssessmentModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(this, &CombinedAssessmentModel::langChanged, this, &CombinedAssessmentModel::textsChanged);
    connect(this, &CombinedAssessmentModel::conditionChanged, this, &CombinedAssessmentModel::textsChanged);
    connect(this, &CombinedAssessmentModel::calcIdsChanged, this, &CombinedAssessmentModel::textsChanged);
}

int CombinedAssessmentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_calculators.size());
}

QHash<int, QByteArray> CombinedAssessmentModel::roleNames() const
{
    return {{CalcIdRole, "calcId"},
            {IconRole, "icon"},
            {IconColorRole, "iconColor"},
            {TitleRole, "title"},
            {DescriptionRole, "description"},
            {ValuesRole, "values"},
            {HasResultRole, "hasResult"},
            {ShowsMissingDataRole, "showsMissingData"},
            {ShowsBadgeRole, "showsBadge"},
            {ResultValueRole, "resultValue"},
            {ResultUnitRole, "resultUnit"},
            {ResultLabelRole, "resultLabel"},
            {ResultInterpretationRole, "resultInterpretation"},
            {SeverityRole, "severity"},
            {SeverityColorRole, "severityColor"},
            {SeverityBackgroundRole, "severityBackground"}};
}

QVariant CombinedAssessmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_calculators.size())
        return {};
    const Calculator &calculator = *m_calculators.at(index.row());
    const std::optional<CalculatorResult> result = resultFor(calculator.id);
    switch (role) {
    case CalcIdRole:
        return calculator.id;
    case IconRole:
        return calculator.icon;
    case IconColorRole:
        return argbHex(calculator.iconColor);
    case TitleRole:
        return plainText(calcShort(calculator.id, m_lang));
    case DescriptionRole:
        return plainText(calcDesc(calculator.id, m_lang));
    case ValuesRole:
        return QVariant::fromValue(m_values.value(calculator.id));
    case HasResultRole:
        return result.has_value();
    case ShowsMissingDataRole:
        return m_computed && !result;
    case ShowsBadgeRole:
        return result && !result->value.isEmpty();
    case ResultValueRole:
        return result ? result->value : QString();
    case ResultUnitRole:
        return result ? result->unit : QString();
    case ResultLabelRole:
        return result ? plainText(result->label) : QString();
    case ResultInterpretationRole:
        return result ? plainText(result->interpretation) : QString();
    case SeverityRole:
        return result ? sevClassName(result->severity) : QString();
    case SeverityColorRole:
        return result ? argbHex(sevClassAccent(result->severity)) : QString();
    case SeverityBackgroundRole:
        return result ? argbHex(sevClassBackground(result->severity)) : QString();
    default:
        return {};
    }
}

void CombinedAssessmentModel::setCalcIds(const QStringList &ids)
{
    if (ids == m_calcIds)
        return;
    beginResetModel();
    m_calcIds = ids;
    m_calculators.clear();
    for (const QString &id : ids) {
        if (const Calculator *calculator = findDefinedCalculatorById(id))
            m_calculators.append(calculator);
    }
    m_values = {};
    m_results.clear();
    const bool wasComputed = m_computed;
    m_computed = false;
    endResetModel();
    emit calcIdsChanged();
    if (wasComputed)
        emit resultsChanged();
}

void CombinedAssessmentModel::setConditionId(const QString &id)
{
    if (id == m_conditionId)
        return;
    m_conditionId = id;
    m_condition = id.isEmpty() ? nullptr : findClinicalCondition(id);
    emit conditionChanged();
}

void CombinedAssessmentModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emitRowsChanged({TitleRole, DescriptionRole}, [](const Calculator &) { return true; });
    emit langChanged();
}

QString CombinedAssessmentModel::conditionIcon() const
{
    return m_condition ? m_condition->icon : QString();
}

QString CombinedAssessmentModel::conditionAccentColor() const
{
    return m_condition ? argbHex(m_condition->accentColor) : QString();
}

QString CombinedAssessmentModel::title() const
{
    if (m_condition)
        return plainText(t(m_condition->nameKey(), m_lang));
    return t(QStringLiteral("ui.combinedScore"), m_lang);
}

QString CombinedAssessmentModel::scoreCountText() const
{
    return QString::number(m_calculators.size()) + QLatin1Char(' ') + t(QStringLiteral("ui.scoreCount"), m_lang);
}

std::optional<CalculatorResult> CombinedAssessmentModel::resultFor(const QString &calculatorId) const
{
    return m_results.value(calculatorId, std::nullopt);
}

QVariantList CombinedAssessmentModel::recommendations() const
{
    if (!m_computed)
        return {};
    QHash<QString, CalculatorResult> results;
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it) {
        if (it.value())
            results.insert(it.key(), *it.value());
    }
    return scoreRuleMaps(matchingRules(results));
}

void CombinedAssessmentModel::updateCalculatorValues(const QString &calculatorId, const ValuesMap &values)
{
    const CombinedValues before = m_values;
    m_values = syncCombinedAssessmentValues(m_calculators, m_values, values, calculatorId);
    emitRowsChanged({ValuesRole}, [&](const Calculator &calculator) {
        return !(before.value(calculator.id) == m_values.value(calculator.id))
               || before.contains(calculator.id) != m_values.contains(calculator.id);
    });
}

void CombinedAssessmentModel::updateCalculatorValues(const QString &calculatorId, const QVariant &values)
{
    updateCalculatorValues(calculatorId, valuesMapFromVariant(values));
}

void CombinedAssessmentModel::computeAll()
{
    QHash<QString, std::optional<CalculatorResult>> results;
    for (const Calculator *calculator : std::as_const(m_calculators)) {
        std::optional<CalculatorResult> result;
        try {
            if (calculator->compute)
                result = calculator->compute(m_values.value(calculator->id), m_lang);
        } catch (const std::exception &) {
            result.reset();
        } catch (...) {
            result.reset();
        }
        results.insert(calculator->id, result);
    }
    m_results = std::move(results);
    m_computed = true;
    emitRowsChanged({HasResultRole, ShowsMissingDataRole, ShowsBadgeRole, ResultValueRole, ResultUnitRole,
                     ResultLabelRole, ResultInterpretationRole, SeverityRole, SeverityColorRole,
                     SeverityBackgroundRole},
                    [](const Calculator &) { return true; });
    emit resultsChanged();
}

void CombinedAssessmentModel::emitRowsChanged(const QList<int> &roles,
                                              const std::function<bool(const Calculator &)> &which)
{
    for (int row = 0; row < m_calculators.size(); ++row) {
        if (which(*m_calculators.at(row)))
            emit dataChanged(index(row), index(row), roles);
    }
}

} // namespace clinova
