/*
 * Pins down how queries are cut into stems and tokens, how entries are scored against them, and
 * how hits are grouped, ordered and cut. Most ranking tests turn SampleEntry values into index
 * entries with makeEntry, put them in a SearchIndex and compare what runSearch returns with
 * expected ids, totals and points. The score table goes through both scoreEntry and runSearch, so
 * a row fails if either one drifts. The last test takes scoreEntry as the reference and checks
 * runSearch against it over a few hundred generated entries. The test class has no data members,
 * so each test builds its own entries and the tests can run in any order.
 */
#include "search/search_query.h"
#include "search/search_text_builder.h"
#include "search/search_variants.h"

#include <QtTest>

using namespace clinova;

namespace {

// The cases fill this with designated initialisers, which C++ accepts only in declaration order,
// so moving a field can stop existing cases from compiling. Every field has a default, so a case
// names just what it is about.
struct SampleEntry
{
    QString id{};
    SearchResultType type = SearchResultType::calculator;
    QString title{}; // the same in every language unless `titleEn` is given
    QString subtitle{};
    QStringList blobTexts{}; // joined and normalised like the index does
    // Copied into the entry unchanged, unlike `blobTexts` and `keywords`, so a case has to write
    // it lower-case and folded already.
    QString aliasBlob{};
    QStringList keywords{}; // exact terms, normalised like the index does
    std::optional<QString> titleEn{};
};

// Builds the title, subtitle, search text and exact terms from one sample. `titleEn` goes only
// into the second title slot and is not added to the search text, so words that occur only in the
// English title earn title points but not the 5 for search text.
SearchIndexEntryPtr makeEntry(const SampleEntry &sample)
{
    SearchIndexEntry::Fields f;
    f.id = sample.id;
    f.type = sample.type;
    f.route = QStringLiteral("/x/") + sample.id;
    // The first and third slots share `title`; only the second can differ.
    f.titles = {sample.title, sample.titleEn.value_or(sample.title), sample.title};
    f.subtitles = LanguageTexts::all(sample.subtitle);
    SearchTextBuilder blob;
    blob.add(sample.title);
    blob.add(sample.subtitle);
    for (const QString &text : sample.blobTexts)
        blob.add(text);
    f.blob = blob.build();
    f.aliasBlob = sample.aliasBlob;
    for (const QString &keyword : sample.keywords) {
        // A keyword of blanks normalises to an empty string, which would otherwise be stored as an
        // exact term.
        if (!keyword.trimmed().isEmpty())
            f.exactTerms.insert(novaSearchNormalize(keyword));
    }
    return std::make_shared<const SearchIndexEntry>(std::move(f));
}

// A small catalogue in which each query of the score table hits the entry it is about.
SearchIndex sampleIndex()
{
    QList<SearchIndexEntryPtr> entries;
    // "GKS GCS" stands only in the search text, which gives the score table a query that meets
    // nothing but that text.
    entries.append(makeEntry({.id = "gcs",
                              .title = QString::fromUtf16(u"Glasgow Koma Skalası"),
                              .subtitle = QString::fromUtf16(u"Bilinç düzeyi"),
                              .blobTexts = {"GKS GCS"},
                              .titleEn = QStringLiteral("Glasgow Coma Scale")}));
    entries.append(makeEntry({.id = "stroke_card",
                              .title = QString::fromUtf16(u"İnme"),
                              .subtitle = QStringLiteral("Akut nörolojik defisit")}));
    entries.append(makeEntry({.id = "stroke_risk_de",
                              .title = QStringLiteral("Schlaganfall-Risiko"),
                              .subtitle = QStringLiteral("CHA2DS2-VASc")}));
    entries.append(makeEntry({.id = "bsa",
                              .title = QString::fromUtf16(u"Größe und Gewicht"),
                              .subtitle = QStringLiteral("BSA")}));
    entries.append(makeEntry({.id = "nausea",
                              .title = QString::fromUtf16(u"Übelkeit"),
                              .subtitle = QStringLiteral("Antiemetika")}));
    // The only sample with keywords, so the only one whose scores can include the 150 for an exact
    // term. The blank second keyword exercises the skip in `makeEntry`.
    entries.append(makeEntry({.id = "hf",
                              .type = SearchResultType::flowchart,
                              .title = QString::fromUtf16(u"Kalp Yetmezliği"),
                              .subtitle = QStringLiteral("Akut dekompanse tablo"),
                              .keywords = {QString::fromUtf16(u"kalp yetmezliği"), "   "}}));
    entries.append(makeEntry({.id = "chest_pain",
                              .type = SearchResultType::flowchart,
                              .title = QString::fromUtf16(u"Göğüs Ağrısı"),
                              .subtitle = QStringLiteral("Akut koroner sendrom")}));
    entries.append(makeEntry({.id = "abdominal_pain",
                              .type = SearchResultType::flowchart,
                              .title = QString::fromUtf16(u"Karın Ağrısı"),
                              .subtitle = QStringLiteral("Akut batın")}));
    entries.append(makeEntry({.id = "bleeding",
                              .type = SearchResultType::flowchart,
                              .title = QStringLiteral("Hemoraji"),
                              .subtitle = QStringLiteral("Kanama kontrolü")}));
    entries.append(makeEntry({.id = "mp_parol",
                              .type = SearchResultType::marketProduct,
                              .title = QStringLiteral("Parol"),
                              .subtitle = QStringLiteral("Parasetamol 500 mg"),
                              .aliasBlob = QStringLiteral("parasetamol paracetamol paracetamol")}));
    return SearchIndex(entries);
}

// The reference points into an entry owned through the index's shared pointers, so the caller
// keeps the index alive while using it. An unknown id ends the whole test run through `qFatal`,
// which does not return; that is why no return follows the loop.
const SearchIndexEntry &entryById(const SearchIndex &index, const QString &id)
{
    for (const SearchIndexEntryPtr &entry : index.entries()) {
        if (entry->id() == id)
            return *entry;
    }
    qFatal("no entry %s", qPrintable(id));
}

// The score of one entry as `runSearch` reports it (0 when it is not among the hits).
int rankedScore(const SearchIndex &index, const QString &query, const QString &id, const QString &lang)
{
    // The search is filtered to the entry's own type, because an unfiltered group is cut to eight
    // and could drop the entry even though it scored.
    const SearchIndexEntry &entry = entryById(index, id);
    const SearchResultGroups groups = runSearch(index, query, entry.type(), lang);
    // The lists are walked through pointers, so no group is copied. All five are searched because
    // the type does not map one to one to a list: checklists and wizards share `assistants`.
    for (const auto *list : {&groups.calculators, &groups.drugs, &groups.flowcharts, &groups.assistants,
                             &groups.marketProducts}) {
        for (const SearchResult &result : *list) {
            if (result.entry->id() == id)
                return result.score;
        }
    }
    return 0;
}

// Keeps the order of the results, so comparing the returned list checks the ranking and not just
// which entries were found.
QStringList idsOf(const QList<SearchResult> &results)
{
    QStringList ids;
    for (const SearchResult &r : results)
        ids.append(r.entry->id());
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in `_data` supplies the rows for the
// slot of the same name without the ending, which then runs once per row, so the two have to be
// renamed together.
class TestSearchRanking : public QObject
{
    Q_OBJECT
private slots:
    void stems_data();
    void stems();
    void tokens_data();
    void tokens();
    void scores_data();
    void scores();
    void unscorableQueriesGiveTheEmptyResult_data();
    void unscorableQueriesGiveTheEmptyResult();
    void groupsAreCutToEightUnlessFiltered();
    void assistantFilterListsChecklistsAndWizards();
    void equalScoresKeepIndexOrder();
    void fragmentIndexMarksExactlyTheTextsThatHoldTheFragment();
    void lookupTablesAgreeWithReadingEveryText();
};

void TestSearchRanking::stems_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("stem");
    // This word and the longer form in the next row end in the same stem, which is what lets a
    // suffixed query meet an unsuffixed title.
    QTest::newRow("possessive") << "yetmezligi" << "yetmezlig";
    QTest::newRow("possessive and locative") << "yetmezliginde" << "yetmezlig";
    QTest::newRow("no suffix") << "kalp" << "kalp";
    QTest::newRow("locative after a consonant") << "kalpte" << "kalp";
    // Taking off even the last letter would leave three. The shortest stem left after a cut in
    // these tables has four, as in "kalpte" to "kalp".
    QTest::newRow("only stems shorter than 4") << "koma" << "koma";
    // The whole "si" goes; cutting only the final "i" would leave "skalas".
    QTest::newRow("compound suffix") << "skalasi" << "skala";
    QTest::newRow("two letters") << "af" << "af";
}

void TestSearchRanking::stems()
{
    QFETCH(QString, word);
    // `QTEST` compares the result with the current row's value in the named column, so the
    // expected stem needs no fetch of its own.
    QTEST(searchStem(word), "stem");
}

void TestSearchRanking::tokens_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("stems");
    QTest::addColumn<QStringList>("canonicals"); // "-" for none
    QTest::newRow("two words") << "kalp yetmezligi" << QStringList{"kalp", "yetmezlig"} << QStringList{"-", "-"};
    // The token list can be shorter than the word list, so token positions are not word positions.
    QTest::newRow("one-letter words dropped") << "a kalp b" << QStringList{"kalp"} << QStringList{"-"};
    QTest::newRow("two letters kept") << "ab" << QStringList{"ab"} << QStringList{"-"};
    // The stem alone would not meet a title such as "karin agrisi": "karn" is not a part of
    // "karin". The canonical form kept beside the stem bridges that, and the "two inflected words"
    // score row depends on it.
    QTest::newRow("inflected body part") << "karnim agriyor" << QStringList{"karn", "agriyor"}
                                         << QStringList{"karin", "agrisi"};
    QTest::newRow("inflected chest") << "gogsunde" << QStringList{"gogs"} << QStringList{"gogus"};
}

