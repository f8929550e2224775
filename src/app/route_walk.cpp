#include "app/route_walk.h"

#include "app/app_router.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVariant>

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

RouteWalk::PageState RouteWalk::currentPage() const
{
    // Main.qml's routed view (a Loader, active once the gate is open) holds the StackView of
    // RoutedView.qml, whose current item is a RoutePage.qml with the page in its "routeLoader".
    const QObject *routedView = m_window ? m_window->findChild<QObject *>(QStringLiteral("routedView")) : nullptr;
    bool failed = false;
    const QObject *stack = routedView ? loadedItem(routedView, &failed) : nullptr;
    if (!stack || stack->property("busy").toBool())
        return failed ? PageState::failed : PageState::building;
    const QObject *routePage = stack->property("currentItem").value<QObject *>();
    const QObject *pageLoader = routePage ? routePage->findChild<QObject *>(QStringLiteral("routeLoader")) : nullptr;
    if (!pageLoader)
        return PageState::building;
    const bool loaded = loadedItem(pageLoader, &failed) != nullptr;
    if (failed)
        return PageState::failed;
    return loaded && routePage->property("view").toString() != QLatin1String("progress") ? PageState::stands
                                                                                          : PageState::building;
}

void RouteWalk::poll()
{
    if (!m_router || m_next >= m_routes.size())
        return;
    if (!m_opened) {
        m_router->go(m_routes.at(m_next));
        m_opened = true;
        return; // the page is looked at from the next poll on
    }
    const QString &route = m_routes.at(m_next);
    switch (currentPage()) {
    case PageState::building:
        return;
    case PageState::failed:
        m_timer.stop();
        print(stderr, QStringLiteral("page failed: ") + route);
        QCoreApplication::exit(1);
        return;
    case PageState::stands:
        break;
    }
    print(stdout, QStringLiteral("page stands: ") + route);
    m_opened = false;
    if (++m_next < m_routes.size())
        return;
    m_timer.stop();
    QTimer::singleShot(kSettleMs, this, [] { print(stdout, QStringLiteral("every page stands")); });
}

} // namespace clinova
