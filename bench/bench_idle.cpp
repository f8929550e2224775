// The application at rest against a minimal Qt Quick Controls Material application with a
// 3,000-row list (bench_minimal_app), in one run:
// - idle resident memory 4 s after start (target: at most 1.2x the minimal application's);
// - time from starting the process to its window's first frame (target: at most 1.1x);
// - the longest UI-thread stall while the favourites are toggled 50 times in the application's
//   root view (target: under 4 ms), with the window hidden so that the figure shows the work the
//   toggles cause (one session per round, median over the rounds); then the same with the window
//   drawn, where each frame's synchronisation with the render thread adds its own wait (long with
//   a software renderer). Each stall is printed on the wall clock and in the UI thread's processor
//   time: on a machine busy with other work the wall clock also counts the time the thread waited
//   for a processor.
// Both applications start as processes of their own with a fresh data folder, alternating which
// goes first; medians over the rounds. The stall is measured in this process: the root view is
// loaded as the application loads it (and settles as it does once its first screen stands), and
// while the toggles run (one every 20 ms) a watchdog timer that wants to run every millisecond
// sees every stretch of UI-thread work.
//
// Usage: bench_idle [rounds]   (default 5). Run on a display, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb ./build/bench/bench_idle
#include "app/app_scope.h"
#include "calculators/all_calculators.h"
#include "content/provider/content_catalog_notifier.h"
#include "platform/app_fonts.h"
#include "platform/idle_work.h"
#include "platform/qml_modules.h"
#include "settings/favorites_notifier.h"
#include "settings/preferences_store.h"
#include "support/event_loop.h"
#include "support/root_view.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace clinova;

