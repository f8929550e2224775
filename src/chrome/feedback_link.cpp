/*
 * Builds the feedback mail link and its fallback hint from one address. Both free functions run
 * the same address check first, so they turn down the same addresses, and FeedbackLink passes them
 * the configured one.
 */
#include "chrome/feedback_link.h"

#include "chrome/legal_urls.h"
#include "text/i18n.h"

#include <QRegularExpression>

namespace clinova {

namespace {

bool isPlainMailAddress(const QString &address)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)+$"));
    return pattern.match(address).hasMatch();
}

} // namespace

QUrl feedbackMailUri(const QString &address)
{
    if (!isPlainMailAddress(address))
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(QStringLiteral("subject=Clinova App Feedback"));
    return url;
}

QString feedbackFallbackText(const QString &address, const QString &lang)
{
    if (!isPlainMailAddress(address))
        return QString();
    QString text = t(QStringLiteral("ui.feedback_fallback"), lang);
    text.replace(QLatin1String("{email}"), address);
    return text;
}

QString FeedbackLink::mailUri() const
{
    // Full encoding writes the subject's spaces as %20; an empty link gives an empty string.
    return feedbackMailUri(feedbackEmailAddress()).toString(QUrl::FullyEncoded);
}

QString FeedbackLink::fallbackText(const QString &lang) const
{
    return feedbackFallbackText(feedbackEmailAddress(), lang);
}

} // namespace clinova
