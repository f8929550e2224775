#pragma once
// The one reader of numbers that people type into number fields, and the text such a field shows
// for a number.
//
// "1,5" and "1.5" are 1.5 in every language. A text that reads as a thousands-grouped number in
// the user's language is refused, never read as a decimal: in English a comma followed by groups
// of exactly three digits ("1,500", "12,500", "1,500,000"), in Turkish and German a point followed
// by such groups ("1.260"); so is a text that holds both marks ("1,500.5", "1.500,5"), and one
// whose marks before the last group nothing ("1.5,00", "1,5.00") is refused as ambiguous. A number
// grouped with spaces ("1 500", "5 000") is refused as thousands-grouped in every language. A first
// group that starts with 0 is no group ("0,125" is 0.125), and a mark followed by other than
// three digits is a decimal mark ("1,50" and "1,5000" are 1.5). The language code is "en" for
// English, "de" for German and anything else for Turkish, as the translation lookups take it.
//
// That rule leaves "1.000" in English and "1,500" in Turkish and German as decimals (1 and 1.5),
// which a field whose range refuses a number a thousand times off (a weight of 1 - 300 kg)
// refuses in turn when the thousands were meant. A field whose range holds both readings (a dose
// of 0.1 - 10000 mg, a level of 0 - 2000) or that has no range (dose amounts, strengths, volumes,
// maxima, the unit converter's value) would take "1.000" mg as 1 mg without a word; it therefore
// also refuses, in every language, one mark followed by exactly three digits after a first group
// of one to three digits that does not start with 0 ("1.000", "1,500", "2.500"), which could be
// either reading. fieldRangeFor decides which of the two rules a field's limits call for; every
// reader names the rule of the field it reads.
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace clinova {

struct TypedNumber
{
    enum class Kind {
        number,           // `value` holds the number
        empty,            // nothing but white space
        thousandsGrouped, // a thousands-grouped number in the language, one grouped with spaces,
                          // or both marks
        ambiguous,        // on a field without a range: one mark before exactly three digits;
                          // on any field: both marks that group nothing before the last ("1.5,00")
        notANumber,       // anything else: letters, two decimal marks, a lone mark, an exponent
    };

    Kind kind = Kind::empty;
    double value = 0; // 0 unless kind is number

    bool isNumber() const { return kind == Kind::number; }
    bool isEmpty() const { return kind == Kind::empty; }
    bool isThousandsGrouped() const { return kind == Kind::thousandsGrouped; }
    // Refused with a message of its own (typedNumberRefusal): thousands-grouped or ambiguous.
    bool isRefused() const { return kind == Kind::thousandsGrouped || kind == Kind::ambiguous; }
    // The number, or nothing for every other kind.
    std::optional<double> number() const { return isNumber() ? std::optional<double>(value) : std::nullopt; }

    friend bool operator==(const TypedNumber &, const TypedNumber &) = default;
};

// Whether a field has a range of its own that refuses a number read a thousand times off.
enum class FieldRange {
    own,  // the range refuses one of the readings: the language's grouping is refused
    none, // no range, or one that holds both readings: also one mark before exactly three digits
};

// The rule for a field with these limits (each where set): `none` without a maximum, or with a
// maximum of at least 1000 times the larger of the minimum and 1, where "1.000" read as 1 and as
// 1000 would both be accepted (0.1 - 10000, 0 - 2000, 1 - 1000); `own` otherwise (1 - 300,
// 0.001 - 1.5, at most 300).
FieldRange fieldRangeFor(std::optional<double> min, std::optional<double> max);

// How a field reads what was typed into it.
struct TypedNumberField
{
    // A field of `range`, its text typed in `typedIn` (see below).
    TypedNumberField(FieldRange range, QString typedIn = {}) : range(range), typedIn(std::move(typedIn)) {}

    FieldRange range;
    // The language the text was typed in, when the field is read in another one since (a change
    // of language after typing): what that language refuses stays refused, so "1,500" typed and
    // refused in English does not become 1.5 when German becomes the language. Empty: the
    // language the text is read in.
    QString typedIn;
};

// A text the user typed into a field, and the language it was typed in: what a number field
// keeps of each edit, so that a text refused there stays refused when the field is read in
// another language later, until the next edit.
struct TypedText
{
    QString text;
    QString typedIn; // the language of the edit; empty for a text the app wrote

    // The text read as a number in `lang` by a field of `range` (readTypedNumber).
    TypedNumber read(QStringView lang, FieldRange range) const;
};

// Reads a typed text in the language `lang`: surrounding white space ignored, an optional sign
// ("+", "-", or the minus sign "−" of a pasted text, read as "-"), digits with at most one decimal
// mark ("," or "."), a mark first or last allowed (".5" is 0.5, "5," is 5), by the rule of the
// field it is typed into. A number too large for a double is not a number. Spaces between
// thousands (a blank, a no-break or a thin space: "1 500", "12 500 000", "1 500,5") group
// thousands in every language and are refused as such; any other space makes a text no number
// ("1 5", "15 00").
TypedNumber readTypedNumber(QStringView text, QStringView lang, const TypedNumberField &field);

// Whether a typed text, white space ignored, begins with a sign: "+", "-" or the minus sign "−".
bool startsWithSign(QStringView text);

// What the message under a refused text says, the one place that chooses it: the translation key
// and the texts it names, each written so that the field reads it back as that number in `lang`.
struct TypedNumberRefusal
{
    QString key;       // "" for a text that is not refused
    QString text;      // the text in the field, trimmed ("1.500")
    QString thousands; // the text read with thousands separators, written without them ("1500")
    QString decimal;   // its one mark read as the decimal mark ("1,5"); empty where not offered

    friend bool operator==(const TypedNumberRefusal &, const TypedNumberRefusal &) = default;
};

// The message under `text`, which a field of `range` and the limits `min` and `max` (each where
// known) read as `read` in `lang`. A field takes a reading within its limits; with no limits
// known, a field of FieldRange::none takes every reading and one of FieldRange::own a number
// below 1000. For an ambiguous text, one mark before three digits, which claims neither reading:
// - "ui.ambiguousThousands" (write `thousands` or `decimal`) where the field takes both;
// - "ui.unclearNumberOneReading" where it takes only one: the text is unclear, and that reading
//   is offered, `decimal` where it is set, else `thousands` ("4,687" on a level of 0 - 2000
//   offers 4.687, written "4,6870" in German, which the field reads back; "1.000" on a range of
//   10 - 100000 offers 1000).
// For a thousands-grouped text of the language, and an ambiguous one the field takes neither way:
// - "ui.noThousandsSeparator" (write `thousands`, not `text`) where the field takes the
//   thousands reading;
// - "ui.thousandsOutOfRange" (`text` is `thousands`, which the field does not take) otherwise,
//   with `decimal` when the text has one mark and its decimal reading is within the limits:
//   "1.500" on a weight of 0.5 - 100 kg says how to write 1.5.
// A text with both marks that group nothing ("1.5,00") gets "ui.unclearNumber", which offers no
// reading; one with no number in either reading (",.") "ui.enterNumber"; one that is not refused
// an empty key. A field of `wholeOnly` takes only whole numbers within its limits: "1.500"
// on a count of 1 - 24 offers no 1.5.
TypedNumberRefusal typedNumberRefusal(const TypedNumber &read, QStringView text, QStringView lang, FieldRange range,
                                      std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
                                      bool wholeOnly = false);

// The text a number field shows for `value`, which readTypedNumber reads back as that value in
// the same language: the shortest form, ".0" kept for whole numbers, "." as the decimal mark in
// English and "," in every other language (1.125 -> "1.125" in English, "1,125" in German, which
// would read "1.125" as 1125). Values below 1e-6 or from 1e21 on keep formatShortest's exponent,
// which no field reads. A field of FieldRange::none refuses three decimals after one to three
// digits ("1.125"); the app writes its own numbers into such fields only with the form below, or
// through typedNumberTextFor a number such a field has read.
QString typedNumberText(double value, QStringView lang);

// A number written with "." as its decimal mark (formatFixed, formatEntered), with the language's
// mark: "," in every language but English ("12.5" -> "12,5" in Turkish and German).
QString withLanguageMark(QString text, QStringView lang);

// The text a field shows for `value` rounded to at most `maxDecimals` decimals (halves away from
// zero), trailing zeros and a mark left at the end dropped, with the language's mark: 12.5 ->
// "12.5" ("12,5" in Turkish and German), 20 -> "20", 45.25 with one decimal -> "45.3". With at
// most two decimals every field reads it back as that rounded value.
QString typedNumberText(double value, QStringView lang, int maxDecimals);

// The text a number field that holds `current` shows for the number `value` it stands for, when
// it is read in `lang` by the rule `range` (after a change of language, or a value set from
// outside): `current` itself while it reads as `value` there, so that what was typed is never
// rewritten ("1,5" stays "1,5" in English), else typedNumberText of `value` ("1.360" typed in
// English, 1.36, shows "1,36" once German is the language, where "1.360" groups thousands). For
// a number the field read from a typed text, the field reads the result back as that number.
QString typedNumberTextFor(const TypedText &current, double value, QStringView lang, FieldRange range);

} // namespace clinova
