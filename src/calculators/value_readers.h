#pragma once
// The shared value readers and text choosers of the compute functions. A category module uses
//   using namespace clinova::calc;
// in its .cpp and reads every value through these, never by hand.
#include "calculators/calculator_result.h"
#include "base/value.h"

#include <QAnyStringView>
#include <QString>
#include <initializer_list>
#include <optional>

namespace clinova::calc {

// A ticked checkbox: true for the bool true, the text "true" and the number 1 (1 or 1.0);
// false for everything else, null and absent included.
bool _b(const Value &value);

// A number: an integer or a real as itself; a text parsed as a decimal number once surrounding
// white space is removed ("7.5" -> 7.5, " 12 " -> 12). 0 for null, absent, bools, label maps,
// text option codes and texts that do not parse ("7,5" -> 0: the form has turned commas into
// points already). A non-finite real reads as 0 as well.
double _n(const Value &value);

// The key is present, not null, and not a blank text. false and 0 are values.
bool _hasValue(const ValuesMap &values, QAnyStringView key);

// How many of the keys are present in the map, whatever their values (false and null count).
int _reviewedCount(const ValuesMap &values, std::initializer_list<QAnyStringView> keys);
template<typename Keys>
int _reviewedCount(const ValuesMap &values, const Keys &keys)
{
    int count = 0;
    for (const auto &key : keys) {
        if (values.contains(QAnyStringView(key)))
            ++count;
    }
    return count;
}

// A points select entered with one of its own option values: an integer from `options` (the
// same number as a real or a text does not count). Anything else - such as SAPS II chronic-disease
// points (9, 10, 17) or a measured value in mg/dL that the combined assessment copies over under
// the same field id - is no answer, since adding it as points could push the total past the
// score's maximum.
bool _hasOwnOption(const ValuesMap &values, QAnyStringView key, std::initializer_list<int> options);

// Whether any of the keys has no value (`_hasValue` false).
bool anyMissing(const ValuesMap &values, std::initializer_list<const char *> keys);

// Whether any of the keys reads as a number of 0 or below. Modules whose formulas divide by, scale
// with or take the logarithm of a measurement treat such a value as not entered.
bool anyNonPositive(const ValuesMap &values, std::initializer_list<const char *> keys);

// The text chooser of every calculator module: "tr" -> Turkish, "de" -> German, any other code ->
// English. A null `de` (nullptr) means German screens show the English text.
QString _s(QStringView lang, QAnyStringView de, QAnyStringView en, QAnyStringView tr);

// One result text for `_s` kept in a table; `de` is null where German screens show the English text.
struct Text
{
    const char *en;
    const char *tr;
    const char *de = nullptr;
};
QString pick(QStringView lang, const Text &text);

// ---- Shared result texts

// "—" (U+2014), the value of an incomplete-input result.
inline const QString kEmDash = QStringLiteral("\u2014");

// en "points", de "Punkte", tr "puan"
QString pointsUnit(QStringView lang);
// en "Complete Required Inputs", de "Pflichtangaben ergänzen", tr "Gerekli Verileri Tamamlayın"
QString completeRequiredInputsLabel(QStringView lang);
// en "Evaluate All Criteria", de "Alle Kriterien prüfen", tr "Tüm Kriterleri Değerlendir"
QString evaluateAllCriteriaLabel(QStringView lang);
// en "Review All Criteria", de "Alle Kriterien überprüfen", tr "Tüm Kriterleri Gözden Geçir"
QString reviewAllCriteriaLabel(QStringView lang);

// The usual incomplete-input result: value "—", no unit, severity mod, the label above and the
// given interpretation (which names this calculator's missing inputs).
CalculatorResult incompleteResult(QStringView lang, const QString &interpretation);

} // namespace clinova::calc
