/*
 * Pins down the exact JSON in which chat messages and conversations are stored, and the operations
 * on them that need no network or disk. The table tests feed stored text through `rewritten`,
 * which reads and writes it again, and compare bytes, so member order and omitted members count as
 * much as values. A row expecting "none" is input from which no message or conversation may be
 * read. The other tests cover source type names and routes, titles, the merging of two saved
 * copies, ids and changed copies.
 */
#include "ai/ai_json_rows.h"
#include "ai/models/ai_conversation.h"

#include <QtTest>

using namespace clinova;
using clinova::test::rewritten;

namespace {
// Spliced into both the input and the expected text of a row, so it has to stand exactly as the
// writer puts it out: same member order, no spaces, empty members included.
const QByteArray kSnapshot =
    R"({"kind":"calculation","calculatorId":"bmi","title":"BMI","route":"/calc/bmi","inputs":[],"outputs":[],"interpretation":"","language":"en","appVersion":"1.0.0","catalogVersion":"","createdAt":1700000000000})";
// Valid JSON with a known kind, but too few members to be read as a snapshot. It tests what
// happens to the message around it.
const QByteArray kUnreadableSnapshot = R"({"kind":"calculation","calculatorId":"bmi"})";

// The time is fixed at 1 ms so that expected JSON can name it as "t":1. Messages built here share
// that time, so only their place in the list orders them.
AiChatMessage message(AiChatRole role, const QString &text)
{
    return AiChatMessage{.role = role, .text = text, .createdAt = QDateTime::fromMSecsSinceEpoch(1)};
}

// Messages written as "u5 text" or "a5 text": the role, the time in milliseconds, the text.
QList<AiChatMessage> messagesOf(const QStringList &written)
{
    QList<AiChatMessage> messages;
    for (const QString &line : written) {
        // The first space ends the time: in "u10 Dose?" it is at 3, so the time is mid(1, 2) =
        // "10" and the text starts at 4. "u5 " gives an empty text. A line needs its space, and a
        // first letter other than u makes an assistant message.
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        messages.append(
            AiChatMessage{.role = line.startsWith(QLatin1Char('u')) ? AiChatRole::user : AiChatRole::assistant,
                          .text = line.mid(space + 1),
                          .createdAt = QDateTime::fromMSecsSinceEpoch(line.mid(1, space - 1).toLongLong())});
    }
    return messages;
}

// The inverse of messagesOf, so that a failed comparison prints readable lines such as "u10 Dose?"
// instead of structures.
QStringList written(const QList<AiChatMessage> &messages)
{
    QStringList lines;
    for (const AiChatMessage &m : messages) {
        // The text is filled in last: a "%1" inside it would otherwise be taken for a placeholder
        // by a following arg().
        lines << QStringLiteral("%1%2 %3")
                     .arg(m.role == AiChatRole::user ? QLatin1Char('u') : QLatin1Char('a'))
                     .arg(m.createdAt.toMSecsSinceEpoch())
                     .arg(m.text);
    }
    return lines;
}
} // namespace

// The chat's stored forms: messages with their citations and contexts, conversations, sources.
class TestAiChatMessage : public QObject
{
    Q_OBJECT
private slots:
    // The rows separate two kinds of damage. A bad role or text costs the whole message, while a
    // bad time, context, citation, note or proposal costs that part, and the message goes only if
    // nothing is left to show.
    void messages_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written"); // "none": the message is dropped

