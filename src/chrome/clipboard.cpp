#include "chrome/clipboard.h"

namespace clinova {

namespace {

std::shared_ptr<Clipboard> &clipboardSlot()
{
    static std::shared_ptr<Clipboard> clipboard;
    return clipboard;
}

} // namespace

void Clipboard::install(std::shared_ptr<Clipboard> clipboard)
{
    clipboardSlot() = std::move(clipboard);
}

std::shared_ptr<Clipboard> Clipboard::installed()
{
    return clipboardSlot();
}

QFuture<void> Clipboard::copy(const QString &text)
{
    if (const std::shared_ptr<Clipboard> clipboard = clipboardSlot())
        return clipboard->setText(text);
    // Nothing was copied: a cancelled future, so no one reports a copy.
    return QFuture<void>();
}

} // namespace clinova
