/*
 * Checks what a chat turn gives back around the model's answer: which citations are verified and
 * shown, which sources a question sends, when a weak search is expanded and which calculator
 * proposals are accepted. Most tests are pairs: a slot ending in _data fills a table, and the slot
 * of the same name runs once per row. The verifier and the plain source search run without a
 * server, while ask and sourcesForExpanded go through a loopback transport to m_server. The tests
 * share that server; init clears its requests and handler before each run. Replies are enqueued
 * before the call.
 */
#include "ai/ai_content_builders.h"
#include "ai/ai_model_replies.h"
#include "ai/service/ai_chat_service.h"
#include "ai/wire/ai_chat_exception.h"
#include "support/await_future.h"
#include "support/content_fixture.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kTr = QStringLiteral("tr");

// Builds a source with one section, so a quote has just one text to be found in. The title is
// derived from the id, "f1" giving "Title f1", and verify() relies on that to see that a
// citation's title comes from the source, since the model's JSON has none.
AiSource source(AiSourceType type, const QString &id, const QString &text)
{
    // The braces fill the members by position: id, type, title, then the sections. A change in the
    // order of AiSource's members has to be carried over here and to the other sources written
    // this way below.
    return AiSource{id, type, QStringLiteral("Title ") + id, {AiSourceSection{QStringLiteral("overview"), text}}};
}

// The context is optional because a turn can carry a calculation beside its text or in place of
// it; searchText() uses both forms.
AiChatMessage user(const QString &text, std::optional<AiChatContext> context = {})
{
    return AiChatMessage{.role = AiChatRole::user, .text = text, .createdAt = QDateTime::currentDateTime(), .context = context};
}

AiChatMessage assistant(const QString &text)
{
    return AiChatMessage{.role = AiChatRole::assistant, .text = text, .createdAt = QDateTime::currentDateTime()};
}

// A chat of the user's questions, oldest first, each but the last answered.
QList<AiChatMessage> chatOf(const QStringList &questions)
{
    // Three questions give five messages: question, answer, question, answer, question. The newest
    // message has to be the user's, because the searches below take the last question as the one
    // to answer.
    QList<AiChatMessage> messages;
    for (const QString &question : questions)
        messages << user(question) << assistant(QStringLiteral("…"));
    // The loop answers the last question too, so that answer is taken off again. The list of
    // questions must not be empty: removeLast() needs an element to remove.
    messages.removeLast();
    return messages;
}

// The title and the calculator id are the words that searchText() expects to find in the search
// text, as "Vücut kitle indeksi bmi", so a change here has to be made there as well.
AiCalculationSnapshot snapshot()
{
    return AiCalculationSnapshot{.calculatorId = QStringLiteral("bmi"),
                                 .title = QStringLiteral("Vücut kitle indeksi"),
                                 .route = QStringLiteral("/calc/bmi"),
                                 .language = kTr,
                                 .createdAt = QDateTime::currentDateTime()};
}

// "id=verified" for each citation.
QStringList outcomes(const QList<AiCitation> &citations)
{
    // Flattens each citation to one string, such as "f1=yes", so a single comparison checks the
    // number of citations, their order, their ids and whether each was verified.
    QStringList out;
    for (const AiCitation &c : citations)
        out << c.id + (c.verified ? QStringLiteral("=yes") : QStringLiteral("=no"));
    return out;
}

// The citations of one quote of a drug "d" whose dosing stands in `sections`, in order.
QList<AiCitation> citationsOf(const QStringList &sections, const QString &quote)
{
    // The citation below names type "drug" and id "d", so the source must have exactly these;
    // otherwise the citation would be dropped, as verify_data() shows, and the callers' check for
    // one citation would fail. The sections stay separate, which matters because a quote may not
    // run from one into the next.
    AiSource drug{QStringLiteral("d"), AiSourceType::drug, QStringLiteral("D"), {}};
    for (const QString &text : sections)
        drug.sections.append(AiSourceSection{QStringLiteral("dosing"), text});
    // A braced list of pairs whose first members are strings becomes a JSON object in
    // nlohmann::json. toStdString() gives UTF-8, which that library expects in its strings.
    const Json citation{{"type", "drug"}, {"id", "d"}, {"quote", quote.toStdString()}};
    return AiCitationVerifier().verify({citation}, {drug});
}

// The one calculator offered in proposals(). Its two fields give the rows something to break:
// weight is bounded to 1 through 500, so 501 is refused, and sex takes one of two listed values,
// so "other" is refused.
AiCalculatorTool bmiTool()
{
    AiCalculatorFieldSchema weight{.id = QStringLiteral("weight"), .label = QStringLiteral("Weight (kg)"), .min = 1.0,
                                 .max = 500.0};
    AiCalculatorFieldSchema sex{.id = QStringLiteral("sex"), .label = QStringLiteral("Sex"),
                              .type = AiCalculatorFieldType::select};
    // One option value is a text and the other an integer. The integer is what the row with 2.0 is
    // compared with: JSON reads 2.0 as a floating-point number, and it still has to count as
    // option 2.
    sex.options = {AiCalculatorOptionSchema{QStringLiteral("male"), QStringLiteral("Male")},
                   AiCalculatorOptionSchema{qint64(2), QStringLiteral("Two")}};
    return AiCalculatorTool{.id = QStringLiteral("bmi"), .title = QStringLiteral("BMI"), .fields = {weight, sex}};
}

} // namespace

// One turn of the chat: the citations kept and verified, the text searched for, the expansion of a
// weak search, the call that is not made and the proposals that are accepted.
class TestAiChatService : public QObject
{
    Q_OBJECT
    LoopbackAiProvider m_server;

private slots:
    // Runs once before the first test. If the server does not start, QVERIFY fails here and Qt
    // Test runs none of the test functions.
    void initTestCase() { QVERIFY(m_server.start()); }
    // Qt Test calls this before each test function and, for a test with a table, before each row,
    // so a row does not see the requests or the handler of the row before it.
    void init()
    {
        // Several tests compare the number of requests with 0 or 1. Without this line the requests
        // of earlier rows would be counted too.
        m_server.clearRequests();
        m_server.setHandler({});
    }

