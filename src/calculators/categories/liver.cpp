/*
 * Turns a map of entered values and a language code into results for Child-Pugh, MELD-Na, Ranson
 * and Glasgow-Blatchford. Each compute function first stops on input it can't score and returns a
 * prompt, then works out its number, then picks severity, label and trilingual text from bands of
 * that number. The catalogue at the end ties each function to its field definitions, and the field
 * ids there are the same keys the functions look up in the map. The functions keep no state
 * between calls; apart from constant key lists, the only static data is the catalogue, which is
 * built on first use.
 */
#include "calculators/categories/liver.h"

#include "calculators/categories/gbs_logic.h"
#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// The incomplete-input wording of Child-Pugh (and of the intensive-care scores that share it).
QString completeFieldsLabel(QStringView lang)
{
    // Not interchangeable with the label in computeGbs: the English text is the same there, but
    // the German and Turkish wordings differ.
    return _s(lang, "Erforderliche Angaben vervollständigen", "Complete Required Inputs", "Gerekli Alanları Tamamlayın");
}

// Like std::max/std::min, but a NaN on either side gives NaN, so that it reaches the checked
// integer conversion instead of vanishing into a bound.
double maxOrNan(double a, double b)
{
    // std::max returns its first argument when the comparison is false, so max(1.0, NaN) would
    // give 1.0 while max(NaN, 1.0) gives NaN. Testing both sides first makes the outcome
    // independent of argument order.
    return (std::isnan(a) || std::isnan(b)) ? std::numeric_limits<double>::quiet_NaN() : std::max(a, b);
}
// Used for the upper caps in computeMeldNa. Nested with maxOrNan it forms a clamp: for sodium, 150
// becomes 137, 120 becomes 125, and NaN stays NaN.
double minOrNan(double a, double b)
{
    return (std::isnan(a) || std::isnan(b)) ? std::numeric_limits<double>::quiet_NaN() : std::min(a, b);
}

// ---- Child-Pugh ------------------------------------------------------------------------------

