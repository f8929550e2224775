// Missing chunks come in batches that keep every response under the 32 MiB body cap, within the
// server's page size and within an address length budget; one query for all of them would make
// content that grows past 32 MiB impossible to download.
#include "content/server/chunk_batches.h"
#include "content/server/content_server_client.h"
#include "content/server/content_server_errors.h"
#include "content/server/content_server_records.h"
#include "content/server/remote_json.h"
#include "support/await_future.h"
#include "support/loopback_content_server.h"

#include <QUrlQuery>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

using Hints = QHash<QString, qint64>;
// The alias is needed as well as the macro: written out, the comma in QHash<QString, qint64> would
// split the macro argument in two.
Q_DECLARE_METATYPE(Hints)
Q_DECLARE_METATYPE(ChunkBatchLimits)

namespace {

constexpr qint64 MiB = 1024 * 1024;

// Zero padding keeps the keys equally long, which the address length rows depend on: a count of 3
// gives k000, k001, k002. A number wider than the width is not cut.
QStringList numberedKeys(int count, const QString &prefix = QStringLiteral("k"), int width = 3)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QStringLiteral("%1%2").arg(prefix).arg(i, width, 10, QLatin1Char('0'));
    return keys;
}

// Batch sizes, e.g. "8 8 4".
QString sizesOf(const QList<QStringList> &batches)
{
    QStringList sizes;
    for (const QStringList &batch : batches)
        sizes << QString::number(batch.size());
    return sizes.join(QLatin1Char(' '));
}

// The values fill ChunkBatchLimits by position, so the parameters must keep the order of its
// fields. With a small first argument the default for unhinted keys is far above the limit, so
// tests with such keys pass the second argument too.
ChunkBatchLimits limits(qint64 maxBatchBytes, qint64 unhinted = 2 * MiB, int maxKeys = 250, int maxTermBytes = 4000)
{
    return ChunkBatchLimits{maxBatchBytes, unhinted, maxKeys, maxTermBytes};
}

// A bundle payload of about `size` bytes.
QByteArray chunkOfSize(qint64 size, const QString &name)
{
    // The result is the padding plus the JSON around it, so slightly more than the size asked for.
    // The name goes in unescaped and must not hold quotes or backslashes.
    return QStringLiteral(R"({"schemaVersion":1,"contentVersion":"v1","items":{},"note":"%1","pad":")").arg(name).toUtf8()
        + QByteArray(size, 'x') + "\"}";
}

} // namespace

// QTest runs init() and cleanup() around each test function and each table row, so published
// records, scripted replies and the request log never carry over from one to the next.
class TestContentServerBatches : public QObject
{
    Q_OBJECT

private:
    // Owned twice on purpose of lifetime: cleanup() deletes it after each test, which also takes
    // it off this object's child list, so the parent does not delete it again.
    LoopbackContentServer *m_server = nullptr;

