// The bounded HTTP exchange through both of its users, the content GET and the chat post, against
// the loopback servers over TLS: what Qt holds of an endless body while the receiving thread is
// busy, gzip bodies decoded within the cap, and time-outs that never end a phase early.
#include "ai/transport/ai_chat_http.h"
#include "content/server/remote_json.h"
#include "support/await_future.h"
#include "support/loopback_ai_provider.h"
#include "support/loopback_bodies.h"
#include "support/loopback_content_server.h"

#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace clinova;
using namespace clinova::test;
using namespace std::chrono_literals;

namespace {

enum class User {
    contentGet,
    chatPost
};

// How a gzip body is sent.
enum class Shape {
    whole,      // one member
    twoMembers, // the body's halves as two members in a row
    cutShort,   // its last bytes missing (the HTTP framing is whole)
    corrupted,  // a byte of the compressed data changed
    mislabelled // whole, but named by an encoding that was not asked for
};

} // namespace

Q_DECLARE_METATYPE(User)
Q_DECLARE_METATYPE(Shape)

namespace {

// What a call through a user brought: "ok" with the body read, or why not.
struct Brought
{
    QString outcome;
    QByteArray body;
};

qint64 capOf(User user)
{
    return user == User::contentGet ? kRemoteJsonMaxBodyBytes : kAiMaxBodyBytes;
}

// Hex digits that compress about 2:1 only.
QByteArray hexNoise(qint64 size)
{
    QRandomGenerator random(7);
    QByteArray text(size, Qt::Uninitialized);
    for (char &c : text)
        c = "0123456789abcdef"[random.bounded(16)];
    return text;
}

QString failureName(RemoteJsonFailure failure)
{
    switch (failure) {
    case RemoteJsonFailure::none:
        return QStringLiteral("ok");
    case RemoteJsonFailure::bodyTooLarge:
        return QStringLiteral("too large");
    case RemoteJsonFailure::network:
        return QStringLiteral("network");
    case RemoteJsonFailure::connectTimeout:
    case RemoteJsonFailure::headTimeout:
    case RemoteJsonFailure::bodyTimeout:
        return QStringLiteral("timeout");
    default:
        return QStringLiteral("other failure %1").arg(int(failure));
    }
}

QString failureName(AiPostError::Kind kind)
{
    switch (kind) {
    case AiPostError::Kind::bodyTooLarge:
        return QStringLiteral("too large");
    case AiPostError::Kind::network:
        return QStringLiteral("network");
    case AiPostError::Kind::timeout:
        return QStringLiteral("timeout");
    }
    return QString();
}

// The peak resident memory of this process (Linux: VmHWM), in bytes; -1 when unknown.
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// AddressSanitizer keeps freed blocks aside for a while, so there resident memory grows by what
// was freed too and says nothing about what was held at once.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

// Lets the peak start again from what is resident now, with the memory that earlier cases freed
// given back first.
bool resetPeakMemory()
{
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// A thread with an event loop of its own, that receives the answer and can be kept busy.
class ReceivingThread
{
public:
    ReceivingThread()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~ReceivingThread()
    {
        release();
        m_thread.quit();
        m_thread.wait();
    }
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    // Keeps the thread away from its event loop until release().
    void hold()
    {
        m_held = true;
        QMetaObject::invokeMethod(&m_context, [this] {
            while (m_held)
                QThread::msleep(1);
        });
    }
    void release() { m_held = false; }

private:
    QThread m_thread;
    QObject m_context;
    std::atomic<bool> m_held{false};
};

// Waits until the monotonic clock, which Qt's timers count on, stands `offset` past a multiple of
// `period`.
void startAt(std::chrono::milliseconds period, std::chrono::milliseconds offset)
{
    const auto into = std::chrono::steady_clock::now().time_since_epoch() % period;
    std::this_thread::sleep_for((offset - into + period) % period);
}

} // namespace

class TestHttpExchange : public QObject
{
    Q_OBJECT
    LoopbackContentServer m_contentServer;
    LoopbackAiProvider m_chatServer;

