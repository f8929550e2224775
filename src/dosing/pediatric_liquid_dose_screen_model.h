#pragma once
// The state of the pediatric dosing screen: which of its three modes is shown, and the inputs,
// result and error of its liquid mode, which survive a change of mode. The reference and
// emergency panels keep their own state (PediatricDrugDoseReferencePanelModel,
// PediatricEmergencyRegimenPanelModel) and start afresh each time their mode is entered.
//
// A shown result always belongs to the inputs on screen: every edit, a new basis or measuring
// step, a reset and a weight handed over from the reference mode clear it. Every text and number
// of the liquid mode is computed here in the model's language.
#include "dosing/dosing_view_model.h"
#include "dosing/pediatric_liquid_dose_service.h"

#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace clinova {

class PediatricLiquidDoseScreenModel : public clinova::DosingViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Mode { Reference, Liquid, Emergency };
    Q_ENUM(Mode)
    // The nine number fields of the liquid mode, in screen order.
    enum Field {
        Weight,
        PrescribedDose,
        DosesPerDay,
        ConcentrationAmount,
        ConcentrationVolume,
        MaxSingle,
        MaxDaily,
        Duration,
        BottleVolume,
    };
    Q_ENUM(Field)
    static constexpr int kFieldCount = 9;

private:
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    // [{mode, key, label, icon, accent, selected}] in switcher order.
    Q_PROPERTY(QVariantList modeButtons READ modeButtons NOTIFY changed)

    // Per Field: the typed text, label, unit suffix and identity key.
    Q_PROPERTY(QStringList fieldTexts READ fieldTexts NOTIFY changed)
    Q_PROPERTY(QStringList fieldLabels READ fieldLabels NOTIFY changed)
    Q_PROPERTY(QStringList fieldSuffixes READ fieldSuffixes NOTIFY changed)
    Q_PROPERTY(QStringList fieldKeys READ fieldKeys CONSTANT)

    Q_PROPERTY(int basisIndex READ basisIndex NOTIFY changed)
    Q_PROPERTY(QStringList basisLabels READ basisLabels NOTIFY changed)
    Q_PROPERTY(QString basisKey READ basisKey NOTIFY changed)
    Q_PROPERTY(int roundingIndex READ roundingIndex NOTIFY changed)
    Q_PROPERTY(QStringList roundingLabels READ roundingLabels NOTIFY changed)
    Q_PROPERTY(QString roundingKey READ roundingKey NOTIFY changed)

    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // Per number field: the message of its refusal by the last calculation, shown under it in
    // the error colour; empty for a field not refused.
    Q_PROPERTY(QStringList fieldErrors READ fieldErrors NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // The practical volume per dose with its unit ("9 mL/dose") and what it holds ("180 mg").
    Q_PROPERTY(QString primaryVolume READ primaryVolume NOTIFY changed)
    Q_PROPERTY(QString deliveredDose READ deliveredDose NOTIFY changed)
    // [{label, value}]: the result grid, then the two detail lines.
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY changed)
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    // [{key, text, tone, icon}] in display order.
    Q_PROPERTY(QVariantList warnings READ warnings NOTIFY changed)

public:
    explicit PediatricLiquidDoseScreenModel(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QVariantList modeButtons() const;

    QStringList fieldTexts() const { return typedTexts(); }
    QStringList fieldLabels() const;
    QStringList fieldSuffixes() const;
    QStringList fieldKeys() const;

    int basisIndex() const { return static_cast<int>(m_basis); }
    QStringList basisLabels() const;
    QString basisKey() const;
    int roundingIndex() const { return m_roundingIndex; }
    QStringList roundingLabels() const;
    QString roundingKey() const;
    // The measuring steps offered, in mL.
    static const std::array<double, 4> &roundingIncrements();

    bool hasError() const { return m_error || hasRefusedField(); }
    QString errorMessage() const;
    bool hasResult() const { return m_result.has_value(); }
    QString primaryVolume() const;
    QString deliveredDose() const;
    QVariantList metrics() const;
    QVariantList details() const;
    QVariantList warnings() const;

    const std::optional<PediatricLiquidDoseInput> &input() const { return m_input; }
    const std::optional<PediatricLiquidDoseResult> &result() const { return m_result; }
    const std::optional<PediatricLiquidDoseErrorCode> &error() const { return m_error; }

    // The user changed a field's text.
    Q_INVOKABLE void editField(int field, const QString &text);
    Q_INVOKABLE void chooseBasis(int index);
    Q_INVOKABLE void chooseRounding(int index);
    // Reads the fields and calculates a result, or refuses every field that fails at once: a
    // field whose text the reader refuses (a thousands-grouped "1,000" in English; an ambiguous
    // "1.000" on every field but the weight and the doses per day) with the reader's message,
    // doses per day that are no whole number ("2.5") with the message that asks for one, every
    // other field the service's checks refuse with the message of its code. `error` is
    // then the first such code (none when only texts are refused), and nothing is calculated.
    Q_INVOKABLE void calculate();
    // Empties the fields, restores the basis and step, clears the result; the mode stays.
    Q_INVOKABLE void reset();
    // The reference mode's hand-over: the weight into its field (as the field reads it in the
    // language), the liquid mode shown, the result cleared; the other fields, the basis and the
    // step stay.
    Q_INVOKABLE void openLiquidConversion(double weightKg);

    // The message key of an error code: "calcs.ped_dose.liquid.errors.<suffix>".
    static QString errorKey(PediatricLiquidDoseErrorCode code);

signals:
    void changed();

protected:
    QStringList typedLabels() const override { return fieldLabels(); }
    void typedTextsReadAnew() override { clearOutput(); }

private:
    PediatricLiquidDoseInput readInput() const;
    QString number(double value, int decimals = 3, bool withSign = false) const;
    void clearOutput();

    PediatricLiquidDoseService m_service;
    PediatricDoseBasis m_basis = PediatricDoseBasis::mgPerKgPerDose;
    Mode m_mode = Reference;
    int m_roundingIndex = 1; // 0.1 mL
    std::optional<PediatricLiquidDoseInput> m_input;
    std::optional<PediatricLiquidDoseResult> m_result;
    std::optional<PediatricLiquidDoseErrorCode> m_error;
};

} // namespace clinova