        QTest::newRow("plain user message")
            << QByteArray(R"({"r":"user","x":"Dose of amoxicillin?","t":1700000000000})")
            << QByteArray(R"({"r":"user","x":"Dose of amoxicillin?","t":1700000000000})");
        // The input holds the members in exactly the reverse of the written order, within the
        // citation and the proposal too, so a writer that merely echoed its input would fail. The
        // text keeps its outer spaces while the general note loses them.
        QTest::newRow("every member, written in order")
            << QByteArray(
                   R"({"pc":{"inputs":{"weight":70},"calculatorId":"bmi"},"g":"  A general note. ","a":)" + kSnapshot
                   + R"(,"p":true,"o":true,"c":[{"sr":2,"v":true,"q":"500 mg","ti":"Amoxicillin","ty":"drug","i":"amoxicillin"}],"t":5,"x":" Text kept untrimmed ","r":"assistant"})")
            << QByteArray(
                   R"({"r":"assistant","x":" Text kept untrimmed ","t":5,"c":[{"i":"amoxicillin","ty":"drug","ti":"Amoxicillin","q":"500 mg","v":true,"sr":2}],"o":true,"p":true,"a":)"
                   + kSnapshot + R"(,"g":"A general note.","pc":{"calculatorId":"bmi","inputs":{"weight":70}}})");
        // An unknown role drops the message; it does not fall back to one of the two known roles.
        QTest::newRow("role system") << QByteArray(R"({"r":"system","x":"a","t":1})") << QByteArrayLiteral("none");
        QTest::newRow("role compared exactly")
            << QByteArray(R"({"r":"User","x":"a","t":1})") << QByteArrayLiteral("none");
        QTest::newRow("role a number") << QByteArray(R"({"r":1,"x":"a","t":1})") << QByteArrayLiteral("none");
        QTest::newRow("text missing") << QByteArray(R"({"r":"user","t":1})") << QByteArrayLiteral("none");
        QTest::newRow("text not a string") << QByteArray(R"({"r":"user","x":5,"t":1})") << QByteArrayLiteral("none");
        // An empty reply is worth keeping when it is marked out of scope, since the mark itself is
        // what it has to say.
        QTest::newRow("empty reply out of scope") << QByteArray(R"({"r":"assistant","x":"","t":1,"o":true})")
                                                  << QByteArray(R"({"r":"assistant","x":"","t":1,"o":true})");
        // The string "true" is not the boolean, so the mark reads as unset and the empty reply has
        // nothing left to keep it.
        QTest::newRow("out of scope only when true")
            << QByteArray(R"({"r":"assistant","x":"","t":1,"o":"true"})") << QByteArrayLiteral("none");
        // The same strictness as for the scope mark, but here the text keeps the message alive:
        // the number 1 is dropped and "p" is not written.
        QTest::newRow("proposal of a calculation only when true")
            << QByteArray(R"({"r":"assistant","x":"Run BMI?","t":1,"p":1})")
            << QByteArray(R"({"r":"assistant","x":"Run BMI?","t":1})");
        QTest::newRow("empty user text") << QByteArray(R"({"r":"user","x":"","t":1})") << QByteArrayLiteral("none");
        // A user message may have no text when it carries a context, as a confirmed calculation
        // does.
        QTest::newRow("empty user text with a snapshot")
            << QByteArray(R"({"r":"user","x":"","t":1,"a":)" + kSnapshot + "}")
            << QByteArray(R"({"r":"user","x":"","t":1,"a":)" + kSnapshot + "}");
        // Whether the message is empty has to be judged after its context was read: the member "a"
        // is present here, yet yields nothing.
        QTest::newRow("empty user text with an unreadable snapshot")
            << QByteArray(R"({"r":"user","x":"","t":1,"a":)" + kUnreadableSnapshot + "}") << QByteArrayLiteral("none");
        // With a text of its own, the message outlives the context that could not be read.
        QTest::newRow("unreadable snapshot dropped from a message with text")
            << QByteArray(R"({"r":"user","x":"Hi","t":1,"a":)" + kUnreadableSnapshot + "}")
            << QByteArray(R"({"r":"user","x":"Hi","t":1})");
        QTest::newRow("context not an object")
            << QByteArray(R"({"r":"user","x":"Hi","t":1,"a":"x"})") << QByteArray(R"({"r":"user","x":"Hi","t":1})");
        // A time that cannot be read becomes 0 and the message stays. Digits in a string are not
        // converted.
        QTest::newRow("time as a string of digits")
            << QByteArray(R"({"r":"user","x":"a","t":"1700000000000"})") << QByteArray(R"({"r":"user","x":"a","t":0})");
        // The fraction is cut off, not rounded: .75 would otherwise give 1700000000001.
        QTest::newRow("time with a fraction") << QByteArray(R"({"r":"user","x":"a","t":1700000000000.75})")
                                              << QByteArray(R"({"r":"user","x":"a","t":1700000000000})");
        QTest::newRow("time missing") << QByteArray(R"({"r":"user","x":"a"})")
                                      << QByteArray(R"({"r":"user","x":"a","t":0})");
        // 1e300 is a valid JSON number but far beyond a 64-bit integer, and converting such a
        // double is undefined in C++, so the range has to be checked before the conversion.
        QTest::newRow("time out of range")
            << QByteArray(R"({"r":"user","x":"a","t":1e300})") << QByteArray(R"({"r":"user","x":"a","t":0})");

