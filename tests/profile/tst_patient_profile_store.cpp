/*
 * Drives the profile notifier and the list-filter switch against a preferences store, checking
 * what is published against what is stored. A test may seed the store through the function given
 * to TestScope, then waits for loading, makes a change, waits for its future and compares the
 * notifier's profile with the keys. The order under test is write first, publish second, so a
 * change that fails to be written leaves both the profile on show and the keys as they were. After
 * a restart the notifier has to be fetched from the scope again.
 */
#include "app/app_scope.h"
#include "chrome/snack_bar.h"
#include "profile/patient_profile_notifier.h"
#include "settings/language_notifier.h"
#include "text/i18n.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>

using namespace clinova;
using clinova::test::TestScope;

namespace {
// These names are spelled out here, so a key renamed elsewhere fails the tests instead of leaving
// saved profiles unread.
const QString conditionsKey = QStringLiteral("patient_profile.conditions");
const QString renalKey = QStringLiteral("patient_profile.renal_function");
const QString classKey = QStringLiteral("patient_profile.child_pugh");
const QString filtersKey = QStringLiteral("patient_profile.filters_lists");

// Waits for a change's future on the event loop and gives its result.
bool await(QFuture<bool> future)
{
    // qWaitFor keeps processing events while it waits. Running out of the 5 seconds counts as
    // false.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
        return false;
    // A cancelled future is finished but may hold no result, and result() must not be called on
    // it, hence the count first.
    return future.resultCount() > 0 && future.result();
}

// Gives nullptr when loading does not end in time. It waits for the end of loading and not for a
// value, so loadsTheStoredProfile asks hasValue() as well.
PatientProfileNotifier *loadedProfile(TestScope &env)
{
    auto *notifier = env.scope()->patientProfileNotifier();
    if (!QTest::qWaitFor([&] { return !notifier->isLoading(); }, 5000))
        return nullptr;
    return notifier;
}
} // namespace

// The stored profile and the list-filter switch over a real preferences file.
class TestPatientProfileStore : public QObject
{
    Q_OBJECT
private slots:
    // Points QStandardPaths at test locations before the first test, so the user's own preferences
    // are not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void loadsTheStoredProfile()
    {
        TestScope env([](PreferencesStore &s) {
            s.setStringList(conditionsKey, {"foo", "hepatic", "renal", "renal"});
            s.setString(renalKey, "45|creatinineClearance");
            s.setString(classKey, "b");
        });
        // Fetched directly, because loadedProfile() would wait past the loading state checked
        // next.
        auto *notifier = env.scope()->patientProfileNotifier();
        // Readers see the empty profile while the store is read.
        QVERIFY(notifier->isLoading());
        QVERIFY(!notifier->profile().hasConditions());
        notifier = loadedProfile(env);
        QVERIFY(notifier && notifier->hasValue());
        const PatientProfile &p = notifier->profile();
        // The four stored names come down to two: foo is unknown and the second renal is a repeat.
        QCOMPARE(p.toStorage(), (QStringList{"hepatic", "renal"}));
        QCOMPARE(p.renalFunction()->value, 45.0);
        QCOMPARE(p.renalFunction()->measure, RenalMeasure::creatinineClearance);
        QCOMPARE(p.childPugh(), ChildPughClass::b);
        // Loading writes nothing.
        QCOMPARE(env.store()->getStringList(conditionsKey), (QStringList{"foo", "hepatic", "renal", "renal"}));
    }

