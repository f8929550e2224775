/*
 * Feeds fixed inputs to the aiprotocol functions and compares what comes back exactly, byte for
 * byte where the output is JSON. Two prompts are checked by line position, and two requests are
 * encoded and held against literal JSON. Model replies and expansion replies run as data tables,
 * where each row becomes one call. For replies, the helper parsed flattens success and failure
 * into one byte array, so good and bad input share a column. The cases keep no state between them,
 * so they can run in any order.
 */
#include "ai/models/ai_json.h"
#include "ai/wire/ai_chat_exception.h"
#include "ai/wire/ai_chat_protocol.h"

#include <QtTest>

using namespace clinova;

namespace {
// The creation time is pinned to 1 ms after the epoch, so results do not depend on the clock. It
// does not appear in the encoded messages; the createdAt of 2 in the expected JSON belongs to the
// attached context.
AiChatMessage message(AiChatRole role, const QString &text)
{
    return AiChatMessage{.role = role, .text = text, .createdAt = QDateTime::fromMSecsSinceEpoch(1)};
}

// What parseModelJson makes of a reply, written compactly, or the failure's text.
QByteArray parsed(const QString &text)
{
    // Only AiChatException is turned into text. An exception of another type, such as one from the
    // JSON library, would escape and fail the test, so the rows also check that parse errors
    // arrive as the protocol's own exception.
    try {
        const AiChatResponse response = aiprotocol::parseModelJson(text);
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["kind"] = response.kind == AiChatResponseKind::answer ? "answer" : "calculation_proposal";
        json["reply"] = aijson::text(response.reply);
        json["outOfScope"] = response.outOfScope;
        // Just the number of citations is kept, enough to tell how many entries of the model's
        // list survived.
        json["citations"] = nlohmann::ordered_json(response.citations.size());
        // An absent optional leaves its key out, so a dropped note shows up as a missing key
        // rather than as null or an empty string.
        if (response.generalContext)
            json["generalContext"] = aijson::text(*response.generalContext);
        if (response.proposal)
            json["proposal"] = response.proposal->toJson();
        return aijson::dump(json);
    } catch (const AiChatException &e) {
        return e.text().toUtf8();
    }
}
} // namespace

// The protocol between the chat and a model: prompts, the conversation encoding, the strict reply
// shape and the expansion terms.
class TestAiChatProtocol : public QObject
{
    Q_OBJECT
private slots:
    void prompts()
    {
        const QString system = aiprotocol::buildSystemPrompt(QStringLiteral("de"));
        const QStringList lines = system.split(QLatin1Char('\n'));
        // The count comes first because the checks below address lines by index from zero: adding
        // or removing one prompt line shifts the positions after it. A trailing newline would
        // count too, since the split would yield one more, empty element.
        QCOMPARE(lines.size(), 35);
        QCOMPARE(lines.first(), QStringLiteral("You are a reference assistant inside a clinical app."));
        QCOMPARE(lines.at(3), QString());
        // The language code is inserted in quotes, here "de".
        QCOMPARE(lines.at(26), QStringLiteral("- Reply in the language identified by \"de\"."));
        QCOMPARE(lines.at(28), QStringLiteral("OUTPUT FORMAT \u2014 STRICT:"));
        QVERIFY(lines.at(32).startsWith(QStringLiteral("{\"kind\":\"answer\",\"reply\":\"<sourced answer>\"")));
        QVERIFY(!system.endsWith(QLatin1Char('\n')));
        const QStringList expansion = aiprotocol::buildExpansionPrompt(QStringLiteral("tr")).split(QLatin1Char('\n'));
        QCOMPARE(expansion.size(), 10);
        QCOMPARE(expansion.at(4), QStringLiteral("- Output ONLY a JSON object: {\"terms\":[\"\u2026\"]}"));
        QCOMPARE(expansion.at(8), QStringLiteral("- Terms in the language identified by \"tr\"."));
    }

