#pragma once
#include <QMetaType>
#include <QString>
#include <optional>

namespace clinova {

// Severity of a result; the names ("info", "low", ...) are used as they stand.
enum class SevClass { info, low, mod, high, critical };

QString sevClassName(SevClass severity);
std::optional<SevClass> sevClassFromName(QStringView name);
// ARGB colours of the result panel and badge.
quint32 sevClassAccent(SevClass severity);
quint32 sevClassBackground(SevClass severity);

// The outcome of one computation. Build it with designated initialisers in field order:
//   CalculatorResult{.value = "3", .unit = "points", .label = ..., .severity = SevClass::mod, .interpretation = ...}
struct CalculatorResult
{
    QString value{};          // big result text; "—" when required inputs are missing, "" when untouched
    QString unit{};
    QString label{};          // headline or risk category; may hold inline markup links
    SevClass severity = SevClass::info;
    QString interpretation{}; // longer text; line breaks, bullet lines and inline markup allowed
    // Where `value` prints a banded number as a line with its sign ("<60"): the number itself, with
    // the decimals it needs ("59.996"); empty where `value` is the number.
    QString plainNumber{};

    // The value as the screens that take a number from a result read it (score rules, the
    // profile's renal value): plainNumber where there is one, else value. What is shown or sent
    // as the result (the chat's calculation too) is `value`.
    QString plainValue() const { return plainNumber.isEmpty() ? value : plainNumber; }

    // All texts empty, severity info: the result of the two screen entries.
    static const CalculatorResult &empty();

    friend bool operator==(const CalculatorResult &, const CalculatorResult &) = default;
};

} // namespace clinova

Q_DECLARE_METATYPE(clinova::CalculatorResult)
