/*
 * Creates the application's providers on demand, joins them to one another and takes them down
 * again. An accessor that finds its slot empty first calls the accessors of what its provider
 * needs, so asking for a late one such as the chat builds the chain beneath it, down to the
 * preferences. Later calls return the same pointer, and the scope stays the owner. Settings
 * replaced by a test are looked up when they are needed, so for the content server they must be in
 * place before the sync service or the catalogue is created.
 */
#include "app/app_scope.h"

#include "app/app_router.h"
#include "ai/provider/ai_key_store.h"
#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/provider/keychain_secret_store.h"
#include "ai/retrieval/ai_source_index_provider.h"
#include "ai/state/ai_chat_notifier.h"
#include "ai/state/ai_conversations_notifier.h"
#include "ai/transport/ai_transport_resolver.h"
#include "ai/wire/ai_chat_exception.h"
#include "ai/store/ai_conversation_store.h"
#include "chrome/preferences_write_notice.h"
#include "content/provider/content_catalog_notifier.h"
#include "content/sync/content_sync_service.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_products_download_notifier.h"
#include "settings/favorites_notifier.h"
#include "settings/language_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "profile/patient_profile_notifier.h"
#include "search/drug_search_text_provider.h"
#include "search/search_index_provider.h"
#include "search/search_notifier.h"
#include "search/search_results_provider.h"
#include "settings/ios_calculator_gate_provider.h"
#include "settings/theme_notifier.h"
#include "settings_screen/package_info_provider.h"

#include "clinova_config.h"

#include <QJSEngine>