    void verify_data()
    {
        // The JSON array as the model would send it, and the outcomes() strings expected of it. An
        // empty expected list means that the entries are dropped; "=no" means that the citation is
        // kept but marked unverified.
        QTest::addColumn<QByteArray>("citations");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("quote as sent") << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"Göğüs ağrısında EKG çekilir."}])")
                                       << QStringList{"f1=yes"};
        // The id is trimmed before the source is looked up, and the quote folds case, runs of
        // blanks, Turkish letters and an added comma: "GOGUS   AGRISINDA ekg, cekilir" still
        // matches "Göğüs ağrısında EKG çekilir".
        QTest::newRow("case, blanks, Turkish letters, punctuation")
            << QByteArray(R"([{"type":"flowchart","id":" f1 ","quote":"  GOGUS   AGRISINDA ekg, cekilir "}])")
            << QStringList{"f1=yes"};
        // A source that was sent, cited with words it does not hold, keeps its citation,
        // unverified. That differs from the row with wrong ids and shapes, where nothing is left
        // to show.
        QTest::newRow("invented quote stays unverified")
            << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"Aspirin 300 mg verilir."}])") << QStringList{"f1=no"};
        // With the punctuation folded away nothing of this quote remains. An empty text would be
        // found in any page, so it must count as not found.
        QTest::newRow("punctuation only") << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"..."}])")
                                          << QStringList{"f1=no"};
        // The two entries differ only in the spelling of the type, and one citation comes back for
        // them.
        QTest::newRow("market product by wire name")
            << QByteArray(R"([{"type":"market_product","id":"mp_a","quote":"Parol"},{"type":"marketProduct","id":"mp_a","quote":"Parol"}])")
            << QStringList{"mp_a=yes"};
        // Six entries, none of which gives a citation: an id that was not sent, a blank id, a
        // blank quote, an id that is a number, the id f1 under type drug, and an entry that is no
        // object. The fifth shows that a source is found by type and id together.
        QTest::newRow("source not sent, blank id or quote, wrong shapes")
            << QByteArray(R"([{"type":"flowchart","id":"f2","quote":"EKG"},{"type":"flowchart","id":" ","quote":"EKG"},
                             {"type":"flowchart","id":"f1","quote":"  "},{"type":"flowchart","id":1,"quote":"EKG"},
                             {"type":"drug","id":"f1","quote":"EKG"},"text"])")
            << QStringList();
        // The second entry has extra blanks in both its id and its quote. Duplicates are compared
        // after trimming, or the same citation would be listed twice.
        QTest::newRow("duplicates after trimming")
            << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"EKG"},{"type":"flowchart","id":"f1 ","quote":" EKG "}])")
            << QStringList{"f1=yes"};
    }
    void verify()
    {
        QFETCH(QByteArray, citations);
        QFETCH(QStringList, expected);
        const QList<AiSource> sources = {source(AiSourceType::flowchart, "f1", "Göğüs ağrısında EKG çekilir. Troponin bakılır."),
                                         source(AiSourceType::marketProduct, "mp_a", "Parol 500 mg")};
        // The verifier takes the entries as a list, so the array is taken apart here. Entries of
        // the wrong shape go in unfiltered, since sorting them out is the verifier's work.
        QList<Json> raw;
        for (const Json &c : Json::parse(citations.toStdString()))
            raw << c;
        const QList<AiCitation> verified = AiCitationVerifier().verify(raw, sources);
        QCOMPARE(outcomes(verified), expected);
        // The model's entries have no title, so this can hold only if the verifier takes it from
        // the source that was found.
        for (const AiCitation &c : verified)
            QCOMPARE(c.title, QStringLiteral("Title ") + c.id);
    }

    // A quote counts only inside one passage that stands whole in the page: not across the gap
    // mark between sentences that are no neighbours there, not across two sections.
    void verifyWithinOnePassage_data()
    {
        // The source is the same for all rows and stands in the test below. Its dosing has two
        // passages with the gap mark between them, and a second section follows.
        QTest::addColumn<QString>("quote");
        QTest::addColumn<bool>("verified");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        // The full stops of "p.o." and "i.v." stand inside the quote and inside the sentence; they
        // must not cut the passage into pieces that the quote then spans.
        QTest::newRow("one sentence with p.o. and i.v.") << C("500–1000 mg p.o. oder i.v. alle 4–6 Stunden;") << true;
        QTest::newRow("across two neighbouring sentences") << C("alle 4–6 Stunden; höchstens 4 g pro Tag.") << true;
        // The quote has a colon that the page lacks, and o for ö; both fold. Its "2 g" keeps the
        // page's case, as a unit must.
        QTest::newRow("inside the second passage, folded")
            << C("bei LEBERERKRANKUNG oder chronischem alkoholkonsum: HOCHSTENS 2 g PRO TAG") << true;
        // An ellipsis at an end says only that the quote was cut there, so it is set aside before
        // the search. The row with the ellipsis in the middle shows the other case.
        QTest::newRow("an ellipsis at either end of the quote") << C("… höchstens 2 g pro Tag …") << true;
        // The quote copies the sent text exactly, gap mark included, and still fails: the
        // sentences on the two sides of the mark are not neighbours in the page, so together they
        // would say something the page does not.
        QTest::newRow("across the gap, as sent") << C("15 mg/kg. … Bei Lebererkrankung") << false;
        // Leaving the mark out must not help. If the mark were merely ignored as punctuation, the
        // two passages would run together and this quote would be found.
        QTest::newRow("across the gap, without its mark")
            << C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. Unter 50 kg i.v. "
                 "15 mg/kg. Bei Lebererkrankung")
            << false;
        // Both halves stand in the same passage, but "p.o. oder i.v." is missing between them. A
        // mark inside the quote is no wildcard: the omitted words could be the ones that limit the
        // dose.
        QTest::newRow("text left out inside the quote") << C("Erwachsene: 500–1000 mg … alle 4–6 Stunden") << false;
        // The first section ends with the words that begin the quote and the second starts with
        // the rest, so the quote would be found if the sections were joined before the search.
        QTest::newRow("across two sections") << C("höchstens 2 g pro Tag. Schwere Leberinsuffizienz") << false;
        // As plain text "5 mg/kg" is the tail of the page's "15 mg/kg". Numbers have to match
        // whole, so a substring search alone is not enough.
        QTest::newRow("a number cut from a longer one") << C("5 mg/kg") << false;
        QTest::newRow("the second section alone") << C("schwere leberinsuffizienz") << true;
    }
    void verifyWithinOnePassage()
    {
        QFETCH(QString, quote);
        QFETCH(bool, verified);
        const AiSource drug{
            QStringLiteral("parasetamol"), AiSourceType::drug, QStringLiteral("Paracetamol"),
            {AiSourceSection{QStringLiteral("dosing"),
                             QString::fromUtf8("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g "
                                               "pro Tag. Unter 50 kg i.v. 15 mg/kg. … Bei Lebererkrankung oder "
                                               "chronischem Alkoholkonsum höchstens 2 g pro Tag.")},
             AiSourceSection{QStringLiteral("contraindications"), QStringLiteral("Schwere Leberinsuffizienz.")}}};
        const Json citation{{"type", "drug"}, {"id", "parasetamol"}, {"quote", quote.toStdString()}};
        const QList<AiCitation> citations = AiCitationVerifier().verify({citation}, {drug});
        // The rows that expect false also get one citation, because a quote that is not found is
        // kept and marked. Checking the size first also keeps first() from being called on an
        // empty list, as QCOMPARE returns from the test when it fails.
        QCOMPARE(citations.size(), 1);
        QCOMPARE(citations.first().verified, verified);
    }

    // A verified quote holds the page's own numbers, units and signs: a character that is not known
    // to be meaningless must stand in the page, never dropped from the quote. Case, Turkish and
    // German letters, white space, the dash of a range, the spacing around a sign and between a
    // number and its unit, compatibility forms and a colon or comma left out still fold.
    void verifyKeepsNumbersUnitsAndSigns_data()
    {
        // Each row brings its own page. Many of the false rows differ from a true one by a single
        // character, so a fold added to make one row pass can easily break another.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<bool>("verified");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        // The first four rows look for 5 inside 2.5, 0.5, 2,5 and 15. A match may begin neither in
        // the middle of a run of digits nor after a decimal mark, or 0.5 mg/kg would pass as ten
        // times the dose.
        QTest::newRow("5 in 2.5") << C("Yükleme 2.5 mg/kg IV.") << C("5 mg/kg") << false;
        QTest::newRow("5 in 0.5") << C("Yükleme 0.5 mg/kg IV.") << C("5 mg/kg") << false;
        QTest::newRow("5 in 2,5") << C("Aufsättigung 2,5 mg/kg i.v.") << C("5 mg/kg") << false;
        QTest::newRow("5 in 15") << C("Below 50 kg, IV 15 mg/kg.") << C("5 mg/kg") << false;
        // The decimal comma and the decimal point are not exchanged for each other, although both
        // are in use for the same number: 2,5 has to be quoted as 2,5.
        QTest::newRow("the decimal mark as written") << C("Aufsättigung 2,5 mg/kg i.v.") << C("2.5 mg/kg") << false;
        QTest::newRow("g against µg") << C("Zielspiegel 10 µg/L.") << C("10 g/L") << false;
        QTest::newRow("greater against less") << C("Dosis < 5 mg.") << C("> 5 mg") << false;
        QTest::newRow("at least against more than") << C("Alter ≥ 65 Jahre.") << C("> 65 Jahre") << false;
        QTest::newRow("percent against mg") << C("Reduce the dose by 50 mg.") << C("by 50 %") << false;
        // The minus belongs to the number: with it dropped, "< -2" and "< 2" would read the same.
        QTest::newRow("a negative value against a positive one") << C("Basenüberschuss < -2 mmol/L.") << C("< 2 mmol/L")
                                                                 << false;
        QTest::newRow("case and the decimal mark")
            << C("Aufsättigung 2,5 mg/kg i.v.") << C("AUFSÄTTIGUNG 2,5 mg/kg") << true;
        QTest::newRow("a sign with and without a space") << C("Dosis < 5 mg.") << C("<5 mg") << true;
        QTest::newRow("percent with and without a space") << C("Reduce the dose by 50%.") << C("by 50 %") << true;
        // The micro sign U+00B5 and the Greek letter U+03BC look alike and are equal in Unicode's
        // compatibility form, so one may be quoted for the other.
        QTest::newRow("micro sign and Greek mu") << C("Zielspiegel 10 µg/L.") << C("10 μg/L") << true;
        QTest::newRow("hyphen for the en dash of a range") << C("Adults: 500–1000 mg PO.") << C("500-1000 mg") << true;
        QTest::newRow("en dash with spaces") << C("Adults: 500 – 1000 mg PO.") << C("500–1000 mg") << true;
        // A colon after a word may be left out. Between digits it may not, as the row with the
        // ratio 1:10 000 shows.
        QTest::newRow("a colon left out") << C("Erwachsene: 500 mg p.o.") << C("Erwachsene 500 mg") << true;
        QTest::newRow("a comma left out") << C("Below 50 kg, IV 15 mg/kg.") << C("below 50 kg IV 15 mg/kg") << true;
        // Several folds at once: İ to i, Ğ to g, Ü to u and ß to ss. The quote also leaves out the
        // page's two semicolons, which stand between words.
        QTest::newRow("Turkish and German letters") << C("KARACİĞER hastalığında; Überempfindlichkeit; Straße.")
                                                    << C("karaciger hastaliginda uberempfindlichkeit strasse") << true;
        // A hyphen with letters on both sides may become a blank. With a digit on one side it may
        // not; see the rows with BE-5, COVID-19 and Typ-2.
        QTest::newRow("a hyphen between words")
            << C("Kreatinin-Clearance erniedrigt.") << C("Kreatinin Clearance") << true;
        // A sign, an exponent, a digit or a minus that the comparison dropped would leave a quote
        // the page holds.
        QTest::newRow(">= for >") << C("Score > 3 Punkte.") << C(">= 3 Punkte") << false;
        // If "=" were dropped as punctuation, "<= 3 mg" would shrink to the page's "< 3 mg". The
        // two characters have to be read as one sign.
        QTest::newRow("<= for <") << C("Dosis < 3 mg.") << C("<= 3 mg") << false;
        // In this row and the next ones the page holds "> 5 U/L", which contains "5 U/L". A sign
        // that the comparison does not know and skips would leave just that, and the quote would
        // pass with another meaning.
        QTest::newRow("≦ for >") << C("Wert > 5 U/L.") << C("≦ 5 U/L") << false;
        QTest::newRow("⩽ for >") << C("Wert > 5 U/L.") << C("⩽ 5 U/L") << false;
        QTest::newRow("≠ for >") << C("Wert > 5 U/L.") << C("≠ 5 U/L") << false;
        QTest::newRow("± for >") << C("Wert > 5 U/L.") << C("± 5 U/L") << false;
        QTest::newRow("~ for >") << C("Wert > 5 U/L.") << C("~5 U/L") << false;
        QTest::newRow("full-width < for >") << C("Wert > 5 U/L.") << C("＜5 U/L") << false;
        // The combining overlay U+0338 turns > into "not greater than". Stripping combining marks,
        // as is done to fold accents, would leave the plain > and a match.
        QTest::newRow("> with a combining overlay for >") << C("Wert > 5 U/L.") << C(">\u0338 5 U/L") << false;
        // Compatibility folding alone would turn 10³ into 103. This row and the next two give
        // another exponent, none, and the digit written on the line, and each is refused.
        QTest::newRow("another superscript exponent") << C("Leukozyten 12 × 10³/µL.") << C("12 × 10⁹/µL") << false;
        QTest::newRow("the exponent left out") << C("Leukozyten 12 × 10³/µL.") << C("12 × 10/µL") << false;
        QTest::newRow("the exponent as a digit") << C("Leukozyten 12 × 10³/µL.") << C("12 × 103/µL") << false;
        // The dot in front makes .5 mg a tenth of the page's 5 mg, so a leading decimal mark may
        // not be skipped as stray punctuation.
        QTest::newRow("a decimal mark with no digit before it") << C("Gabe 5 mg.") << C(".5 mg") << false;
        QTest::newRow("a full-width digit") << C("Gabe 15 mg.") << C("１ mg") << false;
        QTest::newRow("per mille for percent") << C("Anteil 5 %.") << C("Anteil 5 ‰") << false;
        // A quote may begin after a comparison sign, because the whole sentence is then shown for
        // it, but not after a minus: 5 would count as verified where the page says -5. This row
        // and the next four go through characters that can stand for a minus: U+2212, the em dash,
        // the small, the full-width and the plain hyphen-minus.
        QTest::newRow("cut after a minus sign") << C("BE \u22125 mmol/L.") << C("5 mmol/L") << false;
        QTest::newRow("cut after an em dash as minus") << C("BE \u20145 mmol/L.") << C("5 mmol/L") << false;
        QTest::newRow("cut after a small hyphen-minus") << C("BE \uFE635 mmol/L.") << C("5 mmol/L") << false;
        QTest::newRow("cut after a full-width hyphen-minus") << C("BE \uFF0D5 mmol/L.") << C("5 mmol/L") << false;
        QTest::newRow("cut after a hyphen-minus") << C("BE < -5 mmol/L.") << C("5 mmol/L") << false;
        // Inside a quantity the quote holds the page's "/" and ":".
        QTest::newRow("a unit's slash dropped")
            << C("Paracetamol 15 mg/kg alle 6 Stunden.") << C("15 mg kg alle") << false;
        QTest::newRow("a ratio's colon dropped") << C("Adrenalin 1:10 000 i.v.") << C("Adrenalin 1 10 000") << false;
        // A true minus is a sign wherever it stands; a hyphen between a letter and a digit is part
        // of its word, and the quote must hold it too.
        QTest::newRow("a true minus against a letter") << C("BE\u22125 mmol/l.") << C("BE 5 mmol/l") << false;
        QTest::newRow("a small minus against a letter") << C("BE\uFE635 mmol/l.") << C("BE 5 mmol/l") << false;
        QTest::newRow("a full-width minus against a letter") << C("BE\uFF0D5 mmol/l.") << C("BE 5 mmol/l") << false;
        QTest::newRow("a standard deviation's minus") << C("Größe SDS\u22122,0.") << C("SDS 2,0") << false;
        // The blank in the quote is what a hyphen between two words folds to. Here it would turn
        // BE-5, which can be read as minus five, into BE 5.
        QTest::newRow("BE-5 without its hyphen") << C("BE-5 mmol/l.") << C("BE 5 mmol/l") << false;
        QTest::newRow("COVID-19 without its hyphen") << C("Bei COVID-19 isolieren.") << C("bei COVID 19") << false;
        QTest::newRow("Typ-2 without its hyphen") << C("Typ-2-Diabetes mellitus.") << C("Typ 2 Diabetes") << false;
        // Case counts in a unit: the word after a number and each part after "/".
        QTest::newRow("mU for MU") << C("Penicillin G 5 MU i.v.") << C("Penicillin G 5 mU") << false;
        // With m for milli and M for mega the two spellings are a factor of a billion apart, so
        // folding the case of a unit would hide a gross change of the value.
        QTest::newRow("MIU for mIU") << C("TSH 10 mIU/l.") << C("TSH 10 MIU/l") << false;
        QTest::newRow("Mg for mg") << C("Gabe 5 mg.") << C("Gabe 5 Mg") << false;
        QTest::newRow("a unit's part after the slash") << C("TSH 10 mIU/l.") << C("TSH 10 mIU/L") << false;
        QTest::newRow("the unit in capitals") << C("Aufsättigung 2,5 mg/kg i.v.") << C("2,5 MG/KG") << false;
        // The walk's pages, changed in a number, a sign, a decimal mark or a unit's case.
        const QString adrenaline = C("Cardiac arrest: 1 mg IV/IO every 3–5 minutes (ACLS).");
        // This page and the one above serve several rows each. The quote changes one detail at a
        // time, so a failing row names the rule that broke.
        const QString potassium = C("- Potassium < 3.3 mmol/L: give potassium first and hold insulin");
        QTest::newRow("another digit of a dose") << adrenaline << C("10 mg IV/IO every 3–5 minutes") << false;
        QTest::newRow("another digit of a range") << adrenaline << C("1 mg IV/IO every 3–6 minutes") << false;
        QTest::newRow("another sign of a threshold") << potassium << C("Potassium > 3.3 mmol/L") << false;
        QTest::newRow("another decimal mark of a threshold") << potassium << C("Potassium < 3,3 mmol/L") << false;
        QTest::newRow("a true minus before a threshold") << potassium << C("Potassium < \u22123.3 mmol/L") << false;
        QTest::newRow("a unit in another case") << potassium << C("Potassium < 3.3 mmol/l: give") << false;
        // The counterpart of the refused rows: on the same page the case of a word, the blank
        // after < and the colon after the unit may all change, while 3.3, < and mmol/L stay as
        // written.
        QTest::newRow("the walk's threshold as written") << potassium << C("POTASSIUM <3.3 mmol/L give potassium") << true;
        // A citation holds words: a number or a sign alone verifies nothing.
        QTest::newRow("a number alone") << C("Dosis 5 mg.") << C("5") << false;
        // A sign does not make up for the missing word. A number with its unit is enough, though:
        // "500 mg" alone is verified in quotesInSeveralSentences_data().
        QTest::newRow("a sign and a number alone") << C("Dosis < 5 mg.") << C("< 5") << false;
        // Faithful forms.
        QTest::newRow("Turkish dotted and dotless i, other case") << C("KARACİĞER yetmezliğinde ılık sıvı.")
                                                                  << C("karaciğer YETMEZLİĞİNDE ILIK SIVI") << true;
        QTest::newRow("a number against its unit") << C("Höchstens 4 g pro Tag.") << C("höchstens 4g pro Tag") << true;
        QTest::newRow("a number and its unit apart") << C("Höchstens 4g pro Tag.") << C("höchstens 4 g pro Tag") << true;
        QTest::newRow("micro unit apart") << C("Spiegel 10µg/L.") << C("Spiegel 10 µg/L") << true;
        // The two-character form and the single sign are equal in both directions, so the folding
        // has to be done on the page as well as on the quote.
        QTest::newRow(">= for ≥") << C("Score ≥ 3 Punkte.") << C(">= 3 Punkte") << true;
        QTest::newRow("≥ for >=") << C("Score >= 3 Punkte.") << C("≥ 3 Punkte") << true;
        QTest::newRow("the page's own exponent") << C("Leukozyten 12 × 10³/µL.") << C("Leukozyten 12 × 10³/µL") << true;
        QTest::newRow("a whole range") << C("Adults: 500–1000 mg PO.") << C("500–1000 mg PO") << true;
        QTest::newRow("a minus sign as a hyphen-minus") << C("BE \u22125 mmol/L.") << C("BE -5 mmol/L") << true;
        QTest::newRow("full-width digits") << C("Gabe 15 mg.") << C("Gabe １５ mg") << true;
        // The soft hyphen inside Leberinsuffizienz and the zero-width space after it are invisible
        // on a screen, so a faithful copy may lack them. They are dropped on the page's side, as
        // is the ® after the name.
        QTest::newRow("soft hyphen, zero-width space and trade marks")
            << C("Parol® 500 mg bei Leber\u00ADinsuffizienz\u200B.") << C("Parol 500 mg bei Leberinsuffizienz") << true;
        QTest::newRow("quotation marks and brackets") << C("„Nicht“ (max. 4 g) geben!") << C("nicht max 4 g geben") << true;
        QTest::newRow("a ratio whole, in other case")
            << C("Adrenalin 1:10 000 (0,1 mg/ml).") << C("ADRENALIN 1:10 000 (0,1 mg/ml)") << true;
        QTest::newRow("digit groups whole") << C("Tagesdosis höchstens 1 500 mg.") << C("höchstens 1 500 mg") << true;
        QTest::newRow("digit groups with another space")
            << C("Heparin 25\u2009000 IE.") << C("HEPARIN 25 000 IE") << true;
        // The unit ends at the blank, so "ALLE" after it is an ordinary word again and its case
        // folds.
        QTest::newRow("a unit whole, with the words after it")
            << C("Paracetamol 15 mg/kg alle 6 Stunden.") << C("15 mg/kg ALLE 6 Stunden") << true;
        QTest::newRow("an en dash for the hyphen of a range")
            << C("Kinder: 10-15 mg/kg.") << C("Kinder: 10–15 mg/kg") << true;
        QTest::newRow("a unit before a comma")
            << C("Metformin 500 mg/Tag, bei eGFR 30–45 höchstens 1000 mg/Tag.") << C("Metformin 500 mg/Tag") << true;
        // EGFR and UNTER fold because they do not follow a number; ml/min/1,73 m² comes after 30
        // and is kept as written. The ellipsis at the end is set aside.
        QTest::newRow("case of words") << C("Kontraindiziert bei eGFR unter 30 ml/min/1,73 m².")
                                       << C("KONTRAINDIZIERT bei EGFR UNTER 30 ml/min/1,73 m² …") << true;
        QTest::newRow("the body surface whole")
            << C("eGFR 30 mL/min/1.73 m² altı.") << C("eGFR 30 mL/min/1.73 m²") << true;
        QTest::newRow("a true minus as a spaced hyphen-minus") << C("BE\u22125 mmol/l.") << C("BE -5 mmol/l") << true;
        QTest::newRow("a hyphen between a letter and a digit kept")
            << C("Bei COVID-19 und Typ-2-Diabetes.") << C("COVID-19 und Typ-2-Diabetes") << true;
        QTest::newRow("a unit's case as written") << C("Penicillin G 5 MU i.v.") << C("PENICILLIN G 5 MU") << true;
    }
    void verifyKeepsNumbersUnitsAndSigns()
    {
        QFETCH(QString, page);
        QFETCH(QString, quote);
        QFETCH(bool, verified);
        // The page goes in as the only section, so the outcome depends on nothing but this page
        // and this quote.
        const QList<AiCitation> citations = citationsOf({page}, quote);
        QCOMPARE(citations.size(), 1);
        QCOMPARE(citations.first().verified, verified);
    }

    // A found quote is shown as the page's whole sentences: a fragment with the negation,
    // condition, indication, frequency, factor, fraction, range start, comparison or ceiling it
    // left out, wherever in its sentence they stand, and a faithful quote that ends at a number as
    // it stands. ",", ";" and ":" end no sentence inside a line; a line without punctuation ends
    // none before a line that is no list item; a list item is shown with its list's lead-in; where
    // a full stop may belong to an ordinal or an abbreviation, the sentences on both sides show.
    void verifiedQuotesShowWholeSentences_data()
    {
        // The page, the model's fragment and the text that the citation must carry afterwards.
        // There is no column for verified, since each quote in this table has to be found; what is
        // tested is how much of the page is shown around it.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        // A fragment after a comma or a colon, with the negation, exclusion, condition, indication
        // or frequency before it.
        QTest::newRow("de a negation before a comma")
            << C("Nicht zusammen mit MAO-Hemmern, Linezolid oder Triptanen einnehmen.")
            << C("Linezolid oder Triptanen einnehmen")
            << C("Nicht zusammen mit MAO-Hemmern, Linezolid oder Triptanen einnehmen.");
        QTest::newRow("en a negation before a comma")
            << C("Do not combine with alcohol, benzodiazepines or other opioids.")
            << C("benzodiazepines or other opioids.") << C("Do not combine with alcohol, benzodiazepines or other opioids.");
        QTest::newRow("de an exclusion before a comma")
            << C("Kein Einsatz bei Kindern unter 12 Jahren, Schwangeren oder Stillenden.")
            << C("Schwangeren oder Stillenden") << C("Kein Einsatz bei Kindern unter 12 Jahren, Schwangeren oder Stillenden.");
        QTest::newRow("tr a list item before a comma")
            << C("MAO inhibitörleri, linezolid veya triptanlarla birlikte kullanılmamalıdır.")
            << C("linezolid veya triptanlarla birlikte kullanılmamalıdır")
            << C("MAO inhibitörleri, linezolid veya triptanlarla birlikte kullanılmamalıdır.");
        QTest::newRow("tr a renal condition before a comma")
            << C("Kreatinin klerensi 30 mL/dk altında (KrKl) 12 saatte bir, günlük en fazla 200 mg.")
            << C("günlük en fazla 200 mg")
            << C("Kreatinin klerensi 30 mL/dk altında (KrKl) 12 saatte bir, günlük en fazla 200 mg.");
        // The page has a dose for anaphylaxis and one for cardiac arrest. Only the second sentence
        // holds the fragment, and its beginning, "Cardiac arrest:", says what the dose is for; the
        // first sentence must stay out.
        QTest::newRow("en an indication before a colon")
            << C("Anaphylaxis: 0.5 mg IM into the anterolateral thigh; repeat every 5 minutes if there is no response "
                 "(anaphylaxis). Cardiac arrest: 1 mg IV/IO every 3–5 minutes (ACLS).")
            << C("1 mg IV/IO every 3–5 minutes (ACLS).") << C("Cardiac arrest: 1 mg IV/IO every 3–5 minutes (ACLS).");
        // The fragment ends at the comma, inside the sentence. The shown text still runs on to the
        // full stop, so the interval of 3–5 minutes is not lost.
        QTest::newRow("tr an indication before a colon, the fragment ending at a comma")
            << C("Anafilaksi: 0,5 mg IM, uyluk anterolateraline (anafilaksi). Kardiyak arrest: 1 mg IV/IO, 3–5 dakikada "
                 "bir (ACLS).")
            << C("1 mg IV/IO,") << C("Kardiyak arrest: 1 mg IV/IO, 3–5 dakikada bir (ACLS).");
        QTest::newRow("de an indication before a colon")
            << C("Herz-Kreislauf-Stillstand: 1 mg i.v./i.o. alle 3–5 Minuten (ACLS).")
            << C("1 mg i.v./i.o. alle 3–5 Minuten") << C("Herz-Kreislauf-Stillstand: 1 mg i.v./i.o. alle 3–5 Minuten (ACLS).");
        QTest::newRow("en a renal condition before a comma")
            << C("Start 500 mg once or twice daily with meals and increase every 1–2 weeks to 1000 mg twice daily. With "
                 "eGFR 30–45, maximum 1000 mg per day (eGFR).")
            << C("maximum 1000 mg per day (eGFR).") << C("With eGFR 30–45, maximum 1000 mg per day (eGFR).");
        QTest::newRow("en a clearance and a frequency before a comma")
            << C("Adults: 50–100 mg PO or IV every 4–6 hours; maximum 400 mg daily. With creatinine clearance below "
                 "30 mL/min (CrCl) every 12 hours, maximum 200 mg per day.")
            << C("maximum 200 mg per day")
            << C("With creatinine clearance below 30 mL/min (CrCl) every 12 hours, maximum 200 mg per day.");
        QTest::newRow("de a clearance before a comma")
            << C("Prophylaxe: 40 mg s.c. einmal täglich. Bei einer Kreatinin-Clearance unter 30 ml/min (CrCl) Therapie "
                 "1 mg/kg einmal täglich, Prophylaxe 20 mg.")
            << C("Prophylaxe 20 mg")
            << C("Bei einer Kreatinin-Clearance unter 30 ml/min (CrCl) Therapie 1 mg/kg einmal täglich, Prophylaxe 20 mg.");
        // Both lines are list items with no lead-in before them. The quoted one is shown without
        // its dash, and the glucose line after it is left out.
        QTest::newRow("en a potassium threshold before a colon, on a line")
            << C("- Potassium < 3.3 mmol/L: give potassium first and hold insulin\n- Glucose < 14 mmol/L (250 mg/dL): add "
                 "dextrose to the fluids")
            << C("hold insulin") << C("Potassium < 3.3 mmol/L: give potassium first and hold insulin");
        QTest::newRow("en an indication before a colon, the fragment ending at a comma")
            << C("AF: 20 mg once daily with food; 15 mg when creatinine clearance is 15–49 mL/min (CrCl). DVT/PE: 15 mg "
                 "twice daily for 21 days, then 20 mg once daily.")
            << C("15 mg twice daily for 21 days,") << C("DVT/PE: 15 mg twice daily for 21 days, then 20 mg once daily.");
        // Fragments that drop meaning.
        QTest::newRow("a factor") << C("Erwachsene: 3 x 1 Tablette täglich.") << C("1 Tablette täglich")
                                  << C("Erwachsene: 3 x 1 Tablette täglich.");
        QTest::newRow("a factor of a dose") << C("2 x 500 mg täglich nach dem Essen.") << C("500 mg täglich")
                                            << C("2 x 500 mg täglich nach dem Essen.");
        // "2 Tablette" is found in the page's ½ Tablette, because the compatibility form of ½ is
        // 1, a fraction slash and 2. On its own the fragment would read as two tablets; the whole
        // sentence shows the ½.
        QTest::newRow("a fraction") << C("Morgens ½ Tablette, abends 1 Tablette.") << C("2 Tablette")
                                    << C("Morgens ½ Tablette, abends 1 Tablette.");
        QTest::newRow("a range's start in words")
            << C("Kinder: 10 bis 15 mg/kg alle 6 Stunden.") << C("15 mg/kg alle 6 Stunden")
            << C("Kinder: 10 bis 15 mg/kg alle 6 Stunden.");
        QTest::newRow("an English range's start in words")
            << C("Children: 10 to 15 mg/kg every 6 hours.") << C("15 mg/kg every 6 hours")
            << C("Children: 10 to 15 mg/kg every 6 hours.");
        QTest::newRow("a condition before a colon")
            << C("Kreatinin-Clearance < 30 ml/min: kontraindiziert.") << C("30 ml/min: kontraindiziert")
            << C("Kreatinin-Clearance < 30 ml/min: kontraindiziert.");
        // A quote may stop before a slash: what it leaves out lies beyond its end, and the
        // sentence adds the 5 ml. A slash left out between two quoted parts is refused in
        // verifyKeepsNumbersUnitsAndSigns_data().
        QTest::newRow("a volume after a slash")
            << C("Sirup 250 mg / 5 ml zum Einnehmen.") << C("Sirup 250 mg") << C("Sirup 250 mg / 5 ml zum Einnehmen.");
        QTest::newRow("a negation") << C("Not recommended in the third trimester.")
                                    << C("recommended in the third trimester")
                                    << C("Not recommended in the third trimester.");
        QTest::newRow("a ceiling") << C("Höchstens 4 g pro Tag.") << C("4 g pro Tag") << C("Höchstens 4 g pro Tag.");
        // The stop of "max." must not separate the dose from the word that makes it a ceiling, so
        // the fragment is shown with everything from "Erwachsene" on.
        QTest::newRow("a ceiling after an abbreviation")
            << C("Erwachsene 1 g, max. 4 g pro Tag.") << C("4 g pro Tag") << C("Erwachsene 1 g, max. 4 g pro Tag.");
        QTest::newRow("a ratio cut in its digit groups")
            << C("Adrenalin 1:10 000 (0,1 mg/ml).") << C("Adrenalin 1:10") << C("Adrenalin 1:10 000 (0,1 mg/ml).");
        QTest::newRow("the Turkish ratio cut") << C("Adrenalin (1:10 000) 0,01 mg/kg IM.") << C("Adrenalin (1:10)")
                                               << C("Adrenalin (1:10 000) 0,01 mg/kg IM.");
        // A blank separates the digit groups of 1 500, so "500 mg" is found there, unlike 5 in 15.
        // The sentence brings the thousand back.
        QTest::newRow("a digit group cut off")
            << C("Tagesdosis höchstens 1 500 mg.") << C("500 mg") << C("Tagesdosis höchstens 1 500 mg.");
        QTest::newRow("the first group left out") << C("Heparin 25 000 IE.") << C("000 IE") << C("Heparin 25 000 IE.");
        // What is shown is the page's own text, so it keeps the thin space U+2009 and is not
        // normalized. The next two rows check the same for U+202F and U+00A0.
        QTest::newRow("groups with a thin space")
            << C("Heparin 25\u2009000 IE.") << C("000 IE") << C("Heparin 25\u2009000 IE.");
        QTest::newRow("groups with a narrow no-break space")
            << C("Heparin 25\u202F000 IE.") << C("000 IE") << C("Heparin 25\u202F000 IE.");
        QTest::newRow("groups with a no-break space")
            << C("Heparin 25\u00A0000 IE.") << C("000 IE") << C("Heparin 25\u00A0000 IE.");
        // Cut at the unit's slash, the quote would read as 15 mg for a patient of any weight. The
        // next rows cut a daily dose, a rate, a clearance and a daily maximum in the same way.
        QTest::newRow("a per-kilogram dose as an absolute one")
            << C("Paracetamol 15 mg/kg alle 6 Stunden.") << C("Paracetamol 15 mg")
            << C("Paracetamol 15 mg/kg alle 6 Stunden.");
        QTest::newRow("a daily dose as a single one")
            << C("Amoxicillin 50 mg/kg/Tag in 3 Dosen.") << C("Amoxicillin 50 mg/kg")
            << C("Amoxicillin 50 mg/kg/Tag in 3 Dosen.");
        QTest::newRow("a rate without its time")
            << C("Noradrenalin 0,1 µg/kg/min i.v.") << C("0,1 µg/kg") << C("Noradrenalin 0,1 µg/kg/min i.v.");
        QTest::newRow("a clearance without its time")
            << C("Kreatinin-Clearance < 30 ml/min.") << C("< 30 ml") << C("Kreatinin-Clearance < 30 ml/min.");
        QTest::newRow("a daily maximum without its day")
            << C("maximal 4 g/Tag.") << C("maximal 4 g") << C("maximal 4 g/Tag.");
        QTest::newRow("the body surface left out")
            << C("eGFR 30 mL/min/1.73 m² altı.") << C("eGFR 30 mL/min") << C("eGFR 30 mL/min/1.73 m² altı.");
        QTest::newRow("a range cut after its first number")
            << C("Kinder: 10-15 mg/kg.") << C("Kinder: 10") << C("Kinder: 10-15 mg/kg.");
        // The hyphen before 15 has a digit on its left, so it is the dash of a range and not a
        // minus, and a quote may begin after it. "BE < -5" in the table of numbers and signs is
        // the other case.
        QTest::newRow("a range cut before its second number")
            << C("Kinder: 10-15 mg/kg.") << C("15 mg/kg") << C("Kinder: 10-15 mg/kg.");
        QTest::newRow("the end of a range") << C("Adults: 500–1000 mg PO.") << C("1000 mg PO") << C("Adults: 500–1000 mg PO.");
        QTest::newRow("a ratio of two doses cut")
            << C("Erwachsene: 875/125 mg p.o.") << C("125 mg p.o.") << C("Erwachsene: 875/125 mg p.o.");
        QTest::newRow("an exponent's factor left out")
            << C("Leukozyten 12 × 10³/µL.") << C("10³/µL") << C("Leukozyten 12 × 10³/µL.");
        QTest::newRow("a count's unit cut")
            << C("Leukozyten 12 × 10⁹/L.") << C("Leukozyten 12 × 10⁹") << C("Leukozyten 12 × 10⁹/L.");
        // Faithful quotes that end at a number or begin after one.
        QTest::newRow("a renal cap") << C("Bei eGFR 30–45 höchstens 1000 mg pro Tag.") << C("höchstens 1000 mg pro Tag")
                                     << C("Bei eGFR 30–45 höchstens 1000 mg pro Tag.");
        QTest::newRow("a renal cap in capitals")
            << C("Bei eGFR 30–45 höchstens 1000 mg pro Tag.") << C("HÖCHSTENS 1000 mg PRO TAG")
            << C("Bei eGFR 30–45 höchstens 1000 mg pro Tag.");
        // The quote ends at a bare number, and its score has subscript digits in the name. Neither
        // keeps it from being found, since it holds words as well.
        QTest::newRow("a score's threshold")
            << C("With CHA₂DS₂-VA ≥ 2 an oral anticoagulant is recommended.") << C("With CHA₂DS₂-VA ≥ 2")
            << C("With CHA₂DS₂-VA ≥ 2 an oral anticoagulant is recommended.");
        QTest::newRow("a score's threshold in capitals")
            << C("With CHA₂DS₂-VA ≥ 2 an oral anticoagulant is recommended.") << C("WITH CHA₂DS₂-VA ≥ 2 AN ORAL")
            << C("With CHA₂DS₂-VA ≥ 2 an oral anticoagulant is recommended.");
        QTest::newRow("a score before a colon")
            << C("CURB-65 ≥ 3: stationäre Aufnahme erwägen.") << C("CURB-65 ≥ 3")
            << C("CURB-65 ≥ 3: stationäre Aufnahme erwägen.");
        QTest::newRow("a target range in brackets")
            << C("INR target (2.0–3.0) for most indications.") << C("INR target (2.0–3.0")
            << C("INR target (2.0–3.0) for most indications.");
        QTest::newRow("a Turkish range before its word")
            << C("eGFR 30–45 arasında doz yarıya indirilir.") << C("EGFR 30–45")
            << C("eGFR 30–45 arasında doz yarıya indirilir.");
        // Where sentences end.
        QTest::newRow("a sentence, not the one before")
            << C("Günlük en fazla 4 g verilir. 50 kg altında IV 15 mg/kg.") << C("50 kg altında")
            << C("50 kg altında IV 15 mg/kg.");
        // The letter g before the stop is a unit after a number, so the stop ends the sentence
        // even though a digit follows. A short word such as "u." further down is treated the other
        // way.
        QTest::newRow("a unit after a number ends its sentence")
            << C("Günlük en fazla 4 g. 50 kg altında IV 15 mg/kg.") << C("50 kg altında")
            << C("50 kg altında IV 15 mg/kg.");
        QTest::newRow("a semicolon ends none")
            << C("alle 4–6 Stunden; höchstens 4 g pro Tag.") << C("höchstens 4 g")
            << C("alle 4–6 Stunden; höchstens 4 g pro Tag.");
        QTest::newRow("a comma, a semicolon and a colon end none")
            << C("Erwachsene: 500 mg p.o., alle 8 Stunden; Kinder: 10 mg/kg.") << C("p.o. alle 8")
            << C("Erwachsene: 500 mg p.o., alle 8 Stunden; Kinder: 10 mg/kg.");
        QTest::newRow("a list of numbers")
            << C("Dosis: 5, 10 oder 15 mg pro Tag.") << C("15 mg pro Tag") << C("Dosis: 5, 10 oder 15 mg pro Tag.");
        // "12." could be an ordinal, so its stop may not end the sentence. In doubt both sides are
        // shown, at the price here of a sentence that says nothing about the adult dose: text too
        // many is accepted, a lost condition is not.
        QTest::newRow("the sentence after a number, with the one that ends at the number")
            << C("Not for children under 12. Adults: 1 g every 6 hours.") << C("1 g every 6 hours")
            << C("Not for children under 12. Adults: 1 g every 6 hours.");
        // The stops of "12.", "Lj." and "insb." all lie between the start of the text and the
        // quoted words. The doubt is passed on from stop to stop until the whole text is shown.
        QTest::newRow("abbreviations of one list")
            << C("Erw. 500 mg alle 8 Stunden, ab dem 12. Lj. 1 g, insb. Ältere mit 250 mg beginnen.")
            << C("Ältere mit 250 mg") << C("Erw. 500 mg alle 8 Stunden, ab dem 12. Lj. 1 g, insb. Ältere mit 250 mg beginnen.");
        // Roman numerals with a stop are ordinals too. Cut after "III.", the shown text would
        // start at "Grades" and no longer say that the drug is contraindicated.
        QTest::newRow("a Roman grade")
            << C("Kontraindiziert bei AV-Block II. oder III. Grades, symptomatischer Bradykardie.")
            << C("Grades, symptomatischer Bradykardie")
            << C("Kontraindiziert bei AV-Block II. oder III. Grades, symptomatischer Bradykardie.");
        QTest::newRow("a list in brackets")
            << C("Enzyminduktoren (Carbamazepin, Rifampicin) steigern die Bildung.") << C("Rifampicin")
            << C("Enzyminduktoren (Carbamazepin, Rifampicin) steigern die Bildung.");
        QTest::newRow("an ordinal ends no sentence")
            << C("Ab dem 4. Lebensjahr 5 mg/kg.") << C("Lebensjahr 5 mg/kg") << C("Ab dem 4. Lebensjahr 5 mg/kg.");
        // The first item follows its lead-in directly in the page, so both are shown as one piece
        // with the line break and the bullet. The second item is not quoted and is left out.
        QTest::newRow("a list item with its lead-in")
            << C("Kontraindikationen:\n• schwere Leberinsuffizienz\n• Schwangerschaft") << C("Leberinsuffizienz")
            << C("Kontraindikationen:\n• schwere Leberinsuffizienz");
        // Another item lies between the lead-in and the quoted one, so the two are joined by the
        // gap mark and the dash is not shown. Without the lead-in the citation would be the bare
        // word "Schwangeren".
        QTest::newRow("a later list item with its lead-in")
            << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren\n- Schwangeren") << C("Schwangeren")
            << C("Nicht anwenden bei: … Schwangeren");
        // The lead-in is the sentence that ends in the colon, not the whole line: "Dosierung nach
        // Alter." stands before it and is left out.
        QTest::newRow("a first list item with its lead-in")
            << C("Dosierung nach Alter. Nicht anwenden bei:\n- Kindern unter 12 Jahren\n- Schwangeren")
            << C("Kindern unter 12") << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren");
        QTest::newRow("a bullet list in a line with its lead-in")
            << C("Nicht anwenden bei: • Kindern unter 12 Jahren • Schwangeren") << C("Schwangeren")
            << C("Nicht anwenden bei: … Schwangeren");
        // The item ends with a full stop, so the line after it starts a new sentence outside the
        // list. Showing the lead-in here would make the adult dose look forbidden.
        QTest::newRow("the line after a list")
            << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren.\nErwachsene: 500 mg.") << C("500 mg")
            << C("Erwachsene: 500 mg.");
        QTest::newRow("a line after an item without punctuation may be the item's")
            << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren\nErwachsene: 500 mg.") << C("500 mg")
            << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren\nErwachsene: 500 mg.");
        // "Dosis" has neither a stop nor a colon, yet the dash on the next line makes it a
        // lead-in. The row "de a lead-in without its colon" shows the case of a second item: the
        // item between is then shown too, with no gap mark.
        QTest::newRow("a line without punctuation before a dash leads its list in")
            << C("Dosis\n- 500 mg alle 6 Stunden\n- max. 4 g") << C("alle 6 Stunden")
            << C("Dosis\n- 500 mg alle 6 Stunden");
        // Where a full stop may belong to an ordinal or an abbreviation, the sentences on both sides
        // (the split ends one there; the citation takes in both).
        QTest::newRow("de after a bare ordinal")
            << C("Nicht ab 28. Schwangerschaftswoche anwenden.") << C("Schwangerschaftswoche anwenden")
            << C("Nicht ab 28. Schwangerschaftswoche anwenden.");
        // The quote ends before the doubtful stop instead of beginning after it. The rule works in
        // both directions, so the result is the same as in the row before.
        QTest::newRow("de before a bare ordinal's full stop")
            << C("Nicht ab 28. Schwangerschaftswoche anwenden.") << C("Nicht ab 28")
            << C("Nicht ab 28. Schwangerschaftswoche anwenden.");
        QTest::newRow("de after an age") << C("Nicht vor 12. Lebensjahr geben.") << C("Lebensjahr geben")
                                         << C("Nicht vor 12. Lebensjahr geben.");
        QTest::newRow("de after u.") << C("Nicht bei Kindern u. Jugendlichen anwenden.") << C("Jugendlichen anwenden")
                                     << C("Nicht bei Kindern u. Jugendlichen anwenden.");
        QTest::newRow("de after od.") << C("Nicht mit Alkohol od. Sedativa einnehmen.") << C("Sedativa einnehmen")
                                      << C("Nicht mit Alkohol od. Sedativa einnehmen.");
        // At the stop of "bes." a bracket is still open. Ending the sentence there would show
        // "Säuglingen) geben.", the reverse of what the page says.
        QTest::newRow("de a bracket left open after bes.")
            << C("Nicht bei Kindern (bes. Säuglingen) geben.") << C("Säuglingen) geben")
            << C("Nicht bei Kindern (bes. Säuglingen) geben.");
        QTest::newRow("de after a word cut short")
            << C("Nicht bei Niereninsuff. Stadium 4 anwenden.") << C("Stadium 4 anwenden")
            << C("Nicht bei Niereninsuff. Stadium 4 anwenden.");
        // Two doubtful stops, after "Schwangersch" and after "1", lie between the negation and the
        // quoted words. Both have to be passed to reach "Nicht".
        QTest::newRow("de after Schwangersch. and a bracket")
            << C("Nicht in der Schwangersch. (1. Trimenon) anwenden.") << C("Trimenon) anwenden")
            << C("Nicht in der Schwangersch. (1. Trimenon) anwenden.");
        QTest::newRow("de after Kontraind.") << C("Kontraind. Schwangerschaft und Stillzeit.")
                                             << C("Schwangerschaft und Stillzeit")
                                             << C("Kontraind. Schwangerschaft und Stillzeit.");
        QTest::newRow("tr a bracket left open after a word cut short")
            << C("Çocuklarda (özl. 12 yaş altı) kullanılmaz.") << C("12 yaş altı) kullanılmaz")
            << C("Çocuklarda (özl. 12 yaş altı) kullanılmaz.");
        // The quote starts some words after the doubtful stop, in the part that begins with the
        // bracket. The doubt is about the start of that part, so "Ağır böbrek yetm." is shown as
        // well.
        QTest::newRow("tr after a word cut short")
            << C("Ağır böbrek yetm. (KrKl < 30 mL/dk) durumunda kullanılmamalıdır.") << C("durumunda kullanılmamalıdır")
            << C("Ağır böbrek yetm. (KrKl < 30 mL/dk) durumunda kullanılmamalıdır.");
        QTest::newRow("en after a word cut short")
            << C("Do not use in renal insuff. Stage 4 or 5.") << C("Stage 4 or 5")
            << C("Do not use in renal insuff. Stage 4 or 5.");
        QTest::newRow("en a bracket left open")
            << C("Do not give to children (in partic. Infants) or the elderly.") << C("Infants) or the elderly")
            << C("Do not give to children (in partic. Infants) or the elderly.");
        // A line that ends without sentence punctuation or a colon goes on in the next.
        QTest::newRow("de a line break after a comma")
            << C("Nicht zusammen mit MAO-Hemmern,\nLinezolid oder Triptanen einnehmen.")
            << C("Linezolid oder Triptanen einnehmen")
            << C("Nicht zusammen mit MAO-Hemmern,\nLinezolid oder Triptanen einnehmen.");
        // Shown alone, "kontraindiziert." would hold for every patient. The first line has no stop
        // or colon at its end, so it belongs to the sentence, and the line break is kept in the
        // shown text.
        QTest::newRow("de a line break inside a condition")
            << C("Bei eGFR unter 30 ml/min\nkontraindiziert.") << C("kontraindiziert")
            << C("Bei eGFR unter 30 ml/min\nkontraindiziert.");
        // "12. Lebensjahr" at the start of a line looks like an item of a numbered list. Taken for
        // one, it would be cut off from "Nicht vor dem", which carries the negation.
        QTest::newRow("de a line break before an ordinal's line")
            << C("Nicht vor dem\n12. Lebensjahr geben.") << C("Lebensjahr geben")
            << C("Nicht vor dem\n12. Lebensjahr geben.");
        QTest::newRow("tr a line break after a comma")
            << C("MAO inhibitörleri,\nlinezolid veya triptanlarla birlikte kullanılmamalıdır.")
            << C("linezolid veya triptanlarla")
            << C("MAO inhibitörleri,\nlinezolid veya triptanlarla birlikte kullanılmamalıdır.");
        QTest::newRow("tr a line break inside a condition")
            << C("eGFR 30 mL/dk altında\nkontrendikedir.") << C("kontrendikedir")
            << C("eGFR 30 mL/dk altında\nkontrendikedir.");
        QTest::newRow("en a line break after a comma")
            << C("Do not combine with MAO inhibitors,\nlinezolid or triptans.") << C("linezolid or triptans")
            << C("Do not combine with MAO inhibitors,\nlinezolid or triptans.");
        QTest::newRow("en a line break inside a condition")
            << C("With eGFR below 30 mL/min\ncontraindicated.") << C("contraindicated")
            << C("With eGFR below 30 mL/min\ncontraindicated.");
        QTest::newRow("en a line break, as the retriever reads it")
            << C("Start low\nin cirrhosis.") << C("in cirrhosis") << C("Start low\nin cirrhosis.");
        // Lists under a lead-in: unmarked items (which cannot be told from a wrapped one) whole,
        // marked ones with the lead-in, a wrapped item whole.
        QTest::newRow("de unmarked items")
            << C("Nicht anwenden bei:\nKindern unter 12 Jahren\nSchwangeren") << C("Schwangeren")
            << C("Nicht anwenden bei:\nKindern unter 12 Jahren\nSchwangeren");
        // "2." is a list mark here and is not shown, nor is its stop taken for that of an ordinal.
        // The first item is passed over with the gap mark.
        QTest::newRow("de numbered items")
            << C("Nicht anwenden bei:\n1. Kindern unter 12 Jahren\n2. Schwangeren") << C("Schwangeren")
            << C("Nicht anwenden bei: … Schwangeren");
        QTest::newRow("de lettered items")
            << C("Nicht anwenden bei:\na) Kindern unter 12 Jahren\nb) Schwangeren") << C("Schwangeren")
            << C("Nicht anwenden bei: … Schwangeren");
        // The quote is in the item's second line. The item is shown from its dash on, with its
        // lead-in, and ends before the next dash.
        QTest::newRow("de an item wrapped onto a second line")
            << C("Nicht anwenden bei:\n- Kindern unter\n12 Jahren\n- Schwangeren") << C("12 Jahren")
            << C("Nicht anwenden bei:\n- Kindern unter\n12 Jahren");
        // The wrapped line begins with "12.", a mark of another kind than the list's dashes. It
        // can be a new item or the rest of the old one, and in that doubt the whole list is shown.
        QTest::newRow("de an item wrapped before a number, another kind of mark")
            << C("Nicht anwenden bei:\n- Kindern unter\n12. Lebensjahr\n- Schwangeren") << C("Lebensjahr")
            << C("Nicht anwenden bei:\n- Kindern unter\n12. Lebensjahr\n- Schwangeren");
        QTest::newRow("de a lead-in without its colon")
            << C("Nicht anwenden bei\n- Kindern unter 12 Jahren\n- Schwangeren") << C("Schwangeren")
            << C("Nicht anwenden bei\n- Kindern unter 12 Jahren\n- Schwangeren");
        // One lead-in stands under another. Both are shown, since "Absolut:" alone would not say
        // what is absolute, and the gap mark replaces the item before the quoted one.
        QTest::newRow("de a lead-in in a list")
            << C("Nicht anwenden bei:\nAbsolut:\n- Schwangerschaft\n- Stillzeit") << C("Stillzeit")
            << C("Nicht anwenden bei:\nAbsolut: … Stillzeit");
        QTest::newRow("tr unmarked items") << C("Şu durumlarda kullanılmaz:\nGebelik\nEmzirme") << C("Emzirme")
                                           << C("Şu durumlarda kullanılmaz:\nGebelik\nEmzirme");
        QTest::newRow("tr numbered items") << C("Şu durumlarda kullanılmaz:\n1. Gebelik\n2. Emzirme") << C("Emzirme")
                                           << C("Şu durumlarda kullanılmaz: … Emzirme");
        QTest::newRow("tr lettered items") << C("Şu durumlarda kullanılmaz:\na) Gebelik\nb) Emzirme") << C("Emzirme")
                                           << C("Şu durumlarda kullanılmaz: … Emzirme");
        QTest::newRow("tr an item wrapped onto a second line")
            << C("Şu durumlarda kullanılmaz:\n- 12 yaş altı\nçocuklar\n- Gebelik") << C("çocuklar")
            << C("Şu durumlarda kullanılmaz:\n- 12 yaş altı\nçocuklar");
        QTest::newRow("en unmarked items") << C("Do not use in:\nChildren under 12\nPregnancy") << C("Pregnancy")
                                           << C("Do not use in:\nChildren under 12\nPregnancy");
        QTest::newRow("en numbered items") << C("Do not use in:\n1. Children under 12\n2. Pregnancy") << C("Pregnancy")
                                           << C("Do not use in: … Pregnancy");
        QTest::newRow("en lettered items") << C("Do not use in:\na) Children under 12\nb) Pregnancy") << C("Pregnancy")
                                           << C("Do not use in: … Pregnancy");
        QTest::newRow("en an item wrapped onto a second line")
            << C("Do not use in:\n- children under\n12 years\n- pregnancy") << C("12 years")
            << C("Do not use in:\n- children under\n12 years");
    }
    void verifiedQuotesShowWholeSentences()
    {
        QFETCH(QString, page);
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        const QList<AiCitation> citations = citationsOf({page}, quote);
        QCOMPARE(citations.size(), 1);
        // The citation no longer holds the model's text but the page's. The strings are compared
        // as they are, so line breaks and special blanks have to be the page's too.
        QCOMPARE(citations.first().quote, shown);
        QVERIFY(citations.first().verified);
    }

    // A quote that stands in several sentences of its source, in one passage or several, shows each
    // of them in page order: neighbours as the page's text, others joined by the gap mark. One that
    // begins in more than three sentences points at no one place, and is not verified; one place
    // that runs over four sentences is.
    void quotesInSeveralSentences_data()
    {
        // Each string becomes a dosing section of the same drug, in the order given, so a row can
        // place the quote in more than one section.
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown"); // empty: not verified
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        QTest::newRow("two sentences apart")
            << QStringList{C("Kinder: 500 mg alle 8 Stunden. Nach dem Essen einnehmen. Höchstens 500 mg bei Leberschaden.")}
            << C("500 mg") << C("Kinder: 500 mg alle 8 Stunden. … Höchstens 500 mg bei Leberschaden.");
        QTest::newRow("two neighbouring sentences")
            << QStringList{C("Kinder: 500 mg alle 8 Stunden. Höchstens 500 mg bei Leberschaden. Nach dem Essen.")}
            << C("500 mg") << C("Kinder: 500 mg alle 8 Stunden. Höchstens 500 mg bei Leberschaden.");
        // Both matches fall in the same sentence, which is shown once.
        QTest::newRow("two places in one sentence")
            << QStringList{C("Morgens 500 mg, abends 500 mg Paracetamol. Nach dem Essen.")} << C("500 mg")
            << C("Morgens 500 mg, abends 500 mg Paracetamol.");
        // Three sentences, the most that still count. The gap mark in the first text is the page's
        // own break between passages; the one before "Nicht über" is put in where the next section
        // begins. Both look alike in the result.
        QTest::newRow("two passages and two sections, in page order")
            << QStringList{C("Alle 8 Stunden 500 mg. … Höchstens 500 mg bei Leberschaden."),
                           C("Nicht über 500 mg steigern.")}
            << C("500 mg")
            << C("Alle 8 Stunden 500 mg. … Höchstens 500 mg bei Leberschaden. … Nicht über 500 mg steigern.");
        // The two items are neighbours under one lead-in, so they are shown as one piece of the
        // page. "Stillenden" has no match and is left out.
        QTest::newRow("two list items with their lead-in once")
            << QStringList{C("Nicht anwenden bei:\n- Kindern unter 12 Jahren\n- Schwangeren unter 12 Wochen\n- Stillenden")}
            << C("unter 12") << C("Nicht anwenden bei:\n- Kindern unter 12 Jahren\n- Schwangeren unter 12 Wochen");
        // The fourth match stands in another section, so the limit counts over the whole source
        // and not for each section.
        QTest::newRow("four sentences")
            << QStringList{C("Kinder: 500 mg. Erwachsene: 500 mg. Ältere: 500 mg."), C("Höchstens 500 mg.")}
            << C("500 mg") << QString();
        // The quote begins in the first sentence and ends in the fourth. The limit is on the
        // places where a quote begins, not on the sentences it covers. The last of them is
        // completed to "täglich.", and "Sonst nichts." is left out.
        QTest::newRow("one place over four sentences")
            << QStringList{C("Kinder: 5 mg. Erwachsene: 10 mg. Ältere: 5 mg. Höchstens 10 mg täglich. Sonst nichts.")}
            << C("Kinder: 5 mg. Erwachsene: 10 mg. Ältere: 5 mg. Höchstens 10 mg")
            << C("Kinder: 5 mg. Erwachsene: 10 mg. Ältere: 5 mg. Höchstens 10 mg täglich.");
    }
    void quotesInSeveralSentences()
    {
        QFETCH(QStringList, sections);
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        const QList<AiCitation> citations = citationsOf(sections, quote);
        QCOMPARE(citations.size(), 1);
        QCOMPARE(citations.first().verified, !shown.isEmpty());
        // A row with an empty shown text expects the model's quote back unchanged; the others
        // expect the page's text in its place.
        QCOMPARE(citations.first().quote, shown.isEmpty() ? quote : shown);
    }

    // A quote not found stays as the model gave it; two quotes of the same sentences give one
    // citation.
    void quotesNotFoundStayAsGiven()
    {
        // A semicolon ends no sentence, so this text is one sentence, and quotes of the adult's
        // dose and of the child's lead to the same shown text.
        const AiSource drug{
            QStringLiteral("d"),
            AiSourceType::drug,
            QStringLiteral("D"),
            {AiSourceSection{QStringLiteral("dosing"),
                             QString::fromUtf8("Erwachsene: 3 x 1 Tablette täglich; Kinder: ½ Tablette.")}}};
        QList<Json> raw;
        // The first quote changes a number and is not found. The other three are found, and each
        // is replaced by the same whole sentence, so one citation is left of them. Duplicates
        // therefore have to be compared after the replacement, since the three differ as sent.
        for (const char *quote : {"3 x 2 Tablette täglich", "1 Tablette", "3 x 1 Tablette", "  ½ Tablette "})
            raw << Json{{"type", "drug"}, {"id", "d"}, {"quote", quote}};
        QStringList got;
        for (const AiCitation &c : AiCitationVerifier().verify(raw, {drug}))
            got << c.quote + (c.verified ? QStringLiteral(" =yes") : QStringLiteral(" =no"));
        QCOMPARE(got, (QStringList{QString::fromUtf8("3 x 2 Tablette täglich =no"),
                                   QString::fromUtf8("Erwachsene: 3 x 1 Tablette täglich; Kinder: ½ Tablette. =yes")}));
    }

    // What the retriever sends and the verifier reads agree on the passages: a model that copies
    // the sent text across a gap is not verified, one that copies a passage is. The question names
    // no drug (a drug it names sends its dosing whole), so the dosing goes in passages.
    void quotesOfTheSentTextAcrossAGapAreNotVerified()
    {
        // The dosing has three sentences. The question takes its words from the first and the last
        // of them, so that the text sent has a gap, which a check below confirms.
        const ContentCatalog catalog = aiCatalog(
            {.drugs = {aiDrug("para", "Parasetamol", {}, {},
                              QString::fromUtf8("Erişkin: 500–1000 mg p.o. veya i.v., 4–6 saatte bir; günlük en fazla "
                                                "4 g. 50 kg altında i.v. 15 mg/kg. Karaciğer hastalığında günlük en "
                                                "fazla 2 g."))}});
        const QList<AiSource> sources =
            AiChatService().sourcesFor(QSet<AiSourceType>{AiSourceType::drug}, *AiSourceIndex::build(catalog, kTr),
                                       {user(QStringLiteral("erişkin karaciğer hastalığında"))});
        QCOMPARE(sources.size(), 1);
        const QString dosing = sources.first().sections.first().text;
        // indexOf() gives -1 when there is no mark. The check after this line has to come before
        // the slices, which would otherwise be cut at a wrong place; it prints the dosing when it
        // fails.
        const qsizetype gap = dosing.indexOf(AiSourceSection::kGapMark);
        QVERIFY2(gap > 0, qPrintable(dosing));
        // Thirty characters, beginning twelve before the mark, take in the end of one passage, the
        // mark and some text after it.
        const QString acrossTheGap = dosing.mid(gap - 12, 30);
        const QString beforeTheGap = dosing.left(gap);
        const QString afterTheGap = dosing.mid(gap + AiSourceSection::kGapMark.size());
        QList<Json> raw;
        for (const QString &quote : {acrossTheGap, beforeTheGap, afterTheGap})
            raw << Json{{"type", "drug"}, {"id", "para"}, {"quote", quote.toStdString()}};
        QStringList got;
        for (const AiCitation &c : AiCitationVerifier().verify(raw, sources))
            got << c.quote + (c.verified ? QStringLiteral(" =yes") : QStringLiteral(" =no"));
        // The slice across the gap is cut at arbitrary characters and may begin or end with a
        // blank, which the verifier trims, so the expected text is trimmed as well. The other two
        // are whole sentences of the page and come back exactly as they were sent.
        QCOMPARE(got, (QStringList{acrossTheGap.trimmed() + " =no", beforeTheGap + " =yes", afterTheGap + " =yes"}));
    }

    void atMostTwelveCitations()
    {
        // The fifteen quotes differ by their number, so none is dropped as a duplicate. None of
        // them stands in the page "EKG" either, so unverified citations count towards the limit of
        // twelve.
        QList<Json> raw;
        for (int i = 0; i < 15; ++i)
            raw << Json{{"type", "flowchart"}, {"id", "f1"}, {"quote", "EKG " + std::to_string(i)}};
        QCOMPARE(AiCitationVerifier().verify(raw, {source(AiSourceType::flowchart, "f1", "EKG")}).size(), 12);
    }

    void searchText()
    {
        // A blank question and an answer leave nothing to search for. The two checks below show
        // the rest: the texts are trimmed and joined with one blank, and a turn that has both text
        // and a snapshot adds both, "kilo" being followed by the title and the id.
        QCOMPARE(AiChatService::searchText({user("  "), assistant("x")}), QString());
        // Only the newest three user turns, oldest first.
        QCOMPARE(AiChatService::searchText({user("bir"), user("iki"), assistant("yanıt"), user("üç"), user(" dört ")}),
                 QStringLiteral("iki üç dört"));
        // A snapshot without text gives its title and calculator id.
        QCOMPARE(AiChatService::searchText({user("kilo", AiChatContext(snapshot())), user("", AiChatContext(snapshot()))}),
                 QStringLiteral("kilo Vücut kitle indeksi bmi Vücut kitle indeksi bmi"));
    }

    void noSourcesNoToolsNoContextMakesNoCall()
    {
        // With a blank question and no sources, tools or context there is nothing to answer from.
        // The call still finishes with a turn: an assistant message marked out of scope, with an
        // empty text.
        const AiChatTurn turn = awaitResult(AiChatService().ask({user("   ")}, kTr, {}, loopbackTransport(m_server)));
        QVERIFY(turn.message.outOfScope);
        QCOMPARE(turn.message.role, AiChatRole::assistant);
        QVERIFY(turn.message.text.isEmpty());
        // A model could have given the same answer. The empty list of requests shows that it was
        // made without one.
        QVERIFY(m_server.requests().isEmpty());
    }

    void contextMakesTheCallWithoutSources()
    {
        // The reply must be in the server's queue before ask sends its request. The question is
        // blank and there are no sources, as in the test above; the snapshot makes the difference.
        m_server.enqueue(modelReply(R"({"kind":"answer","reply":"BMI 24 is normal.","outOfScope":false,"citations":[]})"));
        const AiChatTurn turn =
            awaitResult(AiChatService().ask({user("", AiChatContext(snapshot()))}, kTr, {}, loopbackTransport(m_server)));
        QCOMPARE(turn.message.text, QStringLiteral("BMI 24 is normal."));
        QCOMPARE(m_server.requests().size(), 1);
    }

    void askVerifiesCitationsAgainstTheSourcesSent()
    {
        const QList<AiSource> sources = {source(AiSourceType::flowchart, "f1", "Troponin bakılır.")};
        m_server.enqueue(modelReply(citedAnswer("Troponin.", "flowchart", "f1", "troponin BAKILIR")));
        const AiChatTurn turn = awaitResult(AiChatService().ask({user("troponin")}, kTr, sources, loopbackTransport(m_server)));
        QCOMPARE(outcomes(turn.message.citations), QStringList{"f1=yes"});
        QCOMPARE(turn.sources, sources);
        QVERIFY(!turn.proposal);
    }

    void proposals_data()
    {
        QTest::addColumn<QByteArray>("proposal");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("fits") << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":70,"sex":"male"}})") << true;
        // Values that are there are judged, values that are missing are not, so empty inputs pass.
        QTest::newRow("required field left out") << QByteArray(R"({"calculatorId":"bmi","inputs":{}})") << true;
        QTest::newRow("2.0 equals the option 2") << QByteArray(R"({"calculatorId":"bmi","inputs":{"sex":2.0}})") << true;
        // The calculator itself has to be among those offered. The rows after this one keep bmi
        // and break one input each: a field it does not have, a value out of range and a value
        // that is no option.
        QTest::newRow("calculator not offered") << QByteArray(R"({"calculatorId":"bsa","inputs":{}})") << false;
        QTest::newRow("input that is no field") << QByteArray(R"({"calculatorId":"bmi","inputs":{"height":170}})") << false;
        QTest::newRow("above the maximum") << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":501}})") << false;
        QTest::newRow("none of the options") << QByteArray(R"({"calculatorId":"bmi","inputs":{"sex":"other"}})") << false;
    }
    void proposals()
    {
        QFETCH(QByteArray, proposal);
        QFETCH(bool, accepted);
        m_server.enqueue(modelReply(proposalReply(proposal)));
        QFuture<AiChatTurn> turn = AiChatService().ask({user("bmi hesapla")}, kTr, {}, loopbackTransport(m_server), {bmiTool()});
        // A refused proposal comes out of awaitResult() as an AiChatException, not as a turn. Both
        // branches check accepted, so a row fails if the call returns where it should throw and
        // also if it throws where it should return.
        try {
            const AiChatTurn result = awaitResult(turn);
            QVERIFY(accepted);
            QCOMPARE(result.proposal->calculatorId, QStringLiteral("bmi"));
        } catch (const AiChatException &e) {
            QVERIFY(!accepted);
            QCOMPARE(e.code(), QString::fromLatin1(AiChatException::invalidCalculationProposal));
        }
    }

    void expansion_data()
    {
        // The question, what the server will answer, and then what has to come of it: the ids
        // sent, the terms reported and the number of requests. The catalog searched stands in the
        // test below.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<AiProviderReply>>("replies");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<int>("requests");
        // The term is the title of the flowchart mi, so a search for it is strong. "dispne"
        // further down stands in none of the three flowcharts and stays weak.
        const QByteArray mi = R"({"terms":["miyokard infarktüsü"]})";
        // The question is the title of a flowchart. Nothing is enqueued, since a strong first
        // search must not ask the model.
        QTest::newRow("strong first search asks nothing")
            << "pnömoni" << QList<AiProviderReply>{} << QStringList{"pn"} << QStringList() << 0;
        QTest::newRow("nothing found, the expansion's sources and terms")
            << "kalp krizi" << QList<AiProviderReply>{modelReply(mi)} << QStringList{"mi"}
            << QStringList{"miyokard infarktüsü"} << 1;
        // The request is made, but its term does no better. The first sources stay and the term is
        // not reported, so a term without effect does not show up in the result.
        QTest::newRow("weak first, weak second: first sources, no terms")
            << "troponin ekg" << QList<AiProviderReply>{modelReply(R"({"terms":["dispne"]})")} << QStringList{"acs"}
            << QStringList() << 1;
        // The second search replaces the list: mi leads it, and is not just added after acs.
        QTest::newRow("weak first, strong second: replaced")
            << "troponin ekg" << QList<AiProviderReply>{modelReply(mi)} << QStringList{"mi", "acs"}
            << QStringList{"miyokard infarktüsü"} << 1;
        // An error of the provider does not reach the caller as an exception; the search ends with
        // what it had found by itself.
        QTest::newRow("failed expansion keeps the first sources")
            << "troponin ekg" << QList<AiProviderReply>{AiProviderReply::json(500, "{}")} << QStringList{"acs"}
            << QStringList() << 1;
    }
    void expansion()
    {
        QFETCH(QString, question);
        QFETCH(QList<AiProviderReply>, replies);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, terms);
        QFETCH(int, requests);
        for (const AiProviderReply &reply : replies)
            m_server.enqueue(reply);
        const ContentCatalog catalog = aiCatalog(
            {.flowcharts = {aiFlowchart("acs", "Akut koroner sendrom", "Seri troponinler bakılır. EKG çekilir."),
                            aiFlowchart("mi", "Miyokard infarktüsü", "Troponin yükselir."),
                            aiFlowchart("pn", "Pnömoni", "Akciğer grafisi çekilir.")}});
        // Limits the search to flowcharts. The tests on the sample content pass {} instead and get
        // drugs and calculators as well.
        const AiSourceTypes flowcharts = QSet<AiSourceType>{AiSourceType::flowchart};
        const AiExpandedSources found = awaitResult(AiChatService().sourcesForExpanded(
            flowcharts, AiSourceIndex::build(catalog, kTr), {user(question)}, kTr, loopbackTransport(m_server)));
        QStringList ids;
        for (const AiSource &s : found.sources)
            ids << s.id;
        QCOMPARE(ids, sources);
        QCOMPARE(found.terms, terms);
        // The count is 0 or 1 in all rows: even a search that stays weak asks for an expansion
        // only once.
        QCOMPARE(m_server.requests().size(), requests);
    }

    // Defined below the class. Qt Test finds a test by its declaration among the private slots and
    // its table by the suffix _data, so a new test of this kind needs both names here.
    void newestQuestionSendsItsSubjectFirst_data();
    void newestQuestionSendsItsSubjectFirst();
    void aWordThatBeginsLikeABrandNamesNoDrug_data();
    void aWordThatBeginsLikeABrandNamesNoDrug();
    void treatmentQuestionsSendTheFlowchartWhole_data();
    void treatmentQuestionsSendTheFlowchartWhole();
    void aQuestionSendsWhatItAsksForFirst_data();
    void aQuestionSendsWhatItAsksForFirst();
};

