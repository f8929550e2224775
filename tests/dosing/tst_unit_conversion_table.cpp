// The unit-conversion table: its 25 analytes and categories, names by language, the linear and
// HbA1c rules with a round trip through every unit of every analyte, and the text of a
// converted value (never "-0").
#include "dosing/conversion_value_format.h"
#include "dosing/unit_conversion_table.h"

#include "dosing/dosing_test_helpers.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace clinova;

// Tests of the unit-conversion table and the text formatter for its results, run by Qt Test as one
// class of slots. The table tests read the one shared list from allSubstances(), either whole or
// through the lookup helper, and compare names, labels and convert() results with literal values.
// Conversion is checked twice: fixed rows pin the actual numbers, and rows generated from the
// table convert there and back to prove that the two directions agree. The formatter is tested
// separately with plain doubles, so a wrong factor and a wrong text fail in different slots.
Q_DECLARE_METATYPE(std::optional<QList<clinova::ConversionResult>>)

namespace {

// Looks an analyte up by its exact id. The returned reference points into the list that
// allSubstances() returns by reference, so callers may hold it without copying. An unknown id
// throws, because there is no entry to refer to and a mistyped id should not pass as an empty
// result.
const SubstanceDef &substance(const QString &id)
{
    for (const SubstanceDef &candidate : allSubstances()) {
        if (candidate.id() == id)
            return candidate;
    }
    throw std::logic_error("no analyte " + id.toStdString());
}

// Reduces analytes to their ids in list order, so a single QCOMPARE checks both membership and
// order and a failure shows readable strings.
QStringList ids(const QList<SubstanceDef> &substances)
{
    QStringList list;
    for (const SubstanceDef &s : substances)
        list.append(s.id());
    return list;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs a slot with its data by name:
// conversions_data() fills the rows that conversions() then runs once each. Renaming one of a pair
// without the other leaves the test with no rows to fetch.
class TestUnitConversionTable : public QObject
{
    Q_OBJECT

private slots:
    void analytesInTableOrder();
    void categories_data();
    void categories();
    void namesByLanguage();
    void unitLabels();
    void conversions_data();
    void conversions();
    void unknownUnitGivesNothing();
    void roundTrip_data();
    void roundTrip();
    void zeroStaysZero();
    void valueText_data();
    void valueText();
};

void TestUnitConversionTable::analytesInTableOrder()
{
    const QList<SubstanceDef> &all = allSubstances();
    QCOMPARE(ids(all), (QStringList{"glukoz", "hba1c", "ure_bun", "kreatinin", "urik_asit", "albumin",
                                    "total_protein", "bilirubin", "crp", "total_kol", "ldl", "hdl", "trigliserit",
                                    "kalsiyum", "magnezyum", "fosfor", "sodyum", "potasyum", "bikarbonat", "kan_gazi",
                                    "hemoglobin", "hematokrit", "demir", "ferritin", "b12"}));
    QCOMPARE(&allSubstances(), &all); // built once
    for (const SubstanceDef &s : all) {
        // The size is checked before first() is called on the next line, since first() must not be
        // called on an empty list.
        QVERIFY2(s.units().size() == 2 || s.units().size() == 3, qPrintable(s.id()));
        // The default unit has to be the first one listed, so reordering an analyte's units also
        // means changing its default.
        QVERIFY2(s.units().first().id == s.defaultUnit(), qPrintable(s.id()));
    }
}

void TestUnitConversionTable::categories_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("ids");

    // The four real categories hold 4, 9, 7 and 5 ids, which together are the 25 of the table with
    // none repeated. A new analyte needs its id added here as well as in analytesInTableOrder().
    QTest::newRow("lipids") << "lipids" << QStringList{"total_kol", "ldl", "hdl", "trigliserit"};
    QTest::newRow("biochem") << "biochem"
                             << QStringList{"glukoz", "hba1c", "ure_bun", "kreatinin", "urik_asit", "albumin",
                                            "total_protein", "bilirubin", "crp"};
    QTest::newRow("electrolyte") << "electrolyte"
                                 << QStringList{"kalsiyum", "magnezyum", "fosfor", "sodyum", "potasyum", "bikarbonat",
                                                "kan_gazi"};
    QTest::newRow("hematology") << "hematology"
                                << QStringList{"hemoglobin", "hematokrit", "demir", "ferritin", "b12"};
    // An unknown category yields an empty list, not the full table.
    QTest::newRow("no such category") << "cardiac" << QStringList{};
    QTest::newRow("case matters") << "Lipids" << QStringList{};
}

void TestUnitConversionTable::categories()
{
    QFETCH(QString, category);
    QTEST(ids(substancesForCategory(category)), "ids");
}

void TestUnitConversionTable::namesByLanguage()
{
    const SubstanceDef &urea = substance("ure_bun");
    QCOMPARE(urea.name(u"tr"), "Üre / BUN");
    QCOMPARE(urea.name(u"en"), "Urea / BUN");
    QCOMPARE(urea.name(u"de"), "Harnstoff / BUN");
    // French has no name of its own here and gets the same text as Turkish.
    QCOMPARE(urea.name(u"fr"), "Üre / BUN");
    QCOMPARE(substance("kan_gazi").name(u"en"), QStringLiteral("Blood Gas Pressure (PaO\u2082/PaCO\u2082)"));
    QCOMPARE(substance("urik_asit").name(u"de"), "Harnsäure");
    // "all" hands out the table itself.
    QCOMPARE(substancesForCategory(u"all").constData(), allSubstances().constData());
}

void TestUnitConversionTable::unitLabels()
{
    const SubstanceDef &iron = substance("demir");
    // The label uses the Greek letter mu, U+03BC. The micro sign U+00B5 looks the same but
    // compares unequal, so the escape makes clear which one is expected.
    QCOMPARE(iron.units().at(0).label, QStringLiteral("\u03BCg/dL"));
    QCOMPARE(iron.units().at(1).label, QStringLiteral("\u03BCmol/L"));
    QCOMPARE(substance("hba1c").units().at(0).label, "% (NGSP/DCCT)");
    QCOMPARE(substance("crp").defaultUnit(), "mgl");
    QCOMPARE(substance("sodyum").defaultUnit(), "meql");
}

void TestUnitConversionTable::conversions_data()
{
    QTest::addColumn<QString>("substance");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fromUnit");
    QTest::addColumn<QStringList>("unitIds");
    QTest::addColumn<QStringList>("unitLabels");
    // unitIds, unitLabels and values run in parallel, one entry per expected result, and must have
    // equal lengths because conversions() indexes all three with the same counter.
    QTest::addColumn<QList<double>>("values");

    QTest::newRow("glucose 100 mg/dL") << "glukoz" << 100.0 << "mgdl" << QStringList{"mmoll"} << QStringList{"mmol/L"}
                                       << QList<double>{100 / 18.016};
    QTest::newRow("glucose 100 mmol/L") << "glukoz" << 100.0 << "mmoll" << QStringList{"mgdl"} << QStringList{"mg/dL"}
                                        << QList<double>{1801.6};
    // Results leave out the source unit and keep the others in order. Here 5 mmol/L gives 5 *
    // 6.006 = 30.03 mg/dL urea and 5 * 2.8 = 14 mg/dL BUN; the next row starts from that 14 and
    // must arrive at the same 30.03 and 5.
    QTest::newRow("urea 5 mmol/L") << "ure_bun" << 5.0 << "ure_mmoll" << QStringList{"ure_mgdl", "bun_mgdl"}
                                   << QStringList{"mg/dL (Üre)", "mg/dL (BUN)"} << QList<double>{30.03, 14};
    QTest::newRow("BUN 14 mg/dL") << "ure_bun" << 14.0 << "bun_mgdl" << QStringList{"ure_mgdl", "ure_mmoll"}
                                  << QStringList{"mg/dL (Üre)", "mmol/L (Üre)"} << QList<double>{30.03, 5};
    QTest::newRow("hematocrit 1 L/L") << "hematokrit" << 1.0 << "ll" << QStringList{"pct"} << QStringList{"%"}
                                      << QList<double>{100};
    QTest::newRow("creatinine 88.4 umol/L") << "kreatinin" << 88.4 << "umoll" << QStringList{"mgdl"}
                                            << QStringList{"mg/dL"} << QList<double>{88.4 * 0.011312};
    QTest::newRow("calcium 2.5 mmol/L") << "kalsiyum" << 2.5 << "mmoll" << QStringList{"mgdl", "meql"}
                                        << QStringList{"mg/dL", "mEq/L"} << QList<double>{10.02, 5};
    QTest::newRow("hemoglobin 12 g/dL") << "hemoglobin" << 12.0 << "gdl" << QStringList{"mmoll", "gl"}
                                        << QStringList{"mmol/L", "g/L"} << QList<double>{12 / 1.6113, 120};
    QTest::newRow("potassium 4 mEq/L") << "potasyum" << 4.0 << "meql" << QStringList{"mmoll"} << QStringList{"mmol/L"}
                                       << QList<double>{4};
    QTest::newRow("blood gas 10 kPa") << "kan_gazi" << 10.0 << "kpa" << QStringList{"mmhg"} << QStringList{"mmHg"}
                                      << QList<double>{75.006};
    // HbA1c is linear with an offset: (7 - 2.15) / 0.0915 is about 53.005 mmol/mol. The next row
    // goes the other way, 53 * 0.0915 + 2.15 = 6.9995 %.
    QTest::newRow("HbA1c 7 %") << "hba1c" << 7.0 << "pct" << QStringList{"mmolmol"} << QStringList{"mmol/mol (IFCC)"}
                               << QList<double>{(7 - 2.15) / 0.0915};
    QTest::newRow("HbA1c 53 mmol/mol") << "hba1c" << 53.0 << "mmolmol" << QStringList{"pct"}
                                       << QStringList{"% (NGSP/DCCT)"} << QList<double>{6.9995};
    // The result is not clamped at zero: (1 - 2.15) / 0.0915 is about -12.57.
    QTest::newRow("HbA1c below 2.15 % gives a negative value")
        << "hba1c" << 1.0 << "pct" << QStringList{"mmolmol"} << QStringList{"mmol/mol (IFCC)"}
        << QList<double>{-1.15 / 0.0915};
    QTest::newRow("negative values convert arithmetically") << "albumin" << -3.0 << "gdl" << QStringList{"gl"}
                                                            << QStringList{"g/L"} << QList<double>{-30};
}

void TestUnitConversionTable::conversions()
{
    QFETCH(QString, substance);
    QFETCH(double, value);
    QFETCH(QString, fromUnit);
    QFETCH(QStringList, unitIds);
    QFETCH(QStringList, unitLabels);
    QFETCH(QList<double>, values);
    // The fetched variable hides the helper function of the same name, so the call needs the
    // leading :: to reach the function.
    const std::optional<QList<ConversionResult>> results = ::substance(substance).convert(value, fromUnit);
    QVERIFY(results);
    // Stops the test on a count mismatch before the loop indexes the expected lists.
    QCOMPARE(results->size(), unitIds.size());
    for (qsizetype i = 0; i < results->size(); ++i) {
        QCOMPARE(results->at(i).unitId, unitIds[i]);
        QCOMPARE(results->at(i).unitLabel, unitLabels[i]);
        QCOMPARE_REAL(results->at(i).value, values[i]);
    }
}

void TestUnitConversionTable::unknownUnitGivesNothing()
{
    // Unit ids are looked up within the analyte: umoll is valid for creatinine, yet glucose has no
    // such unit and returns nullopt instead of a number.
    QCOMPARE(substance("glukoz").convert(100, u"umoll"), std::nullopt);
    QCOMPARE(substance("hba1c").convert(7, u"mgdl"), std::nullopt);
    QCOMPARE(substance("sodyum").convert(140, u""), std::nullopt);
}

void TestUnitConversionTable::roundTrip_data()
{
    QTest::addColumn<QString>("substance");
    QTest::addColumn<QString>("fromUnit");
    // Rows come from the table itself, so a new analyte or unit is covered without editing this
    // test.
    for (const SubstanceDef &s : allSubstances()) {
        for (const UnitDef &unit : s.units())
            QTest::addRow("%s from %s", qPrintable(s.id()), qPrintable(unit.id)) << s.id() << unit.id;
    }
}

// A value converted into each other unit and back gives the value again: every family (two and
// three units, shared tables, equal units, HbA1c) reads its factors in the right direction.
void TestUnitConversionTable::roundTrip()
{
    QFETCH(QString, substance);
    QFETCH(QString, fromUnit);
    const SubstanceDef &s = ::substance(substance);
    // One value serves for all units, as only the arithmetic matters. For HbA1c in %, 37.25
    // becomes 35.1 / 0.0915, about 383.6, and comes back as 37.25.
    const double value = 37.25;
    const auto there = s.convert(value, fromUnit);
    QVERIFY(there);
    QCOMPARE(there->size(), s.units().size() - 1);
    for (const ConversionResult &converted : *there) {
        QVERIFY(converted.unitId != fromUnit);
        const auto back = s.convert(converted.value, converted.unitId);
        QVERIFY(back);
        // Without this flag, a way back that lacked the starting unit would compare nothing and
        // still pass.
        bool found = false;
        for (const ConversionResult &returned : *back) {
            if (returned.unitId == fromUnit) {
                QCOMPARE_REAL(returned.value, value);
                found = true;
            }
        }
        QVERIFY(found);
    }
}

void TestUnitConversionTable::zeroStaysZero()
{
    for (const SubstanceDef &s : allSubstances()) {
        // For HbA1c, 0 mmol/mol is 2.15 % and 0 % is about -23.5 mmol/mol, so zero does not map to
        // zero.
        if (s.id() == u"hba1c")
            continue; // the master equation has an intercept
        for (const UnitDef &unit : s.units()) {
            const auto results = s.convert(0, unit.id);
            QVERIFY(results);
            for (const ConversionResult &converted : *results)
                QCOMPARE(converted.value, 0.0);
        }
    }
}

void TestUnitConversionTable::valueText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QString dash = QStringLiteral("\u2014");

