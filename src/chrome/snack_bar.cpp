#include "chrome/snack_bar.h"

#include <QJSEngine>

namespace clinova {

SnackBar *SnackBar::instance()
{
    // Lives for the whole process; QML engines only borrow it.
    static SnackBar *const bar = new SnackBar;
    return bar;
}

SnackBar *SnackBar::create(QQmlEngine *, QJSEngine *)
{
    SnackBar *bar = instance();
    QJSEngine::setObjectOwnership(bar, QJSEngine::CppOwnership);
    return bar;
}

void SnackBar::show(const QString &text)
{
    if (!text.isEmpty())
        emit showRequested(text);
}

void SnackBar::showError(const QString &text)
{
    if (!text.isEmpty())
        emit errorRequested(text);
}

} // namespace clinova
