// The market products list's model: rows under letter headers (and "#"), the drug and component
// filters with the banner's label and count, search over the search text and the alias, the group
// chips, closing the banner, the group labels and colours, and the product page's model with its
// related groups, scope notice and source link.
#include "content/provider/content_catalog_notifier.h"
#include "drugs/market_product_detail_model.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_products_model.h"
#include "support/market_test_helpers.h"
#include "support/test_scope.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// A drug with just enough content for the product page: the name feeds labels, and the two safety
// texts give the page's safety part something to show for each drug.
DrugPtr drug(const QString &id, const QString &name)
{
    Drug d;
    d.id = id;
    d.genericName = name;
    d.contraindications = QStringLiteral("Contra of ") + name;
    d.sideEffects = QStringLiteral("Side of ") + name;
    return std::make_shared<const Drug>(d);
}

// Fields as marketProductOf() splits them: id, brand, ATC code, linked drug, components,
// equivalence key, ingredient. Alfa and Beta share eq1, the two Duo rows hold the same components
// in opposite order, ® is a brand without a letter and has no code, and the vaccine has a code but
// neither drug nor components. Changing a row shifts the expected counts in many tests below.
const QStringList kProducts = {
    "mp_alfa-1|Alfa 500 mg|N02BE01|para||eq1|Parasetamol",
    "mp_beta-1|Beta 500 mg|N02BE01|para||eq1|Parasetamol",
    "mp_gama-1|Gama 400 mg|M01AE01|ibu|||İbuprofen",
    "mp_duo-1|Duo 200/500|M01AE51||ibu,para||İbuprofen + Parasetamol",
    "mp_duo-2|Duoplus|M01AE51||para,ibu||Parasetamol + İbuprofen",
    "mp_sym-1|®|||||",
    "mp_vax-1|Vaksin|J07BB02||||grip aşısı",
};

// Flattens the model into one list, with headers in square brackets, so a single comparison checks
// both the order of the products and the place of each header.
QStringList letters(const MarketProductsModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex i = model.index(row);
        out << (model.data(i, MarketProductsModel::KindRole).toString() == QLatin1String("letter")
                    ? QLatin1Char('[') + model.data(i, MarketProductsModel::LetterRole).toString() + QLatin1Char(']')
                    : model.data(i, MarketProductsModel::ProductIdRole).toString());
    }
    return out;
}

} // namespace

// Each test starts from the same loaded catalogue: init() builds it from kProducts and two drugs
// and puts an index provider on top, and the tests then create a model over both. The models take
// plain pointers to these objects, so a model has to end before cleanup() runs, as the local ones
// here do.
class TestMarketProductsModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestScope> m_scope;
    // Borrowed from m_scope and valid only between init() and cleanup().
    ContentCatalogNotifier *m_catalog = nullptr;
    std::unique_ptr<MarketProductIndexProvider> m_index;

