/*
 * Converts calculators and the catalogue's drugs, flowcharts, checklists, wizards and market
 * products into search entries. For one item, a function per kind fills the entry's fields: route,
 * look, titles and subtitles in three languages, and one search text that gathers the stored and
 * translated texts, so that an item can be found by words of a language other than the one shown.
 * Translations come from text keys or, for the inner parts of checklists and wizards, straight
 * from the catalogue's JSON. buildSearchIndex runs these functions in a fixed order and hands the
 * list to SearchIndex.
 */
#include "search/search_index_builder.h"

#include "calculators/all_calculators.h"
#include "content/catalog/checklist_hints.h"
#include "content/items/drug_category_look.h"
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
// Holds pointers, so looping over the languages copies no strings.
const std::array<const QString *, 3> kLanguages = {&kTr, &kEn, &kDe};

// Cut lengths of the assistant texts, in characters.
constexpr qsizetype kChecklistHintCut = 80;     // stored and translated
constexpr qsizetype kWizardInfoCut = 80;        // stored
// Translated texts may be longer than stored ones before they are cut: an info of 90 characters
// loses its end when it is the stored one and stays whole when it is a translation.
constexpr qsizetype kWizardInfoOverlayCut = 100;
constexpr qsizetype kWizardConclusionCut = 120; // stored
constexpr qsizetype kWizardConclusionOverlayCut = 150;

using Json = nlohmann::ordered_json;

// Takes over the fields, which must not be used afterwards. The entry is const from here on, so it
// can be shared.
SearchIndexEntryPtr finish(SearchIndexEntry::Fields &&fields)
{
    return std::make_shared<const SearchIndexEntry>(std::move(fields));
}

// ---- texts of the overlay -------------------------------------------------------------------

// `plainText` of a text; a text without "[" and "*" has no markup to remove.
QString plain(const QString &text)
{
    if (!text.contains(u'[') && !text.contains(u'*'))
        return text;
    return plainText(text);
}

// The titles (or subtitles) of a content item from its stored text and the translated ones,
// markup removed.
LanguageTexts plainTexts(const QString &stored, const QString &en, const QString &de)
{
    // The order is Turkish, English, German, with the stored text in the Turkish place.
    return {plain(stored), plain(en), plain(de)};
}

// The translated texts of one content item: `tFallback` of "<section>.<id>.<field>" with the
// stored text, in a language.
class ItemTexts
{
public:
    // The prefix is put together once per item: section "drugs" and id "x" give "drugs.x.", and
    // the field "dosing" then looks up "drugs.x.dosing".
    ItemTexts(const char *section, const QString &id) : m_prefix(QLatin1String(section) + u'.' + id + u'.') {}
    QString in(const char *field, const QString &stored, const QString &lang) const
    {
        // Where a translation is missing the stored text comes back, so a title is not left blank
        // for that language.
        return tFallback(m_prefix + QLatin1String(field), stored, lang);
    }

private:
    QString m_prefix;
};

// What one build looks up once for many items: the names of the drug categories.
struct BuildCache
{
    QHash<QString, std::array<std::optional<QString>, 3>> drugCategoryNames;

    // The returned reference points into the hash, and a later insertion can move its values, so
    // use it before asking for another category.
    const std::array<std::optional<QString>, 3> &drugCategory(const QString &category)
    {
        auto it = drugCategoryNames.find(category);
        if (it == drugCategoryNames.end()) {
            const QString key = QStringLiteral("drugCategories.") + category;
            // A missing name is kept as an empty optional, so it is not looked up again for the
            // next drug of the category.
            it = drugCategoryNames.insert(category, {tSilent(key, kTr), tSilent(key, kEn), tSilent(key, kDe)});
        }
        return *it;
    }
};

