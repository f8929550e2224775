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
// "i.m.", "s.c.", "z.B." or "z. B.", "bzw.", "ca.", "e.g.", "i.e.", "vs." and a few more, also with
// a capital first letter), when it follows a number of one or two digits and a word follows (a
// German ordinal as in "ab dem 12. Lebensjahr" or "Ab dem 3. Trimenon"), nor when the next word
// begins with a small letter (an ordinal as in "4. saat", an initial as in "C. difficile"). Where
// a rule is unsure, two sentences stay together. A line break without punctuation ends nothing.
// Each sentence is trimmed of white space and empty ones are left out, so two sentences that
// follow each other in the list stand next to each other in the text, with nothing but white
// space between them.
QStringList splitSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

} // namespace clinova
