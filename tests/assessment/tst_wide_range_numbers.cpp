// Numbers typed into calculator fields whose range holds both readings of "1.000" (1 and 1000):
// in every language "1.000" and "1,500" are refused, never read a thousand times off, while
// "1.5", "1,5" and "12,5" stay decimals. A field whose range refuses one of the readings keeps the
// language's rule. Driven through the registered definitions, the calculator form and the
// calculators' own reading of texts, up to the results a user would see.
#include "assessment/calc_form_model.h"
#include "assessment/calc_form_rules.h"
#include "calculators/all_calculators.h"
#include "calculators/calculator_field.h"
#include "support/calculator_test_helpers.h"
#include "text/i18n.h"
#include "text/typed_number_message.h"

#include <QSignalSpy>
#include <QTest>

using namespace clinova;
using clinova::test::calculatorById;
using clinova::test::computeById;
using clinova::test::vals;

namespace {

const QString kEmDash = QStringLiteral("\u2014");

// A calculator form as its page holds it: every edit's map handed back to the form.
struct Form
{
    CalcFormModel model;
    QSignalSpy edits{&model, &CalcFormModel::edited};

    Form(const QString &calculatorId, const QString &lang)
    {
        model.setCalculatorId(calculatorId);
        model.setLang(lang);
    }
    int row(const QString &fieldId) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.fields().at(row).id == fieldId)
                return row;
        }
        return -1;
    }
    void type(const QString &fieldId, const QString &text)
    {
        model.editNumber(row(fieldId), text);
        handBack();
    }
    void choose(const QString &fieldId, const Value &option)
    {
        const CalculatorField &field = model.fields().at(row(fieldId));
        model.chooseOption(row(fieldId), int(field.optionIndexOf(option)));
        handBack();
    }
    void handBack() { model.setValuesMap(valuesMapFromVariant(edits.last().at(0))); }
    // The values as the calculator receives them.
    ValuesMap entered() const { return calc_form::enteredValues(model.fields(), model.valuesMap()); }
};

struct WideField
{
    const char *calculator;
    const char *field;
};

constexpr WideField kWideFields[] = {
    {"opioid", "dose"},          {"steroid", "dose"}, {"vasoactive", "concentration"},
    {"rumack_matthew", "level"}, {"saps2", "urine"},  {"hba1c", "value"},
};

const char *const kLanguages[] = {"tr", "en", "de"};

} // namespace

class TestWideRangeNumbers : public QObject
{
    Q_OBJECT

private slots:
    // stored: the value the form stores (null when refused); error: "ambiguous", "oneReading"
    // (unclear, and only the decimal reading within the range), "outOfRange" (the thousands
    // reading beyond the range), "range" (the allowed range) or "" (accepted).
    void typedIntoTheForm_data()
    {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Value>("stored");
        QTest::addColumn<QString>("error");
        for (const WideField &wide : kWideFields) {
            for (const char *lang : kLanguages) {
                const auto row = [&](const char *text, const Value &stored, const char *error) {
                    QTest::addRow("%s.%s %s %s", wide.calculator, wide.field, lang, text)
                        << QString::fromLatin1(wide.calculator) << QString::fromLatin1(wide.field)
                        << QString::fromLatin1(lang) << QString::fromLatin1(text) << stored
                        << QString::fromLatin1(error);
                };
                row("1.000", Value::null(), "ambiguous");
                // A field that takes no 1500 calls the text unclear and offers only the decimal.
                const CalculatorField *definition = findDefinedCalculatorById(QString::fromLatin1(wide.calculator))
                                                        ->field(QString::fromLatin1(wide.field));
                row("1,500", Value::null(), !definition->max || *definition->max >= 1500 ? "ambiguous" : "oneReading");
                row("1.5", Value(1.5), "");
                row("1,5", Value(1.5), "");
                row("12,5", Value(12.5), "");
            }
        }
        // The control: sodium's range of 100 - 200 refuses 1 as it refuses 1000, so only the
        // language's own thousands are refused; the other reading is a decimal, out of range.
        for (const char *lang : kLanguages) {
            const bool english = QByteArrayView(lang) == "en";
            QTest::addRow("saps2.sodium %s 1.000", lang)
                << "saps2" << "sodium" << QString::fromLatin1(lang) << "1.000"
                << (english ? Value(1.0) : Value::null()) << (english ? "range" : "outOfRange");
            QTest::addRow("saps2.sodium %s 1,500", lang)
                << "saps2" << "sodium" << QString::fromLatin1(lang) << "1,500"
                << (english ? Value::null() : Value(1.5)) << (english ? "outOfRange" : "range");
        }
    }
    void typedIntoTheForm()
    {
        QFETCH(QString, calculator);
        QFETCH(QString, field);
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QFETCH(Value, stored);
        QFETCH(QString, error);
        Form form(calculator, lang);
        const int row = form.row(field);
        QVERIFY(row >= 0);
        const CalculatorField &definition = form.model.fields().at(row);
        QCOMPARE(typedNumberRange(definition), field == u"sodium" ? FieldRange::own : FieldRange::none);

        form.type(field, text);
        QVERIFY2(form.model.valuesMap().value(field).identical(stored), qPrintable(text));
        // A refused text's message is the one its refusal calls for (tst_typed_number checks
        // what each says), with the key the row names.
        const FieldRange range = typedNumberRange(definition);
        const TypedNumberRefusal refusal = typedNumberRefusal(readTypedNumber(text, lang, range), text, lang, range,
                                                              definition.min, definition.max);
        const QString expectedKey = error == u"ambiguous" ? QStringLiteral("ui.ambiguousThousands")
            : error == u"oneReading"                      ? QStringLiteral("ui.unclearNumberOneReading")
            : error == u"outOfRange"                      ? QStringLiteral("ui.thousandsOutOfRange")
                                                          : QString();
        QCOMPARE(refusal.key, expectedKey);
        const QString expectedError = !expectedKey.isEmpty() ? typedNumberRefusalMessage(refusal, lang)
                                      : error == u"range"    ? calc_form::numberErrorText(definition, lang)
                                                             : QString();
        QCOMPARE(form.model.numberTextError(row, text), expectedError);
        QCOMPARE(form.model.numberTextAccepted(row, text), expectedError.isEmpty());
    }

