// Global search: builds the index over a generated catalogue (5,000 content items with Turkish texts
// and English and German translations, plus the 84 built-in calculators) and times the build and
// every query of a list of realistic queries (typed prefixes, Turkish with and without letters,
// English and German terms, brand names, codes), in each of the three languages. Then types words
// into the search screen's model letter by letter and times each keystroke up to the chips and
// cards the screen shows.
#include "content/catalog/content_catalog.h"
#include "content/provider/content_catalog_notifier.h"
#include "content/sync/content_sync_service.h"
#include "search/global_search_model.h"
#include "search/search_index_builder.h"
#include "search/search_index_provider.h"
#include "search/search_notifier.h"
#include "search/search_query.h"
#include "search/search_results_provider.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"
#include "support/bench_content.h"
#include "text/i18n.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace clinova;
using Json = nlohmann::ordered_json;
using clinova::bench::percentile;

namespace {

// kDrugs is more than a size: generateMarketProducts uses it as the exclusive bound when it picks
// a drug from the generated list, so that list must hold at least this many entries by then.
constexpr int kDrugs = 1200;
constexpr int kFlowcharts = 300;
constexpr int kChecklists = 150;
constexpr int kWizards = 150;
constexpr int kMarketProducts = 3200; // 5,000 content items in all

// The generated Turkish item texts are drawn from here, each word with equal chance. The list's
// length is the bound of the draw, so adding or removing a word changes the whole generated
// catalogue, and timings taken before and after are no longer over the same data.
const char16_t *const kTurkish[] = {
    u"hasta", u"hastalarda", u"doz", u"dozu", u"günde", u"iki", u"kez", u"böbrek", u"yetmezliği", u"karaciğer",
    u"kalp", u"akut", u"kronik", u"tedavi", u"tedavisi", u"ağrı", u"ağrısı", u"ateş", u"bulantı", u"kusma",
    u"kanama", u"riski", u"izlem", u"izlenmeli", u"kontrendike", u"gebelikte", u"çocuklarda", u"yaşlılarda",
    u"enfeksiyon", u"sepsis", u"şok", u"hipotansiyon", u"hipertansiyon", u"taşikardi", u"bradikardi", u"aritmi",
    u"tromboz", u"emboli", u"pulmoner", u"derin", u"ven", u"inme", u"bilinç", u"kaybı", u"nöbet", u"solunum",
    u"dispne", u"öksürük", u"göğüs", u"karın", u"baş", u"dönmesi", u"ödem", u"şişlik", u"döküntü", u"kaşıntı",
    u"elektrolit", u"potasyum", u"sodyum", u"glukoz", u"insülin", u"diyabet", u"tiroid", u"antikoagülan",
    u"antibiyotik", u"intravenöz", u"oral", u"yükleme", u"idame", u"maksimum", u"günlük", u"saatte", u"bir",
    u"değerlendirme", u"bulgular", u"öykü", u"muayene", u"laboratuvar", u"görüntüleme", u"konsültasyon",
    u"yatış", u"taburculuk", u"acil", u"servis", u"yoğun", u"bakım", u"monitörizasyon", u"EKG", u"troponin",
    u"laktat", u"kreatinin", u"eGFR", u"INR", u"aPTT", u"hemoglobin", u"trombosit", u"lökosit", u"CRP",
};
// Source of the "en" overlay texts. Several entries of kQueries, such as "stroke", "seizure" and
// "potassium", are words of this list; taking one out would leave its query with fewer generated
// texts to match.
const char16_t *const kEnglish[] = {
    u"patient", u"patients", u"dose", u"daily", u"twice", u"renal", u"hepatic", u"impairment", u"heart",
    u"failure", u"acute", u"chronic", u"treatment", u"pain", u"fever", u"nausea", u"vomiting", u"bleeding",
    u"risk", u"monitoring", u"contraindicated", u"pregnancy", u"children", u"elderly", u"infection", u"shock",
    u"hypotension", u"hypertension", u"tachycardia", u"bradycardia", u"arrhythmia", u"thrombosis", u"embolism",
    u"stroke", u"seizure", u"breathing", u"cough", u"chest", u"abdominal", u"headache", u"oedema", u"rash",
    u"electrolyte", u"potassium", u"sodium", u"glucose", u"insulin", u"diabetes", u"thyroid", u"anticoagulant",
    u"antibiotic", u"intravenous", u"loading", u"maintenance", u"maximum", u"every", u"hours", u"assessment",
    u"findings", u"history", u"examination", u"imaging", u"admission", u"discharge", u"emergency", u"intensive",
    u"care", u"adjust", u"reduce", u"avoid", u"consider", u"severe", u"mild", u"moderate",
};
// Source of the "de" overlay texts, with capitals, umlauts and ß kept, because queries such as
// "Übelkeit", "Größe" and "Herzinsuffizienz" are looked up against them.
const char16_t *const kGerman[] = {
    u"Patient", u"Patienten", u"Dosis", u"täglich", u"zweimal", u"Niereninsuffizienz", u"Leberinsuffizienz",
    u"Herzinsuffizienz", u"akut", u"chronisch", u"Behandlung", u"Schmerzen", u"Fieber", u"Übelkeit",
    u"Erbrechen", u"Blutung", u"Risiko", u"Überwachung", u"kontraindiziert", u"Schwangerschaft", u"Kinder",
    u"ältere", u"Infektion", u"Schock", u"Hypotonie", u"Bluthochdruck", u"Tachykardie", u"Bradykardie",
    u"Herzrhythmusstörung", u"Thrombose", u"Lungenembolie", u"Schlaganfall", u"Krampfanfall", u"Atmung",
    u"Husten", u"Brustschmerz", u"Bauchschmerzen", u"Kopfschmerz", u"Ödem", u"Ausschlag", u"Elektrolyte",
    u"Kalium", u"Natrium", u"Glukose", u"Insulin", u"Diabetes", u"Schilddrüse", u"gerinnungshemmend",
    u"Antibiotikum", u"intravenös", u"Aufsättigung", u"Erhaltung", u"maximal", u"alle", u"Stunden",
    u"Beurteilung", u"Befunde", u"Anamnese", u"Untersuchung", u"Bildgebung", u"Aufnahme", u"Entlassung",
    u"Notaufnahme", u"Intensivstation", u"anpassen", u"reduzieren", u"vermeiden", u"schwer", u"leicht", u"Größe",
};
// Forty names, given in this order to drug_0 up to drug_39; the later drugs get made-up names.
// Queries such as "heparin" and "metoprolol" therefore have a drug to find.
const char16_t *const kRealDrugs[] = {
    u"Parasetamol", u"İbuprofen", u"Aspirin", u"Heparin", u"Enoksaparin", u"Varfarin", u"Rivaroksaban",
    u"Apiksaban", u"Metoprolol", u"Bisoprolol", u"Ramipril", u"Lisinopril", u"Amlodipin", u"Furosemid",
    u"Spironolakton", u"Metformin", u"İnsülin glarjin", u"Amiodaron", u"Digoksin", u"Adrenalin",
    u"Norepinefrin", u"Dopamin", u"Morfin", u"Tramadol", u"Fentanil", u"Midazolam", u"Propofol", u"Ketamin",
    u"Seftriakson", u"Amoksisilin", u"Vankomisin", u"Meropenem", u"Siprofloksasin", u"Levotiroksin",
    u"Deksametazon", u"Prednizolon", u"Ondansetron", u"Metoklopramid", u"Pantoprazol", u"Klopidogrel",
};
const char *const kDrugCategories[] = {"antibiotic", "anticoagulant", "antihypertensive", "analgesic", "diuretic",
                                       "antidiabetic", "antiarrhythmic", "vasopressor", "sedative_anesthetic",
                                       "antiemetic", "gi_drug", "corticosteroid", "other_category"};
const char *const kTags[] = {"indic_hypertension", "hf_use", "af_use", "indic_vte", "indic_diabetes",
                             "indic_pain", "indic_infection", "renal_dose_adj", "hepatic_caution", "bleeding_risk",
                             "pregnancy_caution", "elderly_caution", "qt_prolongation", "indic_sedation"};
// Building blocks of madeUpName. The query "Ramezol" can be formed from "ra", "me" and "zol", so
// these three have to stay for it to be a possible name.
const char *const kSyllables[] = {"ra", "me", "to", "pro", "lol", "sar", "tan", "dip", "in", "ok", "sa", "par",
                                  "vi", "flo", "ka", "zol", "mi", "ne", "fen", "tra", "do", "lin", "pril", "vas",
                                  "ter", "mo", "xa", "ban", "cef", "ri", "kso", "nol", "dex", "tri", "lo", "pen"};

// One generator with a fixed seed feeds all the generated texts, so that repeated runs of the
// program time the same catalogue. The draws form a single sequence: one more draw anywhere
// changes everything generated after it.
QRandomGenerator rng(20261214);

// Takes the array by reference so that its length N is deduced; a plain pointer parameter would
// lose it. bounded(int(N)) gives 0 to N - 1, so every word can be drawn and the index stays inside
// the array.
template <std::size_t N>
QString pick(const char16_t *const (&words)[N])
{
    return QString::fromUtf16(words[rng.bounded(int(N))]);
}

// Joins a random number of words, both limits included, and ends them with a full stop, even where
// the result serves as a title or an option label. The words are drawn independently, so the same
// one may occur twice.
template <std::size_t N>
QString sentence(const char16_t *const (&words)[N], int minWords, int maxWords)
{
    // bounded() excludes its upper limit, hence the + 1: for limits 1 and 3 it draws 0 to 2, which
    // gives 1 to 3 words. maxWords must not be below minWords.
    const int count = minWords + rng.bounded(maxWords - minWords + 1);
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(pick(words));
    // About one text in three gets a dose on top of its counted words, from 5 * (1 + 0) = 5 mg to
    // 5 * (1 + 199) = 1000 mg. This puts numbers and "mg" into texts of all three languages.
    if (rng.bounded(3) == 0)
        parts.append(QString::number(5 * (1 + rng.bounded(200))) + QStringLiteral(" mg"));
    return parts.join(u' ') + QLatin1Char('.');
}

// A made-up substance or brand name: a few syllables.
QString madeUpName(int syllables)
{
    QString name;
    for (int i = 0; i < syllables; ++i)
        name += QLatin1String(kSyllables[rng.bounded(int(std::size(kSyllables)))]);
    // Needs at least one syllable, as an empty name has no first character to replace.
    name[0] = name[0].toUpper();
    return name;
}

// The overlay is a nlohmann JSON value, whose strings are std::string in UTF-8; toStdString() does
// that conversion, so ids and texts with Turkish or German letters survive it.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// What the generate functions fill together: the items with their Turkish texts, and the
// translations, found by language, section, item id and then field. An item and its translations
// are tied only by the id, so both must be written with the same one.
struct Generated
{
    ContentBundleItems items;
    Json overlay = Json::object();
};

// Has to run before generateMarketProducts, which links its products to these drugs. Each pass
// fills one drug and, under the same id, its English and German texts.
void generateDrugs(Generated &g)
{
    for (int i = 0; i < kDrugs; ++i) {
        auto d = std::make_shared<Drug>();
        d->id = QStringLiteral("drug_%1").arg(i);
        // After the real names run out, a drug gets a made-up name of 3 or 4 syllables.
        d->genericName = i < int(std::size(kRealDrugs)) ? QString::fromUtf16(kRealDrugs[i]) : madeUpName(3 + rng.bounded(2));
        d->category = QLatin1String(kDrugCategories[rng.bounded(int(std::size(kDrugCategories)))]);
        d->subcategory = sentence(kTurkish, 1, 3);
        d->brandNames = {madeUpName(2), madeUpName(3)};
        if (rng.bounded(2) == 0)
            d->brandNames.append(madeUpName(2) + QStringLiteral(" Forte"));
        d->searchAliases = {madeUpName(3)};
        d->indications = sentence(kTurkish, 8, 16);
        d->mechanism = sentence(kTurkish, 10, 20);
        d->dosing = sentence(kTurkish, 15, 30);
        d->contraindications = sentence(kTurkish, 8, 16);
        d->sideEffects = sentence(kTurkish, 10, 20);
        d->interactions = sentence(kTurkish, 10, 20);
        d->monitoring = sentence(kTurkish, 6, 12);
        // The bound is drawn again at each check. The first two passes always happen, since it is
        // at least 2, and a sixth cannot, since it is at most 5, so a drug gets two to five tags.
        // The same tag may be drawn more than once.
        for (int t = 0; t < 2 + rng.bounded(4); ++t)
            d->clinicalTags.append(QLatin1String(kTags[rng.bounded(int(std::size(kTags)))]));
        const std::string id = utf8(d->id);
        // These references stay good for this pass only. Adding the German entry touches another
        // map than the English one, but the next pass adds an id to both maps, which may move
        // their entries.
        Json &en = g.overlay["en"]["drugs"][id];
        Json &de = g.overlay["de"]["drugs"][id];
        // The generic name is the same in all three languages, so a search for it does not depend
        // on the language.
        en["genericName"] = utf8(d->genericName);
        de["genericName"] = utf8(d->genericName);
        en["subcategory"] = utf8(sentence(kEnglish, 1, 3));
        de["subcategory"] = utf8(sentence(kGerman, 1, 3));
        // The translated texts are drawn on their own, with 8 to 22 words whatever the length of
        // the Turkish field. They match it in field name only, not in meaning.
        for (const char *field : {"indications", "mechanism", "dosing", "contraindications", "sideEffects",
                                  "interactions", "monitoring"}) {
            en[field] = utf8(sentence(kEnglish, 8, 22));
            de[field] = utf8(sentence(kGerman, 8, 22));
        }
        g.items.drugs.append(d);
    }
}

void generateFlowcharts(Generated &g)
{
    for (int i = 0; i < kFlowcharts; ++i) {
        auto f = std::make_shared<ClinicalFlowchart>();
        f->id = QStringLiteral("flow_%1").arg(i);
        f->category = QStringLiteral("cardiovascular");
        f->color = 0xFFC62828;
        f->title = sentence(kTurkish, 2, 4);
        f->subtitle = sentence(kTurkish, 3, 8);
        // One word from each language, independent of the title, so a flowchart can also be found
        // through a word that its texts do not contain.
        f->keywords = {pick(kTurkish), pick(kEnglish), pick(kGerman)};
        f->overview = sentence(kTurkish, 15, 35);
        f->initialAssessment = sentence(kTurkish, 15, 35);
        f->decisionPoints = sentence(kTurkish, 15, 35);
        f->management = sentence(kTurkish, 20, 45);
        f->keyPearls = sentence(kTurkish, 10, 25);
        f->disposition = sentence(kTurkish, 10, 25);
        const std::string id = utf8(f->id);
        // Each field is written by its full path from the overlay's root, so no reference is held
        // while the maps grow.
        for (const char *field :
             {"title", "subtitle", "overview", "initialAssessment", "decisionPoints", "management", "keyPearls",
              "disposition"}) {
            // Compared as std::string because == on two const char pointers would compare
            // addresses. Title and subtitle get 2 to 5 words, the longer fields 15 to 35.
            const bool shortText = std::string(field) == "title" || std::string(field) == "subtitle";
            g.overlay["en"]["flowcharts"][id][field] = utf8(sentence(kEnglish, shortText ? 2 : 15, shortText ? 5 : 35));
            g.overlay["de"]["flowcharts"][id][field] = utf8(sentence(kGerman, shortText ? 2 : 15, shortText ? 5 : 35));
        }
        g.items.flowcharts.append(f);
    }
}

// Generates checklists and wizards, which share the overlay section "assistants". Only the
// prefixes "check_" and "wiz_" keep their ids apart there.
void generateAssistants(Generated &g)
{
    for (int i = 0; i < kChecklists; ++i) {
        auto c = std::make_shared<AssistantChecklist>();
        c->id = QStringLiteral("check_%1").arg(i);
        c->category = QStringLiteral("examination");
        c->title = sentence(kTurkish, 2, 3);
        c->subtitle = sentence(kTurkish, 3, 6);
        const std::string id = utf8(c->id);
        // The ids item_0 to item_11 repeat in every checklist. The overlay keeps them apart by
        // nesting them under the checklist's own id.
        for (int k = 0; k < 12; ++k) {
            ChecklistItem item;
            item.id = QStringLiteral("item_%1").arg(k);
            item.title = sentence(kTurkish, 1, 3);
            item.section = sentence(kTurkish, 1, 2);
            item.defaultText = sentence(kTurkish, 5, 10);
            item.pathologicalText = sentence(kTurkish, 5, 10);
            item.hints = QStringList{sentence(kTurkish, 8, 20), sentence(kTurkish, 8, 20)};
            for (const char *lang : {"en", "de"}) {
                // The translated items form a map keyed by item id, not an array in item order.
                // Only title and hints are translated; section and the default and pathological
                // texts exist in Turkish alone.
                Json &overlayItem = g.overlay[lang]["assistants"][id]["items"][utf8(item.id)];
                const bool en = std::string(lang) == "en";
                overlayItem["title"] = utf8(en ? sentence(kEnglish, 1, 3) : sentence(kGerman, 1, 3));
                // One translated hint stands against two Turkish ones, so the two lists differ in
                // length.
                overlayItem["hints"] = Json::array({utf8(en ? sentence(kEnglish, 8, 20) : sentence(kGerman, 8, 20))});
            }
            c->items.append(item);
        }
        g.overlay["en"]["assistants"][id]["title"] = utf8(sentence(kEnglish, 2, 3));
        g.overlay["de"]["assistants"][id]["title"] = utf8(sentence(kGerman, 2, 3));
        g.items.checklists.append(c);
    }
    for (int i = 0; i < kWizards; ++i) {
        auto w = std::make_shared<AssistantWizard>();
        w->id = QStringLiteral("wiz_%1").arg(i);
        w->category = QStringLiteral("examination");
        w->title = sentence(kTurkish, 2, 3);
        w->subtitle = sentence(kTurkish, 3, 6);
        const std::string id = utf8(w->id);
        // Eight nodes with three options each. The options get no link to a following node, as the
        // wizards are here for their texts and not to be walked through.
        for (int k = 0; k < 8; ++k) {
            DiagnosticNode node;
            node.id = QStringLiteral("n%1").arg(k);
            node.question = sentence(kTurkish, 6, 14);
            node.info = sentence(kTurkish, 10, 25);
            for (int o = 0; o < 3; ++o) {
                DiagnosticOption option;
                option.label = sentence(kTurkish, 1, 3);
                // Only the last of the three options carries a conclusion.
                if (o == 2)
                    option.conclusion = sentence(kTurkish, 10, 30);
                node.options.append(option);
            }
            for (const char *lang : {"en", "de"}) {
                const bool en = std::string(lang) == "en";
                Json &overlayNode = g.overlay[lang]["assistants"][id]["nodes"][utf8(node.id)];
                overlayNode["question"] = utf8(en ? sentence(kEnglish, 6, 14) : sentence(kGerman, 6, 14));
                // "0" is a string key, so this makes a map from option position to text and not an
                // array. Only the first option gets a translated label; the other two have just
                // their Turkish one.
                overlayNode["options"]["0"]["label"] = utf8(en ? sentence(kEnglish, 1, 2) : sentence(kGerman, 1, 2));
            }
            w->nodes.append(node);
        }
        // Gives "n0". first() needs a non-empty list, which the loop above provides.
        w->startNodeId = w->nodes.first().id;
        g.items.wizards.append(w);
    }
}

// Must run after generateDrugs: each product takes its ingredient name and its link from one or
// two drugs already in the list.
void generateMarketProducts(Generated &g)
{
    const QStringList forms = {"Tablet", "Film Tablet", "Flakon", "Ampul", "Şurup", "Kapsül"};
    for (int i = 0; i < kMarketProducts; ++i) {
        auto p = std::make_shared<MarketProduct>();
        p->id = QStringLiteral("mp_product-%1").arg(i);
        // The reference stays valid through the pass, because only the product list grows here.
        const DrugPtr &drug = g.items.drugs[rng.bounded(kDrugs)];
        // Syllables, strength and form together, for example "Ramezol 500 mg Film Tablet", where a
        // draw of 99 gives 5 * (1 + 99) = 500.
        p->brandName = madeUpName(2 + rng.bounded(2)) + QLatin1Char(' ') + QString::number(5 * (1 + rng.bounded(200)))
                       + QStringLiteral(" mg ") + forms[rng.bounded(int(forms.size()))];
        p->activeIngredient = drug->genericName;
        // The first number is 0 to 9 and the second 10 to 98, as the upper limit is excluded.
        // Draws of 2 and 51 give "N02BE51", which the query "N02BE" matches as a prefix.
        p->atcCode = QStringLiteral("N0%1BE%2").arg(rng.bounded(10)).arg(rng.bounded(10, 99));
        // "869" and ten digits, padded with zeros on the left: draws of 1234 and 5 make 12345 and
        // so "8690000012345". The cast to qulonglong comes before the multiplication because up to
        // 9,999,999,990 would not fit an int.
        p->barcode = QStringLiteral("869%1").arg(qulonglong(rng.bounded(1000000000)) * 10 + rng.bounded(10), 10, 10,
                                                  QLatin1Char('0'));
        // About one product in ten is a combination. It lists both drugs as components and leaves
        // linkedDrugId unset, while a product with one ingredient does the reverse. The second
        // draw may hit the same drug again.
        if (rng.bounded(10) == 0) {
            const DrugPtr &second = g.items.drugs[rng.bounded(kDrugs)];
            p->componentDrugIds = {drug->id, second->id};
            p->activeIngredient += QStringLiteral(" + ") + second->genericName;
        } else {
            p->linkedDrugId = drug->id;
        }
        // Both derived values come last, once the fields they are computed from are final.
        // Computed before the branch above, the search text would lack the second ingredient of a
        // combination.
        p->sortKey = MarketProduct::sortKeyFor(p->brandName);
        p->searchText = MarketProduct::searchTextFor(p->brandName, p->activeIngredient, p->atcCode, p->barcode);
        g.items.marketProducts.append(p);
    }
}

// Runs the generators over one Generated value, registers the overlay with the translation look-up
// and merges the result into the bundled catalogue.
ContentCatalog generateCatalog()
{
    Generated g;
    // Every section exists before references into it are taken (the overlay's maps are vectors).
    for (const char *lang : {"en", "de"}) {
        for (const char *section : {"drugs", "flowcharts", "assistants"})
            g.overlay[lang][section] = Json::object();
    }
    generateDrugs(g);
    generateFlowcharts(g);
    generateAssistants(g);
    // Stays after generateDrugs, whose list it indexes.
    generateMarketProducts(g);
    // Has to come before the overlay is moved into the bundle's localizations below, which leaves
    // g.overlay without its content.
    setRemoteLocalizationOverlay(g.overlay);
    ContentBundle::Fields fields;
    fields.contentVersion = QStringLiteral("bench");
    fields.items = std::move(g.items);
    fields.localizations = std::make_shared<ContentLocalizations>(std::move(g.overlay));
    return ContentCatalog::bundled().mergeBundle(ContentBundle(std::move(fields)));
}

// Used twice by main: each entry is run whole as a query, and then typed letter by letter into the
// screen's model. An entry added here lengthens both measurements; the printed number of queries
// follows by itself.
const char16_t *const kQueries[] = {
    // typed one letter at a time
    u"k", u"ka", u"kal", u"kalp", u"kalp ", u"kalp y", u"kalp ye", u"kalp yet", u"kalp yetm", u"kalp yetmezliği",
    u"h", u"he", u"hep", u"hepa", u"hepar", u"heparin",
    // Turkish with and without letters, suffixes, inflected words
    u"böbrek yetmezliği", u"bobrek yetmezligi", u"göğüs ağrısı", u"gogus agrisi", u"karnım ağrıyor",
    u"hastalarda doz", u"çocuklarda", u"gebelikte kontrendike", u"KANAMA RİSKİ", u"İnme", u"nöbet", u"ateşli çocuk",
    u"derin ven trombozu", u"pulmoner emboli", u"antikoagülan", u"tansiyon yüksek",
    // English and German terms and their variants
    u"heart failure", u"renal failure", u"stroke", u"seizure", u"atrial fibrillation", u"anticoagulation",
    u"Herzinsuffizienz", u"Lungenembolie", u"Schwangerschaft", u"Schlaganfall", u"Übelkeit", u"Größe",
    u"tiefe venenthrombose", u"pain fever", u"potassium", u"Kalium",
    // drug and brand names, codes, calculators
    u"parasetamol", u"paracetamol", u"aspirin", u"ibuprofen 400", u"metoprolol", u"seftriakson 1 g",
    u"Ramezol", u"tablet", u"film tablet", u"N02BE", u"8690", u"mg", u"glasgow", u"GKS", u"qsofa", u"wells",
    u"child pugh", u"apache", u"curb 65", u"ekg", u"eGFR", u"troponin", u"laktat", u"sepsis", u"dvt", u"INR",
};


} // namespace

