#pragma once
#include "profile/patient_profile.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The profile labels, suggestions and the renal dialog's value rule for QML. Values travel by their
// stored names ("renal", "creatinineClearance", "b"); "no value" is undefined (numbers) or "" (names).
// Views pass the language and the profile they show, so that their bindings follow both.
class ProfileLabels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString text(const QString &key, const QString &lang) const;
    Q_INVOKABLE QString renalFunctionLabel(double value, const QString &measure, const QString &lang,
                                           bool shortForm = false) const;
    Q_INVOKABLE QString childPughLabel(const QString &cls) const;
    // Without a profile: the bare condition name.
    Q_INVOKABLE QString patientConditionLabel(const QString &condition, const QString &lang) const;
    Q_INVOKABLE QString patientConditionLabelFor(const QString &condition, const QString &lang,
                                                 const clinova::PatientProfile &profile) const;
    Q_INVOKABLE QString patientConditionChipLabel(const QString &condition, const QString &lang,
                                                  const clinova::PatientProfile &profile) const;
    Q_INVOKABLE QString indicatorText(const clinova::PatientProfile &profile, const QString &lang) const;
    Q_INVOKABLE QString indicatorTooltip(const clinova::PatientProfile &profile, const QString &lang) const;

    Q_INVOKABLE QVariant suggestedRenalValue(const QString &resultValue) const;
    Q_INVOKABLE QString suggestedChildPugh(const QString &resultValue) const;
    // The text the renal dialog's field starts with for a suggested value.
    Q_INVOKABLE QString renalValueText(double value, const QString &lang) const;
    // The renal dialog's save rule: the value, or undefined when the text is refused, with the
    // error to show then ("" while accepted).
    Q_INVOKABLE QVariant parseRenalValue(const QString &text, const QString &lang) const;
    Q_INVOKABLE QString renalValueError(const QString &text, const QString &lang) const;
};

} // namespace clinova
