// The content catalogue as the application gets it: the real providers, sync service and cache
// against the loopback TLS content server publishing the content fixture. First start offline and
// online, a restart from the cache, new versions through a manual refresh and a background check,
// and the order of checks.
#include "app/app_scope.h"
#include "content/cache/content_cache_store.h"
#include "content/provider/content_catalog_notifier.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/json_decode.h"
#include "home/new_content_prompt.h"
#include "support/content_fixture.h"
#include "support/loopback_content_server.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace clinova;
using namespace clinova::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kDownloadTimeoutMs = 20000;
const QString kVersionA = QStringLiteral("2025.06.1");
const QString kChangedIndication = QStringLiteral("Hafif ve orta şiddetli ağrı; ateş. Güncellendi.");

// The required chunks of the fixture: key and text.
QList<ContentFixtureChunk> requiredChunks()
{
    QList<ContentFixtureChunk> chunks;
    for (const ContentFixtureChunk &chunk : contentFixtureChunks()) {
        if (!chunk.optional)
            chunks.append(chunk);
    }
    return chunks;
}

// The fixture's chunks published under another version, the paracetamol indication changed.
QList<ContentFixtureChunk> changedChunks(const QString &version, const QString &indication)
{
    QList<ContentFixtureChunk> chunks = requiredChunks();
    for (ContentFixtureChunk &chunk : chunks) {
        Json doc = decodeJson(chunk.json);
        doc["contentVersion"] = version.toStdString();
        if (chunk.key == QLatin1String("medical_content_drugs")) {
            for (Json &drug : doc["items"]["drugs"]) {
                if (drug["id"] == "parasetamol")
                    drug["indications"] = indication.toStdString();
            }
        }
        chunk.json = QByteArray::fromStdString(doc.dump());
    }
    return chunks;
}

// Publishes the chunks and their manifest as the content server's current version.
void publishVersion(LoopbackContentServer &server, const QString &version, const QList<ContentFixtureChunk> &chunks)
{
    server.clearRecords();
    Json list = Json::array();
    for (const ContentFixtureChunk &chunk : chunks) {
        list.push_back({{"key", chunk.key.toStdString()},
                        {"checksum", chunkContentChecksum(decodeJson(chunk.json)).toStdString()},
                        {"bytes", chunk.json.size()}});
        server.publish(chunk.key, chunk.json, RecordOptions::of(version));
    }
    const Json manifest = {{"manifestSchemaVersion", 1},
                           {"schemaVersion", 1},
                           {"contentVersion", version.toStdString()},
                           {"generatedAt", "2025-06-02T09:30:00Z"},
                           {"chunks", list}};
    server.publish(QStringLiteral("medical_content_manifest"), QByteArray::fromStdString(manifest.dump()),
                   RecordOptions::of(version));
}

QString paracetamolIndication(const ContentCatalog &catalog)
{
    for (const DrugPtr &drug : catalog.drugs()) {
        if (drug->id == QLatin1String("parasetamol"))
            return drug->indications;
    }
    return {};
}

} // namespace

class TestContentProviderE2e : public QObject
{
    Q_OBJECT

private:
    LoopbackContentServer *m_server = nullptr;
    QString m_origin;

