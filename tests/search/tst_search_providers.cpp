/*
 * Drives the search providers inside a TestScope: SearchNotifier holds the query and filter,
 * ContentCatalogNotifier delivers the content, and the index, the results and the drug search
 * texts are derived from them. Derived values are kept between calls, so the tests count builds
 * with buildCount() and announcements with a QSignalSpy placed just before a change. Loads and
 * refreshes finish in the event loop, hence the QTRY_VERIFY waits, whereas a new overlay or a
 * forced gate is announced before the call returns.
 */
#include "content/provider/content_catalog_notifier.h"
#include "search/drug_search_text_provider.h"
#include "search/search_index_provider.h"
#include "search/search_notifier.h"
#include "search/search_results_provider.h"
#include "search_test_content.h"
#include "settings/ios_calculator_gate_provider.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");

// The flowchart carries the keyword "aspirin", so this one query finds a drug and a flowchart. The
// filter and gate tests need both to show that one group disappears while the other stays.
ContentCatalog contentWithDrugs()
{
    auto chart = std::make_shared<ClinicalFlowchart>();
    chart->id = QStringLiteral("cv_acs");
    chart->title = QStringLiteral("Akut koroner sendrom");
    chart->keywords = {"aspirin"};
    return mergedCatalog(itemsWith({makeDrug("aspirin", "Aspirin"), makeDrug("heparin", "Heparin")}, {chart}));
}

} // namespace

class TestSearchProviders : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setRemoteLocalizationOverlay(Json::object()); }

    void stateCopies();
    void notifierOperations();
    void resultsBeforeAnyCatalogueAreEmpty();
    void indexIsBuiltOncePerCatalogue();
    void overlayChangeRebuildsTheIndex();
    void gateLeavesOnlyFlowcharts();
    void drugSearchTextsFollowTheDrugList();
};

void TestSearchProviders::stateCopies()
{
    const SearchState state{QStringLiteral("aspirin"), SearchResultType::drug};
    QCOMPARE(state.copyWith(), state);
    QCOMPARE(state.copyWith(QStringLiteral("heparin")), (SearchState{"heparin", SearchResultType::drug}));
    // The filter argument is an optional inside an optional: an empty outer one keeps the filter,
    // a filled outer one with an empty inner one clears it. std::in_place is needed to build the
    // second form, since passing std::nullopt directly would give an empty outer optional.
    QCOMPARE(state.copyWith(std::nullopt, std::optional<std::optional<SearchResultType>>(std::in_place, std::nullopt)),
             (SearchState{"aspirin", std::nullopt}));
    QCOMPARE(state.copyWith(std::nullopt, std::optional<SearchResultType>(SearchResultType::wizard)),
             (SearchState{"aspirin", SearchResultType::wizard}));
}

void TestSearchProviders::notifierOperations()
{
    TestScope env;
    SearchNotifier *search = env.scope()->searchNotifier();
    QSignalSpy changed(search, &SearchNotifier::stateChanged);

    search->setFilter(SearchResultType::drug);
    search->setQuery(QStringLiteral("aspirin"));
    QCOMPARE(search->state(), (SearchState{"aspirin", SearchResultType::drug}));
    QCOMPARE(search->filterName(), QStringLiteral("drug"));
    search->setFilter(std::nullopt);
    QCOMPARE(search->state(), (SearchState{"aspirin", std::nullopt}));
    // One signal for each of the three calls that changed something: filter set, query set, filter
    // removed.
    QCOMPARE(changed.size(), 3);

    search->setFilterName(QStringLiteral("wizard"));
    QVERIFY(search->state().filter == SearchResultType::wizard);
    search->setFilterName(QStringLiteral("bogus")); // changes nothing
    QVERIFY(search->state().filter == SearchResultType::wizard);
    search->setQuery(QStringLiteral("aspirin")); // the same query: no change to announce
    // The count goes from 3 to 4 through "wizard" alone; the unknown name and the repeated query
    // add nothing.
    QCOMPARE(changed.size(), 4);
    search->setFilterName(QString());
    QVERIFY(!search->state().filter);

    search->clear();
    QCOMPARE(search->state(), SearchState{});
    QCOMPARE(search->query(), QString());
    QCOMPARE(search->filterName(), QString());
}

