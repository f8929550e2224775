/*
 * Compares the registered calculators with a hand-kept table of ids and categories, and checks
 * rules that every definition has to meet. The order test walks the registry and the table side by
 * side and accepts gaps, so it also works on a partly filled registry. The strict comparison runs
 * once the registry is at least as long as the table. Adding, moving or removing a calculator
 * therefore means editing the table here, together with the fixed counts and the index in the last
 * test.
 */
#include "calculators/all_calculators.h"
#include "calculators/categories/unit_converter.h"
#include "support/calculator_test_helpers.h"

#include <QSet>
#include <QTest>
#include <type_traits>

using namespace clinova;
using clinova::test::vals;

namespace {

// Holds plain pointers to string literals, which live as long as the program. The tests turn them
// into QString or QLatin1String when comparing, so ids must stay plain ASCII or Latin-1.
struct CatalogueEntry
{
    const char *id;
    const char *category;
};

// The whole catalogue in its fixed order.
const std::vector<CatalogueEntry> kCatalogue = {
    {"lab_values", "reference"}, {"ped_vitals", "reference"},
    {"acls", "algorithms"}, {"hyperkalemia", "algorithms"}, {"anaphylaxis", "algorithms"},
    {"status_epilepticus", "algorithms"}, {"asthma_algo", "algorithms"}, {"opioid_toxicity", "algorithms"},
    {"cannabis_toxicity", "algorithms"},
    {"bmi", "general"}, {"bsa", "general"}, {"ibw", "general"}, {"abw", "general"}, {"lbw", "general"},
    {"bfp", "general"}, {"harris_benedict", "general"}, {"nrs_2002", "general"},
    {"cha2ds2va", "cardiology"}, {"hasbled", "cardiology"}, {"heart", "cardiology"}, {"timi", "cardiology"},
    {"map", "cardiology"}, {"qtc", "cardiology"}, {"addrs", "cardiology"}, {"ascvd", "cardiology"},
    {"duke", "cardiology"}, {"sgarbossa", "cardiology"},
    {"wells_pe", "pulmonary"}, {"wells_dvt", "pulmonary"}, {"perc", "pulmonary"}, {"geneva", "pulmonary"},
    {"curb65", "pulmonary"}, {"psi", "pulmonary"},
    {"gcs", "neurology"}, {"gcs_ped", "neurology"}, {"nihss", "neurology"}, {"abcd2", "neurology"},
    {"egfr_ckdepi", "nephrology"}, {"egfr_mdrd", "nephrology"}, {"crcl", "nephrology"}, {"corr_ca", "nephrology"},
    {"corr_na", "nephrology"}, {"fwd", "nephrology"},
    {"fluid_holliday", "fluid"}, {"parkland", "fluid"}, {"tbsa", "fluid"}, {"anion_gap", "fluid"},
    {"osmolarity", "fluid"}, {"bicarb_deficit", "fluid"},
    {"child_pugh", "liver"}, {"meld_na", "liver"}, {"ranson", "liver"}, {"gbs", "liver"},
    {"qsofa", "icu"}, {"sofa", "icu"}, {"apache2", "icu"}, {"saps2", "icu"}, {"curreri", "icu"}, {"nutric", "icu"},
    {"homa_ir", "endocrine"}, {"hba1c", "endocrine"}, {"insulin_bsa", "endocrine"},
    {"phq9", "psychiatry"}, {"stop_bang", "psychiatry"}, {"centor", "psychiatry"},
    {"edd", "obstetrics"}, {"apgar", "obstetrics"}, {"bishop", "obstetrics"},
    {"ped_dose", "pharmacology"},
    {"vasoactive", "pharmacology"}, {"ped_resuscitation", "pharmacology"}, {"steroid", "pharmacology"},
    {"opioid", "pharmacology"}, {"vanco", "pharmacology"}, {"aminoglycoside", "pharmacology"},
    {"local_anesthetic_max", "pharmacology"}, {"lipid_rescue", "pharmacology"}, {"rumack_matthew", "pharmacology"},
    {"nac_regimen", "pharmacology"},
    {"alvarado", "emergency"}, {"nexus", "emergency"}, {"ottawa", "emergency"}, {"lrinec", "emergency"},
    {"unit_converter", "tools"},
};

// Used in two ways: to look up the expected flag of each registered calculator, and as the exact
// set once the catalogue is complete. A new calculator that cannot be combined must be added here.
const QSet<QString> kNotCombinable = {"nac_regimen", "rumack_matthew", "lipid_rescue", "local_anesthetic_max",
                                      "ped_dose", "unit_converter"};

// Keeps registry order and any duplicates, so the comparison with the table notices both.
QStringList registeredIds()
{
    QStringList ids;
    for (const Calculator &calculator : allCalculators())
        ids << calculator.id;
    return ids;
}

} // namespace

