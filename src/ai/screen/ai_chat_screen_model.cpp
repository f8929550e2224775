/*
 * Gives the chat page its state as ready-to-show values and passes its actions on to the chat,
 * conversation and configuration notifiers. A change in the chat goes through onChatChanged, which
 * updates the message list and the calculation card before it signals the page. A question goes
 * through submit; without consent it waits in m_awaitingConsent until answerConsent sends it or
 * drops it. A changed configuration withdraws the consent. The context in m_attached goes out with
 * one question and comes back if that question was refused before sending.
 */
#include "ai/screen/ai_chat_screen_model.h"

#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/screen/ai_calculation_confirmation_model.h"
#include "ai/screen/ai_chat_message_list.h"
#include "ai/screen/ai_chat_texts.h"
#include "ai/screen/ai_snapshot_card.h"
#include "ai/state/ai_chat_notifier.h"
#include "ai/state/ai_conversation_labels.h"
#include "ai/state/ai_conversations_notifier.h"
#include "ai/wire/ai_chat_exception.h"
#include "base/future_steps.h"
#include "text/i18n.h"

namespace clinova {

AiChatScreenModel::AiChatScreenModel(QObject *parent)
    : AiChatScreenModel(AiChatNotifier::instance(), AiConversationsNotifier::instance(),
                        AiProviderConfigNotifier::instance(), parent)
{
}

AiChatScreenModel::AiChatScreenModel(AiChatNotifier *chat, AiConversationsNotifier *conversations,
                                     AiProviderConfigNotifier *config, QObject *parent)
    : QObject(parent),
      m_chat(chat),
      m_conversations(conversations),
      m_config(config),
      m_messageList(new AiChatMessageList(this))
{
    // Each notifier may be null; the methods below check for it and then answer with empty values
    // or do nothing.
    if (m_chat)
        connect(m_chat, &AiChatNotifier::stateChanged, this, &AiChatScreenModel::onChatChanged);
    if (m_conversations)
        connect(m_conversations, &AiConversationsNotifier::conversationsChanged, this,
                &AiChatScreenModel::conversationsChanged);
    if (m_config) {
        connect(m_config, &AsyncState::stateChanged, this, &AiChatScreenModel::onConfigChanged);
        // Remembers the configuration already loaded. Without this, the next signal would count
        // even the same configuration as new and withdraw a consent given in the meantime.
        if (m_config->hasValue())
            m_seenConfig = m_config->config();
    }
    // The signals report later changes only, so the present state is fetched once here.
    onChatChanged();
    reloadConversations();
}

AiChatScreenModel::~AiChatScreenModel() = default;

void AiChatScreenModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // showCalculation keeps the model of an unchanged proposal, so the new language has to be
    // handed to it directly.
    if (m_calculation)
        m_calculation->setLang(lang);
    onChatChanged();
    emit conversationsChanged();
    // Only the key of the error is stored, so announcing a change is enough for sheetError to be
    // translated anew.
    if (!m_sheetErrorKey.isEmpty())
        emit sheetErrorChanged();
}

QVariant AiChatScreenModel::context() const
{
    return m_context ? QVariant::fromValue(*m_context) : QVariant();
}

void AiChatScreenModel::setContext(const QVariant &context)
{
    std::optional<AiChatContext> value;
    // A variant of another type, or a null context, counts as no context.
    if (context.metaType() == QMetaType::fromType<AiChatContext>() && !context.value<AiChatContext>().isNull())
        value = context.value<AiChatContext>();
    // Setting the same context again neither starts a new conversation nor attaches again what was
    // already sent or removed.
    if (value == m_context)
        return;
    m_context = value;
    // Two copies with different lives: m_context stays as the page's context and feeds draftText,
    // while m_attached is cleared once it is sent or removed.
    m_attached = value;
    emit contextChanged();
    emit attachedChanged();
    if (m_context && m_chat)
        m_chat->startNew();
}

