/*
 * Turns location strings into pages and keeps the stack of open ones. resolve matches a location
 * against the route table and yields a page with its properties and guard; each stack entry holds
 * such a match, a unique key and a mark for unsaved work. Navigation goes through request, which
 * either applies it at once or, when it would discard marked work, keeps it as the single pending
 * one until confirmLeave or cancelLeave. Closing the window takes the same path through
 * requestClose. Guards don't change the stack: an entry carries its guard's name, and guardView
 * tells from the current gate and market state what to show.
 */
#include "app/app_router.h"

#include "ai/models/ai_chat_context.h"
#include "app/app_scope.h"
#include "app/leave_guard.h"

#include <QHash>
#include <QQmlEngine>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace clinova {

namespace {

// The plus signs must be replaced before percent-decoding; otherwise an encoded plus would become
// a space too. As it is, "a+b%2Bc" gives "a b+c".
QString decodeQueryComponent(QString text)
{
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Splits on the raw separators first and decodes each part afterwards, so an encoded "&" or "="
// stays part of its key or value.
QVariantMap parseQuery(const QString &query)
{
    QVariantMap out;
    if (query.isEmpty())
        return out;
    for (const QString &pair : query.split(QLatin1Char('&'))) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" separates: "a=1=2" gives the value "1=2". A bare "a" is kept as a key
        // with an empty, non-null value, so contains() still finds it.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = decodeQueryComponent(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString(QLatin1String("")) : decodeQueryComponent(pair.mid(eq + 1));
        if (!out.contains(key)) // the first occurrence wins
            out.insert(key, value);
    }
    return out;
}

// Matches "/a/:id" against "/a/x"; fills the parameters (percent-decoded) on success.
bool matchPath(const QString &pattern, const QString &path, QVariantMap &parameters)
{
    // The path is split before decoding, so "/calc/a%2Fb" still has three parts and yields the id
    // "a/b". The leading slash gives an empty first part on both sides. A trailing slash adds a
    // part, which is why "/settings/" doesn't match "/settings".
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList have = path.split(QLatin1Char('/'));
    if (want.size() != have.size())
        return false;
    QVariantMap found;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(QLatin1Char(':'))) {
            // A parameter must not be empty: "/drugs/" has as many parts as "/drugs/:id" but is
            // refused.
            if (have[i].isEmpty())
                return false;
            found.insert(want[i].mid(1), QUrl::fromPercentEncoding(have[i].toUtf8()));
        } else if (want[i] != have[i]) {
            return false;
        }
    }
    // Handed over only after every part has matched, so a failed attempt leaves the caller's map
    // as it was.
    parameters = found;
    return true;
}

// Callers can look up keys without checking first: an extra that is missing, a string or otherwise
// no map gives an empty map.
QVariantMap extraAsMap(const QVariant &extra)
{
    if (extra.canConvert<QVariantMap>() && extra.typeId() != QMetaType::QString)
        return extra.toMap();
    return {};
}

