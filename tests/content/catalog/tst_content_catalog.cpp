/*
 * Checks how a ContentCatalog grows from the bundled calculators by merging ContentBundles: items
 * are added, replaced or deleted by id, translation overlays are merged as JSON trees, and the
 * content version follows the required chunks. Small builders make items with just the fields a
 * test looks at, and the tests chain merges on ContentCatalog::bundled() and compare id lists,
 * remote ids and dumped JSON. Order matters throughout, both that of the merges and that of items
 * and keys within a result. The last two tests also cover who owns an overlay, since one handed
 * over may be moved while one still held must stay intact.
 */
#include "calculators/all_calculators.h"
#include "content/catalog/content_catalog.h"
#include "content/items/content_colors.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// The dosing text serves as a marker: two drugs with the same id are told apart by it after a
// merge.
DrugPtr drug(const QString &id, const QString &dosing = u"d"_s)
{
    return std::make_shared<const Drug>(Drug{.id = id, .category = u"analgesic"_s, .genericName = id, .dosing = dosing});
}

// The colour is derived from the category, so a replacement with another category normally arrives
// with another colour, which is what replacementKeepsTheFirstColour relies on.
ClinicalFlowchartPtr flowchart(const QString &id, const QString &category, const QString &title = u"t"_s)
{
    return std::make_shared<const ClinicalFlowchart>(ClinicalFlowchart{
        .id = id, .category = category, .color = flowchartCategoryColor(category), .title = title});
}

AssistantChecklistPtr checklist(const QString &id, const QString &category, QList<ChecklistHeaderField> header = {},
                                ChecklistOutputStyle style = ChecklistOutputStyle::bulleted)
{
    return std::make_shared<const AssistantChecklist>(AssistantChecklist{
        .id = id, .category = category, .color = assistantCategoryColor(category), .reportHeader = std::move(header),
        .outputStyle = style});
}

AssistantWizardPtr wizard(const QString &id, const QString &category = u"labs"_s)
{
    return std::make_shared<const AssistantWizard>(
        AssistantWizard{.id = id, .category = category, .color = assistantCategoryColor(category)});
}

MarketProductPtr product(const QString &id)
{
    return std::make_shared<const MarketProduct>(MarketProduct{.id = id, .brandName = id});
}

// Without localizations the field keeps its default. A given text must be valid JSON, because the
// parser throws on anything else.
ContentBundle bundle(const QString &version, ContentBundleItems items, QList<ContentDeletion> deletions = {},
                     const char *localizations = nullptr)
{
    ContentBundle::Fields fields{.contentVersion = version, .items = std::move(items), .deletions = std::move(deletions)};
    if (localizations)
        fields.localizations = std::make_shared<Json>(Json::parse(localizations));
    return ContentBundle(std::move(fields));
}

// Keeps the order of the list, so comparing the result checks the place of each item as well as
// its presence.
template<class Ptr>
QStringList idsOf(const QList<Ptr> &items)
{
    QStringList ids;
    for (const Ptr &item : items)
        ids << item->id;
    return ids;
}

// An absent kind and a kind whose ids are all gone both give an empty set; remoteKinds tells the
// two apart.
QSet<QString> remoteIdsOf(const ContentCatalog &catalog, const QString &kind)
{
    for (const ContentRemoteIds &entry : catalog.remoteIds()) {
        if (entry.kind == kind)
            return entry.ids;
    }
    return {};
}

QStringList remoteKinds(const ContentCatalog &catalog)
{
    QStringList kinds;
    for (const ContentRemoteIds &entry : catalog.remoteIds())
        kinds << entry.kind;
    return kinds;
}

} // namespace

