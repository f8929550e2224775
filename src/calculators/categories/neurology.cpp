/*
 * Scores four neurological scales from form values: the coma scale for adults and for children,
 * the NIHSS and the ABCD2. Select items are read through itemPoints, which drops values outside an
 * item's scale, while ABCD2 reads its checkboxes as yes or no. Each calculation sums its points,
 * finds the band for the total and returns that band's texts in the requested language. They
 * differ in how they treat unanswered items: the coma scales refuse a total, the NIHSS counts 0,
 * and ABCD2 withholds its lower-risk label until every item is reviewed. The tables are constant,
 * and neurologyCalculators joins each calculation to its fields.
 */
#include "calculators/categories/neurology.h"

#include "calculators/value_readers.h"
#include "base/number_format.h"

#include <array>
#include <cmath>
#include <optional>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// A select item as its points: the value read as a number and truncated, or nothing when the key
// has no value or the number lies outside the item's own scale (lowest..highest). Such a value
// can only come from outside the form, and summing it would carry the total past the scale.
std::optional<int> itemPoints(const ValuesMap &values, const char *key, int lowest, int highest)
{
    if (!_hasValue(values, key))
        return std::nullopt;
    // Truncation comes before the range test, so the test applies to the points that would be
    // counted: 4.9 on a scale of 1 to 4 is read as 4 and accepted, while 0.9 becomes 0 and is
    // refused.
    const double points = std::trunc(_n(values.value(key)));
    // Compared while still a double, so a number too large for an int is turned away before the
    // conversion below. The caller decides what an empty result means: incomplete for the coma
    // scales, 0 points for the NIHSS.
    if (points < lowest || points > highest)
        return std::nullopt;
    return static_cast<int>(toInt(points));
}

// ---------------------------------------------------------------- gcs, gcs_ped

struct ComaScaleTexts
{
    // Text entries in this file are written in the order English, Turkish, German, which differs
    // from the German, English, Turkish order of _s. Keep that in mind when moving a text from one
    // form to the other.
    Text incomplete;
    // By band: 3-8, 9-12, 13-15.
    std::array<Text, 3> labels;
    // Each text begins with ". " because it is appended directly to the list of component scores
    // and closes that sentence.
    std::array<Text, 3> bandTexts;
};

// Holds the whole calculation for both coma scales; only the texts come from the caller. A change
// to a range, a band or a severity here therefore applies to adults and children alike.
CalculatorResult computeComaScale(const ValuesMap &values, const QString &lang, const ComaScaleTexts &texts)
{
    // The lowest answer of each item is 1, not 0, so a stored 0 makes the item unanswered and does
    // not lower the total. With the upper limits 4, 5 and 6, an accepted total lies between 3 and
    // 15.
    const std::optional<int> eye = itemPoints(values, "eye", 1, 4);
    const std::optional<int> verbal = itemPoints(values, "verbal", 1, 5);
    const std::optional<int> motor = itemPoints(values, "motor", 1, 6);
    // One unanswered item is enough to withhold the score. A partial sum would read as a deeper
    // coma than was measured: eye 4 and verbal 5 without motor would total 9 and look moderate.
    if (!eye || !verbal || !motor) {
        // A dash takes the place of the number, so no partial total can be read as a score, and
        // the severity is mod so that the result does not appear as harmless.
        return {.value = kEmDash,
                .unit = {},
                .label = _s(lang, "Erforderliche Angaben vervollständigen", "Complete Required Inputs", "Gerekli Alanları Tamamlayın"),
                .severity = SevClass::mod,
                .interpretation = pick(lang, texts.incomplete)};
    }

    const int total = *eye + *verbal + *motor;
    // The index runs from worst to best: up to 8 gives 0, 9 to 12 gives 1, and 13 or more gives 2.
    // Eye 3, verbal 4 and motor 5 total 12 and land in band 1. The severities, labels and band
    // texts all use this index, so their arrays must keep the same order.
    const std::size_t band = total <= 8 ? 0 : total >= 13 ? 2 : 1;
    static constexpr std::array<SevClass, 3> kSeverities = {SevClass::high, SevClass::mod, SevClass::low};
    // Lists the parts behind the total, since different answers can add up to the same number. For
    // the example above the English text starts "Eye:3 | Verbal:4 | Motor:5", and the band text
    // follows without a separator of its own.
    const QString components = _s(lang, "Augen:", "Eye:", "Göz:") + formatInt(*eye)
        + _s(lang, " | Verbal:", " | Verbal:", " | Sözel:") + formatInt(*verbal) + QStringLiteral(" | Motor:")
        + formatInt(*motor);
    return {.value = formatInt(total) + QStringLiteral("/15"),
            .unit = {},
            .label = pick(lang, texts.labels[band]),
            .severity = kSeverities[band],
            .interpretation = components + pick(lang, texts.bandTexts[band])};
}

