/*
 * Checks the drug search in its tiers: names first, then indications, then lay words that lead to
 * clinical tags. The tests share five sample drugs and a translation overlay, which is installed
 * before a test or data row runs and removed after it. Search texts are prepared from the drugs
 * for one language and handed to the search together with the query. Other tests cover searching
 * without prepared texts, searching with outdated ones, and the map from lay words to tags.
 */
#include "search/drug_search.h"
#include "search/drug_search_keyword_tags.h"
#include "search_test_content.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");
const QString kDe = QStringLiteral("de");

// Keeps the order of the list, so comparisons on these ids check the order of the results as well.
QStringList idsOf(const QList<DrugPtr> &drugs)
{
    QStringList ids;
    for (const DrugPtr &d : drugs)
        ids.append(d->id);
    return ids;
}

// Five drugs whose texts each answer some of the queries below, and an overlay with the English
// and German texts of two of them.
QList<DrugPtr> sampleDrugs()
{
    return {
        makeDrug("metoprolol", "Metoprolol", [](Drug &d) {
            d.subcategory = QString::fromUtf16(u"Beta blokör");
            d.brandNames = {"Beloc", "Lopresor"};
            d.indications = QStringLiteral("Hipertansiyon, angina, taşiaritmiler");
            d.clinicalTags = {"indic_hypertension", "bradycardia_risk"};
        }),
        makeDrug("ramipril", "Ramipril", [](Drug &d) {
            d.subcategory = QStringLiteral("ACE inhibitörü");
            d.brandNames = {"Delix"};
            d.indications = QStringLiteral("Beloc ile birlikte kalp koruması");
            d.clinicalTags = {"indic_hypertension"};
        }),
        makeDrug("insulin_glarjin", QString::fromUtf16(u"İnsülin glarjin"), [](Drug &d) {
            d.subcategory = QStringLiteral("Bazal insülin");
            d.indications = QStringLiteral("Tip 1 ve tip 2 diyabet");
            d.clinicalTags = {"indic_diabetes", "hypoglycemia_risk"};
        }),
        makeDrug("metformin", "Metformin", [](Drug &d) {
            d.subcategory = QStringLiteral("Biguanid");
            d.indications = QStringLiteral("Tip 2 diyabet");
            d.clinicalTags = {"indic_diabetes"};
        }),
        makeDrug("parasetamol", "Parasetamol", [](Drug &d) {
            d.searchAliases = {"Asetaminofen"};
            d.indications = QString::fromUtf16(u"Hafif ağrı, ateş");
            d.clinicalTags = {"indic_pain"};
        }),
    };
}

// Nested by language, kind of content, drug id and field. German has indications for parasetamol
// but no name, which is why "paracetamol" finds nothing with "de".
Json sampleOverlay()
{
    Json overlay = Json::object();
    // Indexing creates the missing levels, and braced pairs that start with a string become a JSON
    // object.
    overlay["en"]["drugs"]["parasetamol"] = {{"genericName", "Paracetamol"}, {"indications", "Mild pain and fever"}};
    overlay["de"]["drugs"]["parasetamol"] = {{"indications", "Leichte Schmerzen, Fieber; Fußschmerz"}};
    overlay["en"]["drugs"]["metformin"] = {{"indications", "Type 2 diabetes mellitus"}};
    return overlay;
}

} // namespace

class TestDrugSearch : public QObject
{
    Q_OBJECT
private slots:
    void init() { setRemoteLocalizationOverlay(sampleOverlay()); }
    // Runs after a failed row too, so the sample translations do not leak into the next one.
    void cleanup() { setRemoteLocalizationOverlay(Json::object()); }

    void searchTexts();
    void tiers_data();
    void tiers();
    void drugsWithoutPreparedTexts();
    void preparedTextsDecideUntilRebuilt();
    void keywordMap();
};

void TestDrugSearch::searchTexts()
{
    const QList<DrugPtr> drugs = sampleDrugs();
    const DrugSearchTexts en = buildDrugSearchText(drugs, kEn);
    QCOMPARE(en.size(), drugs.size());
    const DrugSearchText &para = en.value("parasetamol");
    // The six places are name, subcategory, brand names, aliases, then name and subcategory in the
    // language asked for. A missing field leaves an empty string and the later places do not
    // shift.
    QCOMPARE(para.identity, (QStringList{"parasetamol", "", "", "asetaminofen", "paracetamol", ""}));
    // The stored text comes first, then its translation. "Hafif ağrı, ateş" becomes "hafif agri
    // ates": lower case, plain letters, no comma.
    QCOMPARE(para.clinical, (QStringList{"hafif agri ates", "mild pain and fever"}));
    const DrugSearchText &metoprolol = buildDrugSearchText(drugs, kTr).value("metoprolol");
    // Brand names are joined with a space. The overlay has nothing for this drug, so the last two
    // places repeat the stored name and subcategory.
    QCOMPARE(metoprolol.identity,
             (QStringList{"metoprolol", "beta blokor", "beloc lopresor", "", "metoprolol", "beta blokor"}));
}

