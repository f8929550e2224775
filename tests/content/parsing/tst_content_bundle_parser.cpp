/*
 * Checks how ContentBundleParser turns a content bundle into typed items, translations and
 * deletions, and which message each broken rule gives. One complete bundle serves as the starting
 * point: the failure table applies a JSON patch to a fresh copy per row and compares the message,
 * while other tests change members directly or build a minimal document. Most go through the local
 * parse() helper, which calls parseMap without checking links; the tests of parseJson cover
 * decoding errors and the link check. The later tests pin what is tolerated: absent and null
 * values, blanks, both shapes of nested entries, and when translations are needed.
 */
#include "content/parsing/content_bundle_parser.h"
#include "content/parsing/content_link_validator.h"
#include "content/parsing/json_decode.h"

#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// A small complete bundle: one item of every kind, a calculator declaration, every required
// translation in the three languages and one deletion. Each failure row changes one thing of it.
Json baseBundle()
{
    // The parts refer to each other, so a change here can break other rules: the wizard starts at
    // n1, the first answer of n1 leads to n2, and the product links to the drug para. Patches in
    // the failure table address entries by position, such as /items/drugs/0, so the order counts
    // too. The \/ in the address is plain JSON for a slash.
    Json bundle = Json::parse(R"({
      "schemaVersion": 1,
      "contentVersion": "2025.01",
      "generatedAt": "2025-01-15T10:00:00Z",
      "items": {
        "calculators": [{"id": "qsofa"}],
        "drugs": [{"id": "para", "category": "analgesic", "subcategory": "Analjezik", "genericName": "Parasetamol",
                   "indications": "Ağrı ve ateş.", "dosing": "500–1000 mg, 6 saatte bir.", "monitoring": "Karaciğer testleri.",
                   "contraindications": "Ağır karaciğer yetmezliği.", "sideEffects": "Nadir.", "interactions": "Varfarin.",
                   "mechanism": "Merkezi COX inhibisyonu.", "reference": "BNF", "referenceUrl": "https:\/\/bnf.nice.org.uk/"}],
        "flowcharts": [{"id": "flow", "category": "infectious", "title": "Sepsis", "subtitle": "İlk saat",
                        "overview": "Genel.", "initialAssessment": "İlk değerlendirme.", "decisionPoints": "Karar.",
                        "management": "Tedavi.", "disposition": "Yatış.", "keyPearls": "İpuçları.", "reference": "SSC 2021"}],
        "checklists": [{"id": "chk", "category": "ekg", "title": "EKG", "subtitle": "Sistematik okuma", "reference": "Hampton",
                        "items": [{"id": "f1", "title": "Ritim", "defaultText": "Sinüs ritmi.", "pathologicalText": "Sinüs dışı ritim."}],
                        "reportHeader": [{"id": "h1", "label": "Endikasyon"}]}],
        "wizards": [{"id": "wiz", "category": "labs", "title": "Anemi", "subtitle": "MCV ile", "reference": "Hoffbrand",
                     "startNodeId": "n1",
                     "nodes": [{"id": "n1", "question": "MCV?", "info": "fL cinsinden.",
                                "options": [{"label": "Düşük", "nextNodeId": "n2"}, {"label": "Yüksek", "conclusion": "Makrositer."}]},
                               {"id": "n2", "question": "Ferritin düşük mü?",
                                "options": [{"label": "Evet", "conclusion": "Demir eksikliği.", "isPathological": true}]}]}],
        "marketProducts": [{"id": "mp_parol-500", "brandName": "Parol 500 mg", "atcCode": "N02BE01",
                            "barcode": "8690000000011", "linkedDrugId": "para"}]
      },
      "deletedIds": ["drug:old"]
    })");
    // Translations mirror the items by id, and the answers of a wizard node by position as the
    // keys "0" and "1". Only what an item really has needs a text: the first answer of n1 has no
    // conclusion and n2 has no info, so both are left out here as well.
    Json localizations = Json::object();
    for (const char *lang : {"tr", "en", "de"}) {
        localizations[lang] = Json::parse(R"({
          "calcs": {"qsofa": {"title": "qSOFA", "short": "qSOFA", "desc": "Sepsis taraması."}},
          "drugs": {"para": {"genericName": "g", "subcategory": "s", "indications": "i", "dosing": "d", "monitoring": "m",
                             "contraindications": "c", "sideEffects": "e", "interactions": "x", "mechanism": "k"}},
          "flowcharts": {"flow": {"title": "t", "subtitle": "s", "overview": "o", "initialAssessment": "i",
                                  "decisionPoints": "d", "management": "m", "disposition": "p", "keyPearls": "k"}},
          "assistants": {
            "chk": {"title": "t", "subtitle": "s",
                    "items": {"f1": {"title": "t", "defaultText": "d", "pathologicalText": "p"}},
                    "reportHeader": {"h1": {"label": "l"}}},
            "wiz": {"title": "t", "subtitle": "s",
                    "nodes": {"n1": {"question": "q", "info": "i", "options": {"0": {"label": "l"}, "1": {"label": "l", "conclusion": "c"}}},
                              "n2": {"question": "q", "options": {"0": {"label": "l", "conclusion": "c"}}}}}
          }
        })");
    }
    bundle["localizations"] = std::move(localizations);
    return bundle;
}

// Links are skipped unless asked for, so that a test of the format does not depend on link
// targets. The document is taken by value, which lets a caller change its own copy and parse
// again.
ContentBundle parse(Json document, ContentBundleParser::LinkCheck links = ContentBundleParser::LinkCheck::skip)
{
    return ContentBundleParser().parseMap(std::move(document), links);
}

// Decodes with decodeJson, then takes the same way as parse(), so links are not checked here
// either.
ContentBundle parseText(const char *json)
{
    return parse(decodeJson(QByteArray(json)));
}

// The same translations, given as one language's object, in all three languages.
Json withTranslations(Json document, const char *oneLanguage)
{
    // Parsed once and copied per language. Assigning through localizations creates that object if
    // the document has none yet.
    const Json texts = Json::parse(oneLanguage);
    for (const char *lang : {"tr", "en", "de"})
        document["localizations"][lang] = texts;
    return document;
}

// Returns the message instead of throwing, so that a test can compare it as a value. Only
// ContentBundleParseException is caught; another exception type leaves the function.
QString parseError(const Json &document)
{
    try {
        parse(document);
    } catch (const ContentBundleParseException &error) {
        return error.message();
    }
    // The angle brackets keep this apart from a real message, so a document accepted by mistake
    // shows up plainly in the comparison.
    return QStringLiteral("<parsed>");
}

// A document of schema version 1 and a content version with the given items (no localizations).
Json withItems(const char *items)
{
    // Both members are required, so they are set here and an error can only come from the items or
    // from what the caller adds.
    Json document = Json::parse(R"({"schemaVersion": 1, "contentVersion": "v1"})");
    document["items"] = Json::parse(items);
    return document;
}

} // namespace

