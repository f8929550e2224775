#include "assessment/form_entry_memory.h"

namespace clinova {

QString FormEntryMemory::typedText(const QString &fieldId, const QString &fallback) const
{
    return m_texts.value(fieldId, fallback);
}

void FormEntryMemory::rememberText(const QString &fieldId, const QString &text)
{
    m_texts.insert(fieldId, text);
}

void FormEntryMemory::rememberFocus(const QString &fieldId, int cursorPosition)
{
    if (fieldId == m_focusedField && cursorPosition == m_cursorPosition)
        return;
    m_focusedField = fieldId;
    m_cursorPosition = cursorPosition;
    emit focusChanged();
}

void FormEntryMemory::forgetFocus(const QString &fieldId)
{
    if (fieldId != m_focusedField)
        return;
    m_focusedField.clear();
    m_cursorPosition = 0;
    emit focusChanged();
}

void FormEntryMemory::clearTexts()
{
    m_texts.clear();
}

} // namespace clinova
