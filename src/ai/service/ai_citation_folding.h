#pragma once
#include <QString>
#include <QStringView>

namespace clinova {

// The form in which the citation verifier compares a quote with the text sent. It refuses by
// default: only what is known to be meaningless folds away, every other character keeps its
// identity, inside its word or as a word of its own.
//
// Meaningless:
// - white space of any kind; the punctuation . , ; : ( ) [ ] / ' " “ ” ‘ ’ „ « » ! ? where it only
//   separates words; a hyphen or dash between two words ("Typ-2-Diabetes" as "typ 2 diabetes");
// - "®", "™", the soft hyphen and the zero-width characters, which join their neighbours;
// - case, and the Turkish and German letters, folded as the search folds them
//   (text/search_normalize.h: "İLAÇ" and "ilac", "Straße" and "strasse").
// Compatibility forms are read as their plain forms ("１５" as "15", "＜" as "<", "…" as "...",
// "µ" and "μ" alike), superscript and subscript characters stay as written ("10³" is neither "103"
// nor "10"); "<=" and ">=" are "≤" and "≥".
//
// Words: letters, digits and marks make words; every other character (a sign, a symbol, a dash
// that joins no two words) is a word of its own ("< 5", "≠ 5", "12 × 10³ µl"). A number keeps its
// whole form: its decimal mark as written, also with no digit before it ("2,5", ".5"), and a minus
// or dash directly before it, where no letter or digit stands before that, as its sign ("-5"); all
// dash and minus forms are "-". A dash between two numbers is a range, a word of its own ("500 -
// 1000"). A number written against its unit folds as with a space between ("4g" as "4 g", "10µg"
// as "10 µg"). Words are separated by single spaces, none at either end; a text of meaningless
// characters alone gives "". Search folding is for finding; this one decides a citation.
QString foldCitationText(QStringView text);

} // namespace clinova