void TestDrugSearch::tiers_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = {"metoprolol", "ramipril", "insulin_glarjin", "metformin", "parasetamol"};

    QTest::newRow("empty query: every drug") << "" << "tr" << all;
    // Normalising leaves nothing of this query, so it counts as empty.
    QTest::newRow("blanks and punctuation: every drug") << "  -- ., " << "tr" << all;
    // "Beloc" is a brand of one drug and in the indications of another: the name wins alone.
    QTest::newRow("identity hides clinical") << "beloc" << "tr" << QStringList{"metoprolol"};
    QTest::newRow("brand name, upper case") << "LOPRESOR" << "tr" << QStringList{"metoprolol"};
    // İNSÜLİN folds to "insulin", which the name of one drug holds. The search stops there;
    // metformin, which the same lay word reaches through its tag in a row below, stays out.
    QTest::newRow("Turkish letters in the query") << QString::fromUtf16(u"İNSÜLİN") << "tr" << QStringList{"insulin_glarjin"};
    QTest::newRow("Turkish letters in the name") << "insulin glarjin" << "de" << QStringList{"insulin_glarjin"};
    QTest::newRow("search alias") << "asetaminofen" << "tr" << QStringList{"parasetamol"};
    QTest::newRow("translated name") << "paracetamol" << "en" << QStringList{"parasetamol"};
    // The stored name is spelled with an s, and the English name is not consulted for a German
    // search.
    QTest::newRow("translated name of another language") << "paracetamol" << "de" << QStringList{};
    // No name holds the word, so the indications decide, and both hits come in the order of the
    // sample list.
    QTest::newRow("indications: tier two") << "diyabet" << "tr" << QStringList{"insulin_glarjin", "metformin"};
    QTest::newRow("English indications with en") << "fever" << "en" << QStringList{"parasetamol"};
    // Tier three finds nothing for "fever" in German: the German text says "Fieber".
    QTest::newRow("English indications with de") << "fever" << "de" << QStringList{};
    QTest::newRow("German indications with de") << "fieber" << "de" << QStringList{"parasetamol"};
    // The stored Turkish indications are searched beside the German ones, so "ateş" matches with
    // "de" as well.
    QTest::newRow("stored indications with de") << QString::fromUtf16(u"ateş") << "de" << QStringList{"parasetamol"};
    QTest::newRow("German text with de") << "Schmerzen" << "de" << QStringList{"parasetamol"};
    QTest::newRow("German sharp s") << QString::fromUtf16(u"Fußschmerz") << "de" << QStringList{"parasetamol"};
    // Sharp s is folded to ss, so this query and "Fußschmerz" both become "fussschmerz", with
    // three s in a row.
    QTest::newRow("German ss for sharp s") << "FUSSSCHMERZ" << "de" << QStringList{"parasetamol"};
    // Lay words: "tansiyon" and "yüksek tansiyon" stand in the query.
    QTest::newRow("lay words") << QString::fromUtf16(u"yüksek tansiyon") << "tr" << QStringList{"metoprolol", "ramipril"};
    // No text of either drug holds the whole phrase. They are found through the tag they share,
    // indic_hypertension.
    QTest::newRow("lay words without letters") << "yuksek tansiyon" << "tr" << QStringList{"metoprolol", "ramipril"};
    // "insulin" gives indic_diabetes and hypoglycemia_risk: either tag is enough.
    QTest::newRow("lay word inside a longer query") << "insulin pompasi" << "tr"
                                                    << QStringList{"insulin_glarjin", "metformin"};
    // The sentence is in no drug text, but it contains a lay phrase that leads to indic_pain.
    // Turkish lay words work with "en" too.
    QTest::newRow("lay phrase in a sentence") << QString::fromUtf16(u"ağrı kesici istiyorum") << "en" << QStringList{"parasetamol"};
    // A query with letters that matches nothing gives an empty list, unlike an empty query, which
    // gives the full one.
    QTest::newRow("nothing found") << "zzzz" << "tr" << QStringList{};
}

