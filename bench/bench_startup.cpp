// Time to the first frame of the application window with about 30 MB of cached content against an
// empty cache, in the same run. Each start builds the whole root view (Main.qml) in a fresh app
// scope over its own preferences and data folder, as the application does, and records when the
// window's first frame was presented and when the catalogue reached the screen. Prints each
// side's best and median over the rounds (the sides alternate; one warm-up start of each is
// discarded) and the ratios of the first frames (target: at most 1.1, on the best times as the
// other benchmarks take them; the median shows how noisy the machine was), and how long after its
// first frame the cached content reaches the screen (target: at most 500 ms).
//
// Usage: bench_startup [megabytes] [rounds]   (default 30 and 5; offscreen unless
// QT_QPA_PLATFORM is set, e.g. run under xvfb-run with QT_QPA_PLATFORM=xcb)
#include "app/app_scope.h"
#include "content/cache/content_cache_store.h"
#include "content/provider/content_catalog_notifier.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/json_decode.h"
#include "platform/app_fonts.h"
#include "platform/qml_modules.h"
#include "settings/preferences_store.h"
#include "support/content_fixture.h"
#include "support/event_loop.h"
#include "support/root_view.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstdio>
#include <malloc.h>
#include <cstdlib>
#include <vector>

using namespace clinova;
using Json = nlohmann::ordered_json;

namespace {

using clinova::bench::spinUntil;

struct Start
{
    double firstFrameMs = -1;
    double contentMs = -1;
};

// The fixture's required chunks, then copies of its drug chunk (drug ids renamed, their links still
// pointing at the fixture's items) until the texts reach `megabytes`: chunks of about 1 MB, as a
// content server publishes a large catalogue.
QList<test::ContentFixtureChunk> generatedChunks(int megabytes)
{
    QList<test::ContentFixtureChunk> chunks;
    Json drugs;
    Json localizations;
    qint64 total = 0;
    for (const test::ContentFixtureChunk &chunk : test::contentFixtureChunks()) {
        if (chunk.optional)
            continue;
        chunks.append(chunk);
        total += chunk.json.size();
        if (chunk.key == QLatin1String("medical_content_drugs")) {
            const Json doc = decodeJson(chunk.json);
            drugs = doc["items"]["drugs"];
            localizations = doc["localizations"];
        }
    }
    for (int n = 1; total < qint64(megabytes) * 1000 * 1000; ++n) {
        Json list = Json::array();
        Json texts = Json::object();
        for (const char *lang : {"tr", "en", "de"})
            texts[lang] = {{"drugs", Json::object()}};
        for (int copy = 0; copy < 10; ++copy) {
            for (Json drug : drugs) {
                const std::string id = drug["id"].get<std::string>();
                const std::string newId = id + "_g" + std::to_string(n) + "_" + std::to_string(copy);
                drug["id"] = newId;
                list.push_back(std::move(drug));
                for (const char *lang : {"tr", "en", "de"}) {
                    const Json &source = localizations[lang]["drugs"];
                    if (source.contains(id))
                        texts[lang]["drugs"][newId] = source[id];
                }
            }
        }
        const Json chunk = {{"schemaVersion", 1},
                            {"contentVersion", "bench.1"},
                            {"generatedAt", "2025-06-02T09:30:00Z"},
                            {"items", {{"drugs", list}}},
                            {"localizations", texts}};
        const QByteArray json = QByteArray::fromStdString(chunk.dump());
        chunks.append({QStringLiteral("medical_content_generated_%1").arg(n), json, false});
        total += json.size();
    }
    return chunks;
}

// Commits the chunks as the cached content of the preferences and data folder of `home`.
qint64 writeCache(const QString &home, int megabytes)
{
    qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toUtf8());
    JsonFilePreferencesStore prefs(QDir(home).filePath(QStringLiteral("preferences.json")));
    const ContentCacheStore store(&prefs);
    QHash<QString, QString> checksums;
    QList<ChunkText> texts;
    Json list = Json::array();
    qint64 bytes = 0;
    for (const test::ContentFixtureChunk &chunk : generatedChunks(megabytes)) {
        const QString checksum = chunkContentChecksum(decodeJson(chunk.json));
        checksums.insert(chunk.key, checksum);
        texts.append({chunk.key, chunk.json});
        list.push_back({{"key", chunk.key.toStdString()}, {"checksum", checksum.toStdString()}, {"bytes", chunk.json.size()}});
        bytes += chunk.json.size();
    }
    const Json manifest = {{"manifestSchemaVersion", 1},
                           {"schemaVersion", 1},
                           {"contentVersion", "bench.1"},
                           {"generatedAt", "2025-06-02T09:30:00Z"},
                           {"chunks", list}};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QFuture<bool> done = store.commitChunkSet(now, checksums, texts, QStringLiteral("bench.1"),
                                              QByteArray::fromStdString(manifest.dump()), now);
    if (!spinUntil([&] { return done.isFinished(); }, 120000) || !done.result()) {
        std::fprintf(stderr, "could not write the cache\n");
        std::exit(1);
    }
    prefs.commit();
    return bytes;
}

