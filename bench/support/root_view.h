#pragma once
// The application's root view as the benchmarks start it: the same settings and the same Main.qml.
#include "app/app_scope.h"
#include "platform/app_fonts.h"
#include "settings/preferences_store.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>

namespace clinova::bench {

// What main() sets before the first view: names, locale, style and fonts.
inline void setUpAsTheApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Clinova"));
    QGuiApplication::setOrganizationName(QStringLiteral("Clinova"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadApplicationFonts();
}

// A fresh app scope over the preferences and data folder of `home`, without a content server;
// the content load waits for startDeferredContentLoad, as in the application.
inline AppScope *startScope(const QString &home)
{
    qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toUtf8());
    const QString prefsPath = QDir(home).filePath(QStringLiteral("preferences.json"));
    AppScope::resetForTesting([prefsPath] { return std::make_unique<JsonFilePreferencesStore>(prefsPath); });
    AppScope *scope = AppScope::instance();
    scope->setContentServerSettingsForTesting(ContentServerClient::Settings{});
    scope->deferContentLoad();
    return scope;
}

// Loads Main.qml into `engine` and returns its window; ends the process when it does not load.
inline QQuickWindow *loadRootView(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Clinova/qml/app/Main.qml")));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "the root view did not load\n");
        std::exit(1);
    }
    return window;
}

} // namespace clinova::bench