class TestContentCatalog : public QObject
{
    Q_OBJECT
private slots:
    void bundledHoldsTheCalculatorsAlone()
    {
        const ContentCatalog catalog = ContentCatalog::bundled();
        QCOMPARE(catalog.calculators().size(), allCalculators().size());
        QCOMPARE(catalog.calculators().front().id, allCalculators().front().id);
        QVERIFY(catalog.drugs().isEmpty() && catalog.flowcharts().isEmpty() && catalog.checklists().isEmpty()
                && catalog.wizards().isEmpty() && catalog.marketProducts().isEmpty());
        QVERIFY(catalog.localizations().empty());
        QCOMPARE(catalog.contentVersion(), u"bundled"_s);
        // Calculators are built in and did not come from a bundle, so they are not listed as
        // remote, although idsForType below does know them.
        QVERIFY(catalog.remoteIds().isEmpty());
        const QSet<QString> calcs = catalog.idsForType(u"calc");
        QCOMPARE(calcs.size(), qsizetype(allCalculators().size()));
        QVERIFY(calcs.contains(u"qsofa"_s));
        QVERIFY(catalog.idsForType(u"unknown").isEmpty());
        // A default-constructed catalog reports the same version as bundled().
        QCOMPARE(ContentCatalog().contentVersion(), u"bundled"_s);
    }