// Labels and band texts are ordered from the lowest totals to the highest, to match the band index
// in computeComaScale. The labels give English and Turkish only, while the longer texts have all
// three languages.
const ComaScaleTexts kGcsTexts = {
    .incomplete = {"Do not interpret GCS until eye, verbal, and motor responses are all completed. Missing input can "
                   "make the measured consciousness level look worse than it is.",
                   "GKS, göz, sözel ve motor yanıt tamamlanmadan yorumlanmamalıdır. Eksik giriş gerçek bilinç düzeyini "
                   "olduğundan ağır gösterebilir.",
                   "Die GCS sollte erst interpretiert werden, wenn Augen-, verbale und motorische Reaktion vollständig "
                   "erfasst sind. Unvollständige Angaben können den gemessenen Bewusstseinsgrad fälschlich schwerer "
                   "erscheinen lassen."},
    .labels = {{{"Severe (Coma)", "Ağır (Koma)"}, {"Moderate", "Orta"}, {"Mild", "Hafif"}}},
    .bandTexts = {{
        {". A low GCS increases concern for airway compromise, but it is not an automatic “intubate by number alone” "
         "rule. Integrate airway reflexes, oxygenation, ventilation, injury pattern, and clinical trajectory.",
         ". Düşük GKS hava yolu kaybı riskini artırır; ancak “8 ve altıysa otomatik entübe et” şeklinde tek başına kural "
         "değildir. Hava yolu refleksleri, oksijenasyon, ventilasyon, travma tipi ve klinik gidiş ile birlikte "
         "değerlendirin.",
         ". Ein niedriger GCS erhöht die Sorge vor einem gefährdeten Atemweg, ist aber keine automatische Regel „allein "
         "nach Zahl intubieren“. Schutzreflexe, Oxygenierung, Ventilation, Verletzungsmuster und klinischen Verlauf "
         "mitbeurteilen."},
        {". Moderate impairment of consciousness. Reassess frequently; if deterioration, aspiration risk, or "
         "ventilatory failure emerges, escalate airway planning early.",
         ". Orta düzey bilinç bozukluğu. Sık yeniden değerlendirme yapın; kötüleşme, aspirasyon riski veya ventilasyon "
         "sorunu varsa hava yolu planını erkenden netleştirin.",
         ". Mittelgradige Bewusstseinsstörung. Häufig reevaluieren; bei Verschlechterung, Aspirationsrisiko oder "
         "ventilatorischer Insuffizienz die Atemwegsstrategie frühzeitig eskalieren."},
        {". Measured impairment appears milder. This score still does not exclude intracranial injury, intoxication, "
         "or clinical deterioration; serial neurologic reassessment may still be needed.",
         ". Ölçülen bilinç bozukluğu daha hafif görünüyor. Bu skor yine de intrakraniyal yaralanma, intoksikasyon veya "
         "klinik kötüleşmeyi dışlamaz; seri nörolojik değerlendirme gerekebilir.",
         ". Die gemessene Beeinträchtigung erscheint geringer. Der Score schließt intrakranielle Verletzung, "
         "Intoxikation oder klinische Verschlechterung dennoch nicht aus; serielle neurologische Reevaluation kann "
         "weiterhin erforderlich sein."},
    }},
};

