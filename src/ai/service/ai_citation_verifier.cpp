#include "ai/service/ai_citation_verifier.h"

#include "ai/models/ai_json.h"
#include "text/search_normalize.h"

#include <QHash>
#include <QSet>

namespace clinova {

namespace {

QString sourceKey(AiSourceType type, const QString &id)
{
    return aiSourceTypeWire(type) + QLatin1Char(':') + id;
}

} // namespace

QList<AiCitation> AiCitationVerifier::verify(const QList<nlohmann::ordered_json> &citations,
                                             const QList<AiSource> &sources) const
{
    QHash<QString, const AiSource *> byKey;
    for (const AiSource &source : sources)
        byKey.insert(sourceKey(source.type, source.id), &source);
    QHash<const AiSource *, QString> normalizedTexts; // each source's sections, normalised once

    QList<AiCitation> verified;
    QSet<QString> seen;
    for (const nlohmann::ordered_json &raw : citations) {
        if (verified.size() >= kMaxCitations)
            break;
        const std::optional<QString> wire = aijson::stringMember(raw, "type");
        std::optional<AiSourceType> type;
        if (wire)
            type = aiSourceTypeFromWire(*wire);
        const std::optional<QString> rawId = aijson::stringMember(raw, "id");
        if (!type || !rawId || rawId->trimmed().isEmpty())
            continue;
        const QString id = rawId->trimmed();
        const AiSource *source = byKey.value(sourceKey(*type, id));
        if (!source)
            continue;
        const std::optional<QString> rawQuote = aijson::stringMember(raw, "quote");
        if (!rawQuote || rawQuote->trimmed().isEmpty())
            continue;
        const QString quote = rawQuote->trimmed();
        const QString key = sourceKey(*type, id) + QLatin1Char('|') + quote;
        if (seen.contains(key))
            continue;
        seen.insert(key);

        auto text = normalizedTexts.find(source);
        if (text == normalizedTexts.end()) {
            QStringList parts;
            for (const AiSourceSection &section : source->sections)
                parts.append(section.text);
            text = normalizedTexts.insert(source, normalizeSearchText(parts.join(QLatin1Char('\n'))));
        }
        const QString needle = normalizeSearchText(quote);
        verified.append(AiCitation{.id = id,
                                   .type = *type,
                                   .title = source->title,
                                   .quote = quote,
                                   .verified = !needle.isEmpty() && text->contains(needle)});
    }
    return verified;
}

} // namespace clinova
