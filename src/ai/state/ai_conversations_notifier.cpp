/*
 * Runs loads and changes of the saved conversations one at a time. `mutate` queues an action and
 * hands back its future; `runNext` starts the front entry, and its completion publishes the list,
 * settles that future and starts the next. `m_running` stays set from the first entry until the
 * queue is found empty.
 */
#include "ai/state/ai_conversations_notifier.h"

#include "ai/store/ai_conversation_store.h"
#include "base/future_steps.h"
#include "base/result_promise.h"

namespace clinova {

struct AiConversationsNotifier::Entry
{
    Action action;
    ResultPromise<QList<AiConversation>> promise;
};

AiConversationsNotifier::AiConversationsNotifier(AiConversationStore *store, QObject *parent)
    : AsyncState(parent), m_store(store)
{
    // The first entry of the queue is the load; its list is the first value.
    whileAlive(mutate([this] { return m_store->load(); }), this, [this](QFuture<QList<AiConversation>> loaded) {
        try {
            futureResult(loaded);
        } catch (const std::exception &e) {
            // Only this first load sets the error state here; later failures reach the callers
            // through their futures.
            markError(QString::fromUtf8(e.what()), false);
        }
    });
}

QFuture<QList<AiConversation>> AiConversationsNotifier::save(const AiConversation &conversation)
{
    return mutate([this, conversation] { return m_store->save(conversation); });
}

QFuture<QList<AiConversation>> AiConversationsNotifier::remove(const QString &id)
{
    return mutate([this, id] { return m_store->remove(id); });
}

QFuture<QList<AiConversation>> AiConversationsNotifier::clear()
{
    return mutate([this] { return m_store->clear(); });
}

bool AiConversationsNotifier::isDeleted(const AiConversation &conversation) const
{
    return m_store->deletions().covers(conversation);
}

void AiConversationsNotifier::reload()
{
    if (m_reloadQueued)
        return;
    // Set before `mutate`, which runs the action at once when the queue is idle: set afterwards,
    // it would stay true and block every later reload.
    m_reloadQueued = true;
    mutate([this] {
        // Cleared as the read starts, so a reload asked for during it queues another and misses no
        // later write.
        m_reloadQueued = false;
        return m_store->load();
    });
}

QFuture<QList<AiConversation>> AiConversationsNotifier::mutate(Action action)
{
    auto entry = std::make_shared<Entry>();
    entry->action = std::move(action);
    QFuture<QList<AiConversation>> future = entry->promise.future();
    m_queue.push_back(std::move(entry));
    if (!m_running)
        runNext();
    return future;
}

void AiConversationsNotifier::runNext()
{
    if (m_queue.empty()) {
        m_running = false;
        return;
    }
    m_running = true;
    std::shared_ptr<Entry> entry = m_queue.front();
    m_queue.pop_front();
    QFuture<QList<AiConversation>> written;
    try {
        written = entry->action();
    } catch (...) {
        // An action that throws before giving a future fails only its own entry; the queue goes
        // on.
        entry->promise.fail(std::current_exception());
        runNext();
        return;
    }
    whenDone(
        written, this,
        [this, entry](QList<AiConversation> list) {
            // Published before the promise finishes, so a caller that continues finds the new list
            // in `conversations()`. A change requested from either step only queues, as
            // `m_running` is still true.
            publish(list);
            entry->promise.finish(std::move(list));
            runNext();
        },
        [this, entry](std::exception_ptr failure) {
            // A save that stored nothing (the conversation was deleted) still wrote the list.
            if (const std::optional<QList<AiConversation>> written = listWrittenDespiteDeletion(failure))
                publish(*written);
            entry->promise.fail(failure);
            runNext();
        });
}

void AiConversationsNotifier::publish(const QList<AiConversation> &list)
{
    // Taken before `markValue`: the first list is announced even when empty, since it equals the
    // initial member.
    const bool changed = !hasValue() || list != m_conversations;
    m_conversations = list;
    markValue();
    if (changed)
        emit conversationsChanged();
}

} // namespace clinova