void TestSearchRanking::tokens()
{
    QFETCH(QString, query);
    QFETCH(QStringList, stems);
    QFETCH(QStringList, canonicals);
    const QList<QueryToken> tokens = queryTokens(query);
    // The sizes are compared first because the loop indexes the expected lists by token position.
    // A failed `QCOMPARE` returns from the test, so the loop never reads past their end.
    QCOMPARE(tokens.size(), stems.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QCOMPARE(tokens[i].stem, stems[i]);
        QCOMPARE(tokens[i].canonical.value_or(QStringLiteral("-")), canonicals[i]);
    }
}

// Scores worked out by hand from the rules: title equal 200 / contains 100, exact term 150, every
// token in the title 60, per token title start 30 / inside 20, subtitle 10, search text 5.
void TestSearchRanking::scores_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("score");

    // The worked example: 200 + 150 + 60 + (30 + 5) + (20 + 5).
    QTest::newRow("Turkish title with letters") << QString::fromUtf16(u"kalp yetmezliği") << "hf" << "tr" << 470;
    QTest::newRow("Turkish title without letters") << "kalp yetmezligi" << "hf" << "tr" << 470;
    QTest::newRow("Turkish capitals with dotted I") << QString::fromUtf16(u"KALP YETMEZLİĞİ") << "hf" << "tr" << 470;
    QTest::newRow("English variant of the title") << "Heart failure" << "hf" << "tr" << 470;
    QTest::newRow("German variant of the title") << "Herzinsuffizienz" << "hf" << "de" << 470;
    // Neither the title nor the exact term holds the words in this order, so 200, 100 and 150 all
    // fall away: 60 + (20 + 5) + (30 + 5) = 120.
    QTest::newRow("words reversed") << QString::fromUtf16(u"yetmezliği kalp") << "hf" << "tr" << 120;
    // A single token does not earn the 60 for "every token in the title", here or in the other
    // one-word rows. The stem "yetmezlig" lies inside the title: 20 + 5 = 25.
    QTest::newRow("suffixed word") << QString::fromUtf16(u"yetmezliğinde") << "hf" << "tr" << 25;
    // The stem "kalp" starts the title: 30 + 5. The typed form "kalpte" is not in the title, so
    // the 100 is missing.
    QTest::newRow("locative suffix") << "kalpte" << "hf" << "tr" << 35;
    // The normalised query itself is looked for in the title, and an unfinished word counts: 100 +
    // 30 + 5.
    QTest::newRow("prefix as typed") << "kal" << "hf" << "tr" << 135;
    // Same as the row above, but the token is not at the title's start: 100 + 20 + 5.
    QTest::newRow("inner prefix") << "yetm" << "hf" << "tr" << 125;

    // 200 + 60 + (30 + 5) + (20 + 5) + (20 + 5).
    QTest::newRow("three words") << QString::fromUtf16(u"Glasgow Koma Skalası") << "gcs" << "tr" << 345;
    QTest::newRow("three words without letters") << "glasgow koma skalasi" << "gcs" << "tr" << 345;
    QTest::newRow("search text only") << "gks" << "gcs" << "tr" << 5;
    QTest::newRow("inside the title") << "koma" << "gcs" << "tr" << 125;
    QTest::newRow("title start") << "glasgow" << "gcs" << "tr" << 135;
    QTest::newRow("subtitle and search text") << QString::fromUtf16(u"bilinç") << "gcs" << "tr" << 15;
    // The English title is another text: "koma" is only in the search text there.
    QTest::newRow("title of the language") << "koma" << "gcs" << "en" << 5;
    // No 5 per token here: the English title is not part of the search text that `makeEntry`
    // builds.
    QTest::newRow("English title") << "coma scale" << "gcs" << "en" << 100 + 60 + 20 + 20;
    QTest::newRow("language without texts falls back to Turkish") << "koma" << "gcs" << "fr" << 125;

    // 200 + 30 + 5. The entry has no keywords, so an equal title brings no 150.
    QTest::newRow("dotted capital I") << QString::fromUtf16(u"İNME") << "stroke_card" << "tr" << 235;
    QTest::newRow("plain lower case") << "inme" << "stroke_card" << "tr" << 235;
    QTest::newRow("dotless i") << QString::fromUtf16(u"ınme") << "stroke_card" << "tr" << 235;
    QTest::newRow("English variant meets the Turkish title") << "stroke" << "stroke_card" << "en" << 235;
    // A title written in a variant is not rewritten, the query and the search text are: only
    // the search text meets.
    QTest::newRow("variant title earns no title points") << "Schlaganfall" << "stroke_risk_de" << "de" << 5;

    // Both the query and the title fold to "grosse", and the title goes on after it: 100 + 30 + 5.
    QTest::newRow("German sharp s") << QString::fromUtf16(u"Größe") << "bsa" << "de" << 135;
    QTest::newRow("German ss for sharp s") << QString::fromUtf16(u"GRÖSSE") << "bsa" << "de" << 135;
    QTest::newRow("German umlaut") << QString::fromUtf16(u"Übelkeit") << "nausea" << "de" << 235;
    QTest::newRow("German umlaut dropped") << "ubelkeit" << "nausea" << "de" << 235;
    // Folding drops the umlaut dots and gives "ubelkeit"; the spelling with "ue" keeps its extra
    // letter and finds nothing.
    QTest::newRow("German umlaut as e is another word") << "uebelkeit" << "nausea" << "de" << 0;

    // Canonical forms: "göğsünde" stems to "gogs", its base form "gogus" starts the title.
    QTest::newRow("inflected body part") << QString::fromUtf16(u"göğsünde") << "chest_pain" << "tr" << 35;
    // 60 (both tokens in the title through their base forms) + (30 + 5) + (20 + 5).
    QTest::newRow("two inflected words") << QString::fromUtf16(u"karnım ağrıyor") << "abdominal_pain" << "tr" << 120;

    // The title "Hemoraji" keeps its points for its own word.
    QTest::newRow("canonical form as query") << "hemoraji" << "bleeding" << "tr" << 235;
    QTest::newRow("variant as query") << "hemorrhage" << "bleeding" << "en" << 235;
    // The match runs one way: the text has to contain the token. "hemoraji" does not contain the
    // longer "hemorajik".
    QTest::newRow("adjective of the canonical form") << "hemorajik" << "bleeding" << "tr" << 0;

    // An alias hit counts as subtitle and search text: 10 + 5.
    QTest::newRow("alias text") << "paracetamol" << "mp_parol" << "tr" << 15;
    QTest::newRow("brand name") << "parol" << "mp_parol" << "tr" << 235;
}

