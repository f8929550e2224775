/*
 * Turns the typed fields, the chosen basis and the measuring step into a service input, and the
 * service's answer into the texts, metrics and warning boxes the screen shows. The constant tables
 * supply keys, labels, limits and the field each error code belongs to, while the base class holds
 * the typed texts and their refusals. An edit or a choice drops the last output, and calculate()
 * fills it again, either with an input and its result or with refusals. The display getters work
 * from that stored pair and compute their texts at each call, so one changed() signal refreshes
 * everything.
 */
#include "dosing/pediatric_liquid_dose_screen_model.h"

#include "base/number_format.h"
#include "calculators/banded_number.h"
#include "dosing/dosing_limits.h"
#include "dosing/dosing_number_text.h"

#include <cmath>

namespace clinova {

namespace {

const QString kLiquid = QStringLiteral("calcs.ped_dose.liquid.");

// Must keep the order of the enumeration: basisIndex() reports the enumerator's number, while
// chooseBasis() takes an index into this list.
constexpr std::array kBases{PediatricDoseBasis::mgPerKgPerDose, PediatricDoseBasis::mgPerKgPerDay,
                            PediatricDoseBasis::fixedMgPerDose};
// An index into roundingIncrements(), here 0.1 mL. The header gives m_roundingIndex the same
// starting value on its own, so change both together or a reset will differ from a fresh screen.
constexpr int kDefaultRoundingIndex = 1;

struct FieldRow
{
    const char *key;
    const char *label; // below "calcs.ped_dose.liquid.fields."
    const char *suffix; // a fixed unit, or a key below "calcs.ped_dose.liquid.units." when translated
    bool translatedSuffix;
    DosingField field; // the weight and the doses per day have limits of their own, nothing else
};

// The same two limits the service checks, so the field and the calculation agree on the accepted
// weights.
constexpr DosingField kWeightField{dosing::kMinWeightKg, dosing::kMaxWeightKg};
// A count with a fraction is refused with the message of a count out of range, which asks for a
// whole number.
constexpr DosingField kDosesPerDayField{double(dosing::kMinDosesPerDay), double(dosing::kMaxDosesPerDay),
                                        "calcs.ped_dose.liquid.errors.dosesPerDay"};
// Carries no limits of its own; the service still demands that such an amount, when present, is
// finite and above 0.
constexpr DosingField kAnyAmount{};

// In Field order; the prescribed dose's unit follows the basis (doseUnit).
constexpr std::array<FieldRow, PediatricLiquidDoseScreenModel::kFieldCount> kFields{{
    {"pedDoseWeightField", "weight", "kg", false, kWeightField},
    {"pedDosePrescribedDoseField", "prescribedDose", "", false, kAnyAmount},
    {"pedDoseDosesPerDayField", "dosesPerDay", "perDay", true, kDosesPerDayField},
    {"pedDoseConcentrationAmountField", "concentrationAmount", "mg", false, kAnyAmount},
    {"pedDoseConcentrationVolumeField", "concentrationVolume", "mL", false, kAnyAmount},
    {"pedDoseMaxSingleField", "maxSingle", "mg", false, kAnyAmount},
    {"pedDoseMaxDailyField", "maxDaily", "mg", false, kAnyAmount},
    {"pedDoseDurationField", "duration", "day", true, kAnyAmount},
    {"pedDoseBottleVolumeField", "bottleVolume", "mL", false, kAnyAmount},
}};

// Each row names its mode, so the order of the rows sets only the order of the switcher and need
// not follow the enumeration.
struct ModeRow
{
    PediatricLiquidDoseScreenModel::Mode mode;
    const char *key;
    const char *label; // below "calcs.ped_dose.modes."
    const char *icon;
    const char *accent;
};

constexpr std::array<ModeRow, 3> kModes{{
    {PediatricLiquidDoseScreenModel::Reference, "pedDoseReferenceModeButton", "reference", "scale", "#38A169"},
    {PediatricLiquidDoseScreenModel::Liquid, "pedDoseLiquidModeButton", "liquid", "medication_liquid", "#319795"},
    {PediatricLiquidDoseScreenModel::Emergency, "pedDoseEmergencyModeButton", "emergency", "emergency", "#E67E22"},
}};

// Marks a code that no number field can answer for: the measuring step comes from a list, and a
// calculation out of range has no single cause among the fields.
constexpr int kNoField = -1;

// A rounding deviation larger than this in size, in percent, is warned of in red; exactly 5 % is not.
constexpr double kRoundingWarningPercent = 5;
// Both signs are listed because a volume rounded too far down is warned of just like one rounded
// too far up.
constexpr std::array<calc::BandLine, 2> kRoundingWarningLines{
    {{.at = kRoundingWarningPercent, .aboveHoldsLine = false}, {.at = -kRoundingWarningPercent}}};

// The deviation as it is shown and warned of (calc::bandValue: no floating-point remainder makes
// an exact 5 % a warning).
double roundingDeviation(const PediatricLiquidDoseResult &result)
{
    return calc::bandValue(result.roundingDeltaPercent);
}

// The deviation as printed beside the warning: one decimal, up to two where one would print it on
// the other side of 5 % ("+5.04"), and closer to the line than two decimals show, the line with its
// sign (">5", "<-5"): never a number with three decimals or more. A "+" before a positive number,
// the language's decimal mark.
QString deviationText(double deviation, const QString &lang)
{
    const calc::BandedText printed =
        calc::printBanded(deviation, 1, kRoundingWarningLines, calc::formatBandedTrimmed);
    QString text = printed.text;
    // A line text such as ">5" is already complete, and a tiny positive deviation that prints as
    // "0" must not become "+0".
    if (!printed.isLine() && deviation > 0 && text != u"0")
        text.prepend(u'+');
    if (lang != u"en")
        text.replace(u'.', u',');
    return text;
}

struct ErrorRow
{
    PediatricLiquidDoseErrorCode code;
    const char *suffix; // below "calcs.ped_dose.liquid.errors."
    int field;          // the Field the code refuses, or kNoField
};

// In code order. A bottle volume without a course length asks for the course length.
constexpr std::array<ErrorRow, 14> kErrors{{
    {PediatricLiquidDoseErrorCode::invalidWeightKg, "weight", PediatricLiquidDoseScreenModel::Weight},
    {PediatricLiquidDoseErrorCode::weightKgOutOfRange, "weight", PediatricLiquidDoseScreenModel::Weight},
    {PediatricLiquidDoseErrorCode::invalidPrescribedDose, "dose", PediatricLiquidDoseScreenModel::PrescribedDose},
    {PediatricLiquidDoseErrorCode::dosesPerDayOutOfRange, "dosesPerDay", PediatricLiquidDoseScreenModel::DosesPerDay},
    {PediatricLiquidDoseErrorCode::invalidConcentrationAmountMg, "concentration",
     PediatricLiquidDoseScreenModel::ConcentrationAmount},
    {PediatricLiquidDoseErrorCode::invalidConcentrationVolumeMl, "concentration",
     PediatricLiquidDoseScreenModel::ConcentrationVolume},
    {PediatricLiquidDoseErrorCode::invalidRoundingIncrementMl, "rounding", kNoField},
    {PediatricLiquidDoseErrorCode::invalidMaxSingleDoseMg, "maximum", PediatricLiquidDoseScreenModel::MaxSingle},
    {PediatricLiquidDoseErrorCode::invalidMaxDailyDoseMg, "maximum", PediatricLiquidDoseScreenModel::MaxDaily},
    {PediatricLiquidDoseErrorCode::invalidDurationDays, "duration", PediatricLiquidDoseScreenModel::Duration},
    {PediatricLiquidDoseErrorCode::invalidBottleVolumeMl, "bottle", PediatricLiquidDoseScreenModel::BottleVolume},
    {PediatricLiquidDoseErrorCode::bottleVolumeRequiresDuration, "bottleRequiresDuration",
     PediatricLiquidDoseScreenModel::Duration},
    {PediatricLiquidDoseErrorCode::roundingIncrementTooCoarse, "roundingTooCoarse", kNoField},
    {PediatricLiquidDoseErrorCode::calculationOutOfRange, "calculation", kNoField},
}};

// The code's number is the row index, so a row out of order would put a message under the wrong
// field. The assertion catches that in debug builds only; at() throws for a code beyond the table.
const ErrorRow &errorRow(PediatricLiquidDoseErrorCode code)
{
    const ErrorRow &row = kErrors.at(static_cast<std::size_t>(code));
    Q_ASSERT(row.code == code);
    return row;
}

QString doseUnitKey(PediatricDoseBasis basis)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new basis that has no unit yet.
    switch (basis) {
    case PediatricDoseBasis::mgPerKgPerDose:
        return QStringLiteral("mgKgDose");
    case PediatricDoseBasis::mgPerKgPerDay:
        return QStringLiteral("mgKgDay");
    case PediatricDoseBasis::fixedMgPerDose:
        return QStringLiteral("mgDose");
    }
    return {};
}

} // namespace

