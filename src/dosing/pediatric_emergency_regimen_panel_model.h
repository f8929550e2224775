#pragma once
// The state of the emergency mode of the pediatric dosing screen: the selection cascade
// (indication, then a drug offered for it, then a route offered for both, which always names
// exactly one catalogue regimen), the age, weight and liquid concentration, and the regimen's
// dose for them with its volumes, schedule, eligible ages, warnings and evidence sources, or the
// refusal of the regimen. Created anew each time the mode is entered. Every edit, selection and
// reset clears the result, so a shown dose always belongs to the inputs on screen.
#include "dosing/dosing_view_model.h"
#include "dosing/pediatric_emergency_regimen_service.h"

#include <QStringList>
#include <QVariantList>

#include <optional>

namespace clinova {

class PediatricEmergencyRegimenPanelModel : public clinova::DosingViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The five number fields, in screen order.
    enum Field { AgeYears, AgeMonths, Weight, ConcentrationAmount, ConcentrationVolume };
    Q_ENUM(Field)
    static constexpr int kFieldCount = 5;

private:
    Q_PROPERTY(QStringList fieldTexts READ fieldTexts NOTIFY changed)
    Q_PROPERTY(QStringList fieldLabels READ fieldLabels NOTIFY changed)
    Q_PROPERTY(QStringList fieldSuffixes READ fieldSuffixes NOTIFY changed)
    Q_PROPERTY(QStringList fieldKeys READ fieldKeys CONSTANT)

    Q_PROPERTY(int indicationIndex READ indicationIndex NOTIFY changed)
    Q_PROPERTY(QStringList indicationLabels READ indicationLabels NOTIFY changed)
    Q_PROPERTY(QString indicationKey READ indicationKey NOTIFY changed)
    Q_PROPERTY(int drugIndex READ drugIndex NOTIFY changed)
    Q_PROPERTY(QStringList drugLabels READ drugLabels NOTIFY changed)
    Q_PROPERTY(QString drugKey READ drugKey NOTIFY changed)
    Q_PROPERTY(int routeIndex READ routeIndex NOTIFY changed)
    Q_PROPERTY(QStringList routeLabels READ routeLabels NOTIFY changed)
    Q_PROPERTY(QString routeKey READ routeKey NOTIFY changed)

    // The selected regimen is oral: the concentration fields are shown and read.
    Q_PROPERTY(bool showsConcentration READ showsConcentration NOTIFY changed)
    // The dosing-weight caution of the input card; empty when the regimen has none.
    Q_PROPERTY(QString dosingWeightWarning READ dosingWeightWarning NOTIFY changed)

    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // Per number field: the message of its refusal by the last calculation, shown under it in
    // the error colour; empty for a field not refused.
    Q_PROPERTY(QStringList fieldErrors READ fieldErrors NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString resultDrugLabel READ resultDrugLabel NOTIFY changed)
    Q_PROPERTY(QString resultIndicationLabel READ resultIndicationLabel NOTIFY changed)
    Q_PROPERTY(QString resultRouteLabel READ resultRouteLabel NOTIFY changed)
    Q_PROPERTY(bool resultCritical READ resultCritical NOTIFY changed)
    Q_PROPERTY(QString primaryDoseKind READ primaryDoseKind NOTIFY changed)
    // "150 mg", or "12 puffs (1200 mcg)"; the volume "6.25 mL" of an oral regimen, else empty.
    Q_PROPERTY(QString primaryDose READ primaryDose NOTIFY changed)
    Q_PROPERTY(QString primaryVolume READ primaryVolume NOTIFY changed)
    // "Days 2–5: 50 mg (1.25 mL; 0.25 x 5 mL)"; empty without a second dose.
    Q_PROPERTY(QString secondaryDose READ secondaryDose NOTIFY changed)
    // [{label, value}]
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY changed)
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    // [{key, text, tone, icon}] in display order.
    Q_PROPERTY(QVariantList warnings READ warnings NOTIFY changed)
    // [{key, title, url}] of the regimen's evidence sources, in its order.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)

