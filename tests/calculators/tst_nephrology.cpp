// Renal function and electrolytes (CKD-EPI, MDRD, Cockcroft-Gault, corrected calcium and sodium,
// free-water deficit): definitions, bands on both sides of each cut-off, missing and impossible
// inputs, the German rows that show English labels, and the bare numbers the profile reads.
#include "calculators/all_calculators.h"
#include "calculators/categories/nephrology.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QRegularExpression>
#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Checks the definitions and computed results of six renal and electrolyte calculators with
// table-driven Qt tests. Small builders turn typed arguments into a ValuesMap, the _data functions
// store it in a row beside the calculator id, language and expected output, and the test function
// of the same name checks one row per run. A second table covers how the three renal estimates
// round near stage lines, while a loop checks that their text stays a plain integer away from
// those lines. This id list and the expected definitions name the calculators in the same order,
// so keep the two in step.
const QStringList kNephrologyIds = {"egfr_ckdepi", "egfr_mdrd", "crcl", "corr_ca", "corr_na", "fwd"};

// The default leaves the sex key out of the map altogether, which is a different input from a key
// holding null. Rows that omit it rely on the eGFR calculators using the male factors.
ValuesMap renal(double age, double creatinine, const char *sex = nullptr)
{
    ValuesMap values = vals({{"age", age}, {"creatinine", creatinine}});
    // Inserting only for a non-null pointer keeps the missing-key case intact; the null-value case
    // is built separately through with().
    if (sex)
        values.insert(QStringLiteral("sex"), sex);
    return values;
}
// Weight comes before creatinine and both are doubles, so swapped arguments compile and simply
// describe another patient.
ValuesMap cg(double age, const char *sex, double weight, double creatinine)
{
    return vals({{"age", age}, {"sex", sex}, {"weight", weight}, {"creatinine", creatinine}});
}
// Measured calcium comes first, then albumin. An albumin of 4.0 makes the correction term zero,
// which lets a row place the corrected value exactly on a cut-off.
ValuesMap calcium(double ca, double albumin) { return vals({{"calcium", ca}, {"albumin", albumin}}); }
// A glucose of 100 or less leaves sodium uncorrected, so rows use 90 or 100 when they need the
// entered sodium to come out unchanged.
ValuesMap sodium(double na, double glucose) { return vals({{"sodium", na}, {"glucose", glucose}}); }
// The argument order starts with sex and then age, the reverse of cg(), although both end up as
// named keys in the map.
ValuesMap water(const char *sex, double age, double weight, double na)
{
    return vals({{"sex", sex}, {"age", age}, {"weight", weight}, {"sodium", na}});
}

} // namespace