const Json *member(const Json &node, const char *key)
{
    // Accepts a node of any JSON kind and gives null for what is not an object. The result points
    // into the node and is valid only as long as that stays unchanged.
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
    // The kind is tested before get_ref, which throws for a value that is not a string. A text
    // made of blanks alone still counts as non-empty.
    if (!value || !value->is_string() || value->get_ref<const std::string &>().empty())
        return std::nullopt;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

// The "assistants" section of the overlay in a language, or nothing.
const Json *assistantSection(const ContentCatalog &catalog, const QString &lang)
{
    const Json *language = member(catalog.localizations(), lang);
    // Null is passed on from step to step, so a missing language or a section of the wrong kind
    // ends as "nothing" and not as an error.
    const Json *section = language ? member(*language, "assistants") : nullptr;
    return section && section->is_object() ? section : nullptr;
}

// The object `field` ("items", "nodes") of one assistant's overlay entry, or nothing.
const Json *assistantPart(const Json *section, const QString &id, const char *field)
{
    const Json *entry = section ? member(*section, id) : nullptr;
    const Json *part = entry ? member(*entry, field) : nullptr;
    // A part that is present but not an object counts as missing, so the callers can loop over its
    // values.
    return part && part->is_object() ? part : nullptr;
}

// The translated texts of one checklist's findings: title, section and hints of each finding.
void addChecklistItemContent(SearchTextBuilder &blob, const Json *section, const QString &checklistId)
{
    const Json *items = assistantPart(section, checklistId, "items");
    if (!items)
        return;
    // Looping over a JSON object visits its values; the keys of the findings are not needed here.
    for (const Json &item : *items) {
        if (!item.is_object())
            continue;
        blob.add(nonEmptyText(item, "title"));
        blob.add(nonEmptyText(item, "section"));
        if (const Json *hints = member(item, "hints")) {
            // Hints that cannot be read count as an empty list. value_or returns a list of its
            // own, which the loop keeps alive.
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
        // The loop below visits the elements of a list and the values of an object alike, so both
        // forms need no separate code. Any other kind is skipped here, because looping over a
        // single JSON value would visit that value itself.
        if (!options || !(options->is_array() || options->is_object()))
            continue;
        for (const Json &option : *options) {
            if (!option.is_object())
                continue;
            blob.add(nonEmptyText(option, "label"));
            // The translated conclusion gets the longer cut, 150 characters instead of the 120 of
            // the stored one.
            if (const auto conclusion = nonEmptyText(option, "conclusion"))
                blob.add(snipCharacters(*conclusion, kWizardConclusionOverlayCut));
        }
    }
}

// ---- calculators ----------------------------------------------------------------------------

SearchIndexEntryPtr calculatorEntry(const Calculator &calc)
{
    // For the id "x" the keys are "calcs.x.title", "calcs.x.short" and so on.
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
    // A calculator's texts come from the text tables in all three languages; there is no stored
    // text to fall back on, as there is for content items.
    f.titles = {t(titleKey, kTr), t(titleKey, kEn), t(titleKey, kDe)};
    f.subtitles = {t(descKey, kTr), t(descKey, kEn), t(descKey, kDe)};

    SearchTextBuilder blob;
    // All three languages go into the one search text, whatever language the screen uses.
    for (const QString *lang : kLanguages) {
        blob.add(f.titles.in(*lang));
        blob.add(t(shortKey, *lang));
        blob.add(f.subtitles.in(*lang));
        // The extended description is optional: tSilent can report that there is none, and the
        // builder takes that result as it is.
        blob.add(tSilent(extKey, *lang));
    }
    for (const QString &keyword : calc.keywords)
        blob.add(keyword);
    // Both the raw category and its translated names below are searchable.
    blob.add(calc.category);
    for (const QString *lang : kLanguages)
        blob.add(tSilent(categoryKey, *lang));
    f.blob = blob.build();
    return finish(std::move(f));
}

// ---- drugs ----------------------------------------------------------------------------------

SearchIndexEntryPtr drugEntry(const Drug &drug, BuildCache &cache)
{
    // The name and subcategory translations are fetched up front because they are needed twice:
    // with markup removed for the titles and subtitles, and as they are for the search text.
    const ItemTexts overlay("drugs", drug.id);
    const QString nameEn = overlay.in("genericName", drug.genericName, kEn);
    const QString nameDe = overlay.in("genericName", drug.genericName, kDe);
    const QString subcategoryEn = overlay.in("subcategory", drug.subcategory, kEn);
    const QString subcategoryDe = overlay.in("subcategory", drug.subcategory, kDe);

    SearchIndexEntry::Fields f;
    f.id = drug.id;
    f.type = SearchResultType::drug;
    f.route = QStringLiteral("/drugs/") + drug.id;
    // Icon and colour come from the look made for the search, by the drug's category.
    f.icon = searchDrugIcon(drug.category);
    f.iconColor = searchDrugColor(drug.category);
    f.brandNames = drug.brandNames;
    f.titles = plainTexts(drug.genericName, nameEn, nameDe);
    f.subtitles = plainTexts(drug.subcategory, subcategoryEn, subcategoryDe);

    SearchTextBuilder blob;
    // The stored texts come first; the lists of brand names and aliases are each joined into one
    // text.
    for (const QString &text : {drug.genericName, drug.subcategory, drug.category, drug.brandNames.join(u' '),
                                drug.searchAliases.join(u' '), drug.indications, drug.mechanism, drug.dosing,
                                drug.contraindications, drug.sideEffects, drug.interactions, drug.monitoring})
        blob.add(text);

    // The English interactions are not indexed.
    blob.add(nameEn);
    blob.add(subcategoryEn);
    blob.add(overlay.in("indications", drug.indications, kEn));
    blob.add(overlay.in("mechanism", drug.mechanism, kEn));
    blob.add(overlay.in("dosing", drug.dosing, kEn));
    blob.add(overlay.in("sideEffects", drug.sideEffects, kEn));
    blob.add(overlay.in("contraindications", drug.contraindications, kEn));
    blob.add(overlay.in("monitoring", drug.monitoring, kEn));

    blob.add(nameDe);
    blob.add(subcategoryDe);
    blob.add(overlay.in("indications", drug.indications, kDe));
    blob.add(overlay.in("mechanism", drug.mechanism, kDe));
    blob.add(overlay.in("contraindications", drug.contraindications, kDe));
    blob.add(overlay.in("sideEffects", drug.sideEffects, kDe));
    blob.add(overlay.in("dosing", drug.dosing, kDe));
    blob.add(overlay.in("monitoring", drug.monitoring, kDe));
    // Unlike the English texts, the German ones include the interactions.
    blob.add(overlay.in("interactions", drug.interactions, kDe));

    // The names of the category in all three languages, from the cache of this build, since many
    // drugs can share a category.
    for (const std::optional<QString> &name : cache.drugCategory(drug.category))
        blob.add(name);

    // The lay words of the drug's clinical tags, so that the search finds it by them.
    blob.add(drug.clinicalTags.join(u' '));
    const QHash<QString, QStringList> &keywordsByTag = tagSearchKeywords();
    for (const QString &tag : drug.clinicalTags) {
        // The tag itself was added above. A tag without keywords gives an empty list and adds
        // nothing more.
        for (const QString &keyword : keywordsByTag.value(tag))
            blob.add(keyword);
    }
    f.blob = blob.build();
    return finish(std::move(f));
}

// ---- flowcharts -----------------------------------------------------------------------------

SearchIndexEntryPtr flowchartEntry(const ClinicalFlowchart &chart)
{
    const ItemTexts overlay("flowcharts", chart.id);
    const auto &fields = kFlowchartLocalizedTexts;
    std::array<QString, fields.size()> english;
    std::array<QString, fields.size()> german;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A row of the table pairs the overlay's field name with a pointer to the chart's member,
        // so the stored text and its key cannot drift apart. A new row reaches the search text
        // through the loops below without further code.
        english[i] = overlay.in(fields[i].name, chart.*fields[i].text, kEn);
        german[i] = overlay.in(fields[i].name, chart.*fields[i].text, kDe);
    }

    SearchIndexEntry::Fields f;
    f.id = chart.id;
    f.type = SearchResultType::flowchart;
    f.route = QStringLiteral("/flowcharts/") + chart.id;
    f.icon = ClinicalFlowchart::icon();
    f.iconColor = chart.color;
    // Relies on the order of kFlowchartLocalizedTexts: row 0 must be the title and row 1 the
    // subtitle. Reordering the table would put other texts on the cards.
    f.titles = plainTexts(chart.title, english[0], german[0]);
    f.subtitles = plainTexts(chart.subtitle, english[1], german[1]);
    for (const QString &keyword : chart.keywords) {
        // Keywords made of spaces alone do not become exact terms. The others are stored in
        // normalised form, so a look-up has to use the same form to meet them.
        if (!keyword.trimmed().isEmpty())
            f.exactTerms.insert(novaSearchNormalize(keyword));
    }

    SearchTextBuilder blob;
    for (const QString &text : {chart.title, chart.subtitle, chart.keywords.join(u' '), chart.category,
                                chart.overview, chart.initialAssessment, chart.decisionPoints, chart.management,
                                chart.keyPearls, chart.disposition})
        blob.add(text);
    // Includes the translated title and subtitle, which are rows of the same table.
    for (const QString &text : english)
        blob.add(text);
    for (const QString &text : german)
        blob.add(text);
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
    // The overlay object serves the title and subtitle; the texts of the findings sit deeper in
    // the JSON and are read from the sections passed in.
    const ItemTexts overlay("assistants", checklist.id);
    const QString titleEn = overlay.in("title", checklist.title, kEn);
    const QString titleDe = overlay.in("title", checklist.title, kDe);
    const QString subtitleEn = overlay.in("subtitle", checklist.subtitle, kEn);
    const QString subtitleDe = overlay.in("subtitle", checklist.subtitle, kDe);
    f.titles = plainTexts(checklist.title, titleEn, titleDe);
    f.subtitles = plainTexts(checklist.subtitle, subtitleEn, subtitleDe);

    SearchTextBuilder blob;
    blob.add(checklist.title);
    blob.add(checklist.subtitle);
    blob.add(checklist.category);
    // Separate passes add the titles of all findings, then all sections, then all hints, so texts
    // of one kind follow each other.
    for (const ChecklistItem &item : checklist.items)
        blob.add(item.title);
    for (const ChecklistItem &item : checklist.items)
        blob.add(item.section);
    for (const ChecklistItem &item : checklist.items) {
        // A finding without hints is treated like one with an empty list.
        for (const QString &hint : item.hints.value_or(QStringList()))
            blob.add(snipCharacters(hint, kChecklistHintCut));
    }
    // With a null section this adds nothing; the title and subtitle below still go in, falling
    // back to the stored texts.
    addChecklistItemContent(blob, enSection, checklist.id);
    blob.add(titleEn);
    blob.add(subtitleEn);
    addChecklistItemContent(blob, deSection, checklist.id);
    blob.add(titleDe);
    blob.add(subtitleDe);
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
    const ItemTexts overlay("assistants", wizard.id);
    const QString titleEn = overlay.in("title", wizard.title, kEn);
    const QString titleDe = overlay.in("title", wizard.title, kDe);
    const QString subtitleEn = overlay.in("subtitle", wizard.subtitle, kEn);
    const QString subtitleDe = overlay.in("subtitle", wizard.subtitle, kDe);
    f.titles = plainTexts(wizard.title, titleEn, titleDe);
    f.subtitles = plainTexts(wizard.subtitle, subtitleEn, subtitleDe);

    SearchTextBuilder blob;
    blob.add(wizard.title);
    blob.add(wizard.subtitle);
    blob.add(wizard.category);
    // Again one pass per kind of text: questions, infos, answer labels, conclusions. Infos and
    // conclusions are optional and cut to the lengths for stored texts.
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
    blob.add(titleEn);
    blob.add(subtitleEn);
    // A missing section is allowed here too, and the wizard is then found by its stored texts.
    addWizardNodeTexts(blob, enSection, wizard.id);
    blob.add(titleDe);
    blob.add(subtitleDe);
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
    // Brand and substance are not translated, so the same text serves all three languages.
    f.titles = LanguageTexts::all(product.brandName);
    f.subtitles = LanguageTexts::all(product.activeIngredient);
    // Brand, substance, ATC code and barcode in search form, without the variant rewriting.
    f.blob = MarketProduct::searchTextFor(product.brandName, product.activeIngredient, product.atcCode,
                                          product.barcode);
    // Kept apart from the product's own search text: the index has a separate table for alias
    // texts, so a hit on the name of a linked drug can be told from a hit on the product itself.
    f.aliasBlob = aliases.forProduct(product);
    return finish(std::move(f));
}

} // namespace

