/*
 * Checks the rules of the flowchart page that need no view: which sections show, which language
 * their text comes from, which are open, and where a jump scrolls to. Sections are addressed by
 * fixed positions, 0 to 4 for the texts and 5 for the source, and the same number indexes the open
 * flags. Hiding a section therefore never renumbers the ones after it. The tests feed plain values
 * to free functions; the one shared state is the localisation overlay, which cleanup() empties.
 */
#include "flowcharts/flowchart_sections.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;

namespace {

// The id must stay "fc", because the overlay in sectionTexts() files its texts under that key.
// Only the fields that decide visibility are parameters; the other texts are filled, so their
// sections show.
ClinicalFlowchart flowchart(const QString &disposition, const QString &reference, std::optional<QString> url)
{
    ClinicalFlowchart chart;
    chart.id = QStringLiteral("fc");
    chart.initialAssessment = QStringLiteral("İlk");
    chart.decisionPoints = QStringLiteral("Karar");
    chart.management = QStringLiteral("Tedavi");
    chart.disposition = disposition;
    chart.keyPearls = QStringLiteral("İpucu");
    chart.reference = reference;
    chart.referenceUrl = std::move(url);
    return chart;
}

// Collects positions the way a page would: each defined section whose text is not blank, then the
// source, which has its own rule because either a reference or an address is enough.
QList<int> shownPositions(const ClinicalFlowchart &chart, const QString &lang)
{
    QList<int> positions;
    for (const FlowchartSectionDef &def : flowchartSectionDefs()) {
        if (flowchartTextShows(flowchartSectionText(chart, def.position, lang)))
            positions.append(def.position);
    }
    if (flowchartSourceShows(chart, lang))
        positions.append(flowchartSourcePosition);
    return positions;
}

} // namespace

class TestFlowchartSections : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after every data row, also after a failed one, so an overlay set by
    // sectionTexts() cannot reach another test.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void whatShows_data();
    void whatShows();
    void sectionTexts_data();
    void sectionTexts();
    void flags_data();
    void flags();
    void jumpOffset_data();
    void jumpOffset();
};

void TestFlowchartSections::whatShows_data()
{
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("url"); // "-" for none
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("flagCount");

    QTest::newRow("everything") << "Taburcu"
                                << "Kaynak"
                                << "https://example.org" << QList<int>{0, 1, 2, 3, 4, 5} << 6;
    // The blank disposition loses position 3 but the flag count stays 6: the flags depend only on
    // whether the source shows, not on which texts are blank.
    QTest::newRow("blank disposition keeps key pearls at 4") << " \n\t"
                                                             << "Kaynak"
                                                             << "-" << QList<int>{0, 1, 2, 4, 5} << 6;
    // U+3000 counts as white space for QChar::isSpace() but U+FEFF does not, so a test with
    // trimmed() alone would show this section.
    QTest::newRow("a disposition of byte order marks and wide spaces is blank")
        << QStringLiteral("\uFEFF\u3000\n\uFEFF") << "Kaynak"
        << "-" << QList<int>{0, 1, 2, 4, 5} << 6;
    QTest::newRow("neither reference nor address") << "Taburcu"
                                                   << "  "
                                                   << "-" << QList<int>{0, 1, 2, 3, 4} << 5;
    QTest::newRow("an address alone shows the source") << "Taburcu"
                                                       << ""
                                                       << "https://example.org" << QList<int>{0, 1, 2, 3, 4, 5} << 6;
}

void TestFlowchartSections::whatShows()
{
    QFETCH(QString, disposition);
    QFETCH(QString, reference);
    QFETCH(QString, url);
    // The table writes a missing address as "-", which keeps it apart from an address that is
    // present but empty.
    const ClinicalFlowchart chart =
        flowchart(disposition, reference, url == QLatin1String("-") ? std::nullopt : std::optional<QString>(url));
    QTEST(shownPositions(chart, QStringLiteral("en")), "positions");
    QTEST(int(initialFlowchartFlags(flowchartSourceShows(chart, QStringLiteral("en"))).size()), "flagCount");
}

void TestFlowchartSections::sectionTexts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    // The overlay does hold a Turkish text for this field, "Başka"; getting "İlk" proves that
    // Turkish skips the overlay.
    QTest::newRow("tr: the stored text whatever the overlay holds") << "tr" << 0 << "İlk";
    QTest::newRow("en: the overlay text") << "en" << 0 << "Initial";
    QTest::newRow("en: missing from the overlay, the stored text") << "en" << 2 << "Tedavi";
    QTest::newRow("de: key pearls from the overlay") << "de" << 4 << "Merksatz";
    // Position 5 belongs to the source, which has no section text, so the lookup gives an empty
    // string.
    QTest::newRow("a position outside the sections") << "en" << 5 << "";
}

