#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace clinova {

class AppRouter;

// The start check's walk through the pages (scripts/start-check.sh), started by main() only when
// CLINOVA_CHECK_ROUTES names routes: it waits until the page of the router's location stands in
// `window`, prints "page stands: <route>" on stdout, opens the next route with the router's `go`,
// and so on; once the last one stands and a moment has passed for what its bindings print, it
// prints "every page stands". A page stands when the routed view is built (the loading gate is
// open), the view is not moving between pages, and the page behind the route's guard has loaded.
// A page whose file does not load prints "page failed: <route>" on stderr and ends the
// application with status 1. Nothing else of the application changes.
class RouteWalk : public QObject
{
    Q_OBJECT
public:
    RouteWalk(AppRouter *router, QObject *window, QStringList routes, QObject *parent = nullptr);

    // The routes of CLINOVA_CHECK_ROUTES (separated by white space); empty when it is not set.
    static QStringList routesFromEnvironment();

private:
    enum class PageState { building, stands, failed };

    void poll();
    PageState currentPage() const;

    QPointer<AppRouter> m_router;
    QPointer<QObject> m_window;
    QStringList m_routes;
    qsizetype m_next = 0; // the route to open once the current page stands
    bool m_opened = false;
    QTimer m_timer;
};

} // namespace clinova
