/*
 * Runs scripted walks through a small in-memory decision tree and compares position, path,
 * conclusion, texts and progress with tables of expected values. The fixture builds a wizard, a
 * step list is folded over an immutable-style walk value, and each row checks the resulting state.
 * The last test drives the screen model over the same fixture, so its expectations depend on the
 * fixture's answer positions. The texts also depend on a process-wide localization overlay, which
 * is installed before and emptied after every test run.
 */
#include "assistants/wizard_screen_model.h"
#include "assistants/wizard_walk.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;

namespace {

// An answer that continues the walk. Its conclusion stays unset, which is what tells it apart from
// an answer made by ends().
DiagnosticOption leadsTo(const QString &label, const QString &next)
{
    DiagnosticOption option;
    option.label = label;
    option.nextNodeId = next;
    return option;
}

// An answer that stops the walk: no next node is set. The conclusion is optional because an ending
// without a text is a case of its own, for which the walk table expects a general sentence.
DiagnosticOption ends(const QString &label, std::optional<QString> conclusion, bool pathological)
{
    DiagnosticOption option;
    option.label = label;
    option.conclusion = std::move(conclusion);
    option.isPathological = pathological;
    return option;
}

// Five nodes: A leads to B or ends (with and without a conclusion); B ends or leads to C; C leads
// to D or back to A; D leads to E; E ends.
AssistantWizard fixtureWizardData(const QString &id)
{
    AssistantWizard wizard;
    wizard.id = id;
    wizard.startNodeId = QStringLiteral("A");
    // Each node is filled by position: id, question, information text, answers. The order of the
    // answers matters, since steps, overlay keys and expected values all refer to them by index.
    // The number of nodes shows up in the expected counters as "~5".
    wizard.nodes = {
        {QStringLiteral("A"),
         QStringLiteral("A sorusu"),
         std::nullopt,
         {leadsTo(QStringLiteral("a0"), QStringLiteral("B")),
          ends(QStringLiteral("a1"), QStringLiteral("A1 sonucu"), true),
          ends(QStringLiteral("a2"), std::nullopt, false)}},
        {QStringLiteral("B"),
         QStringLiteral("B sorusu"),
         QString(),
         {ends(QStringLiteral("b0"), QStringLiteral("B0 sonucu"), false),
          leadsTo(QStringLiteral("b1"), QStringLiteral("C"))}},
        {QStringLiteral("C"),
         QStringLiteral("C sorusu"),
         std::nullopt,
         {leadsTo(QStringLiteral("c0"), QStringLiteral("D")), leadsTo(QStringLiteral("c1"), QStringLiteral("A"))}},
        {QStringLiteral("D"),
         QStringLiteral("D sorusu"),
         std::nullopt,
         {leadsTo(QStringLiteral("d0"), QStringLiteral("E"))}},
        {QStringLiteral("E"),
         QStringLiteral("E sorusu"),
         std::nullopt,
         {ends(QStringLiteral("e0"), QStringLiteral("E0 sonucu"), true)}},
    };
    return wizard;
}

AssistantWizardPtr fixtureWizard(const QString &id = QStringLiteral("w"))
{
    // Every call builds a fresh wizard that is shared as const, so no test can alter the data of
    // another.
    return std::make_shared<const AssistantWizard>(fixtureWizardData(id));
}

// Steps are answer positions, "back" or "restart".
WizardWalk walkThrough(const AssistantWizard &wizard, const QStringList &steps)
{
    // Each step replaces the walk with the one returned for it, so the value after the last step
    // carries everything the rows check.
    WizardWalk walk = startWalk(wizard);
    for (const QString &step : steps) {
        // The two words are tested first because everything else goes through toInt(), which
        // yields 0 for text that is no number: a misspelt step would silently pick the first
        // answer.
        if (step == QLatin1String("back"))
            walk = stepBack(walk);
        else if (step == QLatin1String("restart"))
            walk = startWalk(wizard);
        else
            walk = chooseOption(walk, wizard, step.toInt());
    }
    return walk;
}

// English texts of the overlay; A's first answer has a conclusion text there although it leads
// on, so a lookup at the wrong node shows it.
void setEnglishOverlay()
{
    // The keys run language, wizard id, node id, then answer position as a string, so "w" has to
    // match the default id of fixtureWizard(). Only A and B have English texts; C and D show their
    // stored questions even in English, and Turkish gets the stored texts throughout.
    setRemoteLocalizationOverlay(nlohmann::ordered_json::parse(R"({"en": {"assistants": {"w": {"nodes": {
        "A": {"question": "Question A", "options": {"0": {"conclusion": "wrong node"}}},
        "B": {"question": "Question B", "options": {"0": {"conclusion": "B0 in English"}}}
    }}}}})"));
}

} // namespace

