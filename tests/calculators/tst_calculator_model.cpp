#include "calculators/value_readers.h"
#include "calculators/calculator.h"
#include "calculators/calculator_field.h"
#include "calculators/calculator_result.h"
#include "base/value.h"
#include "support/calculator_test_helpers.h"
#include "base/number_format.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace clinova;
using namespace clinova::calc;
using clinova::test::vals;

class TestCalculatorModel : public QObject
{
    Q_OBJECT

private slots:
    // ---- Value and ValuesMap
    void valueKeepsKindsApart()
    {
        const ValuesMap values = vals({{"int", 1}, {"real", 1.0}, {"flag", true}, {"text", "1"}, {"none", nullptr}});
        QCOMPARE(values.value("int").kind(), Value::Kind::integer);
        QCOMPARE(values.value("real").kind(), Value::Kind::real);
        QCOMPARE(values.value("flag").kind(), Value::Kind::boolean);
        QCOMPARE(values.value("text").kind(), Value::Kind::text);
        QCOMPARE(values.value("none").kind(), Value::Kind::null);
        QCOMPARE(values.value("missing").kind(), Value::Kind::absent);
        QVERIFY(values.contains("none"));
        QVERIFY(!values.contains("missing"));
        // Numeric equality across int and real, identity keeps them apart.
        QVERIFY(values.value("int") == values.value("real"));
        QVERIFY(!values.value("int").identical(values.value("real")));
        QVERIFY(Value(1) != Value(true));
        QVERIFY(Value("1") != Value(1));
        QVERIFY(Value(std::numeric_limits<qint64>::max()) != Value(9223372036854775808.0));
    }