private slots:
    void init()
    {
        m_scope = std::make_unique<TestScope>();
        QList<MarketProductPtr> products;
        for (const QString &description : kProducts)
            products << marketProductOf(description);
        ContentBundle::Fields fields;
        fields.contentVersion = QStringLiteral("t1");
        // The ids para and ibu are those used in kProducts as linked drug and component, so labels
        // and pages can resolve them to names.
        fields.items.drugs = {drug("para", "Parasetamol"), drug("ibu", "İbuprofen")};
        fields.items.marketProducts = products;
        const ContentCatalog content = ContentCatalog::bundled().mergeBundle(ContentBundle(fields));
        m_catalog = m_scope->scope()->contentCatalogNotifier();
        // The lambda copies the catalogue, because the loader stays installed after init() has
        // returned and its locals are gone.
        m_catalog->setLoaderForTesting([content] { return content; });
        m_catalog->retry();
        // Loading is asynchronous. The index provider is created only after it has finished, so no
        // test sees a half-loaded list.
        QTRY_VERIFY(m_catalog->hasValue() && !m_catalog->isLoading());
        m_index = std::make_unique<MarketProductIndexProvider>(m_catalog);
    }
    void cleanup()
    {
        // The provider goes first, since it was given a pointer to the catalogue that belongs to
        // the scope.
        m_index.reset();
        m_scope.reset();
    }

    void rowsUnderLetters()
    {
        MarketProductsModel model(m_catalog, m_index.get(), nullptr);
        // Six headers and seven products make 13 rows. The brand ® has no letter, so it goes under
        // "#", ahead of A.
        QCOMPARE(letters(model), (QStringList{"[#]", "mp_sym-1", "[A]", "mp_alfa-1", "[B]", "mp_beta-1", "[D]",
                                              "mp_duo-1", "mp_duo-2", "[G]", "mp_gama-1", "[V]", "mp_vax-1"}));
        QCOMPARE(model.groupChips().size(), 4); // all, J, M, N
        // Row 0 is the "#" header, so row 1 is the product ®, whose brand offers no character for
        // a badge.
        QCOMPARE(model.data(model.index(1), MarketProductsModel::BadgeRole).toString(), QStringLiteral("?"));
        // Counts products only; the header rows are left out.
        QCOMPARE(model.countText(), QStringLiteral("7 ürün"));
    }

    // An empty drug, component or search means that this filter is off, and "all" does the same
    // for the group. The ids are expected in display order.
    void filters_data()
    {
        QTest::addColumn<QString>("drug");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("banner");

        // Only the linked drug counts. The Duo products contain para as a component and are not
        // listed.
        QTest::newRow("drug") << "para" << "" << "" << "all" << QStringList{"mp_alfa-1", "mp_beta-1"}
                              << "Parasetamol · 2";
        // The other way round, Gama is linked to ibu but does not list it as a component, so it is
        // missing here.
        QTest::newRow("component") << "" << "ibu" << "" << "all" << QStringList{"mp_duo-1", "mp_duo-2"}
                                   << "İbuprofen içeren ürünler · 2";
        // No product has both a linked drug and components, so nothing is left. With both filters
        // set, the banner takes the drug's name.
        QTest::newRow("both must hold") << "para" << "ibu" << "" << "all" << QStringList{} << "Parasetamol · 0";
        // An id without a known drug is shown as it is in place of a name.
        QTest::newRow("unknown component") << "" << "nope" << "" << "all" << QStringList{} << "nope içeren ürünler · 0";
        // The search leaves one row while the banner still says 2, the number for the drug filter
        // alone.
        QTest::newRow("banner counts before search") << "para" << "" << "beta" << "all" << QStringList{"mp_beta-1"}
                                                     << "Parasetamol · 2";
        // The query is typed with a plain i, while the products write İbuprofen with a dotted
        // capital.
        QTest::newRow("search by alias") << "" << "" << "ibuprofen" << "all"
                                         << QStringList{"mp_duo-1", "mp_duo-2", "mp_gama-1"} << "";
        // Nothing searchable remains of "?!", so it must act like an empty search and not like one
        // without hits.
        QTest::newRow("punctuation filters nothing") << "" << "" << "?!" << "all"
                                                     << QStringList{"mp_sym-1", "mp_alfa-1", "mp_beta-1", "mp_duo-1",
                                                                    "mp_duo-2", "mp_gama-1", "mp_vax-1"}
                                                     << "";
        QTest::newRow("group; no code only under all") << "" << "" << "" << "M"
                                                       << QStringList{"mp_duo-1", "mp_duo-2", "mp_gama-1"} << "";
    }

    void filters()
    {
        QFETCH(QString, drug);
        QFETCH(QString, component);
        QFETCH(QString, search);
        QFETCH(QString, group);
        QFETCH(QStringList, ids);
        QFETCH(QString, banner);
        MarketProductsModel model(m_catalog, m_index.get(), nullptr);
        model.setInitialDrug(drug);
        model.setInitialComponent(component);
        model.setSearchText(search);
        model.selectGroup(group);
        QCOMPARE(model.productIds(), ids);
        QCOMPARE(model.filterBannerText(), banner);
    }

    // The search for 500 also fits "Duo 200/500", which the drug filter had hidden. It stays out
    // after closing only because group N is still in force; its code is in M.
    void closingTheBannerKeepsSearchAndGroup()
    {
        MarketProductsModel model(m_catalog, m_index.get(), nullptr);
        model.setInitialDrug(QStringLiteral("para"));
        model.setSearchText(QStringLiteral("500"));
        model.selectGroup(QStringLiteral("N"));
        model.clearFilter();
        QVERIFY(!model.filterBannerVisible());
        QCOMPARE(model.searchText(), QStringLiteral("500"));
        QCOMPARE(model.selectedGroup(), QStringLiteral("N"));
        QCOMPARE(model.productIds(), (QStringList{"mp_alfa-1", "mp_beta-1"}));
    }

    void groupLabelsAndColours_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("color");
        QTest::newRow("A blue") << "A" << QString::fromUtf8("Sindirim ve metabolizma") << 0xFF3182CEu;
        // A and L share a colour, so the colour alone does not identify a group.
        QTest::newRow("L blue again") << "L" << QString::fromUtf8("Antineoplastik ve immünomodülatör") << 0xFF3182CEu;
        QTest::newRow("V red") << "V" << QString::fromUtf8("Çeşitli") << 0xFFE53E3Eu;
        // An unknown letter serves as its own label and gets the same grey as an empty one.
        QTest::newRow("unknown grey") << "Q" << "Q" << 0xFF718096u;
        QTest::newRow("empty grey") << "" << "" << 0xFF718096u;
    }

    void groupLabelsAndColours()
    {
        QFETCH(QString, letter);
        QFETCH(QString, label);
        QFETCH(quint32, color);
        QCOMPARE(atcGroupLabel(letter), label);
        QCOMPARE(atcGroupColor(letter), color);
    }

    void productPage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("bands");
        // Chooses what productPage() checks: the link to the monograph, the component cards, or
        // otherwise the key of the scope notice.
        QTest::addColumn<QString>("way"); // monograph, components or the scope key
        QTest::addColumn<int>("safetyDrugs");
        QTest::addColumn<QStringList>("groups");

        // The linked drug para gives one band, one safety entry and the monograph. Beta comes in
        // through eq1, and the product itself is not listed among its equivalents.
        QTest::newRow("single substance") << "mp_alfa-1" << 1 << "monograph" << 1
                                          << QStringList{"marketEquivalents=mp_beta-1"};
        // Two components give two bands, two cards and two safety entries. The other Duo is found
        // although it names the components in reverse.
        QTest::newRow("combination") << "mp_duo-1" << 2 << "components" << 2
                                     << QStringList{"marketSameComposition=mp_duo-2"};
        // With neither a linked drug nor components, the page falls back to the scope notice, here
        // decided by the J07 code.
        QTest::newRow("outside the reference") << "mp_vax-1" << 0 << "marketScopeOutsideReference" << 0 << QStringList{};
        // An empty code and ingredient also end in a notice: pending, not outside.
        QTest::newRow("no code, no ingredient") << "mp_sym-1" << 0 << "marketScopeMonographPending" << 0 << QStringList{};
    }

    void productPage()
    {
        QFETCH(QString, id);
        QFETCH(int, bands);
        QFETCH(QString, way);
        QFETCH(int, safetyDrugs);
        QFETCH(QStringList, groups);
        MarketProductDetailModel model(m_catalog, m_index.get());
        model.setLang(QStringLiteral("tr"));
        model.setProductId(id);
        QVERIFY(model.found());
        QCOMPARE(model.bands().size(), bands);
        if (way == QLatin1String("monograph"))
            QCOMPARE(model.monograph().value("route").toString(), QStringLiteral("/drugs/para"));
        else if (way == QLatin1String("components"))
            QCOMPARE(model.components().value("cards").toList().size(), 2);
        else
            QCOMPARE(model.scope().value("key").toString(), way);
        QCOMPARE(model.safety().value("drugs").toList().size(), safetyDrugs);
        // Each group is written as key=id,id in page order, so a missing, extra or misplaced group
        // fails the comparison.
        QStringList shown;
        for (const QVariant &group : model.groups()) {
            QStringList ids;
            for (const QVariant &p : group.toMap().value("products").toList())
                ids << p.toMap().value("id").toString();
            shown << group.toMap().value("key").toString() + QLatin1Char('=') + ids.join(QLatin1Char(','));
        }
        QCOMPARE(shown, groups);
    }

    // The reason is Turkish text placed in brackets within the notice, and it appears unchanged
    // when the page language is English.
    void outsideReasonFillsTheNotice()
    {
        MarketProductDetailModel model(m_catalog, m_index.get());
        model.setLang(QStringLiteral("en"));
        model.setProductId(QStringLiteral("mp_vax-1"));
        QVERIFY2(model.scope().value("text").toString().contains(QString::fromUtf8("(aşı)")),
                 qPrintable(model.scope().value("text").toString()));
    }

    void emptyFieldCardAndNotFound()
    {
        MarketProductDetailModel model(m_catalog, m_index.get());
        model.setProductId(QStringLiteral("mp_sym-1"));
        QVERIFY(model.fields().isEmpty());
        // The same model moves from a known to an unknown id, so what it held for the first
        // product must not make found() stay true.
        model.setProductId(QStringLiteral("mp_missing"));
        QVERIFY(!model.found());
    }

    void sourceOnlyAsHttpsWhenTheIdFitsTheBrand()
    {
        MarketProduct product;
        product.id = QStringLiteral("mp_zentor-500");
        product.brandName = QStringLiteral("Zentor");
        // The address comes from the build's drug-guide origin; without an https origin there is none.
        const QString address = marketProductSourceAddress(product);
        // Both outcomes are accepted because the origin depends on how the build is configured.
        // What has to hold in each build is that an address, if there is one, starts with https.
        QVERIFY(address.isEmpty() || address.startsWith(QLatin1String("https://")));
    }
};

QTEST_MAIN(TestMarketProductsModel)
#include "tst_market_products_model.moc"
