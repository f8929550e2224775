/*
 * Checks the flowchart list at two levels. The free functions that derive category chips, visible
 * charts and card delays get small hand-made lists from data tables, while the last test drives a
 * whole FlowchartListModel from a catalogue notifier. There the loader is swapped, retry() starts
 * the load, and the test waits on the event loop before it reads the model. The localisation
 * overlay is set apart from the catalogue, so that test installs it before the load and empties it
 * at the end.
 */
#include "content/provider/content_catalog_notifier.h"
#include "flowcharts/flowchart_list_model.h"
#include "support/content_fixture.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Splits each entry at the colon, so "a:cv" gives id a in category cv. An entry without a colon
// would get an empty category.
QList<ClinicalFlowchartPtr> charts(const QStringList &idsAndCategories)
{
    QList<ClinicalFlowchartPtr> list;
    for (const QString &entry : idsAndCategories) {
        auto chart = std::make_shared<ClinicalFlowchart>();
        chart->id = entry.section(QLatin1Char(':'), 0, 0);
        chart->category = entry.section(QLatin1Char(':'), 1, 1);
        list.append(chart);
    }
    return list;
}

QStringList ids(const QList<ClinicalFlowchartPtr> &list)
{
    QStringList out;
    for (const ClinicalFlowchartPtr &chart : list)
        out.append(chart->id);
    return out;
}

} // namespace

class TestFlowchartListModel : public QObject
{
    Q_OBJECT
private slots:
    void categories_data();
    void categories();
    void cardDelay_data();
    void cardDelay();
    void listFollowsTheCategoryAndTheCatalogue();
};

void TestFlowchartListModel::categories_data()
{
    QTest::addColumn<QStringList>("flowcharts");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QStringList>("visible");

    // Categories compare by exact case: "cv" and "Cv" are two chips, listed after "all" in order
    // of first appearance, and selecting "cv" shows a and c but not d.
    const QStringList catalogue{"a:cv", "b:resp", "c:cv", "d:Cv"};
    QTest::newRow("all") << catalogue << "all" << QStringList{"all", "cv", "resp", "Cv"}
                         << QStringList{"a", "b", "c", "d"};
    QTest::newRow("one category, catalogue order, exact case")
        << catalogue << "cv" << QStringList{"all", "cv", "resp", "Cv"} << QStringList{"a", "c"};
    QTest::newRow("a category no flowchart has")
        << catalogue << "gone" << QStringList{"all", "cv", "resp", "Cv"} << QStringList{};
    QTest::newRow("no flowcharts") << QStringList{} << "all" << QStringList{"all"} << QStringList{};
}

void TestFlowchartListModel::categories()
{
    QFETCH(QStringList, flowcharts);
    QFETCH(QString, category);
    const QList<ClinicalFlowchartPtr> list = charts(flowcharts);
    QTEST(flowchartCategories(list), "chips");
    QTEST(ids(flowchartsOfCategory(list, category)), "visible");
}

void TestFlowchartListModel::cardDelay_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delay");
    QTest::newRow("first card at once") << 0 << 0;
    QTest::newRow("second") << 1 << 35;
    // The delay grows by 35 for each position, so position 14 gives 14 x 35 = 490; from position
    // 15 on it drops back to 0.
    QTest::newRow("fifteenth") << 14 << 490;
    QTest::newRow("sixteenth at once") << 15 << 0;
    QTest::newRow("later at once") << 40 << 0;
}

void TestFlowchartListModel::cardDelay()
{
    QFETCH(int, position);
    QTEST(flowchartCardDelay(position), "delay");
}

// Over the fixture content: the chips and counts of the whole catalogue, the selected category
// kept when a refresh removes its flowcharts (then the list is empty), and the texts in English.
void TestFlowchartListModel::listFollowsTheCategoryAndTheCatalogue()
{
    TestScope scope;
    ContentCatalogNotifier *catalog = scope.scope()->contentCatalogNotifier();
    const ContentCatalog content = contentFixtureCatalog();
    setRemoteLocalizationOverlay(content.localizations());
    catalog->setLoaderForTesting([content] { return content; });
    catalog->retry();
    QTRY_VERIFY(catalog->hasValue());

    FlowchartListModel model(catalog);
    model.setLang(QStringLiteral("en"));
    // Counts the whole catalogue, not the visible rows: it is still 5 below, when the category
    // leaves two.
    QCOMPARE(model.catalogueCount(), 5);
    QCOMPARE(model.categoryChips().size(), 5);
    model.selectCategory(QStringLiteral("cardiovascular"));
    QCOMPARE(model.flowchartIds(), QStringList({"cv_pe", "cv_afib"}));
    QCOMPARE(model.catalogueCount(), 5);
    // Selecting the category that is already selected must keep it, not switch back to "all".
    model.selectCategory(QStringLiteral("cardiovascular"));
    QCOMPARE(model.selectedCategory(), QStringLiteral("cardiovascular"));
    QCOMPARE(model.data(model.index(0), FlowchartListModel::TitleRole).toString().isEmpty(), false);
    QCOMPARE(model.data(model.index(1), FlowchartListModel::FadeDelayRole).toInt(), 35);

    catalog->setLoaderForTesting([] { return ContentCatalog::bundled(); });
    catalog->retry();
    // The model hears of the new catalogue through the notifier, so the test polls until the count
    // falls from 5 to 0; the checks below depend on that.
    QTRY_COMPARE(model.catalogueCount(), 0);
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.selectedCategory(), QStringLiteral("cardiovascular"));
    QCOMPARE(model.categoryChips().size(), 1);
    // The overlay outlives the model and the scope's catalogue, so it is emptied explicitly.
    setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
}

QTEST_GUILESS_MAIN(TestFlowchartListModel)
#include "tst_flowchart_list_model.moc"
