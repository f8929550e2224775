#pragma once
// Value types of the pediatric reference-dose table (PediatricDrugDoseReferenceService): the usual
// mg/kg range of a drug, per dose or per day, with its absolute maximum, route and notes.
#include <QLatin1StringView>
#include <QString>

#include <exception>
#include <span>
#include <string>

namespace clinova {

// One value per row of the reference-dose table.
enum class PediatricReferenceDrug {
    paracetamol,
    ibuprofen,
    amoxicillin,
    amoxicillinClavulanate,
    azithromycin,
    ceftriaxone,
    clarithromycin,
    cefixime,
    cefuroximeAxetil,
    clindamycin,
    naproxen,
};

// Whether the range and the maximum are per single dose or per day.
enum class PediatricReferenceDoseBasis { perDose, perDay };

// Only oral counts as oral; every other route is parenteral.
enum class PediatricReferenceRoute { oral, ivOrIm, oralOrIv };

enum class PediatricDrugDoseReferenceErrorCode { invalidWeightKg, weightKgOutOfRange, calculationOutOfRange };

// The value's name (the last part of its translation key), and "<Enumeration>.<value>".
QString name(PediatricReferenceDrug drug);
QString name(PediatricReferenceDoseBasis basis);
QString name(PediatricReferenceRoute route);
QString name(PediatricDrugDoseReferenceErrorCode code);
QString toString(PediatricReferenceDrug drug);
QString toString(PediatricReferenceDoseBasis basis);
QString toString(PediatricReferenceRoute route);
QString toString(PediatricDrugDoseReferenceErrorCode code);

// One row of the reference-dose table; rows exist only as constants of the table.
struct PediatricDrugDoseReference
{
    PediatricReferenceDrug drug;
    double minMgPerKg;
    double maxMgPerKg; // equal to minMgPerKg for a single value
    double maxMg;      // absolute maximum, per dose or per day by basis
    PediatricReferenceDoseBasis basis;
    PediatricReferenceRoute route;
    // Keys of the drug's notes below "calcs.ped_dose.referenceDose.drugNotes.", in display order.
    std::span<const QLatin1StringView> noteKeys;
};

struct PediatricDrugDoseReferenceResult
{
    const PediatricDrugDoseReference *reference = nullptr; // the table row; never null in a result
    double weightKg = 0;
    double lowMg = 0;
    double highMg = 0;
    bool capped = false; // the upper end was limited by maxMg
};

// The service's refusal: one error code. Text form "PediatricDrugDoseReferenceException(<code name>)".
class PediatricDrugDoseReferenceException : public std::exception
{
public:
    explicit PediatricDrugDoseReferenceException(PediatricDrugDoseReferenceErrorCode code);

    PediatricDrugDoseReferenceErrorCode code() const noexcept { return m_code; }
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    PediatricDrugDoseReferenceErrorCode m_code;
    std::string m_what;
};

} // namespace clinova
