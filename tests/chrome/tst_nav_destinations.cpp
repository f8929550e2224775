/*
 * Checks which sections the navigation offers and how each is labelled. The list is filtered by a
 * gate and a market flag, and every item has a short label that may break into two lines, a long
 * label and a tooltip. Labels are looked up by language, and the overlay of translations, which is
 * shared state, is used here to make lookups fail and show the fallbacks.
 */
#include "text/i18n.h"
#include "chrome/nav_destinations.h"

#include <QtTest>

using namespace clinova;

namespace {
QStringList pathsOf(const QList<NavDestination> &destinations)
{
    QStringList paths;
    for (const NavDestination &destination : destinations)
        paths.append(destination.path);
    return paths;
}

// Returns a reference into the list, so navDestinations() has to hand out a list that outlives the
// call. An unknown path ends the program through qFatal, which is why no return follows.
const NavDestination &destinationAt(const QString &path)
{
    for (const NavDestination &destination : navDestinations()) {
        if (destination.path == path)
            return destination;
    }
    qFatal("no destination %s", qPrintable(path));
}
} // namespace

class TestNavDestinations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and row, also after a failed one, so an overlay
    // cannot leak into the next.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void visibleDestinations_data()
    {
        QTest::addColumn<bool>("gate");
        QTest::addColumn<bool>("market");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("gate off, market on") << false << true
                                             << QStringList{"/", "/drugs", "/market-products", "/flowcharts", "/assistants"};
        QTest::newRow("gate off, market off") << false << false
                                              << QStringList{"/", "/drugs", "/flowcharts", "/assistants"};
        // The gate removes the market section as well, so the market flag makes no difference
        // while it is on.
        QTest::newRow("gate on, market on") << true << true << QStringList{"/", "/flowcharts"};
        QTest::newRow("gate on, market off") << true << false << QStringList{"/", "/flowcharts"};
    }
    void visibleDestinations()
    {
        QFETCH(bool, gate);
        QFETCH(bool, market);
        QTEST(pathsOf(visibleNavDestinations(gate, market)), "paths");
    }

    void labels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("longLabel");
        QTest::addColumn<QString>("tooltip");
        // The tooltip is the shown label with its line break turned into a space, not the long
        // label; here the two differ in wording.
        QTest::newRow("tr: long label is the Turkish one") << "/flowcharts" << "tr" << "Yaklaşım\nŞemaları"
                                                          << "Akış Şemaları" << "Yaklaşım Şemaları";
        QTest::newRow("en two lines") << "/drugs" << "en" << "Drug\nReference" << "Drug Reference"
                                      << "Drug Reference";
        QTest::newRow("en one line") << "/" << "en" << "Calculators" << "Calculators" << "Calculators";
        // The hyphen before the line break is kept, so the tooltip reads "Markt- präparate".
        QTest::newRow("de") << "/market-products" << "de" << "Markt-\npräparate" << "Marktpräparate"
                            << "Markt- präparate";
    }
    void labels()
    {
        QFETCH(QString, path);
        QFETCH(QString, lang);
        const NavItemLabels labels = navItemLabels(destinationAt(path), lang);
        QTEST(labels.resolvedLabel(), "shown");
        QTEST(labels.label, "longLabel");
        QTEST(labels.tooltip(), "tooltip");
    }

    void missingKeysFallBack()
    {
        // An overlay entry that is not a text makes the lookup give the key back.
        setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(
            R"({"en": {"ui": {"marketProducts": {"x": "y"}, "navDrugs": {"x": "y"}}}})"));
        const NavItemLabels market = navItemLabels(destinationAt(QStringLiteral("/market-products")), QStringLiteral("en"));
        // When the key of the long label is missing, a built-in Turkish text stands in, even for
        // English. The shown label has a different key and is not affected.
        QCOMPARE(market.label, QStringLiteral("Piyasa İlaçları"));
        QCOMPARE(market.resolvedLabel(), QStringLiteral("Market\nProducts"));

        const NavItemLabels drugs = navItemLabels(destinationAt(QStringLiteral("/drugs")), QStringLiteral("en"));
        // The short label keeps the bare key, but resolvedLabel() does not show it and falls back
        // to the long label, and the tooltip follows.
        QCOMPARE(drugs.shortLabel, QStringLiteral("ui.navDrugs"));
        QCOMPARE(drugs.resolvedLabel(), QStringLiteral("Drug Reference"));
        QCOMPARE(drugs.tooltip(), QStringLiteral("Drug Reference"));
    }

    void itemsForQml()
    {
        NavDestinations nav;
        const QVariantList items = nav.items(false, false, QStringLiteral("en"));
        // Four, as in the row with gate and market both off.
        QCOMPARE(items.size(), 4);
        const QVariantMap first = items.first().toMap();
        QCOMPARE(first.value("path").toString(), QStringLiteral("/"));
        QCOMPARE(first.value("icon").toString(), QStringLiteral("calculate_outlined"));
        QCOMPARE(first.value("selectedIcon").toString(), QStringLiteral("calculate_rounded"));
        // The section test takes no flags, so the market path counts although the items above
        // leave it out. It matches whole section paths: a page below one, such as /drugs/x, does
        // not count.
        QVERIFY(nav.isSectionPath(QStringLiteral("/market-products")));
        QVERIFY(!nav.isSectionPath(QStringLiteral("/drugs/x")));
    }
};

QTEST_GUILESS_MAIN(TestNavDestinations)
#include "tst_nav_destinations.moc"
