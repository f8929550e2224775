#pragma once
// The system clipboard behind a small interface: the application installs the desktop one at
// start-up, tests install their own or read back what was copied.
#include <QFuture>
#include <QString>

#include <memory>

namespace clinova {

class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // Puts `text` on the clipboard; the future finishes once it is there.
    virtual QFuture<void> setText(const QString &text) = 0;

    // The clipboard every copy goes through; nullptr (the start state) copies nothing.
    static void install(std::shared_ptr<Clipboard> clipboard);
    static std::shared_ptr<Clipboard> installed();

    // Copies through the installed clipboard; a cancelled future when none is installed.
    static QFuture<void> copy(const QString &text);
};

} // namespace clinova
