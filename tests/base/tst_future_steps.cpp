// whenDone(): the continuation of every service result. It runs the next step with the result or
// the failure path with the failure, also for a future that ends without a result (cancelled, a
// promise dropped), and nothing at all once its owner is gone.
#include "base/future_steps.h"
#include "base/result_promise.h"

#include <QPromise>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace clinova;

namespace {

enum class End {
    result,
    failure,
    promiseDropped,
    cancelled,
    finishedEmpty
};

// A running future of `int` and what ends it as `end`.
struct Ending
{
    QFuture<int> future;
    std::function<void()> end;
};

Ending ending(End end)
{
    auto promise = std::make_shared<std::optional<QPromise<int>>>(std::in_place);
    (*promise)->start();
    QFuture<int> future = (*promise)->future();
    return {future, [promise, end, future]() mutable {
                QPromise<int> &p = **promise;
                switch (end) {
                case End::result:
                    p.addResult(42);
                    p.finish();
                    break;
                case End::failure:
                    p.setException(std::make_exception_ptr(std::runtime_error("disk full")));
                    p.finish();
                    break;
                case End::promiseDropped:
                    promise->reset();
                    break;
                case End::cancelled:
                    future.cancel();
                    p.finish();
                    break;
                case End::finishedEmpty:
                    p.finish();
                    break;
                }
            }};
}

} // namespace

class TestFutureSteps : public QObject
{
    Q_OBJECT

private slots:
    void endings_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("ownerGone");
        QTest::addColumn<QString>("outcome");
        const QString canceled = QString::fromUtf8(FutureCanceled().what());
        QTest::newRow("result") << int(End::result) << false << "42";
        QTest::newRow("failure") << int(End::failure) << false << "disk full";
        QTest::newRow("promise dropped") << int(End::promiseDropped) << false << canceled;
        QTest::newRow("cancelled") << int(End::cancelled) << false << canceled;
        QTest::newRow("finished without a result") << int(End::finishedEmpty) << false << canceled;
        QTest::newRow("result, owner gone") << int(End::result) << true << "nothing";
        QTest::newRow("failure, owner gone") << int(End::failure) << true << "nothing";
        QTest::newRow("cancelled, owner gone") << int(End::promiseDropped) << true << "nothing";
    }
    void endings()
    {
        QFETCH(int, end);
        QFETCH(bool, ownerGone);
        auto owner = std::make_unique<QObject>();
        auto outcome = std::make_shared<QString>(QStringLiteral("nothing"));
        QObject *self = owner.get();
        Ending ends = ending(End(end));
        whenDone(
            ends.future, self,
            [outcome, self](int value) {
                self->objectName(); // the owner lives
                *outcome = QString::number(value);
            },
            [outcome, self](std::exception_ptr failure) {
                self->objectName();
                *outcome = failureText(failure);
            });
        if (ownerGone)
            owner.reset();
        ends.end();
        QTest::qWait(50);
        QTEST(*outcome, "outcome");
    }

    // Without an owner the steps run whatever became of the caller; a result may be moved out.
    void withoutOwnerAndTaken()
    {
        auto outcome = std::make_shared<QString>();
        ResultPromise<QString> promise;
        whenDone(
            promise.future(), [outcome](QString value) { *outcome = value; },
            [outcome](std::exception_ptr failure) { *outcome = failureText(failure); }, true);
        promise.finish(QStringLiteral("taken"));
        QTRY_COMPARE(*outcome, QStringLiteral("taken"));

        Ending dropped = ending(End::promiseDropped);
        whenDone(
            dropped.future, [outcome](int) { *outcome = QStringLiteral("result"); },
            [outcome](std::exception_ptr failure) { *outcome = failureText(failure); });
        dropped.end();
        QTRY_COMPARE(*outcome, QString::fromUtf8(FutureCanceled().what()));
    }
};

QTEST_GUILESS_MAIN(TestFutureSteps)
#include "tst_future_steps.moc"
