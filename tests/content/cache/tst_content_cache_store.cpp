/*
 * Runs the content cache store against a real temporary folder and a real preferences file. The
 * tests commit small chunk fixtures, then compare what the store reads back, which files and
 * preference keys remain, and which steps ran. Stores are made on demand from the environment, so
 * content passes from one to the next through the cache folder and the preferences, and dropping
 * the in-memory preferences plays the part of a restart. The step hook and the sync failure
 * outlive the call that sets them, so they have to be cleared before the next commit or test that
 * should run without them.
 */
#include "base/durable_file.h"
#include "content/cache/content_cache_recovery.h"
#include "content/cache/content_cache_store.h"
#include "content/manifest/content_checksum.h"
#include "settings/preferences_store.h"
#include "support/content_cache_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;

namespace {

const QString kDrugs = QStringLiteral("medical_content_drugs");
const QString kCharts = QStringLiteral("medical_content_flowcharts");
// commitOptionalChunks accepts these three keys, while it refuses kDrugs as not an opt-in key.
// Chunk-set commits leave their entries in place when they prune.
const QString kMarket = QStringLiteral("medical_content_market_products");
const QString kMarket2 = QStringLiteral("medical_content_market_products_2");
const QString kMarket3 = QStringLiteral("medical_content_market_products_3");
// A stored pointer counts when it is 64 lowercase hex digits. Anything else is treated as if no
// pointer were stored, and reads then use the older file names.
const QString kPointer = QStringLiteral("remote_content.manifest_pointer");
const QString kLastChecked = QStringLiteral("remote_content.last_checked_at");
// The cache folder's copy of the pointer and the check metadata.
const QString kRecordsFile = QStringLiteral("cache_records");
// The recovery test searches the manifest bytes for this moment written as 2024-03-01T10:00:00Z.
// If the date changes here, that replacement finds nothing and the two snapshots no longer differ
// in age.
const QDateTime kGenerated(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);

// A cache over a temporary documents folder (or none), a preferences file in it and a clock the
// test sets.
class CacheEnv
{
public:
    explicit CacheEnv(bool withDocuments = true)
    {
        // The folder is named here but not created. Tests that expect a refused change to write
        // nothing rely on this, as they check that the cache folder does not exist.
        m_docs = withDocuments ? m_tmp.filePath(QStringLiteral("docs")) : QString();
        reopen();
    }

    // The store gets a raw pointer to the preferences and a clock that captures this environment,
    // so the environment must outlive it. After reopen() a store made earlier points at a deleted
    // object; make a new one.
    ContentCacheStore store() { return ContentCacheStore(m_prefs.get(), m_docs, [this] { return clock; }); }
    // The reference is good until the next reopen(), which replaces the object behind it.
    JsonFilePreferencesStore &prefs() { return *m_prefs; }
    // A new process: the preferences as they are on disk (pending writes are lost).
    void reopen() { m_prefs = std::make_unique<JsonFilePreferencesStore>(prefsPath()); }
    // The folder name matters: the test of unconfirmed switches makes the flush of a folder called
    // "prefs" fail, and picks it by that name.
    QString prefsPath() const { return m_tmp.filePath(QStringLiteral("prefs/preferences.json")); }

    QString docs() const { return m_docs; }
    // Meant for environments with a documents folder. With an empty m_docs the path would start at
    // the root of the file system.
    QString chunkDir() const { return m_docs + QStringLiteral("/content_chunks"); }
    // The names in the cache folder, sorted.
    QStringList files() const
    {
        // Hidden entries and folders are listed too, so a comparison with the exact list also
        // notices a leftover temporary file or a folder standing where a chunk should be. A cache
        // folder that does not exist gives an empty list.
        QStringList names = QDir(chunkDir()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    void putFile(const QString &name, const QByteArray &bytes) const
    {
        // Creates the documents folder as well, since the cache folder lies below it.
        QDir().mkpath(chunkDir());
        QFile file(chunkDir() + QLatin1Char('/') + name);
        // A failure here is recorded and leaves this helper, not the calling test, which goes on
        // to its next line.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Opening with WriteOnly has emptied an existing file, so tests can use this to spoil a
        // stored chunk under its right name. The bytes are flushed when the QFile goes out of
        // scope, before the caller reads them.
        file.write(bytes);
    }
    QStringList contentKeys() const
    {
        // Keys outside the remote_content prefix, such as "lang", are left out, so the result can
        // be compared with an exact list. Expected lists have to be in sorted order too.
        QStringList keys;
        for (const QString &key : m_prefs->keys()) {
            if (key.startsWith(QStringLiteral("remote_content.")))
                keys << key;
        }
        keys.sort();
        return keys;
    }

    // Read through the lambda given to the store, so a new value takes effect in stores already
    // made. A stored check time later than this reads as this time.
    QDateTime clock = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);

private:
    // Declared first and therefore destroyed last: the preferences object is gone before the
    // folder holding its file is deleted.
    QTemporaryDir m_tmp;
    QString m_docs;
    std::unique_ptr<JsonFilePreferencesStore> m_prefs;
};

// Takes its list by value, so the caller's list keeps its order. The result lines up with
// CacheEnv::files(), which sorts the same way.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The digest is part of the name, so a1 and a2, which share a key, get two different files. That
// lets the old and the new set lie side by side until the pointer has moved and the old one is
// pruned.
QString fileOf(const ChunkFixture &c)
{
    return c.key + QLatin1Char('.') + c.checksum + QStringLiteral(".json");
}

// The name depends on the exact manifest bytes. Committing the same version with the same chunks
// again gives the same name, while a changed date or version gives another.
QString snapshotFileOf(const QByteArray &manifest)
{
    return QStringLiteral("manifest.") + sha256Hex(manifest) + QStringLiteral(".json");
}

// Records the steps of the changes.
QStringList *recordSteps()
{
    // One list serves all callers. A second call empties it and returns the same pointer, so steps
    // recorded earlier must be checked before recording again.
    static QStringList steps;
    steps.clear();
    ContentCacheStore::setStepHookForTesting([](const QString &step) { steps << step; });
    return &steps;
}

// Commits report bad arguments through their future instead of throwing at the call. This asks for
// the result, which rethrows the stored exception here, and hands back a copy that outlives the
// catch block.
template <typename T>
ContentCacheArgumentError argumentErrorOf(QFuture<T> future)
{
    try {
        // A future that does not finish gives an error named "none", which matches no expected
        // name. The calling test then fails with a readable difference.
        if (!waitFor(future))
            return ContentCacheArgumentError(QStringLiteral("none"), QStringLiteral("not finished"));
        (void)future.result();
    } catch (const ContentCacheArgumentError &e) {
        return e;
    }
    return ContentCacheArgumentError(QStringLiteral("none"), QStringLiteral("no error"));
}

} // namespace

// The fixtures are const members shared by all tests, so a test may rely on their checksums but
// must keep its own state in a local CacheEnv.
class TestContentCacheStore : public QObject
{
    Q_OBJECT

