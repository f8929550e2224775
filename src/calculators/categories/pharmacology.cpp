/*
 * Works out drug doses, pump rates, conversions and a poisoning nomogram from form values, and
 * publishes the calculators as one catalogue. Each compute function follows the same path: read
 * the values, return a dash card if something needed is missing or out of scope, calculate, choose
 * a band, then build the text in the requested language. Numbers compared with a limit are often
 * passed through bandValue() first and printed by helpers that know the limits, so that the figure
 * shown and the band named agree. Four calculators read typed numbers leniently, by the same field
 * objects that the catalogue gives to the form. The functions share constants but no changing
 * state.
 */
#include "calculators/categories/pharmacology.h"

#include "calculators/banded_number.h"
#include "calculators/value_readers.h"
#include "text/i18n.h"
#include "calculators/local_anesthetic_dose_service.h"
#include "base/number_format.h"
#include "base/typed_number.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace clinova {

namespace {
using namespace calc;

// ---- module helpers -------------------------------------------------------------------------

// One decimal, none when whole (12.25 -> "12.3", 12.04 -> "12").
QString _fmt(double x)
{
    return formatTenthOrWhole(x);
}

// A select value as text; empty when absent, null or blank.
QString optionText(const ValuesMap &values, QAnyStringView key)
{
    // The select-driven calculators test this for isEmpty() to tell "not chosen" from a choice, so
    // one check covers the absent, null and blank cases.
    return _hasValue(values, key) ? values[key].toString() : QString();
}

// The number fields read leniently, shared with the definitions below: each text is read by the
// rule its field's limits call for.
const CalculatorField kAnestheticWeight = numberField("weight", true, 0.5, 250, 0.1);
const CalculatorField kAnestheticConcentration = numberField("concentration", true, 0.05, 10, 0.05);
const CalculatorField kAnestheticAge = numberField("age", false, 0, 120, 1);
// Has the same id as the other two weight fields but its own minimum of 1 kg. The fields stay
// separate objects because the limits decide how a typed text is read, so using the wrong one
// could change the reading.
const CalculatorField kLipidWeight = numberField("weight", true, 1, 250, 0.1);
// Wider than the 4 to 24 hours that the nomogram covers. An entry of 2 or 30 hours is thus a
// readable number that reaches the calculator and gets its own explanation there.
const CalculatorField kHoursSinceIngestion = numberField("hours", true, 0, 72, 0.5);
// One range serves both units, because the unit is a separate select and the typed number is read
// before any conversion.
const CalculatorField kParacetamolLevel = numberField("level", true, 0, 2000, 0.1);
const CalculatorField kNacWeight = numberField("weight", true, 0.5, 250, 0.1);

// Lenient reading of a number field's value: a finite number as it is, a text as a typed number
// of the language by the field's rule ("1,5" and "1.5" are 1.5; a thousands-grouped "1,500" in
// English is no number, never 1.5, and on the paracetamol level, whose range holds both readings,
// neither is "1.000" in English); no number for absent, null, a bool and a text that does not
// read as a number.
std::optional<double> lenientNumber(const ValuesMap &values, const CalculatorField &field, const QString &lang)
{
    const Value &value = values.value(field.id);
    // NaN and infinity are turned into "no number" here. NaN compares false with everything, so a
    // later check such as "level < 0" would let it through and it would end up on the card.
    if (value.isNumber())
        return std::isfinite(value.asNumber()) ? std::optional<double>(value.asNumber()) : std::nullopt;
    if (value.isText())
        return readTypedNumber(value.asText(), lang, typedNumberRange(field)).number();
    return std::nullopt;
}

QString resultText(QStringView calcId, QStringView name, const QString &lang)
{
    return t(QStringLiteral("calcs.") + calcId.toString() + QStringLiteral(".results.") + name.toString(), lang);
}

// A template with %1, %2 ... in the language's text, filled in one pass.
template<typename... Args>
QString fill(const QString &lang, const char *de, const char *en, const char *tr, const Args &...args)
{
    // The arguments have to be strings already, so callers format their numbers first. Filling in
    // one pass means that a "%1" inside an inserted value is not replaced again, and a marker that
    // occurs twice in a template gets the same value in both places.
    return _s(lang, de, en, tr).arg(args...);
}

// Devine ideal body weight in kg, never below 30 kg.
double _ibwKg(const QString &sex, double heightCm)
{
    // 2.3 kg for each inch above 60, on a base of 50 kg for "male" and 45.5 kg for any other text.
    // A male of 170 cm is 66.93 in, so 6.93 * 2.3 + 50 = 65.9 kg. The line falls below zero for
    // short heights (a female of 100 cm gives about -1.9), hence the floor of 30 kg.
    const double ibw = (heightCm / 2.54 - 60) * 2.3 + (sex == u"male" ? 50.0 : 45.5);
    return std::max(ibw, 30.0);
}

// ---- vasoactive -----------------------------------------------------------------------------

// The smallest pump rate the calculator prints, in mL/hr; a positive rate below it is named as
// such, never printed as 0.00.
constexpr double kSmallestShownRate = 0.01;

// A pump rate as printed: one decimal from 1 mL/hr up, two below (0.42 stays 0.42, not 0.4).
QString pumpRateText(double rate)
{
    return formatFixed(rate, rate >= 1 ? 1 : 2);
}

CalculatorResult computeVasoactive(const ValuesMap &values, const QString &lang)
{
    const double weight = _n(values["weight"]);
    const double dose = _n(values["dose"]);
    const double concentration = _n(values["concentration"]);
    // Covers zero and negative input alike. Concentration is the divisor below, so this check is
    // also what keeps the rate finite.
    if (weight <= 0 || dose <= 0 || concentration <= 0) {
        return {.value = kEmDash,
                .unit = {},
                .label = _s(lang, "Pflichtangaben ergänzen", "Complete Required Inputs", "Gerekli Verileri Tamamlayın"),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "Vor der Berechnung der Pumpenrate müssen Gewicht, Zieldosis und Stammlösungskonzentration eingegeben "
                    "werden. Dieses Tool führt nur die Dosis-zu-Rate-Umrechnung durch; es legt weder Medikament, MAP-Ziel, "
                    "Zugangsweg noch Höchstdosis fest.",
                    "Enter weight, target dose, and stock concentration before calculating the pump rate. This tool performs "
                    "dose-to-rate conversion only; it does not choose the drug, MAP target, access route, or maximum dose.",
                    "Pompa hızını hesaplamadan önce kilo, hedef doz ve stok konsantrasyon girilmelidir. Bu araç yalnızca dozdan "
                    "hıza dönüşüm yapar; ilaç seçimi, hedef MAP, erişim yolu veya maksimum doz kararı vermez.")};
    }
    // The dose is per minute and in mcg, the stock in mg/mL, hence the factors 60 and 1000. For 70
    // kg at 0.1 mcg/kg/min that is 420 mcg per hour; from a 0.064 mg/mL solution, which holds 64
    // mcg/mL, the rate is 6.56 mL/hr, printed with one decimal.
    const double rateMlPerHour = weight * dose * 60 / (1000 * concentration);
    // Decided on the rate before rounding, so 0.0096 counts as below although two decimals would
    // show it as 0.01. For example, 1 kg at 0.01 mcg/kg/min from 1 mg/mL gives 0.0006 mL/hr and is
    // shown as "<0.01".
    const bool belowShownRate = rateMlPerHour < kSmallestShownRate;
    const QString rate = belowShownRate ? u'<' + formatFixed(kSmallestShownRate, 2) : pumpRateText(rateMlPerHour);
    QStringList lines = {
        fill(lang, "Dosis: %1 mcg/kg/min", "Dose: %1 mcg/kg/min", "Doz: %1 mcg/kg/dk", formatEntered(dose, 0, lang)),
        fill(lang, "Konzentration: %1 mg/mL", "Concentration: %1 mg/mL", "Konsantrasyon: %1 mg/mL",
             formatEntered(concentration, 0, lang)),
        fill(lang, "Rate: %1 mL/h", "Rate: %1 mL/hr", "Hız: %1 mL/saat", rate),
        QString(),
    };
    // The warning goes between the figures and the standing note, with an empty line after it to
    // keep them separate paragraphs. The same flag later switches the label and raises the
    // severity, so the three signals appear together.
    if (belowShownRate) {
        lines << _s(lang,
                    "Die Rate liegt unter 0.01 mL/h: zu klein, um sie an einer Infusionspumpe einzustellen oder "
                    "zuverlässig zu verabreichen. Eingaben prüfen, vor allem ob die Konzentration in mg/mL (nicht "
                    "µg/mL) angegeben ist; stimmen sie, ergibt eine stärker verdünnte Lösung eine förderbare Rate.",
                    "The rate is below 0.01 mL/hr: too small to set on an infusion pump or to deliver reliably. "
                    "Check the entries, above all that the concentration is in mg/mL (not mcg/mL); if they are "
                    "right, a more dilute solution gives a rate the pump can run.",
                    "Hız 0.01 mL/saatin altında: infüzyon pompasında ayarlanamayacak ve güvenilir biçimde "
                    "verilemeyecek kadar düşük. Girilen değerleri, özellikle konsantrasyonun mg/mL (mcg/mL değil) "
                    "olduğunu kontrol edin; değerler doğruysa daha seyreltik bir çözelti pompanın verebileceği bir "
                    "hız sağlar.")
              << QString();
    }
    lines << _s(lang,
                "Dies ist nur eine Dosis-zu-Rate-Umrechnungshilfe. Prüfen Sie, ob für das gewählte "
                "Medikament/Protokoll das aktuelle, Dosierungs- oder Idealgewicht verwendet werden soll, zusammen mit "
                "lokaler Standardkonzentration, Smart-Pump-Bibliothek, peripherer/zentraler Zugangsstrategie und "
                "hämodynamischem Ziel.",
                "This is a dose-to-rate conversion helper only. Verify whether the selected drug/protocol should use "
                "actual, dosing, or ideal body weight, together with the local standard concentration, smart-pump "
                "library, peripheral/central access policy, and hemodynamic target.",
                "Bu yalnızca dozdan hıza dönüşüm yardımcısıdır. Seçilen ajan için gerçek kilo mu, doz kilosu mu yoksa "
                "ideal kilo mu kullanılacağını; standart konsantrasyonu, akıllı pompa kütüphanesini, "
                "periferik/merkezî erişim politikasını ve hemodinamik hedefi yerel protokolle doğrulayın.");
    return {.value = rate,
            // One spelling on each card: the unit as the card's own text writes it.
            .unit = _s(lang, "mL/h", "mL/hr", "mL/saat"),
            .label = belowShownRate ? _s(lang, "Rate unter 0.01 mL/h", "Rate Below 0.01 mL/hr", "Hız 0.01 mL/saat Altında")
                                    : _s(lang, "Infusionsrate", "Infusion Rate", "İnfüzyon Hızı"),
            .severity = belowShownRate ? SevClass::mod : SevClass::info,
            .interpretation = lines.join(u'\n')};
}

