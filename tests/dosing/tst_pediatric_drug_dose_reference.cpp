// The pediatric reference-dose table and its calculation: the weight checks and their order, the
// mg range for a weight with each end limited by the drug's maximum, and the table's rows.
#include "dosing/pediatric_drug_dose_reference.h"
#include "dosing/pediatric_drug_dose_reference_service.h"

#include "dosing/dosing_test_helpers.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace clinova;

using Drug = PediatricReferenceDrug;
using Basis = PediatricReferenceDoseBasis;
using Route = PediatricReferenceRoute;
using Code = PediatricDrugDoseReferenceErrorCode;

// Checks the reference table and the service that turns a drug and a weight into a range in mg.
// The meta-type declarations let the enums travel through the data columns and QFETCH. Bad weights
// are tried against each row of the table, good weights against the drug named in the data row,
// and the table itself is compared with figures written out here. A change to a dose figure
// therefore has to be made in both places.
Q_DECLARE_METATYPE(PediatricReferenceDrug)
Q_DECLARE_METATYPE(PediatricReferenceDoseBasis)
Q_DECLARE_METATYPE(PediatricReferenceRoute)
Q_DECLARE_METATYPE(PediatricDrugDoseReferenceErrorCode)

class TestPediatricDrugDoseReference : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by name: `refusals` runs once for each row that
    // `refusals_data` adds, so the two names must change together.
    void refusals_data();
    void refusals();
    void ranges_data();
    void ranges();
    void tableRows_data();
    void tableRows();
    void everyDrugHasItsRow();
    void textForms();
};

// Two codes split the refusals. Zero, negative and non-finite values are no weight at all and give
// `invalidWeightKg`; finite positive values outside 0.5 to 100 kg give `weightKgOutOfRange`.
void TestPediatricDrugDoseReference::refusals_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<Code>("code");
    const double infinity = std::numeric_limits<double>::infinity();

    // 0 is also below 0.5, so this row fixes the order of the checks: validity comes before range.
    QTest::newRow("0") << 0.0 << Code::invalidWeightKg;
    QTest::newRow("negative") << -12.0 << Code::invalidWeightKg;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << Code::invalidWeightKg;
    QTest::newRow("infinite") << infinity << Code::invalidWeightKg;
    QTest::newRow("negative infinite") << -infinity << Code::invalidWeightKg;
    QTest::newRow("0.4") << 0.4 << Code::weightKgOutOfRange;
    // 0.49 and 100.01 lie just outside the limits. The limits themselves are accepted, as the 0.5
    // kg and 100 kg rows of `ranges_data` show.
    QTest::newRow("0.49") << 0.49 << Code::weightKgOutOfRange;
    QTest::newRow("100.01") << 100.01 << Code::weightKgOutOfRange;
    QTest::newRow("101") << 101.0 << Code::weightKgOutOfRange;
}

void TestPediatricDrugDoseReference::refusals()
{
    QFETCH(double, weight);
    QFETCH(Code, code);
    // The weight is tried with each drug, so a refusal cannot depend on the drug's own figures or
    // maximum.
    for (const PediatricDrugDoseReference &row : PediatricDrugDoseReferenceService::table()) {
        try {
            PediatricDrugDoseReferenceService().calculate(row.drug, weight);
            // Reached only when `calculate` returns normally, which would mean that a bad weight
            // produced a range.
            QFAIL(qPrintable(QStringLiteral("no exception for ") + name(row.drug)));
        } catch (const PediatricDrugDoseReferenceException &error) {
            QCOMPARE(name(error.code()), name(code));
        }
    }
}

