// The market products with 5,000 generated products over the content fixture's drugs: filtering
// the list per keystroke, scrolling the list from top to bottom offscreen (time per frame), and
// opening product pages (creation to the first frame). Prints each figure beside its target.
//
//   QT_QPA_PLATFORM=offscreen ./build/bench/bench_market_products [products] [width]
#include "app/app_scope.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_products_model.h"
#include "platform/qml_modules.h"
#include "support/content_fixture.h"
#include "support/quick_bench.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace clinova;

using bench::percentile;

// Works from nanoseconds because QElapsedTimer::elapsed() gives whole milliseconds, which would
// show a keystroke of 0.4 ms as 0.
double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Products with made-up brand names, ATC codes of every main group, a linked drug for most, a
// combination of two fixture drugs for some, and equivalence keys shared by a few.
QList<MarketProductPtr> generatedProducts(int count, const QList<DrugPtr> &drugs)
{
    static const char *const syllables[] = {"ka", "lo", "mi", "ne", "ra", "to", "zu", "be", "fi", "go", "pa", "se",
                                            "ti", "vo", "da", "ke", "lu", "mo", "ni", "sa"};
    static const char *const forms[] = {"Tablet", "Film Tablet", "Şurup", "Flakon", "Kapsül", "Krem"};
    static const QString groups = QStringLiteral("ABCDGHJLMNPRSV");
    // The fixed seed gives the same products on each run for the same count and drugs, so figures
    // can be compared. Adding, removing or moving a draw below changes the products that follow
    // it.
    QRandomGenerator random(42);
    QList<MarketProductPtr> products;
    for (int i = 0; i < count; ++i) {
        QString brand;
        for (int s = 0; s < 3; ++s)
            brand += QString::fromLatin1(syllables[random.bounded(int(std::size(syllables)))]);
        brand[0] = brand[0].toUpper();
        // A multiple of 25 from 25 to 500: bounded(20) yields 0 to 19, so a draw of 2 gives 75 mg.
        const int strength = (1 + random.bounded(20)) * 25;
        // The forms hold Turkish letters and need fromUtf8; read as Latin-1, the first letter of
        // "Şurup" would become two characters.
        brand += QStringLiteral(" %1 mg %2").arg(strength).arg(QString::fromUtf8(forms[random.bounded(int(std::size(forms)))]));
        MarketProduct product;
        // Three draws from 20 syllables make only 8,000 names, so brands can repeat; the running
        // number keeps the id unique. "Kalomi 75 mg Krem" at i = 12 becomes "mp_kalomi-12".
        product.id = QStringLiteral("mp_%1-%2").arg(brand.section(QLatin1Char(' '), 0, 0).toLower()).arg(i);
        product.brandName = brand;
        const QChar group = groups.at(random.bounded(int(groups.size())));
        product.atcCode = QStringLiteral("%1%2AB%3").arg(group).arg(random.bounded(10, 99)).arg(random.bounded(10, 99));
        const DrugPtr &drug = drugs.at(random.bounded(int(drugs.size())));
        // Every seventh product is a combination and leaves linkedDrugId unset. Its second drug
        // walks the drug list in order and wraps round: i = 7 takes drug 1, i = 14 drug 2.
        if (i % 7 == 0) {
            product.componentDrugIds = {drug->id, drugs.at((i / 7) % drugs.size())->id};
            product.activeIngredient = drug->genericName + QStringLiteral(" + ") + drugs.at((i / 7) % drugs.size())->genericName;
        } else {
            product.linkedDrugId = drug->id;
            product.activeIngredient = drug->genericName;
        }
        // Two products share a key only when both their drug and their strength agree, which the
        // random draws bring about now and then.
        if (i % 3 == 0)
            product.equivalenceKey = QStringLiteral("%1-%2").arg(drug->id).arg(strength);
        // Adding i to a ten-digit base keeps the barcode at 13 digits and distinct: i = 7 gives
        // 8691000000007.
        product.barcode = QStringLiteral("869%1").arg(1000000000 + i);
        // Both keys are computed from the fields set above, so they have to come last; a field
        // changed after this point would not be found or sorted by its new value.
        product.sortKey = MarketProduct::sortKeyFor(product.brandName);
        product.searchText = MarketProduct::searchTextFor(product.brandName, product.activeIngredient,
                                                          product.atcCode, product.barcode);
        products.append(std::make_shared<const MarketProduct>(product));
    }
    return products;
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared before the application object, so it is constructed first and destroyed last.
    bench::QuickBenchHome home;
    QGuiApplication app(argc, argv);
    bench::prepareQuickBench();
    // atoi returns 0 for text that is not a number, so such an argument ends up at the minimum of
    // 100, while a missing one gives 5,000.
    const int count = argc > 1 ? std::max(100, atoi(argv[1])) : 5000;
    const int width = argc > 2 ? std::max(360, atoi(argv[2])) : 1000;

    // The fixture's content with the generated products added to its own ten.
    ContentCatalog fixture = test::contentFixtureCatalog();
    ContentBundle::Fields fields;
    fields.contentVersion = fixture.contentVersion();
    fields.items.marketProducts = generatedProducts(count, fixture.drugs());
    const ContentCatalog content = fixture.mergeBundle(ContentBundle(fields));
    AppScope *scope = AppScope::instance();
    ContentCatalogNotifier *catalog = scope->contentCatalogNotifier();
    catalog->setLoaderForTesting([content] { return content; });
    catalog->retry();
    // Turning the event loop lets the load deliver its result. Waiting also for isLoading() to end
    // keeps the index from being requested while a load is still under way.
    while (!catalog->hasValue() || catalog->isLoading())
        QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    MarketProductIndexProvider *index = scope->marketProductIndexProvider();
    std::printf("%d products (%lld in the catalogue); index built in %.1f ms\n", count,
                (long long)content.marketProducts().size(), elapsedMs(timer));

    // Filtering per keystroke: typing queries letter by letter, then deleting them again.
    {
        MarketProductsModel model(catalog, index, nullptr);
        std::vector<double> keystrokes;
        for (const QString query : {QStringLiteral("kalo"), QStringLiteral("parasetamol"), QStringLiteral("869100000"),
                                    QStringLiteral("n02"), QStringLiteral("film tablet")}) {
            // Deleting starts one letter short of the full query and ends at the empty text, so
            // each query begins from the unfiltered list and costs twice its length: "kalo" gives
            // 8 keystrokes, the five queries together 76.
            for (int n = 1; n <= query.size(); ++n) {
                timer.restart();
                // No view is attached to the model, so the figure is the filtering without any
                // drawing.
                model.setSearchText(query.left(n));
                keystrokes.push_back(elapsedMs(timer));
            }
            for (int n = query.size() - 1; n >= 0; --n) {
                timer.restart();
                model.setSearchText(query.left(n));
                keystrokes.push_back(elapsedMs(timer));
            }
        }
        std::printf("filtering per keystroke (%zu keystrokes): p50 %.2f ms, p95 %.2f ms (target < 5 ms), max %.2f ms\n",
                    keystrokes.size(), percentile(keystrokes, 0.5), percentile(keystrokes, 0.95),
                    percentile(keystrokes, 1.0));
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(width, 900);
    window.setColor(Qt::white);
    window.show();
    // Lets objects that QML creates asynchronously be built in the window's spare time between
    // frames.
    engine.setIncubationController(window.incubationController());
    // Returns a page the caller must hand to close(), or null after printing the error, in which
    // case ms is left untouched. The component is built inside the timed stretch, so the first
    // opening of a file also pays for loading its QML.
    const auto open = [&](const QString &file, const QVariantMap &properties, double *ms) -> QQuickItem * {
        QElapsedTimer opening;
        opening.start();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Clinova/qml/drugs/") + file),
                                QQmlComponent::PreferSynchronous);
        auto *page = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!page) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(component.errorString()));
            return nullptr;
        }
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        // Renders the frame before returning, so the clock covers drawing, and the reading back of
        // the image with it.
        window.grabWindow();
        if (ms)
            *ms = elapsedMs(opening);
        return page;
    };
    // Takes the page out of the scene before deleting it, then runs queued events so that they do
    // not fall into the next page's time.
    const auto close = [](QQuickItem *page) {
        page->setParentItem(nullptr);
        delete page;
        QCoreApplication::processEvents();
    };

    // Scrolling the whole list, one step of 240 px per frame.
    {
        double openMs = 0;
        QQuickItem *page = open(QStringLiteral("MarketProductsScreen.qml"), {}, &openMs);
        if (!page)
            return 1;
        auto *list = page->property("list").value<QQuickItem *>();
        std::vector<double> frames;
        // The contentY at which the last row touches the bottom edge. It is read once, so the path
        // stays fixed even if the view revises its content height while scrolling.
        const double end = list->property("contentHeight").toDouble() - list->height();
        // The last step is cut to land exactly on the end: with end = 500 the positions are 240,
        // 480 and 500, three frames. A list that fits its view gives none.
        for (double y = 0; y < end; y = std::min(end, y + 240)) {
            timer.restart();
            list->setProperty("contentY", y + 240 >= end ? end : y + 240);
            QCoreApplication::processEvents();
            window.grabWindow();
            frames.push_back(elapsedMs(timer));
            if (y + 240 >= end)
                break;
        }
        std::printf("list page opened in %.1f ms; scrolling top to bottom (%zu frames of 240 px): frame p50 %.2f ms, "
                    "p95 %.2f ms (target < 16 ms), max %.2f ms\n",
                    openMs, frames.size(), percentile(frames, 0.5), percentile(frames, 0.95), percentile(frames, 1.0));
        close(page);
    }

    // Product pages: every 100th product of the index.
    {
        std::vector<double> pages;
        const QList<MarketProductEntry> &entries = index->index().entries;
        double firstMs = 0;
        // The step follows the size of the index: 5,010 entries give a step of 100 and 51 pages,
        // and below 100 entries each one is opened.
        for (qsizetype i = 0; i < entries.size(); i += std::max<qsizetype>(1, entries.size() / 50)) {
            double ms = 0;
            QQuickItem *page = open(QStringLiteral("MarketProductDetailScreen.qml"),
                                    {{QStringLiteral("itemId"), entries.at(i).product->id}}, &ms);
            if (!page)
                return 1;
            // The first page carries one-time loading costs, so it is reported apart and does not
            // distort the percentiles of the later ones.
            if (i == 0)
                firstMs = ms;
            else
                pages.push_back(ms);
            close(page);
        }
        std::printf("product page: first %.1f ms; later (%zu) p50 %.1f ms, p95 %.1f ms (target <= 100 ms), max %.1f ms\n",
                    firstMs, pages.size(), percentile(pages, 0.5), percentile(pages, 0.95), percentile(pages, 1.0));
    }
    return 0;
}