// One start of the root view over the preferences and data folder of `home`; `cached`: the
// background check that follows the cached start reads the cache once more.
Start startOnce(const QString &home, bool cached)
{
    AppScope *scope = bench::startScope(home); // no server: the cache alone

    Start start;
    QObject round; // receives the frame signal; queued calls die with it
    QElapsedTimer clock;
    clock.start();
    auto *engine = new QQmlApplicationEngine;
    QQuickWindow *window = bench::loadRootView(*engine);
    // The frame's time is taken where the frame is presented (the render thread, or this one);
    // the content load starts on this thread, as the application starts it.
    auto firstFrameNs = std::make_shared<std::atomic<qint64>>(-1);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &round,
        [firstFrameNs, &clock] {
            qint64 unset = -1;
            firstFrameNs->compare_exchange_strong(unset, clock.nsecsElapsed());
        },
        Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, &round, [scope] { scope->startDeferredContentLoad(); },
                     Qt::QueuedConnection);

    ContentCatalogNotifier *catalog = scope->contentCatalogNotifier();
    int statuses = 0;
    QObject::connect(scope->contentSyncStatusProvider(), &ContentSyncStatusProvider::changed, &round,
                     [&statuses] { ++statuses; });
    if (!spinUntil([&] { return *firstFrameNs >= 0 && catalog->gateOpen(); }, 120000)) {
        std::fprintf(stderr, "the start did not finish\n");
        std::exit(1);
    }
    start.contentMs = clock.nsecsElapsed() / 1e6;
    start.firstFrameMs = *firstFrameNs / 1e6;
    // Nothing of this start may run on into the next one: the background check that follows a
    // cached start, and the workers it used.
    spinUntil([&] { return statuses >= (cached ? 2 : 1); }, 120000);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    delete engine;
    AppScope::resetForTesting([] { return std::unique_ptr<PreferencesStore>(); });
    QCoreApplication::processEvents();
    // Hand the freed catalogue back, so that the next start does not inherit its heap.
    malloc_trim(0);
    return start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double best(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QUICK_BACKEND", "software");
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QGuiApplication app(argc, argv);
    bench::setUpAsTheApplication();

    QTemporaryDir root;
    const QString emptyHome = QDir(root.path()).filePath(QStringLiteral("empty"));
    const QString cachedHome = QDir(root.path()).filePath(QStringLiteral("cached"));
    QDir().mkpath(emptyHome);
    QDir().mkpath(cachedHome);
    const qint64 bytes = writeCache(cachedHome, megabytes);
    std::printf("cached content: %.1f MB in the cache folder\n", bytes / 1e6);

    // Warm-up: the first start pays for loading the QML types.
    startOnce(emptyHome, false);
    startOnce(cachedHome, true);

    std::vector<double> emptyFirst, cachedFirst, emptyContent, cachedContent;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which side goes first.
        const bool emptyFirstInRound = round % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool empty = (side == 0) == emptyFirstInRound;
            const Start start = startOnce(empty ? emptyHome : cachedHome, !empty);
            (empty ? emptyFirst : cachedFirst).push_back(start.firstFrameMs);
            std::printf("  %s: first frame %.1f ms, content %.1f ms\n", empty ? "empty " : "cached", start.firstFrameMs,
                        start.contentMs);
            (empty ? emptyContent : cachedContent).push_back(start.contentMs);
        }
    }

    std::printf("first frame, empty cache:        %8.1f ms best, %8.1f ms median of %d\n", best(emptyFirst),
                median(emptyFirst), rounds);
    std::printf("first frame, %2d MB cache:        %8.1f ms best, %8.1f ms median of %d\n", megabytes,
                best(cachedFirst), median(cachedFirst), rounds);
    std::printf("ratio cached / empty, best:      %8.3f (target: at most 1.1)\n", best(cachedFirst) / best(emptyFirst));
    std::printf("ratio cached / empty, median:    %8.3f\n", median(cachedFirst) / median(emptyFirst));
    std::printf("content on screen, empty cache:  %8.1f ms\n", median(emptyContent));
    std::printf("content on screen, %2d MB cache:  %8.1f ms\n", megabytes, median(cachedContent));
    std::vector<double> afterFrame;
    for (size_t i = 0; i < cachedContent.size(); ++i)
        afterFrame.push_back(cachedContent[i] - cachedFirst[i]);
    const double after = median(afterFrame);
    std::printf("content after the first frame, %2d MB cache: %6.1f ms median (target: at most 500 ms) %s\n",
                megabytes, after, after <= 500 ? "met" : "NOT met");
    return 0;
}
