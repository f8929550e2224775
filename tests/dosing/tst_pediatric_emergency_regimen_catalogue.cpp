// The pediatric emergency regimen catalogue: every row complete and found again by its own
// id and its own selection, the drug, route and formula each id names, the rows whose content is
// fixed, coverage of every indication, the evidence sources, and the age windows and minimum
// weights written for the other rows (each admits the children of the worked examples).
#include "dosing/pediatric_emergency_evidence_sources.h"
#include "dosing/pediatric_emergency_regimen.h"
#include "dosing/pediatric_emergency_regimen_catalogue.h"
#include "dosing/pediatric_emergency_regimen_service.h"

#include "dosing/dosing_test_helpers.h"

#include <QSet>
#include <QTest>

#include <optional>
#include <tuple>

using namespace clinova;

using Id = PediatricEmergencyRegimenId;
using Drug = PediatricEmergencyDrug;
using Indication = PediatricEmergencyIndication;
using Route = PediatricEmergencyRoute;
using Formula = PediatricEmergencyFormula;
using Schedule = PediatricEmergencySchedule;
using Caution = PediatricEmergencyCaution;
using Source = PediatricEmergencySource;
using Code = PediatricEmergencyRegimenErrorCode;

// The data tables below pass enum values through QTest::addColumn and QFETCH, which store them as
// metatypes, so an enum used as a column type needs its declaration here, outside any namespace.
Q_DECLARE_METATYPE(PediatricEmergencyRegimenId)
Q_DECLARE_METATYPE(PediatricEmergencyDrug)
Q_DECLARE_METATYPE(PediatricEmergencyRoute)
Q_DECLARE_METATYPE(PediatricEmergencyFormula)
Q_DECLARE_METATYPE(PediatricEmergencySource)

namespace {

// Turns the sources into names so that a list can be compared with plain string literals and a
// failure prints readable text. The order of the row is kept, so a comparison checks order as well
// as content.
QStringList sourceNames(const PediatricEmergencyRegimen &regimen)
{
    QStringList names;
    for (const Source source : regimen.sources)
        names.append(name(source));
    return names;
}

// Works like sourceNames; a row without cautions gives an empty list, which rowsOneToFive compares
// with QStringList{}.
QStringList cautionNames(const PediatricEmergencyRegimen &regimen)
{
    QStringList names;
    for (const Caution caution : regimen.cautions)
        names.append(name(caution));
    return names;
}

// The calculation for a child of this age and weight (a 1 mg/mL liquid for oral rows), or the
// name of its refusal.
QString outcome(Id id, qint64 ageMonths, double weightKg)
{
    // The route is read from the regimen itself, so a data row needs no concentration of its own.
    // For other routes the two concentration fields stay unset.
    const PediatricEmergencyRegimenService service;
    const bool oral = service.regimenFor(id).route == Route::oral;
    PediatricEmergencyRegimenInput input{.regimenId = id, .ageMonths = ageMonths, .weightKg = weightKg};
    if (oral) {
        input.concentrationAmountMg = 1;
        input.concentrationVolumeMl = 1;
    }
    // The calculated dose is dropped on purpose: callers ask only whether the child is admitted.
    // Just the regimen exception becomes a name; any other exception leaves the function and fails
    // the test instead of passing as a refusal.
    try {
        service.calculate(input);
        return QStringLiteral("dosed");
    } catch (const PediatricEmergencyRegimenException &error) {
        return name(error.code());
    }
}

} // namespace

class TestPediatricEmergencyRegimenCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyRowCompleteAndFoundAgain();
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once per
    // row, so both names must change together.
    void idNamesDrugRouteAndFormula_data();
    void idNamesDrugRouteAndFormula();
    void rowsOneToFive();
    void selectionsAreUnique();
    void everyIndicationOffersADrugAndRoute();
    void evidenceSources();
    void writtenWindows_data();
    void writtenWindows();
};

