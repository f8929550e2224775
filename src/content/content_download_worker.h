#pragma once
#include <QThreadPool>

namespace clinova {

// The one worker thread on which downloaded content is decoded and taken apart: remote answers,
// the chunks of a sync and the catalogue they make, one task at a time. A large answer's decoded
// tree is freed on the thread that built it, so the next answer reuses that memory; spread over
// the shared pool, every worker thread's heap would grow to hold one answer.
QThreadPool *contentDownloadWorker();

} // namespace clinova
