/*
 * Tests syncCombinedAssessmentValues(), which takes the calculators shown together, the values
 * held so far, the new values of one calculator and its id, and returns the new map. The source's
 * values are stored whole; a shared field is then copied to the others, or removed from them when
 * the source gave it up. Small made-up calculators pin down the copying rules, and registered ones
 * check which real fields count as the same. A last test keeps the list of exceptions,
 * unsharedFields(), in step with the calculators.
 */
#include "calculators/all_calculators.h"
#include "support/calculator_test_helpers.h"
#include "assessment/combined_assessment_sync.h"

#include <QtTest>

using namespace clinova;
using clinova::test::calculatorById;
using clinova::test::computeById;
using clinova::test::vals;

namespace {

CalculatorResult noResult(const ValuesMap &, const QString &)
{
    return {};
}

Calculator fixture(const QString &id, QList<CalculatorField> fields)
{
    return Calculator{.id = id, .category = "general", .fields = std::move(fields), .compute = noResult};
}

// A (age, hr), B (age, sbp), C (rr): B shares "age" with A, C shares nothing.
const Calculator kA = fixture("a", {numberField("age", true), numberField("hr", true)});
const Calculator kB = fixture("b", {numberField("age", true), numberField("sbp", true)});
const Calculator kC = fixture("c", {numberField("rr", true)});
const QList<const Calculator *> kAbc = {&kA, &kB, &kC};

// Stores addresses of what calculatorById() returns by reference, so the pointers are good as long
// as those calculators exist. An id is expected to be a registered one.
QList<const Calculator *> registered(std::initializer_list<const char *> ids)
{
    QList<const Calculator *> list;
    for (const char *id : ids)
        list.append(&calculatorById(QString::fromLatin1(id)));
    return list;
}

} // namespace

class TestCombinedAssessmentSync : public QObject
{
    Q_OBJECT
private slots:
    void copiesSharedFieldsAndStoresTheSourceValues()
    {
        // B has no hr, so just age reaches it. C shares nothing and gets no entry at all, not an
        // empty one: keys() would show it.
        const ValuesMap newA = vals({{"age", 70}, {"hr", 100}});
        const CombinedValues result = syncCombinedAssessmentValues(kAbc, {}, newA, "a");
        QCOMPARE(result.value("a"), newA);
        QCOMPARE(result.value("b"), vals({{"age", 70}}));
        QVERIFY(!result.contains("c"));
        QCOMPARE(result.keys(), QStringList({"a", "b"}));
    }

    void existingEntriesKeepTheirPlace()
    {
        // The map keeps insertion order: c and b hold their places and a, new here, goes to the
        // end, although it is first in kAbc. B's sbp survives, as the copy adds to an entry and
        // does not replace it.
        const CombinedValues current = {{"c", vals({{"rr", 18.0}})}, {"b", vals({{"sbp", 120.0}})}};
        const CombinedValues result = syncCombinedAssessmentValues(kAbc, current, vals({{"age", 60.0}}), "a");
        QCOMPARE(result.keys(), QStringList({"c", "b", "a"}));
        QCOMPARE(result.value("b"), vals({{"sbp", 120.0}, {"age", 60.0}}));
        // C shares nothing with A: its entry stays as it was.
        QCOMPARE(result.value("c"), vals({{"rr", 18.0}}));
    }

    void nullIsCopiedAsNull()
    {
        const CombinedValues current = {{"b", vals({{"age", 70}})}};
        const CombinedValues result = syncCombinedAssessmentValues(kAbc, current, vals({{"age", nullptr}}), "a");
        // A null is an answer that was emptied, while a missing key was not given, so the key
        // itself is checked as well as its value.
        QVERIFY(result.value("b").contains("age"));
        QVERIFY(result.value("b")["age"].isNull());
    }

