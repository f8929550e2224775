/*
 * Drives the search model as a screen would and checks the view name, filter chips, result groups
 * and routes it offers. A test environment publishes a catalogue in its own scope, waits for it
 * and for the calculator gate, and then creates the model. Query and filter pass through the model
 * to a search notifier in that scope, so a second model on the same notifier shares them. Chips,
 * groups and cards come back as variant maps, which the helpers look up by kind; the empty kind
 * stands for all results.
 */
#include "content/provider/content_catalog_notifier.h"
#include "search/global_search_model.h"
#include "search/search_notifier.h"
#include "search/search_results_provider.h"
#include "search_test_content.h"
#include "settings/ios_calculator_gate_provider.h"
#include "support/content_fixture.h"
#include "support/test_scope.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");

// A search screen's model over a scope whose catalogue is `content`, published.
struct SearchEnv
{
    explicit SearchEnv(const ContentCatalog &content)
    {
        ContentCatalogNotifier *catalog = scope.scope()->contentCatalogNotifier();
        // The loader holds its own copy of the catalogue, so it does not depend on the
        // constructor's argument staying alive. It has to be set before retry(), which starts the
        // load that uses it.
        catalog->setLoaderForTesting([content] { return content; });
        catalog->retry();
        // Runs the event loop until the value is there, as it may arrive later than the call.
        QTRY_VERIFY(catalog->hasValue());
        // The gate decides which chips and groups exist, so the model is created after its value
        // is known.
        QTRY_VERIFY(scope.scope()->iosCalculatorGateProvider()->hasValue());
        model = std::make_unique<GlobalSearchModel>(scope.scope()->searchNotifier(),
                                                    scope.scope()->searchResultsProvider());
    }
    // Declared before the model and so destroyed after it: the model works on the notifier and
    // provider that belong to this scope.
    TestScope scope;
    std::unique_ptr<GlobalSearchModel> model;
};

// Gives an empty map when there is no such chip. Reading from that yields 0, false or an empty
// string, so a missing chip looks like an unselected one with no hits.
QVariantMap chipOf(const GlobalSearchModel &model, const QString &kind)
{
    for (const QVariant &chip : model.chips()) {
        if (chip.toMap().value("kind").toString() == kind)
            return chip.toMap();
    }
    return {};
}

QStringList chipKinds(const GlobalSearchModel &model)
{
    QStringList kinds;
    for (const QVariant &chip : model.chips())
        kinds.append(chip.toMap().value("kind").toString());
    return kinds;
}

// An empty map means that the model lists no group of this kind; tests check for that with
// isEmpty().
QVariantMap groupOf(const GlobalSearchModel &model, const QString &kind)
{
    for (const QVariant &group : model.groups()) {
        if (group.toMap().value("kind").toString() == kind)
            return group.toMap();
    }
    return {};
}

// The types of the cards in listed order. They can differ within one group, since wizards are
// listed with the checklists.
QStringList cardTypes(const QVariantMap &group)
{
    QStringList types;
    for (const QVariant &card : group.value("results").toList())
        types.append(card.toMap().value("type").toString());
    return types;
}

} // namespace

class TestGlobalSearchModel : public QObject
{
    Q_OBJECT
private slots:
    // Removes the overlay that catalogWith() installs, so the next test starts without
    // translations from this one.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void badges_data();
    void badges();
    void blankQueries_data();
    void blankQueries();
    void newModelForgetsTheLastSearch();
    void groupsInFixedOrderWithRunningIndex();
    void hiddenResultsLinkSelectsTheGroup();
    void assistantsFilterListsChecklistsAndWizards();
    void brandChipsStopAtFour();
    void gateLeavesFlowchartsAndResetsOtherFilters();
};

