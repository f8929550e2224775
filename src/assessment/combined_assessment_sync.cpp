#include "assessment/combined_assessment_sync.h"

#include <QSet>
#include <algorithm>

namespace clinova {

// ---- CombinedValues ------------------------------------------------------------------------

CombinedValues::CombinedValues(std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

const CombinedValues::Entry *CombinedValues::find(QAnyStringView calculatorId) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry &entry) { return entry.first == calculatorId; });
    return it == m_entries.end() ? nullptr : &*it;
}

const ValuesMap &CombinedValues::value(QAnyStringView calculatorId) const
{
    static const ValuesMap kEmpty;
    const Entry *entry = find(calculatorId);
    return entry ? entry->second : kEmpty;
}

bool CombinedValues::contains(QAnyStringView calculatorId) const
{
    return find(calculatorId) != nullptr;
}

void CombinedValues::insert(const QString &calculatorId, ValuesMap values)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry &entry) { return entry.first == calculatorId; });
    if (it != m_entries.end())
        it->second = std::move(values);
    else
        m_entries.emplace_back(calculatorId, std::move(values));
}

QStringList CombinedValues::keys() const
{
    QStringList ids;
    ids.reserve(size());
    for (const Entry &entry : m_entries)
        ids.append(entry.first);
    return ids;
}

// ---- what may cross ------------------------------------------------------------------------

const std::vector<UnsharedField> &unsharedFields()
{
    static const std::vector<UnsharedField> kUnshared = {
        // Different drugs and units: µg/kg/min of a vasopressor, mg of a corticosteroid, mg of an opioid.
        {"dose", "vasoactive"},
        {"dose", "steroid"},
        {"dose", "opioid"},
        // mg/mL of an infusion vs per cent strength of a local anaesthetic.
        {"concentration", "vasoactive"},
        {"concentration", "local_anesthetic_max"},
        // APACHE II chronic-health points (organ insufficiency, surgical status) vs SAPS II chronic
        // diseases (metastatic cancer, haematological malignancy, AIDS); both offer 0.
        {"chronic", "apache2"},
        {"chronic", "saps2"},
        // HAS-BLED's items are narrower than the like-named ones elsewhere: uncontrolled systolic
        // pressure above 160 mmHg (not a history of hypertension), dialysis, transplant or
        // creatinine >= 2.26 mg/dL, cirrhosis or marked liver-test elevation.
        {"htn", "hasbled"},
        {"renal", "hasbled"},
        {"liver", "hasbled"},
        // STOP-BANG counts age above 50; PERC counts 50 and above.
        {"age50", "stop_bang"},
        // Wells DVT counts a previous DVT only; PERC and Geneva a previous DVT or PE.
        {"prior_dvt", "wells_dvt"},
        // Unilateral leg swelling (PERC) vs unilateral lower-limb pain (Geneva).
        {"unilateral", "perc"},
        {"unilateral", "geneva"},
        // The paediatric verbal scale grades other responses than the adult one.
        {"verbal", "gcs_ped"},
        // HOMA-IR needs a fasting glucose.
        {"glucose", "homa_ir"},
    };
    return kUnshared;
}

namespace {

bool keepsFieldToItself(const Calculator &calculator, const QString &fieldId)
{
    const auto &unshared = unsharedFields();
    return std::any_of(unshared.begin(), unshared.end(), [&](const UnsharedField &entry) {
        return fieldId == QLatin1String(entry.fieldId) && calculator.id == QLatin1String(entry.calculatorId);
    });
}

bool isChoice(FieldType type)
{
    return type == FieldType::select || type == FieldType::select3;
}

} // namespace

std::optional<Value> sharedFieldValue(const Calculator &source, const Calculator &target, const QString &fieldId,
                                      const Value &value)
{
    const CalculatorField *from = source.field(fieldId);
    const CalculatorField *to = target.field(fieldId);
    if (!from || !to || from->type != to->type)
        return std::nullopt;
    if (keepsFieldToItself(source, fieldId) || keepsFieldToItself(target, fieldId))
        return std::nullopt;
    if (isChoice(to->type) && !value.isNull()) {
        const qsizetype index = to->optionIndexOf(value);
        if (index < 0)
            return std::nullopt;
        return to->optionAt(index);
    }
    return value;
}

// ---- the synchronisation -------------------------------------------------------------------

CombinedValues syncCombinedAssessmentValues(const QList<const Calculator *> &calculators,
                                            const CombinedValues &current, const ValuesMap &newValues,
                                            const QString &sourceId)
{
    const auto sourceIt = std::find_if(calculators.begin(), calculators.end(),
                                       [&](const Calculator *calculator) { return calculator->id == sourceId; });
    if (sourceIt == calculators.end())
        return current;
    const Calculator &source = **sourceIt;

    const ValuesMap previous = current.value(sourceId);
    QSet<QString> sourceFields;
    for (const CalculatorField &field : source.fields)
        sourceFields.insert(field.id);

    CombinedValues result = current;
    result.insert(sourceId, newValues);

    for (const Calculator *target : calculators) {
        if (target->id == sourceId)
            continue;
        ValuesMap copy = result.value(target->id);
        bool changed = false;
        for (const CalculatorField &field : target->fields) {
            if (!sourceFields.contains(field.id))
                continue;
            if (newValues.contains(field.id)) {
                const std::optional<Value> shared = sharedFieldValue(source, *target, field.id, newValues[field.id]);
                if (shared && (!copy.contains(field.id) || !(copy[field.id] == *shared))) {
                    copy.insert(field.id, *shared);
                    changed = true;
                }
            } else if (previous.contains(field.id) && copy.contains(field.id)
                       && sharedFieldValue(source, *target, field.id, previous[field.id])) {
                copy.remove(field.id);
                changed = true;
            }
        }
        if (changed)
            result.insert(target->id, copy);
    }
    return result;
}

} // namespace clinova
