#pragma once
#include "calculators/calculator_result.h"
#include "assessment/calculator_identity_model.h"
#include "assessment/result_colors.h"
#include "assessment/form_entry_memory.h"
#include "base/value.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace clinova {

// The invalid-input message: "ui.invalidInputError" when the tables (or the overlay) have a text
// for it, else the built-in Turkish or English sentence.
QString invalidInputMessage(const QString &lang);

// What the profile hand-off of a calculator offers.
enum class ProfileHandoff { none, renal, childPugh };
ProfileHandoff profileHandoffFor(const QString &calculatorId);

// The page state of one calculator screen: the values map and the last result, the texts of the
// description, source and extended-information cards in the page's language, the rule banners
// and the profile hand-off of the result, and whether the linked summary is still to be shown.
//
//     CalculatorScreenModel { id: screen; calculatorId: page.itemId; lang: TranslationNotifier.lang }
//     CalcForm { values: screen.values; onEdited: (values) => screen.edit(values) }
//
// Every edit stores the new map and computes at once, on the values as the calculator receives
// them (a number outside its field's limits as not entered). A compute function that throws
// leaves the page without a result and emits `computeFailed` with the message to show.
class CalculatorScreenModel : public clinova::CalculatorIdentityModel
{
    Q_OBJECT
    QML_ELEMENT
    // "none", "renal" or "childPugh".
    Q_PROPERTY(QString profileHandoff READ profileHandoffName NOTIFY calculatorIdChanged)
    // The measure the renal sheet starts with: "creatinineClearance" for crcl, else "egfr".
    Q_PROPERTY(QString renalMeasure READ renalMeasure NOTIFY calculatorIdChanged)

    // Texts in `lang`; they follow the language and the translation overlay.
    Q_PROPERTY(bool showsDescription READ showsDescription NOTIFY textsChanged)
    Q_PROPERTY(QString description READ description NOTIFY textsChanged)
    Q_PROPERTY(bool showsReferenceLine READ showsReferenceLine NOTIFY textsChanged)
    Q_PROPERTY(QString referenceLine READ referenceLine NOTIFY textsChanged)
    Q_PROPERTY(QString referenceUrl READ referenceUrl NOTIFY calculatorIdChanged)
    // The standard-formula mark; part of the reference line, so only with it.
    Q_PROPERTY(bool showsStandardFormulaMark READ showsStandardFormulaMark NOTIFY textsChanged)
    Q_PROPERTY(bool showsSourceCard READ showsSourceCard NOTIFY textsChanged)
    Q_PROPERTY(QString sourceText READ sourceText NOTIFY textsChanged)
    // The source card shows the web address itself (no reference text in `lang`): one line.
    Q_PROPERTY(bool sourceIsAddress READ sourceIsAddress NOTIFY textsChanged)
    // The line under the wide layout's empty-result hint.
    Q_PROPERTY(QString emptyResultHint READ emptyResultHint NOTIFY textsChanged)
    Q_PROPERTY(bool showsExtendedInfo READ showsExtendedInfo NOTIFY textsChanged)
    Q_PROPERTY(QString extendedInfo READ extendedInfo NOTIFY textsChanged)

    // Page state.
    Q_PROPERTY(QVariant values READ values NOTIFY valuesChanged)
    // The form's typed texts and focus, kept while the page lives (across its layouts).
    Q_PROPERTY(clinova::FormEntryMemory *entryMemory READ entryMemory CONSTANT)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // {value, unit, label, severity, interpretation}; empty without a result.
    Q_PROPERTY(QVariantMap result READ result NOTIFY resultChanged)
    // Changes when the shown result's value or label changes (the result area's transition).
    Q_PROPERTY(QString resultKey READ resultKey NOTIFY resultChanged)
    // The score rules that match the result, in table order (maps as ScoreRules gives them).
    Q_PROPERTY(QVariantList ruleBanners READ ruleBanners NOTIFY resultChanged)
    // The value the hand-off sheets start with: a number or undefined / "a", "b", "c" or "".
    Q_PROPERTY(QVariant suggestedRenalValue READ suggestedRenalValue NOTIFY resultChanged)
    Q_PROPERTY(QString suggestedChildPugh READ suggestedChildPugh NOTIFY resultChanged)

public:
    explicit CalculatorScreenModel(QObject *parent = nullptr);

    ProfileHandoff profileHandoff() const { return profileHandoffFor(calculatorId()); }
    QString profileHandoffName() const;
    QString renalMeasure() const;

    bool showsDescription() const;
    QString description() const;
    bool showsReferenceLine() const;
    QString referenceLine() const;
    QString referenceUrl() const;
    bool showsStandardFormulaMark() const;
    bool showsSourceCard() const;
    QString sourceText() const;
    bool sourceIsAddress() const;
    bool showsExtendedInfo() const;
    QString extendedInfo() const;
    QString emptyResultHint() const;

    QVariant values() const;
    const ValuesMap &valuesMap() const { return m_values; }
    bool hasResult() const { return m_result.has_value(); }
    const std::optional<CalculatorResult> &currentResult() const { return m_result; }
    QVariantMap result() const;
    QString resultKey() const;
    QVariantList ruleBanners() const;
    QVariant suggestedRenalValue() const;
    QString suggestedChildPugh() const;

    // Stores the form's new map (a ValuesMap in a QVariant) and computes.
    Q_INVOKABLE void edit(const QVariant &values);
    void edit(const ValuesMap &values);
    // Computes the result of the current values in the current language.
    Q_INVOKABLE void compute();
    // Empty values, no result.
    Q_INVOKABLE void reset();

    FormEntryMemory *entryMemory() { return &m_entryMemory; }

    // The result panel's colours of a severity ("info", "low", ...; unknown names as info) as
    // "#AARRGGBB": {foreground, unit, tagBackground, background, border} (ResultPanelColors).
    Q_INVOKABLE QVariantMap panelColors(const QString &severity, bool dark) const;

    // The reference line as rich text: `label` and ": " in semi-bold `labelColor`, then `reference`
    // (escaped) in italics of `textColor`, underlined when `underline`. The texts are arguments so
    // that a QML binding follows the language and the overlay.
    Q_INVOKABLE static QString referenceLineRich(const QString &label, const QString &reference,
                                                 const QString &labelColor, const QString &textColor, bool underline);

    // Whether to show the linked summary now: it was asked for, has not been shown on this page,
    // and the stored language is known (the language provider holds a value). A true answer
    // marks it shown. Ask again on `languageStateChanged`.
    Q_INVOKABLE bool takeLinkedSummary(bool requested);
    bool takeLinkedSummary(bool requested, bool languageKnown);

signals:
    void valuesChanged();
    void resultChanged();
    // The language provider's state changed (its value may have arrived).
    void languageStateChanged();
    // A compute function threw; `message` is the invalid-input text in the page's language.
    void computeFailed(const QString &message);

protected:
    // A new id starts the page afresh: empty values, no result, the summary not yet shown.
    void calculatorReplaced() override;

private:
    QString referenceKey() const;
    void setResult(std::optional<CalculatorResult> result);

    ValuesMap m_values;
    FormEntryMemory m_entryMemory;
    std::optional<CalculatorResult> m_result;
    bool m_summaryShown = false;
};

} // namespace clinova
