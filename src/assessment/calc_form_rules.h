#pragma once
// What the calculator form stores and shows, as plain functions: the storing rules every edit
// follows (the compute functions read the resulting map) and the texts of each control.
#include "calculators/calculator_field.h"
#include "assessment/form_entry_memory.h"
#include "calculators/calculator_result.h"
#include "base/typed_number.h"
#include "base/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace clinova::calc_form {

// ---- storing rules

// The number a number text reads as in the language by the field's rule (typedNumberRange,
// base/typed_number.h): "12,5" and "12.5" -> 12.5, "5." -> 5.0, ".5" -> 0.5. nullopt for an empty
// text, for anything that is not a number ("." , "1.2.3"), for a thousands-grouped text ("1,500"
// in English, "1.260" in German), also one in the language it was typed in ("1,200" typed in
// English and read in German), and on a field whose range holds both readings (a dose of
// 0.1 - 10000) for one mark before three digits in every language ("1.000", "1,500").
std::optional<double> readNumberText(const CalculatorField &field, const TypedText &typed, const QString &lang);

// The value a number text stores: the number as a real, or null.
Value numberTextValue(const CalculatorField &field, const TypedText &typed, const QString &lang);

// A copy of `values` with `fieldId` set to `value` (a new key goes to the end; null is kept as a
// present key).
ValuesMap withValue(const ValuesMap &values, const QString &fieldId, const Value &value);

// A copy of `values` holding every checkbox key of `fields`: present keys keep their values,
// absent ones are added as false, in field order after the existing keys.
ValuesMap withAllCheckboxKeys(const QList<CalculatorField> &fields, const ValuesMap &values);

// The map after a checkbox of `fields` is set to `checked`: every checkbox key present, and when
// `checked` is true, the other members of the field's exclusive group false.
ValuesMap withCheckbox(const QList<CalculatorField> &fields, const ValuesMap &values,
                       const CalculatorField &field, bool checked);

// The map after a chip of a select3 field is tapped: the option, or null when the chip tapped is
// the chosen one.
ValuesMap withChipTapped(const ValuesMap &values, const CalculatorField &field, qsizetype optionIndex);

// "yyyy-MM-dd" of a picked date.
QString dateValueText(QDate date);

// ---- entry limits
// A number field's minimum and maximum are the limits of what the form hands to a calculator: a
// number outside them is shown as an error and reaches the compute function as not entered.

// Whether `number` lies within the field's minimum and maximum (each where set); a non-finite
// number never does.
bool numberWithinLimits(const CalculatorField &field, double number);

// Whether a number control's text stands without error: empty, or a number within the limits.
// "1.7.5" and "600" for a field of 1 – 300 do not, nor does a text readNumberText refuses.
bool numberTextAccepted(const CalculatorField &field, const TypedText &typed, const QString &lang);

// The error a number control shows under its text, in `lang`: "" while the text is accepted; for
// a text the reader refuses, or that is no number ("5 kg", "1 5"), the reader's message
// (typedNumberError); for a number outside the limits numberErrorText.
QString numberTextError(const CalculatorField &field, const TypedText &typed, const QString &lang);

// The text a number field's control shows for `value`, as the form chooses it (CalcFormModel):
// the text kept in `memory` while it reads as the value there, else the value's text.
TypedText shownNumberText(const CalculatorField &field, const Value &value, const FormEntryMemory *memory,
                          const QString &lang);

// A number field whose control shows an error: its label and that error.
struct RefusedField
{
    QString label;
    QString error;

    friend bool operator==(const RefusedField &, const RefusedField &) = default;
};

// The number fields of `fields`, in order, whose control shows an error (numberTextError, by the
// limits the values call for: withLimitsFor) for the map's values and, where `memory` is given,
// the texts typed into the form (a refused thousands text stores null; only the typed text tells
// it from an empty field).
QList<RefusedField> refusedNumberFields(const QString &calculatorId, const QList<CalculatorField> &fields,
                                        const ValuesMap &values, const FormEntryMemory *memory, const QString &lang);

// The result a calculator shows in place of its own while fields are refused, which it would
// take as not entered: value "—", the request to check the named fields as its label (worded for
// one field or for several), and each
// field's label with the form's message under it as the interpretation, one line each.
CalculatorResult refusedFieldsResult(const QList<RefusedField> &refused, const QString &lang);

// The values as a calculator receives them: a number under a number field of `fields` that lies
// outside the limits the values call for (withLimitsFor) becomes null (entered nothing); every
// other entry stays as it is.
ValuesMap enteredValues(const QList<CalculatorField> &fields, const ValuesMap &values);

