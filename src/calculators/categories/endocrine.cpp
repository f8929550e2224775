/*
 * Turns entered glucose, insulin, HbA1c and body-size values into HOMA-IR, HbA1c/mean-glucose and
 * insulin-rate results worded in German, English or Turkish. Each compute function follows the
 * same path: return an incomplete result if an input is missing or unusable, apply the formula,
 * then print the number and join it into a translated text. HOMA-IR is the one result judged
 * against limits, and its number, label, severity and sentence have to be chosen from one and the
 * same value. The compute functions keep no state between calls. They are reached through the
 * definitions at the end, whose field keys are the keys looked up in the values map.
 */
#include "calculators/categories/endocrine.h"

#include "calculators/banded_number.h"
#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <cmath>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// ---------------------------------------------------------------- homa_ir

BandedText homaText(double homa)
{
    return printBanded(homa, 2, {{1}, {2}});
}

// Returns the whole interpretation as name, printed value and one of three sentences. Each
// sentence starts with the full stop that ends the "HOMA-IR 1.11" part, so a reworded text must
// keep its leading ". ".
QString _homaInterp(QStringView lang, double homa)
{
    QString sentence;
    // The lower band excludes its limit: exactly 1 already gets the middle sentence, and exactly 2
    // the upper one.
    if (homa < 1) {
        sentence = _s(lang,
                      ". Dies ist eine niedrigere Nüchtern-Surrogatschätzung, schließt eine Insulinresistenz allein aber "
                      "nicht aus. Publizierte Grenzwerte variieren je nach Population, Alter und Insulinassay.",
                      ". This is a lower fasting surrogate estimate, but it does not exclude insulin resistance by "
                      "itself. Published cutoffs vary by population, age, and insulin assay.",
                      ". Daha düşük bir açlık-surrogat ölçümdür; ancak tek başına insülin direncini dışlamaz. "
                      "Yayınlanmış eşikler popülasyona, yaşa ve insülin ölçüm yöntemine göre değişir.");
    } else if (homa >= 2 || std::isnan(homa)) {
        // NaN is asked for by name because every comparison with it is false; without that test it
        // would drop through to the middle sentence and read as an unremarkable result.
        sentence = _s(lang,
                      ". Dies liegt über vielen häufig zitierten Forschungsgrenzwerten, aber HOMA-IR allein "
                      "diagnostiziert keine Insulinresistenz. Assayspezifische Referenzintervalle können erforderlich "
                      "sein, und Therapieentscheidungen sollten nicht nur auf dieser Zahl beruhen.",
                      ". This is above many commonly cited research cutoffs, but HOMA-IR alone does not diagnose "
                      "insulin resistance. Assay-specific reference intervals may be required, and treatment "
                      "decisions should not be based on this number alone.",
                      ". Bu değer birçok çalışmada kullanılan eşiklerin üzerindedir; yine de HOMA-IR tek başına "
                      "insülin direnci tanısı koydurmaz. Assay-spesifik referans aralıkları gerekebilir ve tedavi "
                      "kararı yalnız bu sayıya dayanmamalıdır.");
    } else {
        // Reached for values from 1 up to but not including 2, for example 1.11 from glucose 90
        // and insulin 5.
        sentence = _s(lang,
                      ". Dies kann in manchen Kohorten in einem häufig gesehenen Bereich liegen, es gibt jedoch keinen "
                      "universellen normalen/pathologischen Grenzwert. Zusammen mit klinischem Kontext, Körperbau und "
                      "Labormethode interpretieren.",
                      ". This may fall within a commonly encountered range in some cohorts, but there is no universal "
                      "normal/abnormal cutoff. Interpret it alongside clinical context, body habitus, and the "
                      "laboratory method.",
                      ". Bu değer bazı kohortlarda sık görülen aralıkta olabilir; ancak evrensel normal/abnormal eşiği "
                      "yoktur. Sonucu klinik bağlam, beden kompozisyonu ve laboratuvar yöntemiyle birlikte "
                      "yorumlayın.");
    }
    // Prints through homaText, as the result's value does, so the number in the sentence cannot
    // differ from the one shown above it.
    return QStringLiteral("HOMA-IR ") + homaText(homa).text + sentence;
}