    const ChunkFixture a1 = makeChunk(kDrugs, QStringLiteral("a1"));
    // Has the key of a1 but another text, hence another checksum. Going from {a1, f1} to {a2, f1}
    // therefore replaces one chunk and keeps the other, which is the usual v1 to v2 step in these
    // tests.
    const ChunkFixture a2 = makeChunk(kDrugs, QStringLiteral("a2"));
    const ChunkFixture f1 = makeChunk(kCharts, QStringLiteral("f1"));
    const ChunkFixture m1 = makeChunk(kMarket, QStringLiteral("m1"));
    // Stands to m1 as a2 stands to a1: the same optional key with a new text and digest.
    const ChunkFixture m1b = makeChunk(kMarket, QStringLiteral("m1b"));
    const ChunkFixture m2 = makeChunk(kMarket2, QStringLiteral("m2"));
    const ChunkFixture m3 = makeChunk(kMarket3, QStringLiteral("m3"));

private slots:
    // Qt Test calls this after each test function and data row, also when a check ended it early.
    // Some hooks capture locals of the test by reference, so a hook left in place would touch dead
    // variables in the next one.
    void cleanup() { ContentCacheStore::setStepHookForTesting({}); }

    void commitWritesEverythingBeforeThePointerAndReadsBack()
    {
        CacheEnv env;
        QStringList *steps = recordSteps();
        // A minute before the clock, so that reading it back shows the store kept the time it was
        // given and did not take its own.
        const QDateTime now = env.clock.addSecs(-60);
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, now));

        const QByteArray manifest = makeManifest(QStringLiteral("v1"), {a1, f1});
        // The order is what makes a commit safe to interrupt. Chunks and snapshot are complete
        // before the pointer names them, and old entries go after the pointer has left them.
        // Switching earlier could name files that are not there yet; pruning earlier could remove
        // content still in force.
        QCOMPARE(*steps, (QStringList{"write " + fileOf(a1), "write " + fileOf(f1), "write " + snapshotFileOf(manifest),
                                      "switch pointer", "prune", "prune preferences"}));
        const ContentCacheStore store = env.store();
        QCOMPARE(committedContent(store), describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(store.readManifestJson(), std::optional(manifest));
        QCOMPARE(store.readChunkJson(kDrugs, a1.checksum), std::optional(a1.json));
        QVERIFY(store.hasChunkSnapshot());
        QVERIFY(store.hasCachedContent());
        QCOMPARE(store.readContentVersion(), std::optional(QStringLiteral("v1")));
        QCOMPARE(store.readLastCheckedAt(), std::optional(now));
        // The update time is the manifest's generation time handed to the commit, not the moment
        // of the commit.
        QCOMPARE(store.readLastUpdatedAt(), std::optional(kGenerated));
        const ContentSyncStatus status = store.readStatus(true);
        QVERIFY(status.hasRemoteContent);
        // 604800 seconds are 7 days of 86400 seconds. The check at 11:59 on 1 June 2024 makes the
        // next one due at 11:59 on 8 June.
        QCOMPARE(status.nextCheckAt, std::optional(now.addSecs(604800)));
        QVERIFY(!status.hasNewContent && !status.lastError && !status.errorCode);
        // The list is exact: two chunks, one snapshot and the records, with no temporary file left
        // behind.
        QCOMPARE(env.files(), sorted({fileOf(f1), fileOf(a1), snapshotFileOf(manifest), kRecordsFile}));

        // The pointer and the metadata reached the disk with the commit.
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(env.store().readContentVersion(), std::optional(QStringLiteral("v1")));
        QCOMPARE(env.store().readLastCheckedAt(), std::optional(now));
    }

    void commitRemovesOnlyWhatTheNewSetNoLongerNames()
    {
        CacheEnv env;
        // Has the length and the digits of a checksum, so names built with it are taken for stored
        // chunks and snapshots. The new set does not name it, which makes them due for removal.
        const QString old = QString(64, QLatin1Char('0'));
        const QString optionalFile = kMarket + QLatin1Char('.') + m1.checksum + QStringLiteral(".json");
        env.putFile(kDrugs + QLatin1Char('.') + old + QStringLiteral(".json"), a2.json); // older chunk
        env.putFile(QStringLiteral("manifest.") + old + QStringLiteral(".json"), "{}");   // older snapshot
        env.putFile(QStringLiteral("manifest.json"), "{}");                                // older layout
        env.putFile(kDrugs + QStringLiteral(".json"), a2.json);                            // older layout
        // The hyphen is outside [a-z0-9_], so this is not an optional key in spite of how it
        // begins. The file is removed, unlike the well-formed optional ones.
        env.putFile(QStringLiteral("medical_content_market_products-x.") + old + QStringLiteral(".json"), "{}");
        env.putFile(optionalFile, m1.json);
        env.putFile(kMarket2 + QStringLiteral(".json"), m2.json); // optional, older layout
        env.putFile(QStringLiteral("notes.txt"), "kept");
        env.putFile(QStringLiteral("chunk.json.tmp"), "kept");
        // The bundle lies in the documents folder, one level above the chunks. That folder exists
        // by now because putFile created the path below it.
        QFile bundle(env.docs() + QStringLiteral("/content_bundle.json"));
        QVERIFY(bundle.open(QIODevice::WriteOnly));
        bundle.write("{\"items\":{}}");
        bundle.close();
        PreferencesStore &prefs = env.prefs();
        // The same kinds of entry once more, this time as preferences: current and older chunk
        // names, an optional chunk, snapshots and the bundle. Pruning has to cover both places,
        // whichever of them the cache writes to now.
        prefs.setString(QStringLiteral("remote_content.chunk.") + kDrugs + QLatin1Char('.') + old, "{}");
        prefs.setString(QStringLiteral("remote_content.chunk.") + kDrugs, "{}");
        prefs.setString(QStringLiteral("remote_content.chunk.") + kMarket + QLatin1Char('.') + m1.checksum, "{}");
        prefs.setString(QStringLiteral("remote_content.manifest_snapshot.") + old, "{}");
        prefs.setString(QStringLiteral("remote_content.manifest"), "{}");
        prefs.setString(QStringLiteral("remote_content.bundle_json"), "{}");
        prefs.setString(QStringLiteral("lang"), "de");

        QVERIFY(commitSet(env.store(), QStringLiteral("v2"), {a1}, env.clock));
        const QByteArray manifest = makeManifest(QStringLiteral("v2"), {a1});
        // Nine files were put in the cache folder. Five go, four stay (two optional ones, the note
        // and the .tmp file), and the commit adds a chunk, a snapshot and the records, which makes
        // seven names.
        QStringList expected{fileOf(a1), QStringLiteral("chunk.json.tmp"), snapshotFileOf(manifest), optionalFile,
                             kMarket2 + QStringLiteral(".json"), QStringLiteral("notes.txt"), kRecordsFile};
        expected.sort();
        QCOMPARE(env.files(), expected);
        QVERIFY(!bundle.exists());
        // Of the six remote_content entries set above the optional chunk alone stays. The other
        // four keys are the commit's own records; the chunk text itself went to a file, so it has
        // no preference key.
        QCOMPARE(env.contentKeys(),
                 (QStringList{QStringLiteral("remote_content.chunk.") + kMarket + QLatin1Char('.') + m1.checksum,
                              QStringLiteral("remote_content.content_version"), kLastChecked,
                              QStringLiteral("remote_content.last_updated_at"), kPointer}));
        QCOMPARE(prefs.getString(QStringLiteral("lang")), std::optional(QStringLiteral("de")));
    }

