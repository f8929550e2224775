#pragma once
#include "base/typed_number.h"
#include "base/value.h"

#include <QList>
#include <QString>
#include <optional>

namespace clinova {

// The kind of a calculator input. The names ("number", "select", ...) are used as they stand.
enum class FieldType { number, select, select3, checkbox, date };

QString fieldTypeName(FieldType type);
std::optional<FieldType> fieldTypeFromName(QStringView name);

// Limits that stand in for a number field's own while another field of the same calculator holds
// a given option: the HbA1c conversion's value is a percentage in one direction and a mean
// glucose in mg/dL in the other.
struct OptionLimits
{
    QString fieldId; // the choice field
    Value option;    // the option that calls for these limits
    double min = 0;
    double max = 0;

    friend bool operator==(const OptionLimits &, const OptionLimits &) = default;
};

// One input of a calculator. Build it with the helpers below rather than by hand.
struct CalculatorField
{
    QString id{};                        // key of the value in the values map
    FieldType type = FieldType::number;
    bool required = false;             // the compute function needs it (the form does not enforce it)
    std::optional<double> min{};         // number fields: range hint of the form
    std::optional<double> max{};
    std::optional<double> step{};        // number fields: input step (decimals of the hint)
    std::optional<QList<Value>> options{}; // select/select3: option values in display order
    std::optional<double> points{};      // checkbox: weight shown beside the switch (display only)
    std::optional<QString> exclusiveGroup{}; // checkbox: ticking one member clears the others
    QList<OptionLimits> limitsByOption{};  // number fields: limits that follow another field (withLimitsFor)

    // Options cross into QML by index: the form shows option i and stores optionAt(i).
    qsizetype optionCount() const { return options ? options->size() : 0; }
    Value optionAt(qsizetype index) const; // absent when out of range
    qsizetype optionIndexOf(const Value &value) const; // -1 when not an option

    friend bool operator==(const CalculatorField &, const CalculatorField &) = default;
};

// The rule by which a number field reads a typed text, from its minimum and maximum
// (fieldRangeFor): a dose of 0.1 - 10000 also refuses "1.000" and "1,500" in English, a weight of
// 1 - 300 only the language's thousands.
FieldRange typedNumberRange(const CalculatorField &field);

// The field with the limits `values` call for: the minimum and maximum of the first entry of
// limitsByOption whose field holds its option, else the field's own. Every check of an entry
// (the form's hint, range and message, what reaches the compute function) reads this one.
CalculatorField withLimitsFor(const CalculatorField &field, const ValuesMap &values);

// numberField("weight", true, 1, 300, 0.1); numberField("age", true) (no range hints)
CalculatorField numberField(const QString &id, bool required, std::optional<double> min = std::nullopt,
                            std::optional<double> max = std::nullopt, std::optional<double> step = std::nullopt);
// selectField("sex", true, {"male", "female"}); selectField("q1", true, {0, 1, 2, 3})
CalculatorField selectField(const QString &id, bool required, QList<Value> options);
// A row of choice chips; tapping the chosen chip again stores null.
CalculatorField select3Field(const QString &id, bool required, QList<Value> options);
// checkbox("chf", 1); checkbox("age75", 2, "cha2ds2va_age"); not required
CalculatorField checkbox(const QString &id, std::optional<double> points = std::nullopt,
                         std::optional<QString> exclusiveGroup = std::nullopt);
// The same for the few calculators whose checkboxes are required items.
CalculatorField requiredCheckbox(const QString &id, std::optional<double> points = std::nullopt,
                                 std::optional<QString> exclusiveGroup = std::nullopt);
// A date picked between 1 January 1900 and today, stored as "yyyy-MM-dd".
CalculatorField dateField(const QString &id, bool required);

} // namespace clinova