void TestGlobalSearchModel::badges_data()
{
    QTest::addColumn<SearchResultType>("type");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("color");
    // Calculators have no badge colour of their own, which is given as an empty string. The other
    // colours are written as alpha, red, green and blue, with full alpha.
    QTest::newRow("calculator") << SearchResultType::calculator << "en" << "Calculators" << "";
    QTest::newRow("drug") << SearchResultType::drug << "en" << "Drugs" << "#FF2E7D32";
    QTest::newRow("flowchart") << SearchResultType::flowchart << "de" << "Algorithmen" << "#FF00695C";
    QTest::newRow("checklist") << SearchResultType::checklist << "tr" << "Asistanlar" << "#FF6A1B9A";
    // Wizards share label and colour with checklists, as both belong to the assistants.
    QTest::newRow("wizard") << SearchResultType::wizard << "en" << "Assistants" << "#FF6A1B9A";
    QTest::newRow("market product") << SearchResultType::marketProduct << "tr" << "Piyasa İlacı" << "#FF4527A0";
}

void TestGlobalSearchModel::badges()
{
    QFETCH(SearchResultType, type);
    QFETCH(QString, lang);
    QFETCH(QString, label);
    QFETCH(QString, color);
    const SearchBadge badge = searchBadge(type, lang);
    QCOMPARE(badge.label, label);
    QCOMPARE(badge.color, color);
}

void TestGlobalSearchModel::blankQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("view");
    QTest::newRow("nothing typed") << "" << "empty";
    QTest::newRow("only spaces") << "   " << "empty";
    // One letter is a query without hits, not an empty one; just blank input leads to the "empty"
    // view.
    QTest::newRow("one letter") << "a" << "noResults";
    QTest::newRow("nothing matches") << "zzqqxx" << "noResults";
}

void TestGlobalSearchModel::blankQueries()
{
    QFETCH(QString, query);
    QFETCH(QString, view);
    SearchEnv env(contentFixtureCatalog());
    GlobalSearchModel &model = *env.model;
    model.setQuery(query);
    QCOMPARE(model.view(), view);
    QVERIFY(model.groups().isEmpty());
    QCOMPARE(model.resultCount(), 0);
    // Asking for a route beyond the results gives an empty string, so Enter on an empty list has
    // nothing to open.
    QCOMPARE(model.routeAt(0), QString());
    // The typed text, as typed, between quotation marks.
    QCOMPARE(model.quotedQuery(), QLatin1Char('"') + query + QLatin1Char('"'));
    // The chips stay in place without hits, all with a count of 0. Wizards have no chip of their
    // own.
    QCOMPARE(chipKinds(model), (QStringList{"", "flowchart", "calculator", "drug", "checklist", "marketProduct"}));
    for (const QVariant &chip : model.chips())
        QCOMPARE(chip.toMap().value("count").toInt(), 0);
    QVERIFY(chipOf(model, "").value("selected").toBool());
}

void TestGlobalSearchModel::newModelForgetsTheLastSearch()
{
    SearchEnv env(contentFixtureCatalog());
    env.model->setQuery(QStringLiteral("sepsis"));
    env.model->selectFilter(QStringLiteral("flowchart"));
    SearchNotifier *search = env.scope.scope()->searchNotifier();
    // The filter name given to the model arrives in the notifier as a result type.
    QCOMPARE(search->state(), (SearchState{"sepsis", SearchResultType::flowchart}));

    // Creating a second model clears the notifier they share, even though the first model still
    // exists.
    GlobalSearchModel again(search, env.scope.scope()->searchResultsProvider());
    QCOMPARE(search->state(), SearchState{});
    QCOMPARE(again.query(), QString());
    QCOMPARE(again.filter(), QString());
    QCOMPARE(again.view(), QStringLiteral("empty"));
}