    void encoding()
    {
        AiChatRequest request;
        request.language = QStringLiteral("en");
        AiChatMessage reply = message(AiChatRole::assistant, QString());
        // These three fields are filled so that their absence from the expected JSON means
        // something: the assistant turn is encoded with its role and content alone.
        reply.outOfScope = true;
        reply.generalContext = QStringLiteral("not sent");
        reply.citations = {{QStringLiteral("d"), AiSourceType::drug, {}, {}, true}};
        AiChatMessage withContext = message(AiChatRole::user, QString());
        // A message with empty text but a context must still be sent. The snapshot leaves entries,
        // outcome and versions unset, and the expected JSON shows them written as an empty list
        // and empty strings, not omitted.
        withContext.context = AiChatContext(AiAssistantSnapshot{.assistantId = QStringLiteral("w"),
                                                                .assistantType = AiAssistantType::wizard,
                                                                .title = QStringLiteral("W"),
                                                                .route = QStringLiteral("/assistants/wizard/w"),
                                                                .language = QStringLiteral("en"),
                                                                .createdAt = QDateTime::fromMSecsSinceEpoch(2)});
        request.messages = {message(AiChatRole::user, QStringLiteral(" Sepsis? ")), reply, withContext};
        QCOMPARE(
            aiprotocol::encodeConversation(request),
            QByteArray(
                R"({"lang":"en","messages":[{"role":"user","content":" Sepsis? "},{"role":"assistant","content":""},)"
                R"({"role":"user","content":"","context":{"kind":"assistant","assistantId":"w","assistantType":"wizard","title":"W","route":"/assistants/wizard/w","entries":[],"outcome":"","language":"en","appVersion":"","catalogVersion":"","createdAt":2}}],"sources":[]})"));
        // The second request fills what the first left empty. With no sources, the first still
        // carried "sources":[], but without tools it had no calculatorTools key at all.
        request.messages = {message(AiChatRole::user, QStringLiteral("q"))};
        request.sources = {{QStringLiteral("f1"),
                            AiSourceType::flowchart,
                            QStringLiteral("F"),
                            {{QStringLiteral("overview"), QStringLiteral("T.")}}}};
        request.calculatorTools = {
            {QStringLiteral("bmi"), QStringLiteral("BMI"), QStringLiteral("D"), QStringLiteral("/calc/bmi"), {}}};
        QCOMPARE(
            aiprotocol::encodeConversation(request),
            QByteArray(
                R"({"lang":"en","messages":[{"role":"user","content":"q"}],"sources":[{"id":"f1","type":"flowchart","title":"F","sections":[{"field":"overview","text":"T."}]}],)"
                R"("calculatorTools":[{"id":"bmi","title":"BMI","description":"D","route":"/calc/bmi","fields":[]}]})"));
    }

