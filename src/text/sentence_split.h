#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

namespace clinova {

// What, besides the sentence punctuation itself, may stand before the white space that ends a
// sentence.
enum class SentenceEnds {
    punctuation,           // ".", "!" or "?"
    punctuationOrEmphasis, // also one of these followed by "*" or "**" (the monographs' markup)
};

// The sentences of a content text, in order. A sentence ends at a run of white space
// (text/white_space.h) that follows ".", "!" or "?"; the punctuation stays with the sentence
// before it, the white space goes. A semicolon ends nothing: it separates the items of one list
// ("Schwere Leberinsuffizienz; aktive Lebererkrankung; ..."), which stays one sentence. A full stop
// does not end a sentence when it closes a common abbreviation of the dosing texts ("p.o.", "i.v.",
// "i.m.", "s.c.", "z.B." or "z. B.", "u. a.", "bzw.", "ca.", "max.", "e.g.", "i.e.", "vs." and a few
// more, also with a capital first letter), when it closes a German ordinal (a number of one or two digits after an
// article, a determiner or a contracted preposition, with a word after it: "ab dem 12. Lebensjahr", "am 2. Tag",
// "bis zum 28. Lebenstag"), nor when the next word begins with a small letter (an ordinal as in
// "4. saat", an initial as in "C. difficile"). Any other number before a full stop ends its
// sentence ("Not for children under 12. Adults: 1 g.", "Renal 1. Renal 2."). A line break
// without punctuation ends nothing.
// Each sentence is trimmed of white space and empty ones are left out, so two sentences that
// follow each other in the list stand next to each other in the text, with nothing but white
// space between them.
QStringList splitSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

} // namespace clinova