    // Reads the server's origin, so the server must be running already. The short retry delay
    // keeps tests with failing replies quick, while the long payload timeout leaves room for the
    // 12 MiB chunks.
    ContentServerClient liveClient(const ChunkBatchLimits &batchLimits = {}) const
    {
        ContentServerClient::Settings settings;
        settings.baseUrl = m_server->origin();
        settings.retryDelay = 20ms;
        settings.payloadTimeout = 60s;
        settings.batchLimits = batchLimits;
        settings.fetchJson = LoopbackContentServer::clientFetchJson();
        return ContentServerClient(std::move(settings));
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

    // Each row gives the expected batch sizes as text. Keys are taken in order and a batch is
    // closed when the next key would break a limit; no key is moved forward to fill a gap.
    void plansBatches_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<Hints>("hints");
        QTest::addColumn<ChunkBatchLimits>("limits");
        QTest::addColumn<QString>("sizes");

        // No keys must give no batches at all; a single empty batch would show up as "0".
        QTest::newRow("no keys") << QStringList() << Hints() << ChunkBatchLimits() << "";
        QTest::newRow("one key") << QStringList{"a"} << Hints() << ChunkBatchLimits() << "1";
        // 4 MiB per request, 2 MiB for a key without a hint: 2 keys a request.
        QTest::newRow("5 keys without hints") << numberedKeys(5) << Hints() << ChunkBatchLimits() << "2 2 1";
        // The limit is inclusive: a and b weigh 60 + 40 = 100 and share a request. Then c and d
        // weigh 60, and e would raise that to 150, so it starts a third.
        QTest::newRow("hints fill a request up to the limit")
            << QStringList{"a", "b", "c", "d", "e"} << Hints{{"a", 60}, {"b", 40}, {"c", 50}, {"d", 10}, {"e", 90}}
            << limits(100) << "2 2 1";
        // A key cannot be split, so b is sent although it weighs 500. It fits neither behind a nor
        // in front of c, which leaves three requests.
        QTest::newRow("a key above the limit goes alone")
            << QStringList{"a", "b", "c"} << Hints{{"a", 10}, {"b", 500}, {"c", 10}} << limits(100) << "1 1 1";
        // 40 + 30 = 70 fits, and c would make 110. If the missing hint counted as zero, the sum
        // would be 80 and all three would share one request.
        QTest::newRow("mixed: a key without a hint weighs the default")
            << QStringList{"a", "b", "c"} << Hints{{"a", 40}, {"c", 40}} << limits(100, 30) << "2 1";
        // The default of 50 replaces -1000, and 50 + 60 = 110 is over the limit. Added as it
        // stands, the negative number would make room for keys that do not fit.
        QTest::newRow("a negative hint counts as none")
            << QStringList{"a", "b"} << Hints{{"a", -1000}, {"b", 60}} << limits(100, 50) << "1 1";
        // Zero is a real hint, unlike a negative one: the three keys weigh nothing and stay
        // together, where the 2 MiB default would send each alone.
        QTest::newRow("zero-size hints")
            << numberedKeys(3) << Hints{{"k000", 0}, {"k001", 0}, {"k002", 0}} << limits(100) << "3";
        // Keys weigh one byte and the address budget is raised to 100000, so that only the key
        // count can close a batch: 600 = 250 + 250 + 100.
        QTest::newRow("page size: two records a key, 500 a page")
            << numberedKeys(600) << Hints() << limits(16 * MiB, 1, 250, 100000) << "250 250 100";
        // key="<60 characters>" encodes to 9 + 60 + 3 = 72 bytes, " || " to 12: 47 keys make
        // 72 + 46 * 84 = 3936 bytes, a 48th would need 4020.
        QTest::newRow("address length budget")
            << numberedKeys(100, QString(58, QLatin1Char('k')), 2) << Hints() << limits(16 * MiB, 1) << "47 47 6";
    }
    void plansBatches()
    {
        QFETCH(QStringList, keys);
        QFETCH(Hints, hints);
        // Hides the limits() helper for the rest of this function.
        QFETCH(ChunkBatchLimits, limits);
        QFETCH(QString, sizes);
        const QList<QStringList> batches = planChunkBatches(keys, hints, limits);
        QCOMPARE(sizesOf(batches), sizes);
        QStringList joined;
        for (const QStringList &batch : batches)
            joined << batch;
        QCOMPARE(joined, keys); // every key once, in order
    }

    // Builds addresses without sending anything. Each key has 40 characters, so by the sums in the
    // table above 62 of them take 52 + 61 * 64 = 3956 bytes, and the 4000 byte budget closes a
    // batch long before 250 keys.
    void keepsTheAddressShortWithDefaultLimits()
    {
        const QStringList keys = numberedKeys(400, QStringLiteral("medical_content_market_products_part_"));
        const ContentServerClient client = liveClient();
        const QList<QStringList> batches = planChunkBatches(keys, {}, ChunkBatchLimits{16 * MiB, 1, 250, 4000});
        QVERIFY(batches.size() > 1);
        for (const QStringList &batch : batches) {
            const QUrl uri = client.chunksUri(batch);
            // The budget covers only the key terms; the 500 bytes on top leave room for the
            // origin, the path and the rest of the query.
            QVERIFY2(uri.toEncoded().size() < 4500, uri.toEncoded().left(80).constData());
            QVERIFY(QUrlQuery(uri).queryItemValue(QStringLiteral("perPage")).toInt() <= 500);
        }
    }

