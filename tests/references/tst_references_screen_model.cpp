/*
 * Tests the model behind the references screen in two ways. ScreenEnv loads a small catalogue
 * through the real notifier and drives the model by query, filter, language and gate, then reads
 * matches, rows and texts. The grouping into headings and entries is also tested alone, by giving
 * hand-made entries to buildReferenceListRows() and comparing the rows as short strings. Most
 * results are read straight after a setter; only catalogue loading and the filter's fallback under
 * the gate need the event loop.
 */
#include "content/provider/content_catalog_notifier.h"
#include "references/reference_list.h"
#include "references/reference_test_content.h"
#include "references/references_screen_model.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// The tests below count on this content: two drugs, one flowchart and three assistants, two of
// which share the category "imaging". Adding an item changes the expected ids and counts.
ContentCatalog screenContent()
{
    return catalogWith(itemsWith(
        {makeDrug("para", "Parasetamol",
                  [](Drug &d) {
                      d.brandNames = {QStringLiteral("Minoset")};
                      d.reference = QStringLiteral("Martindale");
                      // The outer spaces are deliberate input for the check that the tile's
                      // address is trimmed.
                      d.referenceUrl = QStringLiteral(" https://example.org/para ");
                  }),
         makeDrug("cinko", "Cinko sülfat")},
        {makeFlowchart("astim", "Astım", [](ClinicalFlowchart &f) { f.reference = QStringLiteral("GINA 2023"); })},
        {makeChecklist("chest", "Göğüs grafisi", "imaging"), makeChecklist("ekg_ok", "EKG okuma", "ekg")},
        {makeWizard("bas", "Baş ağrısı", "imaging")}));
}

// A model over a scope whose catalogue is `content`, published.
struct ScreenEnv
{
    explicit ScreenEnv(const ContentCatalog &content = screenContent())
    {
        catalog = scope.scope()->contentCatalogNotifier();
        // The lambda keeps its own copy of the content. The parameter may refer to a temporary
        // made from the default argument, which is gone by the time a later load runs.
        catalog->setLoaderForTesting([content] { return content; });
        // Starts a load with the loader just set, so the two calls must stay in this order.
        catalog->retry();
        // Runs the event loop until the catalogue has arrived, so the model starts with content
        // and tests can read it at once.
        QTRY_VERIFY(catalog->hasValue());
        model = std::make_unique<ReferencesScreenModel>(catalog);
    }
    // The ids of the matching entries other than calculators.
    QStringList contentIds() const
    {
        QStringList ids;
        // The model also lists the calculators, which do not come from the test catalogue.
        // Skipping them keeps the expected ids short and independent of how many calculators
        // exist; the order of the rest is kept.
        for (const ReferenceEntry &entry : model->matching()) {
            if (entry.type != ReferenceEntryType::calculator)
                ids << entry.id;
        }
        return ids;
    }
    // Members are destroyed in reverse order, so the model goes before the scope its notifier came
    // from. Keep the scope first.
    TestScope scope;
    ContentCatalogNotifier *catalog = nullptr;
    std::unique_ptr<ReferencesScreenModel> model;
};

// Fills only what grouping and sorting are tested on: kind, id, title and category label. The
// other fields keep their defaults.
ReferenceEntry entry(ReferenceEntryType type, const QString &id, const QString &title, const QString &category)
{
    ReferenceEntry e;
    e.type = type;
    e.id = id;
    e.title = title;
    e.categoryLabel = category;
    return e;
}

// Writes each row as one string: "T:" for a kind heading, "C:" for a category heading and the bare
// id for an entry. Rows refer to entries by index, so this must get the same list the rows were
// built from.
QStringList describe(const QList<ReferenceListRow> &rows, const QList<ReferenceEntry> &entries)
{
    QStringList out;
    for (const ReferenceListRow &row : rows) {
        switch (row.kind) {
        // The heading carries a filter, not an entry kind, which is why checklists and wizards
        // both appear under "T:assistant".
        case ReferenceListRow::Kind::typeHeader: out << "T:" + referenceFilterName(row.filter); break;
        case ReferenceListRow::Kind::categoryHeader: out << "C:" + row.categoryLabel; break;
        case ReferenceListRow::Kind::entry: out << entries[row.entryIndex].id; break;
        }
    }
    return out;
}

} // namespace

