/*
 * Checks what the calculators are built on, from typed values and their ordered map through
 * fields, readers and language choice to the printing of numbers, and then runs whole calculators
 * near their limits. The thread through the second half is one rule: a printed number must not
 * contradict the verdict beside it. `bandValue` first settles floating-point remainders,
 * `printBanded` then adds decimals or prints the limit with a sign, and the calculator rows show
 * both at work. Slots ending in `_data` supply the rows for the slot of the same name.
 */
#include "calculators/value_readers.h"
#include "calculators/banded_number.h"
#include "calculators/calculator.h"
#include "calculators/calculator_field.h"
#include "calculators/calculator_result.h"
#include "base/value.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"
#include "base/number_format.h"

#include <QTest>
#include <array>
#include <cmath>
#include <limits>
#include <span>

using namespace clinova;
using namespace clinova::calc;
using clinova::test::addResultColumns;
using clinova::test::addResultRow;
using clinova::test::vals;

// Lets a list of band lines be stored in a QtTest column and fetched again. The macro has to stand
// outside any namespace, hence the full type name.
Q_DECLARE_METATYPE(clinova::calc::BandLine)

namespace {

// NaN is not equal even to itself, so the tests compare its printed text or ask `std::isnan`.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The lines of a band table: "150" holds its line above it (value >= 150), ">80" does not (> 80).
QList<BandLine> lines(std::initializer_list<const char *> written)
{
    // The order written is kept, and the rows use it freely: some list their lines rising, others
    // falling.
    QList<BandLine> out;
    for (const char *line : written) {
        // ">80" is strict, so 80 itself belongs to the band below; "150" is not, so 150 belongs to
        // the band above.
        const bool strict = line[0] == '>';
        // `line + 1` skips the sign. The parse result is read without a check, so a text that is
        // not a plain decimal must not be passed here.
        out.append({.at = *parseDecimal(QString::fromLatin1(strict ? line + 1 : line)), .aboveHoldsLine = !strict});
    }
    return out;
}

} // namespace

// The tests go from the bottom up: values, fields and readers first, then number printing, then
// calculators that use them. A failure in an early slot often explains those in the later ones.
class TestCalculatorModel : public QObject
{
    Q_OBJECT

private slots:
    // ---- Value and ValuesMap
    void valueKeepsKindsApart()
    {
        // Four of these values could all be taken for "one", and the fifth is a stored null. The
        // checks below show that the map keeps what was put in and does not convert it.
        const ValuesMap values = vals({{"int", 1}, {"real", 1.0}, {"flag", true}, {"text", "1"}, {"none", nullptr}});
        QCOMPARE(values.value("int").kind(), Value::Kind::integer);
        QCOMPARE(values.value("real").kind(), Value::Kind::real);
        QCOMPARE(values.value("flag").kind(), Value::Kind::boolean);
        QCOMPARE(values.value("text").kind(), Value::Kind::text);
        QCOMPARE(values.value("none").kind(), Value::Kind::null);
        // A key that is not there gives an absent value, which is a kind of its own and not null.
        QCOMPARE(values.value("missing").kind(), Value::Kind::absent);
        // A stored null counts as an entry, so `contains` can tell it from a key that was never
        // set.
        QVERIFY(values.contains("none"));
        QVERIFY(!values.contains("missing"));
        // Numeric equality across int and real, identity keeps them apart.
        QVERIFY(values.value("int") == values.value("real"));
        // `identical` also compares the kind. It is the test to use where 1 and 1.0 must not be
        // mixed up.
        QVERIFY(!values.value("int").identical(values.value("real")));
        // Numeric equality does not reach booleans or texts: neither `true` nor "1" equals the
        // number 1.
        QVERIFY(Value(1) != Value(true));
        QVERIFY(Value("1") != Value(1));
        // The largest 64-bit integer is 2^63 - 1, and turned into a double it rounds up to 2^63.
        // Comparing after such a conversion would call the two equal, so the comparison has to be
        // exact.
        QVERIFY(Value(std::numeric_limits<qint64>::max()) != Value(9223372036854775808.0));
    }

    void valueTextForms_data()
    {
        // QtTest stores the value by its type, so a whole `Value` can be a column and each kind
        // gets its own row.
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("text");
        // A whole real keeps its ".0", which tells it from the integer 5 in text as well.
        QTest::newRow("real whole") << Value(5.0) << "5.0";
        QTest::newRow("real") << Value(0.25) << "0.25";
        QTest::newRow("int") << Value(-12) << "-12";
        QTest::newRow("bool") << Value(false) << "false";
        QTest::newRow("null") << Value(nullptr) << "null";
        // Absent prints as nothing, while null prints as a word.
        QTest::newRow("absent") << Value() << "";
        // The labels print in the order they were given, Turkish first here.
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
        // The keys are out of alphabetical order on purpose: a map that sorted them would fail the
        // first comparison.
        ValuesMap a = vals({{"b", 1}, {"a", 2}, {"c", 3}});
        a.insert("a", 20); // replaced in place
        a.insert("d", 4);
        // Replacing "a" left it in second place, and the new key "d" went to the end.
        QCOMPARE(a.keys(), QStringList({"b", "a", "c", "d"}));
        // From here on `a` changes and `copy` must not, even if the two share their storage until
        // then.
        const ValuesMap copy = a;
        a.insert("b", 10);
        a.remove("c");
        // Still 1, although `a` now holds 10 under this key.
        QCOMPARE(copy.value("b"), Value(1));
        QCOMPARE(copy.keys(), QStringList({"b", "a", "c", "d"}));
        QCOMPARE(a.keys(), QStringList({"b", "a", "d"}));
        // Inserting an absent value removes the key; null stays as a value.
        a.insert("b", Value());
        a.insert("a", nullptr);
        // "c" was removed and "b" was cleared by the absent value. "a" survives although it now
        // holds null.
        QCOMPARE(a.keys(), QStringList({"a", "d"}));
        QVERIFY(a.value("a").isNull());
        // `with` returns a changed map and leaves its source alone: the new one has five entries,
        // `copy` still four.
        const ValuesMap next = copy.with("e", 5.5);
        QCOMPARE(next.size(), 5);
        QCOMPARE(copy.size(), 4);
    }

    void valuesMapJsonRoundTripKeepsOrderAndKinds()
    {
        // The keys run backwards from "z" to "u", so a JSON object that sorted its keys would turn
        // the order round and be noticed.
        const ValuesMap values = vals({{"z", 1}, {"y", 1.0}, {"x", nullptr}, {"w", "male"}, {"v", false},
                                       {"u", LabelMap{{"tr", "Evet"}, {"en", "Yes"}}}});
        const auto json = values.toJson();
        // Comparing the raw text shows what a comparison of values would hide: 1 and 1.0 are equal
        // as numbers, but must be written differently to come back with the right kind.
        QCOMPARE(QString::fromStdString(json.dump()),
                 R"({"z":1,"y":1.0,"x":null,"w":"male","v":false,"u":{"tr":"Evet","en":"Yes"}})");
        const auto back = ValuesMap::fromJson(json);
        // Reading can fail, so the result is checked before it is read through.
        QVERIFY(back);
        QCOMPARE(*back, values);
        // States the order of the keys separately, as the order belongs to what must survive the
        // round trip.
        QCOMPARE(back->keys(), values.keys());
        // Three well-formed JSON texts that are not a values map: a list as a value, a label that
        // is not text, and a list at the top. They are refused with an empty result and not read
        // in part.
        QVERIFY(!ValuesMap::fromJson(nlohmann::ordered_json::parse(R"({"a":[1]})")));
        QVERIFY(!ValuesMap::fromJson(nlohmann::ordered_json::parse(R"({"a":{"tr":1}})")));
        QVERIFY(!ValuesMap::fromJson(nlohmann::ordered_json::parse("[1]")));
    }

    void valueVariantConversions()
    {
        // An invalid variant means absent, while a variant holding `nullptr` means null. Mixing
        // them up would make a cleared answer look like one never given, or the reverse.
        QVERIFY(Value::fromVariant(QVariant())->isAbsent());
        QVERIFY(Value::fromVariant(QVariant::fromValue(nullptr))->isNull());
        QVERIFY(Value::fromVariant(QVariant(3))->isInt());
        QVERIFY(Value::fromVariant(QVariant(3.0))->isReal());
        QCOMPARE(*Value::fromVariant(QVariant(QStringLiteral("male"))), Value("male"));
        // A list has no matching kind, so the conversion gives no value instead of an empty or
        // shortened one.
        QVERIFY(!Value::fromVariant(QVariant(QStringList{"a"})));
        // Integers leave as 64-bit variants, even when they came from a plain `int`.
        QCOMPARE(Value(7).toVariant().typeId(), QMetaType::LongLong);
        // The way back keeps the same difference: an absent value gives an invalid variant, a null
        // value a valid one.
        QVERIFY(Value().toVariant().isNull() && !Value().toVariant().isValid());
        QVERIFY(Value(nullptr).toVariant().isValid());
    }

