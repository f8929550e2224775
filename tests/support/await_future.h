#pragma once
#include <QFuture>
#include <QTest>

namespace clinova::test {

// Runs the event loop until the future is finished (at most `timeoutMs`) and takes its result;
// fails the running test when it did not finish.
template<typename T>
T awaitResult(QFuture<T> future, int timeoutMs = 30000)
{
    if (!QTest::qWaitFor([&future] { return future.isFinished(); }, timeoutMs)) {
        QTest::qFail("the future did not finish in time", __FILE__, __LINE__);
        return T();
    }
    return future.takeResult();
}

} // namespace clinova::test
