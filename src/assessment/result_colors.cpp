#include "assessment/result_colors.h"

#include "chrome/argb.h"
#include "chrome/text_contrast.h"

namespace clinova {

namespace {
constexpr quint32 kWhite = 0xFFFFFFFFu;
// How far the dark theme moves a severity's texts towards white.
constexpr double kDarkTextLightening = 0.5;
// The result tag's background: the severity colour at this opacity.
constexpr double kTagTintOpacity = 0.12;
// The unit: the foreground at this opacity.
constexpr double kUnitOpacity = 0.85;
} // namespace

quint32 severityTextColor(SevClass severity, bool dark)
{
    const quint32 accent = sevClassAccent(severity);
    if (dark)
        return blendArgb(accent, kWhite, kDarkTextLightening);
    // The tag's tint over the light background is the darkest ground these texts stand on; the
    // unit is drawn at 85 %.
    const quint32 background = sevClassBackground(severity);
    return readableTextColor(accent, {background, overArgb(withAlpha(accent, kTagTintOpacity), background)},
                             kMinTextContrast, kUnitOpacity);
}

ResultPanelColors resultPanelColors(SevClass severity, bool dark)
{
    const quint32 accent = sevClassAccent(severity);
    const quint32 text = severityTextColor(severity, dark);
    return {.foreground = text,
            .unit = withAlpha(text, kUnitOpacity),
            .tagBackground = withAlpha(accent, kTagTintOpacity),
            .background = dark ? withAlpha(accent, 0.15) : sevClassBackground(severity),
            .border = withAlpha(accent, 0.35)};
}

ResultBadgeColors resultBadgeColors(SevClass severity, bool dark)
{
    const quint32 accent = sevClassAccent(severity);
    return {.foreground = severityTextColor(severity, dark),
            .background = dark ? withAlpha(accent, 0.18) : sevClassBackground(severity),
            .border = withAlpha(accent, 0.3)};
}

} // namespace clinova
