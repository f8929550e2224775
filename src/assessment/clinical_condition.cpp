/*
 * Derives a condition's translation key and its card colours for either theme from the stored id
 * and ARGB values.
 */
#include "assessment/clinical_condition.h"

#include "chrome/argb.h"
#include "chrome/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace clinova {

QString ClinicalCondition::nameKey() const
{
    return QStringLiteral("conditions.") + conditionId;
}

ConditionCardColors conditionCardColors(const ClinicalCondition &condition, bool dark)
{
    const quint32 accent = condition.accentColor;
    const quint32 border = withAlpha(accent, 0.4);
    // backgroundColor plays no part here. In the foreground an accent channel of 100 becomes 100 +
    // 0.55 * 155, about 185.
    if (dark)
        return {withAlpha(accent, 0.15), blendArgb(accent, 0xFFFFFFFFu, 0.55), border};
    return {condition.backgroundColor, readableTextColor(accent, {condition.backgroundColor}), border};
}

} // namespace clinova