        // Citations: each unreadable one skipped, the message kept.
        QTest::newRow("citations read one by one")
            << QByteArray(
                   R"({"r":"assistant","x":"a","t":1,"c":[{"i":" d1 ","ty":"drug"},{"i":"  ","ty":"drug"},{"i":"m1","ty":"marketProduct"},{"i":"m2","ty":"market_product","ti":"Brand","q":3,"v":1,"sr":2},"text",{"i":"f1","ty":"flowchart","ti":"Sepsis","q":"Give fluids.","v":true,"sr":2}]})")
            << QByteArray(
                   R"({"r":"assistant","x":"a","t":1,"c":[{"i":"d1","ty":"drug","ti":"","q":"","v":false,"sr":2},{"i":"m2","ty":"market_product","ti":"Brand","q":"","v":false,"sr":2},{"i":"f1","ty":"flowchart","ti":"Sepsis","q":"Give fluids.","v":true,"sr":2}]})");
        // A citation vouches for its quote only under the rule its shown text was made by (2). One
        // that an earlier version found (no rule stored, or a lower one) is checked earlier and is
        // written back as it was stored, to read the same again; one found under a rule this
        // version does not know is read as not found, and one stored as not found stays so.
        const auto cited = [](const char *members) {
            // The members under test come last, after the quote, which is also where the writer
            // puts "v" and "sr". Rows can therefore use this helper for the input and for the
            // expected text.
            return QByteArray(R"({"r":"assistant","x":"a","t":1,"c":[{"i":"d1","ty":"drug","ti":"Sertralin","q":"Linezolid oder Triptanen einnehmen.",)")
                + members + "}]}";
        };
        // The common result for a citation that is not vouched for. It is written with rule 2
        // whatever rule it came with, so the stored rule number does not survive in this case.
        const QByteArray notFound = cited(R"("v":false,"sr":2)");
        // A missing rule is written as 0. The next row reads that very text and gets it back
        // unchanged, so repeated saving does not move the citation to another state.
        QTest::newRow("found before rules were marked: checked earlier") << cited(R"("v":true)") << cited(R"("v":true,"sr":0)");
        QTest::newRow("found under rule 0: checked earlier") << cited(R"("v":true,"sr":0)") << cited(R"("v":true,"sr":0)");
        QTest::newRow("found under rule 1: checked earlier") << cited(R"("sr":1,"v":true)") << cited(R"("v":true,"sr":1)");
        QTest::newRow("found under a later rule") << cited(R"("v":true,"sr":3)") << notFound;
        // Being lower than 2 is not enough to count as checked earlier; the rule must also be at
        // least 0.
        QTest::newRow("found under a rule below 0") << cited(R"("v":true,"sr":-1)") << notFound;
        // A rule of the wrong type is not treated like a missing one, which would read as rule 0
        // and checked earlier; the quote loses its standing instead.
        QTest::newRow("the rule as a text") << cited(R"("v":true,"sr":"1")") << notFound;
        // 1.0 equals 1 in value, but a rule must be stored as an integer. Reading it through a
        // general number conversion would break this row.
        QTest::newRow("the rule as a real") << cited(R"("v":true,"sr":1.0)") << notFound;
        QTest::newRow("verified under this rule") << cited(R"("sr":2,"v":true)") << cited(R"("v":true,"sr":2)");
        QTest::newRow("not found under this rule") << cited(R"("v":false,"sr":2)") << notFound;
        QTest::newRow("not found under rule 1") << cited(R"("v":false,"sr":1)") << notFound;
        QTest::newRow("not found before rules were marked") << cited(R"("v":false)") << notFound;

