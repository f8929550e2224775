#include "ai/ai_content_builders.h"
#include "ai/ai_model_replies.h"
#include "ai/service/ai_chat_service.h"
#include "ai/wire/ai_chat_exception.h"
#include "support/await_future.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using Json = nlohmann::ordered_json;

namespace {

const QString kTr = QStringLiteral("tr");

AiSource source(AiSourceType type, const QString &id, const QString &text)
{
    return AiSource{id, type, QStringLiteral("Title ") + id, {AiSourceSection{QStringLiteral("overview"), text}}};
}

AiChatMessage user(const QString &text, std::optional<AiChatContext> context = {})
{
    return AiChatMessage{.role = AiChatRole::user, .text = text, .createdAt = QDateTime::currentDateTime(), .context = context};
}

AiChatMessage assistant(const QString &text)
{
    return AiChatMessage{.role = AiChatRole::assistant, .text = text, .createdAt = QDateTime::currentDateTime()};
}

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
    QStringList out;
    for (const AiCitation &c : citations)
        out << c.id + (c.verified ? QStringLiteral("=yes") : QStringLiteral("=no"));
    return out;
}

AiCalculatorTool bmiTool()
{
    AiCalculatorFieldSchema weight{.id = QStringLiteral("weight"), .label = QStringLiteral("Weight (kg)"), .min = 1.0,
                                 .max = 500.0};
    AiCalculatorFieldSchema sex{.id = QStringLiteral("sex"), .label = QStringLiteral("Sex"),
                              .type = AiCalculatorFieldType::select};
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
    void initTestCase() { QVERIFY(m_server.start()); }
    void init()
    {
        m_server.clearRequests();
        m_server.setHandler({});
    }

    void verify_data()
    {
        QTest::addColumn<QByteArray>("citations");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("quote as sent") << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"Göğüs ağrısında EKG çekilir."}])")
                                       << QStringList{"f1=yes"};
        QTest::newRow("case, blanks, Turkish letters, punctuation")
            << QByteArray(R"([{"type":"flowchart","id":" f1 ","quote":"  GOGUS   AGRISINDA ekg, cekilir "}])")
            << QStringList{"f1=yes"};
        QTest::newRow("invented quote stays unverified")
            << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"Aspirin 300 mg verilir."}])") << QStringList{"f1=no"};
        QTest::newRow("punctuation only") << QByteArray(R"([{"type":"flowchart","id":"f1","quote":"..."}])")
                                          << QStringList{"f1=no"};
        QTest::newRow("market product by wire name")
            << QByteArray(R"([{"type":"market_product","id":"mp_a","quote":"Parol"},{"type":"marketProduct","id":"mp_a","quote":"Parol"}])")
            << QStringList{"mp_a=yes"};
        QTest::newRow("source not sent, blank id or quote, wrong shapes")
            << QByteArray(R"([{"type":"flowchart","id":"f2","quote":"EKG"},{"type":"flowchart","id":" ","quote":"EKG"},
                             {"type":"flowchart","id":"f1","quote":"  "},{"type":"flowchart","id":1,"quote":"EKG"},
                             {"type":"drug","id":"f1","quote":"EKG"},"text"])")
            << QStringList();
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
        QList<Json> raw;
        for (const Json &c : Json::parse(citations.toStdString()))
            raw << c;
        const QList<AiCitation> verified = AiCitationVerifier().verify(raw, sources);
        QCOMPARE(outcomes(verified), expected);
        for (const AiCitation &c : verified)
            QCOMPARE(c.title, QStringLiteral("Title ") + c.id);
    }

    void atMostTwelveCitations()
    {
        QList<Json> raw;
        for (int i = 0; i < 15; ++i)
            raw << Json{{"type", "flowchart"}, {"id", "f1"}, {"quote", "EKG " + std::to_string(i)}};
        QCOMPARE(AiCitationVerifier().verify(raw, {source(AiSourceType::flowchart, "f1", "EKG")}).size(), 12);
    }

    void searchText()
    {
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
        const AiChatTurn turn = awaitResult(AiChatService().ask({user("   ")}, kTr, {}, loopbackTransport(m_server)));
        QVERIFY(turn.message.outOfScope);
        QCOMPARE(turn.message.role, AiChatRole::assistant);
        QVERIFY(turn.message.text.isEmpty());
        QVERIFY(m_server.requests().isEmpty());
    }

    void contextMakesTheCallWithoutSources()
    {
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
        QTest::newRow("required field left out") << QByteArray(R"({"calculatorId":"bmi","inputs":{}})") << true;
        QTest::newRow("2.0 equals the option 2") << QByteArray(R"({"calculatorId":"bmi","inputs":{"sex":2.0}})") << true;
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
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<AiProviderReply>>("replies");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<int>("requests");
        const QByteArray mi = R"({"terms":["miyokard infarktüsü"]})";
        QTest::newRow("strong first search asks nothing")
            << "pnömoni" << QList<AiProviderReply>{} << QStringList{"pn"} << QStringList() << 0;
        QTest::newRow("nothing found, the expansion's sources and terms")
            << "kalp krizi" << QList<AiProviderReply>{modelReply(mi)} << QStringList{"mi"}
            << QStringList{"miyokard infarktüsü"} << 1;
        QTest::newRow("weak first, weak second: first sources, no terms")
            << "troponin ekg" << QList<AiProviderReply>{modelReply(R"({"terms":["dispne"]})")} << QStringList{"acs"}
            << QStringList() << 1;
        QTest::newRow("weak first, strong second: replaced")
            << "troponin ekg" << QList<AiProviderReply>{modelReply(mi)} << QStringList{"mi", "acs"}
            << QStringList{"miyokard infarktüsü"} << 1;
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
        const AiSourceTypes flowcharts = QSet<AiSourceType>{AiSourceType::flowchart};
        const AiExpandedSources found = awaitResult(AiChatService().sourcesForExpanded(
            flowcharts, AiSourceIndex::build(catalog, kTr), {user(question)}, kTr, loopbackTransport(m_server)));
        QStringList ids;
        for (const AiSource &s : found.sources)
            ids << s.id;
        QCOMPARE(ids, sources);
        QCOMPARE(found.terms, terms);
        QCOMPARE(m_server.requests().size(), requests);
    }
};

QTEST_GUILESS_MAIN(TestAiChatService)
#include "tst_ai_chat_service.moc"