// Example: glucose 90 and insulin 9 give 90 / 18 = 5, times 9 = 45, over 22.5 = 2. That lies on
// the upper line and therefore counts as "Higher HOMA-IR" with severity mod.
CalculatorResult computeHomaIr(const ValuesMap &values, const QString &lang)
{
    // Both inputs are required because the index is their product. Only presence is tested here;
    // the accepted ranges are stated with the fields in the definition below.
    if (!_hasValue(values, "glucose") || !_hasValue(values, "insulin")) {
        return incompleteResult(
            lang, _s(lang,
                     "Vor der Interpretation des HOMA-IR müssen Nüchternglukose und Nüchterninsulin vollständig "
                     "vorliegen. Dieser Surrogatindex diagnostiziert eine Insulinresistenz nicht allein, und "
                     "publizierte Grenzwerte variieren zwischen Populationen und Assays.",
                     "Complete both fasting glucose and fasting insulin before interpreting HOMA-IR. This surrogate "
                     "index does not diagnose insulin resistance on its own, and published cutoffs vary across "
                     "populations and assays.",
                     "Açlık glukozu ve açlık insülini tamamlanmadan HOMA-IR yorumlanmamalıdır. Bu surrogat indeks tek "
                     "başına insülin direncini tanımlamaz ve yayımlanmış eşikler popülasyon ile assay yöntemine göre "
                     "değişir."));
    }
    // Glucose in mmol/L (mg/dL / 18) times insulin in µU/mL over 22.5.
    const double homa = bandValue(_n(values.value("glucose")) / 18.0 * _n(values.value("insulin")) / 22.5);

    // Label and severity are left unset and assigned together in each branch. The branches repeat
    // the conditions of _homaInterp, including the NaN case; if the two drift apart, the label
    // contradicts the sentence under it.
    QString label;
    SevClass severity;
    if (homa < 1) {
        severity = SevClass::low;
        label = _s(lang, "Niedrigerer HOMA-IR", "Lower HOMA-IR", "Daha Düşük HOMA-IR");
    } else if (homa >= 2 || std::isnan(homa)) {
        severity = SevClass::mod;
        label = _s(lang, "Höherer HOMA-IR", "Higher HOMA-IR", "Daha Yüksek HOMA-IR");
    } else {
        severity = SevClass::info;
        label = _s(lang, "Mittlerer HOMA-IR", "Intermediate HOMA-IR", "Orta Aralık HOMA-IR");
    }
    // The initializer names no value, because the number comes in through the BandedText given as
    // first argument. The unit stays empty since the index is shown without one.
    return withBandedValue(homaText(homa), {.unit = {},
                                            .label = label,
                                            .severity = severity,
                                            .interpretation = _homaInterp(lang, homa)});
}

// ---------------------------------------------------------------- hba1c

// The value field's limits by direction: a mean glucose in mg/dL, or an HbA1c in % within what
// assays report. A value outside them counts as not entered, here as in the form.
constexpr double kMinGlucoseMgDl = 1;
constexpr double kMaxGlucoseMgDl = 1000;
// At this lower limit the relation used below still gives a positive glucose: 28.7 x 3 - 46.7 =
// 39.4 mg/dL. It would turn negative below about 1.63 %, so lowering the limit that far would let
// negative results through.
constexpr double kMinHba1cPercent = 3;
constexpr double kMaxHba1cPercent = 20;
// One constant serves as select option, as key of the option-dependent limits and as the direction
// test in computeHba1c. Spelling it out separately in any of them could leave a chosen direction
// with the wrong limits or formula.
const QString kHba1cToGlucose = QStringLiteral("hba1c_to_glucose");

// Describes the value field once for both the catalogue entry and the range check, so that the
// form and the calculation work from the same limits.
CalculatorField hba1cValueField()
{
    CalculatorField field = numberField("value", true, kMinGlucoseMgDl, kMaxGlucoseMgDl, 0.1);
    // The glucose limits above are the default. When the field "mode" holds the HbA1c-to-glucose
    // option, these percent limits take their place.
    field.limitsByOption = {{QStringLiteral("mode"), kHba1cToGlucose, kMinHba1cPercent, kMaxHba1cPercent}};
    return field;
}

// Whether the value lies within the limits of the direction chosen, read from the field as the
// form reads them (withLimitsFor).
bool _hba1cValueWithinLimits(const ValuesMap &values)
{
    // The limits depend on the direction: 150 is accepted as a mean glucose (1 to 1000) but
    // refused as an HbA1c (3 to 20).
    const CalculatorField field = withLimitsFor(hba1cValueField(), values);
    const double x = _n(values.value("value"));
    // Both limits are inclusive, and NaN fails the comparisons and so counts as outside. The
    // limits are dereferenced without a test, so hba1cValueField must supply a lower and an upper
    // one for either direction.
    return x >= *field.min && x <= *field.max;
}

