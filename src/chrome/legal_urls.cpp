/*
 * Turns two build settings into values that are made on first use and kept in function-local
 * statics, so callers can hold the returned references. LegalUrls hands the same values to QML.
 */
#include "chrome/legal_urls.h"

#include "clinova_config.h"

#include <QJSEngine>

namespace clinova {

namespace {

QUrl parsePrivacyPolicyUri(const QString &setting)
{
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QUrl();
    return url;
}

} // namespace

const QUrl &privacyPolicyUri()
{
    static const QUrl url = parsePrivacyPolicyUri(QStringLiteral(CLINOVA_PRIVACY_URL));
    return url;
}

const QString &feedbackEmailAddress()
{
    static const QString address = QStringLiteral(CLINOVA_FEEDBACK_EMAIL).trimmed();
    return address;
}

LegalUrls *LegalUrls::create(QQmlEngine *, QJSEngine *)
{
    static LegalUrls *const instance = new LegalUrls;
    // Without this the QML engine could take ownership and delete the static object that later
    // calls return again.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

} // namespace clinova