class TestWizardWalk : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each row of a table.
    void init() { setEnglishOverlay(); }
    // An empty object replaces the overlay, so the English texts do not outlive the run that
    // needed them.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    // Qt Test pairs each slot with the one of the same name plus "_data": that one fills the
    // table, and the slot then runs once per row.
    void walk_data();
    void walk();
    void progress_data();
    void progress();
    void pickWizard_data();
    void pickWizard();
    void screenModelFollowsTheWalk();
};

void TestWizardWalk::walk_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("current");
    // The position of the answer that ended the walk, or -1 while it is still open.
    QTest::addColumn<int>("finalOption");
    // Not the same as having a history: a walk concluded at the start node has an empty path but
    // can still be taken back.
    QTest::addColumn<bool>("canGoBack");
    QTest::addColumn<QString>("conclusion");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("counter");

    // Once a walk is concluded, badge and counter both show this word in place of step numbers.
    const QString assessed = QStringLiteral("Assessed");
    const QStringList none;
    const QStringList pathA{QStringLiteral("A")};
    QTest::newRow("start") << none << "en" << none << "A" << -1 << false << ""
                           << "Step 1"
                           << "1 / ~5";
    QTest::newRow("start in tr") << none << "tr" << none << "A" << -1 << false << ""
                                 << "Adım 1"
                                 << "1 / ~5";
    QTest::newRow("start in de") << none << "de" << none << "A" << -1 << false << ""
                                 << "Schritt 1"
                                 << "1 / ~5";
    QTest::newRow("A to B") << QStringList{"0"} << "en" << pathA << "B" << -1 << true << ""
                            << "Step 2"
                            << "2 / ~5";
    // The first "0" moves from A to B, the second ends there. Ending does not move the walk: B
    // stays current and the history still holds just A.
    QTest::newRow("A to B, end at B: looked up at B")
        << QStringList{"0", "0"} << "en" << pathA << "B" << 0 << true << "B0 in English" << assessed << assessed;
    QTest::newRow("end at B in tr: stored text")
        << QStringList{"0", "0"} << "tr" << pathA << "B" << 0 << true << "B0 sonucu"
        << "Değerlendirildi"
        << "Değerlendirildi";
    QTest::newRow("end at the start node: no path")
        << QStringList{"1"} << "en" << none << "A" << 1 << true << "A1 sonucu" << assessed << assessed;
    QTest::newRow("end without a conclusion text")
        << QStringList{"2"} << "en" << none << "A" << 2 << true << "Follow-up or further evaluation recommended."
        << assessed << assessed;
    // The first "back" only takes the conclusion away. It needs another one, as in the next row,
    // to drop A from the history and return there.
    QTest::newRow("back after a conclusion keeps the path")
        << QStringList{"0", "0", "back"} << "en" << pathA << "B" << -1 << true << ""
        << "Step 2"
        << "2 / ~5";
    QTest::newRow("second back steps to the previous node")
        << QStringList{"0", "0", "back", "back"} << "en" << none << "A" << -1 << false << ""
        << "Step 1"
        << "1 / ~5";
    QTest::newRow("back from a conclusion at the start")
        << QStringList{"1", "back"} << "en" << none << "A" << -1 << false << ""
        << "Step 1"
        << "1 / ~5";
    QTest::newRow("back at the start does nothing") << QStringList{"back"} << "en" << none << "A" << -1 << false << ""
                                                    << "Step 1"
                                                    << "1 / ~5";
    QTest::newRow("restart") << QStringList{"0", "1", "restart"} << "en" << none << "A" << -1 << false << ""
                             << "Step 1"
                             << "1 / ~5";
    // A, B and C are left in turn and c1 returns to A. The step number is the length of the
    // history plus one, 3 + 1 = 4, so a revisited node counts again.
    QTest::newRow("a node visited twice")
        << QStringList{"0", "1", "1"} << "en" << QStringList{"A", "B", "C"} << "A" << -1 << true << ""
        << "Step 4"
        << "4 / ~5";
    // B has answers 0 and 1, so 5 lies past the end and -1 before the start. Neither may move the
    // walk or mark it as concluded.
    QTest::newRow("an answer the node lacks changes nothing")
        << QStringList{"0", "5", "-1"} << "en" << pathA << "B" << -1 << true << ""
        << "Step 2"
        << "2 / ~5";
}

