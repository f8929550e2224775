#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/models/ai_source.h"

#include <QList>

#include <nlohmann/json.hpp>

namespace clinova {

// Turns the citation objects of a model reply into citations of the sources that were sent. A
// citation of a source that was not sent, or without a quote, is dropped. A quote is verified only
// when it holds a word with a letter (a number or a sign alone cites nothing) and stands inside one
// passage of its source, one piece of text that stands whole in the page: not across a gap mark
// (AiSourceSection::kGapMark), not across two sections. Quote and passage are compared in the
// verifier's own folding (ai_citation_folding.h: only what is known to be meaningless folds; every
// sign, exponent, digit and mark stays, and a unit keeps its case) and as whole words, so "5 mg" is
// found neither in "15 mg", "2.5 mg" nor "−5 mg", "> 5 mg" not in "< 5 mg" and "≠ 5" not in "> 5".
// Neither end of the quote may lie inside a quantity of the passage (ai_citation_quantities.h), so
// "500 mg" is not found in "1 500 mg", "15 mg" not in "15 mg/kg", "Kinder: 10" not in "Kinder:
// 10-15 mg/kg"; the whole quantity is. A quote not found stays, marked as not verified.
class AiCitationVerifier
{
public:
    static constexpr qsizetype kMaxCitations = 12;

    // At most 12 citations, in reply order, each source and quote once. Never fails.
    QList<AiCitation> verify(const QList<nlohmann::ordered_json> &citations, const QList<AiSource> &sources) const;
};

} // namespace clinova
