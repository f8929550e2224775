// Pulmonary calculators (Wells PE, Wells DVT, PERC, revised Geneva, CURB-65, partial PSI):
// definitions, bands on both sides of each cut-off, untouched and partly reviewed forms, the
// German screens that show English labels, and the age that is no age.
#include "calculators/all_calculators.h"
#include "calculators/categories/pulmonary.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Kept in the same order as the expectation list in definitions(), and handed to checkDefinitions
// together with it.
const QStringList kPulmonaryIds = {"wells_pe", "wells_dvt", "perc", "geneva", "curb65", "psi"};

// Every checkbox of the calculator present (false) with `ticked` set: a fully reviewed form.
ValuesMap all(const char *id, std::initializer_list<const char *> ticked = {})
{
    // Storing false for the boxes that are not ticked is the point here: Wells DVT and PERC tell a
    // reviewed "no" from a key that is absent.
    return reviewedCheckboxes(QString::fromLatin1(id), ticked);
}

// A fully reviewed form with one checkbox key left out, as the combined assessment can hand over.
ValuesMap allBut(const char *id, const char *missing, std::initializer_list<const char *> ticked = {})
{
    // The key is removed after the form is built, so it ends up absent even if it was also named
    // in ticked.
    ValuesMap values = all(id, ticked);
    values.remove(missing);
    return values;
}

// Only the ticked keys present.
ValuesMap only(std::initializer_list<const char *> ticked)
{
    // Keys that are not named stay absent instead of false. A lone active_cancer thus yields a
    // request to review the Wells DVT criteria, while all() with the same tick yields a score of
    // 1.0.
    ValuesMap values;
    for (const char *key : ticked)
        values.insert(QString::fromLatin1(key), true);
    return values;
}

// Age and sex are taken as Value so that a row can pass null, text, zero or a fraction as well as
// ordinary input.
ValuesMap psi(const Value &age, const Value &sex, std::initializer_list<const char *> ticked = {})
{
    ValuesMap values = all("psi", ticked);
    // The key is stored even when the value is null, which tests a present but empty age, unlike
    // the untouched form where the key is absent.
    values.insert(QStringLiteral("age"), age);
    values.insert(QStringLiteral("sex"), sex);
    return values;
}

} // namespace

// The slots are only declared here and defined below. results_data has to keep that name, because
// Qt Test uses it to find the table for results.
class TestPulmonary : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestPulmonary::definitions()
{
    // Each entry holds the id, one string for the display properties, the fields as compact text
    // with their weights, and the keywords. The weights written here are the ones the sums in
    // results_data build on, so a changed weight usually means changing both places.
    const QList<CalculatorExpectation> expected = {
        {"wells_pe", "pulmonary air ff2b6cb0 1",
         {"dvt_signs:checkbox +3", "alt_dx_less:checkbox +3", "hr_over100:checkbox +1.5", "immob_surgery:checkbox +1.5",
          "prior_dvt_pe:checkbox +1.5", "hemoptysis:checkbox +1", "malignancy:checkbox +1"},
         {"pulmoner emboli", "PE", "emboli", "akciğer pıhtısı", "pulmonary embolism", "akciğer embolisi", "LE",
          "Lungenembolie"}},
        {"wells_dvt", "pulmonary arrow_downward ff2b6cb0 1",
         {"active_cancer:checkbox +1", "paralysis:checkbox +1", "bedridden3d:checkbox +1", "tenderness:checkbox +1",
          "entire_leg:checkbox +1", "calf_3cm:checkbox +1", "pitting_edema:checkbox +1", "collateral_veins:checkbox +1",
          "prior_dvt:checkbox +1", "alt_dx:checkbox -2"},
         {"derin ven trombozu", "DVT", "bacak pıhtısı", "bacak şişliği", "deep vein thrombosis", "venöz tromboz",
          "Tiefe Venenthrombose"}},
        {"perc", "pulmonary check_circle_outline ff319795 1",
         {"age50:checkbox +1", "hr100:checkbox +1", "spo2_94:checkbox +1", "unilateral:checkbox +1",
        "hemoptysis:checkbox +1",
          "exogenous_e:checkbox +1", "prior_dvt:checkbox +1", "surgery4w:checkbox +1"},
         {"pulmoner emboli ekarte", "PE dışlama", "PE exclusion", "emboli", "PE ekarte", "PE-Ausschluss"}},
        {"geneva", "pulmonary access_time ff2b6cb0 1",
         {"age65:checkbox +1", "prior_dvt:checkbox +3", "surgery1m:checkbox +2", "active_ca:checkbox +2",
          "unilateral:checkbox +3", "hemoptysis:checkbox +2", "hr75_94:checkbox +3 group=geneva_hr",
          "hr95:checkbox +5 group=geneva_hr", "pain_palp:checkbox +4"},
         {"pulmoner emboli", "PE skoru", "revize geneva", "emboli", "revize cenevre", "Genfer Score"}},
        {"curb65", "pulmonary local_hospital_outlined ff319795 1",
         {"confusion:checkbox +1", "urea_7:checkbox +1", "rr_30:checkbox +1", "bp_low:checkbox +1",
        "age65:checkbox +1"},
         {"pnömoni şiddeti", "zatürre", "zatürre şiddeti", "pneumonia severity", "community-acquired", "Pneumonie",
          "zatürre skoru"}},
        {"psi", "pulmonary people_outline ff319795 1",
         {"age:number* 18..110/1", "sex:select* {male,female}", "nursing_home:checkbox +10", "neoplastic:checkbox +30",
          "liver:checkbox +20", "chf:checkbox +10", "cvd:checkbox +10", "renal:checkbox +10", "altered_ms:checkbox +20",
          "rr30:checkbox +20", "sbp90:checkbox +20", "temp35_40:checkbox +15", "hr125:checkbox +10"},
         {"pnömoni", "zatürre", "pneumonia", "PORT score", "zatürre indeksi", "CAP", "Pneumonie-Schwere"}},
    };

