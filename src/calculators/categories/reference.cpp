/*
 * Supplies two look-up entries that show reference text instead of working out a score: paediatric
 * vital-sign ranges picked by age band, and a fixed page of adult laboratory intervals. Two public
 * functions hand out pointers to constant Calculator definitions, whose compute member points at a
 * function in the anonymous namespace. The paediatric path reads the chosen option from the
 * ValuesMap, finds its row in a table and places the ranges in a translated template. The
 * laboratory path ignores the input and returns a page that is assembled from a section table for
 * three languages on first use and then kept. Both put their main content in the interpretation
 * field of the result.
 */
#include "calculators/categories/reference.h"

#include "calculators/value_readers.h"

#include <array>

namespace clinova {

namespace {
using namespace calc; // texts: _s(lang, de, en, tr)

// ---------------------------------------------------------------- ped_vitals

struct VitalBand
{
    // Key that computePedVitals compares with the selected option. It has to be spelled exactly
    // like the matching entry in the ped_age select field of pedVitalsRef().
    const char *option;
    // The ranges are ready-made display text without a unit; pedVitalsText adds the unit in the
    // reader's language. They are converted through QLatin1String, so keep them to plain ASCII: a
    // UTF-8 en dash in place of the hyphen would come out as several wrong characters.
    const char *heartRate;
    const char *respiratoryRate;
    const char *systolic;
};

// One row per age band, with the columns in the order of the struct: option, heart rate,
// respiratory rate, systolic pressure. The array size is part of the type, so a new band needs the
// 6 raised as well as a new option in pedVitalsRef().
constexpr std::array<VitalBand, 6> kVitalBands = {{
    {"neonate", "100-180", "30-60", "60-80"},
    {"infant", "100-160", "30-53", "70-100"},
    {"toddler", "90-150", "22-37", "80-110"},
    {"preschool", "80-140", "20-28", "80-110"},
    {"school", "70-120", "18-25", "85-120"},
    {"adolescent", "60-100", "12-20", "95-130"},
}};

// Joins the caution paragraph and three labelled lines into one text. The three ranges share the
// type QString, so swapping two of them at a call would still compile and would print, for
// example, a breathing rate as a heart rate.
QString pedVitalsText(QStringView lang, const QString &heartRate, const QString &respiratoryRate,
                      const QString &systolic)
{
    // The caution comes before the numbers, so the ranges are not read without it. Arguments to _s
    // go German, English, Turkish, which differs from the order in Tri further down.
    const QString intro = _s(
        lang,
        "Ungefähre altersbezogene Akutreferenzen, keine universellen Normalwerte. Der systolische Blutdruck hier ist "
        "keine perzentilenbasierte pädiatrische Blutdruckbeurteilung; bei präziser Einordnung gegen "
        "alters-/geschlechts-/größenbezogene Referenzen prüfen.",
        "Approximate age-band acute care references, not universal normal values. Pediatric systolic BP here is not a "
        "percentile-based BP assessment; confirm against age/sex/height-aware references when precision matters.",
        "Yaklaşık akut bakım yaş bantlarıdır; evrensel normal değerler değildir. Buradaki sistolik kan basıncı "
        "persantil temelli pediatrik KB değerlendirmesi değildir; kesin yorum gerektiğinde yaş/cinsiyet/boy uyumlu "
        "referansla doğrulayın.");
    // Each label carries its own leading newline, so every range starts a new line after the
    // caution. For "toddler" in English the first of them reads "Heart Rate: 90-150 bpm". Heart
    // and breathing rate have translated units, while mmHg is the same in all three languages.
    return intro
        + _s(lang, "\nHerzfrequenz: ", "\nHeart Rate: ", "\nKalp Hızı: ") + heartRate
        + _s(lang, " SpM", " bpm", " atım/dk")
        + _s(lang, "\nAtemfrequenz: ", "\nRespiratory Rate: ", "\nSolunum Hızı: ") + respiratoryRate
        + _s(lang, " /min", " /min", " /dk")
        + _s(lang, "\nSystolischer BD: ", "\nSystolic BP: ", "\nSistolik KB: ") + systolic + QStringLiteral(" mmHg");
}

// Turns the selected age band into its reference text by a linear search through kVitalBands. For
// example, "infant" gives 100-160, 30-53 and 70-100, which go to pedVitalsText in that order. No
// number is compared or graded, so the severity is info for each band.
CalculatorResult computePedVitals(const ValuesMap &values, const QString &lang)
{
    const Value &age = values.value("ped_age");
    // Without a selected age there is no row to show, so the result is just a dash and the other
    // members keep their defaults. This check has to come before toString(), as the search needs a
    // real option.
    if (age.isAbsent() || age.isNull())
        return {.value = kEmDash};
    const QString option = age.toString();
    QString heartRate, respiratoryRate, systolic;
    for (const VitalBand &band : kVitalBands) {
        // The comparison is exact and case-sensitive. Options are unique in the table, so the
        // search can stop at the first match.
        if (option == QLatin1String(band.option)) {
            heartRate = QLatin1String(band.heartRate);
            respiratoryRate = QLatin1String(band.respiratoryRate);
            systolic = QLatin1String(band.systolic);
            break;
        }
    }
    // The value and label are only headings here, and the unit stays empty because the three
    // ranges have different units, each written out in the interpretation.
    return {.value = _s(lang, "Referenzen", "References", "Referanslar"),
            .unit = {},
            .label = _s(lang, "Ungefähre Bereiche", "Approximate Bands", "Yaklaşık bantlar"),
            .severity = SevClass::info,
            .interpretation = pedVitalsText(lang, heartRate, respiratoryRate, systolic)};
}

// ---------------------------------------------------------------- lab_values

// A text in the three languages; a null German or Turkish text means "as in English".
struct Tri
{
    // English comes first and is the one text that must be given, since the others fall back to
    // it. The members are bare pointers that own nothing, so they should point to string literals
    // or other storage that lives as long as the program.
    const char *en;
    const char *de = nullptr;
    const char *tr = nullptr;

