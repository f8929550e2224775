// Neurology calculators (GCS, paediatric GCS, NIHSS, ABCD2): definitions, bands on both sides of
// each cut-off, incomplete, untouched and partly reviewed forms, the German screens that show
// English labels, and item values outside their scale.
#include "data/all_calculators.h"
#include "data/calculators/neurology.h"
#include "data/l10n/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QStringList kNeurologyIds = {"gcs", "gcs_ped", "nihss", "abcd2"};

// "id:type*" with options, points and group, e.g. "eye:select* {1,2,3,4}", "clinical_1:checkbox 2 [abcd2_clinical]".
QString fieldSignature(const CalculatorField &field)
{
    QString text = field.id + u':' + fieldTypeName(field.type) + (field.required ? QStringLiteral("*") : QString());
    if (field.min || field.max || field.step)
        text += QStringLiteral(" <range>");
    if (field.options) {
        QStringList options;
        for (const Value &option : *field.options)
            options << option.toString() + (option.isInt() ? QString() : QStringLiteral("(not int)"));
        text += QStringLiteral(" {") + options.join(u',') + u'}';
    }
    if (field.points)
        text += u' ' + QString::number(*field.points);
    if (field.exclusiveGroup)
        text += QStringLiteral(" [") + *field.exclusiveGroup + u']';
    return text;
}

ValuesMap gcs(const Value &eye, const Value &verbal, const Value &motor)
{
    return vals({{"eye", eye}, {"verbal", verbal}, {"motor", motor}});
}

// Every ABCD2 key present (false) with `ticked` set: a fully reviewed form.
ValuesMap abcd2(std::initializer_list<const char *> ticked = {})
{
    return reviewedCheckboxes(QStringLiteral("abcd2"), ticked);
}

// Only the ticked keys present.
ValuesMap only(std::initializer_list<const char *> ticked)
{
    ValuesMap values;
    for (const char *key : ticked)
        values.insert(QString::fromLatin1(key), true);
    return values;
}

} // namespace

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
    const QStringList comaFields = {"eye:select* {1,2,3,4}", "verbal:select* {1,2,3,4,5}", "motor:select* {1,2,3,4,5,6}"};
    const QString zeroTo2 = "{0,1,2}", zeroTo3 = "{0,1,2,3}", zeroTo4 = "{0,1,2,3,4}";
    const struct
    {
        const char *id;
        const char *header; // category icon colour combinable
        QStringList fields;
        QStringList keywords;
    } expected[] = {
        {"gcs", "neurology psychology_outlined ff805ad5 1", comaFields,
         {"glasgow koma", "koma", "bilinç", "consciousness", "kafa travması", "head trauma", "travma değerlendirme",
          "Glasgow-Koma-Skala", "Bewusstseinsstörung"}},
        {"gcs_ped", "neurology child_care_outlined ff805ad5 1", comaFields,
         {"çocuk koma", "pediatrik glasgow", "pediatric consciousness", "çocuk bilinç", "Kindliches GCS", "pediatrisch"}},
        {"nihss", "neurology help_outline ff805ad5 1",
         {"loc:select* " + zeroTo3, "loc_quest:select* " + zeroTo2, "loc_commands:select* " + zeroTo2,
          "gaze:select* " + zeroTo2, "visual:select* " + zeroTo3, "facial:select* " + zeroTo3,
          "motor_arm_l:select* " + zeroTo4, "motor_arm_r:select* " + zeroTo4, "motor_leg_l:select* " + zeroTo4,
          "motor_leg_r:select* " + zeroTo4, "ataxia:select* " + zeroTo2, "sensory:select* " + zeroTo2,
          "language:select* " + zeroTo3, "dysarthria:select* " + zeroTo2, "extinction:select* " + zeroTo2},
         {"inme şiddeti", "stroke", "nörolojik muayene", "stroke scale", "inme", "inme değerlendirme",
          "Schlaganfall-Schwere", "nöroloji"}},
        {"abcd2", "neurology show_chart ffe67e22 1",
         {"age60:checkbox 1", "bp_high:checkbox 1", "clinical_1:checkbox 2 [abcd2_clinical]",
          "clinical_2:checkbox 1 [abcd2_clinical]", "duration1:checkbox 1 [abcd2_duration]",
          "duration2:checkbox 2 [abcd2_duration]", "diabetes:checkbox 1"},
         {"TIA riski", "geçici iskemik atak", "transient ischemic attack", "mini inme", "geçici iskemik atak riski",
          "mini stroke", "TIA-Risiko"}},
    };

    QStringList ids;
    for (const Calculator &calculator : neurologyCalculators())
        ids << calculator.id;
    QCOMPARE(ids, kNeurologyIds);
    for (const auto &e : expected) {
        const Calculator *calculator = findDefinedCalculatorById(e.id);
        QVERIFY2(calculator, e.id);
        QCOMPARE(calculator->category + u' ' + calculator->icon + u' ' + QString::number(calculator->iconColor, 16) + u' '
                     + QString::number(int(calculator->combinable)),
                 QString::fromUtf8(e.header));
        QStringList signatures;
        for (const CalculatorField &field : calculator->fields)
            signatures << fieldSignature(field);
        QCOMPARE(signatures, e.fields);
        QCOMPARE(calculator->keywords, e.keywords);
    }
}

