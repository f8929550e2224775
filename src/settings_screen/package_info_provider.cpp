/*
 * Forms the version texts and reads the package information through an exchangeable source
 * function, on an event-loop turn after construction, publishing the outcome as a value or an
 * error of the base state.
 */
#include "settings_screen/package_info_provider.h"

#include "clinova_config.h"

#include <QLoggingCategory>
#include <QTimer>
#include <exception>

namespace clinova {

Q_LOGGING_CATEGORY(lcPackageInfo, "clinova.settings_screen", QtWarningMsg)

PackageInfo PackageInfo::fromBuild()
{
    return {QStringLiteral(CLINOVA_VERSION), QStringLiteral(CLINOVA_BUILD_NUMBER)};
}

QString packageVersionText(const PackageInfo &info)
{
    if (info.buildNumber.isEmpty())
        return info.version;
    return info.version + QStringLiteral(" (") + info.buildNumber + QLatin1Char(')');
}

QString packageVersionWithBuild(const PackageInfo &info)
{
    if (info.buildNumber.isEmpty())
        return info.version;
    return info.version + QLatin1Char('+') + info.buildNumber;
}

PackageInfoProvider::PackageInfoProvider(Source source, QObject *parent) : AsyncState(parent), m_source(std::move(source))
{
    QTimer::singleShot(0, this, &PackageInfoProvider::read);
}

void PackageInfoProvider::reloadForTesting(Source source)
{
    m_source = std::move(source);
    // Drops the old outcome at once, so versionText is not served from the earlier source while
    // the new read is pending.
    markReset();
    QTimer::singleShot(0, this, &PackageInfoProvider::read);
}

void PackageInfoProvider::read()
{
    try {
        // Assigned before markValue, so listeners woken by it see the new information.
        m_info = m_source();
        markValue();
    } catch (const std::exception &error) {
        qCWarning(lcPackageInfo) << "package information could not be read:" << error.what();
        markError(QString::fromUtf8(error.what()), false);
    }
}

} // namespace clinova