// `scoreEntry` is handed the normalised query and the tokens cut from it, while `runSearch` gets
// the raw query and has to arrive at the same points. Rows expecting 0 also pass through
// `rankedScore`, which returns 0 for an entry missing from the hits.
void TestSearchRanking::scores()
{
    QFETCH(QString, query);
    QFETCH(QString, id);
    QFETCH(QString, lang);
    QFETCH(int, score);
    const SearchIndex index = sampleIndex();
    const QString q = novaSearchNormalize(query);
    QCOMPARE(scoreEntry(entryById(index, id), q, queryTokens(q), lang), score);
    QCOMPARE(rankedScore(index, query, id, lang), score);
}

void TestSearchRanking::unscorableQueriesGiveTheEmptyResult_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("punctuation") << "?!.,";
    // One-letter words are dropped when the query is cut into tokens, so this row and the next
    // leave nothing to score. Two letters are enough, as the "ab" row of the token table shows.
    QTest::newRow("one letter") << "a";
    QTest::newRow("one-letter words") << "a b";
}

void TestSearchRanking::unscorableQueriesGiveTheEmptyResult()
{
    QFETCH(QString, query);
    const SearchResultGroups groups = runSearch(sampleIndex(), query, std::nullopt, QStringLiteral("tr"));
    QVERIFY(groups.isEmpty());
    // The totals are fields apart from the lists, and they can be larger than the lists, so they
    // are checked as well.
    QCOMPARE(groups.calculatorTotal + groups.drugTotal + groups.flowchartTotal + groups.assistantTotal
                 + groups.marketProductTotal,
             0);
}

