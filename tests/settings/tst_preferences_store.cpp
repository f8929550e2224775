#include "app/app_scope.h"
#include "base/durable_file.h"
#include "settings/favorites_notifier.h"
#include "settings/language_notifier.h"
#include "settings/preferences_store.h"
#include "settings/settings_log.h"
#include "settings/theme_notifier.h"
#include "support/test_scope.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <nlohmann/json.hpp>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

using namespace clinova;
using clinova::test::TestScope;

namespace {

const char kWriterFlag[] = "--write-alternately";
const char kCrashFlag[] = "--lock-and-crash";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file as a JSON object, or a discarded value when it is missing or torn.
nlohmann::ordered_json parsed(const QByteArray &bytes)
{
    auto doc = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    return doc.is_object() ? doc : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
}

QString textOf(const nlohmann::ordered_json &doc, const char *key)
{
    return QString::fromStdString(doc.value(key, std::string()));
}

// One "window": sets its own key `count` times, each time written at once. Exits 1 when a write
// failed, 2 when the other window's key ever went backwards in the merged copy.
int writeAlternately(const QString &path, const QString &name, const QString &other, int count)
{
    JsonFilePreferencesStore store(path);
    if (!store.ok())
        return 3;
    int otherSeen = -1;
    for (int i = 0; i < count; ++i) {
        store.setString(name + QStringLiteral(".last"), QString::number(i));
        if (!store.commit())
            return 1;
        const int otherNow = store.getString(other + QStringLiteral(".last")).value_or(QStringLiteral("-1")).toInt();
        if (otherNow < otherSeen || store.getString(name + QStringLiteral(".last")) != QString::number(i))
            return 2;
        otherSeen = otherNow;
    }
    return 0;
}

// A window that dies while it writes: it takes the lock and ends without releasing it.
int lockAndCrash(const QString &path)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return 1;
    ::_exit(0);
}

// Two windows on one file that each stored "history" once, the second last.
struct TwoWindows
{
    TwoWindows()
    {
        first.setString(key, QStringLiteral("first"));
        second.setString(key, QStringLiteral("second"));
        stored = first.commit() && second.commit();
    }
    // Whether the first window's next write, of another key, leaves the second window's value in
    // the file and in the first window.
    bool nextWriteKeepsTheSecondsValue()
    {
        first.setString(QStringLiteral("theme"), QStringLiteral("dark"));
        if (!first.commit())
            return false;
        const auto doc = parsed(readAll(path));
        return textOf(doc, "history") == QLatin1String("second") && textOf(doc, "theme") == QLatin1String("dark")
            && first.getString(key) == QLatin1String("second") && !first.hasUnsavedChanges();
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    const QString key = QStringLiteral("history");
    JsonFilePreferencesStore first{path};
    JsonFilePreferencesStore second{path};
    bool stored = false;
};

// Files larger than `bytes` cannot be written by this process while it lives (root included).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails with EFBIG instead
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

} // namespace

class TestPreferencesStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void loggingIsQuietButWarns()
    {
        QCOMPARE(QByteArray(lcSettings().categoryName()), QByteArray("clinova.settings"));
        QVERIFY(!lcSettings().isDebugEnabled());
        QVERIFY(!lcSettings().isInfoEnabled());
        QVERIFY(lcSettings().isWarningEnabled());
    }

    void aDamagedFileIsKeptAsideAndSavingGoesOn_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("truncated") << QByteArray("{\"lang\": \"en\", \"theme\": \"da");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank") << QByteArray(" \n");
        QTest::newRow("not JSON") << QByteArray("lang=en\ntheme=dark\n");
        QTest::newRow("not an object") << QByteArray("[\"en\", \"dark\"]");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
    }
    void aDamagedFileIsKeptAsideAndSavingGoesOn()
    {
        QFETCH(QByteArray, damaged);
        TestScope env;
        const QString path = env.preferencesPath();
        const QDir folder = QFileInfo(path).absoluteDir();
        writeRaw(path, damaged);
        env.restart();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "^Preferences file \\S+preferences\\.json is damaged \\(.+\\); kept as \\S+preferences\\.json\\.damaged-\\d{8}T\\d{6}Z and starting from the defaults$")));

        auto *scope = env.scope();
        QTRY_VERIFY(scope->languageNotifier()->hasValue());
        QTRY_VERIFY(scope->themeNotifier()->hasValue());
        QTRY_VERIFY(scope->favoritesNotifier()->hasValue());
        QCOMPARE(scope->languageNotifier()->lang(), QStringLiteral("tr"));
        QCOMPARE(scope->themeNotifier()->isDark(), false);
        QCOMPARE(scope->favoritesNotifier()->favorites(), QStringList());

        // Kept byte for byte under its new name; nothing written in its place at start-up.
        const QStringList aside = folder.entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(folder.filePath(aside.first())), damaged);
        QVERIFY(!QFile::exists(path));

        scope->languageNotifier()->setLang(QStringLiteral("en"));
        scope->themeNotifier()->toggle();
        scope->favoritesNotifier()->toggle(QStringLiteral("bmi"));
        QTRY_VERIFY(parsed(readAll(path)).contains("favorites"));

        env.restart();
        scope = env.scope();
        QTRY_VERIFY(scope->languageNotifier()->hasValue());
        QTRY_VERIFY(scope->themeNotifier()->hasValue());
        QTRY_VERIFY(scope->favoritesNotifier()->hasValue());
        QCOMPARE(scope->languageNotifier()->lang(), QStringLiteral("en"));
        QCOMPARE(scope->themeNotifier()->isDark(), true);
        QCOMPARE(scope->favoritesNotifier()->favorites(), QStringList{QStringLiteral("bmi")});
        QCOMPARE(folder.entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::Files), aside);
    }

    void aFileDamagedWhileRunningIsKeptAsideAtTheNextWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        JsonFilePreferencesStore store(path);
        store.setString(QStringLiteral("lang"), QStringLiteral("de"));
        QVERIFY(store.commit());
        writeRaw(path, "{\"lang\": ");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is damaged .*kept as")));
        store.setString(QStringLiteral("theme"), QStringLiteral("dark"));
        QVERIFY(store.commit());
        const auto doc = parsed(readAll(path));
        QCOMPARE(textOf(doc, "lang"), QStringLiteral("de"));
        QCOMPARE(textOf(doc, "theme"), QStringLiteral("dark"));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::Files).size(), 1);
    }

    // Opening reads without the lock; a damaged file found while another window holds the lock
    // stays where it is (that window may be replacing it) and is set aside by the first write.
    void openingWhileAnotherWindowHoldsTheLock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        QLockFile held(path + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));

        writeRaw(path, "{\"lang\": \"de\"}");
        QCOMPARE(JsonFilePreferencesStore(path).getString(QStringLiteral("lang")), QStringLiteral("de"));

        writeRaw(path, "{\"lang\": ");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is damaged .*; starting from the defaults$")));
        JsonFilePreferencesStore store(path);
        QVERIFY(store.ok());
        QCOMPARE(store.getString(QStringLiteral("lang")), std::nullopt);
        QCOMPARE(readAll(path), QByteArray("{\"lang\": "));

        held.unlock();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is damaged .*kept as")));
        store.setString(QStringLiteral("theme"), QStringLiteral("dark"));
        QVERIFY(store.commit());
        QCOMPARE(textOf(parsed(readAll(path)), "theme"), QStringLiteral("dark"));
    }

    void aFileThatCannotBeReadIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Preferences file \\S+ cannot be read")));
        JsonFilePreferencesStore store(path);
        QVERIFY(!store.ok());
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::AllEntries), QStringList());
    }

    void aFailedWriteKeepsThePreviousFileAndReportsIt_data()
    {
        QTest::addColumn<QString>("breaker");
        QTest::addColumn<int>("count"); // favourites: the file written runs to about 20 bytes each
        QTest::newRow("disk refuses the bytes") << "file size limit" << 4000;
        // Written out only when the file is committed, not when it is written to.
        QTest::newRow("disk refuses the bytes of a small file") << "file size limit" << 500;
        QTest::newRow("lock cannot be taken") << "folder at the lock" << 4000;
        // Only the flush to the disk reports the error (a failed write-back, late allocation).
        QTest::newRow("disk loses the flushed bytes") << "failed flush" << 500;
    }
    void aFailedWriteKeepsThePreviousFileAndReportsIt()
    {
        QFETCH(QString, breaker);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        const QByteArray previous = "{\"lang\": \"de\", \"favorites\": [\"gcs\"]}";
        writeRaw(path, previous);

        JsonFilePreferencesStore store(path);
        QVERIFY(store.ok());
        QSignalSpy failed(&store, &JsonFilePreferencesStore::writeFailed);
        QStringList many; // more than the file size limit below
        for (int i = 0; i < count; ++i)
            many << QStringLiteral("calculator_%1").arg(i);
        store.setStringList(QStringLiteral("favorites"), many);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Preferences not saved: .+")));
        {
            std::optional<FileSizeLimit> limit;
            if (breaker == QLatin1String("file size limit"))
                limit.emplace(8192);
            else if (breaker == QLatin1String("failed flush"))
                setSyncFailureForTesting([](DurableSync sync, const QString &) { return sync == DurableSync::file; });
            else
                QVERIFY(QDir().mkpath(path + QStringLiteral(".lock")));
            const bool written = store.commit();
            setSyncFailureForTesting({});
            QVERIFY(!written);
        }
        QCOMPARE(failed.size(), 0); // the caller hears of it from the result
        QCOMPARE(readAll(path), previous);
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("preferences.json*")}, QDir::Files), QStringList{QStringLiteral("preferences.json")});
        QCOMPARE(store.getStringList(QStringLiteral("favorites")), many); // still in force for the session

        // The change is kept and goes out with the next write that succeeds.
        QDir(path + QStringLiteral(".lock")).removeRecursively();
        QVERIFY(store.commit());
        const auto doc = parsed(readAll(path));
        QCOMPARE(textOf(doc, "lang"), QStringLiteral("de"));
        QCOMPARE(doc["favorites"].size(), size_t(count));
    }

    // The file was replaced and only its folder's flush failed: the write is done (the disk holds
    // the change, so it is not kept to be written again), but not confirmed.
    void aWriteWhoseFolderFlushFailsIsDoneUnconfirmed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        JsonFilePreferencesStore store(path);
        store.setString(QStringLiteral("lang"), QStringLiteral("de"));
        bool confirmed = false;
        QVERIFY(store.commit(&confirmed));
        QVERIFY(confirmed);

        QSignalSpy failed(&store, &JsonFilePreferencesStore::writeFailed);
        store.setString(QStringLiteral("lang"), QStringLiteral("en"));
        setSyncFailureForTesting([](DurableSync sync, const QString &) { return sync == DurableSync::folder; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("durability is not confirmed")));
        const bool written = store.commit(&confirmed);
        setSyncFailureForTesting({});
        QVERIFY(written);
        QVERIFY(!confirmed);
        QVERIFY(!store.hasUnsavedChanges());
        QCOMPARE(textOf(parsed(readAll(path)), "lang"), QStringLiteral("en"));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("preferences.json*")}, QDir::Files),
                 QStringList{QStringLiteral("preferences.json")});
        QTest::qWait(50);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(JsonFilePreferencesStore(path).getString(QStringLiteral("lang")), std::optional(QStringLiteral("en")));
    }

    void aWriteMergesWhatAnotherWindowStored()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        JsonFilePreferencesStore first(path);
        JsonFilePreferencesStore second(path);
        first.setString(QStringLiteral("lang"), QStringLiteral("en"));
        first.setStringList(QStringLiteral("favorites"), {QStringLiteral("bmi")});
        QVERIFY(first.commit());
        // The second window never read "lang": its own changes do not undo the first window's.
        second.setString(QStringLiteral("theme"), QStringLiteral("dark"));
        second.remove(QStringLiteral("favorites"));
        QVERIFY(second.commit());
        const auto doc = parsed(readAll(path));
        QCOMPARE(textOf(doc, "lang"), QStringLiteral("en"));
        QCOMPARE(textOf(doc, "theme"), QStringLiteral("dark"));
        QVERIFY(!doc.contains("favorites"));
        // After writing, a window's copy holds what is on the disk.
        QCOMPARE(second.getString(QStringLiteral("lang")), QStringLiteral("en"));
        // A key of a type this version does not read is left in the file.
        writeRaw(path, "{\"lang\": \"en\", \"future.count\": 3}");
        first.setString(QStringLiteral("theme"), QStringLiteral("light"));
        QVERIFY(first.commit());
        QCOMPARE(parsed(readAll(path)).value("future.count", 0), 3);
    }

    // A window reads again what another window or a hand edit stored since it read the file,
    // without writing: keys it changed and has not written keep its values, a file that cannot
    // be read changes nothing, and nothing is called back once the caller is gone.
    void aRefreshTakesWhatOthersStored()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        JsonFilePreferencesStore first(path);
        JsonFilePreferencesStore second(path);
        const auto refreshed = [&second] {
            QObject caller;
            bool done = false;
            second.refreshAsync(&caller, [&done] { done = true; });
            return QTest::qWaitFor([&done] { return done; }, 5000);
        };
        first.setString(QStringLiteral("lang"), QStringLiteral("en"));
        first.setString(QStringLiteral("theme"), QStringLiteral("light"));
        QVERIFY(first.commit());
        QCOMPARE(second.getString(QStringLiteral("lang")), std::nullopt);

        second.setString(QStringLiteral("theme"), QStringLiteral("dark"));
        QVERIFY(refreshed());
        QCOMPARE(second.getString(QStringLiteral("lang")), QStringLiteral("en"));
        QCOMPARE(second.getString(QStringLiteral("theme")), QStringLiteral("dark"));
        QVERIFY(second.commit()); // its write is done before the hand edit below

        writeRaw(path,
                 "{\"lang\": \"de\", \"theme\": \"dark\", \"ai.provider_config\": \"{\\\"kind\\\":\\\"gemini\\\"}\"}");
        QVERIFY(refreshed());
        QCOMPARE(second.getString(QStringLiteral("lang")), QStringLiteral("de"));
        QCOMPARE(second.getString(QStringLiteral("ai.provider_config")), QStringLiteral(R"({"kind":"gemini"})"));
        QVERIFY(!second.hasUnsavedChanges());
        writeRaw(path, "{\"lang\": ");
        QVERIFY(refreshed());
        QCOMPARE(second.getString(QStringLiteral("lang")), QStringLiteral("de"));

        bool called = false;
        {
            QObject gone;
            second.refreshAsync(&gone, [&called] { called = true; });
        }
        QTest::qWait(100);
        QVERIFY(!called);
    }

    // A change dropped after its write failed goes out with no later write, and the key holds the
    // file's value: as the failed write read it under the lock when it got that far.
    void aDroppedChangeIsWrittenByNoLaterWrite_data()
    {
        QTest::addColumn<QString>("breaker");
        QTest::addColumn<QString>("held"); // the key's value here once the change is dropped
        QTest::newRow("disk refuses the bytes") << "file size limit" << "second";
        QTest::newRow("lock cannot be taken") << "folder at the lock" << "first";
    }
    void aDroppedChangeIsWrittenByNoLaterWrite()
    {
        QFETCH(QString, breaker);
        TwoWindows windows;
        QVERIFY(windows.stored);
        auto &first = windows.first;
        first.setString(windows.key, QString(20000, QLatin1Char('x'))); // more than the file size limit below
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Preferences not saved: .+")));
        const QString lock = windows.path + QStringLiteral(".lock");
        {
            std::optional<FileSizeLimit> limit;
            if (breaker == QLatin1String("file size limit"))
                limit.emplace(8192);
            else
                QVERIFY(QDir().mkpath(lock));
            QVERIFY(!first.commit());
        }
        QDir(lock).removeRecursively();
        first.discardUnwritten(windows.key);
        QTEST(first.getString(windows.key).value_or(QString()), "held");
        QVERIFY(!first.hasUnsavedChanges());
        QVERIFY(windows.nextWriteKeepsTheSecondsValue());
    }

    // A merge that throws fails the write: the file stays as it is, this window's value is not
    // written instead (then or later), and the store holds the file's value, read under the lock.
    void aMergeThatThrowsLeavesTheFileAsItIs_data()
    {
        QTest::addColumn<bool>("standardException");
        QTest::newRow("a standard exception") << true;
        QTest::newRow("anything else thrown") << false;
    }
    void aMergeThatThrowsLeavesTheFileAsItIs()
    {
        QFETCH(bool, standardException);
        TwoWindows windows;
        QVERIFY(windows.stored);
        auto &first = windows.first;
        const QByteArray before = readAll(windows.path);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Preferences not saved: merging with the file failed "
                                                               "\\(history: .+\\); the file is left as it is$")));
        first.setStringMerged(windows.key, QStringLiteral("mine"),
                              [standardException](const std::optional<QString> &) -> std::optional<QString> {
                                  if (standardException)
                                      throw std::runtime_error("cannot be read");
                                  throw 7;
                              });
        first.setString(QStringLiteral("lang"), QStringLiteral("de"));
        QVERIFY(!first.commit());
        QCOMPARE(readAll(windows.path), before);
        QCOMPARE(first.getString(windows.key), QStringLiteral("second"));
        QCOMPARE(first.getString(QStringLiteral("lang")), QStringLiteral("de")); // kept for the next write
        QVERIFY(windows.nextWriteKeepsTheSecondsValue());
        QCOMPARE(textOf(parsed(readAll(windows.path)), "lang"), QStringLiteral("de"));
    }

    // A write re-encodes only the values that change and puts the file together from the rest as
    // last written; the file stays the whole document written with an indent of two spaces.
    void theFileIsTheDocumentIndentedByTwo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        const auto canonical = [&] {
            const QByteArray bytes = readAll(path);
            QCOMPARE(bytes, QByteArray::fromStdString(parsed(bytes).dump(2, ' ', false)));
        };
        JsonFilePreferencesStore store(path);
        QVERIFY(store.commit());
        canonical(); // no keys
        store.setString(QStringLiteral("text"), QStringLiteral("\"quoted\" \\ a\nb\t\x01 ğüş €"));
        store.setStringList(QStringLiteral("none"), {});
        store.setStringList(QStringLiteral("list"), {QStringLiteral("a"), QStringLiteral("b\nc")});
        store.setBool(QStringLiteral("switch"), true);
        QString every; // every character the writer escapes or encodes on its own
        for (char16_t c = 0; c < 0x80; ++c)
            every += QChar(c);
        every += QStringLiteral("é€ğ😀") + QChar(0xD800) + u'x' + QChar(0xDC00) + QChar(0xFFFF) + QChar(0xD83D);
        store.setString(every, every);
        QVERIFY(store.commit());
        canonical();
        const QString utf8Form = QString::fromUtf8(every.toUtf8()); // lone surrogates as '?'
        QCOMPARE(JsonFilePreferencesStore(path).getString(utf8Form), utf8Form);
        // Another window adds keys of types this version does not read, nested over lines.
        auto doc = parsed(readAll(path));
        doc["future.object"] = {{"a", {1, 2.5, nullptr}}, {"b", {{"c", "d"}}}, {"e", nlohmann::ordered_json::array()}};
        doc["future.count"] = -3;
        writeRaw(path, QByteArray::fromStdString(doc.dump(2)));
        store.setString(QStringLiteral("text"), QStringLiteral("changed"));
        store.remove(QStringLiteral("none"));
        QVERIFY(store.commit());
        canonical();
        store.setStringList(QStringLiteral("list"), {QStringLiteral("x")});
        store.setString(QStringLiteral("new"), QStringLiteral("last"));
        QVERIFY(store.commit());
        canonical();
        doc = parsed(readAll(path));
        QCOMPARE(doc["future.object"]["a"][1], 2.5);
        QCOMPARE(doc["future.count"], -3);
        QCOMPARE(textOf(doc, "text"), QStringLiteral("changed"));
        QVERIFY(!doc.contains("none"));
        QCOMPARE(doc.back(), "last");
        // Reopened, the file reads as written.
        JsonFilePreferencesStore reopened(path);
        QCOMPARE(reopened.getStringList(QStringLiteral("list")), QStringList{QStringLiteral("x")});
        QCOMPARE(reopened.getBool(QStringLiteral("switch")), true);
    }

    void aLockLeftByACrashedWindowIsTakenOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        writeRaw(path, "{\"lang\": \"de\"}");
        QProcess crashed;
        crashed.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCrashFlag), path});
        QVERIFY(crashed.waitForFinished());
        QCOMPARE(crashed.exitCode(), 0);
        QVERIFY(QFile::exists(path + QStringLiteral(".lock")));

        JsonFilePreferencesStore store(path);
        QCOMPARE(store.getString(QStringLiteral("lang")), QStringLiteral("de"));
        store.setString(QStringLiteral("theme"), QStringLiteral("dark"));
        QVERIFY(store.commit());
        QCOMPARE(textOf(parsed(readAll(path)), "theme"), QStringLiteral("dark"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    void twoProcessesWritingAlternatelyKeepEachOthersKeys()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        writeRaw(path, "{\"lang\": \"de\"}");
        const QString count = QStringLiteral("500");
        QProcess a;
        QProcess b;
        a.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kWriterFlag), path, QStringLiteral("a"), QStringLiteral("b"), count});
        b.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kWriterFlag), path, QStringLiteral("b"), QStringLiteral("a"), count});
        QVERIFY(a.waitForStarted());
        QVERIFY(b.waitForStarted());

        // A reader meanwhile sees the whole file every time, never a torn or missing one.
        int reads = 0;
        int broken = 0;
        QDeadlineTimer deadline(240000);
        while ((a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) && !deadline.hasExpired()) {
            if (parsed(readAll(path)).is_discarded())
                ++broken;
            ++reads;
            a.waitForFinished(1);
            b.waitForFinished(0);
        }
        QCOMPARE(a.state(), QProcess::NotRunning);
        QCOMPARE(b.state(), QProcess::NotRunning);
        QVERIFY2(a.exitStatus() == QProcess::NormalExit && a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitStatus() == QProcess::NormalExit && b.exitCode() == 0, b.readAllStandardError().constData());
        QCOMPARE(broken, 0);
        QVERIFY(reads > 0);

        const auto doc = parsed(readAll(path));
        QCOMPARE(textOf(doc, "a.last"), QStringLiteral("499"));
        QCOMPARE(textOf(doc, "b.last"), QStringLiteral("499"));
        QCOMPARE(textOf(doc, "lang"), QStringLiteral("de"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preferences.json")});
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kCrashFlag) == 0)
        return lockAndCrash(QString::fromLocal8Bit(argv[2]));
    if (argc == 6 && qstrcmp(argv[1], kWriterFlag) == 0)
        return writeAlternately(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]), QString::fromLatin1(argv[4]),
                                QByteArray(argv[5]).toInt());
    TestPreferencesStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences_store.moc"
