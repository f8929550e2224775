#pragma once
#include "ai/service/ai_citation_folding.h"
#include "ai/service/ai_citation_source.h"

#include <QList>
#include <QString>

#include <optional>

namespace clinova {

// Where a quote stands among the passages of one source (ai_citation_source.h): a passage, and the
// quote's words in it.
struct CitationPlace
{
    qsizetype passage = 0;
    CitationMatch match{};
};

// A quote that begins in more sentences of its source than this points at no one place of it.
constexpr qsizetype kMaxCitationSentences = 3;

// What a verified citation shows of a quote that stands at `places` (among the passages of
// `source`): every whole sentence of the page that a place touches, with the sentences that lead
// in its list (and theirs), in page order; sentences that follow each other in one page as the
// page's own text from the first to the last, the others joined by the gap mark
// (AiSourceSection::kGapMark). A sentence is read from the whole page, not from what was sent, so
// that a quote is read with the negation, condition, indication, frequency, factor, fraction,
// range start, comparison or ceiling it left out, wherever in its sentence they stand ("Nicht
// zusammen mit MAO-Hemmern, Linezolid oder Triptanen einnehmen.", "Cardiac arrest: 1 mg IV/IO
// every 3–5 minutes."), across an end that may not be one ("Nicht ab 28.
// Schwangerschaftswoche anwenden." whole), and a list item with the lead-in that the retriever
// sent apart from it ("Nicht kombinieren mit: … Triptanen"). A list item's mark is shown inside a
// stretch, and at its start only where a place begins at the mark. None when there is no place, or
// when the places begin in more than kMaxCitationSentences sentences.
std::optional<QString> shownCitationSentences(const CitationSource &source, const QList<CitationPlace> &places);

} // namespace clinova