// Only a real boolean counts; 1 or the string "true" gives false.
bool isBooleanTrue(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

QStringList toStringList(const QVariant &value)
{
    QStringList out;
    if (!value.isValid())
        return out;
    for (const QVariant &element : value.toList())
        out << element.toString();
    return out;
}

// Expects path, page and the parameters to be set already, since it reads the first and last and
// may replace the page.
void fillPageProperties(RouteMatch &match, const QVariant &extra)
{
    const QString &path = match.path;
    auto &props = match.pageProperties;
    if (path == QLatin1String("/calc/:id")) {
        const QString id = match.pathParameters.value(QStringLiteral("id")).toString();
        // This id has its own screen, which gets no properties. The guard taken from the
        // "/calc/:id" route stays in force.
        if (id == QLatin1String("ped_dose")) {
            match.page = QStringLiteral("PediatricLiquidDoseScreen");
            return;
        }
        props.insert(QStringLiteral("itemId"), id);
        props.insert(QStringLiteral("showLinkedSummary"),
                     isBooleanTrue(extraAsMap(extra).value(QStringLiteral("showLinkedSummary"))));
    } else if (path == QLatin1String("/combined-assessment")) {
        const QVariantMap map = extraAsMap(extra);
        props.insert(QStringLiteral("calcIds"), toStringList(map.value(QStringLiteral("calcIds"))));
        const QVariant condition = map.value(QStringLiteral("conditionId"));
        if (condition.isValid() && !condition.isNull())
            props.insert(QStringLiteral("conditionId"), condition.toString());
    } else if (path == QLatin1String("/market-products")) {
        for (const char *name : {"drug", "component"}) {
            const QString key = QString::fromLatin1(name);
            // A parameter that is present but empty is still passed on; only an absent one leaves
            // the page's property untouched.
            if (match.queryParameters.contains(key))
                props.insert(key, match.queryParameters.value(key));
        }
    } else if (path == QLatin1String("/ai")) {
        // The type must be exactly AiChatContext, so a map or string given as the extra is
        // ignored, and so is a null context.
        if (extra.metaType() == QMetaType::fromType<AiChatContext>() && !extra.value<AiChatContext>().isNull())
            props.insert(QStringLiteral("context"), extra);
    } else if (match.pathParameters.contains(QStringLiteral("id"))) {
        props.insert(QStringLiteral("itemId"), match.pathParameters.value(QStringLiteral("id")));
    }
}

} // namespace

// These names travel to QML through entryAt and come back through guardView, which compares them
// with this function's results; both directions must use the same spelling.
QString routeGuardName(RouteGuard guard)
{
    switch (guard) {
    case RouteGuard::none: return QStringLiteral("none");
    case RouteGuard::platformGate: return QStringLiteral("platformGate");
    case RouteGuard::marketProducts: return QStringLiteral("marketProducts");
    }
    return {};
}

AppRouter::AppRouter(QObject *parent) : QObject(parent)
{
    // The stack starts with home and pop never removes the last entry, so there is a current page
    // from construction on.
    m_stack.append(entryFor(QStringLiteral("/"), {}));
}

AppRouter *AppRouter::create(QQmlEngine *, QJSEngine *)
{
    // QML gets the router held by the application scope, not a new one, so C++ and QML navigate
    // the same stack.
    auto *p = AppScope::instance()->appRouter();
    AppScope::keepCppOwnership(p);
    return p;
}

const QList<RouteDefinition> &AppRouter::routes()
{
    // resolve takes the first pattern that matches. A fixed path that a parameter pattern of equal
    // length would also match must therefore stand before it. A new page also needs its folder in
    // screenFile, unless its file lives under "chrome".
    static const QList<RouteDefinition> table = {
        {QStringLiteral("/"), QStringLiteral("HomeScreen"), RouteGuard::none},
        {QStringLiteral("/assistants"), QStringLiteral("AssistantsScreen"), RouteGuard::platformGate},
        {QStringLiteral("/assistants/checklist/:id"), QStringLiteral("AssistantChecklistScreen"), RouteGuard::platformGate},
        {QStringLiteral("/assistants/wizard/:id"), QStringLiteral("AssistantWizardScreen"), RouteGuard::platformGate},
        {QStringLiteral("/unit-converter"), QStringLiteral("UnitConverterScreen"), RouteGuard::none},
        {QStringLiteral("/calc/:id"), QStringLiteral("CalculatorScreen"), RouteGuard::platformGate},
        {QStringLiteral("/settings"), QStringLiteral("SettingsScreen"), RouteGuard::none},
        {QStringLiteral("/references"), QStringLiteral("ReferencesScreen"), RouteGuard::none},
        {QStringLiteral("/combined-assessment"), QStringLiteral("CombinedAssessmentScreen"), RouteGuard::platformGate},
        {QStringLiteral("/drugs"), QStringLiteral("DrugReferenceScreen"), RouteGuard::platformGate},
        {QStringLiteral("/market-products"), QStringLiteral("MarketProductsScreen"), RouteGuard::marketProducts},
        {QStringLiteral("/market-products/:id"), QStringLiteral("MarketProductDetailScreen"), RouteGuard::marketProducts},
        {QStringLiteral("/drugs/:id"), QStringLiteral("DrugDetailScreen"), RouteGuard::platformGate},
        {QStringLiteral("/flowcharts"), QStringLiteral("FlowchartReferenceScreen"), RouteGuard::none},
        {QStringLiteral("/flowcharts/:id"), QStringLiteral("FlowchartDetailScreen"), RouteGuard::none},
        {QStringLiteral("/search"), QStringLiteral("GlobalSearchScreen"), RouteGuard::none},
        // The chat passes the calculators' guard: under the platform gate it shows home.
        {QStringLiteral("/ai"), QStringLiteral("AiChatScreen"), RouteGuard::platformGate},
        {QStringLiteral("/ai/provider"), QStringLiteral("HomeScreen"), RouteGuard::none},
    };
    return table;
}

