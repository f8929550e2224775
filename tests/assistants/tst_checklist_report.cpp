/*
 * Compares the plain-text report built from a checklist and a set of answers, character for
 * character, with an expected string. The helpers at the top build small checklists and answer
 * sets, report_data() combines them with a language and an optional translation overlay, and
 * report() feeds each row to buildChecklistReport(). A separate test checks the grouping of
 * findings by section, which decides the paragraphs of a prose report. The overlay is process-wide
 * state: report() installs it before building the text, and cleanup() empties it again so that
 * rows stay independent of their order.
 */
#include "assistants/checklist_report.h"
#include "assistants/checklist_texts.h"
#include "assistants_test_content.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
using namespace clinova::test;

// Test data columns travel through QVariant, so both types must be known to the meta-type system
// before addColumn() and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(clinova::AssistantChecklist)
Q_DECLARE_METATYPE(clinova::ChecklistAnswers)

namespace {

const QString kKnee = QStringLiteral("Knee examination");

// Ids that are left out of `given` get no entry in the answers at all, which is a different input
// from an explicit `unassessed`; the report must treat both alike. Custom sentences are keyed by
// item id, header values by field id.
ChecklistAnswers answered(std::initializer_list<std::pair<const char *, ChecklistAnswer>> given,
                          QHash<QString, QString> custom = {}, QHash<QString, QString> header = {})
{
    ChecklistAnswers answers;
    for (const auto &[id, answer] : given)
        answers.answers.insert(QString::fromLatin1(id), answer);
    answers.customTexts = std::move(custom);
    answers.headerValues = std::move(header);
    return answers;
}

constexpr auto normal = ChecklistAnswer::normal;
constexpr auto pathological = ChecklistAnswer::pathological;
constexpr auto unassessed = ChecklistAnswer::unassessed;

// The list order is the order of the header lines in the report: Patient first, then Side.
const QList<ChecklistHeaderField> kPatientSide = {{QStringLiteral("patient"), QStringLiteral("Patient")},
                                                  {QStringLiteral("side"), QStringLiteral("Side")}};

// None of these findings has a section, so the same list also serves the prose row that must come
// out as a single paragraph without a heading.
QList<ChecklistItem> bulletedFindings()
{
    return {finding(QStringLiteral("swelling"), QStringLiteral("Swelling"), QStringLiteral("No swelling."),
                    QStringLiteral("Swelling.")),
            finding(QStringLiteral("tenderness"), QStringLiteral("Tenderness"), QStringLiteral("Not tender."),
                    QStringLiteral("Tender.")),
            finding(QStringLiteral("effusion"), QStringLiteral("Effusion"), QStringLiteral("No effusion."),
                    QStringLiteral("Effusion."))};
}

// The two Inspection findings are separated on purpose by a Palpation one, and the last has no
// section. A report that merely started a new paragraph at each change of section would print
// Inspection twice.
QList<ChecklistItem> proseFindings()
{
    const QString inspection = QStringLiteral("Inspection");
    return {finding(QStringLiteral("skin"), QStringLiteral("Skin"), QStringLiteral("Skin intact."),
                    QStringLiteral("Skin broken."), inspection),
            finding(QStringLiteral("warmth"), QStringLiteral("Warmth"), QStringLiteral("Not warm."),
                    QStringLiteral("Warm."), QStringLiteral("Palpation")),
            finding(QStringLiteral("swelling"), QStringLiteral("Swelling"), QStringLiteral("No swelling."),
                    QStringLiteral("Swelling over the joint line."), inspection),
            finding(QStringLiteral("gait"), QStringLiteral("Gait"), QStringLiteral("Gait normal."),
                    QStringLiteral("Limping."))};
}

} // namespace

class TestChecklistReport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row as well as after every test function, so the German
    // overlay of one row can't colour the next.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    void report_data();
    void report();
    void groupsFollowFirstAppearance();
};

