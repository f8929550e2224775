/*
 * Drives the pediatric emergency dose panel: it holds three dependent choices (indication, drug,
 * route) and the typed fields, runs the calculation and turns the outcome into display texts. A
 * choice higher up resets the ones below it to the first entry the service offers, so the three
 * together name a regimen. calculate() reads the typed texts through the base class, passes them
 * to the service and keeps either a result or an error code. An edit or a new choice discards that
 * outcome, so a shown dose belongs to the present input. The display methods read this state and
 * return empty texts or lists while there is no result to show.
 */
#include "dosing/pediatric_emergency_regimen_panel_model.h"

#include "base/number_format.h"
#include "dosing/dosing_limits.h"
#include "dosing/dosing_number_text.h"
#include "dosing/pediatric_emergency_evidence_sources.h"

#include <algorithm>
#include <array>

namespace clinova {

namespace {

const QString kEmergency = QStringLiteral("calcs.ped_dose.emergency.");
// Cannot collide with a real age, which is zero or more, and equals the default of ageMonths in
// PediatricEmergencyRegimenInput.
constexpr qint64 kNoAge = -1;

// Keeps the control key, texts and limits of one typed field together. The constructor hands the
// limits to the base class, while fieldLabels(), fieldSuffixes() and fieldKeys() read the rest.
struct FieldRow
{
    const char *key;
    const char *label;  // below "calcs.ped_dose.emergency.fields."
    const char *suffix; // a fixed unit, or a key below "calcs.ped_dose.emergency.units."
    bool translatedSuffix;
    DosingField field; // the ages and the weight have limits of their own, the strength none
};

// Whole years and months: "1.5" years is refused, never read as a year and a half or as 15; "-5"
// years with the age range's message.
constexpr const char *kAgeRangeKey = "calcs.ped_dose.emergency.errors.age";
// Negative years and months are refused by the lower limit 0 of each field, before the two parts
// are added up in ageMonths().
constexpr DosingField kAgeYearsField{0, double(dosing::kMaxAgeYears), "ui.enterWholeYears", kAgeRangeKey};
constexpr DosingField kAgeMonthsField{0, double(dosing::kMaxExtraMonths), "ui.enterWholeMonths", kAgeRangeKey};
constexpr DosingField kAnyAmount{};

// In Field order.
constexpr std::array<FieldRow, PediatricEmergencyRegimenPanelModel::kFieldCount> kFields{{
    {"pedEmergencyAgeYearsField", "ageYears", "yearsShort", true, kAgeYearsField},
    {"pedEmergencyAgeMonthsField", "ageMonths", "monthsShort", true, kAgeMonthsField},
    {"pedEmergencyWeightField", "weight", "kg", false, {dosing::kMinWeightKg, dosing::kMaxWeightKg}},
    {"pedEmergencyConcentrationAmountField", "concentrationAmount", "mg", false, kAnyAmount},
    {"pedEmergencyConcentrationVolumeField", "concentrationVolume", "mL", false, kAnyAmount},
}};

// Gives the position of the first match, or -1 when the value is not in the list. Returning a
// number and no iterator matters because callers pass temporary lists from the service, which are
// gone after the call.
template<typename List, typename Value>
int indexIn(const List &list, Value value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace

PediatricEmergencyRegimenPanelModel::PediatricEmergencyRegimenPanelModel(QObject *parent)
    : DosingViewModel(fieldsOf(kFields), parent)
{
    // Translated labels depend on the base class's texts, so a change there is passed on as
    // changed(); a view that listens to changed() alone then reads them again.
    connect(this, &DosingViewModel::textsChanged, this, &PediatricEmergencyRegimenPanelModel::changed);
}

// Joins prefix, family and value name into a translation key: "routes" and "oral" give
// calcs.ped_dose.emergency.routes.oral.
QString PediatricEmergencyRegimenPanelModel::label(const char *family, const QString &valueName) const
{
    return text(kEmergency + QLatin1String(family) + u'.' + valueName);
}

QStringList PediatricEmergencyRegimenPanelModel::fieldLabels() const
{
    // Labels, suffixes and keys are all built by walking kFields, so entry i of each list
    // describes the same field, the one with number i in Field.
    QStringList labels;
    for (const FieldRow &row : kFields)
        labels.append(label("fields", QLatin1String(row.label)));
    return labels;
}

QStringList PediatricEmergencyRegimenPanelModel::fieldSuffixes() const
{
    QStringList suffixes;
    // The age suffixes are words and go through the translation, as in units.yearsShort; kg, mg
    // and mL are shown as they stand in the row.
    for (const FieldRow &row : kFields)
        suffixes.append(row.translatedSuffix ? label("units", QLatin1String(row.suffix)) : QString::fromLatin1(row.suffix));
    return suffixes;
}

QStringList PediatricEmergencyRegimenPanelModel::fieldKeys() const
{
    QStringList keys;
    for (const FieldRow &row : kFields)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

int PediatricEmergencyRegimenPanelModel::indicationIndex() const
{
    return indexIn(kPediatricEmergencyIndications, m_indication);
}

QStringList PediatricEmergencyRegimenPanelModel::indicationLabels() const
{
    QStringList labels;
    for (const PediatricEmergencyIndication indication : kPediatricEmergencyIndications)
        labels.append(label("indications", name(indication)));
    return labels;
}

QString PediatricEmergencyRegimenPanelModel::indicationKey() const
{
    return QStringLiteral("pedEmergencyIndicationField_") + name(m_indication);
}

// The index counts within the drugs offered for the present indication, so it has meaning only
// together with drugLabels() for the same indication.
int PediatricEmergencyRegimenPanelModel::drugIndex() const
{
    return indexIn(m_service.drugsFor(m_indication), m_drug);
}

QStringList PediatricEmergencyRegimenPanelModel::drugLabels() const
{
    QStringList labels;
    for (const PediatricEmergencyDrug drug : m_service.drugsFor(m_indication))
        labels.append(label("drugs", name(drug)));
    return labels;
}

QString PediatricEmergencyRegimenPanelModel::drugKey() const
{
    return QStringLiteral("pedEmergencyDrugField_") + name(m_drug);
}

// Counts within the routes of the present drug and indication, in the order that routeLabels()
// shows and chooseRoute() expects.
int PediatricEmergencyRegimenPanelModel::routeIndex() const
{
    return indexIn(m_service.routesFor(m_drug, m_indication), m_route);
}

QStringList PediatricEmergencyRegimenPanelModel::routeLabels() const
{
    QStringList labels;
    for (const PediatricEmergencyRoute route : m_service.routesFor(m_drug, m_indication))
        labels.append(label("routes", name(route)));
    return labels;
}

QString PediatricEmergencyRegimenPanelModel::routeKey() const
{
    return QStringLiteral("pedEmergencyRouteField_") + name(m_route);
}

// Relies on the three members naming a regimen of the catalogue. The choose methods keep to that
// by taking drugs and routes from the service's own lists.
const PediatricEmergencyRegimen &PediatricEmergencyRegimenPanelModel::regimen() const
{
    return m_service.regimenForSelection(m_drug, m_indication, m_route);
}

bool PediatricEmergencyRegimenPanelModel::showsConcentration() const
{
    // Looks at the present choice, not at the last result, so the strength fields can appear
    // before anything is calculated.
    return regimen().route == PediatricEmergencyRoute::oral;
}

QString PediatricEmergencyRegimenPanelModel::dosingWeightWarning() const
{
    const auto cautions = regimen().cautions;
    const PediatricEmergencyCaution caution = PediatricEmergencyCaution::paracetamolIdealBodyWeight;
    // The caution is read from the chosen regimen, so this text is available while the weight is
    // being entered; warnings() lists cautions once there is a result.
    if (std::find(cautions.begin(), cautions.end(), caution) == cautions.end())
        return {};
    return label("cautions", name(caution));
}

QString PediatricEmergencyRegimenPanelModel::errorKey(PediatricEmergencyRegimenErrorCode code)
{
    using Code = PediatricEmergencyRegimenErrorCode;
    QString suffix;
    // There is no default branch, so a compiler that checks switches over enumerations can report
    // a new code without a case. Both weight codes share one message, and ageOutOfRange leads to
    // the same key as kAgeRangeKey.
    switch (code) {
    case Code::ageOutOfRange:
        suffix = QStringLiteral("age");
        break;
    case Code::ageNotEligible:
        suffix = QStringLiteral("ageEligible");
        break;
    case Code::invalidWeightKg:
    case Code::weightKgOutOfRange:
        suffix = QStringLiteral("weight");
        break;
    case Code::weightNotEligible:
        suffix = QStringLiteral("weightEligible");
        break;
    case Code::concentrationRequired:
        suffix = QStringLiteral("concentrationRequired");
        break;
    case Code::invalidConcentration:
        suffix = QStringLiteral("concentration");
        break;
    case Code::concentrationNotAllowed:
        suffix = QStringLiteral("concentrationNotAllowed");
        break;
    case Code::oralVolumeOutOfRange:
        suffix = QStringLiteral("oralVolumeOutOfRange");
        break;
    case Code::calculationOutOfRange:
        suffix = QStringLiteral("calculation");
        break;
    }
    return kEmergency + QStringLiteral("errors.") + suffix;
}

QString PediatricEmergencyRegimenPanelModel::errorMessage() const
{
    // A refusal at a field goes before the service's code. When typed numbers are refused,
    // calculate() stops before asking the service and m_error stays empty, so this branch supplies
    // the message.
    if (hasRefusedField())
        return refusedFieldError();
    return m_error ? text(errorKey(*m_error)) : QString();
}

QString PediatricEmergencyRegimenPanelModel::number(double value) const
{
    return formatDoseNumber(value, lang(), 3);
}

// One unit covers the primary, secondary and maximum daily dose, since the result holds a single
// doseUnit. Without a result the answer is mg.
QString PediatricEmergencyRegimenPanelModel::unitText() const
{
    return m_result && m_result->doseUnit == PediatricEmergencyDoseUnit::microgram ? QStringLiteral("mcg")
                                                                                    : QStringLiteral("mg");
}

// Leaves out a part that is zero, except that an age of 0 months still shows "0" with the months
// word. 30 months give 2 years and 6 months, 24 give 2 years alone and 5 give 5 months alone.
QString PediatricEmergencyRegimenPanelModel::formatAge(int months) const
{
    const int years = months / 12;
    const int rest = months % 12;
    const QString yearsWord = label("units", QStringLiteral("yearsShort"));
    const QString monthsWord = label("units", QStringLiteral("monthsShort"));
    if (years == 0)
        return formatInt(rest) + u' ' + monthsWord;
    if (rest == 0)
        return formatInt(years) + u' ' + yearsWord;
    return formatInt(years) + u' ' + yearsWord + u' ' + formatInt(rest) + u' ' + monthsWord;
}

QString PediatricEmergencyRegimenPanelModel::resultDrugLabel() const
{
    return m_result ? label("drugs", name(m_result->regimen->drug)) : QString();
}

QString PediatricEmergencyRegimenPanelModel::resultIndicationLabel() const
{
    return m_result ? label("indications", name(m_result->regimen->indication)) : QString();
}

QString PediatricEmergencyRegimenPanelModel::resultRouteLabel() const
{
    return m_result ? label("routes", name(m_result->regimen->route)) : QString();
}

bool PediatricEmergencyRegimenPanelModel::resultCritical() const
{
    return m_result && m_result->regimen->critical;
}

QString PediatricEmergencyRegimenPanelModel::primaryDoseKind() const
{
    return m_result ? label("doseKinds", name(m_result->primaryDoseKind)) : QString();
}

QString PediatricEmergencyRegimenPanelModel::primaryDose() const
{
    if (!m_result)
        return {};
    const PediatricEmergencyRegimenResult &r = *m_result;
    // With 6 puffs and a primary dose of 600 the text is 6, the puff word and "(600 mcg)". The
    // unit is fixed here, so a result with puffs has to be in micrograms.
    if (r.puffs) {
        return formatInt(*r.puffs) + u' ' + label("units", QStringLiteral("puff")) + QStringLiteral(" (")
            + number(r.primaryDose) + QStringLiteral(" mcg)");
    }
    return number(r.primaryDose) + u' ' + unitText();
}

QString PediatricEmergencyRegimenPanelModel::primaryVolume() const
{
    if (!m_result || !m_result->primaryVolumeMl)
        return {};
    return number(*m_result->primaryVolumeMl) + QStringLiteral(" mL");
}

QString PediatricEmergencyRegimenPanelModel::secondaryDose() const
{
    // Dose and kind are set together by contract; both are tested because both are dereferenced
    // below.
    if (!m_result || !m_result->secondaryDose || !m_result->secondaryDoseKind)
        return {};
    const PediatricEmergencyRegimenResult &r = *m_result;
    QString dose = number(*r.secondaryDose) + u' ' + unitText();
    // The volume, and inside the same brackets the number of 5 mL spoons, are added when known:
    // 100 mg in 2.5 mL gives "100 mg (2.5 mL; 0.5 x 5 mL)" after the label of the dose kind.
    if (r.secondaryVolumeMl) {
        dose += QStringLiteral(" (") + number(*r.secondaryVolumeMl) + QStringLiteral(" mL");
        if (r.secondarySpoons)
            dose += QStringLiteral("; ") + number(*r.secondarySpoons) + QStringLiteral(" x 5 mL");
        dose += u')';
    }
    return label("doseKinds", name(*r.secondaryDoseKind)) + QStringLiteral(": ") + dose;
}

QVariantList PediatricEmergencyRegimenPanelModel::metrics() const
{
    if (!m_result)
        return {};
    const PediatricEmergencyRegimenResult &r = *m_result;
    QVariantList cells;
    if (r.primarySpoons)
        cells.append(metric(label("metrics", QStringLiteral("fiveMlSpoon")), number(*r.primarySpoons) + QStringLiteral(" x 5 mL")));
    if (r.maximumDailyDose)
        cells.append(metric(label("metrics", QStringLiteral("maximumDaily")), number(*r.maximumDailyDose) + u' ' + unitText()));
    // Shown with every result. The upper age is the first one no longer eligible, hence the "<":
    // limits of 6 and 144 months read as 6 months - <12 years.
    cells.append(metric(label("metrics", QStringLiteral("eligibleAge")),
                        formatAge(r.regimen->minAgeMonths) + QStringLiteral(" - <") + formatAge(r.regimen->maxAgeMonthsExclusive)));
    return cells;
}

QVariantList PediatricEmergencyRegimenPanelModel::details() const
{
    if (!m_result)
        return {};
    const PediatricEmergencyRegimen &g = *m_result->regimen;
    QVariantList lines{
        metric(label("metrics", QStringLiteral("schedule")), label("schedules", name(g.schedule))),
        metric(label("metrics", QStringLiteral("formula")), label("formulas", name(g.formula))),
    };
    if (g.route == PediatricEmergencyRoute::oral) {
        // Repeats the strength as typed, apart from outer spaces. It matches the dose shown
        // because editField() and the choose methods drop the result when these texts change.
        lines.append(metric(label("metrics", QStringLiteral("concentration")),
                            typedText(ConcentrationAmount).trimmed() + QStringLiteral(" mg / ")
                                + typedText(ConcentrationVolume).trimmed() + QStringLiteral(" mL")));
    }
    return lines;
}

QVariantList PediatricEmergencyRegimenPanelModel::warnings() const
{
    if (!m_result)
        return {};
    const PediatricEmergencyRegimenResult &r = *m_result;
    const PediatricEmergencyRegimen &g = *r.regimen;
    const QString amber = QStringLiteral("amber");
    const QString red = QStringLiteral("red");
    const auto warning = [this](const char *key) { return label("warnings", QLatin1String(key)); };
    // The order of the appends is the order of the boxes: changes made to the dose, then measuring
    // and route, preparation and high alert, the regimen's cautions, and last the clinical notice,
    // which accompanies every result.
    QVariantList boxes;
    if (r.loweredToMaximum)
        boxes.append(notice(QStringLiteral("pedEmergencyMaximumWarning"), warning("maximum"), amber, QStringLiteral("vertical_align_top")));
    if (r.raisedToMinimum)
        boxes.append(notice(QStringLiteral("pedEmergencyMinimumWarning"), warning("minimum"), amber, QStringLiteral("vertical_align_bottom")));
    if (g.route == PediatricEmergencyRoute::oral)
        boxes.append(notice(QStringLiteral("pedEmergencyOralMeasureWarning"), warning("oralMeasure"), QStringLiteral("blue"), QStringLiteral("info_outline")));
    if (g.route == PediatricEmergencyRoute::inhaled)
        boxes.append(notice(QStringLiteral("pedEmergencyInhalerStrengthWarning"), warning("inhalerStrength"), amber, QStringLiteral("air")));
    // The preparation's own name completes both the box key and the text key, so a new preparation
    // needs a translation but no change here.
    if (g.preparation) {
        boxes.append(notice(QStringLiteral("pedEmergencyPreparation_") + name(*g.preparation),
                            label("preparations", name(*g.preparation)), red, QStringLiteral("vaccines")));
    }
    if (g.critical)
        boxes.append(notice(QStringLiteral("pedEmergencyHighAlertWarning"), warning("highAlert"), red, QStringLiteral("error_outline")));
    for (const PediatricEmergencyCaution caution : g.cautions) {
        boxes.append(notice(QStringLiteral("pedEmergencyCaution_") + name(caution), label("cautions", name(caution)), amber,
                            QStringLiteral("report_problem")));
    }
    boxes.append(notice(QStringLiteral("pedEmergencyClinicalWarning"), warning("clinical"), amber, QStringLiteral("warning_amber")));
    return boxes;
}

QVariantList PediatricEmergencyRegimenPanelModel::sources() const
{
    if (!m_result)
        return {};
    QVariantList cards;
    // Walks the regimen's own source list, which is in display order, and fetches title and
    // address for each from the evidence table.
    for (const PediatricEmergencySource source : m_result->regimen->sources) {
        const PediatricEmergencyEvidenceSource &record = pediatricEmergencyEvidenceSource(source);
        cards.append(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("pedEmergencySource_") + name(source)},
            {QStringLiteral("title"), QString(record.title)},
            {QStringLiteral("url"), QString(record.url)},
        });
    }
    return cards;
}

qint64 PediatricEmergencyRegimenPanelModel::ageMonths(const QString &yearsText, const QString &monthsText,
                                                      const QString &lang)
{
    const QString years = yearsText.trimmed();
    const QString months = monthsText.trimmed();
    // Two empty fields mean that no age was entered. If one is filled, the other counts as 0: "2"
    // and an empty month field give 24, an empty year field and "6" give 6.
    if (years.isEmpty() && months.isEmpty())
        return kNoAge;
    const std::optional<qint64> y =
        years.isEmpty() ? std::optional<qint64>(0) : parseWholeNumber(years, lang, kFields[AgeYears].field.range());
    const std::optional<qint64> m =
        months.isEmpty() ? std::optional<qint64>(0) : parseWholeNumber(months, lang, kFields[AgeMonths].field.range());
    // Each part is tested before the sum, because a sum can hide a bad part: 2 years and -3 months
    // would come out as 21. Too many months are turned down too, not carried over into years. Text
    // that gives no whole number ends here as well.
    if (!y || !m || *y < 0 || *m < 0 || *m > dosing::kMaxExtraMonths)
        return kNoAge;
    return *y * 12 + *m;
}

// A strength belongs to the liquid it was typed for, so the choose methods call this before they
// switch to another regimen; otherwise the old strength could enter the next volume.
void PediatricEmergencyRegimenPanelModel::clearConcentration()
{
    setTypedText(ConcentrationAmount, {});
    setTypedText(ConcentrationVolume, {});
}

// Drops result, error and field marks together, so no message is left beside a new result. It
// sends no signal; the caller emits changed() once its own changes are complete.
void PediatricEmergencyRegimenPanelModel::clearOutput()
{
    m_result.reset();
    m_error.reset();
    clearRefusedFields();
}

void PediatricEmergencyRegimenPanelModel::editField(int field, const QString &newText)
{
    // When setTypedText() returns false, the result stays and no signal is sent.
    if (!setTypedText(field, newText))
        return;
    clearOutput();
    emit changed();
}

void PediatricEmergencyRegimenPanelModel::chooseIndication(int index)
{
    if (index < 0 || index >= int(kPediatricEmergencyIndications.size()))
        return;
    const PediatricEmergencyIndication indication = kPediatricEmergencyIndications[index];
    // constFirst() needs a non-empty list, so each indication must have at least one drug, and
    // each drug offered for it at least one route. Both values are looked up before any member
    // changes.
    const PediatricEmergencyDrug drug = m_service.drugsFor(indication).constFirst();
    const PediatricEmergencyRoute route = m_service.routesFor(drug, indication).constFirst();
    clearConcentration();
    m_indication = indication;
    m_drug = drug;
    m_route = route;
    clearOutput();
    emit changed();
}

void PediatricEmergencyRegimenPanelModel::chooseDrug(int index)
{
    // The index refers to the list of the present indication, the one drugLabels() showed, so the
    // list is fetched again with the same argument. An index outside it, such as -1, changes
    // nothing.
    const QList<PediatricEmergencyDrug> drugs = m_service.drugsFor(m_indication);
    if (index < 0 || index >= drugs.size())
        return;
    const PediatricEmergencyDrug drug = drugs.at(index);
    // The old route may not exist for the new drug, so the route goes back to the first one
    // offered.
    const PediatricEmergencyRoute route = m_service.routesFor(drug, m_indication).constFirst();
    clearConcentration();
    m_drug = drug;
    m_route = route;
    clearOutput();
    emit changed();
}

void PediatricEmergencyRegimenPanelModel::chooseRoute(int index)
{
    const QList<PediatricEmergencyRoute> routes = m_service.routesFor(m_drug, m_indication);
    if (index < 0 || index >= routes.size())
        return;
    // Choosing the route already in use is not treated apart: the strength and the result are
    // cleared then too.
    clearConcentration();
    m_route = routes.at(index);
    clearOutput();
    emit changed();
}

void PediatricEmergencyRegimenPanelModel::calculate()
{
    // Comes first so that no path out of this method, including an early return, leaves an older
    // dose on display.
    clearOutput();
    // Typed numbers the fields refuse end the calculation here, before the service sees them; the
    // signal is still needed to show the messages.
    if (refuseTypedNumbers()) {
        emit changed();
        return;
    }
    const PediatricEmergencyRegimen &g = regimen();
    PediatricEmergencyRegimenInput in;
    in.regimenId = g.id;
    in.ageMonths = ageMonths(typedText(AgeYears), typedText(AgeMonths), lang());
    in.weightKg = requiredNumber(Weight);
    // For other routes both values stay empty, even if a field held text; the service has a code
    // of its own, concentrationNotAllowed, for a strength given where none belongs.
    if (g.route == PediatricEmergencyRoute::oral) {
        in.concentrationAmountMg = optionalNumber(ConcentrationAmount);
        in.concentrationVolumeMl = optionalNumber(ConcentrationVolume);
    }
    try {
        // If the service throws, this assignment does not take place and the result stays empty
        // from clearOutput(). Exceptions of types other than the service's refusal are not caught
        // here and reach the caller.
        m_result = m_service.calculate(in);
        m_error.reset();
    } catch (const PediatricEmergencyRegimenException &e) {
        m_error = e.code();
        m_result.reset();
        // A refused weight is marked under its field as well.
        using Code = PediatricEmergencyRegimenErrorCode;
        // Age and strength refusals by the service appear through errorMessage() alone; for the
        // weight the same key is used at the field and in m_error, so both places agree.
        if (e.code() == Code::invalidWeightKg || e.code() == Code::weightKgOutOfRange)
            refuseValue(Weight, errorKey(e.code()));
    }
    emit changed();
}

void PediatricEmergencyRegimenPanelModel::reset()
{
    clearTypedTexts();
    // Drug, indication and route must fit together, as regimen() looks them up right after the
    // signal. These three match paracetamolAcutePainOral, the default regimen of
    // PediatricEmergencyRegimenInput.
    m_indication = PediatricEmergencyIndication::acutePain;
    m_drug = PediatricEmergencyDrug::paracetamol;
    m_route = PediatricEmergencyRoute::oral;
    clearOutput();
    emit changed();
}

} // namespace clinova
