/*
 * Holds the values of one proposed calculation while they are edited, keyed by field id, beside
 * the raw texts typed into its number fields. Edits write into m_values; setNumberText also keeps
 * the text with its language in m_numberTexts, so that readNumberTextsIn can read or rewrite it
 * when the language changes. The queries look a field up in the tool's schema and work from the
 * values as they stand, so their answers follow the latest edit. A text held as the value of a
 * number field marks an entry that did not read as a number.
 */
#include "ai/screen/ai_calculation_draft.h"

#include "calculators/all_calculators.h"

#include <algorithm>

namespace clinova {

AiCalculationDraft::AiCalculationDraft(const AiCalculationProposal &proposal, AiCalculatorTool tool)
    : m_tool(std::move(tool)), m_values(proposal.inputs)
{
    for (const AiCalculatorFieldSchema &field : m_tool.fields) {
        // Only a missing key is filled in; whatever the proposal gave for a checkbox is left as it
        // came.
        if (field.type == AiCalculatorFieldType::checkbox && !m_values.contains(field.id))
            m_values.insert(field.id, false);
    }
}

const AiCalculatorFieldSchema *AiCalculationDraft::fieldSchema(const QString &fieldId) const
{
    // The pointer returned points into m_tool.fields, so it must not outlive this object.
    for (const AiCalculatorFieldSchema &field : m_tool.fields) {
        if (field.id == fieldId)
            return &field;
    }
    return nullptr;
}

FieldRange AiCalculationDraft::numberRange(const QString &fieldId) const
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    return field ? fieldRangeFor(field->min, field->max) : FieldRange::none;
}

void AiCalculationDraft::setNumberText(const QString &fieldId, const QString &text, const QString &lang)
{
    const TypedText typed{text, lang};
    // The text is kept even when it is blank or refused, so that fieldText can show the entry as
    // typed.
    m_numberTexts.insert(fieldId, typed);
    storeNumberText(fieldId, typed, lang);
}

void AiCalculationDraft::readNumberTextsIn(const QString &lang)
{
    for (auto it = m_numberTexts.begin(); it != m_numberTexts.end(); ++it) {
        const Value &value = m_values.value(it.key());
        if (value.isNumber()) {
            const QString shown = typedNumberTextFor(it.value(), value.asNumber(), lang, numberRange(it.key()));
            // A text that reads the same in the new language is left alone, together with the
            // language it was typed in.
            if (shown != it->text)
                *it = {shown, lang};
        } else {
            // The original language travels along inside the typed text, which keeps a text
            // refused there refused here. Only m_values is written, so the loop's iterator stays
            // valid.
            storeNumberText(it.key(), it.value(), lang);
        }
    }
}

void AiCalculationDraft::storeNumberText(const QString &fieldId, const TypedText &typed, const QString &lang)
{
    const TypedNumber read = typed.read(lang, numberRange(fieldId));
    // Three outcomes: "7,5" in German stores the number 7.5, a blank text removes the key, and a
    // refused "1,500" in English is stored as text. That stored text is what heldNumberText later
    // finds.
    if (read.isNumber())
        m_values.insert(fieldId, read.value);
    else if (read.isEmpty())
        m_values.remove(fieldId);
    else
        m_values.insert(fieldId, typed.text); // refused: by the card when thousands-grouped, else on confirm
}

void AiCalculationDraft::setDateText(const QString &fieldId, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        m_values.remove(fieldId);
    else
        m_values.insert(fieldId, trimmed);
}

void AiCalculationDraft::chooseOption(const QString &fieldId, int option)
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    // The option's own value is stored, not its position, so chosenOption finds it again by
    // comparing values.
    if (field && option >= 0 && option < field->options.size())
        m_values.insert(fieldId, field->options[option].value);
}

