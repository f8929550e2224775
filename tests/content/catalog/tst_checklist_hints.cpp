/*
 * Checks how the hints of a checklist finding are read from a JSON overlay of translations, and
 * what is returned when the overlay holds none for it. The first tests feed single JSON values to
 * readTranslatedHints; the later ones pass a whole overlay, a stored ChecklistItem and a language
 * to checklistItemHints. Where a slot has a partner named with _data, Qt Test runs it once per row
 * of that partner.
 */
#include "content/catalog/checklist_hints.h"

#include <QtTest>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

class TestChecklistHints : public QObject
{
    Q_OBJECT
private slots:
    // The two forms in which the overlay may give the hints of a finding read the same.
    void bothFormsRead_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("hints");
        const QStringList three{u"Bir"_s, u"İki"_s, u"Üç"_s};
        QTest::newRow("list") << QByteArray(R"(["Bir", "İki", "Üç"])") << three;
        QTest::newRow("one text, two line breaks") << QByteArray(R"("Bir\nİki\nÜç")") << three;
        // Inside the raw literal the doubled backslash reaches the JSON parser, which yields a
        // backslash followed by the letter n rather than a line break; that pair has to split the
        // text as well.
        QTest::newRow("one text, escaped breaks") << QByteArray(R"("Bir\\nİki\\nÜç")") << three;
        QTest::newRow("one text, CR LF") << QByteArray(R"("Bir\r\nİki\r\nÜç\r\n")") << three;
        // The 3 and the null are dropped like the blank text, and the space after İki is trimmed,
        // so six entries give three hints.
        QTest::newRow("blank hints left out") << QByteArray(R"(["Bir", "  ", 3, "İki ", null, "Üç"])") << three;
        QTest::newRow("blank lines left out") << QByteArray(R"("\n Bir\n\nİki\n  \nÜç")") << three;
        QTest::newRow("one hint") << QByteArray(R"("Yalnızca bir")") << QStringList{u"Yalnızca bir"_s};
    }
    void bothFormsRead()
    {
        QFETCH(QByteArray, value);
        const std::optional<QStringList> hints = readTranslatedHints(Json::parse(value.toStdString()));
        // QVERIFY returns on failure, so the dereference below is reached only with a value.
        QVERIFY(hints);
        QTEST(*hints, "hints");
    }

    void otherValuesAreNoHints()
    {
        QVERIFY(!readTranslatedHints(Json(nullptr)));
        QVERIFY(!readTranslatedHints(Json(3)));
        QVERIFY(!readTranslatedHints(Json::object()));
    }

    void hintsOfAFindingInEachLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("Turkish stored") << u"tr"_s << QStringList{u"Saklı ipucu"_s, u"İkinci"_s};
        QTest::newRow("English list") << u"en"_s << QStringList{u"First"_s, u"Second"_s};
        QTest::newRow("German text") << u"de"_s << QStringList{u"Erster"_s, u"Zweiter"_s};
        QTest::newRow("missing language falls back") << u"fr"_s << QStringList{u"Saklı ipucu"_s, u"İkinci"_s};
    }
    void hintsOfAFindingInEachLanguage()
    {
        // Turkish is read from the item itself, so the tr hints of this overlay must not show up;
        // fr has no section and ends with the same stored texts.
        const Json overlay = Json::parse(R"({
          "tr": {"assistants": {"ekg": {"items": {"rhythm": {"hints": ["Çeviri, kullanılmaz"]}}}}},
          "en": {"assistants": {"ekg": {"items": {"rhythm": {"hints": ["First", "Second"]}}}}},
          "de": {"assistants": {"ekg": {"items": {"rhythm": {"hints": "Erster\nZweiter"}}}}}})");
        const ChecklistItem item{.id = u"rhythm"_s, .hints = QStringList{u"Saklı ipucu"_s, u"İkinci"_s}};
        QFETCH(QString, lang);
        QTEST(checklistItemHints(overlay, u"ekg"_s, item, lang), "hints");
    }

    void findingWithoutTranslatedHints()
    {
        const Json overlay = Json::parse(R"({"en": {"assistants": {"ekg": {"items": {"rhythm": {"title": "Rhythm"},
                                                                                    "rate": {"hints": []}}}}}})");
        const ChecklistItem stored{.id = u"rhythm"_s, .hints = QStringList{u"Saklı"_s}};
        QCOMPARE(checklistItemHints(overlay, u"ekg"_s, stored, u"en"_s), QStringList{u"Saklı"_s});
        // An empty list counts as no translation, so the stored hint stays, as it does for rhythm,
        // which has only a title.
        const ChecklistItem empty{.id = u"rate"_s, .hints = QStringList{u"Saklı"_s}};
        QCOMPARE(checklistItemHints(overlay, u"ekg"_s, empty, u"en"_s), QStringList{u"Saklı"_s});
        const ChecklistItem none{.id = u"qrs"_s};
        QVERIFY(checklistItemHints(overlay, u"ekg"_s, none, u"en"_s).isEmpty());
        QVERIFY(checklistItemHints(Json::object(), u"ekg"_s, none, u"tr"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChecklistHints)
#include "tst_checklist_hints.moc"
