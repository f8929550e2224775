/*
 * Checks that the source index, the retriever and the citation verifier all work on page text in
 * the chat's language. Each test builds an index for one language from the fixture catalog, then
 * reads sections out of it by wire id and field name. The second test carries the data furthest: a
 * question picks sources from the index, and a quote is then verified against those same sources.
 * The third puts a thinned translation overlay in place while its index is built and clears it
 * before checking anything, since that overlay is shared state outside the catalog. Expected texts
 * are written out in full, so changed fixture content has to be matched here.
 */
#include "ai/ai_content_builders.h"
#include "ai/retrieval/ai_source_retriever.h"
#include "ai/service/ai_citation_verifier.h"
#include "support/content_fixture.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// The text of the section `field` of the item or source `wireId` ("wizard:<id>") among `items`.
template <class Items>
QString sectionText(const Items &items, const QString &wireId, const QString &field)
{
    // Works for indexed items and for retrieved sources alike, as both carry type, id and
    // sections. The first section that matches wins; an item with the right id but without the
    // field does not end the search.
    for (const auto &item : items) {
        if (aiSourceTypeWire(item.type) + QLatin1Char(':') + item.id != wireId)
            continue;
        for (const AiSourceSection &section : item.sections) {
            if (section.field == field)
                return section.text;
        }
    }
    // A missing page, a missing section and an empty section all come back as an empty string, so
    // a caller that only checks for the absence of some words must first check for the presence of
    // others.
    return {};
}

// Reads what the index itself holds, before any retrieval has selected or passed on a source.
QString indexedText(const AiSourceIndex &index, const QString &wireId, const QString &field)
{
    return sectionText(index.items(), wireId, field);
}

