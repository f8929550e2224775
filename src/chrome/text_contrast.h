#pragma once
// Text that reads: every text drawn in a severity or category colour reaches the WCAG 2 contrast
// ratio of 4.5:1 against what it stands on, in both themes. A colour that falls short is moved
// towards black (on light backgrounds) or white (on dark ones) just far enough, so it keeps its
// hue; backgrounds keep their tints.
#include <QtGlobal>

#include <initializer_list>

namespace clinova {

constexpr double kMinTextContrast = 4.5;

// The WCAG 2 relative luminance of the colour part of `argb` (its alpha is not looked at).
double relativeLuminance(quint32 argb);
// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(quint32 a, quint32 b);

// `color` (opaque) when it reads `minRatio` against every one of `backgrounds` (opaque), else the
// least shade of it towards black or white, whichever the first background calls for, that does.
// Text drawn at `textOpacity` (a unit at 85 %) is measured as it shows over each background.
quint32 readableTextColor(quint32 color, std::initializer_list<quint32> backgrounds,
                          double minRatio = kMinTextContrast, double textOpacity = 1.0);

// The least lightening of `color` (opaque) within its hue that reads `minRatio` against every one
// of the dark `backgrounds` (opaque), measured as readableTextColor does: first brighter, every
// channel scaled up by one factor (hue and saturation kept) until the brightest is full, and only
// then towards white; white when nothing short of it reads. Where readableTextColor mixes a colour
// with white from the start and washes a deep one out, this keeps it as saturated as it can be.
quint32 readableLightShade(quint32 color, std::initializer_list<quint32> backgrounds,
                           double minRatio = kMinTextContrast, double textOpacity = 1.0);

// The text colour of an accent colour (a category, a link kind, a section) in one theme: readable
// on the page, on a card and on the accent's own tint over the card (up to 18 %), where labels
// and pills in that colour stand.
quint32 accentTextColor(quint32 accent, bool dark);

// The dark ink of filled controls whose fill is too light for white text.
constexpr quint32 kFilledDarkInk = 0xFF0F1117;

// The text colour on a control filled with `fill` (opaque): white where white reads
// `kMinTextContrast` on it, else the dark ink, else (a few mid-tones) black.
quint32 filledTextColor(quint32 fill);

} // namespace clinova