// Converts in either direction with one linear relation. An HbA1c of 7 % gives 200.9 - 46.7 =
// 154.2, shown as 154 mg/dL; a mean glucose of 154 gives 200.7 / 28.7 = 6.99, shown as 7.0 %.
// Glucose is rounded to a whole number and HbA1c to one decimal, so converting there and back need
// not return the exact input.
CalculatorResult computeHba1c(const ValuesMap &values, const QString &lang)
{
    // Read before the presence check, but used only after it, so a missing mode never selects a
    // formula. Every other mode string that is present takes the glucose-to-HbA1c path.
    const bool toGlucose = values.value("mode").toString() == kHba1cToGlucose;
    // The range check stands last because it needs both entries: the mode selects the limits and
    // the value is compared with them. Short-circuiting keeps it from running while either is
    // missing.
    if (!_hasValue(values, "mode") || !_hasValue(values, "value")
        || !_hba1cValueWithinLimits(values)) {
        return incompleteResult(
            lang, _s(lang,
                     "Vor der Interpretation von HbA1c/eAG müssen Richtung und Wert vollständig eingegeben werden. "
                     "Diese Umrechnung ersetzt keinen einzelnen Glukosewert und kann bei Anämie, Hämoglobinopathien, "
                     "chronischer Nierenerkrankung, Transfusion oder Schwangerschaft irreführend sein.",
                     "Complete the mode and value before interpreting HbA1c/eAG. This conversion is not a substitute "
                     "for a single glucose reading, and it can be misleading when anemia, hemoglobinopathies, chronic "
                     "kidney disease, transfusion, or pregnancy affect HbA1c.",
                     "HbA1c/eAG yorumlamadan önce yön ve değeri tamamlayın. Bu dönüşüm, tek bir glukoz ölçümünün "
                     "HbA1c karşılığı değildir; anemi, hemoglobinopati, kronik böbrek hastalığı, transfüzyon ve gebelik "
                     "gibi durumlarda yanıltıcı olabilir."));
    }
    const double x = _n(values.value("value"));

    if (toGlucose) {
        // ADAG relation: eAG (mg/dL) = 28.7 x HbA1c (%) - 46.7; from 3 % on it is above 0.
        const qint64 eagMgDl = roundToInt(28.7 * x - 46.7);
        // Formatted once and used both as the result's value and inside the sentence, so the two
        // agree.
        const QString eag = formatInt(eagMgDl);
        const QString hba1c = formatEntered(x, 0, lang);
        // The sentence is joined from fragments because the languages place the number
        // differently: Turkish opens with "HbA1c ", the value and then "% için". The percent sign
        // belongs to the fragment after the number and must not be added to the number itself.
        return {.value = eag,
                .unit = QStringLiteral("mg/dL"),
                .label = _s(lang, "ADAG-eAG-Schätzung", "ADAG eAG Estimate", "ADAG eAG Tahmini"),
                .severity = SevClass::info,
                .interpretation = _s(lang, "Geschätzte mittlere Glukose für HbA1c ",
                                     "Estimated average glucose for HbA1c ", "HbA1c ")
                    + hba1c + _s(lang, "%: ", "%: ", "% için tahmini ortalama glukoz: ") + eag
                    + _s(lang,
                         " mg/dL. Diese ADAG-Beziehung spiegelt die ungefähre mittlere Glykämie der letzten 3 Monate "
                         "wider; bei Anämie, Hämoglobinopathien, chronischer Nierenerkrankung, Transfusion, "
                         "Schwangerschaft oder verändertem Erythrozytenumsatz kann sie unzuverlässig sein.",
                         " mg/dL. This ADAG relationship reflects approximate mean glycemia over the prior 3 months; it "
                         "may be unreliable with anemia, hemoglobinopathies, chronic kidney disease, transfusion, "
                         "pregnancy, or altered red-cell turnover.",
                         " mg/dL. Bu ADAG ilişkisi, yaklaşık son 3 aylık ortalama glisemiyi yansıtır; anemi, "
                         "hemoglobinopati, kronik böbrek hastalığı, transfüzyon, gebelik veya hızlı eritrosit "
                         "dönüşümünde güvenilmez olabilir.")};
    }

    // The same relation solved for HbA1c from a mean glucose.
    const QString hba1c = formatFixed((46.7 + x) / 28.7, 1);
    const QString glucose = formatEntered(x, 0, lang);
    // Here too the percent sign after the estimate comes from the start of the closing text, while
    // the separate unit field serves the value alone.
    return {.value = hba1c,
            .unit = QStringLiteral("%"),
            .label = _s(lang, "Geschätztes HbA1c aus mittlerer Glukose", "Estimated HbA1c from Mean Glucose",
                        "Ortalama Glukozdan Tahmini HbA1c"),
            .severity = SevClass::info,
            .interpretation = _s(lang, "Bei einer mittleren Glukose von ", "If mean glucose is ", "Ortalama glukoz ")
                + glucose
                + _s(lang, " mg/dL beträgt das geschätzte HbA1c ", " mg/dL, the estimated HbA1c is ",
                     " mg/dL ise tahmini HbA1c ")
                + hba1c
                + _s(lang,
                     "%. Nicht als HbA1c-Äquivalent eines einzelnen kapillären oder Serum-Glukosewerts verwenden; es "
                     "ist nur eine grobe Annäherung aus mittlerer Glukose aus Mehrfachmessungen, SMBG oder CGM.",
                     "%. Do not use this as the HbA1c equivalent of a single capillary or serum glucose value; it "
                     "only approximates HbA1c from mean glucose derived from multiple readings, SMBG, or CGM.",
                     "% olur. Bunu tek bir kapiller/serum glukoz ölçümünün HbA1c karşılığı gibi kullanmayın; yalnız "
                     "çoklu ölçüm, SMBG veya CGM ile elde edilen ortalama glukoz için kabaca geçerlidir.")};
}

