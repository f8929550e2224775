// whenDone(): the continuation of every service result. It runs the next step with the result or
// the failure path with the failure, also for a future that ends without a result (cancelled, a
// promise dropped), and nothing at all once its owner is gone. ResultPromise: the producing side
// of most of those futures, which ends its future exactly once.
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

// What a test does to a ResultPromise.
enum Step {
    finish,
    fail,
    cancel,
    dropCopy, // one of its two copies goes away
    dropLast // the other one
};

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
        QTest::newRow("cancelled, owner gone") << int(End::cancelled) << true << "nothing";
        QTest::newRow("promise dropped, owner gone") << int(End::promiseDropped) << true << "nothing";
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

    void resultPromiseEndings_data()
    {
        QTest::addColumn<QList<int>>("steps"); // Step, in order
        QTest::addColumn<bool>("take");
        QTest::addColumn<QStringList>("outcomes"); // every run of the continuation or failure path
        const QString canceled = QString::fromUtf8(FutureCanceled().what());
        QTest::newRow("last copy dropped unfinished") << QList<int>{dropCopy, dropLast} << false
                                                      << QStringList{canceled};
        QTest::newRow("one copy dropped, one kept") << QList<int>{dropCopy} << false << QStringList();
        QTest::newRow("cancelled") << QList<int>{cancel, finish, dropCopy, dropLast} << false << QStringList{canceled};
        QTest::newRow("failed, then dropped") << QList<int>{fail, finish, dropCopy, dropLast} << false
                                              << QStringList{"disk full"};
        QTest::newRow("finished, then dropped") << QList<int>{finish, fail, dropCopy, dropLast} << false
                                                << QStringList{"42"};
        // Taking the result resets the future's state; neither a later finish nor the last copy
        // going away may end it a second time.
        QTest::newRow("result taken, finished again, dropped")
            << QList<int>{finish, finish, cancel, dropCopy, dropLast} << true << QStringList{"42"};
    }
    // A ResultPromise ends its future once: with its result, its failure, or cancelled when asked
    // or when its last copy goes away unfinished.
    void resultPromiseEndings()
    {
        QFETCH(QList<int>, steps);
        QFETCH(bool, take);
        std::optional<ResultPromise<int>> kept(std::in_place);
        std::optional<ResultPromise<int>> copy = kept;
        const QFuture<int> future = kept->future();
        auto outcomes = std::make_shared<QStringList>();
        whenDone(
            future, [outcomes](int value) { *outcomes << QString::number(value); },
            [outcomes](std::exception_ptr failure) { *outcomes << failureText(failure); }, take);
        for (int step : steps) {
            switch (step) {
            case finish:
                kept->finish(42);
                break;
            case fail:
                kept->fail(std::make_exception_ptr(std::runtime_error("disk full")));
                break;
            case cancel:
                kept->cancel();
                break;
            case dropCopy:
                copy.reset();
                break;
            case dropLast:
                kept.reset();
                break;
            }
            QTest::qWait(10);
        }
        QTest::qWait(50);
        QTEST(*outcomes, "outcomes");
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
