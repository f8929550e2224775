/*
 * Builds checklists in memory from a few arguments, so that a test can spell out its findings
 * without loading a catalogue.
 */
#pragma once
// Small hand-made checklists for the assistants tests.
#include "content/items/assistant_checklist.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace clinova::test {

// A finding without a section keeps std::nullopt, which is distinct from a section with an empty
// name.
inline ChecklistItem finding(const QString &id, const QString &title, const QString &normal,
                             const QString &pathological, std::optional<QString> section = std::nullopt)
{
    ChecklistItem item;
    item.id = id;
    item.title = title;
    item.defaultText = normal;
    item.pathologicalText = pathological;
    item.section = std::move(section);
    return item;
}

// The category is fixed, and the subtitle follows from the title: "Neck" gets "Neck subtitle".
inline AssistantChecklist checklist(const QString &id, const QString &title, QList<ChecklistItem> items,
                                    QList<ChecklistHeaderField> header = {},
                                    ChecklistOutputStyle style = ChecklistOutputStyle::bulleted)
{
    AssistantChecklist made;
    made.id = id;
    made.category = QStringLiteral("examination");
    made.title = title;
    made.subtitle = title + QStringLiteral(" subtitle");
    made.items = std::move(items);
    made.reportHeader = std::move(header);
    made.outputStyle = style;
    return made;
}

// Moves the checklist into a shared const object, so its holders cannot change it.
inline AssistantChecklistPtr shared(AssistantChecklist checklist)
{
    return std::make_shared<const AssistantChecklist>(std::move(checklist));
}

} // namespace clinova::test
