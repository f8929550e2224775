#include "ai/screen/ai_calculation_draft.h"

#include "base/number_format.h"

namespace clinova {

AiCalculationDraft::AiCalculationDraft(const AiCalculationProposal &proposal, AiCalculatorTool tool)
    : m_tool(std::move(tool)), m_values(proposal.inputs)
{
    for (const AiCalculatorFieldSchema &field : m_tool.fields) {
        if (field.type == AiCalculatorFieldType::checkbox && !m_values.contains(field.id))
            m_values.insert(field.id, false);
    }
}

const AiCalculatorFieldSchema *AiCalculationDraft::fieldSchema(const QString &fieldId) const
{
    for (const AiCalculatorFieldSchema &field : m_tool.fields) {
        if (field.id == fieldId)
            return &field;
    }
    return nullptr;
}

void AiCalculationDraft::setNumberText(const QString &fieldId, const QString &text)
{
    QString decimal = text;
    decimal.replace(QLatin1Char(','), QLatin1Char('.'));
    if (const std::optional<double> number = parseDecimal(decimal))
        m_values.insert(fieldId, *number);
    else if (text.trimmed().isEmpty())
        m_values.remove(fieldId);
    else
        m_values.insert(fieldId, text); // refused on confirm as the field's invalid value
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
    if (field && option >= 0 && option < field->options.size())
        m_values.insert(fieldId, field->options[option].value);
}

void AiCalculationDraft::setChecked(const QString &fieldId, bool checked)
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    if (checked && field && field->exclusiveGroup) {
        for (const AiCalculatorFieldSchema &other : m_tool.fields) {
            if (other.exclusiveGroup == field->exclusiveGroup)
                m_values.insert(other.id, false);
        }
    }
    m_values.insert(fieldId, checked);
}

int AiCalculationDraft::chosenOption(const QString &fieldId) const
{
    const AiCalculatorFieldSchema *field = fieldSchema(fieldId);
    if (!field || !m_values.contains(fieldId))
        return -1;
    for (qsizetype i = 0; i < field->options.size(); ++i) {
        if (field->options[i].value == m_values.value(fieldId))
            return int(i);
    }
    return -1;
}

QString AiCalculationDraft::valueText(const QString &fieldId) const
{
    return m_values.value(fieldId).toString();
}

} // namespace clinova
