/*
 * Checks which position bestMatchPosition picks from hand-built result lists. A data row gives the
 * hits in listed order, the query, the language and the id expected to win. The hits become search
 * results, and the chosen position is turned back into an id for the comparison.
 */
#include "search/best_match.h"

#include <QtTest>

using namespace clinova;

namespace {

// One listed hit: its title (Turkish, and English where given), kind and score.
struct Hit
{
    QString id;
    SearchResultType type;
    QString title;
    int score;
    QString titleEn{};
};

QList<SearchResult> listed(const QList<Hit> &hits)
{
    QList<SearchResult> results;
    for (const Hit &hit : hits) {
        SearchIndexEntry::Fields f;
        f.id = hit.id;
        f.type = hit.type;
        // The second title takes titleEn and the other two take title. A hit without titleEn
        // therefore carries the same title in all three places, whatever the language of the row.
        f.titles = {hit.title, hit.titleEn.isEmpty() ? hit.title : hit.titleEn, hit.title};
        results.append(SearchResult{std::make_shared<const SearchIndexEntry>(std::move(f)), hit.score});
    }
    return results;
}

constexpr auto flowchart = SearchResultType::flowchart;
constexpr auto calculator = SearchResultType::calculator;
constexpr auto drug = SearchResultType::drug;

} // namespace

// Lets a data column hold this list. The macro specialises a Qt template, so it has to stand
// outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Hit>)

// The hit that Enter opens: a title equal to the query, then a title that starts with it, then
// the highest score; the hit listed first among equals.
class TestBestMatch : public QObject
{
    Q_OBJECT
private slots:
    void picksTheBestMatch_data()
    {
        QTest::addColumn<QList<Hit>>("hits");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("best"); // "" for none

        // A flowchart that only mentions the words in its text scores higher than the calculator
        // named by them, and is listed first.
        const QList<Hit> pediatric{
            {"met_dka", flowchart, "Diyabetik ketoasidoz", 45, "Diabetic ketoacidosis"},
            {"ped_dose", calculator, QString::fromUtf16(u"Pediatrik Doz Hesaplayıcı"), 40, "Pediatric Dose Calculator"},
            {"ped_vitals", calculator, QString::fromUtf16(u"Pediatrik Vital Bulgular"), 35, "Pediatric Vital Signs"},
        };
        // "Pediatric Dose" starts the second title, so its 40 beats the 45 of the first hit.
        QTest::newRow("prefix over a higher score, English") << pediatric << "Pediatric Dose" << "en" << "ped_dose";
        QTest::newRow("prefix after Turkish folding") << pediatric << "pediatrik doz" << "tr" << "ped_dose";
        // The default lower case of İ is an i followed by a combining dot, so simple lower-casing
        // would not make this a prefix.
        QTest::newRow("upper-case Turkish letters") << pediatric << QString::fromUtf16(u"PEDİATRİK DOZ") << "tr"
                                                    << "ped_dose";
        // With "en" the English titles count: "pediatrik doz" starts none of them, and the top
        // score, 45, decides.
        QTest::newRow("the title of the language") << pediatric << "pediatrik doz" << "en" << "met_dka";

        const QList<Hit> amoxi{
            {"resp_pneumonia", flowchart, QString::fromUtf16(u"Toplum kökenli pnömoni"), 10},
            {"amoxiclav", drug, QString::fromUtf16(u"Amoxicillin/Clavulansäure"), 130},
            {"amoxi", drug, "Amoxi", 90},
        };
        // Taking the first two hits leaves out the drug titled "Amoxi", so no title equals the
        // query.
        QTest::newRow("prefix inside a word") << amoxi.mid(0, 2) << "Amoxi" << "de" << "amoxiclav";
        // The equal title wins with 90 against 130, although it is listed last.
        QTest::newRow("equal title over a prefix with a higher score") << amoxi << "amoxi" << "de" << "amoxi";

        const QList<Hit> noTitle{
            {"a", flowchart, "Sepsis", 20},
            {"b", calculator, "qSOFA", 45},
            {"c", drug, "Seftriakson", 30},
        };
        QTest::newRow("no title match: the highest score") << noTitle << "septik" << "tr" << "b";
        // Position in the title matters: 300 points for a title with the query in its middle lose
        // to 10 for one that starts with it.
        QTest::newRow("a title that only contains the query")
            << QList<Hit>{{"contains", calculator, "Akut pediatrik doz", 300}, {"starts", drug, "Pediatrik dozlar", 10}}
            << "pediatrik doz" << "tr" << "starts";

        // Both titles start with "sepsis" and both score 130, so the order of the list decides.
        QTest::newRow("equal rank: the group listed first")
            << QList<Hit>{{"inf_sepsis", flowchart, QString::fromUtf16(u"Sepsis ve septik şok"), 130},
                          {"sepsis_calc", calculator, "Sepsis skoru", 130}}
            << "sepsis" << "tr" << "inf_sepsis";
        QTest::newRow("equal rank in the same group: listed first")
            << QList<Hit>{{"x", drug, "Parol", 15}, {"y", drug, "Minoset", 15}} << "parasetamol" << "tr" << "x";

        // Neither title holds the English words. The second hit wins with 50 against 60 because
        // the rewritten query equals its Turkish title.
        QTest::newRow("the rewritten query equals a title")
            << QList<Hit>{{"hf_calc", calculator, "NT-proBNP", 60},
                          {"hf", flowchart, QString::fromUtf16(u"Kalp Yetmezliği"), 50}}
            << "Heart failure" << "en" << "hf";

        QTest::newRow("nothing listed") << QList<Hit>{} << "sepsis" << "tr" << "";
    }
    void picksTheBestMatch()
    {
        QFETCH(QList<Hit>, hits);
        QFETCH(QString, query);
        QFETCH(QString, lang);
        QFETCH(QString, best);

        const QList<SearchResult> results = listed(hits);
        // A negative position means no match. It is tested before at(), which needs a valid index,
        // and becomes the empty id that the last row expects.
        const qsizetype position = bestMatchPosition(results, query, lang);
        QCOMPARE(position < 0 ? QString() : results.at(position).entry->id(), best);
    }
};

QTEST_GUILESS_MAIN(TestBestMatch)
#include "tst_best_match.moc"