// ---------------------------------------------------------------- insulin_bsa

CalculatorResult computeInsulinBsa(const ValuesMap &values, const QString &lang)
{
    // Prepared before the checks because two exits return it: one for missing entries and one for
    // a body size that is not positive.
    const QString incompleteText = _s(
        lang,
        "Gewicht, Größe und Glukose müssen vollständig eingegeben werden, bevor eine KOF-basierte Insulinschätzung "
        "angezeigt wird. Dieses Werkzeug ist kein universell leitlinienvalidiertes Insulin-Startschema.",
        "Weight, height, and glucose must be completed before any BSA-based insulin estimate is shown. This tool is "
        "not a universally guideline-validated starting insulin regimen.",
        "Kilo, boy ve glukoz alanları tamamlanmadan BSA-temelli insülin tahmini verilmemelidir. Bu araç, evrensel "
        "kılavuzla doğrulanmış bir başlangıç insülin rejimi değildir.");
    if (!_hasValue(values, "weight") || !_hasValue(values, "height") || !_hasValue(values, "glucose"))
        return incompleteResult(lang, incompleteText);

    // The positivity test below is written as !(weight > 0) so that it also catches NaN, which a
    // test for weight <= 0 would let through to the square root.
    const double weight = _n(values.value("weight"));
    const double height = _n(values.value("height"));
    // Glucose is not tested for its sign as weight and height are; any value of 150 or less simply
    // leaves the correction at 0.
    const double glucose = _n(values.value("glucose"));
    // A body size of zero or below is no measurement: it would give no surface area (or "NaN"),
    // and the rate would be the correction alone. Ask for it again like a missing value.
    if (!(weight > 0) || !(height > 0))
        return incompleteResult(lang, incompleteText);

    // Expects centimetres and kilograms. For 170 cm and 70 kg this is the root of 11900 / 3600,
    // about 1.82, which makes the basal part 1.5 x 1.82 = 2.7 per hour.
    const double bsa = std::sqrt(height * weight / 3600.0); // Mosteller, m²
    const double basal = 1.5 * bsa;
    // Adds one unit per hour for each 50 mg/dL above 150, in proportion and without steps: 250
    // gives 2.0 and 167 gives 0.34. It starts from 0 at the limit, so the total does not jump
    // there.
    const double correction = glucose > 150 ? (glucose - 150.0) / 50.0 : 0.0;
    // Summed from the unrounded parts. With a basal rate of 2.727 and a correction of 0.34 the
    // text reads 2.7 + 0.3 = 3.1, since the exact sum is 3.067; adding the printed parts instead
    // would give 3.0.
    const double total = basal + correction;

    const QString unit = _s(lang, "E/Std", "U/hr", "Ü/saat");
    // Shows the surface area and both parts of the sum, so that the reader can see how much of the
    // rate comes from body size and how much from glucose.
    const QString interpretation = _s(lang, "KOF: ", "BSA: ", "VYA: ") + formatFixed(bsa, 2)
        + _s(lang, " m². Formelausgabe: basal ", " m². Formula output: basal ", " m². Formül çıktısı: bazal ")
        + formatFixed(basal, 1) + QLatin1Char(' ') + unit + _s(lang, " + Korrektur ", " + correction ", " + düzeltme ")
        + formatFixed(correction, 1) + QLatin1Char(' ') + unit + QStringLiteral(" = ") + formatFixed(total, 1)
        + QLatin1Char(' ') + unit
        + _s(lang,
             ". Dies ist eine grobe protokollabgeleitete Schätzung und kein universelles ADA-/Endocrine-Society-"
             "Startschema. Nicht allein bei DKA/HHS, ITS-Patienten, Typ-1-Diabetes, Schwangerschaft, Pädiatrie, "
             "Insulinpumpen oder rasch wechselndem Insulinbedarf verwenden.",
             ". This is a rough protocol-derived estimate, not a universal ADA/Endocrine Society starting insulin "
             "regimen. Do not use it alone for DKA/HHS, ICU care, type 1 diabetes, pregnancy, pediatrics, insulin "
             "pumps, or rapidly changing insulin requirements.",
             ". Bu, protokol-türevli kaba bir tahmindir; evrensel ADA/Endocrine Society başlangıç insülin rejimi "
             "değildir. DKA/HHS, YBÜ, tip 1 diyabet, gebelik, pediatri, pompa kullanımı veya hızla değişen insülin "
             "gereksinimlerinde tek başına kullanılmamalıdır.");
    // The severity is fixed: no limits are applied to the rate, so a small and a large total are
    // marked alike.
    return {.value = formatFixed(total, 1),
            .unit = unit,
            .label = _s(lang, "Protokollabgeleitete Schätzung", "Protocol-Derived Estimate", "Protokol-Türevli Tahmin"),
            .severity = SevClass::mod,
            .interpretation = interpretation};
}

