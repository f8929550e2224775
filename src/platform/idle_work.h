#pragma once
#include <QSizeF>

class QJSEngine;
class QQmlEngine;

namespace clinova {

// Work for the moments after the first screen stands, off the UI thread where it can be.

// Loads the calculator page's QML types (the page and both of its layouts, with what they use) on
// the engine's type loader thread, keeps the layouts loaded, and builds one page off screen in
// small steps between frames, lays it out at `size` (the window's: the layout a page would get),
// and lets it go, so that the first calculator page a user opens finds everything it needs
// already made once. Once per engine.
void warmUpCalculatorPage(QQmlEngine *engine, QSizeF size);

// How long after the first screen stands with its content the start-up garbage is released.
constexpr int kReleaseStartGarbageAfterMs = 1500;

// Collects the script heap's garbage that start-up left (once, while the user has not started
// working, rather than at the first change that allocates), then hands the heap pages that
// start-up used once and freed back to the system, on a worker thread.
void releaseFreedHeap(QJSEngine *engine);

} // namespace clinova
