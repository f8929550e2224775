#pragma once

#include <QString>

namespace clinova {

// The family of the application font (bundled Roboto).
inline const QString applicationFontFamily = QStringLiteral("Roboto");

// Registers the bundled fonts (the Material Icons ligature font and Roboto in the weights the
// views use) and makes Roboto the application's default font. Call once after the
// QGuiApplication exists and before any view is built; returns false when a font could not be
// loaded.
bool loadApplicationFonts();

} // namespace clinova
