// Opens every calculator page and the six-calculator combined assessment offscreen, as the router
// does (the page is built and its first frame drawn), and prints the time per page (p50/p95) and
// what each page adds while it stays on the page stack. Then opens the 20 drug pages of the
// content fixture (with a patient profile that shows the warning band on most of them) and a drug
// whose monograph holds 100 KB of text, and prints their times against their targets.
//
//   QT_QPA_PLATFORM=offscreen ./build/bench/bench_page_open [repetitions] [width] [file.qml ... | drugs]
//
// With "drugs", only the drug pages are opened and timed.
// With QML files (each importing Clinova), only those are opened and timed: a way to look into
// the parts of a page.
//
// Time: from the start of the page's creation to its first drawn frame, the first opening of each
// page (what a user waits for) and the median of the later openings; "build" is the creation
// alone (before layout and the first frame), median of the later openings. Memory: the pages are
// stacked one on another as the page stack keeps them (the one below hidden); the growth of the
// heap in use and of the resident set per page.
//
// First, the first calculator page of a session as a user meets it: the root view (Main.qml) is
// loaded as the application loads it, left alone for a second and a half after its first frame,
// and then a calculator is opened; the time runs from the tap to the
// next presented frame after its body stands (target: at most 100 ms), and the same for a second
// calculator. The calculators are opened as a user opens them, by a tap on their home-page card.
// BENCH_NO_WARM_UP=1 leaves out the warm-up that the application does after its first screen,
// for comparison.
#include "app/app_router.h"
#include "app/app_scope.h"
#include "calculators/all_calculators.h"
#include "content/provider/content_catalog_notifier.h"
#include "profile/patient_profile_notifier.h"
#include "settings/preferences_store.h"
#include "support/event_loop.h"
#include "support/root_view.h"
#ifdef CLINOVA_BENCH_CONTENT_FIXTURE
#include "support/content_fixture.h"
#endif

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "platform/app_fonts.h"
#include "platform/idle_work.h"
#include "platform/qml_modules.h"

namespace {

using clinova::bench::spinUntil;

const char *const kCombinedCondition = "pancreatitis";
const QStringList kCombinedIds = {"ranson", "apache2", "sofa", "anion_gap", "osmolarity", "fluid_holliday"};

double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double rssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

struct PageToOpen
{
    QString name;
    QUrl url;
    QVariantMap properties;
};

class Bench
{
public:
    explicit Bench(int width) : m_window(new QQuickWindow)
    {
        m_window->resize(width, 900);
        m_window->setColor(Qt::white);
        m_window->show();
    }

    // Builds the page and draws its first frame; returns the milliseconds taken and keeps the page.
    double open(const PageToOpen &toOpen, QQuickItem **kept = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        QQmlComponent component(&m_engine, toOpen.url, QQmlComponent::PreferSynchronous);
        auto *object = component.createWithInitialProperties(toOpen.properties);
        auto *page = qobject_cast<QQuickItem *>(object);
        if (!page) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(toOpen.name), qPrintable(component.errorString()));
            delete object;
            return -1;
        }
        page->setParentItem(m_window->contentItem());
        page->setSize(m_window->size());
        m_lastBuildMs = double(timer.nsecsElapsed()) / 1e6;
        m_window->grabWindow(); // polish, layout and one rendered frame
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (kept)
            *kept = page;
        else
            close(page);
        return ms;
    }

    void close(QQuickItem *page)
    {
        page->setParentItem(nullptr);
        page->deleteLater();
        settle();
    }

    void settle(bool trim = false)
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        if (trim)
            malloc_trim(0); // for the memory figures only: it costs the next allocations page faults
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    double m_lastBuildMs = 0; // of the last opening: creation alone, before the first frame
};

