/*
 * Tests the model behind the combined assessment, which holds a list of calculators and computes
 * them in one go, and the model with which they are picked. A test sets the calculator ids, feeds
 * values through updateCalculatorValues() and calls computeAll(); it then reads the rows by role.
 * Edits travel at once to other rows that share a field, but results and recommendations change
 * with the next computeAll(), and the outdated flags bridge the gap between the two. Signal spies
 * are created after the setup steps, so that their counts cover just the step under test.
 */
#include "assessment/combined_assessment_model.h"
#include "assessment/combined_selection_model.h"
#include "support/calculator_test_helpers.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using clinova::test::vals;

namespace {

QVariant row(const CombinedAssessmentModel &model, int index, CombinedAssessmentModel::Role role)
{
    return model.data(model.index(index), role);
}

QStringList recommendationKeys(const CombinedAssessmentModel &model)
{
    QStringList keys;
    for (const QVariant &rule : model.recommendations())
        keys.append(rule.toMap().value("messageKey").toString());
    return keys;
}

// HEART 2+2+2+1+0 = 7 points.
const ValuesMap kHeartHigh = vals({{"history", 2}, {"ecg", 2}, {"age", 2}, {"risk", 1}, {"troponin", 0}});

} // namespace

class TestCombinedAssessmentModel : public QObject
{
    Q_OBJECT
private slots:
    void oneScoreIsSingular()
    {
        CombinedAssessmentModel model;
        model.setLang("en");
        model.setCalcIds({"sofa"});
        QCOMPARE(model.scoreCountText(), "1 score");
        model.setLang("de");
        QCOMPARE(model.scoreCountText(), "1 Score");
    }

    void calculatorsAndConditionFromTheRoute()
    {
        CombinedAssessmentModel model;
        model.setLang("en");
        // Three ids give two rows: the unknown "nope" is dropped, while the repeated "sofa" keeps
        // a row of its own.
        model.setCalcIds({"sofa", "nope", "sofa"});
        model.setConditionId("sepsis");
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(row(model, 0, CombinedAssessmentModel::CalcIdRole).toString(), "sofa");
        QCOMPARE(row(model, 1, CombinedAssessmentModel::CalcIdRole).toString(), "sofa");
        QVERIFY(model.hasCondition());
        QCOMPARE(model.title(), "Sepsis");
        QCOMPARE(model.scoreCountText(), "2 scores");
        QCOMPARE(model.conditionAccentColor(), "#FFE74C3C");
        QCOMPARE(model.conditionIcon(), "access_time");

        // Both sofa rows read and write one entry of the values map.
        model.updateCalculatorValues("sofa", vals({{"resp", 2}}));
        QCOMPARE(model.values().keys(), QStringList({"sofa"}));
        QCOMPARE(row(model, 1, CombinedAssessmentModel::ValuesRole).value<ValuesMap>(), vals({{"resp", 2}}));

        // An unknown id counts as no condition, and the title falls back to the general one in the
        // current language.
        model.setConditionId("nope");
        QVERIFY(!model.hasCondition());
        QCOMPARE(model.title(), "Combined Assessment");
        model.setLang("de");
        QCOMPARE(model.title(), "Kombinierte Bewertung");
    }

    void nothingShowsBeforeTheFirstComputation()
    {
        CombinedAssessmentModel model;
        model.setCalcIds({"heart", "qtc"});
        // These answers are enough for a score of 7, so the missing badge below comes from the
        // computation not having run and not from absent input.
        model.updateCalculatorValues("heart", kHeartHigh);
        QVERIFY(!model.computed());
        QVERIFY(model.recommendations().isEmpty());
        for (int i = 0; i < model.rowCount(); ++i) {
            QVERIFY(!row(model, i, CombinedAssessmentModel::ShowsBadgeRole).toBool());
            QVERIFY(!row(model, i, CombinedAssessmentModel::ShowsMissingDataRole).toBool());
        }
    }

