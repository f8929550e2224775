/*
 * Checks the texts shown for a conversation in the list: its relative date, its number of
 * questions, and the wording of both in English, German and Turkish. Data functions supply rows of
 * input and expected label, and the test function of the same name runs once per row. Dates are
 * built as local times, so the results depend on the process time zone, which main fixes before Qt
 * Test runs anything.
 */
#include "ai/state/ai_conversation_labels.h"

#include <QtTest>

#include <ctime>

using namespace clinova;

namespace {

// The texts carry no offset, so Qt::ISODate yields local time in the zone main sets. Text that
// does not parse gives an invalid QDateTime rather than an error.
QDateTime local(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

// The labels of the conversations list: dates counted in calendar days, also across the days on
// which the clocks change (Europe/Berlin: 29 March and 25 October 2026).
class TestAiConversationLabels : public QObject
{
    Q_OBJECT

private slots:
    void relativeDate_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        QTest::newRow("earlier today") << local("2026-06-10T00:05:00") << local("2026-06-10T23:50:00") << "Today";
        QTest::newRow("later today counts as today") << local("2026-06-10T23:00:00") << local("2026-06-10T08:00:00") << "Today";
        // Two days ahead still reads "Today": a date after now never gets a label of its own.
        QTest::newRow("a future day") << local("2026-06-12T08:00:00") << local("2026-06-10T08:00:00") << "Today";
        // Only two minutes apart, yet midnight lies between them, so elapsed time cannot decide
        // the label.
        QTest::newRow("yesterday, late") << local("2026-06-09T23:59:00") << local("2026-06-10T00:01:00") << "Yesterday";
        // From two days back the label is the date itself, day first, even though the language
        // passed is English.
        QTest::newRow("two days ago") << local("2026-06-08T12:00:00") << local("2026-06-10T12:00:00") << "08.06.2026";
        // The day the clocks go forward has 23 hours: still yesterday, not today.
        QTest::newRow("across spring forward") << local("2026-03-29T00:30:00") << local("2026-03-30T00:30:00")
                                               << "Yesterday";
        // Only 47 hours pass here; whole 24-hour periods would give 1 and wrongly say "Yesterday",
        // while the calendar gives 2 days.
        QTest::newRow("two days across spring forward") << local("2026-03-28T00:30:00") << local("2026-03-30T00:30:00")
                                                        << "28.03.2026";
        // The day the clocks go back has 25 hours.
        QTest::newRow("across fall back") << local("2026-10-25T00:30:00") << local("2026-10-26T00:10:00") << "Yesterday";
        QTest::newRow("new year, two digits") << local("2025-12-30T10:00:00") << local("2026-01-01T10:00:00") << "30.12.2025";
    }
    void relativeDate()
    {
        QFETCH(QDateTime, when);
        QFETCH(QDateTime, now);
        QTEST(aiRelativeDate(when, now, QStringLiteral("en")), "label");
    }

    void germanAndTurkishTexts()
    {
        const QDateTime now = local("2026-06-10T12:00:00");
        QCOMPARE(aiRelativeDate(now, now, QStringLiteral("de")), QStringLiteral("Heute"));
        QCOMPARE(aiRelativeDate(now.addDays(-1), now, QStringLiteral("tr")), QStringLiteral("Dün"));
    }

    void questionCount()
    {
        const QDateTime at = local("2026-06-10T12:00:00");
        // Two user messages and one assistant message give 2: the reply is not counted, but the
        // user message without text is.
        const AiConversation conversation{
            .id = QStringLiteral("c1"),
            .messages = {AiChatMessage{.role = AiChatRole::user, .text = QStringLiteral("a"), .createdAt = at},
                         AiChatMessage{.role = AiChatRole::assistant, .text = QStringLiteral("b"), .createdAt = at},
                         AiChatMessage{.role = AiChatRole::user, .createdAt = at}}};
        QCOMPARE(aiQuestionCount(conversation), 2);
    }

    // The count's noun in each language's number.
    void questionCountLabel_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("label");
        QTest::newRow("en one") << "en" << 1 << "1 question";
        QTest::newRow("en two") << "en" << 2 << "2 questions";
        QTest::newRow("de one") << "de" << 1 << "1 Frage";
        QTest::newRow("de three") << "de" << 3 << "3 Fragen";
        // The Turkish noun keeps its singular form after a number, so both rows expect "soru".
        QTest::newRow("tr one") << "tr" << 1 << "1 soru";
        QTest::newRow("tr two") << "tr" << 2 << "2 soru";
    }
    void questionCountLabel()
    {
        QFETCH(QString, lang);
        QFETCH(int, questions);
        const QDateTime at = local("2026-06-10T12:00:00");
        AiConversation conversation{.id = QStringLiteral("c1")};
        // The label function takes no number, so the count is built up as that many user messages.
        for (int i = 0; i < questions; ++i)
            conversation.messages.append(
                AiChatMessage{.role = AiChatRole::user, .text = QStringLiteral("q"), .createdAt = at});
        QTEST(aiQuestionCountLabel(conversation, lang), "label");
    }
};

int main(int argc, char **argv)
{
    // The daylight-saving rows need a zone that changes its clocks.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the new TZ value; this must come before the first local time is
    // converted, which happens inside qExec.
    tzset();
    QCoreApplication app(argc, argv);
    TestAiConversationLabels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ai_conversation_labels.moc"
