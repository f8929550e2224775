/*
 * Checks calculators against expected tables and describes the first difference as text.
 * Definition checks reduce a calculator to strings and compare those; result checks fill QTest
 * rows, compute each row's form and compare the outcome column by column; the language check
 * computes a sample form and an empty one per language, then looks up the calculator's text keys.
 * Each check stops at its first failure, so later differences show only once that one is gone. The
 * columns declared, the values streamed into a row and the names fetched from it form one contract
 * and have to change together.
 */
#include "support/calculator_table_checks.h"

#include "calculators/all_calculators.h"
#include "text/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

namespace clinova::test {

namespace {

// Integer 1 gives 1, text "1" gives "1" with its quotes, text "male" gives male, and a real gets
// the suffix (real).
QString optionText(const Value &option)
{
    const QString text = option.toString();
    if (option.isInt())
        return text;
    if (option.isText()) {
        bool number = false;
        text.toDouble(&number);
        return number ? u'"' + text + u'"' : text;
    }
    return text + (option.isReal() ? QStringLiteral("(real)") : QStringLiteral("(other)"));
}

// The colour is written in lower-case hex without prefix or leading zeros, and expected headers
// have to be spelled the same way.
QString header(const Calculator &calculator)
{
    return calculator.category + u' ' + calculator.icon + u' ' + QString::number(calculator.iconColor, 16) + u' '
        + QString::number(int(calculator.combinable));
}

QString shown(const QString &text) { return u'"' + text + u'"'; }
// Used for the failure text only; equality is decided on the lists themselves, so order and
// repeats count.
QString shown(const QStringList &texts)
{
    return QStringLiteral("[\"") + texts.join(QStringLiteral("\", \"")) + QStringLiteral("\"]");
}
QString shown(SevClass severity) { return sevClassName(severity); }

// Both arguments must have the same type T, and T needs a `shown` overload. Declare a new overload
// above this template, because lookup for a type from another namespace does not find one declared
// below it here.
template<typename T>
std::optional<QString> mismatch(const QString &what, const T &actual, const T &expected)
{
    if (actual == expected)
        return std::nullopt;
    return what + QStringLiteral(" differs\n   Actual: ") + shown(actual) + QStringLiteral("\n   Expected: ")
        + shown(expected);
}

// Works on the registered calculator rather than on a module's entry. Header, fields and keywords
// are compared in that order, each as a whole.
std::optional<QString> checkDefinition(const CalculatorExpectation &expected)
{
    const Calculator *calculator = findDefinedCalculatorById(expected.id);
    if (!calculator)
        return expected.id + QStringLiteral(": not registered");
    QStringList signatures;
    for (const CalculatorField &field : calculator->fields)
        signatures << fieldSignature(field);
    if (auto failure = mismatch(expected.id + QStringLiteral(" header"), header(*calculator), expected.header))
        return failure;
    if (auto failure = mismatch(expected.id + QStringLiteral(" fields"), signatures, expected.fields))
        return failure;
    return mismatch(expected.id + QStringLiteral(" keywords"), calculator->keywords, expected.keywords);
}

// `emptyForm`: nothing was entered, so the result need not carry a value; `allow` names the texts
// this form may leave empty.
std::optional<QString> checkTexts(const QString &where, const CalculatorResult &result, bool emptyForm,
                                  Allowances allow)
{
    // Each form has its own allowance: emptyLabel excuses the sample's form but not the empty one,
    // which needs emptyFormWithoutLabel.
    const bool mayLackLabel = allow.testFlag(emptyForm ? Allow::emptyFormWithoutLabel : Allow::emptyLabel);
    const bool mayLackInterpretation =
        allow.testFlag(emptyForm ? Allow::emptyFormWithoutInterpretation : Allow::emptyInterpretation);
    if (!emptyForm && !allow.testFlag(Allow::emptyValue) && result.value.isEmpty())
        return where + QStringLiteral(": no value");
    // Trimming makes a label of nothing but spaces count as missing.
    if (!mayLackLabel && result.label.trimmed().isEmpty())
        return where + QStringLiteral(": no label");
    if (!mayLackInterpretation && result.interpretation.isEmpty())
        return where + QStringLiteral(": no interpretation");
    // Searches the whole text, so a key embedded in a longer sentence is found as well as one
    // standing alone.
    for (const QString &text : {result.value, result.unit, result.label, result.interpretation}) {
        if (text.contains(QLatin1String("calcs.")))
            return where + QStringLiteral(": raw key in ") + text;
    }
    return std::nullopt;
}

// Looks up calcs.<id>.<part>, calcs.<id>.fields.<field> and calcs.<id>.options.<field>.<option>,
// and returns the first key without an entry in `lang`.
std::optional<QString> checkOwnTexts(const Calculator &calculator, const LanguageSample &sample, const QString &lang)
{
    const QString base = QStringLiteral("calcs.") + calculator.id + u'.';
    const auto missing = [&lang](const QString &key) -> std::optional<QString> {
        if (tSilent(key, lang))
            return std::nullopt;
        return key + QStringLiteral(": missing in ") + lang;
    };
    for (const char *part : {"title", "short", "desc", "ext_desc", "reference"}) {
        if (auto failure = missing(base + QLatin1String(part)))
            return failure;
    }
    for (const CalculatorField &field : calculator.fields) {
        if (auto failure = missing(base + QStringLiteral("fields.") + field.id))
            return failure;
        for (qsizetype i = 0; i < field.optionCount(); ++i) {
            const Value option = field.optionAt(i);
            const QString optionKey = base + QStringLiteral("options.") + field.id + u'.' + option.toString();
            if (!sample.sharedOptionFields.contains(field.id)) {
                if (auto failure = missing(optionKey))
                    return failure;
            }
            // Runs for shared option fields too, which skip only the lookup of the own key: an
            // option 2 labelled "2" counts as having no label.
            if (optLabel(calculator.id, field.id, option, lang) == option.toString())
                return optionKey + QStringLiteral(": shows its value, not a label, in ") + lang;
        }
    }
    return std::nullopt;
}

} // namespace

// A required field "age" whose type name is T, with min 0, no max and step 1, reads "age:T*
// 0../1": an unset bound leaves its place empty.
QString fieldSignature(const CalculatorField &field)
{
    QString text = field.id + u':' + fieldTypeName(field.type) + (field.required ? QStringLiteral("*") : QString());
    // Tests whether a bound is present, not its value, so a min of 0 is still written.
    if (field.min || field.max || field.step) {
        text += u' ' + (field.min ? QString::number(*field.min) : QString()) + QStringLiteral("..")
            + (field.max ? QString::number(*field.max) : QString()) + u'/'
            + (field.step ? QString::number(*field.step) : QString());
    }
    if (field.options) {
        QStringList options;
        for (const Value &option : *field.options)
            options << optionText(option);
        text += QStringLiteral(" {") + options.join(u',') + u'}';
    }
    // A negative number brings its own minus sign, so only the others get a plus: 2 gives " +2", 0
    // gives " +0" and -1 gives " -1".
    if (field.points)
        text += (*field.points < 0 ? QStringLiteral(" ") : QStringLiteral(" +")) + QString::number(*field.points);
    if (field.exclusiveGroup)
        text += QStringLiteral(" group=") + *field.exclusiveGroup;
    return text;
}

// The ids are compared as one list, so a missing, added, moved or repeated calculator fails before
// any details are looked at. A calculator without an entry in `expectations` has only its id
// checked.
std::optional<QString> checkDefinitions(const std::vector<Calculator> &module, const QStringList &expectedIds,
                                        const QList<CalculatorExpectation> &expectations)
{
    QStringList ids;
    for (const Calculator &calculator : module)
        ids << calculator.id;
    if (auto failure = mismatch(QStringLiteral("module ids"), ids, expectedIds))
        return failure;
    for (const CalculatorExpectation &expected : expectations) {
        if (auto failure = checkDefinition(expected))
            return failure;
    }
    return std::nullopt;
}

// Call this in the data function before adding the first row, since QTest needs the columns to
// exist by then.
void addResultColumns()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<SevClass>("severity");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("interpretation"); // checked where the text carries a number or a choice
    QTest::addColumn<Allowances>("allow");
}

