/*
 * Turns each font file compiled into the executable into bytes, registers it with Qt's font
 * database, and then makes the bundled text family the application's default font. The
 * registration runs on the first call only and its result is kept, while the default font is set
 * again on each call.
 */
#include "platform/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QResource>

namespace clinova {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "clinova.fonts", QtWarningMsg)

const char *const bundledFonts[] = {
    ":/fonts/MaterialIcons-Regular.ttf", ":/fonts/Roboto-Regular.ttf",    ":/fonts/Roboto-Italic.ttf",
    ":/fonts/Roboto-Medium.ttf",         ":/fonts/Roboto-MediumItalic.ttf", ":/fonts/Roboto-Bold.ttf",
    ":/fonts/Roboto-BoldItalic.ttf",     ":/fonts/Roboto-Black.ttf",
};

// The font's bytes where the executable holds them (no copy) when the resource is stored
// uncompressed, else an uncompressed copy.
QByteArray fontBytes(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    // The array made by fromRawData does not own its bytes, so the resource data must stay in
    // memory while the font is in use.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    return resource.uncompressedData();
}

bool registerBundledFonts()
{
    bool all = true;
    for (const char *path : bundledFonts) {
        if (QFontDatabase::addApplicationFontFromData(fontBytes(QString::fromLatin1(path))) < 0) {
            qCWarning(lcFonts) << "could not load the bundled font" << path;
            // One failure does not end the loop, so the remaining fonts still load.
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