// The values streamed into a row must follow the order of the columns below, and the column names
// must match the QFETCH calls in report().
void TestChecklistReport::report_data()
{
    QTest::addColumn<AssistantChecklist>("checklist");
    QTest::addColumn<ChecklistAnswers>("answers");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("overlay");
    QTest::addColumn<QString>("expected");

    const auto bulleted = checklist(QStringLiteral("knee"), kKnee, bulletedFindings(), kPatientSide);
    const auto prose = checklist(QStringLiteral("knee"), kKnee, proseFindings(), {}, ChecklistOutputStyle::prose);

    // Three rules in one row: an empty header value prints as a dash, "  left " is trimmed to
    // "left", and the custom sentence "Moderate effusion." replaces the content's "Effusion.".
    QTest::newRow("bulleted worked example")
        << bulleted
        << answered({{"swelling", normal}, {"tenderness", unassessed}, {"effusion", pathological}},
                    {{QStringLiteral("effusion"), QStringLiteral("Moderate effusion.")}},
                    {{QStringLiteral("patient"), QString()}, {QStringLiteral("side"), QStringLiteral("  left ")}})
        << "en" << QByteArray()
        << "Knee examination Findings:\n\nPatient: —\nSide: left\n\n- Swelling: No swelling.\n"
           "- Tenderness: [Not Assessed]\n- Effusion: Moderate effusion.\n";
    // Warmth is the only Palpation finding and is unassessed, so that heading disappears and its
    // title moves to the closing line. Swelling joins Skin under Inspection although Warmth stands
    // between them, and Gait gets a paragraph without a heading.
    QTest::newRow("prose worked example")
        << prose << answered({{"skin", normal}, {"warmth", unassessed}, {"swelling", pathological}, {"gait", normal}})
        << "en" << QByteArray()
        << "Knee examination Findings:\n\nInspection\nSkin intact. Swelling over the joint line.\n\n"
           "Gait normal.\n\nNot Assessed: Warmth\n";
    // An emptied sentence is still an edit: the line ends after "Swelling: " and doesn't fall back
    // to "Swelling.". A header value of spaces counts as missing, and Tenderness, which has no
    // entry in the answers, reads as not assessed.
    QTest::newRow("emptied edited sentence, header of spaces, missing header value")
        << bulleted
        << answered({{"swelling", pathological}, {"effusion", pathological}}, {{QStringLiteral("swelling"), QString()}},
                    {{QStringLiteral("side"), QStringLiteral("   ")}})
        << "en" << QByteArray()
        << "Knee examination Findings:\n\nPatient: —\nSide: —\n\n- Swelling: \n"
           "- Tenderness: [Not Assessed]\n- Effusion: Effusion.\n";
    // The title line and the blank line after it are written even when nothing follows, in both
    // styles.
    QTest::newRow("no items, bulleted") << checklist(QStringLiteral("knee"), kKnee, {}) << ChecklistAnswers() << "en"
                                        << QByteArray() << "Knee examination Findings:\n\n";
    QTest::newRow("no items, prose") << checklist(QStringLiteral("knee"), kKnee, {}, {}, ChecklistOutputStyle::prose)
                                     << ChecklistAnswers() << "en" << QByteArray() << "Knee examination Findings:\n\n";
    // With nothing left unassessed the closing line is dropped, so the text ends with the blank
    // line that follows the last paragraph.
    QTest::newRow("prose, every item assessed, trimmed sentences")
        << prose
        << answered({{"skin", normal}, {"warmth", pathological}, {"swelling", normal}, {"gait", pathological}},
                    {{QStringLiteral("warmth"), QStringLiteral("  Warm to touch.  ")}})
        << "en" << QByteArray()
        << "Knee examination Findings:\n\nInspection\nSkin intact. No swelling.\n\nPalpation\nWarm to touch.\n\n"
           "Limping.\n\n";
    // The closing line lists titles in checklist order. Group order would have put Swelling before
    // Warmth.
    QTest::newRow("prose, every item unassessed, with header")
        << checklist(QStringLiteral("knee"), kKnee, proseFindings(), kPatientSide, ChecklistOutputStyle::prose)
        << answered({}, {}, {{QStringLiteral("patient"), QStringLiteral("A. B.")}}) << "en" << QByteArray()
        << "Knee examination Findings:\n\nPatient: A. B.\nSide: —\n\nNot Assessed: Skin, Warmth, Swelling, Gait\n";
    QTest::newRow("prose without sections: one line")
        << checklist(QStringLiteral("knee"), kKnee, bulletedFindings(), {}, ChecklistOutputStyle::prose)
        << answered({{"swelling", normal}, {"tenderness", pathological}, {"effusion", normal}}) << "en" << QByteArray()
        << "Knee examination Findings:\n\nNo swelling. Tender. No effusion.\n\n";
    // Titles and sentences are treated differently: the checklist title loses its ** marks, while
    // the sentence keeps them and only has its link replaced by the label.
    QTest::newRow("links in sentences are written as their labels, emphasis kept")
        << checklist(QStringLiteral("labs"), QStringLiteral("**Potassium** check"),
                     {finding(QStringLiteral("k"), QStringLiteral("[Potassium](calc:k)"),
                              QStringLiteral("No [hyperkalaemia](calc:hyperkalemia), **stable**."),
                              QStringLiteral("[Hyperkalaemia](calc:hyperkalemia) present."))})
        << answered({{"k", normal}}) << "en" << QByteArray()
        << "Potassium check Findings:\n\n- Potassium: No hyperkalaemia, **stable**.\n";
    // Sentences typed by the user pass through the same link handling as those of the content.
    QTest::newRow("links in an edited sentence, prose")
        << checklist(QStringLiteral("labs"), QStringLiteral("Labs"),
                     {finding(QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("Normal."),
                              QStringLiteral("High."), QStringLiteral("Electrolytes"))},
                     {}, ChecklistOutputStyle::prose)
        << answered(
               {{"k", pathological}},
               {{QStringLiteral("k"), QStringLiteral("See [hyperkalaemia](calc:hyperkalemia) and [ECG](exam:ekg).")}})
        << "en" << QByteArray() << "Labs Findings:\n\nElectrolytes\nSee hyperkalaemia and ECG.\n\n";

    // German: titles, sections and labels from the overlay; the sentence the overlay lacks stays
    // in the content's Turkish wording.
    const auto turkish =
        checklist(QStringLiteral("diz"), QStringLiteral("Diz muayenesi"),
                  {finding(QStringLiteral("skin"), QStringLiteral("Cilt"), QStringLiteral("Cilt sağlam."),
                           QStringLiteral("Cilt bütünlüğü bozuk."), QStringLiteral("İnspeksiyon")),
                   finding(QStringLiteral("swelling"), QStringLiteral("Şişlik"), QStringLiteral("Şişlik yok."),
                           QStringLiteral("Eklem hattında şişlik."), QStringLiteral("İnspeksiyon"))},
                  {{QStringLiteral("side"), QStringLiteral("Taraf")}}, ChecklistOutputStyle::prose);
    // "swelling" has no "pathologicalText" here, which forces the fallback to the content for one
    // sentence within an otherwise German report.
    const QByteArray german = R"({"de": {"assistants": {"diz": {
        "title": "Knieuntersuchung",
        "reportHeader": {"side": {"label": "Seite"}},
        "items": {
            "skin": {"title": "Haut", "defaultText": "Haut intakt.", "section": "Inspektion"},
            "swelling": {"title": "Schwellung", "section": "Inspektion"}}}}}})";
    QTest::newRow("german with a missing sentence overlay")
        << turkish << answered({{"skin", normal}, {"swelling", pathological}}) << "de" << german
        << "Knieuntersuchung Befunde:\n\nSeite: —\n\nInspektion\nHaut intakt. Eklem hattında şişlik.\n\n";
    // The German overlay is installed for this row too, yet none of its texts may reach a Turkish
    // report. Swelling has no answer, so it appears in the closing line.
    QTest::newRow("turkish reads the content, not the overlay")
        << turkish << answered({{"skin", normal}}) << "tr" << german
        << "Diz muayenesi Bulguları:\n\nTaraf: —\n\nİnspeksiyon\nCilt sağlam.\n\nDeğerlendirilmedi: Şişlik\n";
}

