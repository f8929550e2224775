#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class LanguageNotifier;

// The translation lookups for QML. `lang` is the current language code; its change signal also
// fires when the translation overlay is replaced, so a binding that passes `TranslationNotifier.lang` to a lookup
// re-evaluates on either change:
//     text: TranslationNotifier.t("ui.settings", TranslationNotifier.lang)
class TranslationNotifier : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TranslationNotifier)
    QML_SINGLETON
    Q_PROPERTY(QString lang READ lang NOTIFY changed)
public:
    explicit TranslationNotifier(LanguageNotifier *language, QObject *parent = nullptr);
    static TranslationNotifier *create(QQmlEngine *, QJSEngine *);

    // The language provider's code ("tr" while it holds none).
    QString lang() const;

    Q_INVOKABLE QString t(const QString &key, const QString &lang) const;
    Q_INVOKABLE QString tFallback(const QString &key, const QString &trText, const QString &lang) const;
    Q_INVOKABLE QString tFallbackQuiet(const QString &key, const QString &trText, const QString &lang) const;
    Q_INVOKABLE QString tFallbackPlain(const QString &key, const QString &trText, const QString &lang) const;
    Q_INVOKABLE QString plainText(const QString &text) const;
    Q_INVOKABLE QString calcTitle(const QString &calcId, const QString &lang) const;
    Q_INVOKABLE QString calcShort(const QString &calcId, const QString &lang) const;
    Q_INVOKABLE QString calcDesc(const QString &calcId, const QString &lang) const;
    Q_INVOKABLE QString calcExtDesc(const QString &calcId, const QString &lang) const;
    Q_INVOKABLE QString fieldLabel(const QString &calcId, const QString &fieldId, const QString &lang) const;

signals:
    void changed();

private:
    QPointer<LanguageNotifier> m_language;
};

} // namespace clinova