// Same layout and band order as the adult texts. The points and limits are shared, so what differs
// for children is the wording alone, including a first label that does not mention coma.
const ComaScaleTexts kGcsPedTexts = {
    .incomplete = {"Do not interpret pediatric GCS until eye, verbal, and motor responses are all completed. Missing "
                   "input can make the measured consciousness level look worse than it is.",
                   "Pediatrik GKS, göz, sözel ve motor yanıt tamamlanmadan yorumlanmamalıdır. Eksik giriş bilinç "
                   "düzeyini olduğundan ağır gösterebilir.",
                   "Die pädiatrische GCS sollte erst interpretiert werden, wenn Augen-, verbale und motorische Reaktion "
                   "vollständig erfasst sind. Unvollständige Angaben können den gemessenen Bewusstseinsgrad "
                   "fälschlich schwerer erscheinen lassen."},
    .labels = {{{"Severe", "Ağır"}, {"Moderate", "Orta"}, {"Mild", "Hafif"}}},
    .bandTexts = {{
        {". A low pediatric GCS is a serious high-risk signal, but airway, imaging, and ICU decisions should be based "
         "on pupils, airway reflexes, ventilation/oxygenation, hemodynamics, sedatives/paralytics, seizures/postictal "
         "state, and clinical trajectory rather than the number alone.",
         ". Düşük pediatrik GKS ciddi bir risk sinyalidir; ancak hava yolu, görüntüleme ve yoğun bakım kararları "
         "sayıdan çok pupiller, hava yolu refleksleri, ventilasyon/oksijenasyon, hemodinami, sedasyon/paralizi, "
         "nöbet/postiktal durum ve klinik gidiş ile verilmelidir.",
         ". Eine niedrige pädiatrische GCS ist ein ernstes Hochrisiko-Signal, Entscheidungen zu Atemweg, Bildgebung "
         "und Intensivversorgung sollten jedoch anhand von Pupillen, Schutzreflexen, Ventilation/Oxygenierung, "
         "Hämodynamik, Sedativa/Relaxanzien, Anfällen/postiktalem Zustand und klinischem Verlauf und nicht allein "
         "anhand der Zahl getroffen werden."},
        {". Moderate pediatric impairment of consciousness. Perform serial neurologic reassessment and interpret the "
         "score against developmental baseline, sedative effects, and the broader traumatic or medical context.",
         ". Orta düzey pediatrik bilinç bozukluğu. Seri nörolojik değerlendirme yapın; gelişimsel bazal durum, sedatif "
         "etkisi ve eşlik eden travma/medikal nedenleri göz önüne alın.",
         ". Mittelgradige pädiatrische Bewusstseinsstörung. Serielle neurologische Reevaluation durchführen und den "
         "Score im Kontext von Entwicklungsbaseline, Sedativaeffekt und der zugrunde liegenden traumatologischen oder "
         "medizinischen Situation interpretieren."},
        {". A milder measured score does not exclude deterioration, intracranial injury, or clinical significance; "
         "continue age-appropriate serial reassessment in full clinical context.",
         ". Daha hafif görünen skor kötüleşmeyi, intrakraniyal yaralanmayı veya klinik önemi dışlamaz; yaşa uygun seri "
         "değerlendirme ve tam klinik bağlam gerekir.",
         ". Ein scheinbar milderer Score schließt Verschlechterung, intrakranielle Verletzung oder klinische Relevanz "
         "nicht aus; altersgerechte serielle Reevaluation im vollständigen klinischen Kontext fortsetzen."},
    }},
};

// A thin wrapper that binds the adult texts, which gives the calculator definition a function
// taking just the values and the language.
CalculatorResult computeGcs(const ValuesMap &values, const QString &lang)
{
    return computeComaScale(values, lang, kGcsTexts);
}

// The same binding with the pediatric texts; the form fields and the calculation are those of the
// adult scale.
CalculatorResult computeGcsPed(const ValuesMap &values, const QString &lang)
{
    return computeComaScale(values, lang, kGcsPedTexts);
}

// ---------------------------------------------------------------- nihss

struct NihssItem
{
    // Serves as both the field key in nihssFields and the lookup key in computeNihss, so renaming
    // an item here changes both sides together.
    const char *id;
    int highest; // the item scores 0..highest
};

// The maxima add up to 42, which is also the highest total of the last band in kNihssBands. Adding
// an item or raising a maximum means adjusting that band, and a maximum above 4 also needs a
// longer option list in nihssFields.
constexpr std::array<NihssItem, 15> kNihssItems = {{{"loc", 3},
                                                    {"loc_quest", 2},
                                                    {"loc_commands", 2},
                                                    {"gaze", 2},
                                                    {"visual", 3},
                                                    {"facial", 3},
                                                    {"motor_arm_l", 4},
                                                    {"motor_arm_r", 4},
                                                    {"motor_leg_l", 4},
                                                    {"motor_leg_r", 4},
                                                    {"ataxia", 2},
                                                    {"sensory", 2},
                                                    {"language", 3},
                                                    {"dysarthria", 2},
                                                    {"extinction", 2}}};