QTestData &addResultRow(const char *name, const QString &id, const ValuesMap &values, const QString &lang,
                        const QString &value, const QString &unit, SevClass severity, const QString &label,
                        const QString &interpretation, Allowances allow)
{
    // QTest matches streamed values to columns by position and type, so this order has to follow
    // addResultColumns.
    return QTest::newRow(name) << id << values << lang << value << unit << severity << label << interpretation
                               << allow;
}

QString resultText(const QString &calculatorId, const QString &key, const QString &lang)
{
    // Both arguments go into one arg call, so a "%2" inside the id would not be replaced in turn.
    // The guard keeps an empty key from being looked up.
    return key.isEmpty() ? QString() : t(QStringLiteral("calcs.%1.results.%2").arg(calculatorId, key), lang);
}

QTestData &addKeyedResultRow(const char *name, const QString &id, const ValuesMap &values, const QString &lang,
                             const QString &value, const QString &unit, SevClass severity, const QString &labelKey,
                             const QString &interpretationKey, Allowances allow)
{
    // Only text in brackets is a key: "[high]" becomes the text of calcs.<id>.results.high, "5.2"
    // stays as it is, and "[]" gives an empty text.
    const auto textOf = [&](const QString &text) {
        return text.startsWith(u'[') && text.endsWith(u']') ? resultText(id, text.mid(1, text.size() - 2), lang)
                                                             : text;
    };
    return addResultRow(name, id, values, lang, textOf(value), textOf(unit), severity, resultText(id, labelKey, lang),
                        resultText(id, interpretationKey, lang), allow);
}