void TestWizardWalk::walk()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lang);
    const AssistantWizardPtr wizard = fixtureWizard();
    const WizardWalk walk = walkThrough(*wizard, steps);
    QTEST(walk.history, "history");
    QTEST(walk.currentNodeId, "current");
    QTEST(walk.finalOption, "finalOption");
    QTEST(walk.canGoBack(), "canGoBack");
    QTEST(wizardConclusion(*wizard, walk, lang), "conclusion");
    QTEST(wizardStepBadge(walk, lang), "badge");
    QTEST(wizardStepCounter(walk, int(wizard->nodes.size()), lang), "counter");
}

void TestWizardWalk::progress_data()
{
    QTest::addColumn<int>("pathLength");
    QTest::addColumn<int>("nodeCount");
    QTest::addColumn<bool>("concluded");
    // The rows follow pathLength / (nodeCount - 1), capped at 1: one step of five nodes gives 1 /
    // 4 = 0.25, and seven steps stay at 1.0. A single node would divide by zero and is expected to
    // be full, as is any concluded walk.
    QTest::addColumn<double>("expected");

    QTest::newRow("one node: full at its question") << 0 << 1 << false << 1.0;
    QTest::newRow("one node, concluded") << 0 << 1 << true << 1.0;
    QTest::newRow("N=5, start") << 0 << 5 << false << 0.0;
    QTest::newRow("N=5, one step") << 1 << 5 << false << 0.25;
    QTest::newRow("N=5, two steps") << 2 << 5 << false << 0.5;
    QTest::newRow("N=5, four steps") << 4 << 5 << false << 1.0;
    QTest::newRow("N=5, a revisiting walk stays full") << 7 << 5 << false << 1.0;
    QTest::newRow("N=5, conclusion at the start") << 0 << 5 << true << 1.0;
    QTest::newRow("N=5, conclusion after one step") << 1 << 5 << true << 1.0;
}

void TestWizardWalk::progress()
{
    QFETCH(int, pathLength);
    QFETCH(int, nodeCount);
    QFETCH(bool, concluded);
    // The walk is put together by hand, which allows lengths the fixture would need a detour for.
    // The node names are made up: walkProgress() gets no wizard to look them up in.
    WizardWalk walk;
    for (int i = 0; i < pathLength; ++i)
        walk.history.append(QStringLiteral("n%1").arg(i));
    walk.finalOption = concluded ? 0 : -1;
    QTEST(walkProgress(walk, nodeCount), "expected");
}

