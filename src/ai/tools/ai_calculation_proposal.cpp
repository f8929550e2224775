#include "ai/tools/ai_calculation_proposal.h"

#include "ai/models/ai_json.h"

namespace clinova {

using aijson::Json;

Json AiCalculationProposal::toJson() const
{
    Json json = Json::object();
    json["calculatorId"] = aijson::text(calculatorId);
    json["inputs"] = inputs.toJson();
    return json;
}

std::optional<AiCalculationProposal> AiCalculationProposal::fromJson(const Json &json)
{
    const std::optional<QString> calculatorId = aijson::nonBlankString(json, "calculatorId");
    const Json *inputs = aijson::member(json, "inputs");
    if (!calculatorId || !inputs || !inputs->is_object())
        return std::nullopt;
    AiCalculationProposal proposal{*calculatorId, {}};
    for (const auto &[name, value] : inputs->items()) {
        const QString key = QString::fromStdString(name);
        if (key.trimmed().isEmpty() || !aijson::isPrimitive(value))
            return std::nullopt;
        std::optional<Value> read = Value::fromJson(value);
        if (!read)
            return std::nullopt;
        proposal.inputs.insert(key, std::move(*read));
    }
    return proposal;
}

} // namespace clinova
