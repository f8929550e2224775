#pragma once
#include "ai/screen/ai_calculation_draft.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class AiChatNotifier;

// The confirmation card of one pending calculation: the offered calculator's fields with the
// proposed values, the user's edits (an AiCalculationDraft, number texts read in the card's
// language), the error of a failed confirmation under the field it names, and the two operations.
// A number field holding a text the reader refuses (thousands-grouped, or "1.000" on a field
// whose range holds both readings) shows its own error at once, also after a change of language
// until it is edited ("1,500" typed in English is not 1.5 in Turkish), and the card does not
// confirm while one does. A number typed and read keeps its value after a change of language, its
// text rewritten where the new language would read it otherwise. One object lives exactly as long
// as one proposal is pending, so a new proposal starts from its own values.
//   fields: [{id, type ("number", "select", "checkbox", "date"), label (" *" when required),
//             options: [label]}], in the calculator's order
// Per-field values are read through the invokables below, which change with `revision`; the
// editors keep their own text once built.
class AiCalculationConfirmationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by AiChatScreenModel for each proposal")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantList fields READ fields CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY revisionChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    AiCalculationConfirmationModel(AiChatNotifier *chat, const AiCalculationProposal &proposal,
                                   const AiCalculatorTool &tool, QString lang, QObject *parent = nullptr);

    QString title() const { return m_draft.tool().title; }
    QVariantList fields() const;
    bool busy() const;
    int revision() const { return m_revision; }
    const AiCalculationProposal &proposal() const { return m_proposal; }
    const AiCalculationDraft &draft() const { return m_draft; }
    void setLang(const QString &lang);

    Q_INVOKABLE QString valueText(const QString &fieldId) const { return m_draft.valueText(fieldId, m_lang); }
    // The text a number or date editor shows: as typed (rewritten after a change of language), else
    // the value's text.
    Q_INVOKABLE QString fieldText(const QString &fieldId) const { return m_draft.fieldText(fieldId, m_lang); }
    // The hint in an editor: "YYYY-MM-DD" for a date, the range that applies to a number as the
    // values stand ("3 - 20" for an HbA1c, "1 - 1000" for a glucose: AiCalculationDraft::numberLimits),
    // "" for a number without both bounds and for other fields.
    Q_INVOKABLE QString hintFor(const QString &fieldId) const;
    // The unit beside a number as the values stand: "%" beside an HbA1c, "mg/dL" beside a mean
    // glucose (AiCalculationDraft::unit); "" for none.
    Q_INVOKABLE QString unitFor(const QString &fieldId) const { return m_draft.unit(fieldId); }
    Q_INVOKABLE bool checked(const QString &fieldId) const;
    Q_INVOKABLE int chosenOption(const QString &fieldId) const { return m_draft.chosenOption(fieldId); }
    // The error text under the field: the reader's message while the field holds a refused number
    // text; else only for the field the last failed confirmation named, and only when its code has
    // a text.
    Q_INVOKABLE QString errorFor(const QString &fieldId) const;

    Q_INVOKABLE void setNumberText(const QString &fieldId, const QString &text);
    Q_INVOKABLE void setDateText(const QString &fieldId, const QString &text);
    Q_INVOKABLE void chooseOption(const QString &fieldId, int option);
    Q_INVOKABLE void setChecked(const QString &fieldId, bool checked);

    // Hands the edited values to the chat (nothing while busy, nor while a number field holds a
    // refused text).
    Q_INVOKABLE void confirm();
    // Drops the proposal (nothing while busy).
    Q_INVOKABLE void cancel();

signals:
    void revisionChanged();
    // The language changed: the editors take their texts again (fieldText).
    void langChanged();

private:
    void bump();

    QPointer<AiChatNotifier> m_chat;
    AiCalculationProposal m_proposal;
    AiCalculationDraft m_draft;
    QString m_lang;
    int m_revision = 0;
};

} // namespace clinova
