/*
 * Checks HomeModel, which flattens the home page into one list of rows: headings, grid rows
 * holding several cells each, chips, gaps and the section buttons. Width decides how many cells a
 * grid row takes; category, favourites, language, gate and market switch decide what the rows
 * hold. The tests set these inputs in turn and read the result through small helpers that turn
 * rows into strings. Several also spy on the model's signals, since a change should update or
 * insert just the affected rows and leave the others in place. Expected calculator ids come from
 * the registry.
 */
#include "calculators/all_calculators.h"
#include "home/home_catalog.h"
#include "home/home_model.h"
#include "support/test_scope.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace clinova;

namespace {

// Writes the page as one string per row, "kind:section", with hidden rows in brackets. Hidden rows
// have to be visible here because they still take up a position in the list.
QStringList kinds(const HomeModel &model)
{
    QStringList out;
    for (const HomeModel::Row &row : model.rows()) {
        const QString name = row.section.isEmpty() ? row.kind : row.kind + QLatin1Char(':') + row.section;
        out << (row.shown ? name : QLatin1Char('(') + name + QLatin1Char(')'));
    }
    return out;
}

// Joins the cells of all grid rows of a section, so the result is the section's content in order,
// whatever the number of columns. It reads hidden rows too, which therefore have to be without
// cells.
QStringList cellsOf(const HomeModel &model, const QString &kind, const QString &section)
{
    QStringList out;
    for (const HomeModel::Row &row : model.rows()) {
        if (row.kind == kind && row.section == section)
            out << row.cells;
    }
    return out;
}

QStringList paths(const QVariantList &buttons)
{
    QStringList out;
    for (const QVariant &button : buttons)
        out << button.toMap().value(QStringLiteral("path")).toString();
    return out;
}

QStringList registryIds()
{
    QStringList ids;
    for (const Calculator &calculator : allCalculators())
        ids << calculator.id;
    return ids;
}

} // namespace

