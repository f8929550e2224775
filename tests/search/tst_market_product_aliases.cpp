/*
 * Checks the search text that lets a market product be found under the names of the drugs it
 * contains. A drug contributes three normalized names, stored, English and German, and a product
 * joins the texts of its linked drug and its components in that order. One test runs a table of
 * link and component cases, the other watches the memo of joined texts. Both build their index
 * while the overlay from init() is active.
 */
#include "search/market_product_alias_index.h"
#include "search_test_content.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

class TestMarketProductAliases : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and each data row, so every index below sees
    // these translations.
    void init()
    {
        Json overlay = Json::object();
        overlay["en"]["drugs"]["a"] = {{"genericName", "Paracetamol"}};
        // The asterisks are markup that must not reach the search text: drug a yields "parasetamol
        // paracetamol paracetamol".
        overlay["de"]["drugs"]["a"] = {{"genericName", "**Paracetamol**"}};
        overlay["en"]["drugs"]["b"] = {{"genericName", "Ibuprofen"}};
        overlay["de"]["drugs"]["b"] = {{"genericName", "Ibuprofen"}};
        setRemoteLocalizationOverlay(overlay);
    }
    void cleanup() { setRemoteLocalizationOverlay(Json::object()); }

    void aliasTexts_data();
    void aliasTexts();
    void combinationsAreRemembered();
};

void TestMarketProductAliases::aliasTexts_data()
{
    QTest::addColumn<QString>("linked"); // "" for none
    QTest::addColumn<QStringList>("components");
    QTest::addColumn<QString>("expected");
    const QString a = QStringLiteral("parasetamol paracetamol paracetamol");
    const QString b = QString::fromUtf16(u"ibuprofen ibuprofen ibuprofen");
    const QString c = QStringLiteral("kodein kodein kodein"); // no translations: the stored name three times
    QTest::newRow("linked drug") << "a" << QStringList{} << a;
    QTest::newRow("drug without translations") << "c" << QStringList{} << c;
    QTest::newRow("unknown linked drug") << "zz" << QStringList{} << "";
    QTest::newRow("nothing linked") << "" << QStringList{} << "";
    QTest::newRow("one component") << "" << QStringList{"b"} << b;
    QTest::newRow("one unknown component") << "" << QStringList{"zz"} << "";
    QTest::newRow("combination") << "" << QStringList{"a", "b"} << a + ' ' + b;
    QTest::newRow("combination, other order") << "" << QStringList{"b", "a"} << b + ' ' + a;
    QTest::newRow("unknown component left out") << "" << QStringList{"a", "zz", "b"} << a + ' ' + b;
    QTest::newRow("linked drug and one component") << "a" << QStringList{"b"} << a + ' ' + b;
    // Repeats are kept: a drug that is both linked and a component is written twice.
    QTest::newRow("linked drug also a component") << "a" << QStringList{"a"} << a + ' ' + a;
}

void TestMarketProductAliases::aliasTexts()
{
    QFETCH(QString, linked);
    QFETCH(QStringList, components);
    // The dotted capital İ has to normalize to a plain "i", or the expected "ibuprofen" would not
    // match.
    MarketProductAliasIndex index({makeDrug("a", "Parasetamol"), makeDrug("b", QString::fromUtf16(u"İbuprofen")),
                                   makeDrug("c", "Kodein")});
    const MarketProductPtr product = makeProduct("mp_x", "X", [&](MarketProduct &p) {
        // An empty column leaves linkedDrugId at its default, which is the case of a product
        // without a link.
        if (!linked.isEmpty())
            p.linkedDrugId = linked;
        p.componentDrugIds = components;
    });
    QTEST(index.forProduct(*product), "expected");
}

void TestMarketProductAliases::combinationsAreRemembered()
{
    MarketProductAliasIndex index({makeDrug("a", "Parasetamol"), makeDrug("b", "Ibuprofen")});
    QCOMPARE(index.aliasByDrugId().size(), 2);
    QVERIFY(index.memo().isEmpty());
    const auto combination = [](const QString &id) {
        return makeProduct(id, id, [](MarketProduct &p) { p.componentDrugIds = {"a", "b"}; });
    };
    const QString first = index.forProduct(*combination("mp_1"));
    // The key joins the component ids with "+". Product mp_2 has another id but the same
    // components, so it reuses the entry "a+b" and the memo stays at one.
    QCOMPARE(index.memo().value("a+b"), first);
    QCOMPARE(index.memo().size(), 1);
    QCOMPARE(index.forProduct(*combination("mp_2")), first);
    QCOMPARE(index.memo().size(), 1);
    // Single drugs are never joined, so they are not remembered.
    index.forProduct(*makeProduct("mp_3", "x", [](MarketProduct &p) { p.linkedDrugId = QStringLiteral("a"); }));
    QCOMPARE(index.memo().size(), 1);
}

QTEST_MAIN(TestMarketProductAliases)
#include "tst_market_product_aliases.moc"