    // Passes the actual calculators, the ids and the expectations in one call. The returned
    // optional holds a message if something differs, and value_or supplies an empty string
    // otherwise.
    const auto failure = checkDefinitions(pulmonaryCalculators(), kPulmonaryIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// Arguments of a row are its name, the calculator id, the values, the language, then the expected
// value, unit, severity, label and, if given, the beginning of the interpretation.
void TestPulmonary::results_data()
{
    // Must come before the first row, since Qt Test needs the columns to exist before data is
    // added.
    addResultColumns();
    // No key is stored at all, which is different from all(id), where the keys exist and hold
    // false. The first gives no score, the second a score of zero or a negative PERC.
    const ValuesMap untouched;
    // The label for a form without a single key; the one on the next line is for a form that was
    // begun but lacks keys it needs before a low or negative result may be shown.
    const char *evaluate = "Evaluate All Criteria";
    const char *review = "Review All Criteria";

    // Wells PE: 3, 3, 1.5, 1.5, 1.5, 1, 1; <2 low, >6 high, >4 moderate ("likely"), else moderate.
    addResultRow("wells pe untouched", "wells_pe", untouched, "en", "", "", SevClass::low, evaluate,
        "An untouched Wells PE form must not be treated as low risk.");
    addResultRow("wells pe untouched, tr", "wells_pe", untouched, "tr", "", "", SevClass::low,
        "Tüm Kriterleri Değerlendirin", "Boş Wells PE formu");
    addResultRow("wells pe untouched, de", "wells_pe", untouched, "de", "", "", SevClass::low, "Alle Kriterien prüfen",
        "Ein unberührtes Wells-PE-Formular");
    // Same ticks as the untouched form, namely none, but with the keys present the calculator
    // commits to 0.0 points and a low probability.
    addResultRow("wells pe nothing ticked", "wells_pe", all("wells_pe"), "en", "0.0", "points", SevClass::low,
        "Low Probability",
        "Low clinical probability. If clinician gestalt is truly very low and [PERC](calc:perc) is negative");
    // 1.5 is the highest total the weights allow below the cut-off of 2.
    addResultRow("wells pe 1.5", "wells_pe", all("wells_pe", {"hr_over100"}), "en", "1.5", "points", SevClass::low,
        "Low Probability");
    // 1 + 1 = 2.0 already counts as moderate, so the low band excludes its limit.
    addResultRow("wells pe 2.0", "wells_pe", all("wells_pe", {"hemoptysis", "malignancy"}), "en", "2.0", "points",
        SevClass::mod, "Moderate Probability", "Moderate clinical probability. In many stable patients");
    // 3 + 1 = 4.0 is not above 4, so the plain moderate text is still expected.
    addResultRow("wells pe 4.0", "wells_pe", all("wells_pe", {"dvt_signs", "hemoptysis"}), "en", "4.0", "points",
        SevClass::mod, "Moderate Probability", "Moderate clinical probability. In many stable patients");
    // 3 + 1.5 = 4.5 passes 4. Label and severity stay moderate, and just the interpretation
    // switches to the dichotomous reading, so the text is what this row really tests.
    addResultRow("wells pe 4.5", "wells_pe", all("wells_pe", {"dvt_signs", "hr_over100"}), "en", "4.5", "points",
        SevClass::mod,
        "Moderate Probability", "Moderate clinical probability; however, in the dichotomous Wells approach");
    // 3 + 3 = 6.0 is still moderate, as high begins above 6; the next row reaches 6.5 with 3 + 1.5
    // + 1 + 1.
    addResultRow("wells pe 6.0", "wells_pe", all("wells_pe", {"dvt_signs", "alt_dx_less"}), "en", "6.0", "points",
        SevClass::mod, "Moderate Probability", "Moderate clinical probability; however");
    addResultRow("wells pe 6.5", "wells_pe", all("wells_pe", {"dvt_signs", "hr_over100", "hemoptysis", "malignancy"}),
        "en", "6.5", "points", SevClass::high, "High Probability", "High clinical probability.");
    // 3 + 3 + 3 × 1.5 + 1 + 1 = 12.5, the sum of the seven weights.
    addResultRow("wells pe everything 12.5",
        "wells_pe",
        all("wells_pe",
            {"dvt_signs", "alt_dx_less", "hr_over100", "immob_surgery", "prior_dvt_pe", "hemoptysis", "malignancy"}),
        "en", "12.5", "points", SevClass::high, "High Probability");
    // Ticks need not be booleans. The text "true" must count for its 3 points, because the other
    // two items could bring no more than 2 of the expected 4.0; of the number 1 and the text "1",
    // one counts. The four absent keys do not stop Wells PE from giving a score.
    addResultRow("wells pe ticks as text and 1", "wells_pe",
        vals({{"dvt_signs", "true"}, {"hemoptysis", 1}, {"malignancy", "1"}}),
        "en", "4.0", "points", SevClass::mod, "Moderate Probability");
    // 1.5 + 1 = 2.5. In Turkish the label, unit and interpretation are all translated, unlike the
    // German row that follows.
    addResultRow("wells pe moderate, tr", "wells_pe", all("wells_pe", {"prior_dvt_pe", "hemoptysis"}), "tr", "2.5",
        "puan", SevClass::mod, "Orta Olasılık", "Orta klinik olasılık. Çoğu stabil hastada");
    // 3 + 3 + 1 = 7.0. The German screen mixes languages on purpose in this expectation: label and
    // unit in English, interpretation in German.
    addResultRow("wells pe label and unit stay English, de", "wells_pe",
        all("wells_pe", {"dvt_signs", "alt_dx_less", "malignancy"}),
        "de", "7.0", "points", SevClass::high, "High Probability", "Hohe klinische Wahrscheinlichkeit.");

    // Wells DVT: nine of 1, alternative diagnosis -2; >1 likely; <=1 only once all ten keys are there.
    addResultRow("wells dvt untouched", "wells_dvt", untouched, "en", "", "", SevClass::low, evaluate,
        "An untouched Wells DVT form must not be treated as \"DVT unlikely.\"");
    // The alternative diagnosis is the one negative weight, so the total can fall below zero. It
    // is shown as -2.0 and not cut off at 0.
    addResultRow("wells dvt alternative only", "wells_dvt", all("wells_dvt", {"alt_dx"}), "en", "-2.0", "points",
        SevClass::low, "DVT Unlikely", "Low clinical probability. In current 2-level Wells pathways");
    addResultRow("wells dvt nothing ticked", "wells_dvt", all("wells_dvt"), "en", "0.0", "points", SevClass::low,
        "DVT Unlikely");
    // At exactly 1 the label is the same as at 0, but the severity rises from low to mod and the
    // text calls it borderline.
    addResultRow("wells dvt 1", "wells_dvt", all("wells_dvt", {"active_cancer"}), "en", "1.0", "points", SevClass::mod,
        "DVT Unlikely", "Borderline/intermediate by the older 3-level score");
    // 1 + 1 + 1 - 2 = 1.0 shows that the result follows the net sum and not the number of ticks.
    addResultRow("wells dvt 3 minus alternative is 1", "wells_dvt",
        all("wells_dvt", {"tenderness", "entire_leg", "calf_3cm", "alt_dx"}), "en", "1.0", "points", SevClass::mod,
        "DVT Unlikely");
    // Two points are above the limit of 1, so the result is given although eight keys are absent.
    // The text for exactly 2 differs from the one at 3 in the next row.
    addResultRow("wells dvt 2", "wells_dvt", only({"active_cancer", "paralysis"}), "en", "2.0", "points",
        SevClass::high, "DVT Likely", "A score of 2 already counts as \"DVT likely\"");
    addResultRow("wells dvt 3", "wells_dvt", only({"active_cancer", "paralysis", "prior_dvt"}), "en", "3.0", "points",
        SevClass::high, "DVT Likely", "DVT is clinically likely.");
    // The net score would be -2, clearly in the unlikely range, but prior_dvt was never reviewed.
    // Value and unit stay empty and the severity is mod instead of low.
    addResultRow("wells dvt nine keys", "wells_dvt", allBut("wells_dvt", "prior_dvt", {"alt_dx"}), "en", "", "",
        SevClass::mod, review, "Before labeling DVT unlikely, explicitly review all Wells criteria.");
    // The same single tick as in "wells dvt 1", but without the other nine keys: the score of 1 is
    // withheld until they are reviewed.
    addResultRow("wells dvt 1 from one key", "wells_dvt", only({"active_cancer"}), "en", "", "", SevClass::mod, review);
    addResultRow("wells dvt review, tr", "wells_dvt", only({"active_cancer"}), "tr", "", "", SevClass::mod,
        "Tüm Kriterleri Gözden Geçirin", "DVT düşük/olası değil demeden önce");
    addResultRow("wells dvt review, de", "wells_dvt", only({"active_cancer"}), "de", "", "", SevClass::mod,
        "Alle Kriterien überprüfen", "Bevor eine TVT als unwahrscheinlich eingestuft wird");
    // The review label in the row above is translated into German, while the label of a scored
    // result stays English here.
    addResultRow("wells dvt likely stays English, de", "wells_dvt", only({"active_cancer", "paralysis"}), "de", "2.0",
        "points", SevClass::high, "DVT Likely", "Ein Score von 2 gilt");
    addResultRow("wells dvt unlikely, tr", "wells_dvt", all("wells_dvt"), "tr", "0.0", "puan", SevClass::low,
        "DVT Olası Değil", "Düşük klinik olasılık.");

    // PERC: negative only with all eight keys present and none ticked.
    addResultRow("perc untouched", "perc", untouched, "en", "", "", SevClass::low, evaluate,
        "PERC should be used only in genuinely low/very-low pre-test probability patients.");
    addResultRow("perc untouched, tr", "perc", untouched, "tr", "", "", SevClass::low, "Kriterleri Değerlendirin");
    addResultRow("perc untouched, de", "perc", untouched, "de", "", "", SevClass::low, "Alle Kriterien prüfen");
    // The value is a word and not a count, and the unit is empty. This outcome depends on the
    // eight keys being stored as false.
    addResultRow("perc all negative", "perc", all("perc"), "en", "Negative", "", SevClass::low,
        "PE Excluded If Low Risk", "All criteria are negative.");
    // Nothing is ticked, yet one absent key is enough to withhold "Negative".
    addResultRow("perc seven keys", "perc", allBut("perc", "surgery4w"), "en", "", "", SevClass::mod, review,
        "No positive criteria are recorded, but not all 8 criteria were explicitly reviewed.");
    // In German the label is the same as for the untouched form, so the severity, mod instead of
    // low, is what tells the two states apart.
    addResultRow("perc seven keys, de", "perc", allBut("perc", "age50"), "de", "", "", SevClass::mod,
        "Alle Kriterien prüfen");
    // A single positive criterion settles the result, so the seven absent keys do not matter here.
    // The text inserts the count into a fixed plural, hence "1 criteria".
    addResultRow("perc one positive from one key", "perc", only({"hemoptysis"}), "en", "Positive", "", SevClass::mod,
        "PE Not Excluded", "1 criteria are positive. This does not diagnose PE;");
    // The value stays "Positive" however many criteria are ticked; the count appears only in the
    // interpretation.
    addResultRow("perc three positive", "perc", all("perc", {"age50", "hr100", "spo2_94"}), "en", "Positive", "",
        SevClass::mod, "PE Not Excluded", "3 criteria are positive.");
    addResultRow("perc negative, tr", "perc", all("perc"), "tr", "Negatif", "", SevClass::low,
        "PE Düşük Riskte Dışlanabilir", "Tüm kriterler negatif.");
    // The PERC value and label are translated into German, unlike those of the Wells scores.
    addResultRow("perc positive, de", "perc", all("perc", {"unilateral", "prior_dvt"}), "de", "Positiv", "",
        SevClass::mod, "LE nicht ausgeschlossen", "2 Kriterien sind positiv.");

    // Revised Geneva: 1, 3, 2, 2, 3, 2, 4 and heart rate 3 or 5; <=3 low, >10 high.
    addResultRow("geneva untouched", "geneva", untouched, "en", "", "", SevClass::low, evaluate,
        "Please evaluate the criteria for calculation.");
    addResultRow("geneva nothing ticked", "geneva", all("geneva"), "en", "0.0", "points", SevClass::low,
        "Low Probability", "Low clinical probability. In stable patients, start with D-dimer");
    // prior_dvt alone gives 3, and 3 still belongs to the low band.
    addResultRow("geneva 3", "geneva", all("geneva", {"prior_dvt"}), "en", "3.0", "points", SevClass::low,
        "Low Probability");
    // 1 + 3 = 4 is the first moderate score, using the lower of the two heart rate weights.
    addResultRow("geneva 4", "geneva", all("geneva", {"age65", "hr75_94"}), "en", "4.0", "points", SevClass::mod,
        "Moderate Probability", "Moderate clinical probability. In many stable patients, D-dimer helps");
    // 1 + 5 + 4 = 10 is the last moderate score; the next row replaces the 1 for age with the 2
    // for surgery and reaches 11.
    addResultRow("geneva 10", "geneva", all("geneva", {"age65", "hr95", "pain_palp"}), "en", "10.0", "points",
        SevClass::mod, "Moderate Probability");
    addResultRow("geneva 11", "geneva", all("geneva", {"surgery1m", "hr95", "pain_palp"}), "en", "11.0", "points",
        SevClass::high, "High Probability", "High clinical probability. Do not delay for D-dimer;");
    // The two heart rate boxes exclude each other, and if both are ticked just the 5 counts: 5 + 3
    // = 8. Adding both would give 11 and move the result into the high band.
    addResultRow("geneva both heart rates count 5", "geneva", all("geneva", {"hr75_94", "hr95", "prior_dvt"}), "en",
        "8.0", "points", SevClass::mod, "Moderate Probability");
    addResultRow("geneva low stays English, de", "geneva", all("geneva", {"hemoptysis"}), "de", "2.0", "points",
        SevClass::low, "Low Probability", "Niedrige klinische Wahrscheinlichkeit.");
    // 1 + 3 + 2 + 2 + 3 + 2 + 5 + 4 = 22, the maximum. hr75_94 is left out because it adds nothing
    // beside hr95.
    addResultRow("geneva high, tr", "geneva",
        all("geneva",
        {"age65", "prior_dvt", "surgery1m", "active_ca", "unilateral", "hemoptysis", "hr95", "pain_palp"}),
        "tr", "22.0", "puan", SevClass::high, "Yüksek Olasılık");

    // CURB-65: count 0..5 with the derivation cohort's mortality.
    addResultRow("curb65 untouched", "curb65", untouched, "en", "", "", SevClass::low, evaluate,
        "Please evaluate the criteria for calculation.");
    // The count is printed without a decimal, unlike the Wells and Geneva scores, while the
    // mortality keeps one.
    addResultRow("curb65 0", "curb65", all("curb65"), "en", "0", "points", SevClass::low,
        "Lower Severity — Often Outpatient", "Historical derivation-cohort mortality estimate: 0.7%. Lower severity.");
    // One stored key is enough for a score; CURB-65 does not ask for a review of the other four.
    // Label and severity match those of 0, and the mortality figure tells them apart.
    addResultRow("curb65 1", "curb65", only({"confusion"}), "en", "1", "points", SevClass::low,
        "Lower Severity — Often Outpatient", "Historical derivation-cohort mortality estimate: 3.2%. Lower severity.");
    addResultRow("curb65 2", "curb65", all("curb65", {"urea_7", "rr_30"}), "en", "2", "points", SevClass::mod,
        "Moderate — Consider Admission", "Historical derivation-cohort mortality estimate: 13.0%. Moderate severity.");
    // The third criterion moves the severity from mod to high. Scores 3, 4 and 5 share one label,
    // so the following rows tell them apart by value and mortality.
    addResultRow("curb65 3", "curb65", all("curb65", {"urea_7", "rr_30", "bp_low"}), "en", "3", "points",
        SevClass::high, "High Severity — Hospitalize, Assess ICU",
        "Historical derivation-cohort mortality estimate: 17.0%. High severity.");
    addResultRow("curb65 4", "curb65", all("curb65", {"confusion", "urea_7", "rr_30", "bp_low"}), "en", "4", "points",
        SevClass::high, "High Severity — Hospitalize, Assess ICU", "Historical derivation-cohort mortality estimate: 41.5%.");
    addResultRow("curb65 5", "curb65", all("curb65", {"confusion", "urea_7", "rr_30", "bp_low", "age65"}), "en", "5",
        "points",
        SevClass::high, "High Severity — Hospitalize, Assess ICU", "Historical derivation-cohort mortality estimate: 57.0%.");
    // The label is German, but the unit remains "points" and the percentage keeps its decimal
    // point instead of a comma.
    addResultRow("curb65 2, de", "curb65", all("curb65", {"bp_low", "age65"}), "de", "2", "points", SevClass::mod,
        "Mittel — Aufnahme erwägen", "Historische Mortalitätsschätzung aus der Ableitungskohorte: 13.0%. Mittlere Schwere.");
    addResultRow("curb65 3, tr", "curb65", all("curb65", {"confusion", "rr_30", "age65"}), "tr", "3", "puan",
        SevClass::high, "Yüksek Şiddet — Hastaneye Yatır, YBÜ Değerlendir",
        "Tarihsel derivasyon kohortu mortalite tahmini: 17.0%. Yüksek şiddet.");

    // Partial PSI: age (women -10) plus items; <=50, <=70 low, <=90 mod, >90 high.
    const char *enterAge = "Enter Age";
    // Without an age the partial PSI has nothing to start from, so the form asks for it with a
    // dash and severity info, not with the criteria label used by the other calculators.
    addResultRow("psi untouched", "psi", untouched, "en", "\u2014", "", SevClass::info, enterAge,
        "Patient age is required to calculate the PSI score.");
    // A null age behaves like an absent one, even though the sex is known and the checkbox keys
    // are stored.
    addResultRow("psi age null, tr", "psi", psi(nullptr, "male"), "tr", "\u2014", "", SevClass::info, "Yaş Giriniz",
        "PSI skoru hesaplamak için");
    // Text made of blanks is treated as no age instead of being read as zero years.
    addResultRow("psi age blank, de", "psi", psi("  ", "male"), "de", "\u2014", "", SevClass::info, "Alter eingeben",
        "Das Alter des Patienten ist");
    // Zero is rejected as an age, and the 20 points for rr30 are not shown on their own either.
    addResultRow("psi age 0 is no age", "psi", psi(0, "male", {"rr30"}), "en", "\u2014", "", SevClass::info, enterAge);
    addResultRow("psi age text that is no number", "psi", psi("sixty", "male"), "en", "\u2014", "", SevClass::info,
        enterAge);
    // 60 - 10 = 50. The deduction for women brings the score exactly to the upper limit of the
    // lowest band.
    addResultRow("psi woman 60", "psi", psi(60, "female"), "en", "50", "points", SevClass::low,
        "Partial PSI — Lower Estimated Risk", "This simplified PSI-style tool suggests lower risk");
    // 51 gets a new label while the severity stays low, so this cut-off is visible in the texts
    // alone.
    addResultRow("psi man 51", "psi", psi(51, "male"), "en", "51", "points", SevClass::low,
        "Partial PSI — Intermediate Estimated Risk", "This simplified PSI-style tool suggests intermediate risk.");
    // 60 + 10 = 70 is the last score with severity low.
    addResultRow("psi man 60 nursing home 70", "psi", psi(60, "male", {"nursing_home"}), "en", "70", "points",
        SevClass::low, "Partial PSI — Intermediate Estimated Risk");
    // The age is passed as 71.0 and must still print as "71". It is also the first score with
    // severity mod.
    addResultRow("psi man 71", "psi", psi(71.0, "male"), "en", "71", "points", SevClass::mod,
        "Partial PSI — Higher Estimated Risk", "This simplified PSI-style tool suggests higher risk.");
    // 70 + 20 = 90 is the top of the mod band; the next row reaches 91 through age alone and
    // becomes high.
    addResultRow("psi man 90", "psi", psi(70, "male", {"rr30"}), "en", "90", "points", SevClass::mod,
        "Partial PSI — Higher Estimated Risk");
    addResultRow("psi man 91", "psi", psi(91, "male"), "en", "91", "points", SevClass::high,
        "Partial PSI — Highest Estimated Risk", "This simplified PSI-style tool suggests very high risk.");
    // 60 - 10 + 30 + 20 = 100, with the deduction applied alongside the items.
    addResultRow("psi woman 60 cancer liver", "psi", psi(60, "female", {"neoplastic", "liver"}), "en", "100", "points",
        SevClass::high, "Partial PSI — Highest Estimated Risk");
    // The eleven items add up to 175, so 80 - 10 + 175 = 245.
    addResultRow("psi every item", "psi",
        psi(80, "female",
            {"nursing_home", "neoplastic", "liver", "chf", "cvd", "renal", "altered_ms", "rr30", "sbp90", "temp35_40",
             "hr125"}),
        "en", "245", "points", SevClass::high, "Partial PSI — Highest Estimated Risk");
    // Without a sex there is no deduction, so the score stays at 55. Treated as a woman the
    // patient would get 45 and fall into the lowest band. The absent checkbox keys do not hold
    // back the result.
    addResultRow("psi without sex counts male", "psi", vals({{"age", 55}}), "en", "55", "points", SevClass::low,
        "Partial PSI — Intermediate Estimated Risk");
    addResultRow("psi null sex counts male", "psi", psi(55, nullptr), "en", "55", "points", SevClass::low,
        "Partial PSI — Intermediate Estimated Risk");
    // Text that holds a number is accepted with the blanks around it ignored, in contrast to
    // "sixty" above.
    addResultRow("psi age as text", "psi", psi(" 75 ", "male"), "en", "75", "points", SevClass::mod,
        "Partial PSI — Higher Estimated Risk");
    // Rounding to the nearest even number would give 60, which has the same label and severity, so
    // the value column is the one that proves the rule.
    addResultRow("psi half-year age rounds away from zero", "psi", psi(60.5, "male"), "en", "61", "points",
        SevClass::low, "Partial PSI — Intermediate Estimated Risk");
    addResultRow("psi higher, de", "psi", psi(80, "male"), "de", "80", "points", SevClass::mod,
        "Partieller PSI — höheres geschätztes Risiko", "Dieses vereinfachte PSI-ähnliche Instrument spricht für ein höheres");
    // 85 + 10 = 95, above 90 and therefore high.
    addResultRow("psi highest, tr", "psi", psi(85, "male", {"chf"}), "tr", "95", "puan", SevClass::high,
        "Kısmi PSI — En Yüksek Tahmini Risk", "Bu basitleştirilmiş PSI-benzeri araç çok yüksek risk");
}

// Runs once per row. There is no QFETCH here because checkResultRow takes no arguments and works
// on the current row of the table itself.
void TestPulmonary::results()
{
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestPulmonary::everyCalculatorSpeaksEveryLanguage()
{
    // One reviewed form per calculator, each with at least one tick, so that the language check
    // meets the texts of a computed result. The PSI sample also needs an age, or it would show the
    // request for one.
    const QList<LanguageSample> worked = {
        {"wells_pe", all("wells_pe", {"dvt_signs"})}, {"wells_dvt", all("wells_dvt", {"alt_dx"})},
        {"perc", all("perc", {"age50"})},             {"geneva", all("geneva", {"hr95"})},
        {"curb65", all("curb65", {"age65"})},         {"psi", psi(70, "female", {"chf"})},
    };
    // The six samples go through in a single call, so a failure is reported as one message for the
    // whole slot and not per table row.
    const auto failure = checkSpeaksEveryLanguage(worked);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// The tests need no application object, so none is created. The .moc include below has to follow
// the class, because the generated code refers to TestPulmonary.
QTEST_APPLESS_MAIN(TestPulmonary)
#include "tst_pulmonary.moc"
