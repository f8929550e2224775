#include "app/route_walk.h"

#include "app/app_router.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QRegularExpression>
#include <QVariant>
#include <QVariantMap>

#include <cstdio>

namespace clinova {

namespace {

constexpr int kPollMs = 20;
// Bindings and loaders of a page that has just been built may still print; the walk waits this
// long after the last page stands before it reports every page standing.
constexpr int kSettleMs = 500;

// The value of Loader.status for a loaded item and for a source that failed.
constexpr int kLoaderReady = 1;
constexpr int kLoaderError = 3;

QObject *loadedItem(const QObject *loader, bool *failed)
{
    const int status = loader->property("status").toInt();
    if (status == kLoaderError)
        *failed = true;
    return status == kLoaderReady ? loader->property("item").value<QObject *>() : nullptr;
}

void print(std::FILE *stream, const QString &line)
{
    std::fprintf(stream, "%s\n", qPrintable(line));
    std::fflush(stream);
}

} // namespace

RouteWalk::RouteWalk(AppRouter *router, QObject *window, QStringList routes, QObject *parent)
    : QObject(parent), m_router(router), m_window(window), m_routes(std::move(routes))
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &RouteWalk::poll);
    if (!m_routes.isEmpty())
        m_timer.start();
}

QStringList RouteWalk::routesFromEnvironment()
{
    return qEnvironmentVariable("CLINOVA_CHECK_ROUTES").split(QRegularExpression(QStringLiteral("\\s+")),
                                                              Qt::SkipEmptyParts);
}

RouteWalk::ShownPage RouteWalk::shownPage() const
{
    // Main.qml's routed view (a Loader, active once the gate is open) holds the StackView of
    // RoutedView.qml, whose current item is a RoutePage.qml with the page in its "routeLoader".
    ShownPage shown;
    const QObject *routedView = m_window ? m_window->findChild<QObject *>(QStringLiteral("routedView")) : nullptr;
    const QObject *stack = routedView ? loadedItem(routedView, &shown.failed) : nullptr;
    const QObject *routePage = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
    const QObject *pageLoader = routePage ? routePage->findChild<QObject *>(QStringLiteral("routeLoader")) : nullptr;
    if (!pageLoader)
        return shown;
    // RoutePage's `entry` is a var: a script value holding the router's entry map.
    QVariant entry = routePage->property("entry");
    if (entry.metaType() == QMetaType::fromType<QJSValue>())
        entry = entry.value<QJSValue>().toVariant();
    shown.location = entry.toMap().value(QStringLiteral("location")).toString();
    if (loadedItem(pageLoader, &shown.failed))
        shown.source = pageLoader->property("source").toUrl();
    shown.settled = !stack->property("busy").toBool() && routePage->property("view").toString() != QLatin1String("progress");
    return shown;
}

bool RouteWalk::shows(const ShownPage &shown, const QString &location) const
{
    const RouteMatch match = AppRouter::resolve(location);
    return !shown.source.isEmpty() && shown.location == match.location
           && shown.source.toString().endsWith(u'/' + m_router->screenFile(match.page));
}

void RouteWalk::fail(const QString &route, const QString &why)
{
    m_timer.stop();
    print(stderr, QStringLiteral("page failed: ") + route + QStringLiteral(" (") + why + u')');
    QCoreApplication::exit(1);
}

void RouteWalk::poll()
{
    if (!m_router || m_next >= m_routes.size())
        return;
    const QString &route = m_routes.at(m_next);
    const qsizetype arrow = route.indexOf(u'>');
    const QString location = arrow < 0 ? route : route.first(arrow);
    const QString fallback = arrow < 0 ? QString() : route.sliced(arrow + 1);
    if (!m_opened) {
        m_router->go(location);
        m_opened = true;
        m_ownPageSeen = false;
        if (m_router->leavePending())
            return fail(route, QStringLiteral("the leave guard holds the page before it"));
        // A page that goes elsewhere by design may do so before the next poll: it is looked at
        // as soon as it is built.
        m_ownPageSeen = shows(shownPage(), location);
        return;
    }
    const ShownPage shown = shownPage();
    if (shown.failed)
        return fail(route, QStringLiteral("its file does not load"));
    if (!m_ownPageSeen)
        m_ownPageSeen = shows(shown, location);
    const bool stands = fallback.isEmpty() ? m_ownPageSeen && shown.settled && shows(shown, location)
                                           : m_ownPageSeen && shown.settled && shows(shown, fallback);
    if (!stands)
        return;
    print(stdout, QStringLiteral("page stands: ") + route);
    m_opened = false;
    if (++m_next < m_routes.size())
        return;
    m_timer.stop();
    QTimer::singleShot(kSettleMs, this, [] { print(stdout, QStringLiteral("every page stands")); });
}

} // namespace clinova