CalculatorResult computeChildPugh(const ValuesMap &values, const QString &lang)
{
    // The one list drives both the completeness check and the sum, so an item added here is
    // validated and counted together. Each name must also be a field id of child_pugh in the
    // catalogue.
    static const char *const kItems[] = {"bilirubin", "albumin", "inr", "ascites", "enceph"};
    // The check runs over all five items before anything is added up, so a partial total never
    // reaches the class bands.
    for (const char *item : kItems) {
        // The accepted options repeat those of the select fields in the catalogue. Both places
        // have to change together if an option is added, and the class bounds below depend on them
        // too.
        if (!_hasOwnOption(values, item, {1, 2, 3})) {
            // A dash takes the place of the score, and no class letter is given. Designated
            // initializers must follow the member order of CalculatorResult, here and in the other
            // results.
            return {.value = kEmDash,
                    .unit = {},
                    .label = completeFieldsLabel(lang),
                    .severity = SevClass::mod,
                    .interpretation = _s(lang,
                        "Eine Child-Pugh-Klasse sollte erst vergeben werden, wenn Bilirubin, Albumin, INR, Aszites und Enzephalopathie vollständig eingegeben wurden. Vor allem Aszites- und Enzephalopathie-Komponenten sind therapieabhängig und klinisch subjektiv.",
                        "Do not assign a Child-Pugh class until bilirubin, albumin, INR, ascites, and encephalopathy are all entered. Ascites and encephalopathy components are treatment-dependent and clinically subjective.",
                        "Bilirubin, albumin, INR, asit ve ensefalopati alanları tamamlanmadan Child-Pugh sınıfı verilmemelidir. Özellikle asit ve ensefalopati bileşenleri tedaviye ve klinik yoruma bağlıdır.")};
        }
    }
    // Five items of 1 to 3 points each put the total between 5 and 15.
    qint64 total = 0;
    for (const char *item : kItems)
        total += toInt(_n(values[item]));

    // The three are set together in each branch, so letter, severity and text can't drift apart.
    // The letter is used twice below, in the value and in the label.
    QString letter;
    SevClass severity;
    QString interpretation;
    // Class A is 5 or 6 in practice, since 5 is the smallest possible total. For example,
    // 1+1+2+1+1 gives 6 and stays in A, while one more point moves it to B.
    if (total <= 6) {
        letter = QStringLiteral("A");
        severity = SevClass::low;
        interpretation = _s(lang,
            "Child-Pugh A spricht im Vergleich zu höheren Klassen für eine besser erhaltene Leberreserve. Der Score sollte jedoch nicht allein als individueller Überlebensschätzer, Entlassungsinstrument oder Grundlage für Transplantationspriorität verwendet werden. Immer zusammen mit Dekompensationsanamnese, Zeichen der portalen Hypertension und bei Bedarf MELD-basierter Beurteilung interpretieren.",
            "Child-Pugh A suggests better preserved hepatic reserve relative to higher classes. Do not use it alone as an individualized survival estimate, discharge tool, or transplant-priority decision. Interpret it together with decompensation history, portal-hypertension findings, and MELD-based assessment when needed.",
            "Child-Pugh A, daha iyi korunmuş hepatik rezervi düşündürür. Yine de bu skor tek başına bireysel sağkalım tahmini, taburculuk aracı veya transplant öncelik kararı olarak kullanılmamalıdır. Dekompansasyon öyküsü, portal hipertansiyon bulguları ve gerektiğinde MELD tabanlı değerlendirme ile birlikte yorumlayın.");
    } else if (total >= 10) {
        // Totals from 10 to 15. This is tested before B so that the last branch needs no bounds of
        // its own.
        letter = QStringLiteral("C");
        severity = SevClass::high;
        interpretation = _s(lang,
            "Child-Pugh C ist mit einer fortgeschrittenen dekompensierten Lebererkrankung vereinbar. Je nach klinischem Kontext sollte eine dringliche hepatologische/transplantationsmedizinische Beurteilung und engmaschige komplikationsorientierte Überwachung erwogen werden. Historische 1- und 2-Jahres-Überlebensraten dürfen nicht als patientenspezifische aktuelle Prognose interpretiert werden.",
            "Child-Pugh C is consistent with advanced decompensated liver disease. Consider urgent hepatology/transplant evaluation and close complication-focused follow-up when clinically appropriate. Do not interpret historical 1- and 2-year survival percentages as a current patient-specific prognosis.",
            "Child-Pugh C, ileri dekompanse karaciğer hastalığı ile uyumludur. Uygun hastalarda acil hepatoloji/transplant değerlendirmesi ve komplikasyon odaklı yakın takip düşünülmelidir. Tarihsel 1- ve 2-yıllık sağkalım yüzdelerini güncel hastaya özgü kesin prognoz gibi yorumlamayın.");
    } else {
        // What remains is 7, 8 or 9. For example, 2+1+2+1+1 gives 7 and lands here. Moving either
        // bound above also moves this class.
        letter = QStringLiteral("B");
        severity = SevClass::mod;
        interpretation = _s(lang,
            "Child-Pugh B weist auf eine klinisch relevante Leberfunktionsstörung und ein höheres Dekompensationsrisiko hin. Medikamentenauswahl/-dosierung, Komplikationen der portalen Hypertension und eine mögliche Transplantationsvorstellung sollten im gesamten klinischen Kontext neu bewertet werden. Historische Überlebensprozentsätze sind keine präzise Prognose für den aktuellen Patienten.",
            "Child-Pugh B suggests clinically significant hepatic dysfunction and a higher risk of decompensation. Reassess medication choice/dosing, portal-hypertension complications, and transplant referral in the full clinical context. Do not use historical survival percentages as a precise prognosis for the current patient.",
            "Child-Pugh B, klinik olarak anlamlı hepatik disfonksiyon ve daha yüksek dekompansasyon riski düşündürür. İlaç seçimi/dozu, portal hipertansiyon komplikasyonları ve transplant değerlendirmesi klinik bağlamla birlikte yeniden gözden geçirilmelidir. Tarihsel sağkalım yüzdelerini güncel hasta için kesin prognoz gibi kullanmayın.");
    }
    // The value carries total and class together, such as "7 (B)", so the unit stays empty.
    return {.value = formatInt(total) + QStringLiteral(" (") + letter + QChar(u')'),
            .unit = {},
            .label = QStringLiteral("Child-Pugh ") + letter,
            .severity = severity,
            .interpretation = interpretation};
}