        // The calculation a reply proposes, kept with it: its inputs as proposed (whole numbers
        // and reals apart), read only with the mark of proposing, whole or not at all.
        const QByteArray proposing = R"({"r":"assistant","x":"Run BMI?","t":1,"p":true)";
        // 70 and 175.0 must come back as written, an integer and a real. The inputs are not in
        // alphabetical order, so a container that sorts its keys would fail the rows using this
        // text too.
        const QByteArray proposal = R"("pc":{"calculatorId":"bmi","inputs":{"weight":70,"height":175.0,"sex":"female","chf":true}})";
        QTest::newRow("a proposal kept with its reply")
            << proposing + "," + proposal + "}" << proposing + "," + proposal + "}";
        // Without "p" the proposal is ignored even though it is well formed, and the reply remains
        // as plain text.
        QTest::newRow("a proposal without the mark of proposing")
            << QByteArray(R"({"r":"assistant","x":"Run BMI?","t":1,)") + proposal + "}"
            << QByteArray(R"({"r":"assistant","x":"Run BMI?","t":1})");
        // The null height discards the valid weight as well, so a calculation is not offered with
        // part of its inputs. The mark "p" stays, because it is read on its own.
        QTest::newRow("a proposal with an input that is no value")
            << proposing + R"(,"pc":{"calculatorId":"bmi","inputs":{"weight":70,"height":null}}})"
            << proposing + "}";
        // The id is blank once trimmed, which counts as having none.
        QTest::newRow("a proposal without a calculator")
            << proposing + R"(,"pc":{"calculatorId":" ","inputs":{}}})" << proposing + "}";
        QTest::newRow("a proposal that is no object") << proposing + R"(,"pc":"bmi"})" << proposing + "}";
        QTest::newRow("citations not a list") << QByteArray(R"({"r":"assistant","x":"a","t":1,"c":{}})")
                                              << QByteArray(R"({"r":"assistant","x":"a","t":1})");
        // The type "book" is unknown, so the one citation is skipped. The empty list that remains
        // is left out, not written as "c":[].
        QTest::newRow("no readable citation")
            << QByteArray(R"({"r":"assistant","x":"a","t":1,"c":[{"i":"x","ty":"book"}]})")
            << QByteArray(R"({"r":"assistant","x":"a","t":1})");

