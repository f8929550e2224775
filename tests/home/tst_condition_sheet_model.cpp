#include "home/condition_sheet_model.h"
#include "support/test_scope.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace clinova;

namespace {

QStringList rowIds(const ConditionSheetModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), ConditionSheetModel::CalcIdRole).toString();
    return ids;
}

} // namespace

// A condition's sheet: its rows, the ticks in ticking order, the button text and the extra that
// starts the combined assessment.
class TestConditionSheetModel : public QObject
{
    Q_OBJECT
    clinova::test::TestScope m_scope;

private slots:
    void showsTheCondition()
    {
        ConditionSheetModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setLang(QStringLiteral("en"));
        model.setConditionId(QStringLiteral("sepsis"));
        QCOMPARE(rowIds(model), (QStringList{"qsofa", "sofa", "apache2", "saps2", "map", "anion_gap"}));
        QCOMPARE(model.title(), QStringLiteral("Sepsis"));
        QCOMPARE(model.icon(), QStringLiteral("access_time"));
        QCOMPARE(model.accentColor().toLower(), QStringLiteral("#ffe74c3c"));
        QCOMPARE(model.data(model.index(0), ConditionSheetModel::TitleRole).toString(), QStringLiteral("qSOFA"));
        QCOMPARE(model.selectedCount(), 0);
    }

    // Unknown calculators have no row; a flowchart without a translated title shows its id.
    void unknownIdsAndUntranslatedFlowcharts()
    {
        ConditionSheetModel model;
        model.setLang(QStringLiteral("en"));
        model.setCondition(ClinicalCondition{.conditionId = QStringLiteral("test_condition"),
                                             .accentColor = 0xFF123456,
                                             .icon = QStringLiteral("air"),
                                             .calculatorIds = {"gcs", "retired_score", "bmi"},
                                             .flowchartIds = {"not_downloaded"}});
        QCOMPARE(rowIds(model), (QStringList{"gcs", "bmi"}));
        const QVariantList flowcharts = model.flowcharts();
        QCOMPARE(flowcharts.size(), 1);
        QCOMPARE(flowcharts.at(0).toMap().value(QStringLiteral("title")).toString(), QStringLiteral("not_downloaded"));
        model.setSelected(QStringLiteral("retired_score"), true);
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(model.evaluateText(), QStringLiteral("Combined Assessment (0)"));
    }

    void ticksInTickingOrder()
    {
        ConditionSheetModel model;
        model.setLang(QStringLiteral("en"));
        model.setConditionId(QStringLiteral("pulmonary_embolism"));
        QCOMPARE(model.evaluateText(), QStringLiteral("Combined Assessment (0)"));
        QVERIFY(model.evaluationExtra().isEmpty());

        model.setSelected(QStringLiteral("perc"), true);   // A
        QCOMPARE(model.evaluateText(), QStringLiteral("Combined Assessment (1)"));
        model.setSelected(QStringLiteral("wells_pe"), true); // B
        model.setSelected(QStringLiteral("perc"), false);
        model.setSelected(QStringLiteral("perc"), true);
        model.setSelected(QStringLiteral("perc"), true); // ticking a ticked row changes nothing
        QCOMPARE(model.selectedIds(), (QStringList{"wells_pe", "perc"}));
        QVERIFY(model.data(model.index(1), ConditionSheetModel::SelectedRole).toBool());

        const QVariantMap extra = model.evaluationExtra();
        QCOMPARE(extra.keys(), (QStringList{"calcIds", "conditionId"}));
        QCOMPARE(extra.value(QStringLiteral("calcIds")).toStringList(), (QStringList{"wells_pe", "perc"}));
        QCOMPARE(extra.value(QStringLiteral("conditionId")).toString(), QStringLiteral("pulmonary_embolism"));
    }

    void anotherConditionStartsUnticked()
    {
        ConditionSheetModel model;
        model.setConditionId(QStringLiteral("burns"));
        model.setSelected(QStringLiteral("parkland"), true);
        QSignalSpy selection(&model, &ConditionSheetModel::selectionChanged);
        model.setConditionId(QStringLiteral("dvt"));
        QVERIFY(selection.count() >= 1);
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(model.evaluateText(), QStringLiteral("Kombine Değerlendirme (0)"));
    }
};

QTEST_GUILESS_MAIN(TestConditionSheetModel)
#include "tst_condition_sheet_model.moc"
