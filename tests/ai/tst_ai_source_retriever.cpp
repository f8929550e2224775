#include "ai/ai_content_builders.h"
#include "ai/retrieval/ai_source_retriever.h"
#include "support/content_fixture.h"
#include "text/i18n.h"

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
                 QStringLiteral("Potasyum bakılır! … Potasyum düşükse; … Yine potasyum."));
        // The first piece that would pass the budget, with what joins it, ends the scan.
        QCOMPARE(AiSourceRetriever::relevantSentences(text, groups, 37),
                 QStringLiteral("Potasyum bakılır! … Potasyum düşükse;"));
        QCOMPARE(AiSourceRetriever::relevantSentences(text, groups, 36), QStringLiteral("Potasyum bakılır!"));
    }

    void relevantSentences_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto C = [](const char *s) { return QString::fromUtf8(s); };
        const QString paracetamol =
            C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. Unter 50 kg i.v. "
              "15 mg/kg. Bei Lebererkrankung oder chronischem Alkoholkonsum höchstens 2 g pro Tag.");
        QTest::newRow("p.o. and i.v. inside, a gap before the liver sentence")
            << "erwachsene lebererkrankung" << paracetamol
            << C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; … Bei Lebererkrankung oder chronischem "
                 "Alkoholkonsum höchstens 2 g pro Tag.");
        QTest::newRow("neighbours joined by a space, others by the gap mark")
            << "erwachsene tag" << paracetamol
            << C("Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; höchstens 4 g pro Tag. … Bei Lebererkrankung "
                 "oder chronischem Alkoholkonsum höchstens 2 g pro Tag.");
        QTest::newRow("every sentence: no gap") << "tag erwachsene unter" << paracetamol << paracetamol;
        const QString enoxaparin = C("Prophylaxe: 40 mg s.c. einmal täglich. Therapie: 1 mg/kg s.c. alle 12 Stunden. "
                                     "Bei Kreatinin-Clearance unter 30 ml/min 1 mg/kg s.c. Einmal täglich.");
        QTest::newRow("s.c. inside") << "therapie" << enoxaparin << C("Therapie: 1 mg/kg s.c. alle 12 Stunden.");
        QTest::newRow("s.c. before a capital, a gap")
            << "täglich" << enoxaparin
            << C("Prophylaxe: 40 mg s.c. einmal täglich. … Bei Kreatinin-Clearance unter 30 ml/min 1 mg/kg s.c. Einmal "
                 "täglich.");
    }
    void relevantSentences()
    {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AiSourceRetriever::relevantSentences(text, aiQueryTokens(query), 1500), expected);
    }

    void germanParacetamolSendsItsDosingInPassages()
    {
        // The German texts come from the content's translation overlay, as in the application.
        const ContentCatalog catalog = contentFixtureCatalog();
        setRemoteLocalizationOverlay(catalog.sharedLocalizations());
        const std::shared_ptr<const AiSourceIndex> index = AiSourceIndex::build(catalog, "de");
        setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
        const AiRetrieval r =
            AiSourceRetriever().search({}, *index, QStringLiteral("Paracetamol Erwachsene Lebererkrankung"));
        const qsizetype at = idsOf(r.sources).indexOf(QStringLiteral("drug:parasetamol"));
        QVERIFY2(at >= 0, qPrintable(idsOf(r.sources).join(u' ')));
        QStringList sections;
        for (const AiSourceSection &s : r.sources[at].sections)
            sections << s.field + QLatin1Char('|') + s.text;
        QCOMPARE(sections,
                 (QStringList{QString::fromUtf8("dosing|Erwachsene: 500–1000 mg p.o. oder i.v. alle 4–6 Stunden; … Bei "
                                                "Lebererkrankung oder chronischem Alkoholkonsum höchstens 2 g pro Tag."),
                              QString::fromUtf8("contraindications|aktive Lebererkrankung; Überempfindlichkeit gegen "
                                                "Paracetamol."),
                              QStringLiteral("identity|Paracetamol / Parasemol / Termodol")}));
    }

    void fixtureQuestionsFindTheirSources_data();
    void fixtureQuestionsFindTheirSources();
};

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