void TestSearchProviders::resultsBeforeAnyCatalogueAreEmpty()
{
    TestScope env;
    SearchResultsProvider *results = env.scope()->searchResultsProvider();
    env.scope()->searchNotifier()->setQuery(QStringLiteral("glasgow"));
    QVERIFY(!env.scope()->contentCatalogNotifier()->hasValue());
    QVERIFY(results->results(kTr).isEmpty());
    // Asking for results without a catalogue must not build an index, not even one with the
    // calculators, which need no content.
    QCOMPARE(env.scope()->searchIndexProvider()->buildCount(), 0);

    // The spy is created before the event loop runs, otherwise the signal that announces the
    // loaded catalogue could be missed. The query is not set again, so the results must pick up
    // the catalogue by themselves.
    QSignalSpy changed(results, &SearchResultsProvider::changed);
    QTRY_VERIFY(env.scope()->contentCatalogNotifier()->hasValue());
    QVERIFY(changed.size() >= 1);
    QVERIFY(!results->results(kTr).calculators.isEmpty());

    env.scope()->searchNotifier()->clear();
    QVERIFY(results->results(kTr).isEmpty());
}

void TestSearchProviders::indexIsBuiltOncePerCatalogue()
{
    TestScope env;
    ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
    const ContentCatalog content = contentWithDrugs();
    // The loader is replaced before the event loop runs, so the first load already brings the test
    // content. It captures a copy, so each later refresh returns equal content.
    catalog->setLoaderForTesting([content] { return content; });
    SearchIndexProvider *indexProvider = env.scope()->searchIndexProvider();
    SearchResultsProvider *results = env.scope()->searchResultsProvider();
    SearchNotifier *search = env.scope()->searchNotifier();
    QTRY_VERIFY(catalog->hasValue());

    // Typing, filtering and switching languages reuse the one index.
    for (const char *typed : {"a", "as", "asp", "aspi", "aspir", "aspiri", "aspirin"}) {
        search->setQuery(typed);
        // Results are requested after each keystroke because a request is what could trigger
        // another build.
        results->results(kTr);
    }
    QCOMPARE(results->results(kTr).drugs.first().entry->id(), QStringLiteral("aspirin"));
    QCOMPARE(results->results(kTr).flowcharts.first().entry->id(), QStringLiteral("cv_acs"));
    search->setFilter(SearchResultType::flowchart);
    QVERIFY(results->results(kTr).drugs.isEmpty());
    QCOMPARE(results->results(kEn).flowcharts.size(), 1);
    QCOMPARE(indexProvider->buildCount(), 1);

    // A refresh that brings the same content keeps the index; other content replaces it.
    const ContentCatalog otherContent = mergedCatalog(itemsWith({makeDrug("aspirin_new", "Aspirin")}));
    results->results(kTr);
    QCOMPARE(indexProvider->buildCount(), 1);
    QSignalSpy indexChanged(indexProvider, &SearchIndexProvider::changed);
    QFuture<void> same = catalog->refreshNow();
    QTRY_VERIFY(same.isFinished());
    // The refresh did run, but it brought an equal catalogue, so the index provider stays silent
    // and its index remains usable.
    QCOMPARE(indexChanged.size(), 0);
    results->results(kTr);
    QCOMPARE(indexProvider->buildCount(), 1);

    catalog->setLoaderForTesting([otherContent] { return otherContent; });
    QFuture<void> other = catalog->refreshNow();
    QTRY_VERIFY(other.isFinished());
    QCOMPARE(indexChanged.size(), 1);
    // The flowchart filter from above is still set and would leave the drug list empty, on which
    // first() must not be called.
    search->setFilter(std::nullopt);
    QCOMPARE(results->results(kTr).drugs.first().entry->id(), QStringLiteral("aspirin_new"));
    QVERIFY(results->results(kTr).flowcharts.isEmpty());
    // The second build belongs to the replaced catalogue.
    QCOMPARE(indexProvider->buildCount(), 2);
}

void TestSearchProviders::overlayChangeRebuildsTheIndex()
{
    TestScope env;
    ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
    const ContentCatalog content = contentWithDrugs();
    catalog->setLoaderForTesting([content] { return content; });
    QTRY_VERIFY(catalog->hasValue());
    SearchResultsProvider *results = env.scope()->searchResultsProvider();
    env.scope()->searchNotifier()->setQuery(QStringLiteral("Zqacetylsalicylic"));
    // The word exists in no stored text, so the later hit can come from nowhere but the overlay.
    QVERIFY(results->results(kEn).isEmpty());

    QSignalSpy changed(results, &SearchResultsProvider::changed);
    Json overlay = Json::object();
    overlay["en"]["drugs"]["aspirin"] = {{"genericName", "Zqacetylsalicylic acid"}};
    setRemoteLocalizationOverlay(overlay);
    // No event loop runs between setting the overlay and this check, so the signal has to arrive
    // during the call. The catalogue itself is unchanged; the translation alone makes the old
    // index outdated.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(results->results(kEn).drugs.size(), 1);
    QCOMPARE(results->results(kEn).drugs.first().entry->title(kEn), QStringLiteral("Zqacetylsalicylic acid"));
}

