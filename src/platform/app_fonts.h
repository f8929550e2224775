#pragma once

namespace clinova {

// Registers the bundled fonts (the Material Icons ligature font) with the application.
// Call once after the QGuiApplication exists; returns false when a font could not be loaded.
bool loadApplicationFonts();

} // namespace clinova
