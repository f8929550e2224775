#pragma once
#include "ai/models/ai_coded_exception.h"

namespace clinova {

// The expected failures of a chat turn. `code` is snake_case ("timeout", "unauthorized", ...); the
// screen shows "ai.chatError.<code>". `detail` describes a provider's failure where there is one,
// with the API key and the proxy secret masked; it never carries either. Text form:
// "AiChatException(<code>)" or "AiChatException(<code>: <detail>)".
class AiChatException : public AiCodedException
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
    // The turn's road is not the one the user consented to: the stored provider configuration
    // changed, or no consent has named a road yet.
    static constexpr const char *consentChanged = "consent_changed";

    explicit AiChatException(QString code, std::optional<QString> detail = std::nullopt)
        : AiCodedException("AiChatException", std::move(code), detail, ": "),
          m_detail(std::move(detail))
    {}

    const std::optional<QString> &detail() const { return m_detail; }

private:
    std::optional<QString> m_detail;
};

} // namespace clinova