void TestNeurology::results_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<SevClass>("severity");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("interpretationStart"); // checked where the text carries a number or a choice

    const auto row = [](const char *name, const char *id, const ValuesMap &values, const char *lang, const char *value,
                        const char *unit, SevClass severity, const char *label, const char *interpretationStart = "") {
        QTest::newRow(name) << QString::fromUtf8(id) << values << QString::fromUtf8(lang) << QString::fromUtf8(value)
                            << QString::fromUtf8(unit) << severity << QString::fromUtf8(label)
                            << QString::fromUtf8(interpretationStart);
    };
    const ValuesMap untouched;
    const char *dash = "\u2014";
    const char *complete = "Complete Required Inputs";

    // GCS: E + V + M; <=8 severe, 9-12 moderate, >=13 mild; "<total>/15".
    row("gcs 15", "gcs", gcs(4, 5, 6), "en", "15/15", "", SevClass::low, "Mild",
        "Eye:4 | Verbal:5 | Motor:6. Measured impairment appears milder.");
    row("gcs 13", "gcs", gcs(3, 4, 6), "en", "13/15", "", SevClass::low, "Mild", "Eye:3 | Verbal:4 | Motor:6. Measured");
    row("gcs 12", "gcs", gcs(3, 4, 5), "en", "12/15", "", SevClass::mod, "Moderate",
        "Eye:3 | Verbal:4 | Motor:5. Moderate impairment of consciousness.");
    row("gcs 9", "gcs", gcs(3, 3, 3), "en", "9/15", "", SevClass::mod, "Moderate", "Eye:3 | Verbal:3 | Motor:3. Moderate");
    row("gcs 8", "gcs", gcs(2, 2, 4), "en", "8/15", "", SevClass::high, "Severe (Coma)",
        "Eye:2 | Verbal:2 | Motor:4. A low GCS increases concern for airway compromise");
    row("gcs 3", "gcs", gcs(1, 1, 1), "en", "3/15", "", SevClass::high, "Severe (Coma)");
    row("gcs reals and texts read as numbers", "gcs", gcs(4.0, "5", 6.0), "en", "15/15", "", SevClass::low, "Mild");
    row("gcs untouched", "gcs", untouched, "en", dash, "", SevClass::mod, complete,
        "Do not interpret GCS until eye, verbal, and motor responses are all completed.");
    row("gcs missing motor", "gcs", vals({{"eye", 4}, {"verbal", 5}}), "en", dash, "", SevClass::mod, complete);
    row("gcs eye null", "gcs", gcs(nullptr, 5, 6), "en", dash, "", SevClass::mod, complete);
    row("gcs eye 7 is not an eye response", "gcs", gcs(7, 5, 6), "en", dash, "", SevClass::mod, complete);
    row("gcs motor 0 is not a motor response", "gcs", gcs(4, 5, 0), "en", dash, "", SevClass::mod, complete);
    row("gcs incomplete, tr", "gcs", untouched, "tr", dash, "", SevClass::mod, "Gerekli Alanları Tamamlayın",
        "GKS, göz, sözel ve motor yanıt tamamlanmadan");
    row("gcs incomplete, de", "gcs", untouched, "de", dash, "", SevClass::mod, "Erforderliche Angaben vervollständigen",
        "Die GCS sollte erst interpretiert werden");
    row("gcs 12, tr", "gcs", gcs(3, 4, 5), "tr", "12/15", "", SevClass::mod, "Orta",
        "Göz:3 | Sözel:4 | Motor:5. Orta düzey bilinç bozukluğu.");
    row("gcs label stays English, de", "gcs", gcs(4, 5, 6), "de", "15/15", "", SevClass::low, "Mild",
        "Augen:4 | Verbal:5 | Motor:6. Die gemessene Beeinträchtigung");
    row("gcs severe stays English, de", "gcs", gcs(1, 2, 4), "de", "7/15", "", SevClass::high, "Severe (Coma)",
        "Augen:1 | Verbal:2 | Motor:4. Ein niedriger GCS");

    // Paediatric GCS: the same bands with its own labels and texts.
    row("gcs ped 8", "gcs_ped", gcs(2, 2, 4), "en", "8/15", "", SevClass::high, "Severe",
        "Eye:2 | Verbal:2 | Motor:4. A low pediatric GCS is a serious high-risk signal");
    row("gcs ped 9", "gcs_ped", gcs(2, 3, 4), "en", "9/15", "", SevClass::mod, "Moderate",
        "Eye:2 | Verbal:3 | Motor:4. Moderate pediatric impairment of consciousness.");
    row("gcs ped 12", "gcs_ped", gcs(3, 4, 5), "en", "12/15", "", SevClass::mod, "Moderate");
    row("gcs ped 13", "gcs_ped", gcs(3, 4, 6), "en", "13/15", "", SevClass::low, "Mild",
        "Eye:3 | Verbal:4 | Motor:6. A milder measured score does not exclude deterioration");
    row("gcs ped missing verbal", "gcs_ped", vals({{"eye", 4}, {"motor", 6}}), "en", dash, "", SevClass::mod, complete,
        "Do not interpret pediatric GCS until");
    row("gcs ped verbal 6 is not a response", "gcs_ped", gcs(4, 6, 6), "en", dash, "", SevClass::mod, complete);
    row("gcs ped severe, tr", "gcs_ped", gcs(1, 1, 1), "tr", "3/15", "", SevClass::high, "Ağır",
        "Göz:1 | Sözel:1 | Motor:1. Düşük pediatrik GKS");
    row("gcs ped moderate stays English, de", "gcs_ped", gcs(3, 4, 5), "de", "12/15", "", SevClass::mod, "Moderate",
        "Augen:3 | Verbal:4 | Motor:5. Mittelgradige pädiatrische");

    // NIHSS: fifteen items, missing items 0; 0, 1-4 low, 5-15 mod, 16-20 and >=21 high.
    row("nihss untouched scores 0", "nihss", untouched, "en", "0", "points", SevClass::low, "No Measurable Deficit",
        "An NIHSS of 0 does not prove that stroke is absent.");
    row("nihss 1", "nihss", vals({{"facial", 1}}), "en", "1", "points", SevClass::low, "Mild Measurable Deficit",
        "A low NIHSS does not mean treatment is unnecessary.");
    row("nihss 4", "nihss", vals({{"loc", 3}, {"gaze", 1}}), "en", "4", "points", SevClass::low,
        "Mild Measurable Deficit");
    row("nihss 5", "nihss", vals({{"motor_arm_l", 4}, {"facial", 1}}), "en", "5", "points", SevClass::mod,
        "Moderate Deficit", "A moderate NIHSS suggests clinically meaningful neurologic impairment.");
    row("nihss 15", "nihss", vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"loc", 3}}), "en", "15",
        "points", SevClass::mod, "Moderate Deficit");
    row("nihss 16", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"loc", 3}, {"gaze", 1}}), "en", "16",
        "points", SevClass::high, "Moderate-Severe Deficit", "More severe neurologic impairment.");
    row("nihss 20", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"loc", 3}, {"gaze", 1}}),
        "en", "20", "points", SevClass::high, "Moderate-Severe Deficit");
    row("nihss 21", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"loc", 3}, {"gaze", 2}}),
        "en", "21", "points", SevClass::high, "Severe Stroke", "Severe neurologic deficit.");
    row("nihss every item at its worst", "nihss",
        vals({{"loc", 3}, {"loc_quest", 2}, {"loc_commands", 2}, {"gaze", 2}, {"visual", 3}, {"facial", 3},
              {"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"ataxia", 2},
              {"sensory", 2}, {"language", 3}, {"dysarthria", 2}, {"extinction", 2}}),
        "en", "42", "points", SevClass::high, "Severe Stroke");
    row("nihss item past its scale counts 0", "nihss", vals({{"loc", 9}, {"gaze", 2}, {"language", -1}}), "en", "2",
        "points", SevClass::low, "Mild Measurable Deficit");
    row("nihss reals and texts read as numbers", "nihss", vals({{"loc", 2.0}, {"gaze", "2"}, {"facial", nullptr}}), "en",
        "4", "points", SevClass::low, "Mild Measurable Deficit");
    row("nihss severe stays English, de", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"motor_leg_r", 4}, {"loc", 3}, {"gaze", 2}}),
        "de", "21", "points", SevClass::high, "Severe Stroke", "Schweres neurologisches Defizit.");
    row("nihss moderate, de", "nihss", vals({{"motor_arm_l", 4}, {"facial", 1}}), "de", "5", "points", SevClass::mod,
        "Mäßiges Defizit", "Ein moderater NIHSS");
    row("nihss 16, tr", "nihss",
        vals({{"motor_arm_l", 4}, {"motor_arm_r", 4}, {"motor_leg_l", 4}, {"loc", 3}, {"gaze", 1}}), "tr", "16", "puan",
        SevClass::high, "Orta-Ağır Defisit", "Daha ağır nörolojik etkilenim.");

    // ABCD2: 1 + 1 + (2 or 1) + (2 or 1) + 1; <=3 only once all seven keys are there.
    row("abcd2 untouched", "abcd2", untouched, "en", "", "", SevClass::low, "Evaluate All Criteria",
        "An untouched ABCD2 form must not be treated as a low-risk TIA screen.");
    row("abcd2 untouched, tr", "abcd2", untouched, "tr", "", "", SevClass::low, "Tüm Kriterleri Değerlendirin");
    row("abcd2 age only from one key", "abcd2", only({"age60"}), "en", "1", "points", SevClass::mod,
        "Review All Criteria", "The score is provisionally low, but not all ABCD2 items were explicitly reviewed.");
    row("abcd2 3 from six keys", "abcd2", vals({{"age60", true}, {"bp_high", true}, {"clinical_1", false},
                                                 {"clinical_2", true}, {"duration1", false}, {"duration2", false}}),
        "en", "3", "points", SevClass::mod, "Review All Criteria");
    row("abcd2 review, de", "abcd2", only({"age60"}), "de", "1", "Punkte", SevClass::mod, "Alle Kriterien prüfen",
        "Der Score wirkt vorläufig niedrig");
    row("abcd2 review, tr", "abcd2", only({"diabetes"}), "tr", "1", "puan", SevClass::mod,
        "Tüm Kriterleri Gözden Geçirin", "Skor şu an geçici olarak düşük görünüyor");
    row("abcd2 0 reviewed", "abcd2", abcd2(), "en", "0", "points", SevClass::low, "Lower-Risk Features",
        "ABCD2 0 places this patient in a lower historical short-term risk group. This is not a low-risk discharge rule.");
    row("abcd2 1 reviewed", "abcd2", abcd2({"age60"}), "en", "1", "points", SevClass::low, "Lower-Risk Features");
    row("abcd2 3 reviewed", "abcd2", abcd2({"age60", "bp_high", "clinical_2"}), "en", "3", "points", SevClass::low,
        "Lower-Risk Features", "ABCD2 3 places this patient in");
    row("abcd2 4 from three keys", "abcd2", only({"age60", "bp_high", "clinical_1"}), "en", "4", "points",
        SevClass::high, "Higher-Risk Features",
        "ABCD2 4 identifies higher early-risk features. This range is often used");
    row("abcd2 5", "abcd2", abcd2({"age60", "bp_high", "clinical_1", "duration1"}), "en", "5", "points", SevClass::high,
        "Higher-Risk Features", "ABCD2 5 identifies higher early-risk features.");
    row("abcd2 6", "abcd2", abcd2({"age60", "bp_high", "clinical_1", "duration2"}), "en", "6", "points", SevClass::high,
        "Highest-Risk Features", "ABCD2 6 identifies the highest early-risk features. Very urgent");
    row("abcd2 7", "abcd2", abcd2({"age60", "bp_high", "clinical_1", "duration2", "diabetes"}), "en", "7", "points",
        SevClass::high, "Highest-Risk Features", "ABCD2 7 identifies the highest early-risk features.");
    row("abcd2 both members of each group count the higher", "abcd2",
        abcd2({"clinical_1", "clinical_2", "duration1", "duration2"}), "en", "4", "points", SevClass::high,
        "Higher-Risk Features");
    row("abcd2 lower, tr", "abcd2", abcd2({"bp_high", "duration1"}), "tr", "2", "puan", SevClass::low,
        "Daha Düşük Risk Özellikleri",
        "ABCD2 2 puan ile daha düşük tarihsel kısa dönem risk grubu gösteriyor. Bu, düşük riskli taburculuk");
    row("abcd2 lower, de", "abcd2", abcd2(), "de", "0", "Punkte", SevClass::low, "Merkmale mit niedrigerem Risiko",
        "ABCD2 0 ordnet diesen Patienten eine historisch niedrigere Kurzzeit-Risikogruppe zu. Dies ist keine");
    row("abcd2 higher, de", "abcd2", abcd2({"age60", "bp_high", "clinical_1"}), "de", "4", "Punkte", SevClass::high,
        "Merkmale mit höherem Risiko", "ABCD2 4 zeigt Merkmale mit höherem Frührezidivrisiko. Dieser Bereich");
    row("abcd2 highest, tr", "abcd2", abcd2({"age60", "clinical_1", "duration2", "diabetes"}), "tr", "6", "puan",
        SevClass::high, "En Yüksek Risk Özellikleri", "ABCD2 6 puan ile en yüksek erken risk özellikleri gösteriyor.");
}

