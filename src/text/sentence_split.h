#pragma once
#include <QList>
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

// Where one sentence stands in its text: [begin, end) in code units.
struct SentenceSpan
{
    qsizetype begin = 0;
    qsizetype end = 0;

    bool operator==(const SentenceSpan &) const = default;
};

// The one sentence-end rule of the content texts: it splits the chat's sources, the drug page's
// monograph excerpts and what a verified citation shows (ai/service/ai_citation_sentences.h).
//
// A sentence ends at a run of white space (text/white_space.h) that follows ".", "!" or "?", with
// perhaps a closing bracket or quotation mark between ("(ACLS).", "„Nicht geben.“"); the
// punctuation stays with the sentence before it, the white space goes. A semicolon, a colon and a
// comma end nothing: a semicolon separates the items of one list ("Schwere Leberinsuffizienz;
// aktive Lebererkrankung; ..."), which stays one sentence. A full stop does not end a sentence
// - when it closes a common abbreviation of the dosing texts ("p.o.", "i.v.", "z.B." or "z. B.",
//   "u. a.", "bzw.", "ca.", "max.", "Erw.", "Lj.", "insb.", "e.g.", "i.e.", "vs.", "örn.", "maks."
//   and more, also with a capital first letter);
// - when it closes an ordinal: a German one (a number of one or two digits after an article, a
//   determiner or a contracted preposition, with a word after it: "ab dem 12. Lebensjahr", "am 2.
//   Tag", "bis zum 28. Lebenstag") or the Roman "II." and "III." of a grade ("AV-Block II. oder
//   III. Grades"; "I." and "IV." are also a letter and the route, and end a sentence as any word);
// - when the next word is all in small letters (an ordinal as in "4. saat", an initial as in "C.
//   difficile"); a word with a capital in it still begins a sentence ("… for most. eGFR 30–45 …").
// Any other number or word before a full stop ends its sentence ("Not for children under 12.
// Adults: 1 g.", "Renal 1. Renal 2.", "Kontrolle von Na und K."). A line break without
// punctuation ends nothing.
// Each sentence is trimmed of white space and empty ones are left out, so two sentences that
// follow each other in the list stand next to each other in the text, with nothing but white
// space between them.
QList<SentenceSpan> sentenceSpans(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

// The sentences of a content text, in order: the text of each of its sentenceSpans.
QStringList splitSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

} // namespace clinova