    void replacedItemsKeepTheirPlaceAndNewOnesFollow()
    {
        const ContentCatalog base = ContentCatalog::bundled().mergeBundle(
            bundle(u"v1"_s, {.drugs = {drug(u"b"_s, u"old"_s), drug(u"c"_s)}}));
        // The bundle lists a before b, yet b is replaced in its old place at index 0, c stays at 1
        // and the new a goes to the end.
        const ContentCatalog merged = base.mergeBundle(bundle(u"v2"_s, {.drugs = {drug(u"a"_s), drug(u"b"_s, u"new"_s)}}));
        QCOMPARE(idsOf(merged.drugs()), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        QCOMPARE(merged.drugs()[0]->dosing, u"new"_s);
        QCOMPARE(idsOf(base.drugs()), (QStringList{u"b"_s, u"c"_s})); // the receiver is unchanged
        QCOMPARE(base.drugs()[0]->dosing, u"old"_s);
        // Comparing shared pointers compares addresses, so this holds only if both catalogs point
        // at the very same drug object.
        QCOMPARE(merged.drugs()[1], base.drugs()[1]); // items are shared, not copied
    }

    void idRepeatedInOneBundleEndsAsItsLaterOccurrenceAtTheFirstPlace()
    {
        // Three entries give two drugs: the second x overwrites the first in place 0, and y stays
        // at 1 instead of moving up.
        const ContentCatalog merged = ContentCatalog::bundled().mergeBundle(
            bundle(u"v"_s, {.drugs = {drug(u"x"_s, u"first"_s), drug(u"y"_s), drug(u"x"_s, u"second"_s)}}));
        QCOMPARE(idsOf(merged.drugs()), (QStringList{u"x"_s, u"y"_s}));
        QCOMPARE(merged.drugs()[0]->dosing, u"second"_s);
    }

    void replacementKeepsTheFirstColour()
    {
        const ContentCatalog base = ContentCatalog::bundled().mergeBundle(
            bundle(u"v1"_s, {.flowcharts = {flowchart(u"x"_s, u"cardiovascular"_s)},
                             .checklists = {checklist(u"c"_s, u"ekg"_s)},
                             .wizards = {wizard(u"w"_s, u"imaging"_s)}}));
        // Each replacement has a different category from its predecessor, so the builders derive
        // its colour from that new category. Category, title, header and output style must come
        // from the replacement, while the colour must remain that of the item first merged.
        const ContentCatalog merged = base.mergeBundle(bundle(
            u"v2"_s, {.flowcharts = {flowchart(u"x"_s, u"neurology"_s, u"New title"_s)},
                      .checklists = {checklist(u"c"_s, u"labs"_s, {ChecklistHeaderField{u"h"_s, u"Label"_s}},
                                               ChecklistOutputStyle::prose)},
                      .wizards = {wizard(u"w"_s, u"other"_s)}}));
        const ClinicalFlowchart &flow = *merged.flowcharts()[0];
        // This is the colour the base flowchart got from cardiovascular, not the one the
        // replacement brought for neurology.
        QCOMPARE(flow.color, 0xFFE53E3Eu);
        QCOMPARE(flow.category, u"neurology"_s);
        QCOMPARE(flow.title, u"New title"_s);
        QCOMPARE(ClinicalFlowchart::icon(), u"account_tree_rounded"_s);
        const AssistantChecklist &check = *merged.checklists()[0];
        QCOMPARE(check.color, 0xFFE53E3Eu);
        QCOMPARE(check.category, u"labs"_s);
        QCOMPARE(check.reportHeader.size(), 1);
        QVERIFY(check.outputStyle == ChecklistOutputStyle::prose);
        // The wizard keeps the colour of imaging though its category now reads other.
        QCOMPARE(merged.wizards()[0]->color, 0xFF3182CEu);
        QCOMPARE(merged.wizards()[0]->category, u"other"_s);
    }

    // Deletions act on ids that came from bundles, across the chunks of a version.
    void deletionsAcrossChunks_data()
    {
        QTest::addColumn<QList<ContentDeletion>>("deletions");
        QTest::addColumn<QStringList>("drugs");
        QTest::addColumn<QStringList>("wizards");
        QTest::addColumn<QStringList>("products");
        // The full lists after all three chunks; each row names only what its deletions take away
        // from them.
        const QStringList allDrugs{u"d1"_s, u"d2"_s, u"d3"_s};
        const QStringList allWizards{u"w1"_s, u"w2"_s};
        const QStringList allProducts{u"mp_a"_s};
        QTest::newRow("nothing") << QList<ContentDeletion>{} << allDrugs << allWizards << allProducts;
        // The deletion travels in the last chunk and reaches back to a drug merged two chunks
        // before.
        QTest::newRow("a drug of an earlier chunk")
            << QList<ContentDeletion>{{u"drug"_s, u"d1"_s}} << QStringList{u"d2"_s, u"d3"_s} << allWizards << allProducts;
        // d3 arrives in the very bundle that deletes it, so the deletion has to act after the
        // items of that bundle are in.
        QTest::newRow("a drug of the same chunk")
            << QList<ContentDeletion>{{u"drug"_s, u"d3"_s}} << QStringList{u"d1"_s, u"d2"_s} << allWizards << allProducts;
        // The kind exam is another name for wizard when deleting, just as it is in idsForType.
        QTest::newRow("exam names a wizard")
            << QList<ContentDeletion>{{u"exam"_s, u"w2"_s}} << allDrugs << QStringList{u"w1"_s} << allProducts;
        QTest::newRow("wizard") << QList<ContentDeletion>{{u"wizard"_s, u"w1"_s}} << allDrugs << QStringList{u"w2"_s}
                                << allProducts;
        // Takes away the only product. The kind still has to appear in remoteKinds, since the test
        // expects the same three kinds for every row.
        QTest::newRow("market product") << QList<ContentDeletion>{{u"market_product"_s, u"mp_a"_s}} << allDrugs
                                        << allWizards << QStringList{};
        QTest::newRow("unknown id") << QList<ContentDeletion>{{u"drug"_s, u"d9"_s}} << allDrugs << allWizards
                                    << allProducts;
        // qsofa exists in the catalog but is built in, so a deletion sent by a bundle must leave
        // it; the test compares the number of calculators for this.
        QTest::newRow("calculator") << QList<ContentDeletion>{{u"calc"_s, u"qsofa"_s}} << allDrugs << allWizards
                                    << allProducts;
        // No chunk brings checklists, so there is nothing to delete. The drug with the same id
        // stays, and the kind must not turn up in remoteKinds either.
        QTest::newRow("kind without items") << QList<ContentDeletion>{{u"checklist"_s, u"d1"_s}} << allDrugs
                                            << allWizards << allProducts;
        QTest::newRow("wrong kind for the id") << QList<ContentDeletion>{{u"flowchart"_s, u"d1"_s}} << allDrugs
                                               << allWizards << allProducts;
        // The second deletion of d2 finds nothing and does no harm; the rest still apply, leaving
        // d3 and w2.
        QTest::newRow("twice and several")
            << QList<ContentDeletion>{{u"drug"_s, u"d2"_s}, {u"drug"_s, u"d2"_s}, {u"exam"_s, u"w1"_s}, {u"drug"_s, u"d1"_s}}
            << QStringList{u"d3"_s} << QStringList{u"w2"_s} << allProducts;
    }
    void deletionsAcrossChunks()
    {
        QFETCH(QList<ContentDeletion>, deletions);
        const ContentBundle first = bundle(u"v1"_s, {.drugs = {drug(u"d1"_s), drug(u"d2"_s)},
                                                     .wizards = {wizard(u"w1"_s), wizard(u"w2"_s)}});
        // The products come in a chunk of their own between the other two, so the merge has to
        // carry them along when later chunks bring none.
        const ContentBundle market = bundle(u"v1"_s, {.marketProducts = {product(u"mp_a"_s)}});
        const ContentBundle second = bundle(u"v1"_s, {.drugs = {drug(u"d3"_s)}}, deletions);
        const ContentCatalog catalog =
            ContentCatalog::bundled().mergeBundle(first).mergeBundle(market).mergeBundle(second);
        QFETCH(QStringList, drugs);
        QFETCH(QStringList, wizards);
        QFETCH(QStringList, products);
        QCOMPARE(idsOf(catalog.drugs()), drugs);
        QCOMPARE(idsOf(catalog.wizards()), wizards);
        QCOMPARE(idsOf(catalog.marketProducts()), products);
        // The remote ids have to shrink with the item lists, or a deleted id would still be
        // reported as present.
        QCOMPARE(remoteIdsOf(catalog, u"drug"_s), QSet<QString>(drugs.begin(), drugs.end()));
        QCOMPARE(remoteIdsOf(catalog, u"wizard"_s), QSet<QString>(wizards.begin(), wizards.end()));
        QCOMPARE(catalog.calculators().size(), allCalculators().size());
        // Deletions empty a kind at most, they do not remove its entry; the order stays drug,
        // wizard, market_product.
        QCOMPARE(remoteKinds(catalog), (QStringList{u"drug"_s, u"wizard"_s, u"market_product"_s}));
    }

    void bundleThatBringsAndDeletesAnItemEndsWithoutIt()
    {
        // Items go in first and deletions act afterwards. Applied the other way round, the
        // deletion of d would find nothing and d would remain.
        const ContentCatalog catalog = ContentCatalog::bundled().mergeBundle(
            bundle(u"v"_s, {.drugs = {drug(u"d"_s), drug(u"e"_s)}}, {{u"drug"_s, u"d"_s}}));
        QCOMPARE(idsOf(catalog.drugs()), QStringList{u"e"_s});
        QCOMPARE(remoteIdsOf(catalog, u"drug"_s), QSet<QString>{u"e"_s});
        QVERIFY(!catalog.idsForType(u"drug").contains(u"d"_s));
    }

    // A later chunk may bring back an item an earlier chunk deleted.
    void deletedItemCanComeBack()
    {
        // The first chunk ends without d, as in the test before. The deletion is not remembered
        // against the id, so the second chunk adds d as a new item.
        const ContentCatalog catalog = ContentCatalog::bundled()
                                           .mergeBundle(bundle(u"v"_s, {.drugs = {drug(u"d"_s)}}, {{u"drug"_s, u"d"_s}}))
                                           .mergeBundle(bundle(u"v"_s, {.drugs = {drug(u"d"_s, u"back"_s)}}));
        QCOMPARE(idsOf(catalog.drugs()), QStringList{u"d"_s});
        QCOMPARE(catalog.drugs()[0]->dosing, u"back"_s);
        QCOMPARE(remoteIdsOf(catalog, u"drug"_s), QSet<QString>{u"d"_s});
    }

    void idsForTypeOfEachKind()
    {
        // One item of each kind with an id of its own, so an id turning up under the wrong kind
        // would be seen.
        const ContentCatalog catalog = ContentCatalog::bundled().mergeBundle(
            bundle(u"v"_s, {.drugs = {drug(u"d"_s)}, .flowcharts = {flowchart(u"f"_s, u"trauma"_s)},
                            .checklists = {checklist(u"c"_s, u"ekg"_s)}, .wizards = {wizard(u"w"_s)},
                            .marketProducts = {product(u"mp_p"_s)}}));
        QCOMPARE(catalog.idsForType(u"drug"), QSet<QString>{u"d"_s});
        QCOMPARE(catalog.idsForType(u"flowchart"), QSet<QString>{u"f"_s});
        QCOMPARE(catalog.idsForType(u"checklist"), QSet<QString>{u"c"_s});
        QCOMPARE(catalog.idsForType(u"wizard"), QSet<QString>{u"w"_s});
        QCOMPARE(catalog.idsForType(u"exam"), QSet<QString>{u"w"_s});
        QCOMPARE(catalog.idsForType(u"market_product"), QSet<QString>{u"mp_p"_s});
        // Kinds are matched with their case; a capital letter makes the kind unknown and gives an
        // empty set.
        QVERIFY(catalog.idsForType(u"Drug").isEmpty());
        QCOMPARE(remoteKinds(catalog),
                 (QStringList{u"drug"_s, u"flowchart"_s, u"checklist"_s, u"wizard"_s, u"market_product"_s}));
    }

    void emptyBundleChangesOnlyTheVersion()
    {
        const ContentCatalog base = ContentCatalog::bundled().mergeBundle(
            bundle(u"v1"_s, {.drugs = {drug(u"d"_s)}}, {}, R"({"en": {"drugs": {"d": {"dosing": "x"}}}})"));
        // A bundle made from a version alone has no items, deletions or overlay, yet it is a
        // required chunk and so moves the version on to v2.
        const ContentCatalog merged = base.mergeBundle(ContentBundle(u"v2"_s));
        QCOMPARE(merged.contentVersion(), u"v2"_s);
        QCOMPARE(idsOf(merged.drugs()), QStringList{u"d"_s});
        QCOMPARE(merged.localizations(), base.localizations());
        QCOMPARE(remoteKinds(merged), QStringList{u"drug"_s});
    }

    // The content version names the required content: an optional market chunk merged last
    // leaves it alone.
    void optionalChunkLeavesTheContentVersion()
    {
        const ContentBundle required = bundle(u"2025.06"_s, {.drugs = {drug(u"d"_s)}});
        const ContentBundle market = bundle(u"2025.06-market"_s, {.marketProducts = {product(u"mp_a"_s)}});
        // A chunk is required unless marked. asOptionalChunk leaves market itself as it was, which
        // is why the last check can merge it as a required chunk.
        QVERIFY(!market.isOptionalChunk());
        QVERIFY(market.asOptionalChunk().isOptionalChunk());
        const ContentCatalog catalog = ContentCatalog::bundled().mergeBundle(required).mergeBundle(market.asOptionalChunk());
        QCOMPARE(catalog.contentVersion(), u"2025.06"_s);
        QCOMPARE(idsOf(catalog.marketProducts()), QStringList{u"mp_a"_s});
        // With only an optional chunk merged, the version stays that of the built-in content.
        QCOMPARE(ContentCatalog::bundled().mergeBundle(market.asOptionalChunk()).contentVersion(), u"bundled"_s);
        // A required chunk still sets it.
        QCOMPARE(ContentCatalog::bundled().mergeBundle(required).mergeBundle(market).contentVersion(), u"2025.06-market"_s);
    }

    void translationsDeepMerge_data()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("overlay");
        QTest::addColumn<QByteArray>("merged");
        QTest::newRow("texts of one drug join")
            << QByteArray(R"({"en": {"drugs": {"d": {"dosing": "a"}}}})")
            << QByteArray(R"({"en": {"drugs": {"d": {"mechanism": "b"}}}})")
            << QByteArray(R"({"en": {"drugs": {"d": {"dosing": "a", "mechanism": "b"}}}})");
        // Objects are merged key by key: dosing is in both and takes the later text, while x is
        // only in the base and survives.
        QTest::newRow("the overlay's text wins")
            << QByteArray(R"({"en": {"drugs": {"d": {"dosing": "a", "x": "1"}}}})")
            << QByteArray(R"({"en": {"drugs": {"d": {"dosing": "b"}}}})")
            << QByteArray(R"({"en": {"drugs": {"d": {"dosing": "b", "x": "1"}}}})");
        // Only two objects are merged into each other. Here the types differ, so the list takes
        // the whole place and the key 0 is gone.
        QTest::newRow("a list replaces an object")
            << QByteArray(R"({"de": {"assistants": {"c": {"items": {"f": {"hints": {"0": "a"}}}}}}})")
            << QByteArray(R"({"de": {"assistants": {"c": {"items": {"f": {"hints": ["b", "c"]}}}}}})")
            << QByteArray(R"({"de": {"assistants": {"c": {"items": {"f": {"hints": ["b", "c"]}}}}}})");
        // Key order counts as well: tr keeps the first place it had in the base although the
        // overlay names it second, and en is appended.
        QTest::newRow("new languages and sections follow")
            << QByteArray(R"({"tr": {"drugs": {}}})") << QByteArray(R"({"en": {"calcs": {}}, "tr": {"flowcharts": {}}})")
            << QByteArray(R"({"tr": {"drugs": {}, "flowcharts": {}}, "en": {"calcs": {}}})");
        QTest::newRow("empty base") << QByteArray("{}") << QByteArray(R"({"en": {"ui": {"a": "b"}}})")
                                    << QByteArray(R"({"en": {"ui": {"a": "b"}}})");
    }
    void translationsDeepMerge()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, overlay);
        const ContentCatalog catalog = ContentCatalog::bundled()
                                           .mergeBundle(bundle(u"1"_s, {}, {}, base.constData()))
                                           .mergeBundle(bundle(u"2"_s, {}, {}, overlay.constData()));
        QFETCH(QByteArray, merged);
        // Parsing and dumping the expected text again drops its spacing but keeps the key order,
        // as ordered_json does, so the string comparison also checks the order.
        const QByteArray expected = QByteArray::fromStdString(Json::parse(merged.toStdString()).dump());
        QCOMPARE(QByteArray::fromStdString(catalog.localizations().dump()), expected);

        // Handed over as their last copies, the bundles' overlays are moved, with the same result:
        // the first is taken over as it is, not copied.
        QList<ContentBundle> handed{bundle(u"1"_s, {}, {}, base.constData()), bundle(u"2"_s, {}, {}, overlay.constData())};
        // Both values are read before the list is moved, as it must not be relied on afterwards.
        // The pointer is kept only to compare addresses.
        const ContentLocalizations *firstOverlay = handed[0].sharedLocalizations().get();
        const bool baseEmpty = handed[0].localizations().empty();
        // Items and overlays are merged in two steps. The items need the list first; the second
        // step then takes it over, which lets the overlays be moved.
        const ContentCatalog moved =
            ContentCatalog::bundled().mergeBundleItems(handed).mergeBundleOverlays(std::move(handed));
        QCOMPARE(QByteArray::fromStdString(moved.localizations().dump()), expected);
        // The same address shows that the tree was adopted rather than copied. An empty first
        // overlay gives nothing to adopt, so that row is left out.
        if (!baseEmpty)
            QCOMPARE(&moved.localizations(), firstOverlay);

        // A bundle still held elsewhere keeps its overlay.
        const ContentBundle kept = bundle(u"1"_s, {}, {}, base.constData());
        // The list gets a copy of kept, so the overlay has a second holder. Merging the second
        // overlay straight into it would change what kept shows.
        const ContentCatalog fromKept = ContentCatalog::bundled().mergeBundleOverlays({kept, bundle(u"2"_s, {}, {}, overlay.constData())});
        QCOMPARE(QByteArray::fromStdString(fromKept.localizations().dump()), expected);
        QCOMPARE(QByteArray::fromStdString(kept.localizations().dump()),
                 QByteArray::fromStdString(Json::parse(base.toStdString()).dump()));
    }

    // Many chunks' overlays merge in one walk; the result is that of merging them one after the
    // other, whether each is handed over or still held elsewhere.
    void manyOverlaysMergeAsOneAfterTheOther_data()
    {
        QTest::addColumn<QList<QByteArray>>("overlays");
        // The text wipes out x and y, and the last object then replaces the text, leaving only z.
        // A walk that simply gathered every object found under k would bring x and y back.
        QTest::newRow("an object, a text over it, an object again")
            << QList<QByteArray>{R"({"en": {"k": {"x": "1"}}})", R"({"en": {"k": {"y": "2"}}})", R"({"en": {"k": "s"}})",
                                 R"({"en": {"k": {"z": "3"}}})"};
        // Objects merge again once the text has been replaced, so k ends with both x and y.
        QTest::newRow("an object over a text, then merged into")
            << QList<QByteArray>{R"({"en": {"k": "s"}})", R"({"en": {"k": {"x": "1"}}})", R"({"en": {"k": {"y": "2"}}})"};
        // de is unknown to the first overlay. The third must find the entry the second one added
        // and merge into it, not add another.
        QTest::newRow("a new key met again") << QList<QByteArray>{R"({"tr": {}})", R"({"de": {"a": {"x": "1"}}})",
                                                                  R"({"de": {"a": {"y": "2"}, "b": "3"}})"};
        // Sections of hundreds of items: searched through an index of their keys.
        QList<QByteArray> large;
        // Chunks start at ids 0, 90, 180 and 270 and hold 120 items each, so neighbours share 30
        // ids, such as 90 to 119 for the first two, and 390 different ids come out in all.
        for (int chunk = 0; chunk < 4; ++chunk) {
            Json texts = Json::object();
            for (int item = 0; item < 120; ++item) {
                const int id = chunk * 90 + item; // overlaps the chunk before
                const std::string chunkName = QString::number(chunk).toStdString();
                // The shared ids meet in different forms. In chunks 0 and 1, d90 is an object and
                // then a text, d91 a text and then an object, and d92 an object in both, so its
                // name becomes 1 while c0 and c1 stand side by side.
                texts[u"d%1"_s.arg(id).toStdString()] =
                    item % 7 == 0 ? Json("plain") : Json{{"name", chunkName}, {"c" + chunkName, "x"}};
            }
            large << QByteArray::fromStdString(Json{{"tr", {{"drugs", texts}}}, {"en", {{"drugs", texts}}}}.dump());
        }
        QTest::newRow("large sections") << large;
    }
    void manyOverlaysMergeAsOneAfterTheOther()
    {
        QFETCH(QList<QByteArray>, overlays);
        // The reference result is built by merging the overlays pairwise in their order, starting
        // from an empty object.
        Json expected = Json::object();
        for (const QByteArray &overlay : overlays)
            expected = deepMergeTrees(expected, Json::parse(overlay.toStdString()));

        // The first pass hands every bundle over as its last copy; the second keeps a copy of
        // those at odd indexes, so overlays that may be moved alternate with ones that may not.
        for (const bool holdEveryOther : {false, true}) {
            // Built anew for each pass, because the merge below takes the list over.
            QList<ContentBundle> bundles;
            QList<ContentBundle> held;
            for (qsizetype i = 0; i < overlays.size(); ++i) {
                bundles << bundle(QString::number(i), {}, {}, overlays[i].constData());
                if (holdEveryOther && i % 2 == 1)
                    held << bundles.last();
            }
            const ContentCatalog merged = ContentCatalog::bundled().mergeBundles(std::move(bundles));
            QCOMPARE(QByteArray::fromStdString(merged.localizations().dump()), QByteArray::fromStdString(expected.dump()));
            // None of the overlays starts out empty, so an empty one here would mean it had been
            // moved out of a bundle still held. In the first pass nothing is held and the loop
            // does not run.
            for (const ContentBundle &kept : held) // left as they were
                QVERIFY(!kept.localizations().empty());
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc output has to be included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestContentCatalog)
#include "tst_content_catalog.moc"
