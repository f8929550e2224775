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
// content kinds, gets the sources and the offered calculators, runs the model call, keeps a
// proposed calculation until the user confirms or cancels it, runs a confirmed calculation on the
// device and asks the model to explain its result. One question at a time; `startNew` and `open`
// make every older operation drop its late result without changing the state or saving. Whenever
// the saved conversations change (a save, a load), the open conversation takes the messages that
// another window added to it, unless an operation is running.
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
    void cancelCalculation();
    void startNew();
    void open(const AiConversation &conversation);

    // The code of the failure that saving a conversation reported (the reply stays shown).
    static constexpr const char *kSaveFailed = "save_failed";

signals:
    void stateChanged();

private:
    struct Turn;
    struct Calculation;

    void setState(AiChatState state);
    // Adds to the open conversation the messages that its stored namesake holds and it lacks:
    // another window's questions and answers in the same conversation.
    void takeStoredMessages();
    bool current(int generation) const { return generation == m_generation; }
    QFuture<AiSourceTypes> allowedTypes() const;
    void failTurn(const std::shared_ptr<Turn> &turn, std::exception_ptr failure);
    void afterSources(const std::shared_ptr<Turn> &turn);
    void explain(const std::shared_ptr<Calculation> &calculation);

    AiChatEnvironment m_env;
    AiChatService m_service;
    AiChatState m_state;
    int m_generation = 0;
};

} // namespace clinova