// Walks the whole catalogue and checks the properties that hold for a row whatever its content.
// Values specific to one regimen are checked in the later tests.
void TestPediatricEmergencyRegimenCatalogue::everyRowCompleteAndFoundAgain()
{
    const PediatricEmergencyRegimenService service;
    const auto rows = pediatricEmergencyRegimens();
    QCOMPARE(rows.size(), kPediatricEmergencyRegimenIds.size());
    // Works together with the two size checks: as many rows as ids, and as many distinct ids as
    // rows. If one id appeared twice and another not at all, the row count would still match but
    // this set would be one short.
    QSet<int> ids;
    for (const PediatricEmergencyRegimen &row : rows) {
        const QString label = name(row.id);
        ids.insert(int(row.id));
        // Addresses are compared, not content, so the service has to hand out the catalogue's own
        // row. A copy with equal fields would fail here and on the next line.
        QVERIFY2(&service.regimenFor(row.id) == &row, qPrintable(label));
        // The selection lookup has to lead back to the same row. If two rows shared drug,
        // indication and route, at least one of them would get the other's address and fail.
        QVERIFY2(&service.regimenForSelection(row.drug, row.indication, row.route) == &row, qPrintable(label));
        QVERIFY2(service.drugsFor(row.indication).contains(row.drug), qPrintable(label));
        QVERIFY2(service.routesFor(row.drug, row.indication).contains(row.route), qPrintable(label));
        // The age window is half open: the minimum is admitted, the maximum is not. A window from
        // 1 to 216 takes children of 1 to 215 months, and equal bounds would admit nobody.
        QVERIFY2(row.minAgeMonths >= 0 && row.minAgeMonths < row.maxAgeMonthsExclusive, qPrintable(label));
        // 216 months are 18 x 12, so no row reaches past the 18th birthday.
        QVERIFY2(row.maxAgeMonthsExclusive <= 216, qPrintable(label));
        // The minimum weight is optional, and a row without one sets no limit of its own. It must
        // be tested before it is dereferenced.
        if (row.minWeightKg)
            QVERIFY2(*row.minWeightKg >= 0.5 && *row.minWeightKg <= 100, qPrintable(label));
        QVERIFY2(!row.sources.empty(), qPrintable(label));
        // Looks each source up and checks that the record found carries the same source, which
        // catches evidence records stored in the wrong place.
        for (const Source source : row.sources)
            QCOMPARE(name(pediatricEmergencyEvidenceSource(source).source), name(source));
        // Every value used has a name, and with it a translation key.
        for (const QString &valueName : {name(row.drug), name(row.indication), name(row.route), name(row.schedule),
                                         name(row.formula)}) {
            QVERIFY2(!valueName.isEmpty(), qPrintable(label));
        }
        for (const QString &cautionName : cautionNames(row))
            QVERIFY2(!cautionName.isEmpty(), qPrintable(label));
        if (row.preparation)
            QVERIFY2(!name(*row.preparation).isEmpty(), qPrintable(label));
    }
    QCOMPARE(ids.size(), qsizetype(kPediatricEmergencyRegimenIds.size())); // each id in exactly one row
}

