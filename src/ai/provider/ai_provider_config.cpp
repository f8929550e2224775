/*
 * Maps provider kinds to their names and defaults, and derives the effective root and model from a
 * stored choice. The name and default lookups share one table. Parsing keeps the texts as stored;
 * trimming and defaults come in with effectiveBaseUrl and effectiveModel, and both the URL check
 * and the displayed destination work on the effective root, not on the raw field. Credential
 * parsing stands apart and checks only the form of the two texts.
 */
#include "ai/provider/ai_provider_config.h"

#include "ai/models/ai_json.h"

#include <QRegularExpression>
#include <QUrl>

#include <array>

namespace clinova {

namespace {
struct KindRow
{
    AiProviderKind kind;
    const char *name;
    const char *displayName;
    const char *defaultModel;
    const char *defaultBaseUrl;
};

// The rows must stand in the order of the AiProviderKind enumerators, because row() uses the enum
// value as the index. A kind added in the middle of the enum needs its row at the same place here.
constexpr std::array<KindRow, 4> kKinds = {{
    {AiProviderKind::openAiCompatible, "openAiCompatible", "OpenAI", "gpt-4o-mini", "https://api.openai.com/v1"},
    {AiProviderKind::gemini, "gemini", "Google Gemini", "gemini-3.7-flash",
     "https://generativelanguage.googleapis.com/v1beta"},
    {AiProviderKind::anthropic, "anthropic", "Anthropic Claude", "claude-3-5-haiku-latest",
     "https://api.anthropic.com/v1"},
    {AiProviderKind::openRouter, "openRouter", "OpenRouter", "minimax/minimax-m3", "https://openrouter.ai/api/v1"},
}};

const KindRow &row(AiProviderKind kind)
{
    return kKinds[std::size_t(kind)];
}

// The authority as written: user information, host and port.
QString authorityOf(const QUrl &url)
{
    return url.authority(QUrl::FullyEncoded);
}

// A string member or absent; none for a member of another type.
bool optionalString(const nlohmann::ordered_json &json, std::string_view key, QString *out)
{
    // Absence is success with "", which lets fromJson tell a missing member from one of the wrong
    // type, such as a number.
    const nlohmann::ordered_json *value = aijson::member(json, key);
    if (!value) {
        *out = QString(QLatin1String(""));
        return true;
    }
    if (!value->is_string())
        return false;
    *out = aijson::toQString(*value);
    return true;
}
} // namespace

QString aiProviderKindName(AiProviderKind kind)
{
    return QString::fromLatin1(row(kind).name);
}
QString aiProviderDisplayName(AiProviderKind kind)
{
    return QString::fromLatin1(row(kind).displayName);
}
QString aiProviderDefaultModel(AiProviderKind kind)
{
    return QString::fromLatin1(row(kind).defaultModel);
}
QString aiProviderDefaultBaseUrl(AiProviderKind kind)
{
    return QString::fromLatin1(row(kind).defaultBaseUrl);
}

std::optional<AiProviderKind> aiProviderKindFromName(const QString &name)
{
    for (const KindRow &kind : kKinds) {
        if (name == QLatin1String(kind.name))
            return kind.kind;
    }
    return std::nullopt;
}

nlohmann::ordered_json AiProviderConfig::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["kind"] = aijson::text(aiProviderKindName(kind));
    // Blank fields are left out, and fromJson reads an absent member as "". A configuration with a
    // base URL of spaces therefore comes back with an empty one and no longer compares equal.
    if (!baseUrl.trimmed().isEmpty())
        json["baseUrl"] = aijson::text(baseUrl.trimmed());
    if (!model.trimmed().isEmpty())
        json["model"] = aijson::text(model.trimmed());
    return json;
}

std::optional<AiProviderConfig> AiProviderConfig::fromJson(const nlohmann::ordered_json &json)
{
    const std::optional<QString> name = aijson::stringMember(json, "kind");
    const std::optional<AiProviderKind> kind = name ? aiProviderKindFromName(*name) : std::nullopt;
    AiProviderConfig config;
    // An unknown kind or one badly typed field rejects the whole configuration, so a partly filled
    // `config` never gets out.
    if (!kind || !optionalString(json, "baseUrl", &config.baseUrl) || !optionalString(json, "model", &config.model))
        return std::nullopt;
    config.kind = *kind;
    return config;
}

QString AiProviderConfig::effectiveBaseUrl() const
{
    QString url = baseUrl.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url.isEmpty() ? aiProviderDefaultBaseUrl(kind) : url;
}

QString AiProviderConfig::effectiveModel() const
{
    const QString trimmed = model.trimmed();
    return trimmed.isEmpty() ? aiProviderDefaultModel(kind) : trimmed;
}

bool AiProviderConfig::hasUsableBaseUrl() const
{
    // Strict parsing makes a malformed root invalid, where the tolerant mode would try to repair
    // it.
    const QUrl url(effectiveBaseUrl(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    static const QStringList kLoopback = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                          QStringLiteral("::1")};
    return scheme == QLatin1String("http") && kLoopback.contains(url.host());
}

QString AiProviderConfig::destinationName() const
{
    const QUrl url(effectiveBaseUrl(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()) {
        const QUrl defaultUrl(aiProviderDefaultBaseUrl(kind));
        if (authorityOf(url) != authorityOf(defaultUrl)) {
            // Shown without the user information, which may hold a password.
            QUrl shown = url;
            shown.setUserInfo(QString());
            return authorityOf(shown);
        }
    }
    return aiProviderDisplayName(kind);
}

std::optional<AiClientCredential> AiClientCredential::tryParse(const std::optional<QString> &id,
                                                               const std::optional<QString> &secret)
{
    // The anchors make each pattern cover the whole text, so a longer text that merely contains a
    // fitting run is refused.
    static const QRegularExpression kId(QStringLiteral("\\A[a-z0-9]{15}\\z"));
    static const QRegularExpression kSecret(QStringLiteral("\\A[A-Za-z0-9]{48}\\z"));
    const QString trimmedId = id.value_or(QString()).trimmed();
    const QString trimmedSecret = secret.value_or(QString()).trimmed();
    if (!kId.match(trimmedId).hasMatch() || !kSecret.match(trimmedSecret).hasMatch())
        return std::nullopt;
    return AiClientCredential{trimmedId, trimmedSecret};
}

} // namespace clinova