    // The app scope of one start of the application, talking to the loopback server.
    void useServer(TestScope &env) const
    {
        ContentServerClient::Settings settings;
        settings.baseUrl = m_origin;
        settings.retryDelay = 20ms;
        settings.fetchJson = LoopbackContentServer::clientFetchJson();
        env.scope()->setContentServerSettingsForTesting(settings);
    }
    void restart(TestScope &env) const
    {
        env.restart();
        useServer(env);
    }
    ContentCacheStore cache(TestScope &env) const { return ContentCacheStore(env.store()); }
    // Starts the application and waits until the catalogue holds its first value.
    ContentCatalogNotifier *startAndWait(TestScope &env) const
    {
        ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(catalog->gateOpen(), kDownloadTimeoutMs); }();
        return catalog;
    }
    // A first start online with version A, so that the cache holds it.
    void startOnceOnline(TestScope &env)
    {
        publishVersion(*m_server, kVersionA, requiredChunks());
        useServer(env);
        startAndWait(env);
        QVERIFY(cache(env).hasCachedContent());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        // Each start of a test sees an empty cache folder and a fresh server.
        QDir(ContentCacheStore::defaultDocumentsDir()).removeRecursively();
        m_server = new LoopbackContentServer(this);
        QVERIFY(m_server->start());
        m_origin = m_server->origin();
    }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
        QDir(ContentCacheStore::defaultDocumentsDir()).removeRecursively();
    }

    void firstStartOfflineShowsTheCalculatorsAloneAndTheNextStartDownloads()
    {
        m_server->close(); // nothing listens on the origin
        TestScope env;
        useServer(env);
        ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
        QVERIFY(!catalog->gateOpen());
        QTRY_VERIFY_WITH_TIMEOUT(catalog->gateOpen(), kDownloadTimeoutMs);

        QVERIFY(!catalog->hasError());
        QVERIFY(catalog->catalog().drugs().isEmpty());
        QCOMPARE(catalog->catalog().calculators().size(), ContentCatalog::bundled().calculators().size());
        const ContentSyncStatus status = env.scope()->contentSyncStatusProvider()->status();
        QCOMPARE(status.errorCode, std::optional(ContentSyncErrorCode::fetchFailed));
        QVERIFY(!status.hasRemoteContent);
        QVERIFY(!cache(env).hasCachedContent());

        // The next start, online, downloads in the foreground.
        QVERIFY(m_server->start(quint16(QUrl(m_origin).port())));
        publishVersion(*m_server, kVersionA, requiredChunks());
        restart(env);
        catalog = startAndWait(env);
        QVERIFY(!m_server->requests().isEmpty());
        QCOMPARE(catalog->catalog().drugs().size(), 20);
        QVERIFY(!env.scope()->contentSyncStatusProvider()->status().errorCode);
    }

    void firstStartOnlineDownloadsCachesAndShowsTheContent()
    {
        publishVersion(*m_server, kVersionA, requiredChunks());
        setRemoteLocalizationOverlay(Json::object());
        TestScope env;
        useServer(env);
        ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();

        // The overlay is in place when the catalogue is first seen; progress counts the chunks.
        QString englishNameAtFirstValue;
        QList<QPair<int, int>> progress;
        connect(catalog, &ContentCatalogNotifier::stateChanged, this, [&] {
            if (catalog->hasValue() && englishNameAtFirstValue.isNull())
                englishNameAtFirstValue = t(QStringLiteral("drugs.parasetamol.genericName"), QStringLiteral("en"));
        });
        connect(catalog, &ContentCatalogNotifier::downloadProgressChanged, this, [&] {
            progress.append({catalog->downloadChunksReceived(), catalog->downloadChunksTotal()});
        });
        QVERIFY(!catalog->gateOpen());
        QTRY_VERIFY_WITH_TIMEOUT(catalog->gateOpen(), kDownloadTimeoutMs);

        QCOMPARE(englishNameAtFirstValue, QStringLiteral("Paracetamol"));
        QVERIFY2(progress.contains(qMakePair(2, 2)), "the last chunk's arrival was shown");
        QCOMPARE(catalog->downloadChunksTotal(), 0); // nothing shown once the download is over

        const ContentCatalog &content = catalog->catalog();
        QCOMPARE(content.drugs().size(), 20);
        QCOMPARE(content.flowcharts().size(), 5);
        QCOMPARE(content.checklists().size(), 3);
        QCOMPARE(content.wizards().size(), 2);
        QCOMPARE(content.contentVersion(), kVersionA);
        const ContentSyncStatus status = env.scope()->contentSyncStatusProvider()->status();
        QVERIFY(status.hasRemoteContent);
        QVERIFY(!status.errorCode);
        QVERIFY(!status.hasNewContent); // a first download replaces no stored version
        QCOMPARE(status.contentVersion, std::optional(kVersionA));
        QVERIFY(!env.scope()->newContentAvailableProvider()->value());
        QVERIFY(cache(env).hasCachedContent());
    }

    void restartShowsTheCachedContentWithoutARequest()
    {
        TestScope env;
        startOnceOnline(env);

        // Offline: the cached content shows.
        m_server->close();
        restart(env);
        ContentCatalogNotifier *catalog = startAndWait(env);
        QCOMPARE(catalog->catalog().drugs().size(), 20);
        QVERIFY(!env.scope()->contentSyncStatusProvider()->status().errorCode);

        // Online, checked less than seven days ago: the background check asks nothing and
        // publishes the cached content again.
        QVERIFY(m_server->start(quint16(QUrl(m_origin).port())));
        m_server->clearLog();
        restart(env);
        QSignalSpy statuses(env.scope()->contentSyncStatusProvider(), &ContentSyncStatusProvider::changed);
        catalog = startAndWait(env);
        QTRY_COMPARE(statuses.size(), 2); // the cached read, then the background check
        QCOMPARE(catalog->catalog().drugs().size(), 20);
        QCOMPARE(m_server->connectionCount(), 0);
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(!env.scope()->newContentAvailableProvider()->value());
    }

    void unreadableCacheForcesTheBackgroundCheck()
    {
        TestScope env;
        startOnceOnline(env);
        // A cached chunk text altered on disk no longer matches its digest.
        const QDir chunkDir(cache(env).chunkDir());
        const QStringList drugFiles = chunkDir.entryList({QStringLiteral("medical_content_drugs*")}, QDir::Files);
        QCOMPARE(drugFiles.size(), 1);
        QFile file(chunkDir.filePath(drugFiles.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        QVERIFY(text.contains("Parasetamol"));
        text.replace("Parasetamol", "Parasetamox");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();

        m_server->clearLog();
        restart(env);
        QList<std::optional<ContentSyncErrorCode>> codes;
        connect(env.scope()->contentSyncStatusProvider(), &ContentSyncStatusProvider::changed, this,
                [&] { codes.append(env.scope()->contentSyncStatusProvider()->status().errorCode); });
        ContentCatalogNotifier *catalog = startAndWait(env);
        QTRY_COMPARE_WITH_TIMEOUT(codes.size(), 2, kDownloadTimeoutMs);
        QCOMPARE(codes.first(), std::optional(ContentSyncErrorCode::cacheError));
        QCOMPARE(codes.last(), std::optional<ContentSyncErrorCode>());
        // Checked a moment ago, yet the server was asked: the check was forced.
        QVERIFY(!m_server->requests().isEmpty());
        QCOMPARE(catalog->catalog().drugs().size(), 20);
    }

    void refreshPicksUpANewVersionAndClearsTheFlag()
    {
        TestScope env;
        startOnceOnline(env);
        ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
        const QString versionB = QStringLiteral("2025.07.1");
        publishVersion(*m_server, versionB, changedChunks(versionB, kChangedIndication));
        env.scope()->newContentAvailableProvider()->setValue(true);

        QFuture<void> refresh = catalog->refreshNow();
        QVERIFY(catalog->isLoading());
        QVERIFY(catalog->gateOpen()); // the page stays while the refresh runs
        QTRY_VERIFY_WITH_TIMEOUT(refresh.isFinished(), kDownloadTimeoutMs);
        refresh.waitForFinished(); // throws if the refresh failed

        // Only the changed chunk came; the other one was reused from the cache.
        QCOMPARE(m_server->requests().last().parsedFilter->keys, QStringList{QStringLiteral("medical_content_drugs")});
        QCOMPARE(paracetamolIndication(catalog->catalog()), kChangedIndication);
        QCOMPARE(catalog->catalog().drugs().size(), 20);
        const ContentSyncStatus status = env.scope()->contentSyncStatusProvider()->status();
        QCOMPARE(status.contentVersion, std::optional(versionB));
        QVERIFY(status.hasNewContent);
        QVERIFY(!status.errorCode);
        QVERIFY(!env.scope()->newContentAvailableProvider()->value()); // cleared by the refresh
    }

    // A refresh the user started brings the new version in itself: the flag that offers it is
    // never raised, so that no home page below asks to reload what is already shown.
    void refreshBringingANewVersionNeverRaisesTheFlag()
    {
        TestScope env;
        startOnceOnline(env);
        ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
        const QString versionB = QStringLiteral("2025.07.1");
        publishVersion(*m_server, versionB, changedChunks(versionB, kChangedIndication));
        QSignalSpy flagChanges(env.scope()->newContentAvailableProvider(), &NewContentAvailableProvider::changed);

        QFuture<void> refresh = catalog->refreshNow();
        QTRY_VERIFY_WITH_TIMEOUT(refresh.isFinished(), kDownloadTimeoutMs);
        refresh.waitForFinished();
        QCOMPARE(paracetamolIndication(catalog->catalog()), kChangedIndication);
        QVERIFY(env.scope()->contentSyncStatusProvider()->status().hasNewContent);
        QCOMPARE(flagChanges.count(), 0);
    }

    void dueBackgroundCheckBringsANewVersionAndThePrompt()
    {
        TestScope env;
        startOnceOnline(env);
        const QString versionC = QStringLiteral("2025.08.1");
        publishVersion(*m_server, versionC, changedChunks(versionC, kChangedIndication));
        // The last check was eight days ago.
        env.store()->setString(QStringLiteral("remote_content.last_checked_at"),
                               QDateTime::currentDateTimeUtc().addDays(-8).toString(Qt::ISODateWithMs));
        QVERIFY(env.store()->commit());

        restart(env);
        NewContentAvailableProvider *flag = env.scope()->newContentAvailableProvider();
        ContentCatalogNotifier *catalog = startAndWait(env);
        QCOMPARE(catalog->catalog().contentVersion(), kVersionA); // the cache shows first
        QTRY_VERIFY_WITH_TIMEOUT(flag->value(), kDownloadTimeoutMs);
        QCOMPARE(env.scope()->contentSyncStatusProvider()->status().contentVersion, std::optional(versionC));
        QCOMPARE(paracetamolIndication(catalog->catalog()), kChangedIndication);

        // The home page's prompt takes the flag.
        NewContentPrompt prompt(flag, [catalog] { return catalog->refreshNow(); });
        QVERIFY(prompt.claim());
        QVERIFY(prompt.isShowing());
    }

    void refreshesRunOneAfterAnother()
    {
        TestScope env;
        startOnceOnline(env);
        ContentCatalogNotifier *catalog = env.scope()->contentCatalogNotifier();
        m_server->clearLog();
        ScriptedReply slow;
        slow.headDelayMs = 400;
        m_server->enqueue(slow);

        QFuture<void> first = catalog->refreshNow();
        QFuture<void> second = catalog->refreshNow();
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), kDownloadTimeoutMs);
        QCOMPARE(m_server->requests().size(), 2); // one manifest query each: the content is current
        QVERIFY2(m_server->requests().at(1).receivedAtMs >= m_server->requests().at(0).receivedAtMs + 400,
                 "the second check asked only after the first one's answer");
        QVERIFY(!env.scope()->contentSyncStatusProvider()->status().errorCode);
    }

    void backgroundCheckEndingDuringARefreshPublishesNothing()
    {
        TestScope env;
        startOnceOnline(env);
        env.store()->setString(QStringLiteral("remote_content.last_checked_at"),
                               QDateTime::currentDateTimeUtc().addDays(-8).toString(Qt::ISODateWithMs));
        QVERIFY(env.store()->commit());
        ScriptedReply slow;
        slow.headDelayMs = 300;
        m_server->enqueue(slow);

        restart(env);
        QSignalSpy statuses(env.scope()->contentSyncStatusProvider(), &ContentSyncStatusProvider::changed);
        ContentCatalogNotifier *catalog = startAndWait(env);
        QCOMPARE(statuses.size(), 1); // the cached read; the background check waits for its answer
        QFuture<void> refresh = catalog->refreshNow();
        QTRY_VERIFY_WITH_TIMEOUT(refresh.isFinished(), kDownloadTimeoutMs);
        QCOMPARE(statuses.size(), 2); // the refresh alone published
        QVERIFY(!catalog->isLoading());
    }

    // The cache describes itself: a preferences file that cannot be read (set aside, the app
    // starts from the defaults) leaves the downloaded content reachable, also offline.
    void damagedPreferencesStartOfflineWithTheCachedContent_data()
    {
        QTest::addColumn<bool>("recordsCopy"); // the cache folder's copy of the records is there
        QTest::newRow("records kept in the cache folder") << true;
        QTest::newRow("records lost too: the newest whole snapshot") << false;
    }
    void damagedPreferencesStartOfflineWithTheCachedContent()
    {
        QFETCH(bool, recordsCopy);
        TestScope env;
        startOnceOnline(env);
        if (!recordsCopy) {
            QTRY_VERIFY(QFile::exists(cache(env).chunkDir() + QStringLiteral("/cache_records")));
            QVERIFY(QFile::remove(cache(env).chunkDir() + QStringLiteral("/cache_records")));
        }
        const QString version = cache(env).readContentVersion().value_or(QString());
        QCOMPARE(version, kVersionA);
        {
            QFile prefs(env.preferencesPath());
            QVERIFY(prefs.open(QIODevice::WriteOnly | QIODevice::Truncate));
            prefs.write("{\"lang\": \"de\", \"remote_content.manifest_pointer\": "); // cut short
        }
        m_server->close(); // offline
        restart(env);
        ContentCatalogNotifier *catalog = startAndWait(env);
        QCOMPARE(paracetamolIndication(catalog->catalog()).isEmpty(), false);
        QCOMPARE(catalog->catalog().contentVersion(), kVersionA);
        QVERIFY(catalog->downloadChunksTotal() == 0); // no first download was attempted
        QCOMPARE(cache(env).readContentVersion(), std::optional(kVersionA));
    }

    // A notifier that goes away while its download or its checks are under way (a window closed
    // during a sync): what it started runs to its end without it, and a refresh it queued still
    // finishes. In a build with Qt's assertions on, a continuation bound to the dead notifier
    // would abort here.
    void notifierDestroyedDuringASyncNeitherAbortsNorLeaks_data()
    {
        QTest::addColumn<bool>("firstStart"); // the foreground first download, else queued refreshes
        QTest::newRow("first download") << true;
        QTest::newRow("queued refreshes") << false;
    }
    void notifierDestroyedDuringASyncNeitherAbortsNorLeaks()
    {
        QFETCH(bool, firstStart);
        TestScope env;
        if (firstStart) {
            publishVersion(*m_server, kVersionA, requiredChunks());
            useServer(env);
        } else {
            startOnceOnline(env);
        }
        m_server->clearLog();
        ScriptedReply slow;
        slow.headDelayMs = 300;
        m_server->enqueue(slow);

        AppScope *scope = env.scope();
        auto *notifier = new ContentCatalogNotifier(scope->sharedPreferencesProvider(), scope->contentSyncService(),
                                                    scope->contentServerSettings(), scope->contentSyncStatusProvider(),
                                                    scope->newContentAvailableProvider());
        QList<QFuture<void>> refreshes;
        notifier->load();
        if (!firstStart) {
            QTRY_VERIFY_WITH_TIMEOUT(notifier->gateOpen(), kDownloadTimeoutMs);
            refreshes << notifier->refreshNow() << notifier->refreshNow();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests().isEmpty(), kDownloadTimeoutMs);
        delete notifier;

        for (const QFuture<void> &refresh : std::as_const(refreshes))
            QTRY_VERIFY_WITH_TIMEOUT(refresh.isFinished(), kDownloadTimeoutMs);
        if (firstStart) // the download still commits what it fetched
            QTRY_VERIFY_WITH_TIMEOUT(cache(env).hasCachedContent(), kDownloadTimeoutMs);
        // Every answer has arrived and every continuation has run.
        QTest::qWait(slow.headDelayMs + 200);
        QVERIFY(m_server->requests().size() >= 1);
    }
};

QTEST_GUILESS_MAIN(TestContentProviderE2e)
#include "tst_content_provider_e2e.moc"
