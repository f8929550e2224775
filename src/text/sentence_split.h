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

// One sentence of a text, and its place among the text's lists.
struct TextSentence
{
    qsizetype begin = 0; // [begin, end): the sentence, a list item with its mark
    qsizetype end = 0;
    qsizetype textBegin = 0; // where its words begin: after its list mark and the white space after it
    qsizetype leadIn = -1; // the sentence that leads in the list it belongs to; -1: none
    // The end between the sentence before and this one may not be one: a full stop after a number
    // ("ab 28. Schwangerschaftswoche"), after a short word of at most three letters ("u.", "od.",
    // "bes.", "K."; not an acronym in capitals, a Roman number aside, nor the Turkish "yok" and
    // "var", nor a unit symbol after a number or in a rate, which takes no full stop of its own:
    // "4 g.", "15 mg/kg.", "pro Tag.") or after a word cut short, whose last two letters are
    // consonants ("Niereninsuff.", "Schwangersch.", "Kontraind."; not the "s" of a plural, "ch"
    // after a vowel, nor two consonants that end many whole words: "hours", "täglich",
    // "Anwendung", "Gewicht", "point"); a "!" or "?" in brackets alone ("Bei Niereninsuffizienz
    // (!) nicht als Bolus geben.", "(?)") or before a word in small letters ("max. 4 g! danach");
    // a bracket left open before it ("(bes. Säuglingen)"); a line without punctuation before a
    // first list item, which may be its lead-in or its start ("Nicht vor dem⏎12. Lebensjahr
    // geben."), or an item whose mark does not follow the one before (another symbol, number or
    // letter: "- Kindern unter⏎12. Lebensjahr"). Between two items of one list the end is sure, and
    // so is a blank line. The split keeps such an end ("Not for children under 12. Adults: 1 g." is
    // two sentences); what a verified citation shows takes in the sentences on both sides.
    bool afterDoubtfulEnd = false;

    bool operator==(const TextSentence &) const = default;
};

// The one sentence-end rule of the content texts: it splits the chat's sources, the drug page's
// monograph excerpts and what a verified citation shows (ai/service/ai_citation_sentences.h).
//
// A sentence ends at a run of white space (text/white_space.h) that follows ".", "!" or "?", with
// perhaps a closing bracket or quotation mark between ("(ACLS).", "„Nicht geben.“"); the
// punctuation stays with the sentence before it, the white space goes. A semicolon, a colon and a
// comma end nothing inside a line: a semicolon separates the items of one list ("Schwere
// Leberinsuffizienz; aktive Lebererkrankung; ..."), which stays one sentence. A full stop does not
// end a sentence
// - when it closes a common abbreviation of the dosing texts ("p.o.", "i.v.", "z.B." or "z. B.",
//   "u. a.", "bzw.", "ca.", "max.", "Erw.", "Lj.", "insb.", "e.g.", "i.e.", "vs.", "örn.", "maks."
//   and more, also with a capital first letter);
// - when it closes an ordinal: a German one (a number of one or two digits after an article, a
//   determiner or a contracted preposition, with a word after it: "ab dem 12. Lebensjahr", "am 2.
//   Tag", "bis zum 28. Lebenstag") or the Roman "II." and "III." of a grade ("AV-Block II. oder
//   III. Grades"; "I." and "IV." are also a letter and the route, and end a sentence as any word);
// - when the next word is all in small letters (an ordinal as in "4. saat", an initial as in "C.
//   difficile"); a word with a capital in it still begins a sentence ("… for most. eGFR 30–45 …");
// - when it belongs to the list mark that begins a line ("1. Kindern").
// Any other number or word before a full stop ends its sentence ("Not for children under 12.
// Adults: 1 g.", "Renal 1. Renal 2.", "Kontrolle von Na und K.").
//
// Lines and lists (text/list_marks.h): a line that ends without sentence punctuation or a colon
// ends no sentence ("Start low⏎in cirrhosis.", "Nicht zusammen mit MAO-Hemmern,⏎Linezolid …"),
// unless the next line begins with a list mark; a line that ends with ":" ends its sentence, and a
// blank line ends any (two paragraphs, a wizard's answers and its next question). A
// list mark begins an item, and a sentence: at the start of a line, or a bullet wherever it
// stands. A sentence that ends with ":" before a line break or a list mark leads in a list: the
// lines after it are its items, marked or not. Unmarked items without punctuation, which cannot be
// told from an item wrapped onto a further line, make one sentence, and a list whose first item
// has no mark goes on to the end of the text or to a blank line. In a list of marked items a line without a mark
// goes on in the item before (wrapped onto it), unless that ended with sentence punctuation (at an
// end that is sure), which ends the list. A line without punctuation, a colon or a mark before a first item leads its list
// in too ("Dosis⏎- 500 mg"). A blank line ends a list that has items: what follows has no lead-in
// of it ("- Triptanen⏎⏎Vermindert …", "Nicht anwenden bei:⏎Schwangerschaft.⏎⏎Erwachsene …"), and
// a line without a mark after it may lead in a list of its own ("- Triptanen⏎⏎Dosis⏎- 500 mg");
// only the next item of a marked list (the same symbol, the next number or letter) goes on in it,
// as in a list with blank lines between its items. A blank line between a lead-in and its first
// item ends nothing of the list. Every sentence of a list, an item's further sentences too, has the
// list's lead-in; a lead-in that is itself in a list has that list's.
//
// Each sentence is trimmed of white space and empty ones are left out, so two sentences that
// follow each other in the list stand next to each other in the text, with nothing but white
// space between them.
QList<TextSentence> textSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

// Where the sentences of textSentences stand.
QList<SentenceSpan> sentenceSpans(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

// The sentences of a content text, in order: the text of each of its sentenceSpans.
QStringList splitSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

// The sentences of textSentences joined over every end that may not be one
// (TextSentence::afterDoubtfulEnd): the stretches of a text that may be shown or sent on their own
// without starting or ending inside a sentence ("Nicht ab 28. Schwangerschaftswoche anwenden." stays
// whole). A text cut at one of their ends never reads otherwise than its page. Each keeps the
// lead-in of its list, as a place among them (none where the lead-in is joined into it); none is
// after an end that may not be one.
QList<TextSentence> wholeTextSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

// Where the sentences of wholeTextSentences stand.
QList<SentenceSpan> wholeSentenceSpans(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

// The text of each of wholeSentenceSpans, in order.
QStringList splitWholeSentences(QStringView text, SentenceEnds ends = SentenceEnds::punctuation);

} // namespace clinova
