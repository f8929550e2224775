#pragma once
#include "ai/service/ai_citation_folding.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace clinova {

// One sentence of a passage: its words, first to last, the sentence that leads in the list it
// belongs to, and whether the end before it may not be one.
struct CitationSentence
{
    qsizetype first = 0;
    qsizetype last = 0;
    bool listMark = false; // a list mark alone ("•", "-", "1.")
    qsizetype leadIn = -1; // the lead-in of its list ("Nicht anwenden bei:"); -1: none
    bool joinsPrevious = false; // shown with the sentence before it (list marks aside)
};

// One passage of a source as the citation verifier reads it: its text, its words
// (ai_citation_folding.h) and its sentences.
//
// A sentence is what a verified citation shows whole, so that a quote is read with the negation,
// condition, indication, frequency, factor, fraction, range start, comparison or ceiling it left
// out, wherever in its sentence they stand ("Nicht zusammen mit MAO-Hemmern, Linezolid oder
// Triptanen einnehmen.", "Cardiac arrest: 1 mg IV/IO every 3–5 minutes."). The sentences, their
// lists and lead-ins are those of the one sentence split (text/sentence_split.h: ",", ";" and ":"
// end none inside a line, a line without punctuation none before a line that is no list item), a
// list mark ("•", "-", "1.", "a)") a sentence of its own; never inside a quantity ("1:10 000").
// Where the split ends a sentence at an end that may not be one (a full stop after a number, a
// short word or a word cut short, a bracket left open, a line without punctuation before a list
// item), the sentences on both sides are shown together: "Nicht ab 28. Schwangerschaftswoche
// anwenden." whole, for a quote of either part.
struct CitationPassage
{
    QString text{};
    CitationText words{};
    QList<CitationSentence> sentences{};
    QList<qsizetype> sentenceOf{}; // per word: the sentence that holds it

    static CitationPassage read(QStringView text);

    // The passage's own text from the start of sentence `from` to the end of sentence `to`, with
    // the punctuation and brackets that touch them, without the white space around them.
    QString textOf(qsizetype from, qsizetype to) const;
};

// Where a quote stands among the passages of one source: a passage, and the quote's words in it.
struct CitationPlace
{
    qsizetype passage = 0;
    CitationMatch match{};
};

// A quote that begins in more sentences of its source than this points at no one place of it.
constexpr qsizetype kMaxCitationSentences = 3;

// What a verified citation shows of a quote that stands at `places` (among `passages`, the
// passages of one source in page order): every sentence a place touches, whole, with the sentences
// across an end that may not be one and the lead-in of its list (and all that goes with those), in
// page order; sentences that follow each other in one passage (nothing but list
// marks between them) as the page's own text from the first to the last, the others joined by the
// gap mark (AiSourceSection::kGapMark). None when there is no place, or when the places begin in
// more than kMaxCitationSentences sentences.
std::optional<QString> shownCitationSentences(const QList<CitationPassage> &passages,
                                              const QList<CitationPlace> &places);

} // namespace clinova
