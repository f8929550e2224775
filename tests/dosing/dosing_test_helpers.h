#pragma once
// Comparison of computed reals in the dosing tests: equal within 1e-9 of the expected value (or
// absolutely, for values below 1), so that an expected 0 works and hand-computed decimals match
// their binary results.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace clinova::test {

inline bool realsMatch(double actual, double expected)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::fabs(actual - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

inline bool realsMatch(const std::optional<double> &actual, const std::optional<double> &expected)
{
    if (!actual || !expected)
        return actual.has_value() == expected.has_value();
    return realsMatch(*actual, *expected);
}

// The fields a dosing model marks as refused: those with a message in its `fieldErrors`.
inline QList<int> refusedFields(const QStringList &fieldErrors)
{
    QList<int> fields;
    for (int field = 0; field < fieldErrors.size(); ++field) {
        if (!fieldErrors.at(field).isEmpty())
            fields.append(field);
    }
    return fields;
}

inline QString realText(double value)
{
    return QString::number(value, 'g', 17);
}

inline QString realText(const std::optional<double> &value)
{
    return value ? realText(*value) : QStringLiteral("(none)");
}

} // namespace clinova::test

// QCOMPARE for computed reals (plain or optional); the failure names both values in full.
#define QCOMPARE_REAL(actual, expected)                                                                          \
    do {                                                                                                       \
        const auto actualValue_ = (actual);                                                                    \
        const auto expectedValue_ = (expected);                                                                \
        if (!clinova::test::realsMatch(actualValue_, expectedValue_)) {                                        \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")                                           \
                                 .arg(QStringLiteral(#actual), clinova::test::realText(actualValue_),          \
                                      clinova::test::realText(expectedValue_))));                             \
        }                                                                                                      \
    } while (false)
