/*
 * Checks which manifests ContentManifest accepts, the message it gives for a broken one, and how
 * two manifests are compared. Small builders glue the JSON together as text, so a row can hold a
 * wrong type, a missing member or a repeated key exactly as written. The tests hand that text to
 * ContentManifest::parseJson and look at the result or the exception; the last one gives bare keys
 * to isOptionalChunkKey instead. Most cases sit in tables, with one row per rule or edge case.
 */
#include "content/manifest/content_manifest.h"

#include <QtTest>

using namespace clinova;

namespace {

// A sha256 checksum has 64 hex digits, so 64 times the letter a passes the format check without
// any chunk having to exist. A letter is needed: toUpper() turns it into a text that is wrong only
// in its case, which would not work with digits.
const QByteArray kSumA(64, 'a');
const QByteArray kSumB(64, 'b');

// A manifest with the given top-level members (JSON text without braces).
QByteArray manifest(const QByteArray &members)
{
    return "{" + members + "}";
}

// The members before chunks are valid, so a failure comes from chunks or from extra. Text in extra
// lands directly behind the list and has to bring its own leading comma; the empty default adds
// nothing.
QByteArray withChunks(const QByteArray &chunks, const QByteArray &extra = {})
{
    return manifest(R"("manifestSchemaVersion":1,"schemaVersion":1,"contentVersion":"v1","chunks":)" + chunks + extra);
}

// Key and checksum are pasted between quotes without escaping, so they must not contain quotes or
// backslashes. Entries with a missing or non-text key are written out by hand in their rows.
QByteArray chunk(const QByteArray &key, const QByteArray &checksum)
{
    return R"({"key":")" + key + R"(","checksum":")" + checksum + R"("})";
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table for the slot it is named after, which then runs once per row.
class TestContentManifest : public QObject
{
    Q_OBJECT
private slots:
    void rejectsBrokenManifests_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // A valid list of one chunk, so that rows using it fail for the member they change and not
        // for chunks.
        const QByteArray one = "[" + chunk("drugs", kSumA) + "]";
        QTest::newRow("root not an object") << QByteArray("[1]") << "Manifest root must be an object.";
        QTest::newRow("manifestSchemaVersion missing")
            << manifest(R"("schemaVersion":1,"contentVersion":"v1","chunks":)" + one) << "manifestSchemaVersion must be an integer.";
        // 1.0 equals 1, but the JSON library stores a number written with a fraction as floating
        // point, and only integer values count here.
        QTest::newRow("manifestSchemaVersion 1.0")
            << manifest(R"("manifestSchemaVersion":1.0,"schemaVersion":1,"contentVersion":"v1","chunks":)" + one)
            << "manifestSchemaVersion must be an integer.";
        QTest::newRow("manifestSchemaVersion as text")
            << manifest(R"("manifestSchemaVersion":"1","schemaVersion":1,"contentVersion":"v1","chunks":)" + one)
            << "manifestSchemaVersion must be an integer.";
        // An integer of an unknown version is told apart from a wrong type, and its value is
        // repeated in the message.
        QTest::newRow("manifestSchemaVersion 2")
            << manifest(R"("manifestSchemaVersion":2,"schemaVersion":1,"contentVersion":"v1","chunks":)" + one)
            << "Unsupported manifestSchemaVersion 2.";
        QTest::newRow("manifestSchemaVersion -1")
            << manifest(R"("manifestSchemaVersion":-1,"schemaVersion":1,"contentVersion":"v1","chunks":)" + one)
            << "Unsupported manifestSchemaVersion -1.";
        // The member is required and must be an integer, but it is not tied to 1:
        // readsAValidManifest passes with 7.
        QTest::newRow("schemaVersion missing although unused")
            << manifest(R"("manifestSchemaVersion":1,"contentVersion":"v1","chunks":)" + one) << "schemaVersion must be an integer.";
        QTest::newRow("schemaVersion 1.5")
            << manifest(R"("manifestSchemaVersion":1,"schemaVersion":1.5,"contentVersion":"v1","chunks":)" + one)
            << "schemaVersion must be an integer.";
        QTest::newRow("contentVersion two blanks")
            << manifest(R"("manifestSchemaVersion":1,"schemaVersion":1,"contentVersion":"  ","chunks":)" + one)
            << "contentVersion must be a non-empty string.";
        QTest::newRow("contentVersion a number")
            << manifest(R"("manifestSchemaVersion":1,"schemaVersion":1,"contentVersion":5,"chunks":)" + one)
            << "contentVersion must be a non-empty string.";
        QTest::newRow("chunks missing") << manifest(R"("manifestSchemaVersion":1,"schemaVersion":1,"contentVersion":"v1")")
                                        << "chunks must be a non-empty list.";
        QTest::newRow("chunks empty") << withChunks("[]") << "chunks must be a non-empty list.";
        QTest::newRow("chunks an object") << withChunks("{}") << "chunks must be a non-empty list.";
        // The first entry is valid and the 3 behind it is not, so checking the first entry alone
        // would let this through.
        QTest::newRow("entry not an object") << withChunks("[" + chunk("a", kSumA) + ",3]") << "chunks entries must be objects.";
        // A missing key falls under the pattern rule and shows up in the message as the word null.
        QTest::newRow("entry without key") << withChunks(R"([{"checksum":")" + kSumA + R"("}])")
                                           << R"(Chunk key "null" must match [a-z0-9_]+.)";
        QTest::newRow("key with upper case") << withChunks("[" + chunk("Drugs", kSumA) + "]")
                                             << R"(Chunk key "Drugs" must match [a-z0-9_]+.)";
        QTest::newRow("key with hyphen") << withChunks("[" + chunk("a-b", kSumA) + "]")
                                         << R"(Chunk key "a-b" must match [a-z0-9_]+.)";
        QTest::newRow("key empty") << withChunks("[" + chunk("", kSumA) + "]") << R"(Chunk key "" must match [a-z0-9_]+.)";
        // The digits 12 would fit the pattern as text, so this row shows that the type of the key
        // counts as well.
        QTest::newRow("key a number") << withChunks(R"([{"key":12,"checksum":")" + kSumA + R"("}])")
                                      << R"(Chunk key "12" must match [a-z0-9_]+.)";
        // The message shows the list without inner quotes and with a blank after the comma:
        // ["a",1] becomes [a, 1].
        QTest::newRow("key a list") << withChunks(R"([{"key":["a",1],"checksum":")" + kSumA + R"("}])")
                                    << R"(Chunk key "[a, 1]" must match [a-z0-9_]+.)";
        // The second entry breaks two rules, a repeated key and the checksum "bad". The expected
        // message fixes that the key is judged first.
        QTest::newRow("duplicate key before its checksum is looked at")
            << withChunks("[" + chunk("a", kSumA) + "," + chunk("a", "bad") + "]") << R"(Duplicate chunk key "a".)";
        QTest::newRow("checksum upper case") << withChunks("[" + chunk("a", kSumA.toUpper()) + "]")
                                             << R"(Chunk "a" checksum must be a lowercase sha256 hex string.)";
        QTest::newRow("checksum 63 digits") << withChunks("[" + chunk("a", kSumA.left(63)) + "]")
                                            << R"(Chunk "a" checksum must be a lowercase sha256 hex string.)";
        QTest::newRow("checksum missing") << withChunks(R"([{"key":"a"}])")
                                          << R"(Chunk "a" checksum must be a lowercase sha256 hex string.)";
        QTest::newRow("generatedAt a word") << withChunks(one, R"(,"generatedAt":"yesterday")")
                                            << "generatedAt must be an ISO-8601 date.";
        // The date itself is valid; the text is not trimmed before it is read. A text of blanks
        // alone is a different case and gives no date at all.
        QTest::newRow("generatedAt with a leading blank") << withChunks(one, R"(,"generatedAt":" 2024-03-01")")
                                                          << "generatedAt must be an ISO-8601 date.";
        // 2024 is a leap year, so February ends on the 29th. A check that merely limits days to 31
        // would accept this.
        QTest::newRow("generatedAt 30 February") << withChunks(one, R"(,"generatedAt":"2024-02-30")")
                                                 << "generatedAt must be an ISO-8601 date.";
        // Besides version 3, schemaVersion and contentVersion are missing and chunks is empty, yet
        // only the first broken rule is reported.
        QTest::newRow("first broken rule wins: schema before chunks")
            << manifest(R"("manifestSchemaVersion":3,"chunks":[])") << "Unsupported manifestSchemaVersion 3.";
        QTest::newRow("first broken rule wins: chunks before generatedAt")
            << withChunks("[" + chunk("A", kSumA) + "]", R"(,"generatedAt":"never")")
            << R"(Chunk key "A" must match [a-z0-9_]+.)";
    }
    void rejectsBrokenManifests()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            ContentManifest::parseJson(json);
            // Reached only if parseJson returned. An exception of another type is not caught
            // below, so it cannot pass as the expected one.
            QFAIL("accepted");
        } catch (const ContentManifestParseException &e) {
            QCOMPARE(e.message(), message);
            // toString() puts the type name in front of the message, and what() must carry the
            // same text in UTF-8.
            QCOMPARE(e.toString(), QStringLiteral("ContentManifestParseException: ") + message);
            QCOMPARE(QString::fromUtf8(e.what()), e.toString());
        }
    }

    void textThatIsNotJsonFailsWithTheDecoderError()
    {
        // Text that cannot be decoded raises the JSON library's own exception, not
        // ContentManifestParseException, so a caller has to expect both.
        QVERIFY_THROWS_EXCEPTION(nlohmann::json::parse_error, ContentManifest::parseJson("{chunks"));
    }

    void readsAValidManifest()
    {
        // Unknown members at the root and in an entry are ignored, even "bytes" with a text in it.
        // The two checksums differ, so a mix-up between the entries would show.
        const QByteArray json = manifest(
            R"("manifestSchemaVersion":1,"schemaVersion":7,"contentVersion":" 7 ","minAppVersion":3,"other":{"x":1},)"
            R"("generatedAt":"2024-03-01T10:20:30.123456Z","chunks":[)"
            R"({"key":"medical_content_drugs","checksum":")" + kSumA + R"(","bytes":"many","extra":true},)"
            R"({"key":"medical_content_market_products_1","checksum":")" + kSumB + R"("}])");
        const ContentManifest m = ContentManifest::parseJson(json);
        QCOMPARE(m.contentVersion(), QStringLiteral(" 7 ")); // stored with its blanks
        QVERIFY(m.generatedAt().has_value());
        // Six fraction digits are cut to the milliseconds QTime can hold, .123456 to 123, and the
        // Z makes the time UTC.
        QCOMPARE(*m.generatedAt(), QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 123), Qt::UTC));
        const QList<ContentManifestChunk> expected{{"medical_content_drugs", kSumA}, {"medical_content_market_products_1", kSumB}};
        QCOMPARE(m.chunks(), expected);
        // The market products chunk is optional by its key, so only the drugs chunk is left.
        QCOMPARE(m.requiredChunks(), QList<ContentManifestChunk>{expected.first()});
    }

    // These values leave the manifest valid and without a date, unlike a non-blank text that is no
    // date, which is rejected above.
    void generatedAtThatIsBlankOrNotATextGivesNoDate_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::newRow("absent") << QByteArray();
        QTest::newRow("empty text") << QByteArray(R"(,"generatedAt":"")");
        QTest::newRow("blank text") << QByteArray(R"(,"generatedAt":"   ")");
        QTest::newRow("number") << QByteArray(R"(,"generatedAt":20240301)");
        QTest::newRow("null") << QByteArray(R"(,"generatedAt":null)");
    }
    void generatedAtThatIsBlankOrNotATextGivesNoDate()
    {
        QFETCH(QByteArray, member);
        const ContentManifest m = ContentManifest::parseJson(withChunks("[" + chunk("a", kSumA) + "]", member));
        QVERIFY(!m.generatedAt().has_value());
    }

    void onlyOptionalChunksHaveNoRequiredOnes()
    {
        const ContentManifest m = ContentManifest::parseJson(
            withChunks("[" + chunk("medical_content_market_products", kSumA) + "," + chunk("medical_content_market_products_2", kSumB) + "]"));
        // Optional chunks stay in the full list; a manifest may consist of them alone, and then
        // requiredChunks() is empty.
        QCOMPARE(m.chunks().size(), 2);
        QVERIFY(m.requiredChunks().isEmpty());
    }

    void describesSameContent_data()
    {
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        const QByteArray ab = "[" + chunk("a", kSumA) + "," + chunk("b", kSumB) + "]";
        QTest::newRow("identical") << withChunks(ab) << true;
        // Neither the order of the chunks nor generatedAt takes part in the comparison.
        QTest::newRow("other order, other generation time")
            << withChunks("[" + chunk("b", kSumB) + "," + chunk("a", kSumA) + "]", R"(,"generatedAt":"2020-01-01")") << true;
        QTest::newRow("other content version")
            << manifest(R"("manifestSchemaVersion":1,"schemaVersion":1,"contentVersion":"v2","chunks":)" + ab) << false;
        QTest::newRow("one checksum differs") << withChunks("[" + chunk("a", kSumA) + "," + chunk("b", kSumA) + "]") << false;
        QTest::newRow("one chunk more")
            << withChunks("[" + chunk("a", kSumA) + "," + chunk("b", kSumB) + "," + chunk("c", kSumB) + "]") << false;
        QTest::newRow("other key") << withChunks("[" + chunk("a", kSumA) + "," + chunk("c", kSumB) + "]") << false;
    }
    void describesSameContent()
    {
        QFETCH(QByteArray, other);
        const ContentManifest mine = ContentManifest::parseJson(withChunks("[" + chunk("a", kSumA) + "," + chunk("b", kSumB) + "]"));
        const ContentManifest theirs = ContentManifest::parseJson(other);
        // Compared in both directions because of the row with one chunk more: a check that only
        // looks up its own a and b in the other manifest would find both and wrongly say yes.
        QTEST(mine.describesSameContentAs(theirs), "same");
        QTEST(theirs.describesSameContentAs(mine), "same");
    }

    void optionalChunkKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("optional");
        // The key counts as optional when it starts with medical_content_market_products. The last
        // two rows lack the final s or have x_ in front, so neither starts that way.
        QTest::newRow("the market key") << "medical_content_market_products" << true;
        QTest::newRow("a market part") << "medical_content_market_products_2" << true;
        QTest::newRow("drugs") << "medical_content_drugs" << false;
        QTest::newRow("prefix too short") << "medical_content_market_product" << false;
        QTest::newRow("prefix not at the start") << "x_medical_content_market_products" << false;
    }
    void optionalChunkKeys()
    {
        QFETCH(QString, key);
        QTEST(isOptionalChunkKey(key), "optional");
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestContentManifest)
#include "tst_content_manifest.moc"
