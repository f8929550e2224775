#include "platform/app_fonts.h"

#include <QFontDatabase>

namespace clinova {

bool loadApplicationFonts()
{
    static const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    return id >= 0;
}

} // namespace clinova
