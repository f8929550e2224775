#pragma once
// Arithmetic on 32-bit ARGB colours, the form every colour of the core takes.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace clinova {

// `argb` with its alpha replaced by `opacity` (0-1) of full.
quint32 withAlpha(quint32 argb, double opacity);
// Each colour channel moved `amount` (0-1) of the way from `from` to `to`, alpha included.
quint32 blendArgb(quint32 from, quint32 to, double amount);
// `argb` with every colour channel scaled by one factor so that the brightest is full: the same
// hue and saturation (as the HSV model counts them) at full brightness, alpha kept; black stays
// black. Blending a colour towards this shade brightens it within its hue.
quint32 brightestShade(quint32 argb);
// `top`, with its alpha, painted over the opaque `below`: the opaque colour that shows.
quint32 overArgb(quint32 top, quint32 below);
// "#RRGGBB" or "#AARRGGBB" (as QML writes a colour as text); nothing for any other text.
std::optional<quint32> parseArgb(const QString &text);

} // namespace clinova
