// The market-product scope and source rules: the scope of a product from its ingredient and ATC
// code, the outside-reference reason, and whether the product's outside source page fits its id.
#include "drugs/market_product_scope.h"

#include <QtTest>

using namespace clinova;

// The rules under test are plain functions of their arguments, so each one is covered by a table
// of rows and a short method that runs them. Rows that sit next to each other often mark the two
// sides of one boundary.
class TestMarketProductScope : public QObject
{
    Q_OBJECT

private slots:
    // The scope looks at ingredient and code, the reason at the code alone. A row can therefore
    // expect notADrug and still carry a reason.
    void scope_data()
    {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("atc");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("reason"); // "" for none

        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("human albumin") << C("Human Albumin %20") << C("B05AA01") << "notADrug" << C("IV solüsyon ve parenteral beslenme");
        // B02BD02 lies in B02B, which alone would give outsideReference as in the fitomenadion
        // row. The ingredient is decided first, so the result is notADrug.
        QTest::newRow("the ingredient wins over B02B") << C("FAKTÖR VIII") << C("B02BD02") << "notADrug"
                                                       << C("K vitamini ve hemostatik ajan");
        // Plain Unicode lower-casing turns İ into i followed by a combining dot, which would not
        // match a stem written with a simple i.
        QTest::newRow("dotted capital folds") << C("İmmünglobulin G") << C("") << "notADrug" << C("");
        // The code is normalised to J07BB02 for the scope and for the reason, so the blanks and
        // small letters must not matter to either.
        QTest::newRow("vaccine code trimmed and upper-cased") << C("parasetamol") << C("  j07bb02 ") << "outsideReference"
                                                              << C("aşı");
        QTest::newRow("B02B is outside") << C("fitomenadion") << C("B02BA01") << "outsideReference"
                                         << C("K vitamini ve hemostatik ajan");
        // With the row above, this shows that the rule needs four characters: B02B is outside,
        // B02A is not.
        QTest::newRow("B02A is not") << C("traneksamik asit") << C("B02AA02") << "monographPending" << C("");
        // Only part of A10 is outside the reference: A10XA01 is, while metformin's A10BA02 in the
        // next row stays pending.
        QTest::newRow("sweetener") << C("sakarin") << C("A10XA01") << "outsideReference" << C("tatlandırıcı");
        QTest::newRow("metformin") << C("metformin") << C("A10BA02") << "monographPending" << C("");
        QTest::newRow("empty") << C("") << C("") << "monographPending" << C("");
        // A stem counts anywhere in the text, without a word boundary, and it outweighs the code
        // given here.
        QTest::newRow("stem inside a word") << C("lactomama") << C("N02BE01") << "notADrug" << C("");
        QTest::newRow("two-word stem") << C("Amino Asit %10") << C("") << "notADrug" << C("");
    }

    void scope()
    {
        QFETCH(QString, ingredient);
        QFETCH(QString, atc);
        QFETCH(QString, scope);
        QFETCH(QString, reason);
        QCOMPARE(marketProductScopeText(marketProductScope(ingredient, atc)), QStringLiteral("MarketProductScope.") + scope);
        // A missing reason is turned into an empty string, which is how the table writes "none".
        QCOMPARE(outsideReferenceReason(atc).value_or(QString()), reason);
    }

    // The body and slug columns hold the two normalised forms behind the final yes or no, so a
    // failing row shows which step went wrong.
    void source_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<bool>("linked");

        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        // The prefix mp_ and the ending -3fa2 are dropped. The slug has a further word, tablet,
        // which the body lacks, and the two still fit.
        QTest::newRow("hex suffix") << C("mp_zentor-500-mg-3fa2") << C("ZENTOR 500 MG Tablet") << C("zentor-500-mg")
                                    << C("zentor-500-mg-tablet") << true;
        // Only -12 goes and -100 stays, so endings are not stripped over and over.
        QTest::newRow("number suffix") << C("mp_belmix-100-12") << C("Belmix") << C("belmix-100") << C("belmix") << true;
        // Here two endings go, -123 and then -9, which leaves ab.
        QTest::newRow("both suffixes in order") << C("mp_ab-9-123") << C("AB") << C("ab") << C("ab") << true;
        QTest::newRow("id fits the brand") << C("mp_zentor-500mg-1a2b") << C("Zentor") << C("zentor-500mg") << C("zentor")
                                           << true;
        QTest::newRow("id of another brand") << C("mp_belmix-forte") << C("Zentor 500 mg") << C("belmix-forte")
                                             << C("zentor-500-mg") << false;
        // The brand need not end at a hyphen: zentor begins zentorix, and that is enough.
        QTest::newRow("prefix of a longer word") << C("mp_zentorix-forte") << C("Zentor") << C("zentorix-forte")
                                                 << C("zentor") << true;
        // The brand leaves an empty slug, so there is nothing to compare and the id is accepted.
        QTest::newRow("punctuation only: always") << C("mp_anything") << C("(—)") << C("anything") << C("") << true;
        QTest::newRow("no prefix") << C("zentor-1") << C("ZENTOR") << C("zentor") << C("zentor") << true;
        QTest::newRow("turkish letters fold") << C("mp_surup-cocuk") << C("Şurup (Çocuk)") << C("surup-cocuk")
                                              << C("surup-cocuk") << true;
        // The è is not among the folded letters and becomes a hyphen, giving cr-me. The whole slug
        // does not begin creme, but its first word cr does.
        QTest::newRow("unknown letters separate") << C("mp_creme") << C("Crème") << C("creme") << C("cr-me") << true;
    }

    void source()
    {
        QFETCH(QString, id);
        QFETCH(QString, brand);
        QFETCH(QString, body);
        QFETCH(QString, slug);
        QFETCH(bool, linked);
        QCOMPARE(productIdBody(id), body);
        QCOMPARE(brandSlug(brand), slug);
        QCOMPARE(idMatchesBrand(id, brand), linked);
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestMarketProductScope)
#include "tst_market_product_scope.moc"