    QFuture<Brought> call(User user, std::chrono::milliseconds timeout)
    {
        if (user == User::contentGet) {
            const QUrl url(m_contentServer.origin() + QStringLiteral("/api/collections/content_bundles/records"));
            return fetchRemoteJsonOutcome(url, timeout, LoopbackContentServer::clientTlsConfiguration())
                .then([](RemoteJsonOutcome outcome) {
                    return Brought{failureName(outcome.failure),
                                   outcome.object ? QByteArray::fromStdString(outcome.object->dump()) : QByteArray()};
                });
        }
        const AiChatPoster post = defaultChatPoster(LoopbackAiProvider::clientTlsConfiguration());
        return post(QUrl(m_chatServer.origin() + QStringLiteral("/v1/chat/completions")),
                    {{"Content-Type", "application/json"}}, QByteArray("{}"), timeout)
            .then([](QFuture<AiHttpResponse> posted) {
                try {
                    return Brought{QStringLiteral("ok"), posted.result().body};
                } catch (const AiPostError &error) {
                    return Brought{failureName(error.kind()), {}};
                }
            });
    }

    // The next request of `user` is answered with status 200 and `body` with these headers, or
    // with the endless body.
    void enqueue(User user, const QByteArray &body, const QList<std::pair<QByteArray, QByteArray>> &headers,
                 const std::shared_ptr<EndlessBody> &endless = {})
    {
        if (user == User::contentGet) {
            ScriptedReply reply = ScriptedReply::withBody(body);
            reply.headers = headers;
            reply.endless = endless;
            m_contentServer.enqueue(reply);
        } else {
            AiProviderReply reply = AiProviderReply::json(200, body);
            reply.headers = headers;
            reply.endless = endless;
            m_chatServer.enqueue(reply);
        }
    }

    QByteArray lastAcceptEncoding(User user) const
    {
        return user == User::contentGet ? m_contentServer.requests().last().headers.value("accept-encoding")
                                        : m_chatServer.requests().last().headers.value("accept-encoding");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_contentServer.start());
        QVERIFY(m_chatServer.start());
        m_chatServer.setHandler([](const AiProviderRequest &) { return AiProviderReply::json(200, "{}"); });
        // One call each, so that what the first TLS connection sets up is not counted below.
        for (User user : {User::contentGet, User::chatPost})
            QCOMPARE(awaitResult(call(user, 10s)).outcome, QStringLiteral("ok"));
    }

