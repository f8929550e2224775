/*
 * Checks the two rewriting steps that bring query and index texts to one spelling. `novaNormalize`
 * replaces variant terms by their canonical form, and `novaSearchNormalize` wraps it with
 * lower-casing, blank collapsing and letter folding. Each has a table of inputs and expected
 * results. A final test compares `novaSearchNormalize` and its joining form with a plain
 * step-by-step definition over thousands of generated texts.
 */
#include "search/search_variants.h"
#include "text/search_normalize.h"

#include <QtTest>

using namespace clinova;

// The two tables may expect different results for the same input: "Stroke" stays as it is in the
// first and becomes "inme" in the second, because only `novaSearchNormalize` lowers the case
// before the variants are tried.
class TestSearchVariants : public QObject
{
    Q_OBJECT
private slots:
    void rewrite_data();
    void rewrite();
    void unchangedTextIsReturnedAsIs();
    void searchNormalize_data();
    void searchNormalize();
    void searchNormalizeMatchesItsDefinition();
};

void TestSearchVariants::rewrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("case-sensitive") << "Stroke" << "Stroke";
    QTest::newRow("lower-case variant") << "stroke" << "inme";
    QTest::newRow("no match inside a different word") << "hypertensive" << "hypertensive";
    // A variant is replaced inside a longer word too, and the rest stays: "hypertension" becomes
    // "hipertansiyon" and the "s" is kept.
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
    // The canonical form comes out with its Turkish letters, so this function's result is not
    // folded yet; `novaSearchNormalize` does that afterwards.
    QTest::newRow("canonical form with Turkish letters") << "cellulitis" << QString::fromUtf16(u"selülit");
    QTest::newRow("multi-word variant") << "acute heart failure" << "acute kalp yetmezligi";
    // A phrase matches only with exactly one blank between its words. Runs of blanks have to be
    // collapsed before this function is called.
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
    // "hemoraji" begins with the variant "hemoraj", so the text contains a possible match and
    // still has to come back untouched.
    const QString text = QStringLiteral("kalp yetmezligi ve hemoraji");
    const QString result = novaNormalize(text);
    QCOMPARE(result, text);
    // `constData` does not detach, so equal pointers show that both strings share one buffer.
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
    // The hyphen becomes a blank only after the variants were tried. The phrase therefore does not
    // match, and the result is "diabetes mellitus" and not "diyabet".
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
    // The dotless letter is folded to "i" after the variants were tried, so the result looks like
    // a variant but is not rewritten to "iskemi".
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

// The one-pass lower-casing and blank collapsing gives what its definition says: the
// language-independent lower case, a combining dot after an "i" dropped, trimmed, white-space runs
// made one blank; then the variants, then `normalizeSearchText`.
void TestSearchVariants::searchNormalizeMatchesItsDefinition()
{
    // Chosen for awkward lower-casing and spacing: "İ" lowers to an "i" plus a combining dot,
    // U+212A lowers to a plain "k", U+10400 is a surrogate pair with a lower case of its own, and
    // several pieces are white space other than the blank.
    const QStringList pieces = {
        "A", "a", "I", "i", QString::fromUtf16(u"İ"), QString::fromUtf16(u"ı"), QString(QChar(0x0307)), " ", "  ",
        "\t", "\n", QString(QChar(0x00A0)), QString(QChar(0x2003)), QString::fromUtf16(u"Ö"), QString::fromUtf16(u"ß"),
        QString::fromUtf16(u"ẞ"), QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U00010400"), "-", "Heart",
        "failure", "STROKE", "hemoraj", QString::fromUtf16(u"HEMORAJİ"), "Tiefe", "Venenthrombose", "sch",
        QString(QChar(0x212A)), QString::fromUtf16(u"Σ"), "DIABETES", "mellitus", QString::fromUtf16(u"Şİ")};
    auto definition = [](const QString &text) {
        QString lowered = text.toLower();
        // After a removal `at` stays put, so a second dot that slides into the same place is
        // dropped too. Stepping on in the other case keeps the loop from finding the same dot
        // forever.
        for (qsizetype at = lowered.indexOf(QChar(0x0307)); at >= 0; at = lowered.indexOf(QChar(0x0307), at)) {
            if (at > 0 && lowered[at - 1] == u'i')
                lowered.remove(at, 1);
            else
                ++at;
        }
        // The order matters: blanks are collapsed first so that phrases can match, and folding
        // comes last because canonical forms may carry Turkish letters.
        return normalizeSearchText(novaNormalize(lowered.simplified()));
    };
    quint32 seed = 11;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // One to nine pieces, glued together without separators, so variants also turn up inside
        // longer words or broken by odd characters.
        const int count = 1 + int(seed % 9);
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += pieces[int((seed >> 8) % quint32(pieces.size()))];
        }
        QCOMPARE(novaSearchNormalize(text), definition(text));
        // The same texts given apart read as joined by one blank.
        const qsizetype cut = text.size() / 2;
        // The cut may fall inside a surrogate pair or between an "i" and its dot. For a
        // one-character text the first part is empty, so the joined text starts with a blank that
        // has to be trimmed.
        const QStringList parts = {text.left(cut), text.mid(cut), text.left(1)};
        QCOMPARE(novaSearchNormalizeJoined(parts), definition(parts.join(u' ')));
    }
}

QTEST_APPLESS_MAIN(TestSearchVariants)
#include "tst_search_variants.moc"