    // 1000 µmol/L of paracetamol at 4 hours lies above the treatment line. Typed "1.000" in
    // English it is refused, never read as 1 µmol/L and shown green below the line.
    void paracetamolLevelInTheForm()
    {
        Form form(QStringLiteral("rumack_matthew"), QStringLiteral("en"));
        form.type(QStringLiteral("hours"), QStringLiteral("4"));
        form.choose(QStringLiteral("unit"), QStringLiteral("umol_l"));
        form.type(QStringLiteral("level"), QStringLiteral("1000"));
        QCOMPARE(computeById(QStringLiteral("rumack_matthew"), form.entered()).severity, SevClass::high);
        form.type(QStringLiteral("level"), QStringLiteral("1.000"));
        const CalculatorResult refused = computeById(QStringLiteral("rumack_matthew"), form.entered());
        QCOMPARE(refused.value, kEmDash);
        QCOMPARE(refused.severity, SevClass::mod);
    }

    // 1000 mg of morphine a day is high risk; typed "1.000" in English it is no "Low Dose".
    void morphineDoseInTheForm()
    {
        Form form(QStringLiteral("opioid"), QStringLiteral("en"));
        form.choose(QStringLiteral("opioid"), QStringLiteral("morphine"));
        form.type(QStringLiteral("frequency"), QStringLiteral("1"));
        form.type(QStringLiteral("dose"), QStringLiteral("1000"));
        QCOMPARE(computeById(QStringLiteral("opioid"), form.entered()).label, QStringLiteral("High Risk"));
        form.type(QStringLiteral("dose"), QStringLiteral("1.000"));
        const CalculatorResult refused = computeById(QStringLiteral("opioid"), form.entered());
        QCOMPARE(refused.value, kEmDash);
        QVERIFY(refused.severity != SevClass::low);
    }

    // A calculator that reads a text handed to it (the AI runner's values) reads it by the
    // field's limits too: "1.000" µmol/L is no level in any language, while the hours beside it
    // (0 - 72) keep the language's rule.
    void paracetamolLevelAsText()
    {
        QCOMPARE(typedNumberRange(calculatorById(QStringLiteral("rumack_matthew")).fields.at(1)), FieldRange::none);
        for (const char *lang : kLanguages) {
            const QString code = QString::fromLatin1(lang);
            const auto level = [&](const char *text) {
                return computeById(QStringLiteral("rumack_matthew"),
                                   vals({{"hours", "4"}, {"level", text}, {"unit", "umol_l"}}), code);
            };
            QCOMPARE(level("1000").severity, SevClass::high);
            QCOMPARE(level("1.000").value, kEmDash);
            QCOMPARE(level("1,500").value, kEmDash);
            QCOMPARE(level("12,5").severity, SevClass::low);
        }
    }
};

QTEST_GUILESS_MAIN(TestWideRangeNumbers)
#include "tst_wide_range_numbers.moc"
