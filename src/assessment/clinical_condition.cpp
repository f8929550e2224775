#include "assessment/clinical_condition.h"

#include <algorithm>
#include <cmath>

namespace clinova {

QString ClinicalCondition::nameKey() const
{
    return QStringLiteral("conditions.") + conditionId;
}

quint32 withAlpha(quint32 argb, double opacity)
{
    const auto alpha = static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return (alpha << 24) | (argb & 0x00FFFFFFu);
}

quint32 blendArgb(quint32 from, quint32 to, double amount)
{
    quint32 out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double a = (from >> shift) & 0xFFu;
        const double b = (to >> shift) & 0xFFu;
        const auto channel = static_cast<quint32>(std::lround(a + (b - a) * amount));
        out |= (channel & 0xFFu) << shift;
    }
    return out;
}

ConditionCardColors conditionCardColors(const ClinicalCondition &condition, bool dark)
{
    const quint32 accent = condition.accentColor;
    const quint32 border = withAlpha(accent, 0.4);
    if (dark)
        return {withAlpha(accent, 0.15), blendArgb(accent, 0xFFFFFFFFu, 0.55), border};
    return {condition.backgroundColor, accent, border};
}

} // namespace clinova
