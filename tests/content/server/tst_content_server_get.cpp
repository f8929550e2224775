// The bounded JSON GET against the loopback content server: what it sends, what it accepts, and
// every way an answer is refused (status, redirect, size, encoding, root, time-outs, TLS).
#include "content/server/content_server_tls.h"
#include "content/server/remote_json.h"
#include "support/await_future.h"
#include "support/loopback_bodies.h"
#include "support/loopback_content_server.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Framing = ScriptedReply::Framing;

Q_DECLARE_METATYPE(ScriptedReply)
Q_DECLARE_METATYPE(RemoteJsonFailure)
Q_DECLARE_METATYPE(ScriptedReply::Framing)

namespace {

constexpr qint64 kCap = 33554432; // 32 MiB

QByteArray nested(int depth)
{
    // {"a":{"a":...{}...}}: `depth` objects.
    QByteArray text;
    for (int i = 1; i < depth; ++i)
        text += "{\"a\":";
    text += "{}";
    text += QByteArray(depth - 1, '}');
    return text;
}

} // namespace

class TestContentServerGet : public QObject
{
    Q_OBJECT

private:
    LoopbackContentServer *m_server = nullptr;

    QUrl url(const QString &path = QStringLiteral("/api/collections/content_bundles/records")) const
    {
        return QUrl(m_server->origin() + path);
    }
    RemoteJsonOutcome fetch(std::chrono::milliseconds timeout = 10s, const QSslConfiguration &tls = LoopbackContentServer::clientTlsConfiguration())
    {
        return awaitResult(fetchRemoteJsonOutcome(url(), timeout, tls));
    }

private slots:
    void init()
    {
        m_server = new LoopbackContentServer(this);
        QVERIFY(m_server->start());
    }
    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    void sendsOneGetAskingForJson()
    {
        const QUrl target(m_server->origin() + QStringLiteral("/api/collections/content_bundles/records?perPage=2"));
        const std::optional<Json> object =
            awaitResult(getRemoteJson(target, 10s, LoopbackContentServer::clientTlsConfiguration()));
        QVERIFY(object.has_value());
        QCOMPARE(object->at("perPage").get<int>(), 2);
        QCOMPARE(m_server->requests().size(), 1);
        const LoggedRequest &request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QStringLiteral("/api/collections/content_bundles/records"));
        QCOMPARE(request.rawQuery, QByteArray("perPage=2"));
        QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
        QVERIFY(!request.headers.contains("cookie"));
    }

    // Bodies the GET accepts, each framing up to exactly the cap.
    void deliversObject_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<Framing>("framing");
        QTest::addColumn<qint64>("pieceBytes");
        QTest::newRow("small, declared length") << qint64(40) << Framing::contentLength << qint64(0);
        QTest::newRow("small, chunked in 7-byte pieces") << qint64(40) << Framing::chunked << qint64(7);
        QTest::newRow("small, until the connection closes") << qint64(40) << Framing::untilClose << qint64(0);
        QTest::newRow("32 MiB exactly, declared length") << kCap << Framing::contentLength << qint64(0);
        QTest::newRow("32 MiB exactly, chunked") << kCap << Framing::chunked << qint64(1 << 20);
        QTest::newRow("32 MiB exactly, until the connection closes") << kCap << Framing::untilClose << qint64(0);
    }
    void deliversObject()
    {
        QFETCH(qint64, size);
        QFETCH(Framing, framing);
        QFETCH(qint64, pieceBytes);
        ScriptedReply reply = ScriptedReply::withBody(jsonObjectOfSize(size), framing);
        reply.pieceBytes = pieceBytes;
        m_server->enqueue(reply);

        const RemoteJsonOutcome outcome = fetch(30s);
        QCOMPARE(outcome.failure, RemoteJsonFailure::none);
        QVERIFY(outcome.object.has_value());
        QCOMPARE(qint64(outcome.object->at("pad").get_ref<const std::string &>().size()), size - 10);
        QCOMPARE(m_server->requests().size(), 1);
    }

    // Answers the GET refuses; each gives nothing, after exactly one request (nothing followed).
    void refuses_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<RemoteJsonFailure>("failure");
        QTest::addColumn<int>("status");

        QTest::newRow("500") << ScriptedReply::withStatus(500) << RemoteJsonFailure::status << 500;
        QTest::newRow("301 is not followed")
            << ScriptedReply::redirect(301, "/api/collections/content_bundles/records?moved=1") << RemoteJsonFailure::status << 301;
        QTest::newRow("302 is not followed")
            << ScriptedReply::redirect(302, "/api/collections/content_bundles/records?moved=1") << RemoteJsonFailure::status << 302;
        QTest::newRow("304") << ScriptedReply::withStatus(304, {}) << RemoteJsonFailure::status << 304;
        QTest::newRow("404") << ScriptedReply::withStatus(404) << RemoteJsonFailure::status << 404;

        ScriptedReply declaredOver = ScriptedReply::withBody("{}");
        declaredOver.declaredLength = kCap + 1;
        QTest::newRow("declared length 32 MiB + 1 (refused before the body)") << declaredOver << RemoteJsonFailure::declaredTooLarge << 200;

        QTest::newRow("array root") << ScriptedReply::withBody("[{\"a\":1}]") << RemoteJsonFailure::notObject << 200;
        QTest::newRow("text root") << ScriptedReply::withBody("\"items\"") << RemoteJsonFailure::notObject << 200;
        QTest::newRow("null root") << ScriptedReply::withBody("null") << RemoteJsonFailure::notObject << 200;
        QTest::newRow("invalid UTF-8 in a text") << ScriptedReply::withBody("{\"a\":\"\xC3\x28\"}") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("overlong UTF-8 slash") << ScriptedReply::withBody("{\"a\":\"\xC0\xAF\"}") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("UTF-8 of a surrogate") << ScriptedReply::withBody("{\"a\":\"\xED\xA0\x80\"}") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("Latin-1 byte outside texts") << ScriptedReply::withBody("{\"a\":1}\xE9") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("truncated JSON") << ScriptedReply::withBody("{\"a\":") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("two values") << ScriptedReply::withBody("{}{}") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("empty body") << ScriptedReply::withBody("") << RemoteJsonFailure::notJson << 200;
        QTest::newRow("nested 257 deep") << ScriptedReply::withBody(nested(257)) << RemoteJsonFailure::notJson << 200;

        // Qt repeats the request on a new connection at once; the repeat's answer is not read.
        QTest::newRow("connection dropped after the request")
            << ScriptedReply::stall(ScriptedReply::Action::dropBeforeHead) << RemoteJsonFailure::network << 0;

        ScriptedReply dropMidBody = ScriptedReply::withBody(jsonObjectOfSize(1000));
        dropMidBody.dropAfterBodyBytes = 100;
        QTest::newRow("connection dropped in the body") << dropMidBody << RemoteJsonFailure::network << 200;
        ScriptedReply dropMidChunked = ScriptedReply::withBody(jsonObjectOfSize(1000), Framing::chunked);
        dropMidChunked.pieceBytes = 50;
        dropMidChunked.dropAfterBodyBytes = 100;
        QTest::newRow("connection dropped in a chunked body") << dropMidChunked << RemoteJsonFailure::network << 200;
    }
    void refuses()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(RemoteJsonFailure, failure);
        QFETCH(int, status);
        m_server->enqueue(reply);

        const RemoteJsonOutcome outcome = fetch();
        QCOMPARE(outcome.failure, failure);
        QCOMPARE(outcome.status, status);
        QVERIFY(!outcome.object.has_value());
        // Nothing is followed or repeated, except Qt's own repeat after a connection closed
        // before any answer.
        const bool dropped = reply.action == ScriptedReply::Action::dropBeforeHead;
        QTRY_COMPARE(m_server->requests().size(), dropped ? 2 : 1);
        QCOMPARE(m_server->connectionCount(), dropped ? 2 : 1);
    }

    // A body without a declared length is cut off as soon as it passes the cap.
    void refusesBodyPastTheCap_data()
    {
        QTest::addColumn<Framing>("framing");
        QTest::newRow("chunked") << Framing::chunked;
        QTest::newRow("until the connection closes") << Framing::untilClose;
    }
    void refusesBodyPastTheCap()
    {
        QFETCH(Framing, framing);
        ScriptedReply reply = ScriptedReply::withBody(jsonObjectOfSize(kCap + 1), framing);
        reply.pieceBytes = 1 << 20;
        m_server->enqueue(reply);

        const RemoteJsonOutcome outcome = fetch(30s);
        QCOMPARE(outcome.failure, RemoteJsonFailure::bodyTooLarge);
        QVERIFY(!outcome.object.has_value());
    }

    void acceptsNesting256Deep()
    {
        m_server->enqueue(ScriptedReply::withBody(nested(256)));
        const RemoteJsonOutcome outcome = fetch();
        QCOMPARE(outcome.failure, RemoteJsonFailure::none);
        QVERIFY(outcome.object.has_value());
    }

    // Each phase has its own time-out; a stall in any of them ends the GET with nothing.
    void timesOutPerPhase_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<RemoteJsonFailure>("failure");
        QTest::newRow("TLS handshake never answered")
            << ScriptedReply::stall(ScriptedReply::Action::stallHandshake) << RemoteJsonFailure::connectTimeout;
        QTest::newRow("no response head") << ScriptedReply::stall(ScriptedReply::Action::stallBeforeHead)
                                          << RemoteJsonFailure::headTimeout;
        ScriptedReply bodyStall = ScriptedReply::withBody(jsonObjectOfSize(100));
        bodyStall.stallAfterBodyBytes = 10;
        QTest::newRow("body stops") << bodyStall << RemoteJsonFailure::bodyTimeout;
        ScriptedReply chunkedStall = ScriptedReply::withBody(jsonObjectOfSize(100), Framing::chunked);
        chunkedStall.pieceBytes = 10;
        chunkedStall.stallAfterBodyBytes = 30;
        QTest::newRow("chunked body stops") << chunkedStall << RemoteJsonFailure::bodyTimeout;
        // Bytes keep coming (every 40 ms), but the whole read takes longer than the time-out.
        ScriptedReply trickle = ScriptedReply::withBody(jsonObjectOfSize(20));
        trickle.pieceBytes = 1;
        trickle.pieceIntervalMs = 40;
        QTest::newRow("body trickles past the time-out") << trickle << RemoteJsonFailure::bodyTimeout;
    }
    void timesOutPerPhase()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(RemoteJsonFailure, failure);
        m_server->enqueue(reply);
        const RemoteJsonOutcome outcome = fetch(200ms);
        QCOMPARE(outcome.failure, failure);
        QVERIFY(!outcome.object.has_value());
    }

    // The head and the body each get the whole time-out: together they may take longer.
    void givesEachPhaseItsOwnTimeOut()
    {
        ScriptedReply reply = ScriptedReply::withBody(jsonObjectOfSize(8));
        reply.headDelayMs = 250;
        reply.pieceBytes = 2;
        reply.pieceIntervalMs = 60; // four pieces: the body takes about 240 ms
        m_server->enqueue(reply);
        const RemoteJsonOutcome outcome = fetch(700ms);
        QCOMPARE(outcome.failure, RemoteJsonFailure::none);
        QVERIFY(outcome.object.has_value());
    }

    void sendsNoCookiesAndUsesNoCache()
    {
        ScriptedReply first;
        first.headers = {{"Set-Cookie", "session=abc; Path=/"},
                         {"Cache-Control", "public, max-age=3600"},
                         {"ETag", "\"v1\""},
                         {"Last-Modified", "Wed, 01 Jan 2025 00:00:00 GMT"}};
        m_server->enqueue(first);
        QVERIFY(fetch().object.has_value());
        QVERIFY(fetch().object.has_value());

        QCOMPARE(m_server->requests().size(), 2); // the second is not served from a cache
        const LoggedRequest &second = m_server->requests().at(1);
        QVERIFY(!second.headers.contains("cookie"));
        QVERIFY(!second.headers.contains("if-none-match"));
        QVERIFY(!second.headers.contains("if-modified-since"));
    }

    // The server's certificate is checked whatever configuration is passed in.
    void verifiesTheServerCertificate_data()
    {
        QTest::addColumn<QSslConfiguration>("tls");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("the system's CAs alone") << tlsConfigurationTrusting(QString()) << false;
        QSslConfiguration verifyNone = QSslConfiguration::defaultConfiguration();
        verifyNone.setPeerVerifyMode(QSslSocket::VerifyNone);
        QTest::newRow("verification switched off by the caller") << verifyNone << false;
        QTest::newRow("extra CA file that does not exist") << tlsConfigurationTrusting(QStringLiteral("/nonexistent/ca.pem"))
                                                           << false;
        QTest::newRow("extra CA file with the server's certificate")
            << tlsConfigurationTrusting(LoopbackContentServer::certificatePath()) << true;
        QTest::newRow("the test's own configuration") << LoopbackContentServer::clientTlsConfiguration() << true;
    }
    void verifiesTheServerCertificate()
    {
        QFETCH(QSslConfiguration, tls);
        QFETCH(bool, trusted);
        const RemoteJsonOutcome outcome = fetch(10s, tls);
        QCOMPARE(outcome.object.has_value(), trusted);
        QCOMPARE(outcome.failure, trusted ? RemoteJsonFailure::none : RemoteJsonFailure::network);
        QCOMPARE(m_server->requests().size(), trusted ? 1 : 0); // an untrusted server sees no request
    }

    void keepsTheSystemCasBesideTheExtraFile()
    {
        const QSslConfiguration tls = tlsConfigurationTrusting(LoopbackContentServer::certificatePath());
        const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        QCOMPARE(tls.caCertificates().size(), system.size() + 1);
        QVERIFY(tls.caCertificates().contains(QSslCertificate::fromPath(LoopbackContentServer::certificatePath()).first()));
    }

    void refusesAddressesOtherThanHttps_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("http") << QStringLiteral("http");
        QTest::newRow("ftp") << QStringLiteral("ftp");
    }
    void refusesAddressesOtherThanHttps()
    {
        QFETCH(QString, scheme);
        QUrl target = url();
        target.setScheme(scheme);
        const RemoteJsonOutcome outcome = awaitResult(fetchRemoteJsonOutcome(target, 1s, LoopbackContentServer::clientTlsConfiguration()));
        QCOMPARE(outcome.failure, RemoteJsonFailure::notHttps);
        QCOMPARE(m_server->connectionCount(), 0);
    }

    void givesNothingWhenNobodyListens()
    {
        const QUrl target = url();
        delete m_server;
        m_server = nullptr;
        const std::optional<Json> object = awaitResult(getRemoteJson(target, 2s, LoopbackContentServer::clientTlsConfiguration()));
        QVERIFY(!object.has_value());
    }
};

QTEST_GUILESS_MAIN(TestContentServerGet)
#include "tst_content_server_get.moc"