    void computeAllGivesResultsAndTheirRules()
    {
        CombinedAssessmentModel model;
        model.setLang("en");
        model.setCalcIds({"heart", "map", "qtc"});
        model.updateCalculatorValues("heart", kHeartHigh);
        model.updateCalculatorValues("map", vals({{"sbp", 80.0}, {"dbp", 50.0}}));
        // A heart rate of 0 makes the QTc formulas divide by zero: its compute function throws. (The
        // form refuses the number 0; the text "0", which it never stores, still gets through.)
        model.updateCalculatorValues("qtc", vals({{"qt", 400.0}, {"hr", "0"}, {"formula", "bazett"}}));
        // Created after the edits, it counts computeAll() alone: one signal for the whole pass,
        // not one for each of the three rows.
        QSignalSpy results(&model, &CombinedAssessmentModel::resultsChanged);
        model.computeAll();
        QCOMPARE(results.count(), 1);
        QVERIFY(model.computed());

        QCOMPARE(row(model, 0, CombinedAssessmentModel::ResultValueRole).toString(), "7");
        QVERIFY(row(model, 0, CombinedAssessmentModel::ShowsBadgeRole).toBool());
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityRole).toString(), "high");
        // MAP is (80 + 2 * 50) / 3 = 60, the value that brings rules.map65 into the list below.
        QCOMPARE(row(model, 1, CombinedAssessmentModel::ResultValueRole).toString(), "60");
        // The exception ends in this row: it has no result and asks for data, and the rows before
        // it keep theirs.
        QVERIFY(!row(model, 2, CombinedAssessmentModel::HasResultRole).toBool());
        QVERIFY(row(model, 2, CombinedAssessmentModel::ShowsMissingDataRole).toBool());
        QVERIFY(!row(model, 2, CombinedAssessmentModel::ShowsBadgeRole).toBool());
        QCOMPARE(recommendationKeys(model), QStringList({"rules.heart7", "rules.map65"}));

        // Edits after computing leave results and recommendations as they were.
        model.updateCalculatorValues("map", vals({{"sbp", 120.0}, {"dbp", 80.0}}));
        // 120/80 would give (120 + 160) / 3 = 93.3; the row still shows 60 until computeAll() runs
        // again, and then rules.map65 goes.
        QCOMPARE(row(model, 1, CombinedAssessmentModel::ResultValueRole).toString(), "60");
        QCOMPARE(recommendationKeys(model), QStringList({"rules.heart7", "rules.map65"}));
        model.computeAll();
        QCOMPARE(recommendationKeys(model), QStringList({"rules.heart7"}));
    }

    // A row whose values differ from those its result came from is outdated until the next
    // computation; a value shared into another form makes that row outdated too.
    void editsAfterComputingMarkTheirRowsOutdated()
    {
        CombinedAssessmentModel model;
        model.setCalcIds({"bmi", "bsa", "map"});
        const auto outdated = [&](int index) { return row(model, index, CombinedAssessmentModel::OutdatedRole).toBool(); };
        // Before the first computation nothing is outdated: there is no result to be stale.
        model.updateCalculatorValues("bmi", vals({{"weight", 70.0}, {"height", 175.0}}));
        QVERIFY(!outdated(0) && !outdated(1) && !model.outdated());

        model.updateCalculatorValues("map", vals({{"sbp", 120.0}, {"dbp", 80.0}}));
        model.computeAll();
        QVERIFY(!outdated(0) && !outdated(1) && !outdated(2) && !model.outdated());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy anyOutdated(&model, &CombinedAssessmentModel::outdatedChanged);
        // Row 0 was computed as 70 / (1.75 * 1.75) = 22.9. With 80 kg it would be 26.1, but the
        // edit just marks it, and through the shared weight also BSA; MAP has no weight and stays
        // current.
        model.updateCalculatorValues("bmi", vals({{"weight", 80.0}, {"height", 175.0}}));
        QVERIFY(outdated(0));
        QVERIFY(outdated(1)); // the weight reached BSA
        QVERIFY(!outdated(2));
        QVERIFY(model.outdated());
        // Two rows went stale but the signal came once, since it reports the change of the
        // model-wide flag from false to true.
        QCOMPARE(anyOutdated.count(), 1);
        // Argument 2 of dataChanged is the list of changed roles. A view that goes by this list
        // would keep showing the row as current if OutdatedRole were left out.
        QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(CombinedAssessmentModel::OutdatedRole));
        // The old results stay until the button is pressed.
        QCOMPARE(row(model, 0, CombinedAssessmentModel::ResultValueRole).toString(), "22.9");

        // Back to the values the results came from: current again.
        model.updateCalculatorValues("bmi", vals({{"weight", 70.0}, {"height", 175.0}}));
        // The flag compares values and not the number of edits, so undoing an edit by hand clears
        // it without a computation. BSA follows, because the old weight is shared back.
        QVERIFY(!outdated(0) && !outdated(1) && !model.outdated());

        model.updateCalculatorValues("map", vals({{"sbp", 80.0}, {"dbp", 50.0}}));
        QVERIFY(outdated(2) && model.outdated());
        model.computeAll();
        QVERIFY(!outdated(2) && !model.outdated());
        QCOMPARE(row(model, 2, CombinedAssessmentModel::ResultValueRole).toString(), "60");

        // A new list of calculators starts afresh.
        model.updateCalculatorValues("map", vals({{"sbp", 90.0}}));
        QVERIFY(model.outdated());
        // map is in the old list too, so this shows that even a calculator that stays loses its
        // outdated mark.
        model.setCalcIds({"map"});
        QVERIFY(!model.outdated() && !outdated(0));
    }

    void badgeColoursFollowTheTheme()
    {
        CombinedAssessmentModel model;
        model.setCalcIds({"map"});
        model.updateCalculatorValues("map", vals({{"sbp", 80.0}, {"dbp", 50.0}}));
        model.computeAll();
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityRole).toString(), "mod");
        // Light: the amber darkened within its hue until it reads 4.5:1 on its background.
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityColorRole).toString(), "#FF6F5218");
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityBackgroundRole).toString(), "#FFFFFBEB");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setDark(true);
        // The theme changes no result, just the colours read through roles, so the model has to
        // announce them or a view would keep the light ones.
        QCOMPARE(changed.count(), 1);
        // Dark: the amber lightened within its hue until it reads, on the amber at full brightness
        // at 18 % with a border of it at 30 %.
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityColorRole).toString(), "#FFEDAF33");
        // 0x2E is 46 of 255, the 18 %; the border's 0x4D is 77 of 255, the 30 %.
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityBackgroundRole).toString(), "#2EFFBC37");
        QCOMPARE(row(model, 0, CombinedAssessmentModel::SeverityBorderRole).toString(), "#4DFFBC37");
    }

    void untouchedFormsComputeToTheirEmptyResults()
    {
        CombinedAssessmentModel model;
        model.setCalcIds({"map"});
        model.computeAll();
        // An untouched form is not a failed one: computing MAP from empty input gives a result,
        // whereas the QTc function above throws and leaves its row without one.
        QVERIFY(row(model, 0, CombinedAssessmentModel::HasResultRole).toBool());
        QVERIFY(!row(model, 0, CombinedAssessmentModel::ShowsMissingDataRole).toBool());
        QVERIFY(model.recommendations().isEmpty());

        CombinedAssessmentModel empty;
        empty.computeAll();
        QVERIFY(empty.computed());
        QCOMPARE(empty.rowCount(), 0);
        QVERIFY(empty.recommendations().isEmpty());
    }

    void editsReachOnlyTheRowsTheyChange()
    {
        CombinedAssessmentModel model;
        // map stands between the two rows that share weight. The loop notes the first row of each
        // signal, so one signal spanning rows 0 to 2 would yield just "bmi" and fail the
        // comparison.
        model.setCalcIds({"bmi", "map", "bsa"});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.updateCalculatorValues("bmi", vals({{"weight", 80.0}}));
        QStringList rows;
        for (const auto &args : changed)
            rows.append(row(model, args.at(0).value<QModelIndex>().row(), CombinedAssessmentModel::CalcIdRole).toString());
        QCOMPARE(rows, QStringList({"bmi", "bsa"}));
        QCOMPARE(row(model, 2, CombinedAssessmentModel::ValuesRole).value<ValuesMap>(), vals({{"weight", 80.0}}));
    }

    // Forms that share an entry show one text: a text refused in BSA (stored as null) is carried
    // into BMI's and IBW's memories and stands refused there, named with its message, never as an
    // empty field; a text that reads as a number is carried as typed.
    void sharedEntriesCarryTheTextShown()
    {
        CombinedAssessmentModel model;
        model.setLang(QStringLiteral("en"));
        model.setCalcIds({"bmi", "bsa", "ibw"});
        const auto memory = [&](int index) {
            return row(model, index, CombinedAssessmentModel::EntryMemoryRole).value<FormEntryMemory *>();
        };
        // The text goes into the row's memory first and the value follows, so that the update
        // finds the text it has to carry to BSA and IBW.
        memory(0)->rememberText("height", {"175", "en"});
        model.updateCalculatorValues("bmi", vals({{"height", 175.0}}));
        QCOMPARE(memory(1)->typedText("height", {}), QStringLiteral("175"));
        QCOMPARE(memory(2)->typedText("height", {}), QStringLiteral("175"));

        // "1,500" reads as 1500 in English, which the form refuses, so the value goes in as null
        // beside the remembered text.
        memory(1)->rememberText("height", {"1,500", "en"});
        model.updateCalculatorValues("bsa", vals({{"height", nullptr}}));
        // The language a text was typed in travels with it, because the same comma may mean
        // thousands in one language and decimals in another.
        for (int index : {0, 2}) {
            QCOMPARE(memory(index)->typedText("height", {}), QStringLiteral("1,500"));
            QCOMPARE(memory(index)->shownText("height", "1,500").typedIn, QStringLiteral("en"));
        }
        model.computeAll();
        QCOMPARE(model.resultFor("bmi")->label, QStringLiteral("Check the entry: Height (cm)"));
        QVERIFY(model.resultFor("bmi")->interpretation.startsWith(QStringLiteral("Height (cm): “1,500” reads as 1500")));
        QCOMPARE(model.resultFor("ibw")->label, QStringLiteral("Check the entry: Height (cm)"));
    }

    void selectionKeepsTheTickingOrder()
    {
        CombinedSelectionModel selection;
        selection.setLang("en");
        selection.setSelected("sofa", true);
        selection.setSelected("qsofa", true);
        selection.setSelected("sofa", false);
        selection.setSelected("gcs", true);
        QCOMPARE(selection.selectedIds(), QStringList({"qsofa", "gcs"}));

        // A category that hides both still counts them.
        selection.setCategory("cardiology");
        QCOMPARE(selection.selectedCountText(), "2 calculators");
        // Without rows the loop below would pass having checked nothing.
        QVERIFY(selection.rowCount() > 0);
        for (int i = 0; i < selection.rowCount(); ++i)
            QVERIFY(!selection.data(selection.index(i), CombinedSelectionModel::SelectedRole).toBool());
    }

    void selectionOffersOnlyCombinableCalculators()
    {
        CombinedSelectionModel selection;
        // Of six ids two remain: ped_dose and unit_converter cannot be combined, "nope" is unknown
        // and the second heart is a repeat. Unlike setCalcIds() above, the selection drops
        // repeats.
        selection.setInitialSelection({"ped_dose", "heart", "nope", "heart", "unit_converter", "gcs"});
        QCOMPARE(selection.selectedIds(), QStringList({"heart", "gcs"}));

        QStringList offered;
        for (int i = 0; i < selection.rowCount(); ++i)
            offered.append(selection.data(selection.index(i), CombinedSelectionModel::CalcIdRole).toString());
        for (const char *id : {"nac_regimen", "rumack_matthew", "lipid_rescue", "local_anesthetic_max", "ped_dose",
                               "unit_converter"})
            QVERIFY2(!offered.contains(id), id);
        // Calculators of categories without a chip are offered under "all".
        QVERIFY(offered.contains("alvarado"));
        QVERIFY(offered.contains("acls"));
        QCOMPARE(selection.categoryChips().size(), 13);

        // The rule also holds for a single tick: an id that is not offered is ignored and the
        // count stays at heart and gcs.
        selection.setSelected("lipid_rescue", true);
        QCOMPARE(selection.selectedCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCombinedAssessmentModel)
#include "tst_combined_assessment_model.moc"