// The search over several turns, on the sample content in three languages: what the newest
// question asks about goes first, a drug it names with its contraindications whole, whatever the
// turns before it ask about; those turns only add sources after it. A follow-up that has no subject
// of its own ("and the dose?") keeps the subject of the question before it, its drugs first.
void TestAiChatService::newestQuestionSendsItsSubjectFirst_data()
{
    // Sets the language of the index and of the expanding search, which need not be that of the
    // question: two rows below ask an English follow-up in a Turkish and in a German chat.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("questions"); // the user's, oldest first
    QTest::addColumn<QStringList>("first");     // the sources sent first, in any order
    QTest::addColumn<QStringList>("sent");      // "id.section" of sections that must be sent
    QTest::addColumn<QStringList>("after");     // sources that the earlier turns find, sent after them
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    // Gives the text of example question n in the language asked for, from the translation keys
    // ai.example1 to ai.example3. The rows use these texts directly, so a change to them changes
    // what is tested here.
    const auto tile = [](int n, const char *lang) {
        return t(QStringLiteral("ai.example%1").arg(n), QString::fromLatin1(lang));
    };
    const auto tiles = [&tile](const char *lang) { return QStringList{tile(1, lang), tile(2, lang), tile(3, lang)}; };
    // The ids do not change with the language: a question about warfarin in English or German
    // still has to send drug:varfarin.
    const QStringList warfarin = {QStringLiteral("drug:varfarin")};
    const QStringList hyperkalaemia = {QStringLiteral("calculator:hyperkalemia")};
    const QStringList both = {QStringLiteral("drug:varfarin"), QStringLiteral("drug:ibuprofen")};
    // Four questions, of which the last three are searched, so the first example no longer counts.
    // Warfarin has to lead, with hyperkalaemia somewhere after it.
    QTest::newRow("tr warfarin after CHA2DS2-VA, metformin and hyperkalaemia")
        << "tr" << tiles("tr") + QStringList{C("Varfarin etkileşimleri")} << warfarin
        << QStringList{"varfarin.interactions"} << hyperkalaemia;
    QTest::newRow("en warfarin after CHA2DS2-VA, metformin and hyperkalaemia")
        << "en" << tiles("en") + QStringList{C("Warfarin interactions")} << warfarin
        << QStringList{"varfarin.interactions"} << QStringList{"drug:metformin", "calculator:hyperkalemia"};
    QTest::newRow("de warfarin after CHA2DS2-VA, metformin and hyperkalaemia")
        << "de" << tiles("de") + QStringList{C("Wechselwirkungen von Warfarin")} << warfarin
        << QStringList{"varfarin.interactions"} << QStringList{"drug:metformin", "calculator:hyperkalemia"};
    // The newest question's own matches (HAS-BLED by its keyword warfarin, an ibuprofen product)
    // take the room that the two drugs leave before the flowchart of the turn before.
    QTest::newRow("en ibuprofen with warfarin after pulmonary embolism")
        << "en" << QStringList{C("How is a pulmonary embolism worked up and treated?"),
                               C("Can I give ibuprofen with warfarin?")}
        << both << QStringList{"ibuprofen.interactions"} << QStringList();
    // The drug of the two earlier questions has to give way although it was asked about twice:
    // ibuprofen leads, and warfarin is still sent but after it.
    QTest::newRow("tr ibuprofen dose after two warfarin questions")
        << "tr" << QStringList{C("Varfarin başlangıç dozu nedir?"), C("Varfarin kullanan hastada hedef INR nedir?"),
                               C("İbuprofen dozu")}
        << QStringList{"drug:ibuprofen"} << QStringList{"ibuprofen.dosing"} << QStringList{"drug:varfarin"};
    QTest::newRow("tr a follow-up without a drug")
        << "tr" << QStringList{C("Varfarin etkileşimleri"), C("Kontrendikasyonları nelerdir?")} << warfarin
        << QStringList{"varfarin.interactions"} << QStringList();
    // The follow-up's own topic, the side effects, is added to the interactions asked for before;
    // the section of the first question must not be lost.
    QTest::newRow("en a follow-up without a drug")
        << "en" << QStringList{C("What are the interactions of warfarin?"), C("And its side effects?")} << warfarin
        << QStringList{"varfarin.interactions", "varfarin.sideEffects"} << QStringList();
    QTest::newRow("de a follow-up without a drug")
        << "de" << QStringList{C("Welche Wechselwirkungen hat Warfarin?"), C("Und die Dosierung?")} << warfarin
        << QStringList{"varfarin.interactions", "varfarin.dosing"} << QStringList();
    // A new chat: the hyperkalaemia example, warfarin's interactions, then a follow-up; the
    // hyperkalaemia calculators of the first question come after warfarin.
    const QStringList walkFollowUps[] = {{"tr", C("Varfarin etkileşimleri"), C("Peki dozu?")},
                                         {"en", C("warfarin interactions"), C("and the dose?")},
                                         {"de", C("Wechselwirkungen von Warfarin"), C("Und die Dosis?")},
                                         {"tr", C("Varfarin etkileşimleri"), C("and the dose in renal failure?")},
                                         {"en", C("warfarin interactions"), C("and the dose in renal failure?")},
                                         {"de", C("Wechselwirkungen von Warfarin"), C("and the dose in renal failure?")},
                                         {"en", C("warfarin interactions"), C("and in renal failure?")}};
    // Each entry is the language, the warfarin question and the follow-up. With the hyperkalaemia
    // example in front they make three questions, just as many as are searched.
    for (const QStringList &walk : walkFollowUps) {
        const QByteArray lang = walk[0].toLatin1();
        QTest::addRow("%s walk: hyperkalaemia, warfarin, \"%s\"", lang.constData(), qPrintable(walk[2]))
            << walk[0] << QStringList{tile(3, lang), walk[1], walk[2]} << warfarin
            << QStringList{"varfarin.dosing"} << hyperkalaemia;
    }
    // A follow-up of a follow-up keeps the subject of the last question that has one.
    QTest::newRow("en two follow-ups after warfarin")
        << "en" << QStringList{C("warfarin interactions"), C("and the dose?"), C("and in renal failure?")} << warfarin
        << QStringList{"varfarin.dosing"} << QStringList();
    // The same follow-up in a running chat after the three examples: only the last three user
    // turns are searched.
    QTest::newRow("en after the three examples, warfarin, \"and the dose in renal failure?\"")
        << "en" << tiles("en") + QStringList{C("warfarin interactions"), C("and the dose in renal failure?")}
        << warfarin << QStringList{"varfarin.dosing"} << hyperkalaemia;
    // A new subject after a drug: the hyperkalaemia example after the other two sends its own
    // source first, the examples before it only fill what is left.
    for (const char *lang : {"tr", "en", "de"})
        QTest::addRow("%s the three examples in a running chat", lang)
            << QString::fromLatin1(lang) << tiles(lang) << hyperkalaemia << QStringList() << QStringList();
    // A follow-up to a question that names two drugs keeps both.
    QTest::newRow("tr a follow-up after two drugs")
        << "tr" << QStringList{C("Varfarin ile ibuprofen birlikte verilir mi?"), C("Peki dozu?")} << both
        << QStringList{"varfarin.dosing", "ibuprofen.dosing"} << QStringList();
    // The question names ibuprofen before warfarin. The order within first does not count, because
    // the test sorts both lists.
    QTest::newRow("en a follow-up after two drugs")
        << "en" << QStringList{C("Can I give ibuprofen with warfarin?"), C("And the dose?")} << both
        << QStringList{"varfarin.dosing", "ibuprofen.dosing"} << QStringList();
    QTest::newRow("de a follow-up after two drugs")
        << "de" << QStringList{C("Darf ich Ibuprofen mit Warfarin geben?"), C("Und die Dosis?")} << both
        << QStringList{"varfarin.dosing", "ibuprofen.dosing"} << QStringList();
}

