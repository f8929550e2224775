/*
 * Checks the calculator input form: the model that shows fields as rows, and the rules in
 * calc_form that read, limit and word the entries. An edit does not simply stay in the model: it
 * goes out as a whole new values map through the edited signal, and the owner hands the map back
 * with setValuesMap, which updates the rows. Texts being typed are judged by the language they
 * were typed in, kept in an entry memory. Before a calculator sees the map, enteredValues turns
 * numbers outside their limits into null.
 */
#include "calculators/all_calculators.h"
#include "calculators/calculator_field.h"
#include "base/number_format.h"
#include "base/value.h"
#include "assessment/calc_form_model.h"
#include "assessment/calc_form_rules.h"
#include "assessment/form_entry_memory.h"
#include "support/calculator_test_helpers.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace clinova;
using namespace clinova::calc_form;
using clinova::test::vals;

namespace {

// A map as ordered JSON text: keys in order, 7 vs 7.0, null and false all visible.
QString json(const ValuesMap &values)
{
    return QString::fromStdString(values.toJson().dump());
}

// A form over every kind of field.
const QList<CalculatorField> &sampleFields()
{
    // The list has every kind of field the tests need: "mode" mixes a label map, a real number and
    // a text as options, age75 and age65 share the group "age", and chf stands outside it. The two
    // dates differ in how far ahead they may lie.
    static const QList<CalculatorField> kFields = {
        numberField("weight", true, 1, 300, 0.1),
        selectField("sex", true, {"male", "female"}),
        selectField("grade", true, {0, 1, 2}),
        select3Field("mode", false, {Value(LabelMap{{"tr", "Hızlı"}, {"en", "Fast"}}), 2.5, "slow"}),
        checkbox("chf", 1),
        checkbox("age75", 2, QStringLiteral("age")),
        checkbox("age65", 1, QStringLiteral("age")),
        dateField("lmp", false),
        dateField("usg_edd", false),
    };
    return kFields;
}

// Names the rows of sampleFields by position. A field inserted there needs its name inserted at
// the same place here, or the tests would address the wrong rows.
enum Row { Weight, Sex, Grade, Mode, Chf, Age75, Age65, Lmp, UsgEdd };

} // namespace

// Each slot builds its own model, so no test depends on what another one entered. A slot ending in
// _data supplies the rows for the slot of the same name.
class TestCalcFormModel : public QObject
{
    Q_OBJECT

    // A model over the sample fields holding `values`, and a spy on its edits.
    struct Form
    {
        CalcFormModel model;
        // Declared after the model because it is built with the model's address: members are
        // initialised in the order of their declaration.
        QSignalSpy edits{&model, &CalcFormModel::edited};
        explicit Form(const ValuesMap &values = {})
        {
            model.setCalculator(QStringLiteral("sample"), sampleFields());
            model.setLang(QStringLiteral("en"));
            // Taking over a map is not an edit. The tests rely on this when they count the signals
            // from zero after building a form.
            model.setValuesMap(values);
        }
        // The map of the last edit, handed back as the owner does.
        ValuesMap lastEdit()
        {
            // Without an edit the result is an empty map and the model is left alone.
            if (edits.isEmpty())
                return {};
            // The signal carries the map as a QVariant. Handing it back completes the round trip,
            // so a check of what the form shows after an edit belongs after this call.
            const ValuesMap values = valuesMapFromVariant(edits.last().at(0));
            model.setValuesMap(values);
            return values;
        }
        QVariant role(int row, CalcFormModel::Role role) const { return model.data(model.index(row), role); }
    };

private slots:
    // ---- number texts