QString AiChatScreenModel::draftText() const
{
    if (!m_context)
        return {};
    // The draft is written in the language of the calculation or else of the assistant result, not
    // in that of the page. Without a language there is no draft.
    const QString language = m_context->calculation() ? m_context->calculation()->language
        : m_context->assistant()                      ? m_context->assistant()->language
                                                      : QString();
    return language.isEmpty() ? QString() : t(QStringLiteral("ai.chat.explainResultDraft"), language);
}

QVariantMap AiChatScreenModel::attachedSnapshot() const
{
    return m_attached ? aiSnapshotCard(*m_attached) : QVariantMap();
}

void AiChatScreenModel::onChatChanged()
{
    // Stands in for the state when there is no chat, so the steps below need no null checks; it is
    // declared first because the reference may be bound to it.
    const AiChatState empty;
    const AiChatState &state = m_chat ? m_chat->state() : empty;
    // A turn refused because the stored configuration is no longer the consented one: read it
    // again, so that the next question asks for consent with the new destination.
    if (state.error == QLatin1String(AiChatException::consentChanged) && m_config && !m_config->isLoading())
        m_config->reload();
    m_messageList->show(state.conversation ? state.conversation->id : QString(),
                        state.conversation ? state.conversation->messages : QList<AiChatMessage>(), state.notes,
                        m_lang);
    showCalculation();
    const QString openId = state.conversation ? state.conversation->id : QString();
    // The list of conversations marks the open one, so it has to be read again when another is
    // opened, even if the list itself is unchanged.
    if (openId != m_openId) {
        m_openId = openId;
        emit conversationsChanged();
    }
    emit changed();
}

void AiChatScreenModel::showCalculation()
{
    const std::optional<AiPendingCalculation> pending = m_chat ? m_chat->state().pending : std::nullopt;
    // The same proposal keeps its model, and with it the edits made so far; other chat changes
    // must not rebuild it.
    if (m_calculation && pending && m_calculation->proposal() == pending->proposal)
        return;
    AiCalculationConfirmationModel *previous = m_calculation;
    m_calculation =
        pending ? new AiCalculationConfirmationModel(m_chat, pending->proposal, pending->tool, m_lang, this) : nullptr;
    if (previous || m_calculation)
        emit calculationChanged();
    // Deleted only when control returns to the event loop: calculationChanged has then announced
    // the replacement, and code further up the stack may still be using the old model.
    if (previous)
        previous->deleteLater();
}

bool AiChatScreenModel::busy() const
{
    return m_chat && m_chat->state().busy;
}

bool AiChatScreenModel::empty() const
{
    // A pending calculation counts as content, even before the conversation has a message.
    return !m_chat || ((!m_chat->state().conversation || m_chat->state().conversation->isEmpty()) && !m_chat->state().pending);
}

QString AiChatScreenModel::errorLine() const
{
    if (!m_chat || !m_chat->state().error)
        return {};
    return aichattexts::errorLine(*m_chat->state().error, m_lang);
}

QString AiChatScreenModel::errorDetail() const
{
    if (!m_chat || !m_chat->state().error || !m_chat->state().errorDetail)
        return {};
    return aichattexts::errorDetail(*m_chat->state().errorDetail, m_lang);
}

QVariantList AiChatScreenModel::consultedSources() const
{
    // Sources are listed only while the chat holds an error; otherwise the list is empty.
    QVariantList list;
    if (!m_chat || !m_chat->state().error)
        return list;
    for (const AiSource &s : m_chat->state().sources) {
        list.append(QVariantMap{{QStringLiteral("title"), s.title},
                                {QStringLiteral("route"), aiSourceRouteFor(s.type, s.id)},
                                {QStringLiteral("type"), aiSourceTypeWire(s.type)}});
    }
    return list;
}

