#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

enum class RouteGuard { none, platformGate, marketProducts };

// One row of the route table.
struct RouteDefinition
{
    QString path;     // with ":name" parameters
    QString page;     // the page (QML screen) the route builds
    RouteGuard guard;
};

// One resolved location: which page to build, with which values, behind which guard.
struct RouteMatch
{
    QString location;     // the location after redirects
    QString path;         // the matched route's path, empty when none matched
    QString page;         // QML screen name; "NotFoundScreen" when nothing matched
    RouteGuard guard = RouteGuard::none;
    QVariantMap pathParameters;
    QVariantMap queryParameters;
    QVariantMap pageProperties; // the values the page is constructed with (a path id as "itemId":
                                // QML reserves the property name "id")
};

// What a guard shows in place of its page.
enum class GuardView { child, home, progress };

// The route table, its redirect and guards, and the page stack. `go` replaces the stack,
// `push` adds a page, `pop` goes back. Views follow the `navigated` signal.
//
// Every navigation passes one leave guard: a page that holds the user's entries (`setHoldsWork`)
// is never discarded without the user's word. A navigation that would remove such a page from the
// stack (`go`, or `pop` of that page) is held instead (`leavePending`) until `confirmLeave` carries
// it out or `cancelLeave` drops it; a `push` keeps the page below and passes. Closing the window
// passes the same guard (`requestClose`). A later navigation or close takes the place of a held one.
class AppRouter : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)
    Q_PROPERTY(int depth READ depth NOTIFY locationChanged)
    // True on every page but a lone home page: the back control and keys have somewhere to go.
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY locationChanged)
    // A navigation waits for the user's word on discarding a page's entries.
    Q_PROPERTY(bool leavePending READ leavePending NOTIFY leavePendingChanged)
    // The held way out is the window's close, not a navigation.
    Q_PROPERTY(bool leaveCloses READ leaveCloses NOTIFY leavePendingChanged)
public:
    // `Close` closes the window; `navigated` never reports it.
    enum Operation { Replace, Push, Pop, Close };
    Q_ENUM(Operation)

    // Takes a parent so that it is not default-constructible: QML then asks `create` for the app
    // scope's instance instead of making one of its own, and a route opened from C++ (the command
    // line) reaches the page stack that QML shows.
    explicit AppRouter(QObject *parent);
    static AppRouter *create(QQmlEngine *, QJSEngine *);

    static const QList<RouteDefinition> &routes();

    // Resolves a location and a navigation extra to the page to build.
    static RouteMatch resolve(const QString &location, const QVariant &extra = {});

    // Whether a location from stored data, a model's citation or the command line may be opened: it
    // starts with one "/" and matches a route of the table.
    Q_INVOKABLE static bool isKnownRoute(const QString &location);

    // The guards' decision from the states they watch.
    static GuardView decideGuard(RouteGuard guard, bool gateActive, bool marketLoading, bool marketHasValue,
                                 bool marketEnabled);

    QString location() const;
    bool canPop() const { return m_stack.size() > 1; }
    int depth() const { return int(m_stack.size()); }
    bool canGoBack() const;
    bool leavePending() const { return m_pending.has_value(); }
    bool leaveCloses() const { return m_pending && m_pending->operation == Close; }

    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE void push(const QString &location, const QVariant &extra = {});
    // False when there is no page below (nothing happens); true when the page is closed or its
    // closing waits for the user's word.
    Q_INVOKABLE bool pop();
    // The way back of the back control, Escape and Alt+Left: the page below, or home for a page
    // that was opened with `go` (nothing below it). False on a lone home page.
    Q_INVOKABLE bool back();

    // Whether the page of the stack entry `key` holds entries of the user that leaving discards.
    Q_INVOKABLE void setHoldsWork(int key, bool holds);
    // Follows the `LeaveGuard.holdsWork` of `page`, the page shown for the stack entry `key`,
    // for as long as the page lives.
    Q_INVOKABLE void watchWork(int key, QObject *page);
    // `confirmLeave` carries the held navigation out (the entries are discarded); `cancelLeave`
    // drops it and leaves everything as it was.
    Q_INVOKABLE void confirmLeave();
    Q_INVOKABLE void cancelLeave();
    // Asked by the window that is about to close: true when it may close now (no page holds
    // entries, or the user has just chosen to discard them); otherwise the close is held as a
    // way out that discards them, and `closeConfirmed` follows `confirmLeave`.
    Q_INVOKABLE bool requestClose();

    // For views: a stack entry as a map {key, location, page, guard, properties}; the key names
    // the entry for as long as it is on the stack.
    Q_INVOKABLE QVariantMap entryAt(int index) const;
    // The screen file of a page, relative to the QML module's root folder ("home/HomeScreen.qml"):
    // each screen lives in the folder of its feature.
    Q_INVOKABLE QString screenFile(const QString &page) const;
    Q_INVOKABLE QString guardView(const QString &guard, bool gateActive, bool marketLoading, bool marketHasValue,
                                  bool marketEnabled) const;

signals:
    void navigated(AppRouter::Operation operation);
    void locationChanged();
    void leavePendingChanged();
    // The user chose to discard the entries and close: the window closes again, and the next
    // `requestClose` lets it.
    void closeConfirmed();

private:
    struct StackEntry
    {
        RouteMatch match;
        int key = 0;
        bool holdsWork = false;
    };
    struct Navigation
    {
        Operation operation = Replace;
        QString location;
        QVariant extra;
    };

    // Whether `navigation` would remove a page that holds entries.
    bool discardsWork(const Navigation &navigation) const;
    void request(const Navigation &navigation);
    void apply(const Navigation &navigation);
    void setPending(std::optional<Navigation> navigation);
    StackEntry entryFor(const QString &location, const QVariant &extra);

    QList<StackEntry> m_stack;
    std::optional<Navigation> m_pending;
    bool m_closeAgreed = false;
    int m_nextKey = 1;
};

QString routeGuardName(RouteGuard guard);

} // namespace clinova