        // The general note: read trimmed, written only when not blank.
        QTest::newRow("blank general note") << QByteArray(R"({"r":"assistant","x":"a","t":1,"g":"   "})")
                                            << QByteArray(R"({"r":"assistant","x":"a","t":1})");
        QTest::newRow("general note not a string") << QByteArray(R"({"r":"assistant","x":"a","t":1,"g":5})")
                                                   << QByteArray(R"({"r":"assistant","x":"a","t":1})");
    }
    // QTEST looks up the expected value in the current row by the column name "written", so that
    // name has to match the one added in messages_data.
    void messages()
    {
        QFETCH(QByteArray, text);
        QTEST(rewritten<AiChatMessage>(text), "written");
    }

    // The table can show only that a blank note is not written back. This looks at the value in
    // between: the optional is set and holds an empty string, which differs from a message that
    // had no note.
    void blankGeneralNoteReadsEmpty()
    {
        const auto read = AiChatMessage::fromJson(*aijson::decode(R"({"r":"assistant","x":"a","t":1,"g":"   "})"));
        // Ends the test here if nothing was read, before the next line dereferences the optional.
        QVERIFY(read);
        QCOMPARE(read->generalContext, std::optional<QString>(QString()));
        QCOMPARE(aijson::dump(message(AiChatRole::user, QStringLiteral("a")).toJson()),
                 QByteArray(R"({"r":"user","x":"a","t":1})"));
    }

    // The id is the same in all rows, so the routes differ by their prefix alone. The prefix
    // cannot be derived from the stored name: calculator leads to /calc, and market_product to
    // /market-products with a hyphen.
    void sourceTypes_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("route");
        QTest::newRow("flowchart") << "flowchart" << int(AiSourceType::flowchart) << "/flowcharts/sepsis";
        QTest::newRow("wizard") << "wizard" << int(AiSourceType::wizard) << "/assistants/wizard/sepsis";
        QTest::newRow("checklist") << "checklist" << int(AiSourceType::checklist) << "/assistants/checklist/sepsis";
        QTest::newRow("drug") << "drug" << int(AiSourceType::drug) << "/drugs/sepsis";
        QTest::newRow("calculator") << "calculator" << int(AiSourceType::calculator) << "/calc/sepsis";
        QTest::newRow("market product") << "market_product" << int(AiSourceType::marketProduct)
                                        << "/market-products/sepsis";
    }
    void sourceTypes()
    {
        QFETCH(QString, wire);
        QFETCH(int, type);
        QCOMPARE(aiSourceTypeWire(AiSourceType(type)), wire);
        // Both directions are checked, so a type that can be written but not read back is noticed.
        QCOMPARE(aiSourceTypeFromWire(wire), std::optional<AiSourceType>(AiSourceType(type)));
        QTEST(aiSourceRouteFor(AiSourceType(type), QStringLiteral("sepsis")), "route");
        // Filled by position: id, type, title, quote, verified. Its route must agree with the one
        // built from type and id directly.
        const AiCitation citation{QStringLiteral("sepsis"), AiSourceType(type), {}, {}, false};
        QTEST(citation.route(), "route");
    }

    void sourceWire()
    {
        // The stored name is market_product; the enumerator's own spelling is refused, and so is a
        // known name in another case.
        QVERIFY(!aiSourceTypeFromWire(QStringLiteral("marketProduct")));
        QVERIFY(!aiSourceTypeFromWire(QStringLiteral("Drug")));
        // The second section has a null text, which must be written as an empty string and not as
        // JSON null.
        const AiSource source{
            QStringLiteral("a b"),
            AiSourceType::marketProduct,
            QStringLiteral("Brand"),
            {{QStringLiteral("brandName"), QStringLiteral("Brand 500 mg")}, {QStringLiteral("atc"), QString()}}};
        QCOMPARE(
            aijson::dump(source.toJson()),
            QByteArray(
                R"({"id":"a b","type":"market_product","title":"Brand","sections":[{"field":"brandName","text":"Brand 500 mg"},{"field":"atc","text":""}]})"));
        // The id goes into the route unescaped, with its space and slash. Code that splits a route
        // cannot assume that the last slash ends the prefix.
        QCOMPARE(aiSourceRouteFor(AiSourceType::drug, QStringLiteral("a b/c")), QStringLiteral("/drugs/a b/c"));
    }

    void conversations_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written"); // "none": the conversation is dropped

        // Already in written form, because the rows use it on both sides.
        const QByteArray hi = R"({"r":"user","x":"Hi","t":1700000000000})";
        QTest::newRow("conversation") << QByteArray(
            R"({"id":"c1700000000000123","c":1700000000000,"u":1700000000500,"m":[)" + hi
            + "]}") << QByteArray(R"({"id":"c1700000000000123","c":1700000000000,"u":1700000000500,"m":[)" + hi + "]}");
        QTest::newRow("members written in order, id trimmed")
            << QByteArray(R"({"m":[)" + hi + R"(],"u":2,"c":1,"id":" c1 "})")
            << QByteArray(R"({"id":"c1","c":1,"u":2,"m":[)" + hi + "]}");
        // The number and the message with an unknown role are skipped one by one; the readable
        // message after them still arrives.
        QTest::newRow("unreadable messages skipped")
            << QByteArray(R"({"id":"c1","c":1,"u":2,"m":[1,{"r":"system","x":"a","t":1},)" + hi + "]}")
            << QByteArray(R"({"id":"c1","c":1,"u":2,"m":[)" + hi + "]}");
        // The conversation is judged by the messages that survive reading, not by the length of
        // the stored list.
        QTest::newRow("only unreadable messages")
            << QByteArray(R"({"id":"c1","c":1,"u":2,"m":[{"r":"user","x":"","t":1}]})") << QByteArrayLiteral("none");
        QTest::newRow("no messages") << QByteArray(R"({"id":"c1","c":1,"u":2,"m":[]})") << QByteArrayLiteral("none");
        QTest::newRow("messages not a list")
            << QByteArray(R"({"id":"c1","c":1,"u":2,"m":{}})") << QByteArrayLiteral("none");
        QTest::newRow("blank id") << QByteArray(R"({"id":"  ","c":1,"u":2,"m":[)" + hi + "]}")
                                  << QByteArrayLiteral("none");
        QTest::newRow("id not a string") << QByteArray(R"({"id":7,"c":1,"u":2,"m":[)" + hi + "]}")
                                         << QByteArrayLiteral("none");
        // A missing update time takes the creation time, here 1, so the conversation does not
        // appear to be last changed at time 0.
        QTest::newRow("update time missing") << QByteArray(R"({"id":"c1","c":1,"m":[)" + hi + "]}")
                                             << QByteArray(R"({"id":"c1","c":1,"u":1,"m":[)" + hi + "]}");
        // The string "2" is neither converted nor read as 0: the creation time 7 steps in, as for
        // a missing time.
        QTest::newRow("update time unreadable") << QByteArray(R"({"id":"c1","c":7,"u":"2","m":[)" + hi + "]}")
                                                << QByteArray(R"({"id":"c1","c":7,"u":7,"m":[)" + hi + "]}");
        // The fallback works in one direction: a missing creation time becomes 0 and is not taken
        // from the update time 2.
        QTest::newRow("creation time missing") << QByteArray(R"({"id":"c1","u":2,"m":[)" + hi + "]}")
                                               << QByteArray(R"({"id":"c1","c":0,"u":2,"m":[)" + hi + "]}");
    }
    void conversations()
    {
        QFETCH(QByteArray, text);
        QTEST(rewritten<AiConversation>(text), "written");
    }

    // Expected titles follow from a limit of 80 UTF-16 code units that includes the ellipsis, so a
    // cut title keeps at most 79 units of text.
    void title_data()
    {
        QTest::addColumn<QString>("snapshot"); // the title of a confirmed calculation asked first, if any
        QTest::addColumn<QStringList>("userTexts"); // after one assistant reply (and the calculation)
        QTest::addColumn<QString>("title");
        const QString a80(80, QLatin1Char('a'));
        QTest::newRow("white space made single spaces")
            << QString() << QStringList{QStringLiteral("  Sepsis\n\n\tfluids  ")} << "Sepsis fluids";
        QTest::newRow("80 code units unchanged") << QString() << QStringList{a80} << a80;
        // 81 units are one too many: 79 are kept and the ellipsis makes 80.
        QTest::newRow("81 code units cut")
            << QString() << QStringList{a80 + QLatin1Char('b')} << QString(79, QLatin1Char('a')) + QChar(0x2026);
        // The emoji takes units 79 and 80. Cutting after 79 would leave half of the pair, so the
        // cut moves back to 78 and the title ends up with 79 units.
        QTest::newRow("a cut never splits a surrogate pair")
            << QString() << QStringList{QString(78, QLatin1Char('a')) + QStringLiteral("\U0001F600bc")}
            << QString(78, QLatin1Char('a')) + QChar(0x2026);
        // Here the pair takes units 78 and 79 and fits just before the cut: 77 + 2 + the ellipsis
        // = 80.
        QTest::newRow("a pair before the cut stays whole")
            << QString() << QStringList{QString(77, QLatin1Char('a')) + QStringLiteral("\U0001F600bc")}
            << QString(77, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QChar(0x2026);
        QTest::newRow("blank user messages passed over")
            << QString() << QStringList{QStringLiteral(" \n "), QStringLiteral("Second")} << "Second";
        // The assistant's reply is not used in place of a question, so the title stays empty.
        QTest::newRow("only a blank user message") << QString() << QStringList{QStringLiteral("   ")} << "";
        QTest::newRow("no user message") << QString() << QStringList{} << "";
        // A chat that a confirmed calculation began alone (moved out of a chat deleted meanwhile).
        QTest::newRow("a calculation alone: its calculator")
            << QStringLiteral("Body Mass Index (BMI)") << QStringList{} << "Body Mass Index (BMI)";
        // The calculation stands earlier in the list, yet a typed question wins. The calculator's
        // title is the fallback.
        QTest::newRow("a question after the calculation comes first")
            << QStringLiteral("Body Mass Index (BMI)") << QStringList{QStringLiteral("Is this obese?")}
            << "Is this obese?";
        // The blank question is passed over, then the calculator's title is trimmed to 84 units
        // and cut: "BMI " is 4, 75 letters follow, and the ellipsis makes 80.
        QTest::newRow("a calculator's long title cut as a text")
            << QStringLiteral("  BMI ") + a80 << QStringList{QStringLiteral(" ")}
            << QStringLiteral("BMI ") + QString(75, QLatin1Char('a')) + QChar(0x2026);
    }
    void title()
    {
        QFETCH(QString, snapshot);
        QFETCH(QStringList, userTexts);
        QList<AiChatMessage> messages{message(AiChatRole::assistant, QStringLiteral("Assistant text"))};
        // Null, not empty, means that the row has no calculation, so rows without one must pass
        // QString().
        if (!snapshot.isNull()) {
            // Without text, as a confirmed calculation is stored, so its title can come from the
            // context alone.
            AiChatMessage calculation = message(AiChatRole::user, QString());
            calculation.context = AiChatContext(AiCalculationSnapshot{
                .calculatorId = QStringLiteral("bmi"), .title = snapshot, .route = QStringLiteral("/calc/bmi")});
            messages.append(calculation);
        }
        for (const QString &text : userTexts)
            messages.append(message(AiChatRole::user, text));
        const AiConversation conversation{QStringLiteral("c1"), {}, {}, messages};
        QTEST(conversation.title(), "title");
        QVERIFY(conversation.title().size() <= AiConversation::kTitleLength);
    }

    // One conversation saved by two windows: the turns one lacks come in whole by the time of
    // their questions, replies join their own question, each window's own messages stay in their
    // order, and merging again (either way round) adds nothing.
    void merging_data()
    {
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("stored"); // as another window saved it
        QTest::addColumn<QStringList>("merged");
        // False where this window's own messages are out of time order: whichever side does the
        // merging keeps its own order, so the two results differ.
        QTest::addColumn<bool>("sameEitherWay"); // merging the other way round gives the same order

        const QStringList start{"u1 Fever?", "a2 Paracetamol."};
        // Sorting by time alone would give 10, 11, 12, 13 and put the answer a12 under the
        // question u11. Whole turns are placed by the time of their question instead.
        QTest::newRow("both windows asked: each answer under its question")
            << start + QStringList{"u10 Dose?", "a12 1 g."} << start + QStringList{"u11 Renal?", "a13 Reduce."}
            << start + QStringList{"u10 Dose?", "a12 1 g.", "u11 Renal?", "a13 Reduce."} << true;
        QTest::newRow("the other window's question still unanswered")
            << start + QStringList{"u10 Dose?", "a12 1 g."} << start + QStringList{"u10 Dose?", "u11 Renal?"}
            << start + QStringList{"u10 Dose?", "a12 1 g.", "u11 Renal?"} << true;
        // The answer a12 comes in alone, and later than u11. It still goes before u11, because its
        // question u10 is already here.
        QTest::newRow("an answer joins its question, not the turn after it")
            << start + QStringList{"u10 Dose?", "u11 Renal?", "a13 Reduce."}
            << start + QStringList{"u10 Dose?", "a12 1 g."}
            << start + QStringList{"u10 Dose?", "a12 1 g.", "u11 Renal?", "a13 Reduce."} << true;
        QTest::newRow("the other window asked after this one")
            << start + QStringList{"u10 Dose?", "a12 1 g."}
            << start + QStringList{"u10 Dose?", "a12 1 g.", "u20 Renal?", "a21 Reduce."}
            << start + QStringList{"u10 Dose?", "a12 1 g.", "u20 Renal?", "a21 Reduce."} << true;
        // The stored copy is behind, so nothing comes in, and merging() expects the update time to
        // stay at 50.
        QTest::newRow("nothing new stored")
            << start + QStringList{"u10 Dose?"} << start << start + QStringList{"u10 Dose?"} << true;
        QTest::newRow("the explanation of a confirmed calculation (a context without text)")
            << start + QStringList{"u5 "} << start + QStringList{"u5 ", "a6 BMI 26.1."}
            << start + QStringList{"u5 ", "a6 BMI 26.1."} << true;
        // The time is part of what makes two messages the same, so a question repeated later is
        // not lost.
        QTest::newRow("the same text at another time is another message")
            << QStringList{"u1 Hi"} << QStringList{"u2 Hi"} << QStringList{"u1 Hi", "u2 Hi"} << true;
        // Copies are counted: one of the two stored is already here, so one comes in. Plain
        // joining would give three, and treating the list as a set would give one.
        QTest::newRow("each occurrence counts once")
            << QStringList{"u1 Hi"} << QStringList{"u1 Hi", "u1 Hi"} << QStringList{"u1 Hi", "u1 Hi"} << true;
        QTest::newRow("equal times: the user's first")
            << QStringList{"a5 Yes."} << QStringList{"u5 Sure?"} << QStringList{"u5 Sure?", "a5 Yes."} << true;
        // The tie is settled by the messages' content and not by which side they came from, which
        // keeps the result the same either way round.
        QTest::newRow("equal times and roles: the smaller text first")
            << QStringList{"u5 b"} << QStringList{"u5 a"} << QStringList{"u5 a", "u5 b"} << true;
        // A clock set back between two questions: this window's order stands.
        QTest::newRow("own messages out of time order keep their order")
            << QStringList{"u9 First", "u3 Second"} << QStringList{"u9 First", "u5 Other"}
            << QStringList{"u5 Other", "u9 First", "u3 Second"} << false;
    }
    void merging()
    {
        QFETCH(QStringList, own);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, merged);
        QFETCH(bool, sameEitherWay);
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(1);
        // The update times 50 and 60 differ so that the result shows which one was taken.
        const AiConversation mine{QStringLiteral("c1"), created, QDateTime::fromMSecsSinceEpoch(50), messagesOf(own)};
        const AiConversation theirs{QStringLiteral("c1"), created, QDateTime::fromMSecsSinceEpoch(60),
                                    messagesOf(stored)};

        const AiConversation result = mine.mergedWith(theirs);
        QCOMPARE(written(result.messages), merged);
        QCOMPARE(result.id, mine.id);
        QCOMPARE(result.createdAt, created);
        // The later update time when a message came in; else this window's conversation as it was.
        QCOMPARE(result.updatedAt, QDateTime::fromMSecsSinceEpoch(merged.size() > own.size() ? 60 : 50));
        // These compare whole conversations, update time included. Merging either source in a
        // second time must change nothing, or repeated saves would duplicate turns.
        QCOMPARE(result.mergedWith(theirs), result);
        QCOMPARE(result.mergedWith(mine), result);
        // Only the messages are compared, as the update times may rightly differ. Where nothing
        // new is stored, this side stays at 50, while the other side gains a message and takes 60.
        if (sameEitherWay)
            QCOMPARE(written(theirs.mergedWith(mine).messages), merged);
    }

    void idsAndCopies()
    {
        using namespace std::chrono;
        // The id is "c" followed by the microseconds since the epoch, 16 digits here, finer than
        // the milliseconds in which the chat's times are stored.
        const system_clock::time_point at{microseconds(1700000000123456)};
        QCOMPARE(AiConversation::newId(at), QStringLiteral("c1700000000123456"));
        QVERIFY(AiConversation::newId() != AiConversation::newId(at));

        // Such a conversation can exist in memory, but reading one from its stored form gives
        // none.
        const AiConversation conversation{
            QStringLiteral("c1"), QDateTime::fromMSecsSinceEpoch(1), QDateTime::fromMSecsSinceEpoch(2), {}};
        QVERIFY(conversation.isEmpty());
        // The copy takes the new messages and update time and keeps the id and creation time, so a
        // later save still concerns the same conversation.
        const AiConversation changed =
            conversation.copyWith({message(AiChatRole::user, QStringLiteral("Hi"))}, QDateTime::fromMSecsSinceEpoch(9));
        QCOMPARE(changed.id, conversation.id);
        QCOMPARE(changed.createdAt, conversation.createdAt);
        QCOMPARE(changed.updatedAt, QDateTime::fromMSecsSinceEpoch(9));
        QCOMPARE(changed.messages.size(), 1);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc file has to be included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAiChatMessage)
#include "tst_ai_chat_message.moc"
