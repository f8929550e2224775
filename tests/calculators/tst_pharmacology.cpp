// Pharmacology and toxicology calculators: definitions, bands on both sides of each cut-off,
// missing inputs and refusals, the lines that carry numbers, the translated texts in every
// language, and the overflow that the checked integer conversion refuses.
#include "calculators/all_calculators.h"
#include "calculators/categories/pharmacology.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"
#include "base/number_format.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Listed in the same order as the expectations in definitions(), which passes both to
// checkDefinitions(). A new calculator needs an entry in each.
const QStringList kPharmacologyIds = {"vasoactive",     "ped_resuscitation",    "steroid",      "opioid",
                                      "vanco",          "aminoglycoside",       "local_anesthetic_max",
                                      "lipid_rescue",   "rumack_matthew",       "nac_regimen"};

// Weight is in kg, dose in mcg/kg/min and concentration in mg/mL. The calculator bridges mcg and
// mg with a factor of 1000, so swapping the last two arguments gives a plausible but wrong rate.
ValuesMap vaso(double weight, double dose, double concentration)
{
    return vals({{"weight", weight}, {"dose", dose}, {"concentration", concentration}});
}
// The arguments read as a sentence, from this steroid at this dose to that one, although the map
// stores the last one under "target".
ValuesMap steroid(const char *from, double dose, const char *to)
{
    return vals({{"steroid", from}, {"dose", dose}, {"target", to}});
}
// The dose is per administration and the frequency is per day, except for fentanyl_mcg, whose dose
// is read as mcg/hour.
ValuesMap opioid(const char *drug, double dose, double frequency)
{
    return vals({{"opioid", drug}, {"dose", dose}, {"frequency", frequency}});
}
// Shared by the vancomycin and aminoglycoside rows, which need the same five inputs. Four of them
// are plain doubles, so the compiler will not notice a swapped age and height.
ValuesMap renal(double weight, double age, const char *sex, double height, double creatinine)
{
    return vals({{"weight", weight}, {"age", age}, {"sex", sex}, {"height", height}, {"creatinine", creatinine}});
}
// The renal form plus a drug. The row without a drug calls renal() directly.
ValuesMap amino(const char *drug, double weight, double age, const char *sex, double height, double creatinine)
{
    return renal(weight, age, sex, height, creatinine).with("drug", drug);
}
// Weight, concentration and age are of type Value so that rows can pass numbers, text such as
// "20,5", or nothing. An omitted age is still inserted, as an empty Value, so the calculator meets
// the key without content.
ValuesMap la(const char *agent, const char *preparation, Value weight, Value concentration, Value age = Value())
{
    ValuesMap values = vals({{"agent", agent}, {"vasoconstrictor", preparation}});
    values.insert("weight", weight);
    values.insert("concentration", concentration);
    values.insert("age", age);
    return values;
}
// Hours and level are of type Value so that a row can also hand over text such as "4,0".
ValuesMap nomogram(Value hours, Value level, const char *unit)
{
    ValuesMap values;
    values.insert("hours", hours);
    values.insert("level", level);
    values.insert("unit", unit);
    return values;
}
ValuesMap nac(Value weight, const char *regimen)
{
    ValuesMap values;
    values.insert("weight", weight);
    values.insert("regimen", regimen);
    return values;
}

// The two English labels that tell which limit decided the local anaesthetic dose. They come with
// different severities: info when the weight decides, mod when the licensed maximum does.
const QString kByCeiling = "Limited by the licensed maximum";
const QString kByWeight = "Limited by weight";

} // namespace

// Qt Test finds the slots by name: a slot ending in _data supplies the rows and the slot without
// the suffix runs once for each. Renaming one of a pair means renaming the other.
class TestPharmacology : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void interpretation_data();
    void interpretation();
    void nomogramShowsTheLevelAsMeasured_data();
    void nomogramShowsTheLevelAsMeasured();
    void overflowingDosesThrow_data();
    void overflowingDosesThrow();
    void everyCalculatorSpeaksEveryLanguage();
};

