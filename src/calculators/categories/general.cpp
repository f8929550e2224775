/*
 * Computes body-size, energy and nutrition-screening results from entered values and offers them
 * as a fixed table of calculators. Control enters through that table: each entry pairs its input
 * fields with one compute function, which takes the value map and a language code and returns a
 * finished result. The functions share an order of work: refuse missing input and unusable body
 * sizes, read the numbers, apply the formula, then attach label, severity and advice. They keep no
 * state between calls beyond constant tables. The field names in the table are the keys the
 * functions read, so both sides must change together.
 */
#include "calculators/categories/general.h"

#include "calculators/value_readers.h"
#include "calculators/banded_number.h"
#include "base/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// Weight and height divide, scale or sit under a logarithm in every formula of this module: a value
// of 0 or below (`anyNonPositive`) is no body measurement and counts as not entered, so that no
// quotient by zero and no negative body size ever reaches a band.

// ---- shared pieces -------------------------------------------------------------------------

// A select value as the compute functions compare it: the text form of the stored value.
QString choice(const ValuesMap &values, const char *key)
{
    return values[key].toString();
}

// Picks the male or female coefficients for ibw, abw, lbw and harris_benedict. Those callers test
// for a missing sex first, because here everything other than "male" simply means the female
// branch.
bool isMale(const ValuesMap &values)
{
    // The match is exact and case-sensitive, so the option text in the field table has to stay
    // "male".
    return choice(values, "sex") == QLatin1String("male");
}

// Devine, with the 30 kg floor shared by ibw and abw.
double devineIbwKg(bool male, double heightCm)
{
    // Height is converted to inches, and each inch above 60 adds 2.3 kg to the base. A man of 180
    // cm is 70.87 inches: 50 + 2.3 * 10.87 gives about 75.0 kg, a woman of the same height about
    // 70.5 kg.
    const double ibw = (male ? 50.0 : 45.5) + 2.3 * (heightCm / 2.54 - 60.0);
    // Below 60 inches the term turns negative: a woman of 100 cm would come out at about -1.9 kg.
    // The floor returns 30 instead, which also keeps the divisor in computeAbw positive.
    return std::max(ibw, 30.0);
}

// ---- bmi -----------------------------------------------------------------------------------

CalculatorResult computeBmi(const ValuesMap &values, const QString &lang)
{
    // Two exits share this result: missing or non-positive input before the calculation, and a
    // non-finite number after it.
    const auto incomplete = [&] {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des BMI müssen Gewicht und Größe eingegeben werden. Der BMI ist ein Screeningmaß und kein direktes Maß für Adipositas; er sollte nicht allein zur Beurteilung der Fettverteilung, des Schweregrads einer Mangelernährung oder der Disposition verwendet werden.",
            "Enter weight and height before interpreting BMI. BMI is a screening size metric rather than a direct adiposity measure; it should not be used alone to judge body-fat distribution, malnutrition severity, or disposition.",
            "VKİ yorumlamadan önce kilo ve boy girilmelidir. VKİ, adipositeyi doğrudan ölçmeyen bir tarama ölçüsüdür; tek başına yağ dağılımı, malnütrisyon şiddeti veya yatış kararı için kullanılmamalıdır."));
    };
    // Both checks must come before the division below. A height of 0 would otherwise make the
    // divisor zero, and a negative height would vanish in the square and look like a valid one.
    if (anyMissing(values, {"weight", "height"}) || anyNonPositive(values, {"weight", "height"}))
        return incomplete();

    const double weight = _n(values["weight"]);
    const double height = _n(values["height"]);
    // Height is entered in centimetres but the formula needs metres. For 70 kg and 175 cm: 1.75
    // squared is 3.0625, and 70 / 3.0625 gives 22.9, the normal band.
    const double heightM = height / 100.0;
    // The result of bandValue is kept in one variable that serves both the band tests and the
    // printed number, so the two start from the same value.
    const double bmi = bandValue(weight / (heightM * heightM));
    // A tiny positive height passes the first check, yet its square can underflow to zero and make
    // the quotient infinite. Without this test infinity would be labelled obese, and a NaN, which
    // fails every comparison, would fall through to overweight.
    if (!std::isfinite(bmi))
        return incomplete();

    QString label;
    SevClass severity;
    // Lower bounds are inclusive: exactly 18.5 is normal, exactly 25 overweight and exactly 30
    // obese. The overweight case stands last as the remainder, so it covers 25 up to but not
    // including 30.
    if (bmi < 18.5) {
        label = _s(lang, "Untergewicht", "Underweight", "Zayıf");
        severity = SevClass::info;
    } else if (bmi < 25) {
        label = QStringLiteral("Normal");
        severity = SevClass::low;
    } else if (bmi >= 30) {
        label = _s(lang, "Adipös", "Obese", "Obez");
        severity = SevClass::high;
    } else {
        label = _s(lang, "Übergewicht", "Overweight", "Fazla Kilolu");
        severity = SevClass::mod;
    }

    // The text repeats height and weight in the units they were entered in, not the metres used by
    // the formula.
    const QString h = formatEntered(height, 0, lang);
    const QString w = formatEntered(weight, 0, lang);
    const QString interpretation = _s(lang,
        "Größe: " + h + " cm | Gewicht: " + w + " kg. Der BMI ist ein populationsbezogenes Screeningmaß; Muskelmasse, Schwangerschaft, Amputation oder größere Ödeme können ihn irreführend machen.",
        "Height: " + h + " cm | Weight: " + w + " kg. BMI is a population screening metric; muscular build, pregnancy, amputation, or major edema can make it misleading.",
        "Boy: " + h + " cm | Ağırlık: " + w + " kg. VKİ nüfus düzeyinde tarama ölçüsüdür; kaslı vücut yapısı, gebelik, amputasyon veya belirgin ödemde yanıltıcı olabilir.");
    // The cut-offs listed here are the same three as in the branches above. Change them in both
    // places, or the printed number and its label will work from different limits.
    return withBandedValue(printBanded(bmi, 1, {{18.5}, {25}, {30}}), {.unit = QStringLiteral("kg/m²"),
                                                                          .label = label,
                                                                          .severity = severity,
                                                                          .interpretation = interpretation});
}

