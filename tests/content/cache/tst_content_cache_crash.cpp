// A process that dies at any step of a cache change leaves the previous content or the new
// content in force, whole. The test runs itself as a child process ("--child <change> <folder>")
// that performs one change and dies at the step named in CLINOVA_CRASH_AT (killed by SIGKILL, or
// leaving through _exit, as CLINOVA_CRASH_HOW says); with CLINOVA_CRASH_AT empty it lists its
// steps and finishes. After each death a fresh store reads the folder.
#include "base/durable_file.h"
#include "content/cache/content_cache_store.h"
#include "settings/preferences_store.h"
#include "support/content_cache_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace clinova;
using namespace clinova::test;

namespace {

constexpr int kExitCodeAtStep = 77;
const QDateTime kBefore(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
const QDateTime kNow(QDate(2024, 5, 2), QTime(9, 0), Qt::UTC);
const QString kPointerWrite = QStringLiteral("rename preferences.json#1");

// The content before and after each change.
struct Fixture
{
    QList<ChunkFixture> oldSet{makeChunk("medical_content_drugs", "a1"), makeChunk("medical_content_flowcharts", "f1"),
                               makeChunk("medical_content_assistants", "s1")};
    QList<ChunkFixture> newSet{makeChunk("medical_content_drugs", "a2"), makeChunk("medical_content_flowcharts", "f1"),
                               makeChunk("medical_content_wizards", "w1")};
    // What a second process commits meanwhile.
    QList<ChunkFixture> otherSet{makeChunk("medical_content_drugs", "a3"), makeChunk("medical_content_flowcharts", "f3"),
                                 makeChunk("medical_content_assistants", "s1")};
    QList<ChunkFixture> oldOptional{makeChunk("medical_content_market_products", "m1"),
                                    makeChunk("medical_content_market_products_2", "m2"),
                                    makeChunk("medical_content_market_products_4", "m4")};
    QList<ChunkFixture> newOptional{makeChunk("medical_content_market_products", "m1b"),
                                    makeChunk("medical_content_market_products_2", "m2"),
                                    makeChunk("medical_content_market_products_3", "m3")};
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

bool usesDocuments(const QString &change)
{
    return change != QStringLiteral("chunk set without documents folder");
}

QString prefsPath(const QString &folder)
{
    return folder + QStringLiteral("/preferences.json");
}

// The change the child performs.
QFuture<bool> startChange(const QString &change, const ContentCacheStore &store)
{
    const Fixture &f = fixture();
    if (change == QStringLiteral("optional set"))
        return store.commitOptionalChunks(checksumsOf(f.newOptional), textsOf(f.newOptional));
    if (change == QStringLiteral("optional set cleared"))
        return store.clearOptionalChunks().then([] { return true; });
    if (change == QStringLiteral("other chunk set"))
        return store.commitChunkSet(kNow, checksumsOf(f.otherSet), textsOf(f.otherSet), QStringLiteral("v3"),
                                    makeManifest(QStringLiteral("v3"), f.otherSet), kNow);
    // The same content from a sync that started before the one of "chunk set".
    if (change == QStringLiteral("stale chunk set"))
        return store.commitChunkSet(kNow.addSecs(-3600), checksumsOf(f.otherSet), textsOf(f.otherSet),
                                    QStringLiteral("v3"), makeManifest(QStringLiteral("v3"), f.otherSet), kNow);
    return store.commitChunkSet(kNow, checksumsOf(f.newSet), textsOf(f.newSet), QStringLiteral("v2"),
                                makeManifest(QStringLiteral("v2"), f.newSet), kNow);
}

// --- The child ---

QMutex stepMutex;
QHash<QString, int> stepCounts;
bool changeFinished = false; // steps after the change (a later preferences write) are not its own

void atStep(const QString &name)
{
    QMutexLocker locker(&stepMutex);
    if (changeFinished)
        return;
    const QString id = name + QLatin1Char('#') + QString::number(++stepCounts[name]);
    if (qgetenv("CLINOVA_PAUSE_AT") == id.toUtf8()) {
        // Another process starts here; this one goes on once the parent creates the resume file.
        std::printf("paused\n");
        std::fflush(stdout);
        const QString resume = QString::fromLocal8Bit(qgetenv("CLINOVA_RESUME_FILE"));
        for (int i = 0; i < 3000 && !QFileInfo::exists(resume); ++i)
            QThread::msleep(20);
    }
    const QByteArray target = qgetenv("CLINOVA_CRASH_AT");
    if (target.isEmpty()) {
        std::printf("step %s\n", id.toUtf8().constData());
        std::fflush(stdout);
        return;
    }
    if (id.toUtf8() != target)
        return;
    if (qgetenv("CLINOVA_CRASH_HOW") == "exit")
        ::_exit(kExitCodeAtStep);
    ::raise(SIGKILL);
}

int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString change = QString::fromUtf8(argv[2]);
    const QString folder = QString::fromUtf8(argv[3]);
    ContentCacheStore::setStepHookForTesting(atStep);
    setDurableWriteHookForTesting([](const QString &path) { atStep(QStringLiteral("rename ") + QFileInfo(path).fileName()); });
    JsonFilePreferencesStore prefs(prefsPath(folder));
    const ContentCacheStore store(&prefs, usesDocuments(change) ? folder : QString());
    QFuture<bool> done = startChange(change, store);
    std::printf("started\n"); // its preferences are read
    std::fflush(stdout);
    // Runs the moment the change completes, before anything else on the event loop.
    const QFuture<void> sealed = done.then([](QFuture<bool>) {
        QMutexLocker locker(&stepMutex);
        changeFinished = true;
    });
    if (!waitFor(sealed) || !done.result())
        return 3;
    std::printf("done\n");
    return 0;
}

// --- The parent ---

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

struct ChildRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QStringList steps;
};

// A child that performs `change` on `folder`, pausing at the step `pauseAt` until `resumeFile`
// exists; started, not awaited.
std::unique_ptr<QProcess> startChildProcess(const QString &change, const QString &folder, const QString &pauseAt,
                                            const QString &resumeFile)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLINOVA_CRASH_AT"), QStringLiteral("none"));
    env.insert(QStringLiteral("CLINOVA_PAUSE_AT"), pauseAt);
    env.insert(QStringLiteral("CLINOVA_RESUME_FILE"), resumeFile);
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), change, folder});
    return child;
}

