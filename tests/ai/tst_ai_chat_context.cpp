/*
 * Reads stored JSON snapshots into AiChatContext, writes them back and compares the bytes, so both
 * the reader's rules and the exact written form are pinned. The two free functions build complete
 * snapshots as text, and table rows vary one part of them. Qt Test runs readAndWrite once per row
 * of readAndWrite_data, while snapshotKinds looks at the parsed values themselves.
 */
#include "ai/ai_json_rows.h"
#include "ai/models/ai_chat_context.h"

#include <QtTest>

using namespace clinova;
using clinova::test::rewritten;

namespace {
// A calculation snapshot as written, for rows that change one member.
QByteArray
calculation(const QByteArray &inputs,
            const QByteArray &tail =
                R"("language":"en","appVersion":"1.0.0","catalogVersion":"2024.3","createdAt":1700000000123)")
{
    // Both arguments are pasted in as raw JSON, so a row can pass inputs of the wrong shape, such
    // as {}. A custom tail replaces all the members after interpretation, so it must carry
    // language itself. The \n stays a two-character JSON escape because the string is raw.
    return R"({"kind":"calculation","calculatorId":"bmi","title":"BMI","route":"/calc/bmi","inputs":)" + inputs
        + R"(,"outputs":[{"id":"result","label":"Result","value":"22.2","unit":"kg/m²"}],"interpretation":"Normal\nHealthy range",)"
        + tail + "}";
}

// The type is raw JSON with its own quotes, which lets a row pass the bare number 1.
QByteArray assistant(const QByteArray &entries, const QByteArray &type = R"("wizard")")
{
    return R"({"kind":"assistant","assistantId":"chest_pain","assistantType":)" + type
        + R"(,"title":"Chest pain","route":"/assistants/wizard/chest_pain","entries":)" + entries
        + R"(,"outcome":"Acute coronary syndrome likely","language":"de","appVersion":"1.0.0","catalogVersion":"7","createdAt":1700000000000})";
}
} // namespace