// The expected drug, route and formula are written out by hand because the round trip in
// everyRowCompleteAndFoundAgain uses the row's own values: a row with the wrong drug under its id
// would still find itself there.
void TestPediatricEmergencyRegimenCatalogue::idNamesDrugRouteAndFormula_data()
{
    QTest::addColumn<Id>("id");
    QTest::addColumn<Drug>("drug");
    QTest::addColumn<Route>("route");
    QTest::addColumn<Formula>("formula");

    const auto row = [](Id id, Drug drug, Route route, Formula formula) {
        // The tag is the name of the id, so a failure says at once which regimen is wrong.
        QTest::newRow(qPrintable(name(id))) << id << drug << route << formula;
    };
    row(Id::paracetamolAcutePainOral, Drug::paracetamol, Route::oral, Formula::paracetamolAcutePain);
    row(Id::ibuprofenAcutePainOral, Drug::ibuprofen, Route::oral, Formula::ibuprofenAcutePain);
    row(Id::amoxicillinPneumoniaOral, Drug::amoxicillin, Route::oral, Formula::amoxicillinPneumonia);
    row(Id::azithromycinPertussisOral, Drug::azithromycin, Route::oral, Formula::azithromycinPertussis);
    row(Id::ondansetronGastroenteritisOral, Drug::ondansetron, Route::oral, Formula::ondansetronGastroenteritis);
    row(Id::dexamethasoneCroupOral, Drug::dexamethasone, Route::oral, Formula::dexamethasoneCroup);
    row(Id::dexamethasoneCroupIntramuscular, Drug::dexamethasone, Route::intramuscular, Formula::dexamethasoneCroup);
    row(Id::dexamethasoneCroupIntravenous, Drug::dexamethasone, Route::intravenous, Formula::dexamethasoneCroup);
    // The life-threatening croup rows share drug, routes and formula with the ordinary croup rows,
    // so this table cannot tell them apart. Their indications are compared in selectionsAreUnique.
    row(Id::dexamethasoneLifeThreateningCroupIntramuscular, Drug::dexamethasone, Route::intramuscular,
        Formula::dexamethasoneCroup);
    row(Id::dexamethasoneLifeThreateningCroupIntravenous, Drug::dexamethasone, Route::intravenous,
        Formula::dexamethasoneCroup);
    row(Id::salbutamolAsthmaInhaled, Drug::salbutamol, Route::inhaled, Formula::salbutamolAsthma);
    row(Id::ipratropiumAsthmaInhaled, Drug::ipratropium, Route::inhaled, Formula::ipratropiumAsthma);
    row(Id::epinephrineAnaphylaxisIntramuscular, Drug::epinephrine, Route::intramuscular,
        Formula::epinephrineAnaphylaxis);
    row(Id::epinephrineCardiacArrestIntravenous, Drug::epinephrine, Route::intravenous,
        Formula::epinephrineCardiacArrest);
    row(Id::epinephrineCardiacArrestIntraosseous, Drug::epinephrine, Route::intraosseous,
        Formula::epinephrineCardiacArrest);
    row(Id::amiodaroneCardiacArrestIntravenous, Drug::amiodarone, Route::intravenous, Formula::amiodaroneCardiacArrest);
    row(Id::amiodaroneCardiacArrestIntraosseous, Drug::amiodarone, Route::intraosseous,
        Formula::amiodaroneCardiacArrest);
    row(Id::lidocaineCardiacArrestIntravenous, Drug::lidocaine, Route::intravenous, Formula::lidocaineCardiacArrest);
    row(Id::lidocaineCardiacArrestIntraosseous, Drug::lidocaine, Route::intraosseous, Formula::lidocaineCardiacArrest);
    row(Id::atropineBradycardiaIntravenous, Drug::atropine, Route::intravenous, Formula::atropineBradycardia);
    row(Id::atropineBradycardiaIntraosseous, Drug::atropine, Route::intraosseous, Formula::atropineBradycardia);
}

void TestPediatricEmergencyRegimenCatalogue::idNamesDrugRouteAndFormula()
{
    QFETCH(Id, id);
    QFETCH(Drug, drug);
    QFETCH(Route, route);
    QFETCH(Formula, formula);
    // The service is a temporary that is gone after this statement. The reference stays usable
    // because the row belongs to the catalogue, as the address checks in the first test show.
    const PediatricEmergencyRegimen &row = PediatricEmergencyRegimenService().regimenFor(id);
    // Names are compared instead of enum values so that a mismatch prints both words.
    QCOMPARE(name(row.drug), name(drug));
    QCOMPARE(name(row.route), name(route));
    QCOMPARE(name(row.formula), name(formula));
}