// Measures in stages that build on each other: generate the catalogue, merge the translations,
// build the index, query it, then type into the screen's model. Results are printed at the end, so
// that output does not fall between the timings. The targets are only printed next to the figures,
// not checked.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    const ContentCatalog catalog = generateCatalog();
    const double generateMs = double(timer.nsecsElapsed()) / 1e6;

    // The translation tables merge the new overlay on their first look-up in each language; the
    // application pays that once per overlay, whoever looks up first.
    timer.restart();
    // Done before the index builds and timed apart, so that this one-off cost does not end up in
    // their figures. The texts returned are not needed.
    for (const char *lang : {"tr", "en", "de"})
        tSilent(QStringLiteral("ui.searchAll"), QLatin1String(lang));
    const double overlayMergeMs = double(timer.nsecsElapsed()) / 1e6;

    // The first build also fills the search's own process-wide tables.
    std::vector<double> builds;
    // Keeps the index of the last round, which the queries below run against.
    SearchIndex index;
    // Eight builds of the same catalogue: the first is reported alone, the other seven as minimum,
    // median and maximum. From the second round on, the time includes replacing the previous
    // index.
    for (int round = 0; round < 8; ++round) {
        timer.restart();
        index = buildSearchIndex(catalog);
        builds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    // Counted in UTF-16 units; the report multiplies by 2 to get bytes.
    qsizetype blobUnits = 0;
    for (const SearchIndexEntryPtr &entry : index.entries())
        blobUnits += entry->blob().size();

    std::vector<double> queryMs;
    // Adding up the results and printing the sum keeps the searches from being work without
    // effect. With the fixed seed it also serves as a rough check that a change to the search
    // still finds as much.
    std::size_t hits = 0;
    constexpr int kRounds = 20;
    const QString languages[] = {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
    // 20 rounds of 3 languages and 74 queries give 4,440 timings. Going through all the queries
    // before repeating one keeps equal searches from following each other directly.
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &lang : languages) {
            for (const char16_t *query : kQueries) {
                // Converted before the clock restarts, so that only the search is timed.
                const QString text = QString::fromUtf16(query);
                timer.restart();
                const SearchResultGroups groups = runSearch(index, text, std::nullopt, lang);
                queryMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                hits += std::size_t(groups.calculatorTotal + groups.drugTotal + groups.flowchartTotal
                                    + groups.assistantTotal + groups.marketProductTotal);
            }
        }
    }

    // The search screen: every keystroke runs the search and builds the chips and cards it shows.
    // The catalogue comes from the loader below; the store and the server are never used.
    QTemporaryDir prefsDir;
    // The callback holds prefsDir by reference, so the folder must be declared first: locals are
    // destroyed in reverse order, and it then outlives the provider.
    SharedPreferencesProvider prefs([&prefsDir] {
        return std::make_unique<JsonFilePreferencesStore>(prefsDir.filePath(QStringLiteral("prefs.json")));
    });
    const ContentSyncService noServer(ContentServerClient(ContentServerClient::Settings{}));
    ContentSyncStatusProvider status(nullptr);
    NewContentAvailableProvider newContent(nullptr);
    ContentCatalogNotifier catalogNotifier(&prefs, &noServer, ContentServerClient::Settings{}, &status, &newContent);
    // Must be set before retry(), which starts the load that uses it. The lambda keeps its own
    // copy of the catalogue.
    catalogNotifier.setLoaderForTesting([catalog] { return catalog; });
    catalogNotifier.retry();
    // The value arrives through the event loop, which nothing else runs here. The wait has no time
    // limit and ends only once the loader has delivered.
    while (!catalogNotifier.hasValue())
        QCoreApplication::processEvents();
    // From here on each object holds pointers to those before it: the index comes from the
    // catalogue, the results from the index and the search state. The order of declaration
    // therefore also gives the right order of destruction.
    SearchIndexProvider indexProvider(&catalogNotifier);
    SearchNotifier searchState(nullptr);
    SearchResultsProvider resultsProvider(&indexProvider, &searchState, nullptr);
    resultsProvider.results(QStringLiteral("tr")); // the index is built once, before typing
    std::vector<double> keystrokeMs;
    for (int round = 0; round < 5; ++round) {
        for (const QString &lang : languages) {
            // Each round and language gets a new model, but all of them share searchState, so the
            // last query of one run is still set when the next begins.
            GlobalSearchModel screen(&searchState, &resultsProvider);
            screen.setLang(lang);
            for (const char16_t *word : kQueries) {
                const QString text = QString::fromUtf16(word);
                // Types the word as its prefixes: "heparin" gives seven keystrokes, from "h" to
                // the full word. The next word starts again at one letter without clearing the
                // field in between.
                for (qsizetype length = 1; length <= text.size(); ++length) {
                    timer.restart();
                    screen.setQuery(text.left(length));
                    // Chips and cards are both read before the clock is, so that work put off
                    // until they are asked for still counts towards the keystroke.
                    const QVariantList chips = screen.chips();
                    const QVariantList cards = screen.groups();
                    keystrokeMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                    // Goes into the same sum as the query hits, so the printed total covers the
                    // chips and cards too.
                    hits += std::size_t(chips.size() + cards.size());
                }
            }
        }
    }

    // Only the number of entries, the text size and the time are measured. The 84 calculators are
    // written into the format string and have to be changed by hand if their number changes.
    std::printf("catalogue: %lld entries (84 calculators, %d drugs, %d flowcharts, %d checklists, %d wizards, "
                "%d market products), search texts %.1f MB (UTF-16), generated in %.0f ms\n",
                static_cast<long long>(index.size()), kDrugs, kFlowcharts, kChecklists, kWizards, kMarketProducts,
                double(blobUnits) * 2.0 / (1024.0 * 1024.0), generateMs);
    std::printf("translation tables merging the generated overlay (first look-up per language): %.1f ms\n",
                overlayMergeMs);
    // Leaves out the first build, which also pays for filling the process-wide tables. At least
    // two builds are needed, since the minimum and maximum below are read from this list.
    const std::vector<double> later(builds.begin() + 1, builds.end());
    std::printf("index build: first %.1f ms, then min %.1f ms, median %.1f ms, max %.1f ms (target under 300 ms)\n",
                builds.front(), *std::min_element(later.begin(), later.end()), percentile(later, 0.5),
                *std::max_element(later.begin(), later.end()));
    std::printf("queries: %zu runs of %zu queries in 3 languages: p50 %.3f ms, p95 %.3f ms, max %.3f ms "
                "(target p95 under 2 ms); %zu hits in all\n",
                queryMs.size(), std::size(kQueries), percentile(queryMs, 0.5), percentile(queryMs, 0.95),
                *std::max_element(queryMs.begin(), queryMs.end()), hits);
    std::printf("search screen keystrokes: %zu, each up to the chips and cards shown: p50 %.3f ms, p95 %.3f ms, "
                "max %.3f ms (a frame is 16 ms)\n",
                keystrokeMs.size(), percentile(keystrokeMs, 0.5), percentile(keystrokeMs, 0.95),
                *std::max_element(keystrokeMs.begin(), keystrokeMs.end()));
    return 0;
}