RouteMatch AppRouter::resolve(const QString &rawLocation, const QVariant &extra)
{
    QString location = rawLocation.isEmpty() ? QStringLiteral("/") : rawLocation;
    // The fragment is cut before the query is looked for, so a "?" behind the "#" doesn't start a
    // query. For "/market-products?drug=x#top" the stored location is "/market-products?drug=x"
    // and the path "/market-products".
    const qsizetype hash = location.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        location.truncate(hash);
    const qsizetype q = location.indexOf(QLatin1Char('?'));
    QString path = q < 0 ? location : location.left(q);
    const QString query = q < 0 ? QString() : location.mid(q + 1);

    RouteMatch match;
    match.location = location;
    match.queryParameters = parseQuery(query);
    for (const RouteDefinition &route : routes()) {
        QVariantMap parameters;
        if (!matchPath(route.path, path, parameters))
            continue;
        // The one redirect: the unit converter's calculator entry opens its own page.
        if (route.path == QLatin1String("/calc/:id") && parameters.value(QStringLiteral("id")) == QLatin1String("unit_converter"))
            return resolve(QStringLiteral("/unit-converter"));
        match.path = route.path;
        match.page = route.page;
        match.guard = route.guard;
        match.pathParameters = parameters;
        // Runs after the page is set because it may put another page in its place.
        fillPageProperties(match, extra);
        return match;
    }
    // An unmatched location still gives a page, which receives the location as a property, so
    // callers need no failure branch.
    match.page = QStringLiteral("NotFoundScreen");
    match.pageProperties.insert(QStringLiteral("location"), location);
    return match;
}

bool AppRouter::isKnownRoute(const QString &location)
{
    // Only the shape of the location is checked: "/calc/xyz" is known whether or not such a
    // calculator exists.
    return location.startsWith(QLatin1Char('/')) && !location.startsWith(QLatin1String("//"))
           && resolve(location).page != QLatin1String("NotFoundScreen");
}

GuardView AppRouter::decideGuard(RouteGuard guard, bool gateActive, bool marketLoading, bool marketHasValue,
                                 bool marketEnabled)
{
    switch (guard) {
    case RouteGuard::none:
        return GuardView::child;
    case RouteGuard::platformGate:
        return gateActive ? GuardView::home : GuardView::child;
    case RouteGuard::marketProducts:
        // Waiting is shown only while there is no value yet; a reload with an earlier value at
        // hand goes on to the tests below. This comes first, since the next test would otherwise
        // send the user home during the first load.
        if (marketLoading && !marketHasValue)
            return GuardView::progress;
        if (!marketHasValue || !marketEnabled)
            return GuardView::home;
        // The platform gate applies to market pages as well, but is asked last: during the first
        // load the progress view shows even with the gate active.
        return gateActive ? GuardView::home : GuardView::child;
    }
    return GuardView::child;
}