void TestNeurology::results()
{
    QFETCH(QString, id);
    QFETCH(ValuesMap, values);
    QFETCH(QString, lang);
    QFETCH(QString, interpretationStart);

    const CalculatorResult result = computeById(id, values, lang);
    QTEST(result.value, "value");
    QTEST(result.unit, "unit");
    QTEST(result.severity, "severity");
    QTEST(result.label, "label");
    QVERIFY(!result.interpretation.isEmpty());
    QVERIFY2(result.interpretation.startsWith(interpretationStart), qPrintable(result.interpretation));
}

void TestNeurology::everyCalculatorSpeaksEveryLanguage()
{
    const QList<std::pair<QString, ValuesMap>> worked = {
        {"gcs", gcs(3, 4, 5)},
        {"gcs_ped", gcs(2, 2, 2)},
        {"nihss", vals({{"loc", 1}, {"language", 2}})},
        {"abcd2", abcd2({"age60", "clinical_2"})},
    };
    for (const auto &[id, values] : worked) {
        const Calculator *calculator = findDefinedCalculatorById(id);
        QVERIFY2(calculator, qPrintable(id));
        for (const QString lang : {"tr", "en", "de"}) {
            for (const ValuesMap &form : {values, ValuesMap()}) {
                const CalculatorResult result = calculator->compute(form, lang);
                const QString where = id + '/' + lang;
                QVERIFY2(!result.label.isEmpty(), qPrintable(where));
                QVERIFY2(!result.interpretation.isEmpty(), qPrintable(where));
                for (const QString &text : {result.value, result.unit, result.label, result.interpretation})
                    QVERIFY2(!text.contains("calcs."), qPrintable(where + ": " + text));
            }
            const QString base = "calcs." + id + '.';
            for (const char *part : {"title", "short", "desc", "ext_desc", "reference"}) {
                const QString key = base + QLatin1String(part);
                QVERIFY2(tSilent(key, lang), qPrintable(key + '/' + lang));
            }
            for (const CalculatorField &field : calculator->fields) {
                const QString key = base + "fields." + field.id;
                QVERIFY2(tSilent(key, lang), qPrintable(key + '/' + lang));
                for (qsizetype i = 0; i < field.optionCount(); ++i) {
                    const QString optionKey = base + "options." + field.id + '.' + field.optionAt(i).toString();
                    QVERIFY2(tSilent(optionKey, lang), qPrintable(optionKey + '/' + lang));
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestNeurology)
#include "tst_neurology.moc"
