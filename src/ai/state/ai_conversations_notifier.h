#pragma once
#include "ai/models/ai_conversation.h"
#include "base/async_state.h"

#include <QFuture>
#include <QList>

#include <deque>
#include <functional>

namespace clinova {

class AiConversationStore;

// The saved conversations (the most recently saved first) and every change to them: each change
// is written through the conversation store after the previous one finished, in call order, also
// after a failed one, so that a save that starts after a delete sees the delete. The list is the
// one the last change gave or the last load read, other windows' conversations included.
class AiConversationsNotifier : public clinova::AsyncState
{
    Q_OBJECT
public:
    explicit AiConversationsNotifier(AiConversationStore *store, QObject *parent = nullptr);
    // The application's one instance, owned by the app scope.
    static AiConversationsNotifier *instance();

    const QList<AiConversation> &conversations() const { return m_conversations; }
    // Whether the conversation was deleted or cleared (in this window or another), as the last
    // change or load found.
    bool isDeleted(const AiConversation &conversation) const;

    // Each gives the list as written, or the failure of its own change (AiConversationStoreError;
    // AiConversationDeletedError when a save stored nothing, the list as written still shown).
    QFuture<QList<AiConversation>> save(const AiConversation &conversation);
    QFuture<QList<AiConversation>> remove(const QString &id);
    QFuture<QList<AiConversation>> clear();
    // Reads the stored conversations again, with what another window saved since (the chat page
    // or the sheet shows them); `conversationsChanged` only when the list differs.
    void reload();

signals:
    void conversationsChanged();

private:
    using Action = std::function<QFuture<QList<AiConversation>>()>;
    struct Entry;

    QFuture<QList<AiConversation>> mutate(Action action);
    void runNext();
    // The list as a change wrote it or a load read it.
    void publish(const QList<AiConversation> &list);

    AiConversationStore *m_store;
    QList<AiConversation> m_conversations;
    std::deque<std::shared_ptr<Entry>> m_queue;
    bool m_running = false;
    bool m_reloadQueued = false; // a reload waits in the queue: another would read the same
};

} // namespace clinova
