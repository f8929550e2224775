#pragma once
#include <QString>

#include <optional>
#include <stdexcept>

namespace clinova {

// Why a confirmed calculation could not run. `code` is one of the codes below; the screen shows
// "ai.chatError.<code>". `field` names the offending input where there is one.
class AiCalculationException : public std::runtime_error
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
        : std::runtime_error(textOf(code, field).toStdString()),
          m_code(std::move(code)),
          m_field(std::move(field))
    {}

    const QString &code() const { return m_code; }
    const std::optional<QString> &field() const { return m_field; }
    // "AiCalculationException(<code>)" or "AiCalculationException(<code>, field: <field>)".
    QString text() const { return textOf(m_code, m_field); }

private:
    static QString textOf(const QString &code, const std::optional<QString> &field)
    {
        return QStringLiteral("AiCalculationException(") + code
            + (field ? QStringLiteral(", field: ") + *field : QString()) + QLatin1Char(')');
    }

    QString m_code;
    std::optional<QString> m_field;
};

} // namespace clinova
