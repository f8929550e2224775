#include "platform/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace clinova {

QFuture<void> SystemClipboard::setText(const QString &text)
{
    // QClipboard takes the text at once.
    QGuiApplication::clipboard()->setText(text);
    return QtFuture::makeReadyFuture();
}

void installSystemClipboard()
{
    Clipboard::install(std::make_shared<SystemClipboard>());
}

} // namespace clinova