void TestGlobalSearchModel::groupsInFixedOrderWithRunningIndex()
{
    SearchEnv env(contentFixtureCatalog());
    GlobalSearchModel &model = *env.model;
    // The titles and badge labels checked below are the English ones.
    model.setLang(kEn);
    model.setQuery(QStringLiteral("sepsis"));
    QCOMPARE(model.view(), QStringLiteral("results"));

    const QVariantList groups = model.groups();
    QVERIFY(!groups.isEmpty());
    const QStringList order{"flowchart", "calculator", "drug", "checklist", "marketProduct"};
    int lastPosition = -1;
    // The index runs on across groups: if the first group has three cards, the next group starts
    // at 3. routeAt() takes this number.
    int index = 0;
    for (const QVariant &group : groups) {
        const QVariantMap map = group.toMap();
        const int position = int(order.indexOf(map.value("kind").toString()));
        // Strictly greater also rules out a kind listed twice. An unknown kind gets -1 from
        // indexOf(), which fails here even for the first group.
        QVERIFY(position > lastPosition);
        lastPosition = position;
        for (const QVariant &card : map.value("results").toList()) {
            QCOMPARE(card.toMap().value("index").toInt(), index);
            QCOMPARE(model.routeAt(index), card.toMap().value("route").toString());
            ++index;
        }
    }
    // Counts the cards that are listed, not the hits that a group holds back.
    QCOMPARE(model.resultCount(), index);

    // The sepsis flowchart comes first and opens its page; its chip counts the group.
    const QVariantMap flowcharts = groupOf(model, "flowchart");
    QCOMPARE(flowcharts.value("title").toString(), QStringLiteral("Flowcharts"));
    const QVariantMap first = flowcharts.value("results").toList().first().toMap();
    QCOMPARE(first.value("id").toString(), QStringLiteral("inf_sepsis"));
    QCOMPARE(model.routeAt(0), QStringLiteral("/flowcharts/inf_sepsis"));
    QCOMPARE(first.value("badgeLabel").toString(), QStringLiteral("Flowcharts"));
    // The chip shows the total of the group, which can be higher than the number of cards listed.
    QCOMPARE(chipOf(model, "flowchart").value("count").toInt(), flowcharts.value("total").toInt());
}

void TestGlobalSearchModel::hiddenResultsLinkSelectsTheGroup()
{
    SearchEnv env(contentFixtureCatalog());
    GlobalSearchModel &model = *env.model;
    model.setLang(kEn);
    model.setQuery(QStringLiteral("score"));
    QVariantMap calculators = groupOf(model, "calculator");
    const int total = calculators.value("total").toInt();
    // Depends on the fixture content: with 8 hits or fewer nothing would be hidden and the checks
    // below would have no link to test.
    QVERIFY2(total > 8, "the query must find more calculators than a group lists");
    QCOMPARE(calculators.value("results").toList().size(), 8);
    // With 11 hits, for example, 8 are listed and the text reads "+3 more results".
    QCOMPARE(calculators.value("moreText").toString(),
             QStringLiteral("+%1 more results").arg(total - 8));

    // The link selects the kind: the chip is selected and the group lists every hit.
    model.selectFilter(calculators.value("kind").toString());
    QCOMPARE(model.filter(), QStringLiteral("calculator"));
    QVERIFY(chipOf(model, "calculator").value("selected").toBool());
    QVERIFY(!chipOf(model, "").value("selected").toBool());
    QCOMPARE(model.groups().size(), 1);
    calculators = groupOf(model, "calculator");
    QCOMPARE(calculators.value("results").toList().size(), total);
    // Nothing is hidden any more, so there is no link text.
    QCOMPARE(calculators.value("moreText").toString(), QString());

    // Selecting the selected chip keeps it; "" goes back to all kinds; unknown names change nothing.
    model.selectFilter(QStringLiteral("calculator"));
    QCOMPARE(model.filter(), QStringLiteral("calculator"));
    model.selectFilter(QStringLiteral("bogus"));
    QCOMPARE(model.filter(), QStringLiteral("calculator"));
    model.selectFilter(QString());
    QCOMPARE(model.filter(), QString());
    // Without a filter the limit of 8 cards applies again.
    QCOMPARE(groupOf(model, "calculator").value("results").toList().size(), 8);
}

