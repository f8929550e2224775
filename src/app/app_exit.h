#pragma once

namespace clinova {

// Lets the work still under way end while the application object exists: waits for every worker
// task and runs the continuations they queued, until none is left. Call it after the event loop
// has returned and before the application object goes: a continuation dropped unrun with the
// application cancels the steps chained to it, which then find no application to run on.
void finishPendingWork();

} // namespace clinova