    // The batches as the server reads them, and one joined answer.
    void fetchesChunksInBatches()
    {
        const QStringList keys{"a", "b", "c", "d", "e"};
        for (const QString &key : keys)
            m_server->publish(key, QStringLiteral(R"({"chunk":"%1"})").arg(key).toUtf8());
        const ContentServerClient client = liveClient(limits(100));
        const Hints hints{{"a", 60}, {"b", 40}, {"c", 50}, {"d", 10}, {"e", 90}};

        const std::optional<Json> response = awaitResult(client.fetchChunkRecords(keys, hints));
        QVERIFY(response.has_value());
        const RecordPayloads payloads = extractRecordPayloadsByKey(*response);
        // Order between batches follows the keys asked for, while within a batch b was published
        // after a and so comes first.
        QCOMPARE(payloads.keys(), (QStringList{"b", "a", "d", "c", "e"})); // each batch newest first
        QCOMPARE(payloads.payload(QStringLiteral("d"))->at("chunk"), "d");

        QCOMPARE(m_server->requests().size(), 3);
        // The parentheses make the enabled condition apply to every key; without them && would
        // bind to the last key only.
        QCOMPARE(m_server->requests().at(0).filter, QStringLiteral("(key=\"a\" || key=\"b\") && enabled=true"));
        QCOMPARE(m_server->requests().at(1).filter, QStringLiteral("(key=\"c\" || key=\"d\") && enabled=true"));
        QCOMPARE(m_server->requests().at(2).filter, QStringLiteral("(key=\"e\") && enabled=true"));
        // Two records are asked for per key, so two keys need 4 and the lone last key 2.
        QCOMPARE(m_server->requests().at(0).perPage, std::optional<int>(4));
        QCOMPARE(m_server->requests().at(2).perPage, std::optional<int>(2));
    }