// ---- bsa -----------------------------------------------------------------------------------

CalculatorResult computeBsa(const ValuesMap &values, const QString &lang)
{
    // Used for absent or non-positive input and again when the formula yields no finite number.
    const auto incomplete = [&] {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation der KOF müssen Gewicht, Größe und Formel eingegeben werden. Aus fehlenden Daten dürfen keine Dosis- oder Herzindex-Entscheidungen abgeleitet werden.",
            "Enter weight, height, and formula before interpreting BSA. Do not derive dosing or cardiac-index decisions from missing data.",
            "BSA yorumlamadan önce kilo, boy ve formül seçilmelidir. Eksik veriden doz ya da kardiyak indeks kararı çıkarılmamalıdır."));
    };
    // The formula choice has to be present as well, because the comparison below would otherwise
    // settle on DuBois without the user having chosen it. It is not in the non-positive check
    // since it is text.
    if (anyMissing(values, {"weight", "height", "formula"}) || anyNonPositive(values, {"weight", "height"}))
        return incomplete();

    const double weight = _n(values["weight"]);
    const double height = _n(values["height"]);
    // This one flag selects both the equation and the name shown in the text, so the two cannot
    // disagree. Every choice other than "mosteller" means DuBois.
    const bool mosteller = choice(values, "formula") == QLatin1String("mosteller");
    // Both equations take centimetres and kilograms directly, without a conversion to metres. For
    // 180 cm and 80 kg Mosteller gives sqrt(14400 / 3600) = 2.00 m², and DuBois also rounds to
    // 2.00.
    const double bsa = mosteller ? std::sqrt(height * weight / 3600.0)
                                 : 0.007184 * std::pow(height, 0.725) * std::pow(weight, 0.425);
    // Extremely large inputs can overflow the product height * weight to infinity, which must not
    // be printed as a body surface.
    if (!std::isfinite(bsa))
        return incomplete();

    const QString formulaName = mosteller ? QStringLiteral("Mosteller") : QStringLiteral("DuBois");
    // The range in the label is fixed text and is not compared with the result. Severity therefore
    // stays info for every value, and the number needs no banded printing.
    return {.value = formatFixed(bsa, 2),
            .unit = QStringLiteral("m²"),
            .label = _s(lang, "Normalbereich: 1.5–2.0 m²", "Normal range: 1.5–2.0 m²", "Normal aralık: 1.5–2.0 m²"),
            .severity = SevClass::info,
            .interpretation = formulaName + _s(lang,
                "-Formel verwendet. Die KOF kann einige Arzneidosierungen und Herzindex-Berechnungen unterstützen, ersetzt jedoch keine regimen-spezifischen Chemotherapie- oder anderen Hochrisiko-Dosisreferenzen.",
                " formula used. BSA can support some drug dosing and cardiac-index calculations, but should not replace regimen-specific chemotherapy or other high-risk dosing references.",
                " formülü kullanıldı. BSA bazı ilaçlarda ve kardiyak indeks hesaplarında yardımcıdır; tek başına kemoterapi ya da yüksek riskli ilaç doz emri yerine kullanılmamalıdır.")};
}

// ---- ibw -----------------------------------------------------------------------------------

