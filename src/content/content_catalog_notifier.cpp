/*
 * Runs the loader from zero-delay timers, stores the catalogue it returns and moves the async
 * state to a value or an error. The first load and a retry share one path; a manual refresh has
 * its own, which also completes a future and clears the new-content flag. On success the catalogue
 * is stored and the status published before the value is marked, so code reacting to the state
 * change finds both current.
 */
#include "content/content_catalog_notifier.h"

#include <QPromise>
#include <QTimer>
#include <exception>

namespace clinova {

ContentCatalogNotifier::ContentCatalogNotifier(ContentSyncStatusProvider *status,
                                               NewContentAvailableProvider *newContent, QObject *parent)
    : AsyncState(parent), m_status(status), m_newContent(newContent), m_loader([] { return ContentCatalog::bundled(); })
{
    startLoad();
}

void ContentCatalogNotifier::startLoad()
{
    // The zero delay lets the constructor return before the loader runs. With `this` as context,
    // the call is dropped if the notifier is destroyed first.
    QTimer::singleShot(0, this, [this] {
        try {
            m_catalog = m_loader();
            m_status->publish(ContentSyncStatus{});
            markValue();
        } catch (const std::exception &e) {
            markError(QString::fromUtf8(e.what()), false);
        }
    });
}

bool ContentCatalogNotifier::gateOpen() const
{
    return loadingGateShowsPage(isLoading(), hasError(), hasValue());
}

QString ContentCatalogNotifier::errorMessage() const
{
    return contentLoadErrorMessage(errorText());
}

void ContentCatalogNotifier::retry()
{
    markReset();
    startLoad();
}

QFuture<void> ContentCatalogNotifier::refreshNow()
{
    // Shared ownership keeps the move-only promise alive until the timer's lambda has finished it.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    markLoading();
    QTimer::singleShot(0, this, [this, promise] {
        try {
            m_catalog = m_loader();
            m_status->publish(ContentSyncStatus{});
            markValue();
        } catch (...) {
            markError(QStringLiteral("refresh failed"), true);
            promise->setException(std::current_exception());
        }
        m_newContent->setValue(false);
        promise->finish();
        emit refreshFinished();
    });
    return future;
}

bool loadingGateShowsPage(bool loading, bool hasError, bool hasValue)
{
    // A failed refresh that still has a value (false, true, true) keeps the page; a failed first
    // load (false, true, false) does not.
    if (!loading && !hasError)
        return true;
    return hasValue;
}

} // namespace clinova

namespace clinova {
QString contentLoadErrorMessage(const QString &error)
{
    QString text = error;
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, 11);
    return text;
}
} // namespace clinova
