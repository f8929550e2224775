#pragma once
#include "ai/models/ai_chat_context.h"
#include "ai/tools/ai_calculation_proposal.h"
#include "ai/tools/ai_calculator_registry.h"

namespace clinova {

// Runs a calculation that the user confirmed: checks the proposed inputs once more against the
// calculator's fields, calls the calculator's own compute function (the one its page calls) and
// describes the run as a calculation snapshot. The model never computes a value.
class AiCalculatorRunner
{
public:
    explicit AiCalculatorRunner(AiCalculatorRegistry registry) : m_registry(std::move(registry)) {}

    // Throws AiCalculationException: "unknown_calculator", an input's code with its field
    // ("unknown_input", "invalid_type", "out_of_range", "invalid_option", "mutually_exclusive",
    // "missing_required"), or "calculation_failed" when the compute function throws or gives no
    // value ("" or "—"). The snapshot's one output is the result's value as the calculator prints
    // it ("<25" kg/m², not the number behind that line). `createdAt` is the current local time.
    AiCalculationSnapshot run(const AiCalculationProposal &proposal, const QString &appVersion,
                              const QString &catalogVersion, const QString &lang) const;

    // The values the compute function receives: every input checked against its field, in field
    // order; a checkbox left out is false, other fields left out stay absent. Throws as `run`.
    static ValuesMap validate(const Calculator &calculator, const ValuesMap &inputs);

    // "yyyy-mm-dd" naming a real calendar day, written with exactly those digits.
    static bool isIsoDate(const QString &text);

private:
    AiCalculatorRegistry m_registry;
};

} // namespace clinova
