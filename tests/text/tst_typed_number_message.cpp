// The message under a refused typed number in each language, for a text a wide field could read
// either way: where the field takes only one reading, the text is called unclear and that reading
// is offered as the field reads it back; it is never said to read with a thousands separator.
#include "text/typed_number_message.h"

#include <QTest>

using namespace clinova;

class TestTypedNumberMessage : public QObject
{
    Q_OBJECT

private slots:
    void unclearTextOffersItsOneReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("message");
        // A paracetamol level of 0 - 2000: 4687 is beyond it, 4.687 is not.
        QTest::newRow("4,687 de") << "4,687"
                                  << "de" << 0.0 << 2000.0 << "4,6870"
                                  << "Unklar, welche Zahl mit „4,687“ gemeint ist: im zulässigen Bereich kommt nur "
                                     "4,6870 infrage; so eingeben";
        QTest::newRow("4,687 tr") << "4,687"
                                  << "tr" << 0.0 << 2000.0 << "4,6870"
                                  << "“4,687” ile hangi sayının kastedildiği belli değil: bu alanın aralığında "
                                     "yalnızca 4,6870 olabilir; bu şekilde yazın";
        QTest::newRow("4.687 en") << "4.687"
                                  << "en" << 0.0 << 2000.0 << "4.6870"
                                  << "Unclear which number “4.687” means: within this field's range it can only be "
                                     "4.6870; write it that way";
        // A range of 10 - 100000 takes the thousands alone.
        QTest::newRow("1.000 en") << "1.000"
                                  << "en" << 10.0 << 100000.0 << "1000"
                                  << "Unclear which number “1.000” means: within this field's range it can only be "
                                     "1000; write it that way";
    }
    void unclearTextOffersItsOneReading()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, offered);
        QFETCH(QString, message);
        const FieldRange range = fieldRangeFor(min, max);
        const TypedNumber read = readTypedNumber(text, lang, range);
        const TypedNumberRefusal refusal = typedNumberRefusal(read, text, lang, range, min, max);
        QCOMPARE(typedNumberRefusalMessage(refusal, lang), message);
        // The reading offered is one the field takes as it is written there.
        QVERIFY(message.contains(offered));
        const std::optional<double> value = readTypedNumber(offered, lang, range).number();
        QVERIFY(value && *value >= min && *value <= max);
    }
};

QTEST_GUILESS_MAIN(TestTypedNumberMessage)
#include "tst_typed_number_message.moc"
