/*
 * Holds the reference address table to a fixed list of ids in a fixed order, then tests each entry
 * as a data row of its own. A row goes from the address to its decoded search term, and from there
 * to the calculator's English reference text, so that address, cited title and text have to agree.
 * The set of standard formula calculators and the lookup by id are checked separately. The slots
 * share no state and only read the tables.
 */
#include "calculators/all_calculators.h"
#include "calculators/calculator_reference_urls.h"
#include "text/i18n.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace clinova;

// The source table: its key set and order, the addresses, and that every address looks up a work
// that the calculator's own reference text cites.
class TestCalculatorReferenceUrls : public QObject
{
    Q_OBJECT
private slots:
    void keysInTableOrder()
    {
        // QStringList compares element by element, so an entry moved within the table fails just
        // like a missing one. A new entry needs its id here at the same position, and the count
        // below raised.
        const QStringList expected = {
            "ped_dose", "bmi", "bsa", "nrs_2002", "lbw", "bfp", "harris_benedict", "cha2ds2va", "hasbled", "heart",
            "timi", "qtc", "addrs", "ascvd", "wells_pe", "wells_dvt", "perc", "geneva", "curb65", "psi", "gcs",
            "gcs_ped", "nihss", "abcd2", "status_epilepticus", "ped_resuscitation", "egfr_ckdepi", "egfr_mdrd",
            "crcl", "corr_ca", "corr_na", "fwd", "fluid_holliday", "ped_vitals", "anion_gap", "osmolarity",
            "parkland", "tbsa", "bicarb_deficit", "steroid", "child_pugh", "meld_na", "ranson", "sofa", "qsofa",
            "apache2", "saps2", "curreri", "nutric", "homa_ir", "hba1c", "insulin_bsa", "phq9", "stop_bang",
            "centor", "alvarado", "nexus", "ottawa", "lrinec", "sgarbossa", "duke", "gbs", "edd", "apgar", "bishop",
            "vanco", "aminoglycoside", "vasoactive", "lipid_rescue", "rumack_matthew", "nac_regimen", "acls",
            "hyperkalemia", "anaphylaxis", "asthma_algo", "opioid_toxicity", "cannabis_toxicity"};
        QStringList ids;
        for (const CalculatorReferenceUrl &entry : calculatorReferenceUrls())
            ids << entry.calculatorId;
        QCOMPARE(ids.size(), 77);
        QCOMPARE(ids, expected);
    }

    void standardFormulaSet()
    {
        // A set, so order does not matter here. The two lists overlap: corr_ca, for example, is in
        // this set and in the address table, while map is only in this set.
        const QSet<QString> expected = {"map", "abw", "corr_ca", "corr_na", "fwd", "anion_gap", "osmolarity",
                                        "steroid", "opioid", "edd", "ibw", "lab_values", "local_anesthetic_max",
                                        "unit_converter"};
        QCOMPARE(standardFormulaCalculatorIds(), expected);
    }

    void lookupById()
    {
        // An id without an entry gives an empty result, not an error, and the match is
        // case-sensitive: "bmi" is found, "BMI" is not.
        QVERIFY(calculatorReferenceUrl(QStringLiteral("bmi")).startsWith(QLatin1String("https://pubmed.ncbi.nlm.nih.gov/?term=")));
        QCOMPARE(calculatorReferenceUrl(QStringLiteral("map")), QString());
        QCOMPARE(calculatorReferenceUrl(QStringLiteral("BMI")), QString());
    }

    void everyAddressSearchesPubmedForItsTitle_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        // Rows come from the table itself, so a new entry is tested without a change here.
        for (const CalculatorReferenceUrl &entry : calculatorReferenceUrls())
            QTest::newRow(qPrintable(entry.calculatorId)) << entry.calculatorId << entry.citedTitle << entry.url;
    }
    void everyAddressSearchesPubmedForItsTitle()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, url);
        QVERIFY(isCalculatorDefined(id));

        // Strict mode rejects a malformed address, where the default tolerant mode would try to
        // repair it.
        const QUrl parsed(url, QUrl::StrictMode);
        QVERIFY2(parsed.isValid(), qPrintable(url));
        QCOMPARE(parsed.scheme(), QStringLiteral("https"));
        QCOMPARE(parsed.host(), QStringLiteral("pubmed.ncbi.nlm.nih.gov"));
        QCOMPARE(parsed.path(), QStringLiteral("/"));
        // Full decoding turns %20 back into a space, but QUrlQuery leaves a plus sign as it is, so
        // a title with spaces must be percent-encoded to match. The term may go on after the
        // title.
        const QString term = QUrlQuery(parsed).queryItemValue(QStringLiteral("term"), QUrl::FullyDecoded);
        QVERIFY2(term.startsWith(title), qPrintable(term));

        // The address looks up a work that the calculator's reference text names. Texts that are
        // not written yet are left to the translation-table tests.
        const std::optional<QString> reference = tSilent(QStringLiteral("calcs.%1.reference").arg(id), QStringLiteral("en"));
        // Skips the rest of this row only; the address checks above have already run for it.
        if (!reference)
            QSKIP("no English reference text yet");
        QVERIFY2(reference->contains(title), qPrintable(*reference));
        // The primary source: the first work cited, unless that is no journal article (a
        // monograph, a book chapter, a society's document) and an article follows.
        static const QSet<QString> kFirstWorkIsNoArticle = {"harris_benedict", "child_pugh", "hyperkalemia"};
        const QString firstWork = reference->section(QStringLiteral(" | "), 0, 0);
        // Compares two booleans, so it works both ways: a listed id whose first work does contain
        // the title fails too.
        QCOMPARE(firstWork.contains(title), !kFirstWorkIsNoArticle.contains(id));
    }
};

QTEST_GUILESS_MAIN(TestCalculatorReferenceUrls)
#include "tst_calculator_reference_urls.moc"