    // The keys are captured inside the stateChanged handler, so the lists show what the store held
    // at the moment of publishing, not what it held once the future finished.
    void eachChangeWritesEveryKeyBeforeItIsPublished()
    {
        TestScope env;
        auto *notifier = loadedProfile(env);
        QVERIFY(notifier);
        QStringList keysAtPublish;
        // Each publication overwrites the list, so a check after a change sees the keys of the
        // latest one.
        connect(notifier, &AsyncState::stateChanged, this, [&] { keysAtPublish = env.store()->keys(); });

        QVERIFY(await(notifier->setRenalFunction(RenalFunction{30, RenalMeasure::egfr})));
        QCOMPARE(notifier->profile().toStorage(), QStringList{"renal"});
        QCOMPARE(env.store()->getStringList(conditionsKey), QStringList{"renal"});
        QCOMPARE(env.store()->getString(renalKey), QStringLiteral("30.0|egfr"));
        QVERIFY(!env.store()->contains(classKey));
        // 30 is below 60, so this single change writes two keys: the condition it adds and the
        // value. Both had to be there at publishing.
        QCOMPARE(keysAtPublish, (QStringList{conditionsKey, renalKey}));

        QVERIFY(await(notifier->setChildPugh(ChildPughClass::c)));
        QCOMPARE(keysAtPublish, (QStringList{conditionsKey, renalKey, classKey}));
        QCOMPARE(env.store()->getStringList(conditionsKey), (QStringList{"renal", "hepatic"}));
        QCOMPARE(env.store()->getString(classKey), QStringLiteral("c"));

        // Toggling a condition off removes the key of its value.
        QVERIFY(await(notifier->toggle(PatientCondition::renal)));
        QVERIFY(!env.store()->contains(renalKey));
        QVERIFY(await(notifier->toggle(PatientCondition::hepatic)));
        QVERIFY(!env.store()->contains(classKey));
        // With no condition left the key is removed, not written as an empty list.
        QVERIFY(!env.store()->contains(conditionsKey));
        // The last publication already found the store without keys, so removals come before
        // publishing as well.
        QVERIFY(keysAtPublish.isEmpty());
    }

    // 75 adds no condition, so the renal key is stored without a conditions key. Loading must not
    // take the missing list to mean that there is no profile at all.
    void aHighRenalValueAloneSurvivesARestart()
    {
        TestScope env;
        auto *notifier = loadedProfile(env);
        QVERIFY(await(notifier->setRenalFunction(RenalFunction{75, RenalMeasure::egfr})));
        QVERIFY(!notifier->profile().hasConditions());
        QVERIFY(!env.store()->contains(conditionsKey));
        QCOMPARE(env.store()->getString(renalKey), QStringLiteral("75.0|egfr"));
        QVERIFY(env.store()->commit());

        env.restart();
        // The earlier pointer came from the scope before the restart, so the notifier is fetched
        // again.
        notifier = loadedProfile(env);
        QVERIFY(notifier->profile().renalFunction());
        QCOMPARE(notifier->profile().renalFunction()->value, 75.0);
        QVERIFY(!notifier->profile().hasConditions());
        // Toggling renal keeps it; any other condition drops it and its key.
        QVERIFY(await(notifier->toggle(PatientCondition::renal)));
        QCOMPARE(notifier->profile().renalFunction()->value, 75.0);
        // Renal is held by now, so adding elderly leaves the 75 alone. It goes when renal is
        // toggled off below, and its key with it.
        QVERIFY(await(notifier->toggle(PatientCondition::elderly)));
        QVERIFY(notifier->profile().renalFunction());
        QVERIFY(await(notifier->toggle(PatientCondition::renal)));
        QVERIFY(!notifier->profile().renalFunction());
        QVERIFY(!env.store()->contains(renalKey));
    }

    // A change must start from the result of the one queued before it, not from the profile on
    // show. Otherwise all three would start from the empty profile and the last would leave just
    // hepatic.
    void quickSuccessiveChangesEachBuildOnTheOneBefore()
    {
        TestScope env;
        auto *notifier = loadedProfile(env);
        // Three changes in one event-loop turn: none may be lost.
        auto first = notifier->toggle(PatientCondition::elderly);
        auto second = notifier->toggle(PatientCondition::pregnancy);
        auto third = notifier->setChildPugh(ChildPughClass::a);
        // Waiting for the last change is enough: changes finish in the order they were made, which
        // the next two checks confirm.
        QVERIFY(await(third));
        // isFinished() is asked first because result() would block on an unfinished future.
        QVERIFY(first.isFinished() && first.result());
        QVERIFY(second.isFinished() && second.result());
        QCOMPARE(notifier->profile().toStorage(), (QStringList{"elderly", "pregnancy", "hepatic"}));
        QCOMPARE(env.store()->getStringList(conditionsKey), (QStringList{"elderly", "pregnancy", "hepatic"}));
        QCOMPARE(env.store()->getString(classKey), QStringLiteral("a"));
    }

