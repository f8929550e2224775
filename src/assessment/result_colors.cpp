#include "assessment/result_colors.h"

#include "chrome/app_theme.h"
#include "chrome/argb.h"
#include "chrome/text_contrast.h"

#include <array>

namespace clinova {

namespace {

// The opacities of the accent on the grounds a severity's texts stand on.
constexpr double kTagTintOpacity = 0.12;
constexpr double kDarkPanelOpacity = 0.15;
constexpr double kDarkBadgeOpacity = 0.18;
// The unit: the foreground at this opacity.
constexpr double kUnitOpacity = 0.85;

constexpr std::array kSevClasses = {SevClass::info, SevClass::low, SevClass::mod, SevClass::high, SevClass::critical};

SeverityColors lightColors(SevClass severity)
{
    const quint32 accent = sevClassAccent(severity);
    // The tag's tint over the light background is the darkest ground these texts stand on; the
    // unit is drawn at 85 %.
    const quint32 background = sevClassBackground(severity);
    return {.accent = accent,
            .text = readableTextColor(accent, {background, overArgb(withAlpha(accent, kTagTintOpacity), background)},
                                      kMinTextContrast, kUnitOpacity)};
}

SeverityColors darkColors(SevClass severity)
{
    const ThemeColors &theme = AppTheme::dark();
    const quint32 own = sevClassAccent(severity);
    const quint32 accent = brightestShade(own);
    const auto tinted = [accent](double opacity, quint32 ground) {
        return overArgb(withAlpha(accent, opacity), ground);
    };
    // The panel stands on the page or a card, with the unit at 85 % on it; the tag's texts stand on
    // the panel tinted once more, the badge's on a card.
    const quint32 panelOnPage = tinted(kDarkPanelOpacity, theme.page);
    const quint32 panelOnCard = tinted(kDarkPanelOpacity, theme.card);
    const quint32 forUnit = readableLightShade(own, {panelOnPage, panelOnCard}, kMinTextContrast, kUnitOpacity);
    const quint32 forTagAndBadge =
        readableLightShade(own,
                           {tinted(kTagTintOpacity, panelOnPage), tinted(kTagTintOpacity, panelOnCard),
                            tinted(kDarkBadgeOpacity, theme.card)});
    // Both lie on one way from the colour towards white: the lighter one reads on every ground.
    return {.accent = accent,
            .text = relativeLuminance(forUnit) >= relativeLuminance(forTagAndBadge) ? forUnit : forTagAndBadge};
}

} // namespace

SeverityColors severityColors(SevClass severity, bool dark)
{
    // Worked out once per severity and theme.
    static const auto table = [] {
        std::array<std::array<SeverityColors, kSevClasses.size()>, 2> colors{};
        for (SevClass each : kSevClasses) {
            colors[0][std::size_t(each)] = lightColors(each);
            colors[1][std::size_t(each)] = darkColors(each);
        }
        return colors;
    }();
    return table[dark ? 1 : 0][std::size_t(severity)];
}

ResultPanelColors resultPanelColors(SevClass severity, bool dark)
{
    const SeverityColors colors = severityColors(severity, dark);
    return {.foreground = colors.text,
            .unit = withAlpha(colors.text, kUnitOpacity),
            .tagBackground = withAlpha(colors.accent, kTagTintOpacity),
            .background = dark ? withAlpha(colors.accent, kDarkPanelOpacity) : sevClassBackground(severity),
            .border = withAlpha(colors.accent, 0.35)};
}

ResultBadgeColors resultBadgeColors(SevClass severity, bool dark)
{
    const SeverityColors colors = severityColors(severity, dark);
    return {.foreground = colors.text,
            .background = dark ? withAlpha(colors.accent, kDarkBadgeOpacity) : sevClassBackground(severity),
            .border = withAlpha(colors.accent, 0.3)};
}

RuleBannerColors ruleBannerColors(RuleSeverity severity, bool dark)
{
    const SeverityColors colors = severityColors(ruleSevClass(severity), dark);
    return {.stripe = colors.accent,
            .background = withAlpha(colors.accent, 0.08),
            .chipBorder = withAlpha(colors.accent, 0.3),
            .text = dark ? colors.text : accentTextColor(colors.accent, false)};
}

} // namespace clinova