void TestSearchRanking::groupsAreCutToEightUnlessFiltered()
{
    QList<SearchIndexEntryPtr> entries;
    // Three calculators stay under the limit of eight, which shows that a short group is listed
    // whole next to one that is cut.
    for (int i = 0; i < 3; ++i)
        entries.append(makeEntry({.id = QStringLiteral("calc%1").arg(i), .title = QStringLiteral("Heparin dose %1").arg(i)}));
    // All twelve match through the search text for 5 points. Drugs 6 to 11 also have the word in
    // their subtitle and reach 10 + 5 = 15, so the better half comes last in index order and has
    // to be moved up.
    for (int i = 0; i < 12; ++i) {
        entries.append(makeEntry({.id = QStringLiteral("drug%1").arg(i),
                                  .type = SearchResultType::drug,
                                  .title = QStringLiteral("Drug %1").arg(i),
                                  // the later drugs hold the word in their title as well
                                  .subtitle = i >= 6 ? QStringLiteral("heparin") : QStringLiteral("other"),
                                  .blobTexts = {"heparin"}}));
    }
    const SearchIndex index(entries);
    const QString lang = QStringLiteral("tr");

    const SearchResultGroups all = runSearch(index, QStringLiteral("heparin"), std::nullopt, lang);
    // The total counts the hits before the cut, the list holds what is left after it.
    QCOMPARE(all.drugTotal, 12);
    QCOMPARE(all.drugs.size(), 8);
    QCOMPARE(all.calculatorTotal, 3);
    QCOMPARE(all.calculators.size(), 3);
    // Counts the listed hits, 8 + 3, and not the 15 that matched.
    QCOMPARE(all.totalCount(), 11);
    // Best first: the six with the word in the subtitle (15), then index order among equals (5).
    QCOMPARE(idsOf(all.drugs), (QStringList{"drug6", "drug7", "drug8", "drug9", "drug10", "drug11", "drug0", "drug1"}));
    QCOMPARE(all.drugs.first().score, 15);
    QCOMPARE(all.drugs.last().score, 5);

    // A type filter lifts the limit of eight for its group and leaves the other groups empty with
    // a total of 0, even though the calculators match the query too.
    const SearchResultGroups drugs = runSearch(index, QStringLiteral("heparin"), SearchResultType::drug, lang);
    QCOMPARE(drugs.drugs.size(), 12);
    QCOMPARE(drugs.drugTotal, 12);
    QCOMPARE(drugs.calculators.size(), 0);
    QCOMPARE(drugs.calculatorTotal, 0);
    QCOMPARE(drugs.totalCount(), 12);
}

