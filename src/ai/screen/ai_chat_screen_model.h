#pragma once
#include "ai/models/ai_chat_context.h"
#include "ai/provider/ai_provider_config.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace clinova {

class AiCalculationConfirmationModel;
class AiChatMessageList;
class AiChatNotifier;
class AiConversationsNotifier;
class AiProviderConfigNotifier;

// What the chat page shows of the chat state, in the page's language, what the page itself keeps
// (the context attached to the next question, the consent of this visit) and the operations it
// calls. One lives as long as its page. Every text is computed here.
//   messageList: the open conversation's messages (see aiMessageRow)
//   consultedSources: [{title, route, type}]
//   conversations: [{id, title, subtitle, open}]
//   attachedSnapshot: the card of the attached context (see aiSnapshotCard), an empty map for none
//   calculation: the confirmation card of the pending calculation, a new object for each proposal
// The page opens a route (a citation's, a source's, a snapshot's) only when the router knows it
// (AppRouter.isKnownRoute): stored conversations and model replies are outside input.
class AiChatScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY changed)
    // The context the page was opened with (an AiChatContext, or nothing).
    Q_PROPERTY(QVariant context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString draftText READ draftText NOTIFY contextChanged)
    Q_PROPERTY(QVariantMap attachedSnapshot READ attachedSnapshot NOTIFY attachedChanged)
    Q_PROPERTY(clinova::AiChatMessageList *messageList READ messageList CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY changed)
    Q_PROPERTY(QVariantList consultedSources READ consultedSources NOTIFY changed)
    Q_PROPERTY(QString expandedLine READ expandedLine NOTIFY changed)
    Q_PROPERTY(QString searchedTerms READ searchedTerms NOTIFY changed)
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY conversationsChanged)
    // The failure of the last deletion in the conversations sheet ("" when none): the text of
    // "ai.chat.deleteFailed" for one chat, "ai.chat.clearAllFailed" for all of them (they are still
    // stored).
    Q_PROPERTY(QString sheetError READ sheetError NOTIFY sheetErrorChanged)
    Q_PROPERTY(QString consentText READ consentText NOTIFY changed)
    Q_PROPERTY(bool consentGiven READ consentGiven NOTIFY consentChanged)
    Q_PROPERTY(clinova::AiCalculationConfirmationModel *calculation READ calculation NOTIFY calculationChanged)
public:
    explicit AiChatScreenModel(QObject *parent = nullptr);
    // For tests: the notifiers to use in place of the app's instances.
    AiChatScreenModel(AiChatNotifier *chat, AiConversationsNotifier *conversations, AiProviderConfigNotifier *config,
                      QObject *parent = nullptr);
    ~AiChatScreenModel() override;

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QVariant context() const;
    // Attaches the context to the next question and starts a new conversation, whatever was open.
    void setContext(const QVariant &context);
    // The composer's first text: "ai.chat.explainResultDraft" in the snapshot's language when the
    // page was opened with a context; "" otherwise.
    QString draftText() const;
    QVariantMap attachedSnapshot() const;
    AiChatMessageList *messageList() const { return m_messageList; }
    bool busy() const;
    bool empty() const;
    QString errorLine() const;
    QString errorDetail() const;
    QVariantList consultedSources() const;
    // "Also searched for: a, b" when the last question was expanded and no error or reply is
    // awaited; "" otherwise.
    QString expandedLine() const;
    // "Also searched for: a, b" whenever the last turn's sources came from expanded terms (the
    // consulted sources of a failed turn show it); "" otherwise.
    QString searchedTerms() const;
    QVariantList conversations() const;
    QString sheetError() const;
    QString consentText() const;
    bool consentGiven() const { return m_consentGiven; }
    AiCalculationConfirmationModel *calculation() const { return m_calculation; }

    // The send button's state: not busy and a text that is not blank.
    Q_INVOKABLE bool canSend(const QString &text) const;
    // A question from the composer or an example: nothing for a blank text or while busy; sent at
    // once when consent was given on this page, else once the provider configuration is known
    // `consentRequested` asks the page to show the consent dialog, answered with `answerConsent`
    // (or `consentUnavailable` when the configuration cannot be read). `submitted`: the question
    // went out (the page clears the composer); `turnEnded`: its reply, proposal or error arrived
    // (the page moves the list to its end). `questionReturned`: the turn was refused before it
    // went out because the destination changed ("consent_changed") or the question could not be
    // stored ("question_not_saved"); the question is not in the chat, its context is attached
    // again, and the page puts the text back into the composer.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void answerConsent(bool accepted);
    // Sends the text with the attached context (which is then detached); nothing for a blank text
    // or while busy. Asks no consent: `submit` does.
    void send(const QString &text);
    // Detaches the context (the page's reset: new chat, a conversation opened or the open one
    // deleted).
    Q_INVOKABLE void clearAttachedContext();
    Q_INVOKABLE void startNew();
    Q_INVOKABLE void openConversation(const QString &id);
    // Deletes a saved conversation; true when it was the open one (which is then replaced by a new
    // one, and the page clears its composer). A deletion that cannot be written sets `sheetError`
    // (the row stays listed).
    Q_INVOKABLE bool deleteConversation(const QString &id);
    // Deletes every saved conversation, then starts a new one and emits `cleared`; when that
    // cannot be written, sets `sheetError` instead (the chats stay, the sheet stays open).
    Q_INVOKABLE void clearAll();
    // Forgets the failure of an earlier deletion (the sheet opens anew).
    Q_INVOKABLE void dismissSheetError();
    // Reads the saved chats again, so that what another window saved shows: the chats, and the
    // questions and answers it added to the open one. The page calls it when it shows (also as
    // its window comes to the front) and when the sheet opens; a new model calls it itself.
    Q_INVOKABLE void reloadConversations();

signals:
    void changed();
    // The saved chats, the open one or the language changed (not on every change of the chat).
    void conversationsChanged();
    void contextChanged();
    void attachedChanged();
    void consentChanged();
    void calculationChanged();
    void consentRequested();
    void consentUnavailable();
    void submitted();
    void turnEnded();
    void questionReturned(const QString &text);
    void cleared();
    void sheetErrorChanged();

private:
    // The translation key of the sheet's failure text; "" for none.
    void setSheetError(const QString &key);
    void onChatChanged();
    void onConfigChanged();
    void askConsent();
    void setConsentGiven(bool given);
    void showCalculation();

    QPointer<AiChatNotifier> m_chat;
    QPointer<AiConversationsNotifier> m_conversations;
    QPointer<AiProviderConfigNotifier> m_config;
    AiChatMessageList *m_messageList;
    AiCalculationConfirmationModel *m_calculation = nullptr;
    QString m_lang = QStringLiteral("tr");
    std::optional<AiChatContext> m_context;
    std::optional<AiChatContext> m_attached;
    bool m_consentGiven = false;
    std::optional<QString> m_awaitingConsent; // the question waiting for the consent dialog
    // The configuration value last seen: none while unknown.
    std::optional<std::optional<AiProviderConfig>> m_seenConfig;
    QString m_openId; // the open conversation's id, as the chats list last showed it
    QString m_sheetErrorKey; // the translation key of `sheetError`; "" for none
    int m_sent = 0; // questions sent from this page
};

} // namespace clinova
