/*
 * Runs small Markdown texts through the inline patterns, the marker stripping, the block parser,
 * the span builder and the link target parser. Two describe() overloads flatten runs and blocks
 * into one string, so a single table cell can hold a whole expected structure, order included. The
 * block and span tests call their function twice for each row, with and without its option
 * (joining lines, building links), and so fix both behaviours on the same input. Many rows exist
 * to show what is not markup, such as "2*3*4".
 */
#include "text/markdown_syntax.h"

#include <QtTest>

using namespace clinova;

namespace {

// Writes runs compactly: "p:" plain, "b:" bold, "i:" italic, "bi:" bold italic, "link:" a link
// built by the test's link builder; runs separated by "|".
QString describe(const QList<InlineRun> &runs)
{
    QStringList parts;
    for (const InlineRun &run : runs) {
        // Links are told apart before the style is looked at, because only this form shows the
        // target.
        if (run.isLink()) {
            parts << QStringLiteral("link:%1->%2").arg(run.text, run.target);
            continue;
        }
        // The style's integer value is the index here, so the enumeration has to run plain, bold,
        // italic, bold italic from 0. Another order would print wrong prefixes, and a fifth style
        // would read past the end.
        static const char *const prefixes[] = {"p", "b", "i", "bi"};
        parts << QStringLiteral("%1:%2").arg(QLatin1String(prefixes[int(run.style)]), run.text);
    }
    // No runs at all give "", while one empty plain run gives "p:"; the rows for empty text rely
    // on that difference.
    return parts.join(u'|');
}

// Level 0 marks a paragraph, 1 and 2 a bullet and its depth. Blank blocks get a word of their own,
// so that they can't be mistaken for a paragraph with empty text, which would print as "0:".
QString describe(const QList<MarkdownBlock> &blocks)
{
    QStringList parts;
    // The block text is put in by the last arg(), so a "%1" inside it would stay as it is.
    for (const MarkdownBlock &block : blocks)
        parts << (block.isBlank() ? QStringLiteral("<blank>")
                                  : QStringLiteral("%1:%2").arg(block.level()).arg(block.text()));
    return parts.join(u'|');
}

// Takes every label and target without a check, so the rows show exactly what the span builder
// hands over.
InlineRun linkBuilder(const QString &label, const QString &target)
{
    return InlineRun::link(label, target);
}

} // namespace

class TestMarkdownSyntax : public QObject
{
    Q_OBJECT
private slots:
    void italicMatches_data();
    void italicMatches();
    void boldAndLinkPatterns();
    void strip_data();
    void strip();
    void emphasis_data();
    void emphasis();
    void blocks_data();
    void blocks();
    void spans_data();
    void spans();
    void linkBuilderGetsUntrimmedParts();
    void linkTargets_data();
    void linkTargets();
    void loneSurrogatesDoNotBreakMatching();
};

// An italic run opens at an asterisk with no word character or asterisk before it and no white
// space after it, and closes by the mirrored rule. The rows break one condition at a time, which
// tells a maintainer which part of the pattern failed.
void TestMarkdownSyntax::italicMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("italics");

    QTest::newRow("simple") << "*a*" << QStringList{"a"};
    QTest::newRow("inside words of text") << "x *ab c* y" << QStringList{"ab c"};
    QTest::newRow("between digits") << "2*3*4" << QStringList{};
    QTest::newRow("spaced asterisks") << "a * b * c" << QStringList{};
    QTest::newRow("after a word character") << "snake_*case*" << QStringList{};
    QTest::newRow("followed by a word character") << "*case*s" << QStringList{};
    QTest::newRow("space before closing") << "*a *" << QStringList{};
    // White space is meant in the Unicode sense here, although word characters are ASCII only, as
    // the row with "é" and "ü" shows. The two classes can't be switched to Unicode or ASCII
    // together.
    QTest::newRow("no-break space after opening") << QString::fromUtf16(u"*\u00A0a*") << QStringList{};
    QTest::newRow("no-break space before closing") << QString::fromUtf16(u"*a\u00A0*") << QStringList{};
    QTest::newRow("line feed inside") << "*a\nb*" << QStringList{};
    QTest::newRow("non-ASCII letter is no word character")
        << QString::fromUtf16(u"é*a*ü") << QStringList{"a"};
    // The failed closing asterisk opens the next run.
    QTest::newRow("failed closer reopens") << "*a *b*" << QStringList{"b"};
    QTest::newRow("two runs") << "*a* and *b*" << QStringList{"a", "b"};
    // Each asterisk has another one beside it, so none can open or close an italic run. This keeps
    // bold text out of the italic matches.
    QTest::newRow("double asterisk is not italic") << "**a**" << QStringList{};
    QTest::newRow("after punctuation") << "(*a*)" << QStringList{"a"};
}

