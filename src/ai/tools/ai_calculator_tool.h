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
    std::optional<QString> unit{}; // read from the label
    QList<AiCalculatorOptionSchema> options{}; // select and select3 only
    std::optional<QString> exclusiveGroup{};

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