void TestDrugSearch::tiers()
{
    QFETCH(QString, query);
    QFETCH(QString, lang);
    const QList<DrugPtr> drugs = sampleDrugs();
    // The texts are built for the language of the row, after init() has installed the overlay they
    // draw on.
    const QList<DrugPtr> found = searchDrugsDirectFirst(drugs, query, lang, buildDrugSearchText(drugs, lang));
    QTEST(idsOf(found), "expected");
}

void TestDrugSearch::drugsWithoutPreparedTexts()
{
    // With no prepared texts every drug is compared on its texts normalised on the spot: the same
    // results as with them.
    const QList<DrugPtr> drugs = sampleDrugs();
    // The queries match in different places: "beloc" in a brand name, "diyabet" in stored
    // indications, and "fever" in the English overlay, so translations must be read on the spot
    // too.
    for (const QString &query : {QStringLiteral("beloc"), QStringLiteral("diyabet"), QStringLiteral("fever")}) {
        QCOMPARE(idsOf(searchDrugsDirectFirst(drugs, query, kEn, {})),
                 idsOf(searchDrugsDirectFirst(drugs, query, kEn, buildDrugSearchText(drugs, kEn))));
    }
}

void TestDrugSearch::preparedTextsDecideUntilRebuilt()
{
    const QList<DrugPtr> drugs = sampleDrugs();
    const DrugSearchTexts prepared = buildDrugSearchText(drugs, kTr);
    // A drug whose texts changed since the texts were prepared is still judged by the old ones.
    QList<DrugPtr> changed = drugs;
    // Index 4 is parasetamol in the sample list. The id stays the same, so the prepared texts
    // still belong to this drug although its name is new.
    changed[4] = makeDrug("parasetamol", "Zqnewname");
    QCOMPARE(idsOf(searchDrugsDirectFirst(changed, "zqnewname", kTr, prepared)), QStringList{});
    // Rebuilding from the changed list brings the new name in.
    QCOMPARE(idsOf(searchDrugsDirectFirst(changed, "zqnewname", kTr, buildDrugSearchText(changed, kTr))),
             QStringList{"parasetamol"});
}

void TestDrugSearch::keywordMap()
{
    const QList<DrugSearchKeyword> &map = drugSearchKeywordTags();
    QVERIFY(map.size() > 61);
    // These checks fix entries by position, so adding or removing an entry before index 60 makes
    // them fail. New keys can go after it.
    QCOMPARE(map[0].key, QStringLiteral("tansiyon"));
    QCOMPARE(map[60].key, QStringLiteral("toxicology"));
    QCOMPARE(map[27].key, QString::fromUtf16(u"antikoagülan"));
    QCOMPARE(map[27].tags, (QStringList{"indic_vte", "bleeding_risk"}));

    QSet<QString> keys;
    QSet<QString> tags;
    for (const DrugSearchKeyword &entry : map) {
        // A key may occur once. The comparison is exact, so spellings with and without Turkish
        // letters count as different keys.
        QVERIFY2(!keys.contains(entry.key), qPrintable(entry.key));
        keys.insert(entry.key);
        QVERIFY(entry.tags.size() == 1 || entry.tags.size() == 2);
        for (const QString &tag : entry.tags)
            tags.insert(tag);
    }
    // Each of these tags must be reachable from at least one key.
    for (const char *indication :
         {"indic_airway", "indic_allergy", "indic_antiplatelet", "indic_anxiety", "indic_arrhythmia", "indic_dementia",
          "indic_depression", "indic_diuresis", "indic_dyslipidemia", "indic_epilepsy", "indic_gout", "indic_infection",
          "indic_iv_fluid", "indic_malaria", "indic_obstetric_emergency", "indic_pain", "indic_psychosis",
          "indic_pulm_edema", "indic_rsi", "indic_sedation", "indic_thrombolysis", "indic_thyroid"})
        QVERIFY2(tags.contains(QLatin1String(indication)), indication);

    // Inverted: a tag's keys in map order, as stored.
    const QStringList vte = tagSearchKeywords().value("indic_vte");
    // Checks the first five keys in order; "pıhtı" may stand anywhere in the list.
    QCOMPARE(vte.mid(0, 5), (QStringList{"dvt", "derin ven", "tromboemboli", "pulmoner emboli", "pe"}));
    QVERIFY(vte.contains(QString::fromUtf16(u"pıhtı")));
}

QTEST_MAIN(TestDrugSearch)
#include "tst_drug_search.moc"
