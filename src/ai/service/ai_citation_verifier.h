#pragma once
#include "ai/models/ai_chat_message.h"
#include "ai/models/ai_source.h"

#include <QList>

#include <nlohmann/json.hpp>

namespace clinova {

// Turns the citation objects of a model reply into citations of the sources that were sent. A
// citation of a source that was not sent, or without a quote, is dropped. A quote is found when it
// holds a word with a letter (a number or a sign alone cites nothing) and its words stand in a row
// inside one passage of its source, one stretch of text that stands whole in the page: not across a
// gap mark (AiSourceSection::kGapMark), not across two sections. Quote and passage are compared in
// the verifier's own folding (ai_citation_folding.h: only what is known to be meaningless folds;
// every sign, exponent, digit and decimal mark stays, and a unit keeps its case) and as whole
// words, so "5 mg" is found neither in "2.5 mg" nor "−5 mg", "> 5 mg" not in "< 5 mg".
//
// A found quote is verified, and the citation shows the page's own text of the whole sentences it
// touches (ai_citation_sentences.h), read from the whole section where it was sent from
// (ai_citation_source.h), a list item with the lead-in of its list: a fragment ("Linezolid oder
// Triptanen einnehmen" of "Nicht zusammen mit MAO-Hemmern, Linezolid oder Triptanen einnehmen.",
// "500 mg" of "1 500 mg", "Triptanen" sent as "Nicht kombinieren mit: … - Triptanen") is read with
// what it, or the retriever's cut, left out. A quote that
// stands in several sentences of its source shows each of them, in page order, joined by the gap
// mark; one that begins in more than three is not verified, as it points at no one place. A
// quote not found stays as the model gave it, marked as not verified.
class AiCitationVerifier
{
public:
    static constexpr qsizetype kMaxCitations = 12;

    // At most 12 citations, in reply order, each source and quote once, and each source and shown
    // text once. Never fails.
    QList<AiCitation> verify(const QList<nlohmann::ordered_json> &citations, const QList<AiSource> &sources) const;
};

} // namespace clinova