// Each test builds its own documents and parsers, so the slots share no state and do not depend on
// their order.
class TestContentBundleParser : public QObject
{
    Q_OBJECT
private slots:
    void baseBundleParses()
    {
        // Run with the link check on, so the base bundle is known to pass both the format rules
        // and the links before other tests change it.
        const ContentBundle bundle = parse(baseBundle(), ContentBundleParser::LinkCheck::validate);
        QCOMPARE(bundle.contentVersion(), QStringLiteral("2025.01"));
        QCOMPARE(bundle.generatedAt(), QDateTime(QDate(2025, 1, 15), QTime(10, 0), Qt::UTC));
        QCOMPARE(bundle.items().calculators.size(), 1);
        QCOMPARE(bundle.items().drugs.size(), 1);
        QCOMPARE(bundle.items().flowcharts.size(), 1);
        QCOMPARE(bundle.items().checklists.size(), 1);
        QCOMPARE(bundle.items().wizards.size(), 1);
        QCOMPARE(bundle.items().marketProducts.size(), 1);
        QCOMPARE(bundle.deletions().size(), 1);
        // The text "drug:old" is split at its colon into type and id.
        QCOMPARE(bundle.deletions()[0].type, QStringLiteral("drug"));
        QCOMPARE(bundle.deletions()[0].id, QStringLiteral("old"));
        QVERIFY(bundle.localizations().contains("de"));

        const Drug &drug = *bundle.items().drugs[0];
        QCOMPARE(drug.dosing, QStringLiteral("500–1000 mg, 6 saatte bir."));
        // An absent list reads as an empty list, while an absent optional text such as spotNote
        // reads as no value.
        QVERIFY(drug.brandNames.isEmpty());
        QVERIFY(!drug.spotNote);
        const AssistantWizard &wizard = *bundle.items().wizards[0];
        // The document names no colour; the reading side supplies this value.
        QCOMPARE(wizard.color, 0xFF7B1FA2u);
        // isPathological is absent in the first node's answer and counts as false; the answer of
        // n2 sets it to true.
        QVERIFY(!wizard.nodes[0].options[0].isPathological);
        QVERIFY(wizard.nodes[1].options[0].isPathological);
        const MarketProduct &product = *bundle.items().marketProducts[0];
        // Built while reading from brand name, ATC code and barcode, in lower case and joined by
        // blanks. The sort key comes from the brand name alone.
        QCOMPARE(product.searchText, QStringLiteral("parol 500 mg n02be01 8690000000011"));
        QCOMPARE(product.sortKey, QStringLiteral("parol 500 mg"));
    }