struct NihssBand
{
    // Inclusive upper end of the band. The lower end is not stored; it is one more than the
    // previous band's value, so the bands cannot leave a gap or overlap as long as they are in
    // ascending order.
    int highestTotal;
    SevClass severity;
    Text label;
    Text interpretation;
};

// Read in order, the bands cover 0, 1 to 4, 5 to 15, 16 to 20 and 21 to 42. The search takes the
// first one that fits, so a band inserted out of order would hide the ones after it or never be
// reached.
const std::array<NihssBand, 5> kNihssBands = {{
    {0, SevClass::low, {"No Measurable Deficit", "Ölçülebilir Defisit Yok", "Kein messbares Defizit"},
     {"An NIHSS of 0 does not prove that stroke is absent. Posterior circulation stroke, isolated but clinically "
      "important deficits, or rapidly improving symptoms can still represent acute ischemic stroke despite a low/zero "
      "score; treatment and imaging decisions must follow the full clinical picture.",
      "NIHSS 0, inme olmadığını kanıtlamaz. Posterior dolaşım inmesi, afazi dışı izole ancak klinik olarak önemli "
      "bulgular veya erken düzelmiş semptomlar düşük/0 skora rağmen akut inme ile uyumlu olabilir; tedavi ve "
      "görüntüleme kararı klinik tabloya göre verilmelidir.",
      "Ein NIHSS von 0 beweist nicht, dass kein Schlaganfall vorliegt. Ein Schlaganfall im hinteren Kreislauf, "
      "isolierte aber klinisch wichtige Defizite oder rasch rückläufige Symptome können trotz niedrigem/0-Score zu "
      "einem akuten ischämischen Schlaganfall passen; Therapie- und Bildgebungsentscheidungen müssen dem gesamten "
      "klinischen Bild folgen."}},
    {4, SevClass::low, {"Mild Measurable Deficit", "Hafif Ölçülebilir Defisit", "Leichtes messbares Defizit"},
     {"A low NIHSS does not mean treatment is unnecessary. In the 2026 AHA/ASA framework, clinically disabling "
      "deficits within 4.5 hours may still warrant IV thrombolysis regardless of NIHSS score, and possible "
      "large-vessel occlusion should not be excluded from thrombectomy evaluation based on NIHSS alone.",
      "Düşük NIHSS, tedavi gereksinimi olmadığı anlamına gelmez. 2026 AHA/ASA yaklaşımında 4.5 saat içinde klinik "
      "olarak disable edici defisit varsa NIHSS ne olursa olsun IV tromboliz düşünülür; olası büyük damar "
      "oklüzyonunda trombektomi uygunluğu NIHSS ile tek başına dışlanmamalıdır.",
      "Ein niedriger NIHSS bedeutet nicht, dass keine Behandlung nötig ist. Im AHA/ASA-Rahmen 2026 können klinisch "
      "behindernde Defizite innerhalb von 4,5 Stunden unabhängig vom NIHSS eine IV-Thrombolyse rechtfertigen; eine "
      "mögliche große Gefäßokklusion sollte nicht allein anhand des NIHSS von der Thrombektomie-Abklärung "
      "ausgeschlossen werden."}},
    {15, SevClass::mod, {"Moderate Deficit", "Orta Ölçülebilir Defisit", "Mäßiges Defizit"},
     {"A moderate NIHSS suggests clinically meaningful neurologic impairment. Reperfusion eligibility should be "
      "assessed with the time window, imaging, bleeding risk, and whether the deficit is disabling.",
      "Orta düzey NIHSS anlamlı nörolojik etkilenim düşündürür. Reperfüzyon uygunluğu zaman penceresi, görüntüleme, "
      "kanama riski ve klinik disable edicilik ile birlikte değerlendirilmelidir.",
      "Ein moderater NIHSS spricht für eine klinisch relevante neurologische Beeinträchtigung. Die Eignung für "
      "Reperfusion sollte anhand von Zeitfenster, Bildgebung, Blutungsrisiko und klinischer Behinderung beurteilt "
      "werden."}},
    {20, SevClass::high, {"Moderate-Severe Deficit", "Orta-Ağır Defisit", "Mäßig-schweres Defizit"},
     {"More severe neurologic impairment. Urgent stroke-team evaluation, vascular imaging, and reperfusion options "
      "should be clarified rapidly.",
      "Daha ağır nörolojik etkilenim. Acil inme ekibi değerlendirmesi, damar görüntüleme ve reperfüzyon seçenekleri "
      "hızla netleştirilmelidir.",
      "Stärkere neurologische Beeinträchtigung. Dringliche Stroke-Team-Beurteilung, Gefäßbildgebung und "
      "Reperfusionsoptionen sollten rasch geklärt werden."}},
    {42, SevClass::high, {"Severe Stroke", "Ağır İnme"},
     {"Severe neurologic deficit. Urgent stroke management, advanced imaging, and higher-acuity monitoring are often "
      "required; treatment decisions must still integrate imaging and the clinical context.",
      "Ağır nörolojik defisit. Acil inme yönetimi, ileri görüntüleme ve yoğun izlem gereksinimi yüksektir; tedavi "
      "kararları yine görüntüleme ve klinik bağlama göre verilmelidir.",
      "Schweres neurologisches Defizit. Eine dringliche Schlaganfallbehandlung, weiterführende Bildgebung und "
      "engmaschige Überwachung sind häufig erforderlich; Therapieentscheidungen müssen dennoch Bildgebung und "
      "klinischen Kontext einbeziehen."}},
}};

