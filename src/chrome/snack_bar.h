#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// The application's one snack-bar channel: any page or service asks for a short message here, and
// the host at the root of the window (SnackBarHost.qml) shows it at the bottom for a few seconds.
// A newer message replaces the one on screen. Main thread only.
class SnackBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SnackBar *instance();
    static SnackBar *create(QQmlEngine *, QJSEngine *);

    // Shows `text` alone, without an action. An empty text shows nothing.
    Q_INVOKABLE void show(const QString &text);
    // Shows `text` as an error (in the theme's error colour), in place of the message on screen.
    Q_INVOKABLE void showError(const QString &text);

signals:
    void showRequested(const QString &text);
    void errorRequested(const QString &text);

private:
    // Not constructible from outside: QML would otherwise make a second channel of its own with a
    // public default constructor instead of asking `create` for this one.
    SnackBar() = default;
};

} // namespace clinova