// ---- ped_resuscitation ------------------------------------------------------------------------

struct PedResuscitationTexts
{
    // The templates of one language as UTF-8 literals. The heading takes the place of the card's
    // main value, since this card lists several doses and has no single number to show.
    const char *heading;
    const char *epinephrine; // %1 mg
    // The texts use %2 twice, for the second shock and as the minimum for later ones. Both come
    // from one argument, so the two figures stay equal.
    const char *defibrillation; // %1 = 2 J/kg, %2 = 4 J/kg, %3 = 10 J/kg
    const char *amiodarone; // %1 mg
    const char *lidocaine; // %1 mg
    const char *fluid; // %1-%2 mL
    // The cuffed size is not looked up; the caller derives it as the uncuffed size less 0.5 mm.
    const char *tube; // %1 uncuffed, %2 cuffed
    const char *note;
};

// Filled by position. Since the members are all plain character pointers, swapping two lines would
// still compile and would print one drug's text with another's dose, so keep the order of the
// struct in each of the three tables.
const PedResuscitationTexts kPedResuscitationEn = {
    "Selected Emergency Doses",
    "- **Epinephrine (Cardiac arrest, 0.1 mg/mL):** %1 mg IV/IO (max 1 mg)",
    "- **Defibrillation:** 1st shock %1 J | 2nd shock %2 J | Subsequent shocks at least %2 J (max %3 J or adult dose)",
    "- **Amiodarone:** %1 mg IV/IO bolus (follow the full PALS algorithm for repeat dosing)",
    "- **Lidocaine (alternative):** %1 mg IV/IO",
    "- **Isotonic fluid bolus (when indicated):** %1–%2 mL IV/IO",
    "- **Approximate ET tube size:** %1 (Uncuffed) / %2 (Cuffed)",
    "This is a selected weight-based emergency-dose aid, not a full Broselow/PALS replacement. If weight is unknown, "
    "prefer a length-based tape. ET tube size is approximate only and must be clinically confirmed. Fluid bolus is "
    "indication-dependent, not universal; use smaller/repeated boluses when cardiogenic shock is possible and follow "
    "local protocols.",
};

// The markers must carry the same meaning as in the English table, because one set of arguments
// fills whichever table was chosen.
const PedResuscitationTexts kPedResuscitationDe = {
    "Ausgewählte Notfalldosen",
    "- **Adrenalin (Herzstillstand, 0.1 mg/mL):** %1 mg IV/IO (max. 1 mg)",
    "- **Defibrillation:** 1. Schock %1 J | 2. Schock %2 J | Folgeschocks mindestens %2 J (max. %3 J oder Erwachsenendosis)",
    "- **Amiodaron:** %1 mg IV/IO Bolus (für Wiederholungsdosen dem vollständigen PALS-Algorithmus folgen)",
    "- **Lidocain (Alternative):** %1 mg IV/IO",
    "- **Isotoner Flüssigkeitsbolus (wenn indiziert):** %1–%2 mL IV/IO",
    "- **Geschätzte ET-Tubusgröße:** %1 (ungeblockt) / %2 (geblockt)",
    "Dies ist eine Auswahl gewichtsbasierter Notfalldosen und kein Ersatz für ein vollständiges Broselow-/PALS-System. "
    "Wenn das Gewicht unbekannt ist, sollte ein längenbasiertes Band bevorzugt werden. Die Tubusgröße ist nur "
    "näherungsweise und muss klinisch bestätigt werden. Flüssigkeitsboli sind nicht universell; bei möglichem "
    "kardiogenem Schock kleinere/serielle Boli und lokales Protokoll nutzen.",
};

const PedResuscitationTexts kPedResuscitationTr = {
    "Seçilmiş Acil Dozlar",
    "- **Epinefrin (Kardiyak arrest, 0.1 mg/mL):** %1 mg İV/İO (maks 1 mg)",
    "- **Defibrilasyon:** 1. Şok %1 J | 2. Şok %2 J | Sonraki şoklar en az %2 J (maks %3 J veya erişkin doz)",
    "- **Amiodaron:** %1 mg İV/İO bolus (gerekirse tekrarlanan dozlar için tam PALS algoritmasını izle)",
    "- **Lidokain (alternatif):** %1 mg İV/İO",
    "- **İzotonik sıvı bolusu (endikasyon varsa):** %1–%2 mL İV/İO",
    "- **Yaklaşık ET tüp boyutu:** %1 (kafsız) / %2 (kaflı)",
    "Bu, seçilmiş ağırlık bazlı hızlı doz yardımcısıdır; tam Broselow/PALS yerine geçmez. Kilo bilinmiyorsa uzunluk bazlı "
    "şerit tercih edilir. ET tüp boyutu yaklaşık değerdir ve klinik doğrulama gerekir. Sıvı bolusu evrensel değildir; "
    "kardiyojenik şok olasılığında daha küçük/seri boluslar ve yerel protokol kullanılmalıdır.",
};

// Uncuffed tracheal tube (internal diameter, mm) by weight: 3.5 up to 5 kg, then each row from
// just above its weight on.
struct TubeRow
{
    // Exclusive: a child of exactly 5 kg keeps 3.5 mm, and the 4 mm row begins just above that.
    double aboveKg;
    double sizeMm;
};
// The rows must rise by weight, since the lookup below lets the last matching row win.
constexpr std::array<TubeRow, 6> kTubeRows = {{{5, 4}, {10, 4.5}, {14, 5}, {18, 5.5}, {22, 6}, {30, 6.5}}};
// From this weight on, the adult-transition note.
constexpr double kPedAdultNoteKg = 40;

double uncuffedTubeMm(double weight)
{
    // Goes through the whole table and overwrites the size with each row the weight exceeds, so no
    // early exit is needed. At 12 kg the rows for 5 and 10 kg match and the result is 4.5 mm; at 5
    // kg or less none does and the starting size stays.
    double size = 3.5;
    for (const TubeRow &row : kTubeRows) {
        if (weight > row.aboveKg)
            size = row.sizeMm;
    }
    return size;
}

CalculatorResult computePedResuscitation(const ValuesMap &values, const QString &lang)
{
    // The adjusted weight is used for everything that follows, so the tube row, the 40 kg note,
    // the doses and the weight in the label are based on the same number.
    const double w = bandValue(_n(values["weight"]));
    // No dose is guessed for a missing weight; the card points to a length-based tape instead.
    if (w <= 0) {
        return {.value = kEmDash,
                .unit = {},
                .label = _s(lang, "Pflichtangabe ergänzen", "Complete Required Input", "Gerekli Veriyi Tamamlayın"),
                .severity = SevClass::mod,
                .interpretation = _s(
                    lang,
                    "Bitte das tatsächliche oder bestgeschätzte Kindergewicht eingeben. Wenn das Gewicht im Notfall unbekannt "
                    "ist, sollte ein validiertes längenbasiertes Band oder eine institutionelle Notfall-Dosierhilfe bevorzugt "
                    "werden; aus fehlenden Daten dürfen keine pädiatrischen Reanimationsdosen abgeleitet werden.",
                    "Enter the actual or best-estimated child weight. If weight is unknown in an emergency, prefer a validated "
                    "length-based tape or institutional emergency dosing aid; do not derive pediatric resuscitation doses from "
                    "missing data.",
                    "Gerçek veya en iyi tahmini çocuk kilosunu girin. Kilo bilinmiyorsa doğrulanmış uzunluk bazlı şerit veya "
                    "kurumsal acil doz yardımcısı tercih edilir; eksik veriden resüsitasyon dozu türetmeyin.")};
    }

    // The dose list falls back to English for codes other than "tr" and "de".
    const PedResuscitationTexts &texts = lang == u"tr" ? kPedResuscitationTr
        : lang == u"de"                                ? kPedResuscitationDe
                                                       : kPedResuscitationEn;
    // The templates contain characters outside ASCII, such as the en dash and Turkish letters, so
    // they are decoded explicitly as UTF-8 before the numbers go in.
    const auto line = [](const char *text) { return QString::fromUtf8(text); };
    const double uncuffed = uncuffedTubeMm(w);
    // Each figure is a plain multiple of the weight. At 20 kg the lines show 0.20 mg epinephrine,
    // 40, 80 and 200 J, 100.0 mg amiodarone, 20.0 mg lidocaine, 200 to 400 mL fluid and tubes of
    // 5.5 and 5.0 mm. The maximum doses are part of the wording; the multiples are printed as
    // calculated.
    const QStringList lines = {
        line(texts.epinephrine).arg(formatFixed(0.01 * w, 2)),
        line(texts.defibrillation).arg(formatFixed(2 * w, 0), formatFixed(4 * w, 0), formatFixed(10 * w, 0)),
        line(texts.amiodarone).arg(formatFixed(5 * w, 1)),
        line(texts.lidocaine).arg(formatFixed(w, 1)),
        line(texts.fluid).arg(formatFixed(10 * w, 0), formatFixed(20 * w, 0)),
        line(texts.tube).arg(formatFixed(uncuffed, 1), formatFixed(uncuffed - 0.5, 1)),
        QString(),
        line(texts.note),
    };
    QString interpretation = lines.join(u'\n') + u'\n';
    // The line itself counts, so 40 kg already gets the note. It is added after the standing note
    // and does not change the doses above it.
    if (w >= kPedAdultNoteKg) {
        interpretation += QStringLiteral("\n\n")
            + _s(lang,
                  "Hinweis: Bei größeren Kindern/Jugendlichen sollten Erwachsenenhöchstdosen, Pubertätsstatus und lokale "
                  "Übergangsprotokolle zur Erwachsenenreanimation bestätigt werden.",
                  "Note: In larger children/adolescents, confirm adult maximum doses, pubertal status, and local "
                  "transition-to-adult resuscitation protocols.",
                  "Not: Daha büyük çocuk/adölesanlarda erişkin maksimum dozları, puberte durumu ve yerel PALS/erişkin geçiş "
                  "protokollerini doğrulayın.");
    }
    // The severity is critical whatever the weight, because it marks the emergency setting and
    // does not grade the numbers.
    return {.value = line(texts.heading),
            .unit = {},
            .label = fill(lang, "Eingegebenes Gewicht: %1 kg", "Entered weight: %1 kg", "Girilen kilo: %1 kg",
                          formatEntered(w, 0, lang)),
            .severity = SevClass::critical,
            .interpretation = interpretation};
}