// The rows of the home page: sections, grids row by row, the category filter, the favourites and
// the section buttons, and that a change replaces only the rows it touches.
class TestHomeModel : public QObject
{
    Q_OBJECT
    clinova::test::TestScope m_scope;

private slots:
    void categoryFilter_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("tools: the unit converter alone") << "tools" << QStringList{"unit_converter"};
        QTest::newRow("liver, registry order") << "liver" << QStringList{"child_pugh", "meld_na", "ranson", "gbs"};
        QTest::newRow("psychiatry") << "psychiatry" << QStringList{"phq9", "stop_bang", "centor"};
        // "all" must match the registry entry for entry, so the expected ids are read from it and
        // follow any calculator added later.
        QTest::newRow("all: the whole registry") << "all" << registryIds();
    }
    void categoryFilter()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, ids);
        HomeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setWidth(1400);
        // Starting from another category makes the "all" row a real change; a new model is already
        // on "all" and would ignore the call.
        model.setSelectedCategory(QStringLiteral("general"));
        model.setSelectedCategory(category);
        QCOMPARE(model.selectedCategory(), category);
        QCOMPARE(model.catalogueIds(), ids);
        // The grid rows joined together have to give the same ids as the filter, so no calculator
        // is lost or repeated where the list is cut into rows.
        QCOMPARE(cellsOf(model, QStringLiteral("calcRow"), QStringLiteral("allTools")), ids);
    }

    void categoryStartsAtAllAndIgnoresUnknownIds()
    {
        HomeModel model;
        QCOMPARE(model.selectedCategory(), QStringLiteral("all"));
        // This number is the size of the registry and has to change whenever a calculator is added
        // or removed.
        QCOMPARE(model.catalogueIds().size(), 84);
        QSignalSpy changed(&model, &HomeModel::selectedCategoryChanged);
        model.setSelectedCategory(QStringLiteral("all"));
        model.setSelectedCategory(QStringLiteral("nonsense"));
        // Neither call may notify: the first repeats the current category, the second names one
        // that does not exist.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.selectedCategory(), QStringLiteral("all"));
    }

    void chipsInOrderWithTheirLabels()
    {
        HomeModel model;
        model.setLang(QStringLiteral("en"));
        const QVariantList chips = model.categoryChips();
        QCOMPARE(chips.size(), 17);
        QStringList ids;
        for (const QVariant &chip : chips)
            ids << chip.toMap().value(QStringLiteral("id")).toString();
        // "all" and "tools" come before the other categories; the label checks below rely on these
        // two positions.
        QCOMPARE(ids, (QStringList{"all", "tools", "general", "cardiology", "pulmonary", "neurology", "nephrology", "fluid",
                                   "liver", "icu", "endocrine", "psychiatry", "obstetrics", "pharmacology", "emergency",
                                   "algorithms", "reference"}));
        QCOMPARE(chips.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("All"));
        QCOMPARE(chips.at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Tools"));
    }

    void featuredKeepsEmptyCells()
    {
        HomeModel model;
        QCOMPARE(model.featuredCells(),
                 (QStringList{"unit_converter", "bmi", "egfr_ckdepi", "gcs", "map", "wells_pe", "curb65", "heart",
                              "cha2ds2va", "sofa", "qsofa", "ped_dose"}));
        // An unknown featured id keeps its place as a null pointer, so callers must check each
        // cell. Three ids give three cells, the middle one null.
        const QList<const Calculator *> cells =
            resolveFeaturedCalculators({QStringLiteral("bmi"), QStringLiteral("retired_score"), QStringLiteral("gcs")});
        QCOMPARE(cells.size(), 3);
        QCOMPARE(cells.at(0)->id, QStringLiteral("bmi"));
        QCOMPARE(cells.at(1), nullptr);
        QCOMPARE(cells.at(2)->id, QStringLiteral("gcs"));
    }

    void favourites_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("stored order, newest last") << QStringList{"gcs", "bmi"} << QStringList{"gcs", "bmi"};
        // Unlike the featured cells, an unknown favourite leaves no hole: four stored ids give two
        // cells side by side.
        QTest::newRow("unknown ids skipped without a cell") << QStringList{"gone", "gcs", "also_gone", "bmi"}
                                                           << QStringList{"gcs", "bmi"};
        QTest::newRow("only unknown ids: no section") << QStringList{"gone"} << QStringList{};
    }
    void favourites()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        HomeModel model;
        model.setWidth(420);
        model.setFavoriteIds(stored);
        QCOMPARE(model.favoriteCalculatorIds(), shown);
        QCOMPARE(cellsOf(model, QStringLiteral("calcRow"), QStringLiteral("favorites")), shown);
        // headingRow() gives -1 for a section that is hidden, so this ties the heading to there
        // being a known favourite.
        QCOMPARE(model.headingRow(QStringLiteral("favorites")) >= 0, !shown.isEmpty());
    }

    void sectionButtonsFollowTheSwitchAndTheGate_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<bool>("market");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("market off") << 1400.0 << false << false << QStringList{"/drugs", "/flowcharts", "/assistants"};
        QTest::newRow("market on")
            << 1400.0 << false << true << QStringList{"/drugs", "/market-products", "/flowcharts", "/assistants"};
        // The gate outranks the market switch: with both on, the flowcharts button alone remains.
        QTest::newRow("gate on") << 800.0 << true << true << QStringList{"/flowcharts"};
        // One pixel below the wide threshold of 800 there are no buttons, whatever the switches
        // say.
        QTest::newRow("narrow: no row") << 799.0 << false << true << QStringList{};
    }
    void sectionButtonsFollowTheSwitchAndTheGate()
    {
        QFETCH(double, width);
        QFETCH(bool, gate);
        QFETCH(bool, market);
        QFETCH(QStringList, paths);
        HomeModel model;
        model.setLang(QStringLiteral("en"));
        model.setWidth(width);
        model.setGateActive(gate);
        model.setMarketProductsEnabled(market);
        // The fetched variable hides the helper of the same name, so the call needs the leading
        // ::.
        QCOMPARE(::paths(model.sectionButtons()), paths);
        // The button row is the first row of the page when there are buttons and is left out
        // otherwise.
        QCOMPARE(model.rows().first().kind == QLatin1String("sectionNav"), !paths.isEmpty());
    }

    void sectionButtonLooks()
    {
        HomeModel model;
        model.setWidth(1000);
        model.setMarketProductsEnabled(true);
        model.setLang(QStringLiteral("en"));
        const QVariantList buttons = model.sectionButtons();
        QCOMPARE(buttons.size(), 4);
        // The colours follow the button order with the market on: drugs, market products,
        // flowcharts, assistants.
        const QStringList colours = {"#ff3182ce", "#ff805ad5", "#ff319795", "#ffe67e22"};
        for (qsizetype i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i).toMap().value(QStringLiteral("color")).toString().toLower(), colours.at(i));
        QCOMPARE(buttons.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Drug Reference"));
        QCOMPARE(buttons.at(0).toMap().value(QStringLiteral("icon")).toString(), QStringLiteral("medication_outlined"));
        model.setLang(QStringLiteral("tr"));
        QCOMPARE(model.sectionButtons().at(1).toMap().value(QStringLiteral("label")).toString(),
                 QStringLiteral("Piyasa İlaçları"));
        // A path without a colour of its own falls back to the first colour, the one the drug
        // button uses.
        QCOMPARE(sectionAccentColor(QStringLiteral("/elsewhere")), 0xFF3182CEu);
    }

    // A 420 px page: conditions two to a row, calculators three to a row.
    void rowsOfANarrowPage()
    {
        HomeModel model;
        model.setWidth(420);
        model.setSelectedCategory(QStringLiteral("liver"));
        QVERIFY(!model.wide());
        QCOMPARE(model.conditionColumns(), 2);
        QCOMPARE(model.calcColumns(), 3);
        // The grid has 420 - 2 x 16 = 388 px; three cells with two gaps of 8 px give (388 - 16) /
        // 3 = 124.
        QCOMPARE(model.calcCellWidth(), 124.0);
        QStringList expected{"heading:conditions"};
        for (int i = 0; i < 6; ++i)
            expected << "conditionRow:conditions";
        expected << "gap:conditions" << "heading:featured";
        // Twelve featured calculators at three to a row make four rows.
        for (int i = 0; i < 4; ++i)
            expected << "calcRow:featured";
        // The favourites' three rows are there but hidden. The four liver calculators then fill
        // two rows, three and one, between the gap after the chips and the closing gap.
        expected << "gap:featured" << "(heading:favorites)" << "(calcRow:favorites)" << "(gap:favorites)"
                 << "heading:allTools" << "chips:allTools" << "gap:allTools" << "calcRow:allTools"
                 << "calcRow:allTools" << "gap:allTools";
        QCOMPARE(kinds(model), expected);
        // Row 0 is the heading and rows 1 to 6 are the conditions, so row 6 ends that grid and row
        // 5 does not.
        QCOMPARE(model.rows().at(6).lastRow, true);
        QCOMPARE(model.rows().at(5).lastRow, false);
        QCOMPARE(cellsOf(model, QStringLiteral("conditionRow"), QStringLiteral("conditions")).first(),
                 QStringLiteral("pancreatitis"));
    }

    void anEmptyCategoryShowsNoResults()
    {
        // Every chip has calculators today; the empty state still has its row.
        HomeModel model;
        model.setWidth(420);
        // Guards the category table: a new chip without any calculator would fail here, and the
        // message names it.
        for (const QString &category : homeCategoryIds()) {
            model.setSelectedCategory(category);
            QVERIFY2(!model.catalogueIds().isEmpty(), qPrintable(category));
            QVERIFY(!kinds(model).contains(QStringLiteral("noResults:allTools")));
        }
    }

    void widthsAtTheEdges_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("contentWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("799") << 799.0 << 0.0 << 799.0 << 5;   // 767 px of grid, at most 180: 5 x 147
        QTest::newRow("800") << 800.0 << 0.0 << 800.0 << 4;   // 768 px, at most 200: 4 x 186
        QTest::newRow("1100") << 1100.0 << 0.0 << 1100.0 << 5; // 1068 px, at most 220: 5 x 207.2
        // Content width stops at 1200, so 1400 leaves (1400 - 1200) / 2 = 100 on each side. Both
        // widths have 1168 px of grid: five cells would be 227.2 px, over 220, so there are six.
        QTest::newRow("1200") << 1200.0 << 0.0 << 1200.0 << 6;
        QTest::newRow("1400") << 1400.0 << 100.0 << 1200.0 << 6;
    }
    void widthsAtTheEdges()
    {
        QFETCH(double, width);
        HomeModel model;
        model.setWidth(width);
        QTEST(model.sideInset(), "inset");
        QTEST(model.contentWidth(), "contentWidth");
        QTEST(model.calcColumns(), "columns");
    }

    // The favourites' rows stand hidden while there is none: a new favourite shows them and the
    // last one hides them, in place; the rows above and the whole catalogue below stay.
    void aFavouriteChangesOnlyItsRows()
    {
        HomeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setWidth(1400);
        const int allTools = model.headingRow(QStringLiteral("allTools"));
        // headingRow() answers -1 for the hidden heading, so its position is counted back from the
        // next section.
        const int favorites = allTools - 3; // heading, one row, gap
        QCOMPARE(model.headingRow(QStringLiteral("favorites")), -1);
        for (int row = favorites; row < allTools; ++row)
            QCOMPARE(model.data(model.index(row), HomeModel::ShownRole).toBool(), false);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        model.setFavoriteIds({QStringLiteral("gcs")});
        // Any reset, insertion or removal would disturb the rows below; the sum covers all three
        // signals at once.
        QCOMPARE(reset.count() + inserted.count() + removed.count(), 0);
        QCOMPARE(changed.count(), 1);
        // A single dataChanged spans heading, grid row and gap, from the favourites' heading to
        // the row before the next one.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), favorites);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), allTools - 1);
        QCOMPARE(model.headingRow(QStringLiteral("favorites")), favorites);
        // The catalogue keeps its row number because the favourites' rows were counted even while
        // hidden.
        QCOMPARE(model.headingRow(QStringLiteral("allTools")), allTools);
        for (int row = favorites; row < allTools; ++row)
            QCOMPARE(model.data(model.index(row), HomeModel::ShownRole).toBool(), true);

        // A second favourite joins the same row in place.
        model.setFavoriteIds({QStringLiteral("gcs"), QStringLiteral("bmi")});
        // The spy accumulates, so 2 means one more signal. It covers the grid row alone, as the
        // heading and the gap are the same with one favourite or two.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), favorites + 1);
        QCOMPARE(changed.at(1).at(1).toModelIndex().row(), favorites + 1);
        QCOMPARE(cellsOf(model, QStringLiteral("calcRow"), QStringLiteral("favorites")),
                 (QStringList{"gcs", "bmi"}));

        model.setFavoriteIds({});
        // Still 0 since the start of the test: hiding the section also happens by dataChanged
        // alone.
        QCOMPARE(reset.count() + inserted.count() + removed.count(), 0);
        QCOMPARE(model.headingRow(QStringLiteral("favorites")), -1);
        QCOMPARE(cellsOf(model, QStringLiteral("calcRow"), QStringLiteral("favorites")), QStringList());
        QCOMPARE(model.data(model.index(favorites), HomeModel::ShownRole).toBool(), false);

        // More favourites than a row holds add rows to the section.
        QStringList many;
        // One id more than a row holds: at 1400 px there are six columns, so seven favourites fill
        // one row and start a second.
        for (const QString &id : model.catalogueIds().mid(0, model.calcColumns() + 1))
            many << id;
        model.setFavoriteIds(many);
        // The second grid row is a real insertion, since just one row is kept standing for an
        // empty section.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(cellsOf(model, QStringLiteral("calcRow"), QStringLiteral("favorites")), many);
    }

    void categoryChangeKeepsTheRowsAbove()
    {
        HomeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setWidth(1400);
        // Skips the three rows of the section that do not depend on the category.
        const int firstGridRow = model.headingRow(QStringLiteral("allTools")) + 3; // heading, chips, gap
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setSelectedCategory(QStringLiteral("tools"));
        // At six columns the 84 calculators take 14 rows and "tools" takes one. The first grid row
        // is rewritten in place, and a change to any row above it would move this signal's first
        // row or add another.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), firstGridRow);
        QCOMPARE(removed.count(), 1);
        // The other 13 grid rows go in one removal that starts right after the row that was kept.
        QCOMPARE(removed.at(0).at(1).toInt(), firstGridRow + 1);
    }

    void headingTitlesFollowTheLanguage()
    {
        HomeModel model;
        model.setLang(QStringLiteral("en"));
        // A plain QModelIndex is good only while rows stay where they are; it is used again after
        // the language change, which must therefore not move or reset rows.
        const QModelIndex featured = model.index(model.headingRow(QStringLiteral("featured")));
        QCOMPARE(model.data(featured, HomeModel::TitleRole).toString(), QStringLiteral("Most Used"));
        QCOMPARE(model.data(featured, HomeModel::IconRole).toString(), QStringLiteral("local_fire_department_outlined"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setLang(QStringLiteral("de"));
        // The new language reaches views as a single dataChanged, not one signal per heading.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(featured, HomeModel::TitleRole).toString(), QStringLiteral("Häufig verwendet"));
        const QStringList icons = {"medical_information_outlined", "local_fire_department_outlined", "grid_view_rounded"};
        QCOMPARE(model.data(model.index(model.headingRow(QStringLiteral("conditions"))), HomeModel::IconRole).toString(),
                 icons.at(0));
        QCOMPARE(model.data(model.index(model.headingRow(QStringLiteral("allTools"))), HomeModel::IconRole).toString(),
                 icons.at(2));
    }
};

QTEST_GUILESS_MAIN(TestHomeModel)
#include "tst_home_model.moc"
