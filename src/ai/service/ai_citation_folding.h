#pragma once
#include <QList>
#include <QString>
#include <QStringView>

namespace clinova {

// One word of a text in the form in which the citation verifier compares a quote with the text
// sent.
struct CitationWord
{
    // As read (below), case as written.
    QString text{};
    // The meaningless characters between the word before and this one; "" when they touch.
    QString gapBefore{};
    // Compared: case and the Turkish and German letters folded.
    QString folded{};
    // The letters folded as in `folded`, their case kept: compared for a unit.
    QString cased{};
    // A part of a quantity's unit ("mg", "kg" and "Tag" of "mg/kg/Tag"), whose case counts.
    bool unit = false;
    // This word and the one before belong to one quantity.
    bool inQuantity = false;
    // Where the characters it was read from stand in the folded text: [begin, end) in code units.
    qsizetype begin = 0;
    qsizetype end = 0;
};
using CitationText = QList<CitationWord>;

// Where a quote stands in a passage: the passage's words first to last.
struct CitationMatch
{
    qsizetype first = 0;
    qsizetype last = 0;
};

// The words of a text for the citation verifier. It refuses by default: only what is known to be
// meaningless folds away, every other character keeps its identity, inside its word or as a word of
// its own.
//
// Meaningless:
// - white space of any kind; the punctuation . , ; : ( ) [ ] / ' " “ ” ‘ ’ „ « » ! ? where it only
//   separates words; a hyphen or dash between two letters ("Kreatinin-Clearance" as "kreatinin
//   clearance");
// - "®", "™", the soft hyphen and the zero-width characters, which join their neighbours;
// - case outside a unit, and the Turkish and German letters, folded as the search folds them
//   (text/search_normalize.h: "İLAÇ" and "ilac", "Straße" and "strasse").
// Compatibility forms are read as their plain forms ("１５" as "15", "＜" as "<", "…" as "...",
// "µ" and "μ" alike), superscript and subscript characters stay as written ("10³" is neither "103"
// nor "10") and continue their word ("m²", "kg⁻¹"); "<=" and ">=" are "≤" and "≥".
//
// Words: letters, digits and marks make words; every other character (a sign, a symbol, a dash
// that joins no two words) is a word of its own ("< 5", "≠ 5", "12 × 10³ µl"). A number keeps its
// whole form: its decimal mark as written, also with no digit before it ("2,5", ".5"), and its
// sign. A true minus (U+2212, the small "﹣" and the full-width "－") directly before a digit is the
// number's sign whatever stands before it ("BE−5" as "be -5"); another minus or dash is one where
// no letter or digit stands before it. All dash and minus forms are "-". A dash between two
// numbers is a range, a word of its own ("500 - 1000"); a hyphen or dash between a letter and a
// digit keeps its place in its word ("COVID-19", "Typ-2-Diabetes", "BE-5"). A number written
// against its unit reads as if spaced ("4g" as "4 g", "10µg" as "10 µg").
//
// Quantities (ai_citation_quantities.h) are marked on the words: the case of a unit counts, and
// no sentence ends inside one. Search folding is for finding; this one decides a citation.
CitationText foldCitationText(QStringView text);

// Every place where `quote` stands in `passage` as a run of whole words, in order: each word folded
// alike, a unit's words of the passage also in the same case, and the "/" and ":" inside a quantity
// of the passage also in the quote. A quote may begin or end anywhere between two words: what it
// leaves out of its sentences is shown with it (ai_citation_sentences.h).
QList<CitationMatch> findCitationText(const CitationText &passage, const CitationText &quote);

} // namespace clinova