    // ---- Fields
    void fieldBuildersAndOptionIndices()
    {
        // The numbers are the minimum, the maximum and the step, in that order.
        const CalculatorField weight = numberField("weight", true, 1, 300, 0.1);
        QCOMPARE(weight.type, FieldType::number);
        QVERIFY(weight.required);
        QCOMPARE(weight.min, std::optional<double>(1));
        QCOMPARE(weight.step, std::optional<double>(0.1));
        // What a builder does not set stays unset and does not become zero or an empty list, so
        // "no points" can be told from "0 points".
        QVERIFY(!weight.options && !weight.points && !weight.exclusiveGroup);

        // A checkbox carries its points and, if given, the name of a group. The plain form is not
        // required; `requiredCheckbox` below differs in that flag.
        const CalculatorField age = checkbox("age75", 2, "cha2ds2va_age");
        QCOMPARE(age.type, FieldType::checkbox);
        QVERIFY(!age.required);
        QCOMPARE(age.points, std::optional<double>(2));
        QCOMPARE(age.exclusiveGroup, std::optional<QString>("cha2ds2va_age"));
        QVERIFY(requiredCheckbox("snoring", 1).required);

        // Options may be numbers. They are kept as integers, which decides what counts as a match
        // further down.
        const CalculatorField item = selectField("q1", true, {0, 1, 2, 3});
        QCOMPARE(item.optionCount(), 4);
        QCOMPARE(item.optionAt(2), Value(2));
        QVERIFY(item.optionAt(2).isInt());
        // An index beyond either end gives an absent value, so a caller may pass on the -1 of a
        // failed search.
        QVERIFY(item.optionAt(4).isAbsent());
        QVERIFY(item.optionAt(-1).isAbsent());
        QCOMPARE(item.optionIndexOf(Value(3)), 3);
        // The text "3" does not match the integer option 3. An answer has to be stored in the kind
        // its option has, or it counts as not chosen.
        QCOMPARE(item.optionIndexOf(Value("3")), -1);
        QCOMPARE(select3Field("sex", true, {"male", "female"}).optionIndexOf(Value("female")), 1);
        QCOMPARE(dateField("lmp", true).type, FieldType::date);
        // A field without options answers -1 like any other failed search.
        QCOMPARE(numberField("x", false).optionIndexOf(Value(1)), -1);
    }

    void enumNames()
    {
        // The list stands in the order of the enum, because the loop turns its index into a
        // `FieldType`. A new type in the middle of the enum would shift the names after it.
        const QStringList fieldNames = {"number", "select", "select3", "checkbox", "date"};
        for (int i = 0; i < fieldNames.size(); ++i) {
            QCOMPARE(fieldTypeName(FieldType(i)), fieldNames[i]);
            // Both directions are checked, so a name that is written can also be read back.
            QCOMPARE(fieldTypeFromName(fieldNames[i]), std::optional<FieldType>(FieldType(i)));
        }
        // Names are matched with their case: "Number" is not "number".
        QVERIFY(!fieldTypeFromName(u"Number"));
        // The same for the severities, which run from the mildest to the gravest.
        const QStringList sevNames = {"info", "low", "mod", "high", "critical"};
        for (int i = 0; i < sevNames.size(); ++i) {
            QCOMPARE(sevClassName(SevClass(i)), sevNames[i]);
            QCOMPARE(sevClassFromName(sevNames[i]), std::optional<SevClass>(SevClass(i)));
        }
    }

    void severityColours_data()
    {
        // QtTest insists that a streamed value has the type of its column, so the colours are held
        // as `quint32` throughout.
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<quint32>("accent");
        QTest::addColumn<quint32>("background");
        // Each severity has a strong accent and a pale background, and the row pins the two
        // together.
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
        // Returns a reference to one shared empty result, so callers need not build their own.
        const CalculatorResult &empty = CalculatorResult::empty();
        QVERIFY(empty.value.isEmpty() && empty.unit.isEmpty() && empty.label.isEmpty() && empty.interpretation.isEmpty());
        QCOMPARE(empty.severity, SevClass::info);
        // The shared object and a default-constructed result must not drift apart, since code may
        // compare with either.
        QCOMPARE(CalculatorResult{}, empty);
    }

