// The bounded HTTP exchange through both of its users, the content GET and the chat post, against
// the loopback servers over TLS: time-outs that never end a phase early.
#include "ai/transport/ai_chat_http.h"
#include "content/server/remote_json.h"
#include "support/await_future.h"
#include "support/loopback_ai_provider.h"
#include "support/loopback_content_server.h"

#include <QtTest>

#include <chrono>
#include <thread>

using namespace clinova;
using namespace clinova::test;
using namespace std::chrono_literals;

namespace {

enum class User {
    contentGet,
    chatPost
};

} // namespace

Q_DECLARE_METATYPE(User)

namespace {

// What a call through a user brought: "ok" with the body read, or why not.
struct Brought
{
    QString outcome;
    QByteArray body;
};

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

private slots:
    void initTestCase()
    {
        QVERIFY(m_contentServer.start());
        QVERIFY(m_chatServer.start());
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
