#pragma once
// The geometry of the home page and of the gate landing page: the width classes of the window,
// the grid cells, the headings' trailing action and the landing page's insets.

namespace clinova {

constexpr double kHomeWideWidth = 800.0;       // from here on the page is wide
constexpr double kHomeExtraWideWidth = 1100.0; // from here on the word-mark shows
constexpr double kHomeGridSpacing = 8.0;       // between grid cells, both directions
constexpr double kHomeGridPadding = 16.0;      // at both sides of every grid
constexpr double kConditionCellMaxWidth = 220.0;
constexpr double kHeadingTrailingMinWidth = 380.0; // below this the trailing action takes its own line

// What the page derives from the window width.
struct HomeMetrics
{
    bool wide = false;              // width >= 800
    bool extraWide = false;         // width >= 1100
    double calcCellMaxWidth = 180;  // 220 extra wide, 200 wide, else 180
    double calcCellHeight = 116;    // 126 extra wide, else 116
    double conditionCellHeight = 52; // 64 wide, else 52
};

HomeMetrics homeMetrics(double windowWidth);

// The columns of a grid whose cells are at most `maxCellWidth` wide across `width` (the grid's
// inner width, without its side padding), with `spacing` between cells: as many as fit, so that
// no cell is wider than the maximum; at least 1.
int gridColumnCount(double width, double maxCellWidth, double spacing = kHomeGridSpacing);

// The width of each of `columns` cells sharing `width` with `spacing` between them.
double gridCellWidth(double width, int columns, double spacing = kHomeGridSpacing);

// A heading's trailing action stands on its own line under the heading below 380 px of width.
bool headingTrailingOnOwnLine(double availableWidth);

// The gate landing page's side inset: 22 px on a body at least 430 px wide, else 14 px.
double gateLandingSideInset(double bodyWidth);

// The width of one of the landing page's two navigation cards in a card of inner width `width`:
// (width - 10) / 2.
double gateNavCardWidth(double innerWidth);

} // namespace clinova
