#include "assessment/result_label_layout.h"

#include <QtTest>

using namespace clinova;

// How the result panel sets a label: band names as one line, passages of advice as paragraphs
// with each numbered step on a line of its own.
class TestResultLabelLayout : public QObject
{
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("prose");
        QTest::addColumn<QString>("text");
        QTest::newRow("band name") << "Normal weight" << false << "Normal weight";
        QTest::newRow("short label with a number stays as it is")
            << "Stage 3a: 1. follow-up" << false << "Stage 3a: 1. follow-up";
        // 89 shown characters: still a band line.
        QTest::newRow("just below the prose length")
            << QString(89, QChar(u'a')) << false << QString(89, QChar(u'a'));
        QTest::newRow("at the prose length") << QString(90, QChar(u'a')) << true << QString(90, QChar(u'a'));
        // The link's target does not count towards the shown length.
        QTest::newRow("link targets are not shown text")
            << "Give [Epinephrine](drug:epinephrine_long_identifier_that_is_not_shown_to_the_user) now."
            << false << "Give [Epinephrine](drug:epinephrine_long_identifier_that_is_not_shown_to_the_user) now.";
        QTest::newRow("steps after a colon and after sentences")
            << "EMERGENCY PRIORITIES: 1. Cardiac monitoring and urgent senior review. 2. IV [Calcium Gluconate]"
               "(drug:calcium_gluconate) 10% 30 mL over 10 min. 3. Insulin 10 units with glucose."
            << true
            << "EMERGENCY PRIORITIES:\n1. Cardiac monitoring and urgent senior review.\n2. IV [Calcium Gluconate]"
               "(drug:calcium_gluconate) 10% 30 mL over 10 min.\n3. Insulin 10 units with glucose.";
        // Decimals and doses are no step numbers.
        QTest::newRow("decimals and ranges stay in the sentence")
            << "Persistently shockable: deliver shock, give Lidocaine 1-1.5 mg/kg, then 0.5-0.75 mg/kg every "
               "5-10 minutes. Repeat."
            << true
            << "Persistently shockable: deliver shock, give Lidocaine 1-1.5 mg/kg, then 0.5-0.75 mg/kg every "
               "5-10 minutes. Repeat.";
        QTest::newRow("a label with lines of its own is prose") << "Step one\nStep two" << true << "Step one\nStep two";
    }
    void layout()
    {
        QFETCH(QString, label);
        const ResultLabelLayout layout = resultLabelLayout(label);
        QTEST(layout.prose, "prose");
        QTEST(layout.text, "text");
    }
};

QTEST_APPLESS_MAIN(TestResultLabelLayout)
#include "tst_result_label_layout.moc"