// The position of a row in kFields becomes the number of its field, which is why the table has to
// follow the Field enumeration. The base class's signal is passed on as changed(), the one signal
// the properties here notify with; without it new texts would not reach the screen.
PediatricLiquidDoseScreenModel::PediatricLiquidDoseScreenModel(QObject *parent)
    : DosingViewModel(fieldsOf(kFields), parent)
{
    connect(this, &DosingViewModel::textsChanged, this, &PediatricLiquidDoseScreenModel::changed);
}

// Labels, key and input all look up the step by its index in this list, so inserting a value
// shifts the default index too.
const std::array<double, 4> &PediatricLiquidDoseScreenModel::roundingIncrements()
{
    static constexpr std::array<double, 4> kIncrements{0.01, 0.1, 0.5, 1.0};
    return kIncrements;
}

// Leaves the output alone: the liquid result is still there when the user comes back to that mode.
void PediatricLiquidDoseScreenModel::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit changed();
}

QVariantList PediatricLiquidDoseScreenModel::modeButtons() const
{
    QVariantList buttons;
    for (const ModeRow &row : kModes) {
        buttons.append(QVariantMap{
            {QStringLiteral("mode"), int(row.mode)},
            {QStringLiteral("key"), QString::fromLatin1(row.key)},
            {QStringLiteral("label"), text(QStringLiteral("calcs.ped_dose.modes.") + QLatin1String(row.label))},
            {QStringLiteral("icon"), QString::fromLatin1(row.icon)},
            {QStringLiteral("accent"), QString::fromLatin1(row.accent)},
            {QStringLiteral("selected"), row.mode == m_mode},
        });
    }
    return buttons;
}

