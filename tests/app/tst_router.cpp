/*
 * Exercises the app's routing at three levels. The static functions come first: the route table,
 * resolve, which turns a location and an extra into a page with its properties, isKnownRoute and
 * decideGuard. Then a router object is driven through go, push, pop and back, with its depth,
 * location and navigated signal watched. Last comes the question raised before a page holding
 * entries is lost: a held navigation or window close sets leavePending, and cancelLeave or
 * confirmLeave settles it. The router learns what holds work through setHoldsWork or watchWork,
 * both given the key of a stack entry.
 */
#include "app/app_router.h"
#include "ai/models/ai_chat_context.h"
#include "app/leave_guard.h"

#include <QQmlEngine>

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;

// QTest stores a column's values as QVariant, so the "view" column of guards_data needs GuardView
// known to the meta-type system. The macro has to stand outside every namespace and before the
// first use of the type as a column.
Q_DECLARE_METATYPE(clinova::GuardView)

class TestRouter : public QObject
{
    Q_OBJECT
private slots:
    // Pins the table by position as well as by size: a route inserted before index 5 or 10 shifts
    // those entries and fails here even if it resolves well. Change the indexes together with the
    // table.
    void tableHasEighteenRoutesInOrder()
    {
        const auto &routes = AppRouter::routes();
        QCOMPARE(routes.size(), 18);
        QCOMPARE(routes.first().path, QStringLiteral("/"));
        QCOMPARE(routes.at(5).path, QStringLiteral("/calc/:id"));
        QCOMPARE(routes.at(10).guard, RouteGuard::marketProducts);
        QCOMPARE(routes.last().path, QStringLiteral("/ai/provider"));
        QCOMPARE(routes.last().page, QStringLiteral("HomeScreen"));
    }

    // A row gives what a caller navigates with, the location and an optional extra, and the full
    // outcome. The final location differs from the given one in the redirect row only. The
    // properties are the exact set the page receives, so an additional key fails a row as surely
    // as a missing one.
    void resolve_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("finalLocation");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<QVariantMap>("properties");