CalculatorResult computeIbw(const ValuesMap &values, const QString &lang)
{
    // Weight plays no part in this formula, so it is neither required nor checked. Sex must be
    // present because isMale would turn a missing one into the female base weight.
    if (anyMissing(values, {"height", "sex"}) || anyNonPositive(values, {"height"})) {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des IBW müssen Größe und Geschlecht eingegeben werden. Aus fehlenden Daten dürfen keine Dosis- oder Beatmungseinstellungen abgeleitet werden.",
            "Enter height and sex before interpreting IBW. Do not derive dosing or ventilator settings from missing data.",
            "İVA yorumlamadan önce boy ve cinsiyet girilmelidir. Eksik veriden dozlama ya da ventilatör ayarı çıkarılmamalıdır."));
    }
    // The result already includes the 30 kg floor, so very short heights show 30.0 rather than a
    // smaller or negative number.
    const double ibw = devineIbwKg(isMale(values), _n(values["height"]));
    return {.value = formatFixed(ibw, 1),
            .unit = QStringLiteral("kg"),
            .label = _s(lang, "Devine-Formel", "Devine formula", "Devine formülü"),
            .severity = SevClass::info,
            .interpretation = _s(lang,
                "Devine-basierter geschätzter Dosisskalierer. Kein Ernährungsziel und kein „gesundes Gewicht“; bei Amputation, Schwangerschaft, größeren Ödemen und ungewöhnlichem Körperbau ist die Zuverlässigkeit geringer.",
                "Devine-based estimated dosing scalar. It is not a nutrition target or a patient’s “healthy weight”; reliability falls in amputation, pregnancy, major edema, and unusual body habitus.",
                "Devine temelli tahmini dozlama skaleri. Beslenme hedefi ya da gerçek sağlıklı kilo anlamına gelmez; amputasyon, gebelik, belirgin ödem ve sıra dışı vücut yapılarında güvenilirliği azalır.")};
}

// ---- abw -----------------------------------------------------------------------------------

CalculatorResult computeAbw(const ValuesMap &values, const QString &lang)
{
    // All three inputs are needed: height and sex for the ideal weight, and the actual weight for
    // the correction towards it.
    if (anyMissing(values, {"weight", "height", "sex"}) || anyNonPositive(values, {"weight", "height"})) {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des ABW müssen tatsächliches Gewicht, Größe und Geschlecht eingegeben werden. Aus fehlenden Daten darf kein Dosierungsgewicht abgeleitet werden.",
            "Enter actual weight, height, and sex before interpreting ABW. Do not derive a dosing weight from missing data.",
            "AVA yorumlamadan önce gerçek kilo, boy ve cinsiyet girilmelidir. Eksik veriden dozlama kilosu çıkarılmamalıdır."));
    }
    const double weight = _n(values["weight"]);
    // This is the same helper computeIbw uses, so the IBW shown in the label here equals the ibw
    // calculator's result for the same height and sex.
    const double ibw = devineIbwKg(isMale(values), _n(values["height"]));
    // Adds 40% of the gap between actual and ideal weight. A man of 180 cm and 100 kg has an ideal
    // weight of 75.0, so the result is 75.0 + 0.4 * 25.0 = 85.0 kg. When the actual weight is
    // lower than the ideal one the gap is negative and the result falls below the ideal weight.
    const double abw = ibw + 0.4 * (weight - ibw);
    const QString ibwText = formatFixed(ibw, 1);

    // The ratio changes only the advice, not the number: the adjusted weight is returned in both
    // cases. With 100 kg against 75 kg the ratio is 1.33 and the first text applies. A ratio of
    // exactly 1.2 counts as not above the limit. The division relies on the floor in devineIbwKg.
    const QString interpretation = weight / ibw > 1.2
        ? _s(lang,
            "Angepasstes Körpergewicht mit dem konventionellen 40%-Korrekturfaktor. Es wird bei einigen Arzneistoffen häufig verwendet, wenn das tatsächliche Gewicht >120% des IBW beträgt; die arzneispezifische Referenz sollte dennoch geprüft werden.",
            "Adjusted body weight using the conventional 40% correction factor. It is commonly used for some drugs when actual weight is >120% of IBW, but the drug-specific reference should still be checked.",
            "40% düzeltme faktörlü ayarlanmış kilo. Genellikle gerçek kilo İVA’nın %120’sinden fazlaysa bazı ilaçlarda kullanılır; yine de ilaca özgü referansı doğrulayın.")
        : _s(lang,
            "Das tatsächliche Gewicht liegt nicht über 120% des IBW; daher ist das angepasste Körpergewicht für die meisten Arzneistoffe hier möglicherweise nicht der bevorzugte Dosisskalierer.",
            "Actual weight is not >120% of IBW, so adjusted body weight may not be the preferred dosing scalar for most drugs in this patient.",
            "Gerçek kilo İVA’nın %120’sinden fazla değil; bu durumda ayarlanmış kilo çoğu ilaç için tercih edilen skaler olmayabilir.");
    // The ideal weight goes into the label because the adjusted weight can only be judged against
    // it. Only the Turkish abbreviation differs between the three texts.
    return {.value = formatFixed(abw, 1),
            .unit = QStringLiteral("kg"),
            .label = _s(lang, "IBW: " + ibwText + " kg", "IBW: " + ibwText + " kg", "İVA: " + ibwText + " kg"),
            .severity = SevClass::info,
            .interpretation = interpretation};
}

// ---- lbw -----------------------------------------------------------------------------------

