#pragma once
#include <functional>
#include <memory>

namespace clinova {

// The one process-wide lock that every change of the content cache passes: a chain of pending
// actions. Actions run one at a time, in the order in which they were requested, each on the
// event loop of the application's main thread. An action holds the lock for as long as its
// `Hold` (or any copy of it, for instance inside a continuation) lives, so an action that goes on
// asynchronously keeps the lock until its last step is done or dropped; one that throws or is
// dropped never holds up the next. Not re-entrant: an action that requests the lock again waits
// for itself.
class ContentCacheLock
{
public:
    using Hold = std::shared_ptr<void>;
    using Action = std::function<void(Hold)>;

    // Needs a QCoreApplication.
    static void run(Action action);
};

} // namespace clinova
