#include "content/server/content_download_worker.h"

namespace clinova {

namespace {

// A pool of one thread that lives as long as the process; its thread ends when idle.
QThreadPool *oneThreadPool()
{
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    return pool;
}

} // namespace

QThreadPool *remoteJsonDecoder()
{
    static QThreadPool *const pool = oneThreadPool();
    return pool;
}

QThreadPool *contentDownloadWorker()
{
    static QThreadPool *const pool = oneThreadPool();
    return pool;
}

} // namespace clinova
