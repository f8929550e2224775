#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// The home page's layout rules for views (see home_layout.h).
class HomeLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE bool headingTrailingOnOwnLine(double availableWidth) const;
    Q_INVOKABLE double gateLandingSideInset(double bodyWidth) const;
    Q_INVOKABLE double gateNavCardWidth(double innerWidth) const;
};

} // namespace clinova
