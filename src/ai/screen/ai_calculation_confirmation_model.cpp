/*
 * Backs the card on which a user checks and edits a proposed calculation before it runs. Edits go
 * into the draft, which reads number texts in the card's language, and then through bump, which
 * tells the view to read the values, hints and errors again. State changes of the chat take the
 * same path, since busy and the errors of a failed confirmation come from there. The values leave
 * only through confirm.
 */
#include "ai/screen/ai_calculation_confirmation_model.h"
#include "text/typed_number_message.h"

#include "ai/screen/ai_chat_texts.h"
#include "ai/state/ai_chat_notifier.h"
#include "text/i18n.h"

namespace clinova {

namespace {

// Both select kinds share one editor. The switch has no default, so a compiler can warn when a new
// type lacks a case.
QString editorType(AiCalculatorFieldType type)
{
    switch (type) {
    case AiCalculatorFieldType::number:
        return QStringLiteral("number");
    case AiCalculatorFieldType::select:
    case AiCalculatorFieldType::select3:
        return QStringLiteral("select");
    case AiCalculatorFieldType::checkbox:
        return QStringLiteral("checkbox");
    case AiCalculatorFieldType::date:
        return QStringLiteral("date");
    }
    return QStringLiteral("number");
}

} // namespace

AiCalculationConfirmationModel::AiCalculationConfirmationModel(AiChatNotifier *chat,
                                                               const AiCalculationProposal &proposal,
                                                               const AiCalculatorTool &tool, QString lang,
                                                               QObject *parent)
    : QObject(parent),
      m_chat(chat),
      m_proposal(proposal),
      m_draft(proposal, tool),
      m_lang(std::move(lang))
{
    // Without this, the card would not notice when the chat turns busy or reports an error, as
    // neither is stored here.
    if (m_chat)
        connect(m_chat, &AiChatNotifier::stateChanged, this, &AiCalculationConfirmationModel::bump);
}

QVariantList AiCalculationConfirmationModel::fields() const
{
    QVariantList list;
    for (const AiCalculatorFieldSchema &field : m_draft.tool().fields) {
        QStringList options;
        for (const AiCalculatorOptionSchema &option : field.options)
            options << option.label;
        list.append(QVariantMap{
            {QStringLiteral("id"), field.id},
            {QStringLiteral("type"), editorType(field.type)},
            {QStringLiteral("label"), field.required ? field.label + QStringLiteral(" *") : field.label},
            {QStringLiteral("options"), options},
        });
    }
    return list;
}

bool AiCalculationConfirmationModel::busy() const
{
    return m_chat && m_chat->state().busy;
}

void AiCalculationConfirmationModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // The draft and m_lang must both be up to date before langChanged, because the editors answer
    // it by calling fieldText, which reads both.
    m_draft.readNumberTextsIn(lang);
    emit langChanged();
    bump();
}

QString AiCalculationConfirmationModel::hintFor(const QString &fieldId) const
{
    for (const AiCalculatorFieldSchema &field : m_draft.tool().fields) {
        if (field.id != fieldId)
            continue;
        if (field.type == AiCalculatorFieldType::date)
            return QStringLiteral("YYYY-MM-DD");
        const AiNumberLimits limits = m_draft.numberLimits(fieldId);
        return aichattexts::rangeHint(limits.min, limits.max, m_lang);
    }
    return {};
}

bool AiCalculationConfirmationModel::checked(const QString &fieldId) const
{
    // A field without a boolean value reads as unchecked; the type is tested before asBool is
    // called.
    const Value value = m_draft.values().value(fieldId);
    return value.isBool() && value.asBool();
}

QString AiCalculationConfirmationModel::errorFor(const QString &fieldId) const
{
    // A refused text comes before the chat's error, which belongs to values handed over earlier.
    // An empty key means that nothing is refused.
    if (const TypedNumberRefusal refused = m_draft.heldNumberRefusal(fieldId, m_lang); !refused.key.isEmpty())
        return typedNumberRefusalMessage(refused, m_lang);
    if (!m_chat)
        return {};
    const AiChatState &state = m_chat->state();
    if (!state.error || state.errorField != fieldId)
        return {};
    return aichattexts::fieldError(*state.error, m_lang);
}

void AiCalculationConfirmationModel::setNumberText(const QString &fieldId, const QString &text)
{
    // Followed by bump even when the text is refused, since that is how its error gets shown.
    m_draft.setNumberText(fieldId, text, m_lang);
    bump();
}

void AiCalculationConfirmationModel::setDateText(const QString &fieldId, const QString &text)
{
    m_draft.setDateText(fieldId, text);
    bump();
}

void AiCalculationConfirmationModel::chooseOption(const QString &fieldId, int option)
{
    m_draft.chooseOption(fieldId, option);
    bump();
}

void AiCalculationConfirmationModel::setChecked(const QString &fieldId, bool checked)
{
    m_draft.setChecked(fieldId, checked);
    bump();
}

void AiCalculationConfirmationModel::confirm()
{
    // The refusal is checked in the present language, as a change of language can turn an accepted
    // text into a refused one. m_chat becomes null once the notifier is destroyed, and the call
    // then does nothing.
    if (m_chat && !busy() && !m_draft.holdsRefusedNumber(m_lang))
        m_chat->confirmCalculation(m_draft.values(), m_lang);
}

void AiCalculationConfirmationModel::cancel()
{
    // A refused number does not block cancelling, as no values are handed over.
    if (m_chat && !busy())
        m_chat->cancelCalculation();
}

void AiCalculationConfirmationModel::bump()
{
    // Raised before the signal, so that a handler already reads the new number.
    ++m_revision;
    emit revisionChanged();
}

} // namespace clinova