    // The number of decimals shrinks as the magnitude grows: four below 1, three from 1, two from
    // 10, one from 100, none from 1000. So 5.5506 is shown as 5.551, and 1801.6 as 1802 with no
    // thousands separator.
    QTest::newRow("glucose in mmol/L") << 100 / 18.016 << "5.551";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("two decimals from 10") << (7 - 2.15) / 0.0915 << "53.01";
    QTest::newRow("no decimals from 1000") << 1801.6 << "1802";
    QTest::newRow("one decimal from 100") << 123.45678 << "123.5";
    QTest::newRow("three decimals from 1") << 1.23456 << "1.235";
    QTest::newRow("four decimals below 1") << 0.123456 << "0.1235";
    // One decimal turns 999.96 into 1000.0, and dropping the trailing zero leaves 1000.
    QTest::newRow("rounds up into the next band") << 999.96 << "1000";
    QTest::newRow("trailing zeros go") << 2.5 << "2.5";
    QTest::newRow("negative") << -1.5 << "-1.5";
    // The band follows the absolute value: -12.568 gets two decimals, like 12.568.
    QTest::newRow("negative HbA1c") << -1.15 / 0.0915 << "-12.57";
    QTest::newRow("tiny positive") << 0.00001 << "0";
    QTest::newRow("tiny negative shows no sign") << -0.00001 << "0";
    // At four decimals -0.00004 rounds to zero and must lose its sign, while -0.00006 in the next
    // row rounds to -0.0001 and keeps it.
    QTest::newRow("small negative shows no sign") << -0.00004 << "0";
    QTest::newRow("small negative that shows") << -0.00006 << "-0.0001";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    // NaN and both infinities have no digits to show and become an em dash, without a sign even
    // for negative infinity.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << dash;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << dash;
    QTest::newRow("negative infinite") << -std::numeric_limits<double>::infinity() << dash;
}

void TestUnitConversionTable::valueText()
{
    QFETCH(double, value);
    QTEST(formatConversionValue(value, QStringLiteral("en")), "text");
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestUnitConversionTable)
#include "tst_unit_conversion_table.moc"
