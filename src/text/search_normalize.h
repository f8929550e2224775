#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace clinova {

// The one form in which every search compares texts: lower case, Turkish and German letters folded
// to plain Latin letters ("İLAÇ Dozu" gives "ilac dozu", "Straße" gives "strasse"), "®" and "™"
// dropped so that they join their neighbours, and every run of other characters (spaces,
// punctuation, other accented letters, anything outside the basic plane) turned into one space.
// The result has no leading, trailing or double spaces; a text without letters or digits gives "".
// One pass over the UTF-16 code units with a precomputed table; safe to call from any thread.
QString normalizeSearchText(QStringView text);

// Candidate stems of one normalised Turkish word: every case or possessive suffix rule that matches
// contributes the word without that suffix when at least 3 characters remain (and the rule's
// vowel/consonant condition on the stem holds). Longest first, without the word itself, no
// duplicates; empty when no rule applies.
QStringList turkishStems(QStringView word);

// The base form of an inflected body-part or symptom word whose stem changes when inflected
// ("karnim" gives "karin"); nothing for any other token (whole-token match on normalised text).
std::optional<QString> canonicalTurkishForm(QStringView token);

} // namespace clinova
