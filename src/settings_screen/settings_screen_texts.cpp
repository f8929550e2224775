/*
 * Supplies the settings page with its fixed choices, turning C++ lists into the variant lists and
 * maps that QML can read. Conditions and Child-Pugh classes come from the patient profile's own
 * lists, so their order and stored names follow those.
 */
#include "settings_screen/settings_screen_texts.h"

#include "profile/patient_profile.h"

namespace clinova {

const QList<LanguageOption> &languageOptions()
{
    // Built on the first call and kept, so the returned reference stays valid. Each flag is a pair
    // of code points, such as U+1F1F9 and U+1F1F7 for T and R.
    static const QList<LanguageOption> options = {
        {QStringLiteral("tr"), QStringLiteral("Türkçe"), QStringLiteral("\U0001F1F9\U0001F1F7")},
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("\U0001F1EC\U0001F1E7")},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), QStringLiteral("\U0001F1E9\U0001F1EA")},
    };
    return options;
}

QString referencesCardSubtitle(const QString &lang)
{
    // The match is exact: "tr-TR" would get the English text.
    if (lang == QLatin1String("tr"))
        return QStringLiteral("Kaynak ve referanslar");
    if (lang == QLatin1String("de"))
        return QStringLiteral("Quellen und Referenzen");
    return QStringLiteral("Sources and references");
}

QVariantList SettingsScreenTexts::languageOptionList() const
{
    QVariantList list;
    for (const LanguageOption &option : languageOptions())
        list.append(QVariantMap{{QStringLiteral("code"), option.code},
                                {QStringLiteral("label"), option.label},
                                {QStringLiteral("flag"), option.flag}});
    return list;
}

QStringList SettingsScreenTexts::conditionNames() const
{
    QStringList names;
    for (PatientCondition condition : allPatientConditions())
        names << patientConditionName(condition);
    return names;
}

QVariantList SettingsScreenTexts::childPughClasses() const
{
    QVariantList classes;
    for (ChildPughClass cls : allChildPughClasses()) {
        const QString name = childPughClassName(cls);
        // The value keeps the stored spelling; only the label is upper-cased.
        classes.append(QVariantMap{{QStringLiteral("value"), name}, {QStringLiteral("label"), name.toUpper()}});
    }
    return classes;
}

} // namespace clinova
