#pragma once
#include "base/json_tree.h"
#include "base/value.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// The inputs that the model proposes for one offered calculator, awaiting the user's confirmation.
struct AiCalculationProposal
{
    QString calculatorId{}; // trimmed, non-empty
    ValuesMap inputs{}; // field id (untrimmed) -> a text, a bool or a finite number, in proposed order

    // {"calculatorId", "inputs"}.
    nlohmann::ordered_json toJson() const;
    // None unless "calculatorId" is a non-blank string and "inputs" an object whose every key is
    // non-blank and every value a text, a bool or a finite number: there is no partial proposal.
    static std::optional<AiCalculationProposal> fromJson(const nlohmann::ordered_json &json);
    // The same, from the stored chat history read as a tree.
    static std::optional<AiCalculationProposal> fromJson(const JsonTree::Node &json);

    friend bool operator==(const AiCalculationProposal &, const AiCalculationProposal &) = default;
};

} // namespace clinova
