/*
 * Checks how stored preferences reach the language, theme, favourites and market notifiers, and
 * how changes made there get back to the store. A test builds a TestScope, sometimes seeding the
 * store through a lambda, then takes notifiers from its scope and waits until they hold a value or
 * an error. The waits matter because the store is opened on a later event-loop turn, so a freshly
 * fetched notifier still answers with its fallback. Later checks compare the notifier with the
 * store, with the signals seen, or with a notifier fetched after a restart.
 */
#include "app/app_scope.h"
#include "settings/favorites_notifier.h"
#include "settings/language_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "settings/theme_notifier.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using clinova::test::TestScope;

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for its
// namesake, which then runs once per row. The class has no fields, and each test builds its own
// TestScope.
class TestPreferencesState : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test and moves the standard paths to test locations, so that code
    // asking for them does not get the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void nothingStoredGivesDefaults()
    {
        TestScope env;
        auto *scope = env.scope();
        // While the store is being opened nothing holds a value, and readers use the defaults.
        QVERIFY(scope->languageNotifier()->isLoading());
        QCOMPARE(scope->languageNotifier()->lang(), QStringLiteral("tr"));
        QCOMPARE(scope->themeNotifier()->isDark(), false);
        // QTRY_VERIFY turns the event loop while it waits, which lets the opening finish. The same
        // defaults are then compared again: a reader must see no difference between "not yet
        // known" and "nothing stored".
        QTRY_VERIFY(scope->languageNotifier()->hasValue());
        QTRY_VERIFY(scope->themeNotifier()->hasValue());
        QTRY_VERIFY(scope->favoritesNotifier()->hasValue());
        QCOMPARE(scope->languageNotifier()->lang(), QStringLiteral("tr"));
        QCOMPARE(scope->themeNotifier()->isDark(), false);
        QCOMPARE(scope->favoritesNotifier()->favorites(), QStringList());
        // Nothing is written at start-up.
        QVERIFY(!env.store()->contains(QStringLiteral("lang")));
        QVERIFY(!env.store()->contains(QStringLiteral("theme")));
        QVERIFY(!env.store()->contains(QStringLiteral("favorites")));
    }

    void storedValuesAreRead_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("expectedLang");
        QTest::addColumn<bool>("expectedDark");
        QTest::newRow("dark") << "en" << "dark" << "en" << true;
        // The stored mode is matched exactly: "Dark" is not "dark", so it falls to light.
        QTest::newRow("other case is light") << "de" << "Dark" << "de" << false;
        QTest::newRow("light") << "tr" << "light" << "tr" << false;
        QTest::newRow("unknown language kept") << "fr" << "" << "fr" << false;
    }
    void storedValuesAreRead()
    {
        QFETCH(QString, lang);
        QFETCH(QString, theme);
        TestScope env([&](PreferencesStore &s) {
            s.setString(QStringLiteral("lang"), lang);
            s.setString(QStringLiteral("theme"), theme);
        });
        auto *scope = env.scope();
        QVERIFY(!scope->themeNotifier()->isDark()); // light until the stored value is known
        QTRY_VERIFY(scope->themeNotifier()->hasValue());
        QTRY_VERIFY(scope->languageNotifier()->hasValue());
        // QTEST compares with the named column of the current row.
        QTEST(scope->languageNotifier()->lang(), "expectedLang");
        QTEST(scope->themeNotifier()->isDark(), "expectedDark");
    }

    void setLangStoresThenPublishes()
    {
        TestScope env;
        auto *language = env.scope()->languageNotifier();
        QTRY_VERIFY(language->hasValue());
        QString storedAtPublish;
        // The slot runs inside the emission, so it samples the store at the moment of publishing.
        // If the notifier published before storing, the sample would not be "de" and the last
        // comparison would fail.
        connect(language, &AsyncState::stateChanged, this,
                [&] { storedAtPublish = env.store()->getString(QStringLiteral("lang")).value_or(QString()); });
        language->setLang(QStringLiteral("de"));
        QTRY_COMPARE(language->lang(), QStringLiteral("de"));
        QCOMPARE(storedAtPublish, QStringLiteral("de"));
    }

    // Read at start-up before the first frame: the stored mode is known at once, without an
    // event-loop turn, and the later scheduled opening neither reopens nor re-reads anything.
    void storedDarkThemeKnownBeforeTheFirstFrame_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("expectedDark");
        QTest::newRow("dark") << "dark" << true;
        QTest::newRow("light") << "light" << false;
        QTest::newRow("nothing stored") << "" << false;
    }
    void storedDarkThemeKnownBeforeTheFirstFrame()
    {
        QFETCH(QString, theme);
        TestScope env([&](PreferencesStore &s) {
            // The key is left out entirely for the row without a theme, so that row covers a
            // missing key.
            if (!theme.isEmpty())
                s.setString(QStringLiteral("theme"), theme);
        });
        auto *notifier = env.scope()->themeNotifier();
        // Fetched before the read below, so that it is already waiting on the store when the theme
        // is read.
        auto *language = env.scope()->languageNotifier();
        QSignalSpy changes(notifier, &AsyncState::stateChanged);
        notifier->readStoredModeNow();
        // A plain QVERIFY on purpose: QTRY_VERIFY could turn the event loop and so hide a value
        // that arrives late.
        QVERIFY(notifier->hasValue());
        QTEST(notifier->isDark(), "expectedDark");
        QCOMPARE(changes.count(), 1);
        // The other stored values waiting on the store are read in the same moment.
        QVERIFY(language->hasValue());
        // Nothing more happens on later turns; a second call changes nothing.
        notifier->readStoredModeNow();
        // Gives the scheduled opening time to run; a second read would show up as a second
        // stateChanged.
        QTest::qWait(20);
        QCOMPARE(changes.count(), 1);
        QTEST(notifier->isDark(), "expectedDark");
        // The notifier keeps working as before.
        const bool before = notifier->isDark();
        notifier->toggle();
        QTRY_COMPARE(notifier->isDark(), !before);
    }

    // A toggle made while the value is unknown starts from the light fallback, so the result is
    // dark even though dark was stored. Starting from the stored value would give light. Once the
    // value is known, the next toggle goes from dark to light as usual.
    void themeToggleBeforeTheStoredValueIsKnownGivesDark()
    {
        TestScope env([](PreferencesStore &s) { s.setString(QStringLiteral("theme"), QStringLiteral("dark")); });
        auto *theme = env.scope()->themeNotifier();
        theme->toggle(); // the current value is still unknown
        QTRY_VERIFY(theme->hasValue());
        QTRY_VERIFY(theme->isDark());
        QCOMPARE(env.store()->getString(QStringLiteral("theme")), QStringLiteral("dark"));
        theme->toggle();
        QTRY_VERIFY(!theme->isDark());
        QCOMPARE(env.store()->getString(QStringLiteral("theme")), QStringLiteral("light"));
    }

    void themePersistsAcrossRestart()
    {
        TestScope env;
        auto *theme = env.scope()->themeNotifier();
        QTRY_VERIFY(theme->hasValue());
        theme->toggle();
        QTRY_VERIFY(theme->isDark());
        QTRY_VERIFY(QFile::exists(env.preferencesPath())); // written later, by itself
        // The file is known to exist before the restart, so the write did not depend on the
        // shutdown. The notifier is then fetched anew, as the value has to come from the disk.
        env.restart();
        auto *again = env.scope()->themeNotifier();
        QTRY_VERIFY(again->hasValue());
        QVERIFY(again->isDark());
    }

    void favouritesToggle()
    {
        TestScope env([](PreferencesStore &s) {
            s.setStringList(QStringLiteral("favorites"), {QStringLiteral("bmi"), QStringLiteral("gcs"), QStringLiteral("bmi")});
        });
        auto *favorites = env.scope()->favoritesNotifier();
        QTRY_VERIFY(favorites->hasValue());

        favorites->toggle(QStringLiteral("bmi")); // only the first occurrence goes
        QCOMPARE(favorites->favorites(), (QStringList{QStringLiteral("gcs"), QStringLiteral("bmi")}));
        favorites->toggle(QStringLiteral("qtc")); // published at once, stored after
        favorites->toggle(QStringLiteral("qtc"));
        // No event-loop turn separates these toggles, so each must build on the list just
        // published. From gcs, bmi the first adds qtc, the second removes it and this one appends
        // heart, giving gcs, bmi, heart.
        favorites->toggle(QStringLiteral("heart"));
        const QStringList expected{QStringLiteral("gcs"), QStringLiteral("bmi"), QStringLiteral("heart")};
        QCOMPARE(favorites->favorites(), expected);
        // The store lags behind the published list, hence the wait here and not on the line
        // before.
        QTRY_COMPARE(env.store()->getStringList(QStringLiteral("favorites")).value_or(QStringList()), expected);
    }

    void brokenStoreFallsBackAndRefusesChanges()
    {
        TestScope env;
        // Must come before the notifiers are fetched, so that they meet the failure while opening
        // and end in the error state.
        env.breakStore();
        auto *scope = env.scope();
        QTRY_VERIFY(scope->languageNotifier()->hasError());
        QTRY_VERIFY(scope->themeNotifier()->hasError());
        QCOMPARE(scope->languageNotifier()->lang(), QStringLiteral("tr"));
        QCOMPARE(scope->themeNotifier()->isDark(), false);
        scope->languageNotifier()->setLang(QStringLiteral("en"));
        scope->themeNotifier()->toggle();
        // Refused changes give no signal to wait for, so time is allowed for a wrong value to
        // appear before checking that the defaults still stand.
        QTest::qWait(20);
        QCOMPARE(scope->languageNotifier()->lang(), QStringLiteral("tr"));
        QCOMPARE(scope->themeNotifier()->isDark(), false);
        // The favourite is shown but not stored.
        scope->favoritesNotifier()->toggle(QStringLiteral("bmi"));
        QCOMPARE(scope->favoritesNotifier()->favorites(), QStringList{QStringLiteral("bmi")});
    }

    // Unlike a store that cannot be opened, a store whose writes fail still accepts the change:
    // "en" is in force until the restart, after which the default "tr" returns.
    void failedWriteKeepsTheValueForTheSession()
    {
        TestScope env;
        auto *language = env.scope()->languageNotifier();
        QTRY_VERIFY(language->hasValue());
        env.store()->setFailWritesForTesting(true);
        language->setLang(QStringLiteral("en"));
        QTRY_COMPARE(language->lang(), QStringLiteral("en"));
        QTest::qWait(20);
        // Writes are still set to fail when the restart begins, so a last attempt at shutdown
        // cannot save "en" either.
        env.restart();
        auto *again = env.scope()->languageNotifier();
        QTRY_VERIFY(again->hasValue());
        QCOMPARE(again->lang(), QStringLiteral("tr"));
    }

    void marketSwitchDefaultsOnAndPublishesAfterADurableWrite()
    {
        TestScope env;
        auto *market = env.scope()->marketProductsEnabledNotifier();
        QVERIFY(!market->isEnabled()); // unknown reads as off
        QTRY_VERIFY(market->hasValue());
        // Off while unknown, on once the store is open with nothing stored: the default applies
        // only after the store has answered.
        QVERIFY(market->isEnabled());
        market->setEnabled(false);
        QTRY_VERIFY(!market->isEnabled());
        // Comparing the optional tells a stored false from a missing key, which would be nullopt.
        QCOMPARE(env.store()->getBool(QStringLiteral("market_products.enabled")), std::optional<bool>(false));

        env.store()->setFailWritesForTesting(true);
        // In contrast to the language, this switch is published only after its write succeeds, so
        // a failed write leaves the earlier false in place.
        market->setEnabled(true);
        QTest::qWait(20);
        QVERIFY(!market->isEnabled()); // the write failed: nothing published
    }
};

// Supplies a main with a QCoreApplication, enough for the event loop without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(TestPreferencesState)
#include "tst_preferences_state.moc"
