#pragma once
#include "ai/tools/ai_calculation_proposal.h"
#include "ai/tools/ai_calculator_tool.h"
#include "base/typed_number.h"
#include "base/value.h"

#include <QHash>
#include <QString>

namespace clinova {

// The limits a number field's value is held to, each where there is one.
struct AiNumberLimits
{
    std::optional<double> min;
    std::optional<double> max;
};

// The values of the confirmation card while the user reviews a proposed calculation: the
// proposal's inputs, every checkbox the proposal left out as false, and each edit as the card's
// editors make it. Nothing is validated here; the calculator runner checks the values on confirm.
class AiCalculationDraft
{
public:
    AiCalculationDraft(const AiCalculationProposal &proposal, AiCalculatorTool tool);

    const ValuesMap &values() const { return m_values; }
    const AiCalculatorTool &tool() const { return m_tool; }

    // A number field's text, typed in `lang` and read as a typed number of the language by the
    // rule of the field's limits (base/typed_number.h: "7,5" and "7.5" are 7.5): a text that reads
    // as a number sets it, a blank text removes the value, and any other text (a letter O for a
    // zero, a thousands-grouped "1,500" in English, "1.000" on a dose of 0.1 - 10000) is kept as
    // that text, which is never calculated with: the card refuses a thousands-grouped or ambiguous
    // one, the calculation any other as the field's invalid value ("invalid_type").
    void setNumberText(const QString &fieldId, const QString &text, const QString &lang);
    // After a change of language to `lang`: a number text that read as a number keeps it, and is
    // rewritten in the new language where it would read otherwise there ("1.360" typed in English,
    // 1.36, becomes "1,36" in German: typedNumberTextFor); a text refused in the language it was
    // typed in stays refused ("1,500" typed in English is not 1.5 in German) until it is set again.
    void readNumberTextsIn(const QString &lang);
    // A date field's text, trimmed; an empty text removes the value.
    void setDateText(const QString &fieldId, const QString &text);
    // A select field's option (by position among the schema's options); another position changes
    // nothing.
    void chooseOption(const QString &fieldId, int option);
    // A checkbox; checking one of an exclusive group unchecks the others of the group.
    void setChecked(const QString &fieldId, bool checked);

    // The limits of a number field as the values stand: those the calculator's field takes from
    // another field's choice (withLimitsFor: 3 - 20 % for an HbA1c, 1 - 1000 mg/dL for a mean
    // glucose), else the schema's; none for a field the tool does not have.
    AiNumberLimits numberLimits(const QString &fieldId) const;
    // The unit beside a number field as the values stand (AiCalculatorFieldSchema::unitFor: "%"
    // beside an HbA1c, "mg/dL" beside a mean glucose); "" for none.
    QString unit(const QString &fieldId) const;
    // The position of the option equal to the current value; -1 when none is.
    int chosenOption(const QString &fieldId) const;
    // The text of the current value ("" when absent): a text unchanged, "true"/"false", an
    // integer's digits, a real in its shortest form keeping ".0", with the language's decimal
    // mark ("1.125" in English, "1,125" in Turkish and German, where "1.125" reads as 1125).
    QString valueText(const QString &fieldId, const QString &lang) const;
    // The text a field's editor shows: the text typed into a number field (as rewritten after a
    // change of language), else valueText.
    QString fieldText(const QString &fieldId, const QString &lang) const;
    // The reading in the language of a number field's text that is no number (empty when the
    // field holds a number or nothing), refused also when the language it was typed in refuses it.
    TypedNumber heldNumberText(const QString &fieldId, const QString &lang) const;
    // What the message under that text says when the reader refuses it (typedNumberRefusal, by
    // the field's limits); an empty key otherwise.
    TypedNumberRefusal heldNumberRefusal(const QString &fieldId, const QString &lang) const;
    // Whether a number field holds a text the reader refuses (thousands-grouped or ambiguous) in
    // the language (or in the one it was typed in).
    bool holdsRefusedNumber(const QString &fieldId, const QString &lang) const;
    // Whether any number field does.
    bool holdsRefusedNumber(const QString &lang) const;

private:
    const AiCalculatorFieldSchema *fieldSchema(const QString &fieldId) const;
    // The rule by which a number field reads its text, from its limits (fieldRangeFor).
    FieldRange numberRange(const QString &fieldId) const;
    // Stores what a number field's typed text reads as in `lang`.
    void storeNumberText(const QString &fieldId, const TypedText &typed, const QString &lang);

    AiCalculatorTool m_tool;
    ValuesMap m_values;
    // The texts typed into number fields with the language of each, by field id.
    QHash<QString, TypedText> m_numberTexts;
};

} // namespace clinova
