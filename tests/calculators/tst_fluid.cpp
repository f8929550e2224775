// Fluid calculators (Holliday-Segar, Parkland, burned surface, anion gap, osmolality, bicarbonate
// deficit): definitions, bands on both sides of each cut-off, missing and impossible inputs,
// the texts assembled from the translation tables, the total burned surface held at 100 %, and
// the overflow that the checked integer conversion refuses.
#include "calculators/all_calculators.h"
#include "calculators/categories/fluid.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"
#include "base/number_format.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// The definitions test hands this list to the checker next to its expectations, which are written
// in the same order.
const QStringList kFluidIds = {"fluid_holliday", "parkland", "tbsa", "anion_gap", "osmolarity", "bicarb_deficit"};
// Order matters: the definitions test builds the expected field list from it, with the age band in
// front.
const QStringList kRegions = {"head", "arm_r", "arm_l", "trunk_front", "trunk_back", "leg_r", "leg_l", "genitalia"};

// These builders pass numbers on unchecked, so rows can feed zero, negative or huge values
// straight to a calculator.
ValuesMap weight(double kg) { return vals({{"weight", kg}}); }
ValuesMap burn(double kg, double percent) { return vals({{"weight", kg}, {"tbsa", percent}}); }
// Builds the input for the burned surface calculator. Regions that are not named stay absent
// instead of being set to 0, as in a form that is only partly filled in.
ValuesMap regions(const char *band, std::initializer_list<std::pair<const char *, double>> entered)
{
    ValuesMap values = vals({{"age_band", band}});
    // The region names become map keys as they are, so a misspelt one would not reach its field
    // and the row would test something else.
    for (const auto &[region, percent] : entered)
        values.insert(QString::fromLatin1(region), percent);
    return values;
}
// Albumin is optional and left out here; rows that need the correction add it by with("albumin",
// ...).
ValuesMap gap(double na, double cl, double hco3) { return vals({{"sodium", na}, {"chloride", cl}, {"bicarbonate", hco3}}); }
// Holds the three required inputs; ethanol is optional and is added by the rows that use it.
ValuesMap osm(double na, double glucose, double bun) { return vals({{"sodium", na}, {"glucose", glucose}, {"bun", bun}}); }
// Current comes before target. Swapping the two turns a deficit into a result of 0, because only a
// target above the current value counts.
ValuesMap bicarb(double kg, double current, double target)
{
    return vals({{"weight", kg}, {"current_hco3", current}, {"target_hco3", target}});
}

// English table texts the module assembles.
const QString kFromBurn = "These volumes are counted from the time of burn, not from ED arrival. If presentation is delayed, "
                          "the remaining first-8-hour volume must be adjusted accordingly.";
// Closing paragraph expected at 15 %, where the result also has the low severity.
const QString kThreshold = "This burn size is below the usual adult threshold for formal burn-shock resuscitation. Use "
                           "clinical assessment and local burn guidance rather than Parkland alone.";
// Closing paragraph expected from the 20 % case, in place of the threshold note and never together
// with it.
const QString kMajorBurn = "Use this as an initial estimate only and titrate to urine output, perfusion, hemodynamics, and "
                           "burn-center guidance to avoid under- or over-resuscitation.";

} // namespace

// Holds no members, so the slots share only the constants and builders above and may run alone or
// in any order. The table slots ending in _data feed the slot that carries the rest of the name.
class TestFluid : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void parklandInterpretation();
    void tbsaInterpretation_data();
    void tbsaInterpretation();
    void overflowingVolumesThrow_data();
    void overflowingVolumesThrow();
    void everyCalculatorSpeaksEveryLanguage();
};

