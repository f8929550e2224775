/*
 * Checks how text with light markup is turned into HTML for display. buildLinkedText picks a
 * plain, rich or column form, escapes the text, and draws links as pills that refer to a separate
 * list of targets. buildAssistantBlocks handles the same markup differently: it joins wrapped
 * lines and leaves link syntax as written.
 */
#include "chrome/text_markup.h"

#include <QtTest>

using namespace clinova;

namespace {
const QString kPrimary = QStringLiteral("#2b6cb0");

// Writes each entry as kind and level, so that a whole column compares as one list: a bullet of
// level 2 becomes "bullet2". The names are indexed by the enum value, so their order must follow
// that of the enum.
QStringList entryKinds(const LinkedTextContent &content)
{
    static const char *const names[] = {"blank", "paragraph", "bullet"};
    QStringList kinds;
    for (const LinkedTextEntry &entry : content.entries)
        kinds.append(QString::fromLatin1(names[int(entry.kind)]) + QString::number(entry.level));
    return kinds;
}
} // namespace

class TestLinkedTextMarkup : public QObject
{
    Q_OBJECT
private slots:
    void formFollowsTheMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::newRow("plain, line breaks kept") << "one\ntwo  three" << int(LinkedTextContent::Form::Plain);
        QTest::newRow("emphasis only") << "**a** and *b*" << int(LinkedTextContent::Form::Rich);
        QTest::newRow("link") << "see [qSOFA](calc:qsofa)" << int(LinkedTextContent::Form::Rich);
        // The form depends on the markup found, not on whether the link ends up as a pill.
        QTest::newRow("link that shows no pill is still rich") << "[x](calc:no_such_calc)"
                                                               << int(LinkedTextContent::Form::Rich);
        QTest::newRow("bullets") << "- a\n- b" << int(LinkedTextContent::Form::Column);
        QTest::newRow("2*3*4 is not emphasis") << "2*3*4" << int(LinkedTextContent::Form::Plain);
    }
    void formFollowsTheMarkup()
    {
        QFETCH(QString, text);
        const LinkedTextContent content = buildLinkedText(text, false, kPrimary);
        QTEST(int(content.form), "form");
        // Plain text comes back unescaped and unchanged, with its line break and double space.
        if (content.form == LinkedTextContent::Form::Plain)
            QCOMPARE(content.plainText, text);
    }

    void contentIsEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("contains");
        // The outer <b> comes from the asterisks and is real markup; the <b> typed in the text is
        // escaped inside it.
        QTest::newRow("tags in text") << "<img src=x onerror=y> **<b>bold</b>**"
                                      << QStringList{"&lt;img src=x onerror=y&gt;", "<b>&lt;b&gt;bold&lt;/b&gt;</b>"};
        QTest::newRow("entities and quotes") << "*a & \"b\"*" << QStringList{"<i>a &amp; &quot;b&quot;</i>"};
        QTest::newRow("markup in a pill label") << "[<a href=\"javascript:x\">x</a>](calc:qsofa)"
                                                << QStringList{"&lt;a href=&quot;javascript:x&quot;&gt;x&lt;/a&gt;"};
        QTest::newRow("markup in a plain label") << "[<u>x</u>](calc:no_such_calc) *i*"
                                                 << QStringList{"&lt;u&gt;x&lt;/u&gt;"};
    }
    void contentIsEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, contains);
        const LinkedTextContent content = buildLinkedText(text, false, kPrimary);
        for (const QString &piece : contains)
            QVERIFY2(content.html.contains(piece), qPrintable(content.html));
        QVERIFY(!content.html.contains(QLatin1String("<img")));
        QVERIFY(!content.html.contains(QLatin1String("<u>")));
        // A raw quote after the script text would mean that the label's attribute came through
        // unescaped. The escaped form has &quot; there and does not match.
        QVERIFY(!content.html.contains(QLatin1String("javascript:x\"")));
    }

    void pillsCarryTheirIndexAndKindLook()
    {
        const LinkedTextContent content = buildLinkedText(
            QStringLiteral("[qSOFA](calc:qsofa), [Amox](drug:amoxicillin) and [x](foo:bar)"), false,
            QStringLiteral("#123456"));
        // The href of a pill is its position in this list, so "0" stands for calc:qsofa, and the
        // target itself does not appear in the HTML.
        QCOMPARE(content.targets, (QStringList{"calc:qsofa", "drug:amoxicillin", "foo:bar"}));
        QVERIFY(content.html.contains(QLatin1String("href=\"0\"")));
        QVERIFY(content.html.contains(QLatin1String("href=\"2\"")));
        QVERIFY(!content.html.contains(QLatin1String("calc:qsofa")));
        // Calc and drug bring their own colour and icon name. The unknown kind foo takes the
        // primary colour passed in and the icon "link", which is matched with its tag ends so that
        // it must be the whole text of an element.
        for (const char *piece : {"#3182ce", "#1f3182ce", "calculate", "#e53e3e", "medication", "qSOFA", "Amox",
                                  "#123456", "#1f123456", ">link<"})
            QVERIFY2(content.html.contains(QLatin1String(piece)), piece);
    }

    void gatedOrUnavailableLinksShowTheirLabelAlone()
    {
        const LinkedTextContent gated = buildLinkedText(
            QStringLiteral("**[Amox](drug:amoxicillin)** [Sepsis](flowchart:sepsis) [x](foo:bar)"), true, kPrimary);
        // The gated drug link takes no place in the list, so the flowchart moves up to index 0.
        QCOMPARE(gated.targets, (QStringList{"flowchart:sepsis", "foo:bar"}));
        // The label inside bold loses the emphasis with the link look.
        QVERIFY2(gated.html.contains(QLatin1String("Amox")) && !gated.html.contains(QLatin1String("<b>Amox")),
                 qPrintable(gated.html));

        const LinkedTextContent missing = buildLinkedText(QStringLiteral("[Foo](calc:no_such_calc)"), false, kPrimary);
        QVERIFY(missing.targets.isEmpty());
        QVERIFY(missing.html.contains(QLatin1String("Foo")));
        QVERIFY(!missing.html.contains(QLatin1String("href")));
    }

    void lineBreaksAndSpacesAreKept()
    {
        const LinkedTextContent content = buildLinkedText(QStringLiteral("**a**\nb  c"), false, kPrimary);
        // The line break becomes a tag, but the two spaces stay as they are and rely on pre-wrap,
        // since HTML would otherwise collapse them into one.
        QVERIFY(content.html.contains(QLatin1String("<b>a</b><br/>b  c")));
        QVERIFY(content.html.contains(QLatin1String("white-space:pre-wrap")));
    }

    void bulletTextsBecomeOneEntryPerLine()
    {
        const LinkedTextContent content = buildLinkedText(
            QStringLiteral("Intro\n- [qSOFA](calc:qsofa)\n  - sub *x*\nafter bullet\n\n\n- [Amox](drug:amoxicillin)"), false,
            kPrimary);
        QCOMPARE(int(content.form), int(LinkedTextContent::Form::Column));
        // The three line breaks after "after bullet" leave two empty lines, and each becomes its
        // own blank entry. This comparison also guards the indexes below: if the entries differ,
        // the slot returns before entries[6] is read.
        QCOMPARE(entryKinds(content),
                 (QStringList{"paragraph0", "bullet1", "bullet2", "paragraph0", "blank0", "blank0", "bullet1"}));
        QCOMPARE(content.targets, (QStringList{"calc:qsofa", "drug:amoxicillin"}));
        QVERIFY(content.entries[1].html.contains(QLatin1String("href=\"0\"")));
        // Numbering runs on across entries: the second pill is 1 although it is the first in its
        // own entry.
        QVERIFY(content.entries[6].html.contains(QLatin1String("href=\"1\"")));
        QVERIFY(content.entries[2].html.contains(QLatin1String("<i>x</i>")));
        QCOMPARE(bulletMark(1), QStringLiteral("\u2022"));
        QCOMPARE(bulletMark(2), QStringLiteral("\u2013"));
    }

    void assistantBlocksKeepLinkSyntaxAndMergeLines()
    {
        const QList<AssistantBlock> blocks = buildAssistantBlocks(
            QStringLiteral("See [a](calc:b)\nwrapped **line**\n\n- point <x>\n  - sub"));
        // Two paragraph lines make one block, joined by a space, and the blank line makes none,
        // which leaves one paragraph and two bullets.
        QCOMPARE(blocks.size(), 3);
        QCOMPARE(blocks[0].level, 0);
        QVERIFY2(blocks[0].html.contains(QLatin1String("See [a](calc:b) wrapped <b>line</b>")), qPrintable(blocks[0].html));
        QCOMPARE(blocks[1].level, 1);
        QVERIFY(blocks[1].html.contains(QLatin1String("point &lt;x&gt;")));
        QCOMPARE(blocks[2].level, 2);
    }
};

QTEST_GUILESS_MAIN(TestLinkedTextMarkup)
#include "tst_linked_text_markup.moc"
