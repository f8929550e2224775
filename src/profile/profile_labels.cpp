#include "profile/profile_labels.h"

#include "text/i18n.h"
#include "base/number_format.h"
#include "calculators/banded_number.h"
#include "base/typed_number.h"
#include "text/typed_number_message.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace clinova {

namespace {

// The profile views' keys with their Turkish texts (shown for "tr", and where a language lacks the key).
struct KeyText
{
    const char *key;
    const char *turkish;
};
constexpr KeyText kProfileTexts[] = {
    {"profile.crclShort", "KrKl"},
    {"profile.crclUnit", "mL/dk"},
    {"profile.egfrUnit", "mL/dk/1,73 m²"},
    {"profile.clear", "Profili kapat"},
    {"profile.renalFunction", "Böbrek fonksiyonu"},
    {"profile.measureEgfr", "eGFR"},
    {"profile.renalValueNote", "Bu değer yalnızca uyarıları belirginleştirir; doz hesaplanmaz."},
    {"profile.renalValueInvalid", "0 ile 300 arasında bir değer girin."},
    {"profile.childPugh", "Child-Pugh sınıfı"},
    {"profile.childPughNote", "Bu sınıf yalnızca uyarıları belirginleştirir; doz hesaplanmaz."},
    {"ui.cancel", "Vazgeç"},
    {"ui.save", "Kaydet"},
};

QString conditionNameKey(PatientCondition condition)
{
    switch (condition) {
    case PatientCondition::pregnancy: return QStringLiteral("drugFilters.groupPregnancy");
    case PatientCondition::renal: return QStringLiteral("drugFilters.groupRenal");
    case PatientCondition::hepatic: return QStringLiteral("drugFilters.groupHepatic");
    case PatientCondition::elderly: return QStringLiteral("drugFilters.groupElderly");
    case PatientCondition::qtRisk: return QStringLiteral("drugFilters.groupQtRisk");
    case PatientCondition::bleedingRisk: return QStringLiteral("drugFilters.groupBleedingRisk");
    }
    return QString();
}

QString conditionName(PatientCondition condition, const QString &lang) { return t(conditionNameKey(condition), lang); }

// The KDIGO GFR categories from the top, each with its lower bound; below the last, kLowestEgfrStage.
struct EgfrStage
{
    double atLeast;
    const char *name;
};
constexpr EgfrStage kEgfrStages[] = {{90, "G1"}, {60, "G2"}, {45, "G3a"}, {30, "G3b"}, {15, "G4"}};
constexpr const char *kLowestEgfrStage = "G5";

// The lines the profile bands a renal value by, the band above each holding it: the eGFR stages'
// lower bounds, and the value below which a renal function adds the renal condition.
const std::vector<calc::BandLine> &renalBandLines()
{
    static const std::vector<calc::BandLine> lines = [] {
        std::vector<calc::BandLine> all{{.at = RenalFunction::kConditionBelow}};
        for (const EgfrStage &stage : kEgfrStages)
            all.push_back({.at = stage.atLeast});
        return all;
    }();
    return lines;
}

// The most decimals a renal value is carried and printed with: an eGFR or a clearance has no
// finer precision.
constexpr int kMostRenalDecimals = 3;

// -1, 0 or 1 as `a` lies below, on or above `b`.
int order(double a, double b)
{
    return (a > b) - (a < b);
}

// Whether `printed` stands against every line the profile bands a renal value by as `value` does:
// below, on or above it.
bool standsAs(double printed, double value)
{
    return std::all_of(renalBandLines().begin(), renalBandLines().end(),
                       [&](const calc::BandLine &line) { return order(printed, line.at) == order(value, line.at); });
}

// The line nearest to `value`.
double nearestLine(double value)
{
    double nearest = renalBandLines().front().at;
    for (const calc::BandLine &line : renalBandLines()) {
        if (std::fabs(value - line.at) < std::fabs(value - nearest))
            nearest = line.at;
    }
    return nearest;
}

// `value` written with `decimals` decimals, rounded toward `line` on its 12 significant digits
// (those results are banded on): 30.0451 -> 30.04 and 29.9549 -> 29.96 with two. Rounded toward
// the line, a number printed so prints the same once it is read back and printed again, which a
// number rounded up away from the line (30.05, which one decimal prints 30.1) would not.
double roundedToward(double value, double line, int decimals)
{
    const double settled = calc::bandValue(value);
    double rounded = parseDecimal(calc::formatBanded(settled, decimals)).value_or(settled);
    const double unit = std::pow(10.0, -decimals);
    if (value > line && rounded > settled)
        rounded -= unit;
    else if (value < line && rounded < settled)
        rounded += unit;
    return parseDecimal(formatFixed(rounded, decimals)).value_or(rounded);
}

// A renal value as the profile carries it, the number its labels print and its dialog starts
// with, and the decimals it is printed with.
struct CarriedValue
{
    double value;
    int decimals;
};

// A whole value as it is; any other with one decimal (halves going up) where that stands against
// every line as the value does; else, near a line, with two or three decimals rounded toward the
// line; and a value closer to the line than three decimals tell as the nearest three-decimal
// number on its own side (29.999 for 29.99999928, 60.001 for 60.0000004).
CarriedValue carriedValue(double value)
{
    if (!std::isfinite(value) || std::floor(value) == value)
        return {value, 0};
    const std::optional<double> oneDecimal = parseDecimal(formatFixed(value, 1));
    if (oneDecimal && standsAs(*oneDecimal, value))
        return {*oneDecimal, 1};
    const double line = nearestLine(value);
    for (int decimals = 2; decimals <= kMostRenalDecimals; ++decimals) {
        const double rounded = roundedToward(value, line, decimals);
        if (standsAs(rounded, value))
            return {rounded, decimals};
    }
    const double step = std::pow(10.0, -kMostRenalDecimals);
    const double beside = value > line ? line + step : line - step;
    return {parseDecimal(formatFixed(beside, kMostRenalDecimals)).value_or(beside), kMostRenalDecimals};
}

// The renal value's field: a range of 0 - 300, which refuses a number read a thousand times off.
const FieldRange kRenalFieldRange = fieldRangeFor(RenalFunction::kMinValue, RenalFunction::kMaxValue);

TypedNumber readRenalDialogText(const QString &text, const QString &lang)
{
    return readTypedNumber(text, lang, kRenalFieldRange);
}

} // namespace

