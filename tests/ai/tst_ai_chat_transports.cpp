/*
 * Sends one fixed question through the direct and the proxy transport to loopback servers, then
 * compares the result or failure code with the requests that the servers recorded. A typical test
 * queues replies, builds a transport with one of the fixture's factories, waits for the future and
 * counts the posts. Waits between retries go to a sleeper that records them and returns at once,
 * so no test spends that time. The tests share the two servers, the recorded waits and the log
 * lines, which init() resets before each row. The log handler stays installed for the run, and
 * cleanup() searches what it gathered after each row.
 */
#include "ai/memory_secret_store.h"
#include "ai/models/ai_json.h"
#include "ai/transport/ai_transport_resolver.h"
#include "ai/transport/direct_provider_transport.h"
#include "ai/transport/proxy_chat_transport.h"
#include "ai/wire/ai_chat_exception.h"
#include "base/result_promise.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"
#include "support/await_future.h"
#include "support/loopback_ai_provider.h"

#include <QMutex>
#include <QPromise>
#include <QTemporaryDir>
#include <QtTest>

using namespace clinova;
using clinova::test::AiProviderReply;
using clinova::test::awaitResult;
using clinova::test::LoopbackAiProvider;

namespace {

// A distinctive text: finding it in a target, an error detail or a log line can only mean that the
// key got out of its header.
const QString kKey = QStringLiteral("sk-test-0123456789");
const QString kProxyId = QStringLiteral("abc123def456ghi");
// The length matters. proxyWithoutCredentialOrEndpoint() shows that a secret of five characters
// ends as "not_entitled" before anything is posted, so a much shorter value here could make the
// proxy tests fail without reaching the server.
const QString kProxySecret = QStringLiteral("S3cretS3cretS3cretS3cretS3cretS3cretS3cretS3cret");
// The reply object that both roads parse in the end. The proxy tests send it as the whole body;
// the direct tests pass it through providerBody(), where it becomes the model's text.
const QByteArray kAnswer = "{\"kind\":\"answer\",\"reply\":\"Sourced answer.\",\"outOfScope\":false,\"citations\":[]}";

// Every log line written while a test runs, to check that no secret reaches the log.
QStringList &logLines()
{
    // Built on the first call, so it does not depend on the order in which globals are set up.
    static QStringList lines;
    return lines;
}
// Set by initTestCase() and put back by cleanupTestCase(); null before that, which is why
// collectLog() checks it.
QtMessageHandler previousHandler = nullptr;
void collectLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logLines() << message;
    // Passed on so that messages still reach the test output while they are being collected.
    if (previousHandler)
        previousHandler(type, context, message);
}

// The result includes the surrounding quotes, so callers place it where a whole JSON string
// belongs. The expected bodies are compared byte for byte, so it has to escape exactly as the
// transports do.
QByteArray jsonText(const QString &text)
{
    return aijson::dump(aijson::text(text));
}

// The model's reply text in the body shape of a provider kind.
QByteArray providerBody(AiProviderKind kind, const QByteArray &text)
{
    // The model's text is often JSON itself, so its quotes are escaped once more: {"kind" turns
    // into {\"kind\" inside the outer body. Without this the outer body would not parse.
    const QByteArray quoted = jsonText(QString::fromUtf8(text));
    switch (kind) {
    case AiProviderKind::gemini:
        return "{\"candidates\":[{\"content\":{\"parts\":[{\"text\":" + quoted + "}]}}]}";
    case AiProviderKind::anthropic:
        return "{\"content\":[{\"type\":\"text\",\"text\":" + quoted + "}]}";
    // Covers the OpenAI-compatible kind and OpenRouter, which share the chat completion shape.
    default:
        return "{\"choices\":[{\"message\":{\"role\":\"assistant\",\"content\":" + quoted + "}}]}";
    }
}

// Gives the same content on each call, including the fixed creation time. Tests rely on this: they
// send one request() and encode a second one to get the expected body.
AiChatRequest request()
{
    AiChatRequest request;
    request.language = QStringLiteral("en");
    request.messages = {AiChatMessage{
        .role = AiChatRole::user, .text = QStringLiteral("Dose?"), .createdAt = QDateTime::fromMSecsSinceEpoch(1)}};
    return request;
}

