#include "providers/content_catalog_provider.h"

#include "providers/app_scope.h"

#include <QPromise>
#include <QTimer>
#include <exception>

namespace clinova {

ContentSyncStatusProvider *ContentSyncStatusProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->contentSyncStatusProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

NewContentAvailableProvider *NewContentAvailableProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->newContentAvailableProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

ContentCatalogNotifier::ContentCatalogNotifier(ContentSyncStatusProvider *status,
                                               NewContentAvailableProvider *newContent, QObject *parent)
    : AsyncState(parent), m_status(status), m_newContent(newContent), m_loader([] { return ContentCatalog{}; })
{
    startLoad();
}

ContentCatalogNotifier *ContentCatalogNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->contentCatalogProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

void ContentCatalogNotifier::startLoad()
{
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