    void removalFollowsThePreviousValues_data()
    {
        QTest::addColumn<ValuesMap>("previousA");
        QTest::addColumn<ValuesMap>("expectedB");
        // The new values of A hold just hr. Whether B loses its age depends on the old ones: age
        // 70 was in A and is now gone, so the removal is passed on.
        QTest::newRow("A held age: removed from B") << vals({{"age", 70}, {"hr", 90}}) << vals({{"sbp", 110}});
        // Here A had no age before either, so its absence is no change, and B's 70 is its own
        // entry.
        QTest::newRow("A never held age: B keeps it") << vals({{"hr", 90}}) << vals({{"age", 70}, {"sbp", 110}});
    }
    void removalFollowsThePreviousValues()
    {
        QFETCH(ValuesMap, previousA);
        QFETCH(ValuesMap, expectedB);
        const CombinedValues current = {{"a", previousA}, {"b", vals({{"age", 70}, {"sbp", 110}})}};
        const CombinedValues result = syncCombinedAssessmentValues(kAbc, current, vals({{"hr", 95}}), "a");
        QCOMPARE(result.value("b"), expectedB);
    }

    void equalValuesChangeNothing()
    {
        // 70 and 70.0 are the same number: B keeps its integer.
        const CombinedValues current = {{"b", vals({{"age", 70}})}};
        const CombinedValues result = syncCombinedAssessmentValues(kAbc, current, vals({{"age", 70.0}}), "a");
        // identical() also compares the kind of number, which plain equality would let pass;
        // writing 70.0 over 70 would fail here.
        QVERIFY(result.value("b")["age"].identical(Value(70)));
    }

    void unknownSourceReturnsTheSameMap()
    {
        const CombinedValues current = {{"b", vals({{"age", 70}})}};
        // "nope" is not among the calculators, so there are no fields to share from: B keeps 70
        // and no entry is made for the unknown id.
        QCOMPARE(syncCombinedAssessmentValues(kAbc, current, vals({{"age", 1}}), "nope"), current);
    }

