#include "search/search_variants.h"

#include <QtTest>

using namespace clinova;

class TestSearchVariants : public QObject
{
    Q_OBJECT
private slots:
    void rewrite_data();
    void rewrite();
    void unchangedTextIsReturnedAsIs();
    void searchNormalize_data();
    void searchNormalize();
};

void TestSearchVariants::rewrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("case-sensitive") << "Stroke" << "Stroke";
    QTest::newRow("lower-case variant") << "stroke" << "inme";
    QTest::newRow("no match inside a different word") << "hypertensive" << "hypertensive";
    QTest::newRow("no word boundary") << "hypertensions" << "hipertansiyons";
    QTest::newRow("first pair of the slot wins over a longer one") << "fasciitis" << "fasiitis";
    QTest::newRow("two variants") << "necrotizing fasciitis" << "nekrotizan fasiitis";
    QTest::newRow("canonical form not scanned again") << "nekrotize" << "nekrotizan";
    QTest::newRow("variant with a longer canonical form") << "hemoraj" << "hemoraji";
    // The canonical form "hemoraji" begins with the variant "hemoraj": where it already stands the
    // variant is not applied, so the word does not grow an "i" on every pass.
    QTest::newRow("canonical form already standing") << "hemoraji" << "hemoraji";
    QTest::newRow("derived word of the canonical form") << "hemorajik" << "hemorajik";
    QTest::newRow("variant and canonical form side by side") << "hemoraj hemoraji" << "hemoraji hemoraji";
    QTest::newRow("English variant of the same term") << "subarachnoid hemorrhage" << "subarachnoid hemoraji";
    QTest::newRow("German with umlaut") << QString::fromUtf16(u"herzrhythmusstörung") << "aritmi";
    QTest::newRow("German without umlaut") << "herzrhythmusstorung" << "aritmi";
    QTest::newRow("canonical form with Turkish letters") << "cellulitis" << QString::fromUtf16(u"selülit");
    QTest::newRow("multi-word variant") << "acute heart failure" << "acute kalp yetmezligi";
    QTest::newRow("multi-word variant across two blanks") << "heart  failure" << "heart  failure";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only non-ASCII") << QString::fromUtf16(u"ğüşöç") << QString::fromUtf16(u"ğüşöç");
}

void TestSearchVariants::rewrite()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(novaNormalize(text), expected);
}

void TestSearchVariants::unchangedTextIsReturnedAsIs()
{
    const QString text = QStringLiteral("kalp yetmezligi ve hemoraji");
    const QString result = novaNormalize(text);
    QCOMPARE(result, text);
    QCOMPARE(result.constData(), text.constData()); // the same text, not a copy
}

void TestSearchVariants::searchNormalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("capitalised English") << "Stroke" << "inme";
    QTest::newRow("German phrase with blanks around")
        << "  Tiefe Venenthrombose  " << "derin ven trombozu";
    QTest::newRow("German phrase across a run of blanks and a tab")
        << QString::fromUtf16(u"Tiefe \t  Venenthrombose") << "derin ven trombozu";
    QTest::newRow("English phrase across a line break") << "Heart\nFailure" << "kalp yetmezligi";
    QTest::newRow("English phrase across a no-break space")
        << QString::fromUtf16(u"heart\u00A0failure") << "kalp yetmezligi";
    QTest::newRow("hyphen is not white space") << "Diabetes-Mellitus" << "diabetes mellitus";
    QTest::newRow("phrase variant inside a query") << "Diabetes   Mellitus Typ 2" << "diyabet typ 2";
    QTest::newRow("German compound") << "Herzinsuffizienz" << "kalp yetmezligi";
    QTest::newRow("German upper case with umlaut") << QString::fromUtf16(u"HERZRHYTHMUSSTÖRUNG") << "aritmi";
    QTest::newRow("German sharp s") << QString::fromUtf16(u"Größe") << "grosse";
    QTest::newRow("German variant") << "Schwangerschaft" << "gebelik";
    QTest::newRow("Turkish with letters") << QString::fromUtf16(u"Kalp Yetmezliği") << "kalp yetmezligi";
    QTest::newRow("Turkish without letters") << "kalp yetmezligi" << "kalp yetmezligi";
    QTest::newRow("Turkish capitals with dotted I") << QString::fromUtf16(u"KALP YETMEZLİĞİ") << "kalp yetmezligi";
    // A Turkish keyboard writes "İ" for a capital i: the variant is still recognised.
    QTest::newRow("dotted capital I inside a variant") << QString::fromUtf16(u"İSCHEMİA") << "iskemi";
    QTest::newRow("plain capital I inside a variant") << "ISCHEMIA" << "iskemi";
    QTest::newRow("dotless i is no variant spelling") << QString::fromUtf16(u"ıschemia") << "ischemia";
    QTest::newRow("canonical form stays") << "Hemoraji" << "hemoraji";
    QTest::newRow("canonical form in capitals with dotted I") << QString::fromUtf16(u"HEMORAJİ") << "hemoraji";
    QTest::newRow("variant") << "hemoraj" << "hemoraji";
    QTest::newRow("canonical form folded") << "Selulitis" << "selulit";
    QTest::newRow("no word boundary") << "hypertensions" << "hipertansiyons";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << "   \t " << "";
}

void TestSearchVariants::searchNormalize()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(novaSearchNormalize(text), expected);
}

QTEST_APPLESS_MAIN(TestSearchVariants)
#include "tst_search_variants.moc"
