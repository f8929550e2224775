/*
 * Tests the list of checklists and wizards: which cards a category and a search text leave over,
 * how the rows are arranged, and which texts they show in each language. ListEnv publishes the
 * fixture catalogue together with its translations and builds the model on top; the tests then set
 * language, category and query and read rows back through the model's roles. The translation
 * overlay is shared by the whole process, so it is reset after each test. The last test does
 * without ListEnv to see the model with no catalogue.
 */
#include "assistants/assistants_list_model.h"
#include "content/provider/content_catalog_notifier.h"
#include "support/content_fixture.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// A list model over a scope whose catalogue is the content fixture, published with its overlay.
struct ListEnv
{
    // The order matters: the overlay and the loader are in place before retry() asks for the
    // catalogue, and the model is created only once the catalogue has a value, so tests start from
    // a filled list.
    ListEnv()
    {
        const ContentCatalog content = contentFixtureCatalog();
        setRemoteLocalizationOverlay(content.localizations());
        catalog = scope.scope()->contentCatalogNotifier();
        // The lambda holds its own copy of the catalogue, because the local one is gone when the
        // constructor returns while the loader stays set.
        catalog->setLoaderForTesting([content] { return content; });
        catalog->retry();
        // Keeps the event loop running while it waits, so a load that finishes later is picked up
        // too.
        QTRY_VERIFY(catalog->hasValue());
        model = std::make_unique<AssistantsListModel>(catalog);
    }
    // Looks the role number up by its name, as a QML delegate would address it. A misspelt name
    // gives key 0, Qt's display role, and no error.
    QVariant role(int row, const QByteArray &name) const
    {
        return model->data(model->index(row), model->roleNames().key(name));
    }
    // One role over all rows, headings included. Everything is turned into text, so a bool appears
    // as "true" or "false".
    QStringList column(const QByteArray &name) const
    {
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(role(row, name).toString());
        return values;
    }

    // Declared before the model so that it is destroyed after it: the model works on the notifier
    // taken from this scope.
    TestScope scope;
    ContentCatalogNotifier *catalog = nullptr;
    std::unique_ptr<AssistantsListModel> model;
};

// Checklists first, then the wizards, which is the order of the cards with and without section
// headings.
const QStringList kAll = {QStringLiteral("ekg_systematic"), QStringLiteral("abdominal_exam"),
                          QStringLiteral("chest_xray"), QStringLiteral("syncope_evaluation"),
                          QStringLiteral("anemia_workup")};

} // namespace

class TestAssistantsListModel : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, so no translations leak
    // into the next one.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void filters_data();
    void filters();
    void sectionsWithoutFilter();
    void flatListWithBadges();
    void chipsComeFromTheWholeCatalogue();
    void withoutCatalogue();
};

// Each row gives language, category and query, then the expected cards in order and whether the
// "no content" state shows. A card must pass both the category and the query.
void TestAssistantsListModel::filters_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("noContent");

    QTest::newRow("no filter") << "tr"
                               << "all"
                               << "" << kAll << false;
    QTest::newRow("category of a checklist and a wizard")
        << "tr"
        << "examination"
        << "" << QStringList{"abdominal_exam", "syncope_evaluation"} << false;
    // The query is trimmed before it is compared, so blanks match every card.
    QTest::newRow("spaces filter nothing out") << "tr"
                                               << "all"
                                               << "   " << kAll << false;
    // The labs category has content of its own, but none that matches the text; if either
    // condition were enough, its card would show.
    QTest::newRow("category without a match") << "tr"
                                              << "labs"
                                              << "karın" << QStringList{} << true;
    QTest::newRow("title in any letter case") << "tr"
                                              << "all"
                                              << "EKG" << QStringList{"ekg_systematic"} << false;
    QTest::newRow("subtitle, trimmed") << "tr"
                                       << "all"
                                       << "  mcv " << QStringList{"anemia_workup"} << false;
    QTest::newRow("english title") << "en"
                                   << "all"
                                   << "chest" << QStringList{"chest_xray"} << false;
    // The search goes through the texts of the current language only: "chest" finds the X-ray card
    // in English and nothing in Turkish.
    QTest::newRow("turkish titles do not hold the english word") << "tr"
                                                                 << "all"
                                                                 << "chest" << QStringList{} << true;
    QTest::newRow("german subtitle") << "de"
                                     << "all"
                                     << "bewusstsein" << QStringList{"syncope_evaluation"} << false;
    // The dotless ı and the dotted i stay different letters, so "karin" does not stand in for
    // "karın".
    QTest::newRow("no folding of turkish letters") << "tr"
                                                   << "all"
                                                   << "karin" << QStringList{} << true;
}

void TestAssistantsListModel::filters()
{
    QFETCH(QString, lang);
    QFETCH(QString, category);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QFETCH(bool, noContent);
    ListEnv env;
    env.model->setLang(lang);
    env.model->selectCategory(category);
    env.model->setQuery(query);
    QCOMPARE(env.model->cardIds(), expected);
    QCOMPARE(env.model->showsNoContent(), noContent);
}