CalculatorResult computeNihss(const ValuesMap &values, const QString &lang)
{
    // Items without a value count 0: the scale has no incomplete result, an untouched form scores 0.
    int total = 0;
    // A value outside an item's scale is dropped by itemPoints and then counts 0 like an
    // unanswered one; it is not reduced to the maximum. A gaze value of 3, for instance, adds 0
    // and not 2.
    for (const NihssItem &item : kNihssItems)
        total += itemPoints(values, item.id, 0, item.highest).value_or(0);

    // Starts at the last band so that the pointer is valid even if the loop finds nothing. With
    // items kept inside their scales the total stays within 42, and the loop itself then finds the
    // band.
    const NihssBand *band = &kNihssBands.back();
    for (const NihssBand &candidate : kNihssBands) {
        // A total of 5 fails the limits 0 and 4 and stops at 15, the moderate band. Leaving the
        // loop at once is essential, because 5 is also below 20 and 42 and later matches would
        // overwrite the result with a more severe band.
        if (total <= candidate.highestTotal) {
            band = &candidate;
            break;
        }
    }
    return {.value = formatInt(total),
            .unit = _s(lang, nullptr, "points", "puan"),
            .label = pick(lang, band->label),
            .severity = band->severity,
            .interpretation = pick(lang, band->interpretation)};
}

// ---------------------------------------------------------------- abcd2

constexpr std::array<const char *, 7> kAbcd2Items = {"age60",     "bp_high",   "clinical_1", "clinical_2",
                                                     "duration1", "duration2", "diabetes"};

// One risk group with the pieces of its interpretation. The sentence is put together as "ABCD2",
// the score, connector, phrase and closing, with no spaces added in between, so each piece has to
// carry its own.
struct Abcd2Band
{
    SevClass severity;
    Text label;
    Text connector; // between "ABCD2 <score>" and the phrase
    // Worded to stand in the middle of the sentence, so it has no leading space and no full stop;
    // the connector before it and the closing after it supply them.
    Text phrase;
    // Does more than end the sentence where the grammar needs it: the Turkish closings begin with
    // the verb, and the German one of the lower group begins with the separated " zu". Reusing a
    // closing with another connector could break those languages.
    Text closing;
};

// Used for scores 0 to 3, and only once all seven items count as reviewed; until then computeAbcd2
// returns the provisional result instead.
const Abcd2Band kAbcd2Lower = {
    SevClass::low,
    {"Lower-Risk Features", "Daha Düşük Risk Özellikleri", "Merkmale mit niedrigerem Risiko"},
    {" places this patient in ", " puan ile ", " ordnet diesen Patienten "},
    {"a lower historical short-term risk group", "daha düşük tarihsel kısa dönem risk grubu",
     "eine historisch niedrigere Kurzzeit-Risikogruppe"},
    {". This is not a low-risk discharge rule. A lower score does not exclude DWI-positive infarction, symptomatic "
     "carotid/intracranial stenosis, atrial fibrillation, or recurrent/crescendo TIAs; urgent TIA/stroke assessment "
     "with brain and vascular imaging should still follow the clinical picture.",
     " gösteriyor. Bu, düşük riskli taburculuk kuralı değildir. Düşük skor; DWI-pozitif enfarktı, semptomatik "
     "karotis/intrakraniyal stenozu, atriyal fibrilasyonu veya tekrarlayan/crescendo TIA olaylarını dışlamaz; acil "
     "TIA/inme değerlendirmesi ile beyin-damar görüntüleme klinik bağlama göre planlanmalıdır.",
     " zu. Dies ist keine Niedrigrisiko-Entlassungsregel. Ein niedrigerer Score schließt weder einen DWI-positiven "
     "Infarkt noch eine symptomatische Karotis-/intrakranielle Stenose, Vorhofflimmern oder rezidivierende/"
     "crescendo-TIAs aus; die dringliche TIA-/Schlaganfall-Abklärung mit Hirn- und Gefäßbildgebung sollte weiterhin "
     "dem klinischen Bild folgen."}};

