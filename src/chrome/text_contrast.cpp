/*
 * Measures contrast and picks text colours that reach a wanted ratio on given backgrounds. The
 * shade searches blend the wanted colour towards a target in small steps and judge each step by
 * its weakest background. Accent texts feed the theme's surfaces into that search, while texts on
 * filled controls choose among three fixed inks.
 */
#include "chrome/text_contrast.h"

#include "chrome/app_theme.h"
#include "chrome/argb.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace clinova {

namespace {

constexpr quint32 kBlack = 0xFF000000u;
constexpr quint32 kWhite = 0xFFFFFFFFu;
// The strongest tint of an accent that its texts stand on (icon boxes, pills).
constexpr double kAccentTintOpacity = 0.18;

double worstContrast(quint32 color, double opacity, std::initializer_list<quint32> backgrounds)
{
    // 21 is the highest ratio there is (white on black: 1.05 / 0.05), so it is a neutral start for
    // the minimum; an empty list returns it.
    double worst = 21.0;
    for (quint32 background : backgrounds)
        worst = std::min(worst, contrastRatio(overArgb(withAlpha(color, opacity), background), background));
    return worst;
}

// The first of the shades from `from` to `to` in one per cent steps (`from` itself first) that
// reads `minRatio` on every background: the one closest to `from`.
std::optional<quint32> firstReadingShade(quint32 from, quint32 to, std::initializer_list<quint32> backgrounds,
                                         double minRatio, double textOpacity)
{
    // Counting in whole steps makes the last blend factor exactly 1.0, so `to` itself is tried
    // before giving up.
    for (int step = 0; step <= 100; ++step) {
        const quint32 shade = blendArgb(from, to, step / 100.0);
        if (worstContrast(shade, textOpacity, backgrounds) >= minRatio)
            return shade;
    }
    return std::nullopt;
}

} // namespace

double relativeLuminance(quint32 argb)
{
    const auto linear = [&](int shift) {
        const double c = double((argb >> shift) & 0xFFu) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
}

double contrastRatio(quint32 a, quint32 b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

quint32 readableTextColor(quint32 color, std::initializer_list<quint32> backgrounds, double minRatio,
                          double textOpacity)
{
    color |= 0xFF000000u;
    if (backgrounds.size() == 0)
        return color;
    // Black and white contrast equally with a luminance of about 0.179, where 1.05 / (L + 0.05)
    // equals (L + 0.05) / 0.05. Above it black has more room, below it white.
    const bool onLight = relativeLuminance(*backgrounds.begin()) > 0.18;
    const quint32 target = onLight ? kBlack : kWhite;
    return firstReadingShade(color, target, backgrounds, minRatio, textOpacity).value_or(target);
}

quint32 readableLightShade(quint32 color, std::initializer_list<quint32> backgrounds, double minRatio,
                           double textOpacity)
{
    color |= 0xFF000000u;
    const quint32 brightest = brightestShade(color);
    if (const auto brighter = firstReadingShade(color, brightest, backgrounds, minRatio, textOpacity))
        return *brighter;
    // The second search starts where the first one ended, so white is mixed in only after
    // brightening alone fell short.
    return firstReadingShade(brightest, kWhite, backgrounds, minRatio, textOpacity).value_or(kWhite);
}

quint32 accentTextColor(quint32 accent, bool dark)
{
    const ThemeColors &theme = dark ? AppTheme::dark() : AppTheme::light();
    const quint32 tint = overArgb(withAlpha(accent, kAccentTintOpacity), theme.card);
    // The card stands first because readableTextColor chooses between black and white by the first
    // background alone.
    return readableTextColor(accent, {theme.card, theme.page, tint});
}

quint32 filledTextColor(quint32 fill)
{
    fill |= 0xFF000000u;
    if (contrastRatio(kWhite, fill) >= kMinTextContrast)
        return kWhite;
    // On the few mid-tones where neither white nor the ink reads, black always does.
    return contrastRatio(kFilledDarkInk, fill) >= kMinTextContrast ? kFilledDarkInk : kBlack;
}

} // namespace clinova