// ---- MELD / MELD-Na --------------------------------------------------------------------------

CalculatorResult computeMeldNa(const ValuesMap &values, const QString &lang)
{
    // Dialysis is left out of the required items because it is an optional checkbox. Creatinine is
    // still required with dialysis ticked, although its number is then replaced below.
    for (const char *item : {"bilirubin", "creatinine", "inr", "sodium"}) {
        if (!_hasValue(values, item)) {
            return incompleteResult(lang, _s(lang,
                "Geben Sie Bilirubin, Kreatinin, INR und Natrium ein.",
                "Enter bilirubin, creatinine, INR, and sodium to calculate MELD-Na.",
                "MELD-Na hesaplamak için bilirubin, kreatinin, INR ve sodyum değerlerini girin."));
        }
    }
    // Bilirubin and INR are const and get their lower bound inside the formula. Creatinine and
    // sodium are overwritten with their bounded values, so later lines no longer see what was
    // entered.
    const double bilirubin = _n(values["bilirubin"]);
    double creatinine = _n(values["creatinine"]);
    const double inr = _n(values["inr"]);
    double sodium = _n(values["sodium"]);

    // Dialysis sets creatinine to 4.0 whatever was entered; without it, 4.0 is only the upper cap.
    // An entry of 1.2 thus counts as 4.0 with dialysis and as 1.2 without.
    creatinine = _b(values["dialysis"]) ? 4.0 : minOrNan(creatinine, 4.0);
    // Values under 1 would have a negative logarithm and pull the score down. With this floor, 0.7
    // counts as 1.0 and adds nothing.
    creatinine = maxOrNan(creatinine, 1.0);

    // std::log is the natural logarithm. With each input held at 1 or more, no term is negative,
    // and the lowest result is the constant 6.43. Bilirubin 3.0, INR 1.5 and creatinine 2.0 give
    // 4.15 + 4.54 + 6.63 + 6.43, about 21.76.
    double meld = 3.78 * std::log(maxOrNan(bilirubin, 1.0)) + 11.2 * std::log(maxOrNan(inr, 1.0))
        + 9.57 * std::log(creatinine) + 6.43;
    // The cap has to come before the sodium step. That step adds (137 - sodium) * (1.32 - 0.033 *
    // meld), whose second factor is exactly zero at 40 and negative beyond it, so an uncapped
    // score would be lowered by low sodium.
    meld = minOrNan(meld, 40.0);

    // This keeps 137 - sodium between 0 and 12. Sodium of 137 or more gives no correction, and
    // anything below 125 counts as 125.
    sodium = maxOrNan(minOrNan(sodium, 137.0), 125.0);
    double meldNa = meld;
    // The threshold reads the unrounded score, so 11.2 is corrected even though it is shown as 11.
    // At 11 or below sodium has no influence on the result. Continuing the example, 21.76 with
    // sodium 130 becomes 21.76 + 9.24 - 5.03, about 25.97. A NaN score fails the comparison and is
    // carried over unchanged by the assignment above.
    if (meld > 11)
        meldNa = meld + 1.32 * (137.0 - sodium) - 0.033 * meld * (137.0 - sodium);
    // The caps on the inputs already keep the value between 6.43 and 40, so these limits start to
    // matter when a coefficient or an earlier bound is changed. The NaN-aware helpers are needed
    // here as well, or a NaN could turn into a plausible 6 or 40.
    meldNa = maxOrNan(minOrNan(meldNa, 40.0), 6.0);

    // Rounded first: a NaN entry ends here with the checked conversion's exception.
    const qint64 meldShown = roundToInt(meld);
    // Rounded from the unrounded MELD-Na, not derived from the rounded MELD, so the two figures
    // don't pass on each other's rounding error. The example shows 22 and 26.
    const qint64 meldNaShown = roundToInt(meldNa);

    // MELD-Na is a whole number by its definition: the bands read the score as printed.
    SevClass severity;
    QString label;
    // An unrounded 24.6 is printed as 25 and therefore belongs to this band; comparing the raw
    // value would put a printed 25 under the intermediate label.
    if (meldNaShown >= 25) {
        severity = SevClass::high;
        label = _s(lang, "Höheres 90-Tage-Risiko", "Higher 90-Day Risk", "Daha Yüksek 90-Günlük Risk");
    } else if (meldNaShown >= 15) {
        // Shown scores from 15 to 24, as the higher band has already been taken.
        severity = SevClass::mod;
        label = _s(lang, "Mittleres 90-Tage-Risiko", "Intermediate 90-Day Risk", "Orta 90-Günlük Risk");
    } else {
        // Shown scores of 14 or less; because of the clamp above they start at 6.
        severity = SevClass::low;
        label = _s(lang, "Niedrigeres 90-Tage-Risiko", "Lower 90-Day Risk", "Daha Düşük 90-Günlük Risk");
    }
    // The value slot holds only MELD-Na, so the plain MELD is given at the front of the text. The
    // trailing space separates it from the translated sentence. The example gives "MELD: 22 |
    // MELD-Na: 26. ".
    const QString scores = QStringLiteral("MELD: ") + formatInt(meldShown) + QStringLiteral(" | MELD-Na: ") + formatInt(meldNaShown) + QStringLiteral(". ");
    return {.value = formatInt(meldNaShown),
            .unit = pointsUnit(lang),
            .label = label,
            .severity = severity,
            .interpretation = scores + _s(lang,
                "Nur für Prognose oder historischen Vergleich interpretieren. Die aktuelle OPTN-Allokation nutzt für Kandidaten ab 12 Jahren den offiziellen MELD-Rechner; bei erwachsenen Kandidaten, die mit 18 Jahren oder älter registriert wurden, erfordert MELD 3.0 zusätzlich Albumin und Geschlecht für die Berechnung.",
                "Interpret only for prognosis or historical comparison. Current OPTN allocation uses the official MELD calculator for candidates age 12 and older; adult candidates registered at age 18 or older require MELD 3.0 inputs including albumin and sex for calculation.",
                "Yalnız prognoz veya tarihsel karşılaştırma için yorumlayın. Güncel OPTN tahsisi 12 yaş ve üzeri adaylarda resmi MELD hesaplayıcısını kullanır; 18 yaşında veya sonrasında kaydedilen erişkin adaylarda MELD 3.0 için albumin ve hesaplama amaçlı cinsiyet gerekir.")};
}

