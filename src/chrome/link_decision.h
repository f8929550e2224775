#pragma once
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

namespace clinova {

// What an internal link "[label](kind:id)" of a content text looks like and where it leads.
// The kind is the target's text before its first colon, the id the text after it.

// The look and destination of one link kind.
struct LinkKindStyle
{
    QString kind;         // empty for the row that serves every other kind
    QString icon;         // Material icon name of the pill
    quint32 color;        // 0xAARRGGBB; 0 means the theme's primary colour
    bool gated;           // hidden (plain label, no tap) while the platform gate is on
    QString routePrefix;  // the pushed location is this prefix and the id; empty: no navigation
};

// The row of `kind`, or the catch-all row (link icon, primary colour) for any other kind.
const LinkKindStyle &linkKindStyle(const QString &kind);

// True for the kinds the platform gate hides: "calc", "drug", "wizard", "exam", "checklist".
bool isGatedLinkKind(const QString &kind);

// A target names something that can be shown: false without a colon; for "calc" with a
// well-formed id, whether that calculator is defined; true in every other case.
bool isLinkTargetAvailable(const QString &target);

// True when the link shows as a pill; false when it shows its label alone, as plain text
// (a gated kind while the gate is on, or a target that is not available).
bool linkShowsPill(const QString &target, bool gateOn);

// Where a tap on a link pill leads.
struct LinkNavigation
{
    bool navigates = false;
    QString location;   // pushed on top of the current page
    QVariantMap extra;  // the navigation extra (calculator links on flowchart pages)
};

// The navigation of a tapped pill, given the gate value of the view that built it. A target of a
// kind outside the table with a well-formed id writes "Unknown link type: <kind> for target:
// <target>" to the debug log and navigates nowhere.
LinkNavigation linkNavigation(const QString &target, bool gateOn, bool fromFlowchart);

} // namespace clinova
