#pragma once
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace clinova {

// The language-model providers the chat can call directly, stored by name.
enum class AiProviderKind {
    openAiCompatible,
    gemini,
    anthropic,
    openRouter
};

// "openAiCompatible", "gemini", "anthropic", "openRouter".
QString aiProviderKindName(AiProviderKind kind);
// The kind of exactly that name; none otherwise.
std::optional<AiProviderKind> aiProviderKindFromName(const QString &name);
// "OpenAI", "Google Gemini", "Anthropic Claude", "OpenRouter".
QString aiProviderDisplayName(AiProviderKind kind);
QString aiProviderDefaultModel(AiProviderKind kind);
// The provider's public HTTPS API root with its versioned path.
QString aiProviderDefaultBaseUrl(AiProviderKind kind);

// The user's provider choice, read from the preferences entry "ai.provider_config".
struct AiProviderConfig
{
    AiProviderKind kind = AiProviderKind::openAiCompatible;
    QString baseUrl{}; // a custom API root, as stored; "" for none
    QString model{}; // a custom model name, as stored; "" for none

    // {"kind", "baseUrl" (trimmed, only when not blank), "model" (likewise)}.
    nlohmann::ordered_json toJson() const;
    // None unless "kind" names a kind exactly and "baseUrl" and "model" are strings or absent.
    static std::optional<AiProviderConfig> fromJson(const nlohmann::ordered_json &json);

    // The trimmed base URL without trailing slashes; the kind's default root when that is empty.
    QString effectiveBaseUrl() const;
    // The trimmed model; the kind's default model when that is empty.
    QString effectiveModel() const;
    // The effective base URL has a host and no user information, query or fragment, and its
    // scheme is https, or http for the loopback hosts "localhost", "127.0.0.1" and "::1".
    bool hasUsableBaseUrl() const;
    // The name the consent dialog shows: the authority (host and port, never the user
    // information) of a custom root whose authority differs from the default's, else the kind's
    // display name.
    QString destinationName() const;

    friend bool operator==(const AiProviderConfig &, const AiProviderConfig &) = default;
};

// The client credential the proxy transport presents.
struct AiClientCredential
{
    QString id; // 15 lower-case ASCII letters or digits
    QString secret; // 48 ASCII letters or digits

    // Both texts trimmed (none counts as ""); none unless they have the forms above.
    static std::optional<AiClientCredential> tryParse(const std::optional<QString> &id,
                                                      const std::optional<QString> &secret);
};

} // namespace clinova
