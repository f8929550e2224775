#pragma once
#include <QObject>

namespace clinova {

// Announces every replacement of the translation overlay, so that views bound to translated
// texts can look them up again.
class LocalizationOverlayEvents : public QObject
{
    Q_OBJECT
public:
    static LocalizationOverlayEvents *instance();

signals:
    void overlayChanged();

private:
    using QObject::QObject;
};

} // namespace clinova
