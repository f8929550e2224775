/*
 * Finds registered calculators, runs them, builds checkbox forms and prints values for failed
 * comparisons. The lookup throws on an unknown id, so the functions built on it need no null
 * check. The toString overloads stand in clinova rather than clinova::test, where
 * argument-dependent lookup finds them for that namespace's types.
 */
#include "support/calculator_test_helpers.h"

#include "calculators/all_calculators.h"

#include <QTest>
#include <stdexcept>

namespace clinova::test {

const Calculator &calculatorById(const QString &id)
{
    const Calculator *calculator = findDefinedCalculatorById(id);
    if (!calculator)
        throw std::logic_error("no calculator registered with id " + id.toStdString());
    return *calculator;
}

CalculatorResult computeById(const QString &id, const ValuesMap &values, const QString &lang)
{
    return calculatorById(id).compute(values, lang);
}

// Fields of other types stay absent from the map. Ticked keys are not compared with the fields, so
// a misspelt one is inserted as it stands.
ValuesMap reviewedCheckboxes(const QString &id, std::initializer_list<const char *> ticked)
{
    ValuesMap values;
    for (const CalculatorField &field : calculatorById(id).fields) {
        if (field.type == FieldType::checkbox)
            values.insert(field.id, false);
    }
    for (const char *key : ticked)
        values.insert(QString::fromUtf8(key), true);
    return values;
}

} // namespace clinova::test

namespace clinova {

namespace {
// Keeps look-alikes apart: text 1 prints as "1" in quotes, integer 1 as 1 (int).
QString describe(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::absent:
        return QStringLiteral("<absent>");
    case Value::Kind::text:
        return QLatin1Char('"') + value.asText() + QLatin1Char('"');
    case Value::Kind::integer:
        return value.toString() + QStringLiteral(" (int)");
    default:
        return value.toString();
    }
}
} // namespace

// QTest::toString allocates the returned array; the caller, normally QCOMPARE, releases it with
// delete[].
char *toString(const Value &value)
{
    return QTest::toString(describe(value));
}

char *toString(const ValuesMap &values)
{
    QStringList parts;
    for (const auto &[key, value] : values)
        parts << key + QStringLiteral(": ") + describe(value);
    return QTest::toString(QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}'));
}

char *toString(const CalculatorResult &result)
{
    // One arg call fills all places, so a percent sign and digit inside a result text are left
    // alone.
    return QTest::toString(QStringLiteral("{value: \"%1\", unit: \"%2\", label: \"%3\", severity: %4, interpretation: \"%5\"}")
                               .arg(result.value, result.unit, result.label, sevClassName(result.severity),
                                    result.interpretation));
}

char *toString(SevClass severity)
{
    return QTest::toString(sevClassName(severity));
}

} // namespace clinova