// ---------------------------------------------------------------- definitions

constexpr quint32 kEndocrineColor = 0xFFD69E2E;

// The string keys of the fields must equal those read in the matching compute function. Renaming a
// required field on one side only would leave its calculator asking for input that has already
// been given.
std::vector<Calculator> buildEndocrineCalculators()
{
    return {
        Calculator{.id = QStringLiteral("homa_ir"),
                   .category = QStringLiteral("endocrine"),
                   .icon = QStringLiteral("edit_note"),
                   .iconColor = kEndocrineColor,
                   .combinable = true,
                   .fields = {numberField("glucose", true, 50, 600, 1), numberField("insulin", true, 0.1, 500, 0.1)},
                   .compute = computeHomaIr,
                   .keywords = {"insülin direnci", "insulin resistance", "diyabet", "diabetes", "HOMA",
                                "diyabet tarama", "Insulinresistenz"}},
        Calculator{.id = QStringLiteral("hba1c"),
                   .category = QStringLiteral("endocrine"),
                   .icon = QStringLiteral("crop_square_outlined"),
                   .iconColor = kEndocrineColor,
                   .combinable = true,
                   .fields = {selectField("mode", true, {kHba1cToGlucose, "glucose_to_hba1c"}), hba1cValueField()},
                   .compute = computeHba1c,
                   .keywords = {"şekerli hemoglobin", "diyabet kontrolü", "kan şekeri dönüşüm", "glycemic", "HbA1c",
                                "şeker dönüşüm", "Glykohämoglobin", "HbA1c Umrechnung"}},
        Calculator{.id = QStringLiteral("insulin_bsa"),
                   .category = QStringLiteral("endocrine"),
                   .icon = QStringLiteral("favorite_border"),
                   .iconColor = kEndocrineColor,
                   .combinable = true,
                   .fields = {numberField("weight", true, 1, 500, 0.1), numberField("height", true, 50, 250, 0.1),
                              numberField("glucose", true, 50, 1000, 1)},
                   .compute = computeInsulinBsa,
                   .keywords = {"insülin dozu", "insulin dosing", "diyabet", "BSA insülin", "insülin doz hesaplama",
                                "Insulindosierung"}},
    };
}

} // namespace

const std::vector<Calculator> &endocrineCalculators()
{
    // A function-local static is initialised by the first call, and concurrent first calls wait
    // for it. The returned reference therefore stays valid for callers that keep it while the
    // program runs.
    static const std::vector<Calculator> kCalculators = buildEndocrineCalculators();
    return kCalculators;
}

} // namespace clinova
