/*
 * Writes a proposal as JSON and reads one back, from a JSON value or from a parsed tree. Both
 * `fromJson` overloads end in one template, so the two sources pass the same checks and only the
 * walk over the members differs. Reading is all or nothing: the first refused input drops the
 * whole proposal.
 */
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

namespace {

template <typename J>
std::optional<AiCalculationProposal> readProposal(const J &json)
{
    const std::optional<QString> calculatorId = aijson::nonBlankString(json, "calculatorId");
    const J *inputs = aijson::member(json, "inputs");
    if (!calculatorId || !inputs || !inputs->is_object())
        return std::nullopt;
    AiCalculationProposal proposal{*calculatorId, {}};
    // The key is trimmed only for the test and stored as written, so " dose" stays a different key
    // from "dose".
    const auto take = [&proposal](const QString &key, const J &value) {
        if (key.trimmed().isEmpty() || !aijson::isPrimitive(value))
            return false;
        std::optional<Value> read = Value::fromJson(value);
        if (!read)
            return false;
        proposal.inputs.insert(key, std::move(*read));
        return true;
    };
    // The two types hand out member names differently: `items()` gives name and value, a tree node
    // carries its own key.
    if constexpr (std::is_same_v<J, Json>) {
        for (const auto &[name, value] : inputs->items()) {
            if (!take(aijson::toQString(Json(name)), value)) // a leading byte order mark kept, as in a tree
                return std::nullopt;
        }
    } else {
        for (const J &value : *inputs) {
            if (!take(value.key().toString(), value))
                return std::nullopt;
        }
    }
    return proposal;
}

} // namespace

std::optional<AiCalculationProposal> AiCalculationProposal::fromJson(const Json &json)
{
    return readProposal(json);
}

std::optional<AiCalculationProposal> AiCalculationProposal::fromJson(const JsonTree::Node &json)
{
    return readProposal(json);
}

} // namespace clinova
