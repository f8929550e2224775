// What names the subject of a question among the flowcharts of a catalogue made for it: a word
// that stands in one heading only, or every word of one of its keywords. A word that stands in
// several headings ("akut") names none of them; a flowchart that is no subject sends only its
// sentences that hold the question's words, a subject its whole page.
#include "ai/ai_content_builders.h"
#include "ai/retrieval/ai_source_retriever.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kTr = QStringLiteral("tr");

ContentCatalog acuteCatalog()
{
    const auto C = [](const char *s) { return QString::fromUtf8(s); };
    auto cholangitis = std::make_shared<ClinicalFlowchart>(*aiFlowchart(
        "cholangitis", C("Akut kolanjit"), C("Akut kolanjitte ateş, sarılık ve karın ağrısı birlikte görülür."),
        QStringList{C("safra yolu enfeksiyonu")},
        C("- Sıvı ve geniş spektrumlu antibiyotik\n- 24–48 saat içinde biliyer drenaj")));
    cholangitis->decisionPoints = C("- Hipotansiyon veya bilinç bulanıklığı: acil drenaj");
    ClinicalFlowchartPtr glaucoma = aiFlowchart(
        "glaucoma", C("Akut açı kapanması glokomu"), C("Akut glokom krizinde göz ağrısı ve bulanık görme olur."),
        QStringList{C("göz tansiyonu krizi")}, C("- Asetazolamid 500 mg IV\n- Acil göz konsültasyonu"));
    // "Akut" only in its subtitle: a heading word still.
    auto ischaemia = std::make_shared<ClinicalFlowchart>(
        *aiFlowchart("ischaemia", C("Mezenter iskemi"), C("Mezenter iskemide ağrı muayeneyle orantısızdır."), {},
                     C("- Acil BT anjiyografi\n- Cerrahi konsültasyon")));
    ischaemia->subtitle = C("Akut karın ağrısında damar tıkanıklığı");
    return aiCatalog({.flowcharts = {cholangitis, glaucoma, ischaemia}});
}

// Every section of the flowchart sent as its page holds it.
bool sentWhole(const AiSource &source, const AiIndexedItem &item)
{
    if (source.sections.size() != item.sections.size())
        return false;
    return std::all_of(source.sections.begin(), source.sections.end(),
                       [](const AiSourceSection &s) { return s.text == s.page.trimmed(); });
}

} // namespace

class TestAiSourceSubjects : public QObject
{
    Q_OBJECT

private slots:
    void aQuestionNamesWhatOneHeadingOrAWholeKeywordHolds_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("subject"); // the flowchart sent first and whole; none: no subject
        QTest::newRow("a word of several headings") << "akut" << QString();
        QTest::newRow("a word of several headings, asking how to treat") << "akut tedavi" << QString();
        QTest::newRow("a word of one title") << "akut kolanjit"
                                             << "cholangitis";
        QTest::newRow("a word of one title, the shared word after it") << "glokom akut"
                                                                       << "glaucoma";
        QTest::newRow("a word of one subtitle") << "damar tıkanıklığı"
                                                << "ischaemia";
        QTest::newRow("a whole keyword") << "safra yolu enfeksiyonu nasıl tedavi edilir"
                                         << "cholangitis";
        QTest::newRow("a keyword of three words, two of them") << "göz krizi" << QString();
        QTest::newRow("one word of a keyword") << "safra" << QString();
    }

    void aQuestionNamesWhatOneHeadingOrAWholeKeywordHolds()
    {
        QFETCH(QString, question);
        QFETCH(QString, subject);
        const std::shared_ptr<const AiSourceIndex> index = aiIndexIn(acuteCatalog(), kTr);
        const QList<AiSource> sources =
            AiSourceRetriever().retrieve(QSet<AiSourceType>{AiSourceType::flowchart}, *index, question);
        QVERIFY(!sources.isEmpty());
        QStringList report;
        for (const AiSource &s : sources) {
            QStringList fields;
            for (const AiSourceSection &section : s.sections)
                fields << section.field;
            report << s.id + QLatin1Char('(') + fields.join(u' ') + QLatin1Char(')');
        }
        for (const AiSource &s : sources) {
            const auto item = std::find_if(index->items().begin(), index->items().end(),
                                           [&s](const AiIndexedItem &i) { return i.id == s.id; });
            QVERIFY(item != index->items().end());
            // Only the subject is sent whole: the others send the sentences that hold the words.
            QVERIFY2(sentWhole(s, *item) == (s.id == subject), qPrintable(report.join(u' ')));
        }
        if (!subject.isEmpty())
            QCOMPARE(sources.first().id, subject);
    }
};

QTEST_GUILESS_MAIN(TestAiSourceSubjects)
#include "tst_ai_source_subjects.moc"
