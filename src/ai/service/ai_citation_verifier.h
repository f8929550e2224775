#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/models/ai_source.h"

#include <QList>

#include <nlohmann/json.hpp>

namespace clinova {

// Turns the citation objects of a model reply into citations of the sources that were sent. A
// citation of a source that was not sent, or without a quote, is dropped; one whose quote is not
// found in its source (compared as normalised search text) stays, marked as not verified.
class AiCitationVerifier
{
public:
    static constexpr qsizetype kMaxCitations = 12;

    // At most 12 citations, in reply order, each source and quote once. Never fails.
    QList<AiCitation> verify(const QList<nlohmann::ordered_json> &citations, const QList<AiSource> &sources) const;
};

} // namespace clinova
