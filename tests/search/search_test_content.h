/*
 * Builds drugs, market products and whole catalogues in memory, so that a search test can state
 * just the fields it is about. An item starts with an id and a name, passes through the caller's
 * edit function and joins others in a bundle, which is then merged over the built-in catalogue.
 * Installing a translation overlay changes state that outlives the returned catalogue, so a test
 * that does so puts an empty object back in its cleanup.
 */
#pragma once
// Small hand-made content items and catalogues for the search tests.
#include "content/catalog/content_bundle.h"
#include "content/catalog/content_catalog.h"
#include "text/i18n.h"

#include <functional>
#include <memory>

namespace clinova::test {

inline DrugPtr makeDrug(const QString &id, const QString &genericName, const std::function<void(Drug &)> &edit = {})
{
    auto drug = std::make_shared<Drug>();
    drug->id = id;
    drug->genericName = genericName;
    drug->category = QStringLiteral("analgesic");
    // Calling an empty std::function throws, so the default argument is skipped. The edit runs
    // last and may replace the category.
    if (edit)
        edit(*drug);
    return drug;
}

inline MarketProductPtr makeProduct(const QString &id, const QString &brand,
                                    const std::function<void(MarketProduct &)> &edit = {})
{
    auto product = std::make_shared<MarketProduct>();
    product->id = id;
    product->brandName = brand;
    if (edit)
        edit(*product);
    // Both texts are derived after the edit, so they follow a brand or barcode changed there;
    // values the edit gives them are overwritten.
    product->sortKey = MarketProduct::sortKeyFor(product->brandName);
    product->searchText = MarketProduct::searchTextFor(product->brandName, product->activeIngredient,
                                                       product->atcCode, product->barcode);
    return product;
}

inline ContentBundleItems itemsWith(QList<DrugPtr> drugs, QList<ClinicalFlowchartPtr> flowcharts = {},
                                     QList<AssistantChecklistPtr> checklists = {}, QList<AssistantWizardPtr> wizards = {},
                                     QList<MarketProductPtr> marketProducts = {})
{
    ContentBundleItems items;
    items.drugs = std::move(drugs);
    items.flowcharts = std::move(flowcharts);
    items.checklists = std::move(checklists);
    items.wizards = std::move(wizards);
    items.marketProducts = std::move(marketProducts);
    return items;
}

// The built-in catalogue with these items and this translation overlay merged in.
inline ContentCatalog mergedCatalog(ContentBundleItems items, nlohmann::ordered_json overlay = nlohmann::ordered_json::object())
{
    ContentBundle::Fields fields;
    fields.contentVersion = QStringLiteral("test-1");
    fields.items = std::move(items);
    fields.localizations = std::make_shared<ContentLocalizations>(std::move(overlay));
    return ContentCatalog::bundled().mergeBundle(ContentBundle(std::move(fields)));
}

// `mergedCatalog`, with the overlay also installed for the translation lookups, as publishing a
// catalogue does.
inline ContentCatalog catalogWith(ContentBundleItems items, nlohmann::ordered_json overlay = nlohmann::ordered_json::object())
{
    // Copied here and moved in the next statement; the other way round, a moved-from overlay would
    // be installed.
    setRemoteLocalizationOverlay(overlay);
    return mergedCatalog(std::move(items), std::move(overlay));
}

} // namespace clinova::test
