#pragma once
#include <QString>

#include <optional>
#include <stdexcept>

namespace clinova {

// The expected failures of a chat turn. `code` is snake_case ("timeout", "unauthorized", ...); the
// screen shows "ai.chatError.<code>". `detail` describes a provider's failure where there is one,
// with the API key and the proxy secret masked; it never carries either.
class AiChatException : public std::runtime_error
{
public:
    static constexpr const char *missingKey = "missing_key";
    static constexpr const char *badBaseUrl = "bad_base_url";
    static constexpr const char *timeout = "timeout";
    static constexpr const char *network = "network";
    static constexpr const char *unauthorized = "unauthorized";
    static constexpr const char *noCredit = "no_credit";
    static constexpr const char *rateLimited = "rate_limited";
    static constexpr const char *providerBusy = "provider_busy";
    static constexpr const char *providerError = "provider_error";
    static constexpr const char *unparsableReply = "unparsable_reply";
    static constexpr const char *notEntitled = "not_entitled";
    static constexpr const char *proxyUnavailable = "proxy_unavailable";
    static constexpr const char *invalidCalculationProposal = "invalid_calculation_proposal";

    explicit AiChatException(QString code, std::optional<QString> detail = std::nullopt)
        : std::runtime_error(textOf(code, detail).toStdString()),
          m_code(std::move(code)),
          m_detail(std::move(detail))
    {}

    const QString &code() const { return m_code; }
    const std::optional<QString> &detail() const { return m_detail; }
    // "AiChatException(<code>)" or "AiChatException(<code>: <detail>)".
    QString text() const { return textOf(m_code, m_detail); }

private:
    static QString textOf(const QString &code, const std::optional<QString> &detail)
    {
        return QStringLiteral("AiChatException(") + code + (detail ? QStringLiteral(": ") + *detail : QString())
            + QLatin1Char(')');
    }

    QString m_code;
    std::optional<QString> m_detail;
};

} // namespace clinova