        // An empty map is a real expectation: the page must receive no property at all, since
        // resolve() compares the key lists.
        const QVariantMap none;
        QTest::newRow("home") << "/" << QVariant() << "/" << "HomeScreen" << "none" << none;
        QTest::newRow("unit converter redirect") << "/calc/unit_converter" << QVariant() << "/unit-converter"
                                                 << "UnitConverterScreen" << "none" << none;
        QTest::newRow("ped_dose") << "/calc/ped_dose" << QVariant() << "/calc/ped_dose"
                                  << "PediatricLiquidDoseScreen" << "platformGate" << none;
        // showLinkedSummary reaches the calculator page even when no extra is given, as false, so
        // the page need not tell a missing flag from a refused one.
        QTest::newRow("calculator") << "/calc/qsofa" << QVariant() << "/calc/qsofa" << "CalculatorScreen" << "platformGate"
                                    << QVariantMap{{"itemId", "qsofa"}, {"showLinkedSummary", false}};
        // The extra also carries "source", which is absent from the expected properties: resolve
        // picks the keys it knows and does not pass the map through.
        QTest::newRow("linked summary true")
            << "/calc/qsofa" << QVariant(QVariantMap{{"showLinkedSummary", true}, {"source", "flowchart"}})
            << "/calc/qsofa" << "CalculatorScreen" << "platformGate"
            << QVariantMap{{"itemId", "qsofa"}, {"showLinkedSummary", true}};
        // Only a real boolean true switches the summary on. The text "true" here and the number 1
        // in the next row would both convert to true, so a plain toBool on the extra would break
        // these rows.
        QTest::newRow("linked summary text is false")
            << "/calc/qsofa" << QVariant(QVariantMap{{"showLinkedSummary", "true"}}) << "/calc/qsofa"
            << "CalculatorScreen" << "platformGate" << QVariantMap{{"itemId", "qsofa"}, {"showLinkedSummary", false}};
        QTest::newRow("linked summary 1 is false")
            << "/calc/qsofa" << QVariant(QVariantMap{{"showLinkedSummary", 1}}) << "/calc/qsofa"
            << "CalculatorScreen" << "platformGate" << QVariantMap{{"itemId", "qsofa"}, {"showLinkedSummary", false}};
        // Resolving does not check that the calculator exists. The id goes on as written, capitals
        // included, and the same page is chosen as for a known one.
        QTest::newRow("unknown calculator id reaches the page")
            << "/calc/NOPE" << QVariant() << "/calc/NOPE" << "CalculatorScreen" << "platformGate"
            << QVariantMap{{"itemId", "NOPE"}, {"showLinkedSummary", false}};
        // Without an extra calcIds is still handed over, as an empty list, while conditionId is
        // left out altogether. The next row shows both present.
        QTest::newRow("combined without extra") << "/combined-assessment" << QVariant() << "/combined-assessment"
                                                << "CombinedAssessmentScreen" << "platformGate"
                                                << QVariantMap{{"calcIds", QStringList()}};
        QTest::newRow("combined with ids and condition")
            << "/combined-assessment"
            << QVariant(QVariantMap{{"calcIds", QVariantList{"heart", "timi"}}, {"conditionId", "chest_pain"}})
            << "/combined-assessment" << "CombinedAssessmentScreen" << "platformGate"
            << QVariantMap{{"calcIds", QStringList{"heart", "timi"}}, {"conditionId", "chest_pain"}};
        // A query parameter that is missing gives no property: "drug" is not in the map, rather
        // than there with an empty text.
        QTest::newRow("market component only") << "/market-products?component=parasetamol" << QVariant()
                                               << "/market-products?component=parasetamol" << "MarketProductsScreen"
                                               << "marketProducts" << QVariantMap{{"component", "parasetamol"}};
        // A parameter written without a value does give a property, with an empty text. The
        // component shows the decoding: %20 becomes a space and %2B a plus sign, so "a%20b%2Bc"
        // reads as "a b+c". The location itself keeps its encoded form.
        QTest::newRow("market empty drug is empty text")
            << "/market-products?drug=&component=a%20b%2Bc" << QVariant() << "/market-products?drug=&component=a%20b%2Bc"
            << "MarketProductsScreen" << "marketProducts" << QVariantMap{{"drug", ""}, {"component", "a b+c"}};
        // A bare plus in the query stands for a space and %C3%BC is the UTF-8 form of ü, so the
        // drug is "ibuprofenü 200". A literal plus has to come as %2B, as in the row above.
        QTest::newRow("market query decoding")
            << "/market-products?drug=ibuprofen%C3%BC+200" << QVariant() << "/market-products?drug=ibuprofen%C3%BC+200"
            << "MarketProductsScreen" << "marketProducts" << QVariantMap{{"drug", QString::fromUtf8("ibuprofenü 200")}};
        QTest::newRow("market product") << "/market-products/p1" << QVariant() << "/market-products/p1"
                                        << "MarketProductDetailScreen" << "marketProducts" << QVariantMap{{"itemId", "p1"}};
        QTest::newRow("drug detail") << "/drugs/amoxicillin" << QVariant() << "/drugs/amoxicillin" << "DrugDetailScreen"
                                     << "platformGate" << QVariantMap{{"itemId", "amoxicillin"}};
        QTest::newRow("checklist is its own route") << "/assistants/checklist/c1" << QVariant()
                                                    << "/assistants/checklist/c1" << "AssistantChecklistScreen"
                                                    << "platformGate" << QVariantMap{{"itemId", "c1"}};
        QTest::newRow("flowchart has no guard") << "/flowcharts/f1" << QVariant() << "/flowcharts/f1"
                                                << "FlowchartDetailScreen" << "none" << QVariantMap{{"itemId", "f1"}};
        // An extra of another kind than an AiChatContext is dropped without an error: the chat
        // page opens with no properties.
        QTest::newRow("ai without context") << "/ai" << QVariant(QVariantMap{{"x", 1}}) << "/ai" << "AiChatScreen"
                                            << "platformGate" << none;
        QTest::newRow("ai provider shows home") << "/ai/provider" << QVariant() << "/ai/provider" << "HomeScreen"
                                                << "none" << none;
        QTest::newRow("not found") << "/nowhere/else" << QVariant() << "/nowhere/else" << "NotFoundScreen" << "none"
                                   << QVariantMap{{"location", "/nowhere/else"}};
        // A path under a known parent does not fall back to that parent: "x" is no child of
        // /assistants, so the whole location goes to the not-found page.
        QTest::newRow("trailing segment not a child") << "/assistants/x" << QVariant() << "/assistants/x"
                                                      << "NotFoundScreen" << "none"
                                                      << QVariantMap{{"location", "/assistants/x"}};
        // The id placeholder needs at least one character, so a trailing slash alone leads neither
        // to the detail page nor to the list.
        QTest::newRow("empty id does not match") << "/drugs/" << QVariant() << "/drugs/" << "NotFoundScreen" << "none"
                                                 << QVariantMap{{"location", "/drugs/"}};
    }
    // Compares the match field by field. The guard is compared by its name, which gives a readable
    // text when a row fails.
    void resolve()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, extra);
        const RouteMatch match = AppRouter::resolve(location, extra);
        QTEST(match.location, "finalLocation");
        QTEST(match.page, "page");
        QTEST(routeGuardName(match.guard), "guard");
        QFETCH(QVariantMap, properties);
        // QVariantMap keeps its keys sorted, so this compares the two sets of keys whatever the
        // order they were inserted in. It also ensures that each value looked up below exists.
        QCOMPARE(match.pageProperties.keys(), properties.keys());
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            const QVariant actual = match.pageProperties.value(it.key());
            // The text comparison below cannot tell the boolean true from the text "true", as both
            // convert to "true". This line makes sure a flag arrives as a boolean and a text does
            // not.
            QCOMPARE(actual.typeId() == QMetaType::Bool, it.value().typeId() == QMetaType::Bool);
            QCOMPARE(actual.toString(), it.value().toString());
            // A list of two ids converts to an empty text, so toString would accept a wrong list.
            // Comparing as string lists checks the ids and their order, without tying the page
            // property to one list type.
            QCOMPARE(actual.toStringList(), it.value().toStringList());
        }
    }

    // isKnownRoute takes a location from inside the app only: one leading slash, a path in the
    // table and a filled id. Whether the drug or product exists is not part of the answer. The
    // double slash row matters because such a text starts with a slash and yet names a host.
    void knownRoutes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("known");
        QTest::newRow("chat") << "/ai" << true;
        QTest::newRow("cited drug") << "/drugs/parasetamol" << true;
        QTest::newRow("cited market product") << "/market-products/mp_parol" << true;
        QTest::newRow("no leading slash") << "drugs/parasetamol" << false;
        QTest::newRow("web address") << "https://example.org/drugs/x" << false;
        QTest::newRow("scheme-relative") << "//example.org/drugs/x" << false;
        QTest::newRow("unknown path") << "/nowhere" << false;
        QTest::newRow("empty id") << "/drugs/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void knownRoutes()
    {
        QFETCH(QString, location);
        QTEST(AppRouter::isKnownRoute(location), "known");
    }

    // The chat context travels as the extra of the navigation and comes out as the "context"
    // property, equal to what was put in.
    void aiContextIsHandedOn()
    {
        const AiChatContext context(AiAssistantSnapshot{.assistantId = QStringLiteral("chest_pain"),
                                                        .assistantType = AiAssistantType::wizard,
                                                        .title = QStringLiteral("Chest pain"),
                                                        .route = QStringLiteral("/assistants/wizard/chest_pain"),
                                                        .language = QStringLiteral("en")});
        const RouteMatch match = AppRouter::resolve(QStringLiteral("/ai"), QVariant::fromValue(context));
        QCOMPARE(match.pageProperties.value(QStringLiteral("context")).value<AiChatContext>(), context);
        QObject other;
        // Two extras that must not become a context: a pointer to an unrelated object, and a
        // context built without a snapshot. In both cases the key is absent, so the page can rely
        // on its presence alone.
        for (const QVariant &extra : {QVariant::fromValue<QObject *>(&other), QVariant::fromValue(AiChatContext())}) {
            const RouteMatch plain = AppRouter::resolve(QStringLiteral("/ai"), extra);
            QVERIFY(!plain.pageProperties.contains(QStringLiteral("context")));
        }
    }

    // The rows spell out the precedence in decideGuard. The platform gate comes first for both
    // guarded kinds, then a market value that is already there, then loading, and a route without
    // a guard ignores all of it.
    void guards_data()
    {
        QTest::addColumn<int>("guard");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<bool>("marketLoading");
        QTest::addColumn<bool>("marketHasValue");
        QTest::addColumn<bool>("marketEnabled");
        QTest::addColumn<GuardView>("view");
        const int gate = int(RouteGuard::platformGate);
        const int market = int(RouteGuard::marketProducts);
        QTest::newRow("gate off") << gate << false << false << false << false << GuardView::child;
        QTest::newRow("gate on") << gate << true << false << false << false << GuardView::home;
        // The progress view is for the first load only, while there is no value yet. Once loading
        // has ended without one, as in "market read failed", the guard sends the user home.
        QTest::newRow("market loading") << market << false << true << false << false << GuardView::progress;
        QTest::newRow("market off") << market << false << false << true << false << GuardView::home;
        QTest::newRow("market read failed") << market << false << false << false << false << GuardView::home;
        QTest::newRow("market on") << market << false << false << true << true << GuardView::child;
        // A value already read outweighs a reload in progress. Showing progress here would replace
        // the open market page each time the setting is read again.
        QTest::newRow("market reloading keeps value") << market << false << true << true << true << GuardView::child;
        QTest::newRow("market on behind gate") << market << true << false << true << true << GuardView::home;
        QTest::newRow("no guard") << int(RouteGuard::none) << true << true << false << false << GuardView::child;
    }
    // The guard travels through the data table as an int and is cast back here, so only GuardView
    // needs the meta-type declaration at the top.
    void guards()
    {
        QFETCH(int, guard);
        QFETCH(bool, gate);
        QFETCH(bool, marketLoading);
        QFETCH(bool, marketHasValue);
        QFETCH(bool, marketEnabled);
        QTEST(AppRouter::decideGuard(RouteGuard(guard), gate, marketLoading, marketHasValue, marketEnabled), "view");
    }

    void goReplacesPushAddsPopReturns()
    {
        AppRouter router(nullptr);
        QSignalSpy navigated(&router, &AppRouter::navigated);
        QCOMPARE(router.location(), QStringLiteral("/"));
        QVERIFY(!router.canPop());
        router.push(QStringLiteral("/calc/bmi"));
        router.push(QStringLiteral("/drugs/x"));
        // The router starts with "/" on its stack, so two pushes make three entries.
        QCOMPARE(router.depth(), 3);
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/calc/bmi"));
        // go drops the whole stack, here "/" and /calc/bmi, and puts the new location in their
        // place. That is why the pop two checks further on has nothing to return to and gives
        // false.
        router.go(QStringLiteral("/settings"));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.location(), QStringLiteral("/settings"));
        QVERIFY(!router.pop());
        // Two pushes, one pop and one go make four signals. The refused pop must not add a fifth,
        // as a listener would otherwise act on a navigation that did not happen.
        QCOMPARE(navigated.size(), 4);
        QCOMPARE(navigated.last().first().value<AppRouter::Operation>(), AppRouter::Replace);
    }

    // A page holding the user's entries is never removed without the user's word: a navigation
    // that would remove it waits; "stay" leaves the stack as it was, "discard" carries it out.
    void leaveGuard_data()
    {
        // What decides whether a row asks is whether the navigation would remove the holding
        // entry, not whether that entry is the one on show.
        QTest::addColumn<QStringList>("stack"); // the first entry opened with go, the others pushed
        QTest::addColumn<int>("holding"); // the entry that holds work
        QTest::addColumn<QString>("navigation"); // "go <location>", "push <location>", "pop", "back"
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("location"); // after the navigation went through
        QTest::addColumn<int>("depth");

        const QString checklist = QStringLiteral("/assistants/checklist/chest_xray");
        QTest::newRow("back pops the page") << QStringList{"/", checklist} << 1 << "back" << true << "/" << 1;
        QTest::newRow("pop") << QStringList{"/", checklist} << 1 << "pop" << true << "/" << 1;
        // With a single entry there is nothing to pop, so back leads to "/" instead. This removes
        // the page just as a pop does and has to ask as well.
        QTest::newRow("back home from a page opened with go")
            << QStringList{checklist} << 0 << "back" << true << "/" << 1;
        QTest::newRow("go from the page") << QStringList{"/assistants", checklist} << 1 << "go /assistants" << true
                                          << "/assistants" << 1;
        // The page on show holds nothing, but go clears the whole stack and would take the
        // checklist below with it, so the question is due.
        QTest::newRow("go from a page pushed over it")
            << QStringList{"/", checklist, "/drugs/x"} << 1 << "go /flowcharts" << true << "/flowcharts" << 1;
        QTest::newRow("push keeps the page below")
            << QStringList{"/", checklist} << 1 << "push /settings" << false << "/settings" << 3;
        QTest::newRow("pop of a page above it") << QStringList{"/", checklist, "/settings"} << 1 << "pop" << false
                                                << checklist << 2;
        QTest::newRow("no page holds work") << QStringList{"/", checklist} << -1 << "go /assistants" << false
                                            << "/assistants" << 1;
    }
    // Runs an asking row twice, first answered with "stay" and then with "discard", so both
    // answers start from the same stack. A row that does not ask goes straight to the final
    // checks.
    void leaveGuard()
    {
        QFETCH(QStringList, stack);
        QFETCH(int, holding);
        QFETCH(QString, navigation);
        QFETCH(bool, asks);
        AppRouter router(nullptr);
        router.go(stack.first());
        for (const QString &location : stack.mid(1))
            router.push(location);
        if (holding >= 0)
            router.setHoldsWork(router.entryAt(holding).value(QStringLiteral("key")).toInt(), true);
        // The spies are created once the stack is built, so the counts below start at zero and
        // cover only the navigation under test.
        const QString before = router.location();
        QSignalSpy navigated(&router, &AppRouter::navigated);
        QSignalSpy pending(&router, &AppRouter::leavePendingChanged);

        // Splits "go /assistants" at its first space into the verb and the location; for "pop" and
        // "back" the location is empty. Both of these return true even when the navigation is
        // held: the result says that the request was taken, not that the page has changed.
        const auto navigate = [&] {
            const QString how = navigation.section(u' ', 0, 0);
            const QString where = navigation.section(u' ', 1);
            if (how == u"go")
                router.go(where);
            else if (how == u"push")
                router.push(where);
            else
                QVERIFY(how == u"pop" ? router.pop() : router.back());
        };
        navigate();
        QCOMPARE(router.leavePending(), asks);
        if (asks) {
            QCOMPARE(navigated.size(), 0);
            QCOMPARE(router.location(), before);
            QCOMPARE(router.depth(), stack.size());
            router.cancelLeave();
            QVERIFY(!router.leavePending());
            // One signal when the question opened and one when it was withdrawn.
            QCOMPARE(pending.size(), 2);
            QCOMPARE(router.location(), before);
            QCOMPARE(navigated.size(), 0);
            // cancelLeave drops the held navigation rather than parking it, so it has to be
            // requested again before it can be confirmed.
            navigate();
            QVERIFY(router.leavePending());
            router.confirmLeave();
            QVERIFY(!router.leavePending());
        }
        // Exactly one navigation on either path: the held attempts emitted nothing, and confirming
        // carries the navigation out once.
        QCOMPARE(navigated.size(), 1);
        QTEST(router.location(), "location");
        QTEST(router.depth(), "depth");
        // Once the page is discarded, the next way back goes without a question.
        if (asks && router.canGoBack()) {
            QVERIFY(router.back());
            QVERIFY(!router.leavePending());
        }
    }

    // The router follows the page's own guard, and forgets it with the page.
    void followsThePagesGuard()
    {
        // The attached guard object is found through the registered QML type. Without this
        // registration the call below would have no attached type to create the guard from.
        qmlRegisterTypesAndRevisions<LeaveGuard>("Clinova.Core", 1);
        AppRouter router(nullptr);
        router.push(QStringLiteral("/assistants/checklist/chest_xray"));
        router.push(QStringLiteral("/settings"));
        // The key of the checklist entry, which lies below /settings. The hold belongs to the
        // entry and not to whichever page is on top.
        const int key = router.entryAt(1).value(QStringLiteral("key")).toInt();
        auto page = std::make_unique<QObject>();
        auto *guard = qobject_cast<LeaveGuard *>(qmlAttachedPropertiesObject<LeaveGuard>(page.get()));
        // The guard holds work before the router starts to watch it, so watchWork has to read the
        // current state and not only wait for the next change.
        guard->setHoldsWork(true);
        router.watchWork(key, page.get());
        QVERIFY(router.pop());
        QVERIFY(router.back());
        QVERIFY(router.leavePending());
        router.cancelLeave();
        // Switching the hold off and on again after a cancelled question checks that the router
        // still listens to the guard once it has asked.
        guard->setHoldsWork(false);
        guard->setHoldsWork(true);
        QVERIFY(router.back());
        QVERIFY(router.leavePending());
        router.cancelLeave();
        // Destroying the page takes its guard along. The router must let go of the hold at that
        // moment, or the entry would go on asking about entries that no longer exist.
        page.reset();
        QVERIFY(router.back());
        QVERIFY(!router.leavePending());
        QCOMPARE(router.location(), QStringLiteral("/"));
    }

    // Closing the window passes the same guard: while a page anywhere on the stack holds entries
    // the close waits for the user's word; "stay" keeps every page, "discard" lets the window close
    // once, and the next close asks again.
    void closeGuard_data()
    {
        // The stack in this test is "/", the checklist and /settings, so entry 2 is the page on
        // show and entry 1 the one below it.
        QTest::addColumn<int>("holding"); // the entry that holds work, -1 for none
        QTest::addColumn<QString>("reply"); // "stay" or "discard"; unused when nothing is asked
        QTest::addColumn<bool>("closes"); // the window may close in the end

        QTest::newRow("nothing entered closes at once") << -1 << "" << true;
        QTest::newRow("the page shown, stay") << 2 << "stay" << false;
        QTest::newRow("the page shown, discard") << 2 << "discard" << true;
        QTest::newRow("a page below, stay") << 1 << "stay" << false;
        QTest::newRow("a page below, discard") << 1 << "discard" << true;
    }
    void closeGuard()
    {
        QFETCH(int, holding);
        QFETCH(QString, reply);
        QFETCH(bool, closes);
        AppRouter router(nullptr);
        router.push(QStringLiteral("/assistants/checklist/chest_xray"));
        router.push(QStringLiteral("/settings"));
        if (holding >= 0)
            router.setHoldsWork(router.entryAt(holding).value(QStringLiteral("key")).toInt(), true);
        QSignalSpy navigated(&router, &AppRouter::navigated);
        QSignalSpy confirmed(&router, &AppRouter::closeConfirmed);

        if (holding < 0) {
            // With nothing to lose the return value alone allows the close. closeConfirmed stays
            // silent, as it is the answer to a close that had to wait.
            QVERIFY(router.requestClose());
            QVERIFY(!router.leavePending());
            QCOMPARE(confirmed.size(), 0);
            return;
        }
        QVERIFY(!router.requestClose());
        QVERIFY(router.leavePending());
        // leavePending says that a question is open; leaveCloses says that it concerns the window
        // rather than a navigation.
        QVERIFY(router.leaveCloses());
        if (reply == u"stay")
            router.cancelLeave();
        else
            router.confirmLeave();
        QVERIFY(!router.leavePending());
        QVERIFY(!router.leaveCloses());
        QCOMPARE(confirmed.size(), closes ? 1 : 0);
        // The pages stay as they were, whatever the answer.
        QCOMPARE(navigated.size(), 0);
        QCOMPARE(router.depth(), 3);
        QCOMPARE(router.location(), QStringLiteral("/settings"));
        // After "discard" the window asks to close again and is let through this once. After
        // "stay" the same request is refused, which opens the question anew.
        QCOMPARE(router.requestClose(), closes);
        // The agreement served the one close: the next one asks again.
        QVERIFY(!router.requestClose());
        QVERIFY(router.leaveCloses());
        router.cancelLeave();
    }

    // A close asked while a navigation waits takes its place, and the reverse.
    void closeAndNavigationTakeEachOthersPlace()
    {
        AppRouter router(nullptr);
        router.push(QStringLiteral("/assistants/checklist/chest_xray"));
        router.setHoldsWork(router.entryAt(1).value(QStringLiteral("key")).toInt(), true);
        QSignalSpy pending(&router, &AppRouter::leavePendingChanged);
        QSignalSpy confirmed(&router, &AppRouter::closeConfirmed);
        // back is held by the checklist's entries, so the open question concerns a navigation.
        QVERIFY(router.back());
        QVERIFY(!router.leaveCloses());
        QVERIFY(!router.requestClose());
        QVERIFY(router.leavePending());
        QVERIFY(router.leaveCloses());
        // One signal for the held navigation and one when the close took its place. leavePending
        // stayed true between the two, so the signal also announces a change in what the question
        // is about.
        QCOMPARE(pending.size(), 2);
        // This go would remove the checklist and is held too, now in the place of the close. The
        // confirmation that follows must carry out the navigation and must not confirm the
        // window's close.
        router.go(QStringLiteral("/assistants"));
        QVERIFY(!router.leaveCloses());
        router.confirmLeave();
        QCOMPARE(confirmed.size(), 0);
        QCOMPARE(router.location(), QStringLiteral("/assistants"));
        // The confirmed go removed the checklist and its hold, so the close needs no question.
        QVERIFY(router.requestClose());
    }

    // While a question is open, a navigation that needs none goes through and withdraws it.
    void laterNavigationTakesThePlaceOfAHeldOne()
    {
        AppRouter router(nullptr);
        router.push(QStringLiteral("/assistants/checklist/chest_xray"));
        router.setHoldsWork(router.entryAt(1).value(QStringLiteral("key")).toInt(), true);
        router.go(QStringLiteral("/assistants"));
        QVERIFY(router.leavePending());
        // A push keeps the checklist on the stack, so it goes through at once. The held go to
        // /assistants is dropped, as its question was asked about a stack that has changed since.
        router.push(QStringLiteral("/settings"));
        QVERIFY(!router.leavePending());
        QCOMPARE(router.depth(), 3);
        // With nothing pending a late confirmation does nothing. If the held go had survived, the
        // location would now be /assistants.
        router.confirmLeave();
        QCOMPARE(router.location(), QStringLiteral("/settings"));
    }
};

// Runs with a core application only, so the whole test works without a display.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
