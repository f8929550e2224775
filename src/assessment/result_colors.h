#pragma once
// The colours a calculator result and its rule banners are shown in, by severity and theme, as
// ARGB. A severity has two colours in each theme (severityColors): an accent for its tints,
// borders and stripes, and a text colour. The light theme takes the severity colour as the accent
// and darkens it within its hue just enough for its texts to read 4.5:1 on its light panel and
// tag. The dark theme keeps every severity's hue and strength: the accent is the severity colour
// at full brightness, and the texts are the severity colour lightened within its hue (brighter
// first, towards white only past full brightness) just enough to read 4.5:1 on its dark panel,
// tag and badge. So the deep critical red stands out at least as much as the bright high red,
// never as a muted grey-pink.
#include "assessment/score_rule.h"
#include "calculators/calculator_result.h"

namespace clinova {

// A severity's colours in one theme.
struct SeverityColors
{
    quint32 accent; // tints, borders and stripes are this colour at some opacity
    quint32 text;   // value, unit, label, tag, badge and banner texts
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

// The banner of a score rule, in the colours of its severity's SevClass (ruleSevClass).
struct RuleBannerColors
{
    quint32 stripe;     // the left edge: the accent
    quint32 background; // the accent at 8 %
    quint32 chipBorder; // the related calculators' chips: the accent at 30 %
    quint32 text;       // message and chip labels: the severity's text colour in the dark theme;
                        // in the light theme the rule's colour made to read on the page, a card
                        // and its tint (accentTextColor), as every accent's texts
};
RuleBannerColors ruleBannerColors(RuleSeverity severity, bool dark);

} // namespace clinova
