#include "assessment/result_colors.h"

#include "assessment/clinical_condition.h"

namespace clinova {

namespace {
constexpr quint32 kWhite = 0xFFFFFFFFu;
// How far the dark theme moves a severity's texts towards white.
constexpr double kDarkTextLightening = 0.5;
} // namespace

quint32 severityTextColor(SevClass severity, bool dark)
{
    const quint32 accent = sevClassAccent(severity);
    return dark ? blendArgb(accent, kWhite, kDarkTextLightening) : accent;
}

ResultPanelColors resultPanelColors(SevClass severity, bool dark)
{
    const quint32 accent = sevClassAccent(severity);
    const quint32 text = severityTextColor(severity, dark);
    return {.foreground = text,
            .unit = withAlpha(text, 0.85),
            .tagBackground = withAlpha(accent, 0.12),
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
