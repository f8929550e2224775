#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace clinova {

// One finding of an examination checklist.
struct ChecklistItem
{
    QString id{};               // a content id, unique within its checklist
    QString title{};            // name of the finding
    QString defaultText{};      // report sentence of a normal finding
    QString pathologicalText{}; // report sentence of an abnormal finding
    std::optional<QString> pathDescription{}; // description of the abnormal finding
    std::optional<QStringList> hints{};       // absent when the content has no "hints" key
    std::optional<QString> section{};         // heading that groups findings

    // "id", "title", "defaultText", "pathologicalText", then "pathDescription", "hints" and
    // "section" each only when set.
    nlohmann::ordered_json toJson() const;
};

// One free-text field of the report header.
struct ChecklistHeaderField
{
    QString id{}; // a content id
    QString label{};

    nlohmann::ordered_json toJson() const;
};

// How the report text is laid out.
enum class ChecklistOutputStyle {
    bulleted, // one line per finding
    prose,    // the sentences of a section joined into running text
};

// "bulleted" or "prose": the JSON value and the name.
QString checklistOutputStyleName(ChecklistOutputStyle style);
// "ChecklistOutputStyle." followed by the name.
QString toString(ChecklistOutputStyle style);

// An examination checklist that produces a report text. Texts are stored in Turkish;
// translations are in the overlay under "assistants.<id>...". Built by the bundle parser only,
// then shared read-only (`AssistantChecklistPtr`).
struct AssistantChecklist
{
    QString id{};        // unique among checklists; a content id
    QString category{};  // e.g. "ekg", "imaging", "labs"
    quint32 color = 0; // ARGB, `assistantCategoryColor` of the first category this id had
    QString title{};     // link markup removed
    QString subtitle{};  // link markup removed
    QList<ChecklistItem> items{};               // content order
    QList<ChecklistHeaderField> reportHeader{}; // content order
    ChecklistOutputStyle outputStyle = ChecklistOutputStyle::bulleted;
    QString reference{};
    std::optional<QString> referenceUrl{}; // https only
    std::optional<QString> imageUrl{};     // https only

    // Every checklist shows the fact-check icon (Material name).
    static QString icon() { return QStringLiteral("fact_check_outlined"); }

    // "id", "category", "title", "subtitle", "items", "reportHeader" only when not empty,
    // "outputStyle" only when not bulleted, "reference", then "referenceUrl" and "imageUrl" each
    // only when set.
    nlohmann::ordered_json toJson() const;
};

using AssistantChecklistPtr = std::shared_ptr<const AssistantChecklist>;

} // namespace clinova