// ---- steroid --------------------------------------------------------------------------------

// Glucocorticoid-equivalent doses in mg; an unknown value counts as 1.
double steroidEquivalentMg(const QString &steroid)
{
    // Each row gives the dose of one drug that matches the doses in the other rows. Only the ratio
    // of two rows enters a conversion, so a new row has to be stated on the same scale as 5 mg
    // prednisone.
    struct Row
    {
        const char16_t *id;
        double mg;
    };
    static constexpr std::array<Row, 6> kRows = {{{u"hydrocortisone", 20.0},
                                                  {u"prednisone", 5.0},
                                                  {u"prednisolone", 5.0},
                                                  {u"methylprednisolone", 4.0},
                                                  {u"dexamethasone", 0.75},
                                                  {u"betamethasone", 0.6}}};
    for (const Row &row : kRows) {
        if (steroid == QStringView(row.id))
            return row.mg;
    }
    return 1;
}

CalculatorResult computeSteroid(const ValuesMap &values, const QString &lang)
{
    const QString source = optionText(values, "steroid");
    const QString target = optionText(values, "target");
    const double dose = _n(values["dose"]);
    // Both steroids and a positive dose are required. The check for empty names matters because
    // the table lookup would give an unselected steroid the fallback of 1 and produce a believable
    // but meaningless dose.
    if (source.isEmpty() || target.isEmpty() || dose <= 0) {
        return {.value = kEmDash,
                .unit = {},
                .label = _s(lang, "Pflichtangaben ergänzen", "Complete Required Inputs", "Gerekli Verileri Tamamlayın"),
                .severity = SevClass::mod,
                .interpretation = _s(lang,
                                      "Vor der Äquivalenzumrechnung müssen Ausgangssteroid, Dosis und Zielsteroid ausgewählt "
                                      "werden. Aus fehlenden Daten darf keine Steroidumrechnung abgeleitet werden.",
                                      "Select the source steroid, dose, and target steroid before converting equivalence. "
                                      "Do not derive a steroid conversion from missing data.",
                                      "Steroid eşdeğer dozu hesaplamadan önce kaynak steroid, doz ve hedef steroid "
                                      "seçilmelidir. Eksik veriden dönüşüm yapılmamalıdır.")};
    }
    // One number, one form on the card: a dose equal to the one entered (the same steroid, or the
    // prednisone equivalent of prednisone) prints as entered, every other with two decimals; the
    // prednisone equivalent is the target dose itself where the target is prednisone or prednisolone.
    const double units = dose / steroidEquivalentMg(source);
    // Dividing by one equivalent and multiplying by another can leave a tiny rounding error even
    // when both are the same. Comparing through bandValue() lets such a result still be recognized
    // as the dose entered.
    const auto doseText = [dose, &lang](double mg) {
        return bandValue(mg) == bandValue(dose) ? formatEntered(dose, 0, lang) : formatFixed(mg, 2);
    };
    // The conversion goes through a common unit. 40 mg methylprednisolone is 40 / 4 = 10 units,
    // hence 10 * 5 = 50 mg of prednisone and, with dexamethasone as the target, 10 * 0.75 = 7.5
    // mg.
    const QString prednisoneMg = doseText(units * steroidEquivalentMg(QStringLiteral("prednisone")));
    const QString targetMg = doseText(units * steroidEquivalentMg(target));
    const QString note = _s(
        lang,
        "Dies ist nur eine systemische orale/IV-Glukokortikoidäquivalenz; mineralokortikoide Wirkung, biologische "
        "Halbwertszeit, HPA-Achsen-Suppression und Ausschleichplanung müssen separat berücksichtigt werden.",
        "This is systemic oral/IV glucocorticoid equivalence only; mineralocorticoid effect, biologic half-life, HPA-axis "
        "suppression, and taper planning must be considered separately.",
        "Bu yalnız sistemik oral/IV glukokortikoid eşdeğerliğidir; mineralokortikoid etki, biyolojik yarı ömür, HPA "
        "baskılanması ve taper gereksinimi ayrıca değerlendirilmelidir.");
    // The sentence uses the option ids themselves as drug names, so they read the same in each
    // language, and a renamed id would show up on the card.
    return {.value = targetMg,
            .unit = QStringLiteral("mg"),
            .label = fill(lang, "Prednisolon-Äquivalent: %1 mg", "Prednisone equivalent: %1 mg", "Prednizon eşdeğeri: %1 mg",
                          prednisoneMg),
            .severity = SevClass::info,
            .interpretation = formatEntered(dose, 0, lang) + QStringLiteral(" mg ") + source + QStringLiteral(" → ") + targetMg
                + QStringLiteral(" mg ") + target + QStringLiteral("\n\n") + note};
}

// ---- opioid ---------------------------------------------------------------------------------

// Factors to oral morphine milligram equivalents; an unknown value counts as 1.
double mmeFactor(const QString &opioid)
{
    // The factor is applied to mg per day, except for the fentanyl patch, where it turns mcg per
    // hour directly into a daily equivalent. That row therefore must not be multiplied by a number
    // of doses.
    struct Row
    {
        const char16_t *id;
        double factor;
    };
    static constexpr std::array<Row, 7> kRows = {{{u"morphine", 1.0},
                                                  {u"oxycodone", 1.5},
                                                  {u"hydrocodone", 1.0},
                                                  {u"codeine", 0.15},
                                                  {u"fentanyl_mcg", 2.4},
                                                  {u"tramadol", 0.2},
                                                  {u"hydromorphone", 5.0}}};
    for (const Row &row : kRows) {
        if (opioid == QStringView(row.id))
            return row.factor;
    }
    return 1;
}

CalculatorResult computeOpioid(const ValuesMap &values, const QString &lang)
{
    const QString opioid = optionText(values, "opioid");
    const double dose = _n(values["dose"]);
    const double frequency = _n(values["frequency"]);
    // Returns a bare dash with no label or text while something is missing. The frequency has to
    // be positive for the patch as well, although it does not enter that calculation.
    if (opioid.isEmpty() || dose <= 0 || frequency <= 0)
        return {.value = kEmDash, .unit = {}, .label = {}, .severity = SevClass::info, .interpretation = {}};

    const bool patch = opioid == u"fentanyl_mcg"; // mcg/hour; the daily-dose count does not apply
    // Oxycodone 10 mg four times a day gives 10 * 4 * 1.5 = 60. A 25 mcg/hour patch gives 25 * 2.4
    // = 60 whatever frequency was entered. The result is passed through bandValue() once, so the
    // bands, the choice of text and the printed figure use the same number.
    const double mme = bandValue(patch ? dose * mmeFactor(opioid) : dose * frequency * mmeFactor(opioid));

    QString label;
    SevClass severity;
    // Below 50 is low and from 90 on is high, with both limits belonging to the upper band. The
    // last branch is left with 50 up to just under 90, so the two examples of 60 are moderate.
    if (mme < 50) {
        label = _s(lang, "Niedrige Dosis", "Low Dose", "Düşük Doz");
        severity = SevClass::low;
    } else if (mme >= 90) {
        label = _s(lang, "Hohes Risiko", "High Risk", "Yüksek Risk");
        severity = SevClass::high;
    } else {
        label = _s(lang, "Mittlere Dosis", "Moderate Dose", "Orta Doz");
        severity = SevClass::mod;
    }

    QString interpretation;
    // The patch is tested first and keeps its own text at any total, because the reader has to
    // know that the dose count was ignored. For the other drugs the text changes only at 90, so
    // the low and moderate bands share one.
    if (patch) {
        interpretation = _s(
            lang,
            "Verwendet CDC-2022-Umrechnungsfaktoren. Transdermales Fentanyl wird hier als mcg/Stunde interpretiert; die Anzahl "
            "täglicher Dosen wird für diese Option ignoriert. Nur zur Risikoeinschätzung verwenden, nicht als alleinige "
            "Grundlage für eine Opioidrotation.",
            "Uses CDC 2022 conversion factors. Transdermal fentanyl input is interpreted as mcg/hour, and the daily-dose count "
            "is ignored for this option. Use this for risk flagging only, not as a stand-alone opioid rotation tool.",
            "CDC 2022 dönüştürme katsayıları kullanıldı. Fentanil transdermal girişini mcg/saat olarak değerlendirir; doz sayısı "
            "bu seçenek için kullanılmaz. Bu hesap risk işaretlemesi içindir, opioid rotasyonunda tek başına kullanılmamalıdır.");
    } else if (mme < 90) {
        interpretation = _s(
            lang,
            "Verwendet CDC-2022-Umrechnungsfaktoren zur Risikoeinschätzung. Nicht als alleinige Grundlage für eine "
            "Opioidrotation verwenden; bei äquianalgetischem Wechsel ist wegen unvollständiger Kreuztoleranz weiterhin eine "
            "Dosisreduktion erforderlich.",
            "Uses CDC 2022 conversion factors for risk flagging only. Do not use as a stand-alone opioid rotation tool; "
            "equianalgesic switching still requires dose reduction for incomplete cross-tolerance.",
            "CDC 2022 dönüştürme katsayıları kullanıldı. Bu hesap risk işaretlemesi içindir; opioid rotasyonunda eksik çapraz "
            "tolerans nedeniyle tek başına kullanılmamalıdır.");
    } else {
        interpretation = _s(
            lang,
            "Nach CDC 2022 bedeutet ≥90 MME/Tag eine deutlich höhere Dosisexposition; dies ist ein Sicherheitshinweis und kein "
            "Therapieziel. Bei Opioidrotationen ist wegen unvollständiger Kreuztoleranz weiterhin eine zusätzliche "
            "Dosisreduktion erforderlich.",
            "Per CDC 2022, ≥90 MME/day reflects substantially higher dose exposure; this is a safety flag, not a treatment "
            "target. Opioid rotation still requires additional dose reduction for incomplete cross-tolerance.",
            "CDC 2022’ye göre ≥90 MME/gün belirgin yüksek doz maruziyetidir; bu bir hedef değil, güvenlik uyarısıdır. Opioid "
            "rotasyonunda eksik çapraz tolerans nedeniyle eşdeğer doz ayrıca azaltılmalıdır.");
    }
    // The printing helper is given the same two limits as the bands above. With plain rounding,
    // 49.96 would appear as "50.0" next to the label for a low dose. If a band limit changes,
    // change it here as well.
    return withBandedValue(printBanded(mme, 1, {{50}, {90}}), {.unit = _s(lang, "MME/Tag", "MME/day", "MME/gün"),
                                                                .label = label,
                                                                .severity = severity,
                                                                .interpretation = interpretation});
}

