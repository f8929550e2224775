#pragma once
#include "profile/patient_profile.h"

#include <QString>
#include <optional>

namespace clinova {

// The texts every profile view shows, in the language passed in.

// Renal labels' number format, the value as the renal dialog carries it (renalDialogText), with
// the language's decimal mark: a whole value without decimals ("45"), any other value with one
// decimal, rounded on the exact value with exact halves going up (45.25 -> "45.3", "45,3" in
// Turkish and German). Where one decimal would print a value as a line the profile bands it by
// (an eGFR stage's lower bound, the 60 below which the renal condition is added) that it does not
// lie on, it keeps two or three decimals, rounded toward the line (59.96 -> "59.96", 30.04 ->
// "30.04"); a value closer to the line than three decimals tell prints as the nearest
// three-decimal number on its side (29.99999928 -> "29.999", 60.0000004 -> "60.001"). So the
// number printed stands below, on or above every line as the value does, and never has more than
// three decimals.
QString formatProfileNumber(double value, const QString &lang);

// KDIGO GFR category of an eGFR value, decided on the value itself: "G1" (>= 90), "G2" (>= 60),
// "G3a" (>= 45), "G3b" (>= 30), "G4" (>= 15), else "G5".
QString egfrStage(double value);

// Long form: "eGFR 45 mL/dk/1,73 m² · G3a", "KrKl 37,5 mL/dk"; short form: "eGFR 45", "KrKl 37,5"
// (the number by formatProfileNumber).
QString renalFunctionLabel(const RenalFunction &renal, const QString &lang, bool shortForm = false);

// "Child-Pugh B".
QString childPughLabel(ChildPughClass cls);

// The condition's name; with a profile that holds the condition's value, the name followed by the
// value in parentheses (the long renal label, or the Child-Pugh label).
QString patientConditionLabel(PatientCondition condition, const QString &lang, const PatientProfile *profile = nullptr);

// The short text inside the profile indicator: the short renal label, the Child-Pugh label, or the
// condition's name.
QString patientConditionChipLabel(PatientCondition condition, const QString &lang, const PatientProfile &profile);

// The profile indicator's pill text (one condition: its chip label; several: their number) and its
// tooltip (every held condition's label in declaration order, joined with " · "). Empty for a profile
// without conditions.
QString profileIndicatorText(const PatientProfile &profile, const QString &lang);
QString profileIndicatorTooltip(const PatientProfile &profile, const QString &lang);

// A value suggested by a calculator result's value text: the first number in it ("> 90" -> 90,
// "12,5" -> 12.5), or none.
std::optional<double> suggestedRenalValue(const QString &resultValue);
// The class named by "(A)", "(B)" or "(C)" in a result's value text ("7 (B)" -> b), or none.
std::optional<ChildPughClass> suggestedChildPugh(const QString &resultValue);

// The text the renal dialog's field starts with for a suggested value, written as the field reads
// it: the number of formatProfileNumber with trailing zeros dropped ("45" for 45.0; "45.3" for
// 45.25 in English, "45,3" in Turkish and German; 29.999 is "29.999", never the "30" of another
// stage; 29.99999928 is "29.999"). What the dialog saves of it is that number, which the labels
// print as the dialog showed it.
QString renalDialogText(double value, const QString &lang);

// The renal dialog's reading of its field, a typed number of the language (base/typed_number.h):
// a number above 0 and at most 300 ("4,5" and "4.5" are 4.5); none for anything else ("", ".",
// "1.2.3", "0", "300.5", and a thousands-grouped "1,100" in English).
std::optional<double> parseRenalDialogValue(const QString &text, const QString &lang);

// The renal dialog's error for its field: "" when parseRenalDialogValue accepts the text; the
// reader's message for a thousands-grouped text and for a text that is no number ("45 ml", "1 5",
// "."; typedNumberError); else, for an empty text and a number outside 0 < v <= 300, the
// "profile.renalValueInvalid" text.
QString renalDialogError(const QString &text, const QString &lang);

// The profile views' texts by key ("profile.renalFunction", "ui.save", ...): the Turkish text for
// "tr", else the key's text in the language, the Turkish text when the key has none. Unknown keys
// are looked up as they are.
QString profileText(const QString &key, const QString &lang);

} // namespace clinova
