// The drug page's model over a real catalogue notifier and market-product index: the title, the
// section order with the pregnancy card and the spot note, the market products with brand matches
// first and their "more" lines, the combinations, the market switch, and an unknown drug.
#include "content/provider/content_catalog_notifier.h"
#include "drugs/drug_detail_model.h"
#include "drugs/drug_detail_sections.h"
#include "drugs/market_product_index_provider.h"
#include "support/test_scope.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Builds the smallest drug the page needs. The generic name is the id in capitals, so id "d" gives
// the title "D" that titleAndSections expects; subcategory, reference and its address are fixed so
// that subtitle() and source() can be compared with literals.
DrugPtr drug(const QString &id, const QStringList &brands, const QStringList &tags, bool spotNote = false)
{
    Drug d;
    d.id = id;
    d.genericName = id.toUpper();
    d.subcategory = QStringLiteral("Sub");
    d.brandNames = brands;
    d.clinicalTags = tags;
    // Without the flag the field keeps its default, and the spotNote key must then be missing from
    // the sections.
    if (spotNote)
        d.spotNote = QStringLiteral("paracetamol");
    d.reference = QStringLiteral("Ref");
    d.referenceUrl = QStringLiteral("https://example.org/");
    return std::make_shared<const Drug>(d);
}

// A product reaches the page in one of two ways: a linked drug id puts it under market(),
// component ids put it under combinations(). Tests choose the section by which argument they fill.
MarketProductPtr product(const QString &id, const QString &brand, const QString &linked,
                         const QStringList &components = {})
{
    MarketProduct p;
    p.id = id;
    p.brandName = brand;
    p.atcCode = QStringLiteral("N02BE01");
    // An empty id means not linked, so the field stays untouched instead of holding an empty
    // string.
    if (!linked.isEmpty())
        p.linkedDrugId = linked;
    p.componentDrugIds = components;
    p.sortKey = MarketProduct::sortKeyFor(brand);
    p.searchText = MarketProduct::searchTextFor(brand, {}, p.atcCode, {});
    return std::make_shared<const MarketProduct>(p);
}

// Ids in row order. A section without "rows" gives an empty list, because a missing map value
// converts to one.
QStringList rowIds(const QVariantMap &section)
{
    QStringList ids;
    for (const QVariant &row : section.value(QStringLiteral("rows")).toList())
        ids << row.toMap().value(QStringLiteral("id")).toString();
    return ids;
}

// Keys in display order, so comparing the whole list checks both which sections exist and where
// they stand.
QStringList sectionKeys(const DrugDetailModel &model)
{
    QStringList keys;
    for (const QVariant &section : model.sections())
        keys << section.toMap().value(QStringLiteral("key")).toString();
    return keys;
}

} // namespace

class TestDrugDetailModel : public QObject
{
    Q_OBJECT

private:
    // Declared before m_index, which is built on a catalogue taken from this scope; members are
    // destroyed in reverse order, so the index goes first.
    std::unique_ptr<TestScope> m_scope;
    std::unique_ptr<MarketProductIndexProvider> m_index;

    // Publishes a catalogue made of the bundled content merged with the given drugs and products,
    // and waits until it can be read. The notifier comes from m_scope, so init() must have run,
    // and the pointer is not the caller's to delete.
    ContentCatalogNotifier *catalogOf(const QList<DrugPtr> &drugs, const QList<MarketProductPtr> &products)
    {
        ContentBundle::Fields fields;
        fields.contentVersion = QStringLiteral("t1");
        fields.items.drugs = drugs;
        fields.items.marketProducts = products;
        const ContentCatalog content = ContentCatalog::bundled().mergeBundle(ContentBundle(fields));
        ContentCatalogNotifier *catalog = m_scope->scope()->contentCatalogNotifier();
        // The loader captures its own copy of the content, so it does not depend on this
        // function's locals when it runs.
        catalog->setLoaderForTesting([content] { return content; });
        catalog->retry();
        // QTRY_VERIFY leaves its function with a plain return, which a function returning a
        // pointer cannot contain; the lambda gives it a void one. Both conditions are awaited so
        // that a value held during a reload is not taken for the new one.
        [&] { QTRY_VERIFY(catalog->hasValue() && !catalog->isLoading()); }();
        return catalog;
    }

    // Opens the page in Turkish, the language of the expected texts. The model receives a raw
    // pointer to m_index, and a second call replaces that index, so a test opens one model and
    // lets it go before cleanup().
    std::unique_ptr<DrugDetailModel> open(ContentCatalogNotifier *catalog, const QString &id, bool market = true)
    {
        m_index = std::make_unique<MarketProductIndexProvider>(catalog);
        auto model = std::make_unique<DrugDetailModel>(catalog, m_index.get());
        model->setLang(QStringLiteral("tr"));
        model->setMarketEnabled(market);
        model->setDrugId(id);
        return model;
    }

private slots:
    void init() { m_scope = std::make_unique<TestScope>(); }
    void cleanup()
    {
        // The index was built on the scope's catalogue, so it is released before the scope.
        m_index.reset();
        m_scope.reset();
    }