// The references screen's lists: which entries a query and a filter match, the rows grouped by
// kind and category, and the screen state with the platform gate.
class TestReferencesScreenModel : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void matching_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("ids");
        // This filter covers checklists and wizards. The index order puts checklists first, so
        // "bas" comes last although its title sorts before the other two.
        QTest::newRow("everything") << "" << "assistant" << QStringList{"ekg_ok", "chest", "bas"};
        // The query is trimmed and lower-cased before matching, so this becomes "minoset" and
        // finds the brand name.
        QTest::newRow("surrounding spaces and upper case") << "  MINOSET " << "all" << QStringList{"para"};
        // The parts of the search text are joined with one space.
        QTest::newRow("across two parts") << "parasetamol minoset" << "all" << QStringList{"para"};
        QTest::newRow("address") << "example.org/para" << "drug" << QStringList{"para"};
        // An entry has to pass both query and filter: "minoset" matches a drug, but the filter
        // asks for flowcharts.
        QTest::newRow("filter drops a match") << "minoset" << "flowchart" << QStringList{};
        // No accent folding, either way.
        QTest::newRow("query without the accent") << "gogus" << "all" << QStringList{};
        QTest::newRow("query with an accent") << "çinko" << "all" << QStringList{};
        QTest::newRow("exact accents") << "göğüs" << "all" << QStringList{"chest"};
        // Finds the checklist and the wizard filed under "imaging", though neither title contains
        // the word.
        QTest::newRow("category label") << "imaging" << "assistant" << QStringList{"chest", "bas"};
    }
    void matching()
    {
        QFETCH(QString, query);
        QFETCH(QString, filter);
        QFETCH(QStringList, ids);
        ScreenEnv env;
        env.model->setLang("en");
        env.model->setFilter(filter);
        env.model->setQuery(query);
        // Read without waiting, so the matches must be up to date as soon as the setters return.
        QCOMPARE(env.contentIds(), ids);
    }

    void rows_data()
    {
        using T = ReferenceEntryType;
        QTest::addColumn<QList<ReferenceEntry>>("entries");
        // In describe() notation. Where labels differ only in case, the group met first leads:
        // "labs" from entry a comes before "Labs" from b, and d joins a's group although b stands
        // between them in the input.
        QTest::addColumn<QStringList>("rows");
        // The input runs wizard, drug, calculator, and the rows come out in the fixed order of
        // kinds. No flowchart is given, so there is no heading for it.
        QTest::newRow("kinds in order, empty kinds left out")
            << QList<ReferenceEntry>{entry(T::wizard, "w", "W", "Labs"), entry(T::drug, "d", "D", "Analgesics"),
                                     entry(T::calculator, "c", "C", "General")}
            << QStringList{"T:calculator", "C:General", "c", "T:drug", "C:Analgesics", "d", "T:assistant", "C:Labs", "w"};
        // Checklists and wizards of one category are listed together, by title.
        QTest::newRow("assistants mixed")
            << QList<ReferenceEntry>{entry(T::checklist, "k2", "Zeta", "Imaging"), entry(T::wizard, "w1", "alpha", "Imaging"),
                                     entry(T::checklist, "k1", "Beta", "ECG")}
            << QStringList{"T:assistant", "C:ECG", "k1", "C:Imaging", "w1", "k2"};
        // Labels are compared lower-cased for the order, exactly for the grouping.
        QTest::newRow("labels differing in case")
            << QList<ReferenceEntry>{entry(T::drug, "a", "A", "labs"), entry(T::drug, "b", "B", "Labs"),
                                     entry(T::drug, "c", "C", "Antibiotics"), entry(T::drug, "d", "D", "labs")}
            << QStringList{"T:drug", "C:Antibiotics", "c", "C:labs", "a", "d", "C:Labs", "b"};
        // Titles are compared lower-cased by code unit: "alfa", then "zeta", then "öksürük",
        // because ö lies beyond z.
        QTest::newRow("titles in code unit order")
            << QList<ReferenceEntry>{entry(T::drug, "o", "Öksürük", "X"), entry(T::drug, "z", "zeta", "X"),
                                     entry(T::drug, "a", "Alfa", "X")}
            << QStringList{"T:drug", "C:X", "a", "z", "o"};
        // Without entries there are no headings either, so the list is truly empty.
        QTest::newRow("nothing") << QList<ReferenceEntry>{} << QStringList{};
    }
    void rows()
    {
        QFETCH(QList<ReferenceEntry>, entries);
        QFETCH(QStringList, rows);
        QCOMPARE(describe(buildReferenceListRows(entries), entries), rows);
    }

    void countAndRowsFollowTheMatches()
    {
        ScreenEnv env;
        env.model->setLang("en");
        env.model->setFilter("assistant");
        // Two checklists and one wizard. "chest" and "bas" share a category, so the rows below
        // need only two category headings for the three.
        QCOMPARE(env.model->matchCount(), 3);
        QCOMPARE(env.model->countText(), "3 entries");
        // One kind heading, two category headings, three entries.
        QCOMPARE(env.model->rowCount(), 6);
        env.model->setQuery("nothing matches this");
        QCOMPARE(env.model->matchCount(), 0);
        QCOMPARE(env.model->rowCount(), 0);
        QCOMPARE(env.model->countText(), "0 entries");

        // The row data the tiles show; the address opens trimmed.
        env.model->setQuery("minoset");
        env.model->setFilter("all");
        // One drug gives three rows: kind heading, category heading and the tile, which is why the
        // tile is at index 2.
        QCOMPARE(env.model->rowCount(), 3);
        const QModelIndex tile = env.model->index(2);
        QCOMPARE(tile.data(ReferencesScreenModel::KindRole).toString(), "entry");
        QCOMPARE(tile.data(ReferencesScreenModel::SourceUrlRole).toString(), "https://example.org/para");
        QCOMPARE(tile.data(ReferencesScreenModel::BadgeLabelRole).toString(), "Drugs");
        // The drug has no subtitle to show, and the role then reads as an empty string.
        QCOMPARE(tile.data(ReferencesScreenModel::SubtitleRole).toString(), "");
        // The kind heading is in capitals, while the badge on the tile uses the same word as
        // "Drugs".
        QCOMPARE(env.model->index(0).data(ReferencesScreenModel::LabelRole).toString(), "DRUGS");
    }

    void gateOffersAssistantsOnly()
    {
        ScreenEnv env;
        env.model->setFilter("drug");
        // Sorted by title, so "cinko" comes first although the catalogue lists "para" before it.
        QCOMPARE(env.contentIds(), (QStringList{"cinko", "para"}));

        QSignalSpy filterChanges(env.model.get(), &ReferencesScreenModel::filterChanged);
        env.model->setGateActive(true);
        QCOMPARE(env.model->filterChips().size(), 2);
        QCOMPARE(env.model->filterChips().at(1).toMap().value("value").toString(), "assistant");
        // The drug filter stays until the next turn of the event loop, then falls back to all.
        QCOMPARE(env.model->filter(), "drug");
        // The gate already hides everything but assistants while the filter still asks for drugs,
        // so for a moment nothing matches.
        QCOMPARE(env.model->matchCount(), 0);
        QTRY_COMPARE(env.model->filter(), "all");
        QCOMPARE(env.contentIds(), (QStringList{"ekg_ok", "chest", "bas"}));
        // matchCount() includes calculators, which contentIds() leaves out. Three here proves that
        // the gate hides the calculators too.
        QCOMPARE(env.model->matchCount(), 3);

        // Under the gate a calculator filter set later falls back too.
        env.model->setFilter("calculator");
        QTRY_COMPARE(env.model->filter(), "all");
        env.model->setGateActive(false);
        QCOMPARE(env.model->filterChips().size(), 5);
        env.model->setFilter("flowchart");
        // Gives a pending fallback time to run. Without the wait the next check would pass at once
        // even if the filter were reset a moment later.
        QTest::qWait(20);
        QCOMPARE(env.model->filter(), "flowchart");
        QCOMPARE(env.contentIds(), (QStringList{"astim"}));
    }

    void noCatalogueNoEntries()
    {
        TestScope scope;
        // The cast gives the null pointer the notifier's type. The model must accept having no
        // catalogue at all, and then lists no calculators either, although these do not come from
        // the catalogue.
        ReferencesScreenModel model(static_cast<ContentCatalogNotifier *>(nullptr));
        QCOMPARE(model.matchCount(), 0);
        QCOMPARE(model.rowCount(), 0);
        // No language has been set on this model, so the text shows that it starts in Turkish.
        QCOMPARE(model.countText(), "0 kayıt");
    }

    void languageRebuildsTheIndexAndKeepsTheState()
    {
        ScreenEnv env;
        env.model->setQuery("Astım");
        env.model->setFilter("flowchart");
        env.model->setLang("de");
        QCOMPARE(env.model->query(), "Astım");
        QCOMPARE(env.model->filter(), "flowchart");
        // The first row is the kind heading in German, so it also shows that the kept query and
        // filter still find the chart after the rebuild.
        QCOMPARE(env.model->index(0).data(ReferencesScreenModel::LabelRole).toString(), "ALGORITHMEN");

        // A new catalogue replaces the entries.
        env.catalog->setLoaderForTesting([] { return catalogWith(itemsWith({makeDrug("neu", "Neu")})); });
        QSignalSpy matches(env.model.get(), &ReferencesScreenModel::matchesChanged);
        env.catalog->retry();
        QTRY_VERIFY(env.catalog->hasValue());
        // Query and filter still ask for the old flowchart, so an empty result means its entry is
        // gone. The check is repeated because the model may hear of the new catalogue a little
        // later.
        QTRY_COMPARE(env.contentIds(), QStringList{});
        // Filter and query survive the reload as well, so both have to be changed before the new
        // drug can show up.
        env.model->setFilter("drug");
        env.model->setQuery("");
        QCOMPARE(env.contentIds(), QStringList{"neu"});
    }
};

QTEST_GUILESS_MAIN(TestReferencesScreenModel)
#include "tst_references_screen_model.moc"
