/*
 * Derives what follows from a market product's stored fields: its slug and page address on the
 * drug-guide site, its ATC group, its sort and search keys, and its bundle JSON. The address is
 * built from `drugGuideOrigin` and `sourceSlug` by `drugGuidePageUrl`. Both keys go through
 * `normalizeSearchText`, so they are in the same form.
 */
#include "content/items/market_product.h"

#include "content/items/content_json.h"
#include "text/search_normalize.h"

#include "clinova_config.h"

namespace clinova {

using namespace Qt::Literals::StringLiterals;

QString MarketProduct::sourceSlug() const
{
    // Only presence is tested, so a stored slug that is empty still wins over the id.
    if (storedSourceSlug)
        return *storedSourceSlug;
    if (id.startsWith(u"mp_"))
        return id.mid(3);
    return id;
}

QString MarketProduct::sourceUrl() const
{
    return drugGuidePageUrl(drugGuideOrigin(), sourceSlug());
}

QString MarketProduct::atcGroup() const
{
    return atcCode.left(1);
}

nlohmann::ordered_json MarketProduct::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["brandName"] = text(brandName);
    json["activeIngredient"] = text(activeIngredient);
    json["atcCode"] = text(atcCode);
    putIfSet(json, "barcode", barcode);
    putIfSet(json, "linkedDrugId", linkedDrugId);
    // Writes the stored optional, not `sourceSlug()`, so a slug derived from the id is not written
    // out as a stored one.
    putIfSet(json, "sourceSlug", storedSourceSlug);
    return json;
}

QString MarketProduct::sortKeyFor(const QString &brandName)
{
    return normalizeSearchText(brandName);
}

QString MarketProduct::searchTextFor(const QString &brandName, const QString &activeIngredient, const QString &atcCode,
                                     const std::optional<QString> &barcode)
{
    return normalizeSearchText(brandName + u' ' + activeIngredient + u' ' + atcCode + u' ' + barcode.value_or(QString()));
}

QString drugGuideOrigin()
{
    return QStringLiteral(CLINOVA_DRUG_GUIDE_ORIGIN);
}

QString drugGuidePageUrl(const QString &origin, const QString &slug)
{
    if (origin.isEmpty())
        return {};
    return origin + u"/v/"_s + slug + u'/';
}

} // namespace clinova
