#pragma once
#include "base/async_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// What the application knows about its own package: the version and the build number texts.
struct PackageInfo
{
    QString version;
    QString buildNumber; // may be empty

    // The package of this build: the project version and the build number of the build settings.
    static PackageInfo fromBuild();
};

// "1.0.0 (42)", or the version alone when the build number is empty.
QString packageVersionText(const PackageInfo &info);
// "1.0.0+42", or the version alone when the build number is empty: the form sent with AI requests
// and stored in calculation snapshots.
QString packageVersionWithBuild(const PackageInfo &info);

// The application's package information, read once per run on the first read of the provider
// (on a later event-loop turn) and kept for the life of the application.
class PackageInfoProvider : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PackageInfoProvider)
    QML_SINGLETON
    // `packageVersionText` of the value; empty while none is known.
    Q_PROPERTY(QString versionText READ versionText NOTIFY stateChanged)
public:
    // Produces the package information; throws std::exception when it cannot be read.
    using Source = std::function<PackageInfo()>;

    // Not default-constructible, so that QML takes the app scope's instance through `create`.
    explicit PackageInfoProvider(Source source, QObject *parent = nullptr);
    static PackageInfoProvider *create(QQmlEngine *, QJSEngine *);

    const PackageInfo &info() const { return m_info; }
    QString versionText() const { return hasValue() ? packageVersionText(m_info) : QString(); }

    // Tests: read again from `source`, as on the first read.
    void reloadForTesting(Source source);

private:
    void read();

    Source m_source;
    PackageInfo m_info;
};

} // namespace clinova