    void holdsNoMoreThanTheCapWhileTheReceiverIsBusy_data()
    {
        QTest::addColumn<User>("user");
        QTest::addColumn<int>("percentReadFirst"); // of the cap, before the receiving thread is kept busy
        QTest::newRow("content GET, busy from the start") << User::contentGet << 0;
        QTest::newRow("content GET, busy with most of the cap read") << User::contentGet << 90;
        QTest::newRow("chat post, busy from the start") << User::chatPost << 0;
        QTest::newRow("chat post, busy with most of the cap read") << User::chatPost << 90;
    }
    // An endless body keeps coming while the thread that reads it is busy: Qt takes no more than
    // a little ahead of the reads (then the server can send no more), memory grows by the cap and
    // little else, and the body ends as too large.
    void holdsNoMoreThanTheCapWhileTheReceiverIsBusy()
    {
        QFETCH(User, user);
        QFETCH(int, percentReadFirst);
        const qint64 cap = capOf(user);
        // Room for TLS, socket and Qt's buffers; a body held whole would grow memory by up to the
        // server's limit, four times the cap, and Qt's blocks are up to twice what they hold.
        constexpr qint64 kMargin = 8 << 20;
        auto body = std::make_shared<EndlessBody>(4 * cap);
        enqueue(user, {}, {}, body);
        ReceivingThread receiver;
        if (!resetPeakMemory() || peakMemory() < 0)
            QSKIP("no peak resident memory to read (/proc/self/status, /proc/self/clear_refs)");
        const qint64 before = peakMemory();
        QFuture<Brought> brought;
        receiver.run([&] { brought = call(user, 60s); });
        QVERIFY(QTest::qWaitFor([&] { return body->sentBytes > cap * percentReadFirst / 100 || body->ended; }, 60000));
        receiver.hold();
        // Until the server can send no more: Qt stopped taking the body, or it took all there is.
        qint64 sent = -1;
        while (sent != body->sentBytes && !body->ended) {
            sent = body->sentBytes;
            QTest::qWait(1000);
        }
        receiver.release();

        QCOMPARE(awaitResult(brought, 60000).outcome, QStringLiteral("too large"));
        const qint64 grown = peakMemory() - before;
        if (kResidentMemoryTells)
            QVERIFY2(grown <= cap + kMargin,
                     qPrintable(QStringLiteral("grew by %1 MiB, cap %2 MiB").arg(grown >> 20).arg(cap >> 20)));
        QVERIFY2(body->sentBytes < 4 * cap, "the server sent all it had: nothing held the body back");
        // The client is gone, and the server stops.
        QVERIFY(QTest::qWaitFor([&] { return body->ended.load(); }, 10000));
    }

    void decodesGzipWithinTheCap_data()
    {
        QTest::addColumn<User>("user");
        QTest::addColumn<qint64>("decodedBytes");
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("outcome");
        const qint64 contentCap = capOf(User::contentGet);
        const qint64 chatCap = capOf(User::chatPost);
        QTest::newRow("content GET, 12 MiB at 1000:1") << User::contentGet << qint64(12 << 20) << Shape::whole << "ok";
        QTest::newRow("content GET, the cap exactly") << User::contentGet << contentCap << Shape::whole << "ok";
        QTest::newRow("content GET, a byte past the cap")
            << User::contentGet << contentCap + 1 << Shape::whole << "too large";
        QTest::newRow("chat post, the cap exactly") << User::chatPost << chatCap << Shape::whole << "ok";
        QTest::newRow("chat post, a byte past the cap") << User::chatPost << chatCap + 1 << Shape::whole << "too large";
        QTest::newRow("content GET, two members") << User::contentGet << qint64(1000) << Shape::twoMembers << "ok";
        QTest::newRow("chat post, cut short") << User::chatPost << qint64(1000) << Shape::cutShort << "network";
        QTest::newRow("content GET, corrupted") << User::contentGet << qint64(1000) << Shape::corrupted << "network";
        QTest::newRow("content GET, an encoding not asked for")
            << User::contentGet << qint64(1000) << Shape::mislabelled << "network";
    }
    // The cap holds for the decoded bytes: a well-compressed body within it is read whole, one
    // that decodes past it ends as too large; a broken gzip body is no answer.
    void decodesGzipWithinTheCap()
    {
        QFETCH(User, user);
        QFETCH(qint64, decodedBytes);
        QFETCH(Shape, shape);
        // It compresses about 1000:1.
        const QByteArray decoded = jsonObjectOfSize(decodedBytes);
        QByteArray encoded = gzipped(decoded);
        if (shape == Shape::twoMembers)
            encoded = gzipped(decoded.first(decoded.size() / 2)) + gzipped(decoded.sliced(decoded.size() / 2));
        else if (shape == Shape::cutShort)
            encoded.chop(4);
        else if (shape == Shape::corrupted)
            encoded[encoded.size() / 2] = char(encoded[encoded.size() / 2] ^ 0x55);
        enqueue(user, encoded, {{"Content-Encoding", shape == Shape::mislabelled ? "br" : "gzip"}});

        const Brought brought = awaitResult(call(user, 30s), 60000);
        QTEST(brought.outcome, "outcome");
        if (brought.outcome == QLatin1String("ok"))
            QVERIFY(brought.body == decoded);
        QCOMPARE(lastAcceptEncoding(user), QByteArray("gzip"));
    }