    // At most five products are listed. The "more" text counts those left over, the "see all" text
    // counts all of them.
    void marketRows_data()
    {
        QTest::addColumn<int>("others");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("seeAll");

        // Six others and two brand matches make 8 products: five rows, 8 - 5 = 3 more. The names
        // Alpha sort before Ypsi and Zeta, so the two can lead only as brand matches.
        QTest::newRow("eight, two brand matches last")
            << 6 << QStringList{"mp_ypsi", "mp_zeta", "mp_a1", "mp_a2", "mp_a3"} << "3 tane daha" << "Tümünü gör (8)";
        // 3 + 2 = 5 products fill the rows exactly: no "more" text, while the "see all" text is
        // still given.
        QTest::newRow("exactly five")
            << 3 << QStringList{"mp_ypsi", "mp_zeta", "mp_a1", "mp_a2", "mp_a3"} << "" << "Tümünü gör (5)";
    }

    void marketRows()
    {
        QFETCH(int, others);
        QFETCH(QStringList, rows);
        QFETCH(QString, more);
        QFETCH(QString, seeAll);
        // Zeta comes first both here and in the drug's brand list, yet mp_ypsi is expected first:
        // among matches neither of these orders counts. "YPSI 10 mg" also shows that case and a
        // trailing strength do not prevent a match.
        QList<MarketProductPtr> products{product("mp_zeta", "Zeta", "d"), product("mp_ypsi", "YPSI 10 mg", "d")};
        for (int i = 1; i <= others; ++i)
            products << product(QStringLiteral("mp_a%1").arg(i), QStringLiteral("Alpha %1").arg(i), "d");
        auto model = open(catalogOf({drug("d", {"Zeta", "Ypsi"}, {})}, products), "d");
        const QVariantMap market = model->market();
        QCOMPARE(market.value("visible").toBool(), true);
        QCOMPARE(rowIds(market), rows);
        QCOMPARE(market.value("moreText").toString(), more);
        QCOMPARE(market.value("seeAllText").toString(), seeAll);
        QCOMPARE(market.value("seeAllRoute").toString(), QStringLiteral("/market-products?drug=d"));
    }

    void brandOrdering_data()
    {
        QTest::addColumn<QStringList>("brands");
        QTest::addColumn<QStringList>("expected");
        // Provider order: "zeta", "zeta 500 mg", "zetamax".
        QTest::newRow("equal and followed by a blank match, more letters do not")
            << QStringList{"Zeta"} << QStringList{"mp_zeta", "mp_zeta500", "mp_zetamax"};
        // An empty name would be the beginning of every brand and so match everything; it has to
        // be skipped. Zetamax then moves to the front and the other two keep their order.
        QTest::newRow("a brand that normalises to nothing takes no part")
            << QStringList{"®", "Zetamax"} << QStringList{"mp_zetamax", "mp_zeta", "mp_zeta500"};
        QTest::newRow("no usable brand keeps the order") << QStringList{"—"}
                                                         << QStringList{"mp_zeta", "mp_zeta500", "mp_zetamax"};
    }

    // Calls the ordering function directly, with the products already in provider order, so that
    // the order kept within matches and within the rest is visible.
    void brandOrdering()
    {
        QFETCH(QStringList, brands);
        QFETCH(QStringList, expected);
        const QList<MarketProductPtr> products{product("mp_zeta", "Zeta", "d"), product("mp_zeta500", "ZETA 500 mg", "d"),
                                               product("mp_zetamax", "Zetamax", "d")};
        QStringList ids;
        for (const MarketProductPtr &p : orderMarketProductsByBrand(products, brands))
            ids << p->id;
        QCOMPARE(ids, expected);
    }

