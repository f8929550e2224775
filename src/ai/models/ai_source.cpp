/*
 * Maps each source type to its wire name and its route through one table, and writes sources with
 * their sections as JSON. Going from a type to its row is an index, going from a wire name to a
 * type is a search.
 */
#include "ai/models/ai_source.h"

#include "ai/models/ai_json.h"

#include <array>

namespace clinova {

namespace {
struct TypeRow
{
    AiSourceType type;
    const char *wire;
    const char *routePrefix;
};

// The rows must stand in the order of the enum's values, one for each, because row() indexes by
// value without a check. The wire names are also stored in citations as "ty": after a change here,
// citations saved under the old name would no longer read.
constexpr std::array<TypeRow, 6> kTypes = {{
    {AiSourceType::flowchart, "flowchart", "/flowcharts/"},
    {AiSourceType::wizard, "wizard", "/assistants/wizard/"},
    {AiSourceType::checklist, "checklist", "/assistants/checklist/"},
    {AiSourceType::drug, "drug", "/drugs/"},
    {AiSourceType::calculator, "calculator", "/calc/"},
    {AiSourceType::marketProduct, "market_product", "/market-products/"},
}};

const TypeRow &row(AiSourceType type)
{
    return kTypes[std::size_t(type)];
}
} // namespace

QString aiSourceTypeWire(AiSourceType type)
{
    return QString::fromLatin1(row(type).wire);
}

std::optional<AiSourceType> aiSourceTypeFromWire(QStringView wire)
{
    for (const TypeRow &type : kTypes) {
        // The match is exact: "market_product" is found, "Market_Product" is not.
        if (wire == QLatin1String(type.wire))
            return type.type;
    }
    return std::nullopt;
}

QString aiSourceRouteFor(AiSourceType type, const QString &id)
{
    return QString::fromLatin1(row(type).routePrefix) + id;
}

nlohmann::ordered_json AiSourceSection::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["field"] = aijson::text(field);
    json["text"] = aijson::text(text);
    return json;
}

nlohmann::ordered_json AiSource::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = aijson::text(id);
    json["type"] = aijson::text(aiSourceTypeWire(type));
    json["title"] = aijson::text(title);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AiSourceSection &section : sections)
        list.push_back(section.toJson());
    json["sections"] = std::move(list);
    return json;
}

} // namespace clinova