// ---- vanco and aminoglycoside ---------------------------------------------------------------

struct RenalDosingInputs
{
    // The patient data that both antibiotic calculators start from. Keeping the derived weights
    // and clearance here means that the two cannot apply different formulas.
    double weight;
    double age;
    double height;
    double creatinine;
    QString sex;

    // Has to hold before the clearance is asked for, since creatinine is a divisor there. Sex is
    // not checked because reading the inputs gives it a default.
    bool complete() const { return weight > 0 && age > 0 && height > 0 && creatinine > 0; }
    // Cockcroft-Gault on total body weight, mL/min, as it is banded.
    double creatinineClearance() const
    {
        // A man of 50 years and 75 kg with a creatinine of 1.2 gets 90 * 75 / 86.4 = 78.1 mL/min;
        // for a woman the same data give 78.1 * 0.85 = 66.4. The correction applies only to the
        // exact text "female".
        const double crcl = (140 - age) * weight / (72 * creatinine);
        return bandValue(sex == u"female" ? crcl * 0.85 : crcl);
    }
    double idealBodyWeight() const { return _ibwKg(sex, height); }
};

RenalDosingInputs readRenalDosingInputs(const ValuesMap &values)
{
    // Without a sex the patient is calculated as male. The default is set here, once, because the
    // two formulas test for different words: the ideal weight looks for "male" and the clearance
    // for "female". An empty text would get the female weight base with the male clearance.
    const QString sex = optionText(values, "sex");
    return {.weight = _n(values["weight"]),
            .age = _n(values["age"]),
            .height = _n(values["height"]),
            .creatinine = _n(values["creatinine"]),
            .sex = sex.isEmpty() ? QStringLiteral("male") : sex};
}

// A dosing interval from a clearance line on; the rows of a drug go from the highest line down,
// and below the last one no fixed interval is given.
struct IntervalRow
{
    // The line carries its own rule for a value that lies exactly on it, so the lookup and the
    // printed label can follow the same rule.
    BandLine from;
    int hours;
};
// Read from the top: a clearance of 78.1 misses the 80 row and takes the 12 hour interval of the
// 50 row.
constexpr std::array<IntervalRow, 3> kVancoIntervals = {{{{80, false}, 8}, {{50, false}, 12}, {{20}, 24}}};
// The limits and intervals differ from the vancomycin rows, so each calculator must pass its own
// table both to the lookup and to the label.
constexpr std::array<IntervalRow, 3> kAminoglycosideIntervals = {{{{60}, 24}, {{40}, 36}, {{20}, 48}}};

// The first row that matches wins, which is why the order from high to low matters: with the
// lowest line first, a normal clearance would get the longest interval. With the aminoglycoside
// rows, 45 mL/min misses 60, matches 40 and gives 36 hours. Nothing is returned below the last
// line, and callers must handle that before they use the number.
std::optional<int> intervalHoursFor(double crcl, std::span<const IntervalRow> rows)
{
    for (const IntervalRow &row : rows) {
        if (row.from.isAbove(crcl))
            return row.hours;
    }
    return std::nullopt;
}

// The clearance as the label prints it: on its own side of each interval line.
QString crclText(double crcl, std::span<const IntervalRow> rows, const QString &lang)
{
    // Takes the lines from the same rows that choose the interval, so a changed limit reaches the
    // label by itself. Without them a clearance of 59.7 would round to "60" beside the interval
    // meant for values under 60.
    std::vector<BandLine> lines;
    for (const IntervalRow &row : rows)
        lines.push_back(row.from);
    return QStringLiteral("CrCl: ") + printBanded(crcl, 0, lines).text + _s(lang, " mL/min", " mL/min", " mL/dk");
}

// The mg dose rounded to the nearest 250 mg (halves away from zero).
qint64 roundTo250Mg(double mg)
{
    // The inner rounding counts the 250 mg steps and the outer one just turns the product back
    // into an integer. 1050 mg is 4.2 steps and becomes 1000 mg; 1125 mg is 4.5 steps and becomes
    // 1250 mg.
    return roundToInt(static_cast<double>(roundToInt(mg / 250)) * 250);
}

CalculatorResult computeVanco(const ValuesMap &values, const QString &lang)
{
    const RenalDosingInputs in = readRenalDosingInputs(values);
    // Stops before the clearance is worked out, so the division by creatinine is not reached with
    // a zero. The card stays blank except for the dash.
    if (!in.complete())
        return {.value = kEmDash, .unit = {}, .label = {}, .severity = SevClass::info, .interpretation = {}};

    const double ibw = in.idealBodyWeight();
    const double crcl = in.creatinineClearance();
    const std::optional<int> intervalHours = intervalHoursFor(crcl, kVancoIntervals);

    // 15 mg/kg for maintenance and 20 to 25 mg/kg for loading, on the weight as entered even in
    // obesity. At 70 kg this gives 1000 mg, and a loading range of 1500 to 1750 mg. The cap is
    // applied after rounding and is itself a multiple of 250, so capped doses stay on the same
    // steps.
    const qint64 maintenance = roundTo250Mg(15 * in.weight);
    const qint64 loadingLow = std::min<qint64>(roundTo250Mg(20 * in.weight), 3000);
    const qint64 loadingHigh = std::min<qint64>(roundTo250Mg(25 * in.weight), 3000);
    const QString mg = formatInt(maintenance);
    // The loading range, joined with an en dash in Turkish and a hyphen otherwise; one number where
    // both ends are the same (14 kg: 250 mg; from 120 kg on: the 3000 mg cap).
    const QString loading = loadingLow == loadingHigh
        ? formatInt(loadingLow)
        : formatInt(loadingLow) + (lang == u"tr" ? u'–' : u'-') + formatInt(loadingHigh);
    const QString value = mg + QStringLiteral(" mg");
    const QString crclLabel = crclText(crcl, kVancoIntervals, lang);

    // Tested before the missing interval, so a patient with both obesity and a very low clearance
    // gets the obesity text. The unit stays empty because no interval is recommended here, even if
    // the table had found one. A man of 170 cm has an ideal weight of 65.9 kg and crosses this
    // line above 79.1 kg.
    if (in.weight > 1.2 * ibw) {
        return {.value = value,
                .unit = {},
                .label = crclLabel + QStringLiteral(" • ") + _s(lang, "Adipositas", "obesity", "obezite"),
                .severity = SevClass::mod,
                .interpretation = fill(
                    lang,
                    "%1 mg kann als grobe Start-Erhaltungsdosis dienen, aber bei Adipositas kann Cockcroft-Gault mit "
                    "Gesamtkörpergewicht die Clearance überschätzen und ein fixes Intervall unzuverlässig sein. Bei schwerer "
                    "invasiver Infektion kann eine Loading-Dosis von ca. %2 mg nach tatsächlichem Körpergewicht erwogen "
                    "werden (meist bei 3000 mg begrenzt). Mit AUC-gesteuertem Monitoring und lokalen Protokollen "
                    "individualisieren.",
                    "%1 mg may be used as an approximate starting maintenance dose, but in obesity Cockcroft-Gault with total "
                    "body weight can overestimate clearance and a fixed interval may be unreliable. In serious invasive "
                    "infection, an actual-body-weight loading dose of about %2 mg may be considered (usually capped at "
                    "3000 mg). Individualize with AUC-guided monitoring and local protocols.",
                    "%1 mg yaklaşık başlangıç idame dozu düşünülebilir; ancak obez hastada Cockcroft-Gault toplam kilo ile "
                    "klirensi fazla tahmin edebilir ve sabit aralık güvenilir olmayabilir. Ciddi invaziv enfeksiyonda gerçek "
                    "kilo ile %2 mg yükleme dozu düşünülebilir (genelde 3000 mg üst sınır). AUC rehberli izlem ve yerel "
                    "protokolle bireyselleştirin.",
                    mg, loading)};
    }
    // The dose is still shown, but without an interval, and the severity asks for attention. This
    // return is also what makes it valid to dereference the interval below.
    if (!intervalHours) {
        return {.value = value,
                .unit = {},
                .label = crclLabel,
                .severity = SevClass::mod,
                .interpretation = fill(
                    lang,
                    "%1 mg kann als grobe Startdosis dienen, aber ein fixes q24-48h-Schema ist bei CrCl <20 mL/min, Dialyse "
                    "oder rasch wechselnder Nierenfunktion unzuverlässig. Bei schwerer invasiver Infektion kann eine "
                    "Loading-Dosis von ca. %2 mg nach tatsächlichem Körpergewicht erwogen werden (meist bei 3000 mg "
                    "begrenzt). Mit AUC-gesteuertem TDM und lokalen Protokollen individualisieren.",
                    "%1 mg may be used as an approximate starting dose, but a fixed q24-48h schedule is unreliable when CrCl "
                    "is <20 mL/min, on dialysis, or when renal function is rapidly changing. In serious invasive infection, "
                    "an actual-body-weight loading dose of about %2 mg may be considered (usually capped at 3000 mg). "
                    "Individualize with AUC-guided TDM and local protocols.",
                    "%1 mg yaklaşık başlangıç dozu düşünülebilir; ancak CrCl <20 mL/dk, diyaliz veya hızla değişen böbrek "
                    "fonksiyonunda sabit q24–48h şeması güvenilir değildir. Ciddi invaziv enfeksiyonda gerçek kilo ile "
                    "%2 mg yükleme dozu düşünülebilir (genelde 3000 mg üst sınır). AUC rehberli TDM ve yerel protokolle "
                    "bireyselleştirin.",
                    mg, loading)};
    }
    const QString interval = formatInt(*intervalHours);
    // The ordinary case: the main value is the maintenance dose and the unit slot carries the
    // interval, for instance "1000 mg" with "q12h". The loading dose appears in the text only.
    return {.value = value,
            .unit = QStringLiteral("q") + interval + u'h',
            .label = crclLabel,
            .severity = SevClass::info,
            .interpretation = fill(
                lang,
                "%1 mg alle %2h als grobe initiale Erhaltungsdosis. Bei schwerer invasiver Infektion kann eine Loading-Dosis "
                "von ca. %3 mg nach tatsächlichem Körpergewicht erwogen werden (meist bei 3000 mg begrenzt). Mit "
                "AUC-gesteuertem TDM bestätigen.",
                "%1 mg every %2h as an approximate initial maintenance dose. In serious invasive infection, an "
                "actual-body-weight loading dose of about %3 mg may be considered (usually capped at 3000 mg). Confirm "
                "with AUC-guided TDM.",
                "%1 mg her %2 saatte bir yaklaşık başlangıç idame dozu. Ciddi invaziv enfeksiyonda gerçek kilo ile %3 mg "
                "yükleme dozu düşünülebilir (genelde 3000 mg üst sınır). AUC rehberli TDM ile doğrulayın.",
                mg, interval, loading)};
}