// Compares the pharmacology definitions with short text forms: one string with category, icon,
// colour and combinable flag, then the fields, then the keywords in order. Any edit to a
// definition has to be repeated here.
void TestPharmacology::definitions()
{
    // This list holds a single string with all six codes joined by commas. It is pasted as
    // steroids[0] into both select fields, so source and target offer the same choices.
    const QStringList steroids = {"hydrocortisone,prednisone,prednisolone,methylprednisolone,dexamethasone,betamethasone"};
    // These ranges describe the form fields only. The renal calculators still compute beyond them:
    // rows below use ages 120 and 121, past the limit of 110, to reach low clearances.
    const QStringList renalFields = {"weight:number* 1..500/0.1", "age:number* 18..110/1", "sex:select* {male,female}",
                                     "height:number* 100..250/0.1", "creatinine:number* 0.1..30/0.01"};
    const QList<CalculatorExpectation> expected = {
        {"vasoactive", "pharmacology water_drop_outlined ffe67e22 1",
         {"weight:number* 1..300/0.1", "dose:number* 0.01..100/0.01", "concentration:number* 0.001..1000/0.001"},
         {"vazopresör", "dopamin", "norepinefrin", "vasopressor", "pressor", "inotrop", "infüzyon", "dopamin dozu",
          "sepsis dozu", "Vasopressor", "Katecholamin"}},
        {"ped_resuscitation", "pharmacology child_care ffe53e3e 1", {"weight:number* 1..50/0.1"},
         {"çocuk resüsitasyon", "Broselow", "pediatric emergency", "pediatric resus", "çocuk acil", "Kinderreanimation",
          "pediatrische Notfallmedizin"}},
        {"steroid", "pharmacology medication_outlined ff38a169 1",
         {"steroid:select* {" + steroids[0] + "}", "dose:number* 0.1..10000/0.1", "target:select* {" + steroids[0] + "}"},
         {"steroid dönüşümü", "kortikosteroid", "eşdeğer doz", "corticosteroid", "prednizon", "deksametazon",
          "prednizon dönüşüm", "Steroidäquivalenz", "Kortikosteroid"}},
        {"opioid", "pharmacology local_pharmacy_outlined ffe67e22 1",
         {"opioid:select* {morphine,oxycodone,hydrocodone,codeine,fentanyl_mcg,tramadol,hydromorphone}",
          "dose:number* 0.1..10000/0.1", "frequency:number* 1..24/1"},
         {"opioid dönüşümü", "morfin", "morphine", "ağrı kesici", "MME", "opioid equivalents", "tramadol", "ağrı yönetimi",
          "Opioidkonversion", "Morphinäquivalenz"}},
        {"vanco", "pharmacology science_outlined ff805ad5 1", renalFields,
         {"vankomisin dozu", "vancomycin dosing", "antibiyotik", "glikopeptid", "antibiyotik dozu", "Vancomycin-Dosierung"}},
        {"aminoglycoside", "pharmacology biotech_outlined ff805ad5 1",
         renalFields + QStringList{"drug:select* {gentamicin,tobramycin,amikacin}"},
         {"aminoglikozid", "gentamisin", "amikasin", "tobramycin", "antibiyotik", "Aminoglykosid-Dosierung", "gentamicin"}},
        {"local_anesthetic_max", "pharmacology vaccines_outlined ff319795 0",
         {"agent:select* {lidocaine,bupivacaine,mepivacaine,prilocaine,articaine,levobupivacaine}",
          "vasoconstrictor:select* {plain,with_epinephrine}", "weight:number* 0.5..250/0.1",
          "concentration:number* 0.05..10/0.05", "age:number 0..120/1"},
         {"lokal anestezik", "lokal anestezi", "maksimum doz", "lidokain", "bupivakain", "prilokain", "artikain",
          "mepivakain", "LAST", "lokal anestezik toksisitesi", "local anaesthetic", "local anesthetic", "maximum dose",
          "lidocaine", "bupivacaine", "toxicity", "Lokalanästhetikum", "Höchstdosis", "Lidocain"}},
        {"lipid_rescue", "pharmacology water_drop_outlined ffd69e2e 0", {"weight:number* 1..250/0.1"},
         {"lipid", "lipid emülsiyonu", "lipid kurtarma", "intralipid", "LAST", "lokal anestezik toksisitesi",
          "lokal anestezik sistemik toksisite", "bupivakain toksisitesi", "lipid emulsion", "lipid rescue",
          "local anaesthetic systemic toxicity", "local anesthetic systemic toxicity", "Lipidemulsion", "Lipidrettung",
          "Lokalanästhetika-Intoxikation"}},
        {"rumack_matthew", "pharmacology show_chart_outlined ffe67e22 0",
         {"hours:number* 0..72/0.5", "level:number* 0..2000/0.1", "unit:select* {mcg_ml,umol_l}"},
         {"rumack", "rumack-matthew", "nomogram", "parasetamol", "parasetamol zehirlenmesi", "asetaminofen",
          "parasetamol düzeyi", "NAC", "asetilsistein", "paracetamol", "acetaminophen", "acetaminophen level",
          "nomogram line", "acetylcysteine", "Paracetamol", "Paracetamolspiegel", "Nomogramm", "Acetylcystein"}},
        {"nac_regimen", "pharmacology medication_liquid_outlined ff38a169 0",
         {"weight:number* 0.5..250/0.1", "regimen:select* {three_bag,two_bag}"},
         {"NAC", "asetilsistein", "N-asetilsistein", "parasetamol zehirlenmesi", "antidot", "üç torba", "torba",
          "acetylcysteine", "N-acetylcysteine", "three-bag", "two-bag", "paracetamol overdose", "Acetylcystein",
          "Paracetamolvergiftung", "Antidot"}},
    };

    // checkDefinitions() returns a message only when something differs. value_or() keeps the
    // message expression valid when there is none.
    const auto failure = checkDefinitions(pharmacologyCalculators(), kPharmacologyIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// Each row gives a name, calculator id, values, language, then the expected value, unit, severity
// and label. An interpretation text and an allowance for empty texts may follow. Rows mostly come
// in pairs that sit on either side of a limit.
void TestPharmacology::results_data()
{
    addResultColumns();
    const QString dash = QStringLiteral("\u2014");

    // vasoactive: 70 x 0.1 x 60 / (1000 x 0.064) = 6.5625
    addResultRow("vaso rate", "vasoactive", vaso(70, 0.1, 0.064), "en", "6.6", "mL/hr", SevClass::info,
        "Infusion Rate");
    // The unit and label follow the language, but a one-decimal number keeps its point in German
    // too.
    addResultRow("vaso rate de", "vasoactive", vaso(70, 0.1, 0.064), "de", "6.6", "mL/h", SevClass::info,
        "Infusionsrate");
    // 50 x 5 x 60 / 4000 = 3.75 exactly, and the half goes up to 3.8. The inputs are integers
    // here, so the row also shows that these are accepted like reals.
    addResultRow("vaso tie 3.75", "vasoactive", vals({{"weight", 50}, {"dose", 5}, {"concentration", 4}}), "tr", "3.8",
        "mL/saat", SevClass::info, "İnfüzyon Hızı");
    // The usual noradrenaline dilutions: 4 mg in 250 mL = 0.016 mg/mL, 4 mg in 50 mL = 0.08 mg/mL.
    // 70 x 0.05 x 60 / 16 = 13.125; 70 x 0.15 x 60 / 80 = 7.875.
    addResultRow("vaso 4 mg in 250 mL", "vasoactive", vaso(70, 0.05, 0.016), "en", "13.1", "mL/hr", SevClass::info,
        "Infusion Rate");
    addResultRow("vaso 4 mg in 50 mL", "vasoactive", vaso(70, 0.15, 0.08), "en", "7.9", "mL/hr", SevClass::info,
        "Infusion Rate");
    // The smallest concentration: 3 x 0.05 x 60 / (1000 x 0.001) = 9.
    addResultRow("vaso 0.001 mg/mL", "vasoactive", vaso(3, 0.05, 0.001), "en", "9.0", "mL/hr", SevClass::info,
        "Infusion Rate");
    // Below 1 mL/hr two decimals, from 1 mL/hr one: 7 x 1 x 60 / 1000 = 0.42; 10 x 0.1 x 60 / 64 =
    // 0.9375; 16.5 x 60 / 1000 = 0.99; 50 x 60 / 3000 = 1; 17 x 60 / 1000 = 1.02.
    addResultRow("vaso 0.42 keeps two decimals", "vasoactive", vaso(7, 1, 1), "en", "0.42", "mL/hr", SevClass::info,
        "Infusion Rate");
    addResultRow("vaso 10 kg at 16 mg in 250 mL", "vasoactive", vaso(10, 0.1, 0.064), "de", "0.94", "mL/h",
        SevClass::info, "Infusionsrate");
    addResultRow("vaso 0.99", "vasoactive", vaso(16.5, 1, 1), "en", "0.99", "mL/hr", SevClass::info, "Infusion Rate");
    addResultRow("vaso exactly 1", "vasoactive", vaso(50, 1, 3), "en", "1.0", "mL/hr", SevClass::info, "Infusion Rate");
    addResultRow("vaso 1.02 one decimal", "vasoactive", vaso(17, 1, 1), "en", "1.0", "mL/hr", SevClass::info,
        "Infusion Rate");
    // A positive rate is never 0.00: 60 / 6000 = 0.01 is printed, 60 / 6001 and 3 x 0.05 x 60 / 1000
    // = 0.009 are named as below 0.01 mL/hr.
    addResultRow("vaso exactly 0.01", "vasoactive", vaso(1, 1, 6), "en", "0.01", "mL/hr", SevClass::info,
        "Infusion Rate");
    // 60 / 5900 = 0.01017 is above the limit, so the rounded 0.01 may be printed as it is.
    addResultRow("vaso 60/5900 prints 0.01", "vasoactive", vaso(1, 1, 5.9), "en", "0.01", "mL/hr", SevClass::info,
        "Infusion Rate");
    // 60 / 6001 = 0.009998 would also round to 0.01. The limit is therefore tested on the
    // unrounded rate, and the severity rises to mod with a label of its own.
    addResultRow("vaso just below 0.01", "vasoactive", vaso(1, 1, 6.001), "en", "<0.01", "mL/hr", SevClass::mod,
        "Rate Below 0.01 mL/hr");
    addResultRow("vaso 3 kg of 1 mg/mL de", "vasoactive", vaso(3, 0.05, 1), "de", "<0.01", "mL/h", SevClass::mod,
        "Rate unter 0.01 mL/h");
    addResultRow("vaso 3 kg of 1 mg/mL tr", "vasoactive", vaso(3, 0.05, 1), "tr", "<0.01", "mL/saat", SevClass::mod,
        "Hız 0.01 mL/saat Altında");
    // A missing input gives a dash without a unit, never a partly computed rate.
    addResultRow("vaso no concentration", "vasoactive", vals({{"weight", 70.0}, {"dose", 0.1}}), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    // Zero counts as not entered. Otherwise it would give a rate of 0, which must not look like an
    // answer.
    addResultRow("vaso dose 0", "vasoactive", vaso(70, 0, 0.064), "tr", dash, "", SevClass::mod,
        "Gerekli Verileri Tamamlayın");
    // A language code without texts of its own falls back to English.
    addResultRow("vaso other code is English", "vasoactive", ValuesMap(), "fr", dash, "", SevClass::mod,
        "Complete Required Inputs");

    // ped_resuscitation
    addResultRow("ped 10 kg", "ped_resuscitation", vals({{"weight", 10.0}}), "en", "Selected Emergency Doses", "",
        SevClass::critical, "Entered weight: 10 kg");
    // The weight is shown as entered: 12.5 keeps its decimal, while 10.0 in the row above appears
    // as 10.
    addResultRow("ped 12.5 kg tr", "ped_resuscitation", vals({{"weight", 12.5}}), "tr", "Seçilmiş Acil Dozlar", "",
        SevClass::critical, "Girilen kilo: 12.5 kg");
    addResultRow("ped other code", "ped_resuscitation", vals({{"weight", 10}}), "fr", "Selected Emergency Doses", "",
        SevClass::critical, "Entered weight: 10 kg");
    addResultRow("ped missing", "ped_resuscitation", ValuesMap(), "en", dash, "", SevClass::mod,
        "Complete Required Input");
    // A weight of 0 is treated as missing, so no table of zero doses appears.
    addResultRow("ped 0 kg de", "ped_resuscitation", vals({{"weight", 0.0}}), "de", dash, "", SevClass::mod,
        "Pflichtangabe ergänzen");

    // steroid
    addResultRow("pred 40 -> methylpred", "steroid", steroid("prednisone", 40, "methylprednisolone"), "en", "32.00",
        "mg", SevClass::info, "Prednisone equivalent: 40 mg");
    // 40 mg x 0.15 = 6 mg. The result carries two decimals, whereas the prednisone equivalent
    // repeats the 40 as typed because prednisone is the source.
    addResultRow("pred 40 -> dexa", "steroid", steroid("prednisone", 40, "dexamethasone"), "en", "6.00", "mg",
        SevClass::info, "Prednisone equivalent: 40 mg");
    // With the same steroid on both sides the dose comes back as entered, 100 and not 100.00. The
    // equivalent is still worked out: 100 / 4 = 25.00.
    addResultRow("same steroid", "steroid", steroid("hydrocortisone", 100, "hydrocortisone"), "tr", "100", "mg",
        SevClass::info, "Prednizon eşdeğeri: 25.00 mg");
    // 4 mg is 26.667 mg of prednisone, and x 4 gives 106.67. Starting from the printed 26.67 would
    // give 106.68, so the conversion must not go through the rounded figure.
    addResultRow("dexa 4 -> hydrocortisone", "steroid", steroid("dexamethasone", 4, "hydrocortisone"), "de", "106.67",
        "mg", SevClass::info, "Prednisolon-Äquivalent: 26.67 mg");
    // One number one way: the prednisone equivalent is the target dose and prints as it does.
    addResultRow("methylpred 1000 -> pred", "steroid", steroid("methylprednisolone", 1000, "prednisone"), "en",
        "1250.00", "mg", SevClass::info, "Prednisone equivalent: 1250.00 mg");
    // The equivalent could be worked out without a target, yet the form is still refused as
    // incomplete.
    addResultRow("steroid no target", "steroid", vals({{"steroid", "prednisone"}, {"dose", 40.0}}), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    addResultRow("steroid dose 0", "steroid", steroid("prednisone", 0, "dexamethasone"), "de", dash, "", SevClass::mod,
        "Pflichtangaben ergänzen");

    // opioid: bands below 50, 50 to below 90, 90 and above
    addResultRow("mme 49.9", "opioid", opioid("morphine", 49.9, 1), "en", "49.9", "MME/day", SevClass::low, "Low Dose");
    // The limit itself belongs to the upper band: 50 is moderate and 49.9 is low.
    addResultRow("mme 50", "opioid", opioid("morphine", 50, 1), "en", "50.0", "MME/day", SevClass::mod,
        "Moderate Dose");
    addResultRow("mme 89.9", "opioid", opioid("morphine", 89.9, 1), "en", "89.9", "MME/day", SevClass::mod,
        "Moderate Dose");
    // 30 x 3 = 90, the lowest total in the high band.
    addResultRow("morphine 30 x 3", "opioid", opioid("morphine", 30, 3), "en", "90.0", "MME/day", SevClass::high,
        "High Risk");
    // 10 mg x 4 = 40 mg a day, and the factor of 1.5 makes it 60 MME.
    addResultRow("oxycodone 10 x 4 tr", "opioid", opioid("oxycodone", 10, 4), "tr", "60.0", "MME/gün", SevClass::mod,
        "Orta Doz");
    // 60 mg x 4 = 240 mg a day, but at a factor of 0.15 only 36 MME, so the band follows the
    // converted dose and not the milligrams.
    addResultRow("codeine 60 x 4", "opioid", opioid("codeine", 60, 4), "en", "36.0", "MME/day", SevClass::low,
        "Low Dose");
    // The patch rate is converted directly, 25 x 2.4 = 60. The frequency of 5 is left out of the
    // sum, which would otherwise reach 300 MME and change the band.
    addResultRow("fentanyl 25 de", "opioid", opioid("fentanyl_mcg", 25, 5), "de", "60.0", "MME/Tag", SevClass::mod,
        "Mittlere Dosis");
    // Although the frequency does not enter the fentanyl sum, the form is still incomplete without
    // it.
    addResultRow("fentanyl without frequency", "opioid", vals({{"opioid", "fentanyl_mcg"}, {"dose", 25.0}}), "en", dash,
        "", SevClass::info, "", "", Allow::emptyInterpretation);
    // Without a drug there is no factor to apply. The answer is a bare dash with severity info and
    // no label, unlike the mod prompt of the vasoactive form.
    addResultRow("opioid missing", "opioid", vals({{"dose", 30.0}, {"frequency", 3.0}}), "en", dash, "", SevClass::info,
        "", "", Allow::emptyInterpretation);

    // vanco: CrCl = (140 - age) x weight / (72 x creatinine), x 0.85 for women
    addResultRow("vanco q8h", "vanco", renal(70, 40, "male", 175, 1.0), "en", "1000 mg", "q8h", SevClass::info,
        "CrCl: 97 mL/min");
    // With 72 kg and a creatinine of 1.0 the weight cancels the 72 in the formula, so CrCl is
    // simply 140 - age. The rows that follow use this to land exactly on each limit: age 59 gives
    // 81.
    addResultRow("vanco crcl 81", "vanco", renal(72, 59, "male", 175, 1.0), "en", "1000 mg", "q8h", SevClass::info,
        "CrCl: 81 mL/min");
    // 80 already belongs to q12h, so q8h needs a clearance above 80.
    addResultRow("vanco crcl 80", "vanco", renal(72, 60, "male", 175, 1.0), "en", "1000 mg", "q12h", SevClass::info,
        "CrCl: 80 mL/min");
    addResultRow("vanco crcl 51", "vanco", renal(72, 89, "male", 175, 1.0), "en", "1000 mg", "q12h", SevClass::info,
        "CrCl: 51 mL/min");
    // 50 falls to q24h while 51 above stays at q12h, so this limit too belongs to the longer
    // interval.
    addResultRow("vanco crcl 50", "vanco", renal(72, 90, "male", 175, 1.0), "en", "1000 mg", "q24h", SevClass::info,
        "CrCl: 50 mL/min");
    // 20 is the lowest clearance that still gets an interval. This limit is inclusive, unlike the
    // two above it.
    addResultRow("vanco crcl 20", "vanco", renal(72, 120, "male", 175, 1.0), "tr", "1000 mg", "q24h", SevClass::info,
        "CrCl: 20 mL/dk");
    // Below 20 the dose is still shown, but the interval is left empty and the severity rises to
    // mod.
    addResultRow("vanco crcl 19", "vanco", renal(72, 121, "male", 175, 1.0), "en", "1000 mg", "", SevClass::mod,
        "CrCl: 19 mL/min");
    // 97.2 x 0.85 = 82.6, printed as 83 and still above 80, so the interval does not change.
    addResultRow("vanco female", "vanco", renal(70, 40, "female", 175, 1.0), "en", "1000 mg", "q8h", SevClass::info,
        "CrCl: 83 mL/min");
    // 75 kg x 15 mg/kg = 1125 mg, exactly halfway between two steps of 250 mg, and the half goes
    // up. At 70 kg the 1050 mg goes down to 1000.
    addResultRow("vanco 1125 mg rounds up", "vanco", renal(75, 40, "male", 175, 1.0), "en", "1250 mg", "q8h",
        SevClass::info, "CrCl: 104 mL/min");
    // Obesity withholds the interval even though the clearance of 417 is far above the q8h limit.
    // The daily-dose arithmetic is not capped: 300 x 15 = 4500.
    addResultRow("vanco obesity 300 kg", "vanco", renal(300, 40, "male", 175, 1.0), "en", "4500 mg", "", SevClass::mod,
        "CrCl: 417 mL/min • obesity");
    // Both reasons for leaving out the interval apply here, 10 x 100 / 72 = 13.9 and obesity. The
    // label names obesity, so that check must come first.
    addResultRow("vanco obesity before crcl 14", "vanco", renal(100, 130, "male", 150, 1.0), "de", "1500 mg", "",
        SevClass::mod, "CrCl: 14 mL/min • Adipositas");
    // Without creatinine there is no clearance, so not even the weight-based dose is shown.
    addResultRow("vanco missing creatinine", "vanco", vals({{"weight", 70.0}, {"age", 40.0}, {"height", 175.0}}), "en",
        dash, "", SevClass::info, "", "", Allow::emptyInterpretation);

    // aminoglycoside: male 152.4 cm gives an ideal body weight of exactly 50 kg
    addResultRow("amino at 1.2 x ibw", "aminoglycoside", amino("gentamicin", 60, 40, "male", 152.4, 1.0), "en",
        "300 mg", "q24h", SevClass::info, "CrCl: 83 mL/min • Total body weight: 60 kg");
    // Just above 1.2 x 50 = 60 kg the dosing weight switches to 50 + 0.4 x 10.1 = 54.04 kg, and 5
    // mg/kg gives 270 mg. The clearance still uses the full 60.1 kg: 100 x 60.1 / 72 = 83, where
    // the adjusted weight would give 75.
    addResultRow("amino above 1.2 x ibw", "aminoglycoside", amino("gentamicin", 60.1, 40, "male", 152.4, 1.0), "en",
        "270 mg", "q24h", SevClass::info, "CrCl: 83 mL/min • Adjusted body weight: 54.0 kg");
    addResultRow("amino at ibw", "aminoglycoside", amino("tobramycin", 50, 40, "male", 152.4, 1.0), "en", "250 mg",
        "q24h", SevClass::info, "CrCl: 69 mL/min • Total body weight: 50 kg");
    // Below the ideal weight the actual weight is used, 45 x 5 = 225 mg, so a light patient is not
    // dosed for 50 kg. The clearance is exactly 62.5 and is printed as 63.
    addResultRow("amino below ibw", "aminoglycoside", amino("gentamicin", 45, 40, "male", 152.4, 1.0), "de", "225 mg",
        "q24h", SevClass::info, "CrCl: 63 mL/min • Tatsächliches Körpergewicht: 45 kg");
    // Amikacin uses 15 mg/kg instead of 5: 60 x 15 = 900 mg.
    addResultRow("amikacin", "aminoglycoside", amino("amikacin", 60, 40, "male", 152.4, 1.0), "en", "900 mg", "q24h",
        SevClass::info, "CrCl: 83 mL/min • Total body weight: 60 kg");
    // At 100 cm the usual height formula would drop below zero, so the ideal weight is held at 30
    // kg. The adjusted weight is then 30 + 0.4 x 10 = 34 kg, and 34 x 5 = 170 mg.
    addResultRow("amino short patient ibw 30", "aminoglycoside", amino("gentamicin", 40, 40, "female", 100, 1.0), "tr",
        "170 mg", "q36h", SevClass::info, "CrCl: 47 mL/dk • Düzeltilmiş kilo: 34.0 kg");
    // 72 kg and creatinine 1.0 again make CrCl equal 140 - age. At 175 cm the 72 kg stay under 1.2
    // x the ideal weight, so the dose remains 360 mg and only the interval moves in the next rows.
    // 60 is still q24h.
    addResultRow("amino crcl 60", "aminoglycoside", amino("gentamicin", 72, 80, "male", 175, 1.0), "en", "360 mg",
        "q24h", SevClass::info, "CrCl: 60 mL/min • Total body weight: 72 kg");
    addResultRow("amino crcl 59", "aminoglycoside", amino("gentamicin", 72, 81, "male", 175, 1.0), "en", "360 mg",
        "q36h", SevClass::info, "CrCl: 59 mL/min • Total body weight: 72 kg");
    // 40 is still q36h and 39 in the next row is q48h, so each of these limits belongs to the
    // shorter interval. Vancomycin does the opposite at 80 and 50.
    addResultRow("amino crcl 40", "aminoglycoside", amino("gentamicin", 72, 100, "male", 175, 1.0), "en", "360 mg",
        "q36h", SevClass::info, "CrCl: 40 mL/min • Total body weight: 72 kg");
    addResultRow("amino crcl 39", "aminoglycoside", amino("gentamicin", 72, 101, "male", 175, 1.0), "en", "360 mg",
        "q48h", SevClass::info, "CrCl: 39 mL/min • Total body weight: 72 kg");
    addResultRow("amino crcl 20", "aminoglycoside", amino("gentamicin", 72, 120, "male", 175, 1.0), "en", "360 mg",
        "q48h", SevClass::info, "CrCl: 20 mL/min • Total body weight: 72 kg");
    // Below 20 the interval disappears and the severity becomes mod, but the dose stays.
    addResultRow("amino crcl 19", "aminoglycoside", amino("gentamicin", 72, 121, "male", 175, 1.0), "en", "360 mg", "",
        SevClass::mod, "CrCl: 19 mL/min • Total body weight: 72 kg");
    // A missing drug is not an incomplete form here: the calculator falls back to gentamicin at 5
    // mg/kg.
    addResultRow("amino no drug is gentamicin", "aminoglycoside", renal(60, 40, "male", 152.4, 1.0), "en", "300 mg",
        "q24h", SevClass::info, "CrCl: 83 mL/min • Total body weight: 60 kg");
    // A missing age does stop the calculation, because the clearance depends on it.
    addResultRow("amino missing age", "aminoglycoside",
        vals({{"weight", 70.0}, {"height", 175.0}, {"creatinine", 1.0}}), "en", dash, "", SevClass::info, "", "",
        Allow::emptyInterpretation);

    // local_anesthetic_max
    addResultRow("lidocaine plain 70 kg", "local_anesthetic_max", la("lidocaine", "plain", 70.0, 1.0), "en", "300",
        "mg", SevClass::mod, kByCeiling);
    // 70 x 4.5 = 315 mg exceeds the licensed 300 mg, so the maximum decides and the severity is
    // mod.
    addResultRow("lidocaine plain 70 kg tr", "local_anesthetic_max", la("lidocaine", "plain", 70.0, 1.0), "tr", "300",
        "mg", SevClass::mod, "Ruhsatlı üst sınırla sınırlı");
    // 0.5 kg is the lightest weight accepted: 0.5 x 4.5 = 2.25 mg, printed as 2.3.
    addResultRow("lidocaine plain 0.5 kg", "local_anesthetic_max", la("lidocaine", "plain", 0.5, 1.0), "en", "2.3",
        "mg", SevClass::info, kByWeight);
    // 75 x 2 = 150 mg equals the licensed maximum. A tie counts as limited by weight, since the
    // maximum has taken nothing away.
    addResultRow("bupivacaine plain at ceiling", "local_anesthetic_max", la("bupivacaine", "plain", 75.0, 0.5), "en",
        "150", "mg", SevClass::info, kByWeight);
    // bupivacaine with adrenaline: 2.5 mg/kg up to its 225 mg ceiling
    addResultRow("bupivacaine adrenaline 90 kg at ceiling", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 90.0, 0.5), "en", "225", "mg", SevClass::info, kByWeight);
    addResultRow("bupivacaine adrenaline 90 kg at ceiling tr", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 90.0, 0.5), "tr", "225", "mg", SevClass::info, "Kiloya göre sınırlı");
    addResultRow("bupivacaine adrenaline 90 kg at ceiling de", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 90.0, 0.5), "de", "225", "mg", SevClass::info,
        "Durch das Gewicht begrenzt");
    // 100 x 2.5 = 250 mg is cut to 225, which changes both label and severity compared with 90 kg,
    // although the printed dose is the same.
    addResultRow("bupivacaine adrenaline 100 kg", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 100.0, 0.5), "en", "225", "mg", SevClass::mod, kByCeiling);
    addResultRow("bupivacaine adrenaline 100 kg tr", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 100.0, 0.5), "tr", "225", "mg", SevClass::mod,
        "Ruhsatlı üst sınırla sınırlı");
    addResultRow("bupivacaine adrenaline 100 kg de", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 100.0, 0.5), "de", "225", "mg", SevClass::mod,
        "Durch die zugelassene Höchstdosis begrenzt");
    addResultRow("bupivacaine adrenaline 200 kg", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 200.0, 0.5), "en", "225", "mg", SevClass::mod, kByCeiling);
    addResultRow("bupivacaine adrenaline 200 kg tr", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 200.0, 0.5), "tr", "225", "mg", SevClass::mod,
        "Ruhsatlı üst sınırla sınırlı");
    addResultRow("bupivacaine adrenaline 200 kg de", "local_anesthetic_max",
        la("bupivacaine", "with_epinephrine", 200.0, 0.5), "de", "225", "mg", SevClass::mod,
        "Durch die zugelassene Höchstdosis begrenzt");
    // 70 x 7 = 490 mg stays just under the 500 mg maximum.
    addResultRow("articaine adrenaline 70 kg", "local_anesthetic_max", la("articaine", "with_epinephrine", 70.0, 4.0),
        "en", "490", "mg", SevClass::info, kByWeight);
    // Four years is the youngest age accepted for articaine; 20 x 7 = 140 mg.
    addResultRow("articaine at 4 years", "local_anesthetic_max", la("articaine", "with_epinephrine", 20.0, 4.0, 4.0),
        "en", "140", "mg", SevClass::info, kByWeight);
    // Weight and concentration are empty and the preparation is plain, yet the answer is about
    // age. The age check therefore has to run before both the completeness check and the one for
    // an unstated ceiling.
    addResultRow("articaine at 3 years", "local_anesthetic_max", la("articaine", "plain", Value(), Value(), 3.0), "en",
        dash, "", SevClass::mod, "Not used at this age");
    // Articaine has a ceiling only with the vasoconstrictor. The plain form is refused and does
    // not borrow the other figure.
    addResultRow("articaine plain", "local_anesthetic_max", la("articaine", "plain", 70.0, 4.0), "en", dash, "",
        SevClass::mod, "No ceiling stated for this preparation");
    // This refusal depends on the agent alone, so it appears before weight and concentration are
    // entered.
    addResultRow("levobupivacaine", "local_anesthetic_max", la("levobupivacaine", "plain", Value(), Value()), "de",
        dash, "", SevClass::mod, "Für diesen Wirkstoff gibt es keine Grenze pro Kilogramm");
    addResultRow("prilocaine plain 60 kg", "local_anesthetic_max", la("prilocaine", "plain", 60.0, 2.0), "en", "360",
        "mg", SevClass::info, kByWeight);
    // The weight-based amount for 80 kg is above 500 mg, so the maximum is what gets printed.
    addResultRow("mepivacaine adrenaline 80 kg", "local_anesthetic_max",
        la("mepivacaine", "with_epinephrine", 80.0, 2.0), "en", "500", "mg", SevClass::mod, kByCeiling);
    // An unknown agent code is calculated as lidocaine, here with the vasoconstrictor at 7 mg/kg:
    // 50 x 7 = 350 mg.
    addResultRow("unknown agent is lidocaine", "local_anesthetic_max", la("cocaine", "with_epinephrine", 50.0, 1.0),
        "en", "350", "mg", SevClass::info, kByWeight);
    // A single decimal comma is accepted in English as well: 20.5 x 4.5 = 92.25 mg, printed as
    // 92.3.
    addResultRow("comma weight", "local_anesthetic_max", la("lidocaine", "plain", "20,5", 1.0), "en", "92.3", "mg",
        SevClass::info, kByWeight);
    // This calculator checks its ranges itself. 0.4 and 251 kg lie just outside 0.5 to 250, and
    // are answered like missing inputs rather than clamped.
    addResultRow("weight 0.4", "local_anesthetic_max", la("lidocaine", "plain", 0.4, 1.0), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    addResultRow("weight 251", "local_anesthetic_max", la("lidocaine", "plain", 251.0, 1.0), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    // The same rule for the strength: 0.04 and 10.5 lie on either side of 0.05 to 10.
    addResultRow("concentration 0.04", "local_anesthetic_max", la("lidocaine", "plain", 70.0, 0.04), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    addResultRow("concentration 10.5", "local_anesthetic_max", la("lidocaine", "plain", 70.0, 10.5), "de", dash, "",
        SevClass::mod, "Pflichtangaben ergänzen");
    // Text that is no number counts as missing, with the same prompt as an empty field.
    addResultRow("weight unreadable", "local_anesthetic_max", la("lidocaine", "plain", "abc", 1.0), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    // A text value is read in the language: a thousands-grouped one is missing, never 1.5 kg or 1 %.
    addResultRow("thousands-grouped weight", "local_anesthetic_max", la("lidocaine", "plain", "1,500", 1.0), "en",
        dash, "", SevClass::mod, "Complete Required Inputs");
    addResultRow("thousands-grouped strength", "local_anesthetic_max", la("lidocaine", "plain", 70.0, "1.000"), "de",
        dash, "", SevClass::mod, "Pflichtangaben ergänzen");
    // A point followed by one digit cannot be a thousands group, so German text "1.0" is read as 1
    // %. The dose is 60 x 4.5 = 270 mg.
    addResultRow("point strength in German", "local_anesthetic_max", la("lidocaine", "plain", 60.0, "1.0"), "de", "270",
        "mg", SevClass::info, "Durch das Gewicht begrenzt");
    // The preparation chooses the ceiling, so it has no default, unlike an unknown agent code.
    addResultRow("no preparation", "local_anesthetic_max",
        vals({{"agent", "lidocaine"}, {"weight", 70.0}, {"concentration", 1.0}}), "tr", dash, "", SevClass::mod,
        "Gerekli Verileri Tamamlayın");

    // lipid_rescue
    addResultRow("lipid 60 kg", "lipid_rescue", vals({{"weight", 60.0}}), "en", "90", "mL", SevClass::info,
        "Under 70 kg — per kilogram");
    // 69 x 1.5 = 103.5 mL, more than the flat 100 mL given from 70 kg. The step down at the limit
    // is expected.
    addResultRow("lipid 69 kg", "lipid_rescue", vals({{"weight", 69.0}}), "en", "103.5", "mL", SevClass::info,
        "Under 70 kg — per kilogram");
    // 70 kg already takes the flat dose; per kilogram it would be 105 mL.
    addResultRow("lipid 70 kg", "lipid_rescue", vals({{"weight", 70}}), "en", "100", "mL", SevClass::info,
        "70 kg and above — flat dose");
    // 60.5 x 1.5 = 90.75 mL, printed as 90.8. The weight arrives as text with a decimal comma.
    addResultRow("lipid comma text", "lipid_rescue", vals({{"weight", "60,5"}}), "tr", "90.8", "mL", SevClass::info,
        "70 kg altı — kilogram başına");
    addResultRow("lipid missing", "lipid_rescue", ValuesMap(), "en", dash, "", SevClass::mod, "Enter a Weight");
    addResultRow("lipid 0 kg", "lipid_rescue", vals({{"weight", 0.0}}), "de", dash, "", SevClass::mod,
        "Gewicht eingeben");

    // rumack_matthew: lines 150 / 300 mcg/mL at 4 h, halving every 4 h
    addResultRow("4 h level 149.9", "rumack_matthew", nomogram(4.0, 149.9, "mcg_ml"), "en", "149.9", "mcg/mL",
        SevClass::low, "Below the treatment line");
    // A level exactly on the line counts as above it, so the comparison must include equality.
    addResultRow("4 h level 150", "rumack_matthew", nomogram(4.0, 150.0, "mcg_ml"), "en", "150", "mcg/mL",
        SevClass::high, "Above the treatment line");
    addResultRow("4 h level 299.9", "rumack_matthew", nomogram(4.0, 299.9, "mcg_ml"), "en", "299.9", "mcg/mL",
        SevClass::high, "Above the treatment line");
    // The high-risk line works the same way: 300 is critical, 299.9 in the row above is only high.
    addResultRow("4 h level 300", "rumack_matthew", nomogram(4.0, 300.0, "mcg_ml"), "en", "300", "mcg/mL",
        SevClass::critical, "Above the high-risk line");
    // 24 hours is the last time that can be read. Five halvings after 4 h bring the line to 150 /
    // 32 = 4.6875, and 5 lies above it.
    addResultRow("24 h level 5", "rumack_matthew", nomogram(24.0, 5.0, "mcg_ml"), "en", "5", "mcg/mL", SevClass::high,
        "Above the treatment line");
    // A level of 0 is a measurement, not a missing input, unlike the zero weights and doses
    // elsewhere in this table.
    addResultRow("8 h level 0", "rumack_matthew", nomogram(8.0, 0.0, "mcg_ml"), "en", "0", "mcg/mL", SevClass::low,
        "Below the treatment line");
    // 1000 x 151.16 / 1000 = 151.16 mcg/mL. The headline shows the converted level, and that is
    // also what is compared with the line.
    addResultRow("1000 umol/L", "rumack_matthew", nomogram(4.0, 1000.0, "umol_l"), "en", "151.16", "mcg/mL",
        SevClass::high, "Above the treatment line");
    // Before 4 hours even a level of 500 gets no verdict, because the line does not start until
    // then.
    addResultRow("3.5 h", "rumack_matthew", nomogram(3.5, 500.0, "mcg_ml"), "en", dash, "", SevClass::mod,
        "Not interpretable before 4 hours");
    addResultRow("24.5 h tr", "rumack_matthew", nomogram(24.5, 5.0, "mcg_ml"), "tr", dash, "", SevClass::mod,
        "24 saat geçti — nomogram burada biter");
    // A negative level cannot be measured, so it is handled like a missing one.
    addResultRow("negative level", "rumack_matthew", nomogram(6.0, -1.0, "mcg_ml"), "en", dash, "", SevClass::mod,
        "Enter the Hours and the Level");
    // Without a unit the level could mean either scale, so none is assumed.
    addResultRow("no unit", "rumack_matthew", vals({{"hours", 6.0}, {"level", 100.0}}), "en", dash, "", SevClass::mod,
        "Enter the Hours and the Level");
    addResultRow("comma hours", "rumack_matthew", nomogram("4,0", 150.0, "mcg_ml"), "de", "150", "mcg/mL",
        SevClass::high, "Oberhalb der Behandlungslinie");

    // nac_regimen
    addResultRow("three-bag 70 kg", "nac_regimen", nac(70.0, "three_bag"), "en", "10500", "mg", SevClass::info,
        "Three-bag, 21 hours");
    // At exactly 100 kg the cap changes nothing, 100 x 150 = 15000 mg, so no warning is raised.
    addResultRow("three-bag 100 kg", "nac_regimen", nac(100.0, "three_bag"), "en", "15000", "mg", SevClass::info,
        "Three-bag, 21 hours");
    // The same 15000 mg as at 100 kg, but severity and label now say that the weight was cut.
    addResultRow("three-bag 120 kg", "nac_regimen", nac(120.0, "three_bag"), "en", "15000", "mg", SevClass::mod,
        "100 kg cap applied");
    // The two-bag regimen starts at 41 kg. Just below it is refused, not switched to three bags.
    addResultRow("two-bag 40.9 kg", "nac_regimen", nac(40.9, "two_bag"), "en", dash, "", SevClass::mod,
        "The two-bag regimen is not defined at this weight");
    // 41 x 200 = 8200 mg. The first bag of this regimen holds 200 mg/kg, against 150 mg/kg in the
    // three-bag one.
    addResultRow("two-bag 41 kg", "nac_regimen", nac(41.0, "two_bag"), "en", "8200", "mg", SevClass::info,
        "Two-bag, 20 hours");
    // The 100 kg cap holds for this regimen too: 100 x 200 = 20000 mg.
    addResultRow("two-bag 120 kg de", "nac_regimen", nac(120.0, "two_bag"), "de", "20000", "mg", SevClass::mod,
        "100-kg-Obergrenze angewandt");
    addResultRow("three-bag 4 kg tr", "nac_regimen", nac(4.0, "three_bag"), "tr", "600", "mg", SevClass::info,
        "Üç torba, 21 saat");
    // An unknown code is read as three-bag, while a regimen that is absent, as in the next row,
    // makes the form incomplete.
    addResultRow("unknown regimen reads three-bag", "nac_regimen", nac(70.0, "one_bag"), "en", "10500", "mg",
        SevClass::info, "Three-bag, 21 hours");
    addResultRow("nac no regimen", "nac_regimen", vals({{"weight", 70.0}}), "en", dash, "", SevClass::mod,
        "Enter the Weight and the Regimen");
    addResultRow("nac weight 0", "nac_regimen", nac(0.0, "three_bag"), "en", dash, "", SevClass::mod,
        "Enter the Weight and the Regimen");
}

// Runs once per row. Without an argument checkResultRow() uses its default way of matching the
// interpretation, so a row may leave that text out.
void TestPharmacology::results()
{
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// These rows look only at the interpretation. "present" lists fragments that must occur and
// "absent" those that must not; long fragments with line breaks also pin the order and spacing of
// the lines.
void TestPharmacology::interpretation_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The return type is written out because a lambda would otherwise return by value, and the
    // values streamed with << have to reach the row that Qt Test keeps.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    row("vaso lines") << "vasoactive" << vaso(70, 0.1, 0.064) << "en"
                      << QStringList{"Dose: 0.1 mcg/kg/min\nConcentration: 0.064 mg/mL\nRate: 6.6 mL/hr\n\nThis is a "
                                     "dose-to-rate conversion helper only."}
                      << QStringList{};
    // 0.42 is below 1 but not below 0.01, so the pump warning must stay away.
    row("vaso two decimals below 1 mL/hr") << "vasoactive" << vaso(7, 1, 1) << "en"
                                           << QStringList{"Concentration: 1 mg/mL\nRate: 0.42 mL/hr\n\nThis is a "}
                                           << QStringList{"below 0.01"};
    // The absent fragments guard against a rate rounded to nothing. The blank in "0.0 " matters:
    // without it the dose of 0.05 would match.
    row("vaso below 0.01 mL/hr") << "vasoactive" << vaso(3, 0.05, 1) << "en"
                                 << QStringList{"Dose: 0.05 mcg/kg/min\nConcentration: 1 mg/mL\nRate: <0.01 mL/hr\n\n"
                                                "The rate is below 0.01 mL/hr: too small to set on an infusion pump",
                                                "(not mcg/mL)",
                                                "the pump can run.\n\nThis is a dose-to-rate conversion helper only."}
                                 << QStringList{"0.00", "0.0 "};
    row("vaso below 0.01 mL/hr tr") << "vasoactive" << vaso(3, 0.05, 1) << "tr"
                                    << QStringList{"Hız: <0.01 mL/saat\n\nHız 0.01 mL/saatin altında",
                                                   "\n\nBu yalnızca dozdan hıza dönüşüm yardımcısıdır."}
                                    << QStringList{};
    // Uses the rate of 0.009998, which would round to 0.01, so the text has to follow the same
    // unrounded test as the headline.
    row("vaso below 0.01 mL/hr de") << "vasoactive" << vaso(1, 1, 6.001) << "de"
                                    << QStringList{"Rate: <0.01 mL/h\n\nDie Rate liegt unter 0.01 mL/h",
                                                   "\n\nDies ist nur eine Dosis-zu-Rate-Umrechnungshilfe."}
                                    << QStringList{};
    // A concentration typed with three decimals, as typed: with the decimal comma in German and
    // Turkish, where "0.016" reads as 16.
    row("vaso 0.016 mg/mL en") << "vasoactive" << vaso(70, 0.05, 0.016) << "en"
                               << QStringList{"Dose: 0.05 mcg/kg/min\nConcentration: 0.016 mg/mL\n"} << QStringList{};
    // Only the three-decimal concentration takes the comma. The dose of 0.05 in the same text
    // keeps its point, so the two must not be formatted alike.
    row("vaso 0.016 mg/mL de") << "vasoactive" << vaso(70, 0.05, 0.016) << "de"
                               << QStringList{"Dosis: 0.05 mcg/kg/min\nKonzentration: 0,016 mg/mL\n"}
                               << QStringList{"0.016"};
    row("vaso 0.016 mg/mL tr") << "vasoactive" << vaso(70, 0.05, 0.016) << "tr"
                               << QStringList{"Doz: 0.05 mcg/kg/dk\nKonsantrasyon: 0,016 mg/mL\n"}
                               << QStringList{"0.016"};
    // Whole inputs appear without decimals, while the computed rate of 3.75 is rounded to 3.8.
    row("vaso entered integers") << "vasoactive" << vals({{"weight", 50}, {"dose", 5}, {"concentration", 4}}) << "de"
                                 << QStringList{"Dosis: 5 mcg/kg/min\nKonzentration: 4 mg/mL\nRate: 3.8 mL/h\n\n"}
                                 << QStringList{};

    // At 10 kg the factors can be read off directly: 0.01 mg/kg epinephrine, 2 and 4 J/kg for the
    // shocks, 5 mg/kg amiodarone, 1 mg/kg lidocaine and 10 to 20 mL/kg fluid. The note for larger
    // children must not appear yet.
    row("ped 10 kg doses") << "ped_resuscitation" << vals({{"weight", 10.0}}) << "en"
                           << QStringList{"- **Epinephrine (Cardiac arrest, 0.1 mg/mL):** 0.10 mg IV/IO (max 1 mg)\n",
                                          "- **Defibrillation:** 1st shock 20 J | 2nd shock 40 J | Subsequent shocks at "
                                          "least 40 J (max 100 J or adult dose)\n",
                                          "- **Amiodarone:** 50.0 mg IV/IO bolus",
                                          "- **Lidocaine (alternative):** 10.0 mg IV/IO\n",
                                          "- **Isotonic fluid bolus (when indicated):** 100–200 mL IV/IO\n",
                                          "- **Approximate ET tube size:** 4.0 (Uncuffed) / 3.5 (Cuffed)\n\nThis is a "
                                          "selected"}
                           << QStringList{"Note: In larger"};
    // 12.5 x 0.01 = 0.125 mg has to become 0.13 and not 0.12. The row fails if halves are rounded
    // to even or cut off.
    row("ped 12.5 kg halves away") << "ped_resuscitation" << vals({{"weight", 12.5}}) << "en"
                                   << QStringList{"0.13 mg IV/IO", "1st shock 25 J", "62.5 mg IV/IO bolus", "125–250 mL"}
                                   << QStringList{};
    // 5 kg is the top of its tube band; 5.1 kg in the next row moves up half a size.
    row("ped 5 kg tube") << "ped_resuscitation" << vals({{"weight", 5.0}}) << "en"
                         << QStringList{"3.5 (Uncuffed) / 3.0 (Cuffed)"} << QStringList{};
    row("ped 5.1 kg tube") << "ped_resuscitation" << vals({{"weight", 5.1}}) << "en"
                           << QStringList{"4.0 (Uncuffed) / 3.5 (Cuffed)"} << QStringList{};
    // The same inclusive upper limit at 30 kg: 6.0 here, 6.5 at 30.1 kg. The cuffed size is half a
    // size smaller on both sides.
    row("ped 30 kg tube") << "ped_resuscitation" << vals({{"weight", 30.0}}) << "de"
                          << QStringList{"6.0 (ungeblockt) / 5.5 (geblockt)"} << QStringList{};
    row("ped 30.1 kg tube") << "ped_resuscitation" << vals({{"weight", 30.1}}) << "tr"
                            << QStringList{"6.5 (kafsız) / 6.0 (kaflı)"} << QStringList{};
    // Just under 40 kg the closing line ends with its own line break and no note follows.
    row("ped 39.9 kg ends with a line break") << "ped_resuscitation" << vals({{"weight", 39.9}}) << "en"
                                              << QStringList{"follow local protocols.\n"} << QStringList{"Note: In larger"};
    // From 40 kg the note is added, so the text goes on after the line break that ends the row
    // above.
    row("ped 40 kg adolescent note") << "ped_resuscitation" << vals({{"weight", 40.0}}) << "en"
                                     << QStringList{"follow local protocols.\n\n\nNote: In larger children/adolescents"}
                                     << QStringList{};

    // The entered dose is shown as typed and the converted one with two decimals: 40 x 0.8 =
    // 32.00.
    row("steroid line") << "steroid" << steroid("prednisone", 40, "methylprednisolone") << "en"
                        << QStringList{"40 mg prednisone → 32.00 mg methylprednisolone\n\nThis is systemic"}
                        << QStringList{};

    // The absent fragments catch a typed 1000 gaining a decimal and a converted 1250.00 losing
    // one. The final blank in "1250.0 " keeps it from matching "1250.00 mg".
    row("steroid line as typed") << "steroid" << steroid("methylprednisolone", 1000, "prednisolone") << "de"
                                 << QStringList{"1000 mg methylprednisolone → 1250.00 mg prednisolone\n\n"}
                                 << QStringList{"1000.0", "1250.0 "};

    // The text has to say how the fentanyl number is read, since it is a rate per hour and not a
    // dose like the others.
    row("opioid fentanyl text") << "opioid" << opioid("fentanyl_mcg", 25, 1) << "en"
                                << QStringList{"Transdermal fentanyl input is interpreted as mcg/hour"} << QStringList{};
    row("opioid high text") << "opioid" << opioid("morphine", 30, 3) << "en" << QStringList{"Per CDC 2022, ≥90 MME/day"}
                            << QStringList{};
    row("opioid low text") << "opioid" << opioid("morphine", 30, 1) << "en"
                           << QStringList{"Uses CDC 2022 conversion factors for risk flagging only."} << QStringList{};

    // The loading range fits 20 to 25 mg/kg in steps of 250 mg: 1400 goes up to 1500 and 1750
    // stays.
    row("vanco q8h") << "vanco" << renal(70, 40, "male", 175, 1.0) << "en"
                     << QStringList{"1000 mg every 8h as an approximate initial maintenance dose",
                                    "loading dose of about 1500-1750 mg"}
                     << QStringList{};
    // Turkish joins the range with an en dash, while the English and German texts use a hyphen. 75
    // x 25 = 1875 mg is halfway between steps and goes up to 2000.
    row("vanco tr en dash") << "vanco" << renal(75, 40, "male", 175, 1.0) << "tr"
                            << QStringList{"1250 mg her 8 saatte bir", "1500–2000 mg yükleme dozu"} << QStringList{};
    // Both ends of the range would pass 3000 mg and are held there, so a single figure is printed.
    // The maintenance dose of 4500 mg has no such limit, and the text names no interval.
    row("vanco loading capped") << "vanco" << renal(300, 40, "male", 175, 1.0) << "en"
                                << QStringList{"4500 mg may be used as an approximate starting maintenance dose",
                                               "about 3000 mg may be considered"}
                                << QStringList{"3000-3000"};
    // Both ends of the loading range the same: one number.
    row("vanco 14 kg one loading dose") << "vanco" << renal(14, 40, "male", 100, 1.0) << "en"
                                        << QStringList{"loading dose of about 250 mg may be considered"}
                                        << QStringList{"250-250"};
    // The absent fragment uses the en dash because that is how a Turkish range would appear. 280
    // and 350 mg both round to 250.
    row("vanco 14 kg one loading dose tr") << "vanco" << renal(14, 40, "male", 100, 1.0) << "tr"
                                           << QStringList{"gerçek kilo ile 250 mg yükleme dozu"} << QStringList{"250–250"};
    // Below a clearance of 20 the wording changes to a rough starting dose without an interval,
    // but the loading range is still given.
    row("vanco crcl 19") << "vanco" << renal(72, 121, "male", 175, 1.0) << "de"
                         << QStringList{"1000 mg kann als grobe Startdosis dienen", "ca. 1500-1750 mg"} << QStringList{};

    row("amino interval") << "aminoglycoside" << amino("amikacin", 60, 40, "male", 152.4, 1.0) << "en"
                          << QStringList{"Amikacin 15 mg/kg initial estimate — every 24h."} << QStringList{};
    // With a clearance of 19 the sentence calls the 360 mg a loading or starting dose, in place of
    // the repeated dose in the row above.
    row("amino no interval") << "aminoglycoside" << amino("gentamicin", 72, 121, "male", 175, 1.0) << "tr"
                             << QStringList{"Gentamicin yaklaşık 360 mg yükleme/başlangıç dozu"} << QStringList{};

    // The volume comes from the capped dose: 1 % is 10 mg/mL, so 300 / 10 = 30 mL, not 315 / 10.
    // The daily limit and the lean-weight warning belong to other agents and must be absent.
    row("la ceiling lines") << "local_anesthetic_max" << la("lidocaine", "plain", 70.0, 1.0) << "en"
                            << QStringList{"**30 mL** of a 1% solution (1 mL = 10 mg)\n\nCeiling: **4.5 mg/kg**. The "
                                           "weight calculation gives 315 mg.\nLicensed adult maximum: **300 mg**.\n\n⚠ "
                                           "**The ceiling is not a target.**"}
                            << QStringList{"in 24 hours", "lean body weight"};
    // 150 mg / 5 mg per mL = 30 mL. The 24-hour limit follows the licensed maximum as a warning of
    // its own.
    row("la bupivacaine plain") << "local_anesthetic_max" << la("bupivacaine", "plain", 75.0, 0.5) << "en"
                                << QStringList{"**30 mL** of a 0.5% solution (1 mL = 5 mg)",
                                               "Licensed adult maximum: **150 mg**.\n\n⚠ At most **400 mg** in 24 hours"}
                                << QStringList{};
    // The text shows both figures, the 250 mg by weight and the 225 mg maximum, so the reader can
    // see what was cut. The volume uses the smaller: 225 / 5 = 45 mL.
    row("la bupivacaine adrenaline") << "local_anesthetic_max" << la("bupivacaine", "with_epinephrine", 100.0, 0.5) << "en"
                                     << QStringList{"**45 mL** of a 0.5% solution (1 mL = 5 mg)\n\nCeiling: **2.5 mg/kg**. "
                                                    "The weight calculation gives 250 mg.\nLicensed adult maximum: "
                                                    "**225 mg**.\n\n⚠ At most **400 mg** in 24 hours"}
                                     << QStringList{};
    row("la bupivacaine adrenaline tr") << "local_anesthetic_max" << la("bupivacaine", "with_epinephrine", 100.0, 0.5)
                                        << "tr"
                                        << QStringList{"**45 mL** (%0.5 çözeltiden; 1 mL = 5 mg)\n\nTavan: **2.5 mg/kg**. "
                                                       "Kiloya göre hesap 250 mg veriyor.\nRuhsatlı erişkin tavanı: "
                                                       "**225 mg**.\n\n⚠ 24 saatte en fazla **400 mg**"}
                                        << QStringList{};
    row("la bupivacaine adrenaline de") << "local_anesthetic_max" << la("bupivacaine", "with_epinephrine", 100.0, 0.5)
                                        << "de"
                                        << QStringList{"**45 mL** einer 0.5%igen Lösung (1 mL = 5 mg)\n\nGrenze: "
                                                       "**2.5 mg/kg**. Die Gewichtsrechnung ergibt 250 mg.\nZugelassene "
                                                       "Höchstdosis für Erwachsene: **225 mg**.\n\n⚠ Höchstens **400 mg** "
                                                       "in 24 Stunden"}
                                        << QStringList{};
    // Half the strength doubles the volume, 225 / 2.5 = 90 mL, while the milligrams stay the same.
    row("la bupivacaine adrenaline 200 kg") << "local_anesthetic_max" << la("bupivacaine", "with_epinephrine", 200.0, 0.25)
                                            << "en"
                                            << QStringList{"**90 mL** of a 0.25% solution (1 mL = 2.5 mg)",
                                                           "gives 500 mg.\nLicensed adult maximum: **225 mg**.\n\n⚠ At "
                                                           "most **400 mg** in 24 hours"}
                                            << QStringList{};
    // At 90 kg the two figures meet at 225 mg, and both lines are still printed.
    row("la bupivacaine adrenaline 90 kg") << "local_anesthetic_max" << la("bupivacaine", "with_epinephrine", 90.0, 0.5)
                                           << "en"
                                           << QStringList{"**45 mL** of a 0.5% solution",
                                                          "gives 225 mg.\nLicensed adult maximum: **225 mg**."}
                                           << QStringList{};
    // 490 / 40 = 12.25 mL, printed as 12.3.
    row("la articaine 12.25 mL") << "local_anesthetic_max" << la("articaine", "with_epinephrine", 70.0, 4.0) << "en"
                                 << QStringList{"**12.3 mL** of a 4% solution (1 mL = 40 mg)",
                                                "Licensed adult maximum: **500 mg**."}
                                 << QStringList{};
    // The strength must appear as entered. With one decimal 0.25 would read 0.3 %, which no longer
    // fits the 2.5 mg per mL beside it.
    row("la strength as entered") << "local_anesthetic_max" << la("bupivacaine", "plain", 60.0, 0.25) << "en"
                                  << QStringList{"**48 mL** of a 0.25% solution (1 mL = 2.5 mg)"}
                                  << QStringList{"0.3% solution"};
    // The text "1,5" is read as 1.5 % and printed with a point in English. 20 x 4.5 = 90 mg, and
    // 90 / 15 = 6 mL.
    row("la comma strength") << "local_anesthetic_max" << la("lidocaine", "plain", 20.0, "1,5") << "en"
                             << QStringList{"**6 mL** of a 1.5% solution (1 mL = 15 mg)"} << QStringList{};
    row("la prilocaine lean weight") << "local_anesthetic_max" << la("prilocaine", "plain", 60.0, 2.0) << "en"
                                     << QStringList{"\n\n⚠ Prilocaine is dosed by **lean body weight**"} << QStringList{};
    row("la tr volume line") << "local_anesthetic_max" << la("lidocaine", "plain", 70.0, 1.0) << "tr"
                             << QStringList{"**30 mL** (%1 çözeltiden; 1 mL = 10 mg)", "Tavan: **4.5 mg/kg**."}
                             << QStringList{};
    // The volume again follows the capped dose, 500 / 20 = 25 mL.
    row("la de volume line") << "local_anesthetic_max" << la("mepivacaine", "with_epinephrine", 80.0, 2.0) << "de"
                             << QStringList{"**25 mL** einer 2%igen Lösung (1 mL = 20 mg)",
                                            "⚠ Höchstens **1000 mg** in 24 Stunden"}
                             << QStringList{};

    // 60 x 0.25 = 15 mL/min and 60 x 12 = 720 mL. The drug link is part of the text, so its target
    // is pinned as well.
    row("lipid per kg") << "lipid_rescue" << vals({{"weight", 60.0}}) << "en"
                        << QStringList{"Then **infuse 15 mL/min** (0.25 mL/kg/min).\n\nIf the patient remains unstable",
                                       "Total ceiling **12 mL/kg = 720 mL**.", "[lipid emulsion](drug:lipid_emulsiyonu)"}
                        << QStringList{"**pump**"};
    // 250 mL over 20 and 15 minutes is 12.5 and 16.7 mL/min, shown as 13 and 17. Only bolus and
    // infusion are flat from 70 kg; the total ceiling still grows with weight: 70 x 12 = 840.
    row("lipid flat") << "lipid_rescue" << vals({{"weight", 70.0}}) << "en"
                      << QStringList{"Then **infuse ~250 mL over 15–20 minutes** (≈ 13–17 mL/min).",
                                     "Total ceiling **12 mL/kg = 840 mL**."}
                      << QStringList{};
    // 39.9 x 12 = 478.8 mL, and the pump advice shows because the weight is below 40 kg.
    row("lipid 39.9 kg pump") << "lipid_rescue" << vals({{"weight", 39.9}}) << "en"
                              << QStringList{"= 478.8 mL**. Once haemodynamically stable, continue the infusion for more "
                                             "than 15 minutes.\nBelow 40 kg, consider running the infusion on a **pump**."}
                              << QStringList{};
    // At exactly 40 kg the pump advice is gone. The empty first list means that only the absence
    // is checked.
    row("lipid 40 kg no pump") << "lipid_rescue" << vals({{"weight", 40.0}}) << "en" << QStringList{}
                               << QStringList{"**pump**"};

    // A level on the line gets the treatment text but not the high-risk warning. The conversion
    // line is absent because the level was already in mcg/mL.
    row("nomogram 4 h treat") << "rumack_matthew" << nomogram(4.0, 150.0, "mcg_ml") << "en"
                              << QStringList{"At 4 hours the **treatment line is 150 mcg/mL** and the **high-risk line is "
                                             "300 mcg/mL**.\n\nThe level is at or above the treatment line"}
                              << QStringList{"Above the high-risk line as well", "µmol/L entered"};
    // The high-risk warning is added to the treatment text and does not replace it.
    row("nomogram 4 h high risk") << "rumack_matthew" << nomogram(4.0, 300.0, "mcg_ml") << "en"
                                  << QStringList{"The level is at or above the treatment line",
                                                 "⚠ **Above the high-risk line as well.**"}
                                  << QStringList{};
    // 4.6875 and 9.375 are shown with one decimal here, because the level of 5 is still clearly on
    // its side of the line.
    row("nomogram 24 h lines") << "rumack_matthew" << nomogram(24.0, 5.0, "mcg_ml") << "en"
                               << QStringList{"At 24 hours the **treatment line is 4.7 mcg/mL** and the **high-risk line "
                                              "is 9.4 mcg/mL**."}
                               << QStringList{};
    // Below the line the text gives the distance, 150 - 149.9 = 0.1, and must not offer the link
    // to start treatment.
    row("nomogram below gap") << "rumack_matthew" << nomogram(4.0, 149.9, "mcg_ml") << "en"
                              << QStringList{"The level is **0.1 mcg/mL below** the treatment line",
                                             "⚠ **Valid for a single acute ingestion only.**"}
                              << QStringList{"start [acetylcysteine]"};
    // The entered amount and the converted one stand side by side, with the molar mass that links
    // them.
    row("nomogram umol line") << "rumack_matthew" << nomogram(4.0, 1000.0, "umol_l") << "en"
                              << QStringList{"300 mcg/mL**.\nThe 1000 µmol/L entered is **151.16 mcg/mL** (151.16 g/mol)."}
                              << QStringList{};

    // The bags hold 150, 50 and 100 mg/kg: 10500 + 3500 + 7000 = 21000 mg. Under the cap the text
    // must not mention 100 kg.
    row("nac three-bag 70 kg") << "nac_regimen" << nac(70.0, "three_bag") << "en"
                               << QStringList{"**Bag 1:** 10500 mg in 200 mL — over 1 h\n**Bag 2:** 3500 mg in 500 mL — "
                                              "over 4 h\n**Bag 3:** 7000 mg in 1000 mL — over 16 h\n\nTotal **21000 mg**.\n\n⚠ "
                                              "Do not speed up the first bag"}
                               << QStringList{"100 kg"};
    // All three bags are worked out for 100 kg, not just the first, so the total stops at 30000
    // mg.
    row("nac capped") << "nac_regimen" << nac(120.0, "three_bag") << "en"
                      << QStringList{"**Bag 1:** 15000 mg in 200 mL", "**Bag 2:** 5000 mg in 500 mL",
                                     "**Bag 3:** 10000 mg in 1000 mL", "Total **30000 mg**.\n⚠ **The milligrams are fixed on 100 kg**"}
                      << QStringList{};
    // Below 5 kg the milligrams are given but no volume. The fragment "mg in " would betray a
    // volume in any of the bag lines.
    row("nac 4 kg no volume") << "nac_regimen" << nac(4.0, "three_bag") << "en"
                              << QStringList{"**Bag 1:** 600 mg — over 1 h\n", "⚠ **No volume is given"}
                              << QStringList{"mg in ", "(3 · 7 · 14 mL/kg)"};
    // From 5 kg the volumes go by weight: 5 x 3, 5 x 7 and 5 x 14 give 15, 35 and 70 mL.
    row("nac 5 kg volumes") << "nac_regimen" << nac(5.0, "three_bag") << "en"
                            << QStringList{"750 mg in 15 mL", "250 mg in 35 mL", "500 mg in 70 mL", "(3 · 7 · 14 mL/kg)"}
                            << QStringList{"No volume is given"};
    row("nac 10 kg volumes") << "nac_regimen" << nac(10.0, "three_bag") << "en"
                             << QStringList{"in 30 mL", "in 70 mL", "in 140 mL", "(3 · 7 · 14 mL/kg)"} << QStringList{};
    // The last weight in that band, with volumes kept to one decimal: 20.9 x 14 = 292.6 mL.
    row("nac 20.9 kg volumes") << "nac_regimen" << nac(20.9, "three_bag") << "en"
                               << QStringList{"in 62.7 mL", "in 146.3 mL", "in 292.6 mL", "(3 · 7 · 14 mL/kg)"}
                               << QStringList{};
    // From 21 kg the volumes are fixed at 100, 250 and 500 mL. The 70 kg row above has twice as
    // much, so another step lies between the two weights.
    row("nac 21 kg volumes") << "nac_regimen" << nac(21.0, "three_bag") << "en"
                             << QStringList{"in 100 mL", "in 250 mL", "in 500 mL"} << QStringList{"(3 · 7 · 14 mL/kg)"};
    // 41 x 200 + 41 x 100 = 8200 + 4100 = 12300 mg, the same 300 mg/kg in total as with three
    // bags, and no third bag line.
    row("nac two-bag 41 kg") << "nac_regimen" << nac(41.0, "two_bag") << "en"
                             << QStringList{"**Bag 1:** 8200 mg in 1000 mL — over 4 h\n**Bag 2:** 4100 mg in 500 mL — over "
                                            "16 h\n\nTotal **12300 mg**."}
                             << QStringList{"**Bag 3:**"};
    row("nac tr lines") << "nac_regimen" << nac(70.0, "three_bag") << "tr"
                        << QStringList{"**1. torba:** 10500 mg, 200 mL içinde — 1 saatte", "Toplam **21000 mg**."}
                        << QStringList{};
    row("nac de lines") << "nac_regimen" << nac(70.0, "three_bag") << "de"
                        << QStringList{"**Beutel 1:** 10500 mg in 200 ml — über 1 h", "Insgesamt **21000 mg**."}
                        << QStringList{};
}

// Computes the text once and searches it for every fragment. The comparison is case-sensitive and
// exact, including blanks and line breaks, and the whole text is printed on failure.
void TestPharmacology::interpretation()
{
    QFETCH(QString, id);
    QFETCH(ValuesMap, values);
    QFETCH(QString, lang);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString text = computeById(id, values, lang).interpretation;
    for (const QString &part : present)
        QVERIFY2(text.contains(part), qPrintable("missing: " + part + "\nin: " + text));
    // An empty list skips its loop, so a row may use only one of the two checks.
    for (const QString &part : absent)
        QVERIFY2(!text.contains(part), qPrintable("unexpected: " + part + "\nin: " + text));
}

// The level as measured in the headline, each line told from it, and the distance between them: 10 h,
// 53.03 below a line of 53.033; 6 h, 106.07 above one of 106.066; 22.5 h, 40 µmol/L (6.0465)
// 0.03 below a line of 6.079.
void TestPharmacology::nomogramShowsTheLevelAsMeasured_data()
{
    // A separate table, because these rows tie together the headline value, the severity and
    // several sentences: all of them must place the level on the same side of the line.
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("value");
    QTest::addColumn<SevClass>("severity");
    QTest::addColumn<QStringList>("present");
    // Each set of inputs is reused for the three languages, so the rows of a group differ only in
    // wording and number format.
    const ValuesMap tenHours = nomogram(10.0, 53.03, "mcg_ml");
    const ValuesMap sixHours = nomogram(6.0, 106.07, "mcg_ml");
    const ValuesMap molar = nomogram(22.5, 40.0, "umol_l");
    QTest::newRow("10 h 53.03 en")
        << tenHours << "en" << "53.03" << SevClass::low
        << QStringList{"At 10 hours the **treatment line is 53.033 mcg/mL** and the **high-risk line is 106.066 mcg/mL**.",
                       "The level is **0.003 mcg/mL below** the treatment line"};
    // Three decimals take the decimal comma in German and Turkish, where "53.033" reads as 53033.
    QTest::newRow("10 h 53.03 de")
        << tenHours << "de" << "53.03" << SevClass::low
        << QStringList{"Nach 10 Stunden liegt die **Behandlungslinie bei 53,033 µg/ml** und die **Hochrisikolinie bei "
                       "106,066 µg/ml**.",
                       "Der Spiegel liegt **0,003 µg/ml unter** der Behandlungslinie"};
    QTest::newRow("10 h 53.03 tr")
        << tenHours << "tr" << "53.03" << SevClass::low
        << QStringList{"10. saatte **tedavi çizgisi 53,033 mcg/mL**, **yüksek risk çizgisi 106,066 mcg/mL**.",
                       "Düzey tedavi çizgisinin **0,003 mcg/mL altında**."};
    // 106.07 against 106.066: with two decimals both would read 106.07. The line is therefore
    // printed with three, so that the reader can see the level is above it.
    QTest::newRow("6 h 106.07 en")
        << sixHours << "en" << "106.07" << SevClass::high
        << QStringList{"At 6 hours the **treatment line is 106.066 mcg/mL** and the **high-risk line is 212.132 mcg/mL**.",
                       "The level is at or above the treatment line"};
    QTest::newRow("6 h 106.07 de")
        << sixHours << "de" << "106.07" << SevClass::high
        << QStringList{"Nach 6 Stunden liegt die **Behandlungslinie bei 106,066 µg/ml** und die **Hochrisikolinie bei "
                       "212,132 µg/ml**.",
                       "Der Spiegel liegt auf oder über der Behandlungslinie"};
    QTest::newRow("6 h 106.07 tr")
        << sixHours << "tr" << "106.07" << SevClass::high
        << QStringList{"6. saatte **tedavi çizgisi 106,066 mcg/mL**, **yüksek risk çizgisi 212,132 mcg/mL**.",
                       "Düzey tedavi çizgisinde veya üzerinde"};
    // 40 x 0.15116 = 6.046 is shown as 6.05 and the line as 6.08. Two decimals already keep them
    // apart, so the point stays in German and Turkish too.
    QTest::newRow("22.5 h 40 umol/L en")
        << molar << "en" << "6.05" << SevClass::low
        << QStringList{"At 22.5 hours the **treatment line is 6.08 mcg/mL** and the **high-risk line is 12.16 mcg/mL**.",
                       "The 40 µmol/L entered is **6.05 mcg/mL** (151.16 g/mol).",
                       "The level is **0.03 mcg/mL below** the treatment line"};
    QTest::newRow("22.5 h 40 umol/L de")
        << molar << "de" << "6.05" << SevClass::low
        << QStringList{"Nach 22.5 Stunden liegt die **Behandlungslinie bei 6.08 µg/ml** und die **Hochrisikolinie bei "
                       "12.16 µg/ml**.",
                       "Die eingegebenen 40 µmol/l entsprechen **6.05 µg/ml** (151.16 g/mol).",
                       "Der Spiegel liegt **0.03 µg/ml unter** der Behandlungslinie"};
    QTest::newRow("22.5 h 40 umol/L tr")
        << molar << "tr" << "6.05" << SevClass::low
        << QStringList{"22.5. saatte **tedavi çizgisi 6.08 mcg/mL**, **yüksek risk çizgisi 12.16 mcg/mL**.",
                       "Girilen 40 µmol/L = **6.05 mcg/mL** (151.16 g/mol).",
                       "Düzey tedavi çizgisinin **0.03 mcg/mL altında**."};
    // Two decimals of 31 µmol/L (4.686) would read 4.69, above the line of 4.6875 it lies below.
    // The lines are printed as precisely as the level, and the distance is their difference.
    const ValuesMap molar24 = nomogram(24.0, 31.0, "umol_l");
    // The printed figures have to agree with each other: 4.688 - 4.686 = 0.002, which is the
    // distance named in the last sentence.
    QTest::newRow("24 h 31 umol/L keeps its side")
        << molar24 << "en" << "4.686" << SevClass::low
        << QStringList{"At 24 hours the **treatment line is 4.688 mcg/mL** and the **high-risk line is 9.375 mcg/mL**.",
                       "The 31 µmol/L entered is **4.686 mcg/mL** (151.16 g/mol).",
                       "The level is **0.002 mcg/mL below** the treatment line"};
    QTest::newRow("24 h 31 umol/L de")
        << molar24 << "de" << "4,686" << SevClass::low
        << QStringList{"Nach 24 Stunden liegt die **Behandlungslinie bei 4,688 µg/ml** und die **Hochrisikolinie bei "
                       "9,375 µg/ml**.",
                       "Die eingegebenen 31 µmol/l entsprechen **4,686 µg/ml** (151.16 g/mol).",
                       "Der Spiegel liegt **0,002 µg/ml unter** der Behandlungslinie"};
    QTest::newRow("24 h 31 umol/L tr")
        << molar24 << "tr" << "4,686" << SevClass::low
        << QStringList{"24. saatte **tedavi çizgisi 4,688 mcg/mL**, **yüksek risk çizgisi 9,375 mcg/mL**.",
                       "Girilen 31 µmol/L = **4,686 mcg/mL** (151.16 g/mol).",
                       "Düzey tedavi çizgisinin **0,002 mcg/mL altında**."};
    // A level typed with three decimals, 0.001 below the line of 150 at 4 h, as typed.
    const ValuesMap typed = nomogram(4.0, 149.999, "mcg_ml");
    // The line is a whole number and is printed as 150, without zeros added to match the three
    // decimals of the level.
    QTest::newRow("4 h 149.999 en") << typed << "en" << "149.999" << SevClass::low
                                    << QStringList{"**treatment line is 150 mcg/mL**",
                                                   "The level is **0.001 mcg/mL below**"};
    QTest::newRow("4 h 149.999 de") << typed << "de" << "149,999" << SevClass::low
                                    << QStringList{"**Behandlungslinie bei 150 µg/ml**",
                                                   "Der Spiegel liegt **0,001 µg/ml unter**"};
    QTest::newRow("4 h 149.999 tr") << typed << "tr" << "149,999" << SevClass::low
                                    << QStringList{"**tedavi çizgisi 150 mcg/mL**",
                                                   "Düzey tedavi çizgisinin **0,001 mcg/mL altında**"};
}

// QTEST fetches the expected column by its name and compares, which is why value and severity have
// no QFETCH here.
void TestPharmacology::nomogramShowsTheLevelAsMeasured()
{
    QFETCH(ValuesMap, values);
    QFETCH(QString, lang);
    QFETCH(QStringList, present);
    const CalculatorResult result = computeById("rumack_matthew", values, lang);
    QTEST(result.value, "value");
    QTEST(result.severity, "severity");
    for (const QString &part : present)
        QVERIFY2(result.interpretation.contains(part), qPrintable("missing: " + part + "\nin: " + result.interpretation));
}

// The weights lie far outside the form ranges on purpose. The renal calculators do not check the
// range themselves, so the huge dose reaches the conversion to an integer.
void TestPharmacology::overflowingDosesThrow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ValuesMap>("values");
    QTest::newRow("vanco") << "vanco" << renal(1e300, 40, "male", 175, 1.0);
    // 1e20 x 15 = 1.5e21 mg is an ordinary finite real but larger than a 64-bit integer can hold.
    // The limit must therefore be that of the integer type, not just a test for infinity.
    QTest::newRow("vanco past the integer range") << "vanco" << renal(1e20, 40, "male", 175, 1.0);
    // This weight goes through the adjusted-weight branch, 0.4 x 1e300 and more, so that path has
    // to be guarded as well.
    QTest::newRow("aminoglycoside") << "aminoglycoside" << amino("gentamicin", 1e300, 40, "male", 175, 1.0);
}

void TestPharmacology::overflowingDosesThrow()
{
    QFETCH(QString, id);
    QFETCH(ValuesMap, values);
    // The error must leave computeById() and not turn into a result, since a wrapped or clamped
    // number would look like a real dose.
    QVERIFY_THROWS_EXCEPTION(IntegerConversionError, computeById(id, values, "en"));
}

// Gives the calculators one sample for each set of texts they can answer with, in order to find a
// text that lacks a translation. A new branch with its own wording needs a sample here.
void TestPharmacology::everyCalculatorSpeaksEveryLanguage()
{
    // Opioid, vancomycin and aminoglycoside answer an empty form with a dash alone: no label, no text.
    const Allowances kEmptyFormUnlabelled = Allow::emptyFormWithoutLabel | Allow::emptyFormWithoutInterpretation;
    // The empty braces in the third place only hold the position so that the allowances can be
    // given in the fourth. Samples without allowances must give a label and a text even for an
    // empty form.
    const QList<LanguageSample> samples = {
        {"vasoactive", vaso(70, 0.1, 0.064)},
        {"vasoactive", vaso(3, 0.05, 1)}, // vaso below 0.01 mL/hr
        {"ped_resuscitation", vals({{"weight", 45.0}})},
        {"steroid", steroid("prednisone", 40, "dexamethasone")},
        {"opioid", opioid("tramadol", 100, 4), {}, kEmptyFormUnlabelled},
        {"vanco", renal(90, 60, "female", 160, 1.4), {}, kEmptyFormUnlabelled},
        {"aminoglycoside", amino("tobramycin", 90, 60, "female", 160, 1.4), {}, kEmptyFormUnlabelled},
        {"local_anesthetic_max", la("prilocaine", "with_epinephrine", 90.0, 1.0)},
        {"local_anesthetic_max", ValuesMap()}, // la incomplete
        {"local_anesthetic_max", la("levobupivacaine", "plain", 70.0, 0.5)}, // la no per kg
        {"local_anesthetic_max", la("articaine", "plain", 70.0, 4.0)}, // la not stated
        {"local_anesthetic_max", la("articaine", "with_epinephrine", 15.0, 4.0, 2.0)}, // la below age
        {"lipid_rescue", vals({{"weight", 30.0}})},
        {"lipid_rescue", ValuesMap()}, // lipid incomplete
        {"rumack_matthew", nomogram(4.0, 2000.0, "umol_l")},
        {"rumack_matthew", nomogram(12.0, 10.0, "mcg_ml")}, // rumack below
        {"rumack_matthew", ValuesMap()}, // rumack incomplete
        {"rumack_matthew", nomogram(2.0, 10.0, "mcg_ml")}, // rumack too early
        {"rumack_matthew", nomogram(30.0, 10.0, "mcg_ml")}, // rumack too late
        {"nac_regimen", nac(130.0, "two_bag")},
        {"nac_regimen", nac(3.0, "three_bag")}, // nac small
        {"nac_regimen", ValuesMap()}, // nac incomplete
        {"nac_regimen", nac(30.0, "two_bag")}, // nac two-bag too light
    };
    const auto failure = checkSpeaksEveryLanguage(samples);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// Creates a core application without a graphical interface, so the tests run without a display.
QTEST_GUILESS_MAIN(TestPharmacology)
#include "tst_pharmacology.moc"
