#include "ai/memory_secret_store.h"
#include "ai/models/ai_json.h"
#include "ai/provider/ai_key_store.h"
#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/screen/ai_calculation_confirmation_model.h"
#include "ai/screen/ai_chat_message_list.h"
#include "ai/store/ai_conversation_store.h"
#include "ai/tools/ai_calculator_registry.h"
#include "app/app_exit.h"
#include "app/app_scope.h"
#include "calculators/all_calculators.h"
#include "content/cache/content_cache_store.h"
#include "content/provider/content_catalog_notifier.h"
#include "platform/app_fonts.h"
#include "platform/external_opener.h"
#include "platform/qml_modules.h"
#include "platform/system_clipboard.h"
#include "profile/patient_profile_notifier.h"
#include "settings/ios_calculator_gate_provider.h"
#include "settings/language_notifier.h"
#include "settings/shared_preferences_provider.h"
#include "settings/theme_notifier.h"
#include "settings_screen/package_info_provider.h"
#include "support/content_fixture.h"
#include "support/content_sync_env.h"
#include "support/loopback_ai_answers.h"
#include "support/loopback_ai_provider.h"
#include "support/loopback_content_server.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <stdexcept>

// What QML tests may change that the application itself never does, as the singleton
// `TestSeams` of the module "Clinova.Testing".
class TestSeams : public QObject
{
    Q_OBJECT
public:
    // Stands in for the downloaded translation overlay: `TestSeams.setOverlay({en: {...}})`.
    Q_INVOKABLE void setOverlay(const QVariantMap &overlayByLanguage)
    {
        clinova::setRemoteLocalizationOverlay(
            nlohmann::ordered_json::parse(QJsonDocument::fromVariant(overlayByLanguage).toJson().toStdString()));
    }
    Q_INVOKABLE void clearOverlay() { clinova::setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }
    // Publishes the content fixture (tests/support/fixtures/content) as the catalogue, with its
    // translation overlay, as a finished content load does; `ContentCatalogNotifier.hasValue`
    // turns true once it is published.
    Q_INVOKABLE void loadFixtureContent()
    {
        const clinova::ContentCatalog content = clinova::test::contentFixtureCatalog();
        clinova::setRemoteLocalizationOverlay(content.localizations());
        auto *catalog = clinova::AppScope::instance()->contentCatalogNotifier();
        catalog->setLoaderForTesting([content] { return content; });
        catalog->retry();
    }
    // Publishes the built-in catalogue alone (the calculators), as a first start does when the
    // server could not be reached.
    Q_INVOKABLE void loadBuiltInContentOnly()
    {
        clinova::setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
        auto *catalog = clinova::AppScope::instance()->contentCatalogNotifier();
        catalog->setLoaderForTesting([] { return clinova::ContentCatalog::bundled(); });
        catalog->retry();
    }
    // The value of an environment variable: lets the hand-run screenshot tool take its routes.
    Q_INVOKABLE QString environment(const QString &name) const { return qEnvironmentVariable(qPrintable(name)); }
    // Makes every content load fail with `error` and drops the catalogue, so that the loading
    // screen shows the failed first load; an empty `error` lets loads run as usual again.
    Q_INVOKABLE void failContentLoads(const QString &error)
    {
        clinova::ContentCatalogNotifier *catalog = clinova::AppScope::instance()->contentCatalogNotifier();
        if (error.isEmpty()) {
            catalog->setLoaderForTesting({});
            return;
        }
        catalog->setLoaderForTesting([text = error.toStdString()]() -> clinova::ContentCatalog {
            throw std::runtime_error(text);
        });
        catalog->discardForTesting();
    }
    // Serves the content fixture from a loopback content server and points the application at it:
    // the required chunks as the current version and, with `withMarket`, the market chunk with its
    // index. Call it before anything reads the catalogue, so that the first load downloads from it.
    Q_INVOKABLE bool serveFixtureContent(bool withMarket)
    {
        using namespace clinova::test;
        // A content cache of this run alone (the cache lives in the application data folder).
        QCoreApplication::setApplicationName(QStringLiteral("clinova_qml_tests_%1").arg(QCoreApplication::applicationPid()));
        QDir(clinova::ContentCacheStore::defaultDocumentsDir()).removeRecursively();
        m_server = std::make_unique<LoopbackContentServer>();
        if (!m_server->start())
            return false;
        const QList<SyncChunk> required{fixtureSyncChunk(QStringLiteral("medical_content_drugs")),
                                        fixtureSyncChunk(QStringLiteral("medical_content_clinical"))};
        for (const SyncChunk &chunk : required)
            m_server->publish(chunk.key, chunk.json, RecordOptions::of(QStringLiteral("v1")));
        m_server->publish(QStringLiteral("medical_content_manifest"),
                          QByteArray::fromStdString(syncManifest(QStringLiteral("v1"), required).dump()),
                          RecordOptions::of(QStringLiteral("v1")));
        if (withMarket)
            publishMarketContent();
        clinova::ContentServerClient::Settings settings;
        settings.baseUrl = m_server->origin();
        settings.retryDelay = std::chrono::milliseconds(20);
        settings.fetchJson = LoopbackContentServer::clientFetchJson();
        clinova::AppScope::instance()->setContentServerSettingsForTesting(settings);
        return true;
    }
    // Publishes the market chunk and its index on the loopback content server in use, in place of
    // any published before; `newer`: with one more text, as a newer market catalogue.
    Q_INVOKABLE void publishMarketContent(bool newer = false)
    {
        using namespace clinova::test;
        SyncChunk market = fixtureSyncChunk(QStringLiteral("medical_content_market_products"));
        const QString version = newer ? QStringLiteral("m2") : QStringLiteral("m1");
        if (newer)
            market = editedChunkInEveryLanguage(market, version);
        LoopbackContentServer &server = m_server ? *m_server : m_content->server();
        server.removeRecords(market.key);
        server.removeRecords(QStringLiteral("medical_content_market_index"));
        server.publish(market.key, market.json, RecordOptions::of(version));
        server.publish(QStringLiteral("medical_content_market_index"),
                       QByteArray::fromStdString(syncManifest(version, {market}).dump()), RecordOptions::of(version));
    }
    // The number of requests the loopback content server in use answered for the market index.
    Q_INVOKABLE int marketIndexRequests() const
    {
        int count = 0;
        const clinova::test::LoopbackContentServer *server = m_server ? m_server.get() : m_content ? &m_content->server() : nullptr;
        for (const clinova::test::LoggedRequest &request : server ? server->requests() : QList<clinova::test::LoggedRequest>()) {
            if (request.parsedFilter && request.parsedFilter->keys.contains(QStringLiteral("medical_content_market_index")))
                ++count;
        }
        return count;
    }
    void stopAiProvider() { m_aiProvider.reset(); }
    // Stops the loopback content server (before the application goes).
    void stopServer()
    {
        if (!m_server)
            return;
        m_server.reset();
        QDir(clinova::ContentCacheStore::defaultDocumentsDir()).removeRecursively();
    }
    // Runs as on a platform where the platform gate applies, with the gate `on` or off.
    Q_INVOKABLE void forcePlatformGate(bool on)
    {
        clinova::AppScope::instance()->iosCalculatorGateProvider()->forceGateForTesting(on);
    }
    // Reads the package information again, failing when `fail` is set.
    Q_INVOKABLE void failPackageInfoRead(bool fail)
    {
        clinova::PackageInfoProvider::Source source = &clinova::PackageInfo::fromBuild;
        if (fail)
            source = []() -> clinova::PackageInfo { throw std::runtime_error("no package information"); };
        clinova::AppScope::instance()->packageInfoProvider()->reloadForTesting(std::move(source));
    }
    // Makes every write of the application's preferences fail (`fail`), or go through again.
    Q_INVOKABLE void failPreferenceWrites(bool fail)
    {
        auto *store = qobject_cast<clinova::JsonFilePreferencesStore *>(
            clinova::AppScope::instance()->sharedPreferencesProvider()->storeIfOpen());
        if (store)
            store->setFailWritesForTesting(fail);
    }
    // From now on, links are recorded instead of being handed to the desktop.
    Q_INVOKABLE void recordOpenedLinks()
    {
        m_opened->clear();
        clinova::UriHelper::setExternalOpener(std::make_shared<RecordingOpener>(m_opened));
    }
    Q_INVOKABLE QStringList openedLinks() const { return *m_opened; }
    // A second application scope over the same preferences file, as a second window opens it:
    // what it reads for the language, the theme and the patient profile.
    // {lang, dark, conditions, renalValue (or undefined), renalMeasure}
    Q_INVOKABLE QVariantMap readBackInSecondScope() const
    {
        const QString path = m_preferencesPath;
        std::unique_ptr<clinova::AppScope> second = clinova::AppScope::createSeparateForTesting(
            [path] { return std::make_unique<clinova::JsonFilePreferencesStore>(path); });
        clinova::LanguageNotifier *language = second->languageNotifier();
        clinova::ThemeNotifier *theme = second->themeNotifier();
        clinova::PatientProfileNotifier *profile = second->patientProfileNotifier();
        second->sharedPreferencesProvider()->openNow();
        if (!language->hasValue() || !theme->hasValue() || !profile->hasValue())
            return {};
        const clinova::PatientProfile &read = profile->profile();
        return {
            {QStringLiteral("lang"), language->lang()},
            {QStringLiteral("dark"), theme->isDark()},
            {QStringLiteral("conditions"), read.conditionNames()},
            {QStringLiteral("renalValue"), read.hasRenalFunction() ? QVariant(read.renalValue()) : QVariant()},
            {QStringLiteral("renalMeasure"), read.renalMeasureText()},
        };
    }