// Each end is weight times mg/kg, then lowered to the drug's maximum if it exceeds it. `capped` is
// true when at least one end was actually lowered.
void TestPediatricDrugDoseReference::ranges_data()
{
    QTest::addColumn<Drug>("drug");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("lowMg");
    QTest::addColumn<double>("highMg");
    QTest::addColumn<bool>("capped");

    QTest::newRow("paracetamol 20 kg") << Drug::paracetamol << 20.0 << 200.0 << 300.0 << false;
    // 80 x 10 = 800 stays, 80 x 15 = 1200 is lowered to 1000.
    QTest::newRow("paracetamol 80 kg") << Drug::paracetamol << 80.0 << 800.0 << 1000.0 << true;
    QTest::newRow("paracetamol 12.75 kg") << Drug::paracetamol << 12.75 << 127.5 << 191.25 << false;
    QTest::newRow("paracetamol 0.5 kg") << Drug::paracetamol << 0.5 << 5.0 << 7.5 << false;
    // The low end, 100 x 10 = 1000, meets the maximum without being lowered. `capped` comes from
    // the high end, 100 x 15 = 1500.
    QTest::newRow("paracetamol 100 kg: low equal to the maximum stays")
        << Drug::paracetamol << 100.0 << 1000.0 << 1000.0 << true;
    // 500 and 1000 both exceed 400, so the range shrinks to a single value.
    QTest::newRow("ibuprofen 100 kg: both ends limited") << Drug::ibuprofen << 100.0 << 400.0 << 400.0 << true;
    // 40 x 10 = 400 equals the maximum. Nothing is lowered, so `capped` stays false; the
    // comparison has to be a strict "greater than".
    QTest::newRow("ibuprofen 40 kg: high equal to the maximum") << Drug::ibuprofen << 40.0 << 200.0 << 400.0 << false;
    QTest::newRow("azithromycin 12 kg: a single value") << Drug::azithromycin << 12.0 << 120.0 << 120.0 << false;
    QTest::newRow("amoxicillin 50 kg") << Drug::amoxicillin << 50.0 << 1250.0 << 4000.0 << true;
    QTest::newRow("amoxicillin-clavulanate 30 kg") << Drug::amoxicillinClavulanate << 30.0 << 750.0 << 1350.0 << false;
    QTest::newRow("ceftriaxone 100 kg") << Drug::ceftriaxone << 100.0 << 4000.0 << 4000.0 << true;
    // A single figure per kg can be limited too: 70 x 15 = 1050 becomes 1000 at both ends.
    QTest::newRow("clarithromycin 70 kg") << Drug::clarithromycin << 70.0 << 1000.0 << 1000.0 << true;
    QTest::newRow("cefixime 50 kg") << Drug::cefixime << 50.0 << 400.0 << 400.0 << false;
    QTest::newRow("cefuroxime axetil 10 kg") << Drug::cefuroximeAxetil << 10.0 << 200.0 << 300.0 << false;
    QTest::newRow("clindamycin 50 kg") << Drug::clindamycin << 50.0 << 1000.0 << 1800.0 << true;
    QTest::newRow("naproxen 20 kg") << Drug::naproxen << 20.0 << 100.0 << 100.0 << false;
    QTest::newRow("naproxen 100 kg") << Drug::naproxen << 100.0 << 500.0 << 500.0 << false;
}

void TestPediatricDrugDoseReference::ranges()
{
    QFETCH(Drug, drug);
    QFETCH(double, weight);
    QFETCH(double, lowMg);
    QFETCH(double, highMg);
    const PediatricDrugDoseReferenceService service;
    const PediatricDrugDoseReferenceResult r = service.calculate(drug, weight);
    // Compares addresses, not contents: the result refers to the very entry that `referenceFor`
    // returns.
    QCOMPARE(r.reference, &service.referenceFor(drug));
    QCOMPARE(r.weightKg, weight);
    QCOMPARE_REAL(r.lowMg, lowMg);
    QCOMPARE_REAL(r.highMg, highMg);
    // QTEST fetches the expected value from the named column itself, which is why `capped` has no
    // QFETCH above.
    QTEST(r.capped, "capped");
}

void TestPediatricDrugDoseReference::tableRows_data()
{
    QTest::addColumn<Drug>("drug");
    QTest::addColumn<double>("minMgPerKg");
    QTest::addColumn<double>("maxMgPerKg");
    QTest::addColumn<double>("maxMg");
    QTest::addColumn<Basis>("basis");
    QTest::addColumn<Route>("route");
    QTest::addColumn<QStringList>("noteKeys");

    // The expected figures are literals and not read from the service, so a mistyped table entry
    // cannot confirm itself.
    QTest::newRow("paracetamol") << Drug::paracetamol << 10.0 << 15.0 << 1000.0 << Basis::perDose << Route::oral
                                 << QStringList();
    QTest::newRow("ibuprofen") << Drug::ibuprofen << 5.0 << 10.0 << 400.0 << Basis::perDose << Route::oral
                               << QStringList();
    QTest::newRow("amoxicillin") << Drug::amoxicillin << 25.0 << 90.0 << 4000.0 << Basis::perDay << Route::oral
                                 << QStringList();
    // The note key is the last part of a translation key; the panel model's tests look it up under
    // `drugNotes.`.
    QTest::newRow("amoxicillinClavulanate") << Drug::amoxicillinClavulanate << 25.0 << 45.0 << 2000.0 << Basis::perDay
                                            << Route::oral << QStringList{"amoxClavComponent"};
    // Equal lower and upper figures describe a drug with one dose per kg; its range then has two
    // equal ends.
    QTest::newRow("azithromycin") << Drug::azithromycin << 10.0 << 10.0 << 500.0 << Basis::perDay << Route::oral
                                  << QStringList();
    QTest::newRow("ceftriaxone") << Drug::ceftriaxone << 50.0 << 100.0 << 4000.0 << Basis::perDay << Route::ivOrIm
                                 << QStringList();
    QTest::newRow("clarithromycin") << Drug::clarithromycin << 15.0 << 15.0 << 1000.0 << Basis::perDay << Route::oral
                                    << QStringList();
    QTest::newRow("cefixime") << Drug::cefixime << 8.0 << 8.0 << 400.0 << Basis::perDay << Route::oral << QStringList();
    QTest::newRow("cefuroximeAxetil") << Drug::cefuroximeAxetil << 20.0 << 30.0 << 1000.0 << Basis::perDay
                                      << Route::oral << QStringList{"cefuroximeRoute"};
    QTest::newRow("clindamycin") << Drug::clindamycin << 20.0 << 40.0 << 1800.0 << Basis::perDay << Route::oralOrIv
                                 << QStringList();
    QTest::newRow("naproxen") << Drug::naproxen << 5.0 << 5.0 << 500.0 << Basis::perDose << Route::oral
                              << QStringList{"naproxenAge"};
}