// Checks rows by position, so the order of the first five rows is fixed as well as their content.
// Inserting a row before them or swapping two makes this test fail.
void TestPediatricEmergencyRegimenCatalogue::rowsOneToFive()
{
    const auto rows = pediatricEmergencyRegimens();
    using Row = std::tuple<Id, Indication, Schedule, int, int, std::optional<double>, QStringList, QStringList>;
    // Each entry holds id, indication, schedule, minimum age in months, maximum age in months
    // (exclusive), minimum weight in kg, sources and cautions. The structured binding below
    // unpacks them in this same order.
    const QList<Row> expected{
        {Id::paracetamolAcutePainOral, Indication::acutePain, Schedule::every4To6HoursMax4, 1, 216, std::nullopt,
         QStringList{"rchPain"}, QStringList{"paracetamolIdealBodyWeight", "paracetamolConservativeDailyLimit"}},
        {Id::ibuprofenAcutePainOral, Indication::acutePain, Schedule::every6To8HoursMax3, 4, 216, 5.0,
         QStringList{"rchPain", "nhsIbuprofen"}, QStringList{}},
        {Id::amoxicillinPneumoniaOral, Indication::communityAcquiredPneumonia, Schedule::threeTimesDaily3To5Days, 1,
         216, std::nullopt, QStringList{"rchPneumonia"}, QStringList{}},
        {Id::azithromycinPertussisOral, Indication::pertussis, Schedule::onceDaily5Days, 6, 216, std::nullopt,
         QStringList{"rchPertussis"}, QStringList{}},
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const PediatricEmergencyRegimen &row = rows[std::size_t(i)];
        const auto &[id, indication, schedule, minAge, maxAge, minWeight, sources, cautions] = expected[i];
        QCOMPARE(name(row.id), name(id));
        QCOMPARE(name(row.indication), name(indication));
        QCOMPARE(name(row.schedule), name(schedule));
        QCOMPARE(row.minAgeMonths, minAge);
        QCOMPARE(row.maxAgeMonthsExclusive, maxAge);
        // Both sides are optionals, so a missing minimum weight equals only a missing one; a row
        // with a minimum of 0 kg would not match std::nullopt.
        QCOMPARE(row.minWeightKg, minWeight);
        // None of these four oral rows is marked critical or carries a preparation, so both checks
        // are the same for all of them and need no column.
        QVERIFY(!row.critical);
        QCOMPARE(sourceNames(row), sources);
        QVERIFY(!row.preparation);
        QCOMPARE(cautionNames(row), cautions);
    }
    // The fifth row stands apart from the table because its age window and minimum weight are
    // checked by trial in writtenWindows, at 5, 6, 143 and 144 months and at 7.9 and 8 kg.
    const PediatricEmergencyRegimen &ondansetron = rows[4];
    QCOMPARE(name(ondansetron.id), name(Id::ondansetronGastroenteritisOral));
    QCOMPARE(name(ondansetron.indication), name(Indication::gastroenteritisOralRehydrationSupport));
    QCOMPARE(name(ondansetron.schedule), name(Schedule::singleDoseThenOralRehydration));
    QCOMPARE(sourceNames(ondansetron), QStringList{"cpsOndansetron"});
    QCOMPARE(cautionNames(ondansetron), QStringList{"ondansetronPatientSelection"});
}

// No two rows share drug, indication and route, so each selection names exactly one row.
void TestPediatricEmergencyRegimenCatalogue::selectionsAreUnique()
{
    // The three names are joined with a slash so that the parts stay separate and two different
    // selections cannot run together into the same text. A repeated selection leaves the set
    // smaller than the catalogue.
    QSet<QString> selections;
    for (const PediatricEmergencyRegimen &row : pediatricEmergencyRegimens())
        selections.insert(name(row.drug) + u'/' + name(row.indication) + u'/' + name(row.route));
    QCOMPARE(selections.size(), qsizetype(pediatricEmergencyRegimens().size()));
    const PediatricEmergencyRegimenService service;
    // These pairs agree in drug, route and formula, so the indication is all that keeps their
    // selections apart.
    QVERIFY(service.regimenFor(Id::dexamethasoneCroupIntramuscular).indication
            != service.regimenFor(Id::dexamethasoneLifeThreateningCroupIntramuscular).indication);
    QVERIFY(service.regimenFor(Id::dexamethasoneCroupIntravenous).indication
            != service.regimenFor(Id::dexamethasoneLifeThreateningCroupIntravenous).indication);
}

// The selection lists never run dry: every indication offers a drug, every drug a route, and
// the first of each (where a new selection lands) names a row. The starting selection is row 1.
void TestPediatricEmergencyRegimenCatalogue::everyIndicationOffersADrugAndRoute()
{
    const PediatricEmergencyRegimenService service;
    // Fixes the number of indications, so adding or removing one has to be done here as well.
    QCOMPARE(kPediatricEmergencyIndications.size(), std::size_t(12));
    for (const Indication indication : kPediatricEmergencyIndications) {
        const QList<Drug> drugs = service.drugsFor(indication);
        QVERIFY2(!drugs.isEmpty(), qPrintable(name(indication)));
        for (const Drug drug : drugs) {
            const QList<PediatricEmergencyRoute> routes = service.routesFor(drug, indication);
            QVERIFY2(!routes.isEmpty(), qPrintable(name(indication) + u' ' + name(drug)));
            // Walks all routes, not just the first, and checks that a route offered for this drug
            // and indication leads to a row of that same indication.
            for (const Route route : routes)
                QCOMPARE(name(service.regimenForSelection(drug, indication, route).indication), name(indication));
        }
    }
    // This is also the selection the panel model returns to on reset(), so the first row of the
    // catalogue and the model's starting point have to change together.
    const PediatricEmergencyRegimen &start =
        service.regimenForSelection(Drug::paracetamol, Indication::acutePain, Route::oral);
    QCOMPARE(&start, &pediatricEmergencyRegimens().front());
}

