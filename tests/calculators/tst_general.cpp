// General calculators (BMI, BSA, IBW, ABW, LBW, body fat, energy need, NRS-2002): definitions,
// bands with both sides of their cut-offs, missing and impossible inputs, languages, texts.
#include "data/all_calculators.h"
#include "data/calculators/general.h"
#include "data/l10n/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QStringList kGeneralIds = {"bmi", "bsa", "ibw", "abw", "lbw", "bfp", "harris_benedict", "nrs_2002"};

// "id:type*" with range and options, e.g. "weight:number* 1..500/0.1", "sex:select* {male,female}".
QString fieldSignature(const CalculatorField &field)
{
    QString text = field.id + u':' + fieldTypeName(field.type) + (field.required ? QStringLiteral("*") : QString());
    if (field.min || field.max || field.step) {
        text += u' ' + (field.min ? QString::number(*field.min) : QString()) + QStringLiteral("..")
            + (field.max ? QString::number(*field.max) : QString()) + u'/' + (field.step ? QString::number(*field.step) : QString());
    }
    if (field.options) {
        QStringList options;
        for (const Value &option : *field.options)
            options << option.toString();
        text += QStringLiteral(" {") + options.join(u',') + u'}';
    }
    if (field.points)
        text += QStringLiteral(" +") + QString::number(*field.points);
    return text;
}

ValuesMap body(double weight, double height) { return vals({{"weight", weight}, {"height", height}}); }
ValuesMap withSex(ValuesMap values, const char *sex) { return values.with("sex", sex); }
ValuesMap navy(const char *sex, double height, double neck, double waist)
{
    return vals({{"sex", sex}, {"height", height}, {"neck", neck}, {"waist", waist}});
}
ValuesMap energy(const char *sex, double age, double weight, double height, const char *activity, const char *formula)
{
    return vals({{"sex", sex}, {"age", age}, {"weight", weight}, {"height", height}, {"activity", activity},
                 {"formula", formula}});
}
ValuesMap nrs(int nutrition, int disease, const Value &age70 = Value())
{
    ValuesMap values = vals({{"nutrition_score", nutrition}, {"disease_score", disease}});
    values.insert(QStringLiteral("age_ge70"), age70);
    return values;
}

} // namespace

class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void definitions_data();
    void definitions();
    void results_data();
    void results();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestGeneral::definitions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("header"); // category icon colour combinable
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("keywords");

    const QString weight = "weight:number* 1..500/0.1";
    const QString sex = "sex:select* {male,female}";
    QTest::newRow("bmi") << "bmi" << "general monitor_weight_outlined ff3182ce 1"
                         << QStringList{weight, "height:number* 50..250/0.1"}
                         << QStringList{"vücut kitle indeksi", "obezite", "kilo", "obesity", "weight", "şişmanlık",
                                        "Körpermassenindex", "BMI", "Übergewicht", "Adipositas"};
    QTest::newRow("bsa") << "bsa" << "general square_foot ff319795 1"
                         << QStringList{weight, "height:number* 50..250/0.1", "formula:select* {dubois,mosteller}"}
                         << QStringList{"vücut yüzey alanı", "yüzey alanı", "body surface", "ilaç dozu", "drug dosing",
                                        "Körperoberfläche"};
    QTest::newRow("ibw") << "ibw" << "general height ff38a169 1" << QStringList{"height:number* 100..250/0.1", sex}
                         << QStringList{"ideal vücut ağırlığı", "ideal kilo", "devine", "ilaç dozu", "ideal vücut kitlesi",
                                        "Idealgewicht"};
    QTest::newRow("abw") << "abw" << "general fitness_center ffe67e22 1"
                         << QStringList{weight, "height:number* 100..250/0.1", sex}
                         << QStringList{"düzeltilmiş ağırlık", "obez", "adjusted weight", "ilaç dozu", "düzeltilmiş kilo",
                                        "Korrekturgewicht", "adipös"};
    QTest::newRow("lbw") << "lbw" << "general person_outline ff805ad5 1"
                         << QStringList{weight, "height:number* 100..250/0.1", sex}
                         << QStringList{"yağsız ağırlık", "lean weight", "janmahasatian", "yağsız vücut kitlesi", "Magermasse",
                                        "lean body weight"};
    QTest::newRow("bfp") << "bfp" << "general accessibility_new_outlined ff718096 1"
                         << QStringList{sex, "height:number* 100..250/0.1", "neck:number* 20..80/0.1",
                                        "waist:number* 40..200/0.1", "hip:number 40..200/0.1"}
                         << QStringList{"vücut yağ oranı", "yağ yüzdesi", "body fat", "navy", "Körperfettanteil", "Körperfett",
                                        "US Navy Methode"};
    QTest::newRow("harris_benedict")
        << "harris_benedict" << "general local_fire_department_outlined ffe67e22 1"
        << QStringList{sex, "age:number* 15..120/1", "weight:number* 20..300/0.1", "height:number* 100..250/0.1",
                       "activity:select* {sedentary,light,moderate,active,very_active}",
                       "formula:select* {harris_benedict,mifflin}"}
        << QStringList{"harris benedict", "kalori ihtiyacı", "bazal metabolizma", "BMR", "TDEE", "günlük kalori", "mifflin",
                       "enerji ihtiyacı", "caloric needs", "basal metabolic rate", "Grundumsatz", "Kalorienbedarf",
                       "täglicher Kalorienbedarf"};
    QTest::newRow("nrs_2002") << "nrs_2002" << "general restaurant_outlined ff38a169 1"
                              << QStringList{"nutrition_score:select* {0,1,2,3}", "disease_score:select* {0,1,2,3}",
                                             "age_ge70:checkbox +1"}
                              << QStringList{"NRS 2002", "beslenme risk taraması", "malnütrisyon", "malnutrition risk",
                                             "nutrition screening", "beslenme değerlendirmesi", "Ernährungsrisiko-Screening",
                                             "nutritional risk", "beslenme bozukluğu"};
}

