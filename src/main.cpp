#include "app/app_router.h"
#include "app/app_exit.h"
#include "app/app_scope.h"
#include "app/route_walk.h"
#include "content/provider/content_catalog_notifier.h"
#include "platform/app_fonts.h"
#include "platform/external_opener.h"
#include "platform/first_frame_report.h"
#include "platform/idle_work.h"
#include "platform/qml_modules.h"
#include "platform/system_clipboard.h"
#include "settings/theme_notifier.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QQuickStyle>

#include <cstdio>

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

    clinova::AppScope *scope = clinova::AppScope::instance();
    // A stored dark theme is known before the first frame: no light flash at start.
    scope->themeNotifier()->readStoredModeNow();
    // The first frame shows the loading screen at once; the cached content is read after it.
    scope->deferContentLoad();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Clinova/qml/app/Main.qml")));
    // "clinova /ai" (or any other route path) opens that page instead of home.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        const QString &route = arguments.first();
        if (clinova::AppRouter::isKnownRoute(route))
            scope->appRouter()->go(route);
        else
            std::fprintf(stderr, "clinova: \"%s\" is no route of the application; opening home.\n",
                         qPrintable(route));
    }
    const auto startContent = [scope] { scope->startDeferredContentLoad(); };
    if (auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, startContent, Qt::SingleShotConnection);
        if (qEnvironmentVariableIsSet("CLINOVA_REPORT_FIRST_FRAME"))
            clinova::reportFirstFrame(window);
        // The start check (scripts/start-check.sh) opens the routes it names one after another.
        if (const QStringList routes = clinova::RouteWalk::routesFromEnvironment(); !routes.isEmpty())
            new clinova::RouteWalk(scope->appRouter(), window, routes, &app);
    }
    // Once the first screen stands with its content: load what the first calculator page needs,
    // and release the garbage and the heap that start-up used once.
    auto *catalog = scope->contentCatalogNotifier();
    QObject::connect(catalog, &clinova::AsyncState::stateChanged, &app, [catalog, &engine] {
        if (!catalog->hasValue() || catalog->isLoading())
            return;
        QTimer::singleShot(300, &engine, [&engine] {
            auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
            if (window)
                clinova::warmUpCalculatorPage(&engine, window->size());
        });
        QTimer::singleShot(clinova::kReleaseStartGarbageAfterMs, &engine, [&engine] { clinova::releaseFreedHeap(&engine); });
    });
    // A window that is never exposed (started hidden) still gets its content.
    QTimer::singleShot(2000, &app, startContent);
    const int exitCode = app.exec();
    clinova::finishPendingWork();
    return exitCode;
}