    // ---- Readers
    void readBool_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("ticked");
        // Four forms count as ticked: the boolean, the exact text "true", and the number 1 as an
        // integer or a real.
        QTest::newRow("true") << Value(true) << true;
        QTest::newRow("text true") << Value("true") << true;
        QTest::newRow("int 1") << Value(1) << true;
        QTest::newRow("real 1.0") << Value(1.0) << true;
        QTest::newRow("false") << Value(false) << false;
        QTest::newRow("text false") << Value("false") << false;
        // The text "1" does not tick, although the number 1 does.
        QTest::newRow("text 1") << Value("1") << false;
        // The text is compared with its case, so only the lower-case spelling is accepted.
        QTest::newRow("text TRUE") << Value("TRUE") << false;
        QTest::newRow("int 0") << Value(0) << false;
        // Any number other than 1 leaves the box unticked; being different from zero is not
        // enough.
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
        // The column is a double, so the integer 5 is expected as 5.0.
        QTest::newRow("int 5") << Value(5) << 5.0;
        QTest::newRow("real") << Value(72.5) << 72.5;
        QTest::newRow("negative real") << Value(-0.5) << -0.5;
        QTest::newRow("text 7.5") << Value("7.5") << 7.5;
        // Blanks and tabs around a typed number are dropped before it is read.
        QTest::newRow("text with blanks") << Value("  12 \t") << 12.0;
        QTest::newRow("text exponent") << Value("1e3") << 1000.0;
        // A decimal comma is not understood here and the whole text reads as 0, not as 7.
        QTest::newRow("text comma") << Value("7,5") << 0.0;
        QTest::newRow("text code") << Value("male") << 0.0;
        QTest::newRow("text empty") << Value("") << 0.0;
        // Texts naming NaN or infinity read as 0, as does a real NaN further down, so these do not
        // spread through a formula.
        QTest::newRow("text NaN") << Value("NaN") << 0.0;
        QTest::newRow("text Infinity") << Value("Infinity") << 0.0;
        // Too large for a double: read as 0 and not as infinity.
        QTest::newRow("text overflow") << Value("1e400") << 0.0;
        QTest::newRow("real NaN") << Value(std::nan("")) << 0.0;
        // Null and absent also read as 0. A caller that must tell a missing entry from a typed 0
        // has to ask for presence first.
        QTest::newRow("null") << Value(nullptr) << 0.0;
        QTest::newRow("absent") << Value() << 0.0;
        // A ticked box is not the number 1 here, although the number 1 does tick a box in the test
        // above.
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
        // The column holds a whole map, since a missing key can only be shown with a map around
        // it.
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << vals({{"other", 1}}) << false;
        // A stored null is no answer, although the map contains the key.
        QTest::newRow("null") << vals({{"key", nullptr}}) << false;
        // Text made of blanks counts as not filled in, just like empty text.
        QTest::newRow("blank text") << vals({{"key", "  "}}) << false;
        QTest::newRow("empty text") << vals({{"key", ""}}) << false;
        // `false` and 0 are answers. The question is whether something was entered, not whether it
        // is true.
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
        // "a", "b" and "c" are in the map and "d" is not, which makes 3; "other" is not asked
        // about. The null under "b" counts here, unlike in the presence test above.
        QCOMPARE(_reviewedCount(values, {"a", "b", "c", "d"}), 3);
        // The same count with the keys in a list built beforehand instead of written in the call.
        const QStringList items = {"a", "d"};
        QCOMPARE(_reviewedCount(values, items), 1);
        QCOMPARE(_reviewedCount(ValuesMap(), {"a"}), 0);
    }

    void textChoosers_data()
    {
        // Each row gives a language and the text it should get, once with a German text at hand
        // and once without.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("withGerman");    // _s(lang, "DE", "EN", "TR")
        QTest::addColumn<QString>("withoutGerman"); // _s(lang, nullptr, "EN", "TR")
        QTest::newRow("tr") << "tr" << "TR" << "TR";
        // German falls back to English when no German text was supplied, not to Turkish.
        QTest::newRow("de") << "de" << "DE" << "EN";
        QTest::newRow("en") << "en" << "EN" << "EN";
        // A language that is not supported gets English as well.
        QTest::newRow("other") << "fr" << "EN" << "EN";
    }
    void textChoosers()
    {
        QFETCH(QString, lang);
        QFETCH(QString, withGerman);
        QFETCH(QString, withoutGerman);
        QCOMPARE(_s(lang, "DE", "EN", "TR"), withGerman);
        QCOMPARE(_s(lang, nullptr, "EN", "TR"), withoutGerman);
        // `Text` takes English, Turkish, German, while the calls above take German, English,
        // Turkish. Moving texts from one form to the other means reordering them.
        QCOMPARE(pick(lang, Text{"EN", "TR", "DE"}), withGerman);
        // Leaving out the last member is how a text without German is written here.
        QCOMPARE(pick(lang, Text{"EN", "TR"}), withoutGerman);
    }

    void sharedResultTexts()
    {
        // An incomplete form gets a dash, moderate severity and a shared label; the caller
        // supplies the hint.
        const CalculatorResult r = incompleteResult(u"de", QStringLiteral("Gewicht eingeben."));
        // This is a long dash, not the "---" the step algorithms show, so code looking for an
        // unanswered form cannot test for one of them alone.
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
        // An exact tie rounds away from zero, so 2.5 gives 3 and the next row gives -3. Rounding
        // ties to even would give 2.
        QTest::newRow("2.5 half up") << 2.5 << 0 << "3";
        QTest::newRow("-2.5 half away") << -2.5 << 0 << "-3";
        QTest::newRow("0.5") << 0.5 << 0 << "1";
        QTest::newRow("1.5") << 1.5 << 0 << "2";
        // The double nearest to 0.05 lies slightly above it, so it rounds up to 0.1.
        QTest::newRow("0.05 above half in binary") << 0.05 << 1 << "0.1";
        // The double nearest to 1.005 is about 1.00499999999999989, below the half, so the exact
        // value gives 1.00. `formatBanded` treats this case differently.
        QTest::newRow("1.005 below half in binary") << 1.005 << 2 << "1.00";
        // 0.125 is a power of two and stored exactly, which makes it a true tie.
        QTest::newRow("0.125 exact tie") << 0.125 << 2 << "0.13";
        QTest::newRow("-0.125 exact tie") << -0.125 << 2 << "-0.13";
        QTest::newRow("6.25 exact tie") << 6.25 << 1 << "6.3";
        // Looks like a tie but is stored slightly below 0.15, so it rounds down.
        QTest::newRow("0.15 below half in binary") << 0.15 << 1 << "0.1";
        // Rounding carries through both nines and adds a digit in front.
        QTest::newRow("9.95 carry") << 99.95 << 1 << "100.0";
        QTest::newRow("9.5 carry") << 9.5 << 0 << "10";
        // The sign stays although the digits are all zero. The trimmed formats below drop it.
        QTest::newRow("-0.04 keeps sign") << -0.04 << 1 << "-0.0";
        QTest::newRow("pads decimals") << 3.0 << 2 << "3.00";
        QTest::newRow("no mark at 0") << 22.86 << 0 << "23";
        // The fraction is an eighth and still exact at this size, so it is a true tie and rounds
        // up.
        QTest::newRow("large") << 123456789.125 << 2 << "123456789.13";
        // Values that are not finite print as words, whatever number of decimals is asked for.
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
        // A whole number keeps one decimal, as in the text form of a real value.
        QTest::newRow("whole") << 5.0 << "5.0";
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("0.05") << 0.05 << "0.05";
        QTest::newRow("negative") << -4.0 << "-4.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        // The shortest text that reads back as the same double. The sum is not the double nearest
        // to 0.3, so it needs all these digits.
        QTest::newRow("sum") << 0.1 + 0.2 << "0.30000000000000004";
        // A million is still written out, while 1e21 in the next row takes an exponent.
        QTest::newRow("million") << 1e6 << "1000000.0";
        QTest::newRow("large") << 1e21 << "1e+21";
        // Small values take an exponent too, and it is not padded to two digits.
        QTest::newRow("small") << 1.5e-7 << "1.5e-7";
    }
    void formatShortestAndInt()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatShortest(value), text);
        // These two do not depend on the row and simply run again with each one.
        QCOMPARE(formatInt(-42), QStringLiteral("-42"));
        QCOMPARE(formatInt(0), QStringLiteral("0"));
    }

    void formatTenthOrWhole_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 12.25 is exact in binary, so this is a true tie and rounds up to 12.3.
        QTest::newRow("12.25") << 12.25 << "12.3";
        // Rounds to 12.0 first, and then the empty decimal is dropped.
        QTest::newRow("12.04") << 12.04 << "12";
        QTest::newRow("7.5") << 7.5 << "7.5";
        QTest::newRow("whole") << 40.0 << "40";
        // The test for a whole number has to come after rounding: 39.96 is not whole, but 40.0 is.
        QTest::newRow("rounds up to whole") << 39.96 << "40";
        QTest::newRow("negative half") << -0.25 << "-0.3";
        // Rounds to zero and loses its sign, so no "-0" is shown.
        QTest::newRow("tiny negative") << -0.04 << "0";
    }
    void formatTenthOrWhole()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The namespace is needed: inside the class the plain name finds this test slot and not
        // the function under test.
        QCOMPARE(clinova::formatTenthOrWhole(value), text);
    }

    void formatFixedTrimmed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing zero") << 12.5 << 2 << "12.5";
        // All three zeros go, and the decimal point with them.
        QTest::newRow("whole") << 20.0 << 3 << "20";
        QTest::newRow("rounds to whole") << 45.996 << 2 << "46";
        // Nothing follows a decimal point here, so the zero at the end belongs to the number.
        // Trimming it would turn 1250 into 125.
        QTest::newRow("no decimals") << 1250.4 << 0 << "1250";
        // From "100.0" only the decimal zero and the point may go.
        QTest::newRow("zeros before the point kept") << 100.0 << 1 << "100";
        QTest::newRow("tiny negative") << -0.004 << 2 << "0";
        QTest::newRow("negative") << -1.250 << 3 << "-1.25";
        // Text without digits has nothing to trim and passes through.
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << 2 << "Infinity";
    }
    void formatFixedTrimmed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        // Written with its namespace, as the slot of the same name would otherwise be found first.
        QCOMPARE(clinova::formatFixedTrimmed(value, decimals), text);
    }

    // ---- printing a banded value

    void bandValueSettlesFloatingPointRemainders_data()
    {
        QTest::addColumn<double>("computed");
        QTest::addColumn<double>("banded");
        // 18 x 22.5 is 405, so this is 50 x 16.2 / 405 = 810 / 405 = 2 by hand. Computed step by
        // step it can miss 2 by a tiny amount and fall into the band below.
        QTest::newRow("HOMA-IR 50 x 16.2 / 405 is 2") << 50 / 18.0 * 16.2 / 22.5 << 2.0;
        QTest::newRow("0.1 + 0.2 is 0.3") << 0.1 + 0.2 << 0.3;
        // 6300 / 78.48 is 80.27522935779..., which becomes 80.2752293578 at twelve significant
        // digits. That removes computing noise and leaves real differences alone.
        QTest::newRow("CrCl 80.2752... keeps 12 digits") << 90 * 70 / (72 * 1.09) << 80.2752293578;
        QTest::newRow("negative") << -(0.1 + 0.2) << -0.3;
        QTest::newRow("large") << 123456.7 << 123456.7;
        // Zero has no leading digit to count twelve digits from, so it is worth a row of its own.
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void bandValueSettlesFloatingPointRemainders()
    {
        QFETCH(double, computed);
        QFETCH(double, banded);
        QCOMPARE(bandValue(computed), banded); // QCOMPARE on doubles is fuzzy: also compare exactly
        // The plain comparison is the real test: a value still off by one bit would pass the fuzzy
        // one and yet land on the wrong side of a limit.
        QVERIFY(bandValue(computed) == banded);
    }

    void bandValueLeavesNonFiniteValues()
    {
        // Neither NaN nor infinity has digits to round, so both come back as they are.
        QVERIFY(std::isnan(bandValue(kNaN)));
        QCOMPARE(bandValue(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    }

    void formatEnteredKeepsWhatWasTyped_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Here the number of decimals is a minimum and not a limit: with 0 asked for, the two
        // typed decimals still show.
        QTest::newRow("76.56 kg, never 77") << 76.56 << 0 << "76.56";
        QTest::newRow("1,8 kg, never 2") << 1.8 << 0 << "1.8";
        QTest::newRow("a whole number") << 70.0 << 0 << "70";
        // The minimum also pads, so a typed 5 prints as "5.0" where one decimal is usual.
        QTest::newRow("padded to the usual decimals") << 5.0 << 1 << "5.0";
        QTest::newRow("more decimals than usual") << 5.04 << 1 << "5.04";
        QTest::newRow("as many as typed") << 0.064 << 0 << "0.064";
        QTest::newRow("negative") << -2.5 << 0 << "-2.5";
        // A value whose shortest form has an exponent keeps that form and is not padded.
        QTest::newRow("exponent form") << 1.5e-7 << 0 << "1.5e-7";
    }
    void formatEnteredKeepsWhatWasTyped()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatEntered(value, decimals), text);
    }

    // Three decimals after a point read as a thousands group in German and Turkish: there, and
    // only there, a number printed with exactly three decimals takes the decimal comma.
    void numberInTheReadersMark_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("shown");
        // Read with a grouping point, "4.688" would be four thousand six hundred and eighty-eight.
        // The comma prevents that.
        QTest::newRow("three decimals de") << "4.688" << "de" << "4,688";
        QTest::newRow("three decimals tr") << "4.688" << "tr" << "4,688";
        QTest::newRow("three decimals en") << "4.688" << "en" << "4.688";
        // The sign and the leading zero do not stand in the way of the change.
        QTest::newRow("below 1, negative") << "-0.016" << "tr" << "-0,016";
        QTest::newRow("three digits before the point") << "149.999" << "de" << "149,999";
        // Decimals that are all zero count as well: "2.000" would read as two thousand.
        QTest::newRow("three trailing zeros kept") << "2.000" << "de" << "2,000";
        // Two decimals cannot be taken for a thousands group, so the point stays even in German.
        QTest::newRow("two decimals") << "4.69" << "de" << "4.69";
        QTest::newRow("four decimals") << "0.0625" << "tr" << "0.0625";
        QTest::newRow("whole") << "150" << "de" << "150";
        QTest::newRow("a line with its sign") << "<0.01" << "de" << "<0.01";
        QTest::newRow("exponent") << "1.5e-7" << "de" << "1.5e-7";
        // A date has two points and is not a number, so it must pass through untouched.
        QTest::newRow("a date") << "15.01.2024" << "de" << "15.01.2024";
        // With no digit before the point there is no group to misread, and the text stays as it
        // is.
        QTest::newRow("no number before the point") << ".125" << "de" << ".125";
        QTest::newRow("text") << "a.bcd" << "de" << "a.bcd";
    }
    void numberInTheReadersMark()
    {
        QFETCH(QString, printed);
        QFETCH(QString, lang);
        // `QTEST` fetches the named column by itself and compares, so "shown" needs no `QFETCH`.
        QTEST(withReadableMark(printed, lang), "shown");
    }

    void formatBandedRoundsAsByHand_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // formatFixed gives "9.9" and "49.99": the doubles lie just below the halves.
        QTest::newRow("TBSA 4.95 + 5") << 4.95 + 5 << 1 << "10.0";
        // 33.33 x 1.5 is 49.995 by hand, a tie that rounds up to 50.00. The product as stored lies
        // just below it.
        QTest::newRow("oxycodone 33.33 x 1.5") << 33.33 * 1.5 << 2 << "50.00";
        // Gives 1.01 where `formatFixed` gives 1.00, because the value is settled to the number
        // the reader sees before it is rounded.
        QTest::newRow("1.005") << 1.005 << 2 << "1.01";
        QTest::newRow("19.95") << 19.95 << 1 << "20.0";
        QTest::newRow("2.5 half up") << 2.5 << 0 << "3";
        QTest::newRow("-2.5 half away") << -2.5 << 0 << "-3";
        // Truly below the half. Settling removes only noise in the last digits, so this still
        // rounds down.
        QTest::newRow("below the half") << 1.0049 << 2 << "1.00";
        // The tie carries through all the nines and lengthens the number.
        QTest::newRow("carry") << 999.995 << 2 << "1000.00";
        QTest::newRow("half of the last unit") << 0.005 << 2 << "0.01";
        QTest::newRow("under half of the last unit") << 0.0049 << 2 << "0.00";
        // Far below half of the last digit, so nothing but zeros is left.
        QTest::newRow("far under") << 0.00004 << 1 << "0.0";
        QTest::newRow("-0.04 keeps sign") << -0.04 << 1 << "-0.0";
        QTest::newRow("zero") << 0.0 << 2 << "0.00";
        QTest::newRow("whole") << 123456.7 << 0 << "123457";
        // More decimals are asked for than the twelve digits that are settled; the rest is filled
        // with zeros and not with stray binary digits.
        QTest::newRow("pads past 12 digits") << 0.25 << 20 << "0.25000000000000000000";
        // This number has sixteen digits before its point. Cut to twelve, it would lose whole
        // units, so it is rounded from the exact value instead.
        QTest::newRow("very large as formatFixed") << 1e15 + 0.5 << 0 << "1000000000000001";
        QTest::newRow("NaN") << kNaN << 1 << "NaN";
    }
    void formatBandedRoundsAsByHand()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatBanded(value, decimals), text);
    }

    void formatBandedTrimmed()
    {
        // The `calc::` in front is needed, because this slot has the same name as the function.
        QCOMPARE(calc::formatBandedTrimmed(126.1, 2), QStringLiteral("126.1"));
        QCOMPARE(calc::formatBandedTrimmed(150.0, 1), QStringLiteral("150"));
        // Two decimals of 4.6875 are 4.69, and there is no zero to trim.
        QCOMPARE(calc::formatBandedTrimmed(4.6875, 2), QStringLiteral("4.69"));
        // Rounds to zero and prints without the sign.
        QCOMPARE(calc::formatBandedTrimmed(-0.004, 2), QStringLiteral("0"));
    }

    void bandedPrinting_data()
    {
        // `decimals` is the usual number for the calculator. `plainNumber` stays empty unless the
        // text is a limit with its sign; then it holds the number behind it.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QList<BandLine>>("bandLines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plainNumber");
        QTest::newRow("away from every line: as ever") << 22.857 << 1 << lines({"18.5", "25", "30"}) << "22.9" << "";
        // With no decimals this would print "80", which reads as not above 80. One decimal more is
        // enough to put it on the right side.
        QTest::newRow("80.28 above > 80") << 80.2752 << 0 << lines({">80", ">50", "20"}) << "80.3" << "";
        // Rounds to the limit itself. As 80 is not above 80, the printed number still fits the
        // lower band and needs no further decimals.
        QTest::newRow("79.55 below > 80 prints its line") << 79.5455 << 0 << lines({">80", ">50", "20"}) << "80" << "";
        QTest::newRow("exactly 80 below > 80") << 80.0 << 0 << lines({">80"}) << "80" << "";
        QTest::newRow("exactly 60 above 60") << 60.0 << 0 << lines({"60"}) << "60" << "";
        // "60" would read as the band that starts at 60, so one decimal is added.
        QTest::newRow("59.58 below 60") << 59.5761 << 0 << lines({"90", "60", "45"}) << "59.6" << "";
        // "60" and "60.0" both stand on the wrong side; 59.96 is the first text that does not.
        QTest::newRow("59.96 below 60") << 59.96 << 0 << lines({"60"}) << "59.96" << "";
        // At one decimal the tie rounds up to "20.0", so it takes the second decimal to stay below
        // 20.
        QTest::newRow("19.95 below 20: the half rounds up") << 19.95 << 0 << lines({"20"}) << "19.95" << "";
        // The same with a tie at two decimals: 499.985 becomes 499.99, which is still below 500.
        QTest::newRow("499.985 below 500") << 499.985 << 0 << lines({"450", "500"}) << "499.99" << "";
        QTest::newRow("TBSA 9.95 below 10") << 4.95 + 5 << 1 << lines({"10", "20"}) << "9.95" << "";
        // One decimal gives 4.7, above a limit of 4.6875, so the check cannot be made against
        // limits rounded to one decimal.
        QTest::newRow("a line between decimals") << 4.68 << 1 << lines({"4.6875"}) << "4.68" << "";
        // -5 belongs to the band above it, so "-5.0" would read as that band and a second decimal
        // is needed.
        QTest::newRow("negative below -5") << -5.04 << 1 << lines({">5", "-5"}) << "-5.04" << "";
        // Two decimals cannot show these on their side: the line with its sign.
        QTest::newRow("7.4997 below 7.5") << 7.4997 << 1 << lines({"5", "7.5", "20"}) << "<7.5" << "7.4997";
        // "295", "295.0" and "295.00" all deny that the value is above 295. Decimals stop at two
        // here, so the limit is printed with its sign.
        QTest::newRow("295.004 above > 295") << 295.004 << 0 << lines({"280", ">295"}) << ">295" << "295.004";
        // 76.56 / 3.0625 is about 24.9992: one decimal gives 25.0 and two give 25.00, so neither
        // can show that it is below 25.
        QTest::newRow("BMI 24.9992 below 25") << 76.56 / (1.75 * 1.75) << 1 << lines({"18.5", "25", "30"}) << "<25"
                                              << "24.999";
        QTest::newRow("MME 49.995 below 50") << 33.33 * 1.5 << 1 << lines({"50", "90"}) << "<50" << "49.995";
        // Two decimals are already the usual number, and 2.00 is on the wrong side, so the sign
        // comes at once.
        QTest::newRow("HOMA-IR 1.9986 below 2") << 1.9986 << 2 << lines({"1", "2"}) << "<2" << "1.999";
        // The value equals a strict limit and so belongs below it, yet 4.7 and 4.69 both look
        // higher. The limit in the text is itself rounded to two decimals.
        QTest::newRow("on a line of more decimals, band below") << 4.6875 << 1 << lines({">4.6875"}) << "<4.69"
                                                                << "4.6875";
        // Two decimals limit what is added, not what the calculator asks for: with three usual
        // decimals 1.999 is printed as it is.
        QTest::newRow("usual decimals beyond two") << 1.9994 << 3 << lines({"2"}) << "1.999" << "";
        // NaN is on no side of any limit and must come out as a word, without a sign.
        QTest::newRow("not a number") << kNaN << 1 << lines({"5"}) << "NaN" << "";
    }
    void bandedPrinting()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QList<BandLine>, bandLines);
        QFETCH(QString, text);
        QFETCH(QString, plainNumber);
        // The span only views the storage of `bandLines`, which therefore has to live until the
        // call returns.
        const BandedText printed =
            printBanded(value, decimals, std::span<const BandLine>(bandLines.constData(), bandLines.size()));
        QCOMPARE(printed.text, text);
        QCOMPARE(printed.plainNumber, plainNumber);
        // `isLine` and the plain number go together: one is set exactly when the other is.
        QCOMPARE(printed.isLine(), !plainNumber.isEmpty());
    }

    // A calculator may pass its own format. The side is then judged on the text that format gives,
    // so the trimmed "150" counts as standing on the limit.
    void bandedPrintingWithTheCalculatorsFormat()
    {
        // Trailing zeros dropped: 149.953 prints as 149.95, 150.0 and 151.2 as ever.
        const std::initializer_list<BandLine> line = {{150}};
        // `line` names its limit without a sign rule and so relies on the default, under which 150
        // belongs to the band above.
        QCOMPARE(printBanded(149.953, 1, line, calc::formatBandedTrimmed).text, QStringLiteral("149.95"));
        QCOMPARE(printBanded(150.0, 1, line, calc::formatBandedTrimmed).text, QStringLiteral("150"));
        QCOMPARE(printBanded(151.2, 1, line, calc::formatBandedTrimmed).text, QStringLiteral("151.2"));
    }

    // A number printed beside another keeps its order against it as the other is printed: below,
    // equal or above, with the decimals asked for or as many more as it takes.
    void numbersPrintedApart_data()
    {
        // `other` is the number printed beside this one, and `decimals` the number to start with.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("other");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // The amount halves every 4 hours from hour 4 on, so ten hours give 150 x 2^(-6/4), about
        // 53.033.
        const double line10h = 150 * std::pow(2.0, -1.5);   // 53.033
        const double line6h = 300 * std::pow(2.0, -0.5);    // 212.132
        const double line22h = 150 * std::pow(2.0, -4.625); // 6.0789
        // With two decimals both numbers would read 53.03 and look equal, so a third is added.
        QTest::newRow("a line above a level typed 53.03") << line10h << 53.03 << 2 << "53.033";
        // Half of 212.132 is 106.066. Two decimals would give 106.07, the level itself, although
        // the line is lower.
        QTest::newRow("a line below a level typed 106.07") << line6h / 2 << 106.07 << 2 << "106.066";
        // The two numbers are far apart, so the decimals asked for are enough.
        QTest::newRow("apart with the decimals asked for") << line6h << 106.07 << 2 << "212.13";
        // 6.08 already stands above 6.05; no decimal is added beyond what is needed.
        QTest::newRow("a line of 6.0789 beside a level printed 6.05") << line22h << 6.05 << 2 << "6.08";
        QTest::newRow("equal stays equal") << 150.0 << 150.0 << 1 << "150";
        // Equality is judged after settling to twelve digits. Both must then read the same, so
        // this one takes as many decimals as the other needs.
        QTest::newRow("equal to twelve digits is equal") << 53.033008529585 << 53.0330085296 << 2 << "53.0330085296";
        // About 0.0030086. Two decimals would print 0, as if there were no distance at all.
        QTest::newRow("a distance told from 0") << line10h - 53.03 << 0.0 << 2 << "0.003";
        // About 0.032, which shows with the two decimals asked for.
        QTest::newRow("a distance that shows with its decimals") << line22h - 40 * 0.151163 << 0.0 << 2 << "0.03";
        QTest::newRow("not a number") << kNaN << 1.0 << 1 << "NaN";
    }
    void numbersPrintedApart()
    {
        QFETCH(double, value);
        QFETCH(double, other);
        QFETCH(int, decimals);
        QTEST(printApart(value, other, decimals, calc::formatBandedTrimmed).text, "text");
    }

    void aboveZeroPrinting_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Rounding to 0 or 0.0 would deny an amount that exists, so decimals are added until a
        // digit shows.
        QTest::newRow("never 0") << 0.046 << 0 << "0.05";
        // Two decimals still give 0.00, so the smallest amount they can show is printed with a
        // sign in front.
        QTest::newRow("below two decimals") << 0.0015 << 1 << "<0.01";
        QTest::newRow("as ever away from 0") << 10.0 << 1 << "10.0";
        // A true zero is not disguised; it prints with its usual decimals.
        QTest::newRow("zero is zero") << 0.0 << 1 << "0.0";
        // The rule covers amounts above zero, so a negative one prints as `formatFixed` would
        // print it.
        QTest::newRow("negative as it is") << -0.04 << 1 << "-0.0";
        QTest::newRow("a deficit of 0.3") << 0.3 << 0 << "0.3";
    }
    void aboveZeroPrinting()
    {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(printAboveZero(amount, decimals).text, text);
    }

    // Every calculator that bands a continuous value: just below and just above each of its lines,
    // the printed value (and any distance to a line) stands on the verdict's side; away from the
    // lines it prints as it always has. Values worked by hand from each formula.
    void printedValueAgreesWithItsBand_data()
    {
        // Rows go through the same columns as the algorithm tests. Interpretations here are
        // fragments, so several rows may compute the same input and look at different passages.
        addResultColumns();
        // Hours come first, then the level. The unit defaults to mcg/mL, so a row names it only
        // when it tests the conversion.
        const auto nomogram = [](double hours, double level, const char *unit = "mcg_ml") {
            return vals({{"hours", hours}, {"level", level}, {"unit", unit}});
        };
        const char *below = "Below the treatment line";
        const char *treat = "Above the treatment line";
        // Paracetamol nomogram: lines 150 and 300 mcg/mL at 4 h, halving every 4 h (4.6875 at 24 h).
        addResultRow("nomogram 4 h 992 umol/L", "rumack_matthew", nomogram(4, 992, "umol_l"), "en", "149.95", "mcg/mL",
                     SevClass::low, below, "The level is **0.05 mcg/mL below** the treatment line");
        // Converted, the level is about 149.953 mcg/mL. The echo in the text must use the same
        // digits as the headline, or the two would disagree about the line.
        addResultRow("nomogram 4 h 992 umol/L converted", "rumack_matthew", nomogram(4, 992, "umol_l"), "en", "149.95",
                     "mcg/mL", SevClass::low, below, "The 992 µmol/L entered is **149.95 mcg/mL**");
        addResultRow("nomogram 4 h 149.96", "rumack_matthew", nomogram(4, 149.96), "en", "149.96", "mcg/mL",
                     SevClass::low, below, "The level is **0.04 mcg/mL below**");
        // A level exactly on the line counts as above it.
        addResultRow("nomogram 4 h on the line", "rumack_matthew", nomogram(4, 150), "en", "150", "mcg/mL",
                     SevClass::high, treat, "**treatment line is 150 mcg/mL**");
        addResultRow("nomogram 4 h 151.2 as ever", "rumack_matthew", nomogram(4, 151.2), "en", "151.2", "mcg/mL",
                     SevClass::high, treat, "**treatment line is 150 mcg/mL** and the **high-risk line is 300 mcg/mL**");
        addResultRow("nomogram 4 h 140 as ever", "rumack_matthew", nomogram(4, 140), "en", "140", "mcg/mL",
                     SevClass::low, below, "The level is **10 mcg/mL below**");
        // One decimal would give 300, the start of the critical band, so the second decimal is
        // kept.
        addResultRow("nomogram 4 h 299.96", "rumack_matthew", nomogram(4, 299.96), "en", "299.96", "mcg/mL",
                     SevClass::high, treat);
        addResultRow("nomogram 4 h 300", "rumack_matthew", nomogram(4, 300), "en", "300", "mcg/mL", SevClass::critical,
                     "Above the high-risk line");
        // At 24 hours five halvings have passed: 150 / 32 = 4.6875. The level is 0.0075 lower,
        // which prints as 0.01.
        addResultRow("nomogram 24 h 4.68", "rumack_matthew", nomogram(24, 4.68), "en", "4.68", "mcg/mL", SevClass::low,
                     below, "The level is **0.01 mcg/mL below**");
        addResultRow("nomogram 24 h 4.68, lines", "rumack_matthew", nomogram(24, 4.68), "en", "4.68", "mcg/mL",
                     SevClass::low, below, "**treatment line is 4.69 mcg/mL** and the **high-risk line is 9.38 mcg/mL**");
        // The level as measured, never "4.7" nor "<4.69": the line beside it with the decimals that
        // tell them apart, the distance the true one.
        addResultRow("nomogram 24 h 4.69", "rumack_matthew", nomogram(24, 4.69), "en", "4.69", "mcg/mL", SevClass::high,
                     treat, "**treatment line is 4.688 mcg/mL** and the **high-risk line is 9.375 mcg/mL**");
        // Three decimals, so German takes the comma. The distance is 0.0005, which two decimals
        // would show as zero and three round up to 0,001.
        addResultRow("nomogram 24 h 4.687 de", "rumack_matthew", nomogram(24, 4.687), "de", "4,687", "mcg/mL",
                     SevClass::low, "Unterhalb der Behandlungslinie", "Der Spiegel liegt **0,001 µg/ml unter**");
        addResultRow("nomogram 24 h 4.687 tr", "rumack_matthew", nomogram(24, 4.687), "tr", "4,687", "mcg/mL",
                     SevClass::low, "Tedavi çizgisinin altında", "**tedavi çizgisi 4,688 mcg/mL**");
        // 5 h: the lines are 126.13 and 252.27; a level of 126.1 stands below the first as printed.
        addResultRow("nomogram 5 h 126.1", "rumack_matthew", nomogram(5, 126.1), "en", "126.1", "mcg/mL",
                     SevClass::low, below, "**treatment line is 126.13 mcg/mL** and the **high-risk line is 252.27");
        // The line is about 126.134, so the distance of 0.034 prints as 0.03, in step with the two
        // numbers shown.
        addResultRow("nomogram 5 h 126.1 distance", "rumack_matthew", nomogram(5, 126.1), "en", "126.1", "mcg/mL",
                     SevClass::low, below, "The level is **0.03 mcg/mL below**");
        // 23 h: 11.13 is above the treatment line 5.57 and below the high-risk line 11.15.
        addResultRow("nomogram 23 h 11.13", "rumack_matthew", nomogram(23, 11.13), "en", "11.13", "mcg/mL",
                     SevClass::high, treat, "**treatment line is 5.57 mcg/mL** and the **high-risk line is 11.15");

        // Vancomycin: man, 50 y, 70 kg, 175 cm; CrCl = 90 x 70 / (72 Cr); q8h > 80, q12h > 50, q24h >= 20.
        const auto renal = [](const char *drug, double creatinine) {
            // With this patient the formula shortens to 87.5 / creatinine, which is the quick way
            // to check the rows below.
            ValuesMap values = vals({{"age", 50}, {"sex", "male"}, {"weight", 70.0}, {"height", 175.0},
                                     {"creatinine", creatinine}});
            // Vancomycin rows pass `nullptr`, and the key is then left out altogether instead of
            // being stored as null.
            if (drug)
                values.insert(QStringLiteral("drug"), drug);
            return values;
        };
        // 87.5 / 1.09 is 80.275: above 80, so it must not print as "80" beside the 8-hour
        // interval.
        addResultRow("vanco CrCl 80.28 q8h", "vanco", renal(nullptr, 1.09), "en", "1000 mg", "q8h", SevClass::info,
                     "CrCl: 80.3 mL/min");
        // 87.5 / 1.10 is 79.545. It prints as "80", which agrees with the 12-hour interval because
        // only values above 80 get the shorter one.
        addResultRow("vanco CrCl 79.55 q12h", "vanco", renal(nullptr, 1.10), "en", "1000 mg", "q12h", SevClass::info,
                     "CrCl: 80 mL/min");
        // 87.5 / 4.375 is exactly 20, and 20 still belongs to the 24-hour band.
        addResultRow("vanco CrCl 20 q24h", "vanco", renal(nullptr, 4.375), "en", "1000 mg", "q24h", SevClass::info,
                     "CrCl: 20 mL/min");
        // Just below 20 there is no interval to offer, so the unit is empty and the severity
        // rises. One decimal, 19.9, is enough to show the side.
        addResultRow("vanco CrCl 19.95 no interval", "vanco", renal(nullptr, 4.386), "en", "1000 mg", "", SevClass::mod,
                     "CrCl: 19.9 mL/min", "fixed q24-48h schedule is unreliable when CrCl is <20 mL/min");
        addResultRow("vanco CrCl 109 as ever", "vanco", renal(nullptr, 0.8), "en", "1000 mg", "q8h", SevClass::info,
                     "CrCl: 109 mL/min");
        // Aminoglycosides: q24h >= 60, q36h >= 40, q48h >= 20; 70 kg is below the IBW of 70.5 kg.
        const QString actual = QStringLiteral(" mL/min • Actual body weight: 70 kg");
        // 87.5 / 1.45 is 60.34. Here 60 itself belongs to the upper band, so plain "60" is right.
        addResultRow("aminoglycoside CrCl 60.34 q24h", "aminoglycoside", renal("gentamicin", 1.45), "en", "350 mg",
                     "q24h", SevClass::info, "CrCl: 60" + actual);
        // 87.5 / 1.46 is 59.93, which would round to 60 and contradict the 36-hour interval.
        addResultRow("aminoglycoside CrCl 59.93 q36h", "aminoglycoside", renal("gentamicin", 1.46), "en", "350 mg",
                     "q36h", SevClass::info, "CrCl: 59.9" + actual);
        addResultRow("aminoglycoside CrCl 40.14 q36h", "aminoglycoside", renal("gentamicin", 2.18), "en", "350 mg",
                     "q36h", SevClass::info, "CrCl: 40" + actual);
        // 87.5 / 2.19 is 39.954. Both "40" and "40.0" would be on the wrong side, so two decimals
        // are shown.
        addResultRow("aminoglycoside CrCl 39.95 q48h", "aminoglycoside", renal("gentamicin", 2.19), "en", "350 mg",
                     "q48h", SevClass::info, "CrCl: 39.95" + actual);
        addResultRow("aminoglycoside CrCl 20.02 q48h", "aminoglycoside", renal("gentamicin", 4.37), "en", "350 mg",
                     "q48h", SevClass::info, "CrCl: 20" + actual);
        // The dose is still given below 20, but the interval is left empty and the severity
        // becomes moderate.
        addResultRow("aminoglycoside CrCl 19.98 no interval", "aminoglycoside", renal("gentamicin", 4.38), "en",
                     "350 mg", "", SevClass::mod, "CrCl: 19.98" + actual);

        // eGFR CKD-EPI 2021, man 60 y unless said; stages from 90, 60, 45, 30, 15.
        const auto egfr = [](double age, double creatinine) {
            // Sex is fixed, so age and creatinine alone move the result across the stage limits.
            return vals({{"age", age}, {"sex", "male"}, {"creatinine", creatinine}});
        };
        const QString perArea = QStringLiteral("mL/min/1.73m²");
        // 90.49 rounds down to the limit, which belongs to G1, so no decimal is needed.
        addResultRow("ckd-epi 90.49 G1", "egfr_ckdepi", egfr(60, 0.96), "en", "90", perArea, SevClass::low,
                     "G1 — Normal/High");
        // 89.54 would round up to 90 and read as G1. Age 50 is used here instead of 60.
        addResultRow("ckd-epi 89.54 G2", "egfr_ckdepi", egfr(50, 1.02), "en", "89.5", perArea, SevClass::low,
                     "G2 — Mildly Decreased");
        addResultRow("ckd-epi 60.11 G2", "egfr_ckdepi", egfr(60, 1.35), "en", "60", perArea, SevClass::low,
                     "G2 — Mildly Decreased");
        // The step from G2 to G3a is where the severity changes from low to moderate, so a wrong
        // side would matter most here.
        addResultRow("ckd-epi 59.58 G3a", "egfr_ckdepi", egfr(60, 1.36), "en", "59.6", perArea, SevClass::mod,
                     "G3a — Mild-Mod Decrease");
        addResultRow("ckd-epi 45.26 G3a", "egfr_ckdepi", egfr(60, 1.71), "en", "45", perArea, SevClass::mod,
                     "G3a — Mild-Mod Decrease");
        addResultRow("ckd-epi 44.95 G3b", "egfr_ckdepi", egfr(60, 1.72), "en", "44.9", perArea, SevClass::mod,
                     "G3b — Mod-Severe");
        addResultRow("ckd-epi 30.44 G3b", "egfr_ckdepi", egfr(60, 2.38), "en", "30", perArea, SevClass::mod,
                     "G3b — Mod-Severe");
        // "30" and "30.0" both belong to G3b; 29.98 is the first text that belongs to G4.
        addResultRow("ckd-epi 29.98 G4", "egfr_ckdepi", egfr(60, 2.41), "en", "29.98", perArea, SevClass::high,
                     "G4 — Severely Decreased");
        addResultRow("ckd-epi 15.48 G4", "egfr_ckdepi", egfr(60, 4.18), "en", "15", perArea, SevClass::high,
                     "G4 — Severely Decreased");
        // G4 and G5 share the severity high, so only the label and the printed number can show a
        // mistake at this limit.
        addResultRow("ckd-epi 14.97 G5", "egfr_ckdepi", egfr(60, 4.30), "en", "14.97", perArea, SevClass::high,
                     "G5 — Kidney Failure");
        addResultRow("mdrd 60.02", "egfr_mdrd", egfr(60, 1.23), "en", "60", perArea, SevClass::low, "Normal / Mild");
        // The lower side of the same limit: rounding to 60 would contradict the verdict.
        addResultRow("mdrd 59.86", "egfr_mdrd", egfr(70, 1.2), "en", "59.9", perArea, SevClass::mod, "Mod. Decreased");
        const auto cockcroft = [](double weight) {
            // With age 60 and creatinine 1 the formula is 80 x weight / 72, so 54 kg gives exactly
            // 60 and 53.7 kg gives 59.67.
            return vals({{"age", 60}, {"sex", "male"}, {"weight", weight}, {"creatinine", 1.0}});
        };
        addResultRow("crcl 60", "crcl", cockcroft(54), "en", "60", "mL/min", SevClass::low, "Normal");
        addResultRow("crcl 59.67", "crcl", cockcroft(53.7), "en", "59.7", "mL/min", SevClass::mod, "Decreased");

        // QTc, Framingham at 60/min (RR 1 s): the QTc is the QT.
        const auto qtc = [](double qt) { return vals({{"qt", qt}, {"hr", 60.0}, {"formula", "framingham"}}); };
        // Would print as 450 without decimals, which is where the next band starts.
        addResultRow("qtc 449.64", "qtc", qtc(449.64), "en", "449.6", "ms", SevClass::low, "No Clear Prolongation");
        addResultRow("qtc 450", "qtc", qtc(450), "en", "450", "ms", SevClass::mod, "Above Sex-Specific Limit");
        // Both 500 and 500.0 are wrong for this band; the second decimal gives 499.99.
        addResultRow("qtc 499.985", "qtc", qtc(499.985), "en", "499.99", "ms", SevClass::mod, "Above Sex-Specific Limit");
        addResultRow("qtc 500", "qtc", qtc(500), "en", "500", "ms", SevClass::high, "Marked Prolongation (≥500 ms)");
        // The German and Turkish rows check that label and number agree in the other languages
        // too.
        addResultRow("qtc 500 de", "qtc", qtc(500), "de", "500", "ms", SevClass::high, "Deutliche Verlängerung (≥500 ms)");
        addResultRow("qtc 500 tr", "qtc", qtc(500), "tr", "500", "ms", SevClass::high, "Belirgin Uzama (≥500 ms)");
        // The text names the women's 460 beside the bands: never "460" for 459.99.
        addResultRow("qtc 459.99 below 460", "qtc", qtc(459.99), "en", "459.99", "ms", SevClass::mod,
                     "Above Sex-Specific Limit", "≥460 ms in women is generally prolonged");
        addResultRow("qtc 459.99 de", "qtc", qtc(459.99), "de", "459.99", "ms", SevClass::mod,
                     "Über geschlechtsspezifischer Grenze", "≥460 ms bei Frauen");
        addResultRow("qtc 459.99 tr", "qtc", qtc(459.99), "tr", "459.99", "ms", SevClass::mod,
                     "Cinsiyete Özgü Üst Sınır Üzerinde", "≥460 ms (kadın)");
        // No band changes at 460, so severity and label are those of 459.99. Two decimals would
        // give 460.00, hence the sign.
        addResultRow("qtc 459.9996 below 460", "qtc", qtc(459.9996), "en", "<460", "ms", SevClass::mod,
                     "Above Sex-Specific Limit");
        addResultRow("qtc 460", "qtc", qtc(460), "en", "460", "ms", SevClass::mod, "Above Sex-Specific Limit");
        // Away from the limits the usual whole number is printed.
        addResultRow("qtc 459.4 as ever", "qtc", qtc(459.4), "en", "459", "ms", SevClass::mod,
                     "Above Sex-Specific Limit");

        // MELD-Na is a whole number: the band reads the printed score.
        const auto meld = [](double sodium) {
            // Only the sodium varies, which is enough to move the score across the limit.
            return vals({{"bilirubin", 1.0}, {"creatinine", 4.0}, {"inr", 1.0}, {"sodium", sodium}});
        };
        addResultRow("meld-na 24.39", "meld_na", meld(130), "en", "24", "points", SevClass::mod,
                     "Intermediate 90-Day Risk");
        // Unrounded, 24.72 would still be in the lower band. The score is rounded first and then
        // judged, so 25 and its verdict agree.
        addResultRow("meld-na 24.72 is 25", "meld_na", meld(129.5), "en", "25", "points", SevClass::high,
                     "Higher 90-Day Risk");

        // HOMA-IR = glucose x insulin / 405.
        const auto homa = [](double glucose, double insulin) { return vals({{"glucose", glucose}, {"insulin", insulin}}); };
        // 81 x 9.993 / 405 is 1.9986, which two decimals would show as 2.00. The sentence in the
        // interpretation has to repeat the signed form.
        addResultRow("homa-ir 1.9986", "homa_ir", homa(81, 9.993), "en", "<2", "", SevClass::info,
                     "Intermediate HOMA-IR", "HOMA-IR <2.");
        // 810 / 405 is 2. This must reach the upper band even if the computed quotient falls a
        // hair short.
        addResultRow("homa-ir exactly 2", "homa_ir", homa(50, 16.2), "en", "2.00", "", SevClass::mod, "Higher HOMA-IR",
                     "HOMA-IR 2.00.");

        // Corrected calcium (8.5 - 10.5 normal) and sodium (135 - 145 normal).
        const auto calcium = [](double measured, double albumin) {
            // With an albumin of 4.0 the calcium stays as measured; 3.0 adds 0.8 to it.
            return vals({{"calcium", measured}, {"albumin", albumin}});
        };
        // 7.66 + 0.8 is 8.46. One decimal would show 8.5, the lowest normal value.
        addResultRow("corrected calcium 8.46", "corr_ca", calcium(7.66, 3.0), "en", "8.46", "mg/dL", SevClass::mod,
                     "Hypocalcemia");
        addResultRow("corrected calcium 8.5", "corr_ca", calcium(8.5, 4.0), "en", "8.5", "mg/dL", SevClass::low,
                     "Normal");
        // One decimal would give 10.5, still normal, so the second is needed beside the verdict.
        addResultRow("corrected calcium 10.54", "corr_ca", calcium(10.54, 4.0), "en", "10.54", "mg/dL", SevClass::high,
                     "Hypercalcemia");
        // A glucose of 100 leaves the sodium uncorrected, so these rows see the measured number.
        const auto sodium = [](double measured) { return vals({{"sodium", measured}, {"glucose", 100.0}}); };
        addResultRow("sodium 134.96", "corr_na", sodium(134.96), "en", "134.96", "mEq/L", SevClass::mod, "Hyponatremia");
        // One decimal is the usual form, so a typed 135 is padded to 135.0.
        addResultRow("sodium 135", "corr_na", sodium(135), "en", "135.0", "mEq/L", SevClass::low, "Normal");
        // Uncorrected, the value is the sodium as measured: its decimals kept, never a line.
        addResultRow("sodium 134.999 as measured", "corr_na", sodium(134.999), "en", "134.999", "mEq/L", SevClass::mod,
                     "Hyponatremia");
        // 145.3 would already stand on the right side, but a measured value keeps the decimals it
        // was typed with.
        addResultRow("sodium 145.25 as measured", "corr_na", sodium(145.25), "en", "145.25", "mEq/L", SevClass::mod,
                     "Hypernatremia");
        // The glucose of 200 adds 2.4, giving 134.996. This is a computed number, so it may be
        // replaced by the limit with its sign, unlike the measured 134.999 above.
        addResultRow("sodium corrected 134.996", "corr_na", vals({{"sodium", 132.596}, {"glucose", 200.0}}), "en",
                     "<135", "mEq/L", SevClass::mod, "Hyponatremia");

        // Osmolality 2 Na + glucose / 18 + BUN / 2.8; above 295 high.
        const auto osmolality = [](double sodium) {
            // Glucose gives 90 / 18 = 5 and BUN 28 / 2.8 = 10, so the result is twice the sodium
            // plus 15.
            return vals({{"sodium", sodium}, {"glucose", 90.0}, {"bun", 28.0}});
        };
        // 280 + 15 is exactly 295, which is still normal because only values above 295 are high.
        addResultRow("osmolality 295", "osmolarity", osmolality(140), "en", "295", "mOsm/kg", SevClass::low, "Normal");
        // 295.06 would print as 295 and look normal, so a decimal is added.
        addResultRow("osmolality 295.06", "osmolarity", osmolality(140.03), "en", "295.1", "mOsm/kg", SevClass::mod,
                     "High");
        // 280.004 + 15 is 295.004, too close for two decimals to show it above the limit.
        addResultRow("osmolality 295.004", "osmolarity", osmolality(140.002), "en", ">295", "mOsm/kg", SevClass::mod,
                     "High");
        addResultRow("osmolality 295.004 tr", "osmolarity", osmolality(140.002), "tr", ">295", "mOsm/kg", SevClass::mod,
                     "Yüksek");

        // Anion gap above 12 elevated; the albumin-corrected gap (+2.5 per g/dL below 4) is the judged one.
        const auto gap = [](double chloride, double albumin) {
            // With these values the uncorrected gap is 116 minus the chloride.
            ValuesMap values = vals({{"sodium", 140.0}, {"chloride", chloride}, {"bicarbonate", 24.0}});
            // A zero stands for "not measured" in this helper: the key is left out, and the
            // calculator has to work without it.
            if (albumin > 0)
                values.insert(QStringLiteral("albumin"), albumin);
            return values;
        };
        // The gap of 12 gains 2.5 x 0.1 = 0.25. The corrected 12.25 is elevated, so it must not
        // print as 12, while the uncorrected gap in the text may.
        addResultRow("anion gap corrected 12.25", "anion_gap", gap(104, 3.9), "en", "12.3", "mEq/L", SevClass::high,
                     "Elevated", "Albumin-corrected AG: 12.3 mEq/L\nUncorrected AG: 12 mEq/L\n\n");
        // Albumin above 4 lowers the gap: 12 - 0.25 = 11.75. It prints as 12, which agrees with
        // "Normal", as only values above 12 are elevated.
        addResultRow("anion gap corrected 11.75", "anion_gap", gap(104, 4.1), "en", "12", "mEq/L", SevClass::low,
                     "Normal", "Albumin-corrected AG: 12 mEq/L\nUncorrected AG: 12 mEq/L\n\n");
        // The headline is the corrected gap the verdict is on, never the uncorrected 12 or 11.
        addResultRow("anion gap 12, corrected 12.03", "anion_gap", gap(104, 3.988), "en", "12.03", "mEq/L",
                     SevClass::high, "Elevated", "Albumin-corrected AG: 12.03 mEq/L\nUncorrected AG: 12 mEq/L\n\n");
        // 116 - 105 is 11, and 2.5 x 2 adds 5. Judged on the uncorrected gap alone, this would be
        // normal.
        addResultRow("anion gap 11, corrected 16", "anion_gap", gap(105, 2), "en", "16", "mEq/L", SevClass::high,
                     "Elevated", "Albumin-corrected AG: 16 mEq/L\nUncorrected AG: 11 mEq/L\n\n");
        addResultRow("anion gap 11, corrected 16 de", "anion_gap", gap(105, 2), "de", "16", "mEq/L", SevClass::high,
                     "Erhöht", "Albuminkorrigierte Anionenlücke: 16 mEq/L\nUnkorrigierte Anionenlücke: 11 mEq/L\n\n");
        addResultRow("anion gap 11, corrected 16 tr", "anion_gap", gap(105, 2), "tr", "16", "mEq/L", SevClass::high,
                     "Yüksek", "Albümine göre düzeltilmiş anyon açığı: 16 mEq/L\nDüzeltilmemiş anyon açığı: 11 mEq/L\n\n");
        // Without albumin the plain gap is judged: 116 - 103.6 = 12.4.
        addResultRow("anion gap 12.4", "anion_gap", gap(103.6, 0), "en", "12.4", "mEq/L", SevClass::high, "Elevated");

        // Opioid MME: below 50 low, 90 and above high.
        const auto morphine = [](double dose) { return vals({{"opioid", "morphine"}, {"dose", dose}, {"frequency", 2.0}}); };
        // Two doses of 24.99 make 49.98, which one decimal would turn into 50.0, the start of the
        // next band.
        addResultRow("mme 49.98", "opioid", morphine(24.99), "en", "49.98", "MME/day", SevClass::low, "Low Dose");
        addResultRow("mme 50", "opioid", morphine(25), "en", "50.0", "MME/day", SevClass::mod, "Moderate Dose");
        // The same just below 90: one decimal would print the first value of the high band.
        addResultRow("mme 89.96", "opioid", morphine(44.98), "en", "89.96", "MME/day", SevClass::mod, "Moderate Dose");
        addResultRow("mme 90", "opioid", morphine(45), "en", "90.0", "MME/day", SevClass::high, "High Risk");
        // 33.33 x 1.5 is 49.995: "50.00" by hand, on the line, so the line with its sign.
        addResultRow("mme oxycodone 33.33 mg", "opioid",
                     vals({{"opioid", "oxycodone"}, {"dose", 33.33}, {"frequency", 1.0}}), "en", "<50", "MME/day",
                     SevClass::low, "Low Dose");

        // BMI at 170 cm (and 175 cm away from every line).
        const auto bmi = [](double weight, double height) { return vals({{"weight", weight}, {"height", height}}); };
        // 70 / 1.75² is 22.857, far from any limit, so the usual single decimal is enough.
        addResultRow("bmi 22.86 as ever", "bmi", bmi(70, 175), "en", "22.9", "kg/m²", SevClass::low, "Normal");
        // 53.4 / 2.89 is 18.478. One decimal would print 18.5, which is already normal.
        addResultRow("bmi 18.48", "bmi", bmi(53.4, 170), "en", "18.48", "kg/m²", SevClass::info, "Underweight");
        addResultRow("bmi 24.98", "bmi", bmi(72.19, 170), "en", "24.98", "kg/m²", SevClass::low, "Normal");
        // 86.61 / 2.89 is 29.969, which would otherwise print as 30.0 beside "Overweight".
        addResultRow("bmi 29.97", "bmi", bmi(86.61, 170), "en", "29.97", "kg/m²", SevClass::mod, "Overweight");
        // The echo is the weight as typed: 77 kg would be overweight.
        addResultRow("bmi 76.56 kg echoes 76.56", "bmi", bmi(76.56, 175), "en", "<25", "kg/m²", SevClass::low,
                     "Normal", "Height: 175 cm | Weight: 76.56 kg.");
        // Two decimals cannot be mistaken for a thousands group, so the German echo keeps the
        // point.
        addResultRow("bmi 76.56 kg de", "bmi", bmi(76.56, 175), "de", "<25", "kg/m²", SevClass::low, "Normal",
                     "Größe: 175 cm | Gewicht: 76.56 kg.");
        // 1.8 / 0.5² is 7.2. A weight rounded to 2 kg would not fit this result.
        addResultRow("bmi 1,8 kg echoes 1.8", "bmi", bmi(1.8, 50), "de", "7.2", "kg/m²", SevClass::info,
                     "Untergewicht", "Größe: 50 cm | Gewicht: 1.8 kg.");

        // MAP (SBP + 2 DBP) / 3: below 60 critically low, below 70 low, above 100 high.
        const auto pressure = [](double sbp, double dbp) { return vals({{"sbp", sbp}, {"dbp", dbp}}); };
        // (79 + 100) / 3 is 59.67, which must not print as 60 beside "Critically Low".
        addResultRow("map 59.67", "map", pressure(79, 50), "en", "59.7", "mmHg", SevClass::high, "Critically Low");
        // 180 / 3 is exactly 60, where the middle band starts.
        addResultRow("map 60", "map", pressure(80, 50), "en", "60", "mmHg", SevClass::mod, "Low");
        // 300 / 3 is exactly 100. It is still normal, since only values above 100 are high.
        addResultRow("map 100", "map", pressure(120, 90), "en", "100", "mmHg", SevClass::low, "Normal");
        // 301 / 3 is 100.33 and needs its decimal to be seen above 100.
        addResultRow("map 100.33", "map", pressure(121, 90), "en", "100.3", "mmHg", SevClass::high, "High");
        // The text's target of 65 is held as a line: 64.67 is not "65".
        addResultRow("map 64.67 below the target", "map", pressure(94, 50), "en", "64.7", "mmHg", SevClass::mod, "Low",
                     "Target MAP ≥65 mmHg");
        // 195 / 3 is exactly 65, so the target is met and the plain number may say so.
        addResultRow("map 65 on the target", "map", pressure(95, 50), "en", "65", "mmHg", SevClass::mod, "Low");
        addResultRow("map 65.33 as ever", "map", pressure(96, 50), "en", "65", "mmHg", SevClass::mod, "Low");

        // ASCVD (man, cholesterol 200, HDL 50, untreated): below 5 % low.
        const auto ascvd = [](int age, double sbp) {
            // Cholesterol and HDL are fixed; age and systolic pressure are chosen to land close to
            // 5 % from both sides.
            return vals({{"age", age}, {"sex", "male"}, {"totalChol", 200.0}, {"hdl", 50.0}, {"sbp", sbp}});
        };
        // One decimal would print 5.0 beside "Low Risk", so the second is shown.
        addResultRow("ascvd 4.988 %", "ascvd", ascvd(52, 141), "en", "4.99", "%", SevClass::low, "Low Risk",
                     "<5% is low risk");
        // Just above the limit 5.0 is right, as 5 itself belongs to the higher band.
        addResultRow("ascvd 5.0001 %", "ascvd", ascvd(57, 108), "en", "5.0", "%", SevClass::mod, "Borderline Risk");

        // Body fat (US Navy, man, neck 38 cm): fit range below 18.
        const auto fat = [](double height, double waist) {
            // Neck size is fixed, so height and waist steer the result.
            return vals({{"sex", "male"}, {"height", height}, {"neck", 38.0}, {"waist", waist}});
        };
        // 17.9988 gives 18.0 and 18.00, both on the wrong side, which leaves the limit with its
        // sign.
        addResultRow("body fat 17.9988", "bfp", fat(180, 87.5), "en", "<18", "%", SevClass::low, "Fit Range");
        addResultRow("body fat 18.0017", "bfp", fat(189, 89.5), "en", "18.0", "%", SevClass::mod, "Average");

        // Burns: Curreri below 20 %TBSA a smaller burn; TBSA below 10 % small.
        const auto curreri = [](double area) { return vals({{"weight", 70.0}, {"tbsa", area}}); };
        // 25 x 70 + 40 x 19.5 = 2530. The headline is the energy need, but the verdict hangs on
        // the burn area, so it is the echoed area that must not be rounded to 20.
        addResultRow("curreri 19.5 %", "curreri", curreri(19.5), "en", "2530", "kcal/day", SevClass::low,
                     "Smaller Burn — Legacy Estimate", "%TBSA: 19.5.");
        addResultRow("curreri 20 %", "curreri", curreri(20), "en", "2550", "kcal/day", SevClass::mod,
                     "Major Burn — Legacy Estimate", "%TBSA: 20.");
        const auto tbsa = [](double head, double arm) {
            // Two body regions are filled in and the others left out; the total is their sum.
            return vals({{"age_band", "adult"}, {"head", head}, {"arm_r", arm}});
        };
        // 4.98 + 5 is 9.98, which one decimal would print as 10.0, already a moderate burn.
        addResultRow("tbsa 9.98", "tbsa", tbsa(4.98, 5), "en", "9.98", "%", SevClass::low, "Small Burn");
        // 4.95 + 5 is 9.95: "10.0" by hand with one decimal, so two.
        addResultRow("tbsa 4.95 + 5", "tbsa", tbsa(4.95, 5), "en", "9.95", "%", SevClass::low, "Small Burn");
        // Trailing zeros are dropped in this calculator, so the limit prints as "10" and not
        // "10.0".
        addResultRow("tbsa 10", "tbsa", tbsa(5, 5), "en", "10", "%", SevClass::mod, "Moderate Burn");
        // 0.2 + 8.2 + 1.6 adds up to 9.999999999999998 in floating point: exactly 10, and banded so.
        addResultRow("tbsa 0.2 + 8.2 + 1.6 is 10", "tbsa", tbsa(0.2, 8.2).with("arm_l", 1.6), "en", "10", "%",
                     SevClass::mod, "Moderate Burn");

        // Pediatric resuscitation: the tube sizes change above 5 kg.
        const auto child = [](double weight) { return vals({{"weight", weight}}); };
        // The verdict here is a tube size in the text. A weight echoed as 5 kg would not explain
        // why 4.0 is chosen.
        addResultRow("ped resuscitation 5.04 kg", "ped_resuscitation", child(5.04), "en", "Selected Emergency Doses", "",
                     SevClass::critical, "Entered weight: 5.04 kg", "4.0 (Uncuffed)");
        // 5 kg itself still gets the smaller tube, because the change comes above 5.
        addResultRow("ped resuscitation 5 kg", "ped_resuscitation", child(5), "en", "Selected Emergency Doses", "",
                     SevClass::critical, "Entered weight: 5 kg", "3.5 (Uncuffed)");

        // Partial PSI is whole (age in years): the band reads the printed score (up to 70 intermediate).
        const auto psi = [](double age) { return vals({{"age", age}, {"sex", "male"}}); };
        // 70.4 lies above 70 but is rounded before it is judged, so score and verdict both say 70.
        addResultRow("psi 70.4 is 70", "psi", psi(70.4), "en", "70", "points", SevClass::low,
                     "Partial PSI — Intermediate Estimated Risk");
        // 70.6 becomes 71 and moves to the higher band, again by the rounded score.
        addResultRow("psi 70.6 is 71", "psi", psi(70.6), "en", "71", "points", SevClass::mod,
                     "Partial PSI — Higher Estimated Risk");

        // A bicarbonate deficit, however small, never prints as the 0 of no deficit.
        addResultRow("bicarbonate deficit 0.3", "bicarb_deficit",
                     vals({{"weight", 1.0}, {"current_hco3", 23.0}, {"target_hco3", 24.0}}), "en", "0.3", "mEq",
                     SevClass::mod, "Approximate HCO₃⁻ deficit", "Total HCO₃⁻ deficit 0.3 mEq.");
    }
    void printedValueAgreesWithItsBand()
    {
        // The rows quote only passages of long texts, so the interpretation has to contain them
        // and need not be equal to them.
        const auto failure = clinova::test::checkResultRow(clinova::test::InterpretationMatch::contains);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    void checkedIntegerConversion_data()
    {
        // The same input goes to two functions, one that rounds and one that cuts off the
        // fraction.
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<qint64>("truncated");
        // Written as `qint64(...)` because a plain `int` would not match the type of the column.
        QTest::newRow("2.5") << 2.5 << qint64(3) << qint64(2);
        // Rounding takes the tie away from zero to -3, while cutting off goes towards zero to -2.
        QTest::newRow("-2.5") << -2.5 << qint64(-3) << qint64(-2);
        QTest::newRow("-2.7") << -2.7 << qint64(-3) << qint64(-2);
        QTest::newRow("0.49") << 0.49 << qint64(0) << qint64(0);
        // A power of two is stored exactly in a double, so no digit may be lost at this size.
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
        // One more than the largest 64-bit integer, which itself has no exact double. A range
        // check written as "greater than the maximum" could let this value through.
        QTest::newRow("2^63") << 9223372036854775808.0;
        QTest::newRow("-1e19") << -1e19;
    }
    void checkedIntegerConversionThrows()
    {
        QFETCH(double, value);
        // Converting a double outside the integer's range is undefined in C++, so both functions
        // have to check first and report the problem by this exception.
        QVERIFY_THROWS_EXCEPTION(IntegerConversionError, roundToInt(value));
        QVERIFY_THROWS_EXCEPTION(IntegerConversionError, toInt(value));
    }

    void parseDecimalSyntax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<double>("number");
        // The accepted forms come first: an optional sign, digits with or without a point at
        // either end, and an exponent in either case.
        QTest::newRow("int") << "12" << true << 12.0;
        QTest::newRow("signs") << "-0.5" << true << -0.5;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("exponent") << "2.5E-1" << true << 0.25;
        // Too small for a double: accepted and read as 0, whereas the overflow in the next row is
        // refused.
        QTest::newRow("underflow") << "1e-400" << true << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("comma") << "7,5" << false << 0.0;
        // Blanks are not skipped at this level. Reading "  12 " as 12 in the reader test therefore
        // depends on trimming before the parse.
        QTest::newRow("blank around") << " 5" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        // An exponent mark without digits spoils the whole text; the part before it is not used
        // alone.
        QTest::newRow("dangling exponent") << "1e" << false << 0.0;
        // Hexadecimal and the word "inf" are refused, although common number parsers take them.
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        // Digits of other scripts are refused too; only 0 to 9 count.
        QTest::newRow("arabic digits") << "\u0661" << false << 0.0;
    }
    void parseDecimalSyntax()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(double, number);
        const auto parsed = parseDecimal(text);
        // Whether the text parses is settled first. In a refused row the number column is only a
        // filler and is not compared.
        QCOMPARE(parsed.has_value(), parses);
        if (parses)
            QCOMPARE(*parsed, number);
    }
};

// Creates a core application without any window system, so the tests also run where there is no
// display.
QTEST_GUILESS_MAIN(TestCalculatorModel)
#include "tst_calculator_model.moc"
