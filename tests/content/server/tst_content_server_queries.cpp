// The five content-server queries: their addresses, the checks on inserted values, what the
// loopback server reads from them (decoded filter, page size, sort, fields) and answers, and the
// retry around each GET.
#include "content/server/content_server_client.h"
#include "content/server/content_server_errors.h"
#include "content/server/content_server_records.h"
#include "content/server/remote_json.h"
#include "support/await_future.h"
#include "support/loopback_content_server.h"
#include "support/sample_content.h"

#include <QUrlQuery>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

const QString kFields = QStringLiteral("key,enabled,schemaVersion,contentVersion,minAppVersion,payload,checksum,updated");
const QString kManifestFilter = QStringLiteral("key=\"medical_content_manifest\" && enabled=true");

ContentServerClient clientOf(const QString &baseUrl)
{
    ContentServerClient::Settings settings;
    settings.baseUrl = baseUrl;
    return ContentServerClient(std::move(settings));
}

QString decoded(const QUrl &uri, const QString &name)
{
    return QUrlQuery(uri).queryItemValue(name, QUrl::FullyDecoded);
}

// What a query builder throws: "<type>|<name>|<message>|<value>".
QString thrownBy(const std::function<void()> &build)
{
    try {
        build();
    } catch (const ContentArgumentError &error) {
        return QStringLiteral("argument|%1|%2|%3").arg(error.name(), error.message(), error.value());
    } catch (const ContentFormatError &error) {
        return QStringLiteral("format|") + error.message();
    }
    return QStringLiteral("nothing");
}

QByteArray manifestPayload(const QString &version)
{
    return QStringLiteral(R"({"manifestSchemaVersion":1,"schemaVersion":1,"contentVersion":"%1","chunks":[]})")
        .arg(version)
        .toUtf8();
}

} // namespace

class TestContentServerQueries : public QObject
{
    Q_OBJECT

private:
    LoopbackContentServer *m_server = nullptr;

