/*
 * Feeds the same text to JsonTree::read and to decodeJson and requires both to accept or both to
 * refuse it, and on acceptance to give the same description. The decoder is the reference, so the
 * rows carry a text and a depth cap but no expected value; a row's name tells what it probes, not
 * what is asserted. A separate slot reads a slice of a larger text and checks member lookup after
 * the source is gone.
 */
#include "base/json_tree.h"
#include "content/parsing/json_decode.h"
#include "support/json_described.h"

#include <QtTest>

using namespace clinova;
using clinova::test::described;

namespace {

using Json = nlohmann::ordered_json;

// Wraps inner in that many lists: nested(2, "1") is "[[1]]". With no inner text the innermost list
// is empty.
QString nested(int levels, const QString &inner = {})
{
    return QString(levels, QLatin1Char('[')) + inner + QString(levels, QLatin1Char(']'));
}

} // namespace

// The tree reads exactly what the depth-capped decoder reads of the same text in UTF-8.
class TestJsonTree : public QObject
{
    Q_OBJECT
private slots:
    void readsAsTheDecoder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxDepth");
        const auto row = [](const char *name, const QString &text, int maxDepth = kJsonMaxDepth) {
            QTest::newRow(name) << text << maxDepth;
        };
        // Numbers: the kinds and their limits.
        row("zero", "0");
        row("minus zero is the integer 0", "-0");
        row("minus zero with a fraction", "-0.0");
        row("whole numbers", "[1, -1, 1700000000000, -1700000000000]");
        row("fraction one", "1.0");
        row("exponents", "[1e3, 1E+3, -1.5e-3, 2.5E2, 0e0]");
        row("largest unsigned", "18446744073709551615");
        // One past 2^64 - 1, so it no longer fits an unsigned 64-bit integer and both readers must
        // treat the overflow alike; the two rows after it do the same at -2^63.
        row("beyond unsigned", "18446744073709551616");
        row("smallest integer", "-9223372036854775808");
        row("below the smallest integer", "-9223372036854775809");
        row("too large for a double", "[1e400]");
        row("too large for a double, negative", "[-1e400]");
        row("too large for a double, long exponent", "[123456789e99999999999999999999]");
        // Overflows by its digits alone, with no exponent to give the size away: 400 nines are far
        // beyond the largest double, about 1.8e308.
        row("too large for a double, many digits", "[" + QString(400, QLatin1Char('9')) + ".5]");
        // The last number is 1e-337 once its leading zeros are counted, below the smallest double
        // above zero, about 4.9e-324.
        row("too small for a double", "[1e-400, -1e-400, 0.0000001e-330]");
        row("many digits", "3.14159265358979323846264338327950288419716939937510");
        for (const char *bad : {"01", "-", "1.", ".5", "1e", "1e+", "+1", "0x10", "-a", "NaN", "Infinity", "1.e3"})
            row(bad, QString::fromLatin1(bad));
        // Literals and white space.
        row("literals", "[true, false, null]");
        row("literal cut short", "[tru]");
        row("literal in capitals", "True");
        row("white space around", "\n\t\r [ 1 , 2 ] \r\n");
        row("form feed is no white space", "\f1");
        // One UTF-16 unit for the tree but two bytes for the decoder, so this also checks that the
        // two encodings lead to the same verdict.
        row("no-break space is no white space", QString(QChar(0xA0)) + "1");
        row("empty", "");
        row("blank", "  ");
        // Strings.
        row("empty string", "\"\"");
        row("every short escape", "\"a\\\"b\\\\c\\/d\\be\\ff\\ng\\rh\\ti\"");
        row("escaped nul", "\"a\\u0000b\"");
        row("escaped letters, either case", "[\"\\u00e9\\u00C9\", \"\\u20AC\"]");
        // The two escapes join into one character, U+1F600; the rows below break the pair in
        // different places.
        row("escaped surrogate pair", "[\"\\uD83D\\uDE00\", \"\\ud83d\\ude00x\"]");
        row("escaped high surrogate alone", "\"\\uD83D\"");
        row("escaped high surrogate before a letter", "\"\\uD83Dx\"");
        row("escaped high surrogate before another escape", "\"\\uD83D\\u0041\"");
        row("escaped low surrogate alone", "\"\\uDE00\"");
        row("escape with a bad digit", "\"\\u12G4\"");
        row("escape cut short", "\"\\u12\"");
        row("unknown escape", "\"\\x\"");
        row("control character as it is", "\"a\tb\"");
        row("delete character as it is", QStringLiteral("\"a\x7f\""));
        row("characters beyond the first plane as they are", QStringLiteral("\"a😀ş\""));
        // UTF-8 cannot hold a lone surrogate, so toUtf8() puts a substitute in its place before
        // the decoder sees it. The tree reads the QString itself and has to arrive at the same
        // string.
        row("lone surrogate as it is", QStringLiteral("\"a") + QChar(0xD800) + QStringLiteral("b\""));
        row("lone surrogate outside a string", QStringLiteral("[1,") + QChar(0xDC00) + QStringLiteral("]"));
        row("unterminated string", "\"abc");
        row("string ending in a backslash", "\"abc\\");
        // Containers.
        row("empty containers", "[[], {}, [{}]]");
        row("comma before the end", "[1,]");
        row("comma first", "[,1]");
        row("comma before the end of an object", "{\"a\":1,}");
        row("member without colon", "{\"a\" 1}");
        row("member name no string", "{1:2}");
        row("member name repeated", "{\"a\":1,\"b\":2,\"a\":[3]}");
        row("member name repeated with an escape", "{\"a\":1,\"\\u0061\":2}");
        // Names run from k0 to k29 and then k0 to k9 again. With the member appended below, k3
        // occurs three times: 3, 3 and an object. The trailing comma left by the loop is what lets
        // that last member follow.
        QString large = QStringLiteral("{");
        for (int i = 0; i < 40; ++i)
            large += QStringLiteral("\"k%1\":%1,").arg(i % 30);
        row("member names repeated in a large object", large + "\"k3\":{\"x\":true}}");
        row("unclosed object", "{\"a\":1");
        row("brackets crossed", "[{]}");
        // Byte order marks and text after the document.
        row("byte order mark first", QString(QChar(0xFEFF)) + "[1]");
        row("byte order mark inside", QStringLiteral("[") + QChar(0xFEFF) + "1]");
        row("two byte order marks", QString(2, QChar(0xFEFF)) + "1");
        row("a second value", "1 2");
        row("text after a list", "[] x");
        row("closed twice", "{}}");
        // QString stores its length, so the NUL does not end the text and the garbage reaches both
        // readers.
        row("NUL and garbage after the document", QStringLiteral("{\"a\":1}") + QChar(0) + "garbage");
        row("NUL after the document", QStringLiteral("{\"a\":1}") + QChar(0));
        row("NUL inside a string", QStringLiteral("\"a") + QChar(0) + "b\"");
        // Depth.
        row("nested as deep as allowed", nested(kJsonMaxDepth, "1"));
        row("nested one too deep", nested(kJsonMaxDepth + 1, "1"));
        // Three objects deep against a cap of 2; the next row puts a number in place of the third,
        // which adds no level.
        row("objects nested too deep for a small cap", "{\"a\":{\"b\":{}}}", 2);
        row("objects nested as deep as a small cap", "{\"a\":{\"b\":1}}", 2);
        row("nothing allowed to nest", "[]", 0);
    }
    void readsAsTheDecoder()
    {
        QFETCH(QString, text);
        QFETCH(int, maxDepth);
        const std::optional<JsonTree> tree = JsonTree::read(text, maxDepth);
        std::optional<Json> decoded;
        // A refusal by the decoder arrives as JsonDecodeError and leaves decoded empty, to match
        // the empty optional the tree returns. Another type of exception is not caught here.
        try {
            decoded = decodeJson(text.toUtf8(), maxDepth);
        } catch (const JsonDecodeError &) {}
        // Must come before the descriptions are compared: QCOMPARE leaves the slot on a mismatch,
        // so below this line decoded holds a value whenever tree does.
        QCOMPARE(tree.has_value(), decoded.has_value());
        if (tree)
            QCOMPARE(QString::fromStdString(described(tree->root())), QString::fromStdString(described(*decoded)));
    }

    // A part of a text reads as that text alone, and the tree outlives the caller's copy.
    void readsAPartAndKeepsItsText()
    {
        std::optional<JsonTree> tree;
        {
            QString text = QStringLiteral("x[{\"id\":\"a\\\"b\",\"n\":-2}]y");
            // The slice drops the "x" and "y" around the list, neither of which is JSON, so
            // reading beyond either end of the view would make the read fail.
            tree = JsonTree::read(text, QStringView(text).sliced(1, text.size() - 2), 4);
            // Blanks the caller's string before it goes out of scope. A tree that merely pointed
            // into this variable's characters would find spaces in the checks below.
            text.fill(QLatin1Char(' '));
        }
        QVERIFY(tree);
        const JsonTree::Node &first = *tree->root().begin();
        // The source holds an escaped quote, so text() has to return the unescaped form, a"b.
        QCOMPARE(first.member("id")->text(), u"a\"b");
        QCOMPARE(first.member("n")->integer(), -2);
        // Looking up an absent name gives a null result, and so does asking the root, which is a
        // list and not an object.
        QVERIFY(!first.member("x"));
        QVERIFY(!tree->root().member("id"));
    }
};

QTEST_GUILESS_MAIN(TestJsonTree)
#include "tst_json_tree.moc"