// The code of the failure a future ended with ("ok" when it gave a result).
template <typename T>
QString outcome(QFuture<T> future)
{
    // Catch clauses are tried in order, so the general one has to stay last; placed earlier, it
    // would take every type derived from std::exception and the codes would be lost.
    try {
        awaitResult(future, 60000);
        return QStringLiteral("ok");
    } catch (const AiChatException &e) {
        return e.code();
    } catch (const AiPostError &e) {
        // Seen on the proxy road, which lets a posting failure through as it is. The direct road
        // reports the same failures as a chat exception with the code "network" or "timeout".
        return QStringLiteral("post error %1").arg(int(e.kind()));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// A running future that ends without a result: "cancelled", "empty" (finished without one) or
// "dropped" (its promise goes away unfinished).
template <typename T>
QFuture<T> endedWithoutResult(const QString &how)
{
    // The promise is local, so it is destroyed on return. QPromise's destructor cancels and
    // finishes a started future that was not finished, which is how "dropped" comes to its end.
    QPromise<T> promise;
    promise.start();
    QFuture<T> future = promise.future();
    if (how == QLatin1String("cancelled"))
        future.cancel();
    // "cancelled" is finished as well, so its future is both cancelled and finished, while "empty"
    // is finished but not cancelled. For T = void, "empty" would be an ordinary success, so it is
    // of use only for types that carry a value.
    if (how != QLatin1String("dropped"))
        promise.finish();
    return future;
}

template <typename T>
std::optional<QString> detailOf(QFuture<T> future)
{
    // Other exception types leave this function, so a posting error on the proxy road is not
    // turned into a missing detail. A call that succeeds gives nullopt too; where that difference
    // matters, check outcome() first.
    try {
        awaitResult(future, 60000);
    } catch (const AiChatException &e) {
        return e.detail();
    }
    return std::nullopt;
}

} // namespace

// Both roads to a model against loopback fakes: the requests as sent (method, path, headers, exact
// bodies), the statuses, retries, time-outs, redirects, the body cap, and secrets kept out of
// addresses, error details and the log.
class TestAiChatTransports : public QObject
{
    Q_OBJECT
    LoopbackAiProvider m_server;
    LoopbackAiProvider m_plainServer{false}; // plain HTTP, which a provider on 127.0.0.1 may use
    QList<int> m_waits; // the sleeper's waits, in ms

    // Combines the real poster, using the TLS configuration that the loopback server supplies for
    // its clients, with a sleeper that notes the wait and returns a finished future. A retry after
    // 800 ms thus goes out at once, and m_waits still proves which wait was asked for. The sleeper
    // captures this, so it must not run after the fixture is gone. One limit fills both time-out
    // fields.
    AiChatHttp http(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
    {
        return AiChatHttp{defaultChatPoster(LoopbackAiProvider::clientTlsConfiguration()),
                          [this](std::chrono::milliseconds wait) {
                              m_waits << int(wait.count());
                              return QtFuture::makeReadyFuture();
                          },
                          timeout, timeout};
    }
    // The root ends in a slash, yet directCalls() expects a target such as /v1/messages, so these
    // calls also cover joining without a double slash. A caller that gives no model gets the
    // default of the kind, as the details in directStatuses() show.
    DirectProviderTransport direct(AiProviderKind kind = AiProviderKind::openAiCompatible, const QString &model = {},
                                   std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
    {
        return DirectProviderTransport(AiProviderConfig{kind, m_server.origin() + QStringLiteral("/v1/"), model}, kKey,
                                       http(timeout));
    }
    // The id is present whatever the caller asks for; only the secret varies, and nullopt stands
    // for a missing one. The lambda holds its own copy of the secret, so the source can be called
    // after this function has returned.
    static ProxyChatTransport::CredentialSource credentials(std::optional<QString> secret = kProxySecret)
    {
        return [secret] {
            return QtFuture::makeReadyFuture(QPair<std::optional<QString>, std::optional<QString>>(kProxyId, secret));
        };
    }
    // The origin has a path and two trailing slashes: /base// must lead to /base/api/ai/chat, as
    // proxyCall() checks. The address is that of m_server, whichever server a test has chosen.
    ProxyChatTransport proxy(std::optional<QString> secret = kProxySecret,
                             std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
    {
        return ProxyChatTransport(m_server.origin() + QStringLiteral("/base//"), credentials(secret), http(timeout));
    }

private slots:
    // The servers come first, so a failure to listen ends the run before the log handler is
    // replaced.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_plainServer.start());
        previousHandler = qInstallMessageHandler(collectLog);
    }
    // Qt Test runs this before each data row, not only before each function, so request counts and
    // waits start from zero in every row. directStatuses() and directRetries() also call it
    // themselves to separate the rounds inside one test.
    void init()
    {
        m_waits.clear();
        m_server.setHandler({});
        logLines().clear();
        m_server.clearRequests();
        m_plainServer.clearRequests();
    }
    // Runs after each row, including rows that failed, so error paths are searched as well. Only
    // the key and the proxy secret are looked for; the client id is not.
    void cleanup()
    {
        for (const QString &line : logLines()) {
            QVERIFY2(!line.contains(kKey) && !line.contains(kProxySecret), qPrintable(line));
        }
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void directCalls_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("keyHeader");
        QTest::addColumn<QByteArray>("keyValue");
        QTest::addColumn<QByteArray>("body"); // SYSTEM and USER stand for the JSON texts of the prompt and conversation
        QTest::newRow("OpenAI-compatible")
            << int(AiProviderKind::openAiCompatible) << "" << QByteArray("/v1/chat/completions")
            << QByteArray("authorization") << QByteArray("Bearer " + kKey.toUtf8())
            << QByteArray("{\"model\":\"gpt-4o-mini\",\"temperature\":0,\"messages\":[{\"role\":\"system\",\"content\":"
                          "SYSTEM},{\"role\":\"user\",\"content\":USER}]}");
        // The spaces around the model must be gone in the body, which holds vendor/model. This
        // kind is also the one whose body carries the provider object with the data collection and
        // retention settings, placed before the messages because the comparison is exact.
        QTest::newRow("OpenRouter")
            << int(AiProviderKind::openRouter) << " vendor/model " << QByteArray("/v1/chat/completions")
            << QByteArray("authorization") << QByteArray("Bearer " + kKey.toUtf8())
            << QByteArray(
                   "{\"model\":\"vendor/"
                   "model\",\"temperature\":0,\"provider\":{\"data_collection\":\"deny\",\"zdr\":true},\"messages\":[{"
                   "\"role\":\"system\",\"content\":SYSTEM},{\"role\":\"user\",\"content\":USER}]}");
        // The model becomes part of the path here, so its reserved characters have to be
        // percent-encoded: / as %2F, ? as %3F, = as %3D and # as %23. Left as they are,
        // tuned/m?x=1#y would split the path and turn its tail into a query and a fragment.
        QTest::newRow("Gemini, model as one path segment")
            << int(AiProviderKind::gemini) << "tuned/m?x=1#y"
            << QByteArray("/v1/models/tuned%2Fm%3Fx%3D1%23y:generateContent") << QByteArray("x-goog-api-key")
            << kKey.toUtf8()
            << QByteArray(
                   "{\"systemInstruction\":{\"parts\":[{\"text\":SYSTEM}]},\"contents\":[{\"role\":\"user\",\"parts\":["
                   "{\"text\":USER}]}],\"generationConfig\":{\"temperature\":0,\"maxOutputTokens\":4096}}");
        QTest::newRow("Anthropic") << int(AiProviderKind::anthropic) << "" << QByteArray("/v1/messages")
                                   << QByteArray("x-api-key") << kKey.toUtf8()
                                   << QByteArray(
                                          "{\"model\":\"claude-3-5-haiku-latest\",\"max_tokens\":2048,\"temperature\":"
                                          "0,\"system\":SYSTEM,\"messages\":[{\"role\":\"user\",\"content\":USER}]}");
    }
    void directCalls()
    {
        QFETCH(int, kind);
        QFETCH(QString, model);
        QFETCH(QByteArray, body);
        // Models tend to add prose around the object they were asked for. The text sent is "Sure:
        // {...} Done.", and the reply inside the braces must still be found.
        m_server.enqueue(AiProviderReply::json(200, providerBody(AiProviderKind(kind), "Sure: " + kAnswer + " Done.")));
        const AiChatResponse response = awaitResult(direct(AiProviderKind(kind), model).send(request()), 60000);
        QCOMPARE(response.reply, QStringLiteral("Sourced answer."));

        QCOMPARE(m_server.requests().size(), 1);
        const auto &sent = m_server.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        // QTEST takes the expected value from the named column of the current row, so the name has
        // to match the one in the data function.
        QTEST(sent.target, "target");
        // Addresses are commonly written to logs, so the key may travel only in a header, also for
        // Gemini.
        QVERIFY(!sent.target.contains(kKey.toUtf8()));
        QCOMPARE(sent.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QFETCH(QByteArray, keyHeader);
        QTEST(sent.headers.value(keyHeader), "keyValue");
        // The Anthropic API requires a version header, so it is checked for this kind alone.
        if (AiProviderKind(kind) == AiProviderKind::anthropic)
            QCOMPARE(sent.headers.value("anthropic-version"), QByteArray("2023-06-01"));
        // The expected texts come from the same protocol functions that the program uses, so this
        // checks where they are placed and how they are escaped, not their wording. USER is filled
        // in after SYSTEM and each occurrence is replaced, so the system prompt must not contain
        // the upper-case word USER.
        body.replace("SYSTEM", jsonText(aiprotocol::buildSystemPrompt(QStringLiteral("en"))));
        body.replace("USER", jsonText(QString::fromUtf8(aiprotocol::encodeConversation(request()))));
        QCOMPARE(sent.body, body);
    }

    void directStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("detail"); // "" for none
        // The rows are written for the OpenAI-compatible kind; directStatuses() exchanges this
        // name and model for those of the other kinds. Changing the text here without changing it
        // there would leave the prefix unreplaced.
        const QString start = QStringLiteral("OpenAI \u00b7 gpt-4o-mini \u00b7 ");
        QTest::newRow("401") << 401 << QByteArray("{}") << "unauthorized"
                             << "";
        QTest::newRow("403") << 403 << QByteArray("{}") << "unauthorized"
                             << "";
        QTest::newRow("402 with the error object's message")
            << 402 << QByteArray("{\"error\":{\"message\":\"  No credit left.  \"}}") << "no_credit"
            << start + "HTTP 402 \u00b7 No credit left.";
        QTest::newRow("429") << 429 << QByteArray("{}") << "rate_limited"
                             << "";
        QTest::newRow("redirect refused") << 301 << QByteArray() << "provider_error" << start + "HTTP 301";
        // The message in the detail can come from several places: the message of an error object,
        // an error that is a plain string, a message at the top level or, as here, a body that is
        // no JSON. Surrounding blanks are removed in the rows that have them.
        QTest::newRow("plain-text body") << 500 << QByteArray("  upstream exploded \n") << "provider_error"
                                         << start + "HTTP 500 \u00b7 upstream exploded";
        QTest::newRow("error as a string") << 400 << QByteArray("{\"error\":\" bad model \"}") << "provider_error"
                                           << start + "HTTP 400 \u00b7 bad model";
        // The key occurs twice, so masking only the first occurrence would fail this row.
        QTest::newRow("key masked") << 400
                                    << QByteArray("{\"message\":\"Invalid key " + kKey.toUtf8() + " (was "
                                                  + kKey.toUtf8() + ")\"}")
                                    << "provider_error" << start + "HTTP 400 \u00b7 Invalid key *** (was ***)";
        // 300 characters are cut to 240 and an ellipsis is added, so the message part is 241
        // characters long.
        QTest::newRow("long message cut")
            << 418 << QByteArray(300, 'x') << "provider_error"
            << start + "HTTP 418 \u00b7 " + QString(240, QLatin1Char('x')) + QChar(0x2026);
        QTest::newRow("reply without content")
            << 200 << QByteArray("{\"choices\":[{\"message\":{\"content\":null}}]}") << "unparsable_reply"
            << "";
        QTest::newRow("reply not JSON") << 200 << QByteArray("<html>") << "unparsable_reply"
                                        << "";
        // The body is a valid chat completion whose text holds no object, so the failure comes one
        // step later than in the two rows above. For Gemini and Anthropic the outer body already
        // has the wrong shape; the code is the same.
        QTest::newRow("reply of the wrong shape")
            << 200 << providerBody(AiProviderKind::openAiCompatible, "no object here") << "unparsable_reply"
            << "";
    }
    // Every kind maps the statuses alike; the detail names the kind and its model.
    void directStatuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, detail);
        for (auto kind : {AiProviderKind::openAiCompatible, AiProviderKind::gemini, AiProviderKind::anthropic,
                          AiProviderKind::openRouter}) {
            // The kinds run inside one row, where Qt Test does not call init(). Without this call
            // the request count below would grow with each kind.
            init();
            AiProviderReply reply = AiProviderReply::json(status, body);
            // The target is this same server, so a redirect that was followed would show up as a
            // second request in the count below.
            if (status == 301)
                reply.headers.append({"Location", m_server.origin().toUtf8() + "/elsewhere"});
            m_server.enqueue(reply);
            // The transport is a temporary that is destroyed at the end of this statement, while
            // the call may still be running. The future must therefore be able to finish without
            // it.
            auto future = direct(kind).send(request());
            QTEST(outcome(future), "code");
            const QString prefix =
                aiProviderDisplayName(kind) + QStringLiteral(" \u00b7 ") + aiProviderDefaultModel(kind);
            // The same future is read a second time, now for the detail. Rows without a detail
            // expect an empty text, which has no prefix to replace, so they stay empty for each
            // kind.
            QCOMPARE(detailOf(future).value_or(QString()),
                     QString(detail).replace(QStringLiteral("OpenAI \u00b7 gpt-4o-mini"), prefix));
            QCOMPARE(m_server.requests().size(), 1); // no retry, and no redirect followed
            QVERIFY(m_waits.isEmpty());
        }
    }

    void directRetries()
    {
        // Two busy answers and then a good one: post, wait 800 ms, post, wait 3000 ms, post. That
        // makes three requests and two waits.
        for (int status : {503, 503})
            m_server.enqueue(AiProviderReply::json(status, "{}"));
        m_server.enqueue(AiProviderReply::json(200, providerBody(AiProviderKind::openAiCompatible, kAnswer)));
        QCOMPARE(awaitResult(direct().send(request()), 60000).reply, QStringLiteral("Sourced answer."));
        QCOMPARE(m_waits, (QList<int>{800, 3000}));
        QCOMPARE(m_server.requests().size(), 3);

        init();
        // 502 and 504 count as busy just like 503. The third answer ends the call without another
        // wait, so m_waits still has two entries, and the detail names the last status, 504, not
        // the first.
        for (int status : {503, 502, 504})
            m_server.enqueue(AiProviderReply::json(status, "{\"error\":{\"message\":\"Overloaded\"}}"));
        auto future = direct().send(request());
        QCOMPARE(outcome(future), QStringLiteral("provider_busy"));
        QCOMPARE(*detailOf(future), QStringLiteral("OpenAI \u00b7 gpt-4o-mini \u00b7 HTTP 504 \u00b7 Overloaded"));
        QCOMPARE(m_server.requests().size(), 3);
        QCOMPARE(m_waits, (QList<int>{800, 3000}));
    }

    void directFailuresWithoutAnswer_data()
    {
        // 0 head, 1 body, 2 declared too large, 3 read too large, 4 dropped in the body, 5 the
        // same after status 200
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("code");
        QTest::newRow("no head in time") << 0 << "timeout";
        QTest::newRow("body not read in time") << 1 << "timeout";
        QTest::newRow("declared body over 8 MiB") << 2 << "provider_error";
        QTest::newRow("body over 8 MiB") << 3 << "provider_error";
        // A cut body is no answer, whatever its status says.
        QTest::newRow("connection dropped in a 503 body") << 4 << "network";
        QTest::newRow("connection dropped in a 200 body") << 5 << "network";
    }
    void directFailuresWithoutAnswer()
    {
        QFETCH(int, phase);
        // A 503 that arrives whole is retried, as directRetries() shows. Starting from that status
        // makes the count below meaningful: the posting itself fails here, so a single request
        // must remain.
        AiProviderReply reply = AiProviderReply::json(503, providerBody(AiProviderKind::openAiCompatible, kAnswer));
        if (phase == 0)
            reply.stallBeforeHead = true;
        else if (phase == 1)
            reply.stallAfterBodyBytes = 5;
        else if (phase == 2) {
            // One byte over the cap is declared and none is sent, so the refusal has to come from
            // the declared length alone. Code that waited for the body would run into the time
            // limit and report "timeout" instead of "provider_error".
            reply.declaredLength = kAiMaxBodyBytes + 1;
            reply.stallAfterBodyBytes = 0;
        } else if (phase == 3) {
            // Here the oversized body is really sent, again one byte over, which tests the edge of
            // the cap.
            reply.body = QByteArray(kAiMaxBodyBytes + 1, ' ');
        } else {
            reply.status = phase == 5 ? 200 : 503;
            // Five bytes are sent first, so the head and its status have gone out before the
            // connection ends. That separates this case from a drop before any answer, which
            // droppedConnection() covers.
            reply.dropAfterBodyBytes = 5;
        }
        m_server.enqueue(reply);
        // The short limit lets the two stalling phases end after about 400 ms instead of the
        // default 10 seconds.
        auto future = direct(AiProviderKind::openAiCompatible, {}, std::chrono::milliseconds(400)).send(request());
        QTEST(outcome(future), "code");
        QCOMPARE(m_server.requests().size(), 1); // a posting failure is never retried
        if (phase == 2 || phase == 3)
            QVERIFY(detailOf(future)->contains(QLatin1String("8 MiB")));
    }

    void directRefusesBeforePosting()
    {
        // A key made only of spaces counts as missing.
        const DirectProviderTransport blankKey(AiProviderConfig{}, QStringLiteral("   "), http());
        QCOMPARE(outcome(DirectProviderTransport(blankKey).send(request())), QStringLiteral("missing_key"));
        // Plain HTTP is refused for a public host, while the loopback address is allowed, as the
        // plain-HTTP rows of droppedConnection() show. The same bad root gives two results: send()
        // fails with a code, and expandQuery() returns no terms, since a chat can go on without
        // them.
        DirectProviderTransport plainHttp(
            AiProviderConfig{AiProviderKind::openAiCompatible, QStringLiteral("http://example.org/v1"), {}}, kKey,
            http());
        QCOMPARE(outcome(plainHttp.send(request())), QStringLiteral("bad_base_url"));
        QVERIFY(awaitResult(plainHttp.expandQuery(QStringLiteral("en"), QStringLiteral("q"))).isEmpty());
        QCOMPARE(m_server.requests().size(), 0);
    }

    void replyTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text"); // "unparsable" for the failure
        const int gemini = int(AiProviderKind::gemini);
        // The text is split inside a word: {"re and ply":1} are joined without a separator to
        // {"reply":1}. The part between them has no text and is skipped, not treated as an error.
        QTest::newRow("Gemini parts joined") << gemini
                                             << QByteArray("{\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"{"
                                                           "\\\"re\"},{\"x\":1},{\"text\":\"ply\\\":1}\"}]}}]}")
                                             << "{\"reply\":1}";
        // Skipping parts has a limit: when none of them has a text, the reply is a failure and not
        // an empty string.
        QTest::newRow("Gemini without a text part")
            << gemini << QByteArray("{\"candidates\":[{\"content\":{\"parts\":[{\"x\":1}]}}]}") << "unparsable";
        QTest::newRow("Gemini without candidates") << gemini << QByteArray("{\"candidates\":[]}") << "unparsable";
        QTest::newRow("Anthropic parts joined")
            << int(AiProviderKind::anthropic) << QByteArray("{\"content\":[{\"text\":\"a\"},{\"text\":\"b\"}]}")
            << "ab";
        // An empty string is still a text and is returned as it is; the null content in the next
        // row is a failure.
        QTest::newRow("empty chat completion")
            << int(AiProviderKind::openRouter) << QByteArray("{\"choices\":[{\"message\":{\"content\":\"\"}}]}") << "";
        QTest::newRow("chat completion content null")
            << int(AiProviderKind::openAiCompatible) << QByteArray("{\"choices\":[{\"message\":{\"content\":null}}]}")
            << "unparsable";
        QTest::newRow("a list") << int(AiProviderKind::openAiCompatible) << QByteArray("[]") << "unparsable";
    }
    void replyTexts()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        // Only the parsing is under test, so no root is needed and nothing is posted.
        const DirectProviderTransport transport(AiProviderConfig{AiProviderKind(kind), {}, {}}, kKey, http());
        QString text;
        try {
            text = transport.extractText(body);
        } catch (const AiChatException &e) {
            QCOMPARE(e.code(), QStringLiteral("unparsable_reply"));
            text = QStringLiteral("unparsable");
        }
        QTEST(text, "text");
    }

    void directExpansion()
    {
        // The terms are trimmed on the way in: " ACS " must come back as "ACS".
        m_server.enqueue(AiProviderReply::json(
            200, providerBody(AiProviderKind::anthropic, "{\"terms\":[\"chest pain\",\" ACS \"]}")));
        QCOMPARE(
            awaitResult(
                direct(AiProviderKind::anthropic).expandQuery(QStringLiteral("de"), QStringLiteral(" Brustschmerz "))),
            (QStringList{"chest pain", "ACS"}));
        // The question, by contrast, goes out as it was typed, with its spaces. The body has the
        // chat shape of this kind, with the expansion prompt in place of the chat prompt.
        const auto &sent = m_server.requests().first();
        QCOMPARE(sent.body,
                 "{\"model\":\"claude-3-5-haiku-latest\",\"max_tokens\":2048,\"temperature\":0,\"system\":"
                     + jsonText(aiprotocol::buildExpansionPrompt(QStringLiteral("de")))
                     + ",\"messages\":[{\"role\":\"user\",\"content\":\" Brustschmerz \"}]}");
        // An expansion fails quietly: a busy provider gives an empty list. The count of two below
        // is the successful call before plus this one.
        m_server.enqueue(AiProviderReply::json(503, "{}"));
        QVERIFY(awaitResult(direct().expandQuery(QStringLiteral("en"), QStringLiteral("q"))).isEmpty());
        QCOMPARE(m_server.requests().size(), 2); // never retried
        AiProviderReply stalled;
        stalled.stallBeforeHead = true;
        m_server.enqueue(stalled);
        QVERIFY(awaitResult(direct(AiProviderKind::openAiCompatible, {}, std::chrono::milliseconds(300))
                                .expandQuery(QStringLiteral("en"), QStringLiteral("q")))
                    .isEmpty());
    }

    void droppedConnection_data()
    {
        QTest::addColumn<QString>("road"); // direct or proxy
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("expansion");
        QTest::addColumn<bool>("busyFirst"); // a 503 before the drop
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("posts");
        // Built from the enum, so the rows stay right when its values are renumbered.
        const QString network = QStringLiteral("post error %1").arg(int(AiPostError::Kind::network));
        for (const bool tls : {true, false}) {
            const char *scheme = tls ? "HTTPS" : "HTTP";
            QTest::addRow("direct chat, %s", scheme) << "direct" << tls << false << false << "network" << 1;
            QTest::addRow("direct chat, 503 then drop, %s", scheme) << "direct" << tls << false << true << "network" << 2;
            QTest::addRow("direct expansion, %s", scheme) << "direct" << tls << true << false << "no terms" << 1;
        }
        // The proxy rows use HTTPS only, because the proxy endpoint must be https, as
        // endpoints_data() shows.
        QTest::newRow("proxy chat") << "proxy" << true << false << false << network << 1;
        QTest::newRow("proxy chat, 503 then drop") << "proxy" << true << false << true << network << 2;
        QTest::newRow("proxy expansion") << "proxy" << true << true << false << "no terms" << 1;
    }
    // A connection that closes after the request, before any answer, ends the call: the request
    // reached the provider once per attempt (Qt does not send it again on a new connection), and
    // the drop is a network failure that is not retried.
    void droppedConnection()
    {
        QFETCH(QString, road);
        QFETCH(bool, tls);
        QFETCH(bool, expansion);
        QFETCH(bool, busyFirst);
        // proxy() is bound to m_server, so a proxy row has to keep tls true; otherwise the replies
        // would be queued on a server that the call never reaches.
        LoopbackAiProvider &server = tls ? m_server : m_plainServer;
        // Queued first, so the 503 answers the first attempt and the drop hits the retry. That is
        // why these rows expect two posts.
        if (busyFirst)
            server.enqueue(AiProviderReply::json(503, "{}"));
        server.enqueue(AiProviderReply::dropped());
        // Whatever comes after the drop would be answered; it must not come.
        server.setHandler([](const clinova::test::AiProviderRequest &) {
            return AiProviderReply::json(200, providerBody(AiProviderKind::openAiCompatible, kAnswer));
        });
        const std::unique_ptr<AiChatTransport> transport =
            road == QLatin1String("proxy")
                ? std::unique_ptr<AiChatTransport>(new ProxyChatTransport(proxy()))
                : std::unique_ptr<AiChatTransport>(new DirectProviderTransport(
                      AiProviderConfig{AiProviderKind::openAiCompatible, server.origin() + QStringLiteral("/v1"), {}},
                      kKey, http()));
        if (expansion) {
            QVERIFY(awaitResult(transport->expandQuery(QStringLiteral("en"), QStringLiteral("q")), 60000).isEmpty());
            // An expansion gives no failure code, only an empty list, so the fixed text merely
            // confirms that the row expects this.
            QTEST(QStringLiteral("no terms"), "outcome");
        } else {
            QTEST(outcome(transport->send(request())), "outcome");
        }
        // A copy sent behind the caller's back would follow within milliseconds.
        QTest::qWait(300);
        QTEST(int(server.requests().size()), "posts");
        for (const auto &sent : server.requests())
            QCOMPARE(sent.method, QByteArray("POST"));
        // init() resets the handler of m_server only, so the one on the plain server has to be
        // removed here; otherwise it would go on answering in later rows.
        server.setHandler({});
    }

    void proxyCall()
    {
        // The proxy returns the reply object itself, with no provider body around it. In the other
        // direction it gets only the encoded conversation: the system prompt and the model are not
        // part of the request.
        m_server.enqueue(AiProviderReply::json(200, kAnswer));
        QCOMPARE(awaitResult(proxy().send(request()), 60000).reply, QStringLiteral("Sourced answer."));
        const auto &sent = m_server.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.target, QByteArray("/base/api/ai/chat"));
        QCOMPARE(sent.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(sent.headers.value("x-ai-client-id"), kProxyId.toUtf8());
        QCOMPARE(sent.headers.value("x-ai-client-secret"), kProxySecret.toUtf8());
        QCOMPARE(sent.body, aiprotocol::encodeConversation(request()));

        m_server.enqueue(AiProviderReply::json(200, "{\"terms\":[\"a\",\"b\"]}"));
        QCOMPARE(awaitResult(proxy().expandQuery(QStringLiteral("tr"), QStringLiteral("göğüs ağrısı"))),
                 (QStringList{"a", "b"}));
        QCOMPARE(m_server.requests().last().target, QByteArray("/base/api/ai/expand"));
        QCOMPARE(m_server.requests().last().body, QByteArray("{\"lang\":\"tr\",\"question\":\"göğüs ağrısı\"}"));
    }

    void proxyStatuses_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("posts");
        // A 502 is normally retried, as the next row shows. The parse_error in the body makes the
        // difference: the call ends after one post and counts as an unreadable reply, not as a
        // busy provider.
        QTest::newRow("parse_error is not retried")
            << QList<int>{502} << QByteArray("{\"error\":\"parse_error\"}") << "unparsable_reply" << 1;
        QTest::newRow("502 retried, then busy")
            << QList<int>{502, 502, 502} << QByteArray("{\"error\":\"upstream\"}") << "provider_busy" << 3;
        QTest::newRow("a list is no reply") << QList<int>{200} << QByteArray("[1]") << "unparsable_reply" << 1;
        // The same status has another meaning on each road: here 401 and 403 end as
        // "not_entitled", while a direct call reports "unauthorized" about the user's key.
        QTest::newRow("401") << QList<int>{401} << QByteArray("{}") << "not_entitled" << 1;
        QTest::newRow("403") << QList<int>{403} << QByteArray("{}") << "not_entitled" << 1;
        QTest::newRow("402") << QList<int>{402} << QByteArray("{}") << "no_credit" << 1;
        QTest::newRow("404") << QList<int>{404} << QByteArray("{}") << "proxy_unavailable" << 1;
        QTest::newRow("429") << QList<int>{429} << QByteArray("{}") << "rate_limited" << 1;
        QTest::newRow("500") << QList<int>{500} << QByteArray("{}") << "provider_error" << 1;
        QTest::newRow("redirect refused") << QList<int>{307} << QByteArray("{}") << "provider_error" << 1;
    }
    void proxyStatuses()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QByteArray, body);
        // One reply is queued for each post the row expects, so the list has as many entries as
        // the posts column says.
        for (int status : statuses)
            m_server.enqueue(AiProviderReply::json(status, body));
        QTEST(outcome(proxy().send(request())), "code");
        QTEST(int(m_server.requests().size()), "posts");
    }

    void proxySecretNeverShown()
    {
        m_server.enqueue(
            AiProviderReply::json(400, "{\"error\":\"client secret " + kProxySecret.toUtf8() + " refused\"}"));
        const std::optional<QString> detail = detailOf(proxy().send(request()));
        // The detail on this road starts with the status; unlike a direct call it names no
        // provider or model.
        QCOMPARE(*detail, QStringLiteral("HTTP 400 \u00b7 client secret *** refused"));
    }

    void proxyWithoutCredentialOrEndpoint()
    {
        QCOMPARE(outcome(proxy(QStringLiteral("short")).send(request())), QStringLiteral("not_entitled"));
        QVERIFY(awaitResult(proxy(std::nullopt).expandQuery(QStringLiteral("en"), QStringLiteral("q"))).isEmpty());
        const ProxyChatTransport noOrigin(QString(), credentials(), http());
        QCOMPARE(outcome(ProxyChatTransport(noOrigin).send(request())), QStringLiteral("proxy_unavailable"));
        // A credential source may fail by itself. send() passes that exception on unchanged, so
        // its own text comes out of outcome(), while expandQuery() absorbs it and returns no
        // terms.
        const ProxyChatTransport failingSource(
            m_server.origin(),
            [] {
                return QtFuture::makeExceptionalFuture<QPair<std::optional<QString>, std::optional<QString>>>(
                    std::make_exception_ptr(std::runtime_error("vault sealed")));
            },
            http());
        QCOMPARE(outcome(ProxyChatTransport(failingSource).send(request())), QStringLiteral("vault sealed"));
        QVERIFY(awaitResult(ProxyChatTransport(failingSource).expandQuery(QStringLiteral("en"), QStringLiteral("q")))
                    .isEmpty());
        QCOMPARE(m_server.requests().size(), 0);
        // The build has no client credential: the proxy road reports that it is not entitled.
        QCOMPARE(outcome(ProxyChatTransport(m_server.origin(), ProxyChatTransport::buildCredentialSource(), http())
                             .send(request())),
                 QStringLiteral("not_entitled"));
    }

    void proxyTimeoutPassesUnchanged()
    {
        AiProviderReply stalled;
        stalled.stallBeforeHead = true;
        m_server.enqueue(stalled);
        QCOMPARE(outcome(proxy(kProxySecret, std::chrono::milliseconds(300)).send(request())),
                 QStringLiteral("post error %1").arg(int(AiPostError::Kind::timeout)));
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("endpoint"); // "" for none
        QTest::newRow("origin") << "https://ai.example.org"
                                << "/api/ai/chat"
                                << "https://ai.example.org/api/ai/chat";
        // Blanks at both ends and all three trailing slashes are removed, but the origin's own
        // path stays: /proxy is kept in front of /api/ai/chat.
        QTest::newRow("trailing slashes") << " https://ai.example.org/proxy/// "
                                          << "/api/ai/chat"
                                          << "https://ai.example.org/proxy/api/ai/chat";
        // A missing slash is added between origin and path, and the port is kept.
        QTest::newRow("path without slash") << "https://ai.example.org:8443"
                                            << "api/ai/expand"
                                            << "https://ai.example.org:8443/api/ai/expand";
        QTest::newRow("http") << "http://ai.example.org"
                              << "/api/ai/chat"
                              << "";
        QTest::newRow("user information") << "https://u:p@ai.example.org"
                                          << "/api/ai/chat"
                                          << "";
        QTest::newRow("query") << "https://ai.example.org?x=1"
                               << "/api/ai/chat"
                               << "";
        QTest::newRow("fragment") << "https://ai.example.org#x"
                                  << "/api/ai/chat"
                                  << "";
        QTest::newRow("no host") << "https://"
                                 << "/api/ai/chat"
                                 << "";
        QTest::newRow("empty") << ""
                               << "/api/ai/chat"
                               << "";
        QTest::newRow("blank path") << "https://ai.example.org"
                                    << "  "
                                    << "";
    }
    void endpoints()
    {
        QFETCH(QString, origin);
        QFETCH(QString, path);
        const std::optional<QUrl> url = ProxyChatTransport::endpoint(origin, path);
        QTEST(url ? url->toString() : QString(), "endpoint");
    }

    void transportChoice_data()
    {
        QTest::addColumn<QString>("stored"); // the stored configuration, "" for none
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("consented"); // the consented road: a configuration, "" for the proxy
        QTest::addColumn<QString>("outcome"); // "proxy", "direct" or the failure's code
        QTest::addColumn<bool>("keyRead");
        const QString anthropic = QStringLiteral(R"({"kind":"anthropic"})");
        QTest::newRow("no configuration: the proxy, whatever the key") << "" << true << "" << "proxy" << true;
        QTest::newRow("configuration and key: direct") << anthropic << true << anthropic << "direct" << true;
        QTest::newRow("configuration without a key") << anthropic << false << anthropic << "missing_key" << true;
        // The stored configuration is not where the user agreed to send the question: refused
        // before the key is read.
        QTest::newRow("proxy consented, provider stored") << anthropic << true << "" << "consent_changed" << false;
        QTest::newRow("provider consented, none stored") << "" << true << anthropic << "consent_changed" << false;
        QTest::newRow("another provider stored")
            << R"({"kind":"gemini"})" << true << anthropic << "consent_changed" << false;
        // Consent covers the model and the root as well as the kind. The row above changes the
        // kind, this one only the model and the next one only the root; each is enough to refuse.
        QTest::newRow("the same provider with another model")
            << R"({"kind":"anthropic","model":"claude-other"})" << true << anthropic << "consent_changed" << false;
        QTest::newRow("the same provider at another root")
            << R"({"kind":"anthropic","baseUrl":"https://llm.example.org/v1"})" << true << anthropic
            << "consent_changed" << false;
    }
    void transportChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, withKey);
        QFETCH(QString, consented);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        // The configuration lies in a preferences file of its own in a temporary directory, so
        // rows cannot see each other's values. The store has to be opened before storeIfOpen() is
        // used below.
        SharedPreferencesProvider prefs([path] { return std::make_unique<JsonFilePreferencesStore>(path); });
        prefs.openNow();
        if (!stored.isEmpty())
            prefs.storeIfOpen()->setString(QString::fromLatin1(AiKeyStore::kConfigKey), stored);
        clinova::test::MemorySecretStore secrets;
        if (withKey)
            secrets.secrets.insert(QString::fromLatin1(AiKeyStore::kApiKeyName), kKey);
        // The key store gets pointers to the preferences and the secrets. Declared after both, it
        // is destroyed before them.
        AiKeyStore store(&prefs, &secrets);
        // The text must be a valid configuration, since the result is dereferenced without a
        // check.
        const AiConsentedRoad road = consented.isEmpty()
                                         ? AiConsentedRoad::proxy()
                                         : AiConsentedRoad::provider(*AiKeyStore::configFromText(consented));

        QString result;
        try {
            const std::shared_ptr<AiChatTransport> transport =
                awaitResult(resolveAiTransport(&store, AiTransportSettings{http(), m_server.origin(), {}}, road));
            // Both roads come back as the common base type, so the cast is what tells them apart.
            result = dynamic_cast<ProxyChatTransport *>(transport.get())          ? QStringLiteral("proxy")
                     : dynamic_cast<DirectProviderTransport *>(transport.get()) ? QStringLiteral("direct")
                                                                                 : QStringLiteral("other");
        } catch (const AiChatException &e) {
            result = e.code();
        }
        QTEST(result, "outcome");
        // Exactly one read counts as "read": a resolver that fetched the key twice would fail the
        // rows that expect true.
        QTEST(secrets.reads == 1, "keyRead");
        QCOMPARE(m_server.requests().size(), 0);
    }

    void runEndsWhenAStepEndsWithoutAResult_data()
    {
        QTest::addColumn<QString>("post"); // "503", or how it ends without an answer
        QTest::addColumn<QString>("wait"); // how the wait after a 503 ends
        QTest::newRow("post cancelled") << "cancelled" << "";
        QTest::newRow("post's promise dropped") << "dropped" << "";
        QTest::newRow("post finished without an answer") << "empty" << "";
        QTest::newRow("wait cancelled") << "503" << "cancelled";
        QTest::newRow("wait's promise dropped") << "503" << "dropped";
    }
    // A post or a wait that ends without a result (its producer gave up) ends the whole run,
    // cancelled, instead of leaving the turn waiting for ever; nothing is posted again.
    void runEndsWhenAStepEndsWithoutAResult()
    {
        QFETCH(QString, post);
        QFETCH(QString, wait);
        // Shared, because the lambda is copied into the poster and its copy has to count into the
        // same number that is checked at the end.
        auto posts = std::make_shared<int>(0);
        AiChatHttp steps = http();
        steps.poster = [posts, post](const QUrl &, const AiHeaders &, const QByteArray &, std::chrono::milliseconds) {
            ++*posts;
            if (post == QLatin1String("503"))
                return QtFuture::makeReadyFuture(AiHttpResponse{503, {}});
            // The temporary promise is gone as soon as its future has been returned. This covers
            // the project's own ResultPromise, whereas the dropped wait below goes through
            // QPromise.
            if (post == QLatin1String("dropped"))
                return ResultPromise<AiHttpResponse>().future();
            return endedWithoutResult<AiHttpResponse>(post);
        };
        steps.sleeper = [wait](std::chrono::milliseconds) { return endedWithoutResult<void>(wait); };
        const QFuture<AiHttpResponse> run = postWithRetry(steps, QUrl(m_server.origin()), {}, "{}");
        QTRY_VERIFY(run.isFinished());
        // Also holds for the row "post finished without an answer", where the post's own future
        // was finished but not cancelled: the run turns a missing result into a cancellation.
        QVERIFY(run.isCanceled());
        // Leaves time for a late second post, which would otherwise come after the count was
        // checked.
        QTest::qWait(50);
        QCOMPARE(*posts, 1);
    }
};

QTEST_GUILESS_MAIN(TestAiChatTransports)
#include "tst_ai_chat_transports.moc"