QStringList PediatricLiquidDoseScreenModel::fieldLabels() const
{
    QStringList labels;
    for (const FieldRow &row : kFields)
        labels.append(text(kLiquid + QStringLiteral("fields.") + QLatin1String(row.label)));
    return labels;
}

QStringList PediatricLiquidDoseScreenModel::fieldSuffixes() const
{
    QStringList suffixes;
    for (const FieldRow &row : kFields) {
        if (row.translatedSuffix)
            suffixes.append(text(kLiquid + QStringLiteral("units.") + QLatin1String(row.suffix)));
        else
            suffixes.append(QString::fromUtf8(row.suffix));
    }
    // The row's own suffix is empty; the unit depends on the basis, so it is filled in after the
    // loop. The assignment needs the list to hold an entry for every field already.
    suffixes[PrescribedDose] = text(kLiquid + QStringLiteral("units.") + doseUnitKey(m_basis));
    return suffixes;
}

QStringList PediatricLiquidDoseScreenModel::fieldKeys() const
{
    QStringList keys;
    for (const FieldRow &row : kFields)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

// The enumerator's name is the last part of the translation key, so renaming it in the name table
// would also need new translation entries.
QStringList PediatricLiquidDoseScreenModel::basisLabels() const
{
    QStringList labels;
    for (const PediatricDoseBasis basis : kBases)
        labels.append(text(kLiquid + QStringLiteral("basis.") + name(basis)));
    return labels;
}

// The key changes with the basis, so anything that looks the control up by key has to use the
// current one.
QString PediatricLiquidDoseScreenModel::basisKey() const
{
    return QStringLiteral("pedDoseBasisField_") + name(m_basis);
}

QStringList PediatricLiquidDoseScreenModel::roundingLabels() const
{
    QStringList labels;
    for (const double increment : roundingIncrements())
        labels.append(number(increment) + QStringLiteral(" mL"));
    return labels;
}

QString PediatricLiquidDoseScreenModel::roundingKey() const
{
    // The value's shortest text: pedDoseRoundingField_0.1, pedDoseRoundingField_1.0.
    return QStringLiteral("pedDoseRoundingField_") + formatShortest(roundingIncrements().at(m_roundingIndex));
}

QString PediatricLiquidDoseScreenModel::errorKey(PediatricLiquidDoseErrorCode code)
{
    return kLiquid + QStringLiteral("errors.") + QLatin1String(errorRow(code).suffix);
}

// Refused fields come first. The stored code's own message appears when no field is marked, as
// when the measuring step proves too coarse for the dose.
QString PediatricLiquidDoseScreenModel::errorMessage() const
{
    if (hasRefusedField())
        return refusedFieldError();
    return m_error ? text(errorKey(*m_error)) : QString();
}

QString PediatricLiquidDoseScreenModel::number(double value, int decimals, bool withSign) const
{
    return formatDoseNumber(value, lang(), decimals, withSign);
}

// Shows the rounded volume, the one that can be measured; the exact volume appears only among the
// metrics.
QString PediatricLiquidDoseScreenModel::primaryVolume() const
{
    if (!m_result)
        return {};
    return number(m_result->roundedMlPerDose) + u' ' + text(kLiquid + QStringLiteral("units.mlPerDose"));
}

QString PediatricLiquidDoseScreenModel::deliveredDose() const
{
    return m_result ? number(m_result->deliveredMgPerDose) + QStringLiteral(" mg") : QString();
}

// The grid has four cells, plus the course total when a duration was given and the bottle count
// when a bottle volume was given too. The service refuses a bottle volume without a duration, so a
// count does not appear without its total.
QVariantList PediatricLiquidDoseScreenModel::metrics() const
{
    if (!m_result)
        return {};
    const PediatricLiquidDoseResult &r = *m_result;
    const auto label = [this](const char *key) { return text(kLiquid + QStringLiteral("metrics.") + QLatin1String(key)); };
    QVariantList cells{
        metric(label("targetMgDose"), number(r.mgPerDose) + QStringLiteral(" mg")),
        metric(label("exactMlDose"), number(r.exactMlPerDose) + QStringLiteral(" mL")),
        metric(label("targetMgDay"), number(r.mgPerDay) + QStringLiteral(" mg")),
        metric(label("practicalMlDay"), number(r.mlPerDay) + QStringLiteral(" mL")),
    };
    if (r.courseTotalMl)
        cells.append(metric(label("courseTotal"), number(*r.courseTotalMl) + QStringLiteral(" mL")));
    if (r.bottleCount)
        cells.append(metric(label("bottleCount"), formatInt(*r.bottleCount)));
    return cells;
}

// Uses the stored input rather than the fields, so the amounts are those the result was computed
// from. With 250 mg in 5 mL the first line reads "250 mg / 5 mL (50 mg/mL)".
QVariantList PediatricLiquidDoseScreenModel::details() const
{
    if (!m_result || !m_input)
        return {};
    const PediatricLiquidDoseInput &in = *m_input;
    const PediatricLiquidDoseResult &r = *m_result;
    const QString concentration = number(in.concentrationAmountMg) + QStringLiteral(" mg / ")
        + number(in.concentrationVolumeMl) + QStringLiteral(" mL (") + number(r.concentrationMgPerMl)
        + QStringLiteral(" mg/mL)");
    const QString rounding = number(in.roundingIncrementMl) + QStringLiteral(" mL (")
        + deviationText(roundingDeviation(r), lang()) + QStringLiteral("%)");
    return {
        metric(text(kLiquid + QStringLiteral("metrics.concentration")), concentration),
        metric(text(kLiquid + QStringLiteral("metrics.rounding")), rounding),
    };
}

QVariantList PediatricLiquidDoseScreenModel::warnings() const
{
    if (!m_result || !m_input)
        return {};
    const PediatricLiquidDoseResult &r = *m_result;
    const auto warning = [this](const char *key) { return text(kLiquid + QStringLiteral("warnings.") + QLatin1String(key)); };
    QVariantList boxes;
    // Both flags can be set, because the service tests the daily limit on the dose already cut to
    // the single maximum. With 600 mg per dose, a single maximum of 500 mg and 1200 mg a day over
    // 3 doses, 600 drops to 500 and then to 400: both caps. With 1800 mg a day the share is 600
    // mg, so only the single cap is named.
    if (r.cappedBySingleDose || r.cappedByDailyDose) {
        const char *key = r.cappedBySingleDose && r.cappedByDailyDose ? "bothCaps"
                          : r.cappedBySingleDose                      ? "singleCap"
                                                                      : "dailyCap";
        boxes.append(notice(QStringLiteral("pedDoseCapWarning"), warning(key), QStringLiteral("amber"),
                            QStringLiteral("warning_amber")));
    }
    // A dose capped at 140 mg, at 50 mg/mL in 0.5 mL steps, is 2.8 mL or 5.6 steps. Rounding gives
    // 6 but the maximum allows 5, so 2.5 mL is used and this box appears. The deviation of about
    // -10.7 % then brings up the red box below as well.
    if (r.roundedDownForCap)
        boxes.append(notice(QStringLiteral("pedDoseRoundingMaximumWarning"), warning("roundingMaximum"),
                            QStringLiteral("amber"), QStringLiteral("straighten")));
    // Compares the same value that details() prints, so the box and the printed percentage cannot
    // disagree about the 5 % line.
    if (std::abs(roundingDeviation(r)) > kRoundingWarningPercent)
        boxes.append(notice(QStringLiteral("pedDoseRoundingWarning"), warning("rounding"), QStringLiteral("red"),
                            QStringLiteral("error_outline")));
    // With neither maximum entered nothing was capped, and the absence of a cap warning could be
    // mistaken for a passed check.
    if (!m_input->maxSingleDoseMg && !m_input->maxDailyDoseMg)
        boxes.append(notice(QStringLiteral("pedDoseMaximumUncheckedWarning"), warning("maxUnchecked"),
                            QStringLiteral("amber"), QStringLiteral("report_problem")));
    return boxes;
}

// Input and result are dropped together, since details() and warnings() need both. It emits
// nothing itself: callers emit changed() once, after their last change, so the screen does not see
// a half-updated state.
void PediatricLiquidDoseScreenModel::clearOutput()
{
    m_input.reset();
    m_result.reset();
    m_error.reset();
    clearRefusedFields();
}

void PediatricLiquidDoseScreenModel::editField(int field, const QString &newText)
{
    // When the base class reports no change, the result still belongs to the text on screen and
    // stays.
    if (!setTypedText(field, newText))
        return;
    clearOutput();
    emit changed();
}

// An index outside the list is ignored. The typed dose stays although its unit changes: 15 entered
// as mg/kg per dose is read as 15 mg per dose once the fixed basis is chosen, so the old result
// has to go. Choosing the current basis again clears it too.
void PediatricLiquidDoseScreenModel::chooseBasis(int index)
{
    if (index < 0 || index >= int(kBases.size()))
        return;
    m_basis = kBases[index];
    clearOutput();
    emit changed();
}

// The range check keeps m_roundingIndex valid for the at() calls in roundingKey() and readInput().
void PediatricLiquidDoseScreenModel::chooseRounding(int index)
{
    if (index < 0 || index >= int(roundingIncrements().size()))
        return;
    m_roundingIndex = index;
    clearOutput();
    emit changed();
}

// The maxima, the duration and the bottle volume stay optional, so that the service can tell a
// field left empty from a number it must refuse.
PediatricLiquidDoseInput PediatricLiquidDoseScreenModel::readInput() const
{
    PediatricLiquidDoseInput in;
    in.basis = m_basis;
    in.weightKg = requiredNumber(Weight);
    in.prescribedDose = requiredNumber(PrescribedDose);
    // Empty, no number or a fraction: 0, which the service refuses as out of range.
    in.dosesPerDay = wholeNumber(DosesPerDay).value_or(0);
    in.concentrationAmountMg = requiredNumber(ConcentrationAmount);
    in.concentrationVolumeMl = requiredNumber(ConcentrationVolume);
    in.maxSingleDoseMg = optionalNumber(MaxSingle);
    in.maxDailyDoseMg = optionalNumber(MaxDaily);
    in.durationDays = optionalNumber(Duration);
    in.bottleVolumeMl = optionalNumber(BottleVolume);
    in.roundingIncrementMl = roundingIncrements().at(m_roundingIndex);
    return in;
}

void PediatricLiquidDoseScreenModel::calculate()
{
    // Has to come first: it also removes the refusals of the previous run, and would wipe out the
    // new ones if it ran after the checks.
    clearOutput();
    // Runs before the loop, which asks which texts were refused.
    const bool textRefused = refuseTypedNumbers();
    const PediatricLiquidDoseInput in = readInput();
    // Every field the checks refuse is marked with its own message, beside the refused texts; a
    // refused text reads as no number and keeps the reader's message.
    for (const PediatricLiquidDoseErrorCode code : m_service.validate(in)) {
        const ErrorRow &row = errorRow(code);
        // This also covers a bottle volume beside a refused duration: the duration reads as
        // missing and the service asks for one, but the field keeps the message about its text.
        if (isTextRefused(row.field))
            continue;
        refuseValue(row.field, errorKey(code));
        // Keeps the first code in the service's checking order; later ones only mark their fields.
        if (!m_error)
            m_error = code;
    }
    // Refused texts alone leave m_error empty, so both conditions are needed to stop here.
    if (textRefused || m_error) {
        emit changed();
        return;
    }
    // The input has passed validation, so what can still be thrown comes from the arithmetic: a
    // step too coarse or a value out of range. A dose of 1 mg at 50 mg/mL is 0.02 mL, which rounds
    // to no step at all when measured in whole millilitres.
    try {
        m_result = m_service.calculate(in);
        // Stored only after the service has returned, so an input is never kept without its
        // result.
        m_input = in;
        m_error.reset();
    } catch (const PediatricLiquidDoseException &e) {
        m_error = e.code();
        m_input.reset();
        m_result.reset();
    }
    emit changed();
}

// Clears the output explicitly, because the basis and the step change here without going through
// their choose methods.
void PediatricLiquidDoseScreenModel::reset()
{
    clearTypedTexts();
    m_basis = PediatricDoseBasis::mgPerKgPerDose;
    m_roundingIndex = kDefaultRoundingIndex;
    clearOutput();
    emit changed();
}

void PediatricLiquidDoseScreenModel::openLiquidConversion(double weightKg)
{
    // The return value is not used: even if the field already held this weight, the mode must
    // change and the old output must go.
    setTypedText(Weight, weightFieldText(weightKg, lang()));
    m_mode = Liquid;
    clearOutput();
    emit changed();
}

} // namespace clinova
