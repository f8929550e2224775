#pragma once
#include "ai/models/ai_chat_context.h"
#include "ai/retrieval/ai_source_retriever.h"
#include "ai/service/ai_chat_service.h"
#include "ai/state/ai_chat_state.h"
#include "ai/transport/ai_chat_transport.h"

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace clinova {

class AiConversationsNotifier;
class AiSourceIndexProvider;
class ContentCatalogNotifier;
class IosCalculatorGateProvider;
class StoredSwitchNotifier;

// What the chat reads from the rest of the application.
struct AiChatEnvironment
{
    ContentCatalogNotifier *catalog = nullptr;
    AiSourceIndexProvider *sourceIndexes = nullptr;
    IosCalculatorGateProvider *gate = nullptr;
    StoredSwitchNotifier *marketProducts = nullptr; // the market-product switch
    AiConversationsNotifier *conversations = nullptr;
    // The transport of the next turn (or its failure, e.g. "missing_key").
    std::function<QFuture<std::shared_ptr<AiChatTransport>>()> transport;
    // The application's version text.
    std::function<QFuture<QString>()> appVersion;
};

// The open conversation and every question in it: adds the user message, picks the allowed
// content kinds, gets the sources and the offered calculators, stores the question, runs the
// model call, keeps a proposed calculation until the user confirms or cancels it (stored with its
// reply, so that it is pending again when the conversation is opened after a restart), runs a
// confirmed calculation on the device and asks the model to explain its result. One question at
// a time. A question is stored before it is sent, and the conversation sent is the one stored;
// one that cannot be stored is not sent ("question_not_saved"). A question (or a confirmed
// calculation) stays in the conversation it was asked in: after `startNew` or `open` it runs on
// and its reply is saved there, but the chat no longer shows it (nor its failure, nor a
// calculation it proposes). A question whose conversation another window deleted meanwhile goes
// out alone, in a new conversation, with a note saying so
// (AiChatNote::Kind::questionMoved); a reply that arrives for a conversation deleted meanwhile
// stays in view with a note that it was not kept (AiChatNote::Kind::answerNotKept). A question
// refused because the destination changed ("consent_changed"), or not stored, is not asked at
// all, leaves the conversation as it was and lists no consulted content. Notes stay while their
// conversation is open. Whenever the saved conversations change (a save, a load), the open
// conversation takes the messages that another window added to it, unless an operation is
// running; one that another window deleted is left for a new one, unless it shows a reply that
// was not kept (or is being saved).
class AiChatNotifier : public QObject
{
    Q_OBJECT
public:
    explicit AiChatNotifier(AiChatEnvironment environment, QObject *parent = nullptr);
    // The application's one instance, owned by the app scope.
    static AiChatNotifier *instance();

    const AiChatState &state() const { return m_state; }

    // Completes when the turn is over (also when it was dropped or did nothing).
    QFuture<void> send(const QString &text, const QString &lang, const std::optional<AiChatContext> &context = {});
    QFuture<void> confirmCalculation(const ValuesMap &values, const QString &lang);
    // Drops the pending calculation; its reply, saved again, no longer holds it.
    void cancelCalculation();
    void startNew();
    // Shows `conversation`. When its last message is a reply whose proposed calculation the user
    // neither confirmed nor cancelled, that calculation is pending again (its calculator's fields
    // in `lang`), as it was before a restart.
    void open(const AiConversation &conversation, const QString &lang);

    // The code of the failure that saving a conversation reported (the reply stays shown).
    static constexpr const char *kSaveFailed = "save_failed";
    // The question could not be stored, so it was not sent (the detail is the store's error).
    static constexpr const char *kQuestionNotSaved = "question_not_saved";
    // Whether a turn that failed with `code` was refused before anything went out: the
    // destination changed since the consent ("consent_changed"), or the question could not be
    // stored. The question is then not in the chat, and the page gives its text back.
    static bool isRefusedBeforeSending(const std::optional<QString> &code);

signals:
    void stateChanged();

private:
    struct Turn;
    struct Calculation;

    // Sets the state; the notes of the open conversation stay when it stays open.
    void setState(AiChatState state);
    // Adds to the open conversation the messages that its stored namesake holds and it lacks:
    // another window's questions and answers in the same conversation.
    void takeStoredMessages();
    bool current(int generation) const { return generation == m_generation; }
    // Sets the state unless the chat moved to another conversation since `generation`.
    void show(int generation, AiChatState state);
    // Saves `conversation`, whose last message was just asked, then calls `next` with the
    // conversation the question goes on in, as stored (with what another window stored in it):
    // the same, or, when another window deleted it meanwhile, a new one (saved too) that holds
    // the question alone. `failed` when the question could not be stored.
    void storeQuestion(const AiConversation &conversation, std::function<void(AiConversation)> next,
                       std::function<void(std::exception_ptr)> failed);
    static QList<AiChatMessage> historyOf(const Turn &turn);
    void findSources(const std::shared_ptr<Turn> &turn);
    QFuture<AiSourceTypes> allowedTypes() const;
    void failTurn(const std::shared_ptr<Turn> &turn, std::exception_ptr failure);
    void failTurn(const std::shared_ptr<Turn> &turn, const QString &code, const std::optional<AiErrorDetail> &detail);
    void afterSources(const std::shared_ptr<Turn> &turn);
    void explain(const std::shared_ptr<Calculation> &calculation);
    // The local sources of a calculation whose proposal was restored (its turn's are not stored),
    // then the explanation.
    void explainWithLocalSources(const std::shared_ptr<Calculation> &calculation);
    // Saves `conversation`, whose new last turn ends with `reply`, then calls `finish`. A failed
    // save leaves the reply in view, if the chat still shows its conversation: with a note that it
    // was not kept when another window deleted the conversation, else with the save's error.
    void saveReply(int generation, const AiConversation &conversation, const AiChatMessage &reply,
                   std::function<void()> finish);

    AiChatEnvironment m_env;
    AiChatService m_service;
    AiChatState m_state;
    int m_generation = 0;
    QStringList m_replySaves; // the conversation of each reply being saved
};

} // namespace clinova
