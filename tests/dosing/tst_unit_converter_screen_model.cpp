// The unit converter's state: the start selection, reading the typed value, the conversions and
// their texts, category, analyte and unit changes that keep the typed value, and copying a
// result as value and unit through the clipboard.
#include "text/typed_number_message.h"
#include "dosing/unit_converter_screen_model.h"

#include "chrome/clipboard.h"
#include "text/i18n.h"

#include <QSignalSpy>
#include <QTest>

using namespace clinova;

namespace {

// Records what is copied.
class RecordingClipboard : public Clipboard
{
public:
    QFuture<void> setText(const QString &text) override
    {
        texts.append(text);
        return QtFuture::makeReadyFuture();
    }
    QStringList texts;
};

QStringList column(const QVariantList &rows, const char *part)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(QString::fromLatin1(part)).toString());
    return values;
}

int indexOf(const UnitConverterScreenModel &model, const QString &substanceId)
{
    return column(model.substances(), "id").indexOf(substanceId);
}

} // namespace

class TestUnitConverterScreenModel : public QObject
{
    Q_OBJECT
    std::shared_ptr<RecordingClipboard> m_clipboard;

private slots:
    void init()
    {
        m_clipboard = std::make_shared<RecordingClipboard>();
        Clipboard::install(m_clipboard);
    }
    void cleanup() { Clipboard::install(nullptr); }

