#include "ai/screen/ai_chat_screen_model.h"

#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/screen/ai_chat_texts.h"
#include "ai/state/ai_chat_notifier.h"
#include "ai/state/ai_conversation_labels.h"
#include "ai/state/ai_conversations_notifier.h"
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
    : QObject(parent), m_chat(chat), m_conversations(conversations), m_config(config)
{
    if (m_chat)
        connect(m_chat, &AiChatNotifier::stateChanged, this, &AiChatScreenModel::changed);
    if (m_conversations)
        connect(m_conversations, &AiConversationsNotifier::conversationsChanged, this, &AiChatScreenModel::changed);
    if (m_config)
        connect(m_config, &AsyncState::stateChanged, this, &AiChatScreenModel::changed);
}

void AiChatScreenModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit changed();
}

QVariantMap AiChatScreenModel::messageMap(const AiChatMessage &message) const
{
    QVariantList citations;
    for (const AiCitation &c : message.citations) {
        citations.append(QVariantMap{{QStringLiteral("title"), c.title},
                                     {QStringLiteral("quote"), c.quote},
                                     {QStringLiteral("verified"), c.verified},
                                     {QStringLiteral("route"), c.route()},
                                     {QStringLiteral("type"), aiSourceTypeWire(c.type)}});
    }
    const bool user = message.role == AiChatRole::user;
    return {{QStringLiteral("user"), user},
            {QStringLiteral("text"), aichattexts::shownText(message, m_lang)},
            {QStringLiteral("notice"), aichattexts::showsNoCitationNotice(message, m_lang)},
            {QStringLiteral("generalContext"), user ? QString() : message.generalContext.value_or(QString()).trimmed()},
            {QStringLiteral("citations"), citations},
            {QStringLiteral("hasSnapshot"), message.context && !message.context->isNull()}};
}

QVariantList AiChatScreenModel::messages() const
{
    QVariantList list;
    if (m_chat && m_chat->state().conversation) {
        for (const AiChatMessage &m : m_chat->state().conversation->messages)
            list.append(messageMap(m));
    }
    return list;
}

bool AiChatScreenModel::busy() const
{
    return m_chat && m_chat->state().busy;
}

bool AiChatScreenModel::empty() const
{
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
    return m_chat && m_chat->state().error ? m_chat->state().errorDetail.value_or(QString()) : QString();
}

QVariantList AiChatScreenModel::consultedSources() const
{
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
    if (!m_chat || m_chat->state().error || m_chat->state().busy || m_chat->state().expandedTerms.isEmpty())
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
    const QDateTime now = QDateTime::currentDateTime();
    for (const AiConversation &c : m_conversations->conversations()) {
        const QString subtitle = aiRelativeDate(c.updatedAt, now, m_lang) + QStringLiteral(" · ")
                                 + QString::number(aiQuestionCount(c)) + QLatin1Char(' ')
                                 + t(QStringLiteral("ai.chat.turns"), m_lang);
        list.append(QVariantMap{{QStringLiteral("id"), c.id},
                                {QStringLiteral("title"), c.title()},
                                {QStringLiteral("subtitle"), subtitle},
                                {QStringLiteral("open"), c.id == openId}});
    }
    return list;
}

QString AiChatScreenModel::consentText() const
{
    const bool configured = m_config && m_config->configured();
    return aichattexts::consentText(configured, configured ? m_config->destinationName() : QString(), m_lang);
}

void AiChatScreenModel::send(const QString &text)
{
    if (m_chat)
        m_chat->send(text, m_lang);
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
    for (const AiConversation &c : m_conversations->conversations()) {
        if (c.id == id) {
            m_chat->open(c);
            return;
        }
    }
}

bool AiChatScreenModel::deleteConversation(const QString &id)
{
    if (!m_chat || !m_conversations)
        return false;
    const bool open = m_chat->state().conversation && m_chat->state().conversation->id == id;
    m_conversations->remove(id);
    if (open)
        m_chat->startNew();
    return open;
}

void AiChatScreenModel::clearAll()
{
    if (!m_conversations)
        return;
    QPointer<AiChatNotifier> chat = m_chat;
    whileAlive(m_conversations->clear(), this, [chat](QFuture<QList<AiConversation>>) {
        if (chat)
            chat->startNew();
    });
}

} // namespace clinova
