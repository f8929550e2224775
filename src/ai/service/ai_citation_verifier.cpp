#include "ai/service/ai_citation_verifier.h"

#include "ai/models/ai_json.h"
#include "ai/service/ai_citation_folding.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace clinova {

namespace {

QString sourceKey(AiSourceType type, const QString &id)
{
    return aiSourceTypeWire(type) + QLatin1Char(':') + id;
}

// The passages of a source, each folded: every section text split at its gap marks (before
// folding, which would turn a mark into a mere space).
QList<CitationText> foldedPassages(const AiSource &source)
{
    QList<CitationText> passages;
    for (const AiSourceSection &section : source.sections) {
        for (const QStringView passage : QStringView(section.text).split(AiSourceSection::kGapMark)) {
            CitationText folded = foldCitationText(passage);
            if (!folded.isEmpty())
                passages.append(std::move(folded));
        }
    }
    return passages;
}

// Whether the folded quote holds a letter and stands inside one passage.
bool inOnePassage(const QString &quote, const QList<CitationText> &passages)
{
    const CitationText folded = foldCitationText(quote);
    const bool letter = std::any_of(folded.begin(), folded.end(), [](const CitationWord &w) {
        return std::any_of(w.folded.begin(), w.folded.end(), [](QChar c) { return c.isLetter(); });
    });
    return letter && std::any_of(passages.begin(), passages.end(), [&folded](const CitationText &passage) {
               return citationTextHolds(passage, folded);
           });
}

} // namespace

QList<AiCitation> AiCitationVerifier::verify(const QList<nlohmann::ordered_json> &citations,
                                             const QList<AiSource> &sources) const
{
    QHash<QString, const AiSource *> byKey;
    for (const AiSource &source : sources)
        byKey.insert(sourceKey(source.type, source.id), &source);
    QHash<const AiSource *, QList<CitationText>> passagesOf; // each source's passages, normalised once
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

        auto passages = passagesOf.find(source);
        if (passages == passagesOf.end())
            passages = passagesOf.insert(source, foldedPassages(*source));
        verified.append(AiCitation{.id = id,
                                   .type = *type,
                                   .title = source->title,
                                   .quote = quote,
                                   .verified = inOnePassage(quote, *passages)});
    }
    return verified;
}

} // namespace clinova
