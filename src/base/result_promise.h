#pragma once
#include <QFuture>
#include <QFutureInterface>

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

namespace clinova {

// The producing side of a QFuture that carries exactly one result; finish() may be called from any
// thread, and copies share one future. When the last copy goes away unfinished, the future is
// cancelled and finished, as a dropped QPromise's is, so that nothing waits on it for ever.
// Its future's result may be moved out with takeResult(), also inside a continuation. In Qt 6.4
// that is unsafe for futures made by QPromise or by .then(): takeResult() resets the shared state,
// and the QPromise (or the continuation) still holding it takes the reset state for unfinished
// when it is destroyed and runs the continuations again. This promise therefore remembers itself
// whether it ended, and never asks the future.
template<typename T>
class ResultPromise
{
public:
    ResultPromise() : m_state(std::make_shared<State>()) {}

    QFuture<T> future() const { return m_state->interface.future(); }

    // Delivers the result and finishes the future; later calls do nothing.
    void finish(T result)
    {
        if (m_state->claimEnd())
            m_state->finish(std::move(result));
    }

    // Fails the future with `failure`, which reading its result rethrows; later calls do nothing.
    void fail(std::exception_ptr failure)
    {
        if (m_state->claimEnd())
            m_state->fail(failure);
    }

    // Cancels and finishes the future without a result; later calls do nothing.
    void cancel()
    {
        if (m_state->claimEnd())
            m_state->cancel();
    }

private:
    // The one future of every copy; ends it cancelled when no copy ended it.
    struct State
    {
        QFutureInterface<T> interface;
        std::atomic<bool> ended = false;

        State() { interface.reportStarted(); }
        ~State()
        {
            if (!ended.load())
                cancel();
        }
        State(const State &) = delete;
        State &operator=(const State &) = delete;

        // True for the one caller that may end the future.
        bool claimEnd() { return !ended.exchange(true); }

        void finish(T result)
        {
            interface.reportAndMoveResult(std::move(result));
            interface.reportFinished();
        }
        void fail(std::exception_ptr failure)
        {
            interface.reportException(failure);
            interface.reportFinished();
        }
        void cancel()
        {
            interface.cancel();
            interface.reportFinished(); // runs the continuations, which see the cancellation
        }
    };

    std::shared_ptr<State> m_state;
};

} // namespace clinova