    void replies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("parsed");
        // The failure text without a detail part. Each row that expects it checks the code
        // unparsable_reply, not a reason.
        const QByteArray failed = "AiChatException(unparsable_reply)";
        QTest::newRow("answer")
            << R"({"kind":"answer","reply":" Give 1 g. ","outOfScope":false,"citations":[{"id":"d"}],"generalContext":" Note. "})"
            << QByteArray(
                   R"({"kind":"answer","reply":"Give 1 g.","outOfScope":false,"citations":1,"generalContext":"Note."})");
        // Text around a single object is ignored, and the missing kind, outOfScope and citations
        // take the defaults answer, false and none.
        QTest::newRow("wrapped in prose")
            << "Here it is: {\"reply\":\"A\"} Hope this helps."
            << QByteArray(R"({"kind":"answer","reply":"A","outOfScope":false,"citations":0})");
        // A null kind counts like a missing one, while a kind with another spelling, such as
        // "Answer" below, is refused.
        QTest::newRow("fenced block") << "```json\n{\"kind\":null,\"reply\":\"A\"}\n```"
                                      << QByteArray(
                                             R"({"kind":"answer","reply":"A","outOfScope":false,"citations":0})");
        // With two objects neither is picked; the whole reply fails.
        QTest::newRow("two objects") << R"({"reply":"A"} {"reply":"B"})" << failed;
        QTest::newRow("braces the wrong way") << "} {" << failed;
        QTest::newRow("empty") << "" << failed;
        QTest::newRow("kind compared exactly") << R"({"kind":"Answer","reply":"A"})" << failed;
        // A blank reply is tolerated here because the model said out of scope; the two spaces are
        // trimmed to an empty string. The next two rows show the limits: false does not excuse it,
        // nor does the string "true".
        QTest::newRow("empty reply out of scope")
            << R"({"reply":"  ","outOfScope":true})"
            << QByteArray(R"({"kind":"answer","reply":"","outOfScope":true,"citations":0})");
        QTest::newRow("empty reply in scope") << R"({"reply":"","outOfScope":false})" << failed;
        QTest::newRow("out of scope as text") << R"({"reply":"","outOfScope":"true"})" << failed;
        QTest::newRow("reply a number") << R"({"reply":5})" << failed;
        QTest::newRow("not an object") << R"(["{", "}"])" << failed;
        // Malformed citations do not sink a readable reply: a non-list counts as no citations, and
        // in the next row the string "b" is skipped, leaving 2 of 3 entries.
        QTest::newRow("citations an object")
            << R"({"reply":"A","citations":{"id":"d"}})"
            << QByteArray(R"({"kind":"answer","reply":"A","outOfScope":false,"citations":0})");
        QTest::newRow("citations: objects kept")
            << R"({"reply":"A","citations":[{"id":"a"},"b",{"id":"c"}]})"
            << QByteArray(R"({"kind":"answer","reply":"A","outOfScope":false,"citations":2})");
        QTest::newRow("blank general note")
            << R"({"reply":"A","generalContext":"  "})"
            << QByteArray(R"({"kind":"answer","reply":"A","outOfScope":false,"citations":0})");
        // For a proposal, outOfScope true comes back as false and the general note is dropped,
        // while the citations stay; even the empty object {} counts as 1.
        QTest::newRow("proposal")
            << R"({"kind":"calculation_proposal","reply":"Run BMI?","outOfScope":true,"generalContext":"x","proposal":{"calculatorId":"bmi","inputs":{"weight":70}},"citations":[{}]})"
            << QByteArray(
                   R"({"kind":"calculation_proposal","reply":"Run BMI?","outOfScope":false,"citations":1,"proposal":{"calculatorId":"bmi","inputs":{"weight":70}}})");
        // The out-of-scope flag that excuses an empty answer has no such effect on a proposal.
        QTest::newRow("proposal with an empty reply")
            << R"({"kind":"calculation_proposal","reply":"","outOfScope":true,"proposal":{"calculatorId":"bmi","inputs":{}}})"
            << failed;
        QTest::newRow("proposal missing") << R"({"kind":"calculation_proposal","reply":"Run?"})" << failed;
        // One null input makes the proposal unreadable, and that fails the reply as a whole
        // instead of downgrading it to an answer.
        QTest::newRow("proposal unreadable")
            << R"({"kind":"calculation_proposal","reply":"Run?","proposal":{"calculatorId":"bmi","inputs":{"w":null}}})"
            << failed;
        // 300 opening and 300 closing braces have to end in the ordinary failure text, not in a
        // crash or a foreign exception.
        QTest::newRow("nested too deep") << QString(300, QLatin1Char('{')) + QString(300, QLatin1Char('}')) << failed;
    }
    void replies()
    {
        QFETCH(QString, text);
        QTEST(parsed(text), "parsed");
    }

    void expansion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        const QString a60(60, QLatin1Char('a'));
        // Four entries shrink to two: the second "a" is a duplicate, " b " is trimmed to "b", and
        // the empty string is dropped.
        QTest::newRow("duplicates, blanks and empties") << R"({"terms":["a","a"," b ",""]})" << QStringList{"a", "b"};
        QTest::newRow("first six") << R"(x {"terms":["1","2","3","4","5","6","7","8"]} y)"
                                   << QStringList{"1", "2", "3", "4", "5", "6"};
        // A term of 60 characters is the longest taken. The second one has 61 and is left out
        // whole, not cut to 60.
        QTest::newRow("60 taken, 61 skipped")
            << QStringLiteral(R"({"terms":["%1","%1b"]})").arg(a60) << QStringList{a60};
        QTest::newRow("case kept apart") << R"({"terms":["Sepsis","sepsis",5]})" << QStringList{"Sepsis", "sepsis"};
        // Unlike parseModelJson, unusable expansion output gives an empty list and no exception.
        QTest::newRow("terms not a list") << R"({"terms":"a"})" << QStringList{};
        QTest::newRow("no JSON") << "terms: a, b" << QStringList{};
    }
    void expansion()
    {
        QFETCH(QString, text);
        QTEST(aiprotocol::parseExpansionJson(text), "terms");
    }

    void historyCut()
    {
        QList<AiChatMessage> messages;
        // Nine messages with the texts "0" to "8", one more than the limit of 8. The oldest is
        // dropped, so the cut list starts at "1".
        for (int i = 0; i < 9; ++i)
            messages.append(message(AiChatRole::user, QString::number(i)));
        QCOMPARE(aiprotocol::trimForContext(messages.mid(0, 8)).size(), 8);
        const QList<AiChatMessage> cut = aiprotocol::trimForContext(messages);
        QCOMPARE(cut.size(), 8);
        QCOMPARE(cut.first().text, QStringLiteral("1"));
        // With a detail, the text is code, colon, detail; compare the failure text of the reply
        // table, which has the code alone.
        QCOMPARE(AiChatException(QStringLiteral("no_credit"), QStringLiteral("HTTP 402")).text(),
                 QStringLiteral("AiChatException(no_credit: HTTP 402)"));
    }
};

// Runs the class without a GUI application. The moc output has to be included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAiChatProtocol)
#include "tst_ai_chat_protocol.moc"
