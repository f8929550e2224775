// What the stored settings do when the disk refuses them: a refused durable switch is taken back,
// an unreadable file gives a session-only store, and a failed write is told once and retried.
#include "app/app_scope.h"
#include "chrome/snack_bar.h"
#include "settings/language_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "settings/preferences_store.h"
#include "settings/theme_notifier.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

using namespace clinova;
using clinova::test::TestScope;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool fileHas(const QString &path, const char *fragment)
{
    return readAll(path).contains(fragment);
}

} // namespace

class TestPreferencesFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The refused value must not reach the disk with the next write of another key.
    void aRefusedDurableSwitchIsTakenBack()
    {
        TestScope env;
        auto *scope = env.scope();
        auto *market = scope->marketProductsEnabledNotifier();
        QTRY_VERIFY(market->hasValue());
        market->setEnabled(false);
        QTRY_VERIFY(!market->isEnabled());

        // Another window holds the file's lock for longer than a write waits.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Preferences not saved: another process held the lock")));
        QLockFile held(env.preferencesPath() + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        QSignalSpy published(market, &AsyncState::stateChanged);
        const QString key = QStringLiteral("market_products.enabled");
        market->setEnabled(true);
        QTRY_COMPARE(env.store()->getBool(key), std::optional<bool>(true)); // while the write waits
        QTRY_COMPARE_WITH_TIMEOUT(env.store()->getBool(key), std::optional<bool>(false), 10000);
        QVERIFY(!market->isEnabled());
        QCOMPARE(published.size(), 0);
        held.unlock();

        QTRY_VERIFY(scope->themeNotifier()->hasValue());
        scope->themeNotifier()->toggle();
        QTRY_VERIFY(fileHas(env.preferencesPath(), "\"dark\""));
        env.restart();
        market = env.scope()->marketProductsEnabledNotifier();
        QTRY_VERIFY(market->hasValue());
        QVERIFY(!market->isEnabled());
    }

    void anUnreadableFileIsLeftAloneAndSettingsServeTheSession_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("no read permission") << "permission";
    }
    void anUnreadableFileIsLeftAloneAndSettingsServeTheSession()
    {
        QFETCH(QString, cause);
        TestScope env;
        const QString path = env.preferencesPath();
        const QByteArray stored = "{\"lang\": \"de\", \"theme\": \"dark\"}";
        if (cause == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stored);
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Preferences file \\S+ cannot be read: .* left as it "
                                                               "is and changes are kept for this session only$")));
        env.restart();
        QSignalSpy shown(SnackBar::instance(), &SnackBar::errorRequested);
        auto *scope = env.scope();
        auto *language = scope->languageNotifier();
        auto *theme = scope->themeNotifier();
        QTRY_VERIFY(language->hasValue());
        QTRY_VERIFY(theme->hasValue());
        QVERIFY(env.store() && !env.store()->persists());

        // Theme and language keep answering for the session.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Preferences not saved: .*this session only$")));
        language->setLang(QStringLiteral("en"));
        theme->toggle();
        QTRY_COMPARE(language->lang(), QStringLiteral("en"));
        QTRY_VERIFY(theme->isDark());
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), t(QStringLiteral("ui.settingsSessionOnly"), QStringLiteral("en")));

        // Never written over, not even at the end of the session.
        env.restart();
        if (cause == QLatin1String("folder")) {
            QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        } else {
            QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(readAll(path), stored);
        }
        QCOMPARE(QDir(QFileInfo(path).path()).entryList({QStringLiteral("preferences.json?*")}, QDir::AllEntries),
                 QStringList());
    }

    // Told once per session, retried until the disk takes it, and nothing lost meanwhile.
    void aFailedWriteIsToldOnceAndRetried()
    {
        TestScope env;
        auto *scope = env.scope();
        auto *theme = scope->themeNotifier();
        auto *language = scope->languageNotifier();
        QTRY_VERIFY(theme->hasValue());
        QSignalSpy shown(SnackBar::instance(), &SnackBar::errorRequested);
        QSignalSpy failed(env.store(), &PreferencesStore::writeFailed);
        env.store()->setFailWritesForTesting(true);

        theme->toggle();
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(theme->isDark()); // in force for the session
        language->setLang(QStringLiteral("de"));
        QTest::qWait(300); // waits for the back-off: no write in between
        QCOMPARE(failed.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, 5000);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), t(QStringLiteral("ui.settingsSaveFailed"), QStringLiteral("tr")));

        env.store()->setFailWritesForTesting(false);
        QTRY_VERIFY_WITH_TIMEOUT(fileHas(env.preferencesPath(), "\"de\""), 10000);
        QVERIFY(fileHas(env.preferencesPath(), "\"dark\""));
        QTRY_VERIFY(!env.store()->hasUnsavedChanges());
        QCOMPARE(shown.size(), 1);
    }

    void aWriteStillFailingIsTriedOnceMoreAtQuit()
    {
        TestScope env;
        auto *language = env.scope()->languageNotifier();
        QTRY_VERIFY(language->hasValue());
        QSignalSpy failed(env.store(), &PreferencesStore::writeFailed);
        env.store()->setFailWritesForTesting(true);
        language->setLang(QStringLiteral("en"));
        QTRY_COMPARE(failed.size(), 1);
        env.store()->setFailWritesForTesting(false); // before the retry is due
        env.restart();
        auto *again = env.scope()->languageNotifier();
        QTRY_VERIFY(again->hasValue());
        QCOMPARE(again->lang(), QStringLiteral("en"));
    }

    // The disk work runs on the writer thread: while another window holds the file's lock, a
    // change is published at once and the event loop keeps turning; the write lands after.
    void aChangeDoesNotWaitForTheDisk()
    {
        TestScope env;
        auto *theme = env.scope()->themeNotifier();
        QTRY_VERIFY(theme->hasValue());
        QLockFile held(env.preferencesPath() + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        theme->toggle();
        QTRY_VERIFY(theme->isDark());
        QTest::qWait(50);
        QVERIFY(!fileHas(env.preferencesPath(), "\"dark\""));
        held.unlock();
        QTRY_VERIFY(fileHas(env.preferencesPath(), "\"dark\""));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesFailures)
#include "tst_preferences_failures.moc"