void TestChecklistReport::report()
{
    QFETCH(AssistantChecklist, checklist);
    QFETCH(ChecklistAnswers, answers);
    QFETCH(QString, lang);
    QFETCH(QByteArray, overlay);
    QFETCH(QString, expected);
    // An empty column means no overlay. It must not reach parse(), which throws on empty input.
    if (!overlay.isEmpty())
        setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(overlay.toStdString()));
    QCOMPARE(buildChecklistReport(checklist, answers, lang), expected);
}

void TestChecklistReport::groupsFollowFirstAppearance()
{
    // Sections A, none, B, A, none: group A (both), the group without a section, then B.
    const auto grouped = checklist(
        QStringLiteral("c"), QStringLiteral("C"),
        {finding(QStringLiteral("a1"), {}, {}, {}, QStringLiteral("A")), finding(QStringLiteral("n1"), {}, {}, {}),
         finding(QStringLiteral("b1"), {}, {}, {}, QStringLiteral("B")),
         finding(QStringLiteral("a2"), {}, {}, {}, QStringLiteral("A")), finding(QStringLiteral("n2"), {}, {}, {})});
    // A group refers to its findings by their index in the checklist's item list, so 0 and 3 below
    // stand for a1 and a2. The indices within a group stay in ascending order.
    const QList<ChecklistItemGroup> groups = checklistItemGroups(grouped);
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups.at(0).section, std::optional<QString>(QStringLiteral("A")));
    QCOMPARE(groups.at(0).items, (QList<qsizetype>{0, 3}));
    // Findings without a section form one group of their own, placed where the first of them, n1,
    // appears; n2 joins it from the end of the list.
    QCOMPARE(groups.at(1).section, std::nullopt);
    QCOMPARE(groups.at(1).items, (QList<qsizetype>{1, 4}));
    QCOMPARE(groups.at(2).items, (QList<qsizetype>{2}));
}

// Runs on a QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestChecklistReport)
#include "tst_checklist_report.moc"