// Used for scores 4 and 5. It is given as soon as the score gets there, even when other items have
// not been reviewed.
const Abcd2Band kAbcd2Higher = {
    SevClass::high,
    {"Higher-Risk Features", "Yüksek Risk Özellikleri", "Merkmale mit höherem Risiko"},
    {" identifies ", " puan ile ", " zeigt "},
    {"higher early-risk features", "daha yüksek erken risk özellikleri", "Merkmale mit höherem Frührezidivrisiko"},
    {". This range is often used as part of a modern high-risk TIA pathway, but it is not a stand-alone admission, "
     "discharge, or treatment rule. Same-day neurology/stroke review plus brain imaging, vascular imaging, and rhythm "
     "evaluation are usually appropriate.",
     " gösteriyor. Bu aralık modern kılavuzlarda yüksek riskli TIA yolunun bir parçası olabilir; ancak tek başına "
     "yatış/taburculuk veya tedavi kuralı değildir. Aynı gün nöroloji/inme değerlendirmesi, beyin ve damar "
     "görüntüleme ile ritim değerlendirmesi genellikle gerekir.",
     ". Dieser Bereich wird in modernen Hochrisiko-TIA-Pfaden häufig mitverwendet, ist aber keine alleinstehende "
     "Regel für Aufnahme, Entlassung oder Therapie. Eine tagesgleiche neurologische/Schlaganfall-Beurteilung sowie "
     "Hirn-, Gefäß- und Rhythmusdiagnostik sind in der Regel angezeigt."}};

// Used for scores 6 and 7. The severity equals that of the group below, so the two are told apart
// by label and text, not by severity.
const Abcd2Band kAbcd2Highest = {
    SevClass::high,
    {"Highest-Risk Features", "En Yüksek Risk Özellikleri", "Merkmale mit höchstem Risiko"},
    {" identifies ", " puan ile ", " zeigt "},
    {"the highest early-risk features", "en yüksek erken risk özellikleri",
     "die höchsten Frührezidiv-Risikomerkmale"},
    {". Very urgent, ideally same-day, TIA/stroke assessment with brain imaging, vascular imaging, and rhythm "
     "evaluation is warranted, but the score still does not determine management by itself. After hemorrhage is "
     "excluded and the broader picture fits, this can support high-risk TIA pathways such as short-term dual "
     "antiplatelet consideration in otherwise eligible patients.",
     " gösteriyor. Çok acil ve mümkünse aynı gün TIA/inme değerlendirmesi ile beyin-damar görüntüleme ve ritim "
     "incelemesi gerekir; ancak skor yine de tek başına yönetim kararı verdirmez. Kanama dışlandıktan ve genel tablo "
     "uygun görüldükten sonra kısa süreli ikili antiplatelet gibi yüksek riskli TIA yaklaşımları düşünülebilir.",
     ". Eine sehr dringliche, idealerweise tagesgleiche TIA-/Schlaganfall-Abklärung mit Hirn-, Gefäß- und "
     "Rhythmusdiagnostik ist angezeigt, doch der Score bestimmt das Management nicht allein. Nach Blutungsausschluss "
     "und passendem Gesamtkontext kann dies Hochrisiko-TIA-Pfade wie die Erwägung einer kurzzeitigen dualen "
     "Plättchenhemmung bei sonst geeigneten Patienten unterstützen."}};

