/*
 * Lists several calculators as rows, carries shared entries from one form to the others and
 * computes all results on request. An edit goes through updateCalculatorValues, which changes
 * values and typed texts but leaves the results alone. computeAll then replaces the results and
 * keeps a snapshot of the values they came from; comparing the current values with that snapshot
 * tells which rows are outdated. A new list of ids drops values, results and snapshot together.
 * Values, results and entry memories are keyed by calculator id, not by row.
 */
#include "assessment/combined_assessment_model.h"

#include "calculators/all_calculators.h"
#include "assessment/clinical_conditions.h"
#include "text/i18n.h"
#include "assessment/score_rules.h"
#include "assessment/score_rules_qml.h"
#include "assessment/calc_form_model.h"
#include "assessment/calc_form_rules.h"
#include "assessment/result_colors.h"
#include "chrome/app_theme.h"

#include <QQmlEngine>

#include <algorithm>
#include <exception>

namespace clinova {

CombinedAssessmentModel::CombinedAssessmentModel(QObject *parent) : QAbstractListModel(parent)
{
    // title() reads the condition and the language, scoreCountText() the list and the language, so
    // each of these three signals is passed on as textsChanged.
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
            {SeverityBackgroundRole, "severityBackground"},
            {SeverityBorderRole, "severityBorder"},
            {OutdatedRole, "outdated"},
            {EntryMemoryRole, "entryMemory"}};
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
    case EntryMemoryRole:
        return QVariant::fromValue(m_entryMemories.value(calculator.id));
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
        // Before computeAll has run, an absent result only means that nothing was computed yet, so
        // no data is reported missing.
        return m_computed && !result;
    case ShowsBadgeRole:
        // A result may have an empty value: the row then has a result but no badge.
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
        return result ? argbHex(resultBadgeColors(result->severity, m_dark).foreground) : QString();
    case SeverityBackgroundRole:
        return result ? argbHex(resultBadgeColors(result->severity, m_dark).background) : QString();
    case SeverityBorderRole:
        return result ? argbHex(resultBadgeColors(result->severity, m_dark).border) : QString();
    case OutdatedRole:
        return isOutdated(calculator.id);
    default:
        return {};
    }
}

void CombinedAssessmentModel::setCalcIds(const QStringList &ids)
{
    // The comparison includes the order, so the same ids in another order reset the model and drop
    // the entries.
    if (ids == m_calcIds)
        return;
    beginResetModel();
    m_calcIds = ids;
    m_calculators.clear();
    // An id without a defined calculator stays in m_calcIds but gets no row: two ids of which one
    // is undefined give a rowCount of 1.
    for (const QString &id : ids) {
        if (const Calculator *calculator = findDefinedCalculatorById(id))
            m_calculators.append(calculator);
    }
    m_values = {};
    // The memories outlive the list: only their texts are cleared, and an object is used again
    // when its id returns, so a pointer handed out earlier stays valid.
    for (FormEntryMemory *memory : std::as_const(m_entryMemories))
        memory->clearTexts();
    for (const Calculator *calculator : std::as_const(m_calculators)) {
        // operator[] inserts a null pointer for a new id, and the reference writes the new object
        // back into the hash. This model owns it as parent; CppOwnership keeps the QML engine from
        // deleting an object it received through data().
        FormEntryMemory *&memory = m_entryMemories[calculator->id];
        if (!memory) {
            memory = new FormEntryMemory(this);
            QQmlEngine::setObjectOwnership(memory, QQmlEngine::CppOwnership);
        }
    }
    m_results.clear();
    m_computedValues = {};
    // Remembered because resultsChanged may go out only after endResetModel, and only when a
    // computation is being dropped.
    const bool wasComputed = m_computed;
    m_computed = false;
    endResetModel();
    emit calcIdsChanged();
    if (wasComputed)
        emit resultsChanged();
    // With m_computed false no row counts as outdated, so this can only take the flag back.
    updateOutdated();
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
    // The result roles are left out: their texts come from computeAll, in the language it ran
    // with.
    emitRowsChanged({TitleRole, DescriptionRole}, [](const Calculator &) { return true; });
    emit langChanged();
}

void CombinedAssessmentModel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emitRowsChanged({SeverityColorRole, SeverityBackgroundRole, SeverityBorderRole},
                    [](const Calculator &) { return true; });
    emit darkChanged();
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
    const bool one = m_calculators.size() == 1;
    return QString::number(m_calculators.size()) + QLatin1Char(' ')
        + t(one ? QStringLiteral("ui.scoreCountOne") : QStringLiteral("ui.scoreCount"), m_lang);
}

std::optional<CalculatorResult> CombinedAssessmentModel::resultFor(const QString &calculatorId) const
{
    // An id that was never computed and a calculator that gave no result both come back as
    // nullopt; m_computed tells the two apart for a listed calculator.
    return m_results.value(calculatorId, std::nullopt);
}

QVariantList CombinedAssessmentModel::recommendations() const
{
    if (!m_computed)
        return {};
    QHash<QString, CalculatorResult> results;
    // Calculators without a result are left out, so the rules are matched against actual results
    // only.
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it) {
        if (it.value())
            results.insert(it.key(), *it.value());
    }
    return scoreRuleMaps(matchingRules(results));
}

bool CombinedAssessmentModel::isOutdated(const QString &calculatorId) const
{
    // Compared by content, so undoing an edit makes the row current again: computed with 5 and
    // changed to 6 it is outdated, changed back to 5 it is not.
    return m_computed && !(m_values.value(calculatorId) == m_computedValues.value(calculatorId));
}

