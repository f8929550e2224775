/*
 * Checks the model behind a condition's sheet: its calculator rows, its flowchart rows, and the
 * ticks that become the extra for the combined assessment. A test sets the language and a
 * condition, either by id or as a hand-made ClinicalCondition, then ticks rows by calculator id
 * and reads the derived texts. Tests about flowcharts also pass the notifier of the shared scope
 * and publish a catalogue through it first. That catalogue stays in the scope between tests, so
 * each of them publishes the state it needs.
 */
#include "content/provider/content_catalog_notifier.h"
#include "home/condition_sheet_model.h"
#include "support/content_fixture.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace clinova;

namespace {

// Reads the ids through the model's role, in row order, so the tests see what a view would see.
QStringList rowIds(const ConditionSheetModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), ConditionSheetModel::CalcIdRole).toString();
    return ids;
}

// Each flowchart row is a map in a variant list; a key that is not there would come out as an
// empty string, not as a failure.
QStringList flowchartField(const ConditionSheetModel &model, const char *field)
{
    QStringList values;
    for (const QVariant &row : model.flowcharts())
        values << row.toMap().value(QString::fromLatin1(field)).toString();
    return values;
}

// Publishes `content` as the scope's catalogue (with its translation overlay, as a load does).
void publish(ContentCatalogNotifier *catalog, const ContentCatalog &content)
{
    // The overlay goes in before the reload, so that rows rebuilt when the catalogue arrives can
    // already find their translated titles.
    setRemoteLocalizationOverlay(content.localizations());
    catalog->setLoaderForTesting([content] { return content; });
    catalog->retry();
    // An earlier test may have left a value in the shared scope, so hasValue() alone could pass
    // before the new load ends. The macro returns from the function on failure, which is why
    // publish() has to be void.
    QTRY_VERIFY(catalog->hasValue() && !catalog->isLoading());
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
        // The tester watches the model's signals and row counts through every later change and
        // reports a broken model contract as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setLang(QStringLiteral("en"));
        model.setConditionId(QStringLiteral("sepsis"));
        QCOMPARE(rowIds(model), (QStringList{"qsofa", "sofa", "apache2", "saps2", "map", "anion_gap"}));
        QCOMPARE(model.title(), QStringLiteral("Sepsis"));
        QCOMPARE(model.icon(), QStringLiteral("access_time"));
        // The colour text is in Qt's #AARRGGBB form, so the leading ff is the alpha; lower-casing
        // keeps the check independent of letter case.
        QCOMPARE(model.accentColor().toLower(), QStringLiteral("#ffe74c3c"));
        QCOMPARE(model.data(model.index(0), ConditionSheetModel::TitleRole).toString(), QStringLiteral("qSOFA"));
        QCOMPARE(model.selectedCount(), 0);
    }

    // Runs after every test and data row, because publish() leaves the overlay of its catalogue
    // installed.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    // Unknown calculators have no row.
    void unknownCalculatorsHaveNoRow()
    {
        ConditionSheetModel model;
        model.setLang(QStringLiteral("en"));
        model.setCondition(ClinicalCondition{.conditionId = QStringLiteral("test_condition"),
                                             .accentColor = 0xFF123456,
                                             .icon = QStringLiteral("air"),
                                             .calculatorIds = {"gcs", "retired_score", "bmi"}});
        QCOMPARE(rowIds(model), (QStringList{"gcs", "bmi"}));
        // A tick for an id without a row is ignored, so the count in the button cannot exceed the
        // rows a user can see.
        model.setSelected(QStringLiteral("retired_score"), true);
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(model.evaluateText(), QStringLiteral("Combined Assessment (0)"));
    }

    // Every flowchart row leads somewhere: only flowcharts the catalogue holds are listed, in
    // the condition's order; with no downloaded content the section shows the hint instead, and
    // with content that holds none of them it is absent.
    void flowchartRows_data()
    {
        QTest::addColumn<bool>("withContent");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("flowchartIds");
        QTest::addColumn<QStringList>("rowIds");
        QTest::addColumn<QStringList>("rowTitles");
        QTest::addColumn<bool>("hint");

        const QStringList sepsis{"inf_sepsis", "inf_fever_approach"};
        // The hint needs both conditions: no content, and a condition that names flowcharts. The
        // next row drops the second one and the hint goes away.
        QTest::newRow("no content: hint, no raw ids") << false << "en" << sepsis << QStringList() << QStringList() << true;
        QTest::newRow("no content, no flowcharts: no section")
            << false << "en" << QStringList() << QStringList() << QStringList() << false;
        // The fixture holds inf_sepsis but not inf_fever_approach, so one of the two ids becomes a
        // row.
        QTest::newRow("content: the missing one is left out")
            << true << "en" << sepsis << QStringList{"inf_sepsis"} << QStringList{"Sepsis and septic shock"} << false;
        QTest::newRow("content, Turkish: the stored title")
            << true << "tr" << sepsis << QStringList{"inf_sepsis"}
            << QStringList{QString::fromUtf16(u"Sepsis ve septik şok")} << false;
        // The missing neuro_stroke in the middle leaves no gap: cv_pe and cv_afib close up and
        // keep the condition's order.
        QTest::newRow("content: condition order kept")
            << true << "de" << QStringList{"cv_pe", "neuro_stroke", "cv_afib"} << QStringList{"cv_pe", "cv_afib"}
            << QStringList{"Lungenembolie", "Vorhofflimmern"} << false;
        // Content is there, so a download hint would be wrong; with neither rows nor hint the
        // section is absent.
        QTest::newRow("content holding none of them: no section")
            << true << "en" << QStringList{"neuro_ich", "neuro_sah"} << QStringList() << QStringList() << false;
    }
    void flowchartRows()
    {
        QFETCH(bool, withContent);
        QFETCH(QString, lang);
        QFETCH(QStringList, flowchartIds);
        QFETCH(QStringList, rowIds);
        QFETCH(QStringList, rowTitles);
        QFETCH(bool, hint);

        ContentCatalogNotifier *catalog = m_scope.scope()->contentCatalogNotifier();
        // The bundled catalogue stands for the state before any download: it holds no flowcharts.
        publish(catalog, withContent ? test::contentFixtureCatalog() : ContentCatalog::bundled());
        ConditionSheetModel model(catalog);
        model.setLang(lang);
        model.setCondition(ClinicalCondition{.conditionId = QStringLiteral("test_condition"),
                                             .calculatorIds = {"gcs"},
                                             .flowchartIds = flowchartIds});
        QCOMPARE(flowchartField(model, "id"), rowIds);
        QCOMPARE(flowchartField(model, "title"), rowTitles);
        QCOMPARE(model.flowchartsHint(), hint ? t(QStringLiteral("ui.content.missingTitle"), lang) : QString());
        // The section shows exactly when it has something to show, either the hint or at least one
        // row.
        QCOMPARE(model.showsFlowcharts(), hint || !rowIds.isEmpty());
    }

    // A sheet that is open when the content arrives lists its rows then.
    void rowsFollowTheCatalogue()
    {
        ContentCatalogNotifier *catalog = m_scope.scope()->contentCatalogNotifier();
        publish(catalog, ContentCatalog::bundled());
        ConditionSheetModel model(catalog);
        model.setLang(QStringLiteral("en"));
        model.setConditionId(QStringLiteral("dvt"));
        QVERIFY(model.flowcharts().isEmpty());
        QCOMPARE(model.flowchartsHint(), QStringLiteral("Content not downloaded yet"));
        // The spy is attached after the first catalogue is in place, so what it counts belongs to
        // the arrival of the content.
        QSignalSpy rows(&model, &ConditionSheetModel::flowchartsChanged);
        publish(catalog, test::contentFixtureCatalog());
        // One load may notify more than once; the test asks only that the change is announced at
        // all.
        QVERIFY(rows.count() >= 1);
        QCOMPARE(flowchartField(model, "id"), QStringList{"cv_pe"});
        QCOMPARE(model.flowchartsHint(), QString());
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
        // Unticking removes perc from the order, leaving wells_pe; ticking it again appends it, so
        // the order becomes wells_pe, perc although perc was ticked first.
        model.setSelected(QStringLiteral("perc"), false);
        model.setSelected(QStringLiteral("perc"), true);
        model.setSelected(QStringLiteral("perc"), true); // ticking a ticked row changes nothing
        QCOMPARE(model.selectedIds(), (QStringList{"wells_pe", "perc"}));
        QVERIFY(model.data(model.index(1), ConditionSheetModel::SelectedRole).toBool());

        const QVariantMap extra = model.evaluationExtra();
        // QVariantMap keeps its keys sorted, so this order is fixed and does not depend on how the
        // extra was filled.
        QCOMPARE(extra.keys(), (QStringList{"calcIds", "conditionId"}));
        QCOMPARE(extra.value(QStringLiteral("calcIds")).toStringList(), (QStringList{"wells_pe", "perc"}));
        QCOMPARE(extra.value(QStringLiteral("conditionId")).toString(), QStringLiteral("pulmonary_embolism"));
    }

    void anotherConditionStartsUnticked()
    {
        ConditionSheetModel model;
        // No language is set in this test, so the button text at the end shows the model's
        // default, Turkish.
        model.setConditionId(QStringLiteral("burns"));
        model.setSelected(QStringLiteral("parkland"), true);
        QSignalSpy selection(&model, &ConditionSheetModel::selectionChanged);
        model.setConditionId(QStringLiteral("dvt"));
        // The ticks belong to one condition: changing it clears them and has to announce that, or
        // a bound button would keep the old count.
        QVERIFY(selection.count() >= 1);
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(model.evaluateText(), QStringLiteral("Kombine Değerlendirme (0)"));
    }
};

QTEST_GUILESS_MAIN(TestConditionSheetModel)
#include "tst_condition_sheet_model.moc"
