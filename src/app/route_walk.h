#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace clinova {

class AppRouter;

// The start check's walk through the pages (scripts/start-check.sh), started by main() only when
// CLINOVA_CHECK_ROUTES names routes: it opens each route in turn with the router's `go`, waits
// until the page the route names stands in `window`, prints "page stands: <route>" on stdout, and
// so on; once the last one stands and a moment has passed for what its bindings print, it prints
// "every page stands".
//
// A page stands when the routed view is built (the loading gate is open), the view is not moving
// between pages, and its current page is the route's own: the stack entry's location is the one
// the route resolves to, and its loader has loaded the screen file of the route's page (not the
// home page a guard shows in its place, nor a progress page). A route may name, after ">", where
// its page goes by design once built ("/drugs/paracetamol>/": the drug page, finding no drug,
// goes home): it stands when its own page was seen loaded and then the page of that location
// stands. A page whose file does not load, or a route the leave guard holds back, prints
// "page failed: <route>" on stderr and ends the application with status 1. Nothing else of the
// application changes.
class RouteWalk : public QObject
{
    Q_OBJECT
public:
    RouteWalk(AppRouter *router, QObject *window, QStringList routes, QObject *parent = nullptr);

    // The routes of CLINOVA_CHECK_ROUTES (separated by white space); empty when it is not set.
    static QStringList routesFromEnvironment();

private:
    // The routed view's current page as the walk sees it.
    struct ShownPage
    {
        QString location; // the stack entry's location
        QUrl source;      // the file its loader has loaded; empty while none is
        bool settled = false; // the view is not moving between pages and shows no progress page
        bool failed = false;  // the loader could not load its file
    };

    void poll();
    void fail(const QString &route, const QString &why);
    ShownPage shownPage() const;
    // Whether `shown` is the page that `location` builds, its screen file loaded.
    bool shows(const ShownPage &shown, const QString &location) const;

    QPointer<AppRouter> m_router;
    QPointer<QObject> m_window;
    QStringList m_routes;
    qsizetype m_next = 0; // the route to open once the current page stands
    bool m_opened = false;
    bool m_ownPageSeen = false; // the current route's own page was seen loaded
    QTimer m_timer;
};

} // namespace clinova
