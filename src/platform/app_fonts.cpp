#include "platform/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace clinova {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "clinova.fonts", QtWarningMsg)

const char *const bundledFonts[] = {
    ":/fonts/MaterialIcons-Regular.ttf", ":/fonts/Roboto-Regular.ttf",    ":/fonts/Roboto-Italic.ttf",
    ":/fonts/Roboto-Medium.ttf",         ":/fonts/Roboto-MediumItalic.ttf", ":/fonts/Roboto-Bold.ttf",
    ":/fonts/Roboto-BoldItalic.ttf",     ":/fonts/Roboto-Black.ttf",
};

bool registerBundledFonts()
{
    bool all = true;
    for (const char *path : bundledFonts) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) < 0) {
            qCWarning(lcFonts) << "could not load the bundled font" << path;
            all = false;
        }
    }
    return all;
}

} // namespace

bool loadApplicationFonts()
{
    static const bool loaded = registerBundledFonts();
    QFont font = QGuiApplication::font();
    font.setFamilies({applicationFontFamily});
    QGuiApplication::setFont(font);
    return loaded;
}

} // namespace clinova
