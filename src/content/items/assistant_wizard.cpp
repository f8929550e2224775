/*
 * Finds wizard questions by id and writes the question tree as ordered JSON. Answers name their
 * next node by id instead of containing it, so writing goes through the flat node list once and
 * does not follow the links. Paths that join or loop therefore neither repeat a node nor cause
 * endless recursion.
 */
#include "content/items/assistant_wizard.h"

#include "content/items/content_json.h"

namespace clinova {

nlohmann::ordered_json DiagnosticOption::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["label"] = text(label);
    putIfSet(json, "nextNodeId", nextNodeId);
    putIfSet(json, "conclusion", conclusion);
    if (isPathological)
        json["isPathological"] = true;
    return json;
}

nlohmann::ordered_json DiagnosticNode::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["question"] = text(question);
    putIfSet(json, "info", info);
    nlohmann::ordered_json answers = nlohmann::ordered_json::array();
    for (const DiagnosticOption &option : options)
        answers.push_back(option.toJson());
    json["options"] = std::move(answers);
    return json;
}

// Scans in content order and returns the first match. The pointer leads into `nodes`, so it must
// not outlive the wizard or a change to that list.
const DiagnosticNode *AssistantWizard::node(const QString &nodeId) const
{
    for (const DiagnosticNode &candidate : nodes) {
        if (candidate.id == nodeId)
            return &candidate;
    }
    return nullptr;
}

nlohmann::ordered_json AssistantWizard::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["category"] = text(category);
    json["title"] = text(title);
    json["subtitle"] = text(subtitle);
    json["startNodeId"] = text(startNodeId);
    nlohmann::ordered_json byId = nlohmann::ordered_json::object();
    // Relies on unique ids: a second node with the same id would replace the first one's object
    // under that key.
    for (const DiagnosticNode &node : nodes)
        byId[node.id.toStdString()] = node.toJson();
    json["nodes"] = std::move(byId);
    json["reference"] = text(reference);
    putIfSet(json, "referenceUrl", referenceUrl);
    return json;
}

} // namespace clinova
