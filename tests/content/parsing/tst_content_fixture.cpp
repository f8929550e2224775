/*
 * Pins facts about the shared fixture that other tests build on: how many items of each kind the
 * merged catalogue holds, which chunks are optional, and how hints read in each language. The
 * slots share no state; each asks the fixture helpers afresh for the merged catalogue, the parsed
 * bundles or the raw chunk texts. A change to the fixture's counts or versions has to be matched
 * here.
 */
#include "content/catalog/checklist_hints.h"
#include "content/parsing/content_bundle_parser.h"
#include "content/parsing/content_link_validator.h"
#include "support/content_fixture.h"

#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

// The shared content fixture reads, links and merges as one content version.
class TestContentFixture : public QObject
{
    Q_OBJECT
private slots:
    void catalogueHoldsEveryKind()
    {
        const ContentCatalog catalog = test::contentFixtureCatalog();
        QCOMPARE(catalog.drugs().size(), 20);
        QCOMPARE(catalog.marketProducts().size(), 10);
        QCOMPARE(catalog.flowcharts().size(), 5);
        QCOMPARE(catalog.checklists().size(), 3);
        QCOMPARE(catalog.wizards().size(), 2);
        for (const char *lang : {"tr", "en", "de"})
            QVERIFY(catalog.localizations().contains(lang));
        // The market chunk is optional and merged last: the version is the required chunks'.
        QCOMPARE(catalog.contentVersion(), u"2025.06.1"_s);
    }

    void chunksAreMarkedByKind()
    {
        const QList<ContentBundle> bundles = test::contentFixtureBundles();
        QCOMPARE(bundles.size(), 3);
        QVERIFY(!bundles[0].isOptionalChunk());
        QVERIFY(!bundles[1].isOptionalChunk());
        QVERIFY(bundles[2].isOptionalChunk());
        QCOMPARE(bundles[2].contentVersion(), u"2025.06.1-market"_s);
    }

    void everyChunkParsesAsAWholeText()
    {
        for (const test::ContentFixtureChunk &chunk : test::contentFixtureChunks()) {
            try {
                // A required chunk has to throw here, because on its own it holds links it cannot
                // resolve. The catch takes link failures only, so an unrelated exception would
                // leave the loop and fail the test.
                ContentBundleParser().parseJson(chunk.json);
                QVERIFY2(chunk.optional, qPrintable(chunk.key)); // only the market chunk links nowhere
            } catch (const ContentLinkValidationException &) {
                QVERIFY2(!chunk.optional, qPrintable(chunk.key));
            }
        }
    }

    void germanHintsAreOneTextAndReadAsAList()
    {
        const ContentCatalog catalog = test::contentFixtureCatalog();
        const AssistantChecklist &ekg = *catalog.checklists()[0];
        QCOMPARE(ekg.id, u"ekg_systematic"_s);
        const ChecklistItem &rhythm = ekg.items[0];
        // German stores the hints as one string instead of an array, yet the next check still
        // expects two entries from it.
        QVERIFY(catalog.localizations()["de"]["assistants"]["ekg_systematic"]["items"]["rhythm"]["hints"].is_string());
        QCOMPARE(checklistItemHints(catalog.localizations(), ekg.id, rhythm, u"de"_s).size(), 2);
        QCOMPARE(checklistItemHints(catalog.localizations(), ekg.id, rhythm, u"en"_s).size(), 2);
        // Turkish yields the item's own hints, so the fixture item must have them set.
        QCOMPARE(checklistItemHints(catalog.localizations(), ekg.id, rhythm, u"tr"_s), *rhythm.hints);
    }
};

QTEST_GUILESS_MAIN(TestContentFixture)
#include "tst_content_fixture.moc"
