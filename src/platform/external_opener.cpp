/*
 * Hands a link to QDesktopServices and wraps its immediate result in a future that is already
 * finished.
 */
#include "platform/external_opener.h"

#include <QDesktopServices>

namespace clinova {

QFuture<bool> DesktopExternalOpener::open(const QUrl &url, LaunchMode)
{
    return QtFuture::makeReadyFuture(QDesktopServices::openUrl(url));
}

void installDesktopExternalOpener()
{
    UriHelper::setExternalOpener(std::make_shared<DesktopExternalOpener>());
}

} // namespace clinova
