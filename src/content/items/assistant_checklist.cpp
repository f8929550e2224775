/*
 * Turns a checklist into ordered JSON, with the checklist collecting the objects its findings and
 * header fields build for themselves. The JSON type keeps insertion order, so the order of the
 * assignments is the order of the output. Optional values that are not set leave no key behind,
 * not even a null. The colour is not written.
 */
#include "content/items/assistant_checklist.h"

#include "content/items/content_json.h"

namespace clinova {

using namespace Qt::Literals::StringLiterals;

nlohmann::ordered_json ChecklistItem::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["title"] = text(title);
    json["defaultText"] = text(defaultText);
    json["pathologicalText"] = text(pathologicalText);
    putIfSet(json, "pathDescription", pathDescription);
    // A list that is set but empty is still written, as [], which keeps it distinct from an absent
    // one.
    if (hints)
        json["hints"] = list(*hints);
    putIfSet(json, "section", section);
    return json;
}

nlohmann::ordered_json ChecklistHeaderField::toJson() const
{
    // Each inner list is a pair that starts with a string, so the library builds an object here
    // and not an array of arrays.
    return {{"id", id.toStdString()}, {"label", label.toStdString()}};
}

QString checklistOutputStyleName(ChecklistOutputStyle style)
{
    // Any style other than prose is named "bulleted", so a new style needs its own case here.
    return style == ChecklistOutputStyle::prose ? QStringLiteral("prose") : QStringLiteral("bulleted");
}

QString toString(ChecklistOutputStyle style)
{
    return u"ChecklistOutputStyle."_s + checklistOutputStyleName(style);
}

nlohmann::ordered_json AssistantChecklist::toJson() const
{
    using namespace contentjson;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = text(id);
    json["category"] = text(category);
    json["title"] = text(title);
    json["subtitle"] = text(subtitle);
    // Unlike the report header, the findings array is written even when it is empty.
    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    for (const ChecklistItem &finding : items)
        findings.push_back(finding.toJson());
    json["items"] = std::move(findings);
    if (!reportHeader.isEmpty()) {
        nlohmann::ordered_json header = nlohmann::ordered_json::array();
        for (const ChecklistHeaderField &field : reportHeader)
            header.push_back(field.toJson());
        json["reportHeader"] = std::move(header);
    }
    if (outputStyle != ChecklistOutputStyle::bulleted)
        json["outputStyle"] = checklistOutputStyleName(outputStyle).toStdString();
    json["reference"] = text(reference);
    putIfSet(json, "referenceUrl", referenceUrl);
    putIfSet(json, "imageUrl", imageUrl);
    return json;
}

} // namespace clinova
