#include "content/provider/content_catalog_notifier.h"
#include "flowcharts/flowchart_detail_model.h"
#include "support/content_fixture.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

QList<int> positions(const QVariantList &entries)
{
    QList<int> list;
    for (const QVariant &entry : entries)
        list.append(entry.toMap().value(QStringLiteral("position")).toInt());
    return list;
}

} // namespace

// The page model over the fixture content: which sections and menu entries show in each language,
// the flags kept across a language change, and a flowchart that leaves the catalogue.
class TestFlowchartDetailModel : public QObject
{
    Q_OBJECT
private slots:
    void followsLanguageAndCatalogue();
};

void TestFlowchartDetailModel::followsLanguageAndCatalogue()
{
    TestScope scope;
    ContentCatalogNotifier *catalog = scope.scope()->contentCatalogNotifier();
    const ContentCatalog content = contentFixtureCatalog();
    catalog->setLoaderForTesting([content] { return content; });
    catalog->retry();
    QTRY_VERIFY(catalog->hasValue());
    // In English the disposition is blank: no panel and no menu entry, key pearls keep position 4.
    setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(
        R"json({"en": {"flowcharts": {"inf_sepsis": {"disposition": " \n ", "title": "**Sepsis** [card](flowchart:inf_sepsis)"}}}})json"));

    FlowchartDetailModel model(catalog);
    model.setFlowchartId(QStringLiteral("inf_sepsis"));
    model.setLang(QStringLiteral("en"));
    QVERIFY(model.found());
    QCOMPARE(model.title(), QStringLiteral("Sepsis card"));
    QCOMPARE(positions(model.sections()), QList<int>({0, 1, 2, 4}));
    QCOMPARE(positions(model.jumpEntries()), QList<int>({0, 1, 2, 4, 5}));
    QCOMPARE(model.flags(), QList<bool>(6, true));

    model.toggle(4);
    QVERIFY(!model.jumpEntries().at(3).toMap().value(QStringLiteral("checked")).toBool());
    model.setLang(QStringLiteral("tr"));
    QCOMPARE(positions(model.sections()), QList<int>({0, 1, 2, 3, 4}));
    QCOMPARE(model.title(), QStringLiteral("Sepsis ve septik şok"));
    QVERIFY(!model.isExpanded(4)); // a language change keeps the closed section closed
    QVERIFY(model.openForJump(4));
    QVERIFY(model.isExpanded(4));

    const QVariantMap firstSection = model.sections().first().toMap();
    QCOMPARE(firstSection.value(QStringLiteral("color")).toString(), QStringLiteral("#FF38A169"));
    QCOMPARE(
        firstSection.value(QStringLiteral("lines")).toList().first().toMap().value(QStringLiteral("kind")).toString(),
        QStringLiteral("bullet"));

    catalog->setLoaderForTesting([] { return ContentCatalog::bundled(); });
    catalog->retry();
    QTRY_VERIFY(!model.found());
    QVERIFY(model.sections().isEmpty());
    QVERIFY(!model.openForJump(0));
    setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
}

QTEST_GUILESS_MAIN(TestFlowchartDetailModel)
#include "tst_flowchart_detail_model.moc"
