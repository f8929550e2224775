#pragma once
#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// How a link is handed to the system.
enum class LaunchMode {
    PlatformDefault,     // whatever the platform does by default
    ExternalApplication, // always hand the link to an external application (browser, mail program)
};

// The system's external opener (browser, mail program). The application installs the desktop one at
// start-up; tests install their own.
class ExternalOpener
{
public:
    virtual ~ExternalOpener() = default;
    // Asks the system to open `url`. The future's result tells whether it was opened; it may also
    // finish with an exception or be cancelled, or `open` may throw: all count as not opened.
    virtual QFuture<bool> open(const QUrl &url, LaunchMode mode) = 0;
};

// Opens every outward link of the application: only "http", "https" and "mailto" links are
// handed to the external opener, and when it does not open one the user reads "ui.error_link"
// in a snack bar (unless the calling view is gone by then). Main thread only.
class UriHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Mode {
        PlatformDefault = int(LaunchMode::PlatformDefault),
        ExternalApplication = int(LaunchMode::ExternalApplication),
    };
    Q_ENUM(Mode)

    static UriHelper *instance();
    static UriHelper *create(QQmlEngine *, QJSEngine *);

    // The opener every launch goes through; nullptr (the start state) opens nothing.
    static void setExternalOpener(std::shared_ptr<ExternalOpener> opener);
    static std::shared_ptr<ExternalOpener> externalOpener();

    // True for the schemes that are handed to the opener: "http", "https", "mailto".
    static bool isLaunchableScheme(const QUrl &url);

    // Opens `url` and reports a failure in `lang`. `view` is the calling view: when it has been
    // destroyed by the time the opener answers, a failure is not reported. Without a view, a
    // failure is always reported. Never throws; returns before the opener answers.
    static void launchWithFallback(QObject *view, const QUrl &url, const QString &lang,
                                   LaunchMode mode = LaunchMode::PlatformDefault);

    // For QML: as above, in the current language; pass the calling item as `view`.
    Q_INVOKABLE void launchWithFallback(const QString &url, QObject *view = nullptr,
                                        Mode mode = PlatformDefault);

private:
    using QObject::QObject;
};

} // namespace clinova
