/*
 * Keeps one typed text with its language per field id, plus a single focused field with its caret.
 * Edits come in through rememberText silently or through carryText with a signal, and typedText
 * and shownText read them back.
 */
#include "assessment/form_entry_memory.h"

namespace clinova {

QString FormEntryMemory::typedText(const QString &fieldId, const QString &fallback) const
{
    const auto typed = m_texts.constFind(fieldId);
    return typed == m_texts.cend() ? fallback : typed->text;
}

void FormEntryMemory::rememberText(const QString &fieldId, const TypedText &typed)
{
    m_texts.insert(fieldId, typed);
}

void FormEntryMemory::carryText(const QString &fieldId, const TypedText &typed)
{
    const auto kept = m_texts.constFind(fieldId);
    // The same text in another typing language is still a change: it replaces the entry and is
    // signalled.
    if (kept != m_texts.cend() && kept->text == typed.text && kept->typedIn == typed.typedIn)
        return;
    m_texts.insert(fieldId, typed);
    emit textCarried(fieldId);
}

TypedText FormEntryMemory::shownText(const QString &fieldId, const QString &text) const
{
    const auto typed = m_texts.constFind(fieldId);
    if (typed != m_texts.cend() && typed->text == text)
        return *typed;
    return {text, {}};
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
    // A field that loses focus after another has registered must not wipe the newer entry.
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
