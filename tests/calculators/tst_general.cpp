// General calculators (BMI, BSA, IBW, ABW, LBW, body fat, energy need, NRS-2002): definitions,
// bands with both sides of their cut-offs, missing and impossible inputs, languages, texts.
#include "calculators/all_calculators.h"
#include "calculators/categories/general.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Runs the general calculators through shared table checks: their definitions, their computed
// results and their texts in the supported languages. Small builders turn plain numbers into the
// ValuesMap that a filled form would give, and rows then change or add single fields with with().
// results_data() lists input, language and expected output, and results() checks one row at a
// time. The helpers return an optional failure text, so an empty optional means the check passed.
// This id list is shared by the definition check and the count in the language test, so a new
// calculator must be added here as well.
const QStringList kGeneralIds = {"bmi", "bsa", "ibw", "abw", "lbw", "bfp", "harris_benedict", "nrs_2002"};

// Weight is in kg and height in cm. Nothing is range-checked here, so rows can pass zero, negative
// or tiny numbers that the form's own limits would exclude.
ValuesMap body(double weight, double height) { return vals({{"weight", weight}, {"height", height}}); }
ValuesMap withSex(ValuesMap values, const char *sex) { return values.with("sex", sex); }
// Holds the measurements used for both sexes. Hip is left out on purpose: rows for women add it
// with with("hip"), and one row omits it to test the prompt.
ValuesMap navy(const char *sex, double height, double neck, double waist)
{
    return vals({{"sex", sex}, {"height", height}, {"neck", neck}, {"waist", waist}});
}
// Activity and formula are passed as raw option texts, which lets a row send an option that does
// not exist, such as "couch".
ValuesMap energy(const char *sex, double age, double weight, double height, const char *activity, const char *formula)
{
    return vals({{"sex", sex}, {"age", age}, {"weight", weight}, {"height", height}, {"activity", activity},
                 {"formula", formula}});
}
// The age criterion is a Value and not a bool, so rows can store true, the number 1 or the text
// "true" under the same key. By default the key is present but holds an empty Value.
ValuesMap nrs(int nutrition, int disease, const Value &age70 = Value())
{
    ValuesMap values = vals({{"nutrition_score", nutrition}, {"disease_score", disease}});
    values.insert(QStringLiteral("age_ge70"), age70);
    return values;
}

} // namespace

