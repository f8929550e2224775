/*
 * Turns a drug monograph into the bundle's JSON object, passing single texts through `text`,
 * string lists through `list` and the optional note through `putIfSet`.
 */
#include "content/items/drug.h"

#include "content/items/content_json.h"

namespace clinova {

nlohmann::ordered_json Drug::toJson() const
{
    using namespace contentjson;
    // `ordered_json` keeps members in the order they are inserted, so the order of the assignments
    // below is the order of the output.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["category"] = text(category);
    json["subcategory"] = text(subcategory);
    json["genericName"] = text(genericName);
    json["brandNames"] = list(brandNames);
    json["searchAliases"] = list(searchAliases);
    json["indications"] = text(indications);
    json["dosing"] = text(dosing);
    json["monitoring"] = text(monitoring);
    json["contraindications"] = text(contraindications);
    json["sideEffects"] = text(sideEffects);
    json["interactions"] = text(interactions);
    json["mechanism"] = text(mechanism);
    json["reference"] = text(reference);
    json["referenceUrl"] = text(referenceUrl);
    json["clinicalTags"] = list(clinicalTags);
    putIfSet(json, "spotNote", spotNote);
    return json;
}

} // namespace clinova