CalculatorResult computeAminoglycoside(const ValuesMap &values, const QString &lang)
{
    const QString drugText = optionText(values, "drug");
    // An absent drug is calculated as gentamicin. The default is put into the variable, not just
    // into the arithmetic, because the name is also printed at the start of the sentence.
    const QString drug = drugText.isEmpty() ? QStringLiteral("gentamicin") : drugText;
    const RenalDosingInputs in = readRenalDosingInputs(values);
    if (!in.complete())
        return {.value = kEmDash, .unit = {}, .label = {}, .severity = SevClass::info, .interpretation = {}};

    const double crcl = in.creatinineClearance();
    const double ibw = in.idealBodyWeight();
    double dosingWeight = in.weight;
    QString weightName;
    // Above 120 % of the ideal weight, 40 % of the excess is added to the ideal weight. For a man
    // of 170 cm and 100 kg that is 65.9 + 0.4 * 34.1 = 79.6 kg. The other two branches dose by the
    // entered weight and differ only in the name shown for it.
    if (in.weight > 1.2 * ibw) {
        dosingWeight = ibw + 0.4 * (in.weight - ibw);
        weightName = _s(lang, "Korrigiertes Körpergewicht", "Adjusted body weight", "Düzeltilmiş kilo");
    } else if (in.weight < ibw) {
        weightName = _s(lang, "Tatsächliches Körpergewicht", "Actual body weight", "Gerçek kilo");
    } else {
        weightName = _s(lang, "Gesamtkörpergewicht", "Total body weight", "Toplam kilo");
    }

    // Amikacin is dosed at 15 mg/kg and any other drug value at 5, so a new drug option needs its
    // own case here if its dose differs.
    const int mgPerKg = drug == u"amikacin" ? 15 : 5;
    // Rounded to whole milligrams, not to 250 mg steps as for vancomycin. The 79.6 kg of the
    // example above gives 398 mg of gentamicin.
    const QString dose = formatInt(roundToInt(mgPerKg * dosingWeight));
    const std::optional<int> intervalHours = intervalHoursFor(crcl, kAminoglycosideIntervals);

    // The adjusted weight is worked out; the other dosing weights are the weight as entered.
    const QString dosingWeightText =
        dosingWeight == in.weight ? formatEntered(in.weight, 0, lang) : formatFixed(dosingWeight, 1);
    // Shows the clearance together with the name and size of the weight used, so that the reader
    // can retrace the dose, above all where the weight was adjusted.
    const QString label = crclText(crcl, kAminoglycosideIntervals, lang) + QStringLiteral(" • ") + weightName
        + QStringLiteral(": ") + dosingWeightText + QStringLiteral(" kg");
    // The drug opens the sentence.
    const QString drugName = drug.left(1).toUpper() + drug.mid(1);
    // Obesity does not lead to a separate card here, because it has already been dealt with
    // through the dosing weight. A clearance below the last line is the only reason to withhold
    // the interval.
    if (!intervalHours) {
        return {.value = dose + QStringLiteral(" mg"),
                .unit = {},
                .label = label,
                .severity = SevClass::mod,
                .interpretation = fill(
                    lang,
                    "%1 ca. %2 mg kann als Initialdosis dienen, aber ein fixes verlängertes Intervall wird bei CrCl "
                    "<20 mL/min, Dialyse oder rasch wechselnder Nierenfunktion nicht empfohlen. Mit TDM und lokalen "
                    "Protokollen individualisieren.",
                    "%1 about %2 mg may be used as an initial dose, but a fixed extended interval is not recommended when "
                    "CrCl is <20 mL/min, on dialysis, or when renal function is rapidly changing. Individualize with TDM and "
                    "local protocols.",
                    "%1 yaklaşık %2 mg yükleme/başlangıç dozu olarak düşünülebilir; ancak CrCl <20 mL/dk, diyaliz veya hızla "
                    "değişen böbrek fonksiyonunda sabit uzatılmış aralık önerilmez. TDM ve yerel protokolle "
                    "bireyselleştirin.",
                    drugName, dose)};
    }
    const QString interval = formatInt(*intervalHours);
    // The text states the mg/kg figure while the main value holds the finished dose, so the two
    // together show how the dose was reached.
    return {.value = dose + QStringLiteral(" mg"),
            .unit = QStringLiteral("q") + interval + u'h',
            .label = label,
            .severity = SevClass::info,
            .interpretation = fill(
                lang,
                "%1 %2 mg/kg als Initialschätzung — alle %3h. Dieser Ansatz ist bei Endokarditis-/Synergie-Regimen, "
                "Schwangerschaft, Dialyse, zystischer Fibrose, großen Verbrennungen oder rasch wechselnder Nierenfunktion oft "
                "nicht geeignet; mit TDM bestätigen.",
                "%1 %2 mg/kg initial estimate — every %3h. This approach may not apply to endocarditis/synergy regimens, "
                "pregnancy, dialysis, cystic fibrosis, major burns, or rapidly changing renal function; confirm with TDM.",
                "%1 %2 mg/kg başlangıç tahmini — her %3 saatte bir. Endokardit/sinerji şemaları, gebelik, diyaliz, kistik "
                "fibroz, büyük yanık veya hızla değişen böbrek fonksiyonunda bu yaklaşım uygun olmayabilir; TDM ile "
                "doğrulayın.",
                drugName, formatInt(mgPerKg), interval)};
}

// ---- local_anesthetic_max -------------------------------------------------------------------

LocalAnestheticAgent _agentFrom(const QString &value)
{
    // Any text that is not listed becomes lidocaine, including an empty one, so the caller has to
    // refuse a missing agent before it asks. A new option in the form needs a branch here, or it
    // would be calculated as lidocaine.
    if (value == u"bupivacaine")
        return LocalAnestheticAgent::bupivacaine;
    if (value == u"mepivacaine")
        return LocalAnestheticAgent::mepivacaine;
    if (value == u"prilocaine")
        return LocalAnestheticAgent::prilocaine;
    if (value == u"articaine")
        return LocalAnestheticAgent::articaine;
    if (value == u"levobupivacaine")
        return LocalAnestheticAgent::levobupivacaine;
    return LocalAnestheticAgent::lidocaine;
}

