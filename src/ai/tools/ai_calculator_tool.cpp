/*
 * Writes a calculator's description as JSON, the tool calling its fields and each field its
 * options. Bounds, units, options and groups that a field lacks are left out rather than written
 * as null. It also picks the unit that a field has under given values, which the runner shows
 * beside each input.
 */
#include "ai/tools/ai_calculator_tool.h"

#include "ai/models/ai_json.h"

#include <cmath>

namespace clinova {

using aijson::Json;

namespace {
// A bound or step: a whole number as an integer (1, not 1.0), any other as a real.
Json number(double value)
{
    // Below this limit a double holds each whole number exactly and the cast fits 64 bits. So
    // 300.0 is written as 300, while 0.5, larger numbers and infinity stay reals.
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (std::trunc(value) == value && std::fabs(value) < kExactIntegers)
        return Json(std::int64_t(value));
    return Json(value);
}

void putNumber(Json &json, const char *key, const std::optional<double> &value)
{
    // A missing bound leaves no key, so that it cannot be read as a bound of 0.
    if (value)
        json[key] = number(*value);
}
} // namespace

QString aiCalculatorFieldTypeName(AiCalculatorFieldType type)
{
    switch (type) {
    case AiCalculatorFieldType::number:
        return QStringLiteral("number");
    case AiCalculatorFieldType::select:
        return QStringLiteral("select");
    case AiCalculatorFieldType::select3:
        return QStringLiteral("select3");
    case AiCalculatorFieldType::checkbox:
        return QStringLiteral("checkbox");
    case AiCalculatorFieldType::date:
        return QStringLiteral("date");
    }
    // A value that matches no case gives an empty name.
    return {};
}

Json AiCalculatorOptionSchema::toJson() const
{
    Json json = Json::object();
    json["value"] = value.toJson();
    json["label"] = aijson::text(label);
    return json;
}

std::optional<QString> AiCalculatorFieldSchema::unitFor(const ValuesMap &values) const
{
    if (unitsByOption.isEmpty())
        return unit;
    // The first entry that fits decides: for the "rumack_matthew" level, "unit" at "umol_l" passes
    // over the first entry and takes the second one's unit. When no entry fits, the field has no
    // unit rather than a guessed one.
    for (const AiOptionUnit &entry : unitsByOption) {
        if (values.value(entry.fieldId) == entry.option)
            return entry.unit;
    }
    return std::nullopt;
}

Json AiCalculatorFieldSchema::toJson() const
{
    Json json = Json::object();
    json["id"] = aijson::text(id);
    json["label"] = aijson::text(label);
    json["type"] = aijson::text(aiCalculatorFieldTypeName(type));
    json["required"] = required;
    putNumber(json, "min", min);
    putNumber(json, "max", max);
    putNumber(json, "step", step);
    // An empty unit is treated like none, so a reader that finds the key also finds a text in it.
    if (unit && !unit->isEmpty())
        json["unit"] = aijson::text(*unit);
    // The key appears only with at least one option, so a field without choices shows no empty
    // list.
    if (!options.isEmpty()) {
        Json list = Json::array();
        for (const AiCalculatorOptionSchema &option : options)
            list.push_back(option.toJson());
        json["options"] = std::move(list);
    }
    if (exclusiveGroup)
        json["exclusiveGroup"] = aijson::text(*exclusiveGroup);
    return json;
}

Json AiCalculatorTool::toJson() const
{
    Json json = Json::object();
    json["id"] = aijson::text(id);
    json["title"] = aijson::text(title);
    json["description"] = aijson::text(description);
    json["route"] = aijson::text(route);
    Json list = Json::array();
    for (const AiCalculatorFieldSchema &field : fields)
        list.push_back(field.toJson());
    json["fields"] = std::move(list);
    return json;
}

} // namespace clinova