QString AppRouter::screenFile(const QString &page) const
{
    static const QHash<QString, QString> folders = {
        {QStringLiteral("HomeScreen"), QStringLiteral("home")},
        {QStringLiteral("CalculatorScreen"), QStringLiteral("assessment")},
        {QStringLiteral("CombinedAssessmentScreen"), QStringLiteral("assessment")},
        {QStringLiteral("PediatricLiquidDoseScreen"), QStringLiteral("dosing")},
        {QStringLiteral("UnitConverterScreen"), QStringLiteral("dosing")},
        {QStringLiteral("AssistantsScreen"), QStringLiteral("assistants")},
        {QStringLiteral("AssistantChecklistScreen"), QStringLiteral("assistants")},
        {QStringLiteral("AssistantWizardScreen"), QStringLiteral("assistants")},
        {QStringLiteral("FlowchartReferenceScreen"), QStringLiteral("flowcharts")},
        {QStringLiteral("FlowchartDetailScreen"), QStringLiteral("flowcharts")},
        {QStringLiteral("ReferencesScreen"), QStringLiteral("references")},
        {QStringLiteral("DrugReferenceScreen"), QStringLiteral("drugs")},
        {QStringLiteral("DrugDetailScreen"), QStringLiteral("drugs")},
        {QStringLiteral("MarketProductsScreen"), QStringLiteral("drugs")},
        {QStringLiteral("MarketProductDetailScreen"), QStringLiteral("drugs")},
        {QStringLiteral("GlobalSearchScreen"), QStringLiteral("search")},
        {QStringLiteral("SettingsScreen"), QStringLiteral("settings")},
        {QStringLiteral("AiChatScreen"), QStringLiteral("ai")},
    };
    // A page without an entry falls back to the "chrome" folder, as NotFoundScreen does:
    // "chrome/NotFoundScreen.qml".
    return folders.value(page, QStringLiteral("chrome")) + QLatin1Char('/') + page + QStringLiteral(".qml");
}

QString AppRouter::guardView(const QString &guard, bool gateActive, bool marketLoading, bool marketHasValue,
                             bool marketEnabled) const
{
    // A name that belongs to neither guard is treated as no guard and shows the page.
    RouteGuard kind = RouteGuard::none;
    if (guard == routeGuardName(RouteGuard::platformGate))
        kind = RouteGuard::platformGate;
    else if (guard == routeGuardName(RouteGuard::marketProducts))
        kind = RouteGuard::marketProducts;
    switch (decideGuard(kind, gateActive, marketLoading, marketHasValue, marketEnabled)) {
    case GuardView::child: return QStringLiteral("child");
    case GuardView::home: return QStringLiteral("home");
    case GuardView::progress: return QStringLiteral("progress");
    }
    return QStringLiteral("child");
}

QString AppRouter::location() const
{
    return m_stack.isEmpty() ? QStringLiteral("/") : m_stack.last().match.location;
}

AppRouter::StackEntry AppRouter::entryFor(const QString &location, const QVariant &extra)
{
    // Each entry gets a fresh key, even for a location that is already open, so two entries for
    // one page can be told apart.
    return {resolve(location, extra), m_nextKey++, false};
}

void AppRouter::go(const QString &location, const QVariant &extra)
{
    request({Replace, location, extra});
}

void AppRouter::push(const QString &location, const QVariant &extra)
{
    request({Push, location, extra});
}

bool AppRouter::pop()
{
    // The last entry can't be popped. True means the request was accepted, not that the page is
    // gone: it may be waiting for confirmLeave.
    if (m_stack.size() <= 1)
        return false;
    request({Pop, {}, {}});
    return true;
}

bool AppRouter::canGoBack() const
{
    return canPop() || location() != QLatin1String("/");
}

bool AppRouter::back()
{
    if (pop())
        return true;
    if (!canGoBack())
        return false;
    // Reached with one entry that isn't home, such as after go("/settings"): back then leads to
    // home. Like pop, this may be held pending while the result is already true.
    go(QStringLiteral("/"));
    return true;
}

bool AppRouter::discardsWork(const Navigation &navigation) const
{
    // Asks what the operation would remove. A push removes nothing and a pop just the top entry,
    // whereas replacing the stack or closing the window loses work held anywhere in it, also on
    // covered pages.
    switch (navigation.operation) {
    case Push:
        return false;
    case Pop:
        return m_stack.last().holdsWork;
    case Replace:
    case Close:
        return std::any_of(m_stack.cbegin(), m_stack.cend(), [](const StackEntry &entry) { return entry.holdsWork; });
    }
    return false;
}

