/*
 * Checks the path of a calculation that the model proposes: the registry describes calculators as
 * tools, the proposal reader accepts or drops the model's JSON, and the runner validates the
 * inputs, computes and returns a snapshot. Most checks are data-driven, with a _data slot filling
 * the rows that the slot of the same name then runs on. Results are compared with what the
 * calculator page shows for the same inputs, and refusals by their code and field. A small
 * calculator made here stands beside the real ones for cases that need odd options, blank texts or
 * a compute function that throws.
 */
#include "ai/models/ai_json.h"
#include "ai/screen/ai_snapshot_card.h"
#include "ai/tools/ai_calculation_exception.h"
#include "ai/tools/ai_calculator_runner.h"
#include "assessment/calculator_screen_model.h"
#include "base/number_format.h"
#include "calculators/all_calculators.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QtTest>

#include <stdexcept>

using namespace clinova;
using Json = nlohmann::ordered_json;

namespace {

// Holds the real calculators only. Tests that need the fixture calculator as well build their own
// registry from allCalculators() with the fixture appended.
AiCalculatorRegistry catalogueRegistry()
{
    return AiCalculatorRegistry(allCalculators());
}

// Reads a row's proposal or throws. The text must at least be valid JSON, because the decoded
// value is used without a check.
AiCalculationProposal proposal(const QByteArray &json)
{
    const auto read = AiCalculationProposal::fromJson(*aijson::decode(json));
    // The exception type differs from AiCalculationException on purpose of the refusal test: a row
    // whose proposal does not even read is not caught there and so cannot pass for a refusal by
    // the runner.
    if (!read)
        throw std::invalid_argument("the row's proposal does not read");
    return *read;
}

// A calculator of this test's own: a select whose options are label maps, and a compute function
// that throws on one input, as a compute function may on a value it cannot use.
CalculatorResult computeFixture(const ValuesMap &values, const QString &)
{
    // The limit of 100 lies inside the range of the amount field, 0 to 1000. An amount of 500
    // therefore passes validation and fails only here, which is how the refusal row gets an error
    // from the computation and not from the range check.
    if (values.value("amount").asNumber() > 100)
        throw IntegerConversionError("not an integer");
    // The blanks around the texts are there to be trimmed: the value must arrive as "4" and the
    // label as "Low", while a unit of one space must count as no unit. The empty interpretation
    // shows that an empty part adds no line to the joined text.
    return {.value = QStringLiteral(" 4 "),
            .unit = QStringLiteral(" "),
            .label = QStringLiteral(" Low "),
            .severity = SevClass::low,
            .interpretation = QString()};
}

// Has one field for each kind of case: a number with limits, a select whose options are a label
// map and a null, a select that mixes texts with the integer 2, and a checkbox in an exclusive
// group. Its id has no texts in the translations, so the expected tool shows text keys such as
// "calcs.fixture.title" in their place.
Calculator fixtureCalculator()
{
    return Calculator{.id = QStringLiteral("fixture"),
                      .category = QStringLiteral("general"),
                      .icon = {},
                      .iconColor = 0,
                      .combinable = false,
                      .fields = {numberField(QStringLiteral("amount"), true, 0, 1000, 0.5),
                                 selectField(QStringLiteral("way"), false,
                                             {Value(LabelMap{{QStringLiteral("tr"), QStringLiteral("Oral")},
                                                             {QStringLiteral("en"), QStringLiteral("Oral")}}),
                                              Value(nullptr)}),
                                 selectField(QStringLiteral("sex"), false, {"male", "female", 2}),
                                 checkbox(QStringLiteral("tick"), 1, QStringLiteral("group"))},
                      .compute = computeFixture,
                      .keywords = {}};
}

} // namespace

// The calculators offered to the model as tools, the proposals it sends back, and the confirmed
// run on the device through the calculator's own compute function.
class TestAiCalculatorTools : public QObject
{
    Q_OBJECT
    clinova::test::TestScope m_scope; // the calculator page reads the favourites and the language

private slots:
    // Only known calculators with fields become tools, and the order is that of the catalogue, not
    // of the request.
    void toolsFollowTheCatalogue()
    {
        const AiCalculatorRegistry registry = catalogueRegistry();
        // The request names child_pugh before bmi and mixes in an unknown id and two calculators
        // without fields. Those three must drop out silently, leaving two tools.
        const QList<AiCalculatorTool> tools =
            registry.toolsFor({QStringLiteral("child_pugh"), QStringLiteral("nope"), QStringLiteral("lab_values"),
                               QStringLiteral("bmi"), QStringLiteral("unit_converter")},
                              QStringLiteral("en"));
        QStringList ids;
        for (const AiCalculatorTool &tool : tools)
            ids << tool.id;
        // The expected order is read from the catalogue and not written down, so moving a
        // calculator within the catalogue does not break the test. Only the two ids that should
        // survive are collected.
        QStringList catalogueOrder;
        for (const Calculator &calculator : allCalculators()) {
            if (calculator.id == QLatin1String("bmi") || calculator.id == QLatin1String("child_pugh"))
                catalogueOrder << calculator.id;
        }
        QCOMPARE(ids, catalogueOrder);
        // A calculator without fields has nothing for a model to fill in, so a direct lookup must
        // give nothing either, both for the calculator and for its tool.
        for (const char *fieldless : {"lab_values", "ped_dose", "unit_converter"}) {
            QVERIFY(!registry.calculatorFor(QString::fromLatin1(fieldless)));
            QVERIFY(!registry.toolFor(QString::fromLatin1(fieldless), QStringLiteral("en")));
        }
    }

