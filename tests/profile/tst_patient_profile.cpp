/*
 * Checks the patient profile as a plain value: reading it from stored text, writing it back,
 * deriving one profile from another, and turning its conditions into drug tags and findings. Each
 * changing call returns a new profile and leaves the one it was called on as it was, so the tests
 * chain calls or assign the result. Adding a value can add its condition, and dropping a condition
 * drops its value; most tests here pin one side of that link. Table-driven tests get their rows
 * from the function of the same name ending in _data, which Qt Test runs first.
 */
#include "profile/patient_profile.h"
#include "support/profile_test_helpers.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace clinova;
using clinova::test::profileOf;

using Conditions = QList<PatientCondition>;

namespace {
constexpr auto pregnancy = PatientCondition::pregnancy;
constexpr auto renal = PatientCondition::renal;
constexpr auto hepatic = PatientCondition::hepatic;
constexpr auto elderly = PatientCondition::elderly;
constexpr auto qtRisk = PatientCondition::qtRisk;
} // namespace

// The value types: changes, codecs, tag filter and findings.
class TestPatientProfile : public QObject
{
    Q_OBJECT
private slots:
    // The text is a number, a bar and a measure name. A number that fails refuses the whole text,
    // while a missing or unknown measure falls back to eGFR.
    void renalFromStorage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("measure");
        const int egfr = int(RenalMeasure::egfr);
        const int crcl = int(RenalMeasure::creatinineClearance);
        QTest::newRow("value and measure") << "45.0|egfr" << true << 45.0 << egfr;
        QTest::newRow("value alone is eGFR") << "45" << true << 45.0 << egfr;
        QTest::newRow("creatinine clearance") << "45|creatinineClearance" << true << 45.0 << crcl;
        QTest::newRow("unknown measure is eGFR") << "45|CRCL" << true << 45.0 << egfr;
        QTest::newRow("further parts ignored") << "37.5|creatinineClearance|x" << true << 37.5 << crcl;
        QTest::newRow("blanks around the number") << " 12.5 |egfr" << true << 12.5 << egfr;
        QTest::newRow("zero accepted") << "0|egfr" << true << 0.0 << egfr;
        QTest::newRow("300 accepted") << "300|egfr" << true << 300.0 << egfr;
        // In refused rows the value and measure columns are fillers, since the test reads them
        // only when present is true.
        QTest::newRow("above 300") << "300.5|egfr" << false << 0.0 << egfr;
        QTest::newRow("negative") << "-1|egfr" << false << 0.0 << egfr;
        QTest::newRow("not a number") << "abc|egfr" << false << 0.0 << egfr;
        QTest::newRow("empty") << "" << false << 0.0 << egfr;
        // NaN compares false with both limits, so a check that merely refuses values below 0 or
        // above 300 would let it through.
        QTest::newRow("NaN never loads") << "NaN|egfr" << false << 0.0 << egfr;
        QTest::newRow("infinity never loads") << "Infinity|egfr" << false << 0.0 << egfr;
        // The stored form has a dot whatever the language. The text is refused whole, not cut to
        // 45.
        QTest::newRow("comma is not a decimal mark here") << "45,5|egfr" << false << 0.0 << egfr;
    }
    void renalFromStorage()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        const auto renalFunction = RenalFunction::fromStorage(text);
        QCOMPARE(renalFunction.has_value(), present);
        // A failed QCOMPARE returns from the test, so a missing value is never dereferenced here.
        if (present) {
            QTEST(renalFunction->value, "value");
            QTEST(int(renalFunction->measure), "measure");
        }
        // nullopt is what a key that was never stored gives.
        QVERIFY(!RenalFunction::fromStorage(std::nullopt));
    }

    void renalToStorageReadsBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole value gets .0") << 45.0 << int(RenalMeasure::egfr) << "45.0|egfr";
        QTest::newRow("fraction") << 37.5 << int(RenalMeasure::creatinineClearance) << "37.5|creatinineClearance";
        // The fewest digits that read back as the same double are written: 0.1, not
        // 0.10000000000000001.
        QTest::newRow("shortest round trip") << 0.1 << int(RenalMeasure::egfr) << "0.1|egfr";
        QTest::newRow("many digits") << 45.123456789 << int(RenalMeasure::egfr) << "45.123456789|egfr";
    }
    void renalToStorageReadsBack()
    {
        QFETCH(double, value);
        QFETCH(int, measure);
        const RenalFunction original{value, RenalMeasure(measure)};
        QTEST(original.toStorage(), "stored");
        const auto back = RenalFunction::fromStorage(original.toStorage());
        QVERIFY(back);
        // QCOMPARE on doubles allows a tiny relative difference, so the exact digits are pinned by
        // the stored text above.
        QCOMPARE(back->value, value);
        QCOMPARE(back->measure, original.measure);
    }

    void profileFromStorage()
    {
        // Unknown names and repeats are skipped; names are case-sensitive.
        auto p = PatientProfile::fromStorage(QStringList{"foo", "renal", "renal", "Hepatic"}, {}, {});
        QCOMPARE(p.conditions(), Conditions{renal});
        // Stored order is kept.
        p = PatientProfile::fromStorage(QStringList{"qtRisk", "pregnancy"}, {}, {});
        // Pregnancy is declared before qtRisk, so sorting on load would swap this pair. The
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(p.conditions(), (Conditions{qtRisk, pregnancy}));
        // The class is read only when hepatic is held, and only by its exact name.
        QCOMPARE(PatientProfile::fromStorage(QStringList{"hepatic"}, QString("b"), {}).childPugh(), ChildPughClass::b);
        QCOMPARE(PatientProfile::fromStorage(QStringList{"hepatic"}, QString("B"), {}).childPugh(), std::nullopt);
        // The class b is valid text, but without hepatic it is dropped.
        QCOMPARE(PatientProfile::fromStorage(QStringList{"renal"}, QString("b"), {}).childPugh(), std::nullopt);
        // Nothing stored, or nothing usable, is the empty profile.
        for (const auto &names : {std::optional<QStringList>(), std::optional<QStringList>(QStringList())}) {
            // The loop covers a missing list and a stored empty one. The class c goes too, as
            // hepatic is not held.
            p = PatientProfile::fromStorage(names, QString("c"), {});
            QVERIFY(!p.hasConditions());
            QVERIFY(!p.childPugh());
            QVERIFY(!p.renalFunction());
        }
    }

    // Unlike the Child-Pugh class, a stored renal value does not need its condition to be held in
    // order to load.
    void renalValueLoadsAsItWasHeld()
    {
        // With renal held.
        auto p = PatientProfile::fromStorage(QStringList{"renal"}, {}, QString("45.0|egfr"));
        QVERIFY(p.renalFunction());
        QCOMPARE(p.renalFunction()->value, 45.0);
        // A value of 60 or more saved on its own adds no condition, in memory and after a restart alike.
        const auto saved = PatientProfile().withRenalFunction(RenalFunction{75, RenalMeasure::egfr});
        QVERIFY(!saved.hasConditions());
        // saved.toStorage() is an empty list here, so the value comes back from its own text
        // alone.
        p = PatientProfile::fromStorage(saved.toStorage(), {}, saved.renalFunction()->toStorage());
        QVERIFY(!p.hasConditions());
        QVERIFY(p.renalFunction());
        QCOMPARE(p.renalFunction()->value, 75.0);
        // Beside another condition too.
        p = PatientProfile::fromStorage(QStringList{"elderly"}, {}, QString("80.0|creatinineClearance"));
        QCOMPARE(p.conditions(), Conditions{elderly});
        QCOMPARE(p.renalFunction()->measure, RenalMeasure::creatinineClearance);
    }

    void toggleKeepsOrderAndDropsValuesOfConditionsNoLongerHeld()
    {
        auto p = profileOf({elderly, pregnancy});
        QCOMPARE(p.toStorage(), (QStringList{"elderly", "pregnancy"}));
        QCOMPARE(p.toggle(elderly).conditions(), Conditions{pregnancy});

        // Each value brings its condition: 30 is below 60 and adds renal, then the class adds
        // hepatic after it.
        p = PatientProfile().withRenalFunction(RenalFunction{30, RenalMeasure::egfr}).withChildPugh(ChildPughClass::c);
        QCOMPARE(p.conditions(), (Conditions{renal, hepatic}));
        auto off = p.toggle(renal);
        QVERIFY(!off.renalFunction());
        QCOMPARE(off.childPugh(), ChildPughClass::c);
        // This starts again from p, which still holds both values, so dropping hepatic leaves the
        // renal value in place.
        off = p.toggle(hepatic);
        QVERIFY(!off.childPugh());
        QVERIFY(off.renalFunction());

        // A value without the renal condition survives toggling renal on, not other conditions.
        const auto high = PatientProfile().withRenalFunction(RenalFunction{75, RenalMeasure::egfr});
        QVERIFY(high.toggle(renal).renalFunction());
        // The result holds elderly but not renal, so the 75 has no condition to belong to and is
        // dropped.
        QVERIFY(!high.toggle(elderly).renalFunction());
    }

    // The limit is strict: 59.99 adds the condition, 60 does not.
    void withRenalFunctionAddsRenalBelowSixty_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("addsRenal");
        QTest::newRow("30") << 30.0 << true;
        QTest::newRow("59.99") << 59.99 << true;
        QTest::newRow("60") << 60.0 << false;
        QTest::newRow("75") << 75.0 << false;
    }
    void withRenalFunctionAddsRenalBelowSixty()
    {
        QFETCH(double, value);
        QFETCH(bool, addsRenal);
        const auto p = profileOf({elderly}).withRenalFunction(RenalFunction{value, RenalMeasure::egfr});
        QCOMPARE(p.holds(renal), addsRenal);
        // Renal is appended, so the condition already held stays first.
        QCOMPARE(p.conditions().first(), elderly);
        // The value is held on either side of 60; the limit decides the condition alone.
        QCOMPARE(p.renalFunction()->value, value);
        // Clearing never removes renal.
        const auto cleared = profileOf({renal}).withRenalFunction(RenalFunction{value, RenalMeasure::egfr})
                                 .withRenalFunction(std::nullopt);
        QCOMPARE(cleared.conditions(), Conditions{renal});
        QVERIFY(!cleared.renalFunction());
    }

    // Setting a class appends hepatic if it is absent. Clearing takes away the class and not the
    // condition, which may have been chosen by itself.
    void withChildPughAddsHepaticAndClearingKeepsIt()
    {
        auto p = profileOf({qtRisk}).withChildPugh(ChildPughClass::b);
        QCOMPARE(p.conditions(), (Conditions{qtRisk, hepatic}));
        QCOMPARE(p.childPugh(), ChildPughClass::b);
        p = p.withChildPugh(std::nullopt);
        QCOMPARE(p.conditions(), (Conditions{qtRisk, hepatic}));
        QVERIFY(!p.childPugh());
        // Changing one value keeps the other.
        p = p.withChildPugh(ChildPughClass::a).withRenalFunction(RenalFunction{20, RenalMeasure::egfr});
        QCOMPARE(p.childPugh(), ChildPughClass::a);
        // The class goes from a to c while hepatic is held already, and the renal 20 is carried
        // over.
        QCOMPARE(p.withChildPugh(ChildPughClass::c).renalFunction()->value, 20.0);
    }

    // Tags come condition by condition in the order the conditions were added, unlike findings,
    // which use declaration order.
    void filterTagsFollowSetOrder()
    {
        QCOMPARE(profileOf({qtRisk, renal}).filterTags(),
                 (QStringList{"qt_prolongation", "bradycardia_risk", "tachyarrhythmia_caution", "arrhythmia_risk",
                              "renal_contraind", "renal_dose_adj", "nephrotoxic_risk"}));
        QCOMPARE(profileOf({hepatic, pregnancy}).filterTags(),
                 (QStringList{"hepatic_contraind", "hepatic_caution", "hepatotoxic_risk", "pregnancy_contraind",
                              "pregnancy_caution"}));
        QVERIFY(PatientProfile::empty().filterTags().isEmpty());
    }

    void findingsListContraindicatedFirstInDeclarationOrder()
    {
        // Added renal before pregnancy: findings still follow declaration order within a severity.
        const auto p = profileOf({renal, pregnancy});
        // Severity sorts first, so pregnancy leads. Both renal findings are cautions and follow.
        const QList<ProfileFinding> expected{
            {pregnancy, ProfileSeverity::contraindicated, "pregnancy_contraind"},
            {renal, ProfileSeverity::caution, "renal_dose_adj"},
            {renal, ProfileSeverity::caution, "nephrotoxic_risk"},
        };
        // The drug's tags start with a caution, so findings that simply copied their order would
        // fail.
        QCOMPARE(p.findingsFor({"renal_dose_adj", "pregnancy_contraind", "nephrotoxic_risk"}), expected);
        QVERIFY(p.findingsFor({}).isEmpty());
        QVERIFY(PatientProfile::empty().findingsFor({"renal_dose_adj"}).isEmpty());
        // Hepatic is not held, and tags match by exact case, so neither tag gives a finding.
        QVERIFY(p.findingsFor({"hepatic_caution", "RENAL_DOSE_ADJ"}).isEmpty());
    }

    void everyConditionHasTagsAndANameThatReadsBack()
    {
        // Looping over the full list brings a newly declared condition under these checks without
        // an edit here.
        for (PatientCondition c : allPatientConditions()) {
            // Profiles are stored by these names, so a name that did not read back would lose the
            // condition on the next load.
            QCOMPARE(patientConditionFromName(patientConditionName(c)), c);
            QVERIFY(!conditionDrugTags(c, ProfileSeverity::caution).isEmpty());
        }
        // A condition may have no contraindicated tags; callers must accept an empty list.
        QVERIFY(conditionDrugTags(elderly, ProfileSeverity::contraindicated).isEmpty());
    }

    // Both ends of the range are included, the same range fromStorage accepts, so a storable value
    // can be loaded again.
    void storableRenalValues()
    {
        QVERIFY((RenalFunction{0, RenalMeasure::egfr}).isStorable());
        QVERIFY((RenalFunction{300, RenalMeasure::egfr}).isStorable());
        QVERIFY(!(RenalFunction{300.5, RenalMeasure::egfr}).isStorable());
        QVERIFY(!(RenalFunction{std::numeric_limits<double>::quiet_NaN(), RenalMeasure::egfr}).isStorable());
        QVERIFY(!(RenalFunction{std::numeric_limits<double>::infinity(), RenalMeasure::egfr}).isStorable());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPatientProfile)
#include "tst_patient_profile.moc"