namespace {

using clinova::bench::spinUntil;
using clinova::bench::idleFor;

constexpr int kIdleAfterMs = 4000;

qint64 clockNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

qint64 monotonicNs()
{
    return clockNs(CLOCK_MONOTONIC);
}

// The longest stretch of UI-thread work: on the wall clock, and in the thread's own processor
// time (which leaves out the time the thread waited for a processor on a busy machine).
struct Stall
{
    double wallMs = 0;
    double threadMs = 0;
};

struct Rest
{
    double firstFrameMs = -1;
    double residentMb = -1;
    double anonymousMb = -1;
};

// A field of /proc/<pid>/status in MB ("VmRSS", "RssAnon").
double statusMb(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Starts `exe` with a fresh data folder, takes the time of its first frame from its output and
// its memory at `kIdleAfterMs`, and ends it.
Rest startAndRest(const QString &exe)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    env.insert(QStringLiteral("CLINOVA_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Rest rest;
    const qint64 started = monotonicNs();
    process.start(exe, {});
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(exe));
        std::exit(1);
    }
    QByteArray out;
    QDeadlineTimer idle(kIdleAfterMs);
    while (!idle.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(int(std::max<qint64>(1, idle.remainingTime())));
        out += process.readAllStandardOutput();
        const qsizetype at = out.indexOf("first frame at ");
        if (rest.firstFrameMs < 0 && at >= 0 && out.indexOf('\n', at) > at)
            rest.firstFrameMs = (out.mid(at + 15).split(' ').first().toLongLong() - started) / 1e6;
    }
    rest.residentMb = statusMb(process.processId(), "VmRSS");
    rest.anonymousMb = statusMb(process.processId(), "RssAnon");
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    if (rest.firstFrameMs < 0) {
        std::fprintf(stderr, "%s showed no frame in %d ms\n", qPrintable(exe), kIdleAfterMs);
        std::exit(1);
    }
    return rest;
}

// The longest turn of the event loop while 50 favourite toggles run in the loaded root view;
// `drawn`: with the window on screen (its frames are drawn meanwhile), else with it hidden, so
// that only the work the toggles cause is seen.
Stall longestStall(const QString &home, bool drawn)
{
    AppScope *scope = bench::startScope(home);
    QQmlApplicationEngine engine;
    QQuickWindow *window = bench::loadRootView(engine);
    QObject::connect(window, &QQuickWindow::frameSwapped, scope, [scope] { scope->startDeferredContentLoad(); },
                     Qt::SingleShotConnection);
    if (!spinUntil([scope] { return scope->contentCatalogNotifier()->gateOpen(); }, 60000)) {
        std::fprintf(stderr, "the content gate did not open\n");
        std::exit(1);
    }
    FavoritesNotifier *favorites = scope->favoritesNotifier();
    spinUntil([favorites] { return favorites->hasValue(); }, 5000);
    // What the application does once its first screen stands with its content.
    QTimer::singleShot(kReleaseStartGarbageAfterMs, &engine, [&engine] { releaseFreedHeap(&engine); });
    idleFor(kReleaseStartGarbageAfterMs + 500);
    if (!drawn) {
        window->hide();
        idleFor(200);
    }

    QStringList ids;
    for (const Calculator &calculator : allCalculators()) {
        ids << calculator.id;
        if (ids.size() == 5)
            break;
    }
    // A watchdog that wants to run every millisecond: the longest gap between two of its turns,
    // less its interval, is the longest time the UI thread was busy with something else; the
    // thread's processor time over the same gap is what it did in it.
    QElapsedTimer clock;
    qint64 lastNs = -1;
    qint64 lastThreadNs = -1;
    qint64 longestNs = 0;
    qint64 longestThreadNs = 0;
    QTimer watchdog;
    watchdog.setTimerType(Qt::PreciseTimer);
    watchdog.setInterval(1);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 threadNow = clockNs(CLOCK_THREAD_CPUTIME_ID);
        if (lastNs >= 0) {
            longestNs = std::max(longestNs, now - lastNs - 1000000);
            longestThreadNs = std::max(longestThreadNs, threadNow - lastThreadNs);
        }
        lastNs = now;
        lastThreadNs = threadNow;
    });
    clock.start();
    watchdog.start();
    QEventLoop loop;
    int toggles = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        favorites->toggle(ids.at(toggles % ids.size()));
        if (++toggles == 50) {
            timer.stop();
            QTimer::singleShot(500, &loop, &QEventLoop::quit); // the last writes land
        }
    });
    timer.start();
    loop.exec();
    watchdog.stop();
    AppScope::resetForTesting([] { return std::unique_ptr<PreferencesStore>(); });
    return {longestNs / 1e6, longestThreadNs / 1e6};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QGuiApplication app(argc, argv);
    bench::setUpAsTheApplication();

    const QString appExe = QStringLiteral(CLINOVA_APP_EXE);
    const QString minimalExe = QStringLiteral(CLINOVA_MINIMAL_APP_EXE);
    std::printf("platform %s, %d rounds, memory at %d ms\n", qPrintable(QGuiApplication::platformName()), rounds,
                kIdleAfterMs);

    // Warm-up: the first start of each pays for the disk cache.
    startAndRest(appExe);
    startAndRest(minimalExe);
    std::vector<double> appFrame, minFrame, appRss, minRss, appAnon, minAnon;
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool isApp = (side == 0) == (round % 2 == 0);
            const Rest rest = startAndRest(isApp ? appExe : minimalExe);
            std::printf("  %-7s first frame %6.1f ms, resident %6.1f MB (anonymous %6.1f MB)\n",
                        isApp ? "clinova" : "minimal", rest.firstFrameMs, rest.residentMb, rest.anonymousMb);
            (isApp ? appFrame : minFrame).push_back(rest.firstFrameMs);
            (isApp ? appRss : minRss).push_back(rest.residentMb);
            (isApp ? appAnon : minAnon).push_back(rest.anonymousMb);
        }
    }
    const double rssRatio = median(appRss) / median(minRss);
    const double frameRatio = median(appFrame) / median(minFrame);
    std::printf("idle resident memory:  clinova %7.1f MB, minimal %7.1f MB, ratio %.2f (target: at most 1.2) %s\n",
                median(appRss), median(minRss), rssRatio, rssRatio <= 1.2 ? "met" : "NOT met");
    std::printf("  of it anonymous:     clinova %7.1f MB, minimal %7.1f MB\n", median(appAnon), median(minAnon));
    std::printf("first frame:           clinova %7.1f ms, minimal %7.1f ms, ratio %.2f (target: at most 1.1) %s\n",
                median(appFrame), median(minFrame), frameRatio, frameRatio <= 1.1 ? "met" : "NOT met");

    // One session of toggles per round, each in a fresh data folder: a session's longest stall is
    // one moment, which a busy machine can stretch, so the median over the rounds is the figure.
    std::vector<double> stallWall, stallThread;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir home;
        const Stall stall = longestStall(home.path(), false);
        std::printf("  session %d: longest stall %5.2f ms (processor time %5.2f ms)\n", round + 1, stall.wallMs,
                    stall.threadMs);
        stallWall.push_back(stall.wallMs);
        stallThread.push_back(stall.threadMs);
    }
    const double wallMs = median(stallWall);
    const double threadMs = median(stallThread);
    std::printf("longest UI-thread stall during 50 favourite toggles: %.2f ms (target: under 4 ms) %s\n", wallMs,
                wallMs < 4 ? "met" : "NOT met");
    std::printf("  of it the UI thread's own processor time: %.2f ms (target: under 4 ms) %s\n", threadMs,
                threadMs < 4 ? "met" : "NOT met");
    QTemporaryDir drawnHome;
    const Stall drawn = longestStall(drawnHome.path(), true);
    std::printf("  the same with the window's frames drawn meanwhile: %.2f ms (processor time %.2f ms)\n",
                drawn.wallMs, drawn.threadMs);
    return 0;
}
