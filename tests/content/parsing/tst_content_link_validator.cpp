/*
 * Runs hand-built bundles through the link validator and compares the exact text of its
 * complaints. Small factory functions fill the items with link-free placeholder texts, so that the
 * links come from what a test passes in; bundle() wraps the items and problems() turns the thrown
 * exception into its message. That message has one line per problem in a fixed order, and several
 * tests compare it whole, so a change in wording, path or order shows up here.
 */
#include "content/parsing/content_link_validator.h"

#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// Only the id and the dosing vary. The other texts hold no link, so a problem reported for this
// drug comes from the dosing passed in.
DrugPtr drug(const QString &id, const QString &dosing = u"500 mg."_s)
{
    return std::make_shared<const Drug>(Drug{.id = id, .category = u"analgesic"_s, .subcategory = u"s"_s,
                                             .genericName = u"g"_s, .indications = u"i"_s, .dosing = dosing,
                                             .monitoring = u"m"_s, .contraindications = u"c"_s,
                                             .sideEffects = u"e"_s, .interactions = u"x"_s, .mechanism = u"k"_s,
                                             .reference = u"r"_s, .referenceUrl = u"https://example.org"_s});
}

// The management text is the one place for a link; its problems appear under flowcharts, the id,
// then management.
ClinicalFlowchartPtr flowchart(const QString &id, const QString &management = u"m"_s)
{
    return std::make_shared<const ClinicalFlowchart>(ClinicalFlowchart{
        .id = id, .category = u"trauma"_s, .color = 0xFFD69E2E, .title = u"t"_s, .subtitle = u"s"_s,
        .overview = u"o"_s, .initialAssessment = u"i"_s, .decisionPoints = u"d"_s, .management = management,
        .disposition = u"p"_s, .keyPearls = u"k"_s, .reference = u"r"_s});
}

AssistantChecklistPtr checklist(const QString &id, QList<ChecklistItem> items = {},
                                QList<ChecklistHeaderField> header = {})
{
    return std::make_shared<const AssistantChecklist>(AssistantChecklist{
        .id = id, .category = u"ekg"_s, .color = 0xFFE53E3E, .title = u"t"_s, .subtitle = u"s"_s,
        .items = std::move(items), .reportHeader = std::move(header), .reference = u"r"_s});
}

// Builds the smallest wizard with a linkable result: one node, which is also the start node, with
// one option that ends in the conclusion. A broken link there is reported under
// nodes.n1.options.0.conclusion, the node by its id and the option by its position.
AssistantWizardPtr wizard(const QString &id, const QString &conclusion = u"c"_s)
{
    DiagnosticNode node{.id = u"n1"_s, .question = u"q?"_s,
                        .options = {DiagnosticOption{.label = u"yes"_s, .conclusion = conclusion}}};
    return std::make_shared<const AssistantWizard>(AssistantWizard{
        .id = id, .category = u"labs"_s, .color = 0xFF7B1FA2, .title = u"t"_s, .subtitle = u"s"_s,
        .startNodeId = u"n1"_s, .nodes = {node}, .reference = u"r"_s});
}

// Each bundle gets the same version, since these tests look at links and not at versions.
// Deletions name an item by kind and id.
ContentBundle bundle(ContentBundleItems items, const char *localizations = nullptr,
                     QList<ContentDeletion> deletions = {})
{
    ContentBundle::Fields fields{.contentVersion = u"v1"_s, .items = std::move(items),
                                 .deletions = std::move(deletions)};
    // Without a text the field keeps its default. Malformed JSON makes the parse throw in the
    // calling test, outside the try block of problems(), so a typing error in a test text cannot
    // pass for a link problem.
    if (localizations)
        fields.localizations = std::make_shared<Json>(Json::parse(localizations));
    return ContentBundle(std::move(fields));
}