void TestPediatricEmergencyRegimenCatalogue::evidenceSources()
{
    const auto records = pediatricEmergencyEvidenceSources();
    // Titles and paths are parallel lists in the order of the source enum; entry i of both belongs
    // to record i.
    const QStringList titles{
        "RCH Analgesia and sedation, updated 2024-10",
        "NHS: ibuprofen for children, reviewed 2022-06",
        "RCH Pneumonia, updated 2023-10",
        "RCH Whooping cough (pertussis), updated 2025-05",
        "Canadian Paediatric Society: oral ondansetron, 2018-12",
        "RCH Croup, updated 2024-09",
        "RCH Acute asthma, updated 2023-07",
        "RCH Anaphylaxis, updated 2025-10",
        "American Heart Association 2025 PALS algorithms",
    };
    const QStringList paths{
        "/clinicalguide/guideline_index/Analgesia_and_sedation/",
        "/medicines/ibuprofen-for-children/how-and-when-to-give-ibuprofen-for-children/",
        "/clinicalguide/guideline_index/Pneumonia_Guideline/",
        "/clinicalguide/guideline_index/whooping_cough_pertussis/",
        "/en/documents/position/oral-ondansetron",
        "/clinicalguide/guideline_index/croup_laryngotracheobronchitis/",
        "/clinicalguide/guideline_index/Asthma_acute/",
        "/clinicalguide/guideline_index/Anaphylaxis/",
        "",
    };
    QCOMPARE(records.size(), std::size_t(titles.size()));
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const PediatricEmergencyEvidenceSource &record = records[std::size_t(i)];
        // The enum value has to equal the position in the table: the source with value 5 is the
        // sixth record, the croup guideline. A new source therefore goes to the same place in the
        // enum, the table and both lists here.
        QCOMPARE(int(record.source), int(i));
        QCOMPARE(&pediatricEmergencyEvidenceSource(record.source), &record);
        QCOMPARE(QString(record.title), titles[i]);
        const QString url(record.url);
        QVERIFY2(url.startsWith(u"https://"), qPrintable(url));
        // Only the end of the url is compared, so this check does not cover the host.
        QVERIFY2(url.endsWith(paths[i]), qPrintable(url));
    }
}

