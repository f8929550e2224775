/*
 * Runs one manual catalogue refresh and turns its end into a phase, a text and, on success, a
 * delayed close request. `start` hands the refresh's future to the watcher, whose finished signal
 * leads through `refreshEnded` to `showOutcome`. Later catalogue changes reach `showOutcome`
 * through `catalogChanged`, which stays silent until the dialog's own refresh has ended.
 */
#include "settings_screen/content_refresh_dialog_model.h"

#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"

#include <QLoggingCategory>

namespace clinova {

Q_LOGGING_CATEGORY(lcRefreshDialog, "clinova.settings_screen", QtWarningMsg)

ContentRefreshDialogModel::ContentRefreshDialogModel(QObject *parent)
    : ContentRefreshDialogModel(ContentCatalogNotifier::instance(), ContentSyncStatusProvider::instance(), parent)
{
}

ContentRefreshDialogModel::ContentRefreshDialogModel(ContentCatalogNotifier *catalog,
                                                     ContentSyncStatusProvider *status, QObject *parent)
    : QObject(parent), m_catalog(catalog), m_status(status)
{
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseDelayMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &ContentRefreshDialogModel::closeRequested);
    // Connected before `start` sets the future, so that the end of a refresh that finishes at once
    // is not missed.
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &ContentRefreshDialogModel::refreshEnded);
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &ContentRefreshDialogModel::catalogChanged);
}

QString ContentRefreshDialogModel::phase() const
{
    switch (m_phase) {
    case Phase::loading: return QStringLiteral("loading");
    case Phase::success: return QStringLiteral("success");
    case Phase::error: return QStringLiteral("error");
    }
    return {};
}

QString ContentRefreshDialogModel::text() const
{
    switch (m_phase) {
    case Phase::loading: return t(QStringLiteral("ui.sync.dialog.checking"), m_lang);
    case Phase::success:
        return t(m_hasNewContent ? QStringLiteral("ui.sync.dialog.updated") : QStringLiteral("ui.sync.dialog.upToDate"),
                 m_lang);
    // `showOutcome` sets the key before it enters the error phase, so there is a key to look up
    // here.
    case Phase::error: return t(m_errorKey, m_lang);
    }
    return {};
}

void ContentRefreshDialogModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit changed();
}

void ContentRefreshDialogModel::start()
{
    if (m_started)
        return;
    m_started = true;
    // Without a catalogue there is no future to watch, so the end is reported directly and
    // `refreshEnded` counts it as a failure.
    if (!m_catalog) {
        refreshEnded();
        return;
    }
    m_watcher.setFuture(m_catalog->refreshNow());
}

void ContentRefreshDialogModel::refreshEnded()
{
    m_refreshEnded = true;
    bool failed = !m_catalog;
    // The finished signal does not tell success from failure. The future has ended by now, so
    // waiting on it does not block; it rethrows the exception the refresh stored, if there is one.
    try {
        if (!failed)
            m_watcher.future().waitForFinished();
    } catch (const std::exception &error) {
        qCWarning(lcRefreshDialog) << "content refresh failed:" << error.what();
        failed = true;
    } catch (...) {
        failed = true;
    }
    showOutcome(failed);
}

void ContentRefreshDialogModel::catalogChanged()
{
    // The dialog's own refresh reports through its future; later checks through the catalogue.
    if (!m_refreshEnded || !m_catalog || m_catalog->isLoading())
        return;
    showOutcome(false);
}

void ContentRefreshDialogModel::showOutcome(bool failed)
{
    const ContentSyncStatus status = m_status ? m_status->status() : ContentSyncStatus{};
    Phase next = Phase::success;
    // An outright failure goes before the status, whose error code may stem from an earlier check.
    if (failed) {
        next = Phase::error;
        m_errorKey = QStringLiteral("ui.refreshFailed");
    } else if (status.errorCode) {
        next = Phase::error;
        m_errorKey = QStringLiteral("ui.sync.error.") + contentSyncErrorCodeName(*status.errorCode);
    }
    m_hasNewContent = !failed && status.hasNewContent;
    // A close timer of an earlier success never outlives a change of phase.
    if (next != m_phase)
        m_closeTimer.stop();
    m_phase = next;
    // Starting a running timer restarts it: a second success 1000 ms after the first asks to close
    // 2500 ms after the first, not 1500.
    if (m_phase == Phase::success)
        m_closeTimer.start();
    emit changed();
}

} // namespace clinova
