#pragma once
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace clinova {

// One answer of a wizard question. Screens tell answers apart by identity (their address).
struct DiagnosticOption
{
    QString label{};
    std::optional<QString> nextNodeId{}; // a node of the same wizard; absent ends the walk
    std::optional<QString> conclusion{}; // shown when the walk ends with this answer
    bool isPathological = false;       // marks an abnormal answer

    // "label", then "nextNodeId" and "conclusion" each only when set, "isPathological" only when true.
    nlohmann::ordered_json toJson() const;
};

// One question of a wizard.
struct DiagnosticNode
{
    QString id{}; // a content id, unique within its wizard
    QString question{};
    std::optional<QString> info{};     // explanatory text shown with the question
    QList<DiagnosticOption> options{}; // content order

    // "id", "question", "info" only when set, "options".
    nlohmann::ordered_json toJson() const;
};

// A diagnostic question tree. Texts are stored in Turkish; translations are in the overlay
// under "assistants.<id>...". Built by the bundle parser only, then shared read-only
// (`AssistantWizardPtr`). The parser guarantees that `startNodeId` and every answer's
// `nextNodeId` name a node of `nodes`.
struct AssistantWizard
{
    QString id{};        // unique among wizards; a content id
    QString category{};
    quint32 color = 0; // ARGB, `assistantCategoryColor` of the first category this id had
    QString title{};     // link markup removed
    QString subtitle{};  // link markup removed
    QString startNodeId{};
    QList<DiagnosticNode> nodes{}; // content order, ids unique
    QString reference{};
    std::optional<QString> referenceUrl{}; // https only

    // Every wizard shows the route icon (Material name).
    static QString icon() { return QStringLiteral("route_outlined"); }

    // The node with that id, or nullptr.
    const DiagnosticNode *node(const QString &nodeId) const;

    // "id", "category", "title", "subtitle", "startNodeId", "nodes" (an object keyed by node id,
    // in node order), "reference", then "referenceUrl" only when set.
    nlohmann::ordered_json toJson() const;
};

using AssistantWizardPtr = std::shared_ptr<const AssistantWizard>;

} // namespace clinova