CalculatorResult computeLbw(const ValuesMap &values, const QString &lang)
{
    // Shared by the input check and the finite-number check, so both failures read the same to the
    // user.
    const auto incomplete = [&] {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des LBW müssen Gewicht, Größe und Geschlecht eingegeben werden. Aus fehlenden Daten dürfen keine Dosierungsentscheidungen abgeleitet werden.",
            "Enter weight, height, and sex before interpreting LBW. Do not derive dosing decisions from missing data.",
            "YVK yorumlamadan önce kilo, boy ve cinsiyet girilmelidir. Eksik veriden dozlama kararı çıkarılmamalıdır."));
    };
    // Weight and height must be above zero before the body mass index is formed. Sex is checked
    // only for presence, as isMale accepts every text.
    if (anyMissing(values, {"weight", "height", "sex"}) || anyNonPositive(values, {"weight", "height"}))
        return incomplete();

    const double weight = _n(values["weight"]);
    const double heightM = _n(values["height"]) / 100.0;
    // This index is an intermediate value for the equation below. It is neither banded nor shown,
    // so it does not go through bandValue as in computeBmi.
    const double bmi = weight / (heightM * heightM);
    // The two sexes differ only in the denominator. For 80 kg and 180 cm the index is 24.69: a man
    // gets 741600 / (6680 + 5333) = 61.7 kg, a woman 741600 / (8780 + 6025) = 50.1 kg.
    const double lbw = isMale(values) ? 9270.0 * weight / (6680.0 + 216.0 * bmi)
                                      : 9270.0 * weight / (8780.0 + 244.0 * bmi);
    // Overflow in the numerator would give infinity or NaN; both end as incomplete input instead
    // of a printed weight.
    if (!std::isfinite(lbw))
        return incomplete();

    return {.value = formatFixed(lbw, 1),
            .unit = QStringLiteral("kg"),
            .label = _s(lang, "Janmahasatian-Formel", "Janmahasatian formula", "Janmahasatian formülü"),
            .severity = SevClass::info,
            .interpretation = _s(lang,
                "Janmahasatian-basierter pharmakokinetischer Skalierer. Kein Ernährungsziel und nicht automatisch der beste Dosisskalierer für jedes Arzneimittel.",
                "Janmahasatian-based pharmacokinetic scalar. It is not a nutrition target and does not mean LBW is the best dosing scalar for every drug.",
                "Janmahasatian temelli farmakokinetik skaler. Doğrudan beslenme hedefi değildir ve tüm ilaçlar için en iyi kilo tanımı anlamına gelmez.")};
}

// ---- bfp -----------------------------------------------------------------------------------

struct FatBand
{
    // Each band starts where the previous one ends, so the arrays must stay in ascending order for
    // the first match to be the right one.
    double below; // upper bound (exclusive) of the band
    SevClass severity;
};