void TestSearchRanking::assistantFilterListsChecklistsAndWizards()
{
    QList<SearchIndexEntryPtr> entries;
    // Matches the query as well, so an empty calculator list below shows that the filter worked
    // and not that nothing was there to find.
    entries.append(makeEntry({.id = "calc", .title = "EKG yorum"}));
    // Six of each kind make twelve in the shared group, more than the eight an unfiltered search
    // lists.
    for (int i = 0; i < 6; ++i) {
        entries.append(makeEntry({.id = QStringLiteral("check%1").arg(i), .type = SearchResultType::checklist,
                                  .title = QStringLiteral("EKG checklist %1").arg(i)}));
        entries.append(makeEntry({.id = QStringLiteral("wiz%1").arg(i), .type = SearchResultType::wizard,
                                  .title = QStringLiteral("EKG wizard %1").arg(i)}));
    }
    const SearchIndex index(entries);
    // Filtering by either kind has to give both kinds, uncut.
    for (SearchResultType filter : {SearchResultType::wizard, SearchResultType::checklist}) {
        const SearchResultGroups groups = runSearch(index, QStringLiteral("ekg"), filter, QStringLiteral("tr"));
        QCOMPARE(groups.assistants.size(), 12);
        QCOMPARE(groups.assistantTotal, 12);
        QVERIFY(groups.calculators.isEmpty());
        QVERIFY(groups.drugs.isEmpty() && groups.flowcharts.isEmpty() && groups.marketProducts.isEmpty());
    }
    const SearchResultGroups unfiltered = runSearch(index, QStringLiteral("ekg"), std::nullopt, QStringLiteral("tr"));
    QCOMPARE(unfiltered.assistants.size(), 8);
    QCOMPARE(unfiltered.assistantTotal, 12);
    QCOMPARE(unfiltered.calculators.size(), 1);
}

