#include "app/app_scope.h"
#include "content/cache/content_cache_store.h"
#include "content/provider/content_catalog_notifier.h"
#include "platform/app_fonts.h"
#include "platform/external_opener.h"
#include "platform/system_clipboard.h"
#include "settings/ios_calculator_gate_provider.h"
#include "support/content_fixture.h"
#include "support/content_sync_env.h"
#include "support/loopback_content_server.h"
#include "support/test_scope.h"
#include "text/i18n.h"

#include <QDir>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(ClinovaPlugin)
Q_IMPORT_QML_PLUGIN(Clinova_CorePlugin)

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
    // Publishes the market chunk and its index on the loopback content server.
    Q_INVOKABLE void publishMarketContent()
    {
        using namespace clinova::test;
        const SyncChunk market = fixtureSyncChunk(QStringLiteral("medical_content_market_products"));
        m_server->publish(market.key, market.json, RecordOptions::of(QStringLiteral("m1")));
        m_server->publish(QStringLiteral("medical_content_market_index"),
                          QByteArray::fromStdString(syncManifest(QStringLiteral("m1"), {market}).dump()),
                          RecordOptions::of(QStringLiteral("m1")));
    }
    // The number of requests the loopback content server answered for the market index.
    Q_INVOKABLE int marketIndexRequests() const
    {
        int count = 0;
        for (const clinova::test::LoggedRequest &request : m_server ? m_server->requests() : QList<clinova::test::LoggedRequest>()) {
            if (request.parsedFilter && request.parsedFilter->keys.contains(QStringLiteral("medical_content_market_index")))
                ++count;
        }
        return count;
    }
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
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("Clinova.Testing", 1, 0, "TestSeams", &m_seams);
    }
    void cleanupTestCase()
    {
        m_scope.reset();
        m_seams.stopServer();
    }

private:
    std::unique_ptr<clinova::test::TestScope> m_scope;
    TestSeams m_seams;
};

QUICK_TEST_MAIN_WITH_SETUP(clinova_qml, Setup)

#include "qml_test_main.moc"
