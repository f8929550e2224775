// A first content sync of a generated content set of about 30 MB (split into chunks as the server
// publishes it) from the loopback content server running in a process of its own, against the
// floor of the same run: downloading the same response bytes, their SHA-256 (OpenSSL) and a
// plain nlohmann JSON parse. Prints both times (best of alternating rounds, each sync into an
// empty cache), their ratio (target: at most 1.5), the bytes an up-to-date check moves relative to
// the content (target: under 1 %), and the peak memory of the sync relative to the content size
// (target: at most 3).
//
// Usage: bench_content_sync [megabytes] [chunks]   (default 30 and 8)
#include "content/manifest/content_checksum.h"
#include "content/server/content_server_client.h"
#include "content/sync/content_sync_service.h"
#include "settings/preferences_store.h"
#include "support/bench_content.h"
#include "support/loopback_content_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <malloc.h>
#include <map>
#include <cstdio>
#include <cstdlib>

using namespace clinova;
using namespace clinova::bench;
using Json = nlohmann::ordered_json;

namespace {

struct Chunk
{
    QString key;
    QByteArray json;
    QString checksum;
};

// The generated bundle split into `count` chunks: each item list and each overlay section dealt
// out in turn, so that links run between chunks as in published content.
QList<Chunk> splitIntoChunks(const std::string &text, int count)
{
    const Json bundle = Json::parse(text);
    std::vector<Json> parts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        parts[std::size_t(i)] = Json{{"schemaVersion", 1},
                                     {"contentVersion", bundle["contentVersion"]},
                                     {"generatedAt", bundle["generatedAt"]},
                                     {"items", Json::object()},
                                     {"localizations", Json::object()}};
    }
    // Every item goes to one chunk, and its translations with it.
    std::map<std::string, std::size_t> chunkOf; // "<overlay section>/<id>"
    for (auto kind = bundle["items"].begin(); kind != bundle["items"].end(); ++kind) {
        for (std::size_t i = 0; i < kind.value().size(); ++i) {
            const Json &item = kind.value()[i];
            const std::size_t part = i % std::size_t(count);
            // Checklists and wizards share the overlay section "assistants".
            const std::string section = kind.key() == "checklists" || kind.key() == "wizards" ? "assistants" : kind.key();
            if (item.contains("id") && item["id"].is_string())
                chunkOf[section + "/" + item["id"].get<std::string>()] = part;
            parts[part]["items"][kind.key()].push_back(item);
        }
    }
    for (auto lang = bundle["localizations"].begin(); lang != bundle["localizations"].end(); ++lang) {
        for (auto section = lang.value().begin(); section != lang.value().end(); ++section) {
            if (!section.value().is_object()) {
                parts[0]["localizations"][lang.key()][section.key()] = section.value();
                continue;
            }
            for (auto entry = section.value().begin(); entry != section.value().end(); ++entry) {
                const auto owner = chunkOf.find(section.key() + "/" + entry.key());
                const std::size_t part = owner != chunkOf.end() ? owner->second : 0;
                parts[part]["localizations"][lang.key()][section.key()][entry.key()] = entry.value();
            }
        }
    }
    parts[0]["deletedIds"] = bundle["deletedIds"];
    QList<Chunk> chunks;
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("medical_content_part_%1").arg(i);
        chunks.append(Chunk{key, QByteArray::fromStdString(parts[std::size_t(i)].dump()),
                            chunkContentChecksum(parts[std::size_t(i)])});
    }
    return chunks;
}

Json serverRecord(const QString &key, const QByteArray &payload)
{
    return Json{{"key", key.toStdString()},
                {"enabled", true},
                {"schemaVersion", 1},
                {"contentVersion", "bench-1"},
                {"payload", Json::parse(payload.toStdString())}};
}