// The citation of `quote` in the source `wireId` among `sources`, as the verifier gives it back.
AiCitation cited(const QList<AiSource> &sources, const QString &wireId, const QString &quote)
{
    // The id must contain a colon, since the split relies on its position. For
    // "checklist:abdominal_exam" the colon is at 9, which gives the type "checklist" and, from
    // position 10, the id "abdominal_exam".
    const qsizetype colon = wireId.indexOf(u':');
    const nlohmann::ordered_json citation{{"type", wireId.first(colon).toStdString()},
                                          {"id", wireId.mid(colon + 1).toStdString()},
                                          {"quote", quote.toStdString()}};
    const QList<AiCitation> citations = AiCitationVerifier().verify({citation}, sources);
    // An empty result yields a default-constructed citation instead of an access out of range.
    return citations.value(0);
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus "_data", so the two
// names must stay paired and the column names must match the QFETCH variables.
class TestAiSourceIndex : public QObject
{
    Q_OBJECT

private slots:
    // A checklist's items and a wizard's answers, information texts and conclusions are indexed in
    // the language of the chat, one per line (a blank line between two nodes of a wizard), as plain
    // text, in the sections' order.
    void pagesAreIndexedInTheirLanguage_data();
    void pagesAreIndexedInTheirLanguage();
    // A question in the chat's language reaches a checklist item and a wizard conclusion; the
    // source sent holds that language's text; a quote of it verifies and shows its sentence,
    // while the quote of the page in another language does not.
    void questionReachesAndQuoteVerifiesInTheLanguage_data();
    void questionReachesAndQuoteVerifiesInTheLanguage();
    // A text without a translation is the stored Turkish one, as on the checklist and wizard
    // screens, and a quote of it verifies; its neighbours keep their translation.
    void missingTranslationFallsBackToTheStoredText_data();
    void missingTranslationFallsBackToTheStoredText();
};

// A row names a page, the complete ordered list of its section fields, and the exact text of one
// of those sections.
void TestAiSourceIndex::pagesAreIndexedInTheirLanguage_data()
{
    // The literals hold umlauts, Turkish letters and dashes, so they are decoded explicitly as
    // UTF-8.
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    const QStringList checklistFields{"subtitle", "items"};
    const QStringList wizardFields{"subtitle", "conclusions", "questions"};
    QTest::newRow("en checklist items")
        << "en" << "checklist:chest_xray" << checklistFields << "items"
        << C("Technique: Adequate technique.\n"
             "Lung fields: Clear lung fields.\n"
             "Pleura: Costophrenic angles clear, no pneumothorax.\n"
             "Heart and mediastinum: Normal cardiothoracic ratio and mediastinal width.");
    QTest::newRow("de checklist items")
        << "de" << "checklist:abdominal_exam" << checklistFields << "items"
        << C("Inspektion: Abdomen symmetrisch, nicht gebläht.\n"
             "Auskultation: Regelrechte Darmgeräusche.\n"
             "Palpation: Abdomen weich, kein Druckschmerz.\n"
             "McBurney-Punkt: Kein Druckschmerz am McBurney-Punkt.\n"
             "Murphy-Zeichen: Murphy-Zeichen negativ.");
    // Shows the line layout of a node: question, then information text if there is one, then the
    // answers. The first two nodes take four lines each; the third has no information text, so
    // "Yes" follows its question directly and no empty line marks the gap.
    QTest::newRow("en wizard questions, information and answers, a link as its label")
        << "en" << "wizard:syncope_evaluation" << wizardFields << "questions"
        << C("Was the loss of consciousness brief, complete and spontaneously resolving?\n"
             "Syncope is loss of consciousness from transient cerebral hypoperfusion, with rapid onset and "
             "spontaneous complete recovery.\n"
             "Yes\nNo\n\n"
             "Is there any high-risk feature?\n"
             "Syncope during exertion or when supine, preceding palpitations, structural heart disease, family "
             "history of sudden death or an abnormal ECG (ECG checklist).\n"
             "Yes\nNo\n\n"
             "Does systolic blood pressure fall by 20 mmHg or more on standing?\n"
             "Yes\nNo");
    // Conclusions are separated by a single line break, unlike the nodes of the questions section,
    // which have a blank line between them.
    QTest::newRow("de wizard conclusions, a link as its label")
        << "de" << "wizard:anemia_workup" << wizardFields << "conclusions"
        << C("Makrozytäre Anämie: Vitamin B12 und Folsäure, Leberwerte, Alkoholkonsum und Schilddrüsenfunktion "
             "prüfen.\n"
             "Eisenmangelanämie: nach einer Blutungsquelle (vor allem gastrointestinal) suchen und Eisen "
             "substituieren.\n"
             "Anämie der chronischen Erkrankung oder Thalassämie-Anlage: Transferrinsättigung und "
             "Hämoglobin-Elektrophorese bestimmen.\n"
             "Hämolyse oder akute Blutung: LDH, Haptoglobin, Bilirubin und Blutausstrich bestimmen.\n"
             "Verminderte Bildung: Nierenfunktion (eGFR), endokrine Ursachen und Knochenmarkerkrankungen prüfen.");
}

void TestAiSourceIndex::pagesAreIndexedInTheirLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, page);
    QFETCH(QStringList, fields);
    QFETCH(QString, field);
    QFETCH(QString, text);
    const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(contentFixtureCatalog(), lang);
    // Gathers the fields of every item with this id, so a page that was indexed twice would list
    // its fields twice and fail, just as a page that is absent fails with an empty list.
    QStringList got;
    for (const AiIndexedItem &item : index->items()) {
        if (aiSourceTypeWire(item.type) + QLatin1Char(':') + item.id != page)
            continue;
        for (const AiSourceSection &section : item.sections)
            got << section.field;
    }
    QCOMPARE(got, fields);
    QCOMPARE(indexedText(*index, page, field), text);
}

