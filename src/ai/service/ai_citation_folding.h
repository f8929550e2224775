#pragma once
#include <QString>
#include <QStringView>

namespace clinova {

// The form in which the citation verifier compares a quote with the text sent: the words of the
// search normalisation (text/search_normalize.h: case, Turkish and German letters folded, other
// marks separating words), but exact where a clinical meaning lives. A number with its decimal
// mark is one word, the mark kept as written ("2.5" and "2,5" stay apart and never contain "5");
// the micro sign and the Greek mu are one letter "µ" ("µg" is no "g"); the signs "<", ">", "≤",
// "≥" and "%" are words of their own, whatever the spacing ("<5" as "< 5"); a hyphen, an en dash or
// a minus sign before a number (a range or a negative value) is the word "-", unless it joins a
// word to it ("Typ-2"). Words are separated by single spaces, none at either end; a text of
// punctuation alone gives "". Search folding is for finding; this one decides a citation.
QString foldCitationText(QStringView text);

} // namespace clinova
