/*
 * Holds a patient's conditions with an optional kidney value and liver class, and matches them
 * against the tags of a drug. A profile is changed by building a new one: toggle,
 * withRenalFunction and withChildPugh copy the condition list, adjust it and return the result,
 * keeping conditions and measurements in step. One fixed table links each condition to its drug
 * tags, and both the filter and the findings read it. The enum names double as the storage format,
 * so writing and reading back go through the same name functions.
 */
#include "profile/patient_profile.h"

#include "base/number_format.h"

#include <cmath>


namespace clinova {

namespace {

// One row of the tag table. An empty list means that the condition has no tags of that severity,
// as with elderly, which only brings cautions.
struct ConditionTags
{
    PatientCondition condition;
    QStringList contraindicated;
    QStringList caution;
};

const std::array<ConditionTags, 6> &conditionTagTable()
{
    static const std::array<ConditionTags, 6> table{{
        {PatientCondition::pregnancy, {QStringLiteral("pregnancy_contraind")}, {QStringLiteral("pregnancy_caution")}},
        {PatientCondition::renal,
         {QStringLiteral("renal_contraind")},
         {QStringLiteral("renal_dose_adj"), QStringLiteral("nephrotoxic_risk")}},
        {PatientCondition::hepatic,
         {QStringLiteral("hepatic_contraind")},
         {QStringLiteral("hepatic_caution"), QStringLiteral("hepatotoxic_risk")}},
        {PatientCondition::elderly, {}, {QStringLiteral("elderly_caution")}},
        {PatientCondition::qtRisk,
         {},
         {QStringLiteral("qt_prolongation"), QStringLiteral("bradycardia_risk"),
          QStringLiteral("tachyarrhythmia_caution"), QStringLiteral("arrhythmia_risk")}},
        {PatientCondition::bleedingRisk, {}, {QStringLiteral("bleeding_risk"), QStringLiteral("peptic_ulcer_risk")}},
    }};
    return table;
}

// Keeps the list free of duplicates, which toggle relies on: it removes a single entry to switch a
// condition off.
void appendOnce(QList<PatientCondition> &conditions, PatientCondition condition)
{
    if (!conditions.contains(condition))
        conditions.append(condition);
}

} // namespace

// The order here is the order of findings within one severity. Name lookup walks this list too, so
// a condition missing from it could be neither read back from storage nor reported.
const std::array<PatientCondition, 6> &allPatientConditions()
{
    static const std::array<PatientCondition, 6> all{PatientCondition::pregnancy, PatientCondition::renal,
                                                     PatientCondition::hepatic,   PatientCondition::elderly,
                                                     PatientCondition::qtRisk,    PatientCondition::bleedingRisk};
    return all;
}

const std::array<ChildPughClass, 3> &allChildPughClasses()
{
    static const std::array<ChildPughClass, 3> all{ChildPughClass::a, ChildPughClass::b, ChildPughClass::c};
    return all;
}

// These names are written to storage. If one changes, profiles stored under the old name lose that
// condition on reading, because fromStorage skips names it does not know.
QString patientConditionName(PatientCondition condition)
{
    switch (condition) {
    case PatientCondition::pregnancy: return QStringLiteral("pregnancy");
    case PatientCondition::renal: return QStringLiteral("renal");
    case PatientCondition::hepatic: return QStringLiteral("hepatic");
    case PatientCondition::elderly: return QStringLiteral("elderly");
    case PatientCondition::qtRisk: return QStringLiteral("qtRisk");
    case PatientCondition::bleedingRisk: return QStringLiteral("bleedingRisk");
    }
    return QString();
}

// Stored after the value. Renaming creatinineClearance would turn values already stored with it
// into egfr, the fallback for an unknown measure.
QString renalMeasureName(RenalMeasure measure)
{
    return measure == RenalMeasure::egfr ? QStringLiteral("egfr") : QStringLiteral("creatinineClearance");
}

QString childPughClassName(ChildPughClass cls)
{
    switch (cls) {
    case ChildPughClass::a: return QStringLiteral("a");
    case ChildPughClass::b: return QStringLiteral("b");
    case ChildPughClass::c: return QStringLiteral("c");
    }
    return QString();
}

QString profileSeverityName(ProfileSeverity severity)
{
    return severity == ProfileSeverity::contraindicated ? QStringLiteral("contraindicated") : QStringLiteral("caution");
}

std::optional<PatientCondition> patientConditionFromName(const QString &name)
{
    for (PatientCondition c : allPatientConditions())
        if (patientConditionName(c) == name)
            return c;
    return std::nullopt;
}

std::optional<RenalMeasure> renalMeasureFromName(const QString &name)
{
    for (RenalMeasure m : {RenalMeasure::egfr, RenalMeasure::creatinineClearance})
        if (renalMeasureName(m) == name)
            return m;
    return std::nullopt;
}

std::optional<ChildPughClass> childPughClassFromName(const QString &name)
{
    for (ChildPughClass c : allChildPughClasses())
        if (childPughClassName(c) == name)
            return c;
    return std::nullopt;
}

const QStringList &conditionDrugTags(PatientCondition condition, ProfileSeverity severity)
{
    for (const auto &row : conditionTagTable())
        if (row.condition == condition)
            return severity == ProfileSeverity::contraindicated ? row.contraindicated : row.caution;
    // The function returns a reference, so the empty list for a condition without a row has to
    // outlive the call.
    static const QStringList none;
    return none;
}

// Tests the same range as fromStorage, both ends included, and also refuses NaN and infinities.
bool RenalFunction::isStorable() const
{
    return std::isfinite(value) && value >= kMinValue && value <= kMaxValue;
}

QString RenalFunction::toStorage() const
{
    // A value of 45 measured as egfr ends in "|egfr"; fromStorage splits at the same character.
    return formatShortest(value) + QLatin1Char('|') + renalMeasureName(measure);
}

std::optional<RenalFunction> RenalFunction::fromStorage(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // split yields at least one part even for an empty text, so first() is valid below.
    const QStringList parts = text->split(QLatin1Char('|'));
    const std::optional<double> value = parseDecimal(parts.first().trimmed());
    if (!value || *value < kMinValue || *value > kMaxValue)
        return std::nullopt;
    // A text without a measure, or with an unknown one, still counts and is read as egfr: "45" and
    // "45|abc" give the same result. Parts after the second are ignored.
    RenalMeasure measure = RenalMeasure::egfr;
    if (parts.size() >= 2)
        measure = renalMeasureFromName(parts.at(1)).value_or(RenalMeasure::egfr);
    // -0 reads as 0, so that it is stored as "0.0".
    return RenalFunction{*value + 0.0, measure};
}

PatientProfile::PatientProfile(QList<PatientCondition> conditions, std::optional<RenalFunction> renal,
                               std::optional<ChildPughClass> childPugh)
    : m_conditions(std::move(conditions)), m_renal(renal), m_childPugh(childPugh)
{
}

const PatientProfile &PatientProfile::empty()
{
    static const PatientProfile profile;
    return profile;
}

// Switches the condition off if the profile has it, else adds it at the end. Switching renal or
// hepatic off also drops the measurement that belongs to it.
PatientProfile PatientProfile::toggle(PatientCondition condition) const
{
    QList<PatientCondition> next = m_conditions;
    if (!next.removeOne(condition))
        next.append(condition);
    // Both flags are taken before next is moved into the new profile, since the order in which
    // arguments are evaluated is not fixed.
    const bool keepRenal = next.contains(PatientCondition::renal);
    const bool keepClass = next.contains(PatientCondition::hepatic);
    return PatientProfile(std::move(next), keepRenal ? m_renal : std::nullopt, keepClass ? m_childPugh : std::nullopt);
}

PatientProfile PatientProfile::withRenalFunction(const std::optional<RenalFunction> &renal) const
{
    QList<PatientCondition> next = m_conditions;
    // A low value implies the renal condition, but nothing here takes the condition away: 45 adds
    // it, while a later 75 or an empty value replaces the measurement and leaves the condition
    // set.
    if (renal && renal->value < RenalFunction::kConditionBelow)
        appendOnce(next, PatientCondition::renal);
    return PatientProfile(std::move(next), renal, m_childPugh);
}

// Setting a class implies the hepatic condition. Clearing it with an empty value removes the class
// only and keeps the condition.
PatientProfile PatientProfile::withChildPugh(std::optional<ChildPughClass> cls) const
{
    QList<PatientCondition> next = m_conditions;
    if (cls)
        appendOnce(next, PatientCondition::hepatic);
    return PatientProfile(std::move(next), m_renal, cls);
}

QStringList PatientProfile::toStorage() const
{
    QStringList names;
    names.reserve(m_conditions.size());
    for (PatientCondition c : m_conditions)
        names << patientConditionName(c);
    return names;
}

PatientProfile PatientProfile::fromStorage(const std::optional<QStringList> &conditionNames,
                                           const std::optional<QString> &childPughText,
                                           const std::optional<QString> &renalText)
{
    QList<PatientCondition> conditions;
    // Unknown names are skipped and repeated ones collapse into the first, so the stored order
    // survives.
    for (const QString &name : conditionNames.value_or(QStringList()))
        if (const auto condition = patientConditionFromName(name))
            appendOnce(conditions, *condition);

    // The renal value is kept as the profile holds it in memory: with or without the renal
    // condition (a value of 60 or more on its own adds no condition).
    std::optional<RenalFunction> renal = RenalFunction::fromStorage(renalText);
    std::optional<ChildPughClass> cls;
    // Unlike the renal value, a class without its condition is dropped.
    if (conditions.contains(PatientCondition::hepatic) && childPughText)
        cls = childPughClassFromName(*childPughText);
    // No class can be lost here, because one is only read when hepatic is among the conditions.
    if (conditions.isEmpty() && !renal)
        return empty();
    return PatientProfile(std::move(conditions), renal, cls);
}

// Collects the tags of both severities for the held conditions, each tag once, in the order the
// conditions were added.
QStringList PatientProfile::filterTags() const
{
    QStringList tags;
    for (PatientCondition c : m_conditions) {
        for (ProfileSeverity s : {ProfileSeverity::contraindicated, ProfileSeverity::caution})
            for (const QString &tag : conditionDrugTags(c, s))
                if (!tags.contains(tag))
                    tags << tag;
    }
    return tags;
}

// Lists one finding for each tag that a held condition shares with the drug, contraindications
// before cautions. With pregnancy and renal held, a drug tagged renal_dose_adj, pregnancy_caution
// and renal_contraind gives renal_contraind, then pregnancy_caution, then renal_dose_adj.
QList<ProfileFinding> PatientProfile::findingsFor(const QStringList &drugTags) const
{
    QList<ProfileFinding> findings;
    if (m_conditions.isEmpty() || drugTags.isEmpty())
        return findings;
    // Severity has to be the outer loop; with the conditions outside, a caution of one condition
    // would come before a contraindication of the next.
    for (ProfileSeverity s : {ProfileSeverity::contraindicated, ProfileSeverity::caution})
        for (PatientCondition c : allPatientConditions()) {
            if (!holds(c))
                continue;
            for (const QString &tag : conditionDrugTags(c, s))
                if (drugTags.contains(tag))
                    findings.append({c, s, tag});
        }
    return findings;
}

} // namespace clinova
