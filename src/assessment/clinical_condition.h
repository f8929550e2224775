#pragma once
#include <QString>
#include <QStringList>

namespace clinova {

// A built-in clinical situation (sepsis, burns ...) with the calculators worth running together
// and the flowcharts worth reading. Its display name is the translation key "conditions.<id>".
struct ClinicalCondition
{
    QString conditionId{};
    quint32 accentColor = 0;     // ARGB: icon, text and border
    quint32 backgroundColor = 0; // ARGB: card background in the light theme
    QString icon{};              // Material icon name
    QStringList calculatorIds{}; // display order
    QStringList flowchartIds{};  // display order; whether one is downloaded is its reader's business

    // "conditions.<id>"
    QString nameKey() const;
};

// The card colours of a condition in one theme, as ARGB.
struct ConditionCardColors
{
    quint32 background;
    quint32 foreground; // icon and text
    quint32 border;
};

// Light theme: the condition's background and its accent, darkened where it would read less than
// 4.5:1 there. Dark theme: the accent at alpha 0.15
// behind the accent blended 55 % of the way to white. Both: a border of the accent at alpha 0.4.
ConditionCardColors conditionCardColors(const ClinicalCondition &condition, bool dark);


} // namespace clinova