    void numberTextReading_data()
    {
        // Rows for a form in English. A text that cannot be read as one number stores null rather
        // than a guess or the part that could be read.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // JSON of the stored value
        QTest::newRow("comma") << "12,5" << "12.5";
        QTest::newRow("point") << "12.5" << "12.5";
        // Typed numbers are stored as reals even when whole, which shows in the JSON as 7.0 and
        // not 7.
        QTest::newRow("whole is a real") << "7" << "7.0";
        QTest::newRow("trailing point") << "5." << "5.0";
        QTest::newRow("trailing comma") << "5," << "5.0";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("zero") << "0" << "0.0";
        QTest::newRow("empty") << "" << "null";
        QTest::newRow("lone point") << "." << "null";
        QTest::newRow("lone comma") << "," << "null";
        QTest::newRow("two points") << "1.2.3" << "null";
        // A comma followed by a single digit is no thousands group, and with the point after it
        // there are two decimal marks, so no reading is left.
        QTest::newRow("point and comma") << "1,2.3" << "null";
        // An English form: a comma before three digits groups thousands and is refused, never 1.5.
        QTest::newRow("thousands-grouped") << "1,500" << "null";
        QTest::newRow("two groups") << "1,500,000" << "null";
        // No thousands group starts with a lone zero, so "0,125" can only be a decimal and is read
        // as 0.125, although three digits follow the comma.
        QTest::newRow("leading zero is no group") << "0,125" << "0.125";
        // Two digits after the comma rule out a group, so here the comma is a decimal mark even in
        // English.
        QTest::newRow("two decimals after a comma") << "1,50" << "1.5";
        QTest::newRow("point before three digits") << "1.260" << "1.26";
    }
    // The form starts with "sex" filled in, so the expected JSON also shows that a new key is
    // added behind the existing ones. One edit of the text must give exactly one signal, a refused
    // text included.
    void numberTextReading()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Form form(vals({{"sex", "male"}}));
        form.model.editNumber(Weight, text);
        QCOMPARE(form.edits.size(), 1);
        QCOMPARE(json(form.lastEdit()), R"({"sex":"male","weight":)" + stored + "}");
    }

    // Clearing writes null under the existing key instead of removing it. If the key were removed,
    // typing again would put "weight" behind "sex" and change the order of the map.
    void clearingANumberKeepsTheKeyInPlace()
    {
        Form form(vals({{"weight", 70.0}, {"sex", "female"}}));
        form.model.editNumber(Weight, QString());
        QCOMPARE(json(form.lastEdit()), R"({"weight":null,"sex":"female"})");
        form.model.editNumber(Weight, QStringLiteral("71,5"));
        QCOMPARE(json(form.lastEdit()), R"({"weight":71.5,"sex":"female"})");
    }

    // The rule behind the rows: a text in the control stays as long as it still reads as the
    // stored value, and gives way to the value's own text otherwise. This protects a user's "7,"
    // or "12,50" from being rewritten in the middle of typing.
    void numberTextAfterRebuild_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed whole stays") << "7" << Value(7.0) << "7";
        QTest::newRow("typed comma stays") << "7," << Value(7.0) << "7,";
        QTest::newRow("typed decimal comma stays") << "12,50" << Value(12.5) << "12,50";
        QTest::newRow("integer value, same number") << "7" << Value(7) << "7";
        // A lone point reads as no number, which agrees with the stored null, so it stays and the
        // user can go on to type ".5".
        QTest::newRow("lone point with null stays") << "." << Value::null() << ".";
        QTest::newRow("cleared stays") << "" << Value::null() << "";
        QTest::newRow("reset empties") << "7" << Value() << "";
        // "7" reads as a number and the stored value is null, so the two disagree and the control
        // is emptied.
        QTest::newRow("reset to null empties") << "7" << Value::null() << "";
        // A value set from outside wins over the typed text and shows in its own form: the real
        // 7.0 as "7.0", while an integer 80 shows as "80".
        QTest::newRow("outside value shows") << "12" << Value(7.0) << "7.0";
        QTest::newRow("outside value into empty") << "" << Value(12.5) << "12.5";
        QTest::newRow("outside integer") << "" << Value(80) << "80";
    }
    void numberTextAfterRebuild()
    {
        QFETCH(QString, current);
        QFETCH(Value, value);
        QFETCH(QString, shown);
        // The empty second member means that no typing language is known, so the text is read in
        // the language passed last.
        QCOMPARE(calc_form::numberTextForValue(sampleFields().at(Weight), {current, {}}, value, QStringLiteral("en")),
                 shown);
        // The same rows once more through the model. An absent value is given as a map without the
        // key, which is not the same as a key holding null.
        Form form(value.isAbsent() ? ValuesMap() : vals({{"weight", value}}));
        QCOMPARE(form.model.numberTextForValue(Weight, current), shown);
    }

    // ---- selects

    void selectStoresTheOptionItself_data()
    {
        // The view passes the position of an option, and the model stores the option's own value
        // in its own kind. A stored 2 must stay an integer, and the option 0 must not be mistaken
        // for no choice.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text code") << int(Sex) << 1 << R"({"sex":"female"})";
        QTest::newRow("integer stays integer") << int(Grade) << 2 << R"({"grade":2})";
        QTest::newRow("integer zero") << int(Grade) << 0 << R"({"grade":0})";
    }
    void selectStoresTheOptionItself()
    {
        QFETCH(int, row);
        QFETCH(int, option);
        QFETCH(QString, stored);
        Form form;
        form.model.chooseOption(row, option);
        QCOMPARE(json(form.lastEdit()), stored);
        // The selected position is found again from the stored value, so this closes the circle
        // from index to value and back.
        QCOMPARE(form.role(row, CalcFormModel::SelectedIndexRole).toInt(), option);
    }

    // "grade" has the positions 0 to 2, so 3 and -1 lie just outside. Weight is no select, and row
    // 99 does not exist. Each call must be ignored without an edit, as an edit would hand the
    // owner a map with nothing new in it.
    void selectIgnoresOptionsOutOfRangeAndOtherRows()
    {
        Form form;
        form.model.chooseOption(Grade, 3);
        form.model.chooseOption(Grade, -1);
        form.model.chooseOption(Weight, 0);
        form.model.chooseOption(99, 0);
        QCOMPARE(form.edits.size(), 0);
    }

    // A chip differs from a select in that a second tap takes the choice back.
    void select3TapsChooseAndClear()
    {
        Form form(vals({{"weight", 70.0}}));
        form.model.tapChip(Mode, 1);
        QCOMPARE(json(form.lastEdit()), R"({"weight":70.0,"mode":2.5})");
        QCOMPARE(form.role(Mode, CalcFormModel::SelectedIndexRole).toInt(), 1);
        // The whole label map is stored, both languages included, so the choice does not depend on
        // the language the form had when it was tapped.
        form.model.tapChip(Mode, 0);
        QCOMPARE(json(form.lastEdit()), R"({"weight":70.0,"mode":{"tr":"Hızlı","en":"Fast"}})");
        // Tapping the chosen chip clears the field; the key stays.
        form.model.tapChip(Mode, 0);
        QCOMPARE(json(form.lastEdit()), R"({"weight":70.0,"mode":null})");
        QCOMPARE(form.role(Mode, CalcFormModel::SelectedIndexRole).toInt(), -1);
        // After the clearing, a new choice goes into the key that was kept.
        form.model.tapChip(Mode, 2);
        QCOMPARE(json(form.lastEdit()), R"({"weight":70.0,"mode":"slow"})");
    }

    void chosenOptionMatchesAcrossIntegerAndReal()
    {
        // A value shared from another calculator may hold 2.0 where the option is the integer 2.
        Form form(vals({{"grade", 2.0}, {"mode", 2.5}, {"sex", "other"}}));
        // The held 2.0 equals the integer option 2, so the choice is shown. Comparing by kind as
        // well would leave the control looking empty while the calculator has a value.
        QCOMPARE(form.role(Grade, CalcFormModel::SelectedIndexRole).toInt(), 2);
        QCOMPARE(form.role(Mode, CalcFormModel::SelectedIndexRole).toInt(), 1);
        // A text that is none of the options selects nothing; it is not mapped to the first
        // option.
        QCOMPARE(form.role(Sex, CalcFormModel::SelectedIndexRole).toInt(), -1);
        // Tapping the chip equal to the held 2.5 clears it.
        form.model.tapChip(Mode, 1);
        QVERIFY(form.lastEdit().value("mode").isNull());
    }

    // ---- checkboxes

    void checkboxStoringRule_data()
    {
        // Any change of one checkbox writes a key for each checkbox of the form, false where there
        // was none, so a calculator can tell a form that was touched from an empty one. Keys
        // already there keep their place.
        QTest::addColumn<ValuesMap>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("after");
        QTest::newRow("first change adds every key in field order")
            << ValuesMap() << int(Age65) << true << R"({"chf":false,"age75":false,"age65":true})";
        // chf is the box changed and age75 is missing, so both are appended in field order, behind
        // weight and age65. The true age65 is left alone, as unchecking chf concerns no group.
        QTest::newRow("added after the existing keys")
            << vals({{"weight", 70.0}, {"age65", true}}) << int(Chf) << false
            << R"({"weight":70.0,"age65":true,"chf":false,"age75":false})";
        // age75 and age65 exclude each other: checking the first sets the second to false. chf,
        // outside the group, stays true.
        QTest::newRow("checking clears the rest of its group")
            << vals({{"chf", true}, {"age75", false}, {"age65", true}}) << int(Age75) << true
            << R"({"chf":true,"age75":true,"age65":false})";
        QTest::newRow("unchecking leaves the group")
            << vals({{"chf", false}, {"age75", true}, {"age65", true}}) << int(Age75) << false
            << R"({"chf":false,"age75":false,"age65":true})";
        // The map comes with both age boxes true, which checking alone could not produce. A change
        // outside the group must not tidy this up.
        QTest::newRow("checking outside a group changes nothing else")
            << vals({{"age75", true}, {"age65", true}}) << int(Chf) << true
            << R"({"age75":true,"age65":true,"chf":true})";
        // Only the changed key is overwritten. The null under age75 stays although it is no
        // boolean, and the missing age65 is added as false.
        QTest::newRow("present keys keep odd values")
            << vals({{"chf", "true"}, {"age75", nullptr}}) << int(Chf) << false
            << R"({"chf":false,"age75":null,"age65":false})";
    }
    void checkboxStoringRule()
    {
        QFETCH(ValuesMap, before);
        QFETCH(int, row);
        QFETCH(bool, checked);
        QFETCH(QString, after);
        Form form(before);
        form.model.setChecked(row, checked);
        QCOMPARE(json(form.lastEdit()), after);
        // Holds because lastEdit on the line above has handed the map back; it shows that the
        // model keeps the map as it was sent, order included.
        QCOMPARE(json(form.model.valuesMap()), after);
    }

    // A checkbox shows as on only for the boolean true. The text "true" and the number 1 are not
    // converted, so a value from elsewhere cannot tick a box by accident.
    void checkboxIsOnOnlyForExactlyTrue_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << Value(true) << true;
        QTest::newRow("false") << Value(false) << false;
        QTest::newRow("text true") << Value("true") << false;
        QTest::newRow("one") << Value(1) << false;
        QTest::newRow("null") << Value::null() << false;
        QTest::newRow("absent") << Value() << false;
    }
    void checkboxIsOnOnlyForExactlyTrue()
    {
        QFETCH(Value, value);
        QFETCH(bool, on);
        // Absent becomes an empty map, so the last row covers a form nobody has touched.
        Form form(value.isAbsent() ? ValuesMap() : vals({{"chf", value}}));
        QCOMPARE(form.role(Chf, CalcFormModel::CheckedRole).toBool(), on);
    }

    void realCalculatorAddsAllItsCheckboxes()
    {
        // CHA2DS2-VA: the two age items (age75, age6574) form one exclusive group.
        const Calculator *calculator = findDefinedCalculatorById(QStringLiteral("cha2ds2va"));
        // Stops here if the id is gone, before the pointer is used in the lines below.
        QVERIFY(calculator);
        CalcFormModel model;
        QSignalSpy edits(&model, &CalcFormModel::edited);
        model.setCalculatorId(QStringLiteral("cha2ds2va"));
        QCOMPARE(model.rowCount(), calculator->fields.size());
        // A field's position in the calculator is its row in the model, so the row is looked up by
        // id and the test survives a reordering of the fields.
        const int age75 = int(std::find_if(calculator->fields.begin(), calculator->fields.end(),
                                           [](const CalculatorField &f) { return f.id == u"age75"; })
                              - calculator->fields.begin());
        model.setChecked(age75, true);
        const ValuesMap values = valuesMapFromVariant(edits.last().at(0));
        QStringList checkboxIds;
        for (const CalculatorField &field : calculator->fields) {
            if (field.type == FieldType::checkbox)
                checkboxIds << field.id;
        }
        // Equality of the two lists says three things at once: each checkbox has a key, they stand
        // in field order, and fields of other kinds got none.
        QCOMPARE(values.keys(), checkboxIds);
        QCOMPARE(values.value("age75"), Value(true));
        // The other member of the age group was never touched; it is false because every missing
        // checkbox is written as false.
        QCOMPARE(values.value("age6574"), Value(false));
        QCOMPARE(model.calculatorId(), QStringLiteral("cha2ds2va"));
    }

    // ---- dates

    void pickedDateIsStoredIso()
    {
        Form form(vals({{"weight", 70.0}}));
        // Month and day are given as the user counts them, from one, and are padded to two digits
        // in the stored text: 3 and 7 give 2024-03-07.
        form.model.pickDate(Lmp, 2024, 3, 7);
        QCOMPARE(json(form.lastEdit()), R"({"weight":70.0,"lmp":"2024-03-07"})");
        // Shown in the language's usual form; stored ISO whatever the language.
        QCOMPARE(form.role(Lmp, CalcFormModel::ValueTextRole).toString(), QStringLiteral("07 Mar 2024"));
        // Changing the language rewrites what is shown and leaves the stored value alone, as the
        // last check confirms.
        form.model.setLang(QStringLiteral("de"));
        QCOMPARE(form.role(Lmp, CalcFormModel::ValueTextRole).toString(), QStringLiteral("07.03.2024"));
        QCOMPARE(form.model.values().value<ValuesMap>().value("lmp"), Value("2024-03-07"));
    }

    void typedDates_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // JSON of the stored value
        QTest::addColumn<bool>("accepted");
        // The limits of the date fields move with the current day, so the rows about tomorrow are
        // worked out when the test runs instead of being written down.
        const QDate today = QDate::currentDate();
        const QString tomorrow = today.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
        const QString tomorrowIso = today.addDays(1).toString(Qt::ISODate);
        // Each language accepts its usual form; German also takes day and month without a leading
        // zero, and English takes the ISO form besides the named month. All of them end in the
        // same stored text.
        QTest::newRow("tr dotted") << "tr" << int(Lmp) << "07.03.2024" << R"("2024-03-07")" << true;
        QTest::newRow("de dotted, short") << "de" << int(Lmp) << "7.3.2024" << R"("2024-03-07")" << true;
        QTest::newRow("en named") << "en" << int(Lmp) << "07 Mar 2024" << R"("2024-03-07")" << true;
        QTest::newRow("en ISO") << "en" << int(Lmp) << "2024-03-07" << R"("2024-03-07")" << true;
        // An empty text is accepted though it stores null: nothing entered is not a mistake.
        QTest::newRow("empty") << "tr" << int(Lmp) << "" << "null" << true;
        // A year of two digits is not completed to 2020. The user may still be typing, so the text
        // counts as not accepted and stores null until the year is whole.
        QTest::newRow("incomplete while typing") << "tr" << int(Lmp) << "07.03.20" << "null" << false;
        QTest::newRow("no such day") << "tr" << int(Lmp) << "31.02.2024" << "null" << false;
        QTest::newRow("before 1900") << "de" << int(Lmp) << "31.12.1899" << "null" << false;
        // The same text for tomorrow is refused for the last period, which cannot lie ahead, and
        // accepted for the due date in the next row.
        QTest::newRow("last period tomorrow") << "tr" << int(Lmp) << tomorrow << "null" << false;
        QTest::newRow("due date tomorrow") << "tr" << int(UsgEdd) << tomorrow
                                           << QStringLiteral("\"%1\"").arg(tomorrowIso) << true;
    }
    void typedDates()
    {
        QFETCH(QString, lang);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(bool, accepted);
        Form form;
        form.model.setLang(lang);
        form.model.editDate(row, text);
        const QString fieldId = sampleFields().at(row).id;
        // A refused text still produces an edit, with null under the key. Had the model stayed
        // silent, the owner would go on holding an earlier date that the control no longer shows.
        QCOMPARE(QString::fromStdString(form.lastEdit().value(fieldId).toJson().dump()), stored);
        QCOMPARE(form.model.dateTextAccepted(row, text), accepted);
    }

    // The date counterpart of numberTextAfterRebuild. With a stored date the typed text stays if
    // it names the same day. With null stored an unfinished text stays, and with no key at all the
    // control is emptied.
    void dateTextAfterRebuild_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("stored"); // "" for no value
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed text that names the value stays") << "7.3.2024" << "2024-03-07" << "7.3.2024";
        QTest::newRow("ISO typed stays") << "2024-03-07" << "2024-03-07" << "2024-03-07";
        // The typed 7 March no longer matches the stored 1 April, so the control shows the new
        // date in the Turkish form with two-digit day and month.
        QTest::newRow("another date from outside") << "7.3.2024" << "2024-04-01" << "01.04.2024";
        QTest::newRow("half-typed text stays while null is stored") << "07.03" << "" << "07.03";
        QTest::newRow("a date cut short while typing stays") << "07.03.202" << "" << "07.03.202";
        // The same lack of a value as in the two rows above, but the key is missing, which means a
        // reset and not typing in progress.
        QTest::newRow("reset empties") << "07.03.2024" << "" << "";
    }
    void dateTextAfterRebuild()
    {
        QFETCH(QString, current);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        ValuesMap values;
        if (!stored.isEmpty())
            values.insert(QStringLiteral("lmp"), Value(stored));
        Form form(values);
        form.model.setLang(QStringLiteral("tr"));
        // A text being typed has stored null; a reset leaves no key at all.
        if (stored.isEmpty() && !current.endsWith(QLatin1String("2024")))
            form.model.setValuesMap(vals({{"lmp", nullptr}}));
        // The condition above sorts the rows: "07.03" and "07.03.202" do not end in 2024 and get
        // the null that typing would have stored, while the full "07.03.2024" is left without a
        // key and must be emptied.
        QCOMPARE(form.model.dateTextForValue(Lmp, current), shown);
    }

    // The rows sit on both sides of each limit. The first day allowed is 1 January 1900, the last
    // is today for the last period and 300 days from today for the due date, both ends included.
    void dateRange_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("accepted");
        const QDate today = QDate::currentDate();
        QTest::newRow("first day") << int(Lmp) << QDate(1900, 1, 1) << true;
        QTest::newRow("before the first day") << int(Lmp) << QDate(1899, 12, 31) << false;
        QTest::newRow("today") << int(Lmp) << today << true;
        QTest::newRow("LMP tomorrow") << int(Lmp) << today.addDays(1) << false;
        QTest::newRow("due date ahead") << int(UsgEdd) << today.addDays(300) << true;
        QTest::newRow("due date too far") << int(UsgEdd) << today.addDays(301) << false;
        // An invalid QDate has no parts to pass on. It is a mark for the test to pick 29 February
        // 2023 instead, a day that does not exist.
        QTest::newRow("invalid day") << int(Lmp) << QDate() << false;
    }
    void dateRange()
    {
        QFETCH(int, row);
        QFETCH(QDate, date);
        QFETCH(bool, accepted);
        Form form;
        if (date.isValid())
            form.model.pickDate(row, date.year(), date.month(), date.day());
        else
            form.model.pickDate(row, 2023, 2, 29);
        // A refused pick sends no edit at all, unlike a refused typed text, which stores null. A
        // picker has no half-finished state to record.
        QCOMPARE(form.edits.size(), accepted ? 1 : 0);
        // The limits cross to the view as whole numbers of the form yyyymmdd, so that 1 January
        // 1900 is 19000101. Numbers in this form compare in the order of the calendar.
        const int last = form.role(row, CalcFormModel::DateLastRole).toInt();
        QCOMPARE(form.role(row, CalcFormModel::DateFirstRole).toInt(), 19000101);
        // Ties the limits the view is told to the limits the model enforces, so a picker built on
        // these roles offers exactly the days that are accepted.
        if (date.isValid())
            QCOMPARE(dateKey(date) <= last && dateKey(date) >= 19000101, accepted);
    }

    // ---- display state follows the owner's map

    void resetClearsEveryControl()
    {
        Form form(vals({{"weight", 80.0}, {"sex", "male"}, {"grade", 1}, {"mode", "slow"}, {"chf", true},
                        {"age75", true}, {"age65", false}, {"lmp", "2024-03-07"}}));
        QSignalSpy changed(&form.model, &QAbstractItemModel::dataChanged);
        form.model.setValuesMap({});
        // The form has nine rows and only usg_edd was empty. The unchecked age65 counts too: false
        // and absent look alike in the control but are different values.
        QCOMPARE(changed.size(), 8); // every row that held something, false included
        for (int row = 0; row < form.model.rowCount(); ++row) {
            QCOMPARE(form.role(row, CalcFormModel::ValueTextRole).toString(), QString());
            QCOMPARE(form.role(row, CalcFormModel::SelectedIndexRole).toInt(), -1);
            QCOMPARE(form.role(row, CalcFormModel::CheckedRole).toBool(), false);
        }
        // The rows are empty now, but a number control may still hold its old text. With no stored
        // value "80" has to give way to an empty text.
        QCOMPARE(form.model.numberTextForValue(Weight, QStringLiteral("80")), QString());
    }

    void onlyChangedRowsAreAnnounced()
    {
        Form form(vals({{"weight", 80.0}, {"chf", false}}));
        // The spy starts after the form is filled, so it counts only what the second map changes.
        QSignalSpy changed(&form.model, &QAbstractItemModel::dataChanged);
        // 80 -> 80.0 is the same number but another kind: announced; chf unchanged.
        form.model.setValuesMap(vals({{"weight", 80}, {"chf", false}, {"sex", "male"}}));
        // weight and sex are announced, chf is not. Announcing every row would make each control
        // refresh while the user types in one of them.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), int(Weight));
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), int(Sex));
        // The change of kind matters for display: the integer shows as "80", where the real would
        // show as "80.0".
        QCOMPARE(form.role(Weight, CalcFormModel::ValueTextRole).toString(), QStringLiteral("80"));
    }

    // The map also travels as a plain QVariant property, next to the typed setValuesMap used by
    // the other tests.
    void valuesCrossAsVariant()
    {
        Form form;
        form.model.setValues(QVariant::fromValue(vals({{"weight", 12.5}})));
        QCOMPARE(json(form.model.valuesMap()), R"({"weight":12.5})");
        QCOMPARE(form.model.valuesJson(form.model.values()), R"({"weight":12.5})");
        // Anything that is not a values map reads as the empty map.
        form.model.setValues(QVariant());
        // The form held a weight before this, so an empty map shows that an invalid variant clears
        // the values and is not ignored.
        QVERIFY(form.model.valuesMap().isEmpty());
        form.model.setValues(QVariant(QStringLiteral("weight")));
        QVERIFY(form.model.valuesMap().isEmpty());
    }

    // ---- control texts

    void optionLabels_data()
    {
        // A label map is searched in a fixed order: the asked language, then Turkish, then
        // English. If none of them is there the map itself is written out, which keeps the option
        // visible.
        QTest::addColumn<Value>("option");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        const Value trEn = LabelMap{{"tr", "Hızlı"}, {"en", "Fast"}};
        const Value enOnly = LabelMap{{"en", "Fast"}, {"fr", "Rapide"}};
        const Value frOnly = LabelMap{{"fr", "Rapide"}};
        QTest::newRow("map, own language") << trEn << "en" << "Fast";
        QTest::newRow("map without de shows tr") << trEn << "de" << "Hızlı";
        QTest::newRow("map without de or tr shows en") << enOnly << "de" << "Fast";
        QTest::newRow("map with neither") << frOnly << "de" << "{fr: Rapide}";
        QTest::newRow("male en") << Value("male") << "en" << "Male";
        QTest::newRow("female de") << Value("female") << "de" << "Weiblich";
        QTest::newRow("yes tr") << Value("yes") << "tr" << "Evet";
        // A language without a translation of its own gets the Turkish word here too, in line with
        // the order used for label maps.
        QTest::newRow("no other language") << Value("no") << "fr" << "Hayır";
        QTest::newRow("untranslated falls back to the value") << Value(2.5) << "en" << "2.5";
    }
    void optionLabels()
    {
        QFETCH(Value, option);
        QFETCH(QString, lang);
        QFETCH(QString, label);
        // The same field is passed for each row, so the label depends on the option and the
        // language alone, even for values such as "male" that "mode" does not offer.
        QCOMPARE(optionLabel(QStringLiteral("sample"), sampleFields().at(Mode), option, lang), label);
    }

    // The view gets each option as a map of its index and its translated label, never having to
    // know the stored value. The index is what chooseOption expects back.
    void translatedOptionLabelsCrossByIndex()
    {
        CalcFormModel model;
        model.setCalculatorId(QStringLiteral("apgar"));
        model.setLang(QStringLiteral("en"));
        QVERIFY(model.rowCount() > 0);
        const QVariantList options = model.data(model.index(0), CalcFormModel::OptionsRole).toList();
        QCOMPARE(options.size(), 3);
        QCOMPARE(options.at(2).toMap().value("index").toInt(), 2);
        QCOMPARE(options.at(2).toMap().value("label").toString(), QStringLiteral("2 - Completely pink"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setLang(QStringLiteral("tr"));
        // A change of language is announced in one signal, not one per row.
        QCOMPARE(changed.size(), 1);
        QVERIFY(model.data(model.index(0), CalcFormModel::OptionsRole).toList().at(2).toMap().value("label")
                != QStringLiteral("2 - Completely pink"));
    }

    void fieldLabelsHaveNoMarkup()
    {
        // "Altered mentation ([GCS](calc:gcs) <15)" shows its link label only.
        CalcFormModel model;
        model.setCalculatorId(QStringLiteral("qsofa"));
        model.setLang(QStringLiteral("en"));
        QCOMPARE(model.rowCount(), 3);
        // Row 1 is the field whose label contains a link. The brackets and the link target are
        // gone, while the "<15" of the text stays, so the label is not simply stripped of
        // everything that looks like markup.
        QCOMPARE(model.data(model.index(1), CalcFormModel::LabelRole).toString(),
                 QStringLiteral("Altered mentation (GCS <15)"));
    }

    // The arguments after the required flag are the minimum, the maximum and, where given, the
    // step. Whole bounds lose their decimals, so 250.0 shows as "250", and fractions keep as many
    // digits as they need.
    void numberHints_data()
    {
        QTest::addColumn<CalculatorField>("field");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("hint");
        QTest::newRow("whole and half") << numberField("x", true, 0.5, 250, 0.1) << "en" << "0.5 – 250";
        QTest::newRow("whole") << numberField("x", true, 1, 300, 1) << "en" << "1 – 300";
        // Each bound in its shortest form, never cut to one decimal (0.01 is no "0.0").
        QTest::newRow("two decimals") << numberField("x", true, 0.25, 10.04) << "de" << "0.25 – 10.04";
        // Two digits after the point cannot be taken for a thousands group, so Turkish keeps the
        // point here.
        QTest::newRow("vasoactive dose") << numberField("dose", true, 0.01, 100, 0.01) << "tr" << "0.01 – 100";
        // A point before three digits reads as a thousands group in German and Turkish.
        const CalculatorField concentration = numberField("concentration", true, 0.001, 1000, 0.001);
        QTest::newRow("vasoactive concentration en") << concentration << "en" << "0.001 – 1000";
        QTest::newRow("vasoactive concentration de") << concentration << "de" << "0,001 – 1000";
        QTest::newRow("vasoactive concentration tr") << concentration << "tr" << "0,001 – 1000";
        QTest::newRow("negative") << numberField("x", true, -5, 5) << "en" << "-5 – 5";
        QTest::newRow("negative fraction") << numberField("x", true, -0.5, 0.75) << "en" << "-0.5 – 0.75";
        // A hint needs both bounds. A one-sided limit gives none, although the error text does
        // state it.
        QTest::newRow("min only") << numberField("x", true, 1) << "en" << "";
        QTest::newRow("no range") << numberField("x", false) << "en" << "";
    }
    void numberHints()
    {
        QFETCH(CalculatorField, field);
        QFETCH(QString, lang);
        QTEST(numberHint(field, lang), "hint");
    }

    // Every number field of every calculator: its hint names its bounds exactly (each reads back
    // as the bound, a whole bound without decimals), and its error states the same range.
    void everyHintNamesItsBounds()
    {
        // Counts the fields checked, so that the test cannot pass by skipping all of them; the
        // last line asks for more than a hundred.
        int hints = 0;
        for (const Calculator &calculator : allCalculators()) {
            for (const CalculatorField &field : calculator.fields) {
                if (field.type != FieldType::number || !field.min || !field.max)
                    continue;
                const QString where = calculator.id + u'.' + field.id;
                const QString hint = numberHint(field, QStringLiteral("en"));
                // The separator is an en dash between spaces. A bound with a minus sign therefore
                // stays in one piece.
                const QStringList bounds = hint.split(QStringLiteral(" – "));
                QCOMPARE(bounds.size(), 2);
                const double expected[] = {*field.min, *field.max};
                for (int i = 0; i < 2; ++i) {
                    // An exact comparison of doubles is meant here: a bound cut or rounded for
                    // display, such as 0.01 shown as "0.0", would read back as another number.
                    QVERIFY2(parseDecimal(bounds[i]) == expected[i], qPrintable(where + u' ' + hint));
                    // A point appears exactly when the bound has a fraction: 250 must not show as
                    // "250.0", nor 0.5 lose its decimals.
                    QVERIFY2(bounds[i].contains(u'.') == (expected[i] != std::trunc(expected[i])),
                             qPrintable(where + u' ' + hint));
                }
                QCOMPARE(numberRangeText(field, QStringLiteral("en")), hint);
                // In German and Turkish no bound reads as a thousands group.
                for (const QString &lang : {QStringLiteral("de"), QStringLiteral("tr")}) {
                    // Matches a digit, a point and exactly three digits. "0.001" is caught, while
                    // "0.01" and "0.0001" are not, because the lookahead refuses a fourth digit.
                    static const QRegularExpression thousands(QStringLiteral("\\d\\.\\d{3}(?!\\d)"));
                    QVERIFY2(!numberErrorText(field, lang).contains(thousands), qPrintable(where + u' ' + lang));
                }
                // The refusal has to name the same range as the hint, or the user would be turned
                // away by limits the field did not show.
                QVERIFY2(numberErrorText(field, QStringLiteral("en")).endsWith(hint), qPrintable(where));
                ++hints;
            }
        }
        QVERIFY(hints > 100);
    }

    // ---- entry limits

    void numberLimits_data()
    {
        // These rows ask whether a text may stand in the field without an error, which is stricter
        // than being readable: 600 reads as a number and is still refused for a weight up to 500.
        // Both limits belong to the range.
        QTest::addColumn<CalculatorField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const CalculatorField weight = numberField("weight", true, 1, 500, 0.1);
        const CalculatorField creatinine = numberField("creatinine", true, 0.1, 30, 0.01);
        QTest::newRow("empty") << weight << "" << true;
        QTest::newRow("at the minimum") << weight << "1" << true;
        QTest::newRow("at the maximum") << weight << "500" << true;
        QTest::newRow("within, comma") << creatinine << "1,36" << true;
        QTest::newRow("600 kg") << weight << "600" << false;
        QTest::newRow("just above the maximum") << weight << "500.1" << false;
        QTest::newRow("below the minimum") << weight << "0.9" << false;
        QTest::newRow("twenty digits") << weight << "99999999999999999999" << false;
        // Four hundred nines exceed what a double can hold. The text must be refused as well, not
        // slip past the comparison with the maximum.
        QTest::newRow("too large for a double") << weight << QString(400, QLatin1Char('9')) << false;
        QTest::newRow("below, comma") << creatinine << "0,09" << false;
        QTest::newRow("two points") << creatinine << "1.7.5" << false;
        // A lone point stores null just as an empty text does, but it is not accepted: something
        // was typed and it is no number.
        QTest::newRow("lone point") << creatinine << "." << false;
        QTest::newRow("no limits, a number") << numberField("x", false) << "123456" << true;
        // Even without limits a text has to be a number.
        QTest::newRow("no limits, no number") << numberField("x", false) << "1.2.3" << false;
        QTest::newRow("minimum only") << numberField("x", true, 0) << "0" << true;
        QTest::newRow("maximum only") << numberField("x", true, std::nullopt, 10) << "10.5" << false;
        // In English this is 1200 and too large. Read as the decimal 1.2 it would lie between 1
        // and 500 and be taken for a weight the user did not mean.
        QTest::newRow("thousands-grouped within the limits") << weight << "1,200" << false;
    }
    void numberLimits()
    {
        QFETCH(CalculatorField, field);
        QFETCH(QString, text);
        QTEST(numberTextAccepted(field, {text, {}}, QStringLiteral("en")), "accepted");
    }

    // The calculator receives what the form holds, except numbers outside their field's limits,
    // which arrive as not entered (null); the form's own map keeps what was typed.
    void numbersOutsideTheLimitsReachTheCalculatorAsNotEntered()
    {
        const QList<CalculatorField> fields = {numberField("weight", true, 1, 500), numberField("height", true, 50, 250),
                                               checkbox("chf", 1), selectField("grade", true, {0, 1, 2})};
        // Only weight breaks its limit. "elsewhere" belongs to none of the fields and has to pass
        // through unchanged, however large, since there is no limit to hold it against.
        const ValuesMap typed =
            vals({{"weight", 600.0}, {"height", 175.0}, {"chf", true}, {"grade", 2}, {"elsewhere", 9999.0}});
        QCOMPARE(json(enteredValues(fields, typed)),
                 json(vals({{"weight", nullptr}, {"height", 175.0}, {"chf", true}, {"grade", 2}, {"elsewhere", 9999.0}})));
        // enteredValues works on a copy. Were the form's own map changed, the typed 600 would
        // vanish from the control before the user could correct it.
        QCOMPARE(json(typed), json(vals({{"weight", 600.0}, {"height", 175.0}, {"chf", true}, {"grade", 2},
                                         {"elsewhere", 9999.0}})));
        // The limits belong to the range; null and absent stay as they are.
        QCOMPARE(json(enteredValues(fields, vals({{"weight", 500}, {"height", nullptr}}))),
                 json(vals({{"weight", 500}, {"height", nullptr}})));
        // Just below the minimum of 50 there is no rounding up to the limit: 49.99 becomes null
        // like any other refused number.
        QCOMPARE(json(enteredValues(fields, vals({{"height", 49.99}}))), json(vals({{"height", nullptr}})));
        QCOMPARE(json(enteredValues(fields, vals({{"weight", 1e20}}))), json(vals({{"weight", nullptr}})));
    }

    // HbA1c's one value field: 3 - 20 % while the direction converts an HbA1c, 1 - 1000 mg/dL for
    // a mean glucose. The hint, the range under a refused number, the check and what reaches the
    // calculator all follow the direction, also at its limits.
    void hba1cLimitsFollowTheDirection_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QStringList>("refused");
        // 154 is a usual glucose value and far above the 20 % allowed here; 1 lies below the
        // minimum of 3. Both are taken in the other direction, which shows that the limits are not
        // shared.
        QTest::newRow("HbA1c in %") << "hba1c_to_glucose" << "3 – 20" << QStringList{"3", "7", "20"}
                                    << QStringList{"2.9", "20.1", "154", "1"};
        QTest::newRow("glucose in mg/dL") << "glucose_to_hba1c" << "1 – 1000" << QStringList{"1", "154", "1000"}
                                          << QStringList{"0.9", "1000.1"};
        // While no direction is chosen the wider glucose range applies, so 154 can be typed before
        // the direction is set.
        QTest::newRow("no direction yet") << "" << "1 – 1000" << QStringList{"154"} << QStringList{"1000.1"};
    }
    void hba1cLimitsFollowTheDirection()
    {
        QFETCH(QString, mode);
        QFETCH(QString, hint);
        QFETCH(QStringList, accepted);
        QFETCH(QStringList, refused);
        CalcFormModel model;
        model.setLang(QStringLiteral("en"));
        model.setCalculatorId(QStringLiteral("hba1c"));
        // The value field is expected right after the direction. The check of the id below fails
        // clearly if the fields are ever reordered.
        const int valueRow = 1;
        const QModelIndex value = model.index(valueRow);
        QCOMPARE(model.data(value, CalcFormModel::FieldIdRole).toString(), QStringLiteral("value"));
        const ValuesMap chosen = mode.isEmpty() ? ValuesMap() : vals({{"mode", mode}});
        model.setValuesMap(chosen);
        QCOMPARE(model.data(value, CalcFormModel::HintRole).toString(), hint);
        const QString range = QStringLiteral("Allowed range: ") + hint;
        QCOMPARE(model.data(value, CalcFormModel::RangeErrorRole).toString(), range);
        const Calculator &calculator = clinova::test::calculatorById(QStringLiteral("hba1c"));
        for (const QString &text : accepted) {
            QVERIFY2(model.numberTextAccepted(valueRow, text), qPrintable(text));
            QCOMPARE(model.numberTextError(valueRow, text), QString());
            // The map is built as the owner would hold it after typing. An accepted number has to
            // come out of enteredValues unchanged, with the same key order.
            const ValuesMap typed = chosen.with(QStringLiteral("value"), text.toDouble());
            QCOMPARE(json(enteredValues(calculator.fields, typed)), json(typed));
        }
        for (const QString &text : refused) {
            QVERIFY2(!model.numberTextAccepted(valueRow, text), qPrintable(text));
            // The message under the field, the null that the calculator receives and the entry in
            // the list of refused fields all have to agree on the same range, so each is checked
            // for the same text.
            QCOMPARE(model.numberTextError(valueRow, text), range);
            const ValuesMap typed = chosen.with(QStringLiteral("value"), text.toDouble());
            QVERIFY(enteredValues(calculator.fields, typed).value(QStringLiteral("value")).isNull());
            const QList<RefusedField> named = refusedNumberFields(calculator.id, calculator.fields, typed, nullptr,
                                                                  QStringLiteral("en"));
            // Only the value field is reported; the chosen or missing direction is not a refused
            // number.
            QCOMPARE(named.size(), 1);
            QCOMPARE(named.first().error, range);
        }
    }

    // The card's headline names one refused field in the singular and several in the plural.
    void refusedFieldsHeadline_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("one, tr") << "tr" << 1 << "Şu alanı kontrol edin: Kilo";
        QTest::newRow("two, tr") << "tr" << 2 << "Şu alanları kontrol edin: Kilo, Boy";
        QTest::newRow("one, en") << "en" << 1 << "Check the entry: Kilo";
        QTest::newRow("two, en") << "en" << 2 << "Check the entries: Kilo, Boy";
        QTest::newRow("one, de") << "de" << 1 << "Eingabe prüfen: Kilo";
        QTest::newRow("two, de") << "de" << 2 << "Eingaben prüfen: Kilo, Boy";
    }
    // The field labels are passed in ready made and not translated, which is why "Kilo" and "Boy"
    // stay the same in all three languages.
    void refusedFieldsHeadline()
    {
        QFETCH(QString, lang);
        QFETCH(int, count);
        const QList<RefusedField> both = {{"Kilo", "1 – 500"}, {"Boy", "50 – 250"}};
        const CalculatorResult result = refusedFieldsResult(both.first(count), lang);
        QTEST(result.label, "label");
        // The headline joins the names with commas, while the interpretation gives each field its
        // own line with its range.
        QCOMPARE(result.interpretation, count == 1 ? QStringLiteral("Kilo: 1 – 500")
                                                   : QStringLiteral("Kilo: 1 – 500\nBoy: 50 – 250"));
    }

    // Choosing the other direction announces the value row's new hint and range.
    void aNewDirectionAnnouncesTheValuesLimits()
    {
        CalcFormModel model;
        model.setLang(QStringLiteral("en"));
        model.setCalculatorId(QStringLiteral("hba1c"));
        model.setValuesMap(vals({{"mode", "glucose_to_hba1c"}, {"value", 154.0}}));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The value stays at 154, so the row's own entry gives no reason for a signal. It has to
        // be announced because its limits depend on another field, or the view would go on showing
        // the glucose range.
        model.setValuesMap(vals({{"mode", "hba1c_to_glucose"}, {"value", 154.0}}));
        bool hintAnnounced = false;
        for (const QList<QVariant> &signal : changed) {
            // The third argument of dataChanged lists the roles concerned. The hint and the range
            // error must both be named in a signal for row 1, as a control bound to only one of
            // them would otherwise show old limits.
            const auto roles = signal.at(2).value<QList<int>>();
            hintAnnounced |= signal.at(0).toModelIndex().row() == 1 && roles.contains(CalcFormModel::HintRole)
                             && roles.contains(CalcFormModel::RangeErrorRole);
        }
        QVERIFY(hintAnnounced);
        QCOMPARE(model.data(model.index(1), CalcFormModel::HintRole).toString(), QStringLiteral("3 – 20"));
    }

    // The texts come from the field alone, without a typed entry. A one-sided limit is written
    // with ≥ or ≤, and a field without limits can only ask for a number.
    void numberErrorTexts_data()
    {
        QTest::addColumn<CalculatorField>("field");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << numberField("w", true, 1, 500, 0.1) << "en" << "Allowed range: 1 – 500";
        // Bounds in full, as in the hint: 0.01 is no 0.0.
        QTest::newRow("de, two decimals") << numberField("c", true, 0.01, 30) << "de" << "Zulässiger Bereich: 0.01 – 30";
        QTest::newRow("tr") << numberField("c", true, 0.1, 30) << "tr" << "İzin verilen aralık: 0.1 – 30";
        QTest::newRow("three decimals") << numberField("c", true, 0.001, 1000) << "en" << "Allowed range: 0.001 – 1000";
        QTest::newRow("minimum only") << numberField("x", true, 0) << "en" << "Allowed range: ≥ 0";
        QTest::newRow("fractional minimum only") << numberField("x", true, 0.05) << "en" << "Allowed range: ≥ 0.05";
        QTest::newRow("maximum only") << numberField("x", true, std::nullopt, 300) << "en" << "Allowed range: ≤ 300";
        QTest::newRow("no limits") << numberField("x", false) << "de" << "Bitte eine Zahl eingeben";
    }
    void numberErrorTexts()
    {
        QFETCH(CalculatorField, field);
        QFETCH(QString, lang);
        QTEST(numberErrorText(field, lang), "text");
    }

    // The error under a number text, in the form's language: a thousands-grouped text comes
    // before the range, quoted, with how to write its decimal where the range (1 - 300) refuses
    // the thousands; a text that is no number asks for a number.
    void numberTextErrors_data()
    {
        // All rows are for the sample weight, with the limits 1 to 300. The error depends on what
        // stopped the text: grouped thousands, a number out of range or no number at all.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("error");
        QTest::newRow("1,200 in English") << "1,200" << "en"
            << "“1,200” reads as 1200 with a thousands separator, outside this field's range; for a decimal, write 1.2";
        QTest::newRow("1.260 in German") << "1.260" << "de"
            << "„1.260“ wird mit Tausendertrennzeichen als 1260 gelesen und liegt außerhalb des zulässigen Bereichs; "
               "für eine Dezimalzahl 1,26 eingeben";
        QTest::newRow("1.260 in Turkish") << "1.260" << "tr"
            << "“1.260” binlik ayırıcıyla 1260 olarak okunur ve bu alanın aralığı dışında kalır; ondalık sayı için 1,26 yazın";
        // In Turkish the comma is the decimal mark, so the text is 1.26, lies within the range and
        // gives no error. The row above shows the same digits with a point, read as 1260.
        QTest::newRow("1,260 in Turkish is 1.26") << "1,260" << "tr" << "";
        QTest::newRow("1.260 in English is 1.26") << "1.260" << "en" << "";
        // With the comma as group mark and the point as decimal mark the reading is already
        // complete, so the message leaves out the advice on how to write a decimal.
        QTest::newRow("both marks: no decimal to offer") << "1,000.5" << "en"
            << "“1,000.5” reads as 1000.5 with a thousands separator, outside this field's range";
        QTest::newRow("out of range") << "600" << "en" << "Allowed range: 1 – 300";
        // A text that is no number is told so, not given a range that would hold it.
        QTest::newRow("no number") << "1.2.3" << "en" << "Enter a number";
        QTest::newRow("a unit, German") << "5 kg" << "de" << "Bitte eine Zahl eingeben";
        QTest::newRow("a space, Turkish") << "1 5" << "tr" << "Bir sayı girin";
        // A leading minus makes a valid number that is merely too small, so the range is the
        // helpful answer here.
        QTest::newRow("a sign is a number") << "-70" << "en" << "Allowed range: 1 – 300";
        QTest::newRow("empty") << "" << "de" << "";
    }
    void numberTextErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        Form form;
        form.model.setLang(lang);
        QTEST(form.model.numberTextError(Weight, text), "error");
        // The two answers must not drift apart: a text is accepted exactly when it has no error to
        // show.
        QCOMPARE(form.model.numberTextAccepted(Weight, text), form.model.numberTextError(Weight, text).isEmpty());
    }

    // A change of language reads the shown texts in the new language: a stored number shows in the
    // language's form (1.125 as "1,125" in German, where "1.125" would be 1125, so a typed "1.125"
    // becomes "1,125" and keeps its value), and a text refused as thousands-grouped in English
    // stays refused in Turkish, where the comma is the decimal mark, until it is typed there.
    void languageChangeReadsTheTextsAgain()
    {
        Form form(vals({{"weight", 1.125}}));
        QCOMPARE(form.role(Weight, CalcFormModel::ValueTextRole).toString(), QStringLiteral("1.125"));
        form.model.setLang(QStringLiteral("de"));
        QCOMPARE(form.role(Weight, CalcFormModel::ValueTextRole).toString(), QStringLiteral("1,125"));
        // In German "1.125" reads as 1125, which is not the stored 1.125, so the control takes the
        // value's German form.
        QCOMPARE(form.model.numberTextForValue(Weight, QStringLiteral("1.125")), QStringLiteral("1,125"));
        // This text reads as the stored number in German, so the user's own spelling with the
        // extra zero stays.
        QCOMPARE(form.model.numberTextForValue(Weight, QStringLiteral("1,1250")), QStringLiteral("1,1250"));
        form.model.rereadNumber(Weight, QStringLiteral("1,125"));
        QCOMPARE(form.edits.size(), 0); // it reads as the stored value

        form.model.setLang(QStringLiteral("en"));
        // In English three digits after the comma make this 1500, beyond the limit of 300, so null
        // is stored.
        form.model.editNumber(Weight, QStringLiteral("1,500"));
        QCOMPARE(json(form.lastEdit()), R"({"weight":null})");
        form.model.setLang(QStringLiteral("tr"));
        form.model.rereadNumber(Weight, QStringLiteral("1,500"));
        // Still the one edit from English. Turkish alone would read "1,500" as 1.5, but a mere
        // change of language must not turn a refused entry into a value.
        QCOMPARE(form.edits.size(), 1);
        QCOMPARE(form.model.numberTextForValue(Weight, QStringLiteral("1,500")), QStringLiteral("1,500"));
        QCOMPARE(form.model.numberTextError(Weight, QStringLiteral("1,500")),
                 QStringLiteral("“1,500” binlik ayırıcıyla 1500 olarak okunur ve bu alanın aralığı dışında kalır; "
                                "ondalık sayı için 1,5 yazın"));
        // Typing the same text again makes Turkish its typing language, and now it counts as 1.5.
        form.model.editNumber(Weight, QStringLiteral("1,500"));
        QCOMPARE(json(form.lastEdit()), R"({"weight":1.5})");
        QCOMPARE(form.model.numberTextError(Weight, QStringLiteral("1,500")), QString());
        form.model.rereadNumber(Weight, QString()); // an empty text reads alike everywhere
        // Two edits in all, both from typing: none of the three calls of rereadNumber added one.
        QCOMPARE(form.edits.size(), 2);
    }

    // On a real calculator's weight (0.5 - 250 kg), "1.500" typed in Turkish is refused with a
    // message that quotes it and says how to write 1.5, never "write 1500", which the field refuses
    // in turn; after a switch to English the field, still holding "1.500", says the same in English
    // with the English decimal; typed as told, it is taken.
    void thousandsMessageOnARealFormAcrossALanguageSwitch()
    {
        CalcFormModel model;
        QSignalSpy edits(&model, &CalcFormModel::edited);
        model.setLang(QStringLiteral("tr"));
        model.setCalculatorId(QStringLiteral("nac_regimen"));
        // Weight is expected to be the first field; the check of its id below guards this.
        const int weight = 0;
        QCOMPARE(model.data(model.index(weight), CalcFormModel::FieldIdRole).toString(), QStringLiteral("weight"));
        const QString typed = QStringLiteral("1.500");
        model.editNumber(weight, typed);
        // This test uses a bare model, so it plays the owner itself and hands the edited map back.
        model.setValuesMap(valuesMapFromVariant(edits.last().at(0)));
        QCOMPARE(json(model.valuesMap()), R"({"weight":null})");
        QCOMPARE(model.numberTextError(weight, typed),
                 QStringLiteral("“1.500” binlik ayırıcıyla 1500 olarak okunur ve bu alanın aralığı dışında kalır; "
                                "ondalık sayı için 1,5 yazın"));

        model.setLang(QStringLiteral("en"));
        // Typed in English, "1.500" would be 1.5 and fit the range. It stays refused because it
        // was typed in Turkish, and the unchanged text lets the user see what the message is
        // about.
        QCOMPARE(model.numberTextForValue(weight, typed), typed);
        model.rereadNumber(weight, typed);
        QCOMPARE(edits.size(), 1); // still refused
        QCOMPARE(model.numberTextError(weight, typed),
                 QStringLiteral("“1.500” reads as 1500 with a thousands separator, outside this field's range; "
                                "for a decimal, write 1.5"));

        // The advice given in English is followed to the letter, which shows that it leads out of
        // the error.
        model.editNumber(weight, QStringLiteral("1.5"));
        model.setValuesMap(valuesMapFromVariant(edits.last().at(0)));
        QCOMPARE(json(model.valuesMap()), R"({"weight":1.5})");
        QCOMPARE(model.numberTextError(weight, QStringLiteral("1.5")), QString());
    }

    // A number text read in another language than the one it was typed in: what the typing
    // language refused stays refused (its message in the language of the reading), stores nothing
    // and keeps its text; any other text reads in the new language. A text the app wrote has no
    // typing language.
    void numberTextsTypedInAnotherLanguage_data()
    {
        // The columns separate the language of typing from the language of reading. An empty
        // typing language marks a text written by the app, which is judged by the reading language
        // alone.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<Value>("stored");
        QTest::addColumn<QString>("error");
        const QString de1200 = QStringLiteral("„1,200“ wird mit Tausendertrennzeichen als 1200 gelesen und liegt außerhalb "
                                              "des zulässigen Bereichs; für eine Dezimalzahl 1,2 eingeben");
        const QString tr1200 = QStringLiteral("“1,200” binlik ayırıcıyla 1200 olarak okunur ve bu alanın aralığı dışında "
                                              "kalır; ondalık sayı için 1,2 yazın");
        const QString en1260 = QStringLiteral("“1.260” reads as 1260 with a thousands separator, outside this field's "
                                              "range; for a decimal, write 1.26");
        // German alone would take "1,200" as 1.2. The refusal from English carries over, and only
        // the wording of the message follows the new language.
        QTest::newRow("1,200 typed in English, in German") << "1,200" << "en" << "de" << Value::null() << de1200;
        QTest::newRow("1,200 typed in English, in Turkish") << "1,200" << "en" << "tr" << Value::null() << tr1200;
        QTest::newRow("1.260 typed in German, in English") << "1.260" << "de" << "en" << Value::null() << en1260;
        QTest::newRow("1.260 typed in Turkish, in English") << "1.260" << "tr" << "en" << Value::null() << en1260;
        QTest::newRow("1,200 typed in German, in German") << "1,200" << "de" << "de" << Value(1.2) << "";
        // The same text and the same reading language as in the rows around it, but no typing
        // language, so nothing was refused earlier and the comma is a decimal mark.
        QTest::newRow("1,200 written by the app, in German") << "1,200" << "" << "de" << Value(1.2) << "";
        // Two digits after the comma are a decimal in English as well, so both languages agree on
        // 1.36 and the change is harmless.
        QTest::newRow("1,36 typed in German, in English") << "1,36" << "de" << "en" << Value(1.36) << "";
        QTest::newRow("12,5 typed in English, in German") << "12,5" << "en" << "de" << Value(12.5) << "";
        // Read in English and refused in German: the form shows the stored 1.26 as "1,26" instead.
        QTest::newRow("1.260 typed in English, in German")
            << "1.260" << "en" << "de" << Value::null()
            << "„1.260“ wird mit Tausendertrennzeichen als 1260 gelesen und liegt außerhalb des zulässigen Bereichs; "
               "für eine Dezimalzahl 1,26 eingeben";
        // A number out of range is stored as typed, with an error, while a grouped one stores
        // null. Keeping 600 out of the calculation is the task of enteredValues.
        QTest::newRow("600 typed in English, in German") << "600" << "en" << "de" << Value(600.0)
                                                         << "Zulässiger Bereich: 1 – 300";
    }
    void numberTextsTypedInAnotherLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, typedIn);
        QFETCH(QString, lang);
        QFETCH(Value, stored);
        const TypedText typed{text, typedIn};
        const CalculatorField &weight = sampleFields().at(Weight);
        QVERIFY(numberTextValue(weight, typed, lang).identical(stored));
        QTEST(numberTextError(weight, typed, lang), "error");
        // Where nothing is stored the control must keep the refused text: emptying it would remove
        // the entry the message quotes.
        if (stored.isNull())
            QCOMPARE(calc_form::numberTextForValue(weight, typed, stored, lang), text);
    }

    // The page's entry memory keeps each typed text with its language, so that a form built anew
    // (another layout) reads a kept text as typed: "1,200" refused in English stays refused after
    // a change to German. Date texts are kept too; clearing the memory forgets both.
    void aFormBuiltAnewReadsTheKeptTextsAsTyped()
    {
        // Created before the forms that are given its address, so it is destroyed after them.
        FormEntryMemory memory;
        Form first;
        first.model.setEntryMemory(&memory);
        first.model.editNumber(Weight, QStringLiteral("1,200"));
        first.lastEdit();
        first.model.editDate(Lmp, QStringLiteral("01/02/2024"));
        const ValuesMap values = first.lastEdit();
        // The second argument is the answer when nothing is kept for the field. An empty text here
        // means the check can only pass if the typed text was really remembered.
        QCOMPARE(memory.typedText(QStringLiteral("weight"), QString()), QStringLiteral("1,200"));
        QCOMPARE(memory.typedText(QStringLiteral("lmp"), QString()), QStringLiteral("01/02/2024"));

        // Takes over the values only, as a new layout would. The stored null does not say why it
        // is null; the reason has to come from the shared memory.
        Form second(values);
        second.model.setEntryMemory(&memory);
        second.model.setLang(QStringLiteral("de"));
        const QString kept =
            second.model.numberTextForValue(Weight, memory.typedText(QStringLiteral("weight"), QString()));
        QCOMPARE(kept, QStringLiteral("1,200"));
        QCOMPARE(second.model.numberTextError(Weight, kept),
                 QStringLiteral("„1,200“ wird mit Tausendertrennzeichen als 1200 gelesen und liegt außerhalb des "
                                "zulässigen Bereichs; für eine Dezimalzahl 1,2 eingeben"));
        second.model.rereadNumber(Weight, kept);
        // Reading the kept text again in German stores nothing, though German alone would make it
        // 1.2.
        QCOMPARE(second.edits.size(), 0);

        // A form without the page's memory keeps its own: the first one reads alike.
        Form own;
        own.model.editNumber(Weight, QStringLiteral("1,200"));
        own.lastEdit();
        own.model.setLang(QStringLiteral("de"));
        own.model.rereadNumber(Weight, QStringLiteral("1,200"));
        // The single edit comes from the typing; reading the text again after the language change
        // adds none.
        QCOMPARE(own.edits.size(), 1);
        QVERIFY(!own.model.numberTextAccepted(Weight, QStringLiteral("1,200")));

        memory.clearTexts();
        QCOMPARE(memory.typedText(QStringLiteral("lmp"), QStringLiteral("none")), QStringLiteral("none"));
        // With the memory cleared nothing says that the text was typed in English, so German reads
        // it as 1.2, which lies within 1 to 300 and needs no message.
        QCOMPARE(second.model.numberTextError(Weight, kept), QString());
    }

    void rangeErrorFollowsTheLanguage()
    {
        Form form;
        QCOMPARE(form.role(Weight, CalcFormModel::RangeErrorRole).toString(), QStringLiteral("Allowed range: 1 – 300"));
        // Only number rows have a range to state; a select answers with an empty text.
        QCOMPARE(form.role(Sex, CalcFormModel::RangeErrorRole).toString(), QString());
        QVERIFY(!form.model.numberTextAccepted(Weight, QStringLiteral("301")));
        QVERIFY(form.model.numberTextAccepted(Weight, QStringLiteral("300")));
        QSignalSpy changed(&form.model, &QAbstractItemModel::dataChanged);
        form.model.setLang(QStringLiteral("de"));
        // One signal covers the change, and its roles must include the range error, or an error on
        // show would stay in the old language.
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(CalcFormModel::RangeErrorRole));
        QCOMPARE(form.role(Weight, CalcFormModel::RangeErrorRole).toString(),
                 QStringLiteral("Zulässiger Bereich: 1 – 300"));
    }

    // Icon and unit are chosen by the field's id alone, and each can be missing without the other:
    // "hr" has an icon and no unit, "creatinine" a unit and no icon. Only the unit of age is
    // translated.
    void numberDecorations_data()
    {
        QTest::addColumn<QString>("fieldId");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("weight") << "weight" << "en" << "monitor_weight_outlined" << "kg";
        QTest::newRow("height") << "height" << "de" << "height_rounded" << "cm";
        QTest::newRow("age en") << "age" << "en" << "cake_outlined" << "years";
        QTest::newRow("age de") << "age" << "de" << "cake_outlined" << "Jahre";
        QTest::newRow("age tr") << "age" << "tr" << "cake_outlined" << "yıl";
        QTest::newRow("hr") << "hr" << "en" << "favorite_border" << "";
        QTest::newRow("sbp") << "sbp" << "en" << "speed_outlined" << "";
        QTest::newRow("temp") << "temp" << "en" << "thermostat_outlined" << "";
        QTest::newRow("creatinine") << "creatinine" << "en" << "" << "mg/dL";
        QTest::newRow("cr") << "scr" << "en" << "" << "mg/dL";
        QTest::newRow("plain") << "sodium" << "en" << "" << "";
    }
    void numberDecorations()
    {
        QFETCH(QString, fieldId);
        QFETCH(QString, lang);
        QTEST(numberPrefixIcon(fieldId), "icon");
        QTEST(numberSuffix(fieldId, lang), "suffix");
    }

    // Points show only when they add something, so zero, a negative number and no points all give
    // an empty text. English and German have a singular for exactly one point, Turkish uses the
    // same word throughout, and whole numbers lose their decimals.
    void pointsTexts_data()
    {
        QTest::addColumn<std::optional<double>>("points");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("half en") << std::optional<double>(1.5) << "en" << "+1.5 points";
        QTest::newRow("whole de") << std::optional<double>(2) << "de" << "+2 Punkte";
        QTest::newRow("whole tr") << std::optional<double>(1) << "tr" << "+1 puan";
        QTest::newRow("one en") << std::optional<double>(1) << "en" << "+1 point";
        QTest::newRow("one de") << std::optional<double>(1) << "de" << "+1 Punkt";
        QTest::newRow("zero") << std::optional<double>(0) << "en" << "";
        QTest::newRow("negative") << std::optional<double>(-2) << "en" << "";
        QTest::newRow("none") << std::optional<double>() << "en" << "";
    }
    void pointsTexts()
    {
        QFETCH(std::optional<double>, points);
        QFETCH(QString, lang);
        QTEST(pointsText(points, lang), "text");
    }

    // A checkbox shows its points on a line of their own, so the same statement at the end of the
    // label is cut. It goes only if it states nothing else and the number agrees with the field.
    void checkboxLabelsStatePointsOnce_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("points"); // 0 for none
        QTest::addColumn<QString>("shown");
        QTest::newRow("(+3)") << "Clinical signs of DVT (+3)" << 3.0 << "Clinical signs of DVT";
        // The label writes the number with a comma and the field holds 1.5. The two have to be
        // recognised as equal for the ending to go.
        QTest::newRow("Turkish comma") << "Kalp hızı >100/dk (+1,5)" << 1.5 << "Kalp hızı >100/dk";
        QTest::newRow("brackets") << "Concordant ST depression ≥1mm in V1–V3 [+3]" << 3.0
                                  << "Concordant ST depression ≥1mm in V1–V3";
        QTest::newRow("with the word") << "Malignancy (+1 point)" << 1.0 << "Malignancy";
        // The label says 2 and the field 1. Cutting would hide that the two differ, so the label
        // stays whole.
        QTest::newRow("other points stay") << "Hemoptysis (+2)" << 1.0 << "Hemoptysis (+2)";
        QTest::newRow("more than points stays") << "ST elevation [+2, Original only]" << 2.0
                                                << "ST elevation [+2, Original only]";
        QTest::newRow("a range stays") << "Eye opening (1–4)" << 1.0 << "Eye opening (1–4)";
        // Without a points line the label is the only place that states the points, so nothing is
        // cut.
        QTest::newRow("no points line, label kept") << "Malignancy (+1)" << 0.0 << "Malignancy (+1)";
    }
    void checkboxLabelsStatePointsOnce()
    {
        QFETCH(QString, label);
        QFETCH(double, points);
        QFETCH(QString, shown);
        // The data column holds plain doubles, so its 0 is turned into "no points" here.
        QCOMPARE(checkboxLabelText(label, points > 0 ? std::optional<double>(points) : std::nullopt), shown);
    }

    // The same rule on a real calculator's Turkish labels: no plus sign is left in a checkbox
    // label, and the points line is filled, so the points are stated once and not lost.
    void realCheckboxRowsStatePointsOnce()
    {
        CalcFormModel model;
        model.setCalculatorId(QStringLiteral("wells_pe"));
        model.setLang(QStringLiteral("tr"));
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            if (model.data(index, CalcFormModel::FieldTypeRole).toString() != QLatin1String("checkbox"))
                continue;
            const QString label = model.data(index, CalcFormModel::LabelRole).toString();
            QVERIFY2(!label.contains(QLatin1Char('+')), qPrintable(label));
            QVERIFY(!model.data(index, CalcFormModel::PointsTextRole).toString().isEmpty());
        }
    }
};

// Starts a core application only: the model is tested through its roles and methods, with no view
// and no display.
QTEST_GUILESS_MAIN(TestCalcFormModel)
#include "tst_calc_form_model.moc"