// Estimates body fat from circumferences in three stages: missing input gives the incomplete
// result, measurements the logarithm cannot take give a recheck result, and the rest is calculated
// and banded. The order matters, since the recheck compares values that must first be known to
// exist.
CalculatorResult computeBfp(const ValuesMap &values, const QString &lang)
{
    // The male flag alone chooses the formula, the measurement check and the band table. The
    // female flag only adds the hip requirement and selects the matching incomplete text.
    const bool male = choice(values, "sex") == QLatin1String("male");
    const bool female = choice(values, "sex") == QLatin1String("female");
    const QString percent = QStringLiteral("%");

    const auto incomplete = [&] {
        // The women's text names the hip measurement as well, so the message matches what the
        // check below demands.
        CalculatorResult r = incompleteResult(lang, female
            ? _s(lang,
                "Für Frauen müssen Hals-, Taillen-, Hüftumfang, Größe und Geschlecht vorliegen, bevor der Körperfettanteil interpretiert wird. Dies ist nur eine grobe umfangsbasierte Schätzung und kein diagnostischer Körperkompositionstest.",
                "For women, enter neck, waist, hip, height, and sex before interpreting body fat percentage. This is a rough circumference-based estimate, not a diagnostic body-composition test.",
                "Kadınlar için boyun, bel, kalça ve boy ölçümleri gerekir. Vücut yağ yüzdesi sonucu kaba bir çevre ölçümü tahminidir; tanısal vücut kompozisyon testi yerine geçmez.")
            : _s(lang,
                "Vor der Interpretation des Körperfettanteils müssen Halsumfang, Taillenumfang, Größe und Geschlecht vollständig vorliegen. Dies ist nur eine grobe umfangsbasierte Schätzung und kein diagnostischer Körperkompositionstest.",
                "Enter neck, waist, height, and sex before interpreting body fat percentage. This is a rough circumference-based estimate, not a diagnostic body-composition test.",
                "Boyun, bel, boy ve cinsiyet bilgileri tamamlanmadan vücut yağ yüzdesi yorumlanmamalıdır. Sonuç kaba bir çevre ölçümü tahminidir; tanısal vücut kompozisyon testi yerine geçmez."));
        // The incomplete result gets the percent unit here, matching the unit of the recheck and
        // the calculated result.
        r.unit = percent;
        return r;
    };
    // Hip is tested separately because it is required for women only; a man can leave it empty.
    // Neck and waist need only be present at this point, since their relation to each other is
    // checked further down. Height goes under a logarithm of its own and must be above zero.
    if (anyMissing(values, {"sex", "height", "neck", "waist"}) || (female && !_hasValue(values, "hip"))
        || anyNonPositive(values, {"height"}))
        return incomplete();

    const double height = _n(values["height"]);
    const double neck = _n(values["neck"]);
    const double waist = _n(values["waist"]);
    // Hip is read for everyone, but no male calculation or check uses it, so an empty field does
    // no harm there.
    const double hip = _n(values["hip"]);

    // Separates implausible measurements from missing ones: everything was entered, but the
    // formula cannot use it. The value is a dash, and the moderate severity sets it apart from a
    // calculated low result.
    const auto recheck = [&](const QString &interpretation) {
        return CalculatorResult{.value = kEmDash,
                                .unit = percent,
                                .label = _s(lang, "Messungen prüfen", "Recheck Measurements", "Ölçümleri Kontrol Edin"),
                                .severity = SevClass::mod,
                                .interpretation = interpretation};
    };
    // Equality has to be caught here too. With waist equal to neck the logarithm of zero is minus
    // infinity, the denominator becomes infinite and the formula yields 0 - 450 = -450. That
    // number is finite and would pass the later check. A waist below the neck would give NaN
    // instead.
    if (male && waist <= neck) {
        return recheck(_s(lang,
            "Für die männliche US-Navy-Formel muss der Taillenumfang größer als der Halsumfang sein. Anatomische Messpunkte prüfen und die Messungen wiederholen.",
            "For the male US Navy formula, waist circumference must exceed neck circumference. Confirm the anatomic landmarks and repeat the measurements.",
            "Erkekler için US Navy formülünde bel çevresi boyun çevresinden büyük olmalıdır. Anatomik referans noktalarını doğrulayıp ölçümleri tekrar edin."));
    }
    // Every sex other than "male" takes the women's formula, and with it the women's check.
    if (!male && waist + hip <= neck) {
        // The women's logarithm takes waist plus hip minus neck, so the sum is what must exceed
        // the neck; the waist alone may be smaller.
        return recheck(_s(lang,
            "Für die weibliche US-Navy-Formel muss die Summe aus Taillen- und Hüftumfang größer als der Halsumfang sein. Anatomische Messpunkte prüfen und die Messungen wiederholen.",
            "For the female US Navy formula, waist plus hip circumference must exceed neck circumference. Confirm the anatomic landmarks and repeat the measurements.",
            "Kadınlar için US Navy formülünde bel + kalça toplamı boyun çevresinden büyük olmalıdır. Anatomik referans noktalarını doğrulayıp ölçümleri tekrar edin."));
    }

    // All lengths are in centimetres. A man with waist 90, neck 40 and height 180 has a
    // denominator of 1.0324 - 0.3241 + 0.3486 = 1.0569, and 495 / 1.0569 - 450 gives 18.4%. A
    // woman with waist 75, hip 100, neck 33 and height 165 comes to 29.4%.
    const double bfp = bandValue(male
        ? 495.0 / (1.0324 - 0.19077 * std::log10(waist - neck) + 0.15456 * std::log10(height)) - 450.0
        : 495.0 / (1.29579 - 0.35004 * std::log10(waist + hip - neck) + 0.221 * std::log10(height)) - 450.0);
    // The denominator is a difference of terms, so it could still reach zero and make the quotient
    // infinite. Such a result is reported as incomplete.
    if (!std::isfinite(bfp))
        return incomplete();

    // Essential fat, athlete, fit range, average; anything above is "Higher BFP".
    static const FatBand kMenBands[] = {{6, SevClass::info}, {14, SevClass::low}, {18, SevClass::low}, {25, SevClass::mod}};
    // Both tables must keep exactly four entries, because the loop below runs to 4 and the label
    // list follows the same order.
    static const FatBand kWomenBands[] = {{14, SevClass::info}, {21, SevClass::low}, {25, SevClass::low}, {32, SevClass::mod}};
    const FatBand *bands = male ? kMenBands : kWomenBands;
    // The value 4 has two meanings: no band found yet, and the index of the fifth label for
    // results above the last limit.
    int band = 4;
    std::array<BandLine, 4> lines{};
    // The loop does not stop at the first match, because it also copies all four limits into lines
    // for the printing step.
    for (int i = 0; i < 4; ++i) {
        lines[static_cast<std::size_t>(i)] = {.at = bands[i].below};
        // The test for 4 keeps the first match; without it every later, higher limit would
        // overwrite the band. For 18.4 in the men's table the limits 6, 14 and 18 fail and 25
        // matches, so band becomes 3, average. A result exactly on a limit belongs to the next
        // band.
        if (band == 4 && bfp < bands[i].below)
            band = i;
    }
    // Five labels face four table entries, the last one being for everything above the highest
    // limit. Their order must follow the band index.
    const QString labels[] = {
        _s(lang, "Essenzielles Fett", "Essential fat", "Esansiyel yağ"),
        _s(lang, male ? "Sportler" : "Sportlerin", "Athlete", "Sporcu"),
        _s(lang, "Fit-Bereich", "Fit Range", "Fit Aralık"),
        _s(lang, "Durchschnitt", "Average", "Ortalama"),
        _s(lang, "Höherer KFA", "Higher BFP", "Daha Yüksek VYO"),
    };
    // Band 4 has no table entry, so the severity is chosen by a test first; reading bands[4] would
    // go past the end of the array.
    return withBandedValue(printBanded(bfp, 1, lines), {
            .unit = percent,
            .label = labels[band],
            .severity = band < 4 ? bands[band].severity : SevClass::high,
            .interpretation = _s(lang,
                "Grobe US-Navy-Schätzung auf Basis von Umfangsmaßen; sie ersetzt weder DXA noch eine klinische Körperkompositionsbeurteilung. Messtechnik, Schwangerschaft, größere Ödeme und ungewöhnlicher Körperbau können das Ergebnis wesentlich verändern.",
                "Rough US Navy circumference-based estimate; it does not replace DXA or a clinical body-composition assessment. Measurement technique, pregnancy, major edema, and unusual body habitus can materially change the result.",
                "US Navy çevre ölçümü temelli kaba bir tahmindir; DXA veya klinik vücut kompozisyon değerlendirmesinin yerine geçmez. Ölçüm tekniği, gebelik, belirgin ödem ve sıra dışı vücut yapıları sonucu anlamlı biçimde değiştirebilir.")});
}