void TestSearchProviders::gateLeavesOnlyFlowcharts()
{
    TestScope env;
    ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
    const ContentCatalog content = contentWithDrugs();
    catalog->setLoaderForTesting([content] { return content; });
    QTRY_VERIFY(catalog->hasValue());
    SearchResultsProvider *results = env.scope()->searchResultsProvider();
    env.scope()->searchNotifier()->setQuery(QStringLiteral("aspirin"));

    // The gate gets its value asynchronously. Waiting here keeps its first announcement out of the
    // signal count further down.
    QTRY_VERIFY(env.scope()->iosCalculatorGateProvider()->hasValue());
    QVERIFY(!results->gateActive());
    SearchResultGroups visible = results->visibleResults(kTr);
    QCOMPARE(visible.drugs.size(), 1);
    QCOMPARE(visible.drugTotal, 1);

    QSignalSpy changed(results, &SearchResultsProvider::changed);
    env.scope()->iosCalculatorGateProvider()->forceGateForTesting(true);
    QCOMPARE(changed.size(), 1);
    QVERIFY(results->gateActive());
    // visibleResults() applies the gate to the lists and the totals alike: the drug total drops
    // from 1 to 0, the flowchart total stays 1.
    visible = results->visibleResults(kTr);
    QVERIFY(visible.drugs.isEmpty());
    QCOMPARE(visible.drugTotal, 0);
    QCOMPARE(visible.flowcharts.size(), 1);
    QCOMPARE(visible.flowchartTotal, 1);
    QCOMPARE(results->results(kTr).drugs.size(), 1); // the results themselves are unchanged
}

void TestSearchProviders::drugSearchTextsFollowTheDrugList()
{
    TestScope env;
    ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
    const ContentCatalog content = contentWithDrugs();
    catalog->setLoaderForTesting([content] { return content; });
    DrugSearchTextProvider *texts = env.scope()->drugSearchTextProvider();
    QVERIFY(texts->texts(kTr).isEmpty()); // no catalogue yet
    QTRY_VERIFY(catalog->hasValue());
    const DrugSearchTexts first = texts->texts(kTr);
    QCOMPARE(first.size(), 2);
    QCOMPARE(first.value("aspirin").identity.first(), QStringLiteral("aspirin"));
    // The count is 1 although texts() was called twice: the empty answer before the catalogue
    // arrived is not a build.
    QCOMPARE(texts->buildCount(), 1);

    // A new catalogue value with the same drugs (a chunk without drugs merged in) keeps the texts.
    QSignalSpy changed(texts, &DrugSearchTextProvider::changed);
    ContentBundle::Fields more;
    more.contentVersion = QStringLiteral("test-2");
    const ContentCatalog sameDrugs = content.mergeBundle(ContentBundle(std::move(more)));
    // A precondition for the rest: the catalogue has a new version, but its drug list equals the
    // old one. These texts depend on the drug list, so they must survive the refresh.
    QVERIFY(sameDrugs.drugs() == content.drugs());
    catalog->setLoaderForTesting([sameDrugs] { return sameDrugs; });
    QFuture<void> refresh = catalog->refreshNow();
    QTRY_VERIFY(refresh.isFinished());
    QCOMPARE(changed.size(), 0);
    texts->texts(kTr);
    QCOMPARE(texts->buildCount(), 1);

    const ContentCatalog otherDrugs = mergedCatalog(itemsWith({makeDrug("heparin", "Heparin")}));
    catalog->setLoaderForTesting([otherDrugs] { return otherDrugs; });
    refresh = catalog->refreshNow();
    QTRY_VERIFY(refresh.isFinished());
    // Aspirin is gone from the new list, so the change is announced once and the next request
    // returns heparin alone.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(texts->texts(kTr).size(), 1);
    QVERIFY(texts->texts(kTr).contains("heparin"));
}

// The macro creates the application object that the event loop behind the QTRY_VERIFY waits
// depends on.
QTEST_MAIN(TestSearchProviders)
#include "tst_search_providers.moc"