// The rows in the order of the drug list, each with its figures, route and notes.
void TestPediatricDrugDoseReference::tableRows()
{
    QFETCH(Drug, drug);
    QFETCH(QStringList, noteKeys);
    const auto table = PediatricDrugDoseReferenceService::table();
    // Matches the number of rows in `tableRows_data`. A drug added to the table fails here until
    // it gets a data row of its own.
    QCOMPARE(table.size(), std::size_t(11));
    // Searches by drug and not by index, so a misplaced row is found and reported with its real
    // position; -1 means the drug has no row.
    const qsizetype position = [&] {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].drug == drug)
                return qsizetype(i);
        }
        return qsizetype(-1);
    }();
    QCOMPARE(position, qsizetype(drug)); // table order = order of the drug list
    // Indexing relies on the comparison before it: a missing drug fails there and leaves the slot,
    // so -1 is not cast to a huge unsigned index.
    const PediatricDrugDoseReference &found = table[std::size_t(position)];
    QTEST(found.minMgPerKg, "minMgPerKg");
    QTEST(found.maxMgPerKg, "maxMgPerKg");
    QTEST(found.maxMg, "maxMg");
    QFETCH(Basis, basis);
    QFETCH(Route, route);
    QCOMPARE(name(found.basis), name(basis));
    QCOMPARE(name(found.route), name(route));
    QStringList keys;
    // The table holds Latin-1 views; they are copied into a QStringList so that keys and their
    // order are compared in one step.
    for (const QLatin1StringView key : found.noteKeys)
        keys.append(QString(key));
    QCOMPARE(keys, noteKeys);
}

void TestPediatricDrugDoseReference::everyDrugHasItsRow()
{
    const PediatricDrugDoseReferenceService service;
    const auto table = PediatricDrugDoseReferenceService::table();
    for (const PediatricDrugDoseReference &row : table) {
        // Comparing addresses also rules out duplicates: of two rows for one drug, `referenceFor`
        // could return only one, and the other would fail.
        QCOMPARE(&service.referenceFor(row.drug), &row);
        QVERIFY(row.minMgPerKg > 0);
        // Equality is allowed, as for azithromycin with 10 and 10. A reversed pair would give a
        // range whose low end lies above its high end.
        QVERIFY(row.minMgPerKg <= row.maxMgPerKg);
        // A maximum of 0 would pull both ends of a range down to 0.
        QVERIFY(row.maxMg > 0);
        QVERIFY(!name(row.drug).isEmpty());
    }
}

// Fixes the spelling of the enum names. They are more than debug output: the panel model's tests
// build translation keys from `name(drug)`, so a renamed value would lose its label.
void TestPediatricDrugDoseReference::textForms()
{
    const PediatricDrugDoseReferenceException error(Code::weightKgOutOfRange);
    QCOMPARE(error.toString(), "PediatricDrugDoseReferenceException(weightKgOutOfRange)");
    // `what()` has to carry the same text as `toString()`, as UTF-8, for handlers that know only
    // the standard exception interface.
    QCOMPARE(QString::fromUtf8(error.what()), error.toString());
    QCOMPARE(name(Drug::amoxicillinClavulanate), "amoxicillinClavulanate");
    QCOMPARE(name(Drug::cefuroximeAxetil), "cefuroximeAxetil");
    QCOMPARE(name(Route::oralOrIv), "oralOrIv");
    QCOMPARE(name(Basis::perDay), "perDay");
    // `toString` puts the type's name and a point before the plain name that `name()` gives.
    QCOMPARE(toString(Drug::naproxen), "PediatricReferenceDrug.naproxen");
    QCOMPARE(toString(Route::ivOrIm), "PediatricReferenceRoute.ivOrIm");
    QCOMPARE(toString(Code::calculationOutOfRange), "PediatricDrugDoseReferenceErrorCode.calculationOutOfRange");
}

QTEST_GUILESS_MAIN(TestPediatricDrugDoseReference)
#include "tst_pediatric_drug_dose_reference.moc"
