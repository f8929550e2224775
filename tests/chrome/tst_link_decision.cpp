/*
 * Checks the decisions taken for a link target of the form kind:id: which icon and colour its kind
 * has, whether it is drawn as a pill, and which location it opens. The gate flag turns off some
 * kinds in both the pill and the navigation decision, so the tables for the two are best read side
 * by side. Navigation is also checked for its debug output, which DebugLog captures around the
 * call.
 */
#include "chrome/link_decision.h"

#include <QtTest>

using namespace clinova;

namespace {

// Collects the debug lines written while it lives.
class DebugLog
{
public:
    // The lines are cleared here because they are static and would otherwise still hold those of
    // the previous row. For the same reason two logs must not live at once: the second would empty
    // the first.
    DebugLog() { s_lines.clear(); m_previous = qInstallMessageHandler(&DebugLog::handle); }
    // A failed QCOMPARE or QVERIFY returns from the slot early, and the destructor still puts the
    // former handler back.
    ~DebugLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Qt takes a plain function pointer as handler, so this has to be static and can reach only
    // static data. Messages of other types are dropped, not passed on to the former handler, while
    // a log lives.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtDebugMsg)
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

class TestLinkDecision : public QObject
{
    Q_OBJECT
private slots:
    void kindStyles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("gated");
        // Qt Test requires the type of a value to match its column, so the colours need the u
        // suffix to be quint32; a bare 0 would be an int. Colours are written as alpha, red,
        // green, blue.
        QTest::newRow("drug") << "drug" << "medication" << 0xFFE53E3Eu << true;
        QTest::newRow("calc") << "calc" << "calculate" << 0xFF3182CEu << true;
        QTest::newRow("wizard") << "wizard" << "health_and_safety" << 0xFF38A169u << true;
        QTest::newRow("exam") << "exam" << "health_and_safety" << 0xFF38A169u << true;
        QTest::newRow("checklist") << "checklist" << "health_and_safety" << 0xFF38A169u << true;
        QTest::newRow("flowchart") << "flowchart" << "account_tree" << 0xFF9F7AEAu << false;
        // Colour 0 means that the kind has no colour of its own and the primary colour is used.
        QTest::newRow("other kind: primary colour") << "foo" << "link" << 0u << false;
        QTest::newRow("kinds are case-sensitive") << "Calc" << "link" << 0u << false;
    }
    void kindStyles()
    {
        QFETCH(QString, kind);
        const LinkKindStyle &style = linkKindStyle(kind);
        QTEST(style.icon, "icon");
        QTEST(style.color, "color");
        QTEST(style.gated, "gated");
        // The style table and the separate query must agree on which kinds are gated.
        QTEST(isGatedLinkKind(kind), "gated");
    }