CalculatorResult computeLocalAnestheticMax(const ValuesMap &values, const QString &lang)
{
    const auto r = [&lang](QStringView key) { return resultText(u"local_anesthetic_max", key, lang); };
    // Builds the card for each refusal, so they share the dash and the severity. It takes the body
    // as finished text, while the label is looked up from its key.
    const auto refuse = [&r](QStringView key, const QString &body) {
        return CalculatorResult{.value = kEmDash, .unit = {}, .label = r(key), .severity = SevClass::mod,
                                .interpretation = body};
    };

    const QString agent = optionText(values, "agent");
    const QString vasoconstrictor = optionText(values, "vasoconstrictor");
    // Both selects must be answered first, since the conversions below would otherwise read a
    // missing agent as lidocaine and a missing vasoconstrictor as plain.
    if (agent.isEmpty() || vasoconstrictor.isEmpty())
        return refuse(u"incomplete", r(u"incomplete_body"));

    // The three numbers stay optional and are passed on as they were read. Whether a missing
    // weight, concentration or age is acceptable is left to the dose service, so there is no
    // second set of rules here.
    const LocalAnestheticDoseInput input{
        .agent = _agentFrom(agent),
        .vasoconstrictorState = vasoconstrictor == u"with_epinephrine" ? VasoconstrictorState::withEpinephrine
                                                                       : VasoconstrictorState::plain,
        .weightKg = lenientNumber(values, kAnestheticWeight, lang),
        .concentrationPercent = lenientNumber(values, kAnestheticConcentration, lang),
        .ageYears = lenientNumber(values, kAnestheticAge, lang),
    };

    // Declared outside the try block because the text below needs it. Each path through the catch
    // block returns, so the code after it runs only with a dose that the service has delivered.
    LocalAnestheticDoseResult dose;
    try {
        dose = LocalAnestheticDoseService().calculate(input);
    } catch (const LocalAnestheticDoseException &error) {
        // The service reports a refusal by throwing. Three codes have their own explanation and
        // any other ends in the message for incomplete input, so a code added later still gives a
        // card. Exceptions of other types are not caught here.
        switch (error.code()) {
        case LocalAnestheticDoseErrorCode::noWeightBasedCeiling:
            return refuse(u"no_per_kg", r(u"no_per_kg_body"));
        case LocalAnestheticDoseErrorCode::combinationNotStated:
            return refuse(u"not_stated", r(u"not_stated_body"));
        case LocalAnestheticDoseErrorCode::belowMinimumAge:
            return refuse(u"below_age", r(u"below_age_body"));
        default:
            return refuse(u"incomplete", r(u"incomplete_body"));
        }
    }

    const QString vol = _fmt(dose.maxVolumeMl);
    // The strength as entered: "0.25" must not read "0.3" beside a volume computed for 0.25 %.
    const QString pct = formatEntered(dose.concentrationPercent, 0, lang);
    const QString mgml = _fmt(dose.mgPerMl);
    // The double percent sign in the Turkish text is intended: the first is printed and the second
    // belongs to the marker, so 0.25 appears as "%0.25", the Turkish way of writing a percentage.
    // The asterisks are Markdown for bold.
    QStringList lines = {
        fill(lang, "**%1 mL** einer %2%igen Lösung (1 mL = %3 mg)", "**%1 mL** of a %2% solution (1 mL = %3 mg)",
             "**%1 mL** (%%2 çözeltiden; 1 mL = %3 mg)", vol, pct, mgml),
        QString(),
        fill(lang, "Grenze: **%1 mg/kg**. Die Gewichtsrechnung ergibt %2 mg.",
             "Ceiling: **%1 mg/kg**. The weight calculation gives %2 mg.", "Tavan: **%1 mg/kg**. Kiloya göre hesap %2 mg veriyor.",
             _fmt(dose.mgPerKg), _fmt(dose.weightBasedMg)),
    };
    // The adult maximum is optional, and without one the line is left out instead of showing a
    // zero. The same goes for the 24 hour limit below.
    if (dose.capMg) {
        lines << fill(lang, "Zugelassene Höchstdosis für Erwachsene: **%1 mg**.", "Licensed adult maximum: **%1 mg**.",
                      "Ruhsatlı erişkin tavanı: **%1 mg**.", _fmt(*dose.capMg));
    }
    // Kept in a paragraph of its own, because it limits the total over a day and has no part in
    // the single dose shown as the main value.
    if (dose.max24hMg) {
        lines << QString()
              << fill(lang, "⚠ Höchstens **%1 mg** in 24 Stunden — eine eigene Frage, die die Einzeldosis nicht erhöht.",
                      "⚠ At most **%1 mg** in 24 hours — a separate question, and it does not raise the single dose.",
                      "⚠ 24 saatte en fazla **%1 mg** — bu ayrı bir sorudur ve tek seferlik dozu artırmaz.",
                      _fmt(*dose.max24hMg));
    }
    if (dose.useLeanBodyWeight)
        lines << QString() << r(u"lean_body_weight");
    lines << QString() << r(u"last_warning");

    // Tells which of two limits decided the dose. When the adult maximum held it down, the label
    // says so and the severity rises, since the weight calculation in the text then shows a larger
    // number than the main value.
    const bool byCeiling = dose.limitedBy == DoseLimitedBy::adultCeiling;
    return {.value = _fmt(dose.maxDoseMg),
            .unit = QStringLiteral("mg"),
            .label = r(byCeiling ? u"by_ceiling" : u"by_weight"),
            .severity = byCeiling ? SevClass::mod : SevClass::info,
            .interpretation = lines.join(u'\n')};
}

// ---- lipid_rescue ---------------------------------------------------------------------------

CalculatorResult computeLipidRescue(const ValuesMap &values, const QString &lang)
{
    const auto r = [&lang](QStringView key) { return resultText(u"lipid_rescue", key, lang); };
    const std::optional<double> weight = lenientNumber(values, kLipidWeight, lang);
    // Written as "not greater than zero" so that anything which fails the comparison is refused,
    // not just zero and negatives. The test for a missing value comes first, because the
    // dereference needs one.
    if (!weight || !(*weight > 0)) {
        return {.value = kEmDash, .unit = {}, .label = r(u"incomplete"), .severity = SevClass::mod,
                .interpretation = r(u"incomplete_body")};
    }
    const double w = *weight;
    // From 70 kg on, inclusive, fixed volumes replace the calculation by weight. The flag chooses
    // the infusion line, the bolus and the label, so these must keep using it together.
    const bool flat = w >= 70;

    QStringList lines;
    // Below 70 kg the infusion follows the weight: 60 kg gives 0.25 * 60 = 15 mL/min. In the fixed
    // case the rates in brackets are simply 250 mL divided by 20 and by 15 minutes.
    if (flat) {
        lines << _s(lang, "Danach **~250 ml über 15–20 Minuten infundieren** (≈ 13–17 ml/min).",
                     "Then **infuse ~250 mL over 15–20 minutes** (≈ 13–17 mL/min).",
                     "Ardından **~250 mL infüzyon, 15–20 dakikada** (≈ 13–17 mL/dk).");
    } else {
        lines << fill(lang, "Danach **%1 ml/min infundieren** (0.25 ml/kg/min).", "Then **infuse %1 mL/min** (0.25 mL/kg/min).",
                      "Ardından **%1 mL/dk infüzyon** (0.25 mL/kg/dk).", _fmt(0.25 * w));
    }
    // The total ceiling is worked out from the weight in both cases, also where bolus and infusion
    // are fixed: 720 mL at 60 kg and 960 mL at 80 kg.
    lines << QString()
          << _s(lang, "Bleibt der Zustand instabil: **Bolus wiederholen, Infusionsrate verdoppeln.**",
                 "If the patient remains unstable: **repeat the bolus and double the infusion rate.**",
                 "Hasta stabil değilse: **bolusu tekrarla, infüzyon hızını ikiye katla.**")
          << fill(lang,
                  "Gesamtgrenze **12 ml/kg = %1 ml**. Nach hämodynamischer Stabilisierung die Infusion länger als 15 Minuten "
                  "fortführen.",
                  "Total ceiling **12 mL/kg = %1 mL**. Once haemodynamically stable, continue the infusion for more than 15 "
                  "minutes.",
                  "Toplam tavan **12 mL/kg = %1 mL**. Hemodinami düzeldikten sonra infüzyonu 15 dakikadan uzun sürdür.",
                  _fmt(12 * w));
    if (w < 40)
        lines << r(u"pump_note");
    lines << QString() << r(u"not_acls") << QString() << r(u"observe") << QString() << r(u"monograph");

    // The main value is the first bolus alone, 90 mL at 60 kg and 100 mL from 70 kg on. The
    // infusion that follows is described in the text.
    return {.value = flat ? _fmt(100) : _fmt(1.5 * w),
            .unit = QStringLiteral("mL"),
            .label = r(flat ? u"arm_flat" : u"arm_per_kg"),
            .severity = SevClass::info,
            .interpretation = lines.join(u'\n')};
}

// ---- rumack_matthew -------------------------------------------------------------------------

// The digits after the decimal mark of a printed number: "53.03" -> 2, "150" -> 0.
int decimalsOf(const QString &printed)
{
    // Looks for a point and nothing else, so it must be given the text before withReadableMark()
    // has put in the language's own decimal mark. With a comma it would count no decimals.
    const qsizetype mark = printed.indexOf(u'.');
    if (mark < 0)
        return 0;
    qsizetype end = mark + 1;
    // Stops at the first character that is not a digit, so anything printed after the number does
    // not add to the count.
    while (end < printed.size() && printed[end].isDigit())
        ++end;
    return static_cast<int>(end - mark - 1);
}

