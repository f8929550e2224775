#pragma once
#include "ai/service/ai_citation_folding.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace clinova {

// One passage of a source as the citation verifier reads it: its text, its words
// (ai_citation_folding.h) and where its clauses begin.
//
// A clause is what a verified citation shows whole, so that a quote is read with the factor,
// fraction, range start, comparison, negation, ceiling or condition it left out. A clause ends:
// - at a sentence end: ".", "!" or "?" (a closing bracket or quotation mark may follow) before
//   white space; a full stop is no sentence end before a word all in lower case, right after a number
//   ("4. saat", "ab dem 4. Lebensjahr"), after a single letter that is no unit ("z. B.", "p.o.")
//   or after a common abbreviation ("max.", "ca.", "bzw.", "örn."), but is one after a unit
//   ("höchstens 4 g. 50 kg …");
// - at ";" or ":" before white space, and at "," before white space outside brackets (a list in
//   brackets is one clause: "(Carbamazepin, Rifampicin)");
// - at a line break, and before and after a list mark ("•", or "-" or "*" that begins a line).
// No clause ends inside a quantity ("1:10 000", "5, 10 oder 15 mg").
struct CitationPassage
{
    QString text{};
    CitationText words{};
    QList<bool> clauseStarts{}; // per word: a clause begins with it

    static CitationPassage read(QStringView text);

    // The passage's own text from the start of the clause that holds the match's first word to
    // the end of the clause that holds its last: each clause with the punctuation and brackets
    // that touch it, without the white space around it.
    QString clausesOf(CitationMatch match) const;
};

} // namespace clinova
