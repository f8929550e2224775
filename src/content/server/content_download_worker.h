#pragma once
#include <QThreadPool>

namespace clinova {

// Downloaded content is handled on two worker threads of its own, one task at a time each:
// remote answers are decoded on the first; a sync takes its decoded chunk answers apart and
// assembles the catalogue on the second, while the next answer is decoded. A large answer's
// decoded tree is then freed into the heap of the thread that built it and reused by the next
// answer; spread over the shared pool, every worker thread's heap would grow to hold one answer.
QThreadPool *remoteJsonDecoder();
QThreadPool *contentDownloadWorker();

} // namespace clinova