// ---- Ranson ----------------------------------------------------------------------------------

constexpr const char *kRansonAdmission[] = {"age55", "wbc16", "gluc200", "ldh350", "ast250"};
// Kept apart from the admission criteria because computeRanson asks whether this group was
// reviewed, while the count treats both groups alike. The names must match the checkbox ids in the
// catalogue; a key spelled differently would not pick up its checkbox.
constexpr const char *kRanson48h[] = {"hct10", "bun5", "ca8", "po260", "base4", "fluid6"};

// Counts the ticked criteria of both groups, one point each, then decides whether the count may be
// banded at all. Without a reviewed 48-hour item the result stays preliminary, however many
// admission criteria are ticked.
CalculatorResult computeRanson(const ValuesMap &values, const QString &lang)
{
    // Only a completely empty map stops here, with a blank value in place of 0, so an untouched
    // form doesn't look like a low score. One entry of any kind is enough to go on to counting.
    if (values.isEmpty()) {
        return {.value = {},
                .unit = {},
                .label = _s(lang, "Kriterien prüfen", "Evaluate Criteria", "Kriterleri Değerlendirin"),
                .severity = SevClass::mod,
                .interpretation = _s(lang,
                    "Ranson ist ein älterer 48-Stunden-Prognosescore und sollte bei der Erstvorstellung nicht isoliert verwendet werden. Für die frühe Triage sind Organversagen, Hämodynamik und das revidierte Atlanta-Schweregradkonzept wichtiger.",
                    "Ranson is a legacy 48-hour prognostic score and should not be used in isolation at initial presentation. For early triage, organ failure, hemodynamics, and the revised Atlanta severity framework matter more.",
                    "Ranson, 48 saatlik eski bir prognostik skordur; başlangıç değerlendirmesinde tek başına kullanılmamalıdır. Erken triage için organ yetmezliği, hemodinami ve revize Atlanta şiddet çerçevesi daha önemlidir.")};
    }
    // Ends between 0 and 11: up to five admission criteria and up to six from the 48-hour group.
    int count = 0;
    for (const char *item : kRansonAdmission)
        count += _b(values[item]) ? 1 : 0;
    for (const char *item : kRanson48h)
        count += _b(values[item]) ? 1 : 0;
    // This asks about review, not about ticked boxes, and a single reviewed item from the 48-hour
    // group is enough to leave the preliminary branch.
    const bool complete48 = _reviewedCount(values, kRanson48h) > 0;

    SevClass severity;
    QString label;
    QString interpretation;
    // Must be tested before the count bands. With all five admission criteria ticked and no
    // 48-hour item reviewed, the count of 5 would otherwise be labelled very high risk; here it
    // gets the preliminary label and moderate severity.
    if (!complete48) {
        severity = SevClass::mod;
        label = _s(lang, "Vorläufig — 48 h erforderlich", "Preliminary — 48h Required", "Ön Değerlendirme — 48 Saat Gerekli");
        interpretation = _s(lang,
            "Es scheinen nur Aufnahmekriterien erfasst zu sein. Ein vollständiger Ranson-Score erfordert 48-Stunden-Daten; dieses Ergebnis sollte daher nicht allein für Entlassungs-, ITS- oder Prognoseentscheidungen verwendet werden. Mit persistierendem Organversagen (>48 h), Hämodynamik und der revidierten Atlanta-Klassifikation neu beurteilen.",
            "Only admission criteria appear to be entered. A complete Ranson score requires 48-hour data, so this result should not be used alone for discharge, ICU, or prognostic decisions. Reassess with persistent organ failure (>48 h), hemodynamics, and the revised Atlanta classification.",
            "Yalnız başvuru kriterleri girilmiş görünüyor. Tam Ranson skoru için 48. saat verileri gerekir; bu nedenle sonuç erken taburculuk, YBÜ veya prognoz kararı için tek başına kullanılmamalıdır. Persistan organ yetmezliği (>48 saat), hemodinami ve revize Atlanta sınıflaması ile yeniden değerlendirin.");
    } else if (count <= 2) {
        // Counts from 0 to 2. A count of 0 is a real result at this point, because the 48-hour
        // group has been reviewed at least in part.
        severity = SevClass::low;
        label = _s(lang, "Niedrigeres Legacy-Risiko", "Lower Legacy Risk", "Daha Düşük Legacy Risk");
        interpretation = _s(lang,
            "Der vollständige 48-Stunden-Ranson-Score spricht für ein niedrigeres Legacy-Risikosignal. Er schließt eine schwere akute Pankreatitis dennoch nicht aus; die moderne Schweregradbeurteilung beruht auf persistierendem Organversagen und lokalen/systemischen Komplikationen. Den Score nicht allein als Entlassungsinstrument verwenden.",
            "The complete 48-hour Ranson score suggests a lower legacy-risk signal. It still does not exclude severe acute pancreatitis; modern severity assessment is based on persistent organ failure and local/systemic complications. Do not use the score alone as a discharge tool.",
            "Tam 48 saatlik Ranson skoru daha düşük legacy risk sinyali verir. Yine de bu, ciddi akut pankreatiti dışlamaz; şiddet bugün persistan organ yetmezliği ve lokal/sistemik komplikasyonlarla tanımlanır. Skoru tek başına taburculuk aracı gibi kullanmayın.");
    } else if (count <= 4) {
        // A count of 3 or 4, for example two admission criteria and one 48-hour criterion.
        severity = SevClass::mod;
        label = _s(lang, "Höheres Legacy-Risiko", "Higher Legacy Risk", "Daha Yüksek Legacy Risk");
        interpretation = _s(lang,
            "Der vollständige 48-Stunden-Ranson-Score spricht für ein höheres Legacy-Risikosignal. Hinsichtlich der Überwachungsintensität sollte der Patient auf persistierendes Organversagen, SIRS, Volumenansprechen und das revidierte Atlanta-Schweregradkonzept neu beurteilt werden.",
            "The complete 48-hour Ranson score suggests a higher legacy-risk signal. Reassess the patient for persistent organ failure, SIRS, fluid-response trajectory, and the revised Atlanta severity framework when deciding on monitoring intensity.",
            "Tam 48 saatlik Ranson skoru daha yüksek legacy risk sinyali verir. Yüksek izlem ihtiyacı açısından hastayı persistan organ yetmezliği, SIRS, sıvı yanıtı ve revize Atlanta şiddet çerçevesi ile yeniden değerlendirin.");
    } else if (count <= 6) {
        // A count of 5 or 6, for example three admission criteria and two 48-hour criteria.
        severity = SevClass::high;
        label = _s(lang, "Sehr hohes Legacy-Risiko", "Very High Legacy Risk", "Çok Yüksek Legacy Risk");
        interpretation = _s(lang,
            "Der vollständige 48-Stunden-Ranson-Score spricht für ein sehr hohes Legacy-Risikosignal. Eine Überwachung mit höherer Betreuungsintensität sollte ernsthaft erwogen werden, die Therapieentscheidung muss jedoch weiterhin von Organversagen, Hämodynamik und Komplikationen geleitet sein.",
            "The complete 48-hour Ranson score suggests a very high legacy-risk signal. Strongly consider higher-acuity monitoring or advanced care, but management decisions should still be driven by organ failure, hemodynamics, and complications.",
            "Tam 48 saatlik Ranson skoru çok yüksek legacy risk sinyali verir. Yüksek yakın izlem/ileri bakım ihtiyacını ciddi biçimde düşünün; ancak yönetim kararı organ yetmezliği, hemodinami ve komplikasyonlara göre verilmelidir.");
    } else {
        // Counts from 7 to 11. Admission criteria alone reach at most 5, so at least two 48-hour
        // criteria are ticked here. The severity equals that of the previous band; only label and
        // text tell the two apart.
        severity = SevClass::high;
        label = _s(lang, "Extrem hohes Legacy-Risiko", "Extreme Legacy Risk", "Aşırı Yüksek Legacy Risk");
        interpretation = _s(lang,
            "Der vollständige 48-Stunden-Ranson-Score war in historischen Kohorten mit extrem hohem Risiko assoziiert. Dies sollte nicht als nahezu sichere Mortalität interpretiert werden; aktuelle Prognose- und Versorgungsentscheidungen sollten auf persistierendem Organversagen, Hämodynamik und Komplikationen beruhen.",
            "The complete 48-hour Ranson score was associated with extreme risk in historical cohorts. Do not interpret this as near-certain mortality; current prognostic and level-of-care decisions should be based on persistent organ failure, hemodynamics, and complications.",
            "Tam 48 saatlik Ranson skoru tarihsel kohortlarda aşırı yüksek risk ile ilişkilidir. Bunu \"neredeyse kesin mortalite\" gibi yorumlamayın; güncel prognoz ve bakım düzeyi kararı persistan organ yetmezliği, hemodinami ve komplikasyonlarla verilmelidir.");
    }
    // The count is also shown in the preliminary case, where the label alone marks it as not
    // final.
    return {.value = formatInt(count),
            .unit = _s(lang, "Kriterien", "criteria", "kriter"),
            .label = label,
            .severity = severity,
            .interpretation = interpretation};
}

