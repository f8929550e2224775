// Canonical JSON text and the digests built on it. Expected digests are sha256sum of the
// canonical texts written out by hand.
#include "content/manifest/canonical_json.h"
#include "content/manifest/content_checksum.h"

#include <QtTest>
#include <cmath>

using namespace clinova;
using Json = nlohmann::ordered_json;

namespace {

// Throws on malformed text. The result keeps the keys in document order, so any sorting seen in a
// test is the work of the encoder.
Json parse(const QByteArray &text)
{
    return Json::parse(text.constBegin(), text.constEnd());
}

QByteArray encode(const Json &value)
{
    return QByteArray::fromStdString(canonicalJsonEncode(value));
}

} // namespace

// The tests climb from text to digest: first the exact bytes of the encoder, then the checksums
// and the fingerprint. Checksums hash the encoded text, so a change of a single output byte breaks
// encoder rows and digest rows alike, and would make checksums computed earlier stop matching.
class TestCanonicalJson : public QObject
{
    Q_OBJECT
private slots:
    void encodesDecodedJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("canonical");
        // Structure
        QTest::newRow("keys sorted, nested too") << QByteArray(R"({"b":1,"a":2,"c":{"z":true,"y":null}})")
                                                 << QByteArray(R"({"a":2,"b":1,"c":{"y":null,"z":true}})");
        QTest::newRow("no white space") << QByteArray("{ \"a\" : [ 1 , 2 ] ,\n\t\"b\" : { } , \"c\" : [ ] }")
                                        << QByteArray(R"({"a":[1,2],"b":{},"c":[]})");
        // Only object keys are sorted. The object inside the array is reordered, but the elements
        // keep their places because their order carries meaning.
        QTest::newRow("arrays keep their order") << QByteArray(R"([3,1,{"b":0,"a":0},2])")
                                                 << QByteArray(R"([3,1,{"a":0,"b":0},2])");
        // B is 0x42, a is 0x61 and b is 0x62. The key a_b starts with a, so it follows a and still
        // precedes b.
        QTest::newRow("code-unit order: upper case, then a, a_b, b") << QByteArray(R"({"b":0,"a_b":0,"B":0,"a":0})")
                                                                     << QByteArray(R"({"B":0,"a":0,"a_b":0,"b":0})");
        // Keys are ordered by UTF-16 code units, not by UTF-8 bytes. The emoji is the pair D83D
        // DE00, and D83D is below E000, so it comes first. In UTF-8 it starts with F0, above the
        // EE of U+E000, so a plain std::string comparison would swap the two.
        QTest::newRow("above U+FFFF sorts before U+E000")
            << QByteArray(R"({"\ue000":1,"\ud83d\ude00":2,"\u00fc":3})")
            << QByteArray("{\"\xc3\xbc\":3,\"\xf0\x9f\x98\x80\":2,\"\xee\x80\x80\":1}");
        QTest::newRow("true false null") << QByteArray("[true,false,null]") << QByteArray("[true,false,null]");
        // Integers
        QTest::newRow("integer") << QByteArray("1") << QByteArray("1");
        QTest::newRow("negative integer") << QByteArray("-42") << QByteArray("-42");
        QTest::newRow("largest integer") << QByteArray("9223372036854775807") << QByteArray("9223372036854775807");
        // Above the signed 64-bit range, so it has to be read and printed as unsigned.
        QTest::newRow("largest unsigned") << QByteArray("18446744073709551615") << QByteArray("18446744073709551615");
        // Reals: shortest round trip, at least one decimal, exponent outside [1e-6, 1e21)
        QTest::newRow("1.0 stays a real") << QByteArray("1.0") << QByteArray("1.0");
        QTest::newRow("2.50") << QByteArray("2.50") << QByteArray("2.5");
        QTest::newRow("1e2") << QByteArray("1e2") << QByteArray("100.0");
        QTest::newRow("1E+2") << QByteArray("1E+2") << QByteArray("100.0");
        QTest::newRow("0.1") << QByteArray("0.1") << QByteArray("0.1");
        QTest::newRow("-3.75") << QByteArray("-3.75") << QByteArray("-3.75");
        // The sign of zero is kept, so -0.0 and 0.0 have different canonical texts.
        QTest::newRow("negative zero") << QByteArray("-0.0") << QByteArray("-0.0");
        QTest::newRow("0e0") << QByteArray("0e0") << QByteArray("0.0");
        // The lower bound is inclusive: 1e-6 is still written out in full, while 1e-7 below
        // switches to an exponent.
        QTest::newRow("1e-6 without exponent") << QByteArray("1e-6") << QByteArray("0.000001");
        QTest::newRow("1.5e-6") << QByteArray("0.0000015") << QByteArray("0.0000015");
        QTest::newRow("1e-7 with exponent") << QByteArray("0.0000001") << QByteArray("1e-7");
        QTest::newRow("1.5e-7") << QByteArray("1.5e-7") << QByteArray("1.5e-7");
        // The shortest digits that round trip are the 17 digits 12345678901234568. Four zeros fill
        // the places up to the decimal point, and then .0 marks the value as a real.
        QTest::newRow("just below 1e21 padded with zeros") << QByteArray("123456789012345680000.0")
                                                           << QByteArray("123456789012345680000.0");
        QTest::newRow("1e20") << QByteArray("1e20") << QByteArray("100000000000000000000.0");
        // The upper bound is exclusive. With an exponent there is no added .0, and a positive
        // exponent carries a plus sign.
        QTest::newRow("1e21") << QByteArray("1e21") << QByteArray("1e+21");
        QTest::newRow("1.25e22") << QByteArray("12500000000000000000000.0") << QByteArray("1.25e+22");
        QTest::newRow("smallest subnormal") << QByteArray("5e-324") << QByteArray("5e-324");
        QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << QByteArray("1.7976931348623157e+308");
        // The parser falls back to double when an integer does not fit 64 bits. Digits past double
        // precision are lost, so different long integers can end up with the same canonical text.
        QTest::newRow("integer beyond 64 bits arrives as a real") << QByteArray("123456789012345678901234567890")
                                                                  << QByteArray("1.2345678901234568e+29");
        // Texts: the escape table and nothing else
        QTest::newRow("quotation mark and backslash") << QByteArray("\"q\\\"b\\\\s\"") << QByteArray("\"q\\\"b\\\\s\"");
        // The escape is gone once the text is parsed, so both spellings of a slash encode alike.
        QTest::newRow("solidus as itself") << QByteArray(R"("a\/b/c")") << QByteArray(R"("a/b/c")");
        QTest::newRow("short escapes") << QByteArray(R"("\u0008\u0009\u000a\u000c\u000d")") << QByteArray(R"("\b\t\n\f\r")");
        // 0x0b has no short escape in JSON, so it takes the long form. Hex digits come out in
        // lower case: 001F becomes 001f.
        QTest::newRow("other controls as \\u00xx lowercase") << QByteArray(R"("\u0000\u0001\u000b\u001F")")
                                                             << QByteArray(R"("\u0000\u0001\u000b\u001f")");
        QTest::newRow("DEL as itself") << QByteArray(R"("\u007f")") << QByteArray("\"\x7f\"");
        QTest::newRow("u umlaut as two bytes") << QByteArray(R"("\u00fc")") << QByteArray("\"\xc3\xbc\"");
        QTest::newRow("Turkish letters as themselves") << QByteArray("\"\xc4\xb1\xc5\x9f\xc4\x9f\"")
                                                       << QByteArray("\"\xc4\xb1\xc5\x9f\xc4\x9f\"");
        QTest::newRow("surrogate pair as the character") << QByteArray(R"("\ud83d\ude00")") << QByteArray("\"\xf0\x9f\x98\x80\"");
        QTest::newRow("escapes in keys") << QByteArray(R"({"a\tb":1})") << QByteArray(R"({"a\tb":1})");
    }
    void encodesDecodedJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, canonical);
        QCOMPARE(encode(parse(json)), canonical);
        // The unordered JSON type gives the same text.
        QCOMPARE(QByteArray::fromStdString(canonicalJsonEncode(nlohmann::json::parse(json.constBegin(), json.constEnd()))),
                 canonical);
    }

    void integersAndRealsDiffer()
    {
        // The number type is part of the text. A tool that rewrites 1.0 as 1 changes the digest,
        // whereas another spelling of the same real does not.
        QVERIFY(encode(parse("1")) != encode(parse("1.0")));
        QCOMPARE(encode(parse("1.0")), encode(parse("1.00e0")));
    }

    void unpairedSurrogatesAreEscaped_data()
    {
        // Texts built in code can hold a surrogate spelled as three bytes.
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("canonical");
        // ED A0 80 is U+D800 spelled as three bytes, which is not valid UTF-8. It is written as an
        // escape so that the output itself stays valid.
        QTest::newRow("lead alone") << QByteArray("a\xed\xa0\x80z") << QByteArray("\"a\\ud800z\"");
        QTest::newRow("trail alone") << QByteArray("\xed\xbf\xbf") << QByteArray("\"\\udfff\"");
        QTest::newRow("lead at the end") << QByteArray("x\xed\xaf\xbf") << QByteArray("\"x\\udbff\"");
        // ED A0 BD and ED B8 80 are D83D and DE00. A lead directly followed by a trail is joined
        // into U+1F600 and written as its four UTF-8 bytes. In the reverse order, in the next row,
        // both halves stay escaped.
        QTest::newRow("pair spelled as two units") << QByteArray("\xed\xa0\xbd\xed\xb8\x80") << QByteArray("\"\xf0\x9f\x98\x80\"");
        QTest::newRow("trail before lead") << QByteArray("\xed\xb8\x80\xed\xa0\xbd") << QByteArray("\"\\ude00\\ud83d\"");
    }
    void unpairedSurrogatesAreEscaped()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, canonical);
        // The bytes go straight into a JSON value because the parser would reject them as invalid
        // UTF-8.
        QCOMPARE(encode(Json(utf8.toStdString())), canonical);
    }

    // The encoder throws instead of writing a substitute. The library's own dump() would turn NaN
    // and infinity into null, and then different values would share one text.
    void valuesWithoutCanonicalTextAreRefused()
    {
        QVERIFY_THROWS_EXCEPTION(CanonicalJsonError, canonicalJsonEncode(Json(std::nan(""))));
        QVERIFY_THROWS_EXCEPTION(CanonicalJsonError, canonicalJsonEncode(Json(HUGE_VAL)));
        // FF cannot occur in UTF-8 at all; C3 in the next line opens a two-byte character whose
        // second byte is missing.
        QVERIFY_THROWS_EXCEPTION(CanonicalJsonError, canonicalJsonEncode(Json(std::string("\xff"))));
        QVERIFY_THROWS_EXCEPTION(CanonicalJsonError, canonicalJsonEncode(Json(std::string("\xc3"))));
        QVERIFY_THROWS_EXCEPTION(CanonicalJsonError, canonicalJsonEncode(Json::binary({1, 2})));
        // Starts with one array and wraps it kCanonicalJsonMaxDepth + 1 times, which gives two
        // levels more than the limit.
        Json deep = Json::array();
        for (int i = 0; i < kCanonicalJsonMaxDepth + 1; ++i)
            deep = Json::array({deep});
        QVERIFY_THROWS_EXCEPTION(CanonicalJsonError, canonicalJsonEncode(deep));
        // One array wrapped kCanonicalJsonMaxDepth - 1 times is exactly as deep as allowed.
        Json allowed = Json::array();
        for (int i = 0; i < kCanonicalJsonMaxDepth - 1; ++i)
            allowed = Json::array({allowed});
        // Every level adds just an opening and a closing bracket, hence two bytes per level.
        QCOMPARE(canonicalJsonEncode(allowed).size(), std::size_t(2 * kCanonicalJsonMaxDepth));
    }

    void chunkChecksum_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QString>("checksum");
        // Digest of a chunk with nothing in it. An absent or null part counts as its empty form:
        // an array for deletedIds, an object for items and localizations.
        const QString empty = QStringLiteral("7aead78e4c27ca0e68ce53987560ccf544c3dc026d2d55f6dc9d0006dd0616b2");
        QTest::newRow("all parts absent") << QByteArray("{}") << empty;
        QTest::newRow("parts null") << QByteArray(R"({"items":null,"localizations":null,"deletedIds":null})") << empty;
        // Only deletedIds, items and localizations are hashed. Other keys, the checksum field
        // among them, can change without affecting the digest.
        QTest::newRow("other keys not covered")
            << QByteArray(R"({"schemaVersion":1,"contentVersion":"v9","generatedAt":"2024-01-01","checksum":"x"})") << empty;
        QTest::newRow("u umlaut written as two bytes")
            << QByteArray(R"({"items":{"x":"\u00fc"}})")
            << QStringLiteral("6747b9386b8c9aeff9e938b6f5e72141f20149f67e2c7b2f52031ce452da70b5");
        QTest::newRow("tab written as \\t") << QByteArray(R"({"items":{"t":"a\u0009b"}})")
                                            << QStringLiteral("83ac9b44377420225ff2aafc7377d460b86d827a447cbe09d5012fa77e7187b4");
        QTest::newRow("integer 1") << QByteArray(R"({"items":{"n":1}})")
                                   << QStringLiteral("edd249cfff85710c916a46d7a4dd5943e298a48677dc7044e67cc3ccf083bfda");
        QTest::newRow("real 1.0") << QByteArray(R"({"items":{"n":1.0}})")
                                  << QStringLiteral("1472a15b6653857455dc1aeb1bad8b2aaae86828a5f1db57136add1a980abd46");
        QTest::newRow("real 1.00 is 1.0") << QByteArray(R"({"items":{"n":1.00}})")
                                          << QStringLiteral("1472a15b6653857455dc1aeb1bad8b2aaae86828a5f1db57136add1a980abd46");
        // {"deletedIds":["d1"],"items":{"drugs":[{"dose":2.5,"id":"asa","max":100.0,"name":"Aspirin"}]},
        //  "localizations":{"en":{"a":"b"}}}
        const QString full = QStringLiteral("8a17ec3a3c7d96b33b2cd44cc02df5f94a6d8aaeda8cf666929e99630c6c1f8d");
        QTest::newRow("full chunk")
            << QByteArray(R"({"deletedIds":["d1"],"items":{"drugs":[{"id":"asa","name":"Aspirin","dose":2.5,"max":100.0}]},)"
                          R"("localizations":{"en":{"a":"b"}}})")
            << full;
        // Shares its digest with the row above: keys are sorted, 1e2 becomes 100.0, 2.50 becomes
        // 2.5 and contentVersion is ignored.
        QTest::newRow("same chunk reordered, relabelled, other number spelling")
            << QByteArray(R"({ "contentVersion" : "2025.2", "localizations":{"en":{"a":"b"}},)"
                          R"("items":{"drugs":[{"max":1e2,"name":"Aspirin","dose":2.50,"id":"asa"}]},"deletedIds":["d1"]})")
            << full;
    }
    void chunkChecksum()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(QString, checksum);
        QCOMPARE(chunkContentChecksum(parse(chunk)), checksum);
        // Takes the raw bytes and parses them itself, so both ways to the digest are checked for
        // each row.
        QVERIFY(chunkJsonMatchesChecksum(chunk, checksum));
    }

    void oneCharacterChangesTheDigest()
    {
        const QString before = chunkContentChecksum(parse(R"({"items":{"drugs":[{"name":"Aspirin"}]}})"));
        QVERIFY(before != chunkContentChecksum(parse(R"({"items":{"drugs":[{"name":"Aspirim"}]}})")));
        // The same content under another part gives another digest, because the part names belong
        // to the hashed text.
        QVERIFY(before != chunkContentChecksum(parse(R"({"localizations":{"drugs":[{"name":"Aspirin"}]}})")));
    }

    // The empty defaults replace only missing or null parts. A part of an unexpected type is
    // neither rejected nor converted: items stays an array and deletedIds stays a string.
    void partsOfAnyTypeAreDigestedAsThemselves()
    {
        // {"deletedIds":[],"items":[1],"localizations":{}} and {"deletedIds":"x","items":{},"localizations":{}}
        QCOMPARE(chunkContentChecksum(parse(R"({"items":[1]})")),
                 QStringLiteral("968dccc20ac726f646bd077da6be39b868db4238c12a9de4d7aa6d82631f47a7"));
        QCOMPARE(chunkContentChecksum(parse(R"({"deletedIds":"x"})")),
                 QStringLiteral("55ae48431da9e3fd49c18a9cb569819630b22f1d529e9504d52af4613f4cf283"));
    }

    void largeChunksAreDigestedPieceByPieceToTheSameDigest()
    {
        // Far more text than one piece: the streamed digest equals the digest of the whole text.
        Json drugs = Json::array();
        Json en = Json::object();
        // The two-byte character and the tab, which grows to two bytes when escaped, recur
        // throughout the text, so pieces are cut at varied places around them. The keys are added
        // out of canonical order on purpose.
        for (int i = 0; i < 3000; ++i) {
            const std::string id = "drug_" + std::to_string(i);
            drugs.push_back({{"name", "Parasetamol \u00fc " + id}, {"id", id}, {"dose", 2.5 * i}, {"tags", {"a", "b"}}});
            en[id] = "Paracetamol\t" + id;
        }
        const Json chunk = {{"contentVersion", "x"}, {"localizations", {{"en", en}}}, {"items", {{"drugs", drugs}}}};
        // The reference text is built whole, with the empty deletedIds that the chunk itself
        // lacks, since the digest covers that default too.
        const std::string whole = canonicalJsonEncode(Json{{"deletedIds", Json::array()},
                                                           {"items", chunk["items"]},
                                                           {"localizations", chunk["localizations"]}});
        // Guards the test itself: if the text fitted into one piece, the comparison below would
        // say nothing about streaming.
        QVERIFY(whole.size() > 4 * kCanonicalJsonDrainBytes);
        const QString expected = sha256Hex(QByteArrayView(whole.data(), qsizetype(whole.size())));
        QCOMPARE(chunkContentChecksum(chunk), expected);
        const QByteArray text = QByteArray::fromStdString(chunk.dump());
        // The same text read into the JSON type that does not keep key order must give the same
        // digest.
        QCOMPARE(chunkContentChecksum(nlohmann::json::parse(text.constBegin(), text.constEnd())), expected);
        QVERIFY(chunkJsonMatchesChecksum(text, expected));

        // Drained pieces put together are the whole text.
        std::string pieces;
        int drains = 0;
        std::string out;
        // The encoder hands its buffer to the callback whenever it drains. The callback must empty
        // it, or text already taken would be handed over again with the next piece.
        appendCanonicalJson(out, chunk, [&](std::string &t) {
            pieces += t;
            t.clear();
            ++drains;
        });
        // What was written after the last drain is still in the buffer; without this line the end
        // of the text would be missing.
        pieces += out;
        QVERIFY(drains > 3);
        QCOMPARE(pieces, canonicalJsonEncode(chunk));
    }

    // Input that can't be parsed, or whose top level isn't an object, counts as a mismatch and
    // returns false, so callers get a plain answer for bad data.
    void matchingNeverThrows()
    {
        const QString empty = QStringLiteral("7aead78e4c27ca0e68ce53987560ccf544c3dc026d2d55f6dc9d0006dd0616b2");
        QVERIFY(!chunkJsonMatchesChecksum("not json", empty));
        QVERIFY(!chunkJsonMatchesChecksum("[]", empty));
        QVERIFY(!chunkJsonMatchesChecksum("", empty));
        // The checksum is compared case-sensitively, so upper-case hex does not match even when
        // the digest is right.
        QVERIFY(!chunkJsonMatchesChecksum("{}", empty.toUpper()));
        // White space doesn't matter, because the text is parsed and encoded again before hashing.
        QVERIFY(chunkJsonMatchesChecksum(" {\n} ", empty));
    }

    void linkCheckFingerprint_data()
    {
        QTest::addColumn<QStringList>("entries"); // key, checksum, key, checksum...
        QTest::addColumn<QString>("fingerprint");
        // With no entries the hashed text is empty, and this is the SHA-256 of zero bytes.
        QTest::newRow("empty set") << QStringList()
                                   << QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        // "a:1111|a_b:2222": the colon sorts below the underscore.
        QTest::newRow("a before a_b") << QStringList{"a_b", "2222", "a", "1111"}
                                      << QStringLiteral("c23ed1cc6b347c4ed0470ca489f1b200f518d51deebec785b331de83b2780575");
        // QHash has no defined iteration order, so the function must sort its entries to give a
        // stable fingerprint. Both rows hash the same text.
        QTest::newRow("any insertion order") << QStringList{"a", "1111", "a_b", "2222"}
                                             << QStringLiteral("c23ed1cc6b347c4ed0470ca489f1b200f518d51deebec785b331de83b2780575");
    }
    void linkCheckFingerprint()
    {
        QFETCH(QStringList, entries);
        QHash<QString, QString> map;
        // Reads the flat list in steps of two, key then checksum.
        for (qsizetype i = 0; i + 1 < entries.size(); i += 2)
            map.insert(entries[i], entries[i + 1]);
        // The clinova:: prefix is needed: inside the class, the plain name finds this test slot
        // and hides the free function.
        QTEST(clinova::linkCheckFingerprint(map), "fingerprint");
    }
};

QTEST_GUILESS_MAIN(TestCanonicalJson)
#include "tst_canonical_json.moc"