CalculatorResult computeRumackMatthew(const ValuesMap &values, const QString &lang)
{
    const auto r = [&lang](QStringView key) { return resultText(u"rumack_matthew", key, lang); };
    const auto refuse = [&r](QStringView key, QStringView body) {
        return CalculatorResult{.value = kEmDash, .unit = {}, .label = r(key), .severity = SevClass::mod,
                                .interpretation = r(body)};
    };

    const std::optional<double> hoursRead = lenientNumber(values, kHoursSinceIngestion, lang);
    const std::optional<double> levelRead = lenientNumber(values, kParacetamolLevel, lang);
    const QString unit = optionText(values, "unit");
    // A level of 0 is accepted as a measurement, while a negative one is refused as incomplete.
    // Negative hours are not caught here; they fall under the "too early" answer below.
    if (!hoursRead || !levelRead || *levelRead < 0 || unit.isEmpty())
        return refuse(u"incomplete", u"incomplete_body");

    const double hours = *hoursRead;
    const double level = *levelRead;
    const bool molar = unit == u"umol_l";
    // One µmol/L is 151.163 µg per litre, or 0.151163 mcg/mL, so 1000 µmol/L becomes 151.163
    // mcg/mL. From here on the comparisons are made in mcg/mL. A unit other than "umol_l" is taken
    // as mcg/mL already.
    const double c = bandValue(molar ? level * 0.151163 : level); // µmol/L -> mcg/mL at 151.163 g/mol

    // Exactly 4 and exactly 24 hours are both accepted. Outside that span no line is calculated at
    // all, because the formula would still return a number there and the result would look valid.
    if (hours < 4)
        return refuse(u"too_early", u"too_early_body");
    if (hours > 24)
        return refuse(u"too_late", u"too_late_body");

    // Both lines halve every 4 hours from 150 and 300 mcg/mL at 4 hours.
    const double factor = std::pow(2.0, -(hours - 4) / 4);
    // At 8 hours the factor is 0.5 and the lines are 75 and 150; at 24 hours it is 1/32 and they
    // are 4.6875 and 9.375. The lines go through bandValue() just as the level did, so that a
    // level lying on a line compares as equal to it.
    const std::array<BandLine, 2> bandLines = {{{.at = bandValue(150 * factor)}, {.at = bandValue(300 * factor)}}};
    const double treatmentLine = bandLines[0].at;
    const double highRiskLine = bandLines[1].at;

    QString label;
    SevClass severity;
    // Tested from the top, with a level on a line counted in the higher band. At 8 hours, 160 is
    // above the high-risk line, 80 calls for treatment and 70 lies below.
    if (c >= highRiskLine) {
        label = r(u"band_high_risk");
        severity = SevClass::critical;
    } else if (c >= treatmentLine) {
        label = r(u"band_treat");
        severity = SevClass::high;
    } else {
        label = r(u"band_below");
        severity = SevClass::low;
    }

    // The level as measured: as typed, or converted and rounded to two decimals (more where two
    // would carry it onto or past a line). Both lines are printed with one count of decimals, at
    // least as precise as the level: the level's (one at least), or as many more as tell each line
    // from the level as printed ("4.688" beside a level of "4.686"). The distance below the
    // treatment line is the difference of the two numbers printed, never 0.
    const QString levelText = molar
        ? formatBandedTrimmed(c, bandSafeDecimals(c, kMostBandedDecimals, bandLines, formatBandedTrimmed))
        : formatEntered(level, 0);
    // Reads the printed level back as a number, because the reader will compare the figures on the
    // card. The distance from the line has to agree with those, not with digits that were rounded
    // away.
    const double printedLevel = parseDecimal(levelText).value_or(c);
    const auto printLine = [&](double line, int decimals) {
        return printApart(line, printedLevel, decimals, formatBandedTrimmed);
    };
    // Starts from the precision of the level, so a level typed as "150" gives one decimal for the
    // lines and one typed as "53.03" gives two.
    int lineDecimals = std::max(decimalsOf(levelText), 1);
    // One line may need more decimals than the other to stay apart from the level. The largest
    // count is found first and both lines are then printed with it, so this loop has to finish
    // before the two texts below are made.
    for (const BandLine &line : bandLines)
        lineDecimals = std::max(lineDecimals, printLine(line.at, lineDecimals).decimals);
    const BandedText treatmentText = printLine(treatmentLine, lineDecimals);
    const BandedText highRiskText = printLine(highRiskLine, lineDecimals);
    // The line as printed, for the subtraction further down. At 8 hours with a level of 70 the
    // card shows a line of 75 and a distance of 5.
    const double printedTreatmentLine = parseDecimal(treatmentText.text).value_or(treatmentLine);
    // Worked out with "." above; shown as the language reads them ("4,688" in German and Turkish).
    const QString levelShown = withReadableMark(levelText, lang);
    QStringList lines = {
        fill(lang, "Nach %1 Stunden liegt die **Behandlungslinie bei %2 µg/ml** und die **Hochrisikolinie bei %3 µg/ml**.",
             "At %1 hours the **treatment line is %2 mcg/mL** and the **high-risk line is %3 mcg/mL**.",
             "%1. saatte **tedavi çizgisi %2 mcg/mL**, **yüksek risk çizgisi %3 mcg/mL**.", formatEntered(hours, 0, lang),
             withReadableMark(treatmentText.text, lang), withReadableMark(highRiskText.text, lang)),
    };
    // Shows the entered figure next to the converted one, since the main value is in mcg/mL even
    // when µmol/L was typed and would otherwise look like a different measurement.
    if (molar) {
        lines << fill(lang, "Die eingegebenen %1 µmol/l entsprechen **%2 µg/ml** (151.16 g/mol).",
                      "The %1 µmol/L entered is **%2 mcg/mL** (151.16 g/mol).",
                      "Girilen %1 µmol/L = **%2 mcg/mL** (151.16 g/mol).", formatEntered(level, 0, lang), levelShown);
    }
    lines << QString();
    // Uses the same comparison as the band above, so advice and label cannot disagree. The
    // distance is stated only in the other branch, where the level is below the line and the
    // difference is positive.
    if (c >= treatmentLine) {
        lines << r(u"start_nac");
    } else {
        lines << fill(
            lang,
            "Der Spiegel liegt **%1 µg/ml unter** der Behandlungslinie — gültig nur, solange die folgenden "
            "Bedingungen zutreffen.",
            "The level is **%1 mcg/mL below** the treatment line, which holds only while the conditions below hold.",
            "Düzey tedavi çizgisinin **%1 mcg/mL altında**. Bu, aşağıdaki koşullar tuttuğu sürece geçerlidir.",
            withReadableMark(formatBandedTrimmed(printedTreatmentLine - printedLevel, treatmentText.decimals), lang));
    }
    // Comes in addition to the advice to treat, not in its place: the high-risk line is twice the
    // treatment line, so a level that reaches it has passed the first one as well.
    if (c >= highRiskLine)
        lines << r(u"high_risk_note");
    lines << QString() << r(u"limits");

    return {.value = levelShown,
            .unit = QStringLiteral("mcg/mL"),
            .label = label,
            .severity = severity,
            .interpretation = lines.join(u'\n')};
}

// ---- nac_regimen ----------------------------------------------------------------------------

struct NacBag
{
    // Dose per kilogram of dosing weight, which is capped, and not of the actual weight that
    // selects the diluent volume.
    double mgPerKg;
    int hours;
};

struct NacRegimen
{
    // Completes the label key "band_<id>", so a renamed id needs a matching text.
    const char16_t *id;
    std::array<NacBag, 3> bags;
    // The array always has room for three bags, and this count says how many are real. Loops must
    // stop here, or the two-bag regimen would print an empty third bag.
    int bagCount;
};

// The bags add up to 300 mg/kg over 21 hours.
constexpr NacRegimen kThreeBag = {u"three_bag", {{{150, 1}, {50, 4}, {100, 16}}}, 3};
// Also 300 mg/kg in total, over 20 hours: the first bag joins the first two of the other regimen,
// and the last is the same. The zero entry just fills the array.
constexpr NacRegimen kTwoBag = {u"two_bag", {{{200, 4}, {100, 16}, {0, 0}}}, 2};
// Limits the weight used for dosing. A patient of 120 kg gets the doses of one of 100 kg, so the
// first of three bags holds 15000 mg and not 18000.
constexpr double kNacDoseWeightCapKg = 100;
constexpr double kTwoBagMinimumKg = 41;

// Diluent volumes by actual weight; none below 5 kg on the three-bag regimen.
std::optional<std::array<double, 3>> nacVolumesMl(const NacRegimen &regimen, double weight)
{
    // Recognizes the regimen by its address, so callers must pass one of the two constants by
    // reference; a copy would be treated as the three-bag regimen. The volumes here do not depend
    // on weight, because the caller has already refused anyone under 41 kg.
    if (&regimen == &kTwoBag)
        return std::array<double, 3>{1000, 500, 0};
    // Checked from the heaviest group down, each limit belonging to the group above it. From 5 kg
    // to just under 21 kg the volumes follow the weight: 10 kg gives 30, 70 and 140 mL. Below 5 kg
    // nothing is returned and the caller prints the doses without a volume.
    if (weight >= 41)
        return std::array<double, 3>{200, 500, 1000};
    if (weight >= 21)
        return std::array<double, 3>{100, 250, 500};
    if (weight >= 5)
        return std::array<double, 3>{3 * weight, 7 * weight, 14 * weight};
    return std::nullopt;
}