    void aSecondCommitOfTheSameSetRewritesNothingButABrokenChunk()
    {
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        const auto pointer = env.prefs().getString(kPointer);
        QStringList *steps = recordSteps();
        // The same check time is used again, and an equal time does not block a commit.
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        // Both chunks and the snapshot are already stored under their digests, so no write step
        // runs. The pointer is still switched and pruning still runs, which also clears leftovers
        // of an earlier commit.
        QCOMPARE(*steps, (QStringList{"switch pointer", "prune", "prune preferences"}));
        QCOMPARE(env.prefs().getString(kPointer), pointer);

        // A stored chunk whose text no longer passes its digest is written again.
        env.putFile(fileOf(f1), R"({"items":{"tampered":true}})");
        // The file has the right name but the wrong text. A reader has to compare the text with
        // the digest, because the name proves nothing about the content.
        QCOMPARE(committedContent(env.store()), QStringLiteral("v1 ") + kDrugs + "=a1 " + kCharts + "=BROKEN");
        steps = recordSteps();
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        // Only f1 is written. The commit checks a stored chunk's text before reusing it, and a1
        // still matched.
        QCOMPARE(steps->filter(QStringLiteral("write ")), QStringList{"write " + fileOf(f1)});
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));
    }

    void aLaterStoredCheckBlocksTheCommit_data()
    {
        // The distance in milliseconds, so the rows sit right at the boundary: -1 and 0 let the
        // commit through, +1 stops it.
        QTest::addColumn<int>("storedMinusNowMs");
        QTest::addColumn<bool>("committed");
        QTest::newRow("stored equal to now commits") << 0 << true;
        QTest::newRow("stored earlier commits") << -1 << true;
        QTest::newRow("stored later blocks") << 1 << false;
    }
    void aLaterStoredCheckBlocksTheCommit()
    {
        QFETCH(int, storedMinusNowMs);
        CacheEnv env;
        // An hour before the clock keeps the stored time in the past in all rows. With
        // 11:00:00.001 stored and 11:00:00.000 for the commit, it is a plainly later check and not
        // one from a wrong clock, which would be ignored.
        const QDateTime now = env.clock.addSecs(-3600);
        QVERIFY(waitFor(env.store().writeLastCheckedAt(now.addMSecs(storedMinusNowMs))));
        QTEST(commitSet(env.store(), QStringLiteral("v1"), {a1}, now), "committed");
        QFETCH(bool, committed);
        QCOMPARE(env.store().hasChunkSnapshot(), committed);
        // A blocked commit does not even create the cache folder, and recording a check time does
        // not create it either.
        QCOMPARE(QDir(env.chunkDir()).exists(), committed);
    }

    void changesRunInTheOrderRequested()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        // All offsets below stay within this hour, so no time is ahead of the clock and they are
        // compared as they are.
        const QDateTime t = env.clock.addSecs(-3600);
        // A check recorded by a later sync, requested first, wins over the earlier sync's commit.
        const QFuture<void> later = store.writeLastCheckedAt(t.addSecs(60));
        // Carries time t while t + 60 s was requested before it. By the time this runs the later
        // check is stored, so it gives false, which is a refusal and not an error.
        const QFuture<bool> commit = store.commitChunkSet(t, checksumsOf({a1}), textsOf({a1}), "v1",
                                                          makeManifest("v1", {a1}), kGenerated);
        // Waits for the second change alone. That the first is finished as well shows they ran one
        // after the other.
        QVERIFY(waitFor(commit));
        QVERIFY(later.isFinished());
        QVERIFY(!commit.result());

        // Requested the other way round the commit goes first, and the earlier check time is ignored.
        const QFuture<bool> commit2 = store.commitChunkSet(t.addSecs(120), checksumsOf({a1}), textsOf({a1}), "v1",
                                                           makeManifest("v1", {a1}), kGenerated);
        // The commit at t + 120 s beats the stored t + 60 s and records its own time. This t + 90
        // s then comes too late in the queue and too early on the clock, so t + 120 s stays.
        const QFuture<void> earlier = store.writeLastCheckedAt(t.addSecs(90));
        QVERIFY(waitFor(earlier));
        QVERIFY(commit2.isFinished() && commit2.result());
        QCOMPARE(store.readLastCheckedAt(), std::optional(t.addSecs(120)));

        // A change that fails does not hold up the next one.
        const QFuture<bool> broken = store.commitChunkSet(t.addSecs(180), {{kDrugs, a1.checksum}}, {}, "v1", "{}", kGenerated);
        // Requested while the failing commit before it may still be pending. It has to finish and
        // store t + 240 s all the same.
        const QFuture<void> next = store.writeLastCheckedAt(t.addSecs(240));
        QVERIFY(waitFor(next));
        QVERIFY(broken.isFinished());
        QCOMPARE(argumentErrorOf(broken).message(), QStringLiteral("Chunk JSON and checksum maps must contain the same keys."));
        QCOMPARE(store.readLastCheckedAt(), std::optional(t.addSecs(240)));
    }

    void malformedArgumentsAreRefusedBeforeAnythingIsWritten()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        const QString sum = a1.checksum;
        // Also fixes the text of what(), for example: Invalid argument (chunkKey): Must match
        // [a-z0-9_]+: "Medical". The checks return from the lambda alone, so a mismatch does not
        // stop the rest of the test.
        auto check = [](const ContentCacheArgumentError &e, const QString &name, const QString &message, const QString &value) {
            QCOMPARE(e.name(), name);
            QCOMPARE(e.message(), message);
            QCOMPARE(e.value(), value);
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid argument (%1): %2: \"%3\"").arg(name, message, value));
        };
        // Reads check their arguments at the call and throw there, so they need a try block; the
        // commits below are asked through argumentErrorOf.
        try {
            store.readChunkJson(QStringLiteral("Medical"));
            QFAIL("accepted an upper-case key");
        } catch (const ContentCacheArgumentError &e) {
            check(e, "chunkKey", "Must match [a-z0-9_]+", "Medical");
        }
        QVERIFY_THROWS_EXCEPTION(ContentCacheArgumentError, store.readChunkJson(QStringLiteral("a-b")));
        try {
            // The same digest in upper case is refused and not converted. File names hold it in
            // lower case, and a second spelling would be a second name for one chunk.
            store.readChunkJson(kDrugs, sum.toUpper());
            QFAIL("accepted an upper-case checksum");
        } catch (const ContentCacheArgumentError &e) {
            check(e, "checksum", "Must be a lowercase SHA-256 value", sum.toUpper());
        }
        // The key is well formed here, so the complaint is about the map it came in, and the value
        // is the key that does not belong.
        check(argumentErrorOf(store.commitOptionalChunks({{kDrugs, sum}}, {{kDrugs, a1.json}})), "chunkJsonByKey",
              "Not an opt-in chunk key", kDrugs);
        // The checksum map is empty as well, but the malformed key is what gets reported.
        check(argumentErrorOf(store.commitOptionalChunks({}, {{"Medical_content_market_products", m1.json}})), "chunkKey",
              "Must match [a-z0-9_]+", "Medical_content_market_products");
        check(argumentErrorOf(store.commitChunkSet(env.clock, {{"a-b", sum}}, {{"a-b", a1.json}}, "v", "{}", kGenerated)),
              "chunkKey", "Must match [a-z0-9_]+", "a-b");
        check(argumentErrorOf(store.commitChunkSet(env.clock, {{kDrugs, "x"}}, {{kDrugs, a1.json}}, "v", "{}", kGenerated)),
              "checksum", "Must be a lowercase SHA-256 value", "x");
        // Both maps are well formed and hold different keys. No single argument is to blame, so
        // the name is empty and what() uses the wording with "argument(s)".
        const ContentCacheArgumentError mismatch =
            argumentErrorOf(store.commitChunkSet(env.clock, {{kDrugs, sum}}, {{kCharts, f1.json}}, "v", "{}", kGenerated));
        QCOMPARE(mismatch.name(), QString());
        QCOMPARE(QString::fromUtf8(mismatch.what()),
                 QStringLiteral("Invalid argument(s): Chunk JSON and checksum maps must contain the same keys."));
        // Covers all the refused calls above together: neither the cache folder nor a single
        // content key has appeared.
        QVERIFY(!QDir(env.chunkDir()).exists());
        QVERIFY(env.contentKeys().isEmpty());
    }

    void olderLayoutIsReadWhileNoValidPointerIsStored_data()
    {
        // An empty string in this column means that no pointer is stored at all. The other rows
        // each break one rule, the case of the digits or the length of 64.
        QTest::addColumn<QString>("pointer");
        QTest::newRow("no pointer") << QString();
        QTest::newRow("upper case") << QString(64, QLatin1Char('A'));
        QTest::newRow("63 digits") << QString(63, QLatin1Char('a'));
    }
    void olderLayoutIsReadWhileNoValidPointerIsStored()
    {
        QFETCH(QString, pointer);
        CacheEnv env;
        const QByteArray manifest = makeManifest(QStringLiteral("old"), {a1});
        env.putFile(QStringLiteral("manifest.json"), manifest);
        env.putFile(kDrugs + QStringLiteral(".json"), a1.json);
        if (!pointer.isEmpty())
            env.prefs().setString(kPointer, pointer);
        const ContentCacheStore store = env.store();
        // Asks whether a valid pointer is stored, not whether content can be read. It is false
        // here although the older files give a manifest and a chunk.
        QVERIFY(!store.hasChunkSnapshot());
        QCOMPARE(store.readManifestJson(), std::optional(manifest));
        // The text returned is a1 although the digest of a2 was asked for. The older name carries
        // no digest, so a caller that needs a certain text must check it after reading.
        QCOMPARE(store.readChunkJson(kDrugs, a2.checksum), std::optional(a1.json)); // K.C missing: the older K
        QCOMPARE(store.readChunkJson(kDrugs), std::optional(a1.json));
        QCOMPARE(committedContent(store), describe(QStringLiteral("old"), {a1}));

        // With a valid pointer a missing K.C is missing.
        env.prefs().setString(kPointer, QString(64, QLatin1Char('b')));
        QCOMPARE(store.readChunkJson(kDrugs, a2.checksum), std::nullopt);
        // The manifest does not fall back either, though manifest.json still lies in the folder.
        // Mixing a current pointer with older files could pair a manifest with chunks of another
        // set.
        QCOMPARE(store.readManifestJson(), std::nullopt);
        QCOMPARE(committedContent(store), QStringLiteral("none"));
    }

    // A second window (preferences of its own, read before) commits other content: once what
    // this window's preferences name is pruned, its reads follow the folder's records, also after
    // it writes its preferences, with the pointer it read at its start, over the other's.
    void anotherWindowsCommitIsReadFromTheCacheFolder()
    {
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock.addSecs(-60)));
        // A separate object on the same file. It reads v1 now, and from here on neither object
        // sees what the other changes in memory.
        JsonFilePreferencesStore otherPrefs(env.prefsPath());
        const ContentCacheStore other(&otherPrefs, env.docs(), [&env] { return env.clock; });
        QVERIFY(commitSet(other, QStringLiteral("v2"), {a2, f1}, env.clock));

        // This window's preferences still hold the pointer to v1, whose snapshot the other commit
        // has pruned. The read has to turn to the folder's records to find v2.
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
        QCOMPARE(env.store().readContentVersion(), std::optional(QStringLiteral("v2")));
        env.prefs().setString(QStringLiteral("lang"), QStringLiteral("de"));
        // Writes the whole of this window's preferences, so after the reopen the file names v1
        // again while the folder holds v2.
        QVERIFY(env.prefs().commit());
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
    }

    // The pointer and the check metadata are kept in the cache folder too: with the preferences
    // set aside the cache still reads as committed; a cache from before the copy gets one.
    void theCacheFolderKeepsItsRecords()
    {
        CacheEnv env;
        const QDateTime now = env.clock.addSecs(-60);
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, now));
        // Leaves the cache as it would be without the copy: pointer and metadata are in the
        // preferences alone, and copyRecordsIntoFolder has to take them from there.
        QVERIFY(QFile::remove(env.chunkDir() + QLatin1Char('/') + kRecordsFile));
        QVERIFY(waitFor(env.store().copyRecordsIntoFolder()));
        QVERIFY(env.files().contains(kRecordsFile));

        for (const QString &key : env.prefs().keys())
            env.prefs().remove(key); // a preferences file set aside
        const ContentCacheStore store = env.store();
        QCOMPARE(committedContent(store), describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(store.readContentVersion(), std::optional(QStringLiteral("v1")));
        QCOMPARE(store.readLastCheckedAt(), std::optional(now));
        QCOMPARE(store.readLastUpdatedAt(), std::optional(kGenerated));

        // The next commit writes the preferences again and keeps the copy in step.
        QVERIFY(commitSet(store, QStringLiteral("v2"), {a2, f1}, env.clock));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
        QVERIFY(env.prefs().contains(kPointer));
        // Clears the preferences a second time. Reading v2 afterwards shows that the commit
        // updated the folder's copy, which would otherwise still name v1.
        for (const QString &key : env.prefs().keys())
            env.prefs().remove(key);
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
    }

    // With neither the preferences nor the folder's copy naming a snapshot, the newest snapshot
    // whose chunks are all there and match their digests becomes the committed set again.
    void aLostPointerIsRecoveredFromTheNewestWholeSnapshot_data()
    {
        QTest::addColumn<bool>("newerWhole");
        QTest::newRow("the newer snapshot is whole") << true;
        QTest::newRow("the newer snapshot misses a chunk") << false;
    }
    void aLostPointerIsRecoveredFromTheNewestWholeSnapshot()
    {
        QFETCH(bool, newerWhole);
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        // Moves the generation date a month on, from March to April, which makes this the newer
        // snapshot. The replacement comes before the name is computed, so the digest in the file
        // name fits the changed bytes.
        const QByteArray newer = makeManifest(QStringLiteral("v2"), {a2, f1}).replace("2024-03-01T10:00:00Z", "2024-04-01T10:00:00Z");
        env.putFile(snapshotFileOf(newer), newer);
        if (newerWhole)
            env.putFile(fileOf(a2), a2.json);
        else
            env.putFile(fileOf(a2), a1.json); // there, but not the text its digest names
        // Both places that name a snapshot have to go. With either one left, v1 would simply be
        // read and there would be nothing to recover.
        QVERIFY(QFile::remove(env.chunkDir() + QLatin1Char('/') + kRecordsFile));
        for (const QString &key : env.prefs().keys())
            env.prefs().remove(key);
        // Plain reads do not search the folder for snapshots. The content stays out of reach until
        // recovery is asked for.
        QCOMPARE(committedContent(env.store()), QStringLiteral("none"));

        const QFuture<bool> recovered = recoverCommittedSnapshot(&env.prefs(), env.docs());
        QVERIFY(waitFor(recovered) && recovered.result());
        // In the second row the file for a2 holds the text of a1. It exists but fails its digest,
        // so recovery passes over the newer snapshot and settles on v1.
        QCOMPARE(committedContent(env.store()), newerWhole ? describe(QStringLiteral("v2"), {a2, f1})
                                                           : describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(env.store().readContentVersion(), std::optional(newerWhole ? QStringLiteral("v2") : QStringLiteral("v1")));
        // A readable pointer is never replaced.
        const QFuture<bool> again = recoverCommittedSnapshot(&env.prefs(), env.docs());
        // The future finishes with false, meaning that nothing was recovered, and not with an
        // error.
        QVERIFY(waitFor(again) && !again.result());
    }

    void blankOrUnreadableFilesFallBackToTheirPreferenceCopy()
    {
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1}, env.clock));
        const ContentCacheStore store = env.store();
        const QString prefKey = QStringLiteral("remote_content.chunk.") + kDrugs + QLatin1Char('.') + a1.checksum;
        // Holds white space alone, which counts as no text. There is no preference copy yet, so
        // the first read finds nothing, and the second finds the copy added in between.
        env.putFile(fileOf(a1), " \n\t ");
        QCOMPARE(store.readChunkJson(kDrugs, a1.checksum), std::nullopt);
        env.prefs().setString(prefKey, QString::fromUtf8(a1.json));
        QCOMPARE(store.readChunkJson(kDrugs, a1.checksum), std::optional(a1.json));
        // The byte 0xFF does not occur in valid UTF-8, so the file is unreadable as text whatever
        // stands around it.
        env.putFile(fileOf(a1), "{\"bad\":\"\xff\"}"); // not UTF-8
        QCOMPARE(store.readChunkJson(kDrugs, a1.checksum), std::optional(a1.json));
        // A no-break space followed by a plain one. The blank test must know Unicode white space,
        // or this would be returned as content.
        env.prefs().setString(prefKey, QStringLiteral("\u00a0 "));
        QCOMPARE(store.readChunkJson(kDrugs, a1.checksum), std::nullopt);
    }

    void hasCachedContentNeedsMoreThanWhiteSpace_data()
    {
        QTest::addColumn<QByteArray>("bundleFile"); // empty: no file
        QTest::addColumn<QString>("bundlePreference"); // empty: none
        QTest::addColumn<bool>("cached");
        QTest::newRow("nothing") << QByteArray() << QString() << false;
        QTest::newRow("blank bundle file") << QByteArray(" \n") << QString() << false;
        QTest::newRow("blank bundle preference") << QByteArray() << QStringLiteral("  \t") << false;
        QTest::newRow("both blank") << QByteArray("\r\n") << QStringLiteral(" ") << false;
        QTest::newRow("bundle file") << QByteArray("{}") << QString() << true;
        // A blank file must not hide a usable copy: the file is passed over and the preference
        // decides.
        QTest::newRow("blank file, preference copy") << QByteArray(" ") << QStringLiteral("{}") << true;
    }
    void hasCachedContentNeedsMoreThanWhiteSpace()
    {
        QFETCH(QByteArray, bundleFile);
        QFETCH(QString, bundlePreference);
        CacheEnv env;
        if (!bundleFile.isEmpty()) {
            // No chunk has been stored, so the documents folder does not exist yet.
            QDir().mkpath(env.docs());
            QFile file(env.docs() + QStringLiteral("/content_bundle.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bundleFile);
        }
        if (!bundlePreference.isEmpty())
            env.prefs().setString(QStringLiteral("remote_content.bundle_json"), bundlePreference);
        QTEST(env.store().hasCachedContent(), "cached");
        QFETCH(bool, cached);
        // The two calls have to agree: a cache said to have content must also give a bundle here,
        // as there is no other content to find.
        QCOMPARE(env.store().readBundleJson().has_value(), cached);
    }

    void checkTimes()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        // Noon on 31 May 2024, a day before the clock. The later offsets of a few seconds stay in
        // the past.
        const QDateTime t = env.clock.addDays(-1);
        QVERIFY(waitFor(store.writeLastCheckedAt(t)));
        QVERIFY(waitFor(store.writeLastCheckedAt(t.addSecs(-5)))); // earlier: ignored
        QCOMPARE(store.readLastCheckedAt(), std::optional(t));
        // Stored in UTC with six digits of fraction, although the time has whole milliseconds at
        // most.
        QCOMPARE(env.prefs().getString(kLastChecked), std::optional(QStringLiteral("2024-05-31T12:00:00.000000Z")));

        // Another sync recorded a later check: taking back ours changes nothing.
        QVERIFY(waitFor(store.writeLastCheckedAt(t.addSecs(10))));
        // The first argument is the time this sync recorded, the second what stood there before
        // it. The stored value is now t + 10 s and not t, so it belongs to another sync and is
        // left alone.
        QVERIFY(waitFor(store.restoreLastCheckedAtAfterFailedCommit(t, t.addDays(-7))));
        QCOMPARE(store.readLastCheckedAt(), std::optional(t.addSecs(10)));
        // Our own time: restored to the previous one, or removed when there was none.
        QVERIFY(waitFor(store.restoreLastCheckedAtAfterFailedCommit(t.addSecs(10), t.addDays(-7))));
        // Restoring may move the time backwards, here by more than a week, which
        // writeLastCheckedAt would ignore.
        QCOMPARE(store.readLastCheckedAt(), std::optional(t.addDays(-7)));
        QVERIFY(waitFor(store.restoreLastCheckedAtAfterFailedCommit(t.addDays(-7), std::nullopt)));
        QVERIFY(!env.prefs().contains(kLastChecked));
        // Without a last check there is nothing to count from, so no next check is given.
        QVERIFY(!store.readStatus(false).nextCheckAt);

        // Unreadable stored times read as none.
        env.prefs().setString(kLastChecked, QStringLiteral("someday"));
        QCOMPARE(store.readLastCheckedAt(), std::nullopt);
        env.prefs().setString(QStringLiteral("remote_content.content_version"), QStringLiteral("  "));
        QCOMPARE(store.readContentVersion(), std::nullopt);
    }

    void aCheckTimeFromAWrongClockCountsAsNow()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        // A check recorded while the clock ran three months ahead.
        env.prefs().setString(kLastChecked, formatIsoDateTimeForTest(env.clock.addDays(90)));
        // 90 days after the clock is 30 August. Taken as it stands, it would put off the next
        // check until 6 September; read as now, the next check falls on 8 June.
        QCOMPARE(store.readLastCheckedAt(), std::optional(env.clock));
        QCOMPARE(store.readStatus(true).nextCheckAt, std::optional(env.clock.addDays(7)));
        // It neither blocks a commit nor a new check time.
        const QDateTime now = env.clock.addSecs(-30);
        // This time is 30 seconds before the clock, so it is earlier even than the value the read
        // gave. That it still commits shows a stored time ahead of the clock is left out of the
        // comparison, not compared as now.
        QVERIFY(commitSet(store, QStringLiteral("v1"), {a1}, now));
        QCOMPARE(store.readLastCheckedAt(), std::optional(now));
        env.prefs().setString(kLastChecked, formatIsoDateTimeForTest(env.clock.addDays(90)));
        QVERIFY(waitFor(store.writeLastCheckedAt(now)));
        QCOMPARE(store.readLastCheckedAt(), std::optional(now));
    }

    void withoutDocumentsFolderEntriesArePreferences()
    {
        CacheEnv env(false);
        const ContentCacheStore store = env.store();
        QVERIFY(commitSet(store, QStringLiteral("v1"), {a1, f1}, env.clock));
        const QString snapshot = sha256Hex(makeManifest(QStringLiteral("v1"), {a1, f1}));
        // The entries that would be files with a documents folder, here as preference keys: two
        // chunks, a snapshot and the four records. The same digests take part in the names.
        const QStringList v1Keys{QStringLiteral("remote_content.chunk.") + kDrugs + QLatin1Char('.') + a1.checksum,
                                 QStringLiteral("remote_content.chunk.") + kCharts + QLatin1Char('.') + f1.checksum,
                                 QStringLiteral("remote_content.content_version"), kLastChecked,
                                 QStringLiteral("remote_content.last_updated_at"), kPointer,
                                 QStringLiteral("remote_content.manifest_snapshot.") + snapshot};
        // This local hides the helper function of the same name for the rest of the test, so the
        // helper cannot be called here.
        QStringList sorted = v1Keys;
        sorted.sort();
        QCOMPARE(env.contentKeys(), sorted);
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));

        // A commit whose durable write fails takes back what it created and leaves v1 in force.
        env.prefs().setFailWritesForTesting(true);
        // Its check time equals the stored one, which does not block, so the failed write is what
        // makes it return false.
        QVERIFY(!commitSet(env.store(), QStringLiteral("v2"), {a2, f1}, env.clock));
        // Looks at the preferences in memory: the new chunk, the new snapshot and the changed
        // records must all be taken back there, or a later write would save half of v2.
        QCOMPARE(env.contentKeys(), sorted);
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(env.store().readContentVersion(), std::optional(QStringLiteral("v1")));
        // Loads what is on the disk and also ends the simulated failure, which was set on the old
        // object. The next commit depends on that.
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));

        QVERIFY(commitSet(env.store(), QStringLiteral("v2"), {a2, f1}, env.clock));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
        QVERIFY(!env.prefs().contains(QStringLiteral("remote_content.chunk.") + kDrugs + QLatin1Char('.') + a1.checksum));
        QVERIFY(!env.prefs().contains(QStringLiteral("remote_content.manifest_snapshot.") + snapshot));
    }

    void aFailedWriteLeavesThePreviousContentInForce()
    {
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        // The new chunk cannot be written: a folder stands where its file goes.
        QVERIFY(QDir().mkpath(env.chunkDir() + QLatin1Char('/') + fileOf(a2) + QStringLiteral("/x")));
        // The folder has a subfolder in it, so it cannot simply be replaced by a file of that
        // name.
        QVERIFY(!commitSet(env.store(), QStringLiteral("v2"), {a2, f1}, env.clock.addSecs(1)));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(env.store().readContentVersion(), std::optional(QStringLiteral("v1")));
        QCOMPARE(env.store().readLastCheckedAt(), std::optional(env.clock));
        // rmpath removes x and then each parent that has become empty. It stops at the cache
        // folder, which still holds the files of v1. With the obstacle gone, the next commit can
        // fail through the preferences alone.
        QVERIFY(QDir().rmpath(env.chunkDir() + QLatin1Char('/') + fileOf(a2) + QStringLiteral("/x")));

        // The pointer cannot be stored: the previous pointer, snapshot and chunks stay.
        env.prefs().setFailWritesForTesting(true);
        QVERIFY(!commitSet(env.store(), QStringLiteral("v2"), {a2, f1}, env.clock.addSecs(1)));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));
        QCOMPARE(env.store().readContentVersion(), std::optional(QStringLiteral("v1")));
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1}));
    }

    // The disk does not confirm the switched records (the preferences folder's flush failed after
    // the rename): the new set is in force, now and after a restart, but the previous set's files
    // stay until a confirmed commit prunes them. Entries the disk does not confirm (the cache
    // folder's flush failed) fail the commit before the switch, and what it created goes.
    void onlyAConfirmedSwitchRemovesThePreviousSet()
    {
        CacheEnv env;
        // Makes flushes of one folder fail, chosen by its last path component, and lets flushes of
        // files through. The name is captured by value because the callback is used after this
        // lambda has returned.
        const auto failFolder = [](const QString &name) {
            setSyncFailureForTesting([name](DurableSync sync, const QString &path) {
                return sync == DurableSync::folder && QFileInfo(path).fileName() == name;
            });
        };
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        const QString v1Snapshot = snapshotFileOf(makeManifest(QStringLiteral("v1"), {a1, f1}));

        failFolder(QStringLiteral("prefs"));
        // Qt Test fails the function if an announced message does not arrive, so this also
        // requires the warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not confirm the switched records")));
        // The result is kept and checked after the failure has been switched off. A check on this
        // line could end the test early and leave flushes failing for the tests that follow.
        const bool switched = commitSet(env.store(), QStringLiteral("v2"), {a2, f1}, env.clock.addSecs(1));
        setSyncFailureForTesting({});
        QVERIFY(switched);
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
        // Until the disk confirms the switch, a crash could bring back the pointer to v1, so
        // everything v1 needs has to stay.
        QVERIFY(env.files().contains(fileOf(a1)));
        QVERIFY(env.files().contains(v1Snapshot));
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));

        // Has the same chunks as v2 and differs in the manifest alone. Its switch is confirmed, so
        // pruning now removes the leftovers of v1 as well, not just the snapshot of v2.
        QVERIFY(commitSet(env.store(), QStringLiteral("v3"), {a2, f1}, env.clock.addSecs(2)));
        QVERIFY(!env.files().contains(fileOf(a1)));
        QVERIFY(!env.files().contains(v1Snapshot));

        failFolder(QStringLiteral("content_chunks"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("commit failed.*cannot flush the folder")));
        // a1 was pruned with v3, so this commit has to write it again. The flush fails before the
        // switch, and the new file must be gone afterwards.
        const bool committed = commitSet(env.store(), QStringLiteral("v4"), {a1, f1}, env.clock.addSecs(3));
        setSyncFailureForTesting({});
        QVERIFY(!committed);
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v3"), {a2, f1}));
        QVERIFY(!env.files().contains(fileOf(a1)));
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v3"), {a2, f1}));
    }

    // A chunk staged ahead of the commit is on the disk at once, under its final name, and the
    // commit takes it as it is; a staged file that is gone by then fails the commit and the
    // previous content stays. Without a cache folder nothing can be staged.
    void stagedChunks()
    {
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        QVERIFY(env.store().stageChunk(kDrugs, a2.checksum, a2.json));
        QVERIFY(env.files().contains(fileOf(a2)));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v1"), {a1, f1})); // nothing switched yet

        // textsOf keeps the order of its arguments, so entry 0 is the drugs chunk, which the next
        // line replaces.
        QList<ChunkText> texts = textsOf({a2, f1});
        // The flag marks the chunk as staged: its text is already in its file, so the bytes stay
        // empty here.
        texts[0] = ChunkText{kDrugs, QByteArray(), true};
        // Captures texts by reference, so the second use further down sends the list as it has
        // been reassigned by then.
        auto commit = [&](const QDateTime &now, const QString &version, const QList<ChunkFixture> &chunks) {
            const QFuture<bool> done = env.store().commitChunkSet(now, checksumsOf(chunks), texts, version,
                                                                  makeManifest(version, chunks), kGenerated);
            return waitFor(done) && done.result();
        };
        QVERIFY(commit(env.clock.addSecs(1), QStringLiteral("v2"), {a2, f1}));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
        QCOMPARE(env.store().readChunkJson(kDrugs, a2.checksum), std::optional(a2.json));

        // a1 went when v2 was committed, so it has to be staged afresh. The file is then deleted
        // to stand for one lost between staging and commit.
        QVERIFY(env.store().stageChunk(kDrugs, a1.checksum, a1.json));
        QVERIFY(QFile::remove(env.chunkDir() + QLatin1Char('/') + fileOf(a1)));
        texts = textsOf({a1, f1});
        texts[0] = ChunkText{kDrugs, QByteArray(), true};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("commit failed.*staged file")));
        // The entry carries no text, so the commit cannot write the missing file itself. It has to
        // fail before the switch.
        QVERIFY(!commit(env.clock.addSecs(2), QStringLiteral("v3"), {a1, f1}));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));

        CacheEnv withoutFolder(false);
        QVERIFY(!withoutFolder.store().stageChunk(kDrugs, a1.checksum, a1.json));
    }

    void aFailureWhilePruningStillCommits_data()
    {
        QTest::addColumn<bool>("withDocuments");
        QTest::newRow("files") << true;
        QTest::newRow("preferences only") << false;
    }
    void aFailureWhilePruningStillCommits()
    {
        QFETCH(bool, withDocuments);
        CacheEnv env(withDocuments);
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        // Throws at both prune steps, which come after the pointer switch. The new content is in
        // force by then, so the commit must still report success and leave the leftovers in place.
        ContentCacheStore::setStepHookForTesting([](const QString &step) {
            if (step == QStringLiteral("prune") || step == QStringLiteral("prune preferences"))
                throw std::runtime_error("disk gone");
        });
        QVERIFY(commitSet(env.store(), QStringLiteral("v2"), {a2, f1}, env.clock.addSecs(1)));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
        env.reopen();
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2, f1}));
    }

    void optionalChunksLiveBesideTheChunkSet()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        QVERIFY(waitFor(store.commitOptionalChunks(checksumsOf({m1, m2}), textsOf({m1, m2}))));
        // The checksums come back in key order, with the plain market key before the one ending in
        // _2.
        QCOMPARE(store.readOptionalChunkChecksums(), (QList<ContentManifestChunk>{{kMarket, m1.checksum}, {kMarket2, m2.checksum}}));
        QCOMPARE(optionalContent(store), describeOptional({m1, m2}));

        // Chunk-set commits leave them alone.
        QVERIFY(commitSet(store, QStringLiteral("v1"), {a1}, env.clock));
        QVERIFY(commitSet(store, QStringLiteral("v2"), {a2}, env.clock));
        QCOMPARE(optionalContent(store), describeOptional({m1, m2}));
        QVERIFY(env.files().contains(fileOf(m1)) && env.files().contains(fileOf(m2)));

        // A new set replaces the old one whole.
        const QFuture<bool> replaced = store.commitOptionalChunks(checksumsOf({m1b, m3}), textsOf({m1b, m3}));
        // The new set gives the first market key another text, drops the second key and adds the
        // third. Nothing of the old set is merged in, so the file of m2 goes although no new chunk
        // takes its key.
        QVERIFY(waitFor(replaced) && replaced.result());
        QCOMPARE(optionalContent(store), describeOptional({m1b, m3}));
        QVERIFY(!env.files().contains(fileOf(m1)) && !env.files().contains(fileOf(m2)));
        env.reopen();
        QCOMPARE(optionalContent(env.store()), describeOptional({m1b, m3}));

        // Empty maps write nothing and remove every optional chunk.
        QStringList *steps = recordSteps();
        const QFuture<bool> emptied = env.store().commitOptionalChunks({}, {});
        QVERIFY(waitFor(emptied) && emptied.result());
        QVERIFY(steps->filter(QStringLiteral("write ")).isEmpty());
        QVERIFY(env.store().readOptionalChunkChecksums().isEmpty());
        // What remains belongs to the chunk set: one chunk, its snapshot and the records. Emptying
        // the optional chunks does not touch it.
        QCOMPARE(env.files(), sorted({fileOf(a2), snapshotFileOf(makeManifest(QStringLiteral("v2"), {a2})), kRecordsFile}));
        QCOMPARE(committedContent(env.store()), describe(QStringLiteral("v2"), {a2}));
    }

    void aFailedOptionalCommitKeepsThePreviousSet()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        QVERIFY(waitFor(store.commitOptionalChunks(checksumsOf({m1, m2}), textsOf({m1, m2}))));

        // A checksum is missing: nothing is written.
        QStringList *steps = recordSteps();
        // m3 has a text but no checksum. Unlike commitChunkSet, which raises an argument error
        // when the maps differ, this gives false, and it does so before the first step.
        QFuture<bool> result = store.commitOptionalChunks({{kMarket, m1b.checksum}}, textsOf({m1b, m3}));
        QVERIFY(waitFor(result) && !result.result());
        QVERIFY(steps->isEmpty());
        QCOMPARE(optionalContent(store), describeOptional({m1, m2}));

        // The second file cannot be written: the first new one is taken back, the old set stays.
        QVERIFY(QDir().mkpath(env.chunkDir() + QLatin1Char('/') + fileOf(m3) + QStringLiteral("/x")));
        // m1b is written, then m3 fails. The way back removes m1b because this commit created it,
        // but must keep m2, which the new set shares with the old one.
        result = store.commitOptionalChunks(checksumsOf({m1b, m3, m2}), textsOf({m1b, m3, m2}));
        QVERIFY(waitFor(result) && !result.result());
        QCOMPARE(optionalContent(store), describeOptional({m1, m2}));
        QVERIFY(!env.files().contains(fileOf(m1b)));
        QVERIFY(env.files().contains(fileOf(m1)) && env.files().contains(fileOf(m2)));
    }

    void optionalChunksOfAnOlderCacheAreFoundByName()
    {
        CacheEnv env;
        // A well-formed digest, so the entries built with it can be turned down for their key
        // alone.
        const QString junk(64, QLatin1Char('c'));
        env.putFile(fileOf(m1), m1.json);
        env.putFile(fileOf(m2), m2.json);
        env.putFile(kMarket3 + QStringLiteral(".json"), m3.json);       // no checksum in the name: skipped
        env.putFile(QStringLiteral("medical_content_market_products-x.") + junk + QStringLiteral(".json"), "{}"); // not a key
        env.putFile(QStringLiteral("Medical_content_market_products.") + junk + QStringLiteral(".json"), "{}");   // not a key
        // The key in front of the dot is empty, and the pattern asks for at least one character.
        env.putFile(QStringLiteral(".") + junk + QStringLiteral(".json"), "{}");
        env.putFile(fileOf(a1), a1.json); // not optional
        // A preference entry wins over the file of the same key.
        env.prefs().setString(QStringLiteral("remote_content.chunk.") + kMarket + QLatin1Char('.') + m1b.checksum,
                              QString::fromUtf8(m1b.json));
        // The letter ä is a lower-case letter but not in a-z, so a check that accepts any Unicode
        // letter would wrongly list this entry.
        env.prefs().setString(QStringLiteral("remote_content.chunk.medical_content_market_products_ä.") + junk, "{}");
        const ContentCacheStore store = env.store();
        QCOMPARE(store.readOptionalChunkChecksums(),
                 (QList<ContentManifestChunk>{{kMarket, m1b.checksum}, {kMarket2, m2.checksum}}));
        QCOMPARE(optionalContent(store), describeOptional({m1b, m2}));

        // Clearing removes every optional chunk, the older ones included, and nothing else.
        QVERIFY(waitFor(store.clearOptionalChunks()));
        // Clearing goes further than listing does: kMarket3 without a digest was skipped by the
        // list above, yet its file is removed too.
        QVERIFY(store.readOptionalChunkChecksums().isEmpty());
        QVERIFY(env.files().contains(fileOf(a1)));
        QVERIFY(!env.files().contains(fileOf(m1)) && !env.files().contains(kMarket3 + QStringLiteral(".json")));
        QVERIFY(!env.prefs().contains(QStringLiteral("remote_content.chunk.") + kMarket + QLatin1Char('.') + m1b.checksum));
    }

    void aReadThatLosesItsChunksToACommitReadsTheNewSet()
    {
        CacheEnv env;
        QVERIFY(commitSet(env.store(), QStringLiteral("v1"), {a1, f1}, env.clock));
        QVERIFY(waitFor(env.store().commitOptionalChunks(checksumsOf({m1, m2}), textsOf({m1, m2}))));
        const ContentCacheStore store = env.store();
        bool replaced = false;
        // After the reader took the names of v1 and before it reads the texts, v2 replaces v1
        // (its old chunk a1 is removed).
        ContentCacheStore::setStepHookForTesting([&](const QString &step) {
            // The flag is set before the commit because the hook is also called for the steps
            // inside it and for the repeated read. Without the flag the set would be replaced
            // again on each try.
            if (step == QStringLiteral("read chunks") && !replaced) {
                replaced = true;
                QVERIFY(commitSet(store, QStringLiteral("v2"), {a2, f1}, env.clock));
            }
            if (step == QStringLiteral("read optional chunks") && !replaced) {
                replaced = true;
                QVERIFY(waitFor(store.commitOptionalChunks(checksumsOf({m1b, m3}), textsOf({m1b, m3}))));
            }
        });
        // The reader finds a1 gone, takes the names anew and returns v2 whole. A mix of both sets,
        // or a chunk reported as broken, would fail here.
        QCOMPARE(committedContent(store), describe(QStringLiteral("v2"), {a2, f1}));
        QVERIFY(replaced);
        // Arms the hook for the other branch. This read passes through "read optional chunks" and
        // is overtaken by an optional commit in the same way.
        replaced = false;
        QCOMPARE(optionalContent(store), describeOptional({m1b, m3}));
        QVERIFY(replaced);
    }

    void legacyBundle()
    {
        CacheEnv env;
        const ContentCacheStore store = env.store();
        const QByteArray bundle = R"({"schemaVersion":1,"items":{}})";
        QFuture<bool> written = store.writeBundle(bundle, env.clock, QStringLiteral("b1"), kGenerated);
        QVERIFY(waitFor(written) && written.result());
        QCOMPARE(store.readBundleJson(), std::optional(bundle));
        QVERIFY(store.hasCachedContent());
        QCOMPARE(store.readContentVersion(), std::optional(QStringLiteral("b1")));
        QCOMPARE(store.readLastCheckedAt(), std::optional(env.clock));
        // An older sync loses.
        written = store.writeBundle("{}", env.clock.addSecs(-1), QStringLiteral("b0"), kGenerated);
        // One second older than the stored check, so it gives false and both the bundle and its
        // records stay.
        QVERIFY(waitFor(written) && !written.result());
        QCOMPARE(store.readBundleJson(), std::optional(bundle));
        // A chunk-set commit replaces it.
        QVERIFY(commitSet(store, QStringLiteral("v1"), {a1}, env.clock));
        // The chunk set supersedes the bundle. A bundle left behind could be read as content older
        // than what is committed.
        QCOMPARE(store.readBundleJson(), std::nullopt);

        CacheEnv bare(false);
        written = bare.store().writeBundle(bundle, bare.clock, QStringLiteral("b1"), kGenerated);
        QVERIFY(waitFor(written) && written.result());
        // Without a documents folder the bundle text is kept as a preference.
        QCOMPARE(bare.prefs().getString(QStringLiteral("remote_content.bundle_json")), std::optional(QString::fromUtf8(bundle)));
        bare.prefs().setFailWritesForTesting(true);
        // The time equals the stored one, so the write is attempted and fails in the preferences.
        // The earlier bundle must then be back in memory as well.
        written = bare.store().writeBundle("{}", bare.clock, QStringLiteral("b2"), kGenerated);
        QVERIFY(waitFor(written) && !written.result());
        QCOMPARE(bare.store().readBundleJson(), std::optional(bundle));
    }

    void linkCheckRecord()
    {
        CacheEnv env;
        QCOMPARE(env.store().readCheckedLinkSet(), std::nullopt);
        // Returns no future, so the value can be read straight back, here through a new store over
        // the same preferences.
        env.store().writeCheckedLinkSet(QStringLiteral("abc"));
        QCOMPARE(env.store().readCheckedLinkSet(), std::optional(QStringLiteral("abc")));
    }

private:
    // Writes three digits of fraction, such as 2024-08-30T12:00:00.000Z, where the store itself
    // writes six. The store has to read both forms.
    static QString formatIsoDateTimeForTest(const QDateTime &t) { return t.toUTC().toString(Qt::ISODateWithMs); }
};

// Runs on a QCoreApplication, so no display is needed. The class is declared in a source file, so
// its moc output has to be included after it for the slots to be found.
QTEST_GUILESS_MAIN(TestContentCacheStore)
#include "tst_content_cache_store.moc"