void AiCalculationDraft::setChecked(const QString &fieldId, bool checked)
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    // The whole group is set to false first, this field included, and the insert at the end then
    // sets this one to true; the other order would clear it again. With a checked, checking b
    // gives a false, b false, then b true. Unchecking touches no other field, so a group can end
    // with none checked.
    if (checked && field && field->exclusiveGroup) {
        for (const AiCalculatorFieldSchema &other : m_tool.fields) {
            if (other.exclusiveGroup == field->exclusiveGroup)
                m_values.insert(other.id, false);
        }
    }
    m_values.insert(fieldId, checked);
}

AiNumberLimits AiCalculationDraft::numberLimits(const QString &fieldId) const
{
    const AiCalculatorFieldSchema *schema = fieldSchema(fieldId);
    if (!schema)
        return {};
    const Calculator *calculator = findDefinedCalculatorById(m_tool.id);
    const CalculatorField *field = calculator ? calculator->field(fieldId) : nullptr;
    if (!field)
        return {schema->min, schema->max};
    // These limits depend on m_values and have to be asked for again after another field changes.
    // Typed texts are still read by the schema's own limits (numberRange), whatever is chosen
    // elsewhere.
    const CalculatorField limited = withLimitsFor(*field, m_values);
    return {limited.min, limited.max};
}

QString AiCalculationDraft::unit(const QString &fieldId) const
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    return field ? field->unitFor(m_values).value_or(QString()) : QString();
}

int AiCalculationDraft::chosenOption(const QString &fieldId) const
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    if (!field || !m_values.contains(fieldId))
        return -1;
    // The first equal option wins; a proposed value that matches no option gives -1 and stays in
    // m_values.
    for (qsizetype i = 0; i < field->options.size(); ++i) {
        if (field->options[i].value == m_values.value(fieldId))
            return int(i);
    }
    return -1;
}

QString AiCalculationDraft::valueText(const QString &fieldId, const QString &lang) const
{
    const Value &value = m_values.value(fieldId);
    return value.isReal() ? typedNumberText(value.asNumber(), lang) : value.toString();
}

QString AiCalculationDraft::fieldText(const QString &fieldId, const QString &lang) const
{
    const auto typed = m_numberTexts.constFind(fieldId);
    // The typed text goes before the value, so "7.50" stays on screen as typed although the value
    // held is 7.5.
    return typed == m_numberTexts.cend() ? valueText(fieldId, lang) : typed->text;
}

// Reads the held text again on each call instead of remembering an earlier outcome, so the answer
// fits the language asked for.
TypedNumber AiCalculationDraft::heldNumberText(const QString &fieldId, const QString &lang) const
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    const Value &value = m_values.value(fieldId);
    if (!field || field->type != AiCalculatorFieldType::number || !value.isText())
        return {};
    // A text the proposal gave (none typed) reads in the language alone.
    return TypedText{value.asText(), m_numberTexts.value(fieldId).typedIn}.read(lang, numberRange(fieldId));
}

TypedNumberRefusal AiCalculationDraft::heldNumberRefusal(const QString &fieldId, const QString &lang) const
{
    const TypedNumber held = heldNumberText(fieldId, lang);
    if (!held.isRefused())
        return {};
    // The field is not null here: heldNumberText gives a refused reading only for a number field
    // of the schema.
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    return typedNumberRefusal(held, m_values.value(fieldId).asText(), lang, numberRange(fieldId), field->min, field->max);
}

bool AiCalculationDraft::holdsRefusedNumber(const QString &fieldId, const QString &lang) const
{
    return heldNumberText(fieldId, lang).isRefused();
}

bool AiCalculationDraft::holdsRefusedNumber(const QString &lang) const
{
    // Fields of other types need no filter, as heldNumberText gives an empty reading for them.
    return std::any_of(m_tool.fields.cbegin(), m_tool.fields.cend(),
                       [&](const AiCalculatorFieldSchema &field) { return holdsRefusedNumber(field.id, lang); });
}

} // namespace clinova