void TestGeneral::definitions()
{
    QFETCH(QString, id);
    QFETCH(QString, header);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, keywords);

    const Calculator *calculator = findDefinedCalculatorById(id);
    QVERIFY(calculator);
    QCOMPARE(calculator->category + u' ' + calculator->icon + u' ' + QString::number(calculator->iconColor, 16) + u' '
                 + QString::number(int(calculator->combinable)),
             header);
    QStringList signatures;
    for (const CalculatorField &field : calculator->fields)
        signatures << fieldSignature(field);
    QCOMPARE(signatures, fields);
    QCOMPARE(calculator->keywords, keywords);
}

void TestGeneral::results_data()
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
    const char *dash = "\u2014";
    const char *complete = "Complete Required Inputs";

    // BMI = kg / m²: <18.5 underweight, <25 normal, 25 to <30 overweight, >=30 obese.
    row("bmi 70 kg 175 cm", "bmi", body(70, 175), "en", "22.9", "kg/m²", SevClass::low, "Normal",
        "Height: 175 cm | Weight: 70 kg. BMI is a population");
    row("bmi 18.4", "bmi", body(18.4, 100), "en", "18.4", "kg/m²", SevClass::info, "Underweight");
    row("bmi 18.5", "bmi", body(18.5, 100), "en", "18.5", "kg/m²", SevClass::low, "Normal");
    row("bmi 24.9", "bmi", body(24.9, 100), "en", "24.9", "kg/m²", SevClass::low, "Normal");
    row("bmi exactly 25", "bmi", body(25, 100), "en", "25.0", "kg/m²", SevClass::mod, "Overweight");
    row("bmi 29.9", "bmi", body(29.9, 100), "en", "29.9", "kg/m²", SevClass::mod, "Overweight");
    row("bmi exactly 30", "bmi", body(30, 100), "en", "30.0", "kg/m²", SevClass::high, "Obese");
    row("bmi underweight, tr", "bmi", body(50, 175), "tr", "16.3", "kg/m²", SevClass::info, "Zayıf",
        "Boy: 175 cm | Ağırlık: 50 kg.");
    row("bmi obese, de", "bmi", body(100, 175), "de", "32.7", "kg/m²", SevClass::high, "Adipös", "Größe: 175 cm | Gewicht: 100 kg.");
    row("bmi missing height", "bmi", vals({{"weight", 70.0}}), "en", dash, "", SevClass::mod, complete,
        "Enter weight and height before interpreting BMI.");
    row("bmi blank weight, de", "bmi", body(70, 175).with("weight", " "), "de", dash, "", SevClass::mod,
        "Pflichtangaben ergänzen");
    row("bmi height 0 is not a height", "bmi", body(70, 0), "en", dash, "", SevClass::mod, complete);
    row("bmi weight 0 is not a weight", "bmi", body(0, 175), "en", dash, "", SevClass::mod, complete);
    row("bmi quotient overflowing is not banded", "bmi", body(70, 1e-200), "en", dash, "", SevClass::mod, complete);

    // BSA: DuBois 0.007184 H^0.725 W^0.425 = 1.85; Mosteller sqrt(H W / 3600) = 1.84.
    row("bsa dubois", "bsa", body(70, 175).with("formula", "dubois"), "en", "1.85", "m²", SevClass::info,
        "Normal range: 1.5–2.0 m²", "DuBois formula used.");
    row("bsa mosteller", "bsa", body(70, 175).with("formula", "mosteller"), "en", "1.84", "m²", SevClass::info,
        "Normal range: 1.5–2.0 m²", "Mosteller formula used.");
    row("bsa mosteller, de", "bsa", body(70, 175).with("formula", "mosteller"), "de", "1.84", "m²", SevClass::info,
        "Normalbereich: 1,5–2,0 m²", "Mosteller-Formel verwendet.");
    row("bsa without formula", "bsa", body(70, 175), "en", dash, "", SevClass::mod, complete);
    row("bsa negative height", "bsa", body(70, -175).with("formula", "mosteller"), "en", dash, "", SevClass::mod, complete);

    // IBW (Devine): 50 / 45.5 + 2.3 per inch over 60 in, at least 30 kg.
    row("ibw man 152.4 cm", "ibw", vals({{"height", 152.4}, {"sex", "male"}}), "en", "50.0", "kg", SevClass::info,
        "Devine formula");
    row("ibw woman 160 cm", "ibw", vals({{"height", 160.0}, {"sex", "female"}}), "en", "52.4", "kg", SevClass::info,
        "Devine formula");
    row("ibw floor 30 kg, tr", "ibw", vals({{"height", 100.0}, {"sex", "male"}}), "tr", "30.0", "kg", SevClass::info,
        "Devine formülü");
    row("ibw missing sex", "ibw", vals({{"height", 160.0}}), "en", dash, "", SevClass::mod, complete);
    row("ibw height 0", "ibw", vals({{"height", 0.0}, {"sex", "male"}}), "en", dash, "", SevClass::mod, complete);

    // ABW = IBW + 0.4 (W - IBW); the text turns at W/IBW > 1.2.
    row("abw 100 kg over 120 %", "abw", withSex(body(100, 152.4), "male"), "en", "70.0", "kg", SevClass::info,
        "IBW: 50.0 kg", "Adjusted body weight using the conventional 40% correction factor.");
    row("abw ratio exactly 1.2", "abw", withSex(body(60, 152.4), "male"), "en", "54.0", "kg", SevClass::info,
        "IBW: 50.0 kg", "Actual weight is not >120% of IBW");
    row("abw ratio 1.22", "abw", withSex(body(61, 152.4), "male"), "en", "54.4", "kg", SevClass::info, "IBW: 50.0 kg",
        "Adjusted body weight using");
    row("abw label, tr", "abw", withSex(body(100, 152.4), "male"), "tr", "70.0", "kg", SevClass::info, "İVA: 50.0 kg");
    row("abw missing weight", "abw", vals({{"height", 152.4}, {"sex", "male"}}), "en", dash, "", SevClass::mod, complete);

    // LBW (Janmahasatian): men 9270 W / (6680 + 216 BMI), women 9270 W / (8780 + 244 BMI).
    row("lbw man 80 kg 180 cm", "lbw", withSex(body(80, 180), "male"), "en", "61.7", "kg", SevClass::info,
        "Janmahasatian formula");
    row("lbw woman 60 kg 165 cm, de", "lbw", withSex(body(60, 165), "female"), "de", "39.3", "kg", SevClass::info,
        "Janmahasatian-Formel");
    row("lbw missing sex", "lbw", body(80, 180), "en", dash, "", SevClass::mod, complete);
    row("lbw height 0 would give 0 kg", "lbw", withSex(body(80, 0), "male"), "en", dash, "", SevClass::mod, complete);

    // Body fat (US Navy), men height 178 neck 38; women height 165 neck 33 hip 95.
    row("bfp man essential fat", "bfp", navy("male", 178, 38, 70), "en", "2.8", "%", SevClass::info, "Essential fat");
    row("bfp man athlete", "bfp", navy("male", 178, 38, 75), "en", "7.9", "%", SevClass::low, "Athlete");
    row("bfp man fit range", "bfp", navy("male", 178, 38, 85), "en", "16.4", "%", SevClass::low, "Fit Range");
    row("bfp man average", "bfp", navy("male", 178, 38, 95), "en", "23.6", "%", SevClass::mod, "Average");
    row("bfp man higher", "bfp", navy("male", 178, 38, 100), "en", "26.7", "%", SevClass::high, "Higher BFP");
    row("bfp man athlete, de", "bfp", navy("male", 178, 38, 75), "de", "7.9", "%", SevClass::low, "Sportler");
    row("bfp woman essential fat", "bfp", navy("female", 165, 33, 45).with("hip", 80.0), "en", "0.6", "%", SevClass::info,
        "Essential fat");
    row("bfp woman athlete, de", "bfp", navy("female", 165, 33, 60).with("hip", 95.0), "de", "19.0", "%", SevClass::low,
        "Sportlerin");
    row("bfp woman fit range", "bfp", navy("female", 165, 33, 70).with("hip", 95.0), "en", "24.3", "%", SevClass::low,
        "Fit Range");
    row("bfp woman average", "bfp", navy("female", 165, 33, 75).with("hip", 100.0), "en", "29.4", "%", SevClass::mod,
        "Average");
    row("bfp woman higher, tr", "bfp", navy("female", 165, 33, 90).with("hip", 95.0), "tr", "34.3", "%", SevClass::high,
        "Daha Yüksek VYO");
    row("bfp man waist equal to neck", "bfp", navy("male", 178, 38, 38), "en", dash, "%", SevClass::mod,
        "Recheck Measurements", "For the male US Navy formula, waist circumference must exceed neck circumference.");
    row("bfp woman waist plus hip not above neck", "bfp", navy("female", 165, 60, 20).with("hip", 40.0), "en", dash, "%",
        SevClass::mod, "Recheck Measurements", "For the female US Navy formula");
    row("bfp woman without hip", "bfp", navy("female", 165, 33, 75), "en", dash, "%", SevClass::mod, complete,
        "For women, enter neck, waist, hip, height, and sex");
    row("bfp man without neck", "bfp", vals({{"sex", "male"}, {"height", 178.0}, {"waist", 85.0}}), "en", dash, "%",
        SevClass::mod, complete, "Enter neck, waist, height, and sex");
    row("bfp height 0", "bfp", navy("male", 0, 38, 85), "en", dash, "%", SevClass::mod, complete);

    // Energy: HB man 66.47 + 13.75*70 + 5.003*175 - 6.755*30 = 1701.845; x1.55 = 2637.86.
    row("harris-benedict man moderate", "harris_benedict", energy("male", 30, 70, 175, "moderate", "harris_benedict"), "en",
        "2638", "kcal/day", SevClass::info, "BMR: 1702 kcal/day", "Harris-Benedict formula with an activity multiplier.");
    // Mifflin woman 600 + 1031.25 - 200 - 161 = 1270.25; x1.2 = 1524.3.
    row("mifflin woman sedentary, tr", "harris_benedict", energy("female", 40, 60, 165, "sedentary", "mifflin"), "tr", "1524",
        "kcal/gün", SevClass::info, "BMR: 1270 kcal/gün", "Mifflin-St Jeor formülü");
    row("unknown activity counts 1.55, de", "harris_benedict", energy("female", 40, 60, 165, "couch", "mifflin"), "de", "1969",
        "kcal/Tag", SevClass::info, "BMR: 1270 kcal/Tag");
    row("energy missing activity", "harris_benedict",
        vals({{"sex", "male"}, {"age", 30.0}, {"weight", 70.0}, {"height", 175.0}, {"formula", "mifflin"}}), "en", dash, "",
        SevClass::mod, complete);
    row("energy weight 0", "harris_benedict", energy("male", 30, 0, 175, "moderate", "mifflin"), "en", dash, "", SevClass::mod,
        complete);

    // NRS-2002 = nutrition + disease (+1 at 70 or older); >=3 positive.
    row("nrs 1+1+age = 3", "nrs_2002", nrs(1, 1, true), "en", "3", "points", SevClass::mod, "Screen Positive - Nutrition Risk");
    row("nrs 1+1 = 2", "nrs_2002", nrs(1, 1, false), "en", "2", "points", SevClass::low, "Screen Negative - Recheck");
    row("nrs age given as number 1 does not count", "nrs_2002", nrs(1, 1, 1), "en", "2", "points", SevClass::low,
        "Screen Negative - Recheck");
    row("nrs age given as text true counts", "nrs_2002", nrs(1, 1, "true"), "en", "3", "points", SevClass::mod,
        "Screen Positive - Nutrition Risk");
    row("nrs 3+3+age = 7, tr", "nrs_2002", nrs(3, 3, true), "tr", "7", "puan", SevClass::mod, "Tarama Pozitif - Beslenme Riski");
    row("nrs 0+2, de", "nrs_2002", nrs(0, 2), "de", "2", "Punkte", SevClass::low, "Screening negativ - erneut prüfen");
    row("nrs missing disease score", "nrs_2002", vals({{"nutrition_score", 2}}), "en", dash, "", SevClass::mod, complete);
    row("nrs empty form, tr", "nrs_2002", ValuesMap(), "tr", dash, "", SevClass::mod, "Gerekli Verileri Tamamlayın");
}