// The slots only read the shared catalogue, so none of them depends on another having run first.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void catalogueIsReadOnlyAndTheSameList()
    {
        // Checked at compile time. The reference has to be stripped first, because std::is_const_v
        // is false for a reference type even when it refers to something const.
        static_assert(std::is_const_v<std::remove_reference_t<decltype(allCalculators())>>,
                      "the catalogue must not be modifiable");
        // Equal addresses prove that both calls return the same list and not a fresh copy. The
        // lookup test relies on this when it compares pointers.
        QCOMPARE(&allCalculators(), &allCalculators());
    }

    // Whatever is registered so far stands in catalogue order with the right categories.
    void registeredCalculatorsFollowCatalogueOrder()
    {
        // The position only moves forward. With just lab_values and bmi registered, it matches at
        // 0, then skips from 1 to 9. If ped_vitals came after bmi, the search would start at 10,
        // run off the end and fail.
        qsizetype position = 0;
        for (const Calculator &calculator : allCalculators()) {
            while (position < qsizetype(kCatalogue.size()) && calculator.id != QLatin1String(kCatalogue[position].id))
                ++position;
            // Must stay ahead of the indexing below: on failure it leaves the slot, so the table
            // is never read past its end.
            QVERIFY2(position < qsizetype(kCatalogue.size()),
                     qPrintable(QStringLiteral("%1 is out of order or unknown").arg(calculator.id)));
            QCOMPARE(calculator.category, QString::fromLatin1(kCatalogue[position].category));
            QCOMPARE(calculator.combinable, !kNotCombinable.contains(calculator.id));
            // Steps past the matched row, so a second calculator with the same id finds no row and
            // fails too.
            ++position;
        }
        QCOMPARE(allCalculators().front().id, QStringLiteral("lab_values"));
        QCOMPARE(allCalculators().back().id, QStringLiteral("unit_converter"));
    }

    // Checks that catch definition slips in any module.
    void definitionsAreWellFormed()
    {
        QSet<QString> ids;
        for (const Calculator &calculator : allCalculators()) {
            const QString where = calculator.id;
            QVERIFY2(!ids.contains(calculator.id), qPrintable("duplicate id " + where));
            ids.insert(calculator.id);
            // An entry without a function would otherwise only show up when somebody tries to
            // calculate with it.
            QVERIFY2(calculator.compute, qPrintable(where + " has no compute function"));
            QVERIFY2(!calculator.icon.isEmpty(), qPrintable(where + " has no icon"));
            // The top byte is the alpha value: 0xFF3182CE shifted by 24 gives 0xFF, while a colour
            // written as 0x3182CE gives 0 and fails.
            QVERIFY2((calculator.iconColor >> 24) == 0xFF, qPrintable(where + " icon colour is not opaque"));
            // Starts empty for each calculator, so two calculators may share a field id but one
            // calculator may not repeat it.
            QSet<QString> fieldIds;
            for (const CalculatorField &field : calculator.fields) {
                const QString at = where + "." + field.id;
                QVERIFY2(!fieldIds.contains(field.id), qPrintable("duplicate field " + at));
                fieldIds.insert(field.id);
                const bool isSelect = field.type == FieldType::select || field.type == FieldType::select3;
                // Works in both directions: a select field without options fails, and so does a
                // number or checkbox field that has some.
                QVERIFY2(isSelect == (field.optionCount() > 0), qPrintable(at + ": options belong to select fields"));
                if (field.type != FieldType::checkbox)
                    QVERIFY2(!field.points && !field.exclusiveGroup, qPrintable(at + ": points/group on a non-checkbox"));
                // Tests whether a limit is set, not its value, so a minimum of 0 on a select field
                // is also rejected.
                if (field.type != FieldType::number)
                    QVERIFY2(!field.min && !field.max && !field.step, qPrintable(at + ": range on a non-number"));
                // A range open at one end is allowed, and so is one where both limits are equal.
                if (field.min && field.max)
                    QVERIFY2(*field.min <= *field.max, qPrintable(at + ": min above max"));
            }
        }
    }

    void lookups()
    {
        QVERIFY(isCalculatorDefined("unit_converter"));
        // Ids match exactly: a different case, a leading space or an empty string finds nothing.
        QVERIFY(!isCalculatorDefined("UNIT_CONVERTER"));
        QVERIFY(!isCalculatorDefined(" unit_converter"));
        QVERIFY(!isCalculatorDefined(""));
        QCOMPARE(findDefinedCalculatorById("no_such_calculator"), nullptr);
        for (const Calculator &calculator : allCalculators()) {
            QVERIFY(isCalculatorDefined(calculator.id));
            // Compares addresses, so the lookup must return the entry inside the catalogue and not
            // a copy. With a duplicate id, the second entry would fail here.
            QCOMPARE(findDefinedCalculatorById(calculator.id), &calculator);
        }
    }

    void unitConverterEntry()
    {
        const Calculator &entry = unitConverterCalculator();
        QCOMPARE(entry.id, QStringLiteral("unit_converter"));
        QCOMPARE(entry.category, QStringLiteral("tools"));
        QCOMPARE(entry.icon, QStringLiteral("swap_horiz_rounded"));
        QCOMPARE(entry.iconColor, 0xFF3182CEu);
        QVERIFY(!entry.combinable);
        QVERIFY(entry.fields.isEmpty());
        QCOMPARE(entry.keywords.size(), 17);
        QCOMPARE(entry.keywords.first(), QStringLiteral("birim dönüştürücü"));
        QCOMPARE(entry.keywords.last(), QStringLiteral("Einheitenrechner"));
        // Neither an empty map nor one with a number, a text and a null may produce a result. This
        // entry has no fields, and its compute function returns the empty result in each language.
        for (const ValuesMap &values : {ValuesMap(), vals({{"value", 5.5}, {"unit", "mg/dL"}, {"x", nullptr}})}) {
            for (const char *lang : {"tr", "en", "de"})
                QCOMPARE(entry.compute(values, lang), CalculatorResult::empty());
        }
    }

    // The whole catalogue; switches on by itself once every module is written.
    void fullCatalogue()
    {
        // QSKIP reports the slot as skipped and returns. A registry longer than the table is not
        // skipped and fails at the list comparison.
        if (allCalculators().size() < kCatalogue.size())
            QSKIP(qPrintable(QStringLiteral("%1 of %2 calculators registered so far")
                                 .arg(allCalculators().size())
                                 .arg(kCatalogue.size())));
        QStringList expected;
        for (const CatalogueEntry &entry : kCatalogue)
            expected << QString::fromLatin1(entry.id);
        QCOMPARE(registeredIds(), expected);
        QCOMPARE(allCalculators().size(), std::size_t(84));
        // Indexes start at 0, so this is the 69th entry and the first one in pharmacology. It
        // moves if anything is inserted before it.
        QCOMPARE(allCalculators()[68].id, QStringLiteral("ped_dose"));
        QSet<QString> notCombinable;
        QSet<QString> categories;
        for (const Calculator &calculator : allCalculators()) {
            if (!calculator.combinable)
                notCombinable.insert(calculator.id);
            categories.insert(calculator.category);
        }
        // Equality goes further than the check per calculator above: it also fails when
        // kNotCombinable names an id that is not registered.
        QCOMPARE(notCombinable, kNotCombinable);
        // The count limits the number of distinct categories, and the loop then requires that each
        // one in kCalculatorCategories has at least one calculator.
        QCOMPARE(categories.size(), 16);
        for (const char *category : kCalculatorCategories)
            QVERIFY(categories.contains(QString::fromLatin1(category)));
    }
};

// No widgets are created, so the variant without a GUI application is enough.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
