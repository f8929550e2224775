// The QML singletons of every feature: each `create` hands QML the app scope's one instance,
// so that the features themselves never reach up to the scope.
#include "app/app_scope.h"
#include "ai/provider/ai_provider_config_notifier.h"
#include "ai/state/ai_chat_notifier.h"
#include "ai/state/ai_conversations_notifier.h"
#include "content/provider/content_catalog_notifier.h"
#include "drugs/market_product_index_provider.h"
#include "drugs/market_products_download_notifier.h"
#include "profile/patient_profile_notifier.h"
#include "search/drug_search_text_provider.h"
#include "search/search_index_provider.h"
#include "search/search_notifier.h"
#include "search/search_results_provider.h"
#include "settings/favorites_notifier.h"
#include "settings/ios_calculator_gate_provider.h"
#include "settings/language_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "settings/theme_notifier.h"
#include "settings_screen/package_info_provider.h"
#include "text/translation_notifier.h"

namespace clinova {

// The instance() functions are for callers in C++, and they are defined here because this source
// includes the scope. Nothing is cached: each call asks AppScope for its object again, and the
// pointer AppScope::instance() returns is used unchecked, so the scope has to be there before a
// feature calls one.
FavoritesNotifier *FavoritesNotifier::instance() { return AppScope::instance()->favoritesNotifier(); }
LanguageNotifier *LanguageNotifier::instance() { return AppScope::instance()->languageNotifier(); }
ContentCatalogNotifier *ContentCatalogNotifier::instance() { return AppScope::instance()->contentCatalogNotifier(); }
ContentSyncStatusProvider *ContentSyncStatusProvider::instance() { return AppScope::instance()->contentSyncStatusProvider(); }
NewContentAvailableProvider *NewContentAvailableProvider::instance() { return AppScope::instance()->newContentAvailableProvider(); }
SearchNotifier *SearchNotifier::instance() { return AppScope::instance()->searchNotifier(); }
// SearchIndexProvider, SearchResultsProvider and DrugSearchTextProvider get an instance() here but
// no create().
SearchIndexProvider *SearchIndexProvider::instance() { return AppScope::instance()->searchIndexProvider(); }
SearchResultsProvider *SearchResultsProvider::instance() { return AppScope::instance()->searchResultsProvider(); }
DrugSearchTextProvider *DrugSearchTextProvider::instance() { return AppScope::instance()->drugSearchTextProvider(); }
MarketProductsDownloadNotifier *MarketProductsDownloadNotifier::instance()
{
    return AppScope::instance()->marketProductsDownloadNotifier();
}
MarketProductsEnabledNotifier *MarketProductsEnabledNotifier::instance()
{
    return AppScope::instance()->marketProductsEnabledNotifier();
}
MarketProductIndexProvider *MarketProductIndexProvider::instance() { return AppScope::instance()->marketProductIndexProvider(); }

// The AI configuration has both an instance() and a create(), so C++ and QML work on the same
// object; the chat and conversations notifiers get only an instance() here.
AiProviderConfigNotifier *AiProviderConfigNotifier::instance() { return AppScope::instance()->aiProviderConfigNotifier(); }
AiChatNotifier *AiChatNotifier::instance() { return AppScope::instance()->aiChatNotifier(); }
AiConversationsNotifier *AiConversationsNotifier::instance() { return AppScope::instance()->aiConversationsNotifier(); }

// QML calls a create function when it first needs the singleton. Both engine arguments stay
// unnamed because the object comes from the scope and not from the engine: a second engine would
// be handed the same pointer.
AiProviderConfigNotifier *AiProviderConfigNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->aiProviderConfigNotifier();
    // This has to happen before the return. A QML engine takes ownership of what a create function
    // returns unless the object is marked as owned by C++, and would then delete an object the
    // scope still hands out. The same holds for the other factories that return a scope object.
    AppScope::keepCppOwnership(p);
    return p;
}

ContentSyncStatusProvider *ContentSyncStatusProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->contentSyncStatusProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

// Goes through the same scope getter as instance() above, so a change seen by C++ callers is the
// one QML bindings see. A new factory should keep that pairing.
NewContentAvailableProvider *NewContentAvailableProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->newContentAvailableProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

ContentCatalogNotifier *ContentCatalogNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->contentCatalogNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

// The patient profile, its filters, the calculator gate, the theme and the package information
// have a create() here without a matching instance().
PatientProfileNotifier *PatientProfileNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->patientProfileNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

// The filters are a scope object separate from the profile itself, so they need their own factory
// and their own ownership call.
PatientProfileFiltersNotifier *PatientProfileFiltersNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->patientProfileFiltersNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

FavoritesNotifier *FavoritesNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->favoritesNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

IosCalculatorGateProvider *IosCalculatorGateProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->iosCalculatorGateProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

LanguageNotifier *LanguageNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->languageNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

MarketProductsEnabledNotifier *MarketProductsEnabledNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->marketProductsEnabledNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

MarketProductsDownloadNotifier *MarketProductsDownloadNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->marketProductsDownloadNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

SearchNotifier *SearchNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->searchNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

ThemeNotifier *ThemeNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->themeNotifier();
    AppScope::keepCppOwnership(p);
    return p;
}

PackageInfoProvider *PackageInfoProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->packageInfoProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

// The exception among the factories: it builds a new object at each call and leaves out
// keepCppOwnership, since this function keeps no pointer through which the object could be deleted
// later. Translations in two engines would still share one language, because both are given the
// same notifier.
TranslationNotifier *TranslationNotifier::create(QQmlEngine *, QJSEngine *)
{
    // One per engine, owned by it; it follows the scope's language provider.
    return new TranslationNotifier(AppScope::instance()->languageNotifier());
}

} // namespace clinova
