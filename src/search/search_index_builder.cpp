#include "search/search_index_builder.h"

#include "calculators/all_calculators.h"
#include "content/checklist_hints.h"
#include "search/drug_search_keyword_tags.h"
#include "search/market_product_alias_index.h"
#include "search/search_text_builder.h"
#include "search/search_variants.h"
#include "text/i18n.h"

#include <array>

namespace clinova {

namespace {

const QString kTr = QStringLiteral("tr");
const QString kEn = QStringLiteral("en");
const QString kDe = QStringLiteral("de");
const std::array<const QString *, 3> kLanguages = {&kTr, &kEn, &kDe};

// Cut lengths of the assistant texts, in characters.
constexpr qsizetype kChecklistHintCut = 80;     // stored and translated
constexpr qsizetype kWizardInfoCut = 80;        // stored
constexpr qsizetype kWizardInfoOverlayCut = 100;
constexpr qsizetype kWizardConclusionCut = 120; // stored
constexpr qsizetype kWizardConclusionOverlayCut = 150;

using Json = nlohmann::ordered_json;

SearchIndexEntryPtr finish(SearchIndexEntry::Fields &&fields)
{
    return std::make_shared<const SearchIndexEntry>(std::move(fields));
}

// ---- texts of the overlay -------------------------------------------------------------------

// The key of an item text: "<section>.<id>.<field>".
QString itemKey(const char *section, const QString &id, const char *field)
{
    return QLatin1String(section) + QLatin1Char('.') + id + QLatin1Char('.') + QLatin1String(field);
}

// The plain titles (or subtitles) of a content item: the stored text for "tr", the translated
// text for "en" and "de" with the stored one as fallback, markup removed.
LanguageTexts plainTexts(const char *section, const QString &id, const char *field, const QString &stored)
{
    const QString key = itemKey(section, id, field);
    return {plainText(stored), tFallbackPlain(key, stored, kEn), tFallbackPlain(key, stored, kDe)};
}

const Json *member(const Json &node, const char *key)
{
    if (!node.is_object())
        return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

const Json *member(const Json &node, const QString &key)
{
    if (!node.is_object())
        return nullptr;
    const auto it = node.find(key.toStdString());
    return it == node.end() ? nullptr : &*it;
}

// The text of a member when it is a non-empty text.
std::optional<QString> nonEmptyText(const Json &node, const char *key)
{
    const Json *value = member(node, key);
    if (!value || !value->is_string() || value->get_ref<const std::string &>().empty())
        return std::nullopt;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

// The "assistants" section of the overlay in a language, or nothing.
const Json *assistantSection(const ContentCatalog &catalog, const QString &lang)
{
    const Json *language = member(catalog.localizations(), lang);
    const Json *section = language ? member(*language, "assistants") : nullptr;
    return section && section->is_object() ? section : nullptr;
}

// The object `field` ("items", "nodes") of one assistant's overlay entry, or nothing.
const Json *assistantPart(const Json *section, const QString &id, const char *field)
{
    const Json *entry = section ? member(*section, id) : nullptr;
    const Json *part = entry ? member(*entry, field) : nullptr;
    return part && part->is_object() ? part : nullptr;
}

// The translated texts of one checklist's findings: title, section and hints of each finding.
void addChecklistItemContent(SearchTextBuilder &blob, const Json *section, const QString &checklistId)
{
    const Json *items = assistantPart(section, checklistId, "items");
    if (!items)
        return;
    for (const Json &item : *items) {
        if (!item.is_object())
            continue;
        blob.add(nonEmptyText(item, "title"));
        blob.add(nonEmptyText(item, "section"));
        if (const Json *hints = member(item, "hints")) {
            for (const QString &hint : readTranslatedHints(*hints).value_or(QStringList()))
                blob.add(snipCharacters(hint, kChecklistHintCut));
        }
    }
}

// The translated texts of one wizard's nodes: question, info, and label and conclusion of each
// answer (answers given as a list or as an object of answers).
void addWizardNodeTexts(SearchTextBuilder &blob, const Json *section, const QString &wizardId)
{
    const Json *nodes = assistantPart(section, wizardId, "nodes");
    if (!nodes)
        return;
    for (const Json &node : *nodes) {
        if (!node.is_object())
            continue;
        blob.add(nonEmptyText(node, "question"));
        if (const auto info = nonEmptyText(node, "info"))
            blob.add(snipCharacters(*info, kWizardInfoOverlayCut));
        const Json *options = member(node, "options");
        if (!options || !(options->is_array() || options->is_object()))
            continue;
        for (const Json &option : *options) {
            if (!option.is_object())
                continue;
            blob.add(nonEmptyText(option, "label"));
            if (const auto conclusion = nonEmptyText(option, "conclusion"))
                blob.add(snipCharacters(*conclusion, kWizardConclusionOverlayCut));
        }
    }
}

// ---- calculators ----------------------------------------------------------------------------

SearchIndexEntryPtr calculatorEntry(const Calculator &calc)
{
    const QString prefix = QStringLiteral("calcs.") + calc.id + QLatin1Char('.');
    const QString titleKey = prefix + QStringLiteral("title");
    const QString shortKey = prefix + QStringLiteral("short");
    const QString descKey = prefix + QStringLiteral("desc");
    const QString extKey = prefix + QStringLiteral("ext_desc");
    const QString categoryKey = QStringLiteral("categories.") + calc.category;

    SearchIndexEntry::Fields f;
    f.id = calc.id;
    f.type = SearchResultType::calculator;
    f.route = QStringLiteral("/calc/") + calc.id;
    f.icon = calc.icon;
    f.iconColor = calc.iconColor;
    f.titles = {t(titleKey, kTr), t(titleKey, kEn), t(titleKey, kDe)};
    f.subtitles = {t(descKey, kTr), t(descKey, kEn), t(descKey, kDe)};

    SearchTextBuilder blob;
    for (const QString *lang : kLanguages) {
        blob.add(f.titles.in(*lang));
        blob.add(t(shortKey, *lang));
        blob.add(f.subtitles.in(*lang));
        blob.add(tSilent(extKey, *lang));
    }
    for (const QString &keyword : calc.keywords)
        blob.add(keyword);
    blob.add(calc.category);
    for (const QString *lang : kLanguages)
        blob.add(tSilent(categoryKey, *lang));
    f.blob = blob.build();
    return finish(std::move(f));
}

// ---- drugs ----------------------------------------------------------------------------------

struct DrugCategoryStyle
{
    const char *category;
    const char *icon;
    quint32 color;
};

constexpr const char *kDefaultDrugIcon = "medication_outlined";
constexpr quint32 kDefaultDrugColor = 0xFF37474F;

constexpr std::array<DrugCategoryStyle, 36> kDrugCategoryStyles{{
    {"antibiotic", "bug_report_outlined", 0xFF2E7D32},
    {"anticoagulant", "water_drop_outlined", 0xFFC62828},
    {"antiplatelet", "water_drop_outlined", 0xFFC62828},
    {"thrombolytic", "water_drop_outlined", 0xFFC62828},
    {"emergency_resuscitation", "emergency_outlined", 0xFFE65100},
    {"antihypertensive", "favorite_border", 0xFF1565C0},
    {"diuretic", "opacity_outlined", 0xFF00695C},
    {"antidiabetic", "monitor_heart_outlined", 0xFF6A1B9A},
    {"lipid_lowering", "show_chart", 0xFF0277BD},
    {"analgesic", "healing_outlined", 0xFF558B2F},
    {"antihistamine", kDefaultDrugIcon, 0xFF4527A0},
    {"antiemetic", kDefaultDrugIcon, 0xFF00838F},
    {"muscle_relaxant", "fitness_center_outlined", 0xFF4E342E},
    {"hemostatic", kDefaultDrugIcon, 0xFFAD1457},
    {"antiarrhythmic", "monitor_heart", 0xFF283593},
    {"antipsychotic", "psychology_outlined", 0xFF4A148C},
    {"antiepileptic", "bolt_outlined", 0xFF827717},
    {"antidepressant", "sentiment_satisfied_outlined", 0xFF00695C},
    {"corticosteroid", "local_fire_department_outlined", 0xFFBF360C},
    {"gi_drug", "set_meal_outlined", 0xFF4E342E},
    {"thyroid_drug", "thermostat_outlined", 0xFF006064},
    {"immunosuppressant", "shield_outlined", 0xFF1A237E},
    {"gout_drug", "grain_outlined", 0xFF558B2F},
    {"antimalarial", "public_outlined", 0xFF01579B},
    {"nootropic", "memory_outlined", 0xFF5C6BC0},
    {"toxicology_antidote", "science_outlined", 0xFF00695C},
    {"neuromuscular_blocker", "airline_seat_flat_outlined", 0xFF263238},
    {"iv_fluid", "water_drop_outlined", 0xFF0277BD},
    {"obstetric_emergency", "pregnant_woman_outlined", 0xFFAD1457},
    {"antiviral", "coronavirus_outlined", 0xFF4527A0},
    {"antifungal", "grass_outlined", 0xFF2E7D32},
    {"sedative_anesthetic", "bedtime_outlined", 0xFF37474F},
    {"vasopressor", "arrow_upward", 0xFFB71C1C},
    {"bronchodilator", "air_outlined", 0xFF0277BD},
    {"electrolyte", "water_outlined", 0xFF006064},
    {"antispasmodic", "waves_outlined", 0xFF4E342E},
}};

const DrugCategoryStyle *drugCategoryStyle(const QString &category)
{
    for (const DrugCategoryStyle &style : kDrugCategoryStyles) {
        if (category == QLatin1String(style.category))
            return &style;
    }
    return nullptr;
}

SearchIndexEntryPtr drugEntry(const Drug &drug)
{
    SearchIndexEntry::Fields f;
    f.id = drug.id;
    f.type = SearchResultType::drug;
    f.route = QStringLiteral("/drugs/") + drug.id;
    f.icon = searchDrugIcon(drug.category);
    f.iconColor = searchDrugColor(drug.category);
    f.brandNames = drug.brandNames;
    f.titles = plainTexts("drugs", drug.id, "genericName", drug.genericName);
    f.subtitles = plainTexts("drugs", drug.id, "subcategory", drug.subcategory);

    auto overlay = [&](const char *field, const QString &stored, const QString &lang) {
        return tFallback(itemKey("drugs", drug.id, field), stored, lang);
    };

    SearchTextBuilder blob;
    for (const QString &text : {drug.genericName, drug.subcategory, drug.category, drug.brandNames.join(u' '),
                                drug.searchAliases.join(u' '), drug.indications, drug.mechanism, drug.dosing,
                                drug.contraindications, drug.sideEffects, drug.interactions, drug.monitoring})
        blob.add(text);

    // The English interactions are not indexed.
    blob.add(overlay("genericName", drug.genericName, kEn));
    blob.add(overlay("subcategory", drug.subcategory, kEn));
    blob.add(overlay("indications", drug.indications, kEn));
    blob.add(overlay("mechanism", drug.mechanism, kEn));
    blob.add(overlay("dosing", drug.dosing, kEn));
    blob.add(overlay("sideEffects", drug.sideEffects, kEn));
    blob.add(overlay("contraindications", drug.contraindications, kEn));
    blob.add(overlay("monitoring", drug.monitoring, kEn));

    blob.add(overlay("genericName", drug.genericName, kDe));
    blob.add(overlay("subcategory", drug.subcategory, kDe));
    blob.add(overlay("indications", drug.indications, kDe));
    blob.add(overlay("mechanism", drug.mechanism, kDe));
    blob.add(overlay("contraindications", drug.contraindications, kDe));
    blob.add(overlay("sideEffects", drug.sideEffects, kDe));
    blob.add(overlay("dosing", drug.dosing, kDe));
    blob.add(overlay("monitoring", drug.monitoring, kDe));
    blob.add(overlay("interactions", drug.interactions, kDe));

    const QString categoryKey = QStringLiteral("drugCategories.") + drug.category;
    for (const QString *lang : kLanguages)
        blob.add(tSilent(categoryKey, *lang));

    // The lay words of the drug's clinical tags, so that the search finds it by them.
    blob.add(drug.clinicalTags.join(u' '));
    const QHash<QString, QStringList> &keywordsByTag = tagSearchKeywords();
    for (const QString &tag : drug.clinicalTags) {
        for (const QString &keyword : keywordsByTag.value(tag))
            blob.add(keyword);
    }
    f.blob = blob.build();
    return finish(std::move(f));
}

// ---- flowcharts -----------------------------------------------------------------------------

SearchIndexEntryPtr flowchartEntry(const ClinicalFlowchart &chart)
{
    SearchIndexEntry::Fields f;
    f.id = chart.id;
    f.type = SearchResultType::flowchart;
    f.route = QStringLiteral("/flowcharts/") + chart.id;
    f.icon = ClinicalFlowchart::icon();
    f.iconColor = chart.color;
    f.titles = plainTexts("flowcharts", chart.id, "title", chart.title);
    f.subtitles = plainTexts("flowcharts", chart.id, "subtitle", chart.subtitle);
    for (const QString &keyword : chart.keywords) {
        if (!keyword.trimmed().isEmpty())
            f.exactTerms.insert(novaSearchNormalize(keyword));
    }

    SearchTextBuilder blob;
    for (const QString &text : {chart.title, chart.subtitle, chart.keywords.join(u' '), chart.category,
                                chart.overview, chart.initialAssessment, chart.decisionPoints, chart.management,
                                chart.keyPearls, chart.disposition})
        blob.add(text);
    const std::array<std::pair<const char *, const QString *>, 8> translated = {{
        {"title", &chart.title},
        {"subtitle", &chart.subtitle},
        {"overview", &chart.overview},
        {"initialAssessment", &chart.initialAssessment},
        {"decisionPoints", &chart.decisionPoints},
        {"management", &chart.management},
        {"keyPearls", &chart.keyPearls},
        {"disposition", &chart.disposition},
    }};
    for (const QString *lang : {&kEn, &kDe}) {
        for (const auto &[field, stored] : translated)
            blob.add(tFallback(itemKey("flowcharts", chart.id, field), *stored, *lang));
    }
    f.blob = blob.build();
    return finish(std::move(f));
}

// ---- checklists and wizards -----------------------------------------------------------------

SearchIndexEntryPtr checklistEntry(const AssistantChecklist &checklist, const Json *enSection,
                                   const Json *deSection)
{
    SearchIndexEntry::Fields f;
    f.id = checklist.id;
    f.type = SearchResultType::checklist;
    f.route = QStringLiteral("/assistants/checklist/") + checklist.id;
    f.icon = AssistantChecklist::icon();
    f.iconColor = checklist.color;
    f.titles = plainTexts("assistants", checklist.id, "title", checklist.title);
    f.subtitles = plainTexts("assistants", checklist.id, "subtitle", checklist.subtitle);

    SearchTextBuilder blob;
    blob.add(checklist.title);
    blob.add(checklist.subtitle);
    blob.add(checklist.category);
    for (const ChecklistItem &item : checklist.items)
        blob.add(item.title);
    for (const ChecklistItem &item : checklist.items)
        blob.add(item.section);
    for (const ChecklistItem &item : checklist.items) {
        for (const QString &hint : item.hints.value_or(QStringList()))
            blob.add(snipCharacters(hint, kChecklistHintCut));
    }
    const QString titleKey = itemKey("assistants", checklist.id, "title");
    const QString subtitleKey = itemKey("assistants", checklist.id, "subtitle");
    addChecklistItemContent(blob, enSection, checklist.id);
    blob.add(tFallback(titleKey, checklist.title, kEn));
    blob.add(tFallback(subtitleKey, checklist.subtitle, kEn));
    addChecklistItemContent(blob, deSection, checklist.id);
    blob.add(tFallback(titleKey, checklist.title, kDe));
    blob.add(tFallback(subtitleKey, checklist.subtitle, kDe));
    f.blob = blob.build();
    return finish(std::move(f));
}

SearchIndexEntryPtr wizardEntry(const AssistantWizard &wizard, const Json *enSection, const Json *deSection)
{
    SearchIndexEntry::Fields f;
    f.id = wizard.id;
    f.type = SearchResultType::wizard;
    f.route = QStringLiteral("/assistants/wizard/") + wizard.id;
    f.icon = AssistantWizard::icon();
    f.iconColor = wizard.color;
    f.titles = plainTexts("assistants", wizard.id, "title", wizard.title);
    f.subtitles = plainTexts("assistants", wizard.id, "subtitle", wizard.subtitle);

    SearchTextBuilder blob;
    blob.add(wizard.title);
    blob.add(wizard.subtitle);
    blob.add(wizard.category);
    for (const DiagnosticNode &node : wizard.nodes)
        blob.add(node.question);
    for (const DiagnosticNode &node : wizard.nodes) {
        if (node.info)
            blob.add(snipCharacters(*node.info, kWizardInfoCut));
    }
    for (const DiagnosticNode &node : wizard.nodes) {
        for (const DiagnosticOption &option : node.options)
            blob.add(option.label);
    }
    for (const DiagnosticNode &node : wizard.nodes) {
        for (const DiagnosticOption &option : node.options) {
            if (option.conclusion)
                blob.add(snipCharacters(*option.conclusion, kWizardConclusionCut));
        }
    }
    const QString titleKey = itemKey("assistants", wizard.id, "title");
    const QString subtitleKey = itemKey("assistants", wizard.id, "subtitle");
    blob.add(tFallback(titleKey, wizard.title, kEn));
    blob.add(tFallback(subtitleKey, wizard.subtitle, kEn));
    addWizardNodeTexts(blob, enSection, wizard.id);
    blob.add(tFallback(titleKey, wizard.title, kDe));
    blob.add(tFallback(subtitleKey, wizard.subtitle, kDe));
    addWizardNodeTexts(blob, deSection, wizard.id);
    f.blob = blob.build();
    return finish(std::move(f));
}

// ---- market products ------------------------------------------------------------------------

SearchIndexEntryPtr marketProductEntry(const MarketProduct &product, MarketProductAliasIndex &aliases)
{
    SearchIndexEntry::Fields f;
    f.id = product.id;
    f.type = SearchResultType::marketProduct;
    f.route = QStringLiteral("/market-products/") + product.id;
    f.icon = QStringLiteral("local_pharmacy_outlined");
    f.iconColor = 0xFF4527A0;
    f.titles = LanguageTexts::all(product.brandName);
    f.subtitles = LanguageTexts::all(product.activeIngredient);
    // Brand, substance, ATC code and barcode in search form, without the variant rewriting.
    f.blob = MarketProduct::searchTextFor(product.brandName, product.activeIngredient, product.atcCode,
                                          product.barcode);
    f.aliasBlob = aliases.forProduct(product);
    return finish(std::move(f));
}

} // namespace

QString searchDrugIcon(const QString &category)
{
    const DrugCategoryStyle *style = drugCategoryStyle(category);
    return QLatin1String(style ? style->icon : kDefaultDrugIcon);
}

quint32 searchDrugColor(const QString &category)
{
    const DrugCategoryStyle *style = drugCategoryStyle(category);
    return style ? style->color : kDefaultDrugColor;
}

QList<SearchIndexEntryPtr> indexCalculators()
{
    QList<SearchIndexEntryPtr> entries;
    entries.reserve(qsizetype(allCalculators().size()));
    for (const Calculator &calc : allCalculators())
        entries.append(calculatorEntry(calc));
    return entries;
}

SearchIndex buildSearchIndex(const ContentCatalog &catalog)
{
    QList<SearchIndexEntryPtr> entries = indexCalculators();
    entries.reserve(entries.size() + catalog.drugs().size() + catalog.flowcharts().size()
                    + catalog.checklists().size() + catalog.wizards().size() + catalog.marketProducts().size());
    for (const DrugPtr &drug : catalog.drugs())
        entries.append(drugEntry(*drug));
    for (const ClinicalFlowchartPtr &chart : catalog.flowcharts())
        entries.append(flowchartEntry(*chart));
    const Json *enSection = assistantSection(catalog, kEn);
    const Json *deSection = assistantSection(catalog, kDe);
    for (const AssistantChecklistPtr &checklist : catalog.checklists())
        entries.append(checklistEntry(*checklist, enSection, deSection));
    for (const AssistantWizardPtr &wizard : catalog.wizards())
        entries.append(wizardEntry(*wizard, enSection, deSection));
    if (!catalog.marketProducts().isEmpty()) {
        MarketProductAliasIndex aliases(catalog.drugs());
        for (const MarketProductPtr &product : catalog.marketProducts())
            entries.append(marketProductEntry(*product, aliases));
    }
    return SearchIndex(std::move(entries));
}

} // namespace clinova