void TestAiChatService::newestQuestionSendsItsSubjectFirst()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, first);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, after);
    const QList<AiChatMessage> messages = chatOf(questions);
    const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(contentFixtureCatalog(), lang);
    // The empty set puts no limit on the types of source; the expected ids mix drugs and
    // calculators.
    const QList<AiSource> sources = AiChatService().sourcesFor({}, *index, messages);
    // The chat's own search, which may ask for an expansion, finds the same.
    QCOMPARE(awaitResult(AiChatService().sourcesForExpanded({}, index, messages, lang, loopbackTransport(m_server)))
                 .sources,
             sources);
    QStringList ids;
    QStringList sections;
    for (const AiSource &s : sources) {
        ids << aiSourceTypeWire(s.type) + QLatin1Char(':') + s.id;
        for (const AiSourceSection &section : s.sections)
            sections << s.id + QLatin1Char('.') + section.field;
    }
    const QString report = ids.join(u' ') + u'\n' + sections.join(u' ');
    // first(n) must not go beyond the end of the list, so n is limited to the number of sources.
    // If too few were sent, the shorter list differs from the expected one and the test stops at
    // the check, on which the later use of the first sources relies.
    QStringList leading = ids.first(std::min(ids.size(), first.size()));
    // Sorting both lists leaves only the question of which sources lead. QFETCH gave the test its
    // own copy of first, so the table is not changed.
    leading.sort();
    first.sort();
    QVERIFY2(leading == first, qPrintable(report));
    // indexOf() gives -1 for a source that was not sent. That is below the size as well, so one
    // comparison catches both a missing source and one that was sent too early.
    for (const QString &id : after)
        QVERIFY2(ids.indexOf(id) >= first.size(), qPrintable(id + QStringLiteral(" missing: ") + report));
    // Each drug among them with its contraindications first and whole.
    for (const AiSource &source : sources.first(first.size())) {
        if (source.type != AiSourceType::drug)
            continue;
        // value(0) gives a default section when there is none, so a drug without sections fails
        // this comparison before first() is called on an empty list. The check after it takes the
        // absence of the gap mark as proof that no sentence was left out.
        QVERIFY2(source.sections.value(0).field == QStringLiteral("contraindications"), qPrintable(report));
        QVERIFY2(!source.sections.first().text.contains(AiSourceSection::kGapMark), qPrintable(report));
    }
    for (const QString &section : sent)
        QVERIFY2(sections.contains(section), qPrintable(section + QStringLiteral(" missing: ") + report));
}