CalculatorResult computeNacRegimen(const ValuesMap &values, const QString &lang)
{
    const auto r = [&lang](QStringView key) { return resultText(u"nac_regimen", key, lang); };
    const auto refuse = [&r](QStringView key, QStringView body) {
        return CalculatorResult{.value = kEmDash, .unit = {}, .label = r(key), .severity = SevClass::mod,
                                .interpretation = r(body)};
    };

    const std::optional<double> weightRead = lenientNumber(values, kNacWeight, lang);
    const QString regimenValue = optionText(values, "regimen");
    if (!weightRead || !(*weightRead > 0) || regimenValue.isEmpty())
        return refuse(u"incomplete", u"incomplete_body");
    const double weight = *weightRead;
    // Bound as a reference, not copied, because both the check below and the volume lookup compare
    // addresses. Any choice other than "two_bag" gives the three-bag regimen.
    const NacRegimen &regimen = regimenValue == u"two_bag" ? kTwoBag : kThreeBag;
    // A refusal rather than a silent change to three bags, so the card does not show a regimen
    // that was not chosen.
    if (&regimen == &kTwoBag && weight < kTwoBagMinimumKg)
        return refuse(u"two_bag_too_light", u"two_bag_too_light_body");

    // Exactly 100 kg is not capped, so the note and the raised severity appear only where the cap
    // changes the dose.
    const bool capped = weight > kNacDoseWeightCapKg;
    const double dosingWeight = capped ? kNacDoseWeightCapKg : weight;
    const std::optional<std::array<double, 3>> volumes = nacVolumesMl(regimen, weight);

    QStringList lines;
    double total = 0;
    // For 60 kg on three bags the loop prints 9000 mg in 200 mL, 3000 mg in 500 mL and 6000 mg in
    // 1000 mL, and the total comes to 18000 mg. The total is summed from the bags printed and so
    // follows any change to the table.
    for (int i = 0; i < regimen.bagCount; ++i) {
        const NacBag &bag = regimen.bags[static_cast<std::size_t>(i)];
        const double mg = bag.mgPerKg * dosingWeight;
        total += mg;
        const QString n = formatInt(i + 1);
        const QString hours = formatInt(bag.hours);
        QString line = fill(lang, "**Beutel %1:** %2 mg", "**Bag %1:** %2 mg", "**%1. torba:** %2 mg", n, _fmt(mg));
        // Without volumes the line still gives dose and duration; what is left out is explained by
        // a note after the total.
        if (volumes) {
            line += fill(lang, " in %1 ml", " in %1 mL", ", %1 mL içinde",
                         _fmt((*volumes)[static_cast<std::size_t>(i)]));
        }
        line += fill(lang, " — über %1 h", " — over %1 h", " — %1 saatte", hours);
        lines << line;
    }
    lines << QString() << fill(lang, "Insgesamt **%1 mg**.", "Total **%1 mg**.", "Toplam **%1 mg**.", _fmt(total));
    if (capped)
        lines << r(u"capped");
    // At most one of the two notes appears: below 5 kg that no volume is given, and from 5 to
    // under 21 kg that the volumes were worked out per kilogram. Two-bag patients get neither,
    // since they weigh at least 41 kg.
    if (!volumes)
        lines << r(u"no_volume");
    else if (weight < 21)
        lines << r(u"per_kg_volume");
    lines << QString() << r(u"limits");

    // The label names the regimen whose table was used.
    const QString band = capped ? QStringLiteral("band_capped") : QStringLiteral("band_") + QStringView(regimen.id).toString();
    // The main value is the first bag alone, not the total: 9000 mg for 60 kg on three bags and
    // 12000 mg on two.
    return {.value = _fmt(regimen.bags[0].mgPerKg * dosingWeight),
            .unit = QStringLiteral("mg"),
            .label = r(band),
            .severity = capped ? SevClass::mod : SevClass::info,
            .interpretation = lines.join(u'\n')};
}

// ---- definitions ----------------------------------------------------------------------------

const QList<Value> kSteroids = {"hydrocortisone", "prednisone", "prednisolone", "methylprednisolone", "dexamethasone",
                                "betamethasone"};

// Returns a new list on each call, so the aminoglycoside entry can append its drug field without
// changing the vancomycin form. The ids must match the keys that readRenalDosingInputs() looks up.
QList<CalculatorField> renalDosingFields()
{
    return {numberField("weight", true, 1, 500, 0.1), numberField("age", true, 18, 110, 1),
            selectField("sex", true, {"male", "female"}), numberField("height", true, 100, 250, 0.1),
            numberField("creatinine", true, 0.1, 30, 0.01)};
}

} // namespace

const std::vector<Calculator> &pharmacologyCalculators()
{
    // Field ids and select options are the link to the functions above, which look them up as
    // literal text, so a change on one side must be made on the other. The lenient fields are the
    // same constants that the readers use, which keeps the form's limits and the reading rule
    // together. As these constants are filled at start-up, call this after static initialization.
    static const std::vector<Calculator> kCalculators = {
        {.id = "vasoactive", .category = "pharmacology", .icon = "water_drop_outlined", .iconColor = 0xFFE67E22,
         .combinable = true,
         .fields = {numberField("weight", true, 1, 300, 0.1), numberField("dose", true, 0.01, 100, 0.01),
                    numberField("concentration", true, 0.001, 1000, 0.001)},
         .compute = computeVasoactive,
         .keywords = {"vazopresör", "dopamin", "norepinefrin", "vasopressor", "pressor", "inotrop", "infüzyon",
                      "dopamin dozu", "sepsis dozu", "Vasopressor", "Katecholamin"}},
        {.id = "ped_resuscitation", .category = "pharmacology", .icon = "child_care", .iconColor = 0xFFE53E3E,
         .combinable = true,
         .fields = {numberField("weight", true, 1, 50, 0.1)},
         .compute = computePedResuscitation,
         .keywords = {"çocuk resüsitasyon", "Broselow", "pediatric emergency", "pediatric resus", "çocuk acil",
                      "Kinderreanimation", "pediatrische Notfallmedizin"}},
        {.id = "steroid", .category = "pharmacology", .icon = "medication_outlined", .iconColor = 0xFF38A169,
         .combinable = true,
         .fields = {selectField("steroid", true, kSteroids), numberField("dose", true, 0.1, 10000, 0.1),
                    selectField("target", true, kSteroids)},
         .compute = computeSteroid,
         .keywords = {"steroid dönüşümü", "kortikosteroid", "eşdeğer doz", "corticosteroid", "prednizon", "deksametazon",
                      "prednizon dönüşüm", "Steroidäquivalenz", "Kortikosteroid"}},
        {.id = "opioid", .category = "pharmacology", .icon = "local_pharmacy_outlined", .iconColor = 0xFFE67E22,
         .combinable = true,
         .fields = {selectField("opioid", true,
                                {"morphine", "oxycodone", "hydrocodone", "codeine", "fentanyl_mcg", "tramadol",
                                 "hydromorphone"}),
                    numberField("dose", true, 0.1, 10000, 0.1), numberField("frequency", true, 1, 24, 1)},
         .compute = computeOpioid,
         .keywords = {"opioid dönüşümü", "morfin", "morphine", "ağrı kesici", "MME", "opioid equivalents", "tramadol",
                      "ağrı yönetimi", "Opioidkonversion", "Morphinäquivalenz"}},
        {.id = "vanco", .category = "pharmacology", .icon = "science_outlined", .iconColor = 0xFF805AD5,
         .combinable = true,
         .fields = renalDosingFields(),
         .compute = computeVanco,
         .keywords = {"vankomisin dozu", "vancomycin dosing", "antibiyotik", "glikopeptid", "antibiyotik dozu",
                      "Vancomycin-Dosierung"}},
        {.id = "aminoglycoside", .category = "pharmacology", .icon = "biotech_outlined", .iconColor = 0xFF805AD5,
         .combinable = true,
         .fields = renalDosingFields() << selectField("drug", true, {"gentamicin", "tobramycin", "amikacin"}),
         .compute = computeAminoglycoside,
         .keywords = {"aminoglikozid", "gentamisin", "amikasin", "tobramycin", "antibiyotik", "Aminoglykosid-Dosierung",
                      "gentamicin"}},
        {.id = "local_anesthetic_max", .category = "pharmacology", .icon = "vaccines_outlined", .iconColor = 0xFF319795,
         .combinable = false,
         .fields = {selectField("agent", true,
                                {"lidocaine", "bupivacaine", "mepivacaine", "prilocaine", "articaine", "levobupivacaine"}),
                    selectField("vasoconstrictor", true, {"plain", "with_epinephrine"}),
                    kAnestheticWeight, kAnestheticConcentration, kAnestheticAge},
         .compute = computeLocalAnestheticMax,
         .keywords = {"lokal anestezik", "lokal anestezi", "maksimum doz", "lidokain", "bupivakain", "prilokain",
                      "artikain", "mepivakain", "LAST", "lokal anestezik toksisitesi", "local anaesthetic",
                      "local anesthetic", "maximum dose", "lidocaine", "bupivacaine", "toxicity", "Lokalanästhetikum",
                      "Höchstdosis", "Lidocain"}},
        {.id = "lipid_rescue", .category = "pharmacology", .icon = "water_drop_outlined", .iconColor = 0xFFD69E2E,
         .combinable = false,
         .fields = {kLipidWeight},
         .compute = computeLipidRescue,
         .keywords = {"lipid", "lipid emülsiyonu", "lipid kurtarma", "intralipid", "LAST", "lokal anestezik toksisitesi",
                      "lokal anestezik sistemik toksisite", "bupivakain toksisitesi", "lipid emulsion", "lipid rescue",
                      "local anaesthetic systemic toxicity", "local anesthetic systemic toxicity", "Lipidemulsion",
                      "Lipidrettung", "Lokalanästhetika-Intoxikation"}},
        {.id = "rumack_matthew", .category = "pharmacology", .icon = "show_chart_outlined", .iconColor = 0xFFE67E22,
         .combinable = false,
         .fields = {kHoursSinceIngestion, kParacetamolLevel, selectField("unit", true, {"mcg_ml", "umol_l"})},
         .compute = computeRumackMatthew,
         .keywords = {"rumack", "rumack-matthew", "nomogram", "parasetamol", "parasetamol zehirlenmesi", "asetaminofen",
                      "parasetamol düzeyi", "NAC", "asetilsistein", "paracetamol", "acetaminophen", "acetaminophen level",
                      "nomogram line", "acetylcysteine", "Paracetamol", "Paracetamolspiegel", "Nomogramm",
                      "Acetylcystein"}},
        {.id = "nac_regimen", .category = "pharmacology", .icon = "medication_liquid_outlined", .iconColor = 0xFF38A169,
         .combinable = false,
         .fields = {kNacWeight, selectField("regimen", true, {"three_bag", "two_bag"})},
         .compute = computeNacRegimen,
         .keywords = {"NAC", "asetilsistein", "N-asetilsistein", "parasetamol zehirlenmesi", "antidot", "üç torba", "torba",
                      "acetylcysteine", "N-acetylcysteine", "three-bag", "two-bag", "paracetamol overdose",
                      "Acetylcystein", "Paracetamolvergiftung", "Antidot"}},
    };
    return kCalculators;
}

} // namespace clinova