// Qt pairs results() with results_data() by name; the other two slots run once each.
class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestGeneral::definitions()
{
    // These two field specifications are shared by several calculators below. Harris-Benedict
    // spells out its own weight field because its range is narrower, 20..300 against 1..500.
    const QString weight = "weight:number* 1..500/0.1";
    const QString sex = "sex:select* {male,female}";
    const QList<CalculatorExpectation> expected = {
        {"bmi", "general monitor_weight_outlined ff3182ce 1",
         {weight, "height:number* 50..250/0.1"},
         {"vücut kitle indeksi", "obezite", "kilo", "obesity", "weight", "şişmanlık",
          "Körpermassenindex", "BMI", "Übergewicht", "Adipositas"}},
        {"bsa", "general square_foot ff319795 1",
         {weight, "height:number* 50..250/0.1", "formula:select* {dubois,mosteller}"},
         {"vücut yüzey alanı", "yüzey alanı", "body surface", "ilaç dozu", "drug dosing",
          "Körperoberfläche"}},
        {"ibw", "general height ff38a169 1",
         {"height:number* 100..250/0.1", sex},
         {"ideal vücut ağırlığı", "ideal kilo", "devine", "ilaç dozu", "ideal vücut kitlesi",
          "Idealgewicht"}},
        {"abw", "general fitness_center ffe67e22 1",
         {weight, "height:number* 100..250/0.1", sex},
         {"düzeltilmiş ağırlık", "obez", "adjusted weight", "ilaç dozu", "düzeltilmiş kilo",
          "Korrekturgewicht", "adipös"}},
        {"lbw", "general person_outline ff805ad5 1",
         {weight, "height:number* 100..250/0.1", sex},
         {"yağsız ağırlık", "lean weight", "janmahasatian", "yağsız vücut kitlesi", "Magermasse",
          "lean body weight"}},
        {"bfp", "general accessibility_new_outlined ff718096 1",
         {sex, "height:number* 100..250/0.1", "neck:number* 20..80/0.1",
          "waist:number* 40..200/0.1", "hip:number 40..200/0.1"},
         {"vücut yağ oranı", "yağ yüzdesi", "body fat", "navy", "Körperfettanteil", "Körperfett",
          "US Navy Methode"}},
        {"harris_benedict", "general local_fire_department_outlined ffe67e22 1",
         {sex, "age:number* 15..120/1", "weight:number* 20..300/0.1", "height:number* 100..250/0.1",
          "activity:select* {sedentary,light,moderate,active,very_active}",
          "formula:select* {harris_benedict,mifflin}"},
         {"harris benedict", "kalori ihtiyacı", "bazal metabolizma", "BMR", "TDEE", "günlük kalori", "mifflin",
          "enerji ihtiyacı", "caloric needs", "basal metabolic rate", "Grundumsatz", "Kalorienbedarf",
          "täglicher Kalorienbedarf"}},
        {"nrs_2002", "general restaurant_outlined ff38a169 1",
         {"nutrition_score:select* {0,1,2,3}", "disease_score:select* {0,1,2,3}",
          "age_ge70:checkbox +1"},
         {"NRS 2002", "beslenme risk taraması", "malnütrisyon", "malnutrition risk",
          "nutrition screening", "beslenme değerlendirmesi", "Ernährungsrisiko-Screening",
          "nutritional risk", "beslenme bozukluğu"}},
    };
    // A failure holds the text to print. value_or() supplies an empty string for the passing case,
    // where the optional has nothing to read.
    const auto failure = checkDefinitions(generalCalculators(), kGeneralIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestGeneral::results_data()
{
    // Qt needs the columns to exist before the first row is added, so this call has to stay first.
    addResultColumns();
    // Shown in place of a number when no result can be given.
    const char *dash = "\u2014";
    const char *complete = "Complete Required Inputs";

    // BMI = kg / m²: <18.5 underweight, <25 normal, 25 to <30 overweight, >=30 obese.
    addResultRow("bmi 70 kg 175 cm", "bmi", body(70, 175), "en", "22.9", "kg/m²", SevClass::low, "Normal",
        "Height: 175 cm | Weight: 70 kg. BMI is a population");
    // At a height of 100 cm the divisor is 1 m², so the BMI equals the weight. That puts 18.4 and
    // 18.5 exactly on the two sides of a cut-off without rounding in the way.
    addResultRow("bmi 18.4", "bmi", body(18.4, 100), "en", "18.4", "kg/m²", SevClass::info, "Underweight");
    addResultRow("bmi 18.5", "bmi", body(18.5, 100), "en", "18.5", "kg/m²", SevClass::low, "Normal");
    addResultRow("bmi 24.9", "bmi", body(24.9, 100), "en", "24.9", "kg/m²", SevClass::low, "Normal");
    // A BMI of exactly 25 already belongs to the upper band, as does exactly 30 two rows further
    // on.
    addResultRow("bmi exactly 25", "bmi", body(25, 100), "en", "25.0", "kg/m²", SevClass::mod, "Overweight");
    addResultRow("bmi 29.9", "bmi", body(29.9, 100), "en", "29.9", "kg/m²", SevClass::mod, "Overweight");
    addResultRow("bmi exactly 30", "bmi", body(30, 100), "en", "30.0", "kg/m²", SevClass::high, "Obese");
    // 50 / 1.75² = 16.33, shown as 16.3. The height and weight echoed in the text appear without
    // added decimals.
    addResultRow("bmi underweight, tr", "bmi", body(50, 175), "tr", "16.3", "kg/m²", SevClass::info, "Zayıf",
        "Boy: 175 cm | Ağırlık: 50 kg.");
    addResultRow("bmi obese, de", "bmi", body(100, 175), "de", "32.7", "kg/m²", SevClass::high, "Adipös",
        "Größe: 175 cm | Gewicht: 100 kg.");
    addResultRow("bmi missing height", "bmi", vals({{"weight", 70.0}}), "en", dash, "", SevClass::mod, complete,
        "Enter weight and height before interpreting BMI.");
    // A field holding only a space counts as not filled in, rather than being read as 0.
    addResultRow("bmi blank weight, de", "bmi", body(70, 175).with("weight", " "), "de", dash, "", SevClass::mod,
        "Pflichtangaben ergänzen");
    // Dividing by a zero height would give infinity, which would otherwise land in the obese band.
    addResultRow("bmi height 0 is not a height", "bmi", body(70, 0), "en", dash, "", SevClass::mod, complete);
    addResultRow("bmi weight 0 is not a weight", "bmi", body(0, 175), "en", dash, "", SevClass::mod, complete);
    // The height is above 0, so a test for positive input alone lets it through. In metres it is
    // 1e-202, whose square is too small for a double, and the quotient is no longer finite. The
    // result must be the prompt and not "Obese".
    addResultRow("bmi quotient overflowing is not banded", "bmi", body(70, 1e-200), "en", dash, "", SevClass::mod,
        complete);

    // BSA: DuBois 0.007184 H^0.725 W^0.425 = 1.85; Mosteller sqrt(H W / 3600) = 1.84.
    addResultRow("bsa dubois", "bsa", body(70, 175).with("formula", "dubois"), "en", "1.85", "m²", SevClass::info,
        "Normal range: 1.5–2.0 m²", "DuBois formula used.");
    // sqrt(175 x 70 / 3600) = sqrt(3.403) = 1.845, shown as 1.84. The same body gives 1.85 by
    // DuBois, so the value itself shows which formula ran.
    addResultRow("bsa mosteller", "bsa", body(70, 175).with("formula", "mosteller"), "en", "1.84", "m²", SevClass::info,
        "Normal range: 1.5–2.0 m²", "Mosteller formula used.");
    addResultRow("bsa mosteller, de", "bsa", body(70, 175).with("formula", "mosteller"), "de", "1.84", "m²",
        SevClass::info, "Normalbereich: 1.5–2.0 m²", "Mosteller-Formel verwendet.");
    // No formula is assumed when none is chosen, since the two give different areas.
    addResultRow("bsa without formula", "bsa", body(70, 175), "en", dash, "", SevClass::mod, complete);
    // A negative height would put a negative number under the square root, giving NaN; the row
    // expects the prompt instead.
    addResultRow("bsa negative height", "bsa", body(70, -175).with("formula", "mosteller"), "en", dash, "",
        SevClass::mod, complete);

    // IBW (Devine): 50 / 45.5 + 2.3 per inch over 60 in, at least 30 kg.
    addResultRow("ibw man 152.4 cm", "ibw", vals({{"height", 152.4}, {"sex", "male"}}), "en", "50.0", "kg",
        SevClass::info, "Devine formula");
    // 160 cm is 62.99 in, so 45.5 + 2.3 x 2.99 = 52.4. The man in the row above is exactly 60 in
    // tall and gets the bare base of 50.
    addResultRow("ibw woman 160 cm", "ibw", vals({{"height", 160.0}, {"sex", "female"}}), "en", "52.4", "kg",
        SevClass::info, "Devine formula");
    // 100 cm is 39.37 in, and 50 - 2.3 x 20.63 would be about 2.6 kg. The floor lifts that to 30.
    addResultRow("ibw floor 30 kg, tr", "ibw", vals({{"height", 100.0}, {"sex", "male"}}), "tr", "30.0", "kg",
        SevClass::info, "Devine formülü");
    addResultRow("ibw missing sex", "ibw", vals({{"height", 160.0}}), "en", dash, "", SevClass::mod, complete);
    addResultRow("ibw height 0", "ibw", vals({{"height", 0.0}, {"sex", "male"}}), "en", dash, "", SevClass::mod,
        complete);

    // ABW = IBW + 0.4 (W - IBW); the text turns at W/IBW > 1.2.
    addResultRow("abw 100 kg over 120 %", "abw", withSex(body(100, 152.4), "male"), "en", "70.0", "kg", SevClass::info,
        "IBW: 50.0 kg", "Adjusted body weight using the conventional 40% correction factor.");
    // 60 / 50 is exactly 1.2, which is not above the limit. The adjusted weight 50 + 0.4 x 10 =
    // 54.0 is still shown; only the explanation differs.
    addResultRow("abw ratio exactly 1.2", "abw", withSex(body(60, 152.4), "male"), "en", "54.0", "kg", SevClass::info,
        "IBW: 50.0 kg", "Actual weight is not >120% of IBW");
    // 61 / 50 = 1.22 passes the limit and turns the text, while the value follows the same
    // formula: 50 + 0.4 x 11 = 54.4.
    addResultRow("abw ratio 1.22", "abw", withSex(body(61, 152.4), "male"), "en", "54.4", "kg", SevClass::info,
        "IBW: 50.0 kg", "Adjusted body weight using");
    addResultRow("abw label, tr", "abw", withSex(body(100, 152.4), "male"), "tr", "70.0", "kg", SevClass::info,
        "İVA: 50.0 kg");
    addResultRow("abw missing weight", "abw", vals({{"height", 152.4}, {"sex", "male"}}), "en", dash, "",
        SevClass::mod, complete);

    // LBW (Janmahasatian): men 9270 W / (6680 + 216 BMI), women 9270 W / (8780 + 244 BMI).
    addResultRow("lbw man 80 kg 180 cm", "lbw", withSex(body(80, 180), "male"), "en", "61.7", "kg", SevClass::info,
        "Janmahasatian formula");
    // BMI is 60 / 1.65² = 22.04, so 9270 x 60 / (8780 + 244 x 22.04) = 39.3. Using the men's
    // constants would give a different value.
    addResultRow("lbw woman 60 kg 165 cm, de", "lbw", withSex(body(60, 165), "female"), "de", "39.3", "kg",
        SevClass::info, "Janmahasatian-Formel");
    addResultRow("lbw missing sex", "lbw", body(80, 180), "en", dash, "", SevClass::mod, complete);
    // A zero height makes the BMI infinite, and dividing by it gives a finite 0. A check on the
    // final number alone would therefore accept it, so the height itself has to be refused.
    addResultRow("lbw height 0 would give 0 kg", "lbw", withSex(body(80, 0), "male"), "en", dash, "", SevClass::mod,
        complete);

    // Body fat (US Navy), men height 178 neck 38; women height 165 neck 33 hip 95.
    addResultRow("bfp man essential fat", "bfp", navy("male", 178, 38, 70), "en", "2.8", "%", SevClass::info,
        "Essential fat");
    // Athlete and fit range share the severity low, so the label is what separates this row from
    // the next.
    addResultRow("bfp man athlete", "bfp", navy("male", 178, 38, 75), "en", "7.9", "%", SevClass::low, "Athlete");
    addResultRow("bfp man fit range", "bfp", navy("male", 178, 38, 85), "en", "16.4", "%", SevClass::low, "Fit Range");
    addResultRow("bfp man average", "bfp", navy("male", 178, 38, 95), "en", "23.6", "%", SevClass::mod, "Average");
    addResultRow("bfp man higher", "bfp", navy("male", 178, 38, 100), "en", "26.7", "%", SevClass::high, "Higher BFP");
    addResultRow("bfp man athlete, de", "bfp", navy("male", 178, 38, 75), "de", "7.9", "%", SevClass::low, "Sportler");
    // This row uses hip 80 and a waist of 45 to bring the result down into the lowest band, close
    // to 0.
    addResultRow("bfp woman essential fat", "bfp", navy("female", 165, 33, 45).with("hip", 80.0), "en", "0.6", "%",
        SevClass::info, "Essential fat");
    // The German label has a female form here, "Sportlerin", while the man's row above expects
    // "Sportler".
    addResultRow("bfp woman athlete, de", "bfp", navy("female", 165, 33, 60).with("hip", 95.0), "de", "19.0", "%",
        SevClass::low, "Sportlerin");
    // The bands depend on sex: 24.3 % is still the fit range for a woman, while 23.6 % is already
    // average for a man.
    addResultRow("bfp woman fit range", "bfp", navy("female", 165, 33, 70).with("hip", 95.0), "en", "24.3", "%",
        SevClass::low, "Fit Range");
    addResultRow("bfp woman average", "bfp", navy("female", 165, 33, 75).with("hip", 100.0), "en", "29.4", "%",
        SevClass::mod, "Average");
    addResultRow("bfp woman higher, tr", "bfp", navy("female", 165, 33, 90).with("hip", 95.0), "tr", "34.3", "%",
        SevClass::high, "Daha Yüksek VYO");
    // The formula takes the logarithm of waist minus neck, which does not exist for 38 - 38 = 0.
    // All fields are filled in, so the user is asked to measure again and not to complete the
    // form. The unit stays "%" beside the dash, unlike in the other calculators here.
    addResultRow("bfp man waist equal to neck", "bfp", navy("male", 178, 38, 38), "en", dash, "%", SevClass::mod,
        "Recheck Measurements", "For the male US Navy formula, waist circumference must exceed neck circumference.");
    // For women the logarithm is taken of waist + hip - neck, here 20 + 40 - 60 = 0, so equality
    // is refused as well.
    addResultRow("bfp woman waist plus hip not above neck", "bfp", navy("female", 165, 60, 20).with("hip", 40.0), "en",
        dash, "%", SevClass::mod, "Recheck Measurements", "For the female US Navy formula");
    // Hip is not marked as required in the definition because men do not need it. For a woman its
    // absence must still stop the calculation, with a text that names it.
    addResultRow("bfp woman without hip", "bfp", navy("female", 165, 33, 75), "en", dash, "%", SevClass::mod, complete,
        "For women, enter neck, waist, hip, height, and sex");
    addResultRow("bfp man without neck", "bfp", vals({{"sex", "male"}, {"height", 178.0}, {"waist", 85.0}}), "en",
        dash, "%", SevClass::mod, complete, "Enter neck, waist, height, and sex");
    // A zero height is treated as a missing entry, not as measurements that contradict each other.
    addResultRow("bfp height 0", "bfp", navy("male", 0, 38, 85), "en", dash, "%", SevClass::mod, complete);

    // Energy: HB man 66.47 + 13.75*70 + 5.003*175 - 6.755*30 = 1701.845; x1.55 = 2637.86.
    addResultRow("harris-benedict man moderate", "harris_benedict",
        energy("male", 30, 70, 175, "moderate", "harris_benedict"), "en",
        "2638", "kcal/day", SevClass::info, "BMR: 1702 kcal/day", "Harris-Benedict formula with an activity multiplier.");
    // Mifflin woman 600 + 1031.25 - 200 - 161 = 1270.25; x1.2 = 1524.3.
    addResultRow("mifflin woman sedentary, tr", "harris_benedict",
        energy("female", 40, 60, 165, "sedentary", "mifflin"), "tr", "1524",
        "kcal/gün", SevClass::info, "BMR: 1270 kcal/gün", "Mifflin-St Jeor formülü");
    // An unknown activity is not refused but falls back to the moderate factor: 1270.25 x 1.55 =
    // 1968.9, shown as 1969. The next row shows that a missing activity does stop the calculation.
    addResultRow("unknown activity counts 1.55, de", "harris_benedict",
        energy("female", 40, 60, 165, "couch", "mifflin"), "de", "1969",
        "kcal/Tag", SevClass::info, "BMR: 1270 kcal/Tag");
    addResultRow("energy missing activity", "harris_benedict",
        vals({{"sex", "male"}, {"age", 30.0}, {"weight", 70.0}, {"height", 175.0}, {"formula", "mifflin"}}), "en", dash, "",
        SevClass::mod, complete);
    // Both formulas would still give a number at weight 0 because of their other terms, so the
    // zero has to be caught on input.
    addResultRow("energy weight 0", "harris_benedict", energy("male", 30, 0, 175, "moderate", "mifflin"), "en", dash,
        "", SevClass::mod, complete);

    // NRS-2002 = nutrition + disease (+1 at 70 or older); >=3 positive.
    addResultRow("nrs 1+1+age = 3", "nrs_2002", nrs(1, 1, true), "en", "3", "points", SevClass::mod,
        "Screen Positive - Nutrition Risk");
    addResultRow("nrs 1+1 = 2", "nrs_2002", nrs(1, 1, false), "en", "2", "points", SevClass::low,
        "Screen Negative - Recheck");
    // Only a real true or its text form ticks the box. The number 1 leaves the total at 1 + 1 = 2,
    // one below the positive limit, so a wrong conversion would flip the band.
    addResultRow("nrs age given as number 1 does not count", "nrs_2002", nrs(1, 1, 1), "en", "2", "points",
        SevClass::low, "Screen Negative - Recheck");
    addResultRow("nrs age given as text true counts", "nrs_2002", nrs(1, 1, "true"), "en", "3", "points", SevClass::mod,
        "Screen Positive - Nutrition Risk");
    // 3 + 3 + 1 = 7 is the highest total the options allow, and its severity is the same as at 3.
    addResultRow("nrs 3+3+age = 7, tr", "nrs_2002", nrs(3, 3, true), "tr", "7", "puan", SevClass::mod,
        "Tarama Pozitif - Beslenme Riski");
    // A score of 0 is a valid answer and must not be taken for a missing one. The age box is left
    // empty here and counts as unticked, without making the form incomplete.
    addResultRow("nrs 0+2, de", "nrs_2002", nrs(0, 2), "de", "2", "Punkte", SevClass::low,
        "Screening negativ - erneut prüfen");
    // The two scores are both needed: a nutrition score of 2 alone is not reported as a low total.
    addResultRow("nrs missing disease score", "nrs_2002", vals({{"nutrition_score", 2}}), "en", dash, "",
        SevClass::mod, complete);
    addResultRow("nrs empty form, tr", "nrs_2002", ValuesMap(), "tr", dash, "", SevClass::mod,
        "Gerekli Verileri Tamamlayın");
}

void TestGeneral::results()
{
    // Takes no arguments: the row being run comes from the table that results_data() filled.
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestGeneral::everyCalculatorSpeaksEveryLanguage()
{
    // Every sample must be complete, as the aim is the text of a real result and not of the
    // prompt. The samples that carry a sex also name that field in their third entry.
    const QList<LanguageSample> complete = {
        {"bmi", body(70, 175)},
        {"bsa", body(70, 175).with("formula", "dubois")},
        {"ibw", vals({{"height", 170.0}, {"sex", "female"}}), {"sex"}},
        {"abw", withSex(body(90, 170), "female"), {"sex"}},
        {"lbw", withSex(body(90, 170), "female"), {"sex"}},
        {"bfp", navy("female", 165, 33, 75).with("hip", 100.0), {"sex"}},
        {"harris_benedict", energy("male", 30, 70, 175, "active", "harris_benedict"), {"sex"}},
        {"nrs_2002", nrs(2, 1, true)},
    };
    // Counts ids and not samples, so a new calculator needs an entry in both lists. The cast is
    // there because QCOMPARE wants the same type on both sides and Qt's sizes are signed.
    QCOMPARE(generalCalculators().size(), size_t(kGeneralIds.size()));
    const auto failure = checkSpeaksEveryLanguage(complete);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

QTEST_APPLESS_MAIN(TestGeneral)
#include "tst_general.moc"