void TestWizardWalk::pickWizard_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("picked");

    QTest::newRow("the route's id") << QStringList{"a", "b"} << "b"
                                    << "b";
    QTest::newRow("an unknown id walks the first") << QStringList{"a", "b"} << "x"
                                                   << "a";
    // With nothing to choose from, the pick is a null pointer, which the test turns into an empty
    // string for the comparison.
    QTest::newRow("no wizard") << QStringList{} << "a"
                               << "";
}

void TestWizardWalk::pickWizard()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, id);
    QList<AssistantWizardPtr> wizards;
    for (const QString &wizardId : ids)
        wizards.append(fixtureWizard(wizardId));
    // The namespace is needed here: inside the class, the plain name finds the test slot, which
    // takes no arguments.
    const AssistantWizardPtr picked = clinova::pickWizard(wizards, id);
    QTEST(picked ? picked->id : QString(), "picked");
}

// The page state over the walk: the path's questions in the language, the options' marks, and the
// views of a wizard whose current node is missing or that does not exist.
void TestWizardWalk::screenModelFollowsTheWalk()
{
    WizardScreenModel empty(static_cast<ContentCatalogNotifier *>(nullptr));
    empty.start({});
    QCOMPARE(empty.view(), QStringLiteral("noWizard"));

    WizardScreenModel model(static_cast<ContentCatalogNotifier *>(nullptr));
    model.setWizardId(QStringLiteral("w"));
    model.setLang(QStringLiteral("en"));
    model.start({fixtureWizard()});
    QCOMPARE(model.view(), QStringLiteral("question"));
    QCOMPARE(model.question(), QStringLiteral("Question A"));
    QCOMPARE(model.pathTakenHeading(), QStringLiteral("PATH TAKEN"));
    QVERIFY(!model.hasInfo());
    // The first answer leads to B and the second ends the walk as pathological, so both values of
    // the endsWalk mark are covered.
    const QVariantList options = model.options();
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.at(0).toMap().value(QStringLiteral("endsWalk")).toBool(), false);
    QCOMPARE(options.at(1).toMap().value(QStringLiteral("endsWalk")).toBool(), true);
    QCOMPARE(options.at(1).toMap().value(QStringLiteral("pathological")).toBool(), true);

    model.selectOption(0);
    QVERIFY(model.hasInfo()); // B's empty information text still counts as set
    QVERIFY(model.showsRestartLink());
    // From B the answers b1, c0 and d0 lead through C and D to E, where e0 ends the walk with a
    // pathological conclusion.
    model.selectOption(1);
    model.selectOption(0);
    model.selectOption(0);
    model.selectOption(0);
    QCOMPARE(model.view(), QStringLiteral("conclusion"));
    QVERIFY(model.pathological());
    QVERIFY(!model.showsRestartLink());
    // The path lists the nodes that were left, so E, where the walk ended, is not among them.
    QCOMPARE(model.pathQuestions(), QStringList({"Question A", "Question B", "C sorusu", "D sorusu"}));
    // The language changes in the middle of a concluded walk, and the heading has to follow
    // without a new start().
    model.setLang(QStringLiteral("tr"));
    QCOMPARE(model.selectOptionHeading(), QStringLiteral("SEÇENEK SEÇİN"));
    model.restart();
    QCOMPARE(model.pathQuestions(), QStringList());
    QCOMPARE(model.progress(), 0.0);

    // The plain data is copied rather than taken from fixtureWizard(), whose wizard is const, so
    // that the start can point to a node that does not exist.
    AssistantWizard broken = fixtureWizardData(QStringLiteral("w"));
    broken.startNodeId = QStringLiteral("gone");
    WizardScreenModel missing(static_cast<ContentCatalogNotifier *>(nullptr));
    missing.start({std::make_shared<const AssistantWizard>(broken)});
    QCOMPARE(missing.view(), QStringLiteral("missingNode"));
}

// Creates a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestWizardWalk)
#include "tst_wizard_walk.moc"