// There are three outcomes, tested in this order: a request to fill in the form when there are no
// values, a provisional result when the score is low but items are unreviewed, and otherwise the
// risk group. The first two keep an unfinished form from being presented as lower risk.
CalculatorResult computeAbcd2(const ValuesMap &values, const QString &lang)
{
    const int reviewed = _reviewedCount(values, kAbcd2Items);
    // Looks at the whole map, not at the seven items: one entry of whatever kind leads past this
    // exit, and the reviewed count then decides further down.
    if (values.isEmpty()) {
        // The value is left empty and not set to 0, because a printed 0 would look like a
        // completed score at the bottom of the scale.
        return {.value = {},
                .unit = {},
                .label = _s(lang, "Alle Kriterien prüfen", "Evaluate All Criteria", "Tüm Kriterleri Değerlendirin"),
                .severity = SevClass::low,
                .interpretation = _s(
                    lang,
                    "Ein unberührtes ABCD2-Formular darf nicht als Niedrigrisiko-TIA-Screening gewertet werden. Alter, "
                    "Blutdruck, klinische Merkmale, Symptomdauer und Diabetesanamnese sollten aktiv geprüft werden, "
                    "bevor ein Niedrigscore-Pfad genutzt wird.",
                    "An untouched ABCD2 form must not be treated as a low-risk TIA screen. Actively review age, blood "
                    "pressure, clinical features, symptom duration, and diabetes history before using a lower-score "
                    "pathway.",
                    "Boş ABCD2 formu düşük riskli TIA gibi yorumlanmamalıdır. Yaş, kan basıncı, klinik özellik, semptom "
                    "süresi ve diyabet öyküsünü aktif biçimde değerlendirip ancak sonra düşük skor yoluna geçin.")};
    }

    const auto ticked = [&values](const char *key) { return _b(values.value(key)); };
    // One clinical-feature and one duration band each: the higher member wins when both are ticked.
    const int clinical = ticked("clinical_1") ? 2 : ticked("clinical_2") ? 1 : 0;
    // The number in the key is not the points. Here duration2 is worth 2, while in the clinical
    // pair it is clinical_1 that is worth 2. Testing the 2-point member first means that two ticks
    // in a pair give 2 and never 3.
    const int duration = ticked("duration2") ? 2 : ticked("duration1") ? 1 : 0;
    // The largest possible score is 1 + 1 + 2 + 2 + 1 = 7. With age60, clinical_2 and duration2
    // ticked it is 1 + 0 + 1 + 2 + 0 = 4, which reaches the higher-risk group.
    const int score = int(ticked("age60")) + int(ticked("bp_high")) + clinical + duration + int(ticked("diabetes"));

    const QString unit = _s(lang, "Punkte", "points", "puan");
    // The gate covers scores up to 3 only. A further tick can raise the score or leave it as it
    // is, but never lower it, so a score of 4 or more already justifies at least its group while
    // items are open. A low score may still climb and has to wait for all seven.
    if (score <= 3 && reviewed < static_cast<int>(kAbcd2Items.size())) {
        // The score is shown here because points have been collected, but with severity mod in
        // place of low, so that colour and label do not suggest a finished lower-risk result.
        return {.value = formatInt(score),
                .unit = unit,
                .label = _s(lang, "Alle Kriterien prüfen", "Review All Criteria", "Tüm Kriterleri Gözden Geçirin"),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "Der Score wirkt vorläufig niedrig, aber nicht alle ABCD2-Elemente wurden ausdrücklich geprüft. "
                    "Fehlende positive Merkmale können das Ergebnis fälschlich senken; Alter, Blutdruck, klinische "
                    "Merkmale, Symptomdauer und Diabetesanamnese sollten vor einer Niedrigrisiko-Einstufung "
                    "vollständig erfasst werden.",
                    "The score is provisionally low, but not all ABCD2 items were explicitly reviewed. Missing positive "
                    "features can falsely lower the result; complete age, blood pressure, clinical-feature, "
                    "symptom-duration, and diabetes review before labeling this lower risk.",
                    "Skor şu an geçici olarak düşük görünüyor, ancak tüm ABCD2 öğeleri açıkça değerlendirilmedi. Eksik "
                    "pozitif özellikler riski olduğundan düşük gösterebilir; düşük risk etiketi vermeden önce yaş, KB, "
                    "klinik özellikler, semptom süresi ve diyabet öyküsünü tamamlayın.")};
    }

    // Tested from the top: 6 and 7 take the highest group, 4 and 5 the higher one, and the rest,
    // fully reviewed by this point, the lower one.
    const Abcd2Band &band = score >= 6 ? kAbcd2Highest : score >= 4 ? kAbcd2Higher : kAbcd2Lower;
    // In English a score of 4 reads "ABCD2 4 identifies higher early-risk features. This range
    // ...": the score comes first in all three languages and the connector adapts the grammar that
    // follows.
    return {.value = formatInt(score),
            .unit = unit,
            .label = pick(lang, band.label),
            .severity = band.severity,
            .interpretation = QStringLiteral("ABCD2 ") + formatInt(score) + pick(lang, band.connector)
                + pick(lang, band.phrase) + pick(lang, band.closing)};
}