    // The rows hold the complete JSON text of a tool, compared byte for byte, so the order of the
    // keys counts as much as their values.
    void toolJson_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QByteArray>("json");
        // The description is taken from the app's own texts, so rewording it does not touch this
        // row. It is pasted between quotes without escaping, which works as long as it contains no
        // quote, backslash or line feed.
        QTest::newRow("bmi, English")
            << "en"
            << (QByteArray(R"({"id":"bmi","title":"BMI — Body Mass Index","description":")")
                + calcDesc(QStringLiteral("bmi"), QStringLiteral("en")).toUtf8()
                + "\",\"route\":\"/calc/bmi\",\"fields\":[{\"id\":\"weight\",\"label\":\"Weight "
                  "(kg)\",\"type\":\"number\",\"required\":true,\"min\":1,\"max\":500,\"step\":0.1,\"unit\":\"kg\"},"
                  "{\"id\":\"height\",\"label\":\"Height "
                  "(cm)\",\"type\":\"number\",\"required\":true,\"min\":50,\"max\":250,\"step\":0.1,\"unit\":\"cm\"}]"
                  "}");
        // The select "way" has no "options" key at all, since neither its label map nor its null
        // can be offered as a value. In "sex" the texts get translated labels, while the number 2
        // is sent as a number and labelled with its own digits.
        QTest::newRow("own calculator: label-map options left out, shared answers labelled")
            << "en"
            << QByteArray(
                   R"({"id":"fixture","title":"calcs.fixture.title","description":"calcs.fixture.desc","route":"/calc/fixture","fields":[)"
                   R"({"id":"amount","label":"calcs.fixture.fields.amount","type":"number","required":true,"min":0,"max":1000,"step":0.5},)"
                   R"({"id":"way","label":"calcs.fixture.fields.way","type":"select","required":false},)"
                   R"({"id":"sex","label":"Sex","type":"select","required":false,"options":[{"value":"male","label":"Male"},{"value":"female","label":"Female"},{"value":2,"label":"2"}]},)"
                   R"({"id":"tick","label":"calcs.fixture.fields.tick","type":"checkbox","required":false,"exclusiveGroup":"group"}]})");
    }
    void toolJson()
    {
        QFETCH(QString, lang);
        std::vector<Calculator> calculators = allCalculators();
        calculators.push_back(fixtureCalculator());
        const AiCalculatorRegistry registry(calculators);
        // The row's name chooses the calculator: a name starting with "bmi" takes bmi, and another
        // name takes the fixture. A new row for a third calculator would need its own case here.
        const QString id = QString::fromUtf8(QTest::currentDataTag()).startsWith(QLatin1String("bmi"))
            ? QStringLiteral("bmi")
            : QStringLiteral("fixture");
        QTEST(aijson::dump(registry.toolFor(id, lang)->toJson()), "json");
    }

    // The rows fix how a unit is read out of a field's label: from the last parenthesised group,
    // only when that group ends the label, and only when its content looks like a unit.
    void unitFromLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("unit"); // "" for none
        QTest::newRow("kg") << "Weight (kg)"
                            << "kg";
        QTest::newRow("years") << "Age (years)"
                               << "years";
        QTest::newRow("mg/dL") << "Creatinine (mg/dL)"
                               << "mg/dL";
        // Case is ignored when recognising the unit but kept in the result: "(ML)" gives "ML", not
        // "ml".
        QTest::newRow("case ignored") << "Volume (ML)"
                                      << "ML";
        QTest::newRow("degrees") << "Temperature (°C)"
                                 << "°C";
        // Blanks are dropped both inside the parentheses and after them, so "( kg )  " still
        // counts as a group at the end of the label.
        QTest::newRow("trailing blanks") << "Weight ( kg )  "
                                         << "kg";
        QTest::newRow("only the last group") << "Dose (mg) per weight (kg)"
                                             << "kg";
        QTest::newRow("Turkish year") << "Yaş (yıl)"
                                      << "yıl";
        QTest::newRow("litre alone") << "Volume (l)"
                                     << "l";
        QTest::newRow("per litre") << "Lactate (mmol/L)"
                                   << "mmol/L";
        // A final group is not enough by itself. "optional" names no unit, and taking it would
        // send the model a false one.
        QTest::newRow("no unit marker") << "Note (optional)"
                                        << "";
        // The group must close the label; here the word after it rules the unit out.
        QTest::newRow("no final group") << "Weight (kg) now"
                                        << "";
        QTest::newRow("no group") << "Weight"
                                  << "";
        // The inner group is followed by a second closing parenthesis, so it does not end the
        // label, and the outer one contains parentheses; neither gives a unit.
        QTest::newRow("nested groups") << "Dose (per (kg))"
                                       << "";
        // The longest unit accepted: "kg/" and 21 letters make 24 code units. The next row has one
        // letter more and gives none.
        QTest::newRow("24 code units") << "X (kg/aaaaaaaaaaaaaaaaaaaaa)"
                                       << "kg/aaaaaaaaaaaaaaaaaaaaa";
        QTest::newRow("25 code units") << "X (kg/aaaaaaaaaaaaaaaaaaaaaa)"
                                       << "";
        QTest::newRow("empty group") << "X ()"
                                     << "";
    }
    void unitFromLabel()
    {
        QFETCH(QString, label);
        // An absent unit is turned into an empty text so that it can be compared with the column;
        // the rows use "" for it.
        QTEST(AiCalculatorRegistry::unitFromLabel(label).value_or(QString()), "unit");
    }

    // Where a field's unit follows another field's choice, the unit is that of the choice made,
    // in the language as the calculator's texts write it, and none before the choice; the tool
    // sent to the model names no single unit for it (its label names them all).
    void unitsFollowTheChoice_data()
    {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("unit"); // "" for none
        // One field, "value", serves both directions of the conversion. With "hba1c_to_glucose"
        // the 7 is a percentage, and with "glucose_to_hba1c" the 154 is in mg/dL, so the number
        // alone does not tell its unit.
        const QByteArray hba1c = R"({"mode":"hba1c_to_glucose","value":7})";
        const QByteArray glucose = R"({"mode":"glucose_to_hba1c","value":154})";
        QTest::newRow("HbA1c, English") << "hba1c" << "en" << hba1c << "value" << "%";
        QTest::newRow("HbA1c, Turkish") << "hba1c" << "tr" << hba1c << "value" << "%";
        QTest::newRow("HbA1c, German") << "hba1c" << "de" << hba1c << "value" << "%";
        QTest::newRow("mean glucose, English") << "hba1c" << "en" << glucose << "value" << "mg/dL";
        QTest::newRow("mean glucose, German") << "hba1c" << "de" << glucose << "value" << "mg/dL";
        // Without "mode" the 7 could be either quantity, so no unit is given and none is guessed
        // from the size of the number.
        QTest::newRow("HbA1c, no direction chosen") << "hba1c" << "en" << QByteArray(R"({"value":7})") << "value" << "";
        QTest::newRow("paracetamol in µmol/L") << "rumack_matthew" << "en" << QByteArray(R"({"unit":"umol_l"})")
                                               << "level" << "µmol/L";
        QTest::newRow("paracetamol in µg/ml, German")
            << "rumack_matthew" << "de" << QByteArray(R"({"unit":"mcg_ml"})") << "level" << "µg/ml";
        // The same option gives "mcg/hour" in English and "mcg/saat" in Turkish: the unit is a
        // text of the chosen language, not a fixed code.
        QTest::newRow("fentanyl patch, English")
            << "opioid" << "en" << QByteArray(R"({"opioid":"fentanyl_mcg"})") << "dose" << "mcg/hour";
        QTest::newRow("fentanyl patch, Turkish")
            << "opioid" << "tr" << QByteArray(R"({"opioid":"fentanyl_mcg"})") << "dose" << "mcg/saat";
        QTest::newRow("oral morphine, German")
            << "opioid" << "de" << QByteArray(R"({"opioid":"morphine"})") << "dose" << "mg";
        // The weight has its one unit from its label. unitFor must return it even though the
        // values contain no choice for it to depend on.
        QTest::newRow("a unit of its own, whatever the choices")
            << "bmi" << "en" << QByteArray(R"({"weight":70})") << "weight" << "kg";
    }
    void unitsFollowTheChoice()
    {
        QFETCH(QString, calculator);
        QFETCH(QString, lang);
        QFETCH(QByteArray, values);
        QFETCH(QString, field);
        // The result is used without a check, so a row must name a calculator that has fields. The
        // field itself is checked below, which makes a misspelt field id fail with a clear
        // message.
        const AiCalculatorTool tool = *catalogueRegistry().toolFor(calculator, lang);
        const auto schema = std::find_if(tool.fields.cbegin(), tool.fields.cend(),
                                         [&field](const AiCalculatorFieldSchema &f) { return f.id == field; });
        QVERIFY(schema != tool.fields.cend());
        QTEST(schema->unitFor(*ValuesMap::fromJson(*aijson::decode(values))).value_or(QString()), "unit");
        // The tool's JSON has a "unit" key exactly when the field's unit follows no choice. This
        // holds for the fields in the rows because each has a unit of one sort or the other; a row
        // for a field with no unit at all would fail here.
        QCOMPARE(schema->toJson().contains("unit"), schema->unitsByOption.isEmpty());
    }

    // Every label that names more than one unit ("HbA1c (%) or mean glucose (mg/dL)") belongs to a
    // field whose unit follows a choice, in every language; and every such field has a unit for
    // each option of its choice, and for nothing else.
    void everyLabelOfSeveralUnitsFollowsAChoice()
    {
        // Matches the innermost groups only, as the content may contain no parenthesis. A label
        // can give several matches, while unitFromLabel looks at the last group alone.
        static const QRegularExpression kGroup(QStringLiteral("\\(([^()]*)\\)"));
        const AiCalculatorRegistry registry = catalogueRegistry();
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")}) {
            for (const Calculator &calculator : allCalculators()) {
                const std::optional<AiCalculatorTool> tool = registry.toolFor(calculator.id, lang);
                // A calculator without fields has no tool; the empty list then skips it without a
                // special case.
                for (const AiCalculatorFieldSchema &field : tool ? tool->fields : QList<AiCalculatorFieldSchema>()) {
                    const QString where = calculator.id + QLatin1Char('.') + field.id + QLatin1Char(' ') + lang;
                    int units = 0;
                    // Each group is passed with its parentheses, captured(0), because
                    // unitFromLabel needs a group to read. "HbA1c (%) or mean glucose (mg/dL)"
                    // yields "(%)" and "(mg/dL)" and so counts two, while a group such as
                    // "(optional)" adds nothing.
                    for (auto groups = kGroup.globalMatch(field.label); groups.hasNext();)
                        units += AiCalculatorRegistry::unitFromLabel(groups.next().captured(0)) ? 1 : 0;
                    // Reads as an implication: two or more units in the label require units by
                    // option. A field may have units by option with fewer units in its label, and
                    // that passes.
                    QVERIFY2(units < 2 || !field.unitsByOption.isEmpty(), qPrintable(where));
                    if (field.unitsByOption.isEmpty())
                        continue;
                    // A field has either one fixed unit or units by option, not both, otherwise
                    // the tool would name a unit that may contradict the choice.
                    QVERIFY2(!field.unit, qPrintable(where));
                    // The first entry names the field that decides the unit. The loop below holds
                    // the other entries to the same field, so a unit cannot depend on two choices.
                    const CalculatorField *choice = calculator.field(field.unitsByOption.first().fieldId);
                    QVERIFY2(choice && choice->options, qPrintable(where));
                    QList<Value> covered;
                    for (const AiOptionUnit &entry : field.unitsByOption) {
                        QVERIFY2(entry.fieldId == choice->id && choice->options->contains(entry.option)
                                     && !entry.unit.isEmpty(),
                                 qPrintable(where));
                        covered.append(entry.option);
                    }
                    // Comparing whole lists checks more than coverage: the entries must follow the
                    // order of the options, with none left out and none given twice.
                    QCOMPARE(covered, *choice->options);
                }
            }
        }
    }

    // A proposal is read whole or not at all. Values may be numbers, texts or booleans; one entry
    // of another kind, or a blank key, voids the proposal even when the other entries are good.
    void proposals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("read"); // "none": no proposal
        // The blanks around the calculator's id are trimmed, so " bmi " becomes "bmi", and the
        // inputs keep their order and their kinds.
        QTest::newRow("proposal")
            << QByteArray(R"({"calculatorId":" bmi ","inputs":{"weight":72,"height":180.5,"sex":"male","dm":true}})")
            << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":72,"height":180.5,"sex":"male","dm":true}})");
        // Keys are not trimmed as the id is. The proposal reads, but the runner later refuses "
        // weight " as an unknown input instead of quietly taking it for the weight.
        QTest::newRow("keys kept untrimmed") << QByteArray(R"({"calculatorId":"bmi","inputs":{" weight ":72}})")
                                             << QByteArray(R"({"calculatorId":"bmi","inputs":{" weight ":72}})");
        // An empty object is a valid proposal, as a calculator may have no required field. Leaving
        // "inputs" out altogether, as in a row below, is not.
        QTest::newRow("no inputs") << QByteArray(R"({"calculatorId":"bmi","inputs":{}})")
                                   << QByteArray(R"({"calculatorId":"bmi","inputs":{}})");
        QTest::newRow("blank key") << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":72," ":1}})")
                                   << QByteArrayLiteral("none");
        QTest::newRow("null value") << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":null}})")
                                    << QByteArrayLiteral("none");
        QTest::newRow("list value") << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":[72]}})")
                                    << QByteArrayLiteral("none");
        QTest::newRow("object value") << QByteArray(R"({"calculatorId":"bmi","inputs":{"weight":{"v":72}}})")
                                      << QByteArrayLiteral("none");
        QTest::newRow("inputs a list") << QByteArray(R"({"calculatorId":"bmi","inputs":[]})")
                                       << QByteArrayLiteral("none");
        QTest::newRow("inputs missing") << QByteArray(R"({"calculatorId":"bmi"})") << QByteArrayLiteral("none");
        QTest::newRow("blank id") << QByteArray(R"({"calculatorId":"  ","inputs":{}})") << QByteArrayLiteral("none");
        QTest::newRow("id a number") << QByteArray(R"({"calculatorId":5,"inputs":{}})") << QByteArrayLiteral("none");
    }
    void proposals()
    {
        QFETCH(QByteArray, json);
        const auto read = AiCalculationProposal::fromJson(*aijson::decode(json));
        QTEST(read ? aijson::dump(read->toJson()) : QByteArrayLiteral("none"), "read");
    }

    // A confirmed run gives the result the calculator page shows for the same inputs.
    void runMatchesTheCalculatorPage_data()
    {
        QTest::addColumn<QByteArray>("proposal");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QByteArray>("inputs"); // the snapshot's inputs as written
        // The proposal gives the height first, yet the snapshot lists the weight first, in the
        // order of the calculator's fields. The height is sent as 180 and written as 180.0, since
        // number fields are held as real numbers.
        QTest::newRow("bmi") << QByteArray(R"({"calculatorId":"bmi","inputs":{"height":180,"weight":72.5}})") << "en"
                             << QByteArray("[{\"id\":\"weight\",\"label\":\"Weight "
                                           "(kg)\",\"value\":72.5,\"unit\":\"kg\"},{\"id\":\"height\",\"label\":"
                                           "\"Height (cm)\",\"value\":180.0,\"unit\":\"cm\"}]");
        // The age has no unit key because its label, "Alter", has no group to read one from. The
        // label is translated, but the value "female" stays the option's own value.
        QTest::newRow("egfr_ckdepi")
            << QByteArray(R"({"calculatorId":"egfr_ckdepi","inputs":{"age":67,"sex":"female","creatinine":1.4}})")
            << "de"
            << QByteArray("[{\"id\":\"age\",\"label\":\"Alter\",\"value\":67.0},{\"id\":\"sex\",\"label\":"
                          "\"Geschlecht\",\"value\":\"female\"},{\"id\":\"creatinine\",\"label\":\"Serumkreatinin "
                          "(mg/dL)\",\"value\":1.4,\"unit\":\"mg/dL\"}]");
        // The HbA1c conversion's value in the unit of its direction.
        QTest::newRow("hba1c, HbA1c to glucose")
            << QByteArray(R"({"calculatorId":"hba1c","inputs":{"mode":"hba1c_to_glucose","value":7}})") << "en"
            << QByteArray("[{\"id\":\"mode\",\"label\":\"Calculation direction\",\"value\":\"hba1c_to_glucose\"},"
                          "{\"id\":\"value\",\"label\":\"HbA1c (%) or mean glucose (mg/dL)\",\"value\":7.0,"
                          "\"unit\":\"%\"}]");
        QTest::newRow("hba1c, glucose to HbA1c")
            << QByteArray(R"({"calculatorId":"hba1c","inputs":{"mode":"glucose_to_hba1c","value":154}})") << "de"
            << QByteArray("[{\"id\":\"mode\",\"label\":\"Umrechnungsrichtung\",\"value\":\"glucose_to_hba1c\"},"
                          "{\"id\":\"value\",\"label\":\"HbA1c (%) oder mittlere Glukose (mg/dL)\",\"value\":154.0,"
                          "\"unit\":\"mg/dL\"}]");
        // An empty third column means that the list of inputs is not compared for this row; the
        // result still is.
        QTest::newRow("child_pugh, 2.0 passes the integer option 2") << QByteArray(
            R"({"calculatorId":"child_pugh","inputs":{"bilirubin":2.0,"albumin":1,"inr":3,"ascites":1,"enceph":2}})")
                                                                     << "tr" << QByteArray();
        QTest::newRow("edd, a date")
            << QByteArray(R"({"calculatorId":"edd","inputs":{"lmp":"2024-02-29"}})") << "en"
            << QByteArray("[{\"id\":\"lmp\",\"label\":\"Last Menstrual Period (LMP)\",\"value\":\"2024-02-29\"}]");
        QTest::newRow("cha2ds2va, checkboxes left out are false")
            << QByteArray(R"({"calculatorId":"cha2ds2va","inputs":{"age75":true,"chf":true}})") << "en" << QByteArray();
    }
    void runMatchesTheCalculatorPage()
    {
        QFETCH(QByteArray, proposal);
        QFETCH(QString, lang);
        QFETCH(QByteArray, inputs);
        // The fetched column has the same name as the helper function and hides it here, so the
        // call needs the leading colons.
        const AiCalculationProposal confirmed = ::proposal(proposal);
        const AiCalculationSnapshot snapshot =
            AiCalculatorRunner(catalogueRegistry()).run(confirmed, QStringLiteral("1.0.0"), QStringLiteral("v7"), lang);

        CalculatorScreenModel page;
        page.setLang(lang);
        page.setCalculatorId(confirmed.calculatorId);
        // The page is given the snapshot's inputs, not the proposal's. They are the values after
        // validation, with options in their own kind and left-out checkboxes as false, so both
        // sides compute from the same map and a wrong conversion in the listed inputs shows up in
        // the comparison.
        ValuesMap entered;
        for (const AiDisplayValue &input : snapshot.inputs)
            entered.insert(input.id, input.value);
        page.edit(entered);
        QVERIFY(page.hasResult());
        const CalculatorResult &shown = *page.currentResult();
        // A run gives exactly one output, always with the id "result". Its value and unit are the
        // page's texts without the blanks around them, and an empty unit is stored as none.
        QCOMPARE(snapshot.outputs.size(), 1);
        const AiDisplayValue &output = snapshot.outputs.first();
        QCOMPARE(output.id, QStringLiteral("result"));
        QCOMPARE(output.label, plainText(t(QStringLiteral("ui.result"), lang)));
        QCOMPARE(output.value.asText(), shown.value.trimmed());
        QCOMPARE(output.unit.value_or(QString()), shown.unit.trimmed());
        // The snapshot joins the result's label and its interpretation into one text, in that
        // order, with a line feed between. An empty part is skipped, so a result with a label
        // alone has no trailing line feed.
        QStringList interpretation;
        for (const QString &part : {shown.label.trimmed(), shown.interpretation.trimmed()})
            if (!part.isEmpty())
                interpretation << part;
        QCOMPARE(snapshot.interpretation, interpretation.join(QLatin1Char('\n')));

        QCOMPARE(snapshot.calculatorId, confirmed.calculatorId);
        QCOMPARE(snapshot.title, plainText(calcTitle(confirmed.calculatorId, lang)));
        QCOMPARE(snapshot.route, QStringLiteral("/calc/") + confirmed.calculatorId);
        QCOMPARE(snapshot.language, lang);
        QCOMPARE(snapshot.appVersion, QStringLiteral("1.0.0"));
        QCOMPARE(snapshot.catalogVersion, QStringLiteral("v7"));
        // The time of creation is taken inside the run and cannot be known exactly, so a minute
        // either way is allowed for a slow machine.
        QVERIFY(qAbs(snapshot.createdAt.msecsTo(QDateTime::currentDateTime())) < 60000);
        if (!inputs.isEmpty()) {
            Json list = Json::array();
            for (const AiDisplayValue &input : snapshot.inputs)
                list.push_back(input.toJson());
            QCOMPARE(aijson::dump(list), inputs);
        }
        // What the runner built reads back the same, to the millisecond.
        QCOMPARE(AiCalculationSnapshot::fromJson(snapshot.toJson()), std::optional<AiCalculationSnapshot>(snapshot));
    }

    // A value that the calculator prints as the line it stands too near to show on its side
    // ("<25") reaches the chat as printed, in every language, never as the number behind it
    // (read as a thousands group in German and Turkish); it is stored, read back and shown so.
    void runGivesTheValueAsTheCalculatorPrintsIt_data()
    {
        QTest::addColumn<QByteArray>("proposal");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value"); // the snapshot's output, a text
        // 76.56 kg at 1.75 m gives 76.56 / 3.0625, about 24.9992. Rounded to one decimal it would
        // read 25.0, on the other side of the line, so the calculator prints "<25". At 70 kg the
        // result is about 22.857, far from a line, and prints as "22.9".
        const QByteArray nearTheLine = R"({"calculatorId":"bmi","inputs":{"height":175,"weight":76.56}})";
        QTest::newRow("BMI 24.999, English") << nearTheLine << "en" << QStringLiteral("<25");
        QTest::newRow("BMI 24.999, German") << nearTheLine << "de" << QStringLiteral("<25");
        QTest::newRow("BMI 24.999, Turkish") << nearTheLine << "tr" << QStringLiteral("<25");
        QTest::newRow("BMI 22.857") << QByteArray(R"({"calculatorId":"bmi","inputs":{"height":175,"weight":70}})")
                                    << "en" << QStringLiteral("22.9");
    }
    void runGivesTheValueAsTheCalculatorPrintsIt()
    {
        QFETCH(QByteArray, proposal);
        QFETCH(QString, lang);
        QFETCH(QString, value);
        const AiCalculationSnapshot snapshot =
            AiCalculatorRunner(catalogueRegistry())
                .run(::proposal(proposal), QStringLiteral("1.0.0"), QStringLiteral("v7"), lang);
        // The output is compared as a text value, so a number that merely prints alike would not
        // pass.
        QCOMPARE(snapshot.outputs.first().value, Value(value));
        QCOMPARE(snapshot.outputs.first().unit, std::optional<QString>(QStringLiteral("kg/m²")));
        // Goes the whole way of a saved calculation: written as JSON, read again and turned into
        // the card, which sets value and unit side by side, as in "<25 kg/m²".
        const std::optional<AiCalculationSnapshot> stored = AiCalculationSnapshot::fromJson(snapshot.toJson());
        QVERIFY(stored);
        QCOMPARE(aiSnapshotCard(AiChatContext(*stored)).value("results").toStringList(),
                 QStringList{value + QStringLiteral(" kg/m²")});
    }

    // A calculation stored before the chat took the printed value (the number behind the line)
    // still reads and shows as it was stored.
    void aStoredNumberBehindALineStillShows()
    {
        // The stored value is the text "24.999" in a German snapshot. The card must repeat it as
        // it is, without calculating it again or rewriting it as "<25".
        const std::optional<AiChatContext> stored = AiChatContext::fromJson(*aijson::decode(
            R"({"kind":"calculation","calculatorId":"bmi","title":"BMI","route":"/calc/bmi","inputs":[],)"
            R"("outputs":[{"id":"result","label":"Result","value":"24.999","unit":"kg/m²"}],"interpretation":"",)"
            R"("language":"de","appVersion":"1.0.0","catalogVersion":"","createdAt":1700000000000})"));
        QVERIFY(stored);
        QCOMPARE(aiSnapshotCard(*stored).value("results").toStringList(), QStringList{QStringLiteral("24.999 kg/m²")});
    }

    // Looks at the map that validate hands to the compute function: the kind of each value, the
    // order of the keys, and what is filled in or left out.
    void optionsAndCheckboxesReachTheComputeFunction()
    {
        const Calculator *childPugh = findDefinedCalculatorById(QStringLiteral("child_pugh"));
        const ValuesMap values = AiCalculatorRunner::validate(
            *childPugh,
            proposal(
                R"({"calculatorId":"child_pugh","inputs":{"bilirubin":2.0,"albumin":1,"inr":3,"ascites":1,"enceph":2}})")
                .inputs);
        // JSON gives 2.0 as a real number, while the option is the integer 2. The two count as
        // equal, and the option's own value is the one passed on, so the compute function gets the
        // kind it was written for.
        QVERIFY(values.value("bilirubin").isInt());
        QCOMPARE(values.value("bilirubin").asInt(), 2);

        const Calculator *cha2ds2va = findDefinedCalculatorById(QStringLiteral("cha2ds2va"));
        const ValuesMap ticks = AiCalculatorRunner::validate(
            *cha2ds2va, proposal(R"({"calculatorId":"cha2ds2va","inputs":{"chf":true}})").inputs);
        // Only "chf" was sent, yet every field has an entry: a checkbox left out means not ticked
        // and is filled in as false.
        QCOMPARE(ticks.size(), cha2ds2va->fields.size());
        QCOMPARE(ticks.keys().first(), cha2ds2va->fields.first().id);
        QVERIFY(ticks.value("dm").isBool() && !ticks.value("dm").asBool());

        const Calculator *bmi = findDefinedCalculatorById(QStringLiteral("bmi"));
        const ValuesMap numbers = AiCalculatorRunner::validate(
            *bmi, proposal(R"({"calculatorId":"bmi","inputs":{"height":180,"weight":72}})").inputs);
        // Sent as height, weight; returned in field order. The whole number 180 comes back as a
        // real number, because the field is a number field.
        QCOMPARE(numbers.keys(), (QStringList{"weight", "height"}));
        QVERIFY(numbers.value("height").isReal());

        // A left-out optional field is neither passed nor listed.
        const Calculator *edd = findDefinedCalculatorById(QStringLiteral("edd"));
        QCOMPARE(AiCalculatorRunner::validate(
                     *edd, proposal(R"({"calculatorId":"edd","inputs":{"lmp":"2024-01-10"}})").inputs)
                     .keys(),
                 QStringList{"lmp"});
    }

    // Each row breaks one rule, or two where the point is which one is reported first. The field
    // column is empty when the refusal concerns the whole run and not one input.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("proposal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field"); // "" for none
        auto row = [](const char *name, const char *json, const char *code, const char *field = "") {
            QTest::newRow(name) << QByteArray(json) << QString::fromLatin1(code) << QString::fromLatin1(field);
        };
        row("unknown calculator", R"({"calculatorId":"nope","inputs":{}})", "unknown_calculator");
        row("calculator without fields", R"({"calculatorId":"lab_values","inputs":{}})", "unknown_calculator");
        row("required field missing", R"({"calculatorId":"bmi","inputs":{"weight":72}})", "missing_required", "height");
        // With both inputs left out, the one reported is the weight, the first field of the
        // calculator.
        row("first missing in field order", R"({"calculatorId":"bmi","inputs":{}})", "missing_required", "weight");
        row("below the minimum", R"({"calculatorId":"bmi","inputs":{"weight":0.5,"height":180}})", "out_of_range",
            "weight");
        row("above the maximum", R"({"calculatorId":"egfr_ckdepi","inputs":{"age":111,"sex":"male","creatinine":1}})",
            "out_of_range", "age");
        row("a number as text", R"({"calculatorId":"bmi","inputs":{"weight":"72","height":180}})", "invalid_type",
            "weight");
        // The weight is of the wrong type as well, but unknown keys are looked for before any
        // field is checked, so "mass" is reported.
        row("unknown key before any field", R"({"calculatorId":"bmi","inputs":{"weight":"x","height":180,"mass":1}})",
            "unknown_input", "mass");
        row("key with spaces stays untrimmed", R"({"calculatorId":"bmi","inputs":{" weight ":72,"height":180}})",
            "unknown_input", " weight ");
        // Both values are wrong: 999 is above the height's maximum of 250, and true is no number.
        // The height comes first in the JSON, but the fields are checked in their own order, so
        // the weight is reported.
        row("first offending field in field order", R"({"calculatorId":"bmi","inputs":{"height":999,"weight":true}})",
            "invalid_type", "weight");
        row("option not offered",
            R"({"calculatorId":"child_pugh","inputs":{"bilirubin":4,"albumin":1,"inr":1,"ascites":1,"enceph":1}})",
            "invalid_option", "bilirubin");
        // The text "1" does not stand for the integer 1. Only numbers are matched across kinds, as
        // 2.0 is with 2.
        row("option of another kind",
            R"({"calculatorId":"child_pugh","inputs":{"bilirubin":"1","albumin":1,"inr":1,"ascites":1,"enceph":1}})",
            "invalid_option", "bilirubin");
        row("option case differs", R"({"calculatorId":"egfr_ckdepi","inputs":{"age":60,"sex":"Male","creatinine":1}})",
            "invalid_option", "sex");
        row("checkbox not a bool", R"({"calculatorId":"cha2ds2va","inputs":{"chf":1}})", "invalid_type", "chf");
        row("two of one exclusive group", R"({"calculatorId":"cha2ds2va","inputs":{"age6574":true,"age75":true}})",
            "mutually_exclusive", "age6574");
        // The text has the right shape, but February 2023 has 28 days; a date must exist as well
        // as look like one.
        row("impossible date", R"({"calculatorId":"edd","inputs":{"lmp":"2023-02-30"}})", "invalid_type", "lmp");
        row("date without leading zeros", R"({"calculatorId":"edd","inputs":{"lmp":"2024-2-5"}})", "invalid_type",
            "lmp");
        row("date not a text", R"({"calculatorId":"edd","inputs":{"lmp":20240205}})", "invalid_type", "lmp");
        // The date is optional, so empty inputs pass validation. The run fails only afterwards,
        // when the calculator has no value to give, and hence no field is named.
        row("no value to show", R"({"calculatorId":"edd","inputs":{}})", "calculation_failed");
        // 500 is within the field's range but above the 100 at which the fixture's compute
        // function throws. The runner must turn that exception into its own refusal and not let it
        // through.
        row("compute function throws", R"({"calculatorId":"fixture","inputs":{"amount":500}})", "calculation_failed");
        // "Oral" is the text of the option's label, not a value on offer; an option that the tool
        // left out cannot be chosen through its label.
        row("label-map options accept nothing", R"({"calculatorId":"fixture","inputs":{"amount":1,"way":"Oral"}})",
            "invalid_option", "way");
        // A false must not match the null option by both being empty in some sense. A null itself
        // never gets this far, as the proposal reader drops it.
        row("null option accepts nothing", R"({"calculatorId":"fixture","inputs":{"amount":1,"way":false}})",
            "invalid_option", "way");
    }
    void refusals()
    {
        QFETCH(QByteArray, proposal);
        QFETCH(QString, code);
        QFETCH(QString, field);
        std::vector<Calculator> calculators = allCalculators();
        calculators.push_back(fixtureCalculator());
        try {
            // The versions are left empty because they only go into the snapshot, and none is made
            // when the run is refused.
            AiCalculatorRunner(AiCalculatorRegistry(calculators))
                .run(::proposal(proposal), {}, {}, QStringLiteral("en"));
            QFAIL("the run did not fail");
        } catch (const AiCalculationException &e) {
            // Only the runner's own exception type is caught; another type leaves the test
            // function and fails the test, even if the run was meant to be refused.
            QCOMPARE(e.code(), code);
            QCOMPARE(e.field().value_or(QString()), field);
            // what() must carry the same text as text(), encoded as UTF-8.
            QCOMPARE(QString::fromUtf8(e.what()), e.text());
        }
    }

    void fixtureResultTexts()
    {
        // A registry can hold the fixture alone; the runner needs nothing from the rest of the
        // catalogue.
        std::vector<Calculator> calculators{fixtureCalculator()};
        const AiCalculationSnapshot snapshot =
            AiCalculatorRunner(AiCalculatorRegistry(calculators))
                .run(proposal(R"({"calculatorId":"fixture","inputs":{"amount":1,"sex":2.0}})"), {}, {},
                     QStringLiteral("en"));
        // " 4 " has become "4", and the unit of one space has left no "unit" key behind.
        QCOMPARE(aijson::dump(snapshot.outputs.first().toJson()),
                 QByteArray(R"({"id":"result","label":"Result","value":"4"})"));
        QCOMPARE(snapshot.interpretation, QStringLiteral("Low"));
        QCOMPARE(snapshot.inputs.size(), 3); // the amount, the sex and the unticked checkbox
        // Index 1 is the sex, as the optional select "way" before it was left out and is not
        // listed. The 2.0 that was sent has become the option's integer 2.
        QVERIFY(snapshot.inputs.at(1).value.isInt());
    }

    // The text names the field only when there is one; without it the part after the comma is left
    // out entirely.
    void exceptionText()
    {
        QCOMPARE(AiCalculationException(QStringLiteral("unknown_calculator")).text(),
                 QStringLiteral("AiCalculationException(unknown_calculator)"));
        QCOMPARE(AiCalculationException(QStringLiteral("out_of_range"), QStringLiteral("age")).text(),
                 QStringLiteral("AiCalculationException(out_of_range, field: age)"));
    }

    // Valid means exactly four, two and two ASCII digits with hyphens between, and a day that
    // exists in the calendar.
    void isoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // 2024 is a leap year and 2023 is not, so the same day and month pass here and fail in the
        // next row.
        QTest::newRow("leap day") << "2024-02-29" << true;
        QTest::newRow("no leap day") << "2023-02-29" << false;
        QTest::newRow("30 February") << "2023-02-30" << false;
        QTest::newRow("single digits") << "2024-2-5" << false;
        QTest::newRow("month 13") << "2024-13-01" << false;
        // In a regular expression, a plain dollar sign also matches before a final line feed, so a
        // pattern ended that way would let this text through.
        QTest::newRow("trailing line feed") << "2024-02-05\n" << false;
        QTest::newRow("with a time") << "2024-02-05T10:00" << false;
        // These are full-width digits. They count as digits in Unicode, so a check by digit class
        // instead of by 0 to 9 would accept them.
        QTest::newRow("other digits") << "２０２４-02-05" << false;
    }
    void isoDates()
    {
        QFETCH(QString, text);
        QTEST(AiCalculatorRunner::isIsoDate(text), "valid");
    }
};

// Makes the main function that runs the private slots as tests. The class with Q_OBJECT is defined
// in this source file and not in a header, so its moc file has to be included here, after the
// class.
QTEST_MAIN(TestAiCalculatorTools)
#include "tst_ai_calculator_tools.moc"
