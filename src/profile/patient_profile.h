#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>

namespace clinova {

// A condition of the patient. Declaration order is the order of every listing by condition.
enum class PatientCondition { pregnancy, renal, hepatic, elderly, qtRisk, bleedingRisk };
// What a renal value measures.
enum class RenalMeasure { egfr, creatinineClearance };
enum class ChildPughClass { a, b, c };
// Weight of a finding; contraindicated outranks caution.
enum class ProfileSeverity { contraindicated, caution };

// Every value in declaration order.
const std::array<PatientCondition, 6> &allPatientConditions();
const std::array<ChildPughClass, 3> &allChildPughClasses();

// Value names as stored ("qtRisk", "creatinineClearance", "b", "contraindicated") and their exact,
// case-sensitive inverses.
QString patientConditionName(PatientCondition condition);
QString renalMeasureName(RenalMeasure measure);
QString childPughClassName(ChildPughClass cls);
QString profileSeverityName(ProfileSeverity severity);
std::optional<PatientCondition> patientConditionFromName(const QString &name);
std::optional<RenalMeasure> renalMeasureFromName(const QString &name);
std::optional<ChildPughClass> childPughClassFromName(const QString &name);

// The drug clinical tags each condition marks, by severity, in table order. Lists may be empty.
const QStringList &conditionDrugTags(PatientCondition condition, ProfileSeverity severity);

// A measured renal function in mL/min (mL/min/1.73 m² for eGFR).
struct RenalFunction
{
    double value = 0;
    RenalMeasure measure = RenalMeasure::egfr;

    // The lowest and highest value a stored or entered renal function may hold.
    static constexpr double kMinValue = 0;
    static constexpr double kMaxValue = 300;
    // A value below this adds the renal condition to a profile (withRenalFunction).
    static constexpr double kConditionBelow = 60;

    // Finite and within 0..300: the values a profile stores and reads back.
    bool isStorable() const;

    // "45.0|egfr": the shortest text that reads back to the same value (".0" for whole values),
    // a vertical bar and the measure's name.
    QString toStorage() const;
    // Never fails: an absent text, a first part that is not a finite decimal number, or a value
    // outside 0..300 gives none; a missing or unknown measure name gives eGFR.
    static std::optional<RenalFunction> fromStorage(const std::optional<QString> &text);
};

// One match of the profile against a drug's clinical tags.
struct ProfileFinding
{
    PatientCondition condition;
    ProfileSeverity severity;
    QString tag;

    bool operator==(const ProfileFinding &) const = default;
};

// The patient the user is looking after, on this device only: conditions in the order added, and
// optionally a renal function and a Child-Pugh class. Immutable; every change builds a new profile.
// A renal function may be held without the renal condition (a value of 60 or more adds none); a
// Child-Pugh class is only ever held together with the hepatic condition.
class PatientProfile
{
    Q_GADGET
    QML_VALUE_TYPE(patientProfile)
    // For views: condition names in set order, and the two values as texts/numbers.
    Q_PROPERTY(QStringList conditions READ conditionNames CONSTANT)
    Q_PROPERTY(bool hasRenalFunction READ hasRenalFunction CONSTANT)
    Q_PROPERTY(double renalValue READ renalValue CONSTANT)
    Q_PROPERTY(QString renalMeasure READ renalMeasureText CONSTANT)
    Q_PROPERTY(QString childPugh READ childPughText CONSTANT)
public:
    // The empty profile: no condition, no renal function, no class.
    PatientProfile() = default;
    static const PatientProfile &empty();

    const QList<PatientCondition> &conditions() const { return m_conditions; }
    bool holds(PatientCondition condition) const { return m_conditions.contains(condition); }
    bool hasConditions() const { return !m_conditions.isEmpty(); }
    const std::optional<RenalFunction> &renalFunction() const { return m_renal; }
    std::optional<ChildPughClass> childPugh() const { return m_childPugh; }

    // Removes the condition when held, else appends it; drops the renal function unless renal is
    // still held and the class unless hepatic is.
    PatientProfile toggle(PatientCondition condition) const;
    // Sets or clears the renal function; a value below 60 also adds renal (never removes it).
    PatientProfile withRenalFunction(const std::optional<RenalFunction> &renal) const;
    // Sets or clears the class; a class also adds hepatic (clearing never removes it).
    PatientProfile withChildPugh(std::optional<ChildPughClass> cls) const;

    // The names of the held conditions in set order.
    QStringList toStorage() const;
    // Never fails. Unknown and repeated names are skipped; the class is read only when hepatic is
    // held; the renal text is read whatever is held, as the profile keeps it in memory.
    static PatientProfile fromStorage(const std::optional<QStringList> &conditionNames,
                                      const std::optional<QString> &childPughText,
                                      const std::optional<QString> &renalText);

    // The tags of every held condition (contraindicated, then caution), each once, in first-seen order.
    QStringList filterTags() const;
    // Every contraindicated finding before every caution finding; within a severity by condition in
    // declaration order, then tag in table order.
    QList<ProfileFinding> findingsFor(const QStringList &drugTags) const;

    QStringList conditionNames() const { return toStorage(); }
    bool hasRenalFunction() const { return m_renal.has_value(); }
    double renalValue() const { return m_renal ? m_renal->value : 0; }
    QString renalMeasureText() const { return m_renal ? renalMeasureName(m_renal->measure) : QString(); }
    QString childPughText() const { return m_childPugh ? childPughClassName(*m_childPugh) : QString(); }

private:
    PatientProfile(QList<PatientCondition> conditions, std::optional<RenalFunction> renal,
                   std::optional<ChildPughClass> childPugh);

    QList<PatientCondition> m_conditions;
    std::optional<RenalFunction> m_renal;
    std::optional<ChildPughClass> m_childPugh;
};

} // namespace clinova

Q_DECLARE_METATYPE(clinova::PatientProfile)