// How many calculator pages below `item` have their body built.
int builtBodies(QQuickItem *item)
{
    int count = 0;
    if (item->objectName() == QLatin1String("calculatorBody") && item->property("item").value<QObject *>())
        ++count;
    for (QQuickItem *child : item->childItems())
        count += builtBodies(child);
    return count;
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Milliseconds from opening each of `ids` in turn (a tap on its home-page card) to the next frame
// presented after its body stands, in a root view loaded as the application loads it and left
// idle after its first frame.
std::vector<double> openInSession(const QStringList &ids, const QString &home)
{
    using namespace clinova;
    AppScope *scope = bench::startScope(home);
    std::vector<double> times;
    {
        QQmlApplicationEngine engine;
        QQuickWindow *window = bench::loadRootView(engine);
        QElapsedTimer clock;
        clock.start();
        auto frameNs = std::make_shared<std::atomic<qint64>>(-1);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [frameNs, &clock] { frameNs->store(clock.nsecsElapsed()); },
            Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::frameSwapped, scope, [scope] { scope->startDeferredContentLoad(); },
                         Qt::SingleShotConnection);
        // As the application does once its first screen stands with its content.
        ContentCatalogNotifier *catalog = scope->contentCatalogNotifier();
        QObject::connect(catalog, &AsyncState::stateChanged, &engine, [catalog, &engine, window] {
            if (catalog->hasValue() && !catalog->isLoading())
                QTimer::singleShot(300, &engine, [&engine, window] {
                    if (!qEnvironmentVariableIsSet("BENCH_NO_WARM_UP"))
                        warmUpCalculatorPage(&engine, window->size());
                });
        });
        if (!spinUntil([&] { return *frameNs >= 0 && scope->contentCatalogNotifier()->gateOpen(); }, 60000)) {
            std::fprintf(stderr, "the root view did not open\n");
            std::exit(1);
        }
        clinova::bench::idleFor(1500);
        for (const QString &id : ids) {
            const int bodiesBefore = builtBodies(window->contentItem());
            const qint64 before = clock.nsecsElapsed();
            *frameNs = -1;
            // As a user opens it: a tap on its card on the home page.
            QQuickItem *tile = findItem(window->contentItem(), QStringLiteral("calcTile_featured_") + id);
            if (!tile) {
                std::fprintf(stderr, "no card of %s on the home page\n", qPrintable(id));
                std::exit(1);
            }
            QMetaObject::invokeMethod(tile, "tapped");
            window->update();
            // The page's body stands (it is built once the page has its size), then its frame.
            spinUntil([&] { return builtBodies(window->contentItem()) > bodiesBefore; }, 10000);
            *frameNs = -1;
            window->update();
            spinUntil([&] { return *frameNs >= 0; }, 10000);
            times.push_back((*frameNs - before) / 1e6);
            spinUntil([] { return false; }, 600); // the push transition ends
        }
    }
    AppScope::resetForTesting([] { return std::make_unique<JsonFilePreferencesStore>(JsonFilePreferencesStore::defaultPath()); });
    return times;
}

#ifdef CLINOVA_BENCH_CONTENT_FIXTURE
// The loaders below `item` that have not finished loading.
int pendingLoaders(QQuickItem *item)
{
    int pending = 0;
    // Loader.Loading; a loader in error counts as done (the page would show the error).
    if (item->inherits("QQuickLoader") && item->property("status").toInt() == 2)
        ++pending;
    for (QQuickItem *child : item->childItems())
        pending += pendingLoaders(child);
    return pending;
}

// Opens the page, then draws frames until every part built after the first frame is there: the
// first frame, the longest later frame and the time until the page is complete, in ms.
struct CompleteOpening
{
    double firstFrame = 0, longestFrame = 0, complete = 0;
};
CompleteOpening openCompletely(Bench &bench, const PageToOpen &toOpen)
{
    CompleteOpening result;
    QElapsedTimer total;
    total.start();
    QQuickItem *page = nullptr;
    result.firstFrame = bench.open(toOpen, &page);
    if (!page)
        return result;
    for (int frame = 0; frame < 1000 && pendingLoaders(page) > 0; ++frame) {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::processEvents();
        bench.m_window->grabWindow();
        result.longestFrame = std::max(result.longestFrame, double(timer.nsecsElapsed()) / 1e6);
    }
    result.complete = double(total.nsecsElapsed()) / 1e6;
    bench.close(page);
    return result;
}

// A drug whose monograph sections hold about 100 KB of text with markup and links.
clinova::DrugPtr longMonographDrug()
{
    clinova::Drug drug;
    drug.id = QStringLiteral("bench_long_monograph");
    drug.category = QStringLiteral("analgesic");
    drug.genericName = QStringLiteral("Long monograph");
    drug.brandNames = {QStringLiteral("Longa")};
    drug.clinicalTags = {QStringLiteral("renal_dose_adj"), QStringLiteral("bleeding_risk")};
    QString text;
    for (int i = 0; text.size() < 16 * 1024; ++i) {
        text += QStringLiteral("Sentence %1 on **renal** dosing and bleeding risk; see [warfarin](drug:varfarin) "
                               "and [eGFR](calc:egfr_ckdepi). ")
                    .arg(i);
    }
    drug.indications = drug.dosing = drug.monitoring = drug.contraindications = drug.sideEffects =
        drug.interactions = text;
    drug.mechanism = text.left(4 * 1024);
    drug.reference = QStringLiteral("Bench reference");
    drug.referenceUrl = QStringLiteral("https://example.org/");
    return std::make_shared<const clinova::Drug>(drug);
}

