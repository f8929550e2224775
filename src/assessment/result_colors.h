#pragma once
// The colours a calculator result is shown in, by severity and theme, as ARGB. A severity has two
// colours in each theme (severityColors): an accent for its tints and borders, and a text colour.
// The light theme takes the severity colour as the accent and darkens it within its hue just
// enough for its texts to read 4.5:1 on its light panel and tag. The dark theme keeps every
// severity's hue and strength: the accent is the severity colour at full brightness, and the
// texts are the severity colour lightened within its hue (brighter first, towards white only past
// full brightness) just enough to read 4.5:1 on its dark panel, tag and badge. So the deep
// critical red stands out at least as much as the bright high red, never as a muted grey-pink.
#include "calculators/calculator_result.h"

namespace clinova {

// A severity's colours in one theme.
struct SeverityColors
{
    quint32 accent; // tints and borders are this colour at some opacity
    quint32 text;   // value, unit, label, tag and badge texts
};
SeverityColors severityColors(SevClass severity, bool dark);

// The result panel of the calculator page.
struct ResultPanelColors
{
    quint32 foreground;    // value, label and tag texts
    quint32 unit;          // the foreground at 85 %
    quint32 tagBackground; // the accent at 12 %
    quint32 background;    // the severity's light background; in the dark theme the accent at 15 %
    quint32 border;        // the accent at 35 %
};
ResultPanelColors resultPanelColors(SevClass severity, bool dark);

// The result badge of the combined assessment.
struct ResultBadgeColors
{
    quint32 foreground; // value, unit and label texts
    quint32 background; // the severity's light background; in the dark theme the accent at 18 %
    quint32 border;     // the accent at 30 %
};
ResultBadgeColors resultBadgeColors(SevClass severity, bool dark);

} // namespace clinova