    void opensOnGlucoseWithNothingToShow()
    {
        UnitConverterScreenModel model;
        QCOMPARE(model.category(), QStringLiteral("all"));
        QCOMPARE(model.substanceId(), QStringLiteral("glukoz"));
        QCOMPARE(model.unitLabels().at(model.unitIndex()), QStringLiteral("mg/dL"));
        QCOMPARE(model.substanceUnits(), QStringLiteral("mg/dL \u00b7 mmol/L"));
        QCOMPARE(model.valueText(), QString());
        QVERIFY(!model.hasResults());
        QCOMPARE(column(model.categories(), "id"), QStringList({"all", "biochem", "lipids", "electrolyte", "hematology"}));
        QCOMPARE(model.substances().size(), 25);
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // empty: the empty state
        QTest::newRow("100") << "100" << "5,551";
        QTest::newRow("comma") << "1,5" << "0,0833";
        QTest::newRow("trimmed") << " 18,0160 " << "1";
        // Three decimals could be thousands: refused (refusedValues).
        QTest::newRow("three decimals") << "18,016" << "";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("lone point") << "." << "";
        QTest::newRow("lone comma") << "," << "";
        QTest::newRow("blank") << "  " << "";
    }
    void typedValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        UnitConverterScreenModel model;
        model.setValueText(text);
        if (shown.isEmpty()) {
            QVERIFY(!model.hasResults());
            QVERIFY(model.results().isEmpty());
        } else {
            QCOMPARE(column(model.results(), "unitLabel"), QStringList({"mmol/L"}));
            QCOMPARE(column(model.results(), "value"), QStringList({shown}));
        }
    }

    // The value has no range of its own: a mark before exactly three digits converts to nothing
    // in every language and says how to write either reading, never a value a thousand times
    // smaller; a thousands-grouped text of the language asks for the number without separator;
    // each message quotes the text.
    void refusedValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("shown");   // empty: refused
        QTest::addColumn<QStringList>("refusal"); // key, thousands, decimal
        const QString ambiguous = QStringLiteral("ui.ambiguousThousands");
        const QString grouped = QStringLiteral("ui.noThousandsSeparator");
        QTest::newRow("1,260 mg/dL in English") << "1,260" << "en" << "" << QStringList{ambiguous, "1260", "1.26"};
        QTest::newRow("1,260 mg/dL in Turkish") << "1,260" << "tr" << "" << QStringList{ambiguous, "1260", "1,26"};
        QTest::newRow("1.260 mg/dL in German") << "1.260" << "de" << "" << QStringList{ambiguous, "1260", "1,26"};
        QTest::newRow("1.260 mg/dL in English") << "1.260" << "en" << "" << QStringList{ambiguous, "1260", "1.26"};
        QTest::newRow("both marks") << "1,260.5" << "en" << "" << QStringList{grouped, "1260.5", ""};
        QTest::newRow("two groups") << "1.260.000" << "de" << "" << QStringList{grouped, "1260000", ""};
        QTest::newRow("1,26 mg/dL in Turkish") << "1,26" << "tr" << "0,0699" << QStringList{};
        QTest::newRow("1.26 mg/dL in English") << "1.26" << "en" << "0.0699" << QStringList{};
        QTest::newRow("1260 mg/dL in German") << "1260" << "de" << "69,94" << QStringList{};
    }
    void refusedValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(QString, shown);
        QFETCH(QStringList, refusal);
        UnitConverterScreenModel model;
        model.setLang(lang);
        model.setValueText(text);
        if (shown.isEmpty()) {
            QVERIFY(!model.hasResults());
            QCOMPARE(model.valueError(),
                     typedNumberRefusalMessage({refusal.at(0), text, refusal.at(1), refusal.at(2)}, lang));
        } else {
            QCOMPARE(column(model.results(), "value"), QStringList({shown}));
            QCOMPARE(model.valueError(), QString());
        }
    }

    // A value read when typed keeps its number through a change of language: "1260.500", 1260.5 in
    // English, shows as "1260,5" in German (where "1260.500" groups thousands) and still converts,
    // also back in English. A value refused in the language it was typed in stays refused:
    // "1260,500" typed in English is no 1260.5 in German until it is typed again.
    void languageChangeKeepsTheValue()
    {
        UnitConverterScreenModel model;
        model.setLang(QStringLiteral("en"));
        model.setValueText(QStringLiteral("1260.500"));
        const QVariantList results = model.results();
        QVERIFY(model.hasResults());
        model.setLang(QStringLiteral("de"));
        QCOMPARE(model.valueText(), QStringLiteral("1260,5"));
        QCOMPARE(model.valueError(), QString());
        QCOMPARE(column(model.results(), "value"), QStringList({"69,97"}));
        model.setLang(QStringLiteral("en"));
        QCOMPARE(model.valueText(), QStringLiteral("1260,5"));
        QCOMPARE(model.valueError(), QString());
        QCOMPARE(model.results(), results);

        model.setValueText(QStringLiteral("1260,500"));
        QVERIFY(!model.hasResults());
        model.setLang(QStringLiteral("de"));
        QVERIFY(!model.hasResults());
        QCOMPARE(model.valueError(), QStringLiteral("Ohne Tausendertrennzeichen eingeben: 1260500 statt „1260,500“"));
        model.setValueText(QString());
        model.setValueText(QStringLiteral("1260,500"));
        QCOMPARE(column(model.results(), "value"), QStringList({"69,97"}));
    }

    // 100 mmol/L of glucose is 1801.6 mg/dL; from 1000 on no decimals are shown.
    void changingTheUnitKeepsTheValue()
    {
        UnitConverterScreenModel model;
        model.setValueText(QStringLiteral("100"));
        model.selectUnit(1);
        QCOMPARE(column(model.results(), "unitLabel"), QStringList({"mg/dL"}));
        QCOMPARE(column(model.results(), "value"), QStringList({"1802"}));
    }

    void categoryTakesItsFirstAnalyte()
    {
        UnitConverterScreenModel model;
        model.setValueText(QStringLiteral("100"));
        model.selectCategory(QStringLiteral("lipids"));
        model.selectSubstance(indexOf(model, QStringLiteral("ldl")));
        QCOMPARE(model.substanceId(), QStringLiteral("ldl"));
        model.selectCategory(QStringLiteral("lipids"));
        QCOMPARE(model.substanceId(), QStringLiteral("total_kol"));
        QCOMPARE(model.unitLabels().at(model.unitIndex()), QStringLiteral("mg/dL"));
        QCOMPARE(column(model.substances(), "id"), QStringList({"total_kol", "ldl", "hdl", "trigliserit"}));
        // 100 / 38.665
        QCOMPARE(column(model.results(), "value"), QStringList({"2,586"}));
        QCOMPARE(model.valueText(), QStringLiteral("100"));
    }

    void analyteWithThreeUnits()
    {
        UnitConverterScreenModel model;
        model.selectSubstance(indexOf(model, QStringLiteral("ure_bun")));
        model.selectUnit(1);
        model.setValueText(QStringLiteral("5"));
        QCOMPARE(column(model.results(), "unitLabel"), QStringList({"mg/dL (Üre)", "mg/dL (BUN)"}));
        // 5 x 6.006 = 30.03; 30.03 / 2.145 = 14
        QCOMPARE(column(model.results(), "value"), QStringList({"30,03", "14"}));
        // A new analyte starts in its default unit.
        model.selectSubstance(indexOf(model, QStringLiteral("hba1c")));
        QCOMPARE(model.unitLabels().at(model.unitIndex()), QStringLiteral("% (NGSP/DCCT)"));
    }

    void hba1cBelowTheIntercept()
    {
        UnitConverterScreenModel model;
        model.selectSubstance(indexOf(model, QStringLiteral("hba1c")));
        model.setValueText(QStringLiteral("1"));
        QCOMPARE(column(model.results(), "unitLabel"), QStringList({"mmol/mol (IFCC)"}));
        QCOMPARE(column(model.results(), "value"), QStringList({"-12,57"}));
    }

    void namesFollowTheLanguage()
    {
        UnitConverterScreenModel model;
        model.setLang(QStringLiteral("de"));
        QCOMPARE(model.substanceName(), QStringLiteral("Glukose"));
        QCOMPARE(column(model.categories(), "label").at(1), QStringLiteral("Biochemie"));
        model.setLang(QStringLiteral("en"));
        QCOMPARE(model.substanceName(), QStringLiteral("Glucose"));
    }

    // Shown and copied with the decimal mark of the language, as the dosing screens write it:
    // "5.551" would read as five thousand and more in Turkish and German.
    void decimalMarkFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tr") << "tr" << "5,551";
        QTest::newRow("de") << "de" << "5,551";
        QTest::newRow("en") << "en" << "5.551";
    }
    void decimalMarkFollowsTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, shown);
        UnitConverterScreenModel model;
        model.setLang(lang == u"tr" ? QStringLiteral("en") : QStringLiteral("tr"));
        model.setValueText(QStringLiteral("100"));
        QSignalSpy changed(&model, &UnitConverterScreenModel::changed);
        model.setLang(lang);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(column(model.results(), "value"), QStringList({shown}));
        QCOMPARE(column(model.results(), "copyText"), QStringList({shown + " mmol/L"}));
        model.copy(0);
        QCOMPARE(m_clipboard->texts.last(), shown + " mmol/L");
    }

    void copiesValueAndUnit()
    {
        UnitConverterScreenModel model;
        QSignalSpy copied(&model, &UnitConverterScreenModel::copied);
        model.setValueText(QStringLiteral("100"));
        QCOMPARE(column(model.results(), "copyText"), QStringList({"5,551 mmol/L"}));
        model.copy(0);
        QCOMPARE(m_clipboard->texts, QStringList({"5,551 mmol/L"}));
        QTRY_COMPARE(copied.size(), 1);
        QCOMPARE(copied.at(0).at(0).toInt(), 0);

        model.copy(1); // no such result
        QCOMPARE(m_clipboard->texts.size(), 1);
    }

    void withoutAClipboardNothingCountsAsCopied()
    {
        Clipboard::install(nullptr);
        // A cancelled future: the copy button's confirmation never follows.
        QVERIFY(Clipboard::copy(QStringLiteral("5.551 mmol/L")).isCanceled());
    }
};

QTEST_GUILESS_MAIN(TestUnitConverterScreenModel)
#include "tst_unit_converter_screen_model.moc"