    // The limit here is four, not the five of the market section, and the button appears from the
    // fifth combination on.
    void combinations_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("seeAll");
        QTest::newRow("four, no button") << 4 << 4 << false;
        QTest::newRow("five, four and the button") << 5 << 4 << true;
    }

    void combinations()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(bool, seeAll);
        QList<MarketProductPtr> products;
        // No linked drug, just "d" as one of two components: this makes the product a combination
        // and not a market product of "d".
        for (int i = 1; i <= count; ++i)
            products << product(QStringLiteral("mp_c%1").arg(i), QStringLiteral("Combo %1").arg(i), {}, {"d", "x"});
        auto model = open(catalogOf({drug("d", {}, {})}, products), "d");
        const QVariantMap combinations = model->combinations();
        QCOMPARE(rowIds(combinations).size(), rows);
        QCOMPARE(combinations.value("seeAllVisible").toBool(), seeAll);
        // The text is filled in with the full count even for four products, where the button is
        // hidden.
        QCOMPARE(combinations.value("seeAllText").toString(), QStringLiteral("Tümünü gör (%1)").arg(count));
        QCOMPARE(combinations.value("seeAllRoute").toString(), QStringLiteral("/market-products?component=d"));
        QCOMPARE(model->market().value("visible").toBool(), false);
    }

    // One linked product and one combination, so each section has something to show and the switch
    // alone hides it. Turning it on must refresh the open page without setting the drug again.
    void switchOffHidesBothMarketSections()
    {
        auto model = open(catalogOf({drug("d", {}, {})}, {product("mp_1", "One", "d"), product("mp_2", "Two", {}, {"d"})}),
                          "d", false);
        QCOMPARE(model->market().value("visible").toBool(), false);
        QCOMPARE(model->combinations().value("visible").toBool(), false);
        model->setMarketEnabled(true);
        QCOMPARE(model->market().value("visible").toBool(), true);
        QCOMPARE(model->combinations().value("visible").toBool(), true);
    }

    // An empty pregnancyAccent means that no colour is compared; the key list then shows that
    // there is no pregnancy card.
    void titleAndSections_data()
    {
        QTest::addColumn<QStringList>("brands");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("spotNote");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("pregnancyAccent");

        const QStringList monograph{"indications", "dosing", "monitoring", "contraindications", "sideEffects",
                                    "interactions", "mechanism"};
        QTest::newRow("no brands, no tags") << QStringList{} << QStringList{} << false << "D" << monograph << "";
        QTest::newRow("brands and a spot note")
            << QStringList{"Aa", "Bb"} << QStringList{} << true << "D (Aa, Bb)"
            << QStringList{"indications", "spotNote", "dosing", "monitoring", "contraindications", "sideEffects",
                           "interactions", "mechanism"}
            << "";
        // Tags are taken in the drug's own order: indic_pain is passed over, pregnancy_caution
        // comes next and sets the accent, and pregnancy_safe after it changes nothing. The card
        // stands before the monograph sections.
        QTest::newRow("first pregnancy tag decides")
            << QStringList{} << QStringList{"indic_pain", "pregnancy_caution", "pregnancy_safe"} << false << "D"
            << QStringList{"pregnancy"} + monograph << "#FFE65100";
    }

    void titleAndSections()
    {
        QFETCH(QStringList, brands);
        QFETCH(QStringList, tags);
        QFETCH(bool, spotNote);
        QFETCH(QString, title);
        QFETCH(QStringList, keys);
        QFETCH(QString, pregnancyAccent);
        auto model = open(catalogOf({drug("d", brands, tags, spotNote)}, {}), "d");
        QVERIFY(model->found());
        QCOMPARE(model->title(), title);
        QCOMPARE(model->subtitle(), QStringLiteral("Sub"));
        QCOMPARE(sectionKeys(*model), keys);
        QCOMPARE(model->brandNames().value("visible").toBool(), !brands.isEmpty());
        // The accent is read from the first section, so this also depends on the pregnancy card
        // leading the list.
        if (!pregnancyAccent.isEmpty())
            QCOMPARE(model->sections().first().toMap().value("accentLight").toString(), pregnancyAccent);
        QCOMPARE(model->source().value("url").toString(), QStringLiteral("https://example.org/"));
    }

    // The chunk size is not an upper limit: once it is reached, the piece runs on to the next
    // allowed cut, so size 4 gives pieces of five characters and more. The blank or line break at
    // a cut is dropped.
    void textChunks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<QStringList>("chunks");
        // Nine characters fit into 20, so the sentence end inside is not used.
        QTest::newRow("short text is one piece") << "One. Two." << 20 << QStringList{"One. Two."};
        QTest::newRow("cut after sentence ends") << "Aaaa. Bbbb; Cccc! Dddd." << 4
                                                 << QStringList{"Aaaa.", "Bbbb;", "Cccc!", "Dddd."};
        QTest::newRow("cut at a line break") << "Aaaa\n- Bbbb\n- Cccc" << 4 << QStringList{"Aaaa", "- Bbbb", "- Cccc"};
        // The point in "[x. y]" and the one after "Bold" are followed by a blank but lie inside
        // markup. The cuts come after the link's own full stop and after the closing asterisks.
        QTest::newRow("never inside a link or a bold run")
            << "See [x. y](drug:a). **Bold. Run.** Tail. End." << 4
            << QStringList{"See [x. y](drug:a).", "**Bold. Run.**", "Tail.", "End."};
        // The point in 2.5 is followed by a digit, not a blank, so the first cut is after "mg.".
        QTest::newRow("a decimal point is no sentence end") << "Dose 2.5 mg. Next." << 4
                                                           << QStringList{"Dose 2.5 mg.", "Next."};
    }

    void textChunks()
    {
        QFETCH(QString, text);
        QFETCH(int, chunkSize);
        QFETCH(QStringList, chunks);
        QCOMPARE(monographTextChunks(text, chunkSize), chunks);
    }

    // An unknown id leaves the model usable: setting a known one afterwards finds the drug.
    void unknownDrugIsNotFound()
    {
        auto model = open(catalogOf({drug("d", {}, {})}, {}), "nope");
        QVERIFY(!model->found());
        QVERIFY(model->sections().isEmpty());
        model->setDrugId(QStringLiteral("d"));
        QVERIFY(model->found());
    }
};

QTEST_MAIN(TestDrugDetailModel)
#include "tst_drug_detail_model.moc"
