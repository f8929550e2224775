#include "base/durable_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace clinova;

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

    void syncFolderNeedsAFolder()
    {
        QTemporaryDir dir;
        QVERIFY(syncFolder(dir.path()));
        QVERIFY(!syncFolder(dir.filePath(QStringLiteral("missing"))));
    }
};

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durable_file.moc"
