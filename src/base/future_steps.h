#pragma once
#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QUnhandledException>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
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

// What `whenDone` reports for a future that finished without a result and without a failure: it
// was cancelled (a QPromise dropped unfinished, a cancelled run) or its producer gave up.
class FutureCanceled : public std::runtime_error
{
public:
    FutureCanceled() : std::runtime_error("The operation was cancelled before it had a result.") {}
};

namespace futuresteps {

// The continuation of `whenDone` and its failure path, shared by the two ways a future can end.
template <typename T, typename Next, typename Fail>
struct Steps
{
    QPointer<QObject> owner;
    bool guarded;
    bool take;
    Next next;
    Fail fail;

    bool ownerGone() const { return guarded && !owner; }

    void finished(QFuture<T> &done)
    {
        if (ownerGone())
            return;
        try {
            if constexpr (std::is_void_v<T>) {
                futureResult(done);
                next();
            } else {
                if (done.resultCount() == 0) {
                    unwrappingFailures([&done] { done.waitForFinished(); }); // rethrows its failure
                    throw FutureCanceled();
                }
                if (take)
                    next(done.takeResult());
                else
                    next(futureResult(done));
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    void canceled()
    {
        if (!ownerGone())
            fail(std::make_exception_ptr(FutureCanceled()));
    }
};

template <typename T, typename Next, typename Fail>
void run(QFuture<T> future, const QObject *owner, bool guarded, Next next, Fail fail, bool take)
{
    auto steps = std::make_shared<Steps<T, Next, Fail>>(
        Steps<T, Next, Fail>{QPointer<QObject>(const_cast<QObject *>(owner)), guarded, take, std::move(next), std::move(fail)});
    // A cancelled future runs no `.then` continuation (Qt 6 cancels the continuation's future
    // instead): `onCanceled` of that future is its failure path.
    future.then(QCoreApplication::instance(), [steps](QFuture<T> done) { steps->finished(done); })
        .onCanceled(QCoreApplication::instance(), [steps] { steps->canceled(); });
}

} // namespace futuresteps

// Once `future` is finished, on the main thread and while `owner` lives: `next` with its result
// (moved out when `take`, for futures of a ResultPromise), or `fail` with the failure of the
// future or of `next`; a future cancelled, or finished without a result, fails with
// FutureCanceled. Once `owner` is gone neither runs, so both may use the owner's members.
template <typename T, typename Next, typename Fail>
void whenDone(QFuture<T> future, const QObject *owner, Next next, Fail fail, bool take = false)
{
    futuresteps::run(std::move(future), owner, true, std::move(next), std::move(fail), take);
}

// The same for a continuation that owns what it touches (a shared `self`, promises, guarded
// pointers): it runs whatever became of its caller. It never captures a raw `this`: that is the
// form above (tests/base/tst_future_contexts.cpp checks every source file).
template <typename T, typename Next, typename Fail>
    requires(!std::is_pointer_v<Next>)
void whenDone(QFuture<T> future, Next next, Fail fail, bool take = false)
{
    futuresteps::run(std::move(future), nullptr, false, std::move(next), std::move(fail), take);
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