    void pillOrPlainLabel_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("gateOn");
        QTest::addColumn<bool>("pill");
        QTest::newRow("defined calculator") << "calc:qsofa" << false << true;
        // A well-formed id that names no calculator loses its pill, but a malformed id such as
        // QSOFA keeps it. The pill does not promise navigation: calc:QSOFA opens nothing in the
        // table further down.
        QTest::newRow("valid id, no such calculator") << "calc:no_such_calc" << false << false;
        QTest::newRow("invalid id: upper case") << "calc:QSOFA" << false << true;
        QTest::newRow("invalid id: space") << "calc:q sofa" << false << true;
        QTest::newRow("invalid id: empty") << "calc:" << false << true;
        QTest::newRow("calc without colon") << "calc" << false << false;
        QTest::newRow("drug") << "drug:amoxicillin" << false << true;
        QTest::newRow("wizard") << "wizard:chest-pain" << false << true;
        QTest::newRow("web address") << "https://example.org/a" << false << true;
        QTest::newRow("other kind") << "foo:bar" << false << true;
        QTest::newRow("gate on: calc") << "calc:qsofa" << true << false;
        QTest::newRow("gate on: drug") << "drug:amoxicillin" << true << false;
        QTest::newRow("gate on: wizard") << "wizard:x" << true << false;
        QTest::newRow("gate on: exam") << "exam:x" << true << false;
        QTest::newRow("gate on: checklist") << "checklist:x" << true << false;
        QTest::newRow("gate on: flowchart keeps its pill") << "flowchart:sepsis" << true << true;
        QTest::newRow("gate on: other kind keeps its pill") << "foo:bar" << true << true;
    }
    void pillOrPlainLabel()
    {
        QFETCH(QString, target);
        QFETCH(bool, gateOn);
        QTEST(linkShowsPill(target, gateOn), "pill");
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("gateOn");
        QTest::addColumn<bool>("fromFlowchart");
        QTest::addColumn<QString>("location"); // empty: no navigation
        QTest::addColumn<bool>("summaryExtra");
        QTest::newRow("calc") << "calc:qsofa" << false << false << "/calc/qsofa" << false;
        // The extra data is added for a calculator opened from a flowchart. A flowchart opened
        // from a flowchart gets none.
        QTest::newRow("calc from a flowchart") << "calc:qsofa" << false << true << "/calc/qsofa" << true;
        QTest::newRow("calc not defined") << "calc:no_such_calc" << false << false << "" << false;
        QTest::newRow("calc id not valid") << "calc:QSOFA" << false << false << "" << false;
        QTest::newRow("calc empty id") << "calc:" << false << false << "" << false;
        QTest::newRow("drug") << "drug:amoxicillin" << false << false << "/drugs/amoxicillin" << false;
        QTest::newRow("wizard") << "wizard:chest-pain" << false << false << "/assistants/wizard/chest-pain" << false;
        // Exam has no route of its own and shares that of the wizard.
        QTest::newRow("exam opens the wizard") << "exam:knee_1" << false << false << "/assistants/wizard/knee_1"
                                               << false;
        QTest::newRow("checklist") << "checklist:abc" << false << false << "/assistants/checklist/abc" << false;
        QTest::newRow("flowchart") << "flowchart:sepsis" << false << true << "/flowcharts/sepsis" << false;
        QTest::newRow("no colon") << "drug" << false << false << "" << false;
        // A second colon makes the id invalid: drug:a:b opens nothing, and is not read as the id
        // a.
        QTest::newRow("colon in the id") << "drug:a:b" << false << false << "" << false;
        QTest::newRow("gate on: calc") << "calc:qsofa" << true << false << "" << false;
        QTest::newRow("gate on: drug") << "drug:amoxicillin" << true << false << "" << false;
        QTest::newRow("gate on: wizard") << "wizard:x" << true << false << "" << false;
        QTest::newRow("gate on: checklist") << "checklist:x" << true << false << "" << false;
        QTest::newRow("gate on: flowchart still navigates") << "flowchart:sepsis" << true << false
                                                            << "/flowcharts/sepsis" << false;
    }
    void navigation()
    {
        QFETCH(QString, target);
        QFETCH(bool, gateOn);
        QFETCH(bool, fromFlowchart);
        QFETCH(QString, location);
        QFETCH(bool, summaryExtra);

        const DebugLog log;
        const LinkNavigation navigation = linkNavigation(target, gateOn, fromFlowchart);
        // The table has no column for this flag; an empty expected location stands for no
        // navigation.
        QCOMPARE(navigation.navigates, !location.isEmpty());
        QCOMPARE(navigation.location, location);
        const QVariantMap expectedExtra = summaryExtra
            ? QVariantMap{{QStringLiteral("showLinkedSummary"), true}, {QStringLiteral("source"), QStringLiteral("flowchart")}}
            : QVariantMap{};
        QCOMPARE(navigation.extra, expectedExtra);
        // Refusals in this table are silent, whether the gate, the id or a missing calculator is
        // the cause. The debug line belongs to unknown kinds, which are tested below.
        QVERIFY(log.lines().isEmpty());
    }

    void unknownKindWritesTheDebugLine_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("other kind") << "foo:bar" << QStringList{"Unknown link type: foo for target: foo:bar"};
        QTest::newRow("web address: id fails first") << "https://example.org" << QStringList{};
        // The id y%2 is not valid, so the target is refused before its kind is looked at and
        // nothing is logged.
        QTest::newRow("percent signs stay") << "x%1:y%2" << QStringList{};
        // Guards the way the message is put together. If kind and target were filled in by chained
        // arg() calls, the %2 inside the kind would be taken for the second placeholder and
        // replaced by the target.
        QTest::newRow("kind with percent") << "a%2:b" << QStringList{"Unknown link type: a%2 for target: a%2:b"};
    }
    void unknownKindWritesTheDebugLine()
    {
        QFETCH(QString, target);
        const DebugLog log;
        QVERIFY(!linkNavigation(target, false, false).navigates);
        QTEST(log.lines(), "lines");
    }
};

QTEST_GUILESS_MAIN(TestLinkDecision)
#include "tst_link_decision.moc"
