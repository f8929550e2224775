#include "ai/ai_content_builders.h"
#include "ai/retrieval/ai_source_retriever.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kTr = QStringLiteral("tr");

QStringList idsOf(const QList<AiSource> &sources)
{
    QStringList ids;
    for (const AiSource &s : sources)
        ids << aiSourceTypeWire(s.type) + QLatin1Char(':') + s.id;
    return ids;
}

QStringList tokensOf(const QString &query)
{
    QStringList tokens;
    for (const AiTokenGroup &g : aiQueryTokens(query))
        tokens << g.token();
    return tokens;
}

// Every kind but the built-in calculators, which the small catalogues leave alone.
const AiSourceTypes kContentKinds = QSet<AiSourceType>{AiSourceType::flowchart, AiSourceType::wizard,
                                                       AiSourceType::checklist, AiSourceType::drug,
                                                       AiSourceType::marketProduct};

AiRetrieval searchIn(const ContentCatalog &catalog, const QString &query, const AiSourceTypes &allowed = kContentKinds)
{
    return AiSourceRetriever().search(allowed, *AiSourceIndex::build(catalog, kTr), query);
}

} // namespace

// The keyword scorer of the chat's sources: which words count, how forms match, how items rank,
// and how each source is cut down.
class TestAiSourceRetriever : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("stop words and short words") << "Bu hasta ne ve ki, nedir?" << QStringList();
        QTest::newRow("stem is a stop word") << "hastada troponin" << QStringList{"troponin"};
        QTest::newRow("each word once, letters folded") << "Göğüs GÖĞÜS ağrısı" << QStringList{"gogus", "agrisi"};
        QTest::newRow("English and German stop words") << "what is the dose und die Dosis" << QStringList{"dose", "dosis"};
    }
    void tokens()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, tokens);
        QCOMPARE(tokensOf(query), tokens);
    }

    void groupForms()
    {
        // The alias of an inflected body-part word, stems of 4+ characters and prefixes down to 5.
        const QList<AiTokenGroup> groups = aiQueryTokens(QStringLiteral("karnında troponinler"));
        QCOMPARE(groups.size(), 2);
        QVERIFY(groups[0].forms.contains(QStringLiteral("karin")));
        QCOMPARE(groups[1].forms.first(), QStringLiteral("troponinler"));
        QVERIFY(groups[1].forms.contains(QStringLiteral("troponin")));
        QVERIFY(groups[1].forms.contains(QStringLiteral("troponi")));
        QVERIFY(!groups[1].forms.contains(QStringLiteral("tropon"))); // 11 letters: prefixes of 10 to 7
        QVERIFY(aiQueryTokens(QStringLiteral("çocukta")).first().weak);
        QVERIFY(aiQueryTokens(QStringLiteral("yaklaşımı")).first().weak);
        QVERIFY(aiQueryTokens(QStringLiteral("skor")).first().generic);
    }

    void wordMatch_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("long form starts a word") << "troponin" << "yuksek troponinler" << true;
        QTest::newRow("long form inside a word") << "troponin" << "hstroponin" << false;
        QTest::newRow("short form whole word") << "kalp" << "akut kalp yetmezligi" << true;
        QTest::newRow("short form starts a word") << "kalp" << "kalpte ufurum" << false;
        QTest::newRow("five letters whole word only") << "ateso" << "atesolmus" << false;
    }
    void wordMatch()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(aiMatchesForm(aiPadded(text), form), matches);
    }

    void queryWithoutTokensIsWeakAndEmpty()
    {
        const AiRetrieval r = searchIn(aiCatalog({.flowcharts = {aiFlowchart("f1", "Hasta nedir", "Bu bir ne.")}}),
                                       QStringLiteral("bu hasta ne ve"));
        QVERIFY(r.sources.isEmpty());
        QVERIFY(r.isWeak());
    }

    void troponinMatchesInflectedWord()
    {
        const AiRetrieval r = searchIn(aiCatalog({.flowcharts = {aiFlowchart("acs", "Akut koroner sendrom",
                                                                             "Seri troponinler bakılır. EKG çekilir. Yatırılır.")}}),
                                       QStringLiteral("troponin ekg"));
        QCOMPARE(idsOf(r.sources), QStringList{"flowchart:acs"});
        QVERIFY(r.isWeak()); // found in a section only: no strong hit
        QCOMPARE(r.sources.first().sections.first().text, QStringLiteral("Seri troponinler bakılır. EKG çekilir."));
        // One token found only in a section is not enough.
        QVERIFY(searchIn(aiCatalog({.flowcharts = {aiFlowchart("acs", "Akut koroner sendrom", "Seri troponinler.")}}),
                         QStringLiteral("troponin"))
                    .sources.isEmpty());
    }

    void loneWeakWordDropsTheFlowchart()
    {
        const ContentCatalog catalog = aiCatalog({.flowcharts = {aiFlowchart("fever", "Çocukta ateş", "Ateş ölçülür.")}});
        // "çocukta" alone: 2 points for the title, no second token in a section.
        QVERIFY(searchIn(catalog, QStringLiteral("çocukta")).sources.isEmpty());
        const AiRetrieval both = searchIn(catalog, QStringLiteral("çocukta ateş"));
        QCOMPARE(idsOf(both.sources), QStringList{"flowchart:fever"});
        QVERIFY(both.strong);
    }

    void neighbouringWordsAddToADrug()
    {
        // Both drugs hold both words; only b_drug holds them side by side.
        const ContentCatalog catalog = aiCatalog({.drugs = {aiDrug("a_drug", "Alfa", "bloker olarak beta"),
                                                            aiDrug("b_drug", "Bravo", "beta bloker")}});
        QCOMPARE(idsOf(searchIn(catalog, QStringLiteral("beta bloker")).sources),
                 (QStringList{"drug:b_drug", "drug:a_drug"}));
    }

    void oneMarketProductAtMost()
    {
        ContentBundleItems items;
        for (int i = 0; i < 5; ++i)
            items.marketProducts << aiProduct(QStringLiteral("mp_p%1").arg(i), QStringLiteral("Parol %1").arg(i),
                                              QStringLiteral("Parasetamol"));
        items.drugs << aiDrug("parasetamol", "Parasetamol", {}, "Ağrı ve ateş.");
        items.flowcharts << aiFlowchart("f_a", "Ağrı", "Parasetamol verilir.", {"parasetamol"})
                         << aiFlowchart("f_b", "Ateş", "Parasetamol.", {"parasetamol"});
        const AiRetrieval r = searchIn(aiCatalog(items), QStringLiteral("parasetamol"));
        QCOMPARE(r.sources.size(), 4);
        const auto products = std::count_if(r.sources.begin(), r.sources.end(),
                                            [](const AiSource &s) { return s.type == AiSourceType::marketProduct; });
        QCOMPARE(products, 1);
        QVERIFY(idsOf(r.sources).contains("drug:parasetamol"));
        QVERIFY(idsOf(r.sources).contains("flowchart:f_a"));
        QVERIFY(idsOf(r.sources).contains("flowchart:f_b"));
    }

    void allowedTypesLimitTheScan()
    {
        const ContentCatalog catalog = aiCatalog({.drugs = {aiDrug("heparin", "Heparin", "antikoagülan")},
                                                  .flowcharts = {aiFlowchart("dvt", "Heparin tedavisi", "Heparin.")}});
        const AiSourceTypes flowchartsOnly = QSet<AiSourceType>{AiSourceType::flowchart};
        QCOMPARE(idsOf(searchIn(catalog, QStringLiteral("heparin"), flowchartsOnly).sources),
                 QStringList{"flowchart:dvt"});
        QCOMPARE(searchIn(catalog, QStringLiteral("heparin"), std::nullopt).sources.size(), 2);
    }

    void genericWordsMakeNoCalculatorEligible()
    {
        const AiSourceTypes calculators = QSet<AiSourceType>{AiSourceType::calculator};
        const ContentCatalog catalog = aiCatalog({});
        QVERIFY(searchIn(catalog, QStringLiteral("risk skor"), calculators).sources.isEmpty());
        const AiRetrieval bmi = searchIn(catalog, QStringLiteral("bmi"), calculators);
        QCOMPARE(idsOf(bmi.sources).value(0), QStringLiteral("calculator:bmi"));
        // Calculators keep all their sections, trimmed.
        QCOMPARE(bmi.sources.first().sections.first().field, QStringLiteral("description"));
    }

    void titleOnlyMatchGivesTheFirstSectionCut()
    {
        const QString overview = QString(QStringLiteral("Uzun bir metin. ")).repeated(200);
        const AiRetrieval r = searchIn(
            aiCatalog({.flowcharts = {aiFlowchart("pn", "Pnömoni", overview, {"zatürre"}, "Antibiyotik.")}}),
            QStringLiteral("zatürre"));
        QCOMPARE(idsOf(r.sources), QStringList{"flowchart:pn"});
        QCOMPARE(r.sources.first().sections.size(), 1);
        QCOMPARE(r.sources.first().sections.first().field, QStringLiteral("overview"));
        QCOMPARE(r.sources.first().sections.first().text, overview.left(1500));
    }

    void equalScoresGoById()
    {
        const ContentCatalog catalog = aiCatalog({.flowcharts = {aiFlowchart("zeta", "Sepsis", "x."),
                                                                 aiFlowchart("alpha", "Sepsis", "x."),
                                                                 aiFlowchart("mid", "Sepsis", "x.")}});
        QCOMPARE(idsOf(searchIn(catalog, QStringLiteral("sepsis")).sources),
                 (QStringList{"flowchart:alpha", "flowchart:mid", "flowchart:zeta"}));
    }

    void relevantSentencesStayWithinTheBudget()
    {
        const QList<AiTokenGroup> groups = aiQueryTokens(QStringLiteral("potasyum"));
        const QString text = QStringLiteral("Potasyum bakılır! Sodyum da bakılır. Potasyum düşükse;  replasman yapılır? Yine potasyum.");
        QCOMPARE(AiSourceRetriever::relevantSentences(text, groups, 1500),
                 QStringLiteral("Potasyum bakılır! Potasyum düşükse; Yine potasyum."));
        // The first piece that would pass the budget ends the scan.
        QCOMPARE(AiSourceRetriever::relevantSentences(text, groups, 34),
                 QStringLiteral("Potasyum bakılır! Potasyum düşükse;"));
        QCOMPARE(AiSourceRetriever::relevantSentences(text, groups, 33), QStringLiteral("Potasyum bakılır!"));
    }

    void fixtureQuestionsFindTheirSources_data();
    void fixtureQuestionsFindTheirSources();
};