// A word that only begins like a drug's brand names no drug: the stroke thrombolysis question
// sends the stroke flowchart first, beside a drug whose brand begins like "tromboliz", which the
// question does not name (its contraindications do not go first).
void TestAiChatService::aWordThatBeginsLikeABrandNamesNoDrug_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    // The questions ask the same in three languages. Their word for thrombolysis shares its first
    // eight letters with a brand set up below: "tromboli" in Turkish, "thrombol" in English and
    // German.
    QTest::newRow("tr") << "tr" << QString::fromUtf8("akut inme trombolizi");
    QTest::newRow("en") << "en" << QStringLiteral("acute stroke thrombolysis");
    QTest::newRow("de") << "de" << QStringLiteral("Thrombolyse beim akuten Schlaganfall");
}

void TestAiChatService::aWordThatBeginsLikeABrandNamesNoDrug()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    ClinicalFlowchartPtr stroke =
        aiFlowchart("neuro_stroke", C("Akut iskemik inme"),
                    C("Son iyi görülme zamanı 4,5 saat içindeyse intravenöz tromboliz değerlendirilir."),
                    {C("inme"), C("tromboliz"), QStringLiteral("stroke"), QStringLiteral("thrombolysis"),
                     QStringLiteral("Schlaganfall"), QStringLiteral("Thrombolyse")});
    // The brands and the indication come close to the question without answering it. The
    // contraindications are filled in, so they could go first if the drug were wrongly taken as
    // named.
    auto heparin = std::make_shared<Drug>();
    heparin->id = QStringLiteral("dmah");
    heparin->genericName = QStringLiteral("Dalteparin");
    heparin->brandNames = {QStringLiteral("Trombolin"), QStringLiteral("Thrombolin")};
    heparin->indications = C("Derin ven trombozu.");
    heparin->dosing = QStringLiteral("5000 IU s.c.");
    heparin->contraindications = QStringLiteral("Aktif kanama.");
    const ContentCatalog catalog = aiCatalog({.drugs = {heparin}, .flowcharts = {stroke}});
    // Keyed by language, then kind, then id. There is no entry for "tr", for which the catalog's
    // own Turkish text is used.
    setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(R"({
        "en": {"flowcharts": {"neuro_stroke": {"title": "Acute ischaemic stroke",
            "overview": "If last known well is within 4.5 hours, intravenous thrombolysis is considered."}}},
        "de": {"flowcharts": {"neuro_stroke": {"title": "Akuter ischämischer Schlaganfall",
            "overview": "Liegt der Zeitpunkt zuletzt gesund unter 4,5 Stunden, wird eine intravenöse Thrombolyse erwogen."}}}})"));
    const std::shared_ptr<const AiSourceIndex> index = AiSourceIndex::build(catalog, lang);
    // The overlay is set by a free function and is not tied to this catalog, so it could still
    // apply in later tests. It is emptied as soon as the index is built, and the index must have
    // taken in the translations by then.
    setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
    const QList<AiSource> sources = AiChatService().sourcesFor(
        QSet<AiSourceType>{AiSourceType::flowchart, AiSourceType::drug}, *index, {user(question)});
    QStringList ids;
    for (const AiSource &s : sources)
        ids << s.id;
    // The drug is still sent, but second: words that look alike may find a source without making
    // it the subject of the question.
    QCOMPARE(ids, (QStringList{"neuro_stroke", "dmah"}));
    // A drug that a question names is sent with its contraindications first, as
    // newestQuestionSendsItsSubjectFirst() checks. Another section in front shows that this one
    // was not taken as named.
    QVERIFY(sources[1].sections.value(0).field != QStringLiteral("contraindications"));
}