    // Every message of the format, each from the base bundle with one change (JSON patch).
    void rejectsWithTheRuleItBreaks_data()
    {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("message");
        // Messages go through fromUtf8 because one of them holds a dash outside ASCII, which the
        // row for a product id without prefix compares.
        const auto row = [](const char *name, const char *patch, const char *message) {
            QTest::newRow(name) << QByteArray(patch) << QString::fromUtf8(message);
        };
        // document
        row("schema absent", R"([{"op":"remove","path":"/schemaVersion"}])", R"(Missing integer "schemaVersion".)");
        row("schema as text", R"([{"op":"replace","path":"/schemaVersion","value":"1"}])", R"(Missing integer "schemaVersion".)");
        // Floating point is refused even though 1.0 has no fractional part, the same as a number
        // given as text.
        row("schema as fraction", R"([{"op":"replace","path":"/schemaVersion","value":1.0}])", R"(Missing integer "schemaVersion".)");
        row("schema 2", R"([{"op":"replace","path":"/schemaVersion","value":2}])", "Unsupported schemaVersion 2.");
        row("schema -1", R"([{"op":"replace","path":"/schemaVersion","value":-1}])", "Unsupported schemaVersion -1.");
        row("items not an object", R"([{"op":"replace","path":"/items","value":[]}])", R"(Expected object "items".)");
        // Two rules are broken at once, a null drug and the unknown section "drug". The message
        // proves that section names are checked before any section is read.
        row("singular section, before any section",
            R"([{"op":"replace","path":"/items/drugs/0","value":null},{"op":"add","path":"/items/drug","value":[]}])",
            R"(Unsupported content item section "drug".)");
        row("section in another case", R"([{"op":"add","path":"/items/Drugs","value":[]}])",
            R"(Unsupported content item section "Drugs".)");
        row("version absent", R"([{"op":"remove","path":"/contentVersion"}])", R"(Missing string "contentVersion".)");
        row("version blank", R"([{"op":"replace","path":"/contentVersion","value":"  "}])", R"(Missing string "contentVersion".)");
        // "Expected" is the message for a value that is no text or is blank; "Invalid" is the one
        // for a text that does not read as a date.
        row("date a number", R"([{"op":"replace","path":"/generatedAt","value":20250115}])", R"(Expected ISO date "generatedAt".)");
        row("date blank", R"([{"op":"replace","path":"/generatedAt","value":" "}])", R"(Expected ISO date "generatedAt".)");
        row("date a word", R"([{"op":"replace","path":"/generatedAt","value":"yesterday"}])", R"(Invalid ISO date "generatedAt".)");
        row("date impossible", R"([{"op":"replace","path":"/generatedAt","value":"2025-02-30"}])", R"(Invalid ISO date "generatedAt".)");
        // The date would be valid without its leading blank; the text is not trimmed first.
        row("date with blanks", R"([{"op":"replace","path":"/generatedAt","value":" 2025-01-15"}])", R"(Invalid ISO date "generatedAt".)");
        // The member is optional, but a value of another type is still an error. The message for
        // optional texts carries no path.
        row("min app version a number", R"([{"op":"add","path":"/minAppVersion","value":3}])", "Expected string value.");
        row("checksum a number", R"([{"op":"add","path":"/checksum","value":3}])", "Expected string value.");
        // shapes
        row("section not a list", R"([{"op":"replace","path":"/items/drugs","value":{}}])", R"(Expected list "items.drugs".)");
        // A null element counts as missing, an element of another type as unexpected. The path
        // shows [] and not the position.
        row("null element", R"([{"op":"replace","path":"/items/drugs/0","value":null}])", R"(Missing object "items.drugs[]".)");
        row("text element", R"([{"op":"replace","path":"/items/flowcharts/0","value":"flow"}])", R"(Expected object "items.flowcharts[]".)");
        row("localizations a list", R"([{"op":"replace","path":"/localizations","value":[]}])", R"(Expected object "localizations".)");
        row("required text absent", R"([{"op":"remove","path":"/items/drugs/0/dosing"}])", R"(Missing string "items.drugs[].dosing".)");
        // The raw string hands \n to the JSON parser, which makes a line break of it, so blank
        // covers more than spaces.
        row("required text blank", R"([{"op":"replace","path":"/items/drugs/0/mechanism","value":" \n "}])", R"(Missing string "items.drugs[].mechanism".)");
        row("required text a number", R"([{"op":"replace","path":"/items/flowcharts/0/keyPearls","value":1}])", R"(Missing string "items.flowcharts[].keyPearls".)");
        row("id upper case", R"([{"op":"replace","path":"/items/drugs/0/id","value":"Para"}])", R"(Invalid id "Para" at "items.drugs[].id".)");
        row("id with a blank", R"([{"op":"replace","path":"/items/flowcharts/0/id","value":"flow 1"}])", R"(Invalid id "flow 1" at "items.flowcharts[].id".)");
        row("id absent", R"([{"op":"remove","path":"/items/checklists/0/id"}])", R"(Missing string "items.checklists[].id".)");
        // One wrong element fails the whole list; it is not skipped. A single text in place of the
        // list is accepted, see lenientOptionalFields.
        row("string list with a number", R"([{"op":"add","path":"/items/drugs/0/brandNames","value":["Parol",1]}])", R"(Expected string list "items.drugs[].brandNames".)");
        row("string list an object", R"([{"op":"add","path":"/items/flowcharts/0/keywords","value":{}}])", R"(Expected string list "items.flowcharts[].keywords".)");
        row("optional text a number", R"([{"op":"add","path":"/items/drugs/0/spotNote","value":5}])", "Expected string value.");
        // items
        row("unknown calculator", R"([{"op":"replace","path":"/items/calculators/0/id","value":"nope"}])", R"(Remote calculator override references unknown calculator "nope".)");
        row("calculator without id", R"([{"op":"replace","path":"/items/calculators/0","value":{}}])", R"(Missing string "items.calculators[].id".)");
        // For a drug the address is required and must be https. The same http address in an
        // optional field of another item is dropped without an error, see lenientOptionalFields.
        // The two adjacent literals join into one message.
        row("drug address http", R"([{"op":"replace","path":"/items/drugs/0/referenceUrl","value":"http:\/\/bnf.nice.org.uk/"}])", "Invalid URL at \"items.drugs[].referenceUrl\": must be an https:/" "/ URL.");
        row("drug address not a URL", R"([{"op":"replace","path":"/items/drugs/0/referenceUrl","value":"bnf"}])", "Invalid URL at \"items.drugs[].referenceUrl\": must be an https:/" "/ URL.");
        row("drug address absent", R"([{"op":"remove","path":"/items/drugs/0/referenceUrl"}])", R"(Missing string "items.drugs[].referenceUrl".)");
        // Findings may come as a list or as an object keyed by id. Absent, null and a plain text
        // all get this one message.
        row("findings absent", R"([{"op":"remove","path":"/items/checklists/0/items"}])", R"(Expected list or object "items.checklists[].items".)");
        row("findings null", R"([{"op":"replace","path":"/items/checklists/0/items","value":null}])", R"(Expected list or object "items.checklists[].items".)");
        row("findings a text", R"([{"op":"replace","path":"/items/checklists/0/items","value":"f1"}])", R"(Expected list or object "items.checklists[].items".)");
        row("finding null in a list", R"([{"op":"replace","path":"/items/checklists/0/items/0","value":null}])", R"(Missing object "items.checklists[].items[]".)");
        row("finding a text in a list", R"([{"op":"replace","path":"/items/checklists/0/items/0","value":"f1"}])", R"(Expected object "items.checklists[].items[]".)");
        // In the object form the path names the key, f1, where the list form can only show [].
        row("finding null in an object", R"([{"op":"replace","path":"/items/checklists/0/items","value":{"f1":null}}])", R"(Missing object "items.checklists[].items.f1".)");
        row("finding a list in an object", R"([{"op":"replace","path":"/items/checklists/0/items","value":{"f1":[]}}])", R"(Expected object "items.checklists[].items.f1".)");
        // A missing id is reported as the word null under the id rule, whereas a number in its
        // place, two rows on, fails earlier as a wrong type.
        row("finding without id", R"([{"op":"remove","path":"/items/checklists/0/items/0/id"}])", R"(Invalid checklist item id "null".)");
        row("finding id upper case", R"([{"op":"replace","path":"/items/checklists/0/items/0/id","value":"F1"}])", R"(Invalid checklist item id "F1".)");
        row("finding id a number", R"([{"op":"replace","path":"/items/checklists/0/items/0/id","value":1}])", "Expected string value.");
        // Without an id of its own, a finding in the object form takes its key as id, so the key
        // has to obey the id rule.
        row("finding key invalid", R"([{"op":"replace","path":"/items/checklists/0/items","value":{"Ritim":{"title":"t","defaultText":"d","pathologicalText":"p"}}}])", R"(Invalid checklist item id "Ritim".)");
        // Once the id is known, the path carries it, f1 in place of [], and the author of a bundle
        // can find the entry.
        row("finding without normal text", R"([{"op":"remove","path":"/items/checklists/0/items/0/defaultText"}])", R"(Missing string "items.checklists[].items.f1.defaultText".)");
        row("finding hints a number", R"([{"op":"add","path":"/items/checklists/0/items/0/hints","value":7}])", R"(Expected string list "items.checklists[].items.f1.hints".)");
        row("header id invalid", R"([{"op":"replace","path":"/items/checklists/0/reportHeader/0/id","value":"H 1"}])", R"(Invalid checklist report header id "H 1".)");
        row("header without label", R"([{"op":"remove","path":"/items/checklists/0/reportHeader/0/label"}])", R"(Missing string "items.checklists[].reportHeader.h1.label".)");
        row("header a text", R"([{"op":"replace","path":"/items/checklists/0/reportHeader","value":"h1"}])", R"(Expected list or object "items.checklists[].reportHeader".)");
        // Style names are compared with their case; "prose" is accepted further down.
        row("output style in another case", R"([{"op":"add","path":"/items/checklists/0/outputStyle","value":"Prose"}])", R"(Unknown checklist outputStyle "Prose".)");
        row("output style a number", R"([{"op":"add","path":"/items/checklists/0/outputStyle","value":1}])", "Expected string value.");
        row("nodes absent", R"([{"op":"remove","path":"/items/wizards/0/nodes"}])", R"(Expected list or object "items.wizards[].nodes".)");
        // Renaming n2 also leaves the first answer of n1 without a target, but the invalid id is
        // what gets reported.
        row("node id invalid", R"([{"op":"replace","path":"/items/wizards/0/nodes/1/id","value":"N2"}])", R"(Invalid wizard node id "N2".)");
        row("node without id", R"([{"op":"remove","path":"/items/wizards/0/nodes/1/id"}])", R"(Invalid wizard node id "null".)");
        row("node without question", R"([{"op":"remove","path":"/items/wizards/0/nodes/1/question"}])", R"(Missing string "items.wizards[].nodes.n2.question".)");
        row("node info a number", R"([{"op":"replace","path":"/items/wizards/0/nodes/0/info","value":1}])", "Expected string value.");
        // Unlike findings and nodes, options must be a list, because their translations are looked
        // up by position.
        row("options an object", R"([{"op":"replace","path":"/items/wizards/0/nodes/1/options","value":{}}])", R"(Expected list "items.wizards[].nodes.n2.options".)");
        row("option null", R"([{"op":"replace","path":"/items/wizards/0/nodes/1/options/0","value":null}])", R"(Missing object "items.wizards[].nodes.n2.options[]".)");
        row("option without label", R"([{"op":"remove","path":"/items/wizards/0/nodes/1/options/0/label"}])", R"(Missing string "items.wizards[].nodes.n2.options[].label".)");
        // Both the start node and the wizard id are wrong. The message fixes that the start node
        // is judged before the id.
        row("start node missing, before the id",
            R"([{"op":"replace","path":"/items/wizards/0/startNodeId","value":"n9"},{"op":"replace","path":"/items/wizards/0/id","value":"BAD"}])",
            R"(Wizard startNodeId "n9" is not present in nodes.)");
        row("start node absent", R"([{"op":"remove","path":"/items/wizards/0/startNodeId"}])", R"(Missing string "items.wizards[].startNodeId".)");
        // The targets of answers must be nodes of the same wizard; n1 and n2 exist, n3 does not.
        row("answer to a missing node", R"([{"op":"replace","path":"/items/wizards/0/nodes/0/options/0/nextNodeId","value":"n3"}])", R"(Wizard option points to missing nextNodeId "n3".)");
        row("wizard id invalid", R"([{"op":"replace","path":"/items/wizards/0/id","value":"Wiz"}])", R"(Invalid id "Wiz" at "items.wizards[].id".)");
        row("ATC code lower case", R"([{"op":"replace","path":"/items/marketProducts/0/atcCode","value":"n02be01"}])", R"(Invalid ATC code "n02be01" at "items.marketProducts[].atcCode".)");
        // N02BE01 has seven characters; the added digit makes eight, which is refused.
        row("ATC code too long", R"([{"op":"replace","path":"/items/marketProducts/0/atcCode","value":"N02BE011"}])", R"(Invalid ATC code "N02BE011" at "items.marketProducts[].atcCode".)");
        // Seven digits are too few; marketProductFields shows that eight pass.
        row("barcode of 7 digits", R"([{"op":"replace","path":"/items/marketProducts/0/barcode","value":"1234567"}])", R"(Invalid barcode "1234567" at "items.marketProducts[].barcode".)");
        row("barcode with a letter", R"([{"op":"replace","path":"/items/marketProducts/0/barcode","value":"869000000001X"}])", R"(Invalid barcode "869000000001X" at "items.marketProducts[].barcode".)");
        row("linked drug id invalid", R"([{"op":"replace","path":"/items/marketProducts/0/linkedDrugId","value":"Para"}])", R"(Invalid id "Para" at "items.marketProducts[].linkedDrugId".)");
        // The id here is well formed and lacks only the prefix, so the prefix has a rule and a
        // message of its own.
        row("product id without prefix", R"([{"op":"replace","path":"/items/marketProducts/0/id","value":"parol-500"}])", "Market product id \"parol-500\" must start with \"mp_\" \u2014 the source slug is read back out of it.");
        // The prefix is present, so the capital P is what fails, under the general id rule.
        row("product id invalid", R"([{"op":"replace","path":"/items/marketProducts/0/id","value":"mp_Parol"}])", R"(Invalid id "mp_Parol" at "items.marketProducts[].id".)");
        row("slug with a blank", R"([{"op":"add","path":"/items/marketProducts/0/sourceSlug","value":"parol 500"}])", R"(Invalid slug "parol 500" at "items.marketProducts[].sourceSlug".)");
        // Slashes and dots as in a relative path do not belong in a slug.
        row("slug with a slash", R"([{"op":"add","path":"/items/marketProducts/0/sourceSlug","value":"../etc"}])", R"(Invalid slug "../etc" at "items.marketProducts[].sourceSlug".)");
        // Elements of this list are not trimmed, so the leading blank makes the second id invalid.
        // The single linkedDrugId is trimmed, see marketProductFields.
        row("component id invalid", R"([{"op":"add","path":"/items/marketProducts/0/componentDrugIds","value":["para"," para"]}])", R"(Invalid component drug id " para" at "items.marketProducts[].componentDrugIds".)");
        row("brand name absent", R"([{"op":"remove","path":"/items/marketProducts/0/brandName"}])", R"(Missing string "items.marketProducts[].brandName".)");
        // deletions
        row("deletions an object", R"([{"op":"replace","path":"/deletedIds","value":{}}])", R"(Expected list "deletedIds".)");
        row("deletion null", R"([{"op":"replace","path":"/deletedIds/0","value":null}])", R"(Missing object "deletedIds[]".)");
        // A text is split only if it holds exactly one colon. With two or none it is treated like
        // any value that is not an object, hence this message.
        row("deletion with two colons", R"([{"op":"replace","path":"/deletedIds/0","value":"drug:a:b"}])", R"(Expected object "deletedIds[]".)");
        row("deletion without colon", R"([{"op":"replace","path":"/deletedIds/0","value":"old"}])", R"(Expected object "deletedIds[]".)");
        row("deletion without type", R"([{"op":"replace","path":"/deletedIds/0","value":{"id":"old"}}])", R"(Missing string "deletedIds[].type".)");
        // The object form holds the id to the id rule. The text form does not: deletionForms
        // accepts "calc:Anything Goes".
        row("deletion id invalid", R"([{"op":"replace","path":"/deletedIds/0","value":{"type":"drug","id":"Old"}}])", R"(Invalid id "Old" at "deletedIds[].id".)");
        // translations
        row("locale missing", R"([{"op":"remove","path":"/localizations/de"}])", R"(Missing required locale "de".)");
        // Null counts as a missing language, a list as a wrong type.
        row("locale null", R"([{"op":"replace","path":"/localizations/tr","value":null}])", R"(Missing required locale "tr".)");
        row("locale a list", R"([{"op":"replace","path":"/localizations/en","value":[]}])", R"(Expected object "localizations.en".)");
        row("calcs section missing", R"([{"op":"remove","path":"/localizations/en/calcs"}])", R"(Missing localization section "calcs".)");
        row("drugs section missing", R"([{"op":"remove","path":"/localizations/tr/drugs"}])", R"(Missing localization section "drugs".)");
        row("flowcharts section missing", R"([{"op":"remove","path":"/localizations/de/flowcharts"}])", R"(Missing localization section "flowcharts".)");
        row("assistants section missing", R"([{"op":"remove","path":"/localizations/de/assistants"}])", R"(Missing localization section "assistants".)");
        // The path of a section with the wrong type leaves out the language, unlike the paths of
        // entries and texts below.
        row("section a text", R"([{"op":"replace","path":"/localizations/en/drugs","value":"x"}])", R"(Expected object "localizations.drugs".)");
        row("calculator text missing", R"([{"op":"remove","path":"/localizations/tr/calcs/qsofa/short"}])", R"(Missing localized string "localizations.tr.calcs.qsofa.short".)");
        row("drug entry missing", R"([{"op":"remove","path":"/localizations/de/drugs/para"}])", R"(Missing localized entry "localizations.de.drugs.para".)");
        row("drug entry a list", R"([{"op":"replace","path":"/localizations/en/drugs/para","value":[]}])", R"(Expected object "localizations.en.drugs.para".)");
        row("German mechanism missing", R"([{"op":"remove","path":"/localizations/de/drugs/para/mechanism"}])", R"(Missing localized string "localizations.de.drugs.para.mechanism".)");
        // A translation of blanks counts as missing.
        row("drug text blank", R"([{"op":"replace","path":"/localizations/en/drugs/para/dosing","value":"   "}])", R"(Missing localized string "localizations.en.drugs.para.dosing".)");
        row("flowchart text missing", R"([{"op":"remove","path":"/localizations/en/flowcharts/flow/keyPearls"}])", R"(Missing localized string "localizations.en.flowcharts.flow.keyPearls".)");
        // An absent group of texts names its item, chk, in a sentence; a group of the wrong type
        // is reported with its path instead.
        row("checklist findings missing", R"([{"op":"remove","path":"/localizations/en/assistants/chk/items"}])", "Missing localized checklist items for chk.");
        row("checklist findings a list", R"([{"op":"replace","path":"/localizations/en/assistants/chk/items","value":[]}])", R"(Expected object "localizations.en.assistants.chk.items".)");
        row("finding entry missing", R"([{"op":"remove","path":"/localizations/de/assistants/chk/items/f1"}])", R"(Missing localized entry "localizations.de.assistants.chk.items.f1".)");
        row("finding text missing", R"([{"op":"remove","path":"/localizations/tr/assistants/chk/items/f1/pathologicalText"}])", R"(Missing localized string "localizations.tr.assistants.chk.items.f1.pathologicalText".)");
        row("report header missing", R"([{"op":"remove","path":"/localizations/de/assistants/chk/reportHeader"}])", "Missing localized report header for chk.");
        row("report header a text", R"([{"op":"replace","path":"/localizations/de/assistants/chk/reportHeader","value":"x"}])", R"(Expected object "localizations.de.assistants.chk.reportHeader".)");
        row("header label missing", R"([{"op":"remove","path":"/localizations/en/assistants/chk/reportHeader/h1/label"}])", R"(Missing localized string "localizations.en.assistants.chk.reportHeader.h1.label".)");
        row("checklist title missing", R"([{"op":"remove","path":"/localizations/en/assistants/chk/title"}])", R"(Missing localized string "localizations.en.assistants.chk.title".)");
        row("wizard entry missing", R"([{"op":"remove","path":"/localizations/en/assistants/wiz"}])", R"(Missing localized entry "localizations.en.assistants.wiz".)");
        row("wizard nodes missing", R"([{"op":"remove","path":"/localizations/en/assistants/wiz/nodes"}])", "Missing localized wizard nodes for wiz.");
        row("wizard nodes a list", R"([{"op":"replace","path":"/localizations/en/assistants/wiz/nodes","value":[]}])", R"(Expected object "localizations.en.assistants.wiz.nodes".)");
        row("node entry missing", R"([{"op":"remove","path":"/localizations/de/assistants/wiz/nodes/n2"}])", R"(Missing localized entry "localizations.de.assistants.wiz.nodes.n2".)");
        // The text is required because n1 has an info in the items. Node n2 has none, and the base
        // bundle passes without a translation for it.
        row("node info missing", R"([{"op":"remove","path":"/localizations/de/assistants/wiz/nodes/n1/info"}])", R"(Missing localized string "localizations.de.assistants.wiz.nodes.n1.info".)");
        row("node options missing", R"([{"op":"remove","path":"/localizations/tr/assistants/wiz/nodes/n2/options"}])", "Missing localized wizard options for wiz.n2.");
        row("node options a list", R"([{"op":"replace","path":"/localizations/tr/assistants/wiz/nodes/n2/options","value":[]}])", R"(Expected object "localizations.tr.assistants.wiz.nodes.n2.options".)");
        // Answers have no id, so the entry for the second one is looked up under the key "1".
        row("answer entry missing", R"([{"op":"remove","path":"/localizations/en/assistants/wiz/nodes/n1/options/1"}])", R"(Missing localized entry "localizations.en.assistants.wiz.nodes.n1.options.1".)");
        // Required because the second answer of n1 ends in a conclusion. The first leads to
        // another node and needs only its label.
        row("answer conclusion missing", R"([{"op":"remove","path":"/localizations/en/assistants/wiz/nodes/n1/options/1/conclusion"}])", R"(Missing localized string "localizations.en.assistants.wiz.nodes.n1.options.1.conclusion".)");
    }
    void rejectsWithTheRuleItBreaks()
    {
        QFETCH(QByteArray, patch);
        // patch() returns a changed copy of a bundle built anew for this row, so rows cannot
        // affect each other. QTEST compares the result with the message column of the current row.
        QTEST(parseError(baseBundle().patch(Json::parse(patch.toStdString()))), "message");
    }

