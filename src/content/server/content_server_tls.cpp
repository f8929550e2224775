/*
 * Builds the TLS configuration for content requests by adding the certificates of an optional PEM
 * file to the system's, and falls back on the system's alone when that file gives none.
 */
#include "content/server/content_server_tls.h"

#include "clinova_config.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QSslSocket>

namespace clinova {

namespace {
Q_LOGGING_CATEGORY(lcContentTls, "clinova.content", QtWarningMsg)
}

QSslConfiguration tlsConfigurationTrusting(const QString &extraCaPath)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Set on a copy of the default configuration, so other users of the default are not affected.
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (extraCaPath.isEmpty())
        return config;
    QFile file(extraCaPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcContentTls) << "extra CA file cannot be read:" << extraCaPath << file.errorString();
        return config;
    }
    const QList<QSslCertificate> extra = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (extra.isEmpty()) {
        qCWarning(lcContentTls) << "extra CA file holds no PEM certificate:" << extraCaPath;
        return config;
    }
    // Setting CA certificates switches off the on-demand loading of the system's, so they are
    // listed explicitly.
    config.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return config;
}

QSslConfiguration contentServerTlsConfiguration()
{
    // Initialised once, on the first call, even with several threads; a later change to the PEM
    // file has no effect until the process restarts.
    static const QSslConfiguration config = tlsConfigurationTrusting(QStringLiteral(CLINOVA_CONTENT_EXTRA_CA));
    return config;
}

} // namespace clinova