// The snapshots a user message carries: their readers and exact written forms.
class TestAiChatContext : public QObject
{
    Q_OBJECT
private slots:
    void readAndWrite_data()
    {
        // Column names and types must match what readAndWrite fetches, or the run fails there.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written"); // "none": the reader gives no context

        const QByteArray weight = R"({"id":"weight","label":"Body weight","value":72.5,"unit":"kg"})";
        QTest::newRow("calculation") << calculation("[" + weight + "]") << calculation("[" + weight + "]");
        QTest::newRow("assistant")
            << assistant(R"([{"id":"q1","label":"Pain at rest?","selection":"Yes","detail":"Since 2 h"}])")
            << assistant(R"([{"id":"q1","label":"Pain at rest?","selection":"Yes","detail":"Since 2 h"}])");
        QTest::newRow("checklist type") << assistant("[]", R"("checklist")") << assistant("[]", R"("checklist")");

        // The quotes in the pattern keep the replacement to the value of kind. If replace found
        // nothing, the snapshot would stay readable and the row would fail against "none".
        QTest::newRow("kind compared exactly")
            << QByteArray(calculation("[]").replace("\"calculation\"", "\"Calculation\"")) << QByteArrayLiteral("none");
        // The pattern includes the trailing comma, so the remaining text is still valid JSON and
        // only the missing member is tested.
        QTest::newRow("kind missing") << QByteArray(calculation("[]").replace(R"("kind":"calculation",)", ""))
                                      << QByteArrayLiteral("none");
        QTest::newRow("unknown assistant type") << assistant("[]", R"("Wizard")") << QByteArrayLiteral("none");
        QTest::newRow("assistant type not a string") << assistant("[]", "1") << QByteArrayLiteral("none");

        // The input order is shuffled and both ids are padded. The output starts with kind and
        // ends with createdAt, and the absent interpretation and versions come back as empty
        // strings.
        QTest::newRow("members written in order, ids trimmed")
            << QByteArray(
                   R"({"createdAt":5,"route":" /calc/bmi ","outputs":[],"inputs":[],"title":"BMI","language":"en","calculatorId":" bmi ","kind":"calculation"})")
            << QByteArray(
                   R"({"kind":"calculation","calculatorId":"bmi","title":"BMI","route":"/calc/bmi","inputs":[],"outputs":[],"interpretation":"","language":"en","appVersion":"","catalogVersion":"","createdAt":5})");
        // A title of spaces counts as missing and rejects the snapshot, whereas an empty
        // interpretation is accepted.
        QTest::newRow("blank title") << QByteArray(calculation("[]").replace(R"("title":"BMI")", R"("title":"  ")"))
                                     << QByteArrayLiteral("none");
        QTest::newRow("language missing")
            << QByteArray(calculation("[]").replace(R"("language":"en",)", "")) << QByteArrayLiteral("none");
        QTest::newRow("inputs not a list") << calculation("{}") << QByteArrayLiteral("none");
        // One bad input rejects the whole snapshot; it is not dropped from the list.
        QTest::newRow("one input without label")
            << calculation(R"([{"id":"weight","value":72}])") << QByteArrayLiteral("none");
        QTest::newRow("one input not an object") << calculation(R"([1])") << QByteArrayLiteral("none");

        // Display values: primitives kept with their JSON kind, the rest unreadable.
        QTest::newRow("integer, real, bool and text values")
            << calculation(
                   R"([{"id":"a","label":"A","value":2},{"id":"b","label":"B","value":2.0},{"id":"c","label":"C","value":false},{"id":"d","label":"D","value":"male"}])")
            << calculation(
                   R"([{"id":"a","label":"A","value":2},{"id":"b","label":"B","value":2.0},{"id":"c","label":"C","value":false},{"id":"d","label":"D","value":"male"}])");
        QTest::newRow("null value") << calculation(R"([{"id":"a","label":"A","value":null}])")
                                    << QByteArrayLiteral("none");
        QTest::newRow("list value") << calculation(R"([{"id":"a","label":"A","value":[1]}])")
                                    << QByteArrayLiteral("none");
        QTest::newRow("object value") << calculation(R"([{"id":"a","label":"A","value":{"tr":"x"}}])")
                                      << QByteArrayLiteral("none");
        QTest::newRow("value missing") << calculation(R"([{"id":"a","label":"A"}])") << QByteArrayLiteral("none");
        // A unit is trimmed first, and if nothing remains the member is omitted: "  " disappears
        // while " kg " becomes "kg". Labels are trimmed too.
        QTest::newRow("empty and blank units left out")
            << calculation(
                   R"([{"id":"a","label":"A","value":1,"unit":""},{"id":"b","label":" B ","value":1,"unit":"  "},{"id":"c","label":"C","value":1,"unit":" kg "}])")
            << calculation(
                   R"([{"id":"a","label":"A","value":1},{"id":"b","label":"B","value":1},{"id":"c","label":"C","value":1,"unit":"kg"}])");

        // Optional texts and the time.
        const QByteArray defaults = R"("language":"en","appVersion":"","catalogVersion":"","createdAt":0)";
        // Unlike language, these members are optional: missing versions become empty strings and a
        // missing time becomes 0.
        QTest::newRow("versions and time missing")
            << calculation("[]", R"("language":"en")") << calculation("[]", defaults);
        // A wrong type in an optional member acts like a missing one, so the text "1700000000000"
        // is not converted and gives 0.
        QTest::newRow("version a number, time a text")
            << calculation("[]", R"("language":"en","appVersion":1,"catalogVersion":null,"createdAt":"1700000000000")")
            << calculation("[]", defaults);
        QTest::newRow("fraction of a millisecond cut")
            << calculation("[]", R"("language":"en","createdAt":1700000000123.9)")
            << calculation("[]", R"("language":"en","appVersion":"","catalogVersion":"","createdAt":1700000000123)");
        // Truncation turns -1.9 into -1; rounding down would give -2.
        QTest::newRow("negative fraction cut toward zero")
            << calculation("[]", R"("language":"en","createdAt":-1.9)")
            << calculation("[]", R"("language":"en","appVersion":"","catalogVersion":"","createdAt":-1)");
        // One millisecond past the limit falls back to 0 without rejecting the snapshot. The next
        // row shows that the limit itself is kept.
        QTest::newRow("time beyond the range")
            << calculation("[]", R"("language":"en","createdAt":8640000000000001)") << calculation("[]", defaults);
        QTest::newRow("last time of the range")
            << calculation("[]", R"("language":"en","createdAt":8640000000000000)")
            << calculation("[]", R"("language":"en","appVersion":"","catalogVersion":"","createdAt":8640000000000000)");

        // Assistant entries.
        QTest::newRow("blank detail is none, entry texts trimmed")
            << assistant(R"([{"id":" q1 ","label":"L","selection":" No ","detail":"   "}])")
            << assistant(R"([{"id":"q1","label":"L","selection":"No"}])");
        QTest::newRow("entry without selection")
            << assistant(R"([{"id":"q1","label":"L"}])") << QByteArrayLiteral("none");
        QTest::newRow("entry that is a string") << assistant(R"(["q1"])") << QByteArrayLiteral("none");
        // The expected side empties only the text between the quotes, so a missing outcome must be
        // written as "outcome":"".
        QTest::newRow("outcome missing") << QByteArray(
            assistant("[]").replace(R"("outcome":"Acute coronary syndrome likely",)", ""))
                                         << QByteArray(assistant("[]").replace("Acute coronary syndrome likely", ""));
    }
    void readAndWrite()
    {
        QFETCH(QByteArray, text);
        // Compares the result with the current row's "written" column, which also covers the
        // "none" rows.
        QTEST(rewritten<AiChatContext>(text), "written");
    }

    void snapshotKinds()
    {
        // The :: is required: the local variable is already in scope in its own initializer and
        // hides the function.
        const auto calculation = AiChatContext::fromJson(*aijson::decode(::calculation("[]")));
        // QVERIFY leaves the test on failure, so the dereferences below run only when a
        // calculation is present.
        QVERIFY(calculation && calculation->calculation() && !calculation->assistant());
        QCOMPARE(calculation->calculation()->createdAt, QDateTime::fromMSecsSinceEpoch(1700000000123));
        // Here \n is a real newline, decoded from the escape in the raw JSON.
        QCOMPARE(calculation->calculation()->interpretation, QStringLiteral("Normal\nHealthy range"));
        const auto wizard = AiChatContext::fromJson(*aijson::decode(::assistant("[]")));
        QVERIFY(wizard && wizard->assistant() && !wizard->calculation());
        QCOMPARE(wizard->assistant()->assistantType, AiAssistantType::wizard);
        // A default-constructed context holds neither kind and is written as JSON null.
        QVERIFY(AiChatContext().isNull());
        QVERIFY(AiChatContext().toJson().is_null());
        // A top-level array gives no context, just like an object without a known kind.
        QVERIFY(!AiChatContext::fromJson(nlohmann::ordered_json::array()));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAiChatContext)
#include "tst_ai_chat_context.moc"