void TestSearchRanking::equalScoresKeepIndexOrder()
{
    QList<SearchIndexEntryPtr> entries;
    // The ids are out of alphabetical order on purpose of the check: a sort that broke ties by id
    // would give "a", "b", "c". Each entry scores 200 + 30 + 5 = 235.
    for (const char *id : {"c", "a", "b"})
        entries.append(makeEntry({.id = id, .type = SearchResultType::drug, .title = "Ampul", .subtitle = "IV"}));
    // The index is a temporary, but `entries` shares ownership of the entries and keeps them alive
    // for the comparisons below.
    const SearchResultGroups groups = runSearch(SearchIndex(entries), QStringLiteral("ampul"), std::nullopt,
                                                QStringLiteral("tr"));
    QCOMPARE(idsOf(groups.drugs), (QStringList{"c", "a", "b"}));
    for (const SearchResult &r : groups.drugs)
        QCOMPARE(r.score, 235);
}

void TestSearchRanking::fragmentIndexMarksExactlyTheTextsThatHoldTheFragment()
{
    const std::vector<QString> texts = {"kalp yetmezligi", "akut kalp", "", "alp", "yetmezligi kalp alp"};
    // The views borrow the characters of `texts`, so `texts` has to outlive them and the index
    // built on them.
    std::vector<QStringView> views(texts.begin(), texts.end());
    const FragmentIndex index(views);
    auto marked = [&](const QString &fragment) {
        // A fresh set for each call, sized to the number of texts, so that marks from one fragment
        // do not show up in the next.
        EntrySet hits(qsizetype(texts.size()));
        index.markContaining(fragment, hits);
        QList<int> positions;
        hits.forEach([&](std::uint32_t i) { positions.append(int(i)); });
        return positions;
    };
    // A match inside a word counts: "kalp" holds "alp". The empty text at position 2 is never
    // marked, yet it keeps its place, so the later positions do not shift.
    QCOMPARE(marked("alp"), (QList<int>{0, 1, 3, 4}));
    QCOMPARE(marked("kalp"), (QList<int>{0, 1, 4}));
    QCOMPARE(marked("yetmezligi"), (QList<int>{0, 4}));
    QCOMPARE(marked("p y"), QList<int>{});    // a fragment with a blank is never looked for
    // "kalp yetmezligi" would hold this fragment if its blank were skipped.
    QCOMPARE(marked("pyet"), QList<int>{});   // no match across words
    // An empty fragment marks nothing, although every text could be said to contain it.
    QCOMPARE(marked(""), QList<int>{});
    QCOMPARE(marked(QString::fromUtf16(u"ğ")), QList<int>{});
}