// Qt Test finds the tests through the private slots that moc records, so a test moved out of that
// section would silently stop running. A slot ending in _data is not run as a test itself; it
// fills the table for the slot whose name it extends.
class TestNephrology : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void stagingPrintsOnItsStageSide_data();
    void stagingPrintsOnItsStageSide();
    void renalValuesAreBareNumbers();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestNephrology::definitions()
{
    // Shared by the two eGFR calculators, crcl and fwd, so a change to the sex options has to hold
    // for all four.
    const QString sex = "sex:select* {male,female}";
    // Both eGFR formulas expect identical inputs, hence one list. The limits describe the form
    // fields; the result rows still feed values outside them, such as creatinine 0, because the
    // calculation has to cope with those itself.
    const QStringList egfrFields = {"age:number* 18..110/1", sex, "creatinine:number* 0.1..30/0.01"};
    const QList<CalculatorExpectation> expected = {
        {"egfr_ckdepi", "nephrology favorite_border ff2b6cb0 1", egfrFields,
         {"böbrek fonksiyonu", "glomerüler filtrasyon", "GFR", "CKD", "böbrek yetmezliği", "kreatinin", "kronik böbrek",
          "Nierenfunktion", "Glomeruläre Filtration"}},
        {"egfr_mdrd", "nephrology favorite_border ff319795 1", egfrFields,
         {"böbrek fonksiyonu", "GFR", "MDRD", "böbrek yetmezliği", "kreatinin", "böbrek hasarı", "Nierenfunktion",
          "MDRD formülü"}},
        {"crcl", "nephrology water_drop_outlined ff2b6cb0 1",
         {"age:number* 18..110/1", sex, "weight:number* 1..500/0.1", "creatinine:number* 0.1..30/0.01"},
         {"kreatinin klerensi", "böbrek", "cockcroft", "ilaç dozu", "böbrek fonksiyonu", "ilaç doz ayarı",
          "Kreatinin-Clearance", "Cockcroft-Gault"}},
        {"corr_ca", "nephrology science_outlined ff38a169 1",
        {"calcium:number* 1..20/0.1", "albumin:number* 0.5..10/0.1"},
         {"düzeltilmiş kalsiyum", "hipokalsemi", "calcium correction", "albumin kalsiyum", "albumin düzeltme",
          "Korrigiertes Kalzium", "Hypokalzämie"}},
        {"corr_na", "nephrology add_circle_outline ffd69e2e 1",
        {"sodium:number* 100..200/1", "glucose:number* 50..2000/1"},
         {"düzeltilmiş sodyum", "hiperglisemi", "sodium correction", "pseudohiponatremi", "sodyum düzeltme",
          "Korrigiertes Natrium", "Hyperglykämie"}},
        {"fwd", "nephrology water_drop ff2b6cb0 1",
         {sex, "age:number* 18..110/1", "weight:number* 1..500/0.1", "sodium:number* 130..200/1"},
         {"serbest su açığı", "hipernatremi", "free water deficit", "yüksek sodyum", "su replasmanı",
        "Freies Wasserdefizit",
          "Hypernatriämie"}},
    };

    // The check yields an optional failure text: empty means success. value_or supplies an empty
    // string in that case, so building the message never reads an optional without a value.
    const auto failure = checkDefinitions(nephrologyCalculators(), kNephrologyIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestNephrology::results_data()
{
    // Qt Test needs the columns to exist before the first row is added, so this call has to stay
    // ahead of the rows.
    addResultColumns();
    // Incomplete or impossible input is expected to show this dash with an empty unit and moderate
    // severity, so it cannot be mistaken for a computed number.
    const char *dash = "\u2014";
    const char *complete = "Complete Required Inputs";
    // Holds the English unit text. Turkish and German rows spell out their own, since the unit is
    // translated along with the interpretation.
    const char *egfrUnit = "mL/min/1.73m²";

    // CKD-EPI 2021: 142 min(r,1)^a max(r,1)^-1.2 0.9938^age (x1.012 female), r = Cr/k.
    addResultRow("ckd-epi woman 50 cr 0.7", "egfr_ckdepi", renal(50, 0.7, "female"), "en", "105", egfrUnit,
        SevClass::low, "G1 — Normal/High", "CKD-EPI 2021 (race-free");
    // Here r = 1.2 / 0.9 = 1.333, so the max term is 0.708 and the age term 0.689: 142 x 0.708 x
    // 0.689 gives about 69.2, shown as 69.
    addResultRow("ckd-epi man 60 cr 1.2", "egfr_ckdepi", renal(60, 1.2, "male"), "en", "69", egfrUnit, SevClass::low,
        "G2 — Mildly Decreased");
    // For a woman k is 0.7, so r = 2.5 / 0.7 = 3.57, and the result is about 20.2.
    addResultRow("ckd-epi woman 70 cr 2.5", "egfr_ckdepi", renal(70, 2.5, "female"), "en", "20", egfrUnit,
        SevClass::high, "G4 — Severely Decreased");
    addResultRow("ckd-epi man 80 cr 6.0", "egfr_ckdepi", renal(80, 6.0, "male"), "en", "9", egfrUnit, SevClass::high,
        "G5 — Kidney Failure");
    // The sex decides the outcome here: the female constants would give about 52 and stage G3a, so
    // 69 with G2 proves that the male ones were used.
    addResultRow("ckd-epi without sex counts male", "egfr_ckdepi", renal(60, 1.2), "en", "69", egfrUnit, SevClass::low,
        "G2 — Mildly Decreased");
    // A key that is present but null has to end in the same male result as a missing key.
    addResultRow("ckd-epi null sex counts male", "egfr_ckdepi", renal(60, 1.2).with("sex", nullptr), "en", "69",
        egfrUnit, SevClass::low, "G2 — Mildly Decreased");
    // Man 60: Cr 0.96 -> 90.49, 0.97 -> 89.37, 1.33 -> 61.19, 1.37 -> 59.06, 1.69 -> 45.90, 1.75 -> 44.02,
    // 2.34 -> 31.06, 2.49 -> 28.83, 4.03 -> 16.18, 4.60 -> 13.80.
    addResultRow("ckd-epi 90.5 G1", "egfr_ckdepi", renal(60, 0.96), "en", "90", egfrUnit, SevClass::low,
        "G1 — Normal/High");
    // G1 and G2 share the low severity, so the label is what tells the two sides of 90 apart.
    addResultRow("ckd-epi 89.4 G2", "egfr_ckdepi", renal(60, 0.97), "en", "89", egfrUnit, SevClass::low,
        "G2 — Mildly Decreased");
    addResultRow("ckd-epi 61.2 G2", "egfr_ckdepi", renal(60, 1.33), "en", "61", egfrUnit, SevClass::low,
        "G2 — Mildly Decreased");
    // Severity moves from low to moderate together with the stage at 60.
    addResultRow("ckd-epi 59.1 G3a", "egfr_ckdepi", renal(60, 1.37), "en", "59", egfrUnit, SevClass::mod,
        "G3a — Mild-Mod Decrease");
    addResultRow("ckd-epi 45.9 G3a", "egfr_ckdepi", renal(60, 1.69), "en", "46", egfrUnit, SevClass::mod,
        "G3a — Mild-Mod Decrease");
    // G3a and G3b are both moderate; crossing 45 changes the label alone.
    addResultRow("ckd-epi 44.0 G3b", "egfr_ckdepi", renal(60, 1.75), "en", "44", egfrUnit, SevClass::mod,
        "G3b — Mod-Severe");
    addResultRow("ckd-epi 31.1 G3b", "egfr_ckdepi", renal(60, 2.34), "en", "31", egfrUnit, SevClass::mod,
        "G3b — Mod-Severe");
    // Crossing 30 raises severity to high, which G5 then keeps.
    addResultRow("ckd-epi 28.8 G4", "egfr_ckdepi", renal(60, 2.49), "en", "29", egfrUnit, SevClass::high,
        "G4 — Severely Decreased");
    addResultRow("ckd-epi 16.2 G4", "egfr_ckdepi", renal(60, 4.03), "en", "16", egfrUnit, SevClass::high,
        "G4 — Severely Decreased");
    addResultRow("ckd-epi 13.8 G5", "egfr_ckdepi", renal(60, 4.60), "en", "14", egfrUnit, SevClass::high,
        "G5 — Kidney Failure");
    addResultRow("ckd-epi, tr", "egfr_ckdepi", renal(50, 0.7, "female"), "tr", "105", "mL/dk/1.73m²", SevClass::low,
        "G1 — Normal/Yüksek", "CKD-EPI 2021 (ırk içermez");
    // Unit and explanation are German while the stage label is expected in English. A translation
    // added for this label makes the row fail, and the expected text then has to change with it.
    addResultRow("ckd-epi label stays English, de", "egfr_ckdepi", renal(60, 1.37), "de", "59", "ml/min/1.73m²",
        SevClass::mod, "G3a — Mild-Mod Decrease", "CKD-EPI 2021 (ohne Rasse");
    // The prompt asks for age and creatinine but not for sex, which matches the male default of
    // the rows above.
    addResultRow("ckd-epi missing creatinine", "egfr_ckdepi", vals({{"age", 60.0}, {"sex", "male"}}), "en", dash, "",
        SevClass::mod, complete, "Enter age and creatinine to calculate eGFR.");
    addResultRow("ckd-epi missing age, de", "egfr_ckdepi", vals({{"creatinine", 1.0}}), "de", dash, "", SevClass::mod,
        "Pflichtangaben ergänzen", "Geben Sie Alter und Kreatinin ein.");
    // A zero would make r zero, and zero raised to the negative exponent of the min term is
    // infinite, so the entry is treated like a missing one.
    addResultRow("ckd-epi creatinine 0 is not a creatinine", "egfr_ckdepi", renal(60, 0, "male"), "en", dash, "",
        SevClass::mod, complete);

    // MDRD: 175 Cr^-1.154 age^-0.203 (x0.742 female); >=60 low, >=30 mod, else high.
    addResultRow("mdrd woman 50 cr 0.7", "egfr_mdrd", renal(50, 0.7, "female"), "en", "89", egfrUnit, SevClass::low,
        "Normal / Mild", "4-variable MDRD");
    addResultRow("mdrd woman 70 cr 2.5", "egfr_mdrd", renal(70, 2.5, "female"), "en", "19", egfrUnit, SevClass::high,
        "Severely Decreased");
    // Man 60: Cr 1.21 -> 61.17, 1.25 -> 58.92, 2.17 -> 31.17, 2.32 -> 28.86.
    addResultRow("mdrd 61.2", "egfr_mdrd", renal(60, 1.21), "en", "61", egfrUnit, SevClass::low, "Normal / Mild");
    addResultRow("mdrd 58.9", "egfr_mdrd", renal(60, 1.25), "en", "59", egfrUnit, SevClass::mod, "Mod. Decreased");
    addResultRow("mdrd 31.2", "egfr_mdrd", renal(60, 2.17), "en", "31", egfrUnit, SevClass::mod, "Mod. Decreased");
    addResultRow("mdrd 28.9, tr", "egfr_mdrd", renal(60, 2.32), "tr", "29", "mL/dk/1.73m²", SevClass::high,
        "Ağır Azalmış");
    addResultRow("mdrd label stays English, de", "egfr_mdrd", renal(60, 1.25), "de", "59", "ml/min/1.73m²",
        SevClass::mod, "Mod. Decreased", "4-Variablen-MDRD");
    addResultRow("mdrd missing age", "egfr_mdrd", vals({{"creatinine", 1.0}}), "en", dash, "", SevClass::mod, complete,
        "Enter age and creatinine to calculate eGFR.");
    // Age is raised to -0.203, so an age of 0 needs a guard just as creatinine does.
    addResultRow("mdrd age 0 would be infinite", "egfr_mdrd", renal(0, 1.0, "male"), "en", dash, "", SevClass::mod,
        complete);
    addResultRow("mdrd creatinine 0 would be infinite", "egfr_mdrd", renal(60, 0, "male"), "en", dash, "",
        SevClass::mod, complete);

    // Cockcroft-Gault: (140 - age) W / (72 Cr), x0.85 female; >=60 normal.
    addResultRow("crcl man 60 70 kg cr 1.0", "crcl", cg(60, "male", 70, 1.0), "en", "78", "mL/min", SevClass::low,
        "Normal", "Cockcroft-Gault calculated using the entered body weight.");
    // The man's 80 x 70 / 72 = 77.8 times 0.85 gives 66.1; both patients stay in the normal band.
    addResultRow("crcl woman 60 70 kg cr 1.0", "crcl", cg(60, "female", 70, 1.0), "en", "66", "mL/min", SevClass::low,
        "Normal");
    // 80 x 54 / 72 is exactly 60, which shows that the cut-off itself belongs to the normal band.
    addResultRow("crcl exactly 60", "crcl", cg(60, "male", 54, 1.0), "en", "60", "mL/min", SevClass::low, "Normal");
    addResultRow("crcl 58.9", "crcl", cg(60, "male", 53, 1.0), "en", "59", "mL/min", SevClass::mod, "Decreased");
    addResultRow("crcl decreased, tr", "crcl", cg(60, "male", 53, 1.0), "tr", "59", "mL/dk", SevClass::mod, "Azalmış");
    addResultRow("crcl label stays English, de", "crcl", cg(60, "male", 53, 1.0), "de", "59", "ml/min", SevClass::mod,
        "Decreased", "Cockcroft-Gault wurde mit dem eingegebenen Körpergewicht berechnet.");
    // Unlike the two eGFR calculators, Cockcroft-Gault assumes no sex when the key is missing and
    // asks for it instead.
    addResultRow("crcl missing sex", "crcl", vals({{"age", 60.0}, {"weight", 70.0}, {"creatinine", 1.0}}), "en", dash,
        "", SevClass::mod, complete, "Enter age, sex, weight, and serum creatinine");
    addResultRow("crcl creatinine 0 is not a creatinine", "crcl", cg(60, "male", 70, 0), "en", dash, "", SevClass::mod,
        complete);
    // A zero weight would not break the arithmetic: it would yield a clearance of 0 and read as
    // decreased. The input therefore has to be rejected before the formula runs.
    addResultRow("crcl weight 0 is not a weight", "crcl", cg(60, "male", 0, 1.0), "en", dash, "", SevClass::mod,
        complete);

    // Corrected calcium = Ca + 0.8 (4 - albumin); 8.5 to 10.5 normal.
    addResultRow("corr ca 8.0 with albumin 2.0", "corr_ca", calcium(8.0, 2.0), "en", "9.6", "mg/dL", SevClass::low,
        "Normal");
    // With albumin 4.0 the result equals the entered calcium, so 8.4 and 8.5 straddle the lower
    // limit by one step of the field.
    addResultRow("corr ca 8.4", "corr_ca", calcium(8.4, 4.0), "en", "8.4", "mg/dL", SevClass::mod, "Hypocalcemia");
    addResultRow("corr ca 8.5", "corr_ca", calcium(8.5, 4.0), "en", "8.5", "mg/dL", SevClass::low, "Normal");
    addResultRow("corr ca 10.5", "corr_ca", calcium(10.5, 4.0), "en", "10.5", "mg/dL", SevClass::low, "Normal");
    // The two abnormal sides differ in severity: high calcium is rated high, low calcium moderate.
    // Both limits, 8.5 and 10.5, count as normal.
    addResultRow("corr ca 10.6", "corr_ca", calcium(10.6, 4.0), "en", "10.6", "mg/dL", SevClass::high, "Hypercalcemia");
    addResultRow("corr ca hypercalcemia, tr", "corr_ca", calcium(10.6, 4.0), "tr", "10.6", "mg/dL", SevClass::high,
        "Hiperkalsemi");
    addResultRow("corr ca label stays English, de", "corr_ca", calcium(8.4, 4.0), "de", "8.4", "mg/dL", SevClass::mod,
        "Hypocalcemia", "Nur eine albuminkorrigierte");
    // No default albumin is assumed. Taking 4.0 would turn this calcium of 9.0 into a normal
    // result that was never measured.
    addResultRow("corr ca missing albumin", "corr_ca", vals({{"calcium", 9.0}}), "en", dash, "", SevClass::mod,
        complete);

    // Corrected sodium = Na + 0.024 (glucose - 100) above 100 mg/dL; 135 to 145 normal.
    addResultRow("corr na 130 with glucose 600", "corr_na", sodium(130, 600), "en", "142.0", "mEq/L", SevClass::low,
        "Normal", "Hillier formula applied");
    // At exactly 100 the text already says that no correction was applied; the formula starts
    // above that value.
    addResultRow("corr na glucose exactly 100", "corr_na", sodium(140, 100), "en", "140.0", "mEq/L", SevClass::low,
        "Normal", "Glucose is 100 mg/dL or lower");
    // 133 + 0.024 x 500 = 145.0, so the upper limit is reached through the correction and still
    // counts as normal.
    addResultRow("corr na corrected exactly 145", "corr_na", sodium(133, 600), "en", "145.0", "mEq/L", SevClass::low,
        "Normal");
    // Glucose 90 must not pull sodium down: an unconditional formula would give 146 - 0.24 =
    // 145.76 and print 145.8.
    addResultRow("corr na 146", "corr_na", sodium(146, 90), "en", "146.0", "mEq/L", SevClass::mod, "Hypernatremia");
    // The same rule guards the lower limit, where subtracting 0.24 would turn a normal 135 into
    // hyponatremia.
    addResultRow("corr na 135", "corr_na", sodium(135, 90), "en", "135.0", "mEq/L", SevClass::low, "Normal");
    addResultRow("corr na 134", "corr_na", sodium(134, 100), "en", "134.0", "mEq/L", SevClass::mod, "Hyponatremia");
    // 125 + 0.024 x 200 = 129.8, which stays below 135 even after the correction.
    addResultRow("corr na hyponatremia, tr", "corr_na", sodium(125, 300), "tr", "129.8", "mEq/L", SevClass::mod,
        "Hiponatremi", "Hillier formülü kullanıldı");
    addResultRow("corr na label stays English, de", "corr_na", sodium(146, 90), "de", "146.0", "mEq/L", SevClass::mod,
        "Hypernatremia", "Die Glukose liegt bei 100 mg/dL oder darunter");
    addResultRow("corr na missing glucose", "corr_na", vals({{"sodium", 140.0}}), "en", dash, "", SevClass::mod,
        complete);

    // Free-water deficit = TBW (Na/140 - 1); TBW fraction 0.6 / 0.5 men, 0.5 / 0.45 women, older above 65.
    addResultRow("fwd man 50 70 kg Na 160", "fwd", water("male", 50, 70, 160), "en", "6.0", "L", SevClass::info,
        "Estimated deficit based on TBW: 42.0 L");
    // Age 65 still uses the younger fraction: 0.6 x 70 = 42.0 L of body water, and 42 x (160/140 -
    // 1) = 6.0 L.
    addResultRow("fwd man 65 keeps 0.6", "fwd", water("male", 65, 70, 160), "en", "6.0", "L", SevClass::info,
        "Estimated deficit based on TBW: 42.0 L");
    // One year more switches the fraction to 0.5, giving 35.0 L of body water and a deficit of 5.0
    // L.
    addResultRow("fwd man 66 takes 0.5", "fwd", water("male", 66, 70, 160), "en", "5.0", "L", SevClass::info,
        "Estimated deficit based on TBW: 35.0 L");
    addResultRow("fwd woman 50", "fwd", water("female", 50, 70, 160), "en", "5.0", "L", SevClass::info,
        "Estimated deficit based on TBW: 35.0 L");
    // The lowest fraction applies: 0.45 x 70 = 31.5 L, and 31.5 / 7 = 4.5 L.
    addResultRow("fwd woman 70, tr", "fwd", water("female", 70, 70, 160), "tr", "4.5", "L", SevClass::info,
        "Tahmini açığın dayandığı TVS: 31.5 L");
    addResultRow("fwd woman 70, de", "fwd", water("female", 70, 70, 160), "de", "4.5", "L", SevClass::info,
        "Geschätztes Defizit auf Basis des TBW: 31.5 L");
    // The bare formula would give 42 x (145/140 - 1) = 1.5 L. The row expects 0.0 instead, so a
    // sodium of 145 is reported as no clear deficit although it lies above the 140 in the formula.
    addResultRow("fwd sodium 145", "fwd", water("male", 50, 70, 145), "en", "0.0", "L", SevClass::low,
        "No clear hypernatremic water deficit", "This formula is intended as a starting estimate");
    // Sex selects the body water fraction, so there is no result to estimate without it.
    addResultRow("fwd missing sex", "fwd", vals({{"age", 50.0}, {"weight", 70.0}, {"sodium", 160.0}}), "en", dash, "",
        SevClass::mod, complete, "Enter sex, age, weight, and serum sodium");
    // Zero weight would compute to a deficit of 0 and look like a reassuring answer, so it has to
    // end in the prompt.
    addResultRow("fwd weight 0 is not a weight", "fwd", water("male", 50, 0, 160), "en", dash, "", SevClass::mod,
        complete);
}

void TestNephrology::results()
{
    // The helper takes no arguments because it works on the table row that Qt Test has made
    // current for this run.
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// The bands of the three renal calculators read the value, and the value text agrees with its band:
// just below 90, 60, 45, 30 and 15 it keeps the decimals that hold it below the cut-off (59.58 is
// G3a and prints "59.6", never the "60" of G2), away from a cut-off it is the whole number. MDRD
// bands at 60 and 30, Cockcroft-Gault at 60 only; their rows at the other cut-offs show that band
// and text do not change there.
void TestNephrology::stagingPrintsOnItsStageSide_data()
{
    // Each data function fills a table of its own, so the columns have to be declared again here.
    addResultColumns();
    // Every row in English; the value text is only the number.
    const auto row = [](const char *name, const char *id, const ValuesMap &values, const char *shown,
                        SevClass severity, const char *label) {
        // The ids are wrapped in QLatin1String because == on two const char pointers would compare
        // addresses, not text.
        const char *unit = QLatin1String(id) == QLatin1String("crcl") ? "mL/min" : "mL/min/1.73m²";
        addResultRow(name, id, values, "en", shown, unit, severity, label);
    };
    // These wrappers fix the calculator id and capture row by reference, which is fine while they
    // are called within this function.
    const auto ckd = [&](const char *name, const ValuesMap &values, const char *shown, SevClass severity,
                         const char *label) { row(name, "egfr_ckdepi", values, shown, severity, label); };
    const auto mdrd = [&](const char *name, const ValuesMap &values, const char *shown, SevClass severity,
                          const char *label) { row(name, "egfr_mdrd", values, shown, severity, label); };
    const auto crcl = [&](const char *name, const ValuesMap &values, const char *shown, SevClass severity,
                          const char *label) { row(name, "crcl", values, shown, severity, label); };

    // CKD-EPI 2021, man unless said: 142 min(Cr/0.9, 1)^-0.302 max(Cr/0.9, 1)^-1.2 0.9938^age.
    ckd("ckd-epi 90.49 (60 y, Cr 0.96) G1", renal(60, 0.96), "90", SevClass::low, "G1 — Normal/High");
    // Rounded to a whole number this would read 90 and contradict G2; one decimal is enough to
    // stay below the line.
    ckd("ckd-epi 89.54 (50 y, Cr 1.02) prints 89.5, G2", renal(50, 1.02), "89.5", SevClass::low, "G2 — Mildly Decreased");
    ckd("ckd-epi 60.11 (60 y, Cr 1.35) G2", renal(60, 1.35), "60", SevClass::low, "G2 — Mildly Decreased");
    ckd("ckd-epi 59.58 (60 y, Cr 1.36) prints 59.6, G3a", renal(60, 1.36), "59.6", SevClass::mod,
        "G3a — Mild-Mod Decrease");
    ckd("ckd-epi 45.26 (60 y, Cr 1.71) G3a", renal(60, 1.71), "45", SevClass::mod, "G3a — Mild-Mod Decrease");
    // The unrounded value is about 44.945, so one decimal gives 44.9 even though the row name, at
    // two decimals, says 44.95.
    ckd("ckd-epi 44.95 (60 y, Cr 1.72) prints 44.9, G3b", renal(60, 1.72), "44.9", SevClass::mod, "G3b — Mod-Severe");
    ckd("ckd-epi 30.44 (60 y, Cr 2.38) G3b", renal(60, 2.38), "30", SevClass::mod, "G3b — Mod-Severe");
    // One decimal would round to 30.0 and land on the cut-off, so a second decimal is kept: 29.98.
    ckd("ckd-epi 29.98 (60 y, Cr 2.41) prints 29.98, G4", renal(60, 2.41), "29.98", SevClass::high,
        "G4 — Severely Decreased");
    // Woman: kappa 0.7, alpha -0.241, x1.012.
    ckd("ckd-epi 29.94 (woman 70 y, Cr 1.8) prints 29.9, G4", renal(70, 1.8, "female"), "29.9", SevClass::high,
        "G4 — Severely Decreased");
    ckd("ckd-epi 15.48 (60 y, Cr 4.18) G4", renal(60, 4.18), "15", SevClass::high, "G4 — Severely Decreased");
    ckd("ckd-epi 14.97 (60 y, Cr 4.30) prints 14.97, G5", renal(60, 4.30), "14.97", SevClass::high, "G5 — Kidney Failure");

    // MDRD, man unless said: 175 Cr^-1.154 age^-0.203. Its bands are at 60 and 30, but it prints on
    // its side of every stage line, as the profile stages the value it carries.
    mdrd("mdrd 90.48 (50 y, Cr 0.89)", renal(50, 0.89), "90", SevClass::low, "Normal / Mild");
    // The label is the same on both sides of 90, yet the text still keeps its decimal below that
    // line.
    mdrd("mdrd 89.51 (60 y, Cr 0.87) prints 89.5", renal(60, 0.87), "89.5", SevClass::low, "Normal / Mild");
    mdrd("mdrd 60.02 (60 y, Cr 1.23)", renal(60, 1.23), "60", SevClass::low, "Normal / Mild");
    mdrd("mdrd 59.86 (70 y, Cr 1.2) prints 59.9", renal(70, 1.2), "59.9", SevClass::mod, "Mod. Decreased");
    // Creatinine 1.235 is finer than the 0.01 step of the form field. Rounding it first would show
    // either 60 (from 1.23) or 59.5 (from 1.24), so 59.7 proves that it is used as given.
    mdrd("mdrd 59.74 (60 y, Cr 1.235) prints 59.7", renal(60, 1.235), "59.7", SevClass::mod, "Mod. Decreased");
    mdrd("mdrd 45.29 (60 y, Cr 1.57)", renal(60, 1.57), "45", SevClass::mod, "Mod. Decreased");
    // 44.96 would become 45.0 at one decimal, hence two decimals, although no MDRD band ends here.
    mdrd("mdrd 44.96 (60 y, Cr 1.58) prints 44.96", renal(60, 1.58), "44.96", SevClass::mod, "Mod. Decreased");
    mdrd("mdrd 30.37 (60 y, Cr 2.22)", renal(60, 2.22), "30", SevClass::mod, "Mod. Decreased");
    mdrd("mdrd 29.90 (60 y, Cr 2.25) prints 29.9", renal(60, 2.25), "29.9", SevClass::high, "Severely Decreased");
    mdrd("mdrd 15.48 (60 y, Cr 3.98)", renal(60, 3.98), "15", SevClass::high, "Severely Decreased");
    mdrd("mdrd 14.96 (60 y, Cr 4.1) prints 14.96", renal(60, 4.1), "14.96", SevClass::high, "Severely Decreased");

    // Cockcroft-Gault, man 60 y, Cr 1.0: (140 - 60) W / 72 = W / 0.9.
    crcl("crcl 90 (81 kg)", cg(60, "male", 81, 1.0), "90", SevClass::low, "Normal");
    // For Cockcroft-Gault 90 is no cut-off, so 89.56 rounds up like any ordinary value.
    crcl("crcl 89.56 (80.6 kg) prints 90", cg(60, "male", 80.6, 1.0), "90", SevClass::low, "Normal");
    crcl("crcl 60 (54 kg)", cg(60, "male", 54, 1.0), "60", SevClass::low, "Normal");
    // 53.7 / 0.9 = 59.67 would round to 60, the one line this calculator respects, so it keeps a
    // decimal.
    crcl("crcl 59.67 (53.7 kg) prints 59.7", cg(60, "male", 53.7, 1.0), "59.7", SevClass::mod, "Decreased");
    crcl("crcl 59.56 (53.6 kg) prints 59.6", cg(60, "male", 53.6, 1.0), "59.6", SevClass::mod, "Decreased");
    crcl("crcl 45 (40.5 kg)", cg(60, "male", 40.5, 1.0), "45", SevClass::mod, "Decreased");
    crcl("crcl 44.56 (40.1 kg) prints 45", cg(60, "male", 40.1, 1.0), "45", SevClass::mod, "Decreased");
    crcl("crcl 30 (27 kg)", cg(60, "male", 27, 1.0), "30", SevClass::mod, "Decreased");
    crcl("crcl 29.56 (26.6 kg) prints 30", cg(60, "male", 26.6, 1.0), "30", SevClass::mod, "Decreased");
    crcl("crcl 15 (13.5 kg)", cg(60, "male", 13.5, 1.0), "15", SevClass::mod, "Decreased");
    // Even at 14.56 the text rounds to 15, because the label stays the same below 60.
    crcl("crcl 14.56 (13.1 kg) prints 15", cg(60, "male", 13.1, 1.0), "15", SevClass::mod, "Decreased");
}

void TestNephrology::stagingPrintsOnItsStageSide()
{
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// The profile hand-off reads the first number of the value text: it must be the whole value.
void TestNephrology::renalValuesAreBareNumbers()
{
    // The pattern allows no decimal point, unit or sign. The inputs below give about 80, 91 and
    // 117, clear of the stage lines; a sample just below one, such as 59.6, would fail here by
    // design.
    const QRegularExpression bareInteger(QStringLiteral("^[0-9]+$"));
    for (const auto &[id, values] : QList<std::pair<QString, ValuesMap>>{
             {"egfr_ckdepi", renal(45, 0.9, "female")}, {"egfr_mdrd", renal(45, 0.9)}, {"crcl",
        cg(45, "male", 80, 0.9)}}) { for (const QString lang : {"tr", "en", "de"}) {
            // A failed QVERIFY2 leaves the function at once, so the message carries id, language
            // and value to show which combination stopped the loop.
            const QString value = computeById(id, values, lang).value;
            QVERIFY2(bareInteger.match(value).hasMatch(), qPrintable(id + '/' + lang + ": " + value));
        }
    }
}

void TestNephrology::everyCalculatorSpeaksEveryLanguage()
{
    // The samples fill in every input, so the language check sees computed results and not the
    // prompt for missing data. The four calculators with a sex input also list that key.
    const QList<LanguageSample> complete = {
        {"egfr_ckdepi", renal(50, 1.0, "male"), {"sex"}},
        {"egfr_mdrd", renal(50, 1.0, "female"), {"sex"}},
        {"crcl", cg(50, "female", 60, 1.1), {"sex"}},
        {"corr_ca", calcium(8.0, 3.0)},
        {"corr_na", sodium(132, 400)},
        {"fwd", water("male", 40, 80, 155), {"sex"}},
    };
    const auto failure = checkSpeaksEveryLanguage(complete);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// The generated main creates no application object, so nothing in these tests may depend on one.
// The .moc include has to follow because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestNephrology)
#include "tst_nephrology.moc"
