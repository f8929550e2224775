#pragma once
// Included once by every executable that loads the application's QML modules (Clinova and
// Clinova.Core). A static build links their plugins and must import them here, or the linker
// drops their type registrations; a shared build's libraries register the modules as they load.
#ifdef CLINOVA_STATIC_QML_MODULES
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ClinovaPlugin)
Q_IMPORT_QML_PLUGIN(Clinova_CorePlugin)
#endif
