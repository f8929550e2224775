#pragma once
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace clinova {

// One marketed product of the optional market catalogue. Market products have no translations;
// their names are stored with link markup removed. Built by the bundle parser only, then shared
// read-only (`MarketProductPtr`).
struct MarketProduct
{
    QString id{};                              // a content id starting with "mp_"
    QString brandName{};                       // trade name
    QString activeIngredient{};                // active ingredient(s) as one text; may be empty
    QString atcCode{};                         // trimmed; empty when absent
    std::optional<QString> barcode{};          // 8 to 14 digits
    std::optional<QString> linkedDrugId{};     // the `Drug` that is this product's monograph
    std::optional<QString> storedSourceSlug{}; // the slug on the drug-guide site, when the content gives one
    std::optional<QString> equivalenceKey{};   // shared by equivalent products; a blank value stays ""
    QString sortKey{};                         // `sortKeyFor(brandName)`
    QString searchText{};                      // `searchTextFor(...)` of the product's own fields
    QStringList componentDrugIds{};            // the component monographs of a combination, duplicates kept

    // The stored slug when set; otherwise the id without its "mp_" prefix.
    QString sourceSlug() const;
    // `drugGuidePageUrl` of the build's drug-guide origin and `sourceSlug`.
    QString sourceUrl() const;
    // The anatomical main group: the first character of the ATC code, or "" without one.
    QString atcGroup() const;

    // The bundle form: "id", "brandName", "activeIngredient", "atcCode", then "barcode",
    // "linkedDrugId" and "sourceSlug" (the stored slug) each only when set.
    nlohmann::ordered_json toJson() const;

    // The sort and initial-letter key of product lists: the search form of the brand name.
    static QString sortKeyFor(const QString &brandName);
    // The search form of brand name, active ingredient, ATC code and barcode ("" when none),
    // joined by blanks.
    static QString searchTextFor(const QString &brandName, const QString &activeIngredient, const QString &atcCode,
                                 const std::optional<QString> &barcode);
};

using MarketProductPtr = std::shared_ptr<const MarketProduct>;

// The origin of the outside drug-guide site (the build setting CLINOVA_DRUG_GUIDE_ORIGIN, an
// https origin; empty when the build names none).
QString drugGuideOrigin();

// The page of a product slug on the drug-guide site at `origin`: the origin, "/v/", the slug and
// "/"; empty when the origin is empty.
QString drugGuidePageUrl(const QString &origin, const QString &slug);

} // namespace clinova
