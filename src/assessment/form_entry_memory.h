#pragma once
#include "base/typed_number.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// What the user has typed into a form's text controls, with the language of each edit, and which
// control had the focus with its caret, kept by the page so that a form built anew (another layout
// of the same page) shows the texts exactly as typed ("70" stays "70", "7," stays "7,") and gives
// the focus and caret back. The form still decides whether a kept text applies: only while it
// reads as the stored value. The language of the edit keeps a number text refused where it was
// typed refused after a change of language ("1,200" typed in English is not 1.2 in German).
class FormEntryMemory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString focusedField READ focusedField NOTIFY focusChanged)
    Q_PROPERTY(int cursorPosition READ cursorPosition NOTIFY focusChanged)
public:
    using QObject::QObject;

    // The text last typed into a field's control; `fallback` when nothing was typed there.
    Q_INVOKABLE QString typedText(const QString &fieldId, const QString &fallback) const;
    // An edit of a field's text, typed in `typed.typedIn`.
    void rememberText(const QString &fieldId, const TypedText &typed);
    // The text another form shows for an entry this one shares (the combined assessment): kept as
    // if typed here, so that the field shows the same text, refused where it is refused there.
    void carryText(const QString &fieldId, const TypedText &typed);
    // The text a field's control shows, as the form reads it: with the language it was typed in
    // while it is the text last typed there, else as a text the app wrote (no typing language).
    TypedText shownText(const QString &fieldId, const QString &text) const;

    // The control that holds the focus ("" for none) and its caret.
    QString focusedField() const { return m_focusedField; }
    int cursorPosition() const { return m_cursorPosition; }
    Q_INVOKABLE void rememberFocus(const QString &fieldId, int cursorPosition);
    // Forgets the focus, but only when that field still holds it.
    Q_INVOKABLE void forgetFocus(const QString &fieldId);

    // Forgets the typed texts (the form was cleared) but not the focus.
    Q_INVOKABLE void clearTexts();

signals:
    void focusChanged();
    // A text was carried in for the field (carryText).
    void textCarried(const QString &fieldId);

private:
    QHash<QString, TypedText> m_texts;
    QString m_focusedField;
    int m_cursorPosition = 0;
};

} // namespace clinova