    void aChangeBeforeTheStoreIsReadStartsFromTheStoredProfile()
    {
        TestScope env([](PreferencesStore &s) { s.setStringList(conditionsKey, {"qtRisk"}); });
        auto *notifier = env.scope()->patientProfileNotifier();
        QVERIFY(notifier->isLoading());
        // The change is made while the store is still being read and has to wait for it. Starting
        // from the empty profile would write renal alone and lose the stored qtRisk.
        QVERIFY(await(notifier->toggle(PatientCondition::renal)));
        QCOMPARE(notifier->profile().toStorage(), (QStringList{"qtRisk", "renal"}));
        QCOMPARE(env.store()->getStringList(conditionsKey), (QStringList{"qtRisk", "renal"}));
    }

    void clearRemovesTheProfileKeysAndKeepsTheFilterSwitch()
    {
        TestScope env([](PreferencesStore &s) {
            s.setStringList(conditionsKey, {"renal", "hepatic"});
            s.setString(renalKey, "20.0|egfr");
            s.setString(classKey, "a");
            // The filter switch shares the key prefix with the profile, so clearing by prefix
            // would wrongly remove it.
            s.setBool(filtersKey, true);
        });
        auto *notifier = loadedProfile(env);
        QVERIFY(notifier->profile().hasConditions());
        QVERIFY(await(notifier->clear()));
        QVERIFY(!notifier->profile().hasConditions());
        QVERIFY(!notifier->profile().renalFunction());
        for (const QString &key : {conditionsKey, renalKey, classKey})
            QVERIFY2(!env.store()->contains(key), qPrintable(key));
        QCOMPARE(env.store()->getBool(filtersKey), true);
        auto *filters = env.scope()->patientProfileFiltersNotifier();
        // The switch has a notifier of its own that loads separately, so its value is waited for.
        QTRY_VERIFY(filters->hasValue());
        QVERIFY(filters->isEnabled());
    }

