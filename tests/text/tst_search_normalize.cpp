/*
 * Checks how search text is folded to plain lower-case letters, digits and single spaces, how
 * Turkish suffixes are cut from a word, and how some inflected words are mapped to a base form.
 * The stem and base form tables use words already in the folded spelling, so folding comes first
 * and the other two work on its words. Each test compares the whole result, for stems including
 * their order.
 */
#include "text/search_normalize.h"

#include <QtTest>

using namespace clinova;

class TestSearchNormalize : public QObject
{
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void normalizeIsIdempotent();
    void normalizeLongSharpSRun();
    void stems_data();
    void stems();
    void canonicalForms_data();
    void canonicalForms();
};

void TestSearchNormalize::normalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Turkish capitals") << QString::fromUtf16(u"İLAÇ Dozu") << "ilac dozu";
    QTest::newRow("dotless i") << QString::fromUtf16(u"Ağrı") << "agri";
    QTest::newRow("Turkish letters") << QString::fromUtf16(u"ŞĞÜÖÇ şğüöç") << "sguoc sguoc";
    QTest::newRow("circumflex") << QString::fromUtf16(u"Âlâ Îmâ Ûmû") << "ala ima umu";
    QTest::newRow("sharp s") << QString::fromUtf16(u"Straße") << "strasse";
    QTest::newRow("capital sharp s") << QString::fromUtf16(u"STRAẞE") << "strasse";
    QTest::newRow("umlauts to bare vowel") << QString::fromUtf16(u"Ödem Übelkeit Ärger") << "odem ubelkeit arger";
    QTest::newRow("separators collapse") << "  --Foo,,Bar--  " << "foo bar";
    // The sign vanishes without leaving a gap, unlike other punctuation, so a name with the sign
    // in it stays one word.
    QTest::newRow("registered sign joins") << QString::fromUtf16(u"Brand®X") << "brandx";
    QTest::newRow("registered sign before space") << QString::fromUtf16(u"Brand® X") << "brand x";
    QTest::newRow("trade mark sign joins") << QString::fromUtf16(u"Brand™X") << "brandx";
    QTest::newRow("sign alone") << QString::fromUtf16(u"®™") << "";
    // Only the Turkish and German letters and the circumflex vowels above are folded. Any other
    // accented letter acts as a separator, which is trimmed at the end here and leaves a space in
    // "se or".
    QTest::newRow("other accents separate") << QString::fromUtf16(u"café") << "caf";
    QTest::newRow("other accents inside") << QString::fromUtf16(u"señor") << "se or";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("punctuation only") << "!?.,;:-_()[]" << "";
    QTest::newRow("digits") << "5 mg/kg, 0.9%" << "5 mg kg 0 9";
    // The combining dot is dropped after an i (also after a folded one), a separator elsewhere.
    QTest::newRow("decomposed dotted I") << QString::fromUtf16(u"I\u0307LAC") << "ilac";
    QTest::newRow("dot after folded i") << QString::fromUtf16(u"ı\u0307x") << "ix";
    QTest::newRow("dot after other letter") << QString::fromUtf16(u"a\u0307b") << "a b";
    QTest::newRow("dot after separator") << QString::fromUtf16(u"i \u0307b") << "i b";
    QTest::newRow("dot at start") << QString::fromUtf16(u"\u0307ab") << "ab";
    QTest::newRow("Kelvin sign lowers to k") << QString::fromUtf16(u"\u212A") << "k";
    // The emoji takes two UTF-16 code units; both separate, and together they still give one
    // space.
    QTest::newRow("outside the basic plane") << QString::fromUtf16(u"a😀b") << "a b";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("ab") << "ab";
    QTest::newRow("no-break space and tabs") << QString::fromUtf16(u"a\u00A0\tb\n") << "a b";
    // The waiting space has to be written before both letters of "ss".
    QTest::newRow("sharp s after separator") << QString::fromUtf16(u"a ß") << "a ss";
    QTest::newRow("fullwidth letters separate") << QString::fromUtf16(u"ａb") << "b";
}

void TestSearchNormalize::normalize()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(normalizeSearchText(text), expected);
}

