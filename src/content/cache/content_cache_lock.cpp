/*
 * Runs cache changes one after another by handing a single held flag from action to action. run()
 * either takes the flag and dispatches the action or queues it; when the last copy of an action's
 * hold goes, release() dispatches the next one or clears the flag.
 */
#include "content/cache/content_cache_lock.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutex>

#include <deque>
#include <exception>

Q_LOGGING_CATEGORY(lcContentCacheLock, "clinova.content")

namespace clinova {

namespace {

struct LockState
{
    QMutex mutex;
    std::deque<ContentCacheLock::Action> pending;
    // Stays true while the lock passes from one action to the next, so a request arriving in
    // between queues up behind those already waiting.
    bool held = false;
};

LockState &lockState()
{
    static LockState state;
    return state;
}

void dispatch(ContentCacheLock::Action action);

void release()
{
    LockState &state = lockState();
    QMutexLocker locker(&state.mutex);
    if (state.pending.empty()) {
        state.held = false;
        return;
    }
    ContentCacheLock::Action next = std::move(state.pending.front());
    state.pending.pop_front();
    // The mutex guards only the queue and the flag; it is not held while an action is posted or
    // runs.
    locker.unlock();
    dispatch(std::move(next));
}

void dispatch(ContentCacheLock::Action action)
{
    QCoreApplication *app = QCoreApplication::instance();
    Q_ASSERT(app);
    // Queued even when already on the main thread: release() can run at the end of an action, and
    // a direct call would nest each following action inside the one before.
    QMetaObject::invokeMethod(
        app,
        [action = std::move(action)]() mutable {
            // The deleter runs once the last copy of the hold is gone.
            ContentCacheLock::Hold hold(nullptr, [](void *) { release(); });
            try {
                action(std::move(hold));
            } catch (const std::exception &e) {
                qCWarning(lcContentCacheLock) << "content cache change failed:" << e.what();
            } catch (...) {
                qCWarning(lcContentCacheLock) << "content cache change failed";
            }
        },
        Qt::QueuedConnection);
}

} // namespace

void ContentCacheLock::run(Action action)
{
    LockState &state = lockState();
    QMutexLocker locker(&state.mutex);
    if (state.held) {
        state.pending.push_back(std::move(action));
        return;
    }
    state.held = true;
    locker.unlock();
    dispatch(std::move(action));
}

} // namespace clinova
