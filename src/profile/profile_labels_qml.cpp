/*
 * Lets QML call the free profile functions of this namespace and turns their C++ results into
 * values a binding can use. Conditions, measures and Child-Pugh classes arrive as name strings,
 * are looked up as enum values, and give an empty text when the lookup finds nothing. Optional
 * numbers go through one helper that makes a missing value undefined. The object holds no state of
 * its own, so a result depends on the arguments and the functions behind it.
 */
#include "profile/profile_labels_qml.h"

#include "profile/profile_labels.h"

namespace clinova {

namespace {
// The test is on the optional, not on the number, so a stored 0 reaches QML as 0; only a missing
// value becomes the invalid QVariant, which QML sees as undefined.
QVariant numberOrUndefined(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}
} // namespace

QString ProfileLabels::text(const QString &key, const QString &lang) const { return profileText(key, lang); }

QString ProfileLabels::renalValueText(double value, const QString &lang) const { return renalDialogText(value, lang); }

QString ProfileLabels::renalFunctionLabel(double value, const QString &measure, const QString &lang,
                                          bool shortForm) const
{
    // The measure must be resolved first because RenalFunction needs the enum; an unknown name
    // ends here with an empty text, whatever the value is.
    const auto m = renalMeasureFromName(measure);
    if (!m)
        return QString();
    // The namespace prefix is required: inside the class the plain name finds this member and
    // hides the free function.
    return clinova::renalFunctionLabel(RenalFunction{value, *m}, lang, shortForm);
}

QString ProfileLabels::childPughLabel(const QString &cls) const
{
    const auto c = childPughClassFromName(cls);
    return c ? clinova::childPughLabel(*c) : QString();
}

QString ProfileLabels::patientConditionLabel(const QString &condition, const QString &lang) const
{
    const auto c = patientConditionFromName(condition);
    return c ? clinova::patientConditionLabel(*c, lang) : QString();
}

QString ProfileLabels::patientConditionLabelFor(const QString &condition, const QString &lang,
                                                const PatientProfile &profile) const
{
    const auto c = patientConditionFromName(condition);
    return c ? clinova::patientConditionLabel(*c, lang, &profile) : QString();
}

QString ProfileLabels::patientConditionChipLabel(const QString &condition, const QString &lang,
                                                 const PatientProfile &profile) const
{
    const auto c = patientConditionFromName(condition);
    return c ? clinova::patientConditionChipLabel(*c, lang, profile) : QString();
}

QString ProfileLabels::indicatorText(const PatientProfile &profile, const QString &lang) const
{
    return profileIndicatorText(profile, lang);
}

QString ProfileLabels::indicatorTooltip(const PatientProfile &profile, const QString &lang) const
{
    return profileIndicatorTooltip(profile, lang);
}

QVariant ProfileLabels::suggestedRenalValue(const QString &resultValue) const
{
    return numberOrUndefined(clinova::suggestedRenalValue(resultValue));
}

QString ProfileLabels::suggestedChildPugh(const QString &resultValue) const
{
    const auto c = clinova::suggestedChildPugh(resultValue);
    // Returns the class name and not its label, so the caller can store it or pass it on to
    // childPughLabel.
    return c ? childPughClassName(*c) : QString();
}

QVariant ProfileLabels::parseRenalValue(const QString &text, const QString &lang) const
{
    return numberOrUndefined(parseRenalDialogValue(text, lang));
}

QString ProfileLabels::renalValueError(const QString &text, const QString &lang) const
{
    return renalDialogError(text, lang);
}

} // namespace clinova
