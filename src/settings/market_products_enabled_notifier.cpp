#include "settings/market_products_enabled_notifier.h"

namespace clinova {

} // namespace clinova