// Works only inside a test function whose data function declared the columns, because QFETCH reads
// the current row by column name. Value, unit, severity and label must match exactly; `match`
// loosens the interpretation alone.
std::optional<QString> checkResultRow(InterpretationMatch match)
{
    QFETCH(QString, id);
    QFETCH(ValuesMap, values);
    QFETCH(QString, lang);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(SevClass, severity);
    QFETCH(QString, label);
    QFETCH(QString, interpretation);
    QFETCH(Allowances, allow);

    const CalculatorResult result = computeById(id, values, lang);
    if (auto failure = mismatch(QStringLiteral("value"), result.value, value))
        return failure;
    if (auto failure = mismatch(QStringLiteral("unit"), result.unit, unit))
        return failure;
    if (auto failure = mismatch(QStringLiteral("severity"), result.severity, severity))
        return failure;
    if (auto failure = mismatch(QStringLiteral("label"), result.label, label))
        return failure;
    // Returns before the allowance is consulted, so emptyInterpretation has no effect on an exact
    // comparison.
    if (match == InterpretationMatch::exact)
        return mismatch(QStringLiteral("interpretation"), result.interpretation, interpretation);
    // An empty expected text would match an empty result below, so this case is settled first: it
    // passes only if the row carries the allowance and expects no text either.
    if (result.interpretation.isEmpty())
        return allow.testFlag(Allow::emptyInterpretation) && interpretation.isEmpty()
            ? std::nullopt
            : std::optional<QString>(QStringLiteral("no interpretation"));
    const bool matches = match == InterpretationMatch::startsWith ? result.interpretation.startsWith(interpretation)
                                                                  : result.interpretation.contains(interpretation);
    if (!matches) {
        return QStringLiteral("interpretation ") + (match == InterpretationMatch::startsWith ? "does not start with "
                                                                                               : "does not contain ")
            + interpretation + QStringLiteral("\n   Actual: ") + result.interpretation;
    }
    return std::nullopt;
}

// Calls compute directly, so an exception it throws ends the check instead of becoming a failure
// text. The language is part of `where`, which tells apart failures of the same sample.
std::optional<QString> checkSpeaksEveryLanguage(const QList<LanguageSample> &samples)
{
    for (const LanguageSample &sample : samples) {
        const Calculator *calculator = findDefinedCalculatorById(sample.id);
        if (!calculator)
            return sample.id + QStringLiteral(": not registered");
        for (const QString lang : {"tr", "en", "de"}) {
            const QString where = sample.id + u'/' + lang;
            if (auto failure = checkTexts(where, calculator->compute(sample.values, lang), false, sample.allow))
                return failure;
            // The empty form is judged under its own allowances and without the value check.
            const CalculatorResult empty = calculator->compute(ValuesMap(), lang);
            if (auto failure = checkTexts(where + QStringLiteral(" (empty form)"), empty, true, sample.allow))
                return failure;
            if (auto failure = checkOwnTexts(*calculator, sample, lang))
                return failure;
        }
    }
    return std::nullopt;
}

} // namespace clinova::test
