#pragma once
// Small catalogues for the chat's retrieval tests: items made in code, merged over the built-in
// calculators; and the index of a catalogue as the application builds it.
#include "ai/retrieval/ai_source_index.h"
#include "content/catalog/content_catalog.h"
#include "text/i18n.h"

#include <QString>
#include <QStringList>

namespace clinova::test {

inline ClinicalFlowchartPtr aiFlowchart(const QString &id, const QString &title, const QString &overview,
                                        const QStringList &keywords = {}, const QString &management = {})
{
    auto f = std::make_shared<ClinicalFlowchart>();
    f->id = id;
    f->category = QStringLiteral("cardiovascular");
    f->title = title;
    f->overview = overview;
    f->management = management;
    f->keywords = keywords;
    return f;
}

inline DrugPtr aiDrug(const QString &id, const QString &name, const QString &subcategory = {},
                      const QString &indications = {}, const QString &dosing = {})
{
    auto d = std::make_shared<Drug>();
    d->id = id;
    d->category = QStringLiteral("analgesic");
    d->genericName = name;
    d->subcategory = subcategory;
    d->indications = indications;
    d->dosing = dosing;
    return d;
}

inline MarketProductPtr aiProduct(const QString &id, const QString &brand, const QString &ingredient)
{
    auto p = std::make_shared<MarketProduct>();
    p->id = id;
    p->brandName = brand;
    p->activeIngredient = ingredient;
    p->sortKey = MarketProduct::sortKeyFor(brand);
    p->searchText = MarketProduct::searchTextFor(brand, ingredient, {}, std::nullopt);
    return p;
}

inline ContentCatalog aiCatalog(ContentBundleItems items)
{
    ContentBundle::Fields fields;
    fields.contentVersion = QStringLiteral("test-1");
    fields.items = std::move(items);
    return ContentCatalog::bundled().mergeBundle(ContentBundle(std::move(fields)));
}

// The index of a catalogue in one language, its texts from the catalogue's translation overlay as
// in the application.
inline std::shared_ptr<const AiSourceIndex> aiIndexIn(const ContentCatalog &catalog, const QString &lang)
{
    setRemoteLocalizationOverlay(catalog.sharedLocalizations());
    std::shared_ptr<const AiSourceIndex> index = AiSourceIndex::build(catalog, lang);
    setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
    return index;
}

} // namespace clinova::test