// In each row the quote is only a part of the line in "shown", which tells a verified citation
// that returns the whole line from one that merely echoes the quote.
void TestAiSourceIndex::questionReachesAndQuoteVerifiesInTheLanguage_data()
{
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("quote");  // a quote of the page in the chat's language
    QTest::addColumn<QString>("shown");  // what the verified citation shows
    QTest::addColumn<QString>("foreign"); // the same place of the page in another language
    // These two phrases serve both sides: they are the foreign text that must be refused in the
    // English and German rows, and the quote that must verify in the Turkish ones.
    const QString mcburneyTr = C("McBurney noktasında hassasiyet yok");
    const QString macrocyticTr = C("B12 vitamini ve folat düzeyi");
    QTest::newRow("en checklist item")
        << "en" << C("tenderness at McBurney's point") << "checklist:abdominal_exam" << "items"
        << C("No tenderness at McBurney's point") << C("McBurney's point: No tenderness at McBurney's point.")
        << mcburneyTr;
    QTest::newRow("en wizard conclusion")
        << "en" << C("macrocytic: check vitamin B12 and folate") << "wizard:anemia_workup" << "conclusions"
        << C("check vitamin B12 and folate")
        << C("Macrocytic anaemia: check vitamin B12 and folate, liver function, alcohol use and thyroid function.")
        << macrocyticTr;
    QTest::newRow("de checklist item")
        << "de" << C("Druckschmerz am McBurney-Punkt") << "checklist:abdominal_exam" << "items"
        << C("Kein Druckschmerz am McBurney-Punkt") << C("McBurney-Punkt: Kein Druckschmerz am McBurney-Punkt.")
        << mcburneyTr;
    // The quote stops before the comma that precedes "Leberwerte", yet the citation has to start
    // at "Makrozytäre Anämie:" and run to "prüfen.", so it is widened in both directions.
    QTest::newRow("de wizard conclusion")
        << "de" << C("makrozytär, Vitamin B12 und Folsäure prüfen") << "wizard:anemia_workup" << "conclusions"
        << C("Vitamin B12 und Folsäure")
        << C("Makrozytäre Anämie: Vitamin B12 und Folsäure, Leberwerte, Alkoholkonsum und Schilddrüsenfunktion "
             "prüfen.")
        << macrocyticTr;
    QTest::newRow("tr checklist item")
        << "tr" << C("McBurney noktasında hassasiyet") << "checklist:abdominal_exam" << "items" << mcburneyTr
        << C("McBurney noktası: McBurney noktasında hassasiyet yok.") << C("No tenderness at McBurney's point");
    QTest::newRow("tr wizard conclusion")
        << "tr" << C("makrositer B12 vitamini ve folat") << "wizard:anemia_workup" << "conclusions" << macrocyticTr
        << C("Makrositer anemi: B12 vitamini ve folat düzeyi, karaciğer fonksiyonları, alkol kullanımı ve tiroid "
             "fonksiyonlarını değerlendir.")
        << C("check vitamin B12 and folate");
}

void TestAiSourceIndex::questionReachesAndQuoteVerifiesInTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, quote);
    QFETCH(QString, shown);
    QFETCH(QString, foreign);
    const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(contentFixtureCatalog(), lang);
    // The expected page is not handed to the retriever; the question's words alone have to lead to
    // it.
    const QList<AiSource> sources = AiSourceRetriever().retrieve({}, *index, question);
    QStringList ids;
    for (const AiSource &source : sources)
        ids << aiSourceTypeWire(source.type) + QLatin1Char(':') + source.id;
    // Only presence is required, not rank, so other pages may be retrieved as well. On failure the
    // message lists the ids that were found.
    QVERIFY2(ids.contains(page), qPrintable(ids.join(u' ')));
    const QString sent = sectionText(sources, page, field);
    // Has to come before the check for foreign text: an empty section contains no foreign words
    // either and would pass that one.
    QVERIFY2(sent.contains(shown), qPrintable(sent));
    QVERIFY2(!sent.contains(foreign), qPrintable(sent));
    const AiCitation citation = cited(sources, page, quote);
    QVERIFY2(citation.verified, qPrintable(citation.quote));
    // The quote field no longer holds what was passed in but the full sentence with its label, as
    // the user is to see it.
    QCOMPARE(citation.quote, shown);
    // Uses the same page and the same sources as the accepted quote, so the language of the quote
    // is what makes the difference.
    QVERIFY2(!cited(sources, page, foreign).verified, qPrintable(foreign));
}

