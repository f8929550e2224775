#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// Material icon names as the ligature font knows them: the style suffixes "_outlined",
// "_rounded" and "_sharp" name variants the bundled font does not carry, so they map to the base.
QString materialGlyphName(const QString &name);

class IconNames : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString glyphName(const QString &name) const { return materialGlyphName(name); }
};

} // namespace clinova
