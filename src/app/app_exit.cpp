#include "app/app_exit.h"

#include "content/server/content_download_worker.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace clinova {

namespace {

bool anyWorkerBusy()
{
    return remoteJsonDecoder()->activeThreadCount() > 0 || contentDownloadWorker()->activeThreadCount() > 0
           || QThreadPool::globalInstance()->activeThreadCount() > 0;
}

} // namespace

void finishPendingWork()
{
    // A continuation may start another task, whose own continuation is queued in turn; a chain
    // is a handful of steps long, so a few rounds settle it.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        remoteJsonDecoder()->waitForDone();
        contentDownloadWorker()->waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        if (!anyWorkerBusy())
            return;
    }
}

} // namespace clinova
