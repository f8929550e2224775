#pragma once
// Sharing entered values between the calculators of one combined assessment.
#include "calculators/calculator.h"
#include "base/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace clinova {

// Calculator id -> that calculator's values map, in insertion order; setting an id that is
// already there keeps its place.
class CombinedValues
{
public:
    using Entry = std::pair<QString, ValuesMap>;
    using const_iterator = std::vector<Entry>::const_iterator;

    CombinedValues() = default;
    CombinedValues(std::initializer_list<Entry> entries);

    // The values of that calculator; the empty map when it has no entry.
    const ValuesMap &value(QAnyStringView calculatorId) const;
    bool contains(QAnyStringView calculatorId) const;
    void insert(const QString &calculatorId, ValuesMap values);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    QStringList keys() const;
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // Same ids in the same order with equal maps.
    friend bool operator==(const CombinedValues &a, const CombinedValues &b) { return a.m_entries == b.m_entries; }

private:
    const Entry *find(QAnyStringView calculatorId) const;

    std::vector<Entry> m_entries;
};

// Field ids that recur across calculators but mean something else in one of them (a different
// threshold, definition or drug). A calculator listed under an id neither gives nor takes that
// field's value.
struct UnsharedField
{
    const char *fieldId;
    const char *calculatorId;
};
const std::vector<UnsharedField> &unsharedFields();

// What `target` stores for `value` entered under `fieldId` in `source`, or nullopt when the value
// must not cross. It crosses only when both calculators have the field with the same type,
// neither keeps that id to itself (unsharedFields), and, for select and select3 fields, the value
// is null or equals one of the target's options; the target then gets its own option (an
// integer option 1 for an entered real 1.0).
std::optional<Value> sharedFieldValue(const Calculator &source, const Calculator &target, const QString &fieldId,
                                      const Value &value);

// The values map of a combined assessment after calculator `sourceId` handed in `newValues`:
// its entry becomes a copy of `newValues`, and every other calculator of `calculators` that asks
// a field of the source receives each value that may cross (sharedFieldValue): set when the new
// values hold the id (null included) and it differs from what the target holds; removed when the
// source's previous values held it, the new ones do not, and the previous value could have
// crossed. A calculator whose values do not change keeps its entry as it was (none is created).
// With no calculator `sourceId` in the list, `current` comes back unchanged.
CombinedValues syncCombinedAssessmentValues(const QList<const Calculator *> &calculators,
                                            const CombinedValues &current, const ValuesMap &newValues,
                                            const QString &sourceId);

} // namespace clinova
