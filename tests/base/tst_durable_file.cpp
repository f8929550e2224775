#include "base/durable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace clinova;

Q_DECLARE_METATYPE(clinova::DurableSync)

class TestDurableFile : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void replacesTheFileWholeAndLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nested/folder/prefs.json"));
        QString error;
        QVERIFY(writeFileDurably(path, "first", &error));
        QCOMPARE(read(path), QByteArray("first"));
        QVERIFY(writeFileDurably(path, "second, longer", &error));
        QCOMPARE(read(path), QByteArray("second, longer"));
        QVERIFY(writeFileDurably(path, QByteArray(), &error));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("prefs.json")});
        QVERIFY(error.isEmpty());
    }

    void aFailedWriteKeepsThePreviousFileAndSaysWhy()
    {
        QTemporaryDir dir;
        // The target is a folder: nothing can be renamed over it, whoever runs the test.
        const QString path = dir.filePath(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        QString error;
        QVERIFY(!writeFileDurably(path, "data", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // A folder that cannot be made (a file stands in its place).
        const QString blocker = dir.filePath(QStringLiteral("file"));
        QVERIFY(writeFileDurably(blocker, "kept"));
        QVERIFY(!writeFileDurably(blocker + QStringLiteral("/child.json"), "data", &error));
        QCOMPARE(read(blocker), QByteArray("kept"));
    }

    // A flush that fails before the rename fails the write: the previous file stays byte for
    // byte and no temporary file is left. One that fails after the rename (the folder's) leaves
    // the write done, with the new file in place, but not confirmed.
    void aFailedFlushDecidesByWhetherTheRenameHappened_data()
    {
        QTest::addColumn<DurableSync>("failing");
        QTest::addColumn<bool>("written");
        QTest::newRow("temporary file") << DurableSync::file << false;
        QTest::newRow("folder after the rename") << DurableSync::folder << true;
    }
    void aFailedFlushDecidesByWhetherTheRenameHappened()
    {
        QFETCH(DurableSync, failing);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        const QByteArray previous("{\"lang\": \"de\", \"history\": \"several chats\"}\n");
        QVERIFY(writeFileDurably(path, previous));
        QStringList flushed;
        setSyncFailureForTesting([&](DurableSync sync, const QString &what) {
            flushed << what;
            return sync == failing;
        });
        if (written)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("durability is not confirmed")));
        QString error;
        bool confirmed = true;
        const bool done = writeFileDurably(path, "{}\n", &error, &confirmed);
        setSyncFailureForTesting({});

        QCOMPARE(done, written);
        QVERIFY(!confirmed);
        QCOMPARE(read(path), written ? QByteArray("{}\n") : previous);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preferences.json")});
        if (written) {
            QVERIFY(error.isEmpty());
            QCOMPARE(flushed, (QStringList{path, QFileInfo(path).absolutePath()}));
        } else {
            QVERIFY2(error.contains(QStringLiteral("flush")) && error.contains(path), qPrintable(error));
            QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(error));
            QCOMPARE(flushed, QStringList{path}); // nothing renamed, so no folder to flush
        }

        // Both flushes through: done and confirmed.
        QVERIFY(writeFileDurably(path, "next", &error, &confirmed));
        QVERIFY(confirmed);
        QCOMPARE(read(path), QByteArray("next"));
    }

    // The folders a write creates are flushed into their parents after the file's own folder, so
    // that the first write into a new folder is durable when it says so; a failed flush there
    // leaves the write done but not confirmed.
    void aNewFolderIsFlushedIntoItsParent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("existing folder") << "prefs.json" << QStringList{"."};
        QTest::newRow("a new folder") << "new/prefs.json" << QStringList{"new", "."};
        QTest::newRow("two new folders") << "a/b/prefs.json" << QStringList{"a/b", "a", "."};
    }
    void aNewFolderIsFlushedIntoItsParent()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, folders);
        for (const bool lastFails : {false, true}) {
            QTemporaryDir dir;
            const QString root = QDir(dir.path()).absolutePath();
            QStringList expected;
            for (const QString &folder : folders)
                expected << QDir::cleanPath(root + u'/' + folder);
            QStringList flushed;
            setSyncFailureForTesting([&](DurableSync sync, const QString &what) {
                if (sync == DurableSync::folder)
                    flushed << QDir::cleanPath(what);
                return lastFails && flushed.size() == folders.size();
            });
            if (lastFails)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("durability is not confirmed")));
            bool confirmed = false;
            const QString path = root + u'/' + file;
            const bool done = writeFileDurably(path, "data", nullptr, &confirmed);
            setSyncFailureForTesting({});
            QVERIFY(done);
            QCOMPARE(read(path), QByteArray("data"));
            QCOMPARE(flushed, expected);
            QCOMPARE(confirmed, !lastFails);
        }
    }

    // Folders an earlier write created and did not confirm (it failed after creating them) are
    // flushed into their parents by the next write on a path through them, before that write
    // confirms; once confirmed, they are not flushed again.
    void foldersOfAFailedWriteAreFlushedByTheNext_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("the same file") << "a/b/prefs.json" << QStringList{"a/b", "a", "."};
        QTest::newRow("another file in the new folder") << "a/b/other.json" << QStringList{"a/b", "a", "."};
        QTest::newRow("a file in a folder of its own") << "a/c/other.json" << QStringList{"a/c", "a", "."};
    }
    void foldersOfAFailedWriteAreFlushedByTheNext()
    {
        QFETCH(QString, next);
        QFETCH(QStringList, folders);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).absolutePath();
        QStringList flushed;
        bool fileFlushFails = true;
        setSyncFailureForTesting([&](DurableSync sync, const QString &what) {
            if (sync == DurableSync::folder)
                flushed << QDir::cleanPath(what);
            return sync == DurableSync::file && fileFlushFails;
        });
        QVERIFY(!writeFileDurably(root + QStringLiteral("/a/b/prefs.json"), "first"));
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/a/b")));
        QVERIFY(flushed.isEmpty());

        fileFlushFails = false;
        QStringList expected;
        for (const QString &folder : folders)
            expected << QDir::cleanPath(root + u'/' + folder);
        bool confirmed = false;
        QVERIFY(writeFileDurably(root + u'/' + next, "next", nullptr, &confirmed));
        QVERIFY(confirmed);
        QCOMPARE(flushed, expected);

        flushed.clear();
        QVERIFY(writeFileDurably(root + u'/' + next, "again", nullptr, &confirmed));
        setSyncFailureForTesting({});
        QVERIFY(confirmed);
        QCOMPARE(flushed, QStringList{expected.first()});
    }

    void syncFolderNeedsAFolder()
    {
        QTemporaryDir dir;
        QVERIFY(syncFolder(dir.path()));
        QVERIFY(!syncFolder(dir.filePath(QStringLiteral("missing"))));
    }
};

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durable_file.moc"
