#pragma once
#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QUnhandledException>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace clinova {

// What `read` gives; a failure is rethrown as it was thrown (a worker's failure, which
// QtConcurrent wraps in QUnhandledException, unwrapped).
template <typename Read>
decltype(auto) unwrappingFailures(Read read)
{
    try {
        return read();
    } catch (const QUnhandledException &wrapped) {
        if (wrapped.exception())
            std::rethrow_exception(wrapped.exception());
        throw;
    }
}

// The result of a finished future; a failure is rethrown as it was thrown.
template <typename T>
T futureResult(QFuture<T> future)
{
    return unwrappingFailures([&future]() -> T {
        if constexpr (std::is_void_v<T>)
            future.waitForFinished();
        else
            return future.result();
    });
}

// The same, moving the result out of the future (it can be taken once, by one holder).
template <typename T>
T takeFutureResult(QFuture<T> future)
{
    return unwrappingFailures([&future] { return future.takeResult(); });
}

// Once `future` is finished, on the main thread: `next` with its result (moved out when `take`,
// for futures of a ResultPromise), or `fail` with the failure of the future or of `next`.
template <typename T, typename Next, typename Fail>
void whenDone(QFuture<T> future, Next next, Fail fail, bool take = false)
{
    future.then(QCoreApplication::instance(),
                [next = std::move(next), fail = std::move(fail), take](QFuture<T> done) mutable {
                    try {
                        if constexpr (std::is_void_v<T>) {
                            futureResult(done);
                            next();
                        } else {
                            if (take)
                                next(done.takeResult());
                            else
                                next(futureResult(done));
                        }
                    } catch (...) {
                        fail(std::current_exception());
                    }
                });
}

// Once `future` is finished, on the main thread: `next(done)` (the finished future) while `owner`
// lives; once `owner` is gone, nothing. Use it instead of `future.then(owner, ...)`: on Qt 6.4
// that asserts when the context is destroyed before the future finishes (and drops the
// continuation in a build without assertions). Here the context is the application, which
// outlives every future, and the guard is the owner's pointer. The result is the continuation's,
// finished (empty) when the owner was gone; `orphaned` (when given) runs instead of `next` then.
template <typename T, typename Next>
QFuture<void> whileAlive(QFuture<T> future, QObject *owner, Next next, std::function<void()> orphaned = {})
{
    return future.then(QCoreApplication::instance(),
                       [guard = QPointer<QObject>(owner), next = std::move(next),
                        orphaned = std::move(orphaned)](QFuture<T> done) mutable {
                           if (guard)
                               next(std::move(done));
                           else if (orphaned)
                               orphaned();
                       });
}

// The text form of a failure: its `what()` in UTF-8.
inline QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure.");
    }
}

} // namespace clinova
