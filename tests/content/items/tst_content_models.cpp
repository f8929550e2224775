/*
 * Checks the content item types: the colours chosen for categories, the values derived by getters
 * and the JSON each type writes. Most JSON tests build an item with few fields set, compare the
 * list of keys written, then set optional fields and compare again. That pins down which keys
 * appear even when empty, which appear only when set, and where they stand. The tests build their
 * own objects and can run in any order.
 */
#include "content/items/assistant_checklist.h"
#include "content/items/assistant_wizard.h"
#include "content/items/clinical_flowchart.h"
#include "content/items/content_colors.h"
#include "content/items/drug.h"
#include "content/items/market_product.h"

#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// Lists keys in the order they were written, because ordered_json keeps insertion order. Comparing
// this list with an expected one therefore fails on a moved key as well as on a missing or extra
// one.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys << QString::fromStdString(key);
    return keys;
}

} // namespace

class TestContentModels : public QObject
{
    Q_OBJECT
private slots:
    // The flowchart column picks the function under test: true calls flowchartCategoryColor, false
    // calls assistantCategoryColor.
    void categoryColours_data()
    {
        QTest::addColumn<bool>("flowchart");
        QTest::addColumn<QString>("category");
        QTest::addColumn<quint32>("color");
        // The u suffix matters: the colour column holds quint32, and Qt Test checks that the type
        // of a streamed value matches its column.
        QTest::newRow("cardiovascular") << true << u"cardiovascular"_s << 0xFFE53E3Eu;
        QTest::newRow("cardiac arrest") << true << u"cardiac_arrest"_s << 0xFFE53E3Eu;
        QTest::newRow("respiratory") << true << u"respiratory"_s << 0xFF3182CEu;
        QTest::newRow("infectious") << true << u"infectious"_s << 0xFF38A169u;
        QTest::newRow("trauma") << true << u"trauma"_s << 0xFFD69E2Eu;
        QTest::newRow("neurology") << true << u"neurology"_s << 0xFF2C7A7Bu;
        // The capital T misses the trauma colour 0xFFD69E2E and gives 0xFF2C7A7B, the same value
        // as the neurology row.
        QTest::newRow("exact match only") << true << u"Trauma"_s << 0xFF2C7A7Bu;
        QTest::newRow("labs") << false << u"labs"_s << 0xFF7B1FA2u;
        QTest::newRow("ekg") << false << u"ekg"_s << 0xFFE53E3Eu;
        QTest::newRow("imaging") << false << u"imaging"_s << 0xFF3182CEu;
        QTest::newRow("examination") << false << u"examination"_s << 0xFF38A169u;
    }
    void categoryColours()
    {
        QFETCH(bool, flowchart);
        QFETCH(QString, category);
        QTEST(flowchart ? flowchartCategoryColor(category) : assistantCategoryColor(category), "color");
    }

    void marketProductGetters()
    {
        // With no stored slug, sourceSlug() takes the id without its mp_ prefix, so
        // mp_parol-500-mg gives parol-500-mg.
        const MarketProduct derived{.id = u"mp_parol-500-mg"_s, .brandName = u"Parol"_s, .atcCode = u"N02BE01"_s};
        QCOMPARE(derived.sourceSlug(), u"parol-500-mg"_s);
        QCOMPARE(drugGuidePageUrl(u"https://guide.example"_s, derived.sourceSlug()),
                 u"https://guide.example/v/parol-500-mg/"_s);
        QCOMPARE(derived.sourceUrl(), drugGuidePageUrl(drugGuideOrigin(), u"parol-500-mg"_s));
        // Without an origin the result is empty rather than a relative path such as /v/x/.
        QCOMPARE(drugGuidePageUrl(QString(), u"x"_s), QString());
        QCOMPARE(derived.atcGroup(), u"N"_s);
        // activeIngredient is written although it was not set, while barcode, linkedDrugId and
        // sourceSlug are left out. The derived slug is not written either.
        QCOMPARE(keysOf(derived.toJson()), (QStringList{u"id"_s, u"brandName"_s, u"activeIngredient"_s, u"atcCode"_s}));

        // A stored slug wins over the id, which would have given x. equivalenceKey and
        // componentDrugIds are set here on purpose: they must not show up in the key list below.
        const MarketProduct stored{.id = u"mp_x"_s, .brandName = u"X"_s, .barcode = u"12345678"_s,
                                   .linkedDrugId = u"para"_s, .storedSourceSlug = u"x-tablet"_s,
                                   .equivalenceKey = u"k"_s, .componentDrugIds = {u"a"_s}};
        QCOMPARE(stored.sourceSlug(), u"x-tablet"_s);
        QCOMPARE(stored.atcGroup(), QString());
        const Json json = stored.toJson();
        QCOMPARE(keysOf(json), (QStringList{u"id"_s, u"brandName"_s, u"activeIngredient"_s, u"atcCode"_s, u"barcode"_s,
                                            u"linkedDrugId"_s, u"sourceSlug"_s}));
        QCOMPARE(json["sourceSlug"].get<std::string>(), std::string("x-tablet"));
        // An id without the prefix is used whole.
        const MarketProduct unprefixed{.id = u"parol"_s};
        QCOMPARE(unprefixed.sourceSlug(), u"parol"_s);
    }