// Raw GET of the response bytes, trusting the loopback server's certificate.
QByteArray getBytes(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(test::LoopbackContentServer::clientTlsConfiguration());
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

template<typename T>
T wait(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.takeResult();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double targetMb = argc > 1 ? std::atof(argv[1]) : 30.0;
    const int chunkCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;

    QTemporaryDir tmp;
    QList<Chunk> chunks;
    qint64 contentBytes = 0;
    {
        const std::string text = generateBundle(sizesForMegabytes(targetMb));
        chunks = splitIntoChunks(text, chunkCount);
    }
    Json manifestChunks = Json::array();
    Json records = Json::array();
    for (const Chunk &chunk : chunks) {
        contentBytes += chunk.json.size();
        manifestChunks.push_back({{"key", chunk.key.toStdString()}, {"checksum", chunk.checksum.toStdString()},
                                  {"bytes", chunk.json.size()}});
        records.push_back(serverRecord(chunk.key, chunk.json));
    }
    const Json manifest = {{"manifestSchemaVersion", 1}, {"schemaVersion", 1}, {"contentVersion", "bench-1"},
                           {"generatedAt", "2025-06-01T08:00:00Z"}, {"chunks", manifestChunks}};
    records.push_back(serverRecord(QStringLiteral("medical_content_manifest"), QByteArray::fromStdString(manifest.dump())));
    const QString recordsPath = tmp.filePath(QStringLiteral("records.json"));
    {
        QFile file(recordsPath);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QByteArray::fromStdString(records.dump()));
    }
    records = Json();
    std::printf("content: %.1f MiB of JSON in %d chunks\n", mib(double(contentBytes)), chunkCount);

    // The server in a process of its own, so that its memory is not counted here.
    const int port = 20000 + int(QCoreApplication::applicationPid() % 20000);
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(CLINOVA_CONTENT_SERVER_EXE),
                 {QStringLiteral("--port"), QString::number(port), recordsPath});
    if (!server.waitForReadyRead(60000)) {
        std::fprintf(stderr, "the content server did not start\n");
        return 1;
    }
    server.readAllStandardOutput();
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(port);

    ContentServerClient::Settings settings;
    settings.baseUrl = origin;
    settings.fetchJson = test::LoopbackContentServer::clientFetchJson();
    settings.requestTimeout = std::chrono::seconds(30);
    const ContentServerClient client(settings);
    const ContentSyncService service(client);

    // The requests a first sync makes: the manifest, then the chunk batches.
    QStringList keys;
    QHash<QString, qint64> hints;
    for (const Chunk &chunk : chunks) {
        keys << chunk.key;
        hints.insert(chunk.key, chunk.json.size());
    }
    QList<QUrl> urls{client.manifestUri()};
    for (const QStringList &batch : planChunkBatches(keys, hints, settings.batchLimits))
        urls << client.chunksUri(batch);

    QNetworkAccessManager network;
    auto floorRun = [&] {
        for (const QUrl &url : urls) {
            const QByteArray body = getBytes(network, url);
            (void)sha256Hex(body);
            const nlohmann::json parsed = nlohmann::json::parse(body.constBegin(), body.constEnd());
        }
    };
    int round = 0;
    auto syncRun = [&](bool force) {
        const QString home = tmp.filePath(QStringLiteral("home%1").arg(round++));
        qputenv("XDG_DATA_HOME", home.toUtf8());
        JsonFilePreferencesStore prefs(home + QStringLiteral("/preferences.json"));
        const ContentSyncResult result = wait(service.resolveCatalog(&prefs, ContentCatalog::bundled(), force));
        if (!result.status.hasRemoteContent || result.status.errorCode)
            std::fprintf(stderr, "sync failed: %s\n", qPrintable(result.status.lastError.value_or(QString())));
        return result.catalog.drugs().size();
    };

    // Peak memory of one first sync, on a fresh heap before anything else ran.
    malloc_trim(0);
    const long baselineKb = statusKb("VmRSS");
    resetPeak();
    const qsizetype drugs = syncRun(true);
    const long syncPeakKb = statusKb("VmHWM");
    malloc_trim(0);
    const long floorBaselineKb = statusKb("VmRSS");
    resetPeak();
    floorRun();
    const long floorPeakKb = statusKb("VmHWM");

    constexpr int kRounds = 5;
    double floorSeconds = 1e9;
    double syncSeconds = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        floorSeconds = std::min(floorSeconds, bestSeconds(1, floorRun));
        syncSeconds = std::min(syncSeconds, bestSeconds(1, [&] { syncRun(true); }));
    }

    // An up-to-date check: a sync over a cache that holds this very content.
    const QString home = tmp.filePath(QStringLiteral("uptodate"));
    qputenv("XDG_DATA_HOME", home.toUtf8());
    JsonFilePreferencesStore prefs(home + QStringLiteral("/preferences.json"));
    wait(service.resolveCatalog(&prefs, ContentCatalog::bundled(), true));
    server.readAllStandardOutput();
    const double checkSeconds = bestSeconds(1, [&] { wait(service.resolveCatalog(&prefs, ContentCatalog::bundled(), true)); });
    server.waitForReadyRead(2000);
    const int checkRequests = int(server.readAllStandardOutput().count('\n'));
    const qint64 checkBytes = getBytes(network, client.manifestUri()).size();

    std::printf("drugs in the synced catalogue: %lld\n", static_cast<long long>(drugs));
    std::printf("floor (download + SHA-256 + plain parse): %8.1f ms\n", floorSeconds * 1e3);
    std::printf("first sync into an empty cache:           %8.1f ms\n", syncSeconds * 1e3);
    std::printf("ratio sync / floor:                       %8.2f  (target <= 1.50)\n", syncSeconds / floorSeconds);
    std::printf("up-to-date check: %d request(s), %lld response bytes = %.4f %% of the content  (target < 1 %%), %.1f ms\n",
                checkRequests, static_cast<long long>(checkBytes), 100.0 * double(checkBytes) / double(contentBytes),
                checkSeconds * 1e3);
    std::printf("peak memory of the first sync: %.1f MiB above the process before it = %.2f x content size  (target <= 3.00)\n",
                (syncPeakKb - baselineKb) / 1024.0, (syncPeakKb - baselineKb) * 1024.0 / double(contentBytes));
    std::printf("peak memory of the floor:      %.1f MiB above the process before it = %.2f x content size\n",
                (floorPeakKb - floorBaselineKb) / 1024.0, (floorPeakKb - floorBaselineKb) * 1024.0 / double(contentBytes));

    server.kill();
    server.waitForFinished();
    return 0;
}
