#pragma once
// Checks shared by the per-category calculator tests. Each check returns nothing when it holds and
// otherwise a description naming the calculator, language or column that failed, for the test slot
// to report:
//   const auto failure = checkDefinitions(fluidCalculators(), kFluidIds, expected);
//   QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
#include "calculators/calculator.h"
#include "calculators/calculator_result.h"
#include "base/value.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QTestData;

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

// Texts a result may legitimately leave empty. Every check is strict; a row or a sample names the
// texts its calculator leaves empty, and only for the form that does so.
enum class Allow {
    emptyValue = 0x01, // the sample's form (an untouched checklist shows no value)
    emptyLabel = 0x02,
    emptyInterpretation = 0x04, // also a results row with no interpretation to match
    emptyFormWithoutLabel = 0x10, // the empty form
    emptyFormWithoutInterpretation = 0x20,
};
Q_DECLARE_FLAGS(Allowances, Allow)
Q_DECLARE_OPERATORS_FOR_FLAGS(Allowances)

// Results table: id, values, lang, value, unit, severity, label, interpretation, allowances. Further
// columns a test adds after these take their values on the returned row.
void addResultColumns();
QTestData &addResultRow(const char *name, const QString &id, const ValuesMap &values, const QString &lang,
                        const QString &value, const QString &unit, SevClass severity, const QString &label,
                        const QString &interpretation = QString(), Allowances allow = {});

// The text of the calculator's result key ("calcs.<id>.results.<key>") in that language, for rows
// written as keys; an empty key stands for no text.
QString resultText(const QString &calculatorId, const QString &key, const QString &lang);

// A results row written as result keys: the label and interpretation keys, and a value or unit given
// as "[key]", stand for their texts in the row's language.
QTestData &addKeyedResultRow(const char *name, const QString &id, const ValuesMap &values, const QString &lang,
                             const QString &value, const QString &unit, SevClass severity, const QString &labelKey,
                             const QString &interpretationKey, Allowances allow = {});

// How a row's interpretation text is held against the result. For startsWith and contains an empty
// text checks only that the result has an interpretation (unless the row allows none); exact
// compares the whole text, so an empty one means the result has no interpretation.
enum class InterpretationMatch { startsWith, contains, exact };

// Computes the current results row and compares value, unit, severity, label and interpretation.
std::optional<QString> checkResultRow(InterpretationMatch match = InterpretationMatch::startsWith);

// A form to compute in every language, next to the empty form.
struct LanguageSample
{
    QString id;
    ValuesMap values;
    // Fields whose option labels come from the shared tables rather than the calculator's own keys.
    QStringList sharedOptionFields = {};
    Allowances allow = {};
};

// In Turkish, English and German, for each sample's form and the empty form: a label and an
// interpretation (for the sample's form also a value), each unless the sample allows it empty, none
// showing a raw "calcs." key; and the
// calculator's title, short and long descriptions, reference, field labels and option labels
// present in that language.
std::optional<QString> checkSpeaksEveryLanguage(const QList<LanguageSample> &samples);

} // namespace clinova::test