    // With a version given, the filter names that version in place of enabled=true. Key b also has
    // a newer v8 record, so getting 2 rather than 3 shows that the newest record does not win.
    void fetchesChunksOfOneVersionInBatches()
    {
        m_server->publish(QStringLiteral("a"), R"({"n":1})", RecordOptions::of(QStringLiteral("v7"), false));
        m_server->publish(QStringLiteral("b"), R"({"n":2})", RecordOptions::of(QStringLiteral("v7")));
        m_server->publish(QStringLiteral("b"), R"({"n":3})", RecordOptions::of(QStringLiteral("v8")));
        // Two keys without hints weigh 60 + 60 = 120, over the limit of 100, so every key gets a
        // request of its own.
        const ContentServerClient client = liveClient(limits(100, 60));
        const std::optional<Json> response =
            awaitResult(client.fetchChunkRecords({QStringLiteral("a"), QStringLiteral("b")}, {}, QStringLiteral("v7")));
        QVERIFY(response.has_value());
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_server->requests().at(0).filter, QStringLiteral("(key=\"a\") && contentVersion=\"v7\""));
        QCOMPARE(m_server->requests().at(1).filter, QStringLiteral("(key=\"b\") && contentVersion=\"v7\""));
        const RecordPayloads payloads = extractRecordPayloadsByKey(*response);
        QCOMPARE(payloads.payload(QStringLiteral("a"))->at("n"), 1);
        QCOMPARE(payloads.payload(QStringLiteral("b"))->at("n"), 2);
    }

    // A server page smaller than one query's records cuts the answer short; batches within the
    // page size bring every record.
    void staysWithinTheServersPageSize()
    {
        m_server->setMaxPerPage(4);
        const QStringList keys{"a", "b", "c"};
        // Publishing order matters: c goes first and is therefore the oldest. Newest first, the
        // four records of a and b fill the page of 4.
        for (const QString &key : {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")})
            m_server->publish(key, "{}");
        ContentServerClient client = liveClient();
        // Asks for all three keys in one query, past the batching. That wants 6 records, and the
        // server cuts the page to 4.
        std::optional<Json> response = awaitResult(client.fetchWithRetry(client.chunksUri(keys), true));
        QVERIFY(response.has_value());
        QCOMPARE(response->at("perPage").get<int>(), 4);
        QCOMPARE(response->at("items").size(), 4u);
        for (const Json &item : response->at("items"))
            QVERIFY(item.at("key") != "c"); // the duplicates of a and b crowd out c

        // Three keys at 2 MiB are well below 16 MiB, so the limit of 2 keys is what splits them: a
        // and b bring 4 records, c brings 1, together 5.
        client = liveClient(ChunkBatchLimits{16 * MiB, 2 * MiB, 2, 4000});
        m_server->clearLog();
        response = awaitResult(client.fetchChunkRecords(keys));
        QVERIFY(response.has_value());
        QCOMPARE(response->at("items").size(), 5u);
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_server->requests().at(0).perPage, std::optional<int>(4));
    }

    // The joined answer is all or nothing: the first batch arrives, but its records are not
    // returned once the second has failed both attempts.
    void givesNothingWhenABatchFails()
    {
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            m_server->publish(key, "{}");
        // Scripted replies are used up in order, one per request, so the first needs an entry of
        // its own to move the failures to the second batch.
        m_server->enqueue(ScriptedReply());               // first batch: answered
        m_server->enqueue(ScriptedReply::withStatus(500)); // second batch, first attempt
        m_server->enqueue(ScriptedReply::withStatus(500)); // second batch, second attempt
        const ContentServerClient client = liveClient(limits(100, 60));
        const std::optional<Json> response = awaitResult(client.fetchChunkRecords({"a", "b", "c"}));
        QVERIFY(!response.has_value());
        // Leaves time for a stray third batch to reach the server; a count taken at once could
        // miss it.
        QTest::qWait(100);
        QCOMPARE(m_server->requests().size(), 3); // the third batch is never asked for
    }

    // Each batch's answer is handed over on its own as it arrives, before the next request goes
    // out; a batch that brings nothing ends the download there.
    void handsEachBatchOverAsItArrives()
    {
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            m_server->publish(key, QStringLiteral(R"({"chunk":"%1"})").arg(key).toUtf8());
        const ContentServerClient client = liveClient(limits(100, 60));
        struct Handed
        {
            QStringList keys;
            // A running total over the batches, not an index. It equals the batch number here only
            // because each batch holds one key.
            int keysDone;
            qsizetype requestsSoFar;
        };
        QList<Handed> handed;
        auto sink = [&](Json batch, int keysDone) {
            // The request count is read inside the sink, at the moment of handover. A request for
            // the next batch sent earlier would already be included and break the i + 1 check
            // below.
            handed.append(Handed{extractRecordPayloadsByKey(batch).keys(), keysDone, m_server->requests().size()});
            return QtFuture::makeReadyFuture();
        };
        QCOMPARE(awaitResult(client.fetchChunkRecordsEach({"a", "b", "c"}, {}, std::nullopt, sink)), true);
        QCOMPARE(handed.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(handed.at(i).keys, QStringList{QString(QChar(u'a' + i))});
            QCOMPARE(handed.at(i).keysDone, i + 1);
            QCOMPARE(handed.at(i).requestsSoFar, qsizetype(i + 1));
        }

        // The second run uses the same client and sink, so both records must be emptied or the
        // counts of the first run would be added in.
        handed.clear();
        m_server->clearLog();
        m_server->enqueue(ScriptedReply());               // first batch: answered
        m_server->enqueue(ScriptedReply::withStatus(500)); // second batch, first attempt
        m_server->enqueue(ScriptedReply::withStatus(500)); // second batch, second attempt
        QCOMPARE(awaitResult(client.fetchChunkRecordsEach({"a", "b", "c"}, {}, std::nullopt, sink)), false);
        QTest::qWait(100);
        // Unlike the joined fetch, the batch that arrived before the failure has already been
        // handed over and stays so; only the false result tells that the content is incomplete.
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.at(0).keys, QStringList{QStringLiteral("a")});
        QCOMPARE(m_server->requests().size(), 3); // the third batch is never asked for
    }

    // While one answer is taken apart the next request goes out, but its answer is handed over
    // only once the one before it is taken: never more than two answers at a time.
    void takesOneAnswerApartWhileTheNextDownloads()
    {
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            m_server->publish(key, QStringLiteral(R"({"chunk":"%1"})").arg(key).toUtf8());
        const ContentServerClient client = liveClient(limits(100, 60));
        QStringList handed;
        // Stands for slow work on the first answer: its future stays unfinished until finish() is
        // called below.
        QPromise<void> firstTaken;
        firstTaken.start();
        auto sink = [&](Json batch, int) {
            handed << extractRecordPayloadsByKey(batch).keys();
            // The answer has been appended already, so a size of 1 means the first call. Later
            // calls return a finished future and hold nothing up.
            return handed.size() == 1 ? firstTaken.future() : QtFuture::makeReadyFuture();
        };
        QFuture<bool> done = client.fetchChunkRecordsEach({"a", "b", "c"}, {}, std::nullopt, sink);
        QTRY_COMPARE(m_server->requests().size(), qsizetype(2)); // "b" asked for while "a" is taken apart
        // Gives the answer for b time to arrive. It must wait, and c must not be asked for, as
        // long as the first future is open.
        QTest::qWait(100);
        QCOMPARE(handed, QStringList{"a"});
        QCOMPARE(m_server->requests().size(), qsizetype(2));
        firstTaken.finish();
        QCOMPARE(awaitResult(done), true);
        QCOMPARE(handed, (QStringList{"a", "b", "c"}));
        QCOMPARE(m_server->requests().size(), qsizetype(3));
    }

    // Bad arguments are thrown by the call itself, not through the returned future, which is why
    // nothing is awaited. The bad key would fall in the third batch, so a check made per batch
    // would let two requests out first.
    void checksEveryKeyBeforeTheFirstRequest()
    {
        const ContentServerClient client = liveClient(limits(100, 60));
        try {
            client.fetchChunkRecords({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Bad")});
            QFAIL("a bad key was accepted");
        } catch (const ContentArgumentError &error) {
            QCOMPARE(error.name(), QStringLiteral("chunkKey"));
            QCOMPARE(error.value(), QStringLiteral("Bad"));
        }
        try {
            // The version becomes part of the filter text, so one with a space in it is refused as
            // a format error, a different type from that for a bad key.
            client.fetchChunkRecords({QStringLiteral("a")}, {}, QStringLiteral("v 1"));
            QFAIL("an unsafe version was accepted");
        } catch (const ContentFormatError &error) {
            QCOMPARE(error.message(), QStringLiteral("Unsafe contentVersion for a filter."));
        }
        QTest::qWait(50);
        // Counts connections rather than requests, so even one opened without a query would fail
        // the test.
        QCOMPARE(m_server->connectionCount(), 0);
    }

    // Three chunks of 12 MiB: one query answers with more than 32 MiB and is refused; batched by
    // their size hints, they arrive.
    void downloadsContentLargerThanOneResponse()
    {
        const QStringList keys{"core", "drugs", "market"};
        Hints hints;
        for (const QString &key : keys) {
            m_server->publish(key, chunkOfSize(12 * MiB, key));
            // Each hint is above the default 4 MiB per request, so every chunk goes alone.
            // Together they come to 36 MiB, over the 32 MiB cap.
            hints.insert(key, 12 * MiB);
        }
        const ContentServerClient client = liveClient();

        const RemoteJsonOutcome single = awaitResult(
            fetchRemoteJsonOutcome(client.chunksUri(keys), 60s, LoopbackContentServer::clientTlsConfiguration()), 120000);
        QCOMPARE(single.failure, RemoteJsonFailure::declaredTooLarge);

        m_server->clearLog();
        const std::optional<Json> batched = awaitResult(client.fetchChunkRecords(keys, hints), 120000);
        QVERIFY(batched.has_value());
        QCOMPARE(m_server->requests().size(), 3);
        const RecordPayloads payloads = extractRecordPayloadsByKey(*batched);
        // The keys come back in the order asked for because each batch holds one record; in a
        // shared batch the newest would lead.
        QCOMPARE(payloads.keys(), keys);
        // The chunks have the same padding, so the note is what shows that the payload belongs to
        // its key.
        QCOMPARE(payloads.payload(QStringLiteral("market"))->at("note"), "market");
    }
};

QTEST_GUILESS_MAIN(TestContentServerBatches)
#include "tst_content_server_batches.moc"