public:
    explicit PediatricEmergencyRegimenPanelModel(QObject *parent = nullptr);

    QStringList fieldTexts() const { return typedTexts(); }
    QStringList fieldLabels() const;
    QStringList fieldSuffixes() const;
    QStringList fieldKeys() const;

    int indicationIndex() const;
    QStringList indicationLabels() const;
    QString indicationKey() const;
    int drugIndex() const;
    QStringList drugLabels() const;
    QString drugKey() const;
    int routeIndex() const;
    QStringList routeLabels() const;
    QString routeKey() const;

    // The one catalogue row of the current selection.
    const PediatricEmergencyRegimen &regimen() const;
    bool showsConcentration() const;
    QString dosingWeightWarning() const;

    bool hasError() const { return m_error || hasRefusedField(); }
    QString errorMessage() const;
    bool hasResult() const { return m_result.has_value(); }
    QString resultDrugLabel() const;
    QString resultIndicationLabel() const;
    QString resultRouteLabel() const;
    bool resultCritical() const;
    QString primaryDoseKind() const;
    QString primaryDose() const;
    QString primaryVolume() const;
    QString secondaryDose() const;
    QVariantList metrics() const;
    QVariantList details() const;
    QVariantList warnings() const;
    QVariantList sources() const;

    const std::optional<PediatricEmergencyRegimenResult> &result() const { return m_result; }
    const std::optional<PediatricEmergencyRegimenErrorCode> &error() const { return m_error; }

    // The age in months of the two age texts read in the language: years x 12 + months, an empty
    // field counting as 0; -1 when both are empty, either is no whole number, or the months lie
    // outside 0 to 11.
    static qint64 ageMonths(const QString &yearsText, const QString &monthsText, const QString &lang);
    // "5 mo", "2 yr", "1 yr 6 mo" in the language.
    QString formatAge(int months) const;

    Q_INVOKABLE void editField(int field, const QString &text);
    // Each selection takes the first drug and route offered below it and empties the concentration.
    Q_INVOKABLE void chooseIndication(int index);
    Q_INVOKABLE void chooseDrug(int index);
    Q_INVOKABLE void chooseRoute(int index);
    // Reads the fields and calculates: the dose, or the service's refusal. A field whose text the
    // reader refuses (a thousands-grouped "1,000" in English; an ambiguous "1.000" in the
    // strength), a text that is no number ("5 kg"), an age that is no whole number ("1.5" years,
    // with the field's message) or a negative one ("-5" years, with the age range's message) is
    // refused before anything is calculated. A weight the service refuses (empty, 0,
    // above 100 kg) is marked under its field with the weight message.
    Q_INVOKABLE void calculate();
    // Empties the fields, selects acute pain, paracetamol and oral, clears the result.
    Q_INVOKABLE void reset();

    // The message key of an error code: "calcs.ped_dose.emergency.errors.<suffix>".
    static QString errorKey(PediatricEmergencyRegimenErrorCode code);

signals:
    void changed();

protected:
    QStringList typedLabels() const override { return fieldLabels(); }
    void typedTextsReadAnew() override { clearOutput(); }

private:
    QString label(const char *family, const QString &valueName) const;
    QString number(double value) const;
    QString unitText() const;
    void clearConcentration();
    void clearOutput();

    PediatricEmergencyRegimenService m_service;
    PediatricEmergencyIndication m_indication = PediatricEmergencyIndication::acutePain;
    PediatricEmergencyDrug m_drug = PediatricEmergencyDrug::paracetamol;
    PediatricEmergencyRoute m_route = PediatricEmergencyRoute::oral;
    std::optional<PediatricEmergencyRegimenResult> m_result;
    std::optional<PediatricEmergencyRegimenErrorCode> m_error;
};

} // namespace clinova