    void readsEmptyBlocksAfterTheCapWhole_data()
    {
        QTest::addColumn<User>("user");
        QTest::addColumn<qint64>("decodedBytes");
        QTest::addColumn<QString>("outcome");
        for (User user : {User::contentGet, User::chatPost}) {
            const char *name = user == User::contentGet ? "content GET" : "chat post";
            QTest::addRow("%s, the cap exactly", name) << user << capOf(user) << "ok";
            QTest::addRow("%s, a byte past the cap", name) << user << capOf(user) + 1 << "too large";
        }
    }
    // A body that decodes to the cap may go on with encoded bytes that decode to nothing: here
    // 3 MB of empty stored blocks, as a sender that flushes again and again writes them. They are
    // read in windows of their own, not byte by byte as the decoded room would allow: the whole
    // body arrives well within a time-out that reading them byte by byte overruns. (Qt may have
    // taken up to two windows, 2 MiB, ahead by the time the room is gone; what comes after that
    // shows the difference.)
    void readsEmptyBlocksAfterTheCapWhole()
    {
        QFETCH(User, user);
        QFETCH(qint64, decodedBytes);
        constexpr qint64 kEmptyBlocks = 600000; // five bytes each
        const QByteArray decoded = jsonObjectOfSize(decodedBytes);
        enqueue(user, gzippedWithEmptyBlocks(decoded, kEmptyBlocks), {{"Content-Encoding", "gzip"}});

        const Brought brought = awaitResult(call(user, 5s), 60000);
        QTEST(brought.outcome, "outcome");
        if (brought.outcome == QLatin1String("ok"))
            QVERIFY(brought.body == decoded);
    }

    // Decoded bytes count, not encoded ones: a body that compresses only 2:1 is refused once its
    // decoded bytes pass the cap, although fewer encoded bytes arrived.
    void countsDecodedBytesAgainstTheCap()
    {
        const qint64 cap = capOf(User::contentGet);
        const QByteArray encoded = gzipped(hexNoise(cap + (1 << 20)), 1);
        QVERIFY(encoded.size() < cap);
        enqueue(User::contentGet, encoded, {{"Content-Encoding", "gzip"}});
        QCOMPARE(awaitResult(call(User::contentGet, 30s), 60000).outcome, QStringLiteral("too large"));
    }

    void endsNoPhaseEarly_data()
    {
        QTest::addColumn<User>("user");
        QTest::newRow("content GET, connecting: the TLS handshake never answered") << User::contentGet;
        QTest::newRow("chat post, the response head never sent") << User::chatPost;
    }
    // A time-out ends its phase no earlier than its time, wherever the clock stands when it starts.
    void endsNoPhaseEarly()
    {
        QFETCH(User, user);
        constexpr auto kTimeout = 500ms;
        if (user == User::contentGet) {
            m_contentServer.enqueue(ScriptedReply::stall(ScriptedReply::Action::stallHandshake));
        } else {
            AiProviderReply stalled;
            stalled.stallBeforeHead = true;
            m_chatServer.enqueue(stalled);
        }
        // A coarse 500 ms timer started 25 to 250 ms past a half second ends 25 ms early (it
        // rounds its end to a boundary within 5 %): start there.
        startAt(500ms, 125ms);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(awaitResult(call(user, kTimeout)).outcome, QStringLiteral("timeout"));
        QVERIFY2(elapsed.nsecsElapsed() >= std::chrono::nanoseconds(kTimeout).count(),
                 qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed.nsecsElapsed() / 1e6)));
    }
};

QTEST_GUILESS_MAIN(TestHttpExchange)
#include "tst_http_exchange.moc"