void TestPediatricEmergencyRegimenCatalogue::writtenWindows_data()
{
    QTest::addColumn<Id>("id");
    QTest::addColumn<int>("ageMonths");
    QTest::addColumn<double>("weightKg");
    QTest::addColumn<QString>("outcome");
    const QString dosed = QStringLiteral("dosed");
    // Several rows share an id here, so the tag is given by hand. The double parameter also turns
    // a literal such as 4 into the type of the weightKg column, which the stream operator requires
    // exactly.
    const auto row = [](const char *tag, Id id, int age, double weight, const QString &outcome) {
        QTest::newRow(tag) << id << age << weight << outcome;
    };

    // The children of the worked examples are admitted.
    for (const Id id : {Id::dexamethasoneCroupOral, Id::dexamethasoneCroupIntramuscular, Id::dexamethasoneCroupIntravenous,
                        Id::dexamethasoneLifeThreateningCroupIntramuscular,
                        Id::dexamethasoneLifeThreateningCroupIntravenous}) {
        // The weight is written 20.0 because the value goes straight into a double column; an int
        // would not match its type.
        QTest::addRow("%s at 20 kg", qPrintable(name(id))) << id << 48 << 20.0 << dosed;
        QTest::addRow("%s at 25 kg", qPrintable(name(id))) << id << 72 << 25.0 << dosed;
    }
    for (const Id id : {Id::salbutamolAsthmaInhaled, Id::ipratropiumAsthmaInhaled}) {
        // 71 and 72 months are the last month before the sixth birthday and the birthday itself (6
        // x 12 = 72). Both sides have to be dosed; the number of puffs is not looked at here.
        QTest::addRow("%s at 71 months", qPrintable(name(id))) << id << 71 << 20.0 << dosed;
        QTest::addRow("%s at 72 months", qPrintable(name(id))) << id << 72 << 20.0 << dosed;
    }
    row("atropine intravenous at 4 kg", Id::atropineBradycardiaIntravenous, 1, 4, dosed);
    row("atropine intraosseous at 4 kg", Id::atropineBradycardiaIntraosseous, 1, 4, dosed);
    row("epinephrine for anaphylaxis at 5 kg", Id::epinephrineAnaphylaxisIntramuscular, 3, 5, dosed);
    row("epinephrine for cardiac arrest at 100 kg", Id::epinephrineCardiacArrestIntravenous, 200, 100, dosed);
    row("amiodarone at 70 kg", Id::amiodaroneCardiacArrestIntravenous, 200, 70, dosed);
    row("lidocaine at 12.5 kg", Id::lidocaineCardiacArrestIntraosseous, 30, 12.5, dosed);

    // The edges of the windows written for these rows.
    row("ondansetron at 6 months and 8 kg", Id::ondansetronGastroenteritisOral, 6, 8, dosed);
    // The weight of 8 kg is enough for this row, so the refusal can come only from the age.
    row("ondansetron at 5 months", Id::ondansetronGastroenteritisOral, 5, 8, "ageNotEligible");
    row("ondansetron at 143 months", Id::ondansetronGastroenteritisOral, 143, 40, dosed);
    // 144 months are 12 x 12, the exclusive end of the window, while 143 months above is still
    // dosed.
    row("ondansetron at 12 years", Id::ondansetronGastroenteritisOral, 144, 40, "ageNotEligible");
    // Here the age is well inside the window and only the weight falls short of 8 kg.
    row("ondansetron at 7.9 kg", Id::ondansetronGastroenteritisOral, 12, 7.9, "weightNotEligible");
    row("dexamethasone at 3 months", Id::dexamethasoneCroupOral, 3, 6, dosed);
    row("dexamethasone at 2 months", Id::dexamethasoneCroupIntravenous, 2, 5, "ageNotEligible");
    row("dexamethasone at 215 months", Id::dexamethasoneLifeThreateningCroupIntravenous, 215, 70, dosed);
    row("salbutamol at 12 months", Id::salbutamolAsthmaInhaled, 12, 9, dosed);
    row("salbutamol at 11 months", Id::salbutamolAsthmaInhaled, 11, 9, "ageNotEligible");
    row("ipratropium at 11 months", Id::ipratropiumAsthmaInhaled, 11, 9, "ageNotEligible");
    // The counterpart of the 5 kg rows: just under the minimum weight, at an age the row admits.
    row("epinephrine for anaphylaxis at 4.9 kg", Id::epinephrineAnaphylaxisIntramuscular, 1, 4.9, "weightNotEligible");
    row("epinephrine for anaphylaxis at birth", Id::epinephrineAnaphylaxisIntramuscular, 0, 5, dosed);
    // At 3.5 kg this would fall under the 5 kg minimum of the anaphylaxis row; the cardiac arrest
    // row has to admit it.
    row("epinephrine for cardiac arrest at birth", Id::epinephrineCardiacArrestIntraosseous, 0, 3.5, dosed);
    row("amiodarone at birth", Id::amiodaroneCardiacArrestIntraosseous, 0, 3.5, dosed);
    row("lidocaine at birth", Id::lidocaineCardiacArrestIntravenous, 0, 3.5, dosed);
    row("atropine at birth", Id::atropineBradycardiaIntravenous, 0, 3.5, dosed);
    row("resuscitation at 215 months", Id::atropineBradycardiaIntraosseous, 215, 80, dosed);
}

void TestPediatricEmergencyRegimenCatalogue::writtenWindows()
{
    QFETCH(Id, id);
    QFETCH(int, ageMonths);
    QFETCH(double, weightKg);
    // QTEST compares the result with the "outcome" column of the current data row. The call before
    // it is the helper function of the same name, not the column.
    QTEST(outcome(id, ageMonths, weightKg), "outcome");
}

// Runs without a GUI application, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPediatricEmergencyRegimenCatalogue)
#include "tst_pediatric_emergency_regimen_catalogue.moc"