// ---- harris_benedict -----------------------------------------------------------------------

double activityFactor(const QString &activity)
{
    // The names must match the activity options of the harris_benedict entry in the calculator
    // table. A new option added only there would silently get the fallback factor.
    static const std::pair<const char *, double> kFactors[] = {
        {"sedentary", 1.2}, {"light", 1.375}, {"moderate", 1.55}, {"active", 1.725}, {"very_active", 1.9}};
    for (const auto &[name, factor] : kFactors) {
        if (activity == QLatin1String(name))
            return factor;
    }
    // An unknown activity is treated like "moderate", which has the same factor, so the caller
    // always gets a usable multiplier.
    return 1.55;
}

// Works out the resting energy need with one of two equations and multiplies it by the activity
// factor. The main value is the total per day; the resting figure appears in the label.
CalculatorResult computeHarrisBenedict(const ValuesMap &values, const QString &lang)
{
    // Age is checked only for presence. It enters both equations as a subtracted term, so unlike
    // weight and height it does not have to pass the non-positive check.
    if (anyMissing(values, {"sex", "age", "weight", "height", "activity", "formula"})
        || anyNonPositive(values, {"weight", "height"})) {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des geschätzten Energiebedarfs müssen Alter, Geschlecht, Gewicht, Größe, Aktivitätsniveau und Formelwahl vollständig vorliegen. Aus fehlenden Daten dürfen weder Kalorienziel, Ernährungstherapieanordnung noch Gewichtsmanagementplan abgeleitet werden.",
            "Complete age, sex, weight, height, activity level, and formula selection before interpreting estimated energy needs. Do not derive a calorie target, feeding prescription, or weight-management plan from missing data.",
            "Enerji gereksinimini yorumlamadan önce yaş, cinsiyet, kilo, boy, aktivite düzeyi ve formül seçimi tamamlanmalıdır. Eksik veriden kalori hedefi, enteral beslenme reçetesi veya kilo yönetim planı çıkarılmamalıdır."));
    }
    const bool male = isMale(values);
    const double w = _n(values["weight"]);
    const double h = _n(values["height"]);
    const double a = _n(values["age"]);
    // Decides the equation and also the name in the text. Every other choice, "mifflin" included,
    // takes the Mifflin-St Jeor branch.
    const bool harrisBenedict = choice(values, "formula") == QLatin1String("harris_benedict");

    double bmr;
    // The first equation has separate coefficients for each sex, while the second differs only in
    // its last constant. For a man of 40 years, 80 kg and 180 cm the first gives 1796.8 kcal, and
    // the second 800 + 1125 - 200 + 5 = 1730.
    if (harrisBenedict)
        bmr = male ? 66.47 + 13.75 * w + 5.003 * h - 6.755 * a : 655.1 + 9.563 * w + 1.85 * h - 4.676 * a;
    else
        bmr = 10.0 * w + 6.25 * h - 5.0 * a + (male ? 5.0 : -161.0);
    // The unrounded resting value is multiplied, so the total can differ slightly from the printed
    // BMR times the factor. With 1730 and "sedentary" the total is 1730 * 1.2 = 2076.
    const double total = bmr * activityFactor(choice(values, "activity"));

    // The leading space separates the unit from the number in the label. The unit field takes the
    // same text with that space trimmed off.
    const QString perDay = _s(lang, " kcal/Tag", " kcal/day", " kcal/gün");
    const QString formulaName = harrisBenedict ? QStringLiteral("Harris-Benedict") : QStringLiteral("Mifflin-St Jeor");
    return {.value = formatFixed(total, 0),
            .unit = perDay.trimmed(),
            .label = "BMR: " + formatFixed(bmr, 0) + perDay,
            .severity = SevClass::info,
            .interpretation = formulaName + _s(lang,
                "-Formel mit Aktivitätsfaktor. Dies ist nur eine grobe Energiebedarfs-Schätzung; kritische Erkrankung, Schwangerschaft, Amputation, größere Ödeme/Aszites oder rasche Gewichtsveränderungen können sie ungenau machen. Wenn Präzision wichtig ist, sollten indirekte Kalorimetrie und serielle klinische Neubewertung bevorzugt werden.",
                " formula with an activity multiplier. This is a rough energy estimate; critical illness, pregnancy, amputation, large edema/ascites, or rapid weight change can make it inaccurate. Prefer indirect calorimetry and serial clinical reassessment when precision matters.",
                " formülü ve aktivite çarpanı kullanıldı. Bu sonuç kaba bir enerji gereksinimi tahminidir; kritik hastalık, gebelik, amputasyon, büyük ödem/asit veya hızlı kilo değişiminde hatalı olabilir. Hassas planlama gerektiğinde indirekt kalorimetri ve seri klinik yeniden değerlendirme tercih edilir.")};
}

