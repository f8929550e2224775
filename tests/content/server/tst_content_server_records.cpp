// Reading records and payloads out of the content server's list responses: payload forms, the
// duplicate rules, the history list and the older single-bundle answer.
#include "content/server/content_server_errors.h"
#include "content/server/content_server_records.h"
#include "content/parsing/json_decode.h"

#include <QtTest>

using namespace clinova;
using Json = nlohmann::ordered_json;

namespace {

// Test texts are written with ' for " and ` for \" (an escaped quote inside a JSON text).
QString q(const char *text)
{
    // For example, 'a':'{`x`:1}' becomes "a":"{\"x\":1}", a JSON string whose content is itself
    // JSON text. A test text therefore can't contain a literal apostrophe or backtick.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')).replace(QLatin1Char('`'), QStringLiteral("\\\""));
}

Json parse(const QString &text)
{
    return Json::parse(text.toStdString());
}

// The payloads as "key=<compact JSON>" lines, or "throws: <text form>".
QString payloadsOf(const Json &response)
{
    try {
        // Both failure types become plain text, so a table row can state a failure as its expected
        // value. Any other exception escapes and fails the test.
        const RecordPayloads payloads = extractRecordPayloadsByKey(response);
        QStringList lines;
        // The lines follow keys() unsorted, so the comparison also pins the order in which the
        // keys are returned.
        for (const QString &key : payloads.keys())
            lines << key + QLatin1Char('=') + QString::fromStdString(payloads.payload(key)->dump());
        return lines.join(QLatin1Char(' '));
    } catch (const ContentFormatError &error) {
        return QStringLiteral("throws: ") + QString::fromUtf8(error.what());
    } catch (const JsonDecodeError &) {
        return QStringLiteral("throws: not JSON");
    }
}

// Nothing is caught here: an undecodable payload must drop its own record, and an exception from
// the extraction fails the test. Without a key, the records of all keys are listed.
QString recordsOf(const Json &response, const std::optional<QString> &key = std::nullopt)
{
    QStringList lines;
    for (const PublishedRecord &record : extractRecordsInOrder(response, key)) {
        // The three-argument arg() fills all markers in one pass, so a percent sign inside a
        // payload is not taken for a marker. An absent version or payload is printed as null.
        lines << QStringLiteral("%1/%2/%3").arg(record.key, record.contentVersion.value_or(QStringLiteral("null")),
                                                 record.payload ? QString::fromStdString(record.payload->dump()) : QStringLiteral("null"));
    }
    return lines.join(QLatin1Char(' '));
}

QString bundleOf(const Json &response)
{
    try {
        const std::optional<Json> bundle = extractBundlePayload(response);
        // A missing bundle prints as null, which keeps "nothing found" apart from the two "throws"
        // texts.
        return bundle ? QString::fromStdString(bundle->dump()) : QStringLiteral("null");
    } catch (const ContentFormatError &error) {
        return QStringLiteral("throws: ") + QString::fromUtf8(error.what());
    } catch (const JsonDecodeError &) {
        return QStringLiteral("throws: not JSON");
    }
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row,
// so renaming one of a pair means renaming the other.
class TestContentServerRecords : public QObject
{
    Q_OBJECT

private slots:
    void readsPayloadsByKey_data()
    {
        QTest::addColumn<QString>("response");
        QTest::addColumn<QString>("expected");

        QTest::newRow("object and text payloads, in response order")
            << q("{'items':[{'key':'b','payload':{'z':1,'a':2}},{'key':'a','payload':'{`x`:[1,2.0]}'}]}")
            << q("b={'z':1,'a':2} a={'x':[1,2.0]}");
        QTest::newRow("text payload with blanks around it is decoded untrimmed")
            << q("{'items':[{'key':'a','payload':'  {`x`:1}\\n'}]}") << q("a={'x':1}");
        // Key g holds a JSON string whose text decodes to another string: valid JSON, but not an
        // object. Blank text counts as no payload here, whereas the legacy bundle reader tries to
        // decode it and fails.
        QTest::newRow("no usable payload: blank text, array text, array, number, null, none")
            << q("{'items':[{'key':'a','payload':'  '},{'key':'b','payload':'[1]'},{'key':'c','payload':[1]},"
               "{'key':'d','payload':5},{'key':'e','payload':null},{'key':'f'},{'key':'g','payload':'`text`'}]}")
            << "";
        QTest::newRow("records without a usable key are skipped")
            << q("{'items':[{'key':'','payload':{}},{'key':5,'payload':{}},{'payload':{}},'a',[1],null,{'key':'k','payload':{}}]}")
            << "k={}";
        QTest::newRow("items not a list") << q("{'items':{'key':'a','payload':{}}}") << "";
        QTest::newRow("no items") << q("{'page':1}") << "";
        QTest::newRow("two records of a key with payloads")
            << q("{'items':[{'key':'a','payload':{'n':1}},{'key':'a','payload':{'n':2}}]}")
            << q("throws: ContentFormatError: Duplicate enabled content record for 'a'.");
        // A key is taken only once a payload was stored for it. Here '[1]' stores nothing, so the
        // second record is no duplicate; in the next row the first record did store one, and the
        // second throws even though its payload is null. The order of the records decides.
        QTest::newRow("the first of two has no usable payload: the second is taken")
            << q("{'items':[{'key':'a','payload':'[1]'},{'key':'a','payload':{'n':2}}]}") << q("a={'n':2}");
        QTest::newRow("the second of two has no payload: still a duplicate")
            << q("{'items':[{'key':'a','payload':{'n':1}},{'key':'a','payload':null}]}")
            << q("throws: ContentFormatError: Duplicate enabled content record for 'a'.");
        // The sound payload of 'a' is lost as well: the caller gets an exception, not a partial
        // result. The history list differs and drops only the broken record.
        QTest::newRow("payload text that is not JSON fails the whole answer")
            << q("{'items':[{'key':'a','payload':{}},{'key':'b','payload':'{oops'}]}") << "throws: not JSON";
    }
    void readsPayloadsByKey()
    {
        QFETCH(QString, response);
        QFETCH(QString, expected);
        QCOMPARE(payloadsOf(Json::parse(response.toStdString())), expected);
    }

    void keepsMemberOrderAndNumberKinds()
    {
        const Json response = parse(q("{'items':[{'key':'a','payload':'{`b`:1,`a`:1.0,`c`:{`z`:null,`y`:true}}'}]}"));
        const RecordPayloads payloads = extractRecordPayloadsByKey(response);
        QCOMPARE(payloads.payload(QStringLiteral("a"))->dump(), q("{'b':1,'a':1.0,'c':{'z':null,'y':true}}").toStdString());
        // The kinds are checked on the parsed values too: 1 must stay an integer and 1.0 a float,
        // since a changed kind would also change the dumped text.
        QVERIFY(payloads.payload(QStringLiteral("a"))->at("b").is_number_integer());
        QVERIFY(payloads.payload(QStringLiteral("a"))->at("a").is_number_float());
        // An unknown key gives a null pointer, so a caller must test before dereferencing. The
        // helper payloadsOf can skip the test because it asks only for names it got from keys().
        QCOMPARE(payloads.payload(QStringLiteral("missing")), nullptr);
    }

    void readsRecordsInOrder_data()
    {
        QTest::addColumn<QString>("response");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Six records give five results. The empty version and the numeric 5 both read as null,
        // '[2]' and the blank text leave a record without payload, and '{broken' removes the v1
        // record entirely.
        const QString history = q(
            "{'items':[{'key':'m','contentVersion':'v3','payload':{'n':3}},"
            "{'key':'x','contentVersion':'v3','payload':{}},"
            "{'key':'m','contentVersion':'','payload':'{`n`:2}'},"
            "{'key':'m','contentVersion':5,'payload':'[2]'},"
            "{'key':'m','contentVersion':'v1','payload':'{broken'},"
            "{'key':'m','payload':'  '}]}");
        // An empty key column stands for no filter; the test function turns it into nullopt.
        QTest::newRow("all keys") << history << ""
                                  << q("m/v3/{'n':3} x/v3/{} m/null/{'n':2} m/null/null m/null/null");
        QTest::newRow("one key; a payload that is not JSON skips its record")
            << history << "m" << q("m/v3/{'n':3} m/null/{'n':2} m/null/null m/null/null");
        QTest::newRow("array payload listed without payload") << q("{'items':[{'key':'a','payload':'[1,2]'}]}") << ""
                                                              << "a/null/null";
        // Several records of one key are normal in a history, so the duplicate error of the
        // payload map must not occur here.
        QTest::newRow("duplicates are kept") << q("{'items':[{'key':'a','payload':{}},{'key':'a','payload':{}}]}") << ""
                                             << "a/null/{} a/null/{}";
        QTest::newRow("items not a list") << q("{'items':'a'}") << "" << "";
    }
    void readsRecordsInOrder()
    {
        QFETCH(QString, response);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(recordsOf(Json::parse(response.toStdString()), key.isEmpty() ? std::nullopt : std::optional<QString>(key)),
                 expected);
    }

    void readsTheLegacyRecord_data()
    {
        QTest::addColumn<QString>("response");
        QTest::addColumn<QString>("checksum");
        QTest::addColumn<QString>("bundle");

        // The payload's own contentVersion 'own' wins over the record's 'v2'. The missing fields
        // are appended after the existing members, and generatedAt takes its value from the
        // record's 'updated'.
        QTest::newRow("object payload gets the record's fields it lacks, in order")
            << q("{'items':[{'key':'medical_content','schemaVersion':1,'contentVersion':'v2','minAppVersion':'1.0.0',"
               "'checksum':'ABC','updated':'2025-01-02 00:00:00.000Z','payload':{'items':{},'contentVersion':'own'}}]}")
            << "ABC"
            << q("{'items':{},'contentVersion':'own','schemaVersion':1,'minAppVersion':'1.0.0','checksum':'ABC','generatedAt':'2025-01-02 00:00:00.000Z'}");
        QTest::newRow("text payload; fields the record lacks are added as null")
            << q("{'items':[{'key':'medical_content','payload':'{`generatedAt`:`2025`}'}]}") << "null"
            << q("{'generatedAt':'2025','schemaVersion':null,'contentVersion':null,'minAppVersion':null,'checksum':null}");
        // A text payload that decodes to a non-object ends the search: the record is not used as
        // the bundle even though it has a schemaVersion.
        QTest::newRow("text payload that is not an object") << q("{'items':[{'key':'medical_content','schemaVersion':1,'payload':'[1]'}]}")
                                                            << "null" << "null";
        QTest::newRow("blank text payload is decoded and fails") << q("{'items':[{'schemaVersion':1,'payload':' '}]}")
                                                                 << "null" << "throws: not JSON";
        // The bundle keeps the empty checksum and the null payload as they stand, while the
        // checksum reader reports an empty checksum as none. Only minAppVersion and generatedAt
        // are missing, so only they are appended.
        QTest::newRow("no payload: the record with schemaVersion is the bundle")
            << q("{'items':[{'schemaVersion':1,'contentVersion':'v1','checksum':'','updated':'u','payload':null}]}") << "null"
            << q("{'schemaVersion':1,'contentVersion':'v1','checksum':'','updated':'u','payload':null,'minAppVersion':null,'generatedAt':'u'}");
        QTest::newRow("no payload and no schemaVersion") << q("{'items':[{'key':'medical_content','payload':5}]}") << "null"
                                                         << "null";
        // Here 'items' is an object, not a list of records, and the answer is returned without the
        // null fields that a record would get.
        QTest::newRow("the answer itself is the bundle") << q("{'schemaVersion':1,'items':{},'checksum':'c1'}") << "c1"
                                                         << q("{'schemaVersion':1,'items':{},'checksum':'c1'}");
        // The two readers differ: the empty outer checksum stops the checksum reader from falling
        // back to 'c2', yet the bundle built from the record still carries 'c2'.
        QTest::newRow("the answer's own checksum member wins, even when empty")
            << q("{'checksum':'','items':[{'schemaVersion':1,'checksum':'c2'}]}") << "null"
            << q("{'schemaVersion':1,'checksum':'c2','contentVersion':null,'minAppVersion':null,'generatedAt':null}");
        QTest::newRow("no records") << q("{'items':[]}") << "null" << "null";
        QTest::newRow("a record that is not an object") << q("{'items':['medical_content']}") << "null" << "null";
        QTest::newRow("two records")
            << q("{'items':[{'schemaVersion':1},{'schemaVersion':1}]}") << "throws"
            << q("throws: ContentFormatError: Duplicate enabled legacy content records for 'medical_content'.");
    }
    void readsTheLegacyRecord()
    {
        QFETCH(QString, response);
        QFETCH(QString, checksum);
        QFETCH(QString, bundle);
        const Json answer = Json::parse(response.toStdString());
        QCOMPARE(bundleOf(answer), bundle);
        QString readChecksum;
        // Only the duplicate error is expected from the checksum reader. The blank payload row
        // relies on this: its bundle fails to decode, but its checksum must still read as null
        // without a decode error.
        try {
            readChecksum = extractChecksum(answer).value_or(QStringLiteral("null"));
        } catch (const ContentFormatError &) {
            readChecksum = QStringLiteral("throws");
        }
        QCOMPARE(readChecksum, checksum);
    }

    void returnsTheSingleLegacyRecordAsIs()
    {
        const Json answer = parse(q("{'items':[{'key':'medical_content','payload':{'a':1},'updated':'u'}]}"));
        // The record comes back without merged fields or a decoded payload. Comparing the dumps
        // also covers the member order.
        QCOMPARE(singleLegacyRecord(answer)->dump(), answer.at("items").at(0).dump());
        QVERIFY(!singleLegacyRecord(parse(q("{'items':{}}"))).has_value());
    }
};

QTEST_GUILESS_MAIN(TestContentServerRecords)
#include "tst_content_server_records.moc"
