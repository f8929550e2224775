/*
 * Builds the reference index by walking the calculator registry and the content catalogue and
 * turning each item into one flat entry with texts in the requested language. Each kind has its
 * own step that chooses texts, decides whether the item belongs in the list and joins its
 * searchable words. The steps append to a shared list, which is sorted once at the end by kind and
 * title. Texts are resolved while building, so another language needs a new build.
 */
#include "references/reference_index.h"

#include "calculators/all_calculators.h"
#include "calculators/calculator_reference_urls.h"
#include "content/catalog/content_catalog.h"
#include "content/items/drug_category_look.h"
#include "text/i18n.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace clinova {

namespace {

// ---- lookups --------------------------------------------------------------------------------

std::optional<QString> localizedOrNull(const QString &key, const QString &lang)
{
    // A key that comes back unchanged is taken to mean that there is no translation, so callers
    // can choose a fallback instead of showing the key.
    QString text = t(key, lang);
    if (text == key)
        return std::nullopt;
    return text;
}

QString categoryLabel(const QString &key, const QString &fallback, const QString &lang)
{
    // The fallback passed by the callers is the raw category key, so an untranslated category
    // still gets a group of its own.
    return localizedOrNull(key, lang).value_or(fallback);
}

// The translated name of an assistant category, else its built-in Turkish name in every language,
// else the key itself.
QString assistantCategoryLabel(const QString &category, const QString &lang)
{
    // A translation wins over the built-in names. Without one, "labs" gives "Lab Değerleri" in any
    // language, and a category outside the table gives its own key.
    if (auto text = localizedOrNull(QStringLiteral("assistantUi.cat_") + category, lang))
        return *text;
    static const std::array<std::pair<const char16_t *, const char16_t *>, 4> builtIn{{
        {u"examination", u"Muayene"},
        {u"ekg", u"EKG"},
        {u"imaging", u"Görüntüleme"},
        {u"labs", u"Lab Değerleri"},
    }};
    for (const auto &[key, label] : builtIn) {
        if (category == QStringView(key))
            return QString::fromUtf16(label);
    }
    return category;
}

// The parts that are present and not blank, joined unchanged with one space.
QString searchText(std::initializer_list<std::optional<QString>> parts)
{
    QStringList kept;
    for (const std::optional<QString> &part : parts) {
        // Missing and blank parts are dropped so that they add no extra spaces: "bmi", no value
        // and "  " give just "bmi". Kept parts are not trimmed.
        if (part && !part->trimmed().isEmpty())
            kept << *part;
    }
    return kept.join(QLatin1Char(' '));
}

std::optional<QString> nonEmpty(const QString &text)
{
    // Only a zero-length text counts as missing; one made of spaces stays present.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// ---- entries per kind -----------------------------------------------------------------------

void addCalculatorEntries(QList<ReferenceEntry> &out, const QString &lang)
{
    const QString standardFormula = t(QStringLiteral("ui.standardFormula"), lang);
    for (const Calculator &calc : allCalculators()) {
        const QString prefix = QStringLiteral("calcs.") + calc.id;
        const QString referenceText = t(prefix + QStringLiteral(".reference"), lang);
        // Tests for the key prefix instead of the whole key, so any text that starts with "calcs."
        // counts as no reference.
        const bool hasReference = !referenceText.startsWith(QLatin1String("calcs."));
        const std::optional<QString> url = nonEmpty(calculatorReferenceUrl(calc.id));
        const bool standard = standardFormulaCalculatorIds().contains(calc.id);
        // One of the three is enough. A standard formula with neither text nor address stays in
        // the list, with an empty reference.
        if (!hasReference && !url && !standard)
            continue;

        const std::optional<QString> description = localizedOrNull(prefix + QStringLiteral(".desc"), lang);
        ReferenceEntry entry;
        entry.id = calc.id;
        entry.type = ReferenceEntryType::calculator;
        entry.title = plainText(calcTitle(calc.id, lang));
        if (description)
            entry.subtitle = plainText(*description);
        entry.categoryLabel = categoryLabel(QStringLiteral("categories.") + calc.category, calc.category, lang);
        // Without this choice the raw key would appear on screen as the reference.
        entry.reference = hasReference ? plainText(referenceText) : QString();
        entry.referenceUrl = url;
        entry.icon = calc.icon;
        entry.iconColor = calc.iconColor;
        entry.isStandardFormula = standard;
        // Holds the category both as key and as translated label, so a query can hit either. The
        // standard formula phrase is added only for those calculators, so searching for it finds
        // them. This must come after the fields above are filled, because it reads them.
        entry.searchText = searchText({calc.id, entry.title, description, calc.category, entry.categoryLabel,
                                       entry.reference, url,
                                       standard ? std::optional<QString>(standardFormula) : std::nullopt});
        out.append(std::move(entry));
    }
}

void addDrugEntries(QList<ReferenceEntry> &out, const ContentCatalog &catalog, const QString &lang)
{
    // Drugs have no citation test: one without reference or address is listed too, with those
    // fields as stored.
    for (const DrugPtr &drug : catalog.drugs()) {
        const QString prefix = QStringLiteral("drugs.") + drug->id;
        ReferenceEntry entry;
        entry.id = drug->id;
        entry.type = ReferenceEntryType::drug;
        entry.title = tFallback(prefix + QStringLiteral(".genericName"), drug->genericName, lang);
        entry.subtitle = tFallback(prefix + QStringLiteral(".subcategory"), drug->subcategory, lang);
        entry.categoryLabel =
            categoryLabel(QStringLiteral("drugCategories.") + drug->category, drug->category, lang);
        entry.reference = drug->reference;
        entry.referenceUrl = drug->referenceUrl;
        entry.icon = referenceDrugIcon(drug->category);
        entry.iconColor = referenceDrugColor(drug->category);
        // The generic name and subcategory go in twice, as shown and as stored, so a search in the
        // display language or in the stored wording finds the drug. Brand names can be searched
        // although the entry has no field for them.
        entry.searchText = searchText({drug->id, entry.title, drug->genericName, entry.subtitle, drug->subcategory,
                                       drug->brandNames.join(QLatin1Char(' ')), drug->category, entry.categoryLabel,
                                       entry.reference, entry.referenceUrl});
        out.append(std::move(entry));
    }
}

void addFlowchartEntries(QList<ReferenceEntry> &out, const ContentCatalog &catalog, const QString &lang)
{
    for (const ClinicalFlowchartPtr &chart : catalog.flowcharts()) {
        const QString prefix = QStringLiteral("flowcharts.") + chart->id;
        const QString referenceText = tFallbackQuiet(prefix + QStringLiteral(".reference"), chart->reference, lang);
        // An address counts as given even when it is empty.
        if (referenceText.trimmed().isEmpty() && !chart->referenceUrl)
            continue;
        ReferenceEntry entry;
        entry.id = chart->id;
        entry.type = ReferenceEntryType::flowchart;
        entry.title = tFallback(prefix + QStringLiteral(".title"), chart->title, lang);
        entry.subtitle = tFallback(prefix + QStringLiteral(".subtitle"), chart->subtitle, lang);
        entry.categoryLabel =
            categoryLabel(QStringLiteral("flowchartCategories.") + chart->category, chart->category, lang);
        // Markup is removed for display only; the search text below takes the reference as it
        // came.
        entry.reference = plainText(referenceText);
        entry.referenceUrl = chart->referenceUrl;
        entry.icon = ClinicalFlowchart::icon();
        entry.iconColor = chart->color;
        entry.searchText = searchText({chart->id, entry.title, chart->title, entry.subtitle, chart->subtitle,
                                       chart->category, entry.categoryLabel, chart->keywords.join(QLatin1Char(' ')),
                                       referenceText, chart->referenceUrl});
        out.append(std::move(entry));
    }
}

// Checklists and wizards share their fields and rules.
template <typename Item>
void addAssistantEntries(QList<ReferenceEntry> &out, const QList<std::shared_ptr<const Item>> &items,
                         ReferenceEntryType type, const QString &lang)
{
    // No item is skipped for lacking a source. The icon belongs to the item type, while the colour
    // is each item's own.
    for (const auto &item : items) {
        const QString prefix = QStringLiteral("assistants.") + item->id;
        ReferenceEntry entry;
        entry.id = item->id;
        entry.type = type;
        entry.title = tFallback(prefix + QStringLiteral(".title"), item->title, lang);
        entry.subtitle = tFallback(prefix + QStringLiteral(".subtitle"), item->subtitle, lang);
        entry.categoryLabel = assistantCategoryLabel(item->category, lang);
        entry.reference = item->reference;
        entry.referenceUrl = item->referenceUrl;
        entry.icon = Item::icon();
        entry.iconColor = item->color;
        entry.searchText = searchText({item->id, entry.title, item->title, entry.subtitle, item->subtitle,
                                       item->category, entry.categoryLabel, entry.reference, entry.referenceUrl});
        out.append(std::move(entry));
    }
}

} // namespace

QString referenceDrugIcon(const QString &category)
{
    // Icon and colour must be read with the same reader value, so that both come from the same
    // look.
    return drugCategoryLook(category, DrugLookReader::references).icon;
}

quint32 referenceDrugColor(const QString &category)
{
    return drugCategoryLook(category, DrugLookReader::references).color;
}

QList<ReferenceEntry> buildReferenceEntries(const ContentCatalog &catalog, const QString &lang)
{
    QList<ReferenceEntry> entries;
    addCalculatorEntries(entries, lang);
    addDrugEntries(entries, catalog, lang);
    addFlowchartEntries(entries, catalog, lang);
    addAssistantEntries(entries, catalog.checklists(), ReferenceEntryType::checklist, lang);
    addAssistantEntries(entries, catalog.wizards(), ReferenceEntryType::wizard, lang);

    // Lower-cased once per entry; compared code unit by code unit, no collation.
    QList<QPair<QString, qsizetype>> keys;
    // Sorts small pairs of lower-cased title and position instead of the entries, which stay in
    // place because the comparison reads their kind through the position.
    keys.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.append({entries[i].title.toLower(), i});
    std::stable_sort(keys.begin(), keys.end(), [&entries](const auto &a, const auto &b) {
        const int typeA = int(entries[a.second].type);
        const int typeB = int(entries[b.second].type);
        // Kind decides first, by the numeric order of the enum, so reordering the enumerators
        // reorders the index. With calculator "BMI" at 0, drug "Aspirin" at 1 and calculator
        // "Anion gap" at 2, the result is 2, 0, 1.
        if (typeA != typeB)
            return typeA < typeB;
        // For equal titles of one kind neither is less, and the stable sort keeps them in the
        // order they were added.
        return a.first < b.first;
    });
    QList<ReferenceEntry> sorted;
    sorted.reserve(entries.size());
    // Moving out is possible only now that sorting is over; each position occurs once in the keys,
    // so no entry is taken twice.
    for (const auto &key : keys)
        sorted.append(std::move(entries[key.second]));
    return sorted;
}

} // namespace clinova