// ---- Glasgow-Blatchford ----------------------------------------------------------------------

constexpr const char *kGbsHistory[] = {"melena", "syncope", "hepatic_disease", "heart_failure"};

// The chosen option's text, or nothing when the key is absent or null.
std::optional<QString> selectText(const ValuesMap &values, QAnyStringView key)
{
    const Value &value = values[key];
    // An empty optional lets computeGbs tell "nothing chosen" from a chosen text, so the missing
    // sex can be caught together with the missing numbers.
    if (value.isAbsent() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// Checks the required entries, gets the points from computeGlasgowBlatchfordScore and leaves label
// and text to buildGlasgowBlatchfordResult. What it adds itself is the guard in between, which
// holds back a very low score while the history is not fully reviewed.
CalculatorResult computeGbs(const ValuesMap &values, const QString &lang)
{
    // The four numbers are read without a presence check; the condition below sorts out unusable
    // ones. It rejects zero and negative numbers too, so no separate range test is needed before
    // scoring.
    const double bun = _n(values["bun"]);
    const double hgb = _n(values["hgb"]);
    const double sbp = _n(values["sbp"]);
    const double hr = _n(values["hr"]);
    // Only presence is tested here. The text is handed on as it stands, so how a given option
    // affects the haemoglobin points is decided by the scoring function.
    const std::optional<QString> sex = selectText(values, "sex");

    // "not greater than 0" also catches a NaN.
    if (!sex || !(bun > 0) || !(hgb > 0) || !(sbp > 0) || !(hr > 0)) {
        // Returned before the history is looked at, so missing required entries take precedence
        // over the request to review the risk features. The severity is info here, while the
        // incomplete Child-Pugh result uses mod.
        return {.value = kEmDash,
                .unit = {},
                .label = _s(lang, "Pflichtangaben vervollständigen", "Complete Required Inputs", "Gerekli Verileri Tamamlayın"),
                .severity = SevClass::info,
                .interpretation = _s(lang,
                    "Das Glasgow-Blatchford-Risiko sollte nicht aus unvollständigen Labor- oder Hämodynamikdaten abgeleitet werden. Geschlecht, BUN, Hämoglobin, systolischer Blutdruck und Puls müssen vorliegen.",
                    "Do not estimate Glasgow-Blatchford risk from incomplete laboratory or hemodynamic data. Enter sex, BUN, hemoglobin, systolic blood pressure, and pulse before using the score.",
                    "Glasgow-Blatchford skoru eksik laboratuvar veya hemodinamik veriyle yorumlanmamalıdır. Cinsiyet, BUN, hemoglobin, sistolik kan basıncı ve nabız girilmeden skor kullanılmamalıdır.")};
    }

    // Reviewed and positive are separate counts: the first shows how much of the history was
    // looked at, the second how much of it applies. The guard below needs both.
    const int reviewed = _reviewedCount(values, kGbsHistory);
    int positive = 0;
    for (const char *item : kGbsHistory)
        positive += _b(values[item]) ? 1 : 0;

    // The member names state the units expected, mg/dL for BUN and g/dL for haemoglobin, and the
    // entries are passed on without conversion. Pulse is reduced to a yes or no at this point: 100
    // counts, 99 does not.
    const int score = computeGlasgowBlatchfordScore({.bunMgDl = bun,
                                                     .hemoglobinGdl = hgb,
                                                     .sex = sex,
                                                     .systolicMmHg = sbp,
                                                     .pulseAtLeast100 = hr >= 100,
                                                     .melena = _b(values["melena"]),
                                                     .syncope = _b(values["syncope"]),
                                                     .hepaticDisease = _b(values["hepatic_disease"]),
                                                     .cardiacFailure = _b(values["heart_failure"])});

    // A very-low score is a discharge signal: show it only once the history was looked at.
    if (score <= 1 && positive == 0 && reviewed < static_cast<int>(std::size(kGbsHistory))) {
        // All three conditions must hold. A score of 0 with three of the four features reviewed
        // ends here; with all four reviewed it goes on to the normal result. A score of 2 passes
        // even if none was reviewed. The value is left blank so that the low number itself isn't
        // displayed.
        return {.value = {},
                .unit = {},
                .label = _s(lang, "Alle Risikomerkmale prüfen", "Review All Risk Features", "Tüm Risk Özelliklerini Gözden Geçirin"),
                .severity = SevClass::mod,
                .interpretation = _s(lang,
                    "Bevor ein sehr niedriges Risiko bzw. eine potenzielle Entlassung angenommen wird, müssen Meläna, Synkope, Lebererkrankung und Herzinsuffizienz ausdrücklich geprüft werden. Fehlende positive Merkmale können den GBS künstlich senken.",
                    "Before calling this a very-low-risk/discharge candidate, explicitly review melena, syncope, hepatic disease, and heart failure history. Missing positive features can falsely lower the GBS.",
                    "Çok düşük risk / taburculuk adaylığı demeden önce melena, senkop, karaciğer hastalığı ve kalp yetmezliği öyküsü açıkça değerlendirilmelidir. Eksik pozitif özellikler GBS skorunu olduğundan düşük gösterebilir.")};
    }
    return buildGlasgowBlatchfordResult(lang, score);
}

} // namespace

// Hands out a reference to the one shared list, which lives until the program ends, so callers can
// keep the reference and need no copy.
const std::vector<Calculator> &liverCalculators()
{
    // A function-local static is initialised once, on the first call, and since C++11 this also
    // holds when several threads call at the same time. Every field id must equal the key read by
    // the compute function beside it, so renaming one means changing both. The order of the
    // entries is the order callers see.
    static const std::vector<Calculator> kCalculators = {
        Calculator{.id = "child_pugh",
                   .category = "liver",
                   .icon = "account_tree_outlined",
                   .iconColor = 0xFFE67E22,
                   .combinable = true,
                   .fields = {selectField("bilirubin", true, {1, 2, 3}),
                              selectField("albumin", true, {1, 2, 3}),
                              selectField("inr", true, {1, 2, 3}),
                              selectField("ascites", true, {1, 2, 3}),
                              selectField("enceph", true, {1, 2, 3})},
                   .compute = computeChildPugh,
                   .keywords = {"karaciğer sirozu", "siroz", "hepatik yetmezlik", "liver cirrhosis", "karaciğer",
                                "karaciğer skoru", "Leberzirrhose", "Zirrhose"}},
        Calculator{.id = "meld_na",
                   .category = "liver",
                   .icon = "warning_amber_outlined",
                   .iconColor = 0xFFE67E22,
                   .combinable = true,
                   .fields = {numberField("bilirubin", true, 0.1, 100, 0.1),
                              numberField("creatinine", true, 0.1, 30, 0.01),
                              numberField("inr", true, 0.5, 20, 0.1),
                              numberField("sodium", true, 100, 160, 1),
                              checkbox("dialysis", 0)},
                   .compute = computeMeldNa,
                   .keywords = {"karaciğer transplantı", "siroz prognoz", "MELD", "UNOS", "karaciğer",
                                "UNOS sıralaması", "Lebertransplantation", "Prognose"}},
        Calculator{.id = "ranson",
                   .category = "liver",
                   .icon = "star_border",
                   .iconColor = 0xFFD69E2E,
                   .combinable = true,
                   .fields = {checkbox("age55", 1), checkbox("wbc16", 1), checkbox("gluc200", 1),
                              checkbox("ldh350", 1), checkbox("ast250", 1), checkbox("hct10", 1),
                              checkbox("bun5", 1), checkbox("ca8", 1), checkbox("po260", 1),
                              checkbox("base4", 1), checkbox("fluid6", 1)},
                   .compute = computeRanson,
                   .keywords = {"akut pankreatit", "pankreas", "pancreatitis", "Ranson", "akut pankreatit şiddeti",
                                "Pankreatitis"}},
        Calculator{.id = "gbs",
                   .category = "liver",
                   .icon = "bloodtype_outlined",
                   .iconColor = 0xFFE53E3E,
                   .combinable = true,
                   .fields = {numberField("bun", true, 1, 200, 0.1),
                              numberField("hgb", true, 1, 25, 0.1),
                              selectField("sex", true, {"male", "female"}),
                              numberField("sbp", true, 30, 250, 1),
                              numberField("hr", true, 30, 250, 1),
                              checkbox("melena", 1),
                              checkbox("syncope", 2),
                              checkbox("hepatic_disease", 2),
                              checkbox("heart_failure", 2)},
                   .compute = computeGbs,
                   .keywords = {"üst GI kanama", "gastrointestinal kanama", "GI bleeding", "Glasgow Blatchford",
                                "mide kanaması", "üst sindirim kanaması", "GI-Blutung", "obere GI-Blutung",
                                "GBS skoru", "hematemez", "melena", "upper GI bleed", "GI bleeding risk",
                                "Gastrointestinalblutung"}},
    };
    return kCalculators;
}

} // namespace clinova