    // Field ids that recur with another kind of value, or with another meaning, never carry a value
    // across: an eGFR age in years would otherwise land in HEART's 0-2 point age item, a Child-Pugh
    // bilirubin class in MELD-Na's mg/dL, a CHA2DS2-VA hypertension in HAS-BLED's uncontrolled SBP.
    void valuesOfAnotherKindStayWhereTheyAre_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<ValuesMap>("newValues");
        QTest::addColumn<QString>("fieldId");
        QTest::newRow("eGFR age years -> HEART age points")
            << "egfr_ckdepi" << "heart" << vals({{"age", 70.0}, {"sex", "male"}, {"creatinine", 1.0}}) << "age";
        QTest::newRow("HEART age points -> eGFR age years") << "heart" << "egfr_ckdepi" << vals({{"age", 2}}) << "age";
        QTest::newRow("Child-Pugh bilirubin class -> MELD-Na mg/dL")
            << "child_pugh" << "meld_na" << vals({{"bilirubin", 3}, {"inr", 1}}) << "bilirubin";
        QTest::newRow("Child-Pugh INR class -> MELD-Na INR")
            << "child_pugh" << "meld_na" << vals({{"bilirubin", 3}, {"inr", 1}}) << "inr";
        QTest::newRow("MELD-Na bilirubin mg/dL -> Child-Pugh class")
            << "meld_na" << "child_pugh" << vals({{"bilirubin", 2.0}}) << "bilirubin";
        QTest::newRow("creatinine mg/dL -> LRINEC band") << "crcl" << "lrinec" << vals({{"creatinine", 1.2}}) << "creatinine";
        QTest::newRow("BSA formula is no Harris-Benedict formula")
            << "bsa" << "harris_benedict" << vals({{"formula", "dubois"}}) << "formula";
        // The same number 0 under the same field id, yet with different meanings, so a check of
        // the value alone could not keep them apart.
        QTest::newRow("APACHE II chronic 0 is no SAPS II chronic 0") << "apache2" << "saps2" << vals({{"chronic", 0}}) << "chronic";
        QTest::newRow("vasopressor dose is no steroid dose") << "vasoactive" << "steroid" << vals({{"dose", 0.1}}) << "dose";
        QTest::newRow("history of hypertension is no uncontrolled SBP")
            << "cha2ds2va" << "hasbled" << vals({{"htn", true}}) << "htn";
        // At exactly 50 years the first is true and the second false, so copying the tick would
        // give a wrong answer.
        QTest::newRow("PERC age >= 50 is no STOP-BANG age > 50") << "perc" << "stop_bang" << vals({{"age50", true}}) << "age50";
        QTest::newRow("prior PE is no prior DVT") << "perc" << "wells_dvt" << vals({{"prior_dvt", true}}) << "prior_dvt";
        QTest::newRow("leg swelling is no limb pain") << "perc" << "geneva" << vals({{"unilateral", true}}) << "unilateral";
    }
    void valuesOfAnotherKindStayWhereTheyAre()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(ValuesMap, newValues);
        QFETCH(QString, fieldId);
        const auto calculators = QList<const Calculator *>{&calculatorById(source), &calculatorById(target)};
        const CombinedValues result = syncCombinedAssessmentValues(calculators, {}, newValues, source);
        QVERIFY(!result.value(target).contains(fieldId));

        // A value the target already holds is neither overwritten nor removed later.
        const CombinedValues held = {{source, newValues}, {target, vals({{fieldId, 1}})}};
        // The source held this field and now gives it up. For a shared field that would remove it
        // from the target; here the target's 1 has to stay, so the exception covers removal as
        // well as copying.
        const CombinedValues afterClear = syncCombinedAssessmentValues(calculators, held, {}, source);
        QCOMPARE(afterClear.value(target)[fieldId], Value(1));
    }

    void eGfrAgeNeverMakesHeartHighRisk()
    {
        const auto calculators = registered({"egfr_ckdepi", "heart"});
        CombinedValues values = syncCombinedAssessmentValues(
            calculators, {}, vals({{"age", 70.0}, {"sex", "female"}, {"creatinine", 0.9}}), "egfr_ckdepi");
        const ValuesMap heartAnswers = vals({{"history", 0}, {"ecg", 0}, {"risk", 0}, {"troponin", 0}});
        values = syncCombinedAssessmentValues(calculators, values, heartAnswers, "heart");
        QCOMPARE(values.value("heart"), heartAnswers);
        // HEART computes from its own answers only (asking for its age item), never from 70 points.
        QCOMPARE(computeById("heart", values.value("heart")), computeById("heart", heartAnswers));
        // Four answers of 0 add up to 0 points; age 70 read as points would put the sum at 70, far
        // above the 7 that already rates high in the model's tests.
        QVERIFY(computeById("heart", values.value("heart")).severity != SevClass::high);
    }

    void sameFieldsStillShare_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<ValuesMap>("newValues");
        QTest::addColumn<ValuesMap>("expectedTarget");
        QTest::newRow("weight and height") << "bmi" << "bsa" << vals({{"weight", 80.0}, {"height", 180.0}})
                                           << vals({{"weight", 80.0}, {"height", 180.0}});
        QTest::newRow("age and sex") << "egfr_ckdepi" << "crcl" << vals({{"age", 70.0}, {"sex", "female"}})
                                     << vals({{"age", 70.0}, {"sex", "female"}});
        // The expected map is compared whole, so it also states what must stay behind: verbal 4
        // does not reach gcs_ped, eye and motor do.
        QTest::newRow("GCS eye and motor, not the paediatric verbal")
            << "gcs" << "gcs_ped" << vals({{"eye", 3}, {"verbal", 4}, {"motor", 6}}) << vals({{"eye", 3}, {"motor", 6}});
        QTest::newRow("checkboxes of one meaning") << "wells_pe" << "geneva"
                                                   << vals({{"hemoptysis", true}, {"dvt_signs", false}})
                                                   << vals({{"hemoptysis", true}});
        // The PERC field that is kept from wells_dvt above does cross here, so a field may be
        // shared with one calculator and not with another.
        QTest::newRow("prior DVT counts as prior DVT or PE") << "perc" << "geneva" << vals({{"prior_dvt", true}})
                                                             << vals({{"prior_dvt", true}});
    }
    void sameFieldsStillShare()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(ValuesMap, newValues);
        QFETCH(ValuesMap, expectedTarget);
        const QList<const Calculator *> calculators = {&calculatorById(source), &calculatorById(target)};
        const CombinedValues result = syncCombinedAssessmentValues(calculators, {}, newValues, source);
        QCOMPARE(result.value(target), expectedTarget);
    }

    void clearedChipsCrossAsNull()
    {
        const CalculatorField chips = select3Field("age", true, {0, 1, 2});
        const Calculator first = fixture("first", {chips});
        const Calculator second = fixture("second", {chips});
        // null is none of the options 0, 1 and 2, yet it crosses: the 2 in second is cleared, and
        // the key stays with a null.
        const CombinedValues result =
            syncCombinedAssessmentValues({&first, &second}, {{"second", vals({{"age", 2}})}}, vals({{"age", nullptr}}), "first");
        QCOMPARE(result.value("second"), vals({{"age", nullptr}}));
    }

    // A select value crosses when it is one of the target's options, as the target's own option:
    // an integer option 1 and an entered real 1.0 are the same answer.
    void choicesCrossAsTheTargetsOwnOption()
    {
        const Calculator reals = fixture("reals", {selectField("grade", true, {0.0, 1.0, 2.0})});
        const Calculator ints = fixture("ints", {selectField("grade", true, {0, 1, 2})});
        const Calculator texts = fixture("texts", {selectField("grade", true, {"low", "high"})});
        const QList<const Calculator *> calculators = {&reals, &ints, &texts};

        const CombinedValues result = syncCombinedAssessmentValues(calculators, {}, vals({{"grade", 1.0}}), "reals");
        // 1.0 finds option 1 of ints and arrives as that integer. Had it been copied as a real,
        // this comparison by kind would fail.
        QVERIFY(result.value("ints")["grade"].identical(Value(1)));
        // texts has the same field id but no option that equals 1.0, so nothing is written and no
        // entry is made.
        QVERIFY(!result.contains("texts"));

        const CombinedValues back = syncCombinedAssessmentValues(calculators, result, vals({{"grade", 2}}), "ints");
        QVERIFY(back.value("reals")["grade"].identical(Value(2.0)));
    }

    // Each entry names a field that its calculator has and that recurs, with the same type, in
    // another calculator; an entry that matches nothing would guard nothing.
    void unsharedFieldsNameRecurringFields()
    {
        for (const UnsharedField &entry : unsharedFields()) {
            const QString fieldId = QString::fromLatin1(entry.fieldId);
            const Calculator *owner = findDefinedCalculatorById(QString::fromLatin1(entry.calculatorId));
            QVERIFY2(owner && owner->field(fieldId), entry.calculatorId);
            int sameType = 0;
            for (const Calculator &other : allCalculators()) {
                const CalculatorField *field = other.field(fieldId);
                // The owner is left out by address, so findDefinedCalculatorById() has to point
                // into the list that allCalculators() returns; a copy would be counted as another
                // calculator and hide an entry that has no partner.
                if (&other != owner && field && field->type == owner->field(fieldId)->type)
                    ++sameType;
            }
            QVERIFY2(sameType > 0, entry.fieldId);
        }
    }
};

QTEST_GUILESS_MAIN(TestCombinedAssessmentSync)
#include "tst_combined_assessment_sync.moc"