    void drugJson()
    {
        // Empty texts and lists still get their keys, referenceUrl included. Only spotNote waits
        // until it has a value, and then it comes last.
        Drug drug{.id = u"para"_s, .brandNames = {u"A"_s}};
        QCOMPARE(keysOf(drug.toJson()),
                 (QStringList{u"id"_s, u"category"_s, u"subcategory"_s, u"genericName"_s, u"brandNames"_s,
                              u"searchAliases"_s, u"indications"_s, u"dosing"_s, u"monitoring"_s,
                              u"contraindications"_s, u"sideEffects"_s, u"interactions"_s, u"mechanism"_s,
                              u"reference"_s, u"referenceUrl"_s, u"clinicalTags"_s}));
        drug.spotNote = u"paracetamol"_s;
        QCOMPARE(keysOf(drug.toJson()).last(), u"spotNote"_s);
        QCOMPARE(drug.toJson()["brandNames"], Json::parse(R"(["A"])"));
    }

    void flowchartJson()
    {
        // The colour is set so that the check below proves it stays out of the JSON.
        ClinicalFlowchart flowchart{.id = u"f"_s, .category = u"trauma"_s, .color = 0xFFD69E2E};
        QStringList keys = keysOf(flowchart.toJson());
        QCOMPARE(keys.first(), u"id"_s);
        QCOMPARE(keys.last(), u"reference"_s);
        QVERIFY(!keys.contains(u"color"_s) && !keys.contains(u"icon"_s));
        // Unlike in Drug, referenceUrl is written here only when it is set.
        flowchart.referenceUrl = u"https://example.org"_s;
        QCOMPARE(keysOf(flowchart.toJson()).last(), u"referenceUrl"_s);
    }

    void checklistJson()
    {
        AssistantChecklist checklist{.id = u"c"_s, .items = {ChecklistItem{.id = u"f"_s}}};
        QCOMPARE(keysOf(checklist.toJson()),
                 (QStringList{u"id"_s, u"category"_s, u"title"_s, u"subtitle"_s, u"items"_s, u"reference"_s}));
        QCOMPARE(keysOf(checklist.toJson()["items"][0]),
                 (QStringList{u"id"_s, u"title"_s, u"defaultText"_s, u"pathologicalText"_s}));
        checklist.reportHeader = {ChecklistHeaderField{u"h"_s, u"Label"_s}};
        checklist.outputStyle = ChecklistOutputStyle::prose;
        checklist.imageUrl = u"https://example.org/i.png"_s;
        // An empty list is not the same as no list: once assigned, hints is written even with
        // nothing in it.
        checklist.items[0].hints = QStringList{};
        checklist.items[0].section = u"S"_s;
        const Json json = checklist.toJson();
        // The optional reportHeader and outputStyle go between items and reference, not at the
        // end; imageUrl follows reference.
        QCOMPARE(keysOf(json), (QStringList{u"id"_s, u"category"_s, u"title"_s, u"subtitle"_s, u"items"_s,
                                            u"reportHeader"_s, u"outputStyle"_s, u"reference"_s, u"imageUrl"_s}));
        QCOMPARE(json["outputStyle"].get<std::string>(), std::string("prose"));
        QCOMPARE(json["reportHeader"], Json::parse(R"([{"id": "h", "label": "Label"}])"));
        // Skips the four keys that are present in the bare item above, leaving just the optional
        // ones.
        QCOMPARE(keysOf(json["items"][0]).mid(4), (QStringList{u"hints"_s, u"section"_s}));
        QCOMPARE(toString(ChecklistOutputStyle::bulleted), u"ChecklistOutputStyle.bulleted"_s);
        QCOMPARE(toString(ChecklistOutputStyle::prose), u"ChecklistOutputStyle.prose"_s);
        QCOMPARE(AssistantChecklist::icon(), u"fact_check_outlined"_s);
    }

    void wizardJsonWritesNodesById()
    {
        // The nodes are a list in memory but an object keyed by node id in JSON, and each node
        // still repeats its id inside. Between them the two options and two nodes cover set and
        // unset optional fields: the first option has no conclusion or isPathological key, and
        // node b writes an empty options array.
        const AssistantWizard wizard{
            .id = u"w"_s, .category = u"labs"_s, .title = u"t"_s, .subtitle = u"s"_s, .startNodeId = u"a"_s,
            .nodes = {DiagnosticNode{.id = u"a"_s, .question = u"A?"_s,
                                     .options = {DiagnosticOption{.label = u"x"_s, .nextNodeId = u"b"_s},
                                                 DiagnosticOption{.label = u"y"_s, .conclusion = u"Done"_s,
                                                                  .isPathological = true}}},
                      DiagnosticNode{.id = u"b"_s, .question = u"B?"_s, .info = u"i"_s}},
            .reference = u"r"_s, .referenceUrl = u"https://example.org/w"_s};
        // Objects of ordered_json compare their entries in sequence, so the key order in this text
        // is part of the check. The escaped slashes in the URL parse to plain ones.
        QCOMPARE(wizard.toJson(), Json::parse(R"({"id": "w", "category": "labs", "title": "t", "subtitle": "s", "startNodeId": "a",
            "nodes": {"a": {"id": "a", "question": "A?", "options": [{"label": "x", "nextNodeId": "b"},
                                                                     {"label": "y", "conclusion": "Done", "isPathological": true}]},
                      "b": {"id": "b", "question": "B?", "info": "i", "options": []}},
            "reference": "r", "referenceUrl": "https:\/\/example.org/w"})"));
        QCOMPARE(AssistantWizard::icon(), u"route_outlined"_s);
    }
};

QTEST_GUILESS_MAIN(TestContentModels)
#include "tst_content_models.moc"