    // Reorders the members to the German, English, Turkish order of _s and fills the gaps. {"AST",
    // "AST (GOT)"} gives "AST (GOT)" in German and "AST" in Turkish. Only a null pointer falls
    // back: an empty string counts as a translation and stays empty. With {""} all three languages
    // are therefore empty, which the builders below use to mean "nothing to print".
    QString in(QStringView lang) const { return _s(lang, de ? de : en, en, tr ? tr : en); }
};

// How an item's value is split into two sub-lines.
enum class Split { none, maleFemale, menWomen };

// One bullet of the page. first and second are read only when split is not none; setting them
// without a split has no visible effect. Members must be initialised in declaration order, as
// designated initialisers require it.
struct LabItem
{
    Tri label;
    Tri value;                // after the colon; empty for split items other than the sedimentation rate
    Split split = Split::none;
    Tri first = {""};         // first sub-line value (male / men)
    Tri second = {""};        // second sub-line value (female / women)
};

// One heading with its bullets. Empty intro and after texts are left out together with their blank
// lines, so a section without them needs no further setting.
struct LabSection
{
    Tri title;
    std::vector<LabItem> items;
    Tri intro = {""};         // paragraph between the heading and the items
    Tri after = {""};         // paragraph after the items
};

// The content of the laboratory page, held in a function-local static so that it is built on first
// call and shared from then on. Sections and items are printed in the order in which they stand
// here.
const std::vector<LabSection> &labSections()
{
    // Each text is listed as English, German, Turkish. To give a Turkish text while German stays
    // as in English, put nullptr in the middle: {"20 - 50%", nullptr, "%20 - 50"}. Texts may
    // contain Markdown bold marks, as they are inserted unchanged. The sedimentation rate shows
    // formulas, since this calculator takes no age: at age 60 the reader would get 60 / 2 = 30 for
    // men and (60 + 10) / 2 = 35 for women.
    static const std::vector<LabSection> kSections = {
        {.title = {"Arterial Blood Gas (ABG)", "Blutgasanalyse (BGA)", "Kan Gazı (ABG)"},
         .items = {
             {.label = {"pH"}, .value = {"7.35 - 7.45"}},
             {.label = {"pCO2"}, .value = {"35 - 45 mmHg"}},
             {.label = {"pO2"}, .value = {"80 - 100 mmHg"}},
             {.label = {"HCO3"}, .value = {"22 - 26 mEq/L", "22 - 26 mmol/L"}},
             {.label = {"Base Excess (BE)", nullptr, "Baza Fazlası (BE)"}, .value = {"-2 to +2 mEq/L", "-2 to +2 mmol/L"}},
             {.label = {"SaO2"}, .value = {"95% - 100%"}},
         }},
        {.title = {"Complete Blood Count (CBC)", "Blutbild (CBC)", "Tam Kan Sayımı (Hemogram)"},
         .items = {
             {.label = {"WBC", "Leukozyten (WBC)", "WBC (Lökosit)"}, .value = {"4.0 - 10.0 x 10³/µL", "4.0 - 10.0 /nL"}},
             {.label = {"HGB", "Hämoglobin (Hb)", "HGB (Hemoglobin)"}, .value = {""}, .split = Split::maleFemale,
              .first = {"13.5 - 17.5 g/dL"}, .second = {"12.0 - 15.5 g/dL"}},
             {.label = {"PLT", "Thrombozyten (PLT)", "PLT (Trombosit)"}, .value = {"150 - 450 x 10³/µL", "150 - 450 /nL"}},
             {.label = {"HCT", "Hämatokrit (Hkt)", "HCT (Hematokrit)"}, .value = {""}, .split = Split::maleFemale,
              .first = {"41% - 50%"}, .second = {"36% - 48%"}},
         }},
        {.title = {"Basic Metabolic Panel (BMP)", "Klinische Chemie", "Biyokimya"},
         .items = {
             {.label = {"Glucose (Fasting)", "Glukose (nüchtern)", "Glukoz (Açlık)"}, .value = {"70 - 100 mg/dL"}},
             {.label = {"Creatinine", "Kreatinin", "Kreatinin"}, .value = {"0.6 - 1.2 mg/dL"}},
             {.label = {"BUN"}, .value = {"7 - 20 mg/dL"}},
             {.label = {"Sodium (Na)", "Natrium (Na)", "Sodyum (Na)"}, .value = {"135 - 145 mEq/L", "135 - 145 mmol/L"}},
             {.label = {"Potassium (K)", "Kalium (K)", "Potasyum (K)"}, .value = {"3.5 - 5.0 mEq/L", "3.5 - 5.0 mmol/L"}},
             {.label = {"Chloride (Cl)", "Chlorid (Cl)", "Klor (Cl)"}, .value = {"98 - 106 mEq/L", "98 - 106 mmol/L"}},
             {.label = {"Calcium (Ca)", nullptr, "Kalsiyum (Ca)"},
              .value = {"8.5 - 10.5 mg/dL", "2.1 - 2.6 mmol/L (8.5 - 10.5 mg/dL)"}},
         }},
        {.title = {"Hepatic / Pancreatic", "Leber / Pankreas", "Karaciğer / Pankreas"},
         .items = {
             {.label = {"AST", "AST (GOT)"}, .value = {"8 - 40 U/L"}},
             {.label = {"ALT", "ALT (GPT)"}, .value = {"7 - 56 U/L"}},
             {.label = {"Total Bilirubin", "Gesamtbilirubin"}, .value = {"0.1 - 1.2 mg/dL"}},
             {.label = {"Albumin"}, .value = {"3.5 - 5.0 g/dL"}},
             {.label = {"Amylase", nullptr, "Amilaz"}, .value = {"40 - 140 U/L"}},
             {.label = {"Lipase", nullptr, "Lipaz"}, .value = {"0 - 160 U/L"}},
         }},
        {.title = {"Inflammation", "Entzündung", "İnflamasyon"},
         .items = {
             {.label = {"CRP"}, .value = {"< 5 mg/L (< 0.5 mg/dL)"}},
             {.label = {"ESR (Westergren)", "BSG (Westergren)", "Sedimentasyon (ESR, Westergren)"},
              .value = {"age and sex dependent (Miller rule)", "alters- und geschlechtsabhängig (Miller-Regel)",
                        "yaşa ve cinsiyete bağlıdır (Miller kuralı)"},
              .split = Split::menWomen,
              .first = {"age / 2", "Alter / 2", "yaş / 2"},
              .second = {"(age + 10) / 2", "(Alter + 10) / 2", "(yaş + 10) / 2"}},
             {.label = {"Procalcitonin", nullptr, "Prokalsitonin"}, .value = {"< 0.5 ng/mL"}},
         },
         .after = {"High-sensitivity CRP (hs-CRP) is a separate test: it is used for cardiovascular risk "
                   "stratification, not for following an infection.",
                   "Hochsensitives CRP (hs-CRP) ist ein eigener Test: er dient der kardiovaskulären "
                   "Risikoeinschätzung, nicht der Infektionskontrolle.",
                   "Yüksek duyarlıklı CRP (hs-CRP) ayrı bir testtir: kardiyovasküler risk sınıflaması için "
                   "kullanılır, enfeksiyon takibi için değil."}},
        {.title = {"Iron and Anaemia", "Eisen und Anämie", "Demir ve Anemi"},
         .items = {
             {.label = {"Ferritin"}, .value = {""}, .split = Split::maleFemale, .first = {"30 - 400 ng/mL"},
              .second = {"15 - 150 ng/mL"}},
             {.label = {"Serum iron", "Serumeisen", "Serum demiri"}, .value = {"60 - 170 µg/dL"}},
             {.label = {"Total iron-binding capacity (TIBC)", "Gesamteisenbindungskapazität (TIBC)", "TDBK (TIBC)"},
              .value = {"240 - 450 µg/dL"}},
             {.label = {"Transferrin saturation", "Transferrinsättigung", "Transferrin satürasyonu"},
              .value = {"20 - 50%", nullptr, "%20 - 50"}},
             {.label = {"Vitamin B12", nullptr, "B12 vitamini"}, .value = {"200 - 900 pg/mL"}},
             {.label = {"Folate", "Folsäure", "Folat"}, .value = {"> 4 ng/mL"}},
         },
         .after = {"⚠ **Ferritin is an acute-phase reactant.** It rises with inflammation, infection, liver disease "
                   "and malignancy; **a normal ferritin does not exclude iron deficiency in those settings.** Where "
                   "inflammation is present, transferrin saturation is the more reliable measure.",
                   "⚠ **Ferritin ist ein Akute-Phase-Protein.** Es steigt bei Entzündung, Infektion, Lebererkrankung "
                   "und Malignom; **ein normales Ferritin schließt in diesen Situationen einen Eisenmangel nicht "
                   "aus.** Bei begleitender Entzündung ist die Transferrinsättigung verlässlicher.",
                   "⚠ **Ferritin bir akut faz reaktanıdır.** İnflamasyon, enfeksiyon, karaciğer hastalığı ve "
                   "malignitede yükselir; **normal bir ferritin bu durumlarda demir eksikliğini dışlamaz.** Eşlik "
                   "eden inflamasyonda transferrin satürasyonu daha güvenilirdir."}},
        {.title = {"Thyroid", "Schilddrüse", "Tiroid"},
         .items = {
             {.label = {"TSH"}, .value = {"0.4 - 4.0 mIU/L"}},
             {.label = {"Free T4", "Freies T4 (fT4)", "Serbest T4 (sT4)"}, .value = {"0.8 - 1.8 ng/dL"}},
             {.label = {"Free T3", "Freies T3 (fT3)", "Serbest T3 (sT3)"}, .value = {"2.3 - 4.2 pg/mL"}},
         },
         .after = {"⚠ In pregnancy the TSH interval shifts by trimester; the general adult interval does not apply.",
                   "⚠ In der Schwangerschaft ändert sich der TSH-Bereich je Trimenon; der allgemeine "
                   "Erwachsenenbereich gilt dort nicht.",
                   "⚠ Gebelikte TSH aralığı trimestere göre değişir; genel erişkin aralığı kullanılmaz."}},
        {.title = {"Coagulation", "Gerinnung", "Koagülasyon"},
         .items = {
             {.label = {"INR"}, .value = {"0.8 - 1.2 (not anticoagulated)", "0.8 - 1.2 (ohne Antikoagulation)",
                                          "0.8 - 1.2 (antikoagüle edilmemiş)"}},
             {.label = {"aPTT"}, .value = {"25 - 35 seconds", "25 - 35 Sekunden", "25 - 35 saniye"}},
             {.label = {"Fibrinogen", nullptr, "Fibrinojen"}, .value = {"200 - 400 mg/dL"}},
             {.label = {"D-dimer", "D-Dimer"},
              .value = {"the laboratory's own cut-off governs; an age-adjusted cut-off may be used",
                        "es gilt der laboreigene Grenzwert; ein altersadjustierter Grenzwert kann verwendet werden",
                        "laboratuvarın kendi eşiği geçerlidir; yaşa göre ayarlanmış eşik kullanılabilir"}},
         }},
        {.title = {"Cardiac", "Kardial", "Kardiyak"},
         .items = {
             {.label = {"Troponin"},
              .value = {"**assay specific.** The decision limit is the 99th percentile upper reference limit of the "
                        "assay in use; no general figure can be given and the cut-off reported by the laboratory "
                        "governs.",
                        "**assayspezifisch.** Der Entscheidungswert ist die 99. Perzentile des verwendeten Tests; "
                        "eine allgemeine Zahl lässt sich nicht angeben, maßgeblich ist der vom Labor berichtete "
                        "Grenzwert.",
                        "**yönteme özgüdür.** Karar eşiği, kullanılan kitin 99. persentil üst referans sınırıdır; "
                        "genel bir sayı verilemez ve laboratuvarın bildirdiği eşik esas alınır."}},
         }},
        {.title = {"Diagnostic thresholds — these are NOT reference intervals",
                   "Diagnostische Grenzwerte — dies sind KEINE Referenzbereiche",
                   "Tanı eşikleri — bunlar referans aralığı DEĞİLDİR"},
         .items = {
             {.label = {"HbA1c"},
              .value = {"≥ 6.5% diabetes · 5.7 - 6.4% prediabetes · < 5.7% normal",
                        "≥ 6.5% Diabetes · 5.7 - 6.4% Prädiabetes · < 5.7% normal",
                        "≥ %6.5 diyabet · %5.7 - 6.4 prediyabet · < %5.7 normal"}},
             {.label = {"Fasting plasma glucose", "Nüchternplasmaglukose", "Açlık plazma glukozu"},
              .value = {"≥ 126 mg/dL diabetes · 100 - 125 mg/dL impaired fasting glucose",
                        "≥ 126 mg/dL Diabetes · 100 - 125 mg/dL abnorme Nüchternglukose",
                        "≥ 126 mg/dL diyabet · 100 - 125 mg/dL bozulmuş açlık glukozu"}},
         },
         .intro = {"The values below are not a laboratory's normal distribution but the cut-offs guidelines define "
                   "for diagnosis (ADA Standards of Care):",
                   "Die folgenden Werte sind nicht die Normalverteilung eines Labors, sondern die von Leitlinien zur "
                   "Diagnose definierten Grenzwerte (ADA Standards of Care):",
                   "Aşağıdakiler bir laboratuvarın normal dağılımı değil, kılavuzların tanı için tanımladığı kesme "
                   "değerleridir (ADA Standards of Care):"}},
    };
    return kSections;
}

// Printed as the first paragraph, ahead of all sections, so its limits on the use of the numbers
// apply to the whole page.
const Tri kLabOpeningNote = {
    "Note: These representative adult reference intervals vary by laboratory, assay method, and analyzer. Confirm "
    "clinically relevant decisions against your local laboratory ranges.",
    "Hinweis: Dies sind repräsentative Referenzbereiche für Erwachsene; sie sind labor-, methoden- und "
    "geräteabhängig. Für klinische Entscheidungen die lokalen Laborreferenzen verwenden.",
    "Not: Bunlar temsili erişkin referans aralıklarıdır; laboratuvara, kullanılan yönteme ve cihaza göre "
    "değişebilir. Klinik karar için yerel laboratuvarın referans aralığını esas alın."};

// Printed after the last section. The table above has no lipid rows, so this paragraph is where
// the page deals with lipids and explains why no interval is given.
const Tri kLabClosingWarning = {
    "⚠ Lipid values are also risk categories rather than reference intervals: the LDL target follows the patient's "
    "cardiovascular risk, and there is no single normal value.",
    "⚠ Auch Lipidwerte sind keine Referenzbereiche, sondern **Risikokategorien**: das LDL-Ziel richtet sich nach dem "
    "kardiovaskulären Risiko, einen einzelnen Normalwert gibt es nicht.",
    "⚠ Lipid değerleri de referans aralığı değil **risk kategorileridir**: hedef LDL hastanın kardiyovasküler "
    "riskine göre değişir ve tek bir \"normal\" değeri yoktur."};

// Headings for the two sub-lines of a split item. The Male/Female and Men/Women pairs differ only
// in English; German and Turkish use the same words for both, so the choice of Split does not show
// there.
const Tri kMale = {"Male", "Männer", "Erkek"};
const Tri kFemale = {"Female", "Frauen", "Kadın"};
const Tri kMen = {"Men", "Männer", "Erkek"};
const Tri kWomen = {"Women", "Frauen", "Kadın"};

// Formats one item as a Markdown bullet, with two nested bullets if it is split. Haemoglobin in
// English becomes "- **HGB (Hemoglobin):**"-style bold label text, taken from the label for that
// language, followed by a "Male: 13.5 - 17.5 g/dL" line and a "Female: 12.0 - 15.5 g/dL" line. The
// returned text has no newline at its end; the caller separates the items.
QString labItemLines(const LabItem &item, QStringView lang)
{
    QString line = QStringLiteral("- **") + item.label.in(lang) + QStringLiteral(":**");
    const QString value = item.value.in(lang);
    // Split items mostly have no value of their own, and skipping it avoids a trailing space after
    // the colon. The sedimentation rate has both, so this test is separate from the one on split.
    if (!value.isEmpty())
        line += QLatin1Char(' ') + value;
    if (item.split == Split::none)
        return line;
    const bool bySex = item.split == Split::maleFemale;
    // The two spaces before the dash make these lines children of the bullet above; without them
    // they would appear as separate items of the list.
    return line + QStringLiteral("\n  - ") + (bySex ? kMale : kMen).in(lang) + QStringLiteral(": ")
        + item.first.in(lang) + QStringLiteral("\n  - ") + (bySex ? kFemale : kWomen).in(lang)
        + QStringLiteral(": ") + item.second.in(lang);
}

// Assembles the whole page for one language: opening note, then for each section its heading,
// optional intro, items and optional closing paragraph, then the lipid warning. Paragraphs and
// headings are set off by a blank line, whereas items follow each other with a single newline so
// that they form one compact list.
QString buildLabValuesText(QStringView lang)
{
    QString text = kLabOpeningNote.in(lang);
    for (const LabSection &section : labSections()) {
        text += QStringLiteral("\n\n### ") + section.title.in(lang);
        const QString intro = section.intro.in(lang);
        if (!intro.isEmpty())
            text += QStringLiteral("\n\n") + intro;
        for (const LabItem &item : section.items)
            text += QLatin1Char('\n') + labItemLines(item, lang);
        const QString after = section.after.in(lang);
        if (!after.isEmpty())
            text += QStringLiteral("\n\n") + after;
    }
    return text + QStringLiteral("\n\n") + kLabClosingWarning.in(lang);
}

// The three texts are built once; any language code other than "tr" and "de" reads English.
const QString &labValuesText(QStringView lang)
{
    // The first call builds all three languages, whichever one was asked for, and C++ guarantees
    // that this initialisation runs once even with several threads. The order English, German,
    // Turkish fixes the indices used in the returns below, so both must be changed together. The
    // returned reference stays valid until the program ends.
    static const std::array<QString, 3> kTexts = {buildLabValuesText(u"en"), buildLabValuesText(u"de"),
                                                  buildLabValuesText(u"tr")};
    // Codes must match in full and in lower case: "tr" selects Turkish, but a regional form such
    // as "tr-TR" falls through to English.
    if (lang == u"tr")
        return kTexts[2];
    if (lang == u"de")
        return kTexts[1];
    return kTexts[0];
}

// The values parameter is unnamed because the page does not depend on input. The value, unit and
// label stay empty, leaving the interpretation as the only text.
CalculatorResult computeLabValues(const ValuesMap &, const QString &lang)
{
    return {.value = {}, .unit = {}, .label = {}, .severity = SevClass::info, .interpretation = labValuesText(lang)};
}

} // namespace

// Hands out the same static definition on each call; callers must not delete the pointer. The
// field key "ped_age" is the one computePedVitals reads, and the six options must match the option
// column of kVitalBands. Renaming either in just one place would break the look-up without a
// compile error.
const Calculator *pedVitalsRef()
{
    static const Calculator kCalculator{
        .id = QStringLiteral("ped_vitals"),
        .category = QStringLiteral("reference"),
        .icon = QStringLiteral("child_friendly_outlined"),
        .iconColor = 0xFF1ABC9C,
        .combinable = true,
        .fields = {selectField("ped_age", true, {"neonate", "infant", "toddler", "preschool", "school", "adolescent"})},
        .compute = computePedVitals,
        .keywords = {},
    };
    return &kCalculator;
}

// Like pedVitalsRef(), returns a pointer to a static definition that the caller does not own. With
// no fields there is nothing to fill in before compute can run. The keywords hold Turkish, English
// and German terms in one untagged list, so a new laboratory item may need its name added in each
// language.
const Calculator *labValuesRef()
{
    static const Calculator kCalculator{
        .id = QStringLiteral("lab_values"),
        .category = QStringLiteral("reference"),
        .icon = QStringLiteral("biotech_outlined"),
        .iconColor = 0xFF673AB7,
        .combinable = true,
        .fields = {},
        .compute = computeLabValues,
        .keywords = {"laboratuvar", "referans aralık", "normal değer", "tahlil", "laboratory", "reference range",
                     "reference interval", "normal values", "Labor", "Referenzbereich", "Normwerte", "hemogram",
                     "tam kan sayımı", "kan gazı", "cbc", "blood gas", "abg", "Blutbild", "Blutgas", "crp",
                     "sedimentasyon", "sedim", "esr", "bsg", "prokalsitonin", "procalcitonin", "inflamasyon",
                     "inflammation", "Entzündung", "ferritin", "demir", "iron", "Eisen", "tibc", "tdbk",
                     "transferrin", "b12", "folat", "folate", "Folsäure", "anemi", "anaemia", "Anämie", "tsh", "st4",
                     "ft4", "st3", "ft3", "tiroid", "thyroid", "Schilddrüse", "hba1c", "açlık glukozu",
                     "fasting glucose", "Nüchternglukose", "diyabet", "diabetes", "prediyabet", "prediabetes", "inr",
                     "aptt", "fibrinojen", "fibrinogen", "d-dimer", "ddimer", "koagülasyon", "coagulation",
                     "Gerinnung", "troponin", "lipid", "kolesterol", "cholesterol", "ldl", "hdl", "trigliserid",
                     "biyokimya", "biochemistry", "ast", "alt", "kreatinin", "creatinine"},
    };
    return &kCalculator;
}

} // namespace clinova
