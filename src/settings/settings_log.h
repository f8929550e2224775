#pragma once
#include <QLoggingCategory>

namespace clinova {

// "clinova.settings": the preferences store's write failures and recoveries. Warnings are on,
// debug and info messages off unless QT_LOGGING_RULES turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

} // namespace clinova