// ---- nrs_2002 ------------------------------------------------------------------------------

CalculatorResult computeNrs2002(const ValuesMap &values, const QString &lang)
{
    // Zero is a valid answer in both fields, so only missing values are refused and there is no
    // non-positive check. The age switch is not required; leaving it unticked just adds no point.
    if (anyMissing(values, {"nutrition_score", "disease_score"})) {
        return incompleteResult(lang, _s(lang,
            "Vor der Interpretation des NRS-2002 müssen Ernährungsstatus- und Krankheitsschwere-Felder ausgefüllt werden. Aus einem unvollständigen Screening darf weder Ernährungsrisiko noch ein Ernährungstherapieplan abgeleitet werden.",
            "Complete the nutrition-status and disease-severity fields before interpreting NRS-2002. Do not derive nutrition risk or a feeding plan from an incomplete screen.",
            "NRS-2002 skorunu yorumlamadan önce beslenme bozukluğu ve hastalık şiddeti alanlarını doldurun. Eksik taramadan beslenme riski veya tedavi planı çıkarılmamalıdır."));
    }
    // Only a ticked switch (true or the text "true") adds the age point; the number 1 does not.
    const Value &age = values["age_ge70"];
    const bool elderly = (age.isBool() && age.asBool()) || (age.isText() && age.asText() == QLatin1String("true"));
    // The options allow 0 to 3 in each field, so the score runs from 0 to 7. Scores of 2 and 0
    // stay at 2, while the same answers with the age switch ticked reach 3 and turn the screen
    // positive.
    const qint64 score = toInt(_n(values["nutrition_score"])) + toInt(_n(values["disease_score"])) + (elderly ? 1 : 0);

    // One flag drives label, severity and advice, so the three cannot contradict each other. The
    // limit 3 also appears in the advice texts and must be changed there as well.
    const bool positive = score >= 3;
    return {.value = formatInt(score),
            .unit = pointsUnit(lang),
            .label = positive
                ? _s(lang, "Screening positiv - Ernährungsrisiko", "Screen Positive - Nutrition Risk", "Tarama Pozitif - Beslenme Riski")
                : _s(lang, "Screening negativ - erneut prüfen", "Screen Negative - Recheck", "Tarama Negatif - Tekrarla"),
            .severity = positive ? SevClass::mod : SevClass::low,
            .interpretation = positive
                ? _s(lang,
                    "Ein NRS-2002 >=3 spricht für ein positives Ernährungsrisiko-Screening. Dies ist weder eine automatische Formel noch eine einheitliche Ernährungstherapieanordnung; es sollten eine formale Ernährungsbeurteilung, ein individualisierter Plan und bei Bedarf Diätassistenz/klinische Ernährung hinzugezogen werden.",
                    "NRS-2002 >=3 supports a positive nutrition-risk screen. This is not an automatic formula or one-size-fits-all feeding order; arrange formal nutrition assessment, an individualized care plan, and dietitian/clinical nutrition input when appropriate.",
                    "NRS-2002 ≥3 beslenme riski taramasını pozitif destekler. Bu sonuç otomatik bir formül veya tek tip beslenme emri değildir; resmi beslenme değerlendirmesi, bireyselleştirilmiş bakım planı ve uygun olduğunda diyetisyen/klinik beslenme ekibi görüşü gerektirir.")
                : _s(lang,
                    "Ein NRS-2002 <3 ist aktuell nicht screening-positiv, schließt aber eine spätere Verschlechterung des Ernährungsstatus nicht aus. Während des Krankenhausaufenthalts mindestens wöchentlich und früher bei schlechterer Nahrungsaufnahme oder klinischer Verschlechterung erneut screenen.",
                    "NRS-2002 <3 is not currently screen-positive, but it does not exclude later nutritional decline. Repeat at least weekly during hospitalization and sooner if intake or clinical status worsens.",
                    "NRS-2002 <3 şu anda tarama pozitif değildir, ancak ilerleyen beslenme bozulmasını dışlamaz. Hastanede yatış sürüyorsa haftada en az bir kez ve oral alım/klinik durum kötüleşirse daha erken tekrar tarayın.")};
}

} // namespace