// The allowed range in a field's error: "18 – 110" (the hint), "≥ 0", "≤ 300", "" without limits.
// Bounds are written as in the hint.
QString numberRangeText(const CalculatorField &field, const QString &lang);

// The error a number control shows under a number outside its limits: the allowed range, or for
// a field without limits the request for a number.
QString numberErrorText(const CalculatorField &field, const QString &lang);

// ---- display state

// The text a number or date control shows for a value: "" for absent and null, otherwise the
// value's text form (a real in its shortest form with ".0" for whole numbers: 7.0 -> "7.0").
QString valueText(const Value &value);

// The text a number control shows for a value: valueText, a real written with the language's
// decimal mark ("1.125" in English, "1,125" in Turkish and German), so that it reads back as the
// same number there.
QString numberValueText(const Value &value, const QString &lang);

// The text a number control shows after the form is rebuilt with `newValue` or the language
// changed: the current text when it already reads as that value in the language by the field's
// rule (so typing is never rewritten, and a refused text stays while nothing is stored), else the
// value's numberValueText (typedNumberTextFor).
QString numberTextForValue(const CalculatorField &field, const TypedText &current, const Value &newValue,
                           const QString &lang);

// A checkbox is on only when the map holds exactly true.
bool isChecked(const Value &value);

// The index of the option equal to the value (2 equals 2.0), -1 when none is.
qsizetype selectedOption(const CalculatorField &field, const Value &value);

// ---- control texts

// The field's label without inline markup.
QString fieldLabelText(const QString &calculatorId, const CalculatorField &field, const QString &lang);

// The label of one option: a label map by language ("tr", then "en", then its text form), the
// built-in codes male/female/yes/no, else the translated option label.
QString optionLabel(const QString &calculatorId, const CalculatorField &field, const Value &option,
                    const QString &lang);

// "min – max" when both bounds are set, "" otherwise. Each bound is written in its shortest
// decimal form and a whole bound without decimals: "0.01 – 100", "0.5 – 250", "1 – 300"; a bound
// with exactly three decimals with the decimal comma in German and Turkish, whose readers take a
// point before three digits for a thousands group ("0,001 – 1000"; base/number_format.h
// withReadableMark).
QString numberHint(const CalculatorField &field, const QString &lang);

// The Material icon before a number input, chosen by the field id; "" for none.
QString numberPrefixIcon(const QString &fieldId);

// The unit after a number input, chosen by the field id; "" for none.
QString numberSuffix(const QString &fieldId, const QString &lang);

// A checkbox row's label when the row states its points on a line of its own: a trailing
// "(+3)", "[+1,5]" or "(+2 points)" that names the same points is dropped, so that the row says
// them once. Other labels, and labels of rows without points, stay as they are.
QString checkboxLabelText(const QString &label, const std::optional<double> &points);

// "+1 points", "+1.5 Punkte", "+2 puan"; "" when the points are absent or not above 0.
QString pointsText(const std::optional<double> &points, const QString &lang);

// ---- date range

// The first date the picker offers.
QDate firstSelectableDate();

// The last date the picker offers: today, or for a due-date field (which lies ahead) today plus
// 300 days.
QDate lastSelectableDate(const QString &fieldId, QDate today);

// A date as the number yyyymmdd (for comparisons in views without date parsing).
int dateKey(QDate date);

// ---- typed dates
// A date field takes a typed date in the language's forms (text/date_text.h) as well as a picked
// one; it stores "yyyy-MM-dd" like a picked date.

// The date a typed text names when it lies within the field's selectable range; invalid otherwise.
QDate typedDate(const CalculatorField &field, QStringView text, const QString &lang, QDate today);

// The value a typed date text stores: "yyyy-MM-dd" of the date, or null for an empty text and for
// a text that names no date in range (nothing usable is entered until the date is complete).
Value dateTextValue(const CalculatorField &field, QStringView text, const QString &lang, QDate today);

// Whether a date control's text stands without error: empty, or a date in range.
bool dateTextAccepted(const CalculatorField &field, QStringView text, const QString &lang, QDate today);

// The text a date control shows for a value: the stored date in the language's form, a stored
// text that is no date as it is, "" for absent and null.
QString dateDisplayText(const Value &value, const QString &lang);

// The text a date control shows after the form is rebuilt with `newValue`: "" when nothing is
// entered (absent), the current text when it stores that value (a date being typed stores null,
// so typing is never rewritten), else the value's display text.
QString dateTextForValue(const CalculatorField &field, const QString &currentText, const Value &newValue,
                         const QString &lang, QDate today);

} // namespace clinova::calc_form