// The look-up tables only decide which entries are scored and answer the search-text tests:
// the scores must be those of reading every text of every entry.
void TestSearchRanking::lookupTablesAgreeWithReadingEveryText()
{
    const QStringList words = {"kalp", "yetmezligi", "akut", "koroner", "sendrom", "inme", "hemoraji", "gogus",
                               "agrisi", "karin", "bobrek", "diyabet", "ekg", "insulin", "heparin", "doz",
                               "cocuk", "kan", "basinci", "tansiyon", "atriyal", "fibrilasyon", "ab", "af"};
    QList<SearchIndexEntryPtr> entries;
    // The fixed seed gives the same entries and queries on every run, so a mismatch can be
    // reproduced.
    quint32 seed = 7;
    auto next = [&](int bound) {
        // Unsigned arithmetic wraps by definition. The result is taken from the upper bits because
        // the low bits of such a generator repeat after short cycles. `bound` has to be positive,
        // as it is the divisor.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(bound));
    };
    // A count of 0 gives an empty string, which is how some entries end up without a subtitle or
    // extra search text.
    auto phrase = [&](int count) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts.append(words[next(int(words.size()))]);
        return parts.join(u' ');
    };
    for (int i = 0; i < 300; ++i) {
        // Braced initialisers are evaluated from left to right, so the draws follow the field
        // order; changing that order changes the generated entries. The cast of `next(6)` relies
        // on the types being numbered 0 to 5, as does the type loop below.
        entries.append(makeEntry({.id = QStringLiteral("e%1").arg(i),
                                  .type = SearchResultType(next(6)),
                                  .title = phrase(1 + next(3)),
                                  .subtitle = phrase(next(3)),
                                  .blobTexts = {phrase(next(12))},
                                  .aliasBlob = next(4) == 0 ? phrase(2) : QString(),
                                  .keywords = {phrase(1 + next(2))},
                                  .titleEn = phrase(1 + next(2))}));
    }
    const SearchIndex index(entries);

    // Mixes whole words, inflected forms, prefixes, two-letter words and variants that get
    // rewritten, plus "zzz", which no generated text contains.
    QStringList queries = {"kalp", "kalp yetmezligi", "gogsunde", "karnim agriyor", "ab", "af", "ka", "yetm",
                           "heart failure", "stroke", "koroner sendrom", "doz cocuk", "zzz", "kan basinci"};
    for (int i = 0; i < 40; ++i)
        queries.append(phrase(1 + next(3)));

    for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
        for (const QString &query : queries) {
            const QString q = novaSearchNormalize(query);
            const QList<QueryToken> tokens = queryTokens(q);
            // Searching with one type at a time keeps lists from being cut to eight, so a missing
            // hit is a real difference.
            for (int type = 0; type < 6; ++type) {
                // Keyed by id, so the comparison covers which entries are hit and their points,
                // but not their order.
                QMap<QString, int> expected;
                for (const SearchIndexEntryPtr &entry : entries) {
                    if (int(entry->type()) != type)
                        continue;
                    // Entries without points are left out, since a search is expected not to
                    // report them.
                    if (const int s = scoreEntry(*entry, q, tokens, lang); s > 0)
                        expected.insert(entry->id(), s);
                }
                const SearchResultGroups groups = runSearch(index, query, SearchResultType(type), lang);
                QMap<QString, int> actual;
                for (const auto *list : {&groups.calculators, &groups.drugs, &groups.flowcharts, &groups.assistants,
                                         &groups.marketProducts}) {
                    for (const SearchResult &r : *list)
                        actual.insert(r.entry->id(), r.score);
                }
                if (type == int(SearchResultType::checklist) || type == int(SearchResultType::wizard)) {
                    // the assistant filters list both kinds: compare only this kind's entries
                    for (auto it = actual.begin(); it != actual.end();) {
                        // `erase` returns the iterator after the removed element; stepping on from
                        // the erased one would be invalid.
                        if (int(entryById(index, it.key()).type()) != type)
                            it = actual.erase(it);
                        else
                            ++it;
                    }
                }
                // Names the query and language, which the failing line alone would not tell inside
                // these loops.
                QVERIFY2(actual == expected, qPrintable(query + QLatin1Char('/') + lang));
            }
        }
    }
}

// Runs the tests without creating an application object. The `.moc` include after it is needed
// because a class with `Q_OBJECT` is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestSearchRanking)
#include "tst_search_ranking.moc"