// The returned reference stays valid until the program's static objects are destroyed, so callers
// can keep it or pointers to its entries without copying.
const std::vector<Calculator> &generalCalculators()
{
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even when threads call at the same time. Entry order is the catalogue order.
    // Option texts and field names here are compared literally in the compute functions, for
    // example "mosteller", "female" and "harris_benedict". The hip field is passed false where the
    // other bfp fields have true, because computeBfp demands it for women only.
    static const std::vector<Calculator> kCalculators = {
        Calculator{.id = "bmi", .category = "general", .icon = "monitor_weight_outlined", .iconColor = 0xFF3182CE,
                   .combinable = true,
                   .fields = {numberField("weight", true, 1, 500, 0.1), numberField("height", true, 50, 250, 0.1)},
                   .compute = computeBmi,
                   .keywords = {"vücut kitle indeksi", "obezite", "kilo", "obesity", "weight", "şişmanlık",
                                "Körpermassenindex", "BMI", "Übergewicht", "Adipositas"}},
        Calculator{.id = "bsa", .category = "general", .icon = "square_foot", .iconColor = 0xFF319795,
                   .combinable = true,
                   .fields = {numberField("weight", true, 1, 500, 0.1), numberField("height", true, 50, 250, 0.1),
                              selectField("formula", true, {"dubois", "mosteller"})},
                   .compute = computeBsa,
                   .keywords = {"vücut yüzey alanı", "yüzey alanı", "body surface", "ilaç dozu", "drug dosing",
                                "Körperoberfläche"}},
        Calculator{.id = "ibw", .category = "general", .icon = "height", .iconColor = 0xFF38A169, .combinable = true,
                   .fields = {numberField("height", true, 100, 250, 0.1), selectField("sex", true, {"male", "female"})},
                   .compute = computeIbw,
                   .keywords = {"ideal vücut ağırlığı", "ideal kilo", "devine", "ilaç dozu", "ideal vücut kitlesi",
                                "Idealgewicht"}},
        Calculator{.id = "abw", .category = "general", .icon = "fitness_center", .iconColor = 0xFFE67E22,
                   .combinable = true,
                   .fields = {numberField("weight", true, 1, 500, 0.1), numberField("height", true, 100, 250, 0.1),
                              selectField("sex", true, {"male", "female"})},
                   .compute = computeAbw,
                   .keywords = {"düzeltilmiş ağırlık", "obez", "adjusted weight", "ilaç dozu", "düzeltilmiş kilo",
                                "Korrekturgewicht", "adipös"}},
        Calculator{.id = "lbw", .category = "general", .icon = "person_outline", .iconColor = 0xFF805AD5,
                   .combinable = true,
                   .fields = {numberField("weight", true, 1, 500, 0.1), numberField("height", true, 100, 250, 0.1),
                              selectField("sex", true, {"male", "female"})},
                   .compute = computeLbw,
                   .keywords = {"yağsız ağırlık", "lean weight", "janmahasatian", "yağsız vücut kitlesi", "Magermasse",
                                "lean body weight"}},
        Calculator{.id = "bfp", .category = "general", .icon = "accessibility_new_outlined", .iconColor = 0xFF718096,
                   .combinable = true,
                   .fields = {selectField("sex", true, {"male", "female"}), numberField("height", true, 100, 250, 0.1),
                              numberField("neck", true, 20, 80, 0.1), numberField("waist", true, 40, 200, 0.1),
                              numberField("hip", false, 40, 200, 0.1)},
                   .compute = computeBfp,
                   .keywords = {"vücut yağ oranı", "yağ yüzdesi", "body fat", "navy", "Körperfettanteil", "Körperfett",
                                "US Navy Methode"}},
        Calculator{.id = "harris_benedict", .category = "general", .icon = "local_fire_department_outlined",
                   .iconColor = 0xFFE67E22, .combinable = true,
                   .fields = {selectField("sex", true, {"male", "female"}), numberField("age", true, 15, 120, 1),
                              numberField("weight", true, 20, 300, 0.1), numberField("height", true, 100, 250, 0.1),
                              selectField("activity", true, {"sedentary", "light", "moderate", "active", "very_active"}),
                              selectField("formula", true, {"harris_benedict", "mifflin"})},
                   .compute = computeHarrisBenedict,
                   .keywords = {"harris benedict", "kalori ihtiyacı", "bazal metabolizma", "BMR", "TDEE", "günlük kalori",
                                "mifflin", "enerji ihtiyacı", "caloric needs", "basal metabolic rate", "Grundumsatz",
                                "Kalorienbedarf", "täglicher Kalorienbedarf"}},
        Calculator{.id = "nrs_2002", .category = "general", .icon = "restaurant_outlined", .iconColor = 0xFF38A169,
                   .combinable = true,
                   .fields = {selectField("nutrition_score", true, {0, 1, 2, 3}),
                              selectField("disease_score", true, {0, 1, 2, 3}), checkbox("age_ge70", 1)},
                   .compute = computeNrs2002,
                   .keywords = {"NRS 2002", "beslenme risk taraması", "malnütrisyon", "malnutrition risk",
                                "nutrition screening", "beslenme değerlendirmesi", "Ernährungsrisiko-Screening",
                                "nutritional risk", "beslenme bozukluğu"}},
    };
    return kCalculators;
}

} // namespace clinova
