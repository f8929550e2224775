#pragma once
// The common face of the dosing and converter view models: the language their texts are in, and
// their typed number fields, read in that language (dosing_number_text.h). `textsChanged` fires on
// a new language and on every replacement of the translation overlay, so that every text property
// looked up in the tables is read again.
//
// A field of whole numbers only holds its text as typed, as every field does ("1.5" years stays
// "1.5"): a number that is no whole number, or has a sign ("1.5", "2,5", "+1"), is refused with
// the field's own message, and nothing is calculated from it; a negative whole number ("-1", "−1")
// is whole, and is refused with the message of the field's range. Every field, of whole numbers
// or not, refuses a text that is no number ("abc", "5 kg", "1 5", "1.2.3") with "Enter a number",
// not with the range its value is checked against, and a number grouped with spaces ("1 500") as
// any thousands-grouped text (typedNumberRefusal).
//
// Each number field remembers the language its text was typed in: a text refused there stays
// refused after a change of language until the user edits it ("1,500" typed and refused in
// English is not 1.5 in German), a text read as a number keeps that number, written anew in the
// new language where that would read it otherwise ("1.360" typed in English, 1.36, shows "1,36"
// in German), and a field without a range of its own refuses an ambiguous "1.000" in every
// language (base/typed_number.h).
#include "base/typed_number.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>

namespace clinova {

// A number field of a dosing screen: the limits its screen checks its value against, each where
// there is one, and for a field of whole numbers only the message under a text that reads as no
// whole number. The rule its text is read by follows from the limits (fieldRangeFor), and the
// message under a refused text offers only a reading the field takes ("150.000" on a weight of
// 0.5 - 100 kg offers no 150).
struct DosingField
{
    std::optional<double> min;
    std::optional<double> max;
    // The translation key of that message; null for a field that takes any number.
    const char *notWholeKey = nullptr;
    // For a field of whole numbers only, the key of the message of its range, under a negative
    // whole number; null where the field's own message states the range.
    const char *rangeKey = nullptr;

    bool wholeOnly() const { return notWholeKey != nullptr; }
    FieldRange range() const { return fieldRangeFor(min, max); }
};

class DosingViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)

public:
    // A model with one number field per entry of `fields`, in screen order, all empty.
    explicit DosingViewModel(QList<DosingField> fields, QObject *parent = nullptr);

    const QString &lang() const { return m_lang; }
    void setLang(const QString &lang);

    // `t` of a key in the model's language.
    QString text(const QString &key) const;

    // A box of the result beside the number it qualifies: its identity key, text, colour family
    // ("amber", "red", "blue") and icon, as QML reads it.
    static QVariantMap notice(const QString &key, const QString &text, const QString &tone, const QString &icon);
    // A cell of a result grid, or a detail line: label and value.
    static QVariantMap metric(const QString &label, const QString &value);

    // The texts of the number fields, in screen order.
    QStringList typedTexts() const;
    // Per number field, in screen order: the message shown under it when the last calculation
    // refused it (its text or its value), else empty. Every refused field has one, so all of
    // them are marked at once.
    QStringList fieldErrors() const;

protected:
    // The `field` of each row of a model's field table, for the constructor.
    template<typename Rows>
    static QList<DosingField> fieldsOf(const Rows &rows)
    {
        QList<DosingField> fields;
        for (const auto &row : rows)
            fields.append(row.field);
        return fields;
    }

    const QString &typedText(int field) const { return m_fields.at(field).typed.text; }
    // A field's new text, typed in the model's language; false for a field that does not exist.
    bool setTypedText(int field, const QString &text);
    void clearTypedTexts();
    // A field's text as the field reads it: in the model's language, refused when the language
    // it was typed in refuses it.
    TypedNumber readTyped(int field) const;
    // The message under a field whose text the reader refuses, in the model's language, naming
    // the text and measuring its readings against the field's limits (typedNumberRefusal); "Enter
    // a number" for a text that is no number ("abc", "5 kg", "1 5"), on every field; the field's
    // own message for a number that is no whole number on a field of whole numbers, the message
    // of its range for a negative whole number there; empty for an
    // empty text and a number, which the screen's checks judge.
    QString textRefusal(int field) const;
    // The field's number for the dosing services (dosing_number_text.h): a required one
    // (not-a-number when there is none), an optional one (nothing when empty), a whole one.
    double requiredNumber(int field) const;
    std::optional<double> optionalNumber(int field) const;
    std::optional<qint64> wholeNumber(int field) const;

    // The labels of the number fields, in screen order.
    virtual QStringList typedLabels() const { return {}; }
    // Called on a change of language that makes a typed text read otherwise, before
    // `langChanged`: what was computed from the old reading goes. A refusal on screen stays (in the
    // new language). A number read before the change keeps its reading (its text is rewritten), so
    // it does not come here.
    virtual void typedTextsReadAnew() {}

    // Before a calculation: forgets the refusals of the last one, refuses every field whose text
    // textRefusal refuses (thousands-grouped, ambiguous, no number, or on a field of whole numbers
    // no whole number), and tells whether there is one (then nothing is calculated).
    bool refuseTypedNumbers();
    // Refuses a field whose value a check refused, with the key of the check's message (a text
    // that names the field); a field whose text is refused keeps the reader's message.
    void refuseValue(int field, const QString &messageKey);
    void clearRefusedFields() { m_refusals.clear(); }
    bool hasRefusedField() const { return !m_refusals.empty(); }
    bool isTextRefused(int field) const;
    // The first refused field's error, in screen order: its label and the reader's message for a
    // refused text, the check's message for a refused value; empty when no field is refused.
    QString refusedFieldError() const;

signals:
    void langChanged();
    void textsChanged();

private:
    struct TypedField
    {
        DosingField field;
        TypedText typed; // the last edit
    };

    // How a field reads its text: its range and the language the text was typed in.
    TypedNumberField readingOf(int field) const;
    // A field of whole numbers only whose text reads as a number that is no whole number there
    // (wholeNumber: a fraction, or a sign).
    bool isNoWholeNumber(int field) const;
    // A field of whole numbers only whose text reads as a whole number below 0 ("-5", "−5", "-0").
    bool isNegativeWholeNumber(int field) const;
    // After a change of language: each field whose text read as a number (`readings`, in the
    // language before) keeps that number, its text rewritten in the new language where that
    // would read it otherwise (typedNumberTextFor).
    void keepReadNumbers(const QList<TypedNumber> &readings);
    QList<TypedNumber> typedReadings() const;

    // The message under a refused field, in the model's language.
    QString refusalMessage(int field) const;

    QString m_lang = QStringLiteral("tr");
    QList<TypedField> m_fields;
    // The refused fields, in screen order, each with the key of a check's message, or an empty
    // key when the reader refused the text (its message follows the text and the language).
    std::map<int, QString> m_refusals;
};

} // namespace clinova
