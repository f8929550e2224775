#pragma once
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The geometry of the shared chrome: the centred 1200 px column of wide windows, the app bar's
// slots, and the arrows of the horizontally scrolling chip rows.

constexpr double kMaxPageWidth = 1200.0;
constexpr double kAppBarHeight = 56.0;
constexpr double kToolbarLeadingWidth = 56.0; // the standard leading slot (back button)
constexpr double kToolbarTitleSpacing = 16.0; // the standard space before the title
// Below this window width the app bar's profile pill shows its icon alone and the other common
// actions fold into one menu button, so that page titles keep room to be read.
constexpr double kCollapsedActionsWidth = 600.0;

// (width − 1200) / 2 when the width is above 1200, else 0: the empty space on each side of the
// page column.
double pageSideInset(double width);

// Where the app bar puts its parts, for a bar of `width`.
struct AppBarSlots
{
    double inset = 0;         // the side inset of the page column
    bool showsBackButton = false; // no `leading` given and the stack can go back
    double leadingWidth = 0;  // the leading slot (0 when the bar has no leading view)
    double leadingOffset = 0; // how far the leading view is moved right inside its slot
    double titleStart = 0;    // x of the title row
    double trailingGap = 0;   // empty space after the last action
};

AppBarSlots appBarSlots(double width, bool hasLeading, bool canGoBack);

// 56 plus the preferred height of the bar's bottom row.
double appBarPreferredHeight(double bottomHeight);

// The arrows of a chip row at a scroll offset in [0, maxOffset].
struct ChipRowArrows
{
    bool left = false;  // offset > 1
    bool right = false; // offset < maxOffset − 1
    bool operator==(const ChipRowArrows &) const = default;
};

ChipRowArrows chipRowArrows(double offset, double maxOffset);

// The offset an arrow tap scrolls to: one step back, not below 0, or one step on, not past the end.
double chipRowScrollTarget(double offset, double step, double maxOffset, bool forward);

// For QML.
class ChromeLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double maxPageWidth READ maxPageWidth CONSTANT)
    Q_PROPERTY(double collapsedActionsWidth READ collapsedActionsWidth CONSTANT)
public:
    using QObject::QObject;

    double maxPageWidth() const { return kMaxPageWidth; }
    double collapsedActionsWidth() const { return kCollapsedActionsWidth; }
    Q_INVOKABLE double sideInset(double width) const { return pageSideInset(width); }
    // {inset, showsBackButton, leadingWidth, leadingOffset, titleStart, trailingGap}
    Q_INVOKABLE QVariantMap appBar(double width, bool hasLeading, bool canGoBack) const;
    // {left, right}
    Q_INVOKABLE QVariantMap chipArrows(double offset, double maxOffset) const;
    Q_INVOKABLE double chipScrollTarget(double offset, double step, double maxOffset, bool forward) const
    {
        return chipRowScrollTarget(offset, step, maxOffset, forward);
    }
};

} // namespace clinova
