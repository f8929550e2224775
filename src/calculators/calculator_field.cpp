/*
 * Converts field kinds to and from their names, reads select options by index, and builds fields
 * through small helpers that set only the members their kind uses. Range handling takes two steps:
 * `withLimitsFor` picks the limits for the current values, and `typedNumberRange` reads whatever
 * limits the field it receives carries.
 */
#include "calculators/calculator_field.h"

#include <array>

namespace clinova {

namespace {
// Indexed by the numeric value of `FieldType`, so the names must keep the enum's order and a new
// kind needs an entry here, or the lookup would read past the end.
constexpr std::array<const char16_t *, 5> kFieldTypeNames = {u"number", u"select", u"select3", u"checkbox", u"date"};
}

QString fieldTypeName(FieldType type)
{
    return QString::fromUtf16(kFieldTypeNames[static_cast<std::size_t>(type)]);
}

std::optional<FieldType> fieldTypeFromName(QStringView name)
{
    for (std::size_t i = 0; i < kFieldTypeNames.size(); ++i) {
        if (name == QStringView(kFieldTypeNames[i]))
            return static_cast<FieldType>(i);
    }
    return std::nullopt;
}

Value CalculatorField::optionAt(qsizetype index) const
{
    if (!options || index < 0 || index >= options->size())
        return {};
    return options->at(index);
}

qsizetype CalculatorField::optionIndexOf(const Value &value) const
{
    // An absent value means nothing is chosen, so it gives -1 without comparing it with the
    // options.
    if (!options || value.isAbsent())
        return -1;
    for (qsizetype i = 0; i < options->size(); ++i) {
        if (options->at(i) == value)
            return i;
    }
    return -1;
}

FieldRange typedNumberRange(const CalculatorField &field)
{
    // Uses the field's own limits only; where they depend on another field, pass the result of
    // `withLimitsFor`.
    return fieldRangeFor(field.min, field.max);
}

CalculatorField withLimitsFor(const CalculatorField &field, const ValuesMap &values)
{
    for (const OptionLimits &limits : field.limitsByOption) {
        if (values.value(limits.fieldId) == limits.option) {
            // Works on a copy, so the shared definition keeps its limits. Only the minimum and
            // maximum change; the step and the rest carry over.
            CalculatorField limited = field;
            limited.min = limits.min;
            limited.max = limits.max;
            return limited;
        }
    }
    return field;
}

CalculatorField numberField(const QString &id, bool required, std::optional<double> min, std::optional<double> max,
                            std::optional<double> step)
{
    return {.id = id, .type = FieldType::number, .required = required, .min = min, .max = max, .step = step};
}

CalculatorField selectField(const QString &id, bool required, QList<Value> options)
{
    return {.id = id, .type = FieldType::select, .required = required, .options = std::move(options)};
}

CalculatorField select3Field(const QString &id, bool required, QList<Value> options)
{
    return {.id = id, .type = FieldType::select3, .required = required, .options = std::move(options)};
}

CalculatorField checkbox(const QString &id, std::optional<double> points, std::optional<QString> exclusiveGroup)
{
    return {.id = id, .type = FieldType::checkbox, .required = false, .points = points,
            .exclusiveGroup = std::move(exclusiveGroup)};
}

CalculatorField requiredCheckbox(const QString &id, std::optional<double> points, std::optional<QString> exclusiveGroup)
{
    // Built on `checkbox` so the two kinds differ in nothing but the required flag.
    CalculatorField field = checkbox(id, points, std::move(exclusiveGroup));
    field.required = true;
    return field;
}

CalculatorField dateField(const QString &id, bool required)
{
    return {.id = id, .type = FieldType::date, .required = required};
}

} // namespace clinova
