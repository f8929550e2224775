#pragma once
// The colours a calculator result is shown in, by severity and theme, as ARGB. Tints (panel and
// badge backgrounds, borders, the result tag) come from the severity colour. Texts are the
// severity colour darkened within its hue just enough to read 4.5:1 on its light panel and tag in
// the light theme; in the dark theme they are that colour lightened half-way to white, as the rule
// banners' texts are, so that every severity (the deep critical red too) reads at least 4.5:1.
#include "calculators/calculator_result.h"

namespace clinova {

// The colour of a severity's texts: value, unit, label, tag and badge.
quint32 severityTextColor(SevClass severity, bool dark);

// The result panel of the calculator page.
struct ResultPanelColors
{
    quint32 foreground;    // value, label and tag texts
    quint32 unit;          // the foreground at 85 %
    quint32 tagBackground; // the severity colour at 12 %
    quint32 background;    // the severity's light background; in the dark theme its colour at 15 %
    quint32 border;        // the severity colour at 35 %
};
ResultPanelColors resultPanelColors(SevClass severity, bool dark);

// The result badge of the combined assessment.
struct ResultBadgeColors
{
    quint32 foreground; // value, unit and label texts
    quint32 background; // the severity's light background; in the dark theme its colour at 18 %
    quint32 border;     // the severity colour at 30 %
};
ResultBadgeColors resultBadgeColors(SevClass severity, bool dark);

} // namespace clinova
