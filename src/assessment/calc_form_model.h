#pragma once
#include "assessment/form_entry_memory.h"
#include "calculators/calculator_field.h"
#include "base/value.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The input form of one calculator: one row per field, in the calculator's order. The form keeps
// no values of its own: its owner hands in the values map (`values`), and every edit emits
// `edited` with a new map that the owner stores and hands back. Select options cross into views
// by index; the stored value is always the option itself.
//
// The texts typed into number and date rows go into an entry memory (the page's, kept across its
// layouts, or the form's own) with the language of each edit: a number text refused in that
// language stays refused after a change of language until the user edits it ("1,200" typed in
// English is not 1.2 in German), while a number it read is shown again in the new language's form.
//
//     CalcFormModel {
//         calculatorId: "cha2ds2va"; lang: TranslationNotifier.lang; values: page.values
//         onEdited: (values) => page.values = values
//     }
class CalcFormModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString calculatorId READ calculatorId WRITE setCalculatorId NOTIFY calculatorIdChanged)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    // A ValuesMap in a QVariant; undefined or null reads as the empty map.
    Q_PROPERTY(QVariant values READ values WRITE setValues NOTIFY valuesChanged)
    // The page's memory of typed texts; null: the form keeps its own.
    Q_PROPERTY(clinova::FormEntryMemory *entryMemory READ entryMemory WRITE setEntryMemory NOTIFY entryMemoryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        FieldIdRole = Qt::UserRole + 1,
        FieldTypeRole,      // "number", "select", "select3", "checkbox", "date"
        LabelRole,          // the field label, inline markup removed
        HintRole,           // number: "min – max" or ""; date: the typed form ("GG.AA.YYYY"); select: the request to choose
        PrefixIconRole,     // number: Material icon name or ""
        SuffixRole,         // number: unit text or ""
        OptionsRole,        // select/select3: [{index, label}] in option order
        PointsTextRole,     // checkbox: "+1 points" or ""
        ExclusiveGroupRole, // checkbox: group name or ""
        ValueTextRole,      // number: the value's text; date: the date in the language's form ("" when absent or null)
        SelectedIndexRole,  // select/select3: the chosen option's index, -1 for none
        CheckedRole,        // checkbox: the map holds exactly true
        DateFirstRole,      // date: first selectable date as yyyymmdd
        DateLastRole,       // date: last selectable date as yyyymmdd
        DateInitialRole,    // date: the date the picker opens on (today) as yyyymmdd
        RangeErrorRole,     // number/date: the error shown while its text is refused (the allowed range, the date form)
    };
    Q_ENUM(Role)

    explicit CalcFormModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString calculatorId() const { return m_calculatorId; }
    // The registered calculator's fields (none for an unknown id).
    void setCalculatorId(const QString &id);
    // A form over the given fields, labelled as the calculator `id`.
    void setCalculator(const QString &id, const QList<CalculatorField> &fields);
    const QList<CalculatorField> &fields() const { return m_fields; }

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);

    QVariant values() const;
    void setValues(const QVariant &values);
    const ValuesMap &valuesMap() const { return m_values; }
    void setValuesMap(const ValuesMap &values);

    FormEntryMemory *entryMemory() const { return m_entryMemory; }
    void setEntryMemory(FormEntryMemory *memory);

    // Edits; each emits `edited` with the new map. A row of another type, or a row or option out of
    // range, is ignored. A typed number text is read in the form's language, which it keeps.
    Q_INVOKABLE void editNumber(int row, const QString &text);
    // After a change of language: a number row's text reported again when it now reads as another
    // value than the one stored ("1.500" is 1.5 in English and refused in German; "1,500" typed
    // and refused in English stays refused in German).
    Q_INVOKABLE void rereadNumber(int row, const QString &text);
    Q_INVOKABLE void chooseOption(int row, int optionIndex);
    Q_INVOKABLE void tapChip(int row, int optionIndex);
    Q_INVOKABLE void setChecked(int row, bool checked);
    // A picked date (month 1-12) inside the row's selectable range.
    Q_INVOKABLE void pickDate(int row, int year, int month, int day);
    // A typed date text: the date it names within the row's range, else null.
    Q_INVOKABLE void editDate(int row, const QString &text);

    // The text a number input shows after the values changed or a text was carried in: the text
    // kept in the entry memory when that reads as the row's value (what was typed here, or what a
    // form sharing the entry shows), else its current text when that does, else the value's text.
    Q_INVOKABLE QString numberTextForValue(int row, const QString &currentText) const;

    // Whether a number row's text stands without error: empty, or a number within the field's
    // minimum and maximum (the calculator receives any other number as not entered).
    Q_INVOKABLE bool numberTextAccepted(int row, const QString &text) const;
    // The error under a number row's text: "" while accepted, the request to write a
    // thousands-grouped number without its separator (also one refused in the language it was
    // typed in), else the allowed range.
    Q_INVOKABLE QString numberTextError(int row, const QString &text) const;

    // The same two for a date row's typed text.
    Q_INVOKABLE QString dateTextForValue(int row, const QString &currentText) const;
    Q_INVOKABLE bool dateTextAccepted(int row, const QString &text) const;

    // A values map as JSON text, kinds kept (12 vs 12.0, null, false), for logs and tests.
    Q_INVOKABLE QString valuesJson(const QVariant &values) const;

signals:
    void calculatorIdChanged();
    void langChanged();
    void valuesChanged();
    void entryMemoryChanged();
    void countChanged();
    // The new map after an edit, as a ValuesMap in a QVariant.
    void edited(const QVariant &values);

private:
    const CalculatorField *fieldAt(int row) const;
    // The row's field when it is of that type.
    const CalculatorField *fieldAt(int row, FieldType type) const;
    // A number row's field with the limits the values call for (withLimitsFor).
    std::optional<CalculatorField> numberFieldAt(int row) const;
    void emitEdited(const ValuesMap &values);
    void refreshTexts();
    // The page's entry memory, or the form's own.
    FormEntryMemory &memory();
    const FormEntryMemory &memory() const;
    // A row's text as its control shows it, with the language it was typed in (FormEntryMemory).
    TypedText shownText(const CalculatorField &field, const QString &text) const;

    QString m_calculatorId;
    QList<CalculatorField> m_fields;
    QString m_lang;
    ValuesMap m_values;
    QPointer<FormEntryMemory> m_entryMemory;
    FormEntryMemory m_ownMemory;
};

// The ValuesMap a QVariant carries; the empty map for undefined, null or anything else.
ValuesMap valuesMapFromVariant(const QVariant &variant);

} // namespace clinova