// Compares the whole fluid category with a compact text form of each definition. A field reads as
// id, type, a star when it is required, then range and step, so "weight:number* 1..500/0.1" is a
// required number from 1 to 500 in steps of 0.1.
void TestFluid::definitions()
{
    // The age band is required, the regions are not, since a patient is seldom burned everywhere.
    // Nothing follows the slash in the region entries because they declare no step.
    QStringList tbsaFields = {"age_band:select* {infant,child,older_child,adult}"};
    for (const QString &region : kRegions)
        tbsaFields << region + ":number 0..100/";
    // Each entry holds the id, a line with category, icon and colour among others, the fields and
    // the search keywords. Changing a definition on purpose means changing its entry here too.
    const QList<CalculatorExpectation> expected = {
        {"fluid_holliday", "fluid water_drop_outlined ff3182ce 1", {"weight:number* 1..500/0.1"},
         {"idame sıvı", "çocuk sıvı", "maintenance fluid", "holliday segar", "çocuk idame", "Erhaltungsflüssigkeit",
          "Holliday-Segar"}},
        {"parkland", "fluid local_fire_department_outlined ffe67e22 1",
         {"weight:number* 1..500/0.1", "tbsa:number* 1..100/1"},
         {"yanık sıvısı", "yanık tedavisi", "burn fluid", "yanık", "burns", "Verbrennungsflüssigkeit",
        "Parkland-Formel"}}, {"tbsa", "fluid accessibility_new_outlined ffe67e22 1", tbsaFields,
         {"yanık yüzey alanı", "dokuzlar kuralı", "9lar kuralı", "lund browder", "lund-browder", "TBSA",
        "yanık yüzdesi",
          "avuç içi kuralı", "yanık alanı hesapla", "burn surface area", "rule of nines", "palmar rule",
          "total body surface area", "Verbrennungsoberfläche", "Neunerregel", "Handflächenregel"}},
        {"anion_gap", "fluid show_chart ff38a169 1",
         {"sodium:number* 100..200/1", "chloride:number* 50..150/1", "bicarbonate:number* 1..50/1",
          "albumin:number 0.5..10/0.1"},
         {"anyon açığı", "metabolik asidoz", "acidosis", "anion", "AG", "Anionenlücke", "metabolische Azidose"}},
        {"osmolarity", "fluid bubble_chart_outlined ff319795 1",
         {"sodium:number* 100..200/1", "glucose:number* 50..2000/1", "bun:number* 1..300/1", "ethanol:number 0..500/1"},
         {"serum osmolalitesi", "osmol açığı", "osmolality", "osmolal gap", "osmol gap", "Serumosmolalität",
        "Osmol-Lücke"}}, {"bicarb_deficit", "fluid arrow_forward ffd69e2e 1",
         {"weight:number* 1..500/0.1", "current_hco3:number* 1..40/1", "target_hco3:number* 1..40/1"},
         {"bikarbonat açığı", "HCO3", "asidoz", "metabolik asidoz", "bicarb", "HCO3 eksikliği", "Bikarbonatdefizit",
          "Azidose"}},
    };

    // The category's own list is checked, so the calculators are tested as that module provides
    // them and not through a lookup by id.
    const auto failure = checkDefinitions(fluidCalculators(), kFluidIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// One table serves the six calculators. Rows sit on both sides of each cut-off, because a changed
// comparison such as < to <= shows only at the exact value. The columns have to be declared before
// any row.
void TestFluid::results_data()
{
    addResultColumns();
    // Stands in the value column whenever no number may be shown; such rows also expect an empty
    // unit and the mod severity.
    const char *dash = "\u2014";
    const char *complete = "Complete Required Inputs";

    // Holliday-Segar 100/50/20 mL/kg/day; the hourly rate is the exact daily volume / 24, rounded.
    addResultRow("holliday 10 kg", "fluid_holliday", weight(10), "en", "1000", "mL/day", SevClass::info, "42 mL/hr",
        "Holliday-Segar method");
    // Only the part above 10 kg gets the lower rate: 1000 + 0.5 x 50 = 1025, and 1025 / 24 = 42.7.
    addResultRow("holliday 10.5 kg", "fluid_holliday", weight(10.5), "en", "1025", "mL/day", SevClass::info,
        "43 mL/hr");
    // 1000 + 10 x 50 = 1500, and 1500 / 24 is exactly 62.5, so this row fixes that a half goes up.
    addResultRow("holliday 20 kg, 62.5 rounds up", "fluid_holliday", weight(20), "en", "1500", "mL/day",
        SevClass::info, "63 mL/hr");
    // Reaches the third step: 1500 + 5 x 20 = 1600, and 1600 / 24 = 66.67.
    addResultRow("holliday 25 kg", "fluid_holliday", weight(25), "en", "1600", "mL/day", SevClass::info, "67 mL/hr");
    // 850 / 24 = 35.4 rounds down, the counterpart to the rows that round up.
    addResultRow("holliday 8.5 kg", "fluid_holliday", weight(8.5), "en", "850", "mL/day", SevClass::info, "35 mL/hr");
    addResultRow("holliday, de", "fluid_holliday", weight(10), "de", "1000", "mL/Tag", SevClass::info, "42 mL/h",
        "Holliday-Segar-Methode");
    addResultRow("holliday, tr", "fluid_holliday", weight(10), "tr", "1000", "mL/gün", SevClass::info, "42 mL/saat",
        "Holliday-Segar yöntemi");
    addResultRow("holliday missing weight", "fluid_holliday", ValuesMap(), "en", dash, "", SevClass::mod, complete,
        "Enter patient weight to calculate maintenance fluid.");
    // The key is present but null here, while the row above has no key at all; both must lead to
    // the same kind of result.
    addResultRow("holliday missing weight, de", "fluid_holliday", weight(10).with("weight", nullptr), "de", dash, "",
        SevClass::mod, "Pflichtangaben ergänzen", "Geben Sie das Patientengewicht ein.");
    // A language code without its own texts must still give readable output, and English is the
    // one it falls back to.
    addResultRow("holliday missing weight, other code takes English", "fluid_holliday", ValuesMap(), "fr", dash, "",
        SevClass::mod, "Complete Required Inputs", "Enter patient weight to calculate maintenance fluid.");
    // Computing on would show 0 mL/day, which reads like a prescription of no fluid, so zero is
    // handled as missing.
    addResultRow("holliday weight 0 is not a weight", "fluid_holliday", weight(0), "en", dash, "", SevClass::mod,
        complete);
    addResultRow("holliday negative weight", "fluid_holliday", weight(-5), "en", dash, "", SevClass::mod, complete);

    // Parkland 4 mL x kg x %TBSA; colour by %: <20 low, <40 mod, else high.
    addResultRow("parkland 70 kg 15 %", "parkland", burn(70, 15), "en", "4200", "mL", SevClass::low,
        "First 8h: 2100 mL");
    addResultRow("parkland 19 %", "parkland", burn(70, 19), "en", "5320", "mL", SevClass::low, "First 8h: 2660 mL");
    // 20 % already belongs to the middle band, while 19 % above is still low.
    addResultRow("parkland 20 %", "parkland", burn(70, 20), "en", "5600", "mL", SevClass::mod, "First 8h: 2800 mL");
    addResultRow("parkland 39 %", "parkland", burn(70, 39), "en", "10920", "mL", SevClass::mod, "First 8h: 5460 mL");
    // 40 % is the first value of the high band; 39 % above it is still mod.
    addResultRow("parkland 40 %", "parkland", burn(70, 40), "en", "11200", "mL", SevClass::high, "First 8h: 5600 mL");
    // 4 x 2.65 = 10.6: the total rounds to 11, the half from 5.3 to 5 (not 11 / 2).
    addResultRow("parkland half from the exact product", "parkland", burn(2.65, 1), "en", "11", "mL", SevClass::low,
        "First 8h: 5 mL");
    addResultRow("parkland, tr", "parkland", burn(70, 15), "tr", "4200", "mL", SevClass::low, "İlk 8 saat: 2100 mL");
    addResultRow("parkland missing tbsa", "parkland", weight(70), "en", dash, "", SevClass::mod, complete,
        "Enter both weight and %TBSA before using the Parkland estimate.");
    addResultRow("parkland missing weight, de", "parkland", vals({{"tbsa", 30.0}}), "de", dash, "", SevClass::mod,
        "Pflichtangaben ergänzen");
    addResultRow("parkland weight 0", "parkland", burn(0, 30), "en", dash, "", SevClass::mod, complete);
    // A burn of 0 % is treated like an empty field, not as a need for 0 mL.
    addResultRow("parkland 0 %", "parkland", burn(70, 0), "en", dash, "", SevClass::mod, complete);

    // Burned surface: regions held at their band's maxima; <10 low, <20 mod, else high.
    addResultRow("tbsa adult head 12 counts 9", "tbsa", regions("adult", {{"head", 12}}), "en", "9", "%",
        SevClass::low, "Small Burn", "**Rule of nines (adult):**");
    // Half percentages survive in the value, while whole totals elsewhere show no decimal, as in 9
    // and 10.
    addResultRow("tbsa infant leg 5.5", "tbsa", regions("infant", {{"leg_r", 5.5}}), "en", "5.5", "%", SevClass::low,
        "Small Burn", "**Proportions at 0–1 year (Lund-Browder):**");
    // The band is chosen from the unrounded total: rounded to 10 first, 9.5 would turn into a
    // moderate burn.
    addResultRow("tbsa 9.5", "tbsa", regions("adult", {{"trunk_front", 9.5}}), "en", "9.5", "%", SevClass::low,
        "Small Burn");
    addResultRow("tbsa exactly 10", "tbsa", regions("adult", {{"trunk_front", 10}}), "en", "10", "%", SevClass::mod,
        "Moderate Burn");
    addResultRow("tbsa 19.5", "tbsa", regions("adult", {{"trunk_front", 10}, {"trunk_back", 9.5}}), "en", "19.5", "%",
        SevClass::mod, "Moderate Burn");
    // 10 + 10 reaches the upper cut-off, and 20 itself is already major. The row above stops at
    // 19.5 and stays moderate.
    addResultRow("tbsa exactly 20", "tbsa", regions("older_child", {{"trunk_front", 10}, {"trunk_back", 10}}), "en",
        "20", "%", SevClass::high, "Major Burn", "**Proportions at 5–9 years (Lund-Browder):**");
    // Adding the -5 would give -1. The negative entry is dropped alone and the valid 4 still
    // counts.
    addResultRow("tbsa negative region skipped", "tbsa", regions("adult", {{"arm_r", -5}, {"arm_l", 4}}), "en", "4",
        "%", SevClass::low, "Small Burn");
    // The child maxima add up to 14 + 9 + 9 + 18 + 18 + 16 + 16 + 1 = 101, so capping each region
    // is not enough and the sum needs its own limit.
    addResultRow("tbsa child at every maximum is held at 100", "tbsa",
        regions("child",
        {{"head", 14}, {"arm_r", 9}, {"arm_l", 9}, {"trunk_front", 18}, {"trunk_back", 18}, {"leg_r", 16},
                          {"leg_l", 16}, {"genitalia", 1}}),
        "en", "100", "%", SevClass::high, "Major Burn", "**Proportions at 1–4 years (Lund-Browder):**");
    // Two limits act in turn: each 50 is lowered to its region's maximum, then the resulting 101
    // is lowered to 100.
    addResultRow("tbsa child above every maximum is held at 100", "tbsa",
        regions("child",
        {{"head", 50}, {"arm_r", 50}, {"arm_l", 50}, {"trunk_front", 50}, {"trunk_back", 50}, {"leg_r", 50},
                          {"leg_l", 50}, {"genitalia", 50}}),
        "en", "100", "%", SevClass::high, "Major Burn");
    // The adult maxima add up to exactly 100, so here the limit on the sum changes nothing.
    addResultRow("tbsa adult at every maximum", "tbsa",
        regions("adult",
        {{"head", 9}, {"arm_r", 9}, {"arm_l", 9}, {"trunk_front", 18}, {"trunk_back", 18}, {"leg_r", 18},
                          {"leg_l", 18}, {"genitalia", 1}}),
        "en", "100", "%", SevClass::high, "Major Burn");
    addResultRow("tbsa labels, tr", "tbsa", regions("adult", {{"trunk_front", 15}}), "tr", "15", "%", SevClass::mod,
        "Orta Yanık", "**Dokuzlar kuralı (erişkin):**");
    addResultRow("tbsa labels, de", "tbsa", regions("adult", {{"trunk_front", 18}, {"trunk_back", 7}}), "de", "25",
        "%", SevClass::high, "Schwere Verbrennung", "**Neunerregel (Erwachsene):**");
    // A region entered as 0 is no burn, so the form counts as empty and a total of 0 % is not
    // reported.
    addResultRow("tbsa band without regions", "tbsa", regions("adult", {{"head", 0}}), "en", dash, "", SevClass::mod,
        "Enter the Burned Regions", "Select the age band and enter the percentage of each burned region.");
    // Without an age band there are no maxima to hold the regions to, so the 5 cannot be judged.
    addResultRow("tbsa regions without band", "tbsa", vals({{"head", 5.0}}), "en", dash, "", SevClass::mod,
        "Enter the Burned Regions");
    // A band outside the four options must not borrow the proportions of another one.
    addResultRow("tbsa unknown band", "tbsa", regions("teen", {{"head", 5}}), "en", dash, "", SevClass::mod,
        "Enter the Burned Regions");

    // Anion gap = Na - Cl - HCO3, judged after albumin correction (+2.5 per g/dL below 4); >12 elevated.
    addResultRow("ag 12", "anion_gap", gap(140, 104, 24), "en", "12", "mEq/L", SevClass::low, "Normal",
        "Interpret the anion gap with acid-base status");
    addResultRow("ag 13", "anion_gap", gap(140, 104, 23), "en", "13", "mEq/L", SevClass::high, "Elevated");
    // The value is the corrected gap the verdict is on; the uncorrected one is named beside it.
    addResultRow("ag 12 with albumin 2.0 judges 17", "anion_gap", gap(140, 104, 24).with("albumin", 2.0), "en", "17",
        "mEq/L", SevClass::high, "Elevated",
        "Albumin-corrected AG: 17 mEq/L\nUncorrected AG: 12 mEq/L\n\nAlbumin correction is especially important");
    // The correction also works downwards: 13 + 2.5 x (4 - 4.4) = 12, which turns an elevated gap
    // into a normal one.
    addResultRow("ag 13 with albumin 4.4 judges 12", "anion_gap", gap(140, 104, 23).with("albumin", 4.4), "en", "12",
        "mEq/L", SevClass::low, "Normal", "Albumin-corrected AG: 12 mEq/L\nUncorrected AG: 13 mEq/L");
    // Taken literally, albumin 0 would add 10 and report 22 as elevated. It counts as not entered,
    // so the plain gap and the text without correction are expected.
    addResultRow("ag albumin 0 is no correction", "anion_gap", gap(140, 104, 24).with("albumin", 0.0), "en", "12",
        "mEq/L", SevClass::low, "Normal", "Interpret the anion gap");
    addResultRow("ag elevated, de", "anion_gap", gap(140, 100, 20), "de", "20", "mEq/L", SevClass::high, "Erhöht");
    addResultRow("ag missing bicarbonate", "anion_gap", vals({{"sodium", 140.0}, {"chloride", 104.0}}), "en", dash, "",
        SevClass::mod, complete, "Enter sodium, chloride, and bicarbonate to calculate the anion gap.");
    addResultRow("ag missing, tr", "anion_gap", ValuesMap(), "tr", dash, "", SevClass::mod,
        "Gerekli Verileri Tamamlayın", "Anyon açığı hesaplamak için");

    // Osmolality = 2 Na + glucose/18 + BUN/2.8 (+ ethanol/4.6); 280 to 295 normal.
    addResultRow("osm 290", "osmolarity", osm(140, 90, 14), "en", "290", "mOsm/kg", SevClass::low, "Normal");
    // 270 + 5 + 5 = 280, so the lower limit itself is normal; one sodium less takes off 2 and
    // gives the low result of 278.
    addResultRow("osm exactly 280", "osmolarity", osm(135, 90, 14), "en", "280", "mOsm/kg", SevClass::low, "Normal");
    addResultRow("osm 278", "osmolarity", osm(134, 90, 14), "en", "278", "mOsm/kg", SevClass::mod, "Low");
    // 280 + 10 + 5 = 295 is still normal, and 18 mg/dL more glucose adds the 1 that makes the next
    // row high.
    addResultRow("osm exactly 295", "osmolarity", osm(140, 180, 14), "en", "295", "mOsm/kg", SevClass::low, "Normal");
    addResultRow("osm 296", "osmolarity", osm(140, 198, 14), "en", "296", "mOsm/kg", SevClass::mod, "High");
    addResultRow("osm ethanol 0 adds nothing", "osmolarity", osm(140, 90, 14).with("ethanol", 0.0), "en", "290",
        "mOsm/kg", SevClass::low, "Normal");
    // 46 / 4.6 = 10 lifts the normal 290 to 300, so ethanol takes part in the verdict too.
    addResultRow("osm ethanol 46 adds 10", "osmolarity", osm(140, 90, 14).with("ethanol", 46.0), "en", "300",
        "mOsm/kg", SevClass::mod, "High");
    addResultRow("osm low, tr", "osmolarity", osm(134, 90, 14), "tr", "278", "mOsm/kg", SevClass::mod, "Düşük");
    addResultRow("osm missing bun", "osmolarity", vals({{"sodium", 140.0}, {"glucose", 90.0}}), "en", dash, "",
        SevClass::mod, complete, "Enter sodium, glucose, and BUN before calculating serum osmolarity.");

    // Bicarbonate deficit = 0.3 x kg x (target - current) when the target is higher.
    addResultRow("bicarb 70 kg 12 to 22", "bicarb_deficit", bicarb(70, 12, 22), "en", "210", "mEq", SevClass::mod,
        "Approximate HCO₃⁻ deficit", "Total HCO₃⁻ deficit 210 mEq.\n\nDo not use this value");
    addResultRow("bicarb target 1 above", "bicarb_deficit", bicarb(70, 21, 22), "en", "21", "mEq", SevClass::mod,
        "Approximate HCO₃⁻ deficit");
    // Equal values are a complete input with a deficit of 0, so the row expects a number with a
    // unit and not the dash.
    addResultRow("bicarb target equals current", "bicarb_deficit", bicarb(70, 22, 22), "en", "0", "mEq", SevClass::info,
        "No calculated bicarbonate deficit", "The target bicarbonate is not above the current bicarbonate");
    // 0.3 x 70 x (20 - 24) would be -84; the result is held at 0 and never shown as a negative
    // dose.
    addResultRow("bicarb target below current, de", "bicarb_deficit", bicarb(70, 24, 20), "de", "0", "mEq",
        SevClass::info, "Kein berechnetes Bikarbonatdefizit");
    addResultRow("bicarb missing target", "bicarb_deficit", vals({{"weight", 70.0}, {"current_hco3", 12.0}}), "en",
        dash, "", SevClass::mod, complete, "Enter weight, current bicarbonate, and target bicarbonate");
    // A weight of 0 would also compute to 0 mEq, so it has to be refused, or it would look like a
    // patient without a deficit.
    addResultRow("bicarb weight 0", "bicarb_deficit", bicarb(0, 12, 22), "en", dash, "", SevClass::mod, complete);
}

// Runs once for each row above. The checker hands back a message or nothing, and value_or supplies
// an empty string so that the message argument is valid in both cases.
void TestFluid::results()
{
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// Compares the complete text, which shows the order of the paragraphs and the blank lines between
// them. The two cases lie on either side of 20 %, where the closing paragraph changes together
// with the severity.
void TestFluid::parklandInterpretation()
{
    // The next 16 hours get the other half: 4200 - 2100 = 2100 mL.
    QCOMPARE(computeById("parkland", burn(70, 15), "en").interpretation,
             "Next 16h: 2100 mL | Lactated Ringers\n\n" + kFromBurn + "\n\n" + kThreshold);
    QCOMPARE(computeById("parkland", burn(70, 20), "en").interpretation,
             "Next 16h: 2800 mL | Lactated Ringers\n\n" + kFromBurn + "\n\n" + kMajorBurn);
}

// Varies only the two parts of the text that depend on the input for an adult: the line about
// capped regions and the closing paragraph. The fixed paragraphs are kept in the test itself.
void TestFluid::tbsaInterpretation_data()
{
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("capped"); // the capped line, or empty
    QTest::addColumn<QString>("closing");

    // Expected for the last row, where 12 counts as 9 and 30 as 18, a total of 27 %.
    const QString resuscitation = "At this size, start the fluid estimate with [Parkland](calc:parkland) and see [Burn "
                                  "Management](flowchart:trauma_burns). **The clock starts at the time of the burn**, not "
                                  "at arrival.";
    // Expected for the totals of 5 and 9 % in the first two rows.
    const QString small = "This is below the threshold for formal burn shock resuscitation; even so, involvement of the face, "
                          "hands, feet, perineum or joints, electrical or chemical burn, and suspected inhalation injury "
                          "are referral criteria **regardless of size**.";
    const QString cappedIntro = "⚠ These regions exceeded their age-specific ceiling and were capped: ";
    QTest::newRow("nothing capped, small") << regions("adult", {{"head", 5}}) << QString() << small;
    QTest::newRow("head capped") << regions("adult", {{"head", 12}}) << cappedIntro + "Head and neck (%)" << small;
    // The leg is entered first but the head is named first, so the list follows the order of the
    // region table and not that of the input.
    QTest::newRow("two capped in table order, resuscitation")
        << regions("adult",
        {{"leg_l", 30}, {"head", 12}}) << cappedIntro + "Head and neck (%), Left leg (%)" << resuscitation;
}

void TestFluid::tbsaInterpretation()
{
    QFETCH(ValuesMap, values);
    QFETCH(QString, capped);
    QFETCH(QString, closing);

    // The first paragraph fits only the adult band, so a row with another age band would need its
    // own proportions here.
    QStringList paragraphs = {
        "**Rule of nines (adult):** head 9%, each arm 9%, trunk front 18%, trunk back 18%, each leg 18%, genitalia 1%.",
        "**Cross-check — the palmar rule:** the patient's **own palm including the fingers** is about 1% of body surface. "
        "In scattered, patchy burns it is more reliable than a regional chart.",
        "⚠ **This number is systematically overestimated.** Referring physicians overestimated burn size in children by a "
        "factor of two (mean +6% TBSA), and even among experts overestimation reached 161% against a computed reference. "
        "The fluid calculation hangs on this figure, so overestimating it becomes **over-resuscitation** directly.",
    };
    // Added only when something was capped; joining an empty paragraph would put two extra line
    // breaks into the expected text.
    if (!capped.isEmpty())
        paragraphs << capped;
    paragraphs << closing;
    // Full equality, so the Markdown marks and the link targets in the text are held as well.
    QCOMPARE(computeById("tbsa", values, "en").interpretation, paragraphs.join("\n\n"));
}

// Holliday-Segar and Parkland round to whole millilitres through the checked conversion, which
// refuses a volume that overflowed to infinity.
void TestFluid::overflowingVolumesThrow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ValuesMap>("values");
    // 1e308 kg lies far above the field's limit of 500, yet the row expects it to reach the
    // arithmetic: 20 mL for each kg above 20 gives about 2e309, beyond the largest double of about
    // 1.8e308.
    QTest::newRow("holliday") << "fluid_holliday" << weight(1e308);
    // 4 x 1e308 alone already exceeds the range of a double, so the order of the multiplication
    // makes no difference.
    QTest::newRow("parkland") << "parkland" << burn(1e308, 50);
}

void TestFluid::overflowingVolumesThrow()
{
    QFETCH(QString, id);
    QFETCH(ValuesMap, values);
    // Passes only if this exception type is thrown. Converting infinity to an integer is undefined
    // in C++, so the refusal has to come before the cast; a returned result fails the test.
    QVERIFY_THROWS_EXCEPTION(IntegerConversionError, computeById(id, values, "en"));
}

// Uses one complete sample for each of the six calculators, so computed texts are covered and not
// only the incomplete ones. Optional albumin and ethanol are filled in to bring in the wording
// that depends on them.
void TestFluid::everyCalculatorSpeaksEveryLanguage()
{
    const QList<LanguageSample> complete = {
        {"fluid_holliday", weight(15)},
        {"parkland", burn(60, 25)},
        {"tbsa", regions("infant", {{"head", 20}, {"leg_l", 5}})},
        {"anion_gap", gap(138, 100, 14).with("albumin", 2.5)},
        {"osmolarity", osm(150, 500, 40).with("ethanol", 80.0)},
        {"bicarb_deficit", bicarb(60, 10, 18)},
    };
    const auto failure = checkSpeaksEveryLanguage(complete);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// Creates no application object, so nothing called from these slots may rely on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestFluid)
#include "tst_fluid.moc"
