#pragma once
// The common face of the dosing and converter view models: the language their texts are in, and
// the language their typed numbers are read in (dosing_number_text.h). `textsChanged` fires on a
// new language and on every replacement of the translation overlay, so that every text property
// looked up in the tables is read again.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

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

    // The field the last calculation refused as thousands-grouped, shown in the error colour; -1
    // for none.
    int refusedField() const { return m_refusedField.value_or(-1); }

protected:
    // The texts typed into the model's number fields, in screen order, and their labels.
    virtual QStringList typedTexts() const { return {}; }
    virtual QStringList typedLabels() const { return {}; }
    // Called on a change of language that makes a typed text read as another number ("1.500" is
    // 1.5 in English and refused in German), before `langChanged`: what was computed from the
    // old reading goes.
    virtual void typedTextsReadAnew() {}

    // Before a calculation: remembers the first typed field whose text reads as a
    // thousands-grouped number in the language, and tells whether there is one (then nothing is
    // calculated).
    bool refuseThousandsGrouped();
    void clearRefusedField() { m_refusedField.reset(); }
    bool hasRefusedField() const { return m_refusedField.has_value(); }
    // The refused field's error, its label and the request to write the number without the
    // separator; empty when no field is refused.
    QString refusedFieldError() const;

signals:
    void langChanged();
    void textsChanged();

private:
    QString m_lang = QStringLiteral("tr");
    std::optional<int> m_refusedField;
};

} // namespace clinova
