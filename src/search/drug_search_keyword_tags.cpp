/*
 * Holds the table of lay words and clinical tags and serves it in two forms: a flat list with one
 * entry per key, in table order, and a hash from tag to keys derived from that list. Each is built
 * on its first request and then handed out by const reference, so callers share one instance and
 * pay for the conversion once.
 */
#include "search/drug_search_keyword_tags.h"

#include <initializer_list>

namespace clinova {

namespace {

// Consecutive keys with the same tags share a row.
struct KeywordRow
{
    // Tags come first and keys second in every row. Both members have the same type, so a row
    // written the other way round still compiles and turns its keys into tags.
    std::initializer_list<const char16_t *> tags;
    // An `initializer_list` does not own its elements; rows are meant to be read while the table
    // in `buildKeywords` exists, not kept after it.
    std::initializer_list<const char16_t *> keys;
};

// Flattens the rows: each key becomes an entry of its own with all the tags of its row. The row of
// "antikoagülan" and "antikoagulan" gives two entries, both tagged indic_vte and bleeding_risk.
QList<DrugSearchKeyword> buildKeywords()
{
    // Keys are written as people type them, since the drug search normalises them itself. Tags are
    // compared exactly with a drug's `clinicalTags`, so a misspelt tag finds nothing. Keys may
    // overlap: a query with "hipoglisemi tedavisi" also contains "hipoglisemi" and so collects
    // both indic_hypoglycemia_treatment and hypoglycemia_risk. A tag may stand in several rows, as
    // indic_vte does; the inverted map brings their keys together. The order of rows and keys
    // carries over to both results.
    const KeywordRow rows[] = {
        {{u"indic_hypertension"},
         {u"tansiyon", u"hipertansiyon", u"ht", u"kan basıncı", u"yüksek tansiyon", u"antihipertansif", u"kan basinci"}},
        {{u"hf_use"},
         {u"kalp yetmezliği", u"kalp yetmezligi", u"ky", u"konjestif", u"hfref", u"hfpef", u"ejeksiyon", u"lvef",
          u"sol ventrikül", u"kardiyak yetmezlik"}},
        {{u"af_use"}, {u"atriyal fibrilasyon", u"af", u"hız kontrolü", u"ritim kontrolü", u"supraventriküler"}},
        {{u"indic_vte"}, {u"dvt", u"derin ven", u"tromboemboli", u"pulmoner emboli", u"pe"}},
        {{u"indic_vte", u"bleeding_risk"}, {u"antikoagülan", u"antikoagulan"}},
        {{u"indic_vte"}, {u"tromboz", u"vte", u"pıhtı", u"pihti", u"trombus"}},
        {{u"indic_vte", u"hf_use"}, {u"aks"}},
        {{u"hf_use", u"indic_vte"}, {u"miyokard"}},
        {{u"hf_use", u"indic_hypertension"}, {u"koroner"}},
        {{u"indic_vte"}, {u"nstemi", u"stemi"}},
        {{u"hf_use", u"indic_hypertension"}, {u"angina"}},
        {{u"indic_diabetes"}, {u"diyabet", u"dm", u"şeker", u"seker"}},
        {{u"indic_diabetes", u"hypoglycemia_risk"}, {u"insülin", u"insulin"}},
        {{u"hypoglycemia_risk"}, {u"hipoglisemi"}},
        {{u"indic_diabetes"}, {u"glukoz", u"hba1c", u"tip 2", u"antidiyabetik"}},
        {{u"indic_hypoglycemia_treatment"},
         {u"hipoglisemi tedavisi", u"dekstroz", u"dextrose", u"glukagon", u"glucagon"}},
        {{u"indic_antidote"}, {u"antidot", u"antidote"}},
        {{u"indic_toxicology", u"indic_antidote"}, {u"zehirlenme"}},
        {{u"indic_toxicology"}, {u"toksikoloji", u"toxicology"}},
        // The remaining indications.
        {{u"indic_airway"},
         {u"hava yolu", u"airway", u"bronkospazm", u"bronchospasm", u"astım", u"astim", u"asthma", u"koah", u"copd",
          u"hırıltı", u"hirilti", u"wheezing"}},
        {{u"indic_allergy"},
         {u"alerji", u"allergy", u"anafilaksi", u"anaphylaxis", u"kaşıntı", u"kasinti", u"ürtiker", u"urtiker",
          u"urticaria"}},
        {{u"indic_antiplatelet"}, {u"antiagregan", u"antiplatelet"}},
        {{u"indic_antiplatelet", u"indic_vte"}, {u"kan sulandırıcı", u"kan sulandirici"}},
        {{u"indic_anxiety"}, {u"anksiyete", u"anxiety", u"kaygı", u"kaygi", u"panik atak", u"panic"}},
        {{u"indic_arrhythmia"},
         {u"aritmi", u"arrhythmia", u"çarpıntı", u"carpinti", u"palpitasyon", u"palpitation", u"taşikardi",
          u"tasikardi", u"tachycardia"}},
        {{u"indic_dementia"}, {u"demans", u"dementia", u"alzheimer", u"unutkanlık", u"unutkanlik"}},
        {{u"indic_depression"}, {u"depresyon", u"depression", u"antidepresan", u"antidepressant"}},
        {{u"indic_diuresis"},
         {u"diüretik", u"diuretik", u"diuretic", u"ödem", u"odem", u"edema", u"idrar söktürücü", u"idrar sokturucu"}},
        {{u"indic_dyslipidemia"},
         {u"kolesterol", u"cholesterol", u"statin", u"hiperlipidemi", u"hyperlipidemia", u"trigliserid",
          u"triglyceride", u"ldl"}},
        {{u"indic_epilepsy"},
         {u"epilepsi", u"epilepsy", u"nöbet", u"nobet", u"seizure", u"havale", u"konvülziyon", u"konvulziyon",
          u"status epileptikus"}},
        {{u"indic_gout"}, {u"gut", u"gout", u"ürik asit", u"urik asit", u"uric acid"}},
        {{u"indic_infection"},
         {u"enfeksiyon", u"infeksiyon", u"infection", u"antibiyotik", u"antibiotic", u"sepsis", u"pnömoni", u"pnomoni",
          u"pneumonia"}},
        {{u"indic_iv_fluid"},
         {u"serum", u"sıvı tedavisi", u"sivi tedavisi", u"fluid therapy", u"mayi", u"hidrasyon", u"dehidratasyon",
          u"dehydration"}},
        {{u"indic_malaria"}, {u"sıtma", u"sitma", u"malarya", u"malaria"}},
        {{u"indic_obstetric_emergency"},
         {u"doğum", u"dogum", u"postpartum", u"preeklampsi", u"eklampsi", u"preeclampsia", u"eclampsia", u"lohusa"}},
        {{u"indic_pain"},
         {u"ağrı", u"agri", u"pain", u"analjezik", u"analgesic", u"ağrı kesici", u"agri kesici", u"painkiller"}},
        {{u"indic_psychosis"},
         {u"psikoz", u"psychosis", u"şizofreni", u"sizofreni", u"schizophrenia", u"halüsinasyon", u"halusinasyon",
          u"ajitasyon", u"agitation", u"deliryum", u"delirium"}},
        {{u"indic_pulm_edema"},
         {u"akciğer ödemi", u"akciger odemi", u"pulmoner ödem", u"pulmoner odem", u"pulmonary edema"}},
        {{u"indic_rsi"},
         {u"entübasyon", u"entubasyon", u"intubation", u"hızlı ardışık", u"hizli ardisik", u"rapid sequence"}},
        {{u"indic_sedation"}, {u"sedasyon", u"sedation", u"sedatif", u"sedative", u"uykusuzluk", u"insomnia"}},
        {{u"indic_thrombolysis"}, {u"tromboliz", u"thrombolysis", u"trombolitik", u"thrombolytic"}},
        {{u"indic_thrombolysis", u"indic_antiplatelet"}, {u"inme", u"stroke"}},
        {{u"indic_thyroid"},
         {u"tiroid", u"thyroid", u"hipotiroidi", u"hipertiroidi", u"hypothyroidism", u"hyperthyroidism", u"guatr",
          u"goiter"}},
    };

    QList<DrugSearchKeyword> keywords;
    for (const KeywordRow &row : rows) {
        // One list per row; the entries of its keys share its data through Qt's implicit sharing.
        QStringList tags;
        // Without a length, `fromUtf16` reads up to the terminating null, which the literals
        // supply. It copies the characters, so the result does not depend on the table.
        for (const char16_t *tag : row.tags)
            tags.append(QString::fromUtf16(tag));
        for (const char16_t *key : row.keys)
            keywords.append(DrugSearchKeyword{QString::fromUtf16(key), tags});
    }
    return keywords;
}

} // namespace

const QList<DrugSearchKeyword> &drugSearchKeywordTags()
{
    // A local static is initialised on first use, which lets other statics, such as the inverted
    // map below, call this function while they are being initialised themselves, whatever the
    // order.
    static const QList<DrugSearchKeyword> keywords = buildKeywords();
    return keywords;
}

const QHash<QString, QStringList> &tagSearchKeywords()
{
    static const QHash<QString, QStringList> byTag = [] {
        QHash<QString, QStringList> map;
        for (const DrugSearchKeyword &entry : drugSearchKeywordTags()) {
            // A key with two tags is filed under both: "aks" goes to indic_vte and to hf_use.
            // `map[tag]` starts an empty list when a tag is first met, and later rows append to
            // it, so hypoglycemia_risk ends up with "insülin", "insulin" and "hipoglisemi", in
            // that order.
            for (const QString &tag : entry.tags)
                map[tag].append(entry.key);
        }
        return map;
    }();
    return byTag;
}

} // namespace clinova
