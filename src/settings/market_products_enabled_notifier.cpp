#include "providers/market_products_enabled_provider.h"

#include "providers/app_scope.h"

namespace clinova {

MarketProductsEnabledNotifier *MarketProductsEnabledNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->marketProductsEnabledProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

} // namespace clinova
