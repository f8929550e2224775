#pragma once
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace clinova {

struct ClinicalCondition;

// The clinical conditions for views. A condition travels as a map:
//   {conditionId, nameKey ("conditions.<id>"), icon, accentColor, backgroundColor ("#AARRGGBB"),
//    calculatorIds, flowchartIds}
class ClinicalConditions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Every condition, in table order.
    Q_PROPERTY(QVariantList conditions READ conditions CONSTANT)
public:
    using QObject::QObject;

    static QVariantMap toMap(const ClinicalCondition &condition);

    QVariantList conditions() const;
    // The condition with that id; an empty map when there is none.
    Q_INVOKABLE QVariantMap condition(const QString &conditionId) const;
    // {background, foreground, border} of the condition's card in the light or dark theme;
    // an empty map for an unknown id.
    Q_INVOKABLE QVariantMap cardColors(const QString &conditionId, bool dark) const;
};

} // namespace clinova