void TestGeneral::results()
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

void TestGeneral::everyCalculatorSpeaksEveryLanguage()
{
    const QList<std::pair<QString, ValuesMap>> complete = {
        {"bmi", body(70, 175)},
        {"bsa", body(70, 175).with("formula", "dubois")},
        {"ibw", vals({{"height", 170.0}, {"sex", "female"}})},
        {"abw", withSex(body(90, 170), "female")},
        {"lbw", withSex(body(90, 170), "female")},
        {"bfp", navy("female", 165, 33, 75).with("hip", 100.0)},
        {"harris_benedict", energy("male", 30, 70, 175, "active", "harris_benedict")},
        {"nrs_2002", nrs(2, 1, true)},
    };
    QCOMPARE(generalCalculators().size(), size_t(kGeneralIds.size()));
    for (const auto &[id, values] : complete) {
        const Calculator *calculator = findDefinedCalculatorById(id);
        QVERIFY2(calculator, qPrintable(id));
        for (const QString lang : {"tr", "en", "de"}) {
            for (const ValuesMap &form : {values, ValuesMap()}) {
                const CalculatorResult result = calculator->compute(form, lang);
                const QString where = id + u'/' + lang;
                QVERIFY2(!result.label.isEmpty(), qPrintable(where));
                for (const QString &text : {result.value, result.unit, result.label, result.interpretation})
                    QVERIFY2(!text.contains("calcs."), qPrintable(where + ": " + text));
            }
            // The calculator's own texts and field labels; every option shows a label, not its value.
            const QString base = "calcs." + id + u'.';
            for (const char *part : {"title", "short", "desc", "ext_desc", "reference"}) {
                const QString key = base + QLatin1String(part);
                QVERIFY2(tSilent(key, lang), qPrintable(key + u'/' + lang));
            }
            for (const CalculatorField &field : calculator->fields) {
                const QString key = base + "fields." + field.id;
                QVERIFY2(tSilent(key, lang), qPrintable(key + u'/' + lang));
                for (qsizetype i = 0; i < field.optionCount(); ++i) {
                    const Value option = field.optionAt(i);
                    QVERIFY2(optLabel(id, field.id, option, lang) != option.toString(),
                             qPrintable(key + u'=' + option.toString() + u'/' + lang));
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestGeneral)
#include "tst_general.moc"