    // The list a change of the saved AI chats wrote, once written; none when it failed or took
    // longer than ten seconds.
    static std::optional<QList<clinova::AiConversation>> written(QFuture<QList<clinova::AiConversation>> change)
    {
        QDeadlineTimer deadline(10000);
        while (!change.isFinished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        try {
            if (change.isFinished())
                return change.result();
        } catch (const std::exception &) {
        }
        return std::nullopt;
    }

    // Clears the saved AI chats as another window does: through a second application scope's
    // store over the same preferences file. True once written.
    Q_INVOKABLE bool clearAiChatsInSecondScope() const
    {
        const QString path = m_preferencesPath;
        std::unique_ptr<clinova::AppScope> second = clinova::AppScope::createSeparateForTesting(
            [path] { return std::make_unique<clinova::JsonFilePreferencesStore>(path); });
        const std::optional<QList<clinova::AiConversation>> cleared = written(second->aiConversationStore()->clear());
        return cleared && cleared->isEmpty();
    }

    // Stores a conversation given in its stored form as an earlier run left it: through a second
    // application scope's store over the same preferences file. True once written.
    Q_INVOKABLE bool storeAiChatInSecondScope(const QString &stored) const
    {
        const std::optional<clinova::aijson::Json> json = clinova::aijson::decode(stored.toUtf8());
        const std::optional<clinova::AiConversation> conversation =
            json ? clinova::AiConversation::fromJson(*json) : std::nullopt;
        if (!conversation)
            return false;
        const QString path = m_preferencesPath;
        std::unique_ptr<clinova::AppScope> second = clinova::AppScope::createSeparateForTesting(
            [path] { return std::make_unique<clinova::JsonFilePreferencesStore>(path); });
        const std::optional<QList<clinova::AiConversation>> saved = written(second->aiConversationStore()->save(*conversation));
        return saved && !saved->isEmpty();
    }

    // What the chat page's list gives AiMessageBubble for a message in its stored form, in `lang`:
    // {user, text, notice, ...} (see aiMessageRow); {} when it does not read as a message.
    Q_INVOKABLE QVariantMap aiMessageRow(const QString &stored, const QString &lang) const
    {
        const std::optional<clinova::aijson::Json> json = clinova::aijson::decode(stored.toUtf8());
        const std::optional<clinova::AiChatMessage> message =
            json ? clinova::AiChatMessage::fromJson(*json) : std::nullopt;
        return message ? clinova::aiMessageRow(*message, lang) : QVariantMap();
    }

    // The confirmation card of a proposed calculation (stored form, AiCalculationProposal) offered
    // with the catalogue's tool in `lang`, without a chat behind it; null when it does not read.
    Q_INVOKABLE QObject *aiCalculationCard(const QString &proposal, const QString &lang) const
    {
        const std::optional<clinova::aijson::Json> json = clinova::aijson::decode(proposal.toUtf8());
        const std::optional<clinova::AiCalculationProposal> read =
            json ? clinova::AiCalculationProposal::fromJson(*json) : std::nullopt;
        if (!read)
            return nullptr;
        const clinova::AiCalculatorRegistry registry(clinova::allCalculators());
        const std::optional<clinova::AiCalculatorTool> tool = registry.toolFor(read->calculatorId, lang);
        if (!tool)
            return nullptr;
        auto *card = new clinova::AiCalculationConfirmationModel(nullptr, *read, *tool, lang);
        QQmlEngine::setObjectOwnership(card, QQmlEngine::JavaScriptOwnership);
        return card;
    }

    // Serves the required chunks of the content fixture as version `version` from a loopback
    // content server, which the catalogue then talks to. Call before anything reads the catalogue.
    // The content cache of this test run lives in a folder of its own.
    Q_INVOKABLE void serveContent(const QString &version)
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
        m_content = std::make_unique<clinova::test::ContentSyncEnv>();
        publishContent(version, false);
        clinova::ContentServerClient::Settings settings;
        settings.baseUrl = m_content->server().origin();
        settings.retryDelay = std::chrono::milliseconds(20);
        settings.fetchJson = clinova::test::LoopbackContentServer::clientFetchJson();
        clinova::AppScope::instance()->setContentServerSettingsForTesting(settings);
    }
    // Publishes the fixture as `version`, in place of what the server held; `edited`: with one more
    // text, so that its digest changes.
    Q_INVOKABLE void publishContent(const QString &version, bool edited)
    {
        m_content->server().clearRecords();
        QList<clinova::test::SyncChunk> chunks;
        for (const char *key : {"medical_content_drugs", "medical_content_clinical"}) {
            clinova::test::SyncChunk chunk = clinova::test::fixtureSyncChunk(QString::fromLatin1(key));
            chunks << (edited ? clinova::test::editedChunk(chunk, version) : chunk);
        }
        m_content->publishVersion(version, chunks);
    }
    // Takes the content server off the network, or back on at the same address.
    Q_INVOKABLE void setContentServerReachable(bool reachable)
    {
        clinova::test::LoopbackContentServer &server = m_content->server();
        if (!reachable) {
            m_port = server.serverPort();
            server.close();
        } else if (!server.isListening()) {
            server.start(m_port);
        }
    }
    // The next `count` connections to the content server are read and never answered.
    Q_INVOKABLE void stallContentServer(int count)
    {
        for (int i = 0; i < count; ++i)
            m_content->server().enqueue(clinova::test::ScriptedReply::stall(clinova::test::ScriptedReply::Action::stallBeforeHead));
    }
    // Makes every content check throw, or run as usual again.
    Q_INVOKABLE void throwOnContentChecks(bool on)
    {
        clinova::ContentCatalogNotifier *catalog = clinova::AppScope::instance()->contentCatalogNotifier();
        if (!on) {
            catalog->setLoaderForTesting({});
            return;
        }
        catalog->setLoaderForTesting([]() -> clinova::ContentCatalog { throw std::runtime_error("check failed"); });
    }