void TestFlowchartSections::sectionTexts()
{
    QFETCH(QString, lang);
    QFETCH(int, position);
    setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(R"({
        "tr": {"flowcharts": {"fc": {"initialAssessment": "Başka"}}},
        "en": {"flowcharts": {"fc": {"initialAssessment": "Initial"}}},
        "de": {"flowcharts": {"fc": {"keyPearls": "Merksatz"}}}})"));
    const ClinicalFlowchart chart = flowchart(QStringLiteral("Taburcu"), QString(), std::nullopt);
    QTEST(flowchartSectionText(chart, position, lang), "expected");
}

void TestFlowchartSections::flags_data()
{
    QTest::addColumn<bool>("sourceShows");
    QTest::addColumn<QStringList>("steps"); // "t<p>" toggles, "o<p>" opens
    QTest::addColumn<QList<bool>>("expected");

    // Six flags are five sections plus the source; without a source there are five, and index 5 is
    // out of range.
    const QList<bool> allOpen6(6, true);
    QTest::newRow("all open at the start") << true << QStringList{} << allOpen6;
    QTest::newRow("toggle closes, toggle again opens")
        << true << QStringList{"t1"} << QList<bool>{true, false, true, true, true, true};
    QTest::newRow("the jump reopens") << true << QStringList{"t1", "o1"} << allOpen6;
    QTest::newRow("the jump keeps an open section open") << true << QStringList{"o2"} << allOpen6;
    // Both operations must leave the list as it is for a position without a flag, neither growing
    // it nor failing.
    QTest::newRow("without a source flag, position 5 changes nothing")
        << false << QStringList{"t5", "o5"} << QList<bool>(5, true);
    QTest::newRow("the source toggles when its flag exists")
        << true << QStringList{"t5"} << QList<bool>{true, true, true, true, true, false};
}

void TestFlowchartSections::flags()
{
    QFETCH(bool, sourceShows);
    QFETCH(QStringList, steps);
    QList<bool> flags = initialFlowchartFlags(sourceShows);
    for (const QString &step : steps) {
        // A step such as "t5" is its operation letter followed by the position: mid(1) gives 5.
        // Each step works on the flags the previous one returned.
        const int position = step.mid(1).toInt();
        flags = step.startsWith(QLatin1Char('t')) ? toggledFlowchartFlags(flags, position)
                                                  : openedFlowchartFlags(flags, position);
    }
    QTEST(flags, "expected");
    // Reading past the end counts as closed; 6 is outside both the five-flag and the six-flag
    // list.
    QVERIFY(!flowchartFlag(flags, 6));
}

void TestFlowchartSections::jumpOffset_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("viewport");
    QTest::addColumn<double>("content");
    QTest::addColumn<double>("expected");

    // The offset is top - (viewport - height) / 10: 1000 - (600 - 200) / 10 = 960.
    QTest::newRow("a tenth of the room above the section") << 1000.0 << 200.0 << 600.0 << 3000.0 << 960.0;
    // The room is negative here, 600 - 800 = -200, so the offset lands 20 below the section's top,
    // at 1020.
    QTest::newRow("a section taller than the viewport") << 1000.0 << 800.0 << 600.0 << 3000.0 << 1020.0;
    QTest::newRow("near the top: not above 0") << 20.0 << 100.0 << 600.0 << 3000.0 << 0.0;
    // 2900 - 50 = 2850 would pass the largest possible offset, 3000 - 600 = 2400, so it is cut to
    // that.
    QTest::newRow("near the end: not past the end") << 2900.0 << 100.0 << 600.0 << 3000.0 << 2400.0;
    // The largest offset would be 500 - 600 = -100; the lower bound of 0 has to win over it.
    QTest::newRow("content shorter than the viewport") << 200.0 << 100.0 << 600.0 << 500.0 << 0.0;
}

void TestFlowchartSections::jumpOffset()
{
    QFETCH(double, top);
    QFETCH(double, height);
    QFETCH(double, viewport);
    QFETCH(double, content);
    QTEST(flowchartJumpOffset(top, height, viewport, content), "expected");
}

QTEST_GUILESS_MAIN(TestFlowchartSections)
#include "tst_flowchart_sections.moc"
