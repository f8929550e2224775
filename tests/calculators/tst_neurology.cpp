// Neurology calculators (GCS, paediatric GCS, NIHSS, ABCD2): definitions, bands on both sides of
// each cut-off, incomplete, untouched and partly reviewed forms, the German screens that show
// English labels, and item values outside their scale.
#include "calculators/all_calculators.h"
#include "calculators/categories/neurology.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Tests four neurology scores whose main difference is how they treat absent answers. Both coma
// scales refuse a total until their three responses are valid, NIHSS counts an absent or invalid
// item as 0, and ABCD2 holds back a low result until its seven keys are present. The input
// builders therefore control which keys exist as well as what they hold. Rows built from them go
// through the shared result check, with separate tests for the definitions and for the three
// languages.
const QStringList kNeurologyIds = {"gcs", "gcs_ped", "nihss", "abcd2"};

// The parameters are Value, not int, so that rows can pass reals, numeric text, null and numbers
// outside the scale through the same builder.
ValuesMap gcs(const Value &eye, const Value &verbal, const Value &motor)
{
    return vals({{"eye", eye}, {"verbal", verbal}, {"motor", motor}});
}

// Every ABCD2 key present (false) with `ticked` set: a fully reviewed form.
ValuesMap abcd2(std::initializer_list<const char *> ticked = {})
{
    // The keys come from the calculator named by this id, and the ticked ones are switched to
    // true.
    return reviewedCheckboxes(QStringLiteral("abcd2"), ticked);
}

// Only the ticked keys present.
ValuesMap only(std::initializer_list<const char *> ticked)
{
    // Leaving the other keys out is the point: an absent key means the item was not reviewed,
    // while a false one means it was answered with no. Replacing this with abcd2() would remove
    // that difference from the rows.
    ValuesMap values;
    for (const char *key : ticked)
        values.insert(QString::fromLatin1(key), true);
    return values;
}

} // namespace

// Qt Test runs these private slots and pairs results() with results_data() by name, so renaming
// one without the other leaves the test without its rows.
class TestNeurology : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestNeurology::definitions()
{
    // Adult and paediatric scales share the same three items and option ranges, which is why both
    // can be fed by the gcs() builder.
    const QStringList comaFields = {"eye:select* {1,2,3,4}", "verbal:select* {1,2,3,4,5}", "motor:select* {1,2,3,4,5,6}"};
    // NIHSS items differ in their top score, and these strings keep the fifteen field texts
    // readable. The tops add up to 42: four limbs at 4, four items at 3 and seven at 2.
    const QString zeroTo2 = "{0,1,2}", zeroTo3 = "{0,1,2,3}", zeroTo4 = "{0,1,2,3,4}";
    // The two ABCD2 pairs number their members in opposite directions: clinical_1 is worth 2
    // points and clinical_2 one, but duration1 is worth 1 and duration2 two. Check this list
    // before adding up a row by key name.
    const QList<CalculatorExpectation> expected = {
        {"gcs", "neurology psychology_outlined ff805ad5 1", comaFields,
         {"glasgow koma", "koma", "bilinç", "consciousness", "kafa travması", "head trauma", "travma değerlendirme",
          "Glasgow-Koma-Skala", "Bewusstseinsstörung"}},
        {"gcs_ped", "neurology child_care_outlined ff805ad5 1", comaFields,
         {"çocuk koma", "pediatrik glasgow", "pediatric consciousness", "çocuk bilinç", "Kindliches GCS",
        "pediatrisch"}}, {"nihss", "neurology help_outline ff805ad5 1",
         {"loc:select* " + zeroTo3, "loc_quest:select* " + zeroTo2, "loc_commands:select* " + zeroTo2,
          "gaze:select* " + zeroTo2, "visual:select* " + zeroTo3, "facial:select* " + zeroTo3,
          "motor_arm_l:select* " + zeroTo4, "motor_arm_r:select* " + zeroTo4, "motor_leg_l:select* " + zeroTo4,
          "motor_leg_r:select* " + zeroTo4, "ataxia:select* " + zeroTo2, "sensory:select* " + zeroTo2,
          "language:select* " + zeroTo3, "dysarthria:select* " + zeroTo2, "extinction:select* " + zeroTo2},
         {"inme şiddeti", "stroke", "nörolojik muayene", "stroke scale", "inme", "inme değerlendirme",
          "Schlaganfall-Schwere", "nöroloji"}},
        {"abcd2", "neurology show_chart ffe67e22 1",
         {"age60:checkbox +1", "bp_high:checkbox +1", "clinical_1:checkbox +2 group=abcd2_clinical",
          "clinical_2:checkbox +1 group=abcd2_clinical", "duration1:checkbox +1 group=abcd2_duration",
          "duration2:checkbox +2 group=abcd2_duration", "diabetes:checkbox +1"},
         {"TIA riski", "geçici iskemik atak", "transient ischemic attack", "mini inme", "geçici iskemik atak riski",
          "mini stroke", "TIA-Risiko"}},
    };