    // Serves a loopback OpenAI-compatible provider over plain HTTP (answering from the sources it
    // is sent, see answerFromSources) and lets the chat reach it: the key lives in a memory secret
    // store, and a reply that takes longer than `timeoutMs` times out. Call before anything reads
    // the AI key store; then `setAiProvider` chooses the stored configuration.
    Q_INVOKABLE bool startAiProvider(int timeoutMs)
    {
        using namespace clinova;
        auto secrets = std::make_unique<test::MemorySecretStore>();
        m_aiSecrets = secrets.get();
        AppScope::instance()->setAiSecretStoreForTesting(std::move(secrets));
        m_aiProvider = std::make_unique<test::LoopbackAiProvider>(false);
        setAiProviderReply(0, {});
        const std::chrono::milliseconds timeout(timeoutMs);
        AiTransportSettings settings;
        settings.http = AiChatHttp{defaultChatPoster(QSslConfiguration::defaultConfiguration()),
                                   [](std::chrono::milliseconds) { return QtFuture::makeReadyFuture(); }, timeout, timeout};
        settings.proxyOrigin = QStringLiteral("https://127.0.0.1:9");
        settings.proxyCredentials = [] {
            return QtFuture::makeReadyFuture(QPair<std::optional<QString>, std::optional<QString>>());
        };
        AppScope::instance()->setAiTransportSettingsForTesting(settings);
        return m_aiProvider->start();
    }
    // The stored provider configuration: none for "" (questions go to the proxy, which this build
    // may not use: "not_entitled"), the loopback provider for "loopback", else an OpenAI-compatible
    // provider at `baseUrl`; with `withKey` its key is stored. The configuration is read again.
    Q_INVOKABLE void setAiProvider(const QString &baseUrl, bool withKey)
    {
        using namespace clinova;
        PreferencesStore *store = AppScope::instance()->sharedPreferencesProvider()->storeIfOpen();
        if (!store) {
            AppScope::instance()->sharedPreferencesProvider()->openNow();
            store = AppScope::instance()->sharedPreferencesProvider()->storeIfOpen();
        }
        const QString key = QString::fromLatin1(AiKeyStore::kConfigKey);
        if (baseUrl.isEmpty()) {
            store->remove(key);
        } else {
            const QString root = baseUrl == QLatin1String("loopback") ? m_aiProvider->origin() + QStringLiteral("/v1/") : baseUrl;
            const AiProviderConfig config{AiProviderKind::openAiCompatible, root, QString()};
            store->setString(key, QString::fromUtf8(aijson::dump(config.toJson())));
        }
        m_aiSecrets->secrets.clear();
        if (withKey)
            m_aiSecrets->secrets.insert(QString::fromLatin1(AiKeyStore::kApiKeyName), QStringLiteral("sk-test-0123456789"));
        AppScope::instance()->aiProviderConfigNotifier()->reload();
    }
    // How the loopback provider answers from now on: status 0 from the sources sent; -1 never
    // (it reads the request and stays silent); any other status with `body`.
    Q_INVOKABLE void setAiProviderReply(int status, const QString &body)
    {
        using clinova::test::AiProviderReply;
        if (status == 0) {
            m_aiProvider->setHandler(clinova::test::answerFromSources);
        } else if (status < 0) {
            m_aiProvider->setHandler([](const clinova::test::AiProviderRequest &) {
                AiProviderReply reply;
                reply.stallBeforeHead = true;
                return reply;
            });
        } else {
            m_aiProvider->setHandler([status, body = body.toUtf8()](const clinova::test::AiProviderRequest &) {
                return AiProviderReply::json(status, body);
            });
        }
    }
    // The number of requests the loopback provider has read.
    Q_INVOKABLE int aiProviderRequests() const { return m_aiProvider ? int(m_aiProvider->requests().size()) : 0; }