void AppRouter::request(const Navigation &navigation)
{
    if (discardsWork(navigation)) {
        // There is one pending slot, so a newer request replaces the one still waiting. A request
        // that loses no work clears the slot before it is applied, so an old question can't be
        // confirmed later against a changed stack.
        setPending(navigation);
        return;
    }
    setPending(std::nullopt);
    apply(navigation);
}

void AppRouter::apply(const Navigation &navigation)
{
    switch (navigation.operation) {
    case Replace:
        // go keeps nothing of the old stack: all its entries, with their work marks, are dropped
        // for the new one.
        m_stack = {entryFor(navigation.location, navigation.extra)};
        break;
    case Push:
        m_stack.append(entryFor(navigation.location, navigation.extra));
        break;
    case Pop:
        if (m_stack.size() <= 1)
            return;
        m_stack.removeLast();
        break;
    case Close:
        // The pages stay as they are until the window is gone.
        m_closeAgreed = true;
        // The agreement is set before the signal, so a listener that calls requestClose directly
        // from its handler already gets true.
        emit closeConfirmed();
        return;
    }
    // Both signals follow the change, so handlers that read location or entryAt see the new stack.
    emit navigated(navigation.operation);
    emit locationChanged();
}

void AppRouter::setPending(std::optional<Navigation> navigation)
{
    // The visible state is compared before and after: swapping one waiting navigation for another
    // emits nothing, unless one of them closes the window and the other doesn't.
    const bool was = leavePending();
    const bool wasClose = leaveCloses();
    m_pending = std::move(navigation);
    if (was != leavePending() || wasClose != leaveCloses())
        emit leavePendingChanged();
}

bool AppRouter::requestClose()
{
    // The agreement holds for the one close that follows it.
    if (std::exchange(m_closeAgreed, false))
        return true;
    const Navigation close{Close, {}, {}};
    // With no work held the close may go ahead at once, and any navigation still waiting is
    // dropped. Otherwise the close itself becomes the pending one and false tells the caller to
    // keep the window open.
    if (!discardsWork(close)) {
        setPending(std::nullopt);
        return true;
    }
    setPending(close);
    return false;
}

void AppRouter::setHoldsWork(int key, bool holds)
{
    // Entries are found by key because positions shift as the stack changes. A late report for an
    // entry already removed matches nothing and has no effect.
    for (StackEntry &entry : m_stack) {
        if (entry.key == key)
            entry.holdsWork = holds;
    }
}

void AppRouter::watchWork(int key, QObject *page)
{
    if (!page)
        return;
    // The page's own attached guard: the one its QML binds (created here when it binds none).
    auto *guard = qobject_cast<LeaveGuard *>(qmlAttachedPropertiesObject<LeaveGuard>(page));
    if (!guard)
        return;
    // Read once by hand, since the guard may already hold work before the connection below exists
    // and no signal would report it.
    setHoldsWork(key, guard->holdsWork());
    connect(guard, &LeaveGuard::holdsWorkChanged, this, [this, key, guard] { setHoldsWork(key, guard->holdsWork()); });
    // A page taken down with its view, not by a navigation, holds nothing any more.
    connect(guard, &QObject::destroyed, this, [this, key] { setHoldsWork(key, false); });
}

void AppRouter::confirmLeave()
{
    if (!m_pending)
        return;
    // Copied first, because clearing the slot destroys the stored navigation. It then goes
    // straight to apply: request would find the work still held and ask again.
    const Navigation navigation = *m_pending;
    setPending(std::nullopt);
    apply(navigation);
}

void AppRouter::cancelLeave()
{
    setPending(std::nullopt);
}

QVariantMap AppRouter::entryAt(int index) const
{
    // Index 0 is the bottom of the stack. An index outside it gives an empty map.
    if (index < 0 || index >= m_stack.size())
        return {};
    const RouteMatch &m = m_stack.at(index).match;
    // "key" is the value that setHoldsWork and watchWork expect, and "guard" is the name that
    // guardView takes.
    return {
        {QStringLiteral("key"), m_stack.at(index).key},
        {QStringLiteral("location"), m.location},
        {QStringLiteral("page"), m.page},
        {QStringLiteral("guard"), routeGuardName(m.guard)},
        {QStringLiteral("properties"), m.pageProperties},
    };
}

} // namespace clinova