// Collects the first capture of each match, which is the text without its asterisks. Matching goes
// on behind the previous match, so the list is in text order and is empty when nothing matches.
void TestMarkdownSyntax::italicMatches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, italics);
    QStringList found;
    auto it = italicRun().globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    QCOMPARE(found, italics);
}

void TestMarkdownSyntax::boldAndLinkPatterns()
{
    // Bold takes the shortest run and stays on one line.
    auto bold = boldRun().globalMatch(QStringLiteral("**a** b **c**"));
    // A greedy pattern would return "a** b **c" as a single run here.
    QCOMPARE(bold.next().captured(1), QStringLiteral("a"));
    QCOMPARE(bold.next().captured(1), QStringLiteral("c"));
    // Line feed, carriage return and U+2028 each count as the end of a line, so bold may cross
    // none of them.
    QVERIFY(!boldRun().match(QStringLiteral("**a\nb**")).hasMatch());
    QVERIFY(!boldRun().match(QStringLiteral("**a\rb**")).hasMatch());
    QVERIFY(!boldRun().match(QString::fromUtf16(u"**a\u2028b**")).hasMatch());
    // Four asterisks enclose nothing, and a bold run needs at least one character.
    QVERIFY(!boldRun().match(QStringLiteral("****")).hasMatch());

    // A link label may span lines; the target may not be empty.
    const auto link = markdownLink().match(QStringLiteral("see [two\nlines](calc:x:y) here"));
    QVERIFY(link.hasMatch());
    QCOMPARE(link.captured(1), QStringLiteral("two\nlines"));
    // The target runs up to the closing bracket and may hold several colons; splitting it is the
    // work of LinkTarget::parse().
    QCOMPARE(link.captured(2), QStringLiteral("calc:x:y"));
    QVERIFY(!markdownLink().match(QStringLiteral("[a]()")).hasMatch());
    QVERIFY(!markdownLink().match(QStringLiteral("[](calc:x)")).hasMatch());
}

void TestMarkdownSyntax::strip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bold and italic") << "**a** *b*" << "a b";
    QTest::newRow("links stay") << "[a](calc:b)" << "[a](calc:b)";
    // Taking away the bold pair leaves "*a*", which the italic step then strips. In the other
    // order the italic step would find only asterisks touching asterisks, and "*a*" would remain.
    QTest::newRow("italic left after bold removed") << "***a***" << "a";
    QTest::newRow("arithmetic stays") << "2*3*4" << "2*3*4";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("bold per line") << "**a\nb**" << "**a\nb**";
}

void TestMarkdownSyntax::strip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(stripInlineMarkdown(text), expected);
}

// The answer is true for bold or italic alone. A link is no emphasis, and asterisks used as signs
// of multiplication must not count.
void TestMarkdownSyntax::emphasis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("bold") << "x **b** y" << true;
    QTest::newRow("italic") << "x *i* y" << true;
    QTest::newRow("plain") << "plain text" << false;
    QTest::newRow("link only") << "[a](calc:b)" << false;
    QTest::newRow("arithmetic") << "2*3*4 and a * b" << false;
}

void TestMarkdownSyntax::emphasis()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(hasEmphasisMarkup(text), expected);
}

