#pragma once
#include "ai/service/ai_citation_folding.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace clinova {

// One sentence of a passage: its words, first to last, and the sentence that leads in the list
// it belongs to.
struct CitationSentence
{
    qsizetype first = 0;
    qsizetype last = 0;
    bool listMark = false; // a list mark alone ("•", "-")
    qsizetype leadIn = -1; // the lead-in of its list ("Nicht anwenden bei:"); -1: none
};

// One passage of a source as the citation verifier reads it: its text, its words
// (ai_citation_folding.h) and its sentences.
//
// A sentence is what a verified citation shows whole, so that a quote is read with the negation,
// condition, indication, frequency, factor, fraction, range start, comparison or ceiling it left
// out, wherever in its sentence they stand ("Nicht zusammen mit MAO-Hemmern, Linezolid oder
// Triptanen einnehmen.", "Cardiac arrest: 1 mg IV/IO every 3–5 minutes."). A sentence ends where
// the content texts' sentence-end rule ends one (text/sentence_split.h: ",", ";" and ":" end
// none), and also at a line break, and before and after a list mark ("•", or "-" or "*" that
// begins a line), which is a sentence of its own; never inside a quantity ("1:10 000").
//
// A list is the items that begin at list marks, one after another, until a line that begins with
// no list mark. Its lead-in is the sentence right before its first mark when that sentence ends
// with ":" ("Nicht anwenden bei:" before "- Kindern unter 12 Jahren"); every sentence of the list
// is shown with its lead-in.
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
// passages of one source in page order): every sentence a place touches, whole, with the lead-in
// of its list, in page order; sentences that follow each other in one passage (nothing but list
// marks between them) as the page's own text from the first to the last, the others joined by the
// gap mark (AiSourceSection::kGapMark). None when there is no place, or when the places begin in
// more than kMaxCitationSentences sentences.
std::optional<QString> shownCitationSentences(const QList<CitationPassage> &passages,
                                              const QList<CitationPlace> &places);

} // namespace clinova