QString formatProfileNumber(double value, const QString &lang)
{
    const CarriedValue carried = carriedValue(value);
    return withLanguageMark(formatFixed(carried.value, carried.decimals), lang);
}

QString egfrStage(double value)
{
    for (const EgfrStage &stage : kEgfrStages) {
        if (value >= stage.atLeast)
            return QLatin1String(stage.name);
    }
    return QLatin1String(kLowestEgfrStage);
}

QString renalFunctionLabel(const RenalFunction &renal, const QString &lang, bool shortForm)
{
    const QString number = formatProfileNumber(renal.value, lang);
    const QString space = QStringLiteral(" ");
    if (renal.measure == RenalMeasure::creatinineClearance) {
        const QString label = profileText(QStringLiteral("profile.crclShort"), lang) + space + number;
        return shortForm ? label : label + space + profileText(QStringLiteral("profile.crclUnit"), lang);
    }
    const QString label = QStringLiteral("eGFR ") + number;
    if (shortForm)
        return label;
    return label + space + profileText(QStringLiteral("profile.egfrUnit"), lang) + QStringLiteral(" · ")
        + egfrStage(renal.value);
}

QString childPughLabel(ChildPughClass cls)
{
    return QStringLiteral("Child-Pugh ") + childPughClassName(cls).toUpper();
}

QString patientConditionLabel(PatientCondition condition, const QString &lang, const PatientProfile *profile)
{
    const QString name = conditionName(condition, lang);
    if (!profile)
        return name;
    if (condition == PatientCondition::renal && profile->renalFunction())
        return name + QStringLiteral(" (") + renalFunctionLabel(*profile->renalFunction(), lang) + QLatin1Char(')');
    if (condition == PatientCondition::hepatic && profile->childPugh())
        return name + QStringLiteral(" (") + childPughLabel(*profile->childPugh()) + QLatin1Char(')');
    return name;
}

QString patientConditionChipLabel(PatientCondition condition, const QString &lang, const PatientProfile &profile)
{
    if (condition == PatientCondition::renal && profile.renalFunction())
        return renalFunctionLabel(*profile.renalFunction(), lang, true);
    if (condition == PatientCondition::hepatic && profile.childPugh())
        return childPughLabel(*profile.childPugh());
    return conditionName(condition, lang);
}

QString profileIndicatorText(const PatientProfile &profile, const QString &lang)
{
    const auto &conditions = profile.conditions();
    if (conditions.isEmpty())
        return QString();
    if (conditions.size() == 1)
        return patientConditionChipLabel(conditions.first(), lang, profile);
    return formatInt(conditions.size());
}

QString profileIndicatorTooltip(const PatientProfile &profile, const QString &lang)
{
    QStringList labels;
    for (PatientCondition c : allPatientConditions())
        if (profile.holds(c))
            labels << patientConditionLabel(c, lang, &profile);
    return labels.join(QStringLiteral(" · "));
}

std::optional<double> suggestedRenalValue(const QString &resultValue)
{
    static const QRegularExpression number(QStringLiteral("[0-9]+([.,][0-9]+)?"));
    const QRegularExpressionMatch match = number.match(resultValue);
    if (!match.hasMatch())
        return std::nullopt;
    QString text = match.captured(0);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // A run of digits too long for a double suggests nothing.
    return parseDecimal(text);
}

std::optional<ChildPughClass> suggestedChildPugh(const QString &resultValue)
{
    static const QRegularExpression letter(QStringLiteral("\\(([ABC])\\)"));
    const QRegularExpressionMatch match = letter.match(resultValue);
    if (!match.hasMatch())
        return std::nullopt;
    return childPughClassFromName(match.captured(1).toLower());
}

QString renalDialogText(double value, const QString &lang)
{
    const CarriedValue carried = carriedValue(value);
    return typedNumberText(carried.value, lang, carried.decimals);
}

std::optional<double> parseRenalDialogValue(const QString &text, const QString &lang)
{
    const std::optional<double> value = readRenalDialogText(text, lang).number();
    if (!value || !(*value > RenalFunction::kMinValue) || *value > RenalFunction::kMaxValue)
        return std::nullopt;
    return value;
}

QString renalDialogError(const QString &text, const QString &lang)
{
    if (parseRenalDialogValue(text, lang))
        return {};
    if (QString error = typedNumberError(readRenalDialogText(text, lang), text, lang, kRenalFieldRange,
                                         RenalFunction::kMinValue, RenalFunction::kMaxValue);
        !error.isEmpty())
        return error;
    return profileText(QStringLiteral("profile.renalValueInvalid"), lang);
}

QString profileText(const QString &key, const QString &lang)
{
    for (const KeyText &entry : kProfileTexts)
        if (key == QLatin1String(entry.key))
            return tFallback(key, QString::fromUtf8(entry.turkish), lang);
    return t(key, lang);
}

} // namespace clinova