bool CombinedAssessmentModel::outdated() const
{
    return m_outdated;
}

void CombinedAssessmentModel::updateOutdated()
{
    const bool outdated = std::any_of(m_calculators.cbegin(), m_calculators.cend(),
                                      [this](const Calculator *calculator) { return isOutdated(calculator->id); });
    // Only a flip of the overall flag is announced; a second row becoming outdated sends nothing
    // more.
    if (outdated == m_outdated)
        return;
    m_outdated = outdated;
    emit outdatedChanged();
}

void CombinedAssessmentModel::updateCalculatorValues(const QString &calculatorId, const ValuesMap &values)
{
    // The sync can change other calculators' maps too, so the rows to announce are found by
    // comparing old and new maps, not taken to be the edited one alone.
    const CombinedValues before = m_values;
    m_values = syncCombinedAssessmentValues(m_calculators, m_values, values, calculatorId);
    emitRowsChanged({ValuesRole, OutdatedRole}, [&](const Calculator &calculator) {
        // value() gives an empty map for a missing key, so the contains() test is what notices an
        // empty map that appeared or vanished.
        return !(before.value(calculator.id) == m_values.value(calculator.id))
               || before.contains(calculator.id) != m_values.contains(calculator.id);
    });
    // Must follow the assignment to m_values, because it checks what each target holds after the
    // sync.
    carryShownTexts(calculatorId, values);
    updateOutdated();
}

void CombinedAssessmentModel::carryShownTexts(const QString &sourceId, const ValuesMap &values)
{
    const auto sourceIt = std::find_if(m_calculators.cbegin(), m_calculators.cend(),
                                       [&](const Calculator *calculator) { return calculator->id == sourceId; });
    if (sourceIt == m_calculators.cend())
        return;
    const Calculator &source = **sourceIt;
    for (const CalculatorField &field : source.fields) {
        if (field.type != FieldType::number || !values.contains(field.id))
            continue;
        const Value &value = values.value(field.id);
        const TypedText shown = calc_form::shownNumberText(withLimitsFor(field, values), value,
                                                           m_entryMemories.value(sourceId), m_lang);
        for (const Calculator *target : std::as_const(m_calculators)) {
            // Nothing crosses to the source itself. For the others the check below uses the
            // crossed value and not the source's own, since that is what the target would have
            // received.
            const std::optional<Value> crossed =
                target->id == sourceId ? std::nullopt : sharedFieldValue(source, *target, field.id, value);
            // Only where the entry is shared: the target holds what crossed.
            if (!crossed || !(m_values.value(target->id).value(field.id) == *crossed))
                continue;
            if (FormEntryMemory *memory = m_entryMemories.value(target->id))
                memory->carryText(field.id, shown);
        }
    }
}

void CombinedAssessmentModel::updateCalculatorValues(const QString &calculatorId, const QVariant &values)
{
    updateCalculatorValues(calculatorId, valuesMapFromVariant(values));
}

void CombinedAssessmentModel::computeAll()
{
    // Collected apart from m_results, so the previous results stay readable until the loop ends
    // and the new ones are put in place together.
    QHash<QString, std::optional<CalculatorResult>> results;
    for (const Calculator *calculator : std::as_const(m_calculators)) {
        std::optional<CalculatorResult> result;
        const ValuesMap &values = m_values.value(calculator->id);
        const QList<calc_form::RefusedField> refused =
            calc_form::refusedNumberFields(calculator->id, calculator->fields, values, m_entryMemories.value(calculator->id), m_lang);
        if (!refused.isEmpty()) {
            // A refused field skips only this calculator's computation; the others still run.
            results.insert(calculator->id, calc_form::refusedFieldsResult(refused, m_lang));
            continue;
        }
        try {
            // A number outside its field's limits reaches the calculator as not entered.
            if (calculator->compute)
                result = calculator->compute(calc_form::enteredValues(calculator->fields, values), m_lang);
        } catch (const std::exception &) {
            // A calculator that throws gets an entry without a result, shown as missing data, and
            // the loop goes on. One without a compute function ends the same way.
            result.reset();
        } catch (...) {
            result.reset();
        }
        results.insert(calculator->id, result);
    }
    m_results = std::move(results);
    // The snapshot has to be the very values just computed, since isOutdated compares with it. It
    // is set before the signals, so views that read the outdated role on dataChanged get the new
    // answer.
    m_computedValues = m_values;
    m_computed = true;
    emitRowsChanged({HasResultRole, ShowsMissingDataRole, ShowsBadgeRole, ResultValueRole, ResultUnitRole,
                     ResultLabelRole, ResultInterpretationRole, SeverityRole, SeverityColorRole,
                     SeverityBackgroundRole, SeverityBorderRole, OutdatedRole},
                    [](const Calculator &) { return true; });
    emit resultsChanged();
    updateOutdated();
}

// Sends one dataChanged for each matching row instead of a range: when rows 0 and 2 match, two
// signals go out and row 1 is not refreshed.
void CombinedAssessmentModel::emitRowsChanged(const QList<int> &roles,
                                              const std::function<bool(const Calculator &)> &which)
{
    for (int row = 0; row < m_calculators.size(); ++row) {
        if (which(*m_calculators.at(row)))
            emit dataChanged(index(row), index(row), roles);
    }
}

} // namespace clinova