    void textForms()
    {
        try {
            // The text is valid JSON, so decoding succeeds and the bundle's own rule about the
            // root is what fails.
            ContentBundleParser().parseJson(QByteArray("[]"));
            QFAIL("parsed a list");
        } catch (const ContentBundleParseException &error) {
            QCOMPARE(error.message(), QStringLiteral("Bundle root must be an object."));
            QCOMPARE(error.toString(), QStringLiteral("ContentBundleParseException: Bundle root must be an object."));
            QCOMPARE(QByteArray(error.what()), QByteArray("ContentBundleParseException: Bundle root must be an object."));
        }
        // The text breaks off after the colon, so decoding fails and raises JsonDecodeError, not
        // the exception for broken rules.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, ContentBundleParser().parseJson(QByteArray("{\"schemaVersion\": ")));
        // The brackets are balanced, both required members are valid and unknown members are
        // ignored, so only the 300 nested lists can be the reason for the error.
        const QByteArray deep = QByteArray("{\"schemaVersion\":1,\"contentVersion\":\"v\",\"x\":") + QByteArray(300, '[')
                                + QByteArray(300, ']') + '}';
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, ContentBundleParser().parseJson(deep));
    }

    void parseJsonChecksLinksAgainstTheBuiltInCatalogue()
    {
        Json document = baseBundle();
        // rumack_matthew is not a calculator of this bundle and is still a valid target, because
        // the built-in catalogue counts too. The flowchart flow is found in the bundle itself.
        document["items"]["drugs"][0]["dosing"] = "Doz aşımında [nomogram](calc:rumack_matthew); bkz. [akış](flowchart:flow).";
        QCOMPARE(ContentBundleParser().parseJson(QByteArray::fromStdString(document.dump())).items().drugs.size(), 1);
        // The bundle holds only the drug para, and varfarin is not found in the catalogue either,
        // so the link has no target.
        document["items"]["drugs"][0]["dosing"] = "Bkz. [warfarin](drug:varfarin).";
        QVERIFY_THROWS_EXCEPTION(ContentLinkValidationException,
                                 ContentBundleParser().parseJson(QByteArray::fromStdString(document.dump())));
        // The same document parses when links are skipped, which shows that the format was not at
        // fault.
        QCOMPARE(parse(document).items().drugs.size(), 1); // without the check
    }

    void emptyDocumentGivesAnEmptyBundle()
    {
        // Only the two version members are required. Unknown members such as extra are ignored.
        const ContentBundle bundle = parseText(R"({"schemaVersion": 1, "contentVersion": "v7", "extra": {"ignored": true}})");
        QCOMPARE(bundle.contentVersion(), QStringLiteral("v7"));
        QVERIFY(!bundle.generatedAt());
        QVERIFY(bundle.items().drugs.isEmpty());
        QVERIFY(bundle.items().marketProducts.isEmpty());
        QVERIFY(bundle.localizations().empty());
        QVERIFY(bundle.deletions().isEmpty());
        // Null reads like an absent member for a section, for the translations and for the
        // deletions.
        const ContentBundle nulls = parseText(
            R"({"schemaVersion": 1, "contentVersion": "v", "items": {"drugs": null}, "localizations": null, "deletedIds": null})");
        QVERIFY(nulls.items().drugs.isEmpty());
    }

    void dateForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // A date alone means midnight in local time.
        QTest::newRow("date") << "2025-03-01" << QDateTime(QDate(2025, 3, 1), QTime(0, 0));
        QTest::newRow("local time, blank") << "2025-03-01 08:30" << QDateTime(QDate(2025, 3, 1), QTime(8, 30));
        QTest::newRow("UTC with fraction") << "2025-03-01T08:30:15.250Z"
                                           << QDateTime(QDate(2025, 3, 1), QTime(8, 30, 15, 250), Qt::UTC);
        // The fraction is cut to milliseconds, .123456 to 123.
        QTest::newRow("microseconds") << "2025-03-01T08:30:15.123456Z"
                                      << QDateTime(QDate(2025, 3, 1), QTime(8, 30, 15, 123), Qt::UTC);
        // The offset is subtracted to get UTC: 10:30 at +02:00 is 08:30. In the next row -03:30 is
        // added to 05:00, which gives 08:30 again.
        QTest::newRow("offset") << "2025-03-01T10:30:00+02:00" << QDateTime(QDate(2025, 3, 1), QTime(8, 30), Qt::UTC);
        QTest::newRow("offset without colon") << "2025-03-01T05:00:00-0330"
                                              << QDateTime(QDate(2025, 3, 1), QTime(8, 30), Qt::UTC);
    }
    void dateForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        Json document = Json::parse(R"({"schemaVersion": 1, "contentVersion": "v"})");
        document["generatedAt"] = text.toStdString();
        const std::optional<QDateTime> parsed = parse(document).generatedAt();
        // QVERIFY leaves the test if there is no date, so the lines below can use the value.
        QVERIFY(parsed);
        // The instant alone is not enough: on a machine whose local time is UTC, both kinds of
        // time give the same number. The kind is therefore compared separately.
        QCOMPARE(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        // A time with a zone designator or an offset is an instant; one without is local time.
        QCOMPARE(parsed->timeSpec() == Qt::LocalTime, expected.timeSpec() == Qt::LocalTime);
    }

    void namesAndTitlesLoseLinkMarkupTextsKeepIt()
    {
        Json document = baseBundle();
        // The link gives way to its label and the outer blanks go as well, which leaves
        // Parasetamol.
        document["items"]["drugs"][0]["genericName"] = "  [Parasetamol](drug:para) ";
        // A link with an empty target is markup too; the words around it stay.
        document["items"]["drugs"][0]["subcategory"] = "[Analjezik]() grubu";
        // A running text keeps its link unchanged, so that it can still be followed when shown.
        document["items"]["drugs"][0]["indications"] = "[Ağrı](calc:qsofa)";
        // Markup is removed whatever the target is, here a web address in place of an item.
        document["items"]["flowcharts"][0]["title"] = "[Sepsis](https://example.org) yaklaşımı";
        document["items"]["marketProducts"][0]["brandName"] = "[Parol](drug:para) 500";
        const ContentBundle bundle = parse(document);
        QCOMPARE(bundle.items().drugs[0]->genericName, QStringLiteral("Parasetamol"));
        QCOMPARE(bundle.items().drugs[0]->subcategory, QStringLiteral("Analjezik grubu"));
        QCOMPARE(bundle.items().drugs[0]->indications, QStringLiteral("[Ağrı](calc:qsofa)"));
        QCOMPARE(bundle.items().flowcharts[0]->title, QStringLiteral("Sepsis yaklaşımı"));
        QCOMPARE(bundle.items().marketProducts[0]->brandName, QStringLiteral("Parol 500"));
    }

    void lenientOptionalFields()
    {
        Json document = baseBundle();
        // A single text is taken as a list of one, and null as an empty list.
        document["items"]["drugs"][0]["brandNames"] = "Parol";
        document["items"]["drugs"][0]["searchAliases"] = nullptr;
        document["items"]["drugs"][0]["unknownKey"] = {1, 2};
        document["items"]["drugs"][0]["spotNote"] = "paracetamol";
        // In these optional fields an address that is not https, or not even a text, gives no
        // value and no error. For a drug, the same http address rejects the bundle.
        document["items"]["flowcharts"][0]["referenceUrl"] = "http://example.org/guide";
        document["items"]["checklists"][0]["referenceUrl"] = 12;
        document["items"]["checklists"][0]["imageUrl"] = "https://example.org/ekg.png";
        document["items"]["wizards"][0]["referenceUrl"] = "https://example.org/anemia";
        const ContentBundle bundle = parse(document);
        QCOMPARE(bundle.items().drugs[0]->brandNames, QStringList{"Parol"});
        QVERIFY(bundle.items().drugs[0]->searchAliases.isEmpty());
        // Compared with an optional on both sides, so a missing value fails the test instead of
        // being dereferenced.
        QCOMPARE(bundle.items().drugs[0]->spotNote, std::optional<QString>(u"paracetamol"_s));
        QVERIFY(!bundle.items().flowcharts[0]->referenceUrl);
        QVERIFY(!bundle.items().checklists[0]->referenceUrl);
        QCOMPARE(bundle.items().checklists[0]->imageUrl, std::optional<QString>(u"https://example.org/ekg.png"_s));
        QCOMPARE(bundle.items().wizards[0]->referenceUrl, std::optional<QString>(u"https://example.org/anemia"_s));
    }

    void checklistEntriesAsObjectKeepDocumentOrderAndOwnIds()
    {
        // The keys zeta, alpha, mid are out of alphabetical order on purpose, since a sorted read
        // would put alpha first. The translations use own_id, because the entry's own id replaces
        // its key alpha. They leave out hints and section, which need no translation.
        const ContentBundle bundle = parse(withTranslations(withItems(R"({"checklists": [{
            "id": "chk", "category": "imaging", "title": "t", "subtitle": "s", "reference": "r",
            "items": {"zeta": {"title": "Z", "defaultText": "d", "pathologicalText": "p", "hints": null},
                      "alpha": {"id": "own_id", "title": "A", "defaultText": "d", "pathologicalText": "p", "hints": "one"},
                      "mid": {"title": "M", "defaultText": "d", "pathologicalText": "p", "section": "S", "pathDescription": ""}},
            "reportHeader": {"b": {"label": "B"}, "a": {"label": "A"}},
            "outputStyle": "prose"}]})"),
                                                       R"({"assistants": {"chk": {"title": "t", "subtitle": "s",
            "items": {"zeta": {"title": "t", "defaultText": "d", "pathologicalText": "p"},
                      "own_id": {"title": "t", "defaultText": "d", "pathologicalText": "p"},
                      "mid": {"title": "t", "defaultText": "d", "pathologicalText": "p"}},
            "reportHeader": {"a": {"label": "l"}, "b": {"label": "l"}}}}})"));
        const AssistantChecklist &checklist = *bundle.items().checklists[0];
        QCOMPARE(checklist.items.size(), 3);
        QCOMPARE(checklist.items[0].id, QStringLiteral("zeta"));
        // The id member wins over the key alpha, and the entry keeps its second place.
        QCOMPARE(checklist.items[1].id, QStringLiteral("own_id"));
        QCOMPARE(checklist.items[2].id, QStringLiteral("mid"));
        QVERIFY(checklist.items[0].hints && checklist.items[0].hints->isEmpty()); // present with null: empty
        QCOMPARE(*checklist.items[1].hints, QStringList{"one"});
        QVERIFY(!checklist.items[2].hints); // absent: none
        QCOMPARE(checklist.items[2].section, std::optional<QString>(u"S"_s));
        // An empty text that is present stays present; only an absent member gives no value.
        QCOMPARE(checklist.items[2].pathDescription, std::optional<QString>(QString()));
        QCOMPARE(checklist.reportHeader.size(), 2);
        // The headers keep the document order too, b before a.
        QCOMPARE(checklist.reportHeader[0].id, QStringLiteral("b"));
        QVERIFY(checklist.outputStyle == ChecklistOutputStyle::prose);
        // As with the wizard colour, no colour is given in the document.
        QCOMPARE(checklist.color, 0xFF3182CEu);
    }

    void wizardNodesByIdAndRepeatedNodes()
    {
        // Node b has no answers, so its options are empty. The entry "0" of node a is left over
        // once a later node without answers replaces it, and surplus translations are accepted.
        const char *translations = R"({"assistants": {"w": {"title": "t", "subtitle": "s", "nodes": {
            "a": {"question": "q", "info": "i", "options": {"0": {"label": "l"}}}, "b": {"question": "q", "options": {}}}}}})";
        // The third entry has the key a2 but the id a, so it repeats the first node. Its
        // isPathological is the text "true", not a JSON boolean.
        const ContentBundle bundle = parse(withTranslations(withItems(R"({"wizards": [{
            "id": "w", "category": "other", "title": "t", "subtitle": "s", "reference": "r", "startNodeId": "b",
            "nodes": {"a": {"question": "A?", "info": "", "options": [{"label": "x", "nextNodeId": "b", "isPathological": "true"}]},
                      "b": {"question": "B?"},
                      "a2": {"id": "a", "question": "A again?"}}}]})"),
                                                           translations));
        const AssistantWizard &wizard = *bundle.items().wizards[0];
        // Three entries give two nodes, because the repeated id replaces a node and adds none.
        QCOMPARE(wizard.nodes.size(), 2);
        QCOMPARE(wizard.nodes[0].id, QStringLiteral("a"));
        QCOMPARE(wizard.nodes[0].question, QStringLiteral("A again?")); // the later node, at the first place
        // The later node replaces the earlier one as a whole: it has no options, and those of the
        // first are not kept.
        QVERIFY(wizard.nodes[0].options.isEmpty());
        QVERIFY(wizard.nodes[1].options.isEmpty());
        QCOMPARE(wizard.node(u"b"_s)->question, QStringLiteral("B?"));
        // A lookup of an unknown id gives an empty result, so it has to be tested before use.
        QVERIFY(!wizard.node(u"c"_s));

        // The wizard again without the repeated node, so that the info and the answer of a survive
        // and can be looked at. An answer may lead back to its own node.
        const ContentBundle kept = parse(withTranslations(withItems(R"({"wizards": [{
            "id": "w", "category": "other", "title": "t", "subtitle": "s", "reference": "r", "startNodeId": "a",
            "nodes": [{"id": "a", "question": "A?", "info": "", "options": [{"label": "x", "nextNodeId": "a", "isPathological": "true"}]}]}]})"),
                                                         translations));
        QCOMPARE(kept.items().wizards[0]->nodes[0].info, std::optional<QString>(QString()));
        QVERIFY(!kept.items().wizards[0]->nodes[0].options[0].isPathological); // only the literal true counts
    }

    void marketProductFields()
    {
        // The first product has blank values, the second has blanks around good values and a
        // repeated component, the third has letters outside ASCII.
        const ContentBundle bundle = parse(withItems(R"({"marketProducts": [
            {"id": "mp_a", "brandName": "Alfa", "barcode": "  ", "linkedDrugId": " ", "sourceSlug": "", "equivalenceKey": "  ",
             "atcCode": " B01AC06 "},
            {"id": "mp_b", "brandName": "Beta", "activeIngredient": "[İbuprofen](drug:ibuprofen) + parasetamol",
             "barcode": " 12345678 ", "linkedDrugId": " ibuprofen ", "sourceSlug": " beta-200,500_mg ",
             "componentDrugIds": ["ibuprofen", "ibuprofen"]},
            {"id": "mp_c", "brandName": "Çay Şurubu", "sourceSlug": "çay-şurubu"}]})"));
        const MarketProduct &a = *bundle.items().marketProducts[0];
        // A barcode of blanks counts as not given, so the rule on its digits does not reject it.
        // The blank linked drug and the empty slug are treated alike.
        QVERIFY(!a.barcode);
        QVERIFY(!a.linkedDrugId);
        QVERIFY(!a.storedSourceSlug);
        QCOMPARE(a.equivalenceKey, std::optional<QString>(QString())); // blank stays empty, not none
        // The code is trimmed before it is checked, so the blanks around it do no harm.
        QCOMPARE(a.atcCode, QStringLiteral("B01AC06"));
        QVERIFY(a.activeIngredient.isEmpty());
        // The empty parts leave no double blanks behind: only the brand name and the code are
        // joined.
        QCOMPARE(a.searchText, QStringLiteral("alfa b01ac06"));
        const MarketProduct &b = *bundle.items().marketProducts[1];
        QCOMPARE(b.barcode, std::optional<QString>(u"12345678"_s));
        QCOMPARE(b.linkedDrugId, std::optional<QString>(u"ibuprofen"_s));
        // Besides letters and digits a slug may hold hyphens, commas and underscores. The third
        // product shows that its letters need not be ASCII.
        QCOMPARE(b.storedSourceSlug, std::optional<QString>(u"beta-200,500_mg"_s));
        QVERIFY(!b.equivalenceKey);
        // The link is reduced to its label, while the spelling with the dotted capital stays as
        // written for display.
        QCOMPARE(b.activeIngredient, QStringLiteral("İbuprofen + parasetamol"));
        // Repeated components are kept, not merged.
        QCOMPARE(b.componentDrugIds, (QStringList{"ibuprofen", "ibuprofen"}));
        QCOMPARE(b.atcCode, QString());
        // For searching, the dotted capital becomes a plain i and the plus sign disappears, so the
        // words are parted by single blanks.
        QCOMPARE(b.searchText, QStringLiteral("beta ibuprofen parasetamol 12345678"));
        // Turkish letters fold to their base letters, so Çay sorts with c and not after z.
        QCOMPARE(bundle.items().marketProducts[2]->sortKey, QStringLiteral("cay surubu"));
    }

    void translationsAreRequiredOnlyWhenThereIsSomethingToTranslate()
    {
        const char *products = R"({"marketProducts": [{"id": "mp_a", "brandName": "Alfa"}]})";
        // Market products have no translated texts, so they need no localizations at all.
        QCOMPARE(parse(withItems(products)).items().marketProducts.size(), 1);
        Json document = withItems(products);
        // As soon as localizations has any language, all three must be there, even with nothing to
        // translate.
        document["localizations"] = Json::parse(R"({"tr": {}, "en": {}})");
        QCOMPARE(parseError(document), QStringLiteral("Missing required locale \"de\"."));
        // Empty objects are enough, because no item asks for a section.
        document["localizations"]["de"] = Json::object();
        QCOMPARE(parse(document).localizations().size(), 3u);
        // A drug needs the Turkish translation too.
        Json drugOnly = baseBundle();
        // The base bundle itself is in Turkish, and still its Turkish translation is not optional.
        drugOnly["localizations"].erase("tr");
        QCOMPARE(parseError(drugOnly), QStringLiteral("Missing required locale \"tr\"."));
    }

    void translationSectionsAreLookedUpOnlyWhenNeeded()
    {
        Json document = baseBundle();
        // With no calculator left, the calcs sections are not looked at, so even a text in their
        // place does not reject the bundle.
        document["items"].erase("calculators");
        for (const char *lang : {"tr", "en", "de"})
            document["localizations"][lang]["calcs"] = "not needed";
        QCOMPARE(parse(document).items().calculators.size(), 0);
    }

    // Many items with translations keyed by thousands of ids read in linear time; the lookups
    // of a large section go through an index.
    void largeTranslationSections()
    {
        Json document = Json::parse(R"({"schemaVersion": 1, "contentVersion": "v"})");
        const Json base = baseBundle();
        Json drugs = Json::array();
        Json translated = Json::object();
        for (int i = 0; i < 3000; ++i) {
            // Copies of the base drug that differ only in their id, d0 to d2999, each with a
            // matching entry in the translations.
            Json drug = base["items"]["drugs"][0];
            drug["id"] = std::string("d").append(std::to_string(i));
            drugs.push_back(drug);
            // The English texts serve for all three languages; the parser checks that they are
            // there, not what they say.
            translated[drug["id"].get<std::string>()] = base["localizations"]["en"]["drugs"]["para"];
        }
        document["items"]["drugs"] = drugs;
        for (const char *lang : {"tr", "en", "de"})
            document["localizations"][lang]["drugs"] = translated;
        // One of 9000 entries is missing, and the message must name exactly that one. A lookup
        // that mixes up ids in a large section would report another or none.
        document["localizations"]["de"]["drugs"].erase("d2999");
        QCOMPARE(parseError(document), QStringLiteral("Missing localized entry \"localizations.de.drugs.d2999\"."));
    }

    void deletionForms()
    {
        // A lone colon is a valid text form and gives an empty type with an empty id. The type is
        // not checked against a list, as "other" shows, and the text form accepts an id with
        // capitals and a blank.
        const ContentBundle bundle = parseText(R"({"schemaVersion": 1, "contentVersion": "v",
            "deletedIds": ["exam:w1", ":", "calc:Anything Goes", {"type": "market_product", "id": "mp_x"}, {"type": "other", "id": "x"}]})");
        const QList<ContentDeletion> &deletions = bundle.deletions();
        // All five are kept in document order, including the one with the empty type.
        QCOMPARE(deletions.size(), 5);
        QCOMPARE(deletions[0].type, QStringLiteral("exam"));
        QCOMPARE(deletions[0].id, QStringLiteral("w1"));
        QCOMPARE(deletions[1].type, QString());
        QCOMPARE(deletions[2].id, QStringLiteral("Anything Goes"));
        QCOMPARE(deletions[3].type, QStringLiteral("market_product"));
        QCOMPARE(deletions[4].type, QStringLiteral("other"));
    }

    void supportedSchemaVersionIsTheParsersOwn()
    {
        // The default constructor supports version 1.
        QCOMPARE(ContentBundleParser().supportedSchemaVersion(), 1);
        Json document = Json::parse(R"({"schemaVersion": 2, "contentVersion": "v"})");
        // The version given to the constructor is what the document is compared with, so this
        // parser takes the version 2 that the default one rejects in the table above.
        QCOMPARE(ContentBundleParser(2).parseMap(document).contentVersion(), QStringLiteral("v"));
    }
};

// Runs without a display, and the .moc include below must stay because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestContentBundleParser)
#include "tst_content_bundle_parser.moc"