#include "support/content_fixture.h"

void TestAiSourceRetriever::fixtureQuestionsFindTheirSources_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("expected"); // among the sources
    QTest::newRow("tr flowchart") << "tr" << "septik şok hastasında laktat" << "flowchart:inf_sepsis";
    QTest::newRow("en flowchart") << "en" << "pulmonary embolism work-up" << "flowchart:cv_pe";
    QTest::newRow("de flowchart") << "de" << "Vorhofflimmern Frequenzkontrolle" << "flowchart:cv_afib";
    QTest::newRow("drug by alias") << "en" << "acetaminophen overdose" << "drug:parasetamol";
    QTest::newRow("brand name") << "tr" << "Kumadex kullanan hastada INR" << "drug:varfarin";
    QTest::newRow("product by brand") << "tr" << "Kumadex kullanan hastada INR" << "market_product:mp_kumadex-5-mg-tablet";
}

void TestAiSourceRetriever::fixtureQuestionsFindTheirSources()
{
    QFETCH(QString, lang);
    QFETCH(QString, question);
    QFETCH(QString, expected);
    const ContentCatalog catalog = contentFixtureCatalog();
    const AiRetrieval r = AiSourceRetriever().search({}, *AiSourceIndex::build(catalog, lang), question);
    QVERIFY2(!r.sources.isEmpty(), qPrintable(question));
    QVERIFY2(idsOf(r.sources).contains(expected), qPrintable(idsOf(r.sources).join(u' ')));
    for (const AiSource &source : r.sources) {
        qsizetype length = 0;
        for (const AiSourceSection &s : source.sections)
            length += s.text.size();
        QVERIFY(length <= AiSourceRetriever::kSectionBudget);
    }
}

QTEST_GUILESS_MAIN(TestAiSourceRetriever)
#include "tst_ai_source_retriever.moc"
