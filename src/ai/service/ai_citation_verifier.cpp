/*
 * Matches each citation of a reply to a sent source by type and id, then looks for its quote in
 * that source's passages. Citations that name no sent source or carry no quote fall out first; the
 * rest are kept, with the page's sentences if the quote is found and the model's words if not. One
 * set of keys, filled with quotes and shown texts alike, keeps repeats out across the whole reply.
 */
#include "ai/service/ai_citation_verifier.h"

#include "ai/models/ai_json.h"
#include "ai/service/ai_citation_sentences.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace clinova {

namespace {

QString sourceKey(AiSourceType type, const QString &id)
{
    // The type is part of the key, so equal ids of two types stay apart.
    return aiSourceTypeWire(type) + QLatin1Char(':') + id;
}

// The whole sentences that hold the quote (ai_citation_sentences.h), when it holds a letter and
// stands in a passage of the source.
std::optional<QString> sentencesHolding(const QString &quote, const CitationSource &source)
{
    const CitationText folded = foldCitationText(quote);
    // A quote that folds to no words fails here too, as any_of is false on an empty list.
    const bool letter = std::any_of(folded.begin(), folded.end(), [](const CitationWord &w) {
        return std::any_of(w.folded.begin(), w.folded.end(), [](QChar c) { return c.isLetter(); });
    });
    if (!letter)
        return std::nullopt;
    QList<CitationPlace> places;
    for (qsizetype p = 0; p < source.passages.size(); ++p) {
        // Each match keeps its passage's index, since its position counts within that passage
        // alone.
        for (const CitationMatch &match : findCitationText(source.passages[p].words, folded))
            places.append(CitationPlace{p, match});
    }
    return shownCitationSentences(source, places);
}

} // namespace

QList<AiCitation> AiCitationVerifier::verify(const QList<nlohmann::ordered_json> &citations,
                                             const QList<AiSource> &sources) const
{
    QHash<QString, const AiSource *> byKey;
    for (const AiSource &source : sources)
        byKey.insert(sourceKey(source.type, source.id), &source);
    // Keyed by address, which holds because `sources` is not changed during the call.
    QHash<const AiSource *, CitationSource> read; // each source read once
    QList<AiCitation> verified;
    QSet<QString> seen;
    for (const nlohmann::ordered_json &raw : citations) {
        // Counts kept citations, unverified ones included; dropped ones take no slot.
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
        const QString quoteKey = sourceKey(*type, id) + QLatin1Char('|') + quote;
        if (seen.contains(quoteKey))
            continue;
        seen.insert(quoteKey);

        auto citationSource = read.find(source);
        if (citationSource == read.end())
            citationSource = read.insert(source, CitationSource::read(*source));
        // None also when the quote begins in too many sentences.
        const std::optional<QString> sentences = sentencesHolding(quote, *citationSource);
        // Two quotes that show the same sentences are one citation.
        const QString shownKey = sourceKey(*type, id) + QLatin1Char('|') + sentences.value_or(quote);
        // The quote's own key is already in the set, so without the first test a quote shown
        // unchanged would drop itself. A fragment followed by its full sentence gives one
        // citation.
        if (shownKey != quoteKey && seen.contains(shownKey))
            continue;
        seen.insert(shownKey);
        verified.append(AiCitation{.id = id,
                                   .type = *type,
                                   .title = source->title,
                                   .quote = sentences.value_or(quote),
                                   .verified = sentences.has_value()});
    }
    return verified;
}

} // namespace clinova
