#pragma once
// The one reader of numbers that people type into number fields, and the text such a field shows
// for a number.
//
// "1,5" and "1.5" are 1.5 in every language. A text that reads as a thousands-grouped number in
// the user's language is refused, never read as a decimal: in English a comma followed by groups
// of exactly three digits ("1,500", "12,500", "1,500,000"), in Turkish and German a point followed
// by such groups ("1.260"); so is a text that holds both marks ("1,500.5", "1.500,5"). A first
// group that starts with 0 is no group ("0,125" is 0.125), and a mark followed by other than
// three digits is a decimal mark ("1,50" and "1,5000" are 1.5). The language code is "en" for
// English, "de" for German and anything else for Turkish, as the translation lookups take it.
#include <QString>
#include <QStringView>

#include <optional>

namespace clinova {

struct TypedNumber
{
    enum class Kind {
        number,           // `value` holds the number
        empty,            // nothing but white space
        thousandsGrouped, // a thousands-grouped number in the language, or both marks
        notANumber,       // anything else: letters, two decimal marks, a lone mark, an exponent
    };

    Kind kind = Kind::empty;
    double value = 0; // 0 unless kind is number

    bool isNumber() const { return kind == Kind::number; }
    bool isEmpty() const { return kind == Kind::empty; }
    bool isThousandsGrouped() const { return kind == Kind::thousandsGrouped; }
    // The number, or nothing for every other kind.
    std::optional<double> number() const { return isNumber() ? std::optional<double>(value) : std::nullopt; }

    friend bool operator==(const TypedNumber &, const TypedNumber &) = default;
};

// Reads a typed text in the language `lang`: surrounding white space ignored, an optional sign,
// digits with at most one decimal mark ("," or "."), a mark first or last allowed (".5" is 0.5,
// "5," is 5). A number too large for a double is not a number.
TypedNumber readTypedNumber(QStringView text, QStringView lang);

// The text a number field shows for `value`, which readTypedNumber reads back as that value in
// the same language: the shortest form, ".0" kept for whole numbers, "." as the decimal mark in
// English and "," in every other language (1.125 -> "1.125" in English, "1,125" in German, which
// would read "1.125" as 1125). Values below 1e-6 or from 1e21 on keep formatShortest's exponent,
// which no field reads.
QString typedNumberText(double value, QStringView lang);

} // namespace clinova
