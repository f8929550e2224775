#pragma once
// Checks shared by the per-category calculator tests. Each check returns nothing when it holds and
// otherwise a description naming the calculator, language or column that failed, for the test slot
// to report:
//   const auto failure = checkDefinitions(fluidCalculators(), kFluidIds, expected);
//   QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
#include "models/calculator.h"
#include "models/result.h"
#include "models/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace clinova::test {

// A field as one line: "id:type*" (star: required), then " min..max/step" when any bound is set,
// " {a,b,c}" for options, " +points" (or " -points") and " group=name" for an exclusive group.
// Integer and plain-text options read as themselves; a text option that reads as a number stands
// in quotes and any other kind is named, so "1" and 1 do not pass for each other.
QString fieldSignature(const CalculatorField &field);

// What one calculator must declare.
struct CalculatorExpectation
{
    QString id;
    QString header; // "category icon colour combinable", colour in hex ARGB: "fluid water_drop ff3182ce 1"
    QStringList fields; // fieldSignature of every field, in form order
    QStringList keywords;
};

// The module lists exactly `expectedIds` in that order, and every expected calculator is
// registered with its header, fields and keywords.
std::optional<QString> checkDefinitions(const std::vector<Calculator> &module, const QStringList &expectedIds,
                                        const QList<CalculatorExpectation> &expectations);

// Results table: id, values, lang, value, unit, severity, label, interpretation.
void addResultColumns();
void addResultRow(const char *name, const char *id, const ValuesMap &values, const char *lang, const char *value,
                  const char *unit, SevClass severity, const char *label, const char *interpretation = "");

// How a row's interpretation text is held against the result; an empty one checks only that the
// result has an interpretation.
enum class InterpretationMatch { startsWith, contains };

// Computes the current results row and compares value, unit, severity, label and interpretation.
std::optional<QString> checkResultRow(InterpretationMatch match = InterpretationMatch::startsWith);

// A form to compute in every language, next to the empty form.
struct LanguageSample
{
    QString id;
    ValuesMap values;
    // Fields whose option labels come from the shared tables rather than the calculator's own keys.
    QStringList sharedOptionFields = {};
};

// In Turkish, English and German, for each sample's form and the empty form: a label and an
// interpretation (for the sample's form also a value), none showing a raw "calcs." key; and the
// calculator's title, short and long descriptions, reference, field labels and option labels
// present in that language.
std::optional<QString> checkSpeaksEveryLanguage(const QList<LanguageSample> &samples);

} // namespace clinova::test
