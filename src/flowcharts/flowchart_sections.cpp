/*
 * Defines the sections of a flowchart page and the rules for their texts, visibility, expanded
 * flags and scroll position. A position from 0 to 4 selects both a definition, whose field name
 * completes the translation key, and the stored text used as fallback. The source at position 5 is
 * handled by functions of its own. The flag functions take a list and return the changed one, so
 * the caller holds the state.
 */
#include "flowcharts/flowchart_sections.h"

#include "text/i18n.h"
#include "text/white_space.h"

#include <algorithm>

namespace clinova {

// Each entry's index must equal its position, since flowchartSectionText looks definitions up by
// index. The order must also match the switch in flowchartStoredSection, or a heading would stand
// above another section's fallback text.
const QList<FlowchartSectionDef> &flowchartSectionDefs()
{
    static const QList<FlowchartSectionDef> defs = {
        {0, QStringLiteral("initialAssessment"), QStringLiteral("flowchartFields.initialAssessment"),
         QStringLiteral("checklist"), 0xFF38A169},
        {1, QStringLiteral("decisionPoints"), QStringLiteral("flowchartFields.decisionPoints"),
         QStringLiteral("fork_right"), 0xFFD69E2E},
        {2, QStringLiteral("management"), QStringLiteral("flowchartFields.management"),
         QStringLiteral("medical_services"), 0xFF805AD5},
        {3, QStringLiteral("disposition"), QStringLiteral("flowchartFields.disposition"), QStringLiteral("exit_to_app"),
         0xFFE67E22},
        {4, QStringLiteral("keyPearls"), QStringLiteral("flowchartFields.keyPearls"), QStringLiteral("lightbulb"),
         0xFFE53E3E},
    };
    return defs;
}

const FlowchartSectionDef &flowchartSourceDef()
{
    static const FlowchartSectionDef def = {flowchartSourcePosition, QStringLiteral("reference"),
                                            QStringLiteral("flowchartFields.source"), QStringLiteral("verified"),
                                            0xFF3182CE};
    return def;
}

QString flowchartStoredSection(const ClinicalFlowchart &flowchart, int position)
{
    switch (position) {
    case 0:
        return flowchart.initialAssessment;
    case 1:
        return flowchart.decisionPoints;
    case 2:
        return flowchart.management;
    case 3:
        return flowchart.disposition;
    case 4:
        return flowchart.keyPearls;
    default:
        return {};
    }
}

QString flowchartSectionText(const ClinicalFlowchart &flowchart, int position, const QString &lang)
{
    // Guards the at() below, which requires a valid index. It also turns away position 5, whose
    // text comes from flowchartReferenceText.
    if (position < 0 || position >= flowchartSectionDefs().size())
        return {};
    // For position 2 the key is "flowcharts.<id>.management".
    const QString key =
        QStringLiteral("flowcharts.") + flowchart.id + QLatin1Char('.') + flowchartSectionDefs().at(position).field;
    return tFallback(key, flowchartStoredSection(flowchart, position), lang);
}

QString flowchartReferenceText(const ClinicalFlowchart &flowchart, const QString &lang)
{
    return tFallbackQuiet(QStringLiteral("flowcharts.") + flowchart.id + QStringLiteral(".reference"),
                          flowchart.reference, lang);
}

bool flowchartTextShows(const QString &text)
{
    return !isBlank(text);
}

bool flowchartSourceShows(const ClinicalFlowchart &flowchart, const QString &lang)
{
    return flowchartTextShows(flowchartReferenceText(flowchart, lang)) || flowchart.referenceUrl.has_value();
}

QList<bool> initialFlowchartFlags(bool sourceShows)
{
    // The parentheses matter: they ask for that many flags set to true, whereas braces would list
    // the elements themselves.
    return QList<bool>(sourceShows ? 6 : 5, true);
}

// With five flags, position 5 reads as false instead of reaching past the end.
bool flowchartFlag(const QList<bool> &flags, int position)
{
    return position >= 0 && position < flags.size() && flags.at(position);
}

// The list is taken by value, so the caller's own stays untouched and can be compared with the
// result to see whether anything changed.
QList<bool> toggledFlowchartFlags(QList<bool> flags, int position)
{
    if (position >= 0 && position < flags.size())
        flags[position] = !flags.at(position);
    return flags;
}

// Opening an open section returns an equal list; unlike a toggle, a repeated jump never closes it.
QList<bool> openedFlowchartFlags(QList<bool> flags, int position)
{
    if (position >= 0 && position < flags.size())
        flags[position] = true;
    return flags;
}

double flowchartJumpOffset(double sectionTop, double sectionHeight, double viewportHeight, double contentHeight)
{
    constexpr double alignment = 0.1;
    // With a top of 1000, a height of 200 and a viewport of 800, this is 1000 - 0.1 * 600 = 940,
    // leaving 60 above the section. A section taller than the viewport makes the difference
    // negative, and the offset then lies slightly past its top.
    const double wanted = sectionTop - alignment * (viewportHeight - sectionHeight);
    // Content shorter than the viewport would give a negative limit; std::clamp requires the lower
    // bound not to exceed the upper one, so the limit is held at 0.
    const double largest = std::max(0.0, contentHeight - viewportHeight);
    return std::clamp(wanted, 0.0, largest);
}

} // namespace clinova