    void setPreferencesPath(const QString &path) { m_preferencesPath = path; }

private:
    class RecordingOpener : public clinova::ExternalOpener
    {
    public:
        explicit RecordingOpener(std::shared_ptr<QStringList> opened) : m_opened(std::move(opened)) {}
        QFuture<bool> open(const QUrl &url, clinova::LaunchMode) override
        {
            m_opened->append(url.toString(QUrl::FullyEncoded));
            return QtFuture::makeReadyFuture(true);
        }

    private:
        std::shared_ptr<QStringList> m_opened;
    };

    std::shared_ptr<QStringList> m_opened = std::make_shared<QStringList>();
    std::unique_ptr<clinova::test::LoopbackAiProvider> m_aiProvider;
    clinova::test::MemorySecretStore *m_aiSecrets = nullptr;
    QString m_preferencesPath;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<clinova::test::ContentSyncEnv> m_content;
    quint16 m_port = 0;

private:
    std::unique_ptr<clinova::test::LoopbackContentServer> m_server;
};

// Each QML test file runs against the real module and a fresh state container whose
// preferences live in a temporary directory.
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QQuickStyle::setStyle(QStringLiteral("Material"));
        clinova::loadApplicationFonts();
        clinova::installDesktopExternalOpener();
        clinova::installSystemClipboard();
        m_scope = std::make_unique<clinova::test::TestScope>();
        m_seams.setPreferencesPath(m_scope->preferencesPath());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("Clinova.Testing", 1, 0, "TestSeams", &m_seams);
    }
    void cleanupTestCase()
    {
        clinova::finishPendingWork();
        m_scope.reset();
        m_seams.stopAiProvider();
        m_seams.stopServer();
    }

private:
    std::unique_ptr<clinova::test::TestScope> m_scope;
    TestSeams m_seams;
};

QUICK_TEST_MAIN_WITH_SETUP(clinova_qml, Setup)

#include "qml_test_main.moc"
