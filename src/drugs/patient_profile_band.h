#pragma once
#include "content/items/drug.h"
#include "drugs/monograph_excerpts.h"
#include "profile/patient_profile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace clinova {

// The conditions of a patient that concern one drug, each with its findings and the monograph
// sentences quoted under it.
struct ProfileBandCondition
{
    PatientCondition condition;
    QList<ProfileFinding> findings;
    QList<MonographExcerpt> excerpts;
};

// What the patient-profile band of a drug shows: nothing when `conditions` is empty.
struct PatientProfileBand
{
    // In the order of their first finding: conditions with a contraindication first.
    QList<ProfileBandCondition> conditions;
    // The first finding is a contraindication (the red band); otherwise the orange one.
    bool contraindicated = false;

    bool isEmpty() const { return conditions.isEmpty(); }
};

// At most this many excerpts in a band, and per condition.
constexpr int kProfileBandExcerptBudget = 4;
constexpr int kProfileBandExcerptsPerCondition = 2;

// The stored (Turkish) text of a monograph field by its name ("dosing", "sideEffects", ...); ""
// for an unknown name.
const QString &drugFieldValue(const Drug &drug, const QString &field);

// The monograph text of a drug field in the language: the stored Turkish text for "tr"; otherwise
// the translation under "drugs.<id>.<field>" when the tables have one, else the stored text.
QString drugFieldText(const Drug &drug, const QString &field, const QString &lang);

// The band of a drug for a profile: the profile's findings for the drug's clinical tags grouped by
// condition, and up to four excerpts of the drug's dosing, contraindications and monitoring texts
// (markup removed) in the language, at most two per condition; a condition without matching
// sentences leaves its share to the next.
PatientProfileBand patientProfileBand(const Drug &drug, const PatientProfile &profile, const QString &lang);

// The band as views read it: {visible, key, title, contraindicated, baseColor, textColor,
// conditions: [{condition, findings: [{text, html}], excerpts: [{text, html}]}]}: each line as plain
// text and as escaped rich text (the bold label, then the rest). Colours are "#AARRGGBB" for the
// theme; the title is the band title, followed by " — " and `nameSuffix` when one is given.
QVariantMap patientProfileBandView(const Drug &drug, const PatientProfile &profile, const QString &lang, bool dark,
                                   const QString &nameSuffix = QString());

} // namespace clinova