// A question how to treat what a flowchart of the sample content is about, in three languages,
// sends that flowchart first and its page whole: its decision points and management first, then
// the rest in the order of the page (the sample's pages fit the budget).
void TestAiChatService::treatmentQuestionsSendTheFlowchartWhole_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("flowchart");
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("en sepsis management") << "en" << C("sepsis management") << "inf_sepsis";
    QTest::newRow("de Sepsis Behandlung") << "de" << C("Sepsis Behandlung") << "inf_sepsis";
    QTest::newRow("de Wie wird eine Sepsis behandelt?") << "de" << C("Wie wird eine Sepsis behandelt?") << "inf_sepsis";
    QTest::newRow("tr Sepsis tedavisi") << "tr" << C("Sepsis tedavisi") << "inf_sepsis";
    QTest::newRow("en How is diabetic ketoacidosis treated?")
        << "en" << C("How is diabetic ketoacidosis treated?") << "met_dka";
    QTest::newRow("en DKA management") << "en" << C("DKA management") << "met_dka";
    const QStringList asks[] = {{"en", "How is %1 treated?"}, {"de", "Wie wird %1 behandelt?"},
                                {"tr", C("%1 nasıl tedavi edilir?")}};
    // Makes a row for each flowchart of the sample content in each of the three languages, with
    // the title from that language's index put in place of %1. A flowchart added to the sample is
    // therefore tested without a change here.
    for (const QStringList &ask : asks) {
        const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(contentFixtureCatalog(), ask[0]);
        for (const AiIndexedItem &item : index->items()) {
            if (item.type == AiSourceType::flowchart)
                QTest::addRow("%s %s", qPrintable(ask[0]), qPrintable(item.id))
                    << ask[0] << ask[1].arg(item.title.toLower()) << item.id;
        }
    }
}