QString AiChatScreenModel::expandedLine() const
{
    // Hidden while a turn runs and after an error, whereas searchedTerms gives the same line in
    // those states too.
    if (!m_chat || m_chat->state().error || m_chat->state().busy)
        return {};
    return searchedTerms();
}

QString AiChatScreenModel::searchedTerms() const
{
    if (!m_chat || m_chat->state().expandedTerms.isEmpty())
        return {};
    return t(QStringLiteral("ai.chat.expandedWith"), m_lang) + QLatin1Char(' ')
           + m_chat->state().expandedTerms.join(QStringLiteral(", "));
}

QVariantList AiChatScreenModel::conversations() const
{
    QVariantList list;
    if (!m_conversations)
        return list;
    const QString openId = m_chat && m_chat->state().conversation ? m_chat->state().conversation->id : QString();
    // Taken once, so that all the subtitles are measured from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (const AiConversation &c : m_conversations->conversations()) {
        const QString subtitle =
            aiRelativeDate(c.updatedAt, now, m_lang) + QStringLiteral(" · ") + aiQuestionCountLabel(c, m_lang);
        list.append(QVariantMap{{QStringLiteral("id"), c.id},
                                {QStringLiteral("title"), c.title()},
                                {QStringLiteral("subtitle"), subtitle},
                                {QStringLiteral("open"), c.id == openId}});
    }
    return list;
}

QString AiChatScreenModel::sheetError() const
{
    return m_sheetErrorKey.isEmpty() ? QString() : t(m_sheetErrorKey, m_lang);
}

void AiChatScreenModel::setSheetError(const QString &key)
{
    // Compares keys, not texts. An action that clears the key before it starts therefore signals
    // again when it fails with the same error as last time.
    if (key == m_sheetErrorKey)
        return;
    m_sheetErrorKey = key;
    emit sheetErrorChanged();
}

void AiChatScreenModel::dismissSheetError()
{
    setSheetError({});
}

void AiChatScreenModel::reloadConversations()
{
    if (m_conversations)
        m_conversations->reload();
}

QString AiChatScreenModel::consentText() const
{
    const bool configured = m_config && m_config->configured();
    return aichattexts::consentText(configured, configured ? m_config->destinationName() : QString(), m_lang);
}

bool AiChatScreenModel::canSend(const QString &text) const
{
    // A text of blanks only is not sendable, but the text itself is passed on untrimmed.
    return !busy() && !text.trimmed().isEmpty();
}

void AiChatScreenModel::submit(const QString &text)
{
    if (!canSend(text))
        return;
    // A consent once given covers later questions too, until onConfigChanged withdraws it.
    if (m_consentGiven) {
        send(text);
        emit submitted();
        return;
    }
    // Only one question waits at a time; another submit before the answer replaces it.
    m_awaitingConsent = text;
    askConsent();
}

void AiChatScreenModel::askConsent()
{
    // The error is checked first, so a configuration that failed to load counts as unavailable
    // even if it still has a value. The waiting text is dropped then, so that a later successful
    // read does not ask for consent out of the blue. While the configuration is loading the text
    // stays, and onConfigChanged calls this again.
    if (!m_config || m_config->hasError()) {
        m_awaitingConsent.reset();
        emit consentUnavailable();
    } else if (m_config->hasValue()) {
        emit consentRequested();
    } // else asked once the configuration is read
}

void AiChatScreenModel::answerConsent(bool accepted)
{
    // Takes the text out before anything else, so a second answer finds nothing to send. Declining
    // drops only this waiting copy; the attached context is not touched.
    const std::optional<QString> text = std::exchange(m_awaitingConsent, std::nullopt);
    if (!accepted || !text)
        return;
    setConsentGiven(true);
    send(*text);
    emit submitted();
}

