#pragma once
#include <QSslConfiguration>
#include <QString>

namespace clinova {

// The TLS configuration of every content-server request: the system's CA certificates, plus those
// of the PEM file named by the build setting CLINOVA_CONTENT_EXTRA_CA when it is set (a local or
// private content server). Peer verification is always on. Built once, then shared.
QSslConfiguration contentServerTlsConfiguration();

// The system's CA certificates plus those in the PEM file at `extraCaPath` (empty: the system's
// alone, loaded on demand as usual). A file that cannot be read or holds no certificate is
// logged and leaves the system's certificates alone.
QSslConfiguration tlsConfigurationTrusting(const QString &extraCaPath);

} // namespace clinova