// Each row gives the result for both modes. Joined, neighbouring paragraph lines become one block
// with a space between them and blank lines only separate; unjoined, each line is a block and
// inner blank lines stay as blocks.
void TestMarkdownSyntax::blocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<QString>("unmerged");

    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("wrapped lines") << "a\nb" << "0:a b" << "0:a|0:b";
    QTest::newRow("two blank lines") << "a\n\n\nb" << "0:a|0:b" << "0:a|<blank>|<blank>|0:b";
    // Blank lines at the start and end are dropped in both modes, also when they hold spaces.
    QTest::newRow("outer blank lines") << "\n  \na\n\n" << "0:a" << "0:a";
    QTest::newRow("only blank lines") << "\n \n\t" << "" << "";
    // Up to one character of indent gives level 1; two or more give level 2, and four still give
    // 2, as there is no deeper level.
    QTest::newRow("bullets by indent")
        << "- x\n - x\n  - x\n    - x" << "1:x|1:x|2:x|2:x" << "1:x|1:x|2:x|2:x";
    // A tab counts as one character of indent and is not widened to columns: one tab gives level
    // 1, two give level 2.
    QTest::newRow("tab indents") << "\t- x\n\t\t- x" << "1:x|2:x" << "1:x|2:x";
    QTest::newRow("no-break space indent")
        << QString::fromUtf16(u"\u00A0\u00A0- x") << "2:x" << "2:x";
    QTest::newRow("other markers") << "* x\n\u2022 y" << "1:x|1:y" << "1:x|1:y";
    QTest::newRow("not bullets") << "-x\n*x*\n-" << "0:-x *x* -" << "0:-x|0:*x*|0:-";
    // "- " is a bullet with empty text, while "-" alone in the row above is plain text. Trimming
    // the line before the bullet test would lose this difference.
    QTest::newRow("marker and space only") << "- " << "1:" << "1:";
    QTest::newRow("bullet text trimmed") << "-   x  " << "1:x" << "1:x";
    // A bullet takes its own line only. The lines after it start a paragraph and are never joined
    // to the bullet, even in the joining mode.
    QTest::newRow("line after bullet is a paragraph")
        << "- a\nb\nc" << "1:a|0:b c" << "1:a|0:b|0:c";
    QTest::newRow("paragraph before bullet is flushed") << "a\nb\n- c" << "0:a b|1:c" << "0:a|0:b|1:c";
    // The dot stops at the carriage return and "$" needs the end of the line.
    QTest::newRow("carriage return ends no bullet") << "- x\r\ny" << "0:- x y" << "0:- x|0:y";
    QTest::newRow("lines split only at line feeds") << "a\rb" << "0:a\rb" << "0:a\rb";
    QTest::newRow("markup kept") << "**a**\n[b](calc:c)" << "0:**a** [b](calc:c)"
                                 << "0:**a**|0:[b](calc:c)";
}

void TestMarkdownSyntax::blocks()
{
    QFETCH(QString, text);
    QFETCH(QString, merged);
    QFETCH(QString, unmerged);
    QCOMPARE(describe(parseMarkdownBlocks(text)), merged);
    QCOMPARE(describe(parseMarkdownBlocks(text, false)), unmerged);
}

void TestMarkdownSyntax::spans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withLinks");
    QTest::addColumn<QString>("withoutLinks");

    // Empty text still gives one empty plain run, so a caller gets a run even then.
    QTest::newRow("empty") << "" << "p:" << "p:";
    QTest::newRow("plain") << "abc" << "p:abc" << "p:abc";
    QTest::newRow("bold then italic") << "**a** and *b*" << "b:a|p: and |i:b" << "b:a|p: and |i:b";
    // Bold pieces are cut first and italic is looked for inside each, so the styles add up: "y"
    // becomes bold italic between two bold runs.
    QTest::newRow("italic inside bold") << "**x *y* z**" << "b:x |bi:y|b: z" << "b:x |bi:y|b: z";
    // Bold is found first; the remaining single asterisks lie in different pieces.
    QTest::newRow("bold inside italic") << "*a **b** c*" << "p:*a |b:b|p: c*" << "p:*a |b:b|p: c*";
    // The link is cut out of the bold piece and becomes a run of its own. With no builder the link
    // syntax stays in the text unchanged.
    QTest::newRow("link inside bold")
        << "**see [qSOFA](calc:qsofa)**" << "b:see |link:qSOFA->calc:qsofa"
        << "b:see [qSOFA](calc:qsofa)";
    // Bold is cut before links are searched, so the opening bracket and the rest of the link land
    // in different pieces and no link is found.
    QTest::newRow("bold inside link label")
        << "[**x**](drug:y)" << "p:[|b:x|p:](drug:y)" << "p:[|b:x|p:](drug:y)";
    QTest::newRow("link inside italic")
        << "*a [b](drug:c)*" << "i:a |link:b->drug:c" << "i:a [b](drug:c)";
    QTest::newRow("two links") << "[a](calc:x) or [b](drug:y)."
                               << "link:a->calc:x|p: or |link:b->drug:y|p:."
                               << "p:[a](calc:x) or [b](drug:y).";
    QTest::newRow("line breaks kept") << "a\n**b**" << "p:a\n|b:b" << "p:a\n|b:b";
    // Italic boundaries see only their own piece: after the bold run, "*c*" starts the piece.
    QTest::newRow("italic at piece start") << "**a***c*" << "b:a|i:c" << "b:a|i:c";
}