void AiChatScreenModel::onConfigChanged()
{
    // Compares contents, so reading the same configuration again keeps the consent. A different
    // one, or the first one seen, needs consent anew.
    if (m_config->hasValue() && m_seenConfig != std::optional(m_config->config())) {
        m_seenConfig = m_config->config();
        setConsentGiven(false);
    }
    // Comes after the withdrawal above, so a waiting question is asked about with the
    // configuration now in force.
    if (m_awaitingConsent && !m_config->isLoading())
        askConsent();
    emit changed();
}

void AiChatScreenModel::setConsentGiven(bool given)
{
    if (given == m_consentGiven)
        return;
    m_consentGiven = given;
    emit consentChanged();
}

void AiChatScreenModel::send(const QString &text)
{
    // Checked again because answerConsent can come long after submit, when another turn may be
    // running.
    if (!m_chat || !canSend(text))
        return;
    // Emptied before the signal and before the call, so that the context goes with this question
    // alone.
    const std::optional<AiChatContext> context = std::exchange(m_attached, std::nullopt);
    if (context)
        emit attachedChanged();
    // Numbers the questions so that a late result can be told from the current one: if the first
    // ends after a second was sent, its generation 1 no longer equals m_sent, 2, and its text is
    // not returned over the newer one.
    const int generation = ++m_sent;
    whileAlive(m_chat->send(text, m_lang, context), this, [this, text, context, generation](QFuture<void>) {
        // Refused because the destination changed, or not stored: not asked, so the text and the
        // context come back, as after a declined consent (unless the page went on to another
        // question).
        if (m_chat && generation == m_sent && !m_chat->state().busy
            && AiChatNotifier::isRefusedBeforeSending(m_chat->state().error)) {
            // A context attached in the meantime is newer and is not overwritten.
            if (context && !m_attached) {
                m_attached = context;
                emit attachedChanged();
            }
            emit questionReturned(text);
        }
        // Sent for refused turns as well, after questionReturned.
        emit turnEnded();
    });
}

void AiChatScreenModel::clearAttachedContext()
{
    if (!m_attached)
        return;
    // m_context keeps its value, so draftText still works and setContext with the same context
    // does not attach it again.
    m_attached.reset();
    emit attachedChanged();
}

void AiChatScreenModel::startNew()
{
    if (m_chat)
        m_chat->startNew();
}

void AiChatScreenModel::openConversation(const QString &id)
{
    if (!m_chat || !m_conversations)
        return;
    // An id not in the list, such as one just deleted, opens nothing.
    for (const AiConversation &c : m_conversations->conversations()) {
        if (c.id == id) {
            m_chat->open(c, m_lang);
            return;
        }
    }
}

bool AiChatScreenModel::deleteConversation(const QString &id)
{
    if (!m_chat || !m_conversations)
        return false;
    // Worked out before startNew, which may replace the conversation it looks at. The result tells
    // the caller whether the open conversation was the one to delete, not whether the removal
    // worked.
    const bool open = m_chat->state().conversation && m_chat->state().conversation->id == id;
    setSheetError({});
    whenDone(
        m_conversations->remove(id), this, [](const QList<AiConversation> &) {},
        [this](std::exception_ptr) { setSheetError(QStringLiteral("ai.chat.deleteFailed")); });
    // Leaves the conversation at once, without waiting for the removal; a failure shows up later
    // through the sheet error.
    if (open)
        m_chat->startNew();
    return open;
}

void AiChatScreenModel::clearAll()
{
    if (!m_conversations)
        return;
    setSheetError({});
    // Becomes null if the notifier is destroyed before the clearing ends, which the callback
    // checks.
    QPointer<AiChatNotifier> chat = m_chat;
    whenDone(
        m_conversations->clear(), this,
        [this, chat](const QList<AiConversation> &) {
            // Runs only after success: when clearing fails, the open conversation stays, cleared
            // is not sent and the sheet shows the error.
            if (chat)
                chat->startNew();
            emit cleared();
        },
        [this](std::exception_ptr) { setSheetError(QStringLiteral("ai.chat.clearAllFailed")); });
}

} // namespace clinova
