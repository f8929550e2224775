#pragma once
// Helpers of the dosing tests. Comparison of computed reals: equal within 1e-9 of the expected
// value (or absolutely, for values below 1), so that an expected 0 works and hand-computed
// decimals match their binary results. The refused fields of a model, the messages a field of a
// model shows in each language, and the texts a property sweep types into a field.
#include <QList>
#include <QRegularExpression>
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

// Every text of one to `maxLength` characters drawn from `alphabet`: what a property sweep types
// into a field.
inline QStringList textsOver(const QString &alphabet, int maxLength)
{
    QStringList texts;
    QStringList shorter{QString()};
    for (int length = 1; length <= maxLength; ++length) {
        QStringList longer;
        for (const QString &text : std::as_const(shorter)) {
            for (const QChar c : alphabet)
                longer.append(text + c);
        }
        texts.append(longer);
        shorter = longer;
    }
    return texts;
}

// The whole number a typed text can only mean: digits, then at most one mark followed by zeros
// alone ("7", "07", "7.", "7,00"), or a mark and zeros (".0" is 0), white space around; nothing
// for every other text.
inline std::optional<qint64> plainWholeNumber(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*(?:([0-9]+)(?:[.,]0*)?|[.,]0+)\\s*$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (!match.hasCaptured(1))
        return 0;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The languages of the dosing message tables, in the order of their columns.
inline const char *const kMessageLanguages[] = {"en", "de", "tr"};

// "Enter a number" in English, German and Turkish.
inline QStringList enterNumberMessages()
{
    return {QStringLiteral("Enter a number"), QStringLiteral("Bitte eine Zahl eingeben"),
            QStringLiteral("Bir sayı girin")};
}

// The message under a thousands-grouped `text` whose thousands reading `number` lies outside the
// field's range, in English, German and Turkish.
inline QStringList thousandsOutOfRangeMessages(const QString &text, const QString &number)
{
    return {
        QStringLiteral("“%1” reads as %2 with a thousands separator, outside this field's range").arg(text, number),
        QStringLiteral("„%1“ wird mit Tausendertrennzeichen als %2 gelesen und liegt außerhalb des zulässigen "
                       "Bereichs")
            .arg(text, number),
        QStringLiteral("“%1” binlik ayırıcıyla %2 olarak okunur ve bu alanın aralığı dışında kalır").arg(text, number)};
}

// In a dosing model of each language, its fields filled by `fill`, `text` typed into `field` and
// a calculation asked for: nothing is calculated, that field alone is refused, with `messages`
// (in the order of kMessageLanguages) under it.
template<typename Model, typename Fill>
void checkFieldMessages(int field, const QString &text, const QStringList &messages, Fill fill)
{
    for (int i = 0; i < messages.size(); ++i) {
        Model model;
        model.setLang(QString::fromLatin1(kMessageLanguages[i]));
        fill(model);
        model.editField(field, text);
        model.calculate();
        QVERIFY(!model.hasResult());
        QVERIFY2(refusedFields(model.fieldErrors()) == QList<int>{field}, qPrintable(model.fieldErrors().join(u'|')));
        QCOMPARE(model.fieldErrors().at(field), messages.at(i));
    }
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
