/*
 * Builds checklists, wizards and flowcharts in memory for tests, with preset texts and a fixed
 * colour. The optional callback runs last, so it can override a preset as well as fill further
 * fields, and the result goes back as a shared pointer for a catalogue.
 */
#pragma once
// Small hand-made catalogues for the reference index and the references screen.
#include "search/search_test_content.h"

namespace clinova::test {

inline AssistantChecklistPtr makeChecklist(const QString &id, const QString &title, const QString &category,
                                           const std::function<void(AssistantChecklist &)> &edit = {})
{
    auto checklist = std::make_shared<AssistantChecklist>();
    checklist->id = id;
    checklist->title = title;
    checklist->category = category;
    checklist->color = 0xFF38A169;
    // Calling an empty std::function throws, hence the check.
    if (edit)
        edit(*checklist);
    return checklist;
}

inline AssistantWizardPtr makeWizard(const QString &id, const QString &title, const QString &category,
                                     const std::function<void(AssistantWizard &)> &edit = {})
{
    auto wizard = std::make_shared<AssistantWizard>();
    wizard->id = id;
    wizard->title = title;
    wizard->category = category;
    wizard->color = 0xFFE53E3E;
    if (edit)
        edit(*wizard);
    return wizard;
}

inline ClinicalFlowchartPtr makeFlowchart(const QString &id, const QString &title,
                                          const std::function<void(ClinicalFlowchart &)> &edit = {})
{
    auto chart = std::make_shared<ClinicalFlowchart>();
    chart->id = id;
    chart->title = title;
    // There is no category parameter here, so a chart of another category has to set it in edit.
    chart->category = QStringLiteral("respiratory");
    chart->color = 0xFF3182CE;
    if (edit)
        edit(*chart);
    return chart;
}

} // namespace clinova::test