// The messages of validating the bundles over the built-in catalogue; empty when valid.
QString problems(const QList<ContentBundle> &bundles)
{
    try {
        // The merged catalogue is dropped, as only the exception matters here. Exceptions of an
        // unrelated type pass through and fail the test.
        ContentLinkValidator::validateBundles(bundles, ContentCatalog::bundled());
    } catch (const ContentLinkValidationException &error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestContentLinkValidator : public QObject
{
    Q_OBJECT
private slots:
    // One drug text with one link, against a set of one drug, one flowchart, one checklist and
    // one wizard.
    void linkKinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const QString path = u"drugs.d1.dosing"_s;
        // Expected line for a well-formed target that names nothing in the set. For drug:d2 it
        // reads: drugs.d1.dosing points to missing internal target "drug:d2".
        const auto missing = [&](const char *target) {
            return path + u" points to missing internal target \""_s + QString::fromUtf8(target) + u"\"."_s;
        };
        // Expected line for a target whose prefix is known but whose id is malformed. Such a
        // target gets this line alone, not a second one for being missing.
        const auto invalid = [&](const char *target) {
            return path + u" contains invalid internal link target \""_s + QString::fromUtf8(target) + u"\"."_s;
        };
        QTest::newRow("built-in calculator") << u"[eGFR](calc:egfr_ckdepi)"_s << QString();
        // This id is the beginning of the built-in one above, so it shows that ids are compared
        // whole.
        QTest::newRow("unknown calculator") << u"[eGFR](calc:egfr_ckd)"_s << missing("calc:egfr_ckd");
        QTest::newRow("drug") << u"[self](drug:d1)"_s << QString();
        QTest::newRow("unknown drug") << u"[x](drug:d2)"_s << missing("drug:d2");
        QTest::newRow("flowchart") << u"[f](flowchart:f1)"_s << QString();
        QTest::newRow("unknown flowchart") << u"[f](flowchart:f2)"_s << missing("flowchart:f2");
        QTest::newRow("checklist") << u"[c](checklist:c1)"_s << QString();
        // The id c1 exists, but as a checklist: each prefix looks only among its own kind.
        QTest::newRow("checklist id as wizard") << u"[c](wizard:c1)"_s << missing("wizard:c1");
        QTest::newRow("wizard") << u"[w](wizard:w1)"_s << QString();
        // The exam prefix finds wizards too, but the next row shows that it does not find
        // checklists.
        QTest::newRow("exam names a wizard") << u"[w](exam:w1)"_s << QString();
        QTest::newRow("exam of a checklist id") << u"[c](exam:c1)"_s << missing("exam:c1");
        // The label is blank, yet nothing is reported: labels are judged only when the target is
        // internal.
        QTest::newRow("web address") << u"[ ](https://example.org/drug:x)"_s << QString();
        QTest::newRow("mail address") << u"[mail](mailto:a@b.c)"_s << QString();
        // A prefix outside the internal kinds is passed over, whether or not the item exists.
        QTest::newRow("other kind") << u"[x](market_product:mp_a)"_s << QString();
        QTest::newRow("blanks around the target") << u"[self]( drug:d1 )"_s << QString();
        // The tab and the blank are cut off before the lookup, so the message names the bare
        // target.
        QTest::newRow("blanks around a broken target") << u"[x](\tdrug:nope )"_s << missing("drug:nope");
        // Two blanks count as an empty label. The target is missing as well, but only the label is
        // reported: one link gives one line.
        QTest::newRow("empty label") << u"[  ](drug:nope)"_s << path + u" contains an empty internal link label."_s;
        // A drug d1 exists, but the id is not folded to lower case; a capital letter makes it
        // invalid.
        QTest::newRow("upper case id") << u"[x](drug:D1)"_s << invalid("drug:D1");
        QTest::newRow("empty id") << u"[x](drug:)"_s << invalid("drug:");
        QTest::newRow("blank in the id") << u"[x](drug:d 1)"_s << invalid("drug:d 1");
        // The id is all that follows the first colon, here d1:x, so the existing d1 does not save
        // it.
        QTest::newRow("second colon") << u"[x](drug:d1:x)"_s << invalid("drug:d1:x");
        // Prefixes are case-sensitive. This target therefore counts as external and its unknown id
        // goes unnoticed.
        QTest::newRow("prefix in another case") << u"[x](Drug:nope)"_s << QString();
        QTest::newRow("label over lines") << u"[a\nb](drug:nope)"_s << missing("drug:nope");
        // The blank between the bracket and the parenthesis means this is no link at all.
        QTest::newRow("no link") << u"[note] (drug:nope)"_s << QString();
        // Problems follow the order of the links in the text, joined by a line break with none at
        // the end.
        QTest::newRow("two broken links")
            << u"[a](drug:x) and [b](calc:y)"_s << missing("drug:x") + u'\n' + missing("calc:y");
    }
    void linkKinds()
    {
        QFETCH(QString, text);
        // The text under test sits in d1 itself, so a link to drug:d1 points back to its own item
        // and must resolve.
        const ContentBundle set = bundle({.drugs = {drug(u"d1"_s, text)},
                                          .flowcharts = {flowchart(u"f1"_s)},
                                          .checklists = {checklist(u"c1"_s)},
                                          .wizards = {wizard(u"w1"_s)}});
        QTEST(problems({set}), "problem");
    }

    void everyLinkableTextIsWalkedWithItsPath()
    {
        const QString broken = u"[x](drug:none)"_s;
        // The broken link is in defaultText, pathDescription, section and the second hint, while
        // title, pathologicalText and the first hint have none. This shows that clean neighbours
        // add no lines.
        ChecklistItem finding{.id = u"f1"_s, .title = u"t"_s, .defaultText = broken, .pathologicalText = u"p"_s,
                              .pathDescription = broken, .hints = QStringList{u"ok"_s, broken}, .section = broken};
        // The header field h1 carries the broken link too, but no expected line names it. In the
        // localizations the number 1 is skipped as a text and still counts as a position, so the
        // string after it is list.1. The German hints are a single string and get no index.
        const ContentBundle set = bundle(
            {.drugs = {drug(u"d1"_s)},
             .flowcharts = {flowchart(u"f1"_s, broken)},
             .checklists = {checklist(u"c1"_s, {finding}, {ChecklistHeaderField{u"h1"_s, broken}})},
             .wizards = {wizard(u"w1"_s, broken)}},
            R"json({"en": {"drugs": {"d1": {"dosing": "[x](drug:none)", "list": [1, "[y](calc:none)"]}}},
                    "de": {"assistants": {"c1": {"items": {"f1": {"hints": "[z](flowchart:none)"}}}}}})json");
        const QStringList lines = problems({set}).split(u'\n');
        // Item texts come before localized ones, and the languages keep the order of the JSON
        // text, en before de. Within the finding, section is reported ahead of the hints.
        QCOMPARE(lines, (QStringList{
                            u"flowcharts.f1.management points to missing internal target \"drug:none\"."_s,
                            u"assistants.c1.items.f1.defaultText points to missing internal target \"drug:none\"."_s,
                            u"assistants.c1.items.f1.pathDescription points to missing internal target \"drug:none\"."_s,
                            u"assistants.c1.items.f1.section points to missing internal target \"drug:none\"."_s,
                            u"assistants.c1.items.f1.hints.1 points to missing internal target \"drug:none\"."_s,
                            u"assistants.w1.nodes.n1.options.0.conclusion points to missing internal target \"drug:none\"."_s,
                            u"localizations.en.drugs.d1.dosing points to missing internal target \"drug:none\"."_s,
                            u"localizations.en.drugs.d1.list.1 points to missing internal target \"calc:none\"."_s,
                            u"localizations.de.assistants.c1.items.f1.hints points to missing internal target \"flowchart:none\"."_s,
                        }));
    }

    // Two findings with one id: the later texts are checked, at the place of the first.
    void repeatedFindingChecksTheLaterText()
    {
        // Both texts of this finding point to drug:gone, but neither is reported: the second
        // finding replaces the title with one that has no link and the pathologicalText with one
        // that points to drug:also_gone. One line is left.
        const ChecklistItem first{.id = u"f"_s, .title = u"[a](drug:gone)"_s, .defaultText = u"d"_s,
                                  .pathologicalText = u"[b](drug:gone)"_s};
        const ChecklistItem second{.id = u"f"_s, .title = u"fine"_s, .defaultText = u"d"_s,
                                   .pathologicalText = u"[c](drug:also_gone)"_s};
        QCOMPARE(problems({bundle({.checklists = {checklist(u"c"_s, {first, second})}})}),
                 u"assistants.c.items.f.pathologicalText points to missing internal target \"drug:also_gone\"."_s);
    }

    void linksResolveAcrossTheBundlesOfASet()
    {
        const ContentBundle drugs = bundle({.drugs = {drug(u"warfarin"_s)}});
        const ContentBundle flows = bundle({.flowcharts = {flowchart(u"f1"_s, u"Give [warfarin](drug:warfarin)."_s)}});
        QCOMPARE(problems({drugs, flows}), QString());
        QCOMPARE(problems({flows, drugs}), QString()); // the whole set is merged first
        // Alone, the flowchart bundle fails, as the built-in catalogue has no warfarin.
        QCOMPARE(problems({flows}), u"flowcharts.f1.management points to missing internal target \"drug:warfarin\"."_s);
        const ContentCatalog merged = ContentLinkValidator::validateBundles({drugs, flows}, ContentCatalog::bundled());
        QCOMPARE(merged.drugs().size(), 1);
        QCOMPARE(merged.flowcharts().size(), 1);
        QVERIFY_THROWS_EXCEPTION(ContentLinkValidationException,
                                 ContentLinkValidator::validateBundle(flows, ContentCatalog::bundled()));
        // Passes by not throwing: the drug comes from the catalogue the bundle is laid over.
        ContentLinkValidator::validateBundle(flows, ContentCatalog::bundled().mergeBundle(drugs)); // the base counts
    }

    void deletedItemIsNoLongerATarget()
    {
        const ContentBundle first = bundle({.drugs = {drug(u"old"_s), drug(u"d1"_s)}});
        // The second bundle deletes the drug and links to it in the same step. Targets are looked
        // up after the whole merge, so having existed in the first bundle does not help.
        const ContentBundle second =
            bundle({}, R"({"en": {"drugs": {"d1": {"dosing": "See [old](drug:old)."}}}})", {{u"drug"_s, u"old"_s}});
        QCOMPARE(problems({first, second}),
                 u"localizations.en.drugs.d1.dosing points to missing internal target \"drug:old\"."_s);
    }

    void threeBrokenLinksInTwoBundlesGiveOneExceptionOfThreeLines()
    {
        // Two broken links here and one in the next bundle. Validation must collect them all
        // instead of stopping at the first bundle that fails.
        const ContentBundle a = bundle({.drugs = {drug(u"d1"_s, u"[x](drug:y) [z](calc:q)"_s)}});
        const ContentBundle b = bundle({.flowcharts = {flowchart(u"f1"_s, u"[w](exam:none)"_s)}});
        try {
            ContentLinkValidator::validateBundles({a, b}, ContentCatalog::bundled());
            QFAIL("validated broken links");
        } catch (const ContentLinkValidationException &error) {
            // Two line breaks separate three lines.
            QCOMPARE(error.message().count(u'\n'), 2);
            // toString() puts the class name before the message; message() itself starts with the
            // path.
            QVERIFY(error.toString().startsWith(u"ContentLinkValidationException: drugs.d1.dosing points to"_s));
        }
    }

    void internalTargets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("internal");
        QTest::newRow("drug") << u"drug:x"_s << true;
        // Only the prefix decides, so an empty id is still internal. That is why a link to a bare
        // drug: is reported as invalid and not ignored.
        QTest::newRow("bare prefix") << u"exam:"_s << true;
        QTest::newRow("no colon") << u"drug"_s << false;
        QTest::newRow("web") << u"https://x"_s << false;
        QTest::newRow("upper case") << u"CALC:x"_s << false;
    }
    void internalTargets()
    {
        QFETCH(QString, target);
        QTEST(ContentLinkValidator::isInternalTarget(target), "internal");
    }
};

QTEST_GUILESS_MAIN(TestContentLinkValidator)
#include "tst_content_link_validator.moc"
