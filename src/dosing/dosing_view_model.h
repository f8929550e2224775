#pragma once
// The common face of the dosing and converter view models: the language their texts are in.
// `textsChanged` fires on a new language and on every replacement of the translation overlay,
// so that every text property looked up in the tables is read again.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class DosingViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)

public:
    explicit DosingViewModel(QObject *parent = nullptr);

    const QString &lang() const { return m_lang; }
    void setLang(const QString &lang);

    // `t` of a key in the model's language.
    QString text(const QString &key) const;

    // A box of the result beside the number it qualifies: its identity key, text, colour family
    // ("amber", "red", "blue") and icon, as QML reads it.
    static QVariantMap notice(const QString &key, const QString &text, const QString &tone, const QString &icon);
    // A cell of a result grid, or a detail line: label and value.
    static QVariantMap metric(const QString &label, const QString &value);

signals:
    void langChanged();
    void textsChanged();

private:
    QString m_lang = QStringLiteral("tr");
};

} // namespace clinova