// Folding a folded text again must change nothing, so a text may pass through twice without harm.
// The sample mixes a dash between spaces, a sign before a space and brackets, each of which leaves
// a single space.
void TestSearchNormalize::normalizeIsIdempotent()
{
    const QString once = normalizeSearchText(QString::fromUtf16(u"Kalp Yetmezliği — İlaç® Dozları (Straße)"));
    QCOMPARE(once, QStringLiteral("kalp yetmezligi ilac dozlari strasse"));
    QCOMPARE(normalizeSearchText(once), once);
}

void TestSearchNormalize::normalizeLongSharpSRun()
{
    // Every "ß" writes two characters for one code unit; the buffer must grow, never overrun.
    const QString text = QString(1000, QChar(0x00DF)) + QStringLiteral(" x");
    const QString expected = QString(2000, u's') + QStringLiteral(" x");
    QCOMPARE(normalizeSearchText(text), expected);
    QCOMPARE(normalizeSearchText(QString(3, QChar(0x00DF))), QStringLiteral("ssssss"));
}

// The stems come longest first, one for each suffix that fits: "hastalarda" loses "a", then "da",
// then "larda".
void TestSearchNormalize::stems_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("stems");

    QTest::newRow("plural locative") << "hastalarda" << QStringList{"hastalard", "hastalar", "hasta"};
    QTest::newRow("locative after t") << "kalpte" << QStringList{"kalpt", "kalp"};
    // Cutting "i" would leave "ev" with two letters, which is refused; "kol" below shows that
    // three are enough.
    QTest::newRow("stem too short") << "evi" << QStringList{};
    QTest::newRow("possessive after vowel") << "annesi" << QStringList{"annes", "anne"};
    QTest::newRow("no rule applies") << "kalp" << QStringList{};
    QTest::newRow("empty word") << "" << QStringList{};
    // "nde" needs a vowel before the stem, "inde" and "e" a consonant.
    QTest::newRow("consonant rule") << "kalbinde" << QStringList{"kalbind", "kalbin", "kalbi", "kalb"};
    QTest::newRow("vowel and consonant rules")
        << "kolunda" << QStringList{"kolund", "kolun", "kolu", "kol"};
    QTest::newRow("longest suffix") << "hastalarindaki"
                                    << QStringList{"hastalarindak", "hastalar", "hasta"};
    // "si" needs a vowel before it and "kalp" ends in "p", so only the cut of "i" is left.
    QTest::newRow("vowel rule refused after consonant") << "kalpsi" << QStringList{"kalps"};
    QTest::newRow("buffer y after vowel") << "hastaya" << QStringList{"hastay", "hasta"};
}

void TestSearchNormalize::stems()
{
    QFETCH(QString, word);
    QFETCH(QStringList, stems);
    QCOMPARE(turkishStems(word), stems);
}

// The lookup takes whole words exactly as folded: a longer word, a shorter one or one with a
// capital finds nothing. A base form finds nothing either, so a result always differs from the
// token in these rows.
void TestSearchNormalize::canonicalForms_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("base"); // empty: nothing

    QTest::newRow("karnim") << "karnim" << "karin";
    QTest::newRow("base form itself") << "karin" << "";
    QTest::newRow("first of table") << "gogsu" << "gogus";
    QTest::newRow("last of table") << "atesi" << "ates";
    QTest::newRow("symptom") << "agrisiyla" << "agrisi";
    QTest::newRow("prefix of an entry") << "agri" << "";
    QTest::newRow("entry with suffix") << "karnimda" << "";
    QTest::newRow("not normalised") << "Karnim" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSearchNormalize::canonicalForms()
{
    QFETCH(QString, token);
    QFETCH(QString, base);
    const std::optional<QString> found = canonicalTurkishForm(token);
    // An empty base in the table stands for no result, so this line checks both cases; the value
    // is read only when there is one.
    QCOMPARE(found.has_value(), !base.isEmpty());
    if (found)
        QCOMPARE(*found, base);
}

QTEST_APPLESS_MAIN(TestSearchNormalize)
#include "tst_search_normalize.moc"
