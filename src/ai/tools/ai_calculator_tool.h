#pragma once
#include "base/value.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// The kind of value a tool field expects; the names are those of the calculator's field types.
enum class AiCalculatorFieldType {
    number,
    select,
    select3,
    checkbox,
    date
};

// "number", "select", "select3", "checkbox", "date".
QString aiCalculatorFieldTypeName(AiCalculatorFieldType type);

// One allowed value of a select field.
struct AiCalculatorOptionSchema
{
    Value value{}; // a text, a bool or a finite number, exactly as the calculator defines it
    QString label{}; // in the request language, markup removed

    // {"value", "label"}.
    nlohmann::ordered_json toJson() const;
};

// The unit of a number field while another field holds one of its options: the HbA1c
// conversion's value is a percentage in one direction and a mean glucose in mg/dL in the other.
struct AiOptionUnit
{
    QString fieldId{}; // the choice field
    Value option{};    // the option that calls for this unit
    QString unit{};

    friend bool operator==(const AiOptionUnit &, const AiOptionUnit &) = default;
};

// The schema of one input of a tool.
struct AiCalculatorFieldSchema
{
    QString id{};
    QString label{}; // in the request language, markup removed
    AiCalculatorFieldType type = AiCalculatorFieldType::number;
    bool required = false;
    std::optional<double> min{};
    std::optional<double> max{};
    std::optional<double> step{};
    std::optional<QString> unit{}; // read from the label; none where it follows a choice
    QList<AiCalculatorOptionSchema> options{}; // select and select3 only
    std::optional<QString> exclusiveGroup{};
    // Where the unit follows another field's choice (whose label names every unit, "HbA1c (%) or
    // mean glucose (mg/dL)"): the unit of each option. Not sent to the model; the label says it.
    QList<AiOptionUnit> unitsByOption{};

    // The unit as `values` stand: that of the first entry of unitsByOption whose field holds its
    // option (none while no such choice is made), else `unit`.
    std::optional<QString> unitFor(const ValuesMap &values) const;

    // "id", "label", "type", "required", then "min", "max", "step", "unit", "options" and
    // "exclusiveGroup" only when set (a unit and the options only when non-empty).
    nlohmann::ordered_json toJson() const;
};

// One calculator offered to the model.
struct AiCalculatorTool
{
    QString id{};
    QString title{}; // plain title in the request language
    QString description{}; // plain description in the request language
    QString route{}; // "/calc/<id>"
    QList<AiCalculatorFieldSchema> fields{}; // in the calculator's field order

    // {"id", "title", "description", "route", "fields"}.
    nlohmann::ordered_json toJson() const;
};

} // namespace clinova