// Waits until the child prints `line`.
bool waitForLine(QProcess &child, const QByteArray &line)
{
    QByteArray seen;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        seen += child.readAllStandardOutput();
        if (seen.split('\n').contains(line))
            return true;
        if (child.state() == QProcess::NotRunning)
            return false;
        child.waitForReadyRead(100);
    }
    return false;
}

ChildRun runChildProcess(const QString &change, const QString &folder, const QString &crashAt, const QString &how)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLINOVA_CRASH_AT"), crashAt);
    env.insert(QStringLiteral("CLINOVA_CRASH_HOW"), how);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), change, folder});
    ChildRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.status = child.exitStatus();
    run.code = child.exitCode();
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("step "))
            run.steps << QString::fromUtf8(line.mid(5));
    }
    return run;
}

// What a fresh process finds in force: the chunk set and the optional chunks.
QString stateOf(const QString &folder, bool withDocuments)
{
    JsonFilePreferencesStore prefs(prefsPath(folder));
    if (!prefs.ok())
        return QStringLiteral("unreadable preferences");
    const ContentCacheStore store(&prefs, withDocuments ? folder : QString());
    return committedContent(store) + QStringLiteral(" | ") + optionalContent(store);
}

} // namespace

class TestContentCacheCrash : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QHash<QString, QString> m_baseline;  // change -> folder holding the content before it
    QHash<QString, QString> m_oldState;  // change -> state before
    QHash<QString, QString> m_newState;  // change -> state after
    QHash<QString, QStringList> m_steps; // change -> steps of an uninterrupted run
    int m_runs = 0;

    QString freshFolder() { return m_work.filePath(QStringLiteral("run%1").arg(++m_runs)); }

    // Builds the content before `change` in a folder of its own.
    void prepare(const QString &change)
    {
        const Fixture &f = fixture();
        const QString folder = freshFolder();
        QVERIFY(QDir().mkpath(folder));
        {
            JsonFilePreferencesStore prefs(prefsPath(folder));
            const ContentCacheStore store(&prefs, usesDocuments(change) ? folder : QString());
            if (change == QStringLiteral("chunk set over the older layout")) {
                QDir().mkpath(folder + QStringLiteral("/content_chunks"));
                QVERIFY(writeFileDurably(folder + QStringLiteral("/content_chunks/manifest.json"),
                                         makeManifest(QStringLiteral("v1"), f.oldSet)));
                for (const ChunkFixture &c : f.oldSet)
                    QVERIFY(writeFileDurably(folder + QStringLiteral("/content_chunks/") + c.key + QStringLiteral(".json"), c.json));
            } else {
                QVERIFY(commitSet(store, QStringLiteral("v1"), f.oldSet, kBefore));
            }
            if (usesDocuments(change)) {
                const QFuture<bool> optional = store.commitOptionalChunks(checksumsOf(f.oldOptional), textsOf(f.oldOptional));
                QVERIFY(waitFor(optional) && optional.result());
            }
            QVERIFY(prefs.commit());
        }
        const bool documents = usesDocuments(change);
        const QString before = stateOf(folder, documents);
        const QString oldOptional = documents ? describeOptional(f.oldOptional) : QString();
        QCOMPARE(before, describe(QStringLiteral("v1"), f.oldSet) + QStringLiteral(" | ") + oldOptional);

        // One uninterrupted run lists the steps and gives the content after.
        const QString probe = freshFolder();
        QVERIFY(copyTree(folder, probe));
        const ChildRun run = runChildProcess(change, probe, QString(), QString());
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.code, 0);
        QVERIFY(run.steps.contains(kPointerWrite));
        QString after;
        if (change == QStringLiteral("optional set"))
            after = describe(QStringLiteral("v1"), f.oldSet) + QStringLiteral(" | ") + describeOptional(f.newOptional);
        else if (change == QStringLiteral("optional set cleared"))
            after = describe(QStringLiteral("v1"), f.oldSet) + QStringLiteral(" | ");
        else
            after = describe(QStringLiteral("v2"), f.newSet) + QStringLiteral(" | ") + oldOptional;
        QCOMPARE(stateOf(probe, documents), after);

        m_baseline.insert(change, folder);
        m_oldState.insert(change, before);
        m_newState.insert(change, after);
        m_steps.insert(change, run.steps);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        for (const QString change : {"chunk set", "chunk set over the older layout", "chunk set without documents folder",
                                     "optional set", "optional set cleared"}) {
            prepare(change);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Two processes (two windows of the application) commit at once. The first pauses inside the
    // cache folder's lock (between its writes and its switch) until the second has read its
    // preferences and waits for the lock: the second then takes in what the first committed
    // before it changes anything, so it neither writes the first's records over nor loses chunks
    // that the first's prune removed, and a commit of a sync that started earlier stays refused.
    void twoProcessesCommittingLeaveOneWholeSnapshot_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("pauseAt");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("secondExitCode");
        QTest::addColumn<QString>("version"); // of the chunk set in force after both
        QTest::addColumn<bool>("newOptional"); // the optional set in force after both
        QTest::newRow("chunk set, then another") << "chunk set" << "switch pointer#1" << "other chunk set" << 0 << "v3" << false;
        QTest::newRow("chunk set, then one of an earlier sync")
            << "chunk set" << "switch pointer#1" << "stale chunk set" << 3 << "v2" << false;
        QTest::newRow("optional set, then a chunk set")
            << "optional set" << "switch optional set#1" << "other chunk set" << 0 << "v3" << true;
        QTest::newRow("chunk set, then an optional set")
            << "other chunk set" << "switch pointer#1" << "optional set" << 0 << "v3" << true;
    }
    void twoProcessesCommittingLeaveOneWholeSnapshot()
    {
        QFETCH(QString, first);
        QFETCH(QString, pauseAt);
        QFETCH(QString, second);
        QFETCH(int, secondExitCode);
        QFETCH(QString, version);
        QFETCH(bool, newOptional);
        const Fixture &f = fixture();
        const QString folder = freshFolder();
        const QString resume = folder + QStringLiteral(".resume");
        QVERIFY(copyTree(m_baseline.value(QStringLiteral("chunk set")), folder));
        const std::unique_ptr<QProcess> one = startChildProcess(first, folder, pauseAt, resume);
        QVERIFY(waitForLine(*one, "paused"));
        const std::unique_ptr<QProcess> two = startChildProcess(second, folder, QString(), QString());
        QVERIFY(waitForLine(*two, "started"));
        QFile resumeFile(resume);
        QVERIFY(resumeFile.open(QIODevice::WriteOnly));
        resumeFile.close();
        QVERIFY(one->waitForFinished(60000) && two->waitForFinished(60000));
        QCOMPARE(one->exitCode(), 0);
        QCOMPARE(two->exitCode(), secondExitCode);

        const QList<ChunkFixture> &chunks = version == QStringLiteral("v3") ? f.otherSet : f.newSet;
        QCOMPARE(stateOf(folder, true), describe(version, chunks) + QStringLiteral(" | ")
                                            + describeOptional(newOptional ? f.newOptional : f.oldOptional));
    }

    void deathAtEveryStepLeavesOldOrNewContentWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("newInForce");
        for (auto it = m_steps.cbegin(); it != m_steps.cend(); ++it) {
            const qsizetype pointerAt = it.value().indexOf(kPointerWrite);
            for (qsizetype i = 0; i < it.value().size(); ++i) {
                for (const QString how : {"kill", "exit"}) {
                    const QString name = it.key() + QStringLiteral(": ") + it.value()[i] + QStringLiteral(" (") + how + QLatin1Char(')');
                    QTest::newRow(name.toUtf8().constData()) << it.key() << it.value()[i] << how << (i > pointerAt);
                }
            }
        }
    }
    void deathAtEveryStepLeavesOldOrNewContentWhole()
    {
        QFETCH(QString, change);
        QFETCH(QString, step);
        QFETCH(QString, how);
        QFETCH(bool, newInForce);
        const QString folder = freshFolder();
        QVERIFY(copyTree(m_baseline.value(change), folder));
        const ChildRun run = runChildProcess(change, folder, step, how);
        // It died at that step.
        if (how == QStringLiteral("kill")) {
            QCOMPARE(run.status, QProcess::CrashExit);
        } else {
            QCOMPARE(run.status, QProcess::NormalExit);
            QCOMPARE(run.code, kExitCodeAtStep);
        }
        // Before the pointer's durable write the old content is in force, from then on the new.
        const bool documents = usesDocuments(change);
        QCOMPARE(stateOf(folder, documents), newInForce ? m_newState.value(change) : m_oldState.value(change));

        // The next change after a death works as usual.
        const QFuture<bool> again = [&] {
            JsonFilePreferencesStore prefs(prefsPath(folder));
            const ContentCacheStore store(&prefs, documents ? folder : QString());
            const QFuture<bool> done = startChange(change, store);
            waitFor(done);
            prefs.commit();
            return done;
        }();
        QVERIFY(again.isFinished() && again.result());
        QCOMPARE(stateOf(folder, documents), m_newState.value(change));
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestContentCacheCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_content_cache_crash.moc"
