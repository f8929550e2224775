/*
 * Pins down which texts decodeJson accepts and what the resulting tree looks like. Accepted texts
 * are checked for member order, number kinds and repeated members; rejected ones must fail with
 * JsonDecodeError, whether the cause is syntax, encoding, a NUL byte or nesting. The depth tests
 * build their texts from kJsonMaxDepth, but some literals assume that it is 256 and must change
 * along with it.
 */
#include "content/parsing/json_decode.h"

#include <QtTest>

#include <string>

using namespace clinova;

namespace {

// Lists the names in stored order, which for ordered_json is the order of insertion; a sorting
// JSON type would make the order checks meaningless.
QStringList memberNames(const nlohmann::ordered_json &object)
{
    QStringList names;
    for (const auto &[key, value] : object.items())
        names << QString::fromStdString(key);
    return names;
}

// Arrays nested to exactly this depth, the innermost one empty: depth 2 gives [[]].
std::string nested(int depth)
{
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

} // namespace

class TestJsonDecode : public QObject
{
    Q_OBJECT
private slots:
    void keepsMemberOrderAndNumberKinds()
    {
        const auto json = decodeJson(QByteArray(R"({"z": 1, "a": 1.0, "m": -2, "k": 2.5e0, "b": [true, null, "ü"]})"));
        QCOMPARE(memberNames(json), (QStringList{"z", "a", "m", "k", "b"}));
        QVERIFY(json["z"].is_number_integer());
        // 1.0 must stay a float although its value is whole; the kind follows the spelling.
        QVERIFY(json["a"].is_number_float());
        QVERIFY(json["m"].is_number_integer());
        QCOMPARE(json["m"].get<int>(), -2);
        QVERIFY(json["k"].is_number_float());
        QCOMPARE(json["b"][2].get<std::string>(), std::string("\xc3\xbc"));
    }

    // A repeated member keeps its first place and takes its last value, in small objects and in
    // objects large enough to be indexed.
    void repeatedMemberKeepsFirstPlaceAndLastValue_data()
    {
        QTest::addColumn<int>("members");
        QTest::newRow("small object") << 3;
        QTest::newRow("indexed object") << 200;
    }
    void repeatedMemberKeepsFirstPlaceAndLastValue()
    {
        QFETCH(int, members);
        std::string text = "{";
        // With 3 members this writes k0, k1 and k2. The tail then adds k1 again and last, so five
        // are written and four remain, which is members + 1.
        for (int i = 0; i < members; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k1\":\"again\",\"last\":true}";
        const auto json = decodeJson(text);
        QCOMPARE(int(json.size()), members + 1);
        // Index 1 is where k1 was first written; had the repeat moved it, k2 would stand here.
        QCOMPARE(memberNames(json).at(1), QStringLiteral("k1"));
        QCOMPARE(json["k1"].get<std::string>(), std::string("again"));
        QCOMPARE(memberNames(json).last(), QStringLiteral("last"));
    }

    void nestingUpToTheCapDecodes()
    {
        const auto json = decodeJson(nested(kJsonMaxDepth));
        QVERIFY(json.is_array());
        // 255 arrays and the object inside them make 256 levels, so objects count towards the cap
        // just as arrays do.
        const auto objects = decodeJson(std::string(255, '[') + "{\"a\":1}" + std::string(255, ']'));
        QVERIFY(objects.is_array());
    }

    void nestingBeyondTheCapFails_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("257 arrays") << QByteArray::fromStdString(nested(kJsonMaxDepth + 1));
        QTest::newRow("objects") << QByteArray::fromStdString([] {
            std::string text;
            // The loop includes the cap itself and so opens 257 objects, one too many; the closing
            // braces match that number.
            for (int i = 0; i <= kJsonMaxDepth; ++i)
                text += "{\"a\":";
            return text + "1" + std::string(std::size_t(kJsonMaxDepth) + 1, '}');
        }());
    }
    void nestingBeyondTheCapFails()
    {
        QFETCH(QByteArray, text);
        try {
            decodeJson(text);
            QFAIL("decoded a document nested deeper than the cap");
        } catch (const JsonDecodeError &error) {
            QVERIFY(QByteArray(error.what()).startsWith("JsonDecodeError: nesting deeper than 256 levels"));
        }
    }

    // A hostile body: 32 MiB of opening brackets fails as a decode error at the first level too
    // many, without touching the rest.
    void deeplyNestedLargeBodyIsADecodeError()
    {
        // The brackets are never closed, so the text is malformed as well; both faults must
        // surface as the same exception type.
        const std::string body(32u * 1024u * 1024u, '[');
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, decodeJson(body));
        std::string objects;
        objects.reserve(32u * 1024u * 1024u);
        // Each piece opens an object and an array, adding two levels, so the cap is met in mixed
        // nesting.
        while (objects.size() < 32u * 1024u * 1024u)
            objects += "{\"k\":[";
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, decodeJson(objects));
    }

    void textsThatAreNotOneJsonValueFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"a": [1, 2)");
        QTest::newRow("two values") << QByteArray("{} {}");
        QTest::newRow("trailing comma") << QByteArray(R"({"a": 1,})");
        QTest::newRow("single quotes") << QByteArray("{'a': 1}");
        // The byte C3 opens a two-byte sequence, but 28 is not a continuation byte.
        QTest::newRow("invalid UTF-8") << QByteArray("\"\xC3\x28\"");
        QTest::newRow("comment") << QByteArray("// x\n{}");
        // The library's reader alone would stop at the NUL and take the object.
        QTest::newRow("NUL and garbage after the value") << QByteArray("{\"a\":1}\0garbage", 16);
        // The length is given because QByteArray would otherwise stop at the NUL: seven characters
        // and the NUL make 8.
        QTest::newRow("NUL after the value") << QByteArray("{\"a\":1}\0", 8);
        QTest::newRow("NUL inside a string") << QByteArray("\"a\0b\"", 5);
        QTest::newRow("NUL alone") << QByteArray("\0", 1);
    }
    void textsThatAreNotOneJsonValueFail()
    {
        QFETCH(QByteArray, text);
        try {
            decodeJson(text);
            QFAIL("decoded a text that is not one JSON value");
        } catch (const JsonDecodeError &error) {
            QVERIFY(QByteArray(error.what()).startsWith("JsonDecodeError: "));
        }
    }

    void scalarRootsDecode()
    {
        // Blanks around the value are allowed, and the root need not be an object or array.
        QCOMPARE(decodeJson(QByteArray(" 42 ")).get<int>(), 42);
        QVERIFY(decodeJson(QByteArray("null")).is_null());
    }
};

QTEST_GUILESS_MAIN(TestJsonDecode)
#include "tst_json_decode.moc"