    // These are values that fromStorage would not load again. Storing one would show a number that
    // is gone after a restart, so the change is refused before anything is written.
    void renalValuesThatCouldNotBeReadBackAreRefused_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("above 300") << 300.5;
        QTest::newRow("negative") << -1.0;
    }
    void renalValuesThatCouldNotBeReadBackAreRefused()
    {
        QFETCH(double, value);
        TestScope env([](PreferencesStore &s) { s.setStringList(conditionsKey, {"elderly"}); });
        auto *notifier = loadedProfile(env);
        // Created after loading, so the publication that ends loading is not counted.
        QSignalSpy published(notifier, &AsyncState::stateChanged);
        QVERIFY(!await(notifier->setRenalFunction(RenalFunction{value, RenalMeasure::egfr})));
        QCOMPARE(published.count(), 0);
        QCOMPARE(notifier->profile().toStorage(), QStringList{"elderly"});
        QVERIFY(!env.store()->contains(renalKey));
    }

    void anUnavailableStoreFailsTheChangeAndPublishesNothing()
    {
        TestScope env;
        // The store is broken before the notifier is first fetched, so its first read already
        // meets the failure.
        env.breakStore();
        auto *notifier = env.scope()->patientProfileNotifier();
        // The future still finishes, with false, so callers that wait on it are not left hanging.
        QVERIFY(!await(notifier->toggle(PatientCondition::renal)));
        QVERIFY(notifier->hasError());
        QVERIFY(!notifier->profile().hasConditions());
        auto *filters = env.scope()->patientProfileFiltersNotifier();
        // No result is taken from this call; the failure is seen in the notifier's state, and the
        // switch stays off.
        filters->setEnabled(true);
        QTRY_VERIFY(filters->hasError());
        QVERIFY(!filters->isEnabled());
    }

    // The profile on show is always the stored one: a change that could not be written is not
    // published, the store's keys go back to the profile on show, and the user hears of it once.
    void aChangeThatCouldNotBeWrittenIsNotPublished()
    {
        TestScope env([](PreferencesStore &s) { s.setStringList(conditionsKey, {"elderly"}); });
        auto *notifier = loadedProfile(env);
        QVERIFY(notifier);
        // Both spies start after loading, so they count what the failed change causes and nothing
        // earlier.
        QSignalSpy published(notifier, &AsyncState::stateChanged);
        QSignalSpy shown(SnackBar::instance(), &SnackBar::errorRequested);
        env.store()->setFailWritesForTesting(true);

        // This change touches two keys, since 30 also adds renal to the conditions. Neither may
        // keep its new content.
        QVERIFY(!await(notifier->setRenalFunction(RenalFunction{30, RenalMeasure::egfr})));
        QCOMPARE(published.count(), 0);
        QCOMPARE(notifier->profile().toStorage(), QStringList{"elderly"});
        QVERIFY(!notifier->profile().renalFunction());
        QCOMPARE(env.store()->getStringList(conditionsKey), QStringList{"elderly"});
        QVERIFY(!env.store()->contains(renalKey));
        // One message for the whole change, although it involves more than one key.
        QCOMPARE(shown.count(), 1);
        // The signal's first argument is the text itself, already in the current language.
        QCOMPARE(shown.at(0).at(0).toString(),
                 t(QStringLiteral("profile.saveFailed"), LanguageNotifier::instance()->lang()));

        // A later change starts from the profile on show and, once the disk takes it, is kept.
        env.store()->setFailWritesForTesting(false);
        // Elderly is the profile on show, so the result is elderly and pregnancy; the renal value
        // of the failed change must not return.
        QVERIFY(await(notifier->toggle(PatientCondition::pregnancy)));
        QCOMPARE(shown.count(), 1);
        env.restart();
        notifier = loadedProfile(env);
        QCOMPARE(notifier->profile().toStorage(), (QStringList{"elderly", "pregnancy"}));
        QVERIFY(!notifier->profile().renalFunction());
    }

    void filterSwitchIsStoredThenPublished()
    {
        TestScope env;
        auto *filters = env.scope()->patientProfileFiltersNotifier();
        // The switch reads as off while loading, and still as off once a store without the key has
        // been read.
        QVERIFY(!filters->isEnabled());
        QTRY_VERIFY(filters->hasValue());
        QVERIFY(!filters->isEnabled());
        // Empty until the first publication, so a signal that never came cannot pass for a stored
        // false.
        std::optional<bool> storedAtPublish;
        connect(filters, &AsyncState::stateChanged, this, [&] { storedAtPublish = env.store()->getBool(filtersKey); });
        filters->setEnabled(true);
        // setEnabled() does not take effect at once; the switch turns on after the write, which
        // the captured value then proves.
        QTRY_VERIFY(filters->isEnabled());
        QCOMPARE(storedAtPublish, true);
        QVERIFY(env.store()->commit());
        env.restart();
        filters = env.scope()->patientProfileFiltersNotifier();
        QTRY_VERIFY(filters->isEnabled());
    }

    // These overloads take the stored names as text. Their calls are made back to back and the
    // test waits for the state they lead to.
    void qmlFacingCallsTakeStoredNames()
    {
        TestScope env;
        auto *notifier = loadedProfile(env);
        notifier->toggle(QStringLiteral("qtRisk"));
        notifier->toggle(QStringLiteral("QTRISK")); // unknown: nothing happens
        // 37.5 is below 60, so renal is added for creatinine clearance just as for eGFR.
        notifier->setRenalFunction(37.5, QStringLiteral("creatinineClearance"));
        notifier->setChildPugh(QStringLiteral("c"));
        QTRY_COMPARE(notifier->profile().toStorage(), (QStringList{"qtRisk", "renal", "hepatic"}));
        QCOMPARE(env.store()->getString(renalKey), QStringLiteral("37.5|creatinineClearance"));
        // A null name clears the class, and hepatic stays held.
        notifier->setChildPugh(QString());
        notifier->clearRenalFunction();
        // The renal value is cleared after the class, so once it is gone the class must be gone
        // too.
        QTRY_VERIFY(!notifier->profile().renalFunction());
        QVERIFY(!notifier->profile().childPugh());
        // Clearing both values leaves the three conditions; clearProfile() then removes them.
        QCOMPARE(notifier->profile().conditions().size(), 3);
        notifier->clearProfile();
        QTRY_VERIFY(!notifier->profile().hasConditions());
    }
};

// Runs with a QCoreApplication, which gives the futures and waits above an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestPatientProfileStore)
#include "tst_patient_profile_store.moc"
