#pragma once
#include "ai/models/ai_coded_exception.h"

namespace clinova {

// Why a confirmed calculation could not run. `code` is one of the codes below; the screen shows
// "ai.chatError.<code>". `field` names the offending input where there is one. Text form:
// "AiCalculationException(<code>)" or "AiCalculationException(<code>, field: <field>)".
class AiCalculationException : public AiCodedException
{
public:
    static constexpr const char *unknownCalculator = "unknown_calculator";
    static constexpr const char *unknownInput = "unknown_input";
    static constexpr const char *invalidType = "invalid_type";
    static constexpr const char *outOfRange = "out_of_range";
    static constexpr const char *invalidOption = "invalid_option";
    static constexpr const char *mutuallyExclusive = "mutually_exclusive";
    static constexpr const char *missingRequired = "missing_required";
    static constexpr const char *calculationFailed = "calculation_failed";

    explicit AiCalculationException(QString code, std::optional<QString> field = std::nullopt)
        : AiCodedException("AiCalculationException", std::move(code), field, ", field: "),
          m_field(std::move(field))
    {}

    const std::optional<QString> &field() const { return m_field; }

private:
    std::optional<QString> m_field;
};

} // namespace clinova