void TestAiChatService::treatmentQuestionsSendTheFlowchartWhole()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, flowchart);
    const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(contentFixtureCatalog(), lang);
    const QList<AiSource> sources = AiChatService().sourcesFor({}, *index, {user(question)});
    QVERIFY(!sources.isEmpty());
    QCOMPARE(sources.first().id, flowchart);
    // The item in the index is the reference for the page's sections and their order. The check
    // before this one showed that a source with this id was sent from the same index, so the
    // search finds it.
    const auto item = std::find_if(index->items().begin(), index->items().end(),
                                   [&flowchart](const AiIndexedItem &i) { return i.id == flowchart; });
    QStringList pageOrder;
    for (const AiSourceSection &s : item->sections)
        pageOrder << s.field;
    // The expected order is the page's, with two fields moved to the front: a page of overview,
    // decisionPoints and management is expected as decisionPoints, management, overview.
    pageOrder.removeOne(QStringLiteral("decisionPoints"));
    pageOrder.removeOne(QStringLiteral("management"));
    QStringList sent;
    for (const AiSourceSection &s : sources.first().sections) {
        sent << s.field;
        // The text sent is compared with the section's whole page text, so a single sentence cut
        // to save room would fail here.
        QVERIFY2(s.text == s.page.trimmed(), qPrintable(s.field + QStringLiteral(" is not whole: ") + s.text));
    }
    // Both fields are expected whether or not the page has them, because removeOne() passes over a
    // missing one. Each flowchart tested must therefore have decision points and management.
    QCOMPARE(sent, QStringList({"decisionPoints", "management"}) + pageOrder);
}

