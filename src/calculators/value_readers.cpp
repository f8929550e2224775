/*
 * Reads loosely typed form values as ticks, numbers or option choices, and picks result texts by
 * language. Values that cannot be read become false or 0 instead of raising an error, so a caller
 * that must tell a missing entry from a real 0 has to ask _hasValue or anyMissing first.
 */
#include "calculators/value_readers.h"

#include "base/number_format.h"

#include <cmath>

namespace clinova::calc {

bool _b(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::boolean:
        return value.asBool();
    case Value::Kind::text:
        // Exact match: "True" and " true " both read as unticked.
        return value.asText() == QLatin1String("true");
    case Value::Kind::integer:
    case Value::Kind::real:
        return value.asNumber() == 1.0;
    default:
        return false;
    }
}

double _n(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::integer:
        return static_cast<double>(value.asInt());
    case Value::Kind::real: {
        const double d = value.asNumber();
        // Keeps NaN and infinity out of the formulas, where they would spread through every later
        // sum.
        return std::isfinite(d) ? d : 0.0;
    }
    case Value::Kind::text:
        return parseDecimal(QStringView(value.asText()).trimmed()).value_or(0.0);
    default:
        return 0.0;
    }
}

bool _hasValue(const ValuesMap &values, QAnyStringView key)
{
    const Value &value = values.value(key);
    if (value.isAbsent() || value.isNull())
        return false;
    // Only texts are tested for blankness; 0 and false have already passed as answers.
    if (value.isText())
        return !QStringView(value.asText()).trimmed().isEmpty();
    return true;
}

bool _hasOwnOption(const ValuesMap &values, QAnyStringView key, std::initializer_list<int> options)
{
    const Value &value = values[key];
    for (int option : options) {
        // identical also compares the kind, so with option 2 the integer 2 matches while 2.0 and
        // "2" do not.
        if (value.identical(Value(option)))
            return true;
    }
    return false;
}

bool anyMissing(const ValuesMap &values, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (!_hasValue(values, key))
            return true;
    }
    return false;
}

bool anyNonPositive(const ValuesMap &values, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        // A missing or unparsable entry reads as 0 and so counts as non-positive too.
        if (_n(values[key]) <= 0)
            return true;
    }
    return false;
}

int _reviewedCount(const ValuesMap &values, std::initializer_list<QAnyStringView> keys)
{
    int count = 0;
    for (QAnyStringView key : keys) {
        if (values.contains(key))
            ++count;
    }
    return count;
}

QString _s(QStringView lang, QAnyStringView de, QAnyStringView en, QAnyStringView tr)
{
    // Codes are compared whole and case-sensitively, so "de-AT" falls through to English.
    if (lang == u"tr")
        return tr.toString();
    if (lang == u"de" && !de.isNull())
        return de.toString();
    return en.toString();
}

QString pick(QStringView lang, const Text &text)
{
    // A null de pointer is passed on as a null view, which _s tests to fall back to English. An
    // empty German string is not null and would be shown as blank.
    return _s(lang, text.de ? QAnyStringView(text.de) : QAnyStringView(), text.en, text.tr);
}

QString pointsUnit(QStringView lang)
{
    return _s(lang, "Punkte", "points", "puan");
}

QString completeRequiredInputsLabel(QStringView lang)
{
    return _s(lang, "Pflichtangaben ergänzen", "Complete Required Inputs", "Gerekli Verileri Tamamlayın");
}

QString evaluateAllCriteriaLabel(QStringView lang)
{
    return _s(lang, "Alle Kriterien prüfen", "Evaluate All Criteria", "Tüm Kriterleri Değerlendir");
}

QString reviewAllCriteriaLabel(QStringView lang)
{
    return _s(lang, "Alle Kriterien überprüfen", "Review All Criteria", "Tüm Kriterleri Gözden Geçir");
}

CalculatorResult incompleteResult(QStringView lang, const QString &interpretation)
{
    return {.value = kEmDash,
            .unit = {},
            .label = completeRequiredInputsLabel(lang),
            .severity = SevClass::mod,
            .interpretation = interpretation};
}

} // namespace clinova::calc
