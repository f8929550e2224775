/*
 * Runs a refresh and turns its end into one line of text for the user. start gives the notifier's
 * future to a watcher, whose finished signal leads to complete; complete then reads the shared
 * sync status, and the two free functions map that to an outcome and the outcome to a text.
 */
#include "content/provider/content_refresh_task.h"

#include "text/i18n.h"
#include "content/provider/content_catalog_notifier.h"

namespace clinova {

RefreshOutcome refreshOutcome(bool threw, const ContentSyncStatus &status)
{
    if (threw || status.errorCode)
        return RefreshOutcome::Failed;
    return status.hasNewContent ? RefreshOutcome::Updated : RefreshOutcome::UpToDate;
}

QString refreshOutcomeText(RefreshOutcome outcome, const QString &lang)
{
    switch (outcome) {
    case RefreshOutcome::Failed:
        return tFallback(QStringLiteral("ui.refreshFailed"), QStringLiteral("İçerik yenilenemedi. Bağlantını kontrol et."),
                         lang);
    case RefreshOutcome::Updated:
        return tFallback(QStringLiteral("ui.refreshUpdated"), QStringLiteral("İçerik güncellendi."), lang);
    case RefreshOutcome::UpToDate:
        break;
    }
    return tFallback(QStringLiteral("ui.refreshUpToDate"), QStringLiteral("İçerik zaten güncel."), lang);
}

ContentRefreshTask::ContentRefreshTask(QObject *parent) : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &ContentRefreshTask::complete);
}

bool ContentRefreshTask::start()
{
    if (m_running)
        return false;
    m_running = true;
    emit runningChanged();
    m_watcher.setFuture(ContentCatalogNotifier::instance()->refreshNow());
    return true;
}

void ContentRefreshTask::complete()
{
    bool threw = false;
    try {
        // The future is already finished here, so this does not block; it is called because it
        // rethrows an exception stored in the future.
        m_watcher.future().waitForFinished();
    } catch (...) {
        threw = true;
    }
    // Cleared before finished is emitted, so a slot of that signal can call start again.
    m_running = false;
    emit runningChanged();
    const ContentSyncStatus status = ContentSyncStatusProvider::instance()->status();
    emit finished(refreshOutcomeText(refreshOutcome(threw, status), m_lang));
}

} // namespace clinova
