#pragma once
#include <QFuture>
#include <QFutureInterface>

#include <exception>
#include <utility>

namespace clinova {

// The producing side of a QFuture that carries exactly one result; finish() may be called from any
// thread, and copies share one future. Its future's result may be moved out with takeResult(),
// also inside a continuation. In Qt 6.4 that is unsafe for futures made by QPromise or by .then():
// takeResult() resets the shared state, and the QPromise (or the continuation) still holding it
// takes the reset state for unfinished when it is destroyed and runs the continuations again.
template<typename T>
class ResultPromise
{
public:
    ResultPromise() { m_interface.reportStarted(); }

    QFuture<T> future() { return m_interface.future(); }

    // Delivers the result and finishes the future; later calls do nothing.
    void finish(T result)
    {
        if (m_interface.isFinished())
            return;
        m_interface.reportAndMoveResult(std::move(result));
        m_interface.reportFinished();
    }

    // Fails the future with `failure`, which reading its result rethrows; later calls do nothing.
    void fail(std::exception_ptr failure)
    {
        if (m_interface.isFinished())
            return;
        m_interface.reportException(failure);
        m_interface.reportFinished();
    }

private:
    QFutureInterface<T> m_interface;
};

} // namespace clinova