    const auto failure = checkDefinitions(neurologyCalculators(), kNeurologyIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestNeurology::results_data()
{
    addResultColumns();
    // An empty map stands for a form nobody has touched; the scores below answer it in three
    // different ways.
    const ValuesMap untouched;
    const char *dash = "\u2014";
    const char *complete = "Complete Required Inputs";

    // GCS: E + V + M; <=8 severe, 9-12 moderate, >=13 mild; "<total>/15".
    addResultRow("gcs 15", "gcs", gcs(4, 5, 6), "en", "15/15", "", SevClass::low, "Mild",
        "Eye:4 | Verbal:5 | Motor:6. Measured impairment appears milder.");
    // 3 + 4 + 6 = 13 is the lowest total in the mild band, and one motor point less gives the
    // moderate 12 of the next row.
    addResultRow("gcs 13", "gcs", gcs(3, 4, 6), "en", "13/15", "", SevClass::low, "Mild",
        "Eye:3 | Verbal:4 | Motor:6. Measured");
    addResultRow("gcs 12", "gcs", gcs(3, 4, 5), "en", "12/15", "", SevClass::mod, "Moderate",
        "Eye:3 | Verbal:4 | Motor:5. Moderate impairment of consciousness.");
    addResultRow("gcs 9", "gcs", gcs(3, 3, 3), "en", "9/15", "", SevClass::mod, "Moderate",
        "Eye:3 | Verbal:3 | Motor:3. Moderate");
    // 2 + 2 + 4 = 8 is the highest total still rated severe.
    addResultRow("gcs 8", "gcs", gcs(2, 2, 4), "en", "8/15", "", SevClass::high, "Severe (Coma)",
        "Eye:2 | Verbal:2 | Motor:4. A low GCS increases concern for airway compromise");
    // Each response scores at least 1, so 3 is the lowest possible total, not 0.
    addResultRow("gcs 3", "gcs", gcs(1, 1, 1), "en", "3/15", "", SevClass::high, "Severe (Coma)");
    // A whole real and a numeric text have to count like integers: 4.0 + "5" + 6.0 gives 15.
    addResultRow("gcs reals and texts read as numbers", "gcs", gcs(4.0, "5", 6.0), "en", "15/15", "", SevClass::low,
        "Mild");
    addResultRow("gcs untouched", "gcs", untouched, "en", dash, "", SevClass::mod, complete,
        "Do not interpret GCS until eye, verbal, and motor responses are all completed.");
    // Adding only what is there would give 9 and read as moderate, so the missing response must
    // block the total.
    addResultRow("gcs missing motor", "gcs", vals({{"eye", 4}, {"verbal", 5}}), "en", dash, "", SevClass::mod,
        complete);
    addResultRow("gcs eye null", "gcs", gcs(nullptr, 5, 6), "en", dash, "", SevClass::mod, complete);
    // Without a range check the sum would be 18 on a 15-point scale.
    addResultRow("gcs eye 7 is not an eye response", "gcs", gcs(7, 5, 6), "en", dash, "", SevClass::mod, complete);
    // This sum, 4 + 5 + 0 = 9, would look perfectly plausible, which is why the items are checked
    // and not just the total.
    addResultRow("gcs motor 0 is not a motor response", "gcs", gcs(4, 5, 0), "en", dash, "", SevClass::mod, complete);
    addResultRow("gcs incomplete, tr", "gcs", untouched, "tr", dash, "", SevClass::mod, "Gerekli Alanları Tamamlayın",
        "GKS, göz, sözel ve motor yanıt tamamlanmadan");
    addResultRow("gcs incomplete, de", "gcs", untouched, "de", dash, "", SevClass::mod,
        "Erforderliche Angaben vervollständigen", "Die GCS sollte erst interpretiert werden");
    addResultRow("gcs 12, tr", "gcs", gcs(3, 4, 5), "tr", "12/15", "", SevClass::mod, "Orta",
        "Göz:3 | Sözel:4 | Motor:5. Orta düzey bilinç bozukluğu.");
    // German item names and text stand beside an English band label. The row records that mix, so
    // translating the label means updating it.
    addResultRow("gcs label stays English, de", "gcs", gcs(4, 5, 6), "de", "15/15", "", SevClass::low, "Mild",
        "Augen:4 | Verbal:5 | Motor:6. Die gemessene Beeinträchtigung");
    addResultRow("gcs severe stays English, de", "gcs", gcs(1, 2, 4), "de", "7/15", "", SevClass::high, "Severe (Coma)",
        "Augen:1 | Verbal:2 | Motor:4. Ein niedriger GCS");

    // Paediatric GCS: the same bands with its own labels and texts.
    addResultRow("gcs ped 8", "gcs_ped", gcs(2, 2, 4), "en", "8/15", "", SevClass::high, "Severe",
        "Eye:2 | Verbal:2 | Motor:4. A low pediatric GCS is a serious high-risk signal");
    // 2 + 3 + 4 = 9 is the first moderate total, the same cut-off as in the adult scale.
    addResultRow("gcs ped 9", "gcs_ped", gcs(2, 3, 4), "en", "9/15", "", SevClass::mod, "Moderate",
        "Eye:2 | Verbal:3 | Motor:4. Moderate pediatric impairment of consciousness.");
    addResultRow("gcs ped 12", "gcs_ped", gcs(3, 4, 5), "en", "12/15", "", SevClass::mod, "Moderate");
    // The band matches the adult 13, but the explanation has its own paediatric wording, so the
    // two scales cannot share their texts.
    addResultRow("gcs ped 13", "gcs_ped", gcs(3, 4, 6), "en", "13/15", "", SevClass::low, "Mild",
        "Eye:3 | Verbal:4 | Motor:6. A milder measured score does not exclude deterioration");
    addResultRow("gcs ped missing verbal", "gcs_ped", vals({{"eye", 4}, {"motor", 6}}), "en", dash, "", SevClass::mod,
        complete, "Do not interpret pediatric GCS until");
    // 6 is valid for the motor response but not for the verbal one, so each item needs its own
    // upper limit.
    addResultRow("gcs ped verbal 6 is not a response", "gcs_ped", gcs(4, 6, 6), "en", dash, "", SevClass::mod,
        complete);
    addResultRow("gcs ped severe, tr", "gcs_ped", gcs(1, 1, 1), "tr", "3/15", "", SevClass::high, "Ağır",
        "Göz:1 | Sözel:1 | Motor:1. Düşük pediatrik GKS");
    addResultRow("gcs ped moderate stays English, de", "gcs_ped", gcs(3, 4, 5), "de", "12/15", "", SevClass::mod,
        "Moderate", "Augen:3 | Verbal:4 | Motor:5. Mittelgradige pädiatrische");

    // NIHSS: fifteen items, missing items 0; 0, 1-4 low, 5-15 mod, 16-20 and >=21 high.
    addResultRow("nihss untouched scores 0", "nihss", untouched, "en", "0", "points", SevClass::low,
        "No Measurable Deficit", "An NIHSS of 0 does not prove that stroke is absent.");
    // One point is enough to leave the band for 0 and its wording, although severity stays low.
    addResultRow("nihss 1", "nihss", vals({{"facial", 1}}), "en", "1", "points", SevClass::low,
        "Mild Measurable Deficit", "A low NIHSS does not mean treatment is unnecessary.");
    // 3 + 1 = 4 is the top of the mild band; the 4 + 1 = 5 of the next row opens the moderate one.
    addResultRow("nihss 4", "nihss", vals({{"loc", 3}, {"gaze", 1}}), "en", "4", "points", SevClass::low,
        "Mild Measurable Deficit");
    addResultRow("nihss 5", "nihss", vals({{"motor_arm_l", 4}, {"facial", 1}}), "en", "5", "points", SevClass::mod,
        "Moderate Deficit", "A moderate NIHSS suggests clinically meaningful neurologic impairment.");
    // Three limbs at 4 plus 3 for loc make 15, the last moderate total. The gaze point added in
    // the next row tips it to 16 and to high severity.
    addResultRow("nihss 15", "nihss", vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"loc", 3}}),
        "en", "15", "points", SevClass::mod, "Moderate Deficit");
    addResultRow("nihss 16", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"loc", 3}, {"gaze", 1}}), "en", "16",
        "points", SevClass::high, "Moderate-Severe Deficit", "More severe neurologic impairment.");
    addResultRow("nihss 20", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"loc", 3}, {"gaze", 1}}),
        "en", "20", "points", SevClass::high, "Moderate-Severe Deficit");
    // Compared with the row for 20, gaze rises from 1 to 2. Severity is high on both sides, so the
    // label and text are what show the cut-off.
    addResultRow("nihss 21", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"loc", 3}, {"gaze", 2}}),
        "en", "21", "points", SevClass::high, "Severe Stroke", "Severe neurologic deficit.");
    // All fifteen items at their top scores reach 42, so an item left out of the sum would show up
    // here.
    addResultRow("nihss every item at its worst", "nihss",
        vals({{"loc", 3}, {"loc_quest", 2}, {"loc_commands", 2}, {"gaze", 2}, {"visual", 3}, {"facial", 3},
              {"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"ataxia", 2},
              {"sensory", 2}, {"language", 3}, {"dysarthria", 2}, {"extinction", 2}}),
        "en", "42", "points", SevClass::high, "Severe Stroke");
    // Invalid items are dropped, not clamped: loc 9 and language -1 count 0, which leaves the 2
    // from gaze. Clamping loc to 3 would give 5 and a moderate deficit.
    addResultRow("nihss item past its scale counts 0", "nihss", vals({{"loc", 9}, {"gaze", 2}, {"language", -1}}),
        "en", "2", "points", SevClass::low, "Mild Measurable Deficit");
    // Null counts 0 as a missing key does, and the text "2" adds like a number: 2 + 2 + 0 = 4.
    addResultRow("nihss reals and texts read as numbers", "nihss",
        vals({{"loc", 2.0}, {"gaze", "2"}, {"facial", nullptr}}), "en",
        "4", "points", SevClass::low, "Mild Measurable Deficit");
    addResultRow("nihss severe stays English, de", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"loc", 3}, {"gaze", 2}}),
        "de", "21", "points", SevClass::high, "Severe Stroke", "Schweres neurologisches Defizit.");
    // This German band label is translated while the severe one above stays English, so the
    // expected language of a label has to be checked band by band.
    addResultRow("nihss moderate, de", "nihss", vals({{"motor_arm_l", 4}, {"facial", 1}}), "de", "5", "points",
        SevClass::mod, "Mäßiges Defizit", "Ein moderater NIHSS");
    addResultRow("nihss 16, tr", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"loc", 3}, {"gaze", 1}}), "tr", "16", "puan",
        SevClass::high, "Orta-Ağır Defisit", "Daha ağır nörolojik etkilenim.");

    // ABCD2: 1 + 1 + (2 or 1) + (2 or 1) + 1; <=3 only once all seven keys are there.
    addResultRow("abcd2 untouched", "abcd2", untouched, "en", "", "", SevClass::low, "Evaluate All Criteria",
        "An untouched ABCD2 form must not be treated as a low-risk TIA screen.");
    // An untouched form shows an empty value and unit here, not the dash that the coma scales use.
    addResultRow("abcd2 untouched, tr", "abcd2", untouched, "tr", "", "", SevClass::low,
        "Tüm Kriterleri Değerlendirin");
    // A low score with unreviewed items is rated moderate, so severity alone already separates it
    // from a completed low score.
    addResultRow("abcd2 age only from one key", "abcd2", only({"age60"}), "en", "1", "points", SevClass::mod,
        "Review All Criteria", "The score is provisionally low, but not all ABCD2 items were explicitly reviewed.");
    // 1 + 1 + 1 = 3 with diabetes absent. The two false entries count as reviewed, so a single
    // missing key is enough to withhold the low-risk label.
    addResultRow("abcd2 3 from six keys", "abcd2", vals({{"age60", true}, {"bp_high", true}, {"clinical_1", false},
                                                 {"clinical_2", true}, {"duration1", false}, {"duration2", false}}),
        "en", "3", "points", SevClass::mod, "Review All Criteria");
    addResultRow("abcd2 review, de", "abcd2", only({"age60"}), "de", "1", "Punkte", SevClass::mod,
        "Alle Kriterien prüfen", "Der Score wirkt vorläufig niedrig");
    addResultRow("abcd2 review, tr", "abcd2", only({"diabetes"}), "tr", "1", "puan", SevClass::mod,
        "Tüm Kriterleri Gözden Geçirin", "Skor şu an geçici olarak düşük görünüyor");
    // The score is 0 because seven keys were answered with false; the same 0 from an empty map has
    // to ask for evaluation instead.
    addResultRow("abcd2 0 reviewed", "abcd2", abcd2(), "en", "0", "points", SevClass::low, "Lower-Risk Features",
        "ABCD2 0 places this patient in a lower historical short-term risk group. This is not a low-risk discharge rule.");
    addResultRow("abcd2 1 reviewed", "abcd2", abcd2({"age60"}), "en", "1", "points", SevClass::low,
        "Lower-Risk Features");
    addResultRow("abcd2 3 reviewed", "abcd2", abcd2({"age60", "bp_high", "clinical_2"}), "en", "3", "points",
        SevClass::low, "Lower-Risk Features", "ABCD2 3 places this patient in");
    // Three keys are enough here. Points are never negative, so the unreviewed items could only
    // raise 1 + 1 + 2 = 4, and the higher-risk result need not wait for them.
    addResultRow("abcd2 4 from three keys", "abcd2", only({"age60", "bp_high", "clinical_1"}), "en", "4", "points",
        SevClass::high, "Higher-Risk Features",
        "ABCD2 4 identifies higher early-risk features. This range is often used");
    addResultRow("abcd2 5", "abcd2", abcd2({"age60", "bp_high", "clinical_1", "duration1"}), "en", "5", "points",
        SevClass::high, "Higher-Risk Features", "ABCD2 5 identifies higher early-risk features.");
    // duration2 brings 2 points where duration1 brought 1, moving the total from 5 to 6 and into
    // the highest band.
    addResultRow("abcd2 6", "abcd2", abcd2({"age60", "bp_high", "clinical_1", "duration2"}), "en", "6", "points",
        SevClass::high, "Highest-Risk Features", "ABCD2 6 identifies the highest early-risk features. Very urgent");
    // 1 + 1 + 2 + 2 + 1 = 7 is the maximum, since each group contributes one member.
    addResultRow("abcd2 7", "abcd2", abcd2({"age60", "bp_high", "clinical_1", "duration2", "diabetes"}), "en", "7",
        "points", SevClass::high, "Highest-Risk Features", "ABCD2 7 identifies the highest early-risk features.");
    // Each pair adds its larger member, 2 + 2 = 4. Adding all four would give 6 and wrongly reach
    // the highest band.
    addResultRow("abcd2 both members of each group count the higher", "abcd2",
        abcd2({"clinical_1", "clinical_2", "duration1", "duration2"}), "en", "4", "points", SevClass::high,
        "Higher-Risk Features");
    addResultRow("abcd2 lower, tr", "abcd2", abcd2({"bp_high", "duration1"}), "tr", "2", "puan", SevClass::low,
        "Daha Düşük Risk Özellikleri",
        "ABCD2 2 puan ile daha düşük tarihsel kısa dönem risk grubu gösteriyor. Bu, düşük riskli taburculuk");
    addResultRow("abcd2 lower, de", "abcd2", abcd2(), "de", "0", "Punkte", SevClass::low,
        "Merkmale mit niedrigerem Risiko",
        "ABCD2 0 ordnet diesen Patienten eine historisch niedrigere Kurzzeit-Risikogruppe zu. Dies ist keine");
    addResultRow("abcd2 higher, de", "abcd2", abcd2({"age60", "bp_high", "clinical_1"}), "de", "4", "Punkte",
        SevClass::high,
        "Merkmale mit höherem Risiko", "ABCD2 4 zeigt Merkmale mit höherem Frührezidivrisiko. Dieser Bereich");
    // 1 + 2 + 2 + 1 = 6 reaches the highest band without the blood pressure item, so the total
    // decides and no single key is required.
    addResultRow("abcd2 highest, tr", "abcd2", abcd2({"age60", "clinical_1", "duration2", "diabetes"}), "tr", "6",
        "puan",
        SevClass::high, "En Yüksek Risk Özellikleri", "ABCD2 6 puan ile en yüksek erken risk özellikleri gösteriyor.");
}

void TestNeurology::results()
{
    // An empty optional means that the current row passed; otherwise its text becomes the failure
    // message.
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestNeurology::everyCalculatorSpeaksEveryLanguage()
{
    // The samples avoid the prompts for incomplete input. ABCD2 goes through the reviewed builder
    // because its total of 2 would otherwise produce the review notice in place of a real band.
    const QList<LanguageSample> worked = {
        {"gcs", gcs(3, 4, 5)},
        {"gcs_ped", gcs(2, 2, 2)},
        {"nihss", vals({{"loc", 1}, {"language", 2}})},
        {"abcd2", abcd2({"age60", "clinical_2"})},
    };
    const auto failure = checkSpeaksEveryLanguage(worked);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// No application object is created, which suits tests that only compute and compare values. The
// .moc include below is needed because the Q_OBJECT class lives in this source file.
QTEST_APPLESS_MAIN(TestNeurology)
#include "tst_neurology.moc"