// Opens the fixture's drug pages: the first one of the session, then every page again.
void benchDrugPages(Bench &bench, int repetitions)
{
    using namespace clinova;
    ContentCatalog content = test::contentFixtureCatalog();
    ContentBundle::Fields extra;
    extra.contentVersion = content.contentVersion();
    extra.items.drugs = {longMonographDrug()};
    content = content.mergeBundle(ContentBundle(extra));
    auto *catalog = AppScope::instance()->contentCatalogNotifier();
    catalog->setLoaderForTesting([content] { return content; });
    catalog->retry();
    while (!catalog->hasValue() || catalog->isLoading())
        QCoreApplication::processEvents();
    auto *profile = AppScope::instance()->patientProfileNotifier();
    while (!profile->hasValue())
        QCoreApplication::processEvents();
    profile->toggle(QStringLiteral("renal"));
    profile->toggle(QStringLiteral("bleedingRisk"));
    bench.settle();

    const QUrl url(QStringLiteral("qrc:/qt/qml/Clinova/qml/drugs/DrugDetailScreen.qml"));
    std::vector<PageToOpen> pages;
    for (const DrugPtr &drug : content.drugs()) {
        if (drug->id != QLatin1String("bench_long_monograph"))
            pages.push_back({drug->id, url, {{QStringLiteral("itemId"), drug->id}}});
    }
    const double first = bench.open(pages.front());
    std::vector<double> later;
    for (int r = 0; r < repetitions; ++r) {
        for (const PageToOpen &page : pages)
            later.push_back(bench.open(page));
    }
    std::printf("\ndrug pages (%zu, profile renal + bleeding risk), %d openings each\n", pages.size(), repetitions);
    std::printf("first drug page of the session (%s): %.1f ms (target <= 150 ms)\n", qPrintable(pages.front().name),
                first);
    std::printf("drug pages after the first: p50 %.1f ms, p95 %.1f ms (target <= 100 ms), max %.1f ms\n",
                percentile(later, 0.5), percentile(later, 0.95), percentile(later, 1.0));

    const PageToOpen longPage{QStringLiteral("100 KB monograph"), url,
                              {{QStringLiteral("itemId"), QStringLiteral("bench_long_monograph")}}};
    std::vector<double> firstFrames, longestFrames, complete;
    for (int r = 0; r < std::max(3, repetitions); ++r) {
        const CompleteOpening opening = openCompletely(bench, longPage);
        firstFrames.push_back(opening.firstFrame);
        longestFrames.push_back(opening.longestFrame);
        complete.push_back(opening.complete);
    }
    std::printf("drug page with a 100 KB monograph: first frame p50 %.1f ms (target <= 100 ms); longest later frame "
                "p50 %.1f ms, max %.1f ms (target <= 100 ms, no stall); complete after p50 %.1f ms\n",
                percentile(firstFrames, 0.5), percentile(longestFrames, 0.5), percentile(longestFrames, 1.0),
                percentile(complete, 0.5));
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    clinova::loadApplicationFonts();
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int width = argc > 2 ? std::max(360, atoi(argv[2])) : 1000;

    if (argc <= 3) {
        // Two of the featured calculators on the home page.
        const QStringList ids{QStringLiteral("bmi"), QStringLiteral("gcs")};
        QTemporaryDir session;
        const std::vector<double> times = openInSession(ids, session.path());
        std::printf("first calculator page of a session (%s): %.1f ms (target: at most 100 ms) %s\n",
                    qPrintable(ids.at(0)), times.at(0), times.at(0) <= 100 ? "met" : "NOT met");
        std::printf("second calculator page of the session (%s): %.1f ms\n\n", qPrintable(ids.at(1)), times.at(1));
    }

    Bench bench(width);
    bench.m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // As in the application: asynchronous parts of a page are built between the window's frames.
    bench.m_engine.setIncubationController(bench.m_window->incubationController());
    const QString root = QStringLiteral("qrc:/qt/qml/Clinova/qml/assessment/");

    // Let the stored values be known, as they are long before a user opens a page.
    clinova::AppScope::instance()->themeNotifier();
    clinova::AppScope::instance()->languageNotifier();
    bench.settle();

#ifdef CLINOVA_BENCH_CONTENT_FIXTURE
    if (argc > 3 && QByteArray(argv[3]) == "drugs") {
        benchDrugPages(bench, repetitions);
        return 0;
    }
#endif
    if (argc > 3) { // QML files given: time those alone (to look into one part of a page)
        for (int a = 3; a < argc; ++a) {
            PageToOpen page{QString::fromLocal8Bit(argv[a]), QUrl::fromLocalFile(QString::fromLocal8Bit(argv[a])), {}};
            bench.open(page);
            std::vector<double> t, b;
            for (int i = 0; i < repetitions; ++i) { t.push_back(bench.open(page)); b.push_back(bench.m_lastBuildMs); }
            std::printf("%-40s total %.1f build %.1f\n", argv[a], percentile(t, 0.5), percentile(b, 0.5));
        }
        return 0;
    }
    std::vector<PageToOpen> pages;
    for (const auto &calculator : clinova::allCalculators()) {
        if (calculator.id == QLatin1String("unit_converter") || calculator.id == QLatin1String("ped_dose"))
            continue; // the router sends these to their own screens
        pages.push_back({calculator.id, QUrl(root + QStringLiteral("CalculatorScreen.qml")),
                         {{QStringLiteral("itemId"), calculator.id}}});
    }
    const PageToOpen combined{QStringLiteral("combined (6)"), QUrl(root + QStringLiteral("CombinedAssessmentScreen.qml")),
                            {{QStringLiteral("calcIds"), kCombinedIds},
                             {QStringLiteral("conditionId"), QString::fromLatin1(kCombinedCondition)}}};

    // The very first page also compiles the shared QML types: shown apart.
    const double veryFirst = bench.open(pages.front());
    std::printf("window %d px, %d repetitions\n", width, repetitions);
    std::printf("very first page (%s, types compiled): %.1f ms\n\n", qPrintable(pages.front().name), veryFirst);

    std::vector<double> firstOpen, later;
    std::printf("%-22s %9s %9s %9s\n", "page", "first ms", "later ms", "build ms");
    auto timePage = [&](const PageToOpen &page, std::vector<double> *firsts, std::vector<double> *laters) {
        const double first = bench.open(page);
        std::vector<double> again, builds;
        for (int i = 1; i < repetitions; ++i) {
            again.push_back(bench.open(page));
            builds.push_back(bench.m_lastBuildMs);
        }
        const double median = percentile(again, 0.5);
        std::printf("%-22s %9.1f %9.1f %9.1f\n", qPrintable(page.name), first, median, percentile(builds, 0.5));
        if (firsts)
            firsts->push_back(first);
        if (laters)
            laters->insert(laters->end(), again.begin(), again.end());
        return std::max(first, median);
    };
    for (const auto &page : pages)
        timePage(page, &firstOpen, &later);
    std::vector<double> combinedFirst, combinedLater;
    timePage(combined, &combinedFirst, &combinedLater);

    std::printf("\ncalculator pages (%zu): first opening p50 %.1f ms, p95 %.1f ms, max %.1f ms\n", pages.size(),
                percentile(firstOpen, 0.5), percentile(firstOpen, 0.95), percentile(firstOpen, 1.0));
    std::printf("calculator pages, later openings: p50 %.1f ms, p95 %.1f ms, max %.1f ms\n", percentile(later, 0.5),
                percentile(later, 0.95), percentile(later, 1.0));
    std::printf("combined assessment (6): first opening %.1f ms, later p50 %.1f ms, p95 %.1f ms\n",
                combinedFirst.front(), percentile(combinedLater, 0.5), percentile(combinedLater, 0.95));

    // Memory: pages stacked on one another, the one below hidden as the page stack does.
    std::vector<QQuickItem *> stack;
    std::vector<double> heapGrowth, rssGrowth;
    bench.settle(true);
    double heap = heapMb(), rss = rssMb();
    const double heapBase = heap, rssBase = rss;
    auto push = [&](const PageToOpen &toOpen) {
        if (!stack.empty())
            stack.back()->setVisible(false);
        QQuickItem *page = nullptr;
        bench.open(toOpen, &page);
        if (!page)
            return;
        stack.push_back(page);
        bench.settle(true);
        const double heapNow = heapMb(), rssNow = rssMb();
        heapGrowth.push_back(heapNow - heap);
        rssGrowth.push_back(rssNow - rss);
        heap = heapNow;
        rss = rssNow;
    };
    const size_t stacked = std::min<size_t>(pages.size(), 20);
    for (size_t i = 0; i < stacked; ++i)
        push(pages[i * pages.size() / stacked]);
    std::printf("\nstack of %zu calculator pages: heap +%.1f MB, resident +%.1f MB; per page heap p50 %.2f MB, "
                "p95 %.2f MB, mean %.2f MB; resident mean %.2f MB\n",
                stack.size(), heap - heapBase, rss - rssBase, percentile(heapGrowth, 0.5), percentile(heapGrowth, 0.95),
                (heap - heapBase) / double(stack.size()), (rss - rssBase) / double(stack.size()));
    const double heapBefore = heap, rssBefore = rss;
    push(combined);
    std::printf("combined assessment (6) on the stack: heap +%.2f MB, resident +%.2f MB\n", heap - heapBefore,
                rss - rssBefore);
    for (auto *page : stack)
        bench.close(page);
#ifdef CLINOVA_BENCH_CONTENT_FIXTURE
    benchDrugPages(bench, repetitions);
#endif
    return 0;
}
