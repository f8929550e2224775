#pragma once
// Helpers for calculator tests:
//   const auto r = computeById("bmi", vals({{"weight", 70.0}, {"height", 175.0}}), "en");
//   QCOMPARE(r.value, "22.9"); QCOMPARE(r.severity, SevClass::low);
#include "calculators/calculator.h"
#include "calculators/calculator_result.h"
#include "base/value.h"

#include <QString>
#include <initializer_list>

namespace clinova::test {

// Terse values maps: vals({{"age", 70}, {"sex", "male"}, {"chf", true}, {"weight", 72.5}, {"x", nullptr}}).
// 70 stays an integer and 72.5 a real, as the form and the combined assessment hand them over.
inline ValuesMap vals(std::initializer_list<ValuesMap::Entry> entries)
{
    return ValuesMap(entries);
}

// The registered calculator with this id; fails the test (throws std::logic_error) when missing.
const Calculator &calculatorById(const QString &id);

// Runs the registered calculator's compute function. Exceptions of the compute function pass through.
CalculatorResult computeById(const QString &id, const ValuesMap &values, const QString &lang = QStringLiteral("en"));

// Every checkbox of the calculator set to false, then `ticked` set to true: a form whose
// checkboxes were all looked at.
ValuesMap reviewedCheckboxes(const QString &id, std::initializer_list<const char *> ticked = {});

} // namespace clinova::test

namespace clinova {
// Readable QCOMPARE failures.
char *toString(const Value &value);
char *toString(const ValuesMap &values);
char *toString(const CalculatorResult &result);
char *toString(SevClass severity);
} // namespace clinova
