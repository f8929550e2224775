/*
 * Writes a flowchart as one flat JSON object whose key order is the order of the assignments, so
 * moving a line changes the output.
 */
#include "content/items/clinical_flowchart.h"

#include "content/items/content_json.h"

namespace clinova {

nlohmann::ordered_json ClinicalFlowchart::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["category"] = text(category);
    // Empty keywords are written as [] and empty texts as ""; only the reference link can be left
    // out.
    json["keywords"] = list(keywords);
    json["title"] = text(title);
    json["subtitle"] = text(subtitle);
    json["overview"] = text(overview);
    json["initialAssessment"] = text(initialAssessment);
    json["decisionPoints"] = text(decisionPoints);
    json["management"] = text(management);
    json["disposition"] = text(disposition);
    json["keyPearls"] = text(keyPearls);
    json["reference"] = text(reference);
    putIfSet(json, "referenceUrl", referenceUrl);
    return json;
}

} // namespace clinova