void TestMarkdownSyntax::spans()
{
    QFETCH(QString, text);
    QFETCH(QString, withLinks);
    QFETCH(QString, withoutLinks);
    QCOMPARE(describe(inlineMarkdownSpans(text, linkBuilder)), withLinks);
    QCOMPARE(describe(inlineMarkdownSpans(text)), withoutLinks);
}

// The builder gets label and target with their spaces, so trimming is up to the builder. It also
// decides what run comes out: this one answers with plain text, and no link appears.
void TestMarkdownSyntax::linkBuilderGetsUntrimmedParts()
{
    QStringList seen;
    const auto runs = inlineMarkdownSpans(QStringLiteral("[ a ]( calc:b )"),
                                          [&](const QString &label, const QString &target) {
                                              seen << label << target;
                                              return InlineRun::textRun(label);
                                          });
    // The extra parentheses keep the comma inside the braces from splitting the arguments of the
    // macro.
    QCOMPARE(seen, (QStringList{" a ", " calc:b "}));
    QCOMPARE(describe(runs), QStringLiteral("p: a "));
}

// The split is at the first colon. Without one, the whole text is the kind and the id is empty.
void TestMarkdownSyntax::linkTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("hasId");
    QTest::addColumn<bool>("validId");

    QTest::newRow("calculator") << "calc:qsofa" << "calc" << "qsofa" << true << true;
    QTest::newRow("id with digits, _ and -") << "drug:a-1_b" << "drug" << "a-1_b" << true << true;
    QTest::newRow("second colon stays in id") << "calc:a:b" << "calc" << "a:b" << true << false;
    QTest::newRow("no colon") << "qsofa" << "qsofa" << "" << false << false;
    // hasId says that a colon was found, not that the id is usable; here it is true while the id
    // is empty and invalid.
    QTest::newRow("empty id") << "calc:" << "calc" << "" << true << false;
    // A valid id is made of lower-case ASCII letters, digits, "_" and "-", and needs at least one
    // of them.
    QTest::newRow("upper case id") << "calc:QSOFA" << "calc" << "QSOFA" << true << false;
    QTest::newRow("space in id") << "calc:q sofa" << "calc" << "q sofa" << true << false;
    QTest::newRow("web address") << "https://x.org" << "https" << "//x.org" << true << false;
    QTest::newRow("non-ASCII letter") << QString::fromUtf16(u"drug:\u00E7") << "drug"
                                      << QString::fromUtf16(u"\u00E7") << true << false;
}

void TestMarkdownSyntax::linkTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(bool, hasId);
    QFETCH(bool, validId);
    const LinkTarget parsed = LinkTarget::parse(target);
    QCOMPARE(parsed.kind, kind);
    QCOMPARE(parsed.id, id);
    QCOMPARE(parsed.hasId, hasId);
    QCOMPARE(isValidLinkId(parsed.id), validId);
}

void TestMarkdownSyntax::loneSurrogatesDoNotBreakMatching()
{
    // Broken UTF-16 from outside must not hide the markup around it.
    const QString text = QStringLiteral("**a**") + QChar(0xD800) + QStringLiteral(" *b*");
    QCOMPARE(stripInlineMarkdown(text), QStringLiteral("a") + QChar(0xD800) + QStringLiteral(" b"));
    // Without a match the line would become a paragraph of level 0, so level 1 shows that the
    // bullet was seen.
    QCOMPARE(parseMarkdownBlocks(QStringLiteral("- x") + QChar(0xDC00)).first().level(), 1);
}

// No application object is created, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(TestMarkdownSyntax)
#include "tst_markdown_syntax.moc"
