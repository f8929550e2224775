#pragma once
#include "content/server/content_server_client.h"
#include "ai/transport/ai_transport_resolver.h"
#include "settings/shared_preferences_provider.h"

#include <QObject>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class LanguageNotifier;
class ThemeNotifier;
class FavoritesNotifier;
class IosCalculatorGateProvider;
class MarketProductsEnabledNotifier;
class ContentCatalogNotifier;
class ContentSyncService;
class ContentSyncStatusProvider;
class NewContentAvailableProvider;
class PatientProfileNotifier;
class PatientProfileFiltersNotifier;
class SearchNotifier;
class SearchIndexProvider;
class SearchResultsProvider;
class DrugSearchTextProvider;
class MarketProductsDownloadNotifier;
class MarketProductIndexProvider;
class AppRouter;
class AiConversationStore;
class AiKeyStore;
class AiProviderConfigNotifier;
class SecretStore;
class PreferencesWriteNotice;
class PackageInfoProvider;
class AiSourceIndexProvider;
class AiConversationsNotifier;
class AiChatNotifier;

// The state container: creates every provider on its first read and keeps it for the life of the
// process (or until a test resets the scope). QML reaches the same instances as singletons.
class AppScope : public QObject
{
    Q_OBJECT
public:
    static AppScope *instance();

    // Tests: drop every provider and start again with a store made by `factory`.
    static void resetForTesting(SharedPreferencesProvider::Factory factory);
    // Tests: a scope of its own beside the application's, as a second window of the application
    // would open over the same preferences.
    static std::unique_ptr<AppScope> createSeparateForTesting(SharedPreferencesProvider::Factory factory);

    SharedPreferencesProvider *sharedPreferencesProvider();
    LanguageNotifier *languageNotifier();
    ThemeNotifier *themeNotifier();
    FavoritesNotifier *favoritesNotifier();
    IosCalculatorGateProvider *iosCalculatorGateProvider();
    MarketProductsEnabledNotifier *marketProductsEnabledNotifier();
    ContentCatalogNotifier *contentCatalogNotifier();
    // The sync service of every background and manual content check (2 s per request).
    ContentSyncService *contentSyncService();
    ContentSyncStatusProvider *contentSyncStatusProvider();
    NewContentAvailableProvider *newContentAvailableProvider();
    PatientProfileNotifier *patientProfileNotifier();
    PatientProfileFiltersNotifier *patientProfileFiltersNotifier();
    SearchNotifier *searchNotifier();
    SearchIndexProvider *searchIndexProvider();
    SearchResultsProvider *searchResultsProvider();
    DrugSearchTextProvider *drugSearchTextProvider();
    MarketProductsDownloadNotifier *marketProductsDownloadNotifier();
    MarketProductIndexProvider *marketProductIndexProvider();
    AppRouter *appRouter();
    // The chat history, the key store over the desktop keyring, and the stored provider choice.
    AiConversationStore *aiConversationStore();
    AiKeyStore *aiKeyStore();
    AiProviderConfigNotifier *aiProviderConfigNotifier();
    PackageInfoProvider *packageInfoProvider();
    // The chat: the retriever's index of the catalogue, the saved conversations and the open one.
    AiSourceIndexProvider *aiSourceIndexProvider();
    AiConversationsNotifier *aiConversationsNotifier();
    AiChatNotifier *aiChatNotifier();
    // How the chat reaches a model: the build's proxy and the system's CAs unless a test replaced
    // them (a loopback provider and its test certificate).
    AiTransportSettings aiTransportSettings() const;
    void setAiTransportSettingsForTesting(AiTransportSettings settings);
    // Tests: the secret store the AI key store reads, in place of the desktop's; before the key
    // store is first used.
    void setAiSecretStoreForTesting(std::unique_ptr<SecretStore> secrets);

    // The application: the catalogue's first load waits for `startDeferredContentLoad` (the
    // window's first frame), so that reading the cached content never delays that frame.
    void deferContentLoad() { m_contentLoadDeferred = true; }
    void startDeferredContentLoad();

    // The settings of the content server client (the build's origin unless a test replaced
    // them). The first, blocking download uses them with a 30 s request time-out.
    ContentServerClient::Settings contentServerSettings() const;
    // Tests: the content server to talk to; takes effect for providers created afterwards.
    void setContentServerSettingsForTesting(ContentServerClient::Settings settings);

    // The language code every reader uses: the provider's value, "tr" while it holds none.
    QString currentLanguage();

    // For QML singletons' create(): the object stays owned by the scope.
    static void keepCppOwnership(QObject *object);

private:
    explicit AppScope(SharedPreferencesProvider::Factory factory);

    template <typename T, typename... Args>
    T *lazy(std::unique_ptr<T> &slot, Args &&...args)
    {
        if (!slot)
            slot = std::make_unique<T>(std::forward<Args>(args)...);
        return slot.get();
    }

    SharedPreferencesProvider::Factory m_factory;
    std::unique_ptr<SharedPreferencesProvider> m_prefs;
    std::unique_ptr<PreferencesWriteNotice> m_prefsWriteNotice;
    std::unique_ptr<LanguageNotifier> m_language;
    std::unique_ptr<ThemeNotifier> m_theme;
    std::unique_ptr<FavoritesNotifier> m_favorites;
    std::unique_ptr<IosCalculatorGateProvider> m_gate;
    std::unique_ptr<MarketProductsEnabledNotifier> m_marketEnabled;
    std::unique_ptr<ContentSyncStatusProvider> m_syncStatus;
    std::unique_ptr<NewContentAvailableProvider> m_newContent;
    std::unique_ptr<ContentSyncService> m_contentSync;
    std::unique_ptr<ContentCatalogNotifier> m_catalog;
    std::optional<ContentServerClient::Settings> m_contentServerSettings;
    bool m_contentLoadDeferred = false;
    std::unique_ptr<PatientProfileNotifier> m_patientProfile;
    std::unique_ptr<PatientProfileFiltersNotifier> m_patientProfileFilters;
    std::unique_ptr<SearchNotifier> m_search;
    std::unique_ptr<SearchIndexProvider> m_searchIndex;
    std::unique_ptr<SearchResultsProvider> m_searchResults;
    std::unique_ptr<DrugSearchTextProvider> m_drugSearchTexts;
    std::unique_ptr<MarketProductsDownloadNotifier> m_marketDownload;
    std::unique_ptr<MarketProductIndexProvider> m_marketIndex;
    std::unique_ptr<AppRouter> m_router;
    std::unique_ptr<AiConversationStore> m_aiConversations;
    std::unique_ptr<SecretStore> m_aiSecrets;
    std::unique_ptr<AiKeyStore> m_aiKeyStore;
    std::unique_ptr<AiProviderConfigNotifier> m_aiProviderConfig;
    std::unique_ptr<PackageInfoProvider> m_packageInfo;
    std::unique_ptr<AiSourceIndexProvider> m_aiSourceIndexes;
    std::unique_ptr<AiConversationsNotifier> m_aiConversationList;
    std::unique_ptr<AiChatNotifier> m_aiChat;
    std::optional<AiTransportSettings> m_aiTransport;

public:
    ~AppScope() override;
};

} // namespace clinova