// The conclusions and questions columns hold only the opening lines of their sections, enough to
// cover the removed translations and their neighbours.
void TestAiSourceIndex::missingTranslationFallsBackToTheStoredText_data()
{
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("itemsLine");      // the finding whose normal text is not translated
    QTest::addColumn<QString>("translatedLine"); // its neighbour
    QTest::addColumn<QStringList>("conclusions");
    QTest::addColumn<QStringList>("questions"); // the first lines of the questions
    // The fallback works per text, not per line or page: "McBurney's point" stays English while
    // the finding after the colon is Turkish. Of the five question lines, the second (information)
    // and the fifth (third answer) are Turkish, and the others stay translated.
    QTest::newRow("en") << "en" << C("McBurney's point: McBurney noktasında hassasiyet yok.")
                        << C("Murphy's sign: Murphy's sign negative.")
                        << QStringList{C("Makrositer anemi: B12 vitamini ve folat düzeyi, karaciğer fonksiyonları, "
                                         "alkol kullanımı ve tiroid fonksiyonlarını değerlendir."),
                                       C("Iron deficiency anaemia: look for a source of blood loss (especially "
                                         "gastrointestinal) and start iron replacement.")}
                        << QStringList{C("What is the mean corpuscular volume (MCV)?"),
                                       C("Anemi: hemoglobin erkekte 13 g/dL, kadında 12 g/dL altında."),
                                       C("Below 80 fL"), C("80–100 fL"), C("100 fL'nin üzerinde")};
    // The unit shows the origin of a line here: translated answers write "fl", the stored Turkish
    // one "fL".
    QTest::newRow("de") << "de" << C("McBurney-Punkt: McBurney noktasında hassasiyet yok.")
                        << C("Murphy-Zeichen: Murphy-Zeichen negativ.")
                        << QStringList{C("Makrositer anemi: B12 vitamini ve folat düzeyi, karaciğer fonksiyonları, "
                                         "alkol kullanımı ve tiroid fonksiyonlarını değerlendir."),
                                       C("Eisenmangelanämie: nach einer Blutungsquelle (vor allem gastrointestinal) "
                                         "suchen und Eisen substituieren.")}
                        << QStringList{C("Wie hoch ist das mittlere korpuskuläre Volumen (MCV)?"),
                                       C("Anemi: hemoglobin erkekte 13 g/dL, kadında 12 g/dL altında."),
                                       C("Unter 80 fl"), C("80–100 fl"), C("100 fL'nin üzerinde")};
}

void TestAiSourceIndex::missingTranslationFallsBackToTheStoredText()
{
    QFETCH(QString, lang);
    QFETCH(QString, itemsLine);
    QFETCH(QString, translatedLine);
    QFETCH(QStringList, conclusions);
    QFETCH(QStringList, questions);
    // The sample content translates every text (its chunks are refused otherwise): the overlay in
    // place lacks a few of them, as an overlay may.
    const ContentCatalog catalog = contentFixtureCatalog();
    // A copy, so the removals below leave the catalog's own localizations untouched.
    nlohmann::ordered_json overlay = *catalog.sharedLocalizations();
    nlohmann::ordered_json &pages = overlay[lang.toStdString()]["assistants"];
    pages["abdominal_exam"]["items"]["mcburney"].erase("defaultText");
    // An ordered_json object keeps its members in a vector, so erasing "info" can move those after
    // it. "options" is therefore looked up again for each removal rather than held by reference.
    nlohmann::ordered_json &mcv = pages["anemia_workup"]["nodes"]["mcv"];
    mcv.erase("info");
    // Option "2" is the third answer, "100 fL'nin üzerinde", while its conclusion is the first
    // line of the conclusions section; the order of the conclusions thus does not follow that of
    // the answers.
    mcv["options"]["2"].erase("label");
    mcv["options"]["2"].erase("conclusion");
    setRemoteLocalizationOverlay(overlay);
    const std::shared_ptr<const AiSourceIndex> index = AiSourceIndex::build(catalog, lang);
    // Cleared before the first check, because a failing QVERIFY or QCOMPARE returns from the
    // function at once and would leave the thinned overlay in place for the next row. The index is
    // already built and keeps its texts.
    setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
    // Split into lines so that the checks below compare whole lines; a line with the right finding
    // under an untranslated label would not match.
    const QStringList items = indexedText(*index, "checklist:abdominal_exam", "items").split(u'\n');
    QVERIFY2(items.contains(itemsLine), qPrintable(items.join(u'\n')));
    QVERIFY2(items.contains(translatedLine), qPrintable(items.join(u'\n')));
    const QString conclusionsText = indexedText(*index, "wizard:anemia_workup", "conclusions");
    // Compares just the leading lines, two here and five for the questions, so each section must
    // have at least as many lines as its row expects.
    QCOMPARE(conclusionsText.split(u'\n').first(conclusions.size()), conclusions);
    const QString questionsText = indexedText(*index, "wizard:anemia_workup", "questions");
    QCOMPARE(questionsText.split(u'\n').first(questions.size()), questions);
    // The stored text is what the page shows: a quote of it verifies.
    const QList<AiSource> sources{AiSource{QStringLiteral("anemia_workup"), AiSourceType::wizard, {},
                                           {AiSourceSection{QStringLiteral("conclusions"), conclusionsText}}}};
    QVERIFY(cited(sources, "wizard:anemia_workup", QString::fromUtf8("B12 vitamini ve folat düzeyi")).verified);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestAiSourceIndex)
#include "tst_ai_source_index.moc"