    ContentServerClient liveClient(std::chrono::milliseconds retryDelay = 20ms, const QString &basePath = QString()) const
    {
        ContentServerClient::Settings settings;
        settings.baseUrl = m_server->origin() + basePath;
        settings.retryDelay = retryDelay;
        settings.requestTimeout = 2s;
        settings.payloadTimeout = 10s;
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

    // ---- addresses ----

    void buildsTheRecordsAddress_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("expected");
        const QString query = QStringLiteral(
            "?perPage=2&filter=key%3D%22medical_content_manifest%22%20%26%26%20enabled%3Dtrue&sort=-updated"
            "&fields=key%2Cenabled%2CschemaVersion%2CcontentVersion%2CminAppVersion%2Cpayload%2Cchecksum%2Cupdated");
        QTest::newRow("origin") << "https://cms.example.org"
                                << "https://cms.example.org/api/collections/content_bundles/records" + query;
        QTest::newRow("origin with a slash") << "https://cms.example.org/"
                                             << "https://cms.example.org/api/collections/content_bundles/records" + query;
        QTest::newRow("blanks, port and a base path with slashes")
            << "  https://cms.example.org:8443/cms//  "
            << "https://cms.example.org:8443/cms/api/collections/content_bundles/records" + query;
        QTest::newRow("two path segments and an empty one") << "https://cms.example.org/a//b/"
                                                            << "https://cms.example.org/a/b/api/collections/content_bundles/records" + query;
    }
    void buildsTheRecordsAddress()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, expected);
        QCOMPARE(clientOf(baseUrl).manifestUri().toString(QUrl::FullyEncoded), expected);
    }

    void refusesUnusableOrigins_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::newRow("http") << "http://cms.example.org";
        QTest::newRow("user") << "https://user@cms.example.org";
        QTest::newRow("user and password") << "https://user:secret@cms.example.org";
        QTest::newRow("query") << "https://cms.example.org/?key=x";
        QTest::newRow("empty query") << "https://cms.example.org/?";
        QTest::newRow("fragment") << "https://cms.example.org/#top";
        QTest::newRow("no scheme") << "cms.example.org";
        QTest::newRow("no host") << "https://";
        QTest::newRow("blank") << "   ";
        QTest::newRow("bad port") << "https://cms.example.org:99999";
    }
    void refusesUnusableOrigins()
    {
        QFETCH(QString, baseUrl);
        const ContentServerClient client = clientOf(baseUrl);
        const QString expected = QStringLiteral("format|PocketBase content URL must be an HTTPS origin or base path.");
        QCOMPARE(thrownBy([&] { client.manifestUri(); }), expected);
        QCOMPARE(thrownBy([&] { client.chunksUri({QStringLiteral("a")}); }), expected);
        QCOMPARE(thrownBy([&] { client.manifestHistoryUri(QStringLiteral("v1")); }), expected);
    }

    void checksInsertedValues_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("expected");
        const ContentServerClient client = clientOf(QStringLiteral("https://cms.example.org"));
        const QString slugError = QStringLiteral("argument|%1|Must match [a-z0-9_]+|%2");
        const QString unsafe = QStringLiteral("format|Unsafe contentVersion for a filter.");

        QTest::newRow("chunk key with an upper-case letter")
            << thrownBy([&] { client.chunksUri({QStringLiteral("medical_content_Drugs")}); })
            << slugError.arg(QStringLiteral("chunkKey"), QStringLiteral("medical_content_Drugs"));
        QTest::newRow("the first bad chunk key is named")
            << thrownBy([&] { client.chunksUri({QStringLiteral("ok"), QStringLiteral("a-b"), QStringLiteral("C")}); })
            << slugError.arg(QStringLiteral("chunkKey"), QStringLiteral("a-b"));
        QTest::newRow("chunk key with a trailing line break")
            << thrownBy([&] { client.chunksUri({QStringLiteral("medical_content\n")}); })
            << slugError.arg(QStringLiteral("chunkKey"), QStringLiteral("medical_content\n"));
        QTest::newRow("chunk key with a quote")
            << thrownBy([&] { client.chunksUri({QStringLiteral("a\" || key!=\"")}); })
            << slugError.arg(QStringLiteral("chunkKey"), QStringLiteral("a\" || key!=\""));
        QTest::newRow("no chunk keys") << thrownBy([&] { client.chunksUri({}); })
                                       << QStringLiteral("argument|chunkKeys|Must not be empty|");
        QTest::newRow("keys are checked before the version")
            << thrownBy([&] { client.chunksUriForVersion({QStringLiteral("Bad")}, QStringLiteral("1 0")); })
            << slugError.arg(QStringLiteral("chunkKey"), QStringLiteral("Bad"));
        QTest::newRow("version with a blank")
            << thrownBy([&] { client.chunksUriForVersion({QStringLiteral("a")}, QStringLiteral("2025 06")); }) << unsafe;
        QTest::newRow("version with a quote")
            << thrownBy([&] { client.chunksUriForVersion({QStringLiteral("a")}, QStringLiteral("v1\"")); }) << unsafe;
        QTest::newRow("version of 65 characters")
            << thrownBy([&] { client.chunksUriForVersion({QStringLiteral("a")}, QString(65, QLatin1Char('v'))); }) << unsafe;
        QTest::newRow("empty version")
            << thrownBy([&] { client.chunksUriForVersion({QStringLiteral("a")}, QString()); }) << unsafe;
        QTest::newRow("version of 64 characters")
            << thrownBy([&] { client.chunksUriForVersion({QStringLiteral("a")}, QString(64, QLatin1Char('v'))); })
            << QStringLiteral("nothing");

        ContentServerClient::Settings settings;
        settings.baseUrl = QStringLiteral("https://cms.example.org");
        settings.collection = QStringLiteral("Content-Bundles");
        settings.manifestKey = QStringLiteral("Manifest");
        settings.contentKey = QStringLiteral("medical content");
        const ContentServerClient misconfigured(settings);
        QTest::newRow("collection") << thrownBy([&] { misconfigured.chunksUri({QStringLiteral("a")}); })
                                    << slugError.arg(QStringLiteral("collection"), QStringLiteral("Content-Bundles"));
        QTest::newRow("manifest key") << thrownBy([&] { misconfigured.manifestUri(); })
                                      << slugError.arg(QStringLiteral("manifestKey"), QStringLiteral("Manifest"));
        QTest::newRow("manifest key in the history query") << thrownBy([&] { misconfigured.manifestHistoryUri(QStringLiteral("v1")); })
                                                           << slugError.arg(QStringLiteral("manifestKey"), QStringLiteral("Manifest"));
        QTest::newRow("content key") << thrownBy([&] { misconfigured.legacyContentUri(); })
                                     << slugError.arg(QStringLiteral("contentKey"), QStringLiteral("medical content"));
    }
    void checksInsertedValues()
    {
        QFETCH(QString, thrown);
        QFETCH(QString, expected);
        QCOMPARE(thrown, expected);
    }

    void tellsSafeFilterValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("safe");
        QTest::newRow("version") << "2025.06.01-r2_b" << true;
        QTest::newRow("one character") << "v" << true;
        QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << true;
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank inside") << "1 0" << false;
        QTest::newRow("quote") << "v\"" << false;
        QTest::newRow("parenthesis") << "v)" << false;
        QTest::newRow("letter with a diacritic") << "sürüm" << false;
        QTest::newRow("trailing line break") << "v1\n" << false;
        QTest::newRow("line break inside") << "v1\nv2" << false;
    }
    void tellsSafeFilterValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, safe);
        QCOMPARE(isSafeFilterValue(value), safe);
    }

    // ---- the queries as the server reads them ----

    void sendsEachQueryAsTheServerReadsIt_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("carriesPayload");

        QTest::newRow("manifest") << "manifest" << QStringList() << "" << kManifestFilter << 2 << false;
        QTest::newRow("legacy bundle") << "legacy" << QStringList() << ""
                                       << "key=\"medical_content\" && enabled=true" << 2 << true;
        QTest::newRow("three chunks")
            << "chunks" << QStringList{"medical_content_core", "medical_content_drugs", "medical_content_flowcharts"} << ""
            << "(key=\"medical_content_core\" || key=\"medical_content_drugs\" || key=\"medical_content_flowcharts\") && enabled=true"
            << 6 << true;
        QTest::newRow("market index") << "chunks" << QStringList{"medical_content_market_index"} << ""
                                      << "(key=\"medical_content_market_index\") && enabled=true" << 2 << false;
        QTest::newRow("chunks of a version")
            << "chunksForVersion" << QStringList{"medical_content_core", "medical_content_drugs"} << "2025.06.01-r2"
            << "(key=\"medical_content_core\" || key=\"medical_content_drugs\") && contentVersion=\"2025.06.01-r2\"" << 4 << true;
        QTest::newRow("history without the rejected version")
            << "history" << QStringList() << "v8" << "key=\"medical_content_manifest\" && contentVersion!=\"v8\"" << 6 << false;
        QTest::newRow("history, rejected version with a blank")
            << "history" << QStringList() << "2025 06" << "key=\"medical_content_manifest\"" << 6 << false;
        QTest::newRow("history, rejected version of 65 characters")
            << "history" << QStringList() << QString(65, QLatin1Char('v')) << "key=\"medical_content_manifest\"" << 6 << false;
    }
    void sendsEachQueryAsTheServerReadsIt()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, keys);
        QFETCH(QString, version);
        QFETCH(QString, filter);
        QFETCH(int, perPage);
        QFETCH(bool, carriesPayload);

        const ContentServerClient client = liveClient();
        QUrl uri;
        if (query == QLatin1String("manifest"))
            uri = client.manifestUri();
        else if (query == QLatin1String("legacy"))
            uri = client.legacyContentUri();
        else if (query == QLatin1String("chunks"))
            uri = client.chunksUri(keys);
        else if (query == QLatin1String("chunksForVersion"))
            uri = client.chunksUriForVersion(keys, version);
        else
            uri = client.manifestHistoryUri(version);
        QCOMPARE(decoded(uri, QStringLiteral("filter")), filter);

        const std::optional<Json> response = awaitResult(client.fetchWithRetry(uri, carriesPayload));
        QVERIFY(response.has_value());
        QCOMPARE(m_server->requests().size(), 1);
        const LoggedRequest &request = m_server->requests().first();
        QCOMPARE(request.status, 200); // the server's strict parser took the filter
        QCOMPARE(request.path, QStringLiteral("/api/collections/content_bundles/records"));
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.perPage, std::optional<int>(perPage));
        QCOMPARE(request.sort, QStringLiteral("-updated"));
        QCOMPARE(request.fields, kFields);
        QCOMPARE(request.query.size(), 4);
        QCOMPARE(request.query.at(0).first, QStringLiteral("perPage"));
        QCOMPARE(request.query.at(1).first, QStringLiteral("filter"));
        QCOMPARE(request.query.at(2).first, QStringLiteral("sort"));
        QCOMPARE(request.query.at(3).first, QStringLiteral("fields"));
        QVERIFY(request.parsedFilter.has_value());
    }

    // The loopback server answers only the shapes above, as the tests rely on it to catch any
    // other form.
    void loopbackServerRefusesOtherShapes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        const QString enabled = QStringLiteral("key%3D%22a%22%20%26%26%20enabled%3Dtrue");
        QTest::newRow("the shape the client sends") << "filter=" + enabled + "&sort=-updated&perPage=2" << 200;
        QTest::newRow("blanks missing") << "filter=key%3D%22a%22%26%26enabled%3Dtrue" << 400;
        QTest::newRow("keys not in parentheses") << "filter=key%3D%22a%22%20%7C%7C%20key%3D%22b%22%20%26%26%20enabled%3Dtrue" << 400;
        QTest::newRow("one key compared to a version") << "filter=key%3D%22a%22%20%26%26%20contentVersion%3D%22v%22" << 400;
        QTest::newRow("keys excluding a version") << "filter=(key%3D%22a%22)%20%26%26%20contentVersion!%3D%22v%22" << 400;
        QTest::newRow("unquoted value") << "filter=key%3Da%20%26%26%20enabled%3Dtrue" << 400;
        QTest::newRow("value with a blank") << "filter=key%3D%22a%20b%22" << 400;
        QTest::newRow("enabled=false") << "filter=key%3D%22a%22%20%26%26%20enabled%3Dfalse" << 400;
        QTest::newRow("three terms") << "filter=key%3D%22a%22%20%26%26%20enabled%3Dtrue%20%26%26%20enabled%3Dtrue" << 400;
        QTest::newRow("other sort") << "filter=" + enabled + "&sort=updated" << 400;
        QTest::newRow("unknown field") << "fields=key,secret" << 400;
        QTest::newRow("unknown parameter") << "filter=" + enabled + "&expand=x" << 400;
        QTest::newRow("parameter twice") << "filter=" + enabled + "&filter=" + enabled << 400;
        QTest::newRow("page size not a number") << "perPage=two" << 400;
        QTest::newRow("broken escape") << "filter=key%3D%2" << 400;
    }
    void loopbackServerRefusesOtherShapes()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        const QUrl uri(m_server->origin() + QStringLiteral("/api/collections/content_bundles/records?") + query);
        const RemoteJsonOutcome outcome =
            awaitResult(fetchRemoteJsonOutcome(uri, 5s, LoopbackContentServer::clientTlsConfiguration()));
        QCOMPARE(outcome.status, status);
        QCOMPARE(m_server->requests().first().status, status);
    }

    void reachesTheServerBelowABasePath()
    {
        m_server->setBasePath(QStringLiteral("/cms"));
        m_server->publish(QStringLiteral("medical_content_manifest"), manifestPayload(QStringLiteral("v1")));
        const ContentServerClient client = liveClient(20ms, QStringLiteral("/cms//"));
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(response.has_value());
        QCOMPARE(m_server->requests().first().path, QStringLiteral("/cms/api/collections/content_bundles/records"));
        QCOMPARE(extractRecordPayloadsByKey(*response).keys(), QStringList{QStringLiteral("medical_content_manifest")});
    }

    // Two records per key fit a page, so a second enabled record reaches the reader, which
    // refuses it; a disabled one is never asked for.
    void letsASecondEnabledRecordReachTheReader()
    {
        const QString key = QStringLiteral("medical_content_manifest");
        m_server->publish(key, manifestPayload(QStringLiteral("v1")));
        m_server->publish(key, manifestPayload(QStringLiteral("v2")), RecordOptions::of(QString(), false));
        const ContentServerClient client = liveClient();

        std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(response.has_value());
        const RecordPayloads payloads = extractRecordPayloadsByKey(*response);
        QCOMPARE(payloads.payload(key)->at("contentVersion"), "v1");

        m_server->publish(key, manifestPayload(QStringLiteral("v3")));
        response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(response.has_value());
        QCOMPARE(response->at("items").size(), 2u);
        QCOMPARE(response->at("items").at(0).at("payload").at("contentVersion"), "v3"); // newest first
        try {
            extractRecordPayloadsByKey(*response);
            QFAIL("a duplicate enabled record was accepted");
        } catch (const ContentFormatError &error) {
            QCOMPARE(error.message(), QStringLiteral("Duplicate enabled content record for \"medical_content_manifest\"."));
        }
    }

    // The history lists manifests enabled or not, newest first, six at most, without the
    // rejected version.
    void readsThePublishedHistory()
    {
        const QString key = QStringLiteral("medical_content_manifest");
        for (int v = 1; v <= 9; ++v) {
            const QString version = QStringLiteral("v%1").arg(v);
            m_server->publish(key, manifestPayload(version), RecordOptions::of(version, v % 2 == 0));
        }
        m_server->publish(QStringLiteral("medical_content_core"), "{}", RecordOptions::of(QStringLiteral("v9")));
        const ContentServerClient client = liveClient();
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestHistoryUri(QStringLiteral("v8"))));
        QVERIFY(response.has_value());
        QStringList versions;
        for (const PublishedRecord &record : extractRecordsInOrder(*response, key))
            versions << record.contentVersion.value_or(QStringLiteral("-"));
        QCOMPARE(versions, (QStringList{"v9", "v7", "v6", "v5", "v4", "v3"}));
        QCOMPARE(response->at("totalItems").get<int>(), 8);
    }

    void readsChunksOfOneVersionEnabledOrNot()
    {
        m_server->publish(QStringLiteral("core"), R"({"n":1})", RecordOptions::of(QStringLiteral("v1")));
        m_server->publish(QStringLiteral("core"), R"({"n":2})", RecordOptions::of(QStringLiteral("v2"), false));
        m_server->publish(QStringLiteral("drugs"), R"({"n":3})", RecordOptions::of(QStringLiteral("v2"), false));
        m_server->publish(QStringLiteral("other"), R"({"n":4})", RecordOptions::of(QStringLiteral("v2")));
        const ContentServerClient client = liveClient();
        const std::optional<Json> response = awaitResult(
            client.fetchWithRetry(client.chunksUriForVersion({QStringLiteral("core"), QStringLiteral("drugs")}, QStringLiteral("v2")), true));
        QVERIFY(response.has_value());
        const RecordPayloads payloads = extractRecordPayloadsByKey(*response);
        QCOMPARE(payloads.keys(), (QStringList{"drugs", "core"}));
        QCOMPARE(payloads.payload(QStringLiteral("core"))->at("n"), 2);
    }

    // The content that scripts/content-server.sh serves: its manifest and the chunks it lists.
    void servesTheSampleContent()
    {
        publishSampleContent(*m_server);
        const ContentServerClient client = liveClient();
        const std::optional<Json> manifestAnswer = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(manifestAnswer.has_value());
        const RecordPayloads manifests = extractRecordPayloadsByKey(*manifestAnswer);
        const Json *manifest = manifests.payload(QStringLiteral("medical_content_manifest"));
        QVERIFY(manifest);
        QStringList keys;
        QHash<QString, qint64> hints;
        for (const Json &chunk : manifest->at("chunks")) {
            keys << QString::fromStdString(chunk.at("key").get<std::string>());
            hints.insert(keys.last(), chunk.at("bytes").get<qint64>());
        }
        QVERIFY(!keys.isEmpty());
        const std::optional<Json> chunks = awaitResult(client.fetchChunkRecords(keys, hints));
        QVERIFY(chunks.has_value());
        const RecordPayloads payloads = extractRecordPayloadsByKey(*chunks);
        QStringList received = payloads.keys(); // newest first
        received.sort();
        keys.sort();
        QCOMPARE(received, keys);
        for (const QString &key : keys)
            QCOMPARE(payloads.payload(key)->at("contentVersion"), manifest->at("contentVersion"));
    }

    // ---- the retry ----

    void retriesOnceAfterThePause()
    {
        m_server->enqueue(ScriptedReply::withStatus(500));
        const ContentServerClient client = liveClient(1500ms);
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(response.has_value());
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_server->requests().at(0).status, 500);
        QVERIFY(m_server->requests().at(1).receivedAtMs - m_server->requests().at(0).receivedAtMs >= 1500);
    }

    void retriesAfterATimeOut()
    {
        m_server->enqueue(ScriptedReply::stall(ScriptedReply::Action::stallBeforeHead));
        ContentServerClient::Settings settings = liveClient(1500ms).settings();
        settings.requestTimeout = 200ms;
        const ContentServerClient client(settings);
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(response.has_value());
        QCOMPARE(m_server->requests().size(), 2);
        QVERIFY(m_server->requests().at(1).receivedAtMs - m_server->requests().at(0).receivedAtMs >= 1700);
    }

    void givesNothingAfterTheLastAttempt_data()
    {
        QTest::addColumn<int>("maxAttempts");
        QTest::newRow("two attempts") << 2;
        QTest::newRow("three attempts") << 3;
    }
    void givesNothingAfterTheLastAttempt()
    {
        QFETCH(int, maxAttempts);
        for (int i = 0; i < 5; ++i)
            m_server->enqueue(ScriptedReply::withStatus(500));
        ContentServerClient::Settings settings = liveClient().settings();
        settings.maxAttempts = maxAttempts;
        const ContentServerClient client(settings);
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(!response.has_value());
        QTest::qWait(150); // several retry delays: no further attempt comes
        QCOMPARE(m_server->requests().size(), maxAttempts);
    }

    void usesThePayloadTimeOutForPayloads_data()
    {
        QTest::addColumn<bool>("carriesPayload");
        QTest::addColumn<int>("requests");
        QTest::newRow("payload: one slow answer is waited for") << true << 1;
        QTest::newRow("no payload: the slow answer times out") << false << 2;
    }
    void usesThePayloadTimeOutForPayloads()
    {
        QFETCH(bool, carriesPayload);
        QFETCH(int, requests);
        ScriptedReply slow;
        slow.headDelayMs = 500;
        m_server->enqueue(slow);
        ContentServerClient::Settings settings = liveClient().settings();
        settings.requestTimeout = 200ms;
        settings.payloadTimeout = 5s;
        const ContentServerClient client(settings);
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri(), carriesPayload));
        QVERIFY(response.has_value());
        QCOMPARE(m_server->requests().size(), requests);
    }

    // A GET function that throws or fails its future counts as a failed attempt.
    void countsAFailingGetAsAFailedAttempt()
    {
        int calls = 0;
        ContentServerClient::Settings settings = liveClient().settings();
        settings.fetchJson = [&calls](const QUrl &, std::chrono::milliseconds) -> QFuture<std::optional<Json>> {
            if (++calls == 1)
                throw std::runtime_error("no client");
            return QtFuture::makeExceptionalFuture<std::optional<Json>>(std::make_exception_ptr(std::runtime_error("lost")));
        };
        const ContentServerClient client(settings);
        const std::optional<Json> response = awaitResult(client.fetchWithRetry(client.manifestUri()));
        QVERIFY(!response.has_value());
        QCOMPARE(calls, 2);
    }
};

QTEST_GUILESS_MAIN(TestContentServerQueries)
#include "tst_content_server_queries.moc"