// ---------------------------------------------------------------- definitions

QList<CalculatorField> comaScaleFields()
{
    // Shared by the adult and the pediatric calculator. The options have to match the ranges in
    // computeComaScale: an option beyond a range would be refused there, and the finished form
    // would still be reported as incomplete.
    return {selectField("eye", true, {1, 2, 3, 4}), selectField("verbal", true, {1, 2, 3, 4, 5}),
            selectField("motor", true, {1, 2, 3, 4, 5, 6})};
}

QList<CalculatorField> nihssFields()
{
    // Each item offers its points 0..highest in ascending order.
    const QList<Value> zeroToFour = {0, 1, 2, 3, 4};
    // Built from kNihssItems, so the form offers the same items, in the same order and with the
    // same maxima, as the calculation accepts.
    QList<CalculatorField> fields;
    // first() takes a count, hence the + 1 for the zero: a maximum of 2 yields the options 0, 1
    // and 2. The count must not exceed the five entries of zeroToFour, which limits a maximum to
    // 4.
    for (const NihssItem &item : kNihssItems)
        fields << selectField(QString::fromLatin1(item.id), true, zeroToFour.first(item.highest + 1));
    return fields;
}

QList<CalculatorField> abcd2Fields()
{
    // Both members of a pair carry the same name, which marks them as belonging together.
    // computeAbcd2 does not depend on that: it settles a double tick by itself.
    const QString clinical = QStringLiteral("abcd2_clinical");
    const QString duration = QStringLiteral("abcd2_duration");
    // The points given here repeat those written out in computeAbcd2, which does not read them
    // from the fields. A changed weight has to be entered in both places, or the form and the
    // score would disagree.
    return {checkbox("age60", 1),          checkbox("bp_high", 1),          checkbox("clinical_1", 2, clinical),
            checkbox("clinical_2", 1, clinical), checkbox("duration1", 1, duration), checkbox("duration2", 2, duration),
            checkbox("diabetes", 1)};
}

} // namespace

// The list is a function-local static: it is built on the first call, once even with concurrent
// callers, and the reference returned stays valid afterwards, so callers can hold on to it.
const std::vector<Calculator> &neurologyCalculators()
{
    // Each entry pairs a field list with the function that reads those keys. The two coma entries
    // call comaScaleFields separately and so hold equal lists, differing in their compute
    // function, icon and search words. The keywords mix Turkish, English and German, with no
    // language attached to a word.
    static const std::vector<Calculator> kCalculators = {
        {.id = "gcs",
         .category = "neurology",
         .icon = "psychology_outlined",
         .iconColor = 0xFF805AD5,
         .combinable = true,
         .fields = comaScaleFields(),
         .compute = computeGcs,
         .keywords = {"glasgow koma", "koma", "bilinç", "consciousness", "kafa travması", "head trauma",
                      "travma değerlendirme", "Glasgow-Koma-Skala", "Bewusstseinsstörung"}},
        {.id = "gcs_ped",
         .category = "neurology",
         .icon = "child_care_outlined",
         .iconColor = 0xFF805AD5,
         .combinable = true,
         .fields = comaScaleFields(),
         .compute = computeGcsPed,
         .keywords = {"çocuk koma", "pediatrik glasgow", "pediatric consciousness", "çocuk bilinç", "Kindliches GCS",
                      "pediatrisch"}},
        {.id = "nihss",
         .category = "neurology",
         .icon = "help_outline",
         .iconColor = 0xFF805AD5,
         .combinable = true,
         .fields = nihssFields(),
         .compute = computeNihss,
         .keywords = {"inme şiddeti", "stroke", "nörolojik muayene", "stroke scale", "inme", "inme değerlendirme",
                      "Schlaganfall-Schwere", "nöroloji"}},
        {.id = "abcd2",
         .category = "neurology",
         .icon = "show_chart",
         .iconColor = 0xFFE67E22,
         .combinable = true,
         .fields = abcd2Fields(),
         .compute = computeAbcd2,
         .keywords = {"TIA riski", "geçici iskemik atak", "transient ischemic attack", "mini inme",
                      "geçici iskemik atak riski", "mini stroke", "TIA-Risiko"}},
    };
    return kCalculators;
}

} // namespace clinova