namespace clinova {

namespace {
// The static is built on the first call, and the reference lets `instance` and `resetForTesting`
// fill or replace the same slot.
std::unique_ptr<AppScope> &scopeSlot()
{
    static std::unique_ptr<AppScope> slot;
    return slot;
}

std::unique_ptr<PreferencesStore> openDefaultStore()
{
    return std::make_unique<JsonFilePreferencesStore>(JsonFilePreferencesStore::defaultPath());
}
} // namespace

// Keeps the factory and creates no provider, so a new scope can still be configured before its
// first accessor runs.
AppScope::AppScope(SharedPreferencesProvider::Factory factory) : m_factory(std::move(factory)) {}

// The order matters beyond plain pointers: an accessor refills an empty slot, so a callback that
// ran after its target was reset would build a new provider in the middle of the teardown. A new
// provider's reset belongs above those of everything it was handed.
AppScope::~AppScope()
{
    // Readers before what they read.
    m_aiChat.reset();
    m_aiConversationList.reset();
    m_aiSourceIndexes.reset();
    m_aiProviderConfig.reset();
    // The key store holds a raw pointer to the secret store, so it goes first.
    m_aiKeyStore.reset();
    m_aiSecrets.reset();
    m_aiConversations.reset();
    m_packageInfo.reset();
    m_router.reset();
    m_marketIndex.reset();
    // Its callback calls `contentCatalogNotifier()`, so it must be gone before the catalogue is.
    m_marketDownload.reset();
    m_drugSearchTexts.reset();
    m_searchResults.reset();
    m_searchIndex.reset();
    m_search.reset();
    m_patientProfileFilters.reset();
    m_patientProfile.reset();
    m_catalog.reset();
    m_contentSync.reset();
    m_newContent.reset();
    m_syncStatus.reset();
    m_marketEnabled.reset();
    m_gate.reset();
    m_favorites.reset();
    m_theme.reset();
    m_language.reset();
    // The notice is the context of the connection made in `sharedPreferencesProvider`, so deleting
    // it cuts the connection before the preferences go.
    m_prefsWriteNotice.reset();
    m_prefs.reset();
}

// The check of the slot takes no lock, so callers have to share one thread.
AppScope *AppScope::instance()
{
    auto &slot = scopeSlot();
    if (!slot)
        slot.reset(new AppScope(openDefaultStore));
    return slot.get();
}

void AppScope::resetForTesting(SharedPreferencesProvider::Factory factory)
{
    // `reset` stores the new scope before it deletes the old one, so `instance()` called during
    // the old scope's teardown already returns the new one. Pointers taken from the old scope's
    // accessors are dangling afterwards.
    scopeSlot().reset(new AppScope(std::move(factory)));
}

std::unique_ptr<AppScope> AppScope::createSeparateForTesting(SharedPreferencesProvider::Factory factory)
{
    // The constructor is private, which rules out `std::make_unique`. The scope never enters the
    // slot, so `instance()` does not return it and the caller owns it.
    return std::unique_ptr<AppScope>(new AppScope(std::move(factory)));
}

void AppScope::keepCppOwnership(QObject *object)
{
    // Without this the QML engine could delete an object that a `unique_ptr` of the scope deletes
    // as well.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

SharedPreferencesProvider *AppScope::sharedPreferencesProvider()
{
    // Both objects are made together, so testing `m_prefs` alone is enough.
    if (!m_prefs) {
        m_prefs = std::make_unique<SharedPreferencesProvider>(m_factory);
        // A write that fails once the store is open is told to the user once per session.
        m_prefsWriteNotice = std::make_unique<PreferencesWriteNotice>();
        QObject::connect(m_prefs.get(), &AsyncState::stateChanged, m_prefsWriteNotice.get(),
                         [this] { m_prefsWriteNotice->watch(m_prefs->storeIfOpen()); });
    }
    return m_prefs.get();
}
// The arguments of `lazy` are evaluated on every call, even when the slot is full; that stays
// cheap because the inner accessor then just returns its pointer.
LanguageNotifier *AppScope::languageNotifier() { return lazy(m_language, sharedPreferencesProvider()); }
ThemeNotifier *AppScope::themeNotifier() { return lazy(m_theme, sharedPreferencesProvider()); }
FavoritesNotifier *AppScope::favoritesNotifier() { return lazy(m_favorites, sharedPreferencesProvider()); }
IosCalculatorGateProvider *AppScope::iosCalculatorGateProvider() { return lazy(m_gate, nullptr); }
MarketProductsEnabledNotifier *AppScope::marketProductsEnabledNotifier()
{
    return lazy(m_marketEnabled, sharedPreferencesProvider());
}
ContentSyncStatusProvider *AppScope::contentSyncStatusProvider() { return lazy(m_syncStatus, nullptr); }
NewContentAvailableProvider *AppScope::newContentAvailableProvider() { return lazy(m_newContent, nullptr); }
ContentServerClient::Settings AppScope::contentServerSettings() const
{
    // Returns a copy, so a caller can change the time-out without touching the stored override.
    if (m_contentServerSettings)
        return *m_contentServerSettings;
    return ContentServerClient::fromBuildSettings(std::chrono::milliseconds(2000)).settings();
}

void AppScope::setContentServerSettingsForTesting(ContentServerClient::Settings settings)
{
    m_contentServerSettings = std::move(settings);
}

ContentSyncService *AppScope::contentSyncService()
{
    if (!m_contentSync) {
        ContentServerClient::Settings settings = contentServerSettings();
        // Set again because settings replaced by a test may carry another time-out.
        settings.requestTimeout = std::chrono::milliseconds(2000);
        m_contentSync = std::make_unique<ContentSyncService>(ContentServerClient(std::move(settings)));
    }
    return m_contentSync.get();
}

ContentCatalogNotifier *AppScope::contentCatalogNotifier()
{
    if (!m_catalog) {
        // The catalogue gets two ways to the server: the shared service with 2000 ms per request,
        // and these settings with 30000 ms.
        ContentServerClient::Settings firstDownload = contentServerSettings();
        firstDownload.requestTimeout = std::chrono::milliseconds(30000);
        m_catalog = std::make_unique<ContentCatalogNotifier>(sharedPreferencesProvider(), contentSyncService(),
                                                             std::move(firstDownload), contentSyncStatusProvider(),
                                                             newContentAvailableProvider());
        // The download-progress line follows the language.
        LanguageNotifier *language = languageNotifier();
        // The signal reports later changes only, so the present language is handed over once by
        // hand, before any load starts.
        m_catalog->setLanguage(language->lang());
        QObject::connect(language, &LanguageNotifier::stateChanged, m_catalog.get(),
                         [catalog = m_catalog.get(), language] { catalog->setLanguage(language->lang()); });
        if (!m_contentLoadDeferred)
            m_catalog->load();
    }
    return m_catalog.get();
}

// Covers both orders. A catalogue that already exists was created without loading and loads now;
// one created later finds the flag cleared and loads in its accessor.
void AppScope::startDeferredContentLoad()
{
    m_contentLoadDeferred = false;
    if (m_catalog)
        m_catalog->load();
}
// The router gets no QObject parent, so the slot is its only owner.
AppRouter *AppScope::appRouter() { return lazy(m_router, nullptr); }
AiConversationStore *AppScope::aiConversationStore() { return lazy(m_aiConversations, sharedPreferencesProvider()); }
AiKeyStore *AppScope::aiKeyStore()
{
    // A secret store set by a test beforehand is kept; the keychain one only fills an empty slot.
    if (!m_aiSecrets)
        m_aiSecrets = std::make_unique<KeychainSecretStore>();
    return lazy(m_aiKeyStore, sharedPreferencesProvider(), m_aiSecrets.get());
}
AiProviderConfigNotifier *AppScope::aiProviderConfigNotifier() { return lazy(m_aiProviderConfig, aiKeyStore()); }
PackageInfoProvider *AppScope::packageInfoProvider() { return lazy(m_packageInfo, &PackageInfo::fromBuild); }
AiSourceIndexProvider *AppScope::aiSourceIndexProvider() { return lazy(m_aiSourceIndexes, contentCatalogNotifier()); }
AiConversationsNotifier *AppScope::aiConversationsNotifier()
{
    return lazy(m_aiConversationList, aiConversationStore());
}
AiTransportSettings AppScope::aiTransportSettings() const
{
    return m_aiTransport ? *m_aiTransport : AiTransportSettings::fromBuild();
}

void AppScope::setAiTransportSettingsForTesting(AiTransportSettings settings)
{
    m_aiTransport = std::move(settings);
}

void AppScope::setAiSecretStoreForTesting(std::unique_ptr<SecretStore> secrets)
{
    // The key store keeps the raw pointer it was created with, so replacing the secret store later
    // would delete it underneath. `Q_ASSERT` vanishes in builds with `QT_NO_DEBUG`, so the caller
    // must keep the order.
    Q_ASSERT(!m_aiKeyStore);
    m_aiSecrets = std::move(secrets);
}

AiChatNotifier *AppScope::aiChatNotifier()
{
    if (!m_aiChat) {
        AiChatEnvironment environment{
            .catalog = contentCatalogNotifier(),
            .sourceIndexes = aiSourceIndexProvider(),
            .gate = iosCalculatorGateProvider(),
            .marketProducts = marketProductsEnabledNotifier(),
            .conversations = aiConversationsNotifier(),
            // Each turn goes only where the chat page's consent named (the configuration it
            // showed); a configuration changed since then refuses the turn, and the page asks again.
            // Before that configuration is known no consent can have named a road: refused too.
            .transport = [this]() -> QFuture<std::shared_ptr<AiChatTransport>> {
                // Looked up when a transport is asked for, not when the chat is created, so the
                // first turn may be what creates this notifier. While it has no value, the refusal
                // travels in the returned future instead of being thrown here.
                AiProviderConfigNotifier *named = aiProviderConfigNotifier();
                if (!named->hasValue())
                    return QtFuture::makeExceptionalFuture<std::shared_ptr<AiChatTransport>>(
                        std::make_exception_ptr(AiChatException(AiChatException::consentChanged)));
                // A stored configuration names the provider's road, an empty one the proxy's. The
                // transport settings are read anew each time, so a test's replacement also reaches
                // a chat that already exists.
                return resolveAiTransport(aiKeyStore(), aiTransportSettings(),
                                          named->config() ? AiConsentedRoad::provider(*named->config())
                                                          : AiConsentedRoad::proxy());
            },
            .appVersion = [] { return QtFuture::makeReadyFuture(packageVersionWithBuild(PackageInfo::fromBuild())); },
        };
        m_aiChat = std::make_unique<AiChatNotifier>(std::move(environment));
    }
    return m_aiChat.get();
}
PatientProfileNotifier *AppScope::patientProfileNotifier()
{
    return lazy(m_patientProfile, sharedPreferencesProvider());
}
PatientProfileFiltersNotifier *AppScope::patientProfileFiltersNotifier()
{
    return lazy(m_patientProfileFilters, sharedPreferencesProvider());
}

SearchNotifier *AppScope::searchNotifier() { return lazy(m_search, nullptr); }
SearchIndexProvider *AppScope::searchIndexProvider() { return lazy(m_searchIndex, contentCatalogNotifier()); }
SearchResultsProvider *AppScope::searchResultsProvider()
{
    // Asking for the results creates the index and, through it, the catalogue, which starts
    // loading at once unless the load is deferred.
    return lazy(m_searchResults, searchIndexProvider(), searchNotifier(), iosCalculatorGateProvider());
}
DrugSearchTextProvider *AppScope::drugSearchTextProvider() { return lazy(m_drugSearchTexts, contentCatalogNotifier()); }
MarketProductsDownloadNotifier *AppScope::marketProductsDownloadNotifier()
{
    // The callback finds the catalogue when it runs, so creating this notifier does not create the
    // catalogue or start its load.
    if (!m_marketDownload) {
        // The catalogue is loaded again from the cache after the optional content changed.
        m_marketDownload = std::make_unique<MarketProductsDownloadNotifier>(
            sharedPreferencesProvider(), contentSyncService(), [this] { contentCatalogNotifier()->retry(); });
    }
    return m_marketDownload.get();
}
MarketProductIndexProvider *AppScope::marketProductIndexProvider()
{
    return lazy(m_marketIndex, contentCatalogNotifier());
}

// Not const, since the first call may create the language notifier and the preferences beneath it.
QString AppScope::currentLanguage() { return languageNotifier()->lang(); }

} // namespace clinova
