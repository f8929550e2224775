#pragma once
// The state of the unit converter: the category, the analyte and the unit of the typed value,
// the value's text, and the value in every other unit of the analyte, recomputed on every change
// (and on a change of language that reads the text otherwise). The value has no range of its
// own: a thousands-grouped text ("1,500,000" in English, "1.260,5") and an ambiguous one ("1.260"
// and "1,500" in every language) convert to nothing and show the reader's message, a text
// refused in the language it was typed in stays refused after a change of language, and a value
// read keeps its number then, its text written anew where the new language reads it otherwise.
// Nothing is stored: each screen starts with "all", glucose in mg/dL and an empty field. A result
// is copied as its shown value, a space and its unit through the installed Clipboard.
#include "dosing/dosing_view_model.h"
#include "dosing/unit_conversion_table.h"

#include <QStringList>
#include <QVariantList>

namespace clinova {

class UnitConverterScreenModel : public clinova::DosingViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // [{id, label, icon, selected}] in bar order.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    // The analytes of the category, as the picker lists them: [{id, name, units, selected}].
    Q_PROPERTY(QVariantList substances READ substances NOTIFY changed)
    Q_PROPERTY(QString substanceId READ substanceId NOTIFY changed)
    Q_PROPERTY(QString substanceName READ substanceName NOTIFY changed)
    // The analyte's unit labels joined by " · ".
    Q_PROPERTY(QString substanceUnits READ substanceUnits NOTIFY changed)
    Q_PROPERTY(QStringList unitLabels READ unitLabels NOTIFY changed)
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY changed)
    // The error under the value: the reader's message for a refused text, "Enter a number" for a
    // text that reads as no number; "" for every other.
    Q_PROPERTY(QString valueError READ valueError NOTIFY changed)
    // [{unitId, unitLabel, value, copyText}] in the analyte's unit order; empty when nothing converts.
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)

public:
    explicit UnitConverterScreenModel(QObject *parent = nullptr);

    QVariantList categories() const;
    const QString &category() const { return m_category; }
    QVariantList substances() const;
    const QString &substanceId() const { return m_substance.id(); }
    QString substanceName() const { return m_substance.name(lang()); }
    QString substanceUnits() const;
    QStringList unitLabels() const;
    int unitIndex() const;
    const QString &valueText() const { return typedText(0); }
    void setValueText(const QString &text);
    QString valueError() const;
    QVariantList results() const;
    bool hasResults() const { return !m_results.isEmpty(); }

    // The text a result is copied as: "5.551 mmol/L".
    static QString copyText(const ConversionResult &result, const QString &lang);

    Q_INVOKABLE void selectCategory(const QString &category);
    // An index into `substances`.
    Q_INVOKABLE void selectSubstance(int index);
    Q_INVOKABLE void selectUnit(int index);
    // Puts result `index` on the clipboard; `copied` follows once it is there.
    Q_INVOKABLE void copy(int index);

signals:
    void changed();
    void copied(int index);

protected:
    void typedTextsReadAnew() override { recalculate(); }

private:
    void recalculate();

    QString m_category = QStringLiteral("all");
    SubstanceDef m_substance;
    QString m_unitId;
    QList<ConversionResult> m_results;
};

} // namespace clinova
