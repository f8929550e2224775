#pragma once
// The state of the reference mode of the pediatric dosing screen: a weight and a drug of the
// reference-dose table, and the usual dose range for them with the drug's route, notes and
// warnings. Created anew each time the mode is entered. Every edit, a new drug and a reset
// clear the result, so a shown range always belongs to the inputs on screen.
#include "dosing/dosing_view_model.h"
#include "dosing/pediatric_drug_dose_reference_service.h"

#include <QStringList>
#include <QVariantList>

#include <optional>

namespace clinova {

class PediatricDrugDoseReferencePanelModel : public clinova::DosingViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString weightText READ weightText NOTIFY changed)
    Q_PROPERTY(int drugIndex READ drugIndex NOTIFY changed)
    // One label per table row, in table order.
    Q_PROPERTY(QStringList drugLabels READ drugLabels NOTIFY changed)
    Q_PROPERTY(QString drugKey READ drugKey NOTIFY changed)

    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // Per number field: the message of its refusal by the last calculation, shown under it in
    // the error colour; empty for a field not refused.
    Q_PROPERTY(QStringList fieldErrors READ fieldErrors NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString resultDrugLabel READ resultDrugLabel NOTIFY changed)
    Q_PROPERTY(QString resultRouteLabel READ resultRouteLabel NOTIFY changed)
    Q_PROPERTY(bool resultOral READ resultOral NOTIFY changed)
    // "200–300 mg/dose" and "10–15 mg/kg/dose" in the language.
    Q_PROPERTY(QString doseRange READ doseRange NOTIFY changed)
    Q_PROPERTY(QString mgPerKgRange READ mgPerKgRange NOTIFY changed)
    // [{key, text, tone, icon}]: drug notes, basis, maximum, parenteral, clinical.
    Q_PROPERTY(QVariantList warnings READ warnings NOTIFY changed)
    // The weight of the shown result, for the hand-over to the liquid mode.
    Q_PROPERTY(double resultWeightKg READ resultWeightKg NOTIFY changed)

public:
    explicit PediatricDrugDoseReferencePanelModel(QObject *parent = nullptr);

    const QString &weightText() const { return typedText(0); }
    int drugIndex() const { return m_drugIndex; }
    QStringList drugLabels() const;
    QString drugKey() const;

    bool hasError() const { return m_error || hasRefusedField(); }
    QString errorMessage() const;
    bool hasResult() const { return m_result.has_value(); }
    QString resultDrugLabel() const;
    QString resultRouteLabel() const;
    bool resultOral() const;
    QString doseRange() const;
    QString mgPerKgRange() const;
    QVariantList warnings() const;
    double resultWeightKg() const { return m_result ? m_result->weightKg : 0; }

    const std::optional<PediatricDrugDoseReferenceResult> &result() const { return m_result; }
    const std::optional<PediatricDrugDoseReferenceErrorCode> &error() const { return m_error; }

    Q_INVOKABLE void editWeight(const QString &text);
    Q_INVOKABLE void chooseDrug(int index);
    // Reads the weight and looks the range up; a thousands-grouped weight ("1.000" in German, or
    // "1,500" typed in English before German became the language) and one that is no number
    // ("5 kg") are refused before anything is calculated, and a weight the service refuses (empty,
    // 0, above 100 kg) is marked under its field with the weight message.
    Q_INVOKABLE void calculate();
    // The message key of an error code: "calcs.ped_dose.referenceDose.errors.<suffix>".
    static QString errorKey(PediatricDrugDoseReferenceErrorCode code);
    // Empties the weight, selects paracetamol, clears the result.
    Q_INVOKABLE void reset();

signals:
    void changed();

protected:
    QStringList typedLabels() const override;
    void typedTextsReadAnew() override { clearOutput(); }

private:
    const PediatricDrugDoseReference &row() const;
    QString number(double value) const;
    QString range(double low, double high) const;
    QString basisUnit(PediatricReferenceDoseBasis basis) const;
    void clearOutput();

    PediatricDrugDoseReferenceService m_service;
    int m_drugIndex = 0; // paracetamol, the table's first row
    std::optional<PediatricDrugDoseReferenceResult> m_result;
    std::optional<PediatricDrugDoseReferenceErrorCode> m_error;
};

} // namespace clinova
