/*
 * Checks how flowchartLines cuts a text into lines and sorts them into numbered, bullet, gap and
 * plain ones. lines_data() supplies a text with the lines expected from it, and lines() runs the
 * function on each row. describe() turns every line into one string, so a comparison covers kind,
 * number, text and indent together, and the order and number of lines too.
 */
#include "flowcharts/flowchart_lines.h"

#include <QtTest>

using namespace clinova;

namespace {

// A line as "kind|number|text|indented" ("i" when indented).
QStringList describe(const QList<FlowchartLine> &lines)
{
    QStringList out;
    for (const FlowchartLine &line : lines) {
        out.append(flowchartLineKindName(line.kind) + QLatin1Char('|') + line.number + QLatin1Char('|') + line.text
                   + QLatin1Char('|') + (line.indented ? QStringLiteral("i") : QString()));
    }
    return out;
}

} // namespace

class TestFlowchartLines : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void TestFlowchartLines::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("numbered, indented numbered, gap, bullet, plain")
        << QStringLiteral("1. Bir\n  2. İki\n\n- Üç\nDört")
        << QStringList{"numbered|1|Bir|", "numbered|2|İki|i", "gap|||", "bullet||Üç|", "plain||Dört|"};
    QTest::newRow("10. keeps its number") << QStringLiteral("10. On") << QStringList{"numbered|10|On|"};
    QTest::newRow("a decimal number is plain") << QStringLiteral("1.5 mg/kg") << QStringList{"plain||1.5 mg/kg|"};
    QTest::newRow("a number and a full stop alone") << QStringLiteral("1.") << QStringList{"plain||1.|"};
    // A number needs text after its blank to count as numbered. The line stays plain and keeps its
    // trailing blank.
    QTest::newRow("a number, a full stop and a blank") << QStringLiteral("1. ") << QStringList{"plain||1. |"};
    QTest::newRow("no blank after the number") << QStringLiteral("2.adım") << QStringList{"plain||2.adım|"};
    QTest::newRow("bullet signs") << QStringLiteral("- tire\n* yıldız\n• nokta")
                                  << QStringList{"bullet||tire|", "bullet||yıldız|", "bullet||nokta|"};
    QTest::newRow("a bullet sign directly before text")
        << QStringLiteral("-text\n•text\n*text") << QStringList{"plain||-text|", "plain||•text|", "plain||*text|"};
    QTest::newRow("a minus number is not a bullet") << QStringLiteral("-5 °C") << QStringList{"plain||-5 °C|"};
    // A tab and eight blanks give the same single indent, and both are taken off the text.
    QTest::newRow("leading blanks indent one level only")
        << QStringLiteral("\t3. sekme\n        - derin") << QStringList{"numbered|3|sekme|i", "bullet||derin|i"};
    // Here the blanks stay in the text and the indent flag stays unset, so the indent is not
    // counted twice.
    QTest::newRow("a plain line keeps its leading blanks")
        << QStringLiteral("   girintili") << QStringList{"plain||   girintili|"};
    // The line feed leaves an empty line after it, hence two gaps.
    QTest::newRow("blank lines of white space are gaps") << QStringLiteral(" \t\n") << QStringList{"gap|||", "gap|||"};
    QTest::newRow("ideographic space, blank and byte order mark make a gap")
        << QStringLiteral("Bir\n\u3000 \uFEFF\nİki") << QStringList{"plain||Bir|", "gap|||", "plain||İki|"};
    QTest::newRow("an empty text is one gap") << QString() << QStringList{"gap|||"};
    // Only the line feed splits, so each "\r" stays in its text and the markers are not
    // recognised. The last line feed adds the gap.
    QTest::newRow("CR line endings leave the lines plain")
        << QStringLiteral("1. Bir\r\n- İki\r\nÜç\r\n")
        << QStringList{"plain||1. Bir\r|", "plain||- İki\r|", "plain||Üç\r|", "gap|||"};
    QTest::newRow("a no-break space counts as white space")
        << QStringLiteral("1.\u00A0Bir\n-\u00A0İki") << QStringList{"numbered|1|Bir|", "bullet||İki|"};
    QTest::newRow("the text keeps markup and blanks inside")
        << QStringLiteral("- [qSOFA](calc:qsofa)  ile  bak ") << QStringList{"bullet||[qSOFA](calc:qsofa)  ile  bak |"};
}

void TestFlowchartLines::lines()
{
    QFETCH(QString, text);
    // QTEST fetches the named column itself, so "expected" needs no QFETCH.
    QTEST(describe(flowchartLines(text)), "expected");
}

QTEST_GUILESS_MAIN(TestFlowchartLines)
#include "tst_flowchart_lines.moc"
