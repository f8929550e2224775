#pragma once
// Included once by every executable that loads the application's QML modules. A static build
// links their plugins, and each is imported here by name so that the linker keeps its type
// registrations whatever else the executable references; a shared build's libraries register the
// modules as they load. Each import has its own guard, set by the CMake target that links its
// plugin: clinova_core_qml (Clinova.Core) and clinova_ui_qml (Clinova). scripts/start-check.sh
// starts the static application, which no test does.
#if defined(CLINOVA_STATIC_CORE_QML_MODULE) || defined(CLINOVA_STATIC_UI_QML_MODULE)
#include <QtQml/qqmlextensionplugin.h>
#endif

#ifdef CLINOVA_STATIC_CORE_QML_MODULE
Q_IMPORT_QML_PLUGIN(Clinova_CorePlugin)
#endif
#ifdef CLINOVA_STATIC_UI_QML_MODULE
Q_IMPORT_QML_PLUGIN(ClinovaPlugin)
#endif