// What a question asks for goes first, on the sample content: a flowchart by its keyword, not
// calculators that share a word of their titles with the question; a new question after another
// subject; a drug by a class alias that is its own, with the section asked about; a drug by the
// name most clinicians type. A follow-up that brings nothing of its own keeps what the question
// before it asks for.
void TestAiChatService::aQuestionSendsWhatItAsksForFirst_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("questions"); // the user's, oldest first
    QTest::addColumn<QString>("first");         // the source sent first; none: any
    QTest::addColumn<QString>("notFirst");      // a source that must not go first; none: any
    QTest::addColumn<QString>("section");       // "id.section" of the first source that must be sent; none: any
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    QTest::newRow("en DKA management")
        << "en" << QStringList{C("DKA management")} << "flowchart:met_dka" << QString() << "met_dka.management";
    // An empty string switches a check off. Here the first source is left open, and only the
    // calculator is ruled out from leading.
    QTest::newRow("tr akut inme trombolizi")
        << "tr" << QStringList{C("akut inme trombolizi")} << QString() << "calculator:asthma_algo" << QString();
    QTest::newRow("de a stroke question after a drug")
        << "de" << QStringList{C("Ibuprofen Kontraindikationen"), C("Thrombolyse beim Schlaganfall")} << QString()
        << "drug:ibuprofen" << QString();
    // DOAK is a class of drugs and not the name of one. The alias has to lead to one drug and the
    // word "dozu" to its dosing, with nothing kept in front from the stroke question.
    QTest::newRow("tr DOAK dozu after the stroke question")
        << "tr" << QStringList{C("akut inme trombolizi"), C("DOAK dozu")} << "drug:rivaroksaban" << QString()
        << "rivaroksaban.dosing";
    // The follow-up has to take its subject from the nearest question that has one, not from the
    // stroke question before that.
    QTest::newRow("tr a follow-up after DOAK dozu")
        << "tr" << QStringList{C("akut inme trombolizi"), C("DOAK dozu"), C("Peki dozu?")} << "drug:rivaroksaban"
        << QString() << "rivaroksaban.dosing";
    QTest::newRow("en aspirin contraindications")
        << "en" << QStringList{C("aspirin contraindications")} << "drug:aspirin" << QString()
        << "aspirin.contraindications";
    QTest::newRow("en a follow-up after sepsis management")
        << "en" << QStringList{C("sepsis management"), C("and the lactate target?")} << "flowchart:inf_sepsis"
        << QString() << "inf_sepsis.management";
    QTest::newRow("de a follow-up after a sepsis question")
        << "de" << QStringList{C("Wie wird eine Sepsis behandelt?"), C("Und die Dosis?")} << "flowchart:inf_sepsis"
        << QString() << "inf_sepsis.management";
    // "laktat" is a keyword of the sepsis flowchart itself: it asks for nothing new.
    QTest::newRow("tr a follow-up by a keyword of the same flowchart")
        << "tr" << QStringList{C("Sepsis tedavisi"), C("Peki laktat?")} << "flowchart:inf_sepsis" << QString()
        << "inf_sepsis.decisionPoints";
}

void TestAiChatService::aQuestionSendsWhatItAsksForFirst()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, questions);
    QFETCH(QString, first);
    QFETCH(QString, notFirst);
    QFETCH(QString, section);
    const QList<AiChatMessage> messages = chatOf(questions);
    const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(contentFixtureCatalog(), lang);
    const QList<AiSource> sources = AiChatService().sourcesFor({}, *index, messages);
    // The expanding search has to give the same list as the plain one, so for these questions an
    // expansion must not change what is sent.
    QCOMPARE(awaitResult(AiChatService().sourcesForExpanded({}, index, messages, lang, loopbackTransport(m_server)))
                 .sources,
             sources);
    QStringList ids;
    for (const AiSource &s : sources)
        ids << aiSourceTypeWire(s.type) + QLatin1Char(':') + s.id;
    // Stops when nothing was sent, since the calls of first() below need at least one source.
    QVERIFY2(!ids.isEmpty(), "nothing sent");
    if (!first.isEmpty())
        QVERIFY2(ids.first() == first, qPrintable(ids.join(u' ')));
    if (!notFirst.isEmpty())
        QVERIFY2(ids.first() != notFirst, qPrintable(ids.join(u' ')));
    // Only the leading source is looked at, unlike in newestQuestionSendsItsSubjectFirst(): the
    // section asked for must come with that source and not with another.
    QStringList sections;
    for (const AiSourceSection &s : sources.first().sections)
        sections << sources.first().id + QLatin1Char('.') + s.field;
    if (!section.isEmpty())
        QVERIFY2(sections.contains(section), qPrintable(sections.join(u' ')));
}

QTEST_GUILESS_MAIN(TestAiChatService)
#include "tst_ai_chat_service.moc"
