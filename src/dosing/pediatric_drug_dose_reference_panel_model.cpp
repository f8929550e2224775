/*
 * Drives the reference panel from inputs to displayed text. An edit, a drug choice or a reset
 * changes the input, drops the old outcome and emits `changed`; calculate() then stores either a
 * result or a refusal. The text getters keep nothing: they build their strings from the stored
 * outcome at each read, in the current language. A getter that needs a result returns an empty
 * value while there is none.
 */
#include "dosing/pediatric_drug_dose_reference_panel_model.h"

#include "dosing/dosing_limits.h"
#include "dosing/dosing_number_text.h"

#include <cmath>

namespace clinova {

namespace {

const QString kReference = QStringLiteral("calcs.ped_dose.referenceDose.");
constexpr int kReferenceDecimals = 2;
// Index into the field list given to the base constructor; typedLabels() must keep the same order.
constexpr int kWeight = 0; // the one number field

} // namespace

PediatricDrugDoseReferencePanelModel::PediatricDrugDoseReferencePanelModel(QObject *parent)
    : DosingViewModel({{dosing::kMinWeightKg, dosing::kMaxWeightKg}}, parent)
{
    // The properties of this class notify through `changed` alone, so a new language or
    // translation overlay has to be passed on for the labels to be read again.
    connect(this, &DosingViewModel::textsChanged, this, &PediatricDrugDoseReferencePanelModel::changed);
}

// The index is not checked here: chooseDrug() lets only valid rows through and reset() returns to
// row 0.
const PediatricDrugDoseReference &PediatricDrugDoseReferencePanelModel::row() const
{
    return PediatricDrugDoseReferenceService::table()[m_drugIndex];
}

// Labels come in table order, so a position in this list can be passed to chooseDrug() as it is.
QStringList PediatricDrugDoseReferencePanelModel::drugLabels() const
{
    QStringList labels;
    for (const PediatricDrugDoseReference &reference : PediatricDrugDoseReferenceService::table())
        labels.append(text(kReference + QStringLiteral("drugs.") + name(reference.drug)));
    return labels;
}

QString PediatricDrugDoseReferencePanelModel::drugKey() const
{
    return QStringLiteral("pedReferenceDrugField_") + name(row().drug);
}

QStringList PediatricDrugDoseReferencePanelModel::typedLabels() const
{
    return {text(kReference + QStringLiteral("fields.weight"))};
}

// Both weight codes share one message; only calculationOutOfRange has its own.
QString PediatricDrugDoseReferencePanelModel::errorKey(PediatricDrugDoseReferenceErrorCode code)
{
    const bool calculation = code == PediatricDrugDoseReferenceErrorCode::calculationOutOfRange;
    return kReference + (calculation ? QStringLiteral("errors.calculation") : QStringLiteral("errors.weight"));
}

// A refused field goes first because its message also names the field. A weight the service
// refuses sets both m_error and a field refusal, so the plain error text is left for
// calculationOutOfRange.
QString PediatricDrugDoseReferencePanelModel::errorMessage() const
{
    if (hasRefusedField())
        return refusedFieldError();
    return m_error ? text(errorKey(*m_error)) : QString();
}

QString PediatricDrugDoseReferencePanelModel::number(double value) const
{
    return formatDoseNumber(value, lang(), kReferenceDecimals);
}

// Ends that coincide are written once: azithromycin, 10 to 10 mg/kg, shows a single 10. The same
// happens to a dose range whose two ends were both limited to the maximum.
QString PediatricDrugDoseReferencePanelModel::range(double low, double high) const
{
    if (std::fabs(high - low) < 1e-12)
        return number(low);
    return number(low) + QStringLiteral("\u2013") + number(high);
}

QString PediatricDrugDoseReferencePanelModel::basisUnit(PediatricReferenceDoseBasis basis) const
{
    return text(kReference
                + (basis == PediatricReferenceDoseBasis::perDose ? QStringLiteral("units.dose")
                                                                  : QStringLiteral("units.day")));
}

QString PediatricDrugDoseReferencePanelModel::resultDrugLabel() const
{
    return m_result ? text(kReference + QStringLiteral("drugs.") + name(m_result->reference->drug)) : QString();
}

QString PediatricDrugDoseReferencePanelModel::resultRouteLabel() const
{
    return m_result ? text(kReference + QStringLiteral("routes.") + name(m_result->reference->route)) : QString();
}

// False without a result, and also for oralOrIv, although that route includes oral use.
bool PediatricDrugDoseReferencePanelModel::resultOral() const
{
    return m_result && m_result->reference->route == PediatricReferenceRoute::oral;
}

QString PediatricDrugDoseReferencePanelModel::doseRange() const
{
    if (!m_result)
        return {};
    return range(m_result->lowMg, m_result->highMg) + QStringLiteral(" mg/") + basisUnit(m_result->reference->basis);
}

// Shows the table's own range, which the maximum does not touch: paracetamol at 80 kg gives a dose
// range of 800 to 1000 mg, while this stays at 10 to 15 mg/kg.
QString PediatricDrugDoseReferencePanelModel::mgPerKgRange() const
{
    if (!m_result)
        return {};
    const PediatricDrugDoseReference &d = *m_result->reference;
    return range(d.minMgPerKg, d.maxMgPerKg) + QStringLiteral(" mg/kg/") + basisUnit(d.basis);
}

// The basis and clinical boxes come with every result, the others by case. Cefuroxime axetil at 40
// kg reaches 1200 mg, above its 1000 mg maximum, and so gets four boxes: its note, basis, maximum
// and clinical.
QVariantList PediatricDrugDoseReferencePanelModel::warnings() const
{
    if (!m_result)
        return {};
    const PediatricDrugDoseReference &d = *m_result->reference;
    QVariantList boxes;
    for (const QLatin1StringView note : d.noteKeys) {
        boxes.append(notice(QStringLiteral("pedReferenceDrugNote_") + note,
                            text(kReference + QStringLiteral("drugNotes.") + note), QStringLiteral("red"),
                            QStringLiteral("error_outline")));
    }
    const bool perDose = d.basis == PediatricReferenceDoseBasis::perDose;
    boxes.append(notice(QStringLiteral("pedReferenceBasisWarning"),
                        text(kReference + (perDose ? QStringLiteral("warnings.perDose") : QStringLiteral("warnings.perDay"))),
                        QStringLiteral("blue"), QStringLiteral("info_outline")));
    if (m_result->capped) {
        // The number and unit are put in after translation, so each language can place {max} and
        // {unit} where its sentence needs them.
        QString maximum = text(kReference + QStringLiteral("warnings.maximum"));
        maximum.replace(QStringLiteral("{max}"), number(d.maxMg));
        maximum.replace(QStringLiteral("{unit}"), basisUnit(d.basis));
        boxes.append(notice(QStringLiteral("pedReferenceMaximumWarning"), maximum, QStringLiteral("amber"),
                            QStringLiteral("vertical_align_top")));
    }
    // Tests for anything but oral, so clindamycin (oralOrIv) gets this box as well as ceftriaxone
    // (ivOrIm).
    if (d.route != PediatricReferenceRoute::oral) {
        boxes.append(notice(QStringLiteral("pedReferenceParenteralWarning"),
                            text(kReference + QStringLiteral("warnings.parenteral")), QStringLiteral("red"),
                            QStringLiteral("vaccines")));
    }
    boxes.append(notice(QStringLiteral("pedReferenceClinicalWarning"), text(kReference + QStringLiteral("warnings.clinical")),
                        QStringLiteral("amber"), QStringLiteral("warning_amber")));
    return boxes;
}

// Emits nothing itself; callers emit `changed` once their whole update is done, so that bindings
// never read a half-updated state.
void PediatricDrugDoseReferencePanelModel::clearOutput()
{
    m_result.reset();
    m_error.reset();
    clearRefusedFields();
}

void PediatricDrugDoseReferencePanelModel::editWeight(const QString &newText)
{
    setTypedText(kWeight, newText);
    clearOutput();
    emit changed();
}

void PediatricDrugDoseReferencePanelModel::chooseDrug(int index)
{
    // An index outside the table is ignored and the shown result stays. This check is what keeps
    // row() within bounds.
    if (index < 0 || index >= int(PediatricDrugDoseReferenceService::table().size()))
        return;
    m_drugIndex = index;
    clearOutput();
    emit changed();
}

void PediatricDrugDoseReferencePanelModel::calculate()
{
    // Must come before the text check: that path returns early, and an old result would otherwise
    // stay beside the refused weight.
    clearOutput();
    if (refuseTypedNumbers()) {
        emit changed();
        return;
    }
    try {
        // An empty weight passes the text check and arrives here as not-a-number, which the
        // service refuses as invalidWeightKg.
        m_result = m_service.calculate(row().drug, requiredNumber(kWeight));
        m_error.reset();
    } catch (const PediatricDrugDoseReferenceException &e) {
        m_error = e.code();
        m_result.reset();
        // A refused weight is marked under its field as well.
        if (e.code() != PediatricDrugDoseReferenceErrorCode::calculationOutOfRange)
            refuseValue(kWeight, errorKey(e.code()));
    }
    emit changed();
}

void PediatricDrugDoseReferencePanelModel::reset()
{
    clearTypedTexts();
    m_drugIndex = 0;
    clearOutput();
    emit changed();
}

} // namespace clinova
