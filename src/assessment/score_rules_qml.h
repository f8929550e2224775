#pragma once
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace clinova {

struct ScoreRule;

// The score rules for views. A rule travels as a map:
//   {index, calculatorId, severity ("info"/"warning"/"critical"), messageKey, relatedCalculatorIds}
// and its banner asks for the colours of its severity in the theme (bannerColors).
// Results are given by their value text, the only part of a result the rules read.
class ScoreRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The rule at that table position; an empty map when there is none.
    Q_INVOKABLE QVariantMap rule(int index) const;
    // The rules that fire on one calculator's result, in table order.
    Q_INVOKABLE QVariantList matchingRules(const QString &calculatorId, const QString &resultValue) const;
    // The rules that fire on several results (calculator id -> value text), in table order.
    Q_INVOKABLE QVariantList matchingRulesForResults(const QVariantMap &resultValues) const;
    // The banner colours of a rule severity ("info", "warning", "critical") in one theme, as
    // {stripe, background, chipBorder, text} in "#AARRGGBB" (ruleBannerColors); an empty map for
    // another name.
    Q_INVOKABLE QVariantMap bannerColors(const QString &severity, bool dark) const;
};

// The rules as the maps above, in the given order; for C++ models that hand rules to views.
QVariantList scoreRuleMaps(const std::vector<const ScoreRule *> &rules);

} // namespace clinova