// With no filter set, the rows are grouped: a heading at row 0 with three checklists, and another
// at row 4 with two wizards. That makes row 1 the ECG checklist and row 6 the anemia wizard in the
// checks below.
void TestAssistantsListModel::sectionsWithoutFilter()
{
    ListEnv env;
    env.model->setLang(QStringLiteral("en"));
    QVERIFY(!env.model->filterActive());
    QCOMPARE(env.column("kind"), (QStringList{"heading", "card", "card", "card", "heading", "card", "card"}));
    QCOMPARE(env.role(0, "text").toString(), QStringLiteral("Clinical Checklists"));
    QCOMPARE(env.role(0, "spaceBefore").toReal(), 0.0);
    QCOMPARE(env.role(4, "text").toString(), QStringLiteral("Diagnostic Algorithms (Q&A)"));
    // Only the second heading is set off from the cards above it; the first one starts the list
    // and needs no gap.
    QCOMPARE(env.role(4, "spaceBefore").toReal(), 24.0);
    QCOMPARE(env.role(1, "title").toString(), QStringLiteral("ECG interpretation"));
    QCOMPARE(env.role(1, "subtitle").toString(), QStringLiteral("Read the 12-lead ECG systematically"));
    QCOMPARE(env.role(1, "accent").toString(), QStringLiteral("#FFE53E3E"));
    QCOMPARE(env.role(1, "icon").toString(), QStringLiteral("fact_check_outlined"));
    QCOMPARE(env.role(6, "icon").toString(), QStringLiteral("route_outlined"));
    QCOMPARE(env.column("showBadge"), (QStringList{"false", "false", "false", "false", "false", "false", "false"}));
    // The route depends on the kind of card, checklist or wizard, and ends in its id.
    QCOMPARE(env.role(1, "route").toString(), QStringLiteral("/assistants/checklist/ekg_systematic"));
    QCOMPARE(env.role(6, "route").toString(), QStringLiteral("/assistants/wizard/anemia_workup"));

    // The language follows at once, the filter state stays.
    env.model->setLang(QStringLiteral("de"));
    QCOMPARE(env.role(1, "title").toString(), QStringLiteral("EKG-Befundung"));
}

// A single blank already counts as an active filter although it excludes nothing. The headings
// disappear, all five cards stay, and each gets a badge, since its kind can no longer be told from
// a heading.
void TestAssistantsListModel::flatListWithBadges()
{
    ListEnv env;
    env.model->setLang(QStringLiteral("en"));
    env.model->setQuery(QStringLiteral(" "));
    QVERIFY(env.model->filterActive());
    QCOMPARE(env.column("kind"), QStringList(5, QStringLiteral("card")));
    QCOMPARE(env.column("showBadge"), QStringList(5, QStringLiteral("true")));
    QCOMPARE(env.column("badgeText"), (QStringList{"Checklist", "Checklist", "Checklist", "Algorithm", "Algorithm"}));
    QCOMPARE(env.model->noContentText(), QStringLiteral("No content found in this category."));
}

// The category and query together match no card, yet every chip must remain; otherwise the user
// could not switch to another category from an empty list.
void TestAssistantsListModel::chipsComeFromTheWholeCatalogue()
{
    ListEnv env;
    env.model->setLang(QStringLiteral("en"));
    env.model->selectCategory(QStringLiteral("labs"));
    env.model->setQuery(QStringLiteral("nothing matches this"));
    QStringList values, labels;
    for (const QVariant &chip : env.model->categoryChips()) {
        values.append(chip.toMap().value(QStringLiteral("value")).toString());
        labels.append(chip.toMap().value(QStringLiteral("label")).toString());
    }
    QCOMPARE(values, (QStringList{"all", "ekg", "examination", "imaging", "labs"}));
    QCOMPARE(labels, (QStringList{"All", "ECG", "Examination", "Imaging", "Lab Values"}));
}

// The loader throws, so no catalogue can arrive. The model must stay usable with zero rows and a
// single chip.
void TestAssistantsListModel::withoutCatalogue()
{
    TestScope scope;
    ContentCatalogNotifier *catalog = scope.scope()->contentCatalogNotifier();
    catalog->setLoaderForTesting([]() -> ContentCatalog { throw std::runtime_error("offline"); });
    catalog->discardForTesting();
    AssistantsListModel model(catalog);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.categoryChips().size(), 1);
    // An empty list alone is not reported as "no content"; the message appears only once a filter
    // is active, here after a category is selected.
    QVERIFY(!model.showsNoContent());
    model.selectCategory(QStringLiteral("labs"));
    QVERIFY(model.showsNoContent());
}

QTEST_GUILESS_MAIN(TestAssistantsListModel)
#include "tst_assistants_list_model.moc"
