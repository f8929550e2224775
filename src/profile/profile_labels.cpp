#include "profile/profile_labels.h"

#include "text/i18n.h"
#include "base/number_format.h"
#include "calculators/banded_number.h"
#include "base/typed_number.h"
#include "text/typed_number_message.h"

#include <QRegularExpression>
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

// The renal value's field: a range of 0 - 300, which refuses a number read a thousand times off.
const FieldRange kRenalFieldRange = fieldRangeFor(RenalFunction::kMinValue, RenalFunction::kMaxValue);

TypedNumber readRenalDialogText(const QString &text, const QString &lang)
{
    return readTypedNumber(text, lang, kRenalFieldRange);
}

} // namespace

QString formatProfileNumber(double value)
{
    const bool whole = std::isfinite(value) && std::floor(value) == value;
    return formatFixed(value, whole ? 0 : calc::bandSafeDecimals(value, 1, renalBandLines()));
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
    const QString number = formatProfileNumber(renal.value);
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
    return typedNumberText(value, lang, calc::bandSafeDecimals(value, 1, renalBandLines()));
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
