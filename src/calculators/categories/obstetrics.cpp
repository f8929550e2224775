/*
 * Turns form values into result cards for the due date and for two five-item scores, and hands out
 * the obstetrics catalogue. The compute functions take a map of values and a language and hold no
 * state between calls. The scores draw their form fields and their sums from the same item tables,
 * so what the form offers and what counts cannot drift apart. The due-date card also depends on a
 * replaceable source of today's date, which is shared by the whole program and has to be set
 * before the card is computed.
 */
#include "calculators/categories/obstetrics.h"

#include "calculators/categories/unit_converter.h"
#include "calculators/value_readers.h"
#include "text/i18n.h"
#include "base/number_format.h"

#include <QDateTime>

#include <array>
#include <optional>

namespace clinova {

namespace {
using namespace calc;

constexpr quint32 kObstetricsColor = 0xFFD53F8C;
constexpr qint64 kPregnancyDays = 280; // Naegele: due date = LMP + 280 days

// Returns the one shared source by reference, so setEddTodaySource() replaces it by assigning
// through this function. Being a local static, it exists from the first call on, whichever of the
// setter and the reader comes first.
TodaySource &todaySource()
{
    static TodaySource source;
    return source;
}

QDate today()
{
    // An empty std::function tests false and calling it would throw, so the test has to come
    // before the call. Empty is also the starting state, which means the system date.
    const TodaySource &source = todaySource();
    return source ? source() : QDate::currentDate();
}

// t("calcs.<id>.results.<name>", lang)
QString resultText(const char *calcId, const char *name, const QString &lang)
{
    return t(QStringLiteral("calcs.%1.results.%2").arg(QLatin1String(calcId), QLatin1String(name)), lang);
}

// ---- Due date and gestational age -------------------------------------------------------------

// The calendar date an entered text denotes: an ISO 8601 date ("2025-03-05", as the form
// stores it) or the date part of an ISO 8601 date-time; nothing for anything else.
std::optional<QDate> enteredDate(const Value &value)
{
    // A number, a bool or an absent value is treated like an empty field, not as an error, so the
    // caller sees just "date" or "no date".
    if (!value.isText())
        return std::nullopt;
    const QString text = value.asText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDate date = QDate::fromString(text, Qt::ISODate);
    // The date-time reading is tried only after the plain date has failed. If it fails too, its
    // date is invalid and the last line turns that into nothing.
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODateWithMs).date();
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Assumes a number that is not negative, as a day or month is: 5 gives "05", 12 stays "12".
QString twoDigits(int number)
{
    return number < 10 ? QStringLiteral("0") + formatInt(number) : formatInt(number);
}

// en: MM/dd/yyyy; tr, de: dd.MM.yyyy
QString formatDueDate(const QDate &date, const QString &lang)
{
    const QString day = twoDigits(date.day());
    const QString month = twoDigits(date.month());
    const QString year = formatInt(date.year());
    if (lang == u"en")
        return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    return day + QLatin1Char('.') + month + QLatin1Char('.') + year;
}

CalculatorResult computeEdd(const ValuesMap &values, const QString &lang)
{
    const std::optional<QDate> lmp = enteredDate(values["lmp"]);
    const std::optional<QDate> ultrasoundDue = enteredDate(values["usg_edd"]);
    // One date is enough. Past this check at least one of the two holds a value, which the
    // dereferences below rely on.
    if (!lmp && !ultrasoundDue) {
        return {.value = kEmDash, .unit = {}, .label = resultText("edd", "enter_date", lang),
                .severity = SevClass::info, .interpretation = {}};
    }

    // An entered ultrasound due date takes priority over the LMP.
    const QDate dueDate = ultrasoundDue ? *ultrasoundDue : lmp->addDays(kPregnancyDays);
    // Counting back from an ultrasound due date gives the LMP that would have led to it, so both
    // inputs share the age calculation below. A due date of 2025-10-08 gives an effective LMP of
    // 2025-01-01.
    const QDate effectiveLmp = ultrasoundDue ? ultrasoundDue->addDays(-kPregnancyDays) : *lmp;

    // Calendar days, so that the count does not shift by an hour-long day at a DST change.
    const qint64 days = effectiveLmp.daysTo(today());
    if (days < 0) {
        // An effective LMP after today has no gestational age; a weeks/days split of a negative
        // count would read like an early pregnancy.
        return {.value = kEmDash, .unit = {}, .label = resultText("edd", "check_dates", lang),
                .severity = SevClass::mod, .interpretation = resultText("edd", "future_lmp", lang)};
    }
    // Whole weeks and the days left over: 100 days are 14 weeks and 2 days. An effective LMP of
    // today passes the check above and gives 0 weeks and 0 days.
    const qint64 weeks = days / 7;
    const qint64 rest = days % 7;

    const QString weeksText = formatInt(weeks);
    const QString restText = formatInt(rest);
    return {.value = formatDueDate(dueDate, lang),
            .unit = {},
            .label = weeksText + resultText("edd", "w", lang) + QLatin1Char(' ') + restText
                     + resultText("edd", "d", lang),
            .severity = SevClass::info,
            .interpretation = resultText("edd", "gest_age", lang) + QLatin1Char(' ') + weeksText + QLatin1Char(' ')
                              + resultText("edd", "weeks", lang) + QLatin1Char(' ') + restText + QLatin1Char(' ')
                              + resultText("edd", "days", lang) + QStringLiteral("\n\n")
                              + resultText("edd", ultrasoundDue ? "usg_priority" : "lmp_only", lang)};
}

// ---- APGAR and Bishop -------------------------------------------------------------------------

const QList<Value> kPoints012 = {0, 1, 2};
const QList<Value> kPoints0123 = {0, 1, 2, 3};

// One row of a score: the field id and the points that may be chosen for it. The points are held
// by reference, so a row must refer to a list that outlives it, as the two lists above do.
struct ScoredItem
{
    const char *id;
    const QList<Value> &points;
};

// Five items of at most 2 points each, which is where the "/10" printed by computeApgar() comes
// from. Adding an item or a point value means changing that text too.
const std::array<ScoredItem, 5> kApgarItems = {{{"appearance", kPoints012},
                                                 {"pulse", kPoints012},
                                                 {"grimace", kPoints012},
                                                 {"activity", kPoints012},
                                                 {"respiration", kPoints012}}};
// Three items go up to 3 and two up to 2, so the total runs from 0 to 13.
const std::array<ScoredItem, 5> kBishopItems = {{{"dilation", kPoints0123},
                                                  {"effacement", kPoints0123},
                                                  {"station", kPoints0123},
                                                  {"consistency", kPoints012},
                                                  {"position", kPoints012}}};

// The summed points, or nothing while an item has no value. An item counts only when its value
// is one of the item's own points: a value of another meaning copied from a same-named field of
// another calculator (the combined assessment shares values by id) must neither score nor push
// the total past the scale's maximum.
std::optional<qint64> sumOfPoints(const ValuesMap &values, const std::array<ScoredItem, 5> &items)
{
    double sum = 0;
    for (const ScoredItem &item : items) {
        // One unanswered item ends the sum, since a partial total would fall into a lower band
        // than the finished score. The optional keeps a genuine total of 0 apart from
        // "incomplete".
        if (!_hasValue(values, item.id) || !item.points.contains(values[item.id]))
            return std::nullopt;
        sum += _n(values[item.id]);
    }
    return toInt(sum);
}

// Builds one required select per row, offering exactly the points that sumOfPoints() accepts for
// it.
QList<CalculatorField> scoredFields(const std::array<ScoredItem, 5> &items)
{
    QList<CalculatorField> fields;
    for (const ScoredItem &item : items)
        fields.append(selectField(QString::fromLatin1(item.id), true, item.points));
    return fields;
}

CalculatorResult computeApgar(const ValuesMap &values, const QString &lang)
{
    const std::optional<qint64> score = sumOfPoints(values, kApgarItems);
    if (!score) {
        return {.value = kEmDash, .unit = {}, .label = resultText("apgar", "complete", lang),
                .severity = SevClass::mod, .interpretation = resultText("apgar", "complete_interp", lang)};
    }
    CalculatorResult result{.value = formatInt(*score) + QStringLiteral("/10")};
    // Higher is better here, so severity falls as the score rises: 7 to 10 is low, 0 to 3 high,
    // and the last branch is left with 4 to 6. The two lower bands share one interpretation text
    // and differ in label and severity.
    if (*score >= 7) {
        result.severity = SevClass::low;
        result.label = resultText("apgar", "reassuring", lang);
        result.interpretation = resultText("apgar", "reassuring_interp", lang);
    } else if (*score < 4) {
        result.severity = SevClass::high;
        result.label = resultText("apgar", "severe", lang);
        result.interpretation = resultText("apgar", "interp", lang);
    } else {
        result.severity = SevClass::mod;
        result.label = resultText("apgar", "mod", lang);
        result.interpretation = resultText("apgar", "interp", lang);
    }
    return result;
}

CalculatorResult computeBishop(const ValuesMap &values, const QString &lang)
{
    const std::optional<qint64> score = sumOfPoints(values, kBishopItems);
    if (!score) {
        return {.value = kEmDash, .unit = {}, .label = resultText("bishop", "complete", lang),
                .severity = SevClass::mod, .interpretation = resultText("bishop", "complete_interp", lang)};
    }
    CalculatorResult result{.value = formatInt(*score), .unit = resultText("bishop", "points", lang)};
    // As with the other score, a high total gives low severity: 8 to 13 is favorable, 0 to 5
    // unfavorable, and 6 or 7 falls to the last branch. Each band has its own interpretation text.
    if (*score >= 8) {
        result.severity = SevClass::low;
        result.label = resultText("bishop", "favorable", lang);
        result.interpretation = resultText("bishop", "favorable_interp", lang);
    } else if (*score < 6) {
        result.severity = SevClass::high;
        result.label = resultText("bishop", "unfavorable", lang);
        result.interpretation = resultText("bishop", "interp", lang);
    } else {
        result.severity = SevClass::mod;
        result.label = resultText("bishop", "mod", lang);
        result.interpretation = resultText("bishop", "mod_interp", lang);
    }
    return result;
}

} // namespace

void setEddTodaySource(TodaySource source)
{
    // Takes effect from the next computation on; cards already computed keep the date they were
    // made with.
    todaySource() = std::move(source);
}

const std::vector<Calculator> &obstetricsCalculators()
{
    // The list copies values from the constants above, whose lists are filled during start-up. Ask
    // for it after static initialization, not from another file's global initializer, or the score
    // fields could be built from lists that are not ready yet.
    static const std::vector<Calculator> kCalculators = {
        {.id = QStringLiteral("edd"),
         .category = QStringLiteral("obstetrics"),
         .icon = QStringLiteral("calendar_today_outlined"),
         .iconColor = kObstetricsColor,
         .combinable = true,
         .fields = {dateField(QStringLiteral("lmp"), false), dateField(QStringLiteral("usg_edd"), false)},
         .compute = computeEdd,
         .keywords = {"tahmini doğum tarihi", "hamilelik", "gebelik", "due date", "Naegele", "doğum tarihi hesaplama",
                      "Entbindungstermin"}},
        {.id = QStringLiteral("apgar"),
         .category = QStringLiteral("obstetrics"),
         .icon = QStringLiteral("favorite_border"),
         .iconColor = kObstetricsColor,
         .combinable = true,
         .fields = scoredFields(kApgarItems),
         .compute = computeApgar,
         .keywords = {"yenidoğan değerlendirme", "bebek", "newborn", "APGAR", "doğum", "yenidoğan skoru",
                      "Neugeborenenbeurteilung", "APGAR-Score"}},
        {.id = QStringLiteral("bishop"),
         .category = QStringLiteral("obstetrics"),
         .icon = QStringLiteral("access_time_outlined"),
         .iconColor = kObstetricsColor,
         .combinable = true,
         .fields = scoredFields(kBishopItems),
         .compute = computeBishop,
         .keywords = {"servikal olgunluk", "doğum indüksiyonu", "cervical", "induction", "doğum", "servikal puan",
                      "Zervixreife", "Geburtsvorbereitung"}},
        {.id = QStringLiteral("ped_dose"),
         .category = QStringLiteral("pharmacology"),
         .icon = QStringLiteral("medication_liquid_outlined"),
         .iconColor = 0xFF319795,
         .combinable = false,
         .fields = {},
         // Lists the pediatric dosing screen among the calculators; its route opens that screen,
         // so it computes nothing, like the unit-converter entry.
         .compute = unitConverterCalculator().compute,
         .keywords = {"çocuk ilaç dozu", "pediatrik doz", "şurup doz hesabı", "süspansiyon", "mg 5 ml",
                      "pediatric dosing", "oral liquid dose", "syrup dose", "pediatri", "çocuk doz",
                      "pediatrik acil doz", "anafilaksi dozu", "PALS ilaç dozu", "pediatric emergency dose",
                      "PALS medication dose", "Kinderdosierung", "pediatrische Dosis", "pädiatrische Notfalldosis"}},
    };
    return kCalculators;
}

} // namespace clinova
