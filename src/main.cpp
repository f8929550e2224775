#include "app/app_scope.h"
#include "platform/app_fonts.h"
#include "platform/external_opener.h"
#include "platform/system_clipboard.h"
#include "settings/theme_notifier.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ClinovaPlugin)
Q_IMPORT_QML_PLUGIN(Clinova_CorePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Clinova"));
    QGuiApplication::setOrganizationName(QStringLiteral("Clinova"));
    // The toolkit's own texts stay in US English; application texts follow the language code.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    clinova::loadApplicationFonts();
    clinova::installDesktopExternalOpener();
    clinova::installSystemClipboard();

    // A stored dark theme is known before the first frame: no light flash at start.
    clinova::AppScope::instance()->themeProvider()->readStoredModeNow();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Clinova/qml/app/Main.qml")));
    return app.exec();
}
