#pragma once
#include "chrome/uri_helper.h"

namespace clinova {

// The desktop's external opener: the default browser or mail program through QDesktopServices.
// Both launch modes hand the link to an external application, the only kind there is here.
class DesktopExternalOpener : public ExternalOpener
{
public:
    QFuture<bool> open(const QUrl &url, LaunchMode mode) override;
};

// Makes UriHelper open links with the desktop's external opener. Call once after the
// QGuiApplication exists.
void installDesktopExternalOpener();

} // namespace clinova