    void valueTextForms_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("real whole") << Value(5.0) << "5.0";
        QTest::newRow("real") << Value(0.25) << "0.25";
        QTest::newRow("int") << Value(-12) << "-12";
        QTest::newRow("bool") << Value(false) << "false";
        QTest::newRow("null") << Value(nullptr) << "null";
        QTest::newRow("absent") << Value() << "";
        QTest::newRow("labels") << Value(LabelMap{{"tr", "Erkek"}, {"en", "Male"}}) << "{tr: Erkek, en: Male}";
    }
    void valueTextForms()
    {
        QFETCH(Value, value);
        QFETCH(QString, text);
        QCOMPARE(value.toString(), text);
    }

    void valuesMapKeepsInsertionOrderAndSharesUntilChanged()
    {
        ValuesMap a = vals({{"b", 1}, {"a", 2}, {"c", 3}});
        a.insert("a", 20); // replaced in place
        a.insert("d", 4);
        QCOMPARE(a.keys(), QStringList({"b", "a", "c", "d"}));
        const ValuesMap copy = a;
        a.insert("b", 10);
        a.remove("c");
        QCOMPARE(copy.value("b"), Value(1));
        QCOMPARE(copy.keys(), QStringList({"b", "a", "c", "d"}));
        QCOMPARE(a.keys(), QStringList({"b", "a", "d"}));
        // Inserting an absent value removes the key; null stays as a value.
        a.insert("b", Value());
        a.insert("a", nullptr);
        QCOMPARE(a.keys(), QStringList({"a", "d"}));
        QVERIFY(a.value("a").isNull());
        const ValuesMap next = copy.with("e", 5.5);
        QCOMPARE(next.size(), 5);
        QCOMPARE(copy.size(), 4);
    }

    void valuesMapJsonRoundTripKeepsOrderAndKinds()
    {
        const ValuesMap values = vals({{"z", 1}, {"y", 1.0}, {"x", nullptr}, {"w", "male"}, {"v", false},
                                       {"u", LabelMap{{"tr", "Evet"}, {"en", "Yes"}}}});
        const auto json = values.toJson();
        QCOMPARE(QString::fromStdString(json.dump()),
                 R"({"z":1,"y":1.0,"x":null,"w":"male","v":false,"u":{"tr":"Evet","en":"Yes"}})");
        const auto back = ValuesMap::fromJson(json);
        QVERIFY(back);
        QCOMPARE(*back, values);
        QCOMPARE(back->keys(), values.keys());
        QVERIFY(!ValuesMap::fromJson(nlohmann::ordered_json::parse(R"({"a":[1]})")));
        QVERIFY(!ValuesMap::fromJson(nlohmann::ordered_json::parse(R"({"a":{"tr":1}})")));
        QVERIFY(!ValuesMap::fromJson(nlohmann::ordered_json::parse("[1]")));
    }

    void valueVariantConversions()
    {
        QVERIFY(Value::fromVariant(QVariant())->isAbsent());
        QVERIFY(Value::fromVariant(QVariant::fromValue(nullptr))->isNull());
        QVERIFY(Value::fromVariant(QVariant(3))->isInt());
        QVERIFY(Value::fromVariant(QVariant(3.0))->isReal());
        QCOMPARE(*Value::fromVariant(QVariant(QStringLiteral("male"))), Value("male"));
        QVERIFY(!Value::fromVariant(QVariant(QStringList{"a"})));
        QCOMPARE(Value(7).toVariant().typeId(), QMetaType::LongLong);
        QVERIFY(Value().toVariant().isNull() && !Value().toVariant().isValid());
        QVERIFY(Value(nullptr).toVariant().isValid());
    }

    // ---- Fields
    void fieldBuildersAndOptionIndices()
    {
        const CalculatorField weight = numberField("weight", true, 1, 300, 0.1);
        QCOMPARE(weight.type, FieldType::number);
        QVERIFY(weight.required);
        QCOMPARE(weight.min, std::optional<double>(1));
        QCOMPARE(weight.step, std::optional<double>(0.1));
        QVERIFY(!weight.options && !weight.points && !weight.exclusiveGroup);

        const CalculatorField age = checkbox("age75", 2, "cha2ds2va_age");
        QCOMPARE(age.type, FieldType::checkbox);
        QVERIFY(!age.required);
        QCOMPARE(age.points, std::optional<double>(2));
        QCOMPARE(age.exclusiveGroup, std::optional<QString>("cha2ds2va_age"));
        QVERIFY(requiredCheckbox("snoring", 1).required);

        const CalculatorField item = selectField("q1", true, {0, 1, 2, 3});
        QCOMPARE(item.optionCount(), 4);
        QCOMPARE(item.optionAt(2), Value(2));
        QVERIFY(item.optionAt(2).isInt());
        QVERIFY(item.optionAt(4).isAbsent());
        QVERIFY(item.optionAt(-1).isAbsent());
        QCOMPARE(item.optionIndexOf(Value(3)), 3);
        QCOMPARE(item.optionIndexOf(Value("3")), -1);
        QCOMPARE(select3Field("sex", true, {"male", "female"}).optionIndexOf(Value("female")), 1);
        QCOMPARE(dateField("lmp", true).type, FieldType::date);
        QCOMPARE(numberField("x", false).optionIndexOf(Value(1)), -1);
    }

    void enumNames()
    {
        const QStringList fieldNames = {"number", "select", "select3", "checkbox", "date"};
        for (int i = 0; i < fieldNames.size(); ++i) {
            QCOMPARE(fieldTypeName(FieldType(i)), fieldNames[i]);
            QCOMPARE(fieldTypeFromName(fieldNames[i]), std::optional<FieldType>(FieldType(i)));
        }
        QVERIFY(!fieldTypeFromName(u"Number"));
        const QStringList sevNames = {"info", "low", "mod", "high", "critical"};
        for (int i = 0; i < sevNames.size(); ++i) {
            QCOMPARE(sevClassName(SevClass(i)), sevNames[i]);
            QCOMPARE(sevClassFromName(sevNames[i]), std::optional<SevClass>(SevClass(i)));
        }
    }

    void severityColours_data()
    {
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<quint32>("accent");
        QTest::addColumn<quint32>("background");
        QTest::newRow("info") << SevClass::info << 0xFF3182CEu << 0xFFEBF8FFu;
        QTest::newRow("low") << SevClass::low << 0xFF38A169u << 0xFFF0FFF4u;
        QTest::newRow("mod") << SevClass::mod << 0xFFD69E2Eu << 0xFFFFFBEBu;
        QTest::newRow("high") << SevClass::high << 0xFFE53E3Eu << 0xFFFFF5F5u;
        QTest::newRow("critical") << SevClass::critical << 0xFF822727u << 0xFFFDE8E8u;
    }
    void severityColours()
    {
        QFETCH(SevClass, severity);
        QFETCH(quint32, accent);
        QFETCH(quint32, background);
        QCOMPARE(sevClassAccent(severity), accent);
        QCOMPARE(sevClassBackground(severity), background);
    }

    void emptyResult()
    {
        const CalculatorResult &empty = CalculatorResult::empty();
        QVERIFY(empty.value.isEmpty() && empty.unit.isEmpty() && empty.label.isEmpty() && empty.interpretation.isEmpty());
        QCOMPARE(empty.severity, SevClass::info);
        QCOMPARE(CalculatorResult{}, empty);
    }

    // ---- Readers
    void readBool_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("true") << Value(true) << true;
        QTest::newRow("text true") << Value("true") << true;
        QTest::newRow("int 1") << Value(1) << true;
        QTest::newRow("real 1.0") << Value(1.0) << true;
        QTest::newRow("false") << Value(false) << false;
        QTest::newRow("text false") << Value("false") << false;
        QTest::newRow("text 1") << Value("1") << false;
        QTest::newRow("text TRUE") << Value("TRUE") << false;
        QTest::newRow("int 0") << Value(0) << false;
        QTest::newRow("int 2") << Value(2) << false;
        QTest::newRow("null") << Value(nullptr) << false;
        QTest::newRow("absent") << Value() << false;
    }
    void readBool()
    {
        QFETCH(Value, value);
        QFETCH(bool, ticked);
        QCOMPARE(_b(value), ticked);
    }

    void readNumber_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<double>("number");
        QTest::newRow("int 5") << Value(5) << 5.0;
        QTest::newRow("real") << Value(72.5) << 72.5;
        QTest::newRow("negative real") << Value(-0.5) << -0.5;
        QTest::newRow("text 7.5") << Value("7.5") << 7.5;
        QTest::newRow("text with blanks") << Value("  12 \t") << 12.0;
        QTest::newRow("text exponent") << Value("1e3") << 1000.0;
        QTest::newRow("text comma") << Value("7,5") << 0.0;
        QTest::newRow("text code") << Value("male") << 0.0;
        QTest::newRow("text empty") << Value("") << 0.0;
        QTest::newRow("text NaN") << Value("NaN") << 0.0;
        QTest::newRow("text Infinity") << Value("Infinity") << 0.0;
        QTest::newRow("text overflow") << Value("1e400") << 0.0;
        QTest::newRow("real NaN") << Value(std::nan("")) << 0.0;
        QTest::newRow("null") << Value(nullptr) << 0.0;
        QTest::newRow("absent") << Value() << 0.0;
        QTest::newRow("true") << Value(true) << 0.0;
        QTest::newRow("labels") << Value(LabelMap{{"en", "1"}}) << 0.0;
    }
    void readNumber()
    {
        QFETCH(Value, value);
        QFETCH(double, number);
        QCOMPARE(_n(value), number);
    }

    void hasValue_data()
    {
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << vals({{"other", 1}}) << false;
        QTest::newRow("null") << vals({{"key", nullptr}}) << false;
        QTest::newRow("blank text") << vals({{"key", "  "}}) << false;
        QTest::newRow("empty text") << vals({{"key", ""}}) << false;
        QTest::newRow("false") << vals({{"key", false}}) << true;
        QTest::newRow("zero") << vals({{"key", 0}}) << true;
        QTest::newRow("zero real") << vals({{"key", 0.0}}) << true;
        QTest::newRow("text") << vals({{"key", " x "}}) << true;
    }
    void hasValue()
    {
        QFETCH(ValuesMap, values);
        QFETCH(bool, present);
        QCOMPARE(_hasValue(values, "key"), present);
    }

    void reviewedCountCountsPresentKeys()
    {
        const ValuesMap values = vals({{"a", false}, {"b", nullptr}, {"c", true}, {"other", true}});
        QCOMPARE(_reviewedCount(values, {"a", "b", "c", "d"}), 3);
        const QStringList items = {"a", "d"};
        QCOMPARE(_reviewedCount(values, items), 1);
        QCOMPARE(_reviewedCount(ValuesMap(), {"a"}), 0);
    }

    void textChoosers_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("withGerman");    // _s(lang, "DE", "EN", "TR")
        QTest::addColumn<QString>("withoutGerman"); // _s(lang, nullptr, "EN", "TR")
        QTest::newRow("tr") << "tr" << "TR" << "TR";
        QTest::newRow("de") << "de" << "DE" << "EN";
        QTest::newRow("en") << "en" << "EN" << "EN";
        QTest::newRow("other") << "fr" << "EN" << "EN";
    }
    void textChoosers()
    {
        QFETCH(QString, lang);
        QFETCH(QString, withGerman);
        QFETCH(QString, withoutGerman);
        QCOMPARE(_s(lang, "DE", "EN", "TR"), withGerman);
        QCOMPARE(_s(lang, nullptr, "EN", "TR"), withoutGerman);
        QCOMPARE(pick(lang, Text{"EN", "TR", "DE"}), withGerman);
        QCOMPARE(pick(lang, Text{"EN", "TR"}), withoutGerman);
    }

    void sharedResultTexts()
    {
        const CalculatorResult r = incompleteResult(u"de", QStringLiteral("Gewicht eingeben."));
        QCOMPARE(r.value, QStringLiteral("—"));
        QCOMPARE(r.severity, SevClass::mod);
        QCOMPARE(r.label, QStringLiteral("Pflichtangaben ergänzen"));
        QCOMPARE(completeRequiredInputsLabel(u"tr"), QStringLiteral("Gerekli Verileri Tamamlayın"));
        QCOMPARE(evaluateAllCriteriaLabel(u"en"), QStringLiteral("Evaluate All Criteria"));
        QCOMPARE(reviewAllCriteriaLabel(u"tr"), QStringLiteral("Tüm Kriterleri Gözden Geçir"));
    }

    // ---- Number printing
    void formatFixedRoundsTheExactValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.5 half up") << 2.5 << 0 << "3";
        QTest::newRow("-2.5 half away") << -2.5 << 0 << "-3";
        QTest::newRow("0.5") << 0.5 << 0 << "1";
        QTest::newRow("1.5") << 1.5 << 0 << "2";
        QTest::newRow("0.05 above half in binary") << 0.05 << 1 << "0.1";
        QTest::newRow("1.005 below half in binary") << 1.005 << 2 << "1.00";
        QTest::newRow("0.125 exact tie") << 0.125 << 2 << "0.13";
        QTest::newRow("-0.125 exact tie") << -0.125 << 2 << "-0.13";
        QTest::newRow("6.25 exact tie") << 6.25 << 1 << "6.3";
        QTest::newRow("0.15 below half in binary") << 0.15 << 1 << "0.1";
        QTest::newRow("9.95 carry") << 99.95 << 1 << "100.0";
        QTest::newRow("9.5 carry") << 9.5 << 0 << "10";
        QTest::newRow("-0.04 keeps sign") << -0.04 << 1 << "-0.0";
        QTest::newRow("pads decimals") << 3.0 << 2 << "3.00";
        QTest::newRow("no mark at 0") << 22.86 << 0 << "23";
        QTest::newRow("large") << 123456789.125 << 2 << "123456789.13";
        QTest::newRow("NaN") << std::nan("") << 1 << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 1 << "Infinity";
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << 0 << "-Infinity";
    }
    void formatFixedRoundsTheExactValue()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatFixed(value, decimals), text);
    }

    void formatShortestAndInt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << "5.0";
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("0.05") << 0.05 << "0.05";
        QTest::newRow("negative") << -4.0 << "-4.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("sum") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("million") << 1e6 << "1000000.0";
        QTest::newRow("large") << 1e21 << "1e+21";
        QTest::newRow("small") << 1.5e-7 << "1.5e-7";
    }
    void formatShortestAndInt()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatShortest(value), text);
        QCOMPARE(formatInt(-42), QStringLiteral("-42"));
        QCOMPARE(formatInt(0), QStringLiteral("0"));
    }

    void formatTenthOrWhole_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.25") << 12.25 << "12.3";
        QTest::newRow("12.04") << 12.04 << "12";
        QTest::newRow("7.5") << 7.5 << "7.5";
        QTest::newRow("whole") << 40.0 << "40";
        QTest::newRow("rounds up to whole") << 39.96 << "40";
        QTest::newRow("negative half") << -0.25 << "-0.3";
        QTest::newRow("tiny negative") << -0.04 << "0";
    }
    void formatTenthOrWhole()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(clinova::formatTenthOrWhole(value), text);
    }

    void formatFixedTrimmed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing zero") << 12.5 << 2 << "12.5";
        QTest::newRow("whole") << 20.0 << 3 << "20";
        QTest::newRow("rounds to whole") << 45.996 << 2 << "46";
        QTest::newRow("no decimals") << 1250.4 << 0 << "1250";
        QTest::newRow("zeros before the point kept") << 100.0 << 1 << "100";
        QTest::newRow("tiny negative") << -0.004 << 2 << "0";
        QTest::newRow("negative") << -1.250 << 3 << "-1.25";
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << 2 << "Infinity";
    }
    void formatFixedTrimmed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(clinova::formatFixedTrimmed(value, decimals), text);
    }

    void checkedIntegerConversion_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<qint64>("truncated");
        QTest::newRow("2.5") << 2.5 << qint64(3) << qint64(2);
        QTest::newRow("-2.5") << -2.5 << qint64(-3) << qint64(-2);
        QTest::newRow("-2.7") << -2.7 << qint64(-3) << qint64(-2);
        QTest::newRow("0.49") << 0.49 << qint64(0) << qint64(0);
        QTest::newRow("2^62") << 4611686018427387904.0 << qint64(4611686018427387904) << qint64(4611686018427387904);
    }
    void checkedIntegerConversion()
    {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QFETCH(qint64, truncated);
        QCOMPARE(roundToInt(value), rounded);
        QCOMPARE(toInt(value), truncated);
    }

    void checkedIntegerConversionThrows_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("NaN") << std::nan("");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("2^63") << 9223372036854775808.0;
        QTest::newRow("-1e19") << -1e19;
    }
    void checkedIntegerConversionThrows()
    {
        QFETCH(double, value);
        QVERIFY_THROWS_EXCEPTION(IntegerConversionError, roundToInt(value));
        QVERIFY_THROWS_EXCEPTION(IntegerConversionError, toInt(value));
    }

    void parseDecimalSyntax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<double>("number");
        QTest::newRow("int") << "12" << true << 12.0;
        QTest::newRow("signs") << "-0.5" << true << -0.5;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("exponent") << "2.5E-1" << true << 0.25;
        QTest::newRow("underflow") << "1e-400" << true << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("comma") << "7,5" << false << 0.0;
        QTest::newRow("blank around") << " 5" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("dangling exponent") << "1e" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("arabic digits") << "\u0661" << false << 0.0;
    }
    void parseDecimalSyntax()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(double, number);
        const auto parsed = parseDecimal(text);
        QCOMPARE(parsed.has_value(), parses);
        if (parses)
            QCOMPARE(*parsed, number);
    }
};

QTEST_GUILESS_MAIN(TestCalculatorModel)
#include "tst_calculator_model.moc"