QString searchDrugIcon(const QString &category) { return drugCategoryLook(category, DrugLookReader::search).icon; }

quint32 searchDrugColor(const QString &category) { return drugCategoryLook(category, DrugLookReader::search).color; }

// Needs no catalogue, so the calculators can be indexed without one; buildSearchIndex starts its
// list with the result.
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
    // Room for all kinds is made at once, so that appending does not move the list again and
    // again.
    entries.reserve(entries.size() + catalog.drugs().size() + catalog.flowcharts().size()
                    + catalog.checklists().size() + catalog.wizards().size() + catalog.marketProducts().size());
    // Lives for one build, so a later build looks the category names up afresh.
    BuildCache cache;
    for (const DrugPtr &drug : catalog.drugs())
        entries.append(drugEntry(*drug, cache));
    for (const ClinicalFlowchartPtr &chart : catalog.flowcharts())
        entries.append(flowchartEntry(*chart));
    // Looked up once for all checklists and wizards. Either may be null, which the entry functions
    // accept.
    const Json *enSection = assistantSection(catalog, kEn);
    const Json *deSection = assistantSection(catalog, kDe);
    for (const AssistantChecklistPtr &checklist : catalog.checklists())
        entries.append(checklistEntry(*checklist, enSection, deSection));
    for (const AssistantWizardPtr &wizard : catalog.wizards())
        entries.append(wizardEntry(*wizard, enSection, deSection));
    // The alias index normalises the names of every drug when it is constructed, work that is
    // spared when there are no products. One object serves all products, so its remembered
    // combinations are reused.
    if (!catalog.marketProducts().isEmpty()) {
        MarketProductAliasIndex aliases(catalog.drugs());
        for (const MarketProductPtr &product : catalog.marketProducts())
            entries.append(marketProductEntry(*product, aliases));
    }
    // The order of the list is final here, because the look-up tables refer to entries by
    // position.
    return SearchIndex(std::move(entries));
}

} // namespace clinova
