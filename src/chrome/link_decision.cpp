/*
 * Decides how an internal link looks and where a tap on it leads, driven by one table of link
 * kinds. linkShowsPill and linkNavigation each parse the target and read the table themselves, so
 * a tap is checked again and does not rely on the pill's earlier decision. The "calc" kind has an
 * extra condition: its calculator must be defined.
 */
#include "chrome/link_decision.h"

#include "calculators/all_calculators.h"
#include "text/markdown_syntax.h"

#include <QDebug>
#include <array>

namespace clinova {

namespace {

const std::array<LinkKindStyle, 6> &linkKindTable()
{
    static const std::array<LinkKindStyle, 6> table{{
        {QStringLiteral("drug"), QStringLiteral("medication"), 0xFFE53E3E, true, QStringLiteral("/drugs/")},
        {QStringLiteral("calc"), QStringLiteral("calculate"), 0xFF3182CE, true, QStringLiteral("/calc/")},
        {QStringLiteral("wizard"), QStringLiteral("health_and_safety"), 0xFF38A169, true,
         QStringLiteral("/assistants/wizard/")},
        {QStringLiteral("exam"), QStringLiteral("health_and_safety"), 0xFF38A169, true,
         QStringLiteral("/assistants/wizard/")},
        {QStringLiteral("checklist"), QStringLiteral("health_and_safety"), 0xFF38A169, true,
         QStringLiteral("/assistants/checklist/")},
        {QStringLiteral("flowchart"), QStringLiteral("account_tree"), 0xFF9F7AEA, false,
         QStringLiteral("/flowcharts/")},
    }};
    return table;
}

// The empty route prefix matters: linkNavigation reads it as an unknown kind.
const LinkKindStyle &otherKindStyle()
{
    static const LinkKindStyle style{QString(), QStringLiteral("link"), 0, false, QString()};
    return style;
}

const QLatin1String kCalcKind("calc");

} // namespace

const LinkKindStyle &linkKindStyle(const QString &kind)
{
    for (const LinkKindStyle &style : linkKindTable()) {
        if (style.kind == kind)
            return style;
    }
    return otherKindStyle();
}

bool isGatedLinkKind(const QString &kind)
{
    return linkKindStyle(kind).gated;
}

bool isLinkTargetAvailable(const QString &target)
{
    const LinkTarget parts = LinkTarget::parse(target);
    if (!parts.hasId)
        return false;
    // Only a well-formed id is looked up; a malformed one counts as available here and is turned
    // down by linkNavigation.
    if (parts.kind == kCalcKind && isValidLinkId(parts.id))
        return isCalculatorDefined(parts.id);
    return true;
}

bool linkShowsPill(const QString &target, bool gateOn)
{
    const LinkTarget parts = LinkTarget::parse(target);
    // Both conditions apply to gated kinds alone, so "flowchart:x" keeps its pill whatever the
    // gate.
    if (isGatedLinkKind(parts.kind) && (gateOn || !isLinkTargetAvailable(target)))
        return false;
    return true;
}

LinkNavigation linkNavigation(const QString &target, bool gateOn, bool fromFlowchart)
{
    const LinkTarget parts = LinkTarget::parse(target);
    // This comes before the table lookup, so a malformed target is dropped without a log line.
    if (!parts.hasId || !isValidLinkId(parts.id))
        return {};

    const LinkKindStyle &style = linkKindStyle(parts.kind);
    if (style.routePrefix.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Unknown link type: %1 for target: %2").arg(parts.kind, target);
        return {};
    }
    if (style.gated && gateOn)
        return {};

    // With a well-formed id, "wizard" and "exam" lead to the same location, as their rows share a
    // prefix.
    LinkNavigation navigation{true, style.routePrefix + parts.id, {}};
    if (parts.kind == kCalcKind) {
        if (!isCalculatorDefined(parts.id))
            return {};
        // Only calculator links carry the extra; for other kinds fromFlowchart has no effect.
        if (fromFlowchart) {
            navigation.extra = {{QStringLiteral("showLinkedSummary"), true},
                                {QStringLiteral("source"), QStringLiteral("flowchart")}};
        }
    }
    return navigation;
}

} // namespace clinova
