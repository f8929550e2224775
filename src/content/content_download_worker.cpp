#include "content/content_download_worker.h"

namespace clinova {

QThreadPool *contentDownloadWorker()
{
    static QThreadPool *const pool = [] {
        auto *one = new QThreadPool; // lives as long as the process; its thread ends when idle
        one->setMaxThreadCount(1);
        return one;
    }();
    return pool;
}

} // namespace clinova
