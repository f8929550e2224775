/*
 * Defines the logging category with warnings as its lowest enabled level.
 */
#include "settings/settings_log.h"

namespace clinova {

Q_LOGGING_CATEGORY(lcSettings, "clinova.settings", QtWarningMsg)

} // namespace clinova
