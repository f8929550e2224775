#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// One language button of the settings page: the code, the language's own name and its flag
// (the regional-indicator emoji).
struct LanguageOption
{
    QString code;
    QString label;
    QString flag;
};

// The three languages in button order: Turkish, English, German.
const QList<LanguageOption> &languageOptions();

// The references card's subtitle, fixed per language code ("Sources and references" for any code
// but "tr" and "de").
QString referencesCardSubtitle(const QString &lang);

// The fixed texts and choices of the settings page for QML.
class SettingsScreenTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{code, label, flag}] in button order.
    Q_PROPERTY(QVariantList languageOptions READ languageOptionList CONSTANT)
    // The language card's title, the same in every language.
    Q_PROPERTY(QString languageCardTitle READ languageCardTitle CONSTANT)
    // The patient conditions by stored name, in chip order.
    Q_PROPERTY(QStringList conditionNames READ conditionNames CONSTANT)
    // The Child-Pugh classes: [{value, label}], the stored name ("a") and its upper case ("A").
    Q_PROPERTY(QVariantList childPughClasses READ childPughClasses CONSTANT)
public:
    using QObject::QObject;

    QVariantList languageOptionList() const;
    QString languageCardTitle() const { return QStringLiteral("Dil / Language"); }
    QStringList conditionNames() const;
    QVariantList childPughClasses() const;
    Q_INVOKABLE QString referencesSubtitle(const QString &lang) const { return referencesCardSubtitle(lang); }
};

} // namespace clinova