void TestGlobalSearchModel::assistantsFilterListsChecklistsAndWizards()
{
    SearchEnv env(contentFixtureCatalog());
    GlobalSearchModel &model = *env.model;
    model.setQuery(QStringLiteral("değerlendirme"));
    // This one filter name covers both kinds of assistant. The query has to find at least one of
    // each in the fixture.
    model.selectFilter(QStringLiteral("checklist"));
    const QVariantMap assistants = groupOf(model, "checklist");
    const QStringList types = cardTypes(assistants);
    QVERIFY2(types.contains("checklist") && types.contains("wizard"), qPrintable(types.join(',')));
    QCOMPARE(model.groups().size(), 1);
    QVERIFY(chipOf(model, "checklist").value("selected").toBool());
    // No language was set in this test, so the title shows that the model starts in Turkish.
    QCOMPARE(assistants.value("title").toString(), QStringLiteral("Asistanlar"));
}

void TestGlobalSearchModel::brandChipsStopAtFour()
{
    // The made-up name keeps other drugs out of the result, so the first card is this one.
    const ContentCatalog content = catalogWith(itemsWith({makeDrug("zqbrands", "Zqbrandol", [](Drug &d) {
        d.brandNames = {"Alfa", "Beta", "Gama", "Delta", "Epsilon"};
    })}));
    SearchEnv env(content);
    env.model->setQuery(QStringLiteral("zqbrandol"));
    const QVariantMap drugs = groupOf(*env.model, "drug");
    const QVariantMap card = drugs.value("results").toList().first().toMap();
    // The first four brands are kept in stored order and the fifth, "Epsilon", is left out.
    QCOMPARE(card.value("brandNames").toStringList(), (QStringList{"Alfa", "Beta", "Gama", "Delta"}));
    QCOMPARE(card.value("route").toString(), QStringLiteral("/drugs/zqbrands"));
    QCOMPARE(card.value("badgeColor").toString(), QStringLiteral("#FF2E7D32"));
}

void TestGlobalSearchModel::gateLeavesFlowchartsAndResetsOtherFilters()
{
    SearchEnv env(contentFixtureCatalog());
    GlobalSearchModel &model = *env.model;
    model.setQuery(QStringLiteral("af"));
    model.selectFilter(QStringLiteral("drug"));
    // Shows that there are drug hits before the gate closes, so their absence afterwards comes
    // from the gate.
    QVERIFY(!groupOf(model, "drug").isEmpty());

    env.scope.scope()->iosCalculatorGateProvider()->forceGateForTesting(true);
    QVERIFY(model.gateActive());
    QCOMPARE(chipKinds(model), (QStringList{"", "flowchart"}));
    // At once the drug filter counts as none; once the change is through it is dropped.
    QCOMPARE(model.effectiveFilter(), QString());
    QVERIFY(chipOf(model, "").value("selected").toBool());
    // The stored filter is reset through the event loop, so it is waited for, while
    // effectiveFilter() is right at once.
    QTRY_COMPARE(model.filter(), QString());
    QCOMPARE(env.scope.scope()->searchNotifier()->filterName(), QString());
    for (const QVariant &group : model.groups())
        QCOMPARE(group.toMap().value("kind").toString(), QStringLiteral("flowchart"));
    // The loop above also passes when there are no groups at all; this makes sure that flowcharts
    // remain.
    QVERIFY(!groupOf(model, "flowchart").isEmpty());

    // The flowchart filter stays selectable under the gate.
    model.selectFilter(QStringLiteral("flowchart"));
    QCOMPARE(model.effectiveFilter(), QStringLiteral("flowchart"));
    // Lets pending events run, so that a reset like the one for the drug filter would show before
    // the filter is checked again.
    QTest::qWait(0);
    QCOMPARE(model.filter(), QStringLiteral("flowchart"));
}

QTEST_GUILESS_MAIN(TestGlobalSearchModel)
#include "tst_global_search_model.moc"
