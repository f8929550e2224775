#pragma once
#include "chrome/clipboard.h"

namespace clinova {

// The desktop's clipboard through QGuiApplication.
class SystemClipboard : public Clipboard
{
public:
    QFuture<void> setText(const QString &text) override;
};

// Makes every copy of the application go to the desktop's clipboard. Call once after the
// QGuiApplication exists.
void installSystemClipboard();

} // namespace clinova
