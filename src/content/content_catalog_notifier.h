#pragma once
#include "content/content_catalog.h"
#include "content/content_sync_status.h"
#include "base/async_state.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// The state of the last content check.
class ContentSyncStatusProvider : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ContentSyncStatusProvider)
    QML_SINGLETON
    // The error code's name, empty when the last check succeeded (or none ran yet).
    Q_PROPERTY(QString errorCode READ errorCodeName NOTIFY changed)
    Q_PROPERTY(bool hasNewContent READ hasNewContent NOTIFY changed)
public:
    // Takes a parent so that it is not default-constructible: QML then asks `create` for the app
    // scope's instance instead of making one of its own.
    explicit ContentSyncStatusProvider(QObject *parent) : QObject(parent) {}
    static ContentSyncStatusProvider *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static ContentSyncStatusProvider *instance();

    ContentSyncStatus status() const { return m_status; }
    QString errorCodeName() const { return m_status.errorCode ? contentSyncErrorCodeName(*m_status.errorCode) : QString(); }
    bool hasNewContent() const { return m_status.hasNewContent; }
    void publish(const ContentSyncStatus &status)
    {
        m_status = status;
        emit changed();
    }

signals:
    void changed();

private:
    ContentSyncStatus m_status;
};

// True after a check that brought a new content version; cleared by a manual refresh.
class NewContentAvailableProvider : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NewContentAvailableProvider)
    QML_SINGLETON
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY changed)
public:
    // Not default-constructible, so that QML takes the app scope's instance (see above).
    explicit NewContentAvailableProvider(QObject *parent) : QObject(parent) {}
    static NewContentAvailableProvider *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static NewContentAvailableProvider *instance();

    bool value() const { return m_value; }
    void setValue(bool value)
    {
        if (m_value == value)
            return;
        m_value = value;
        emit changed();
    }

signals:
    void changed();

private:
    bool m_value = false;
};

// The current content catalogue. This build has no content platform yet: the first load
// publishes the built-in catalogue (calculators alone) on the next event-loop turn, and a refresh
// republishes it. The states and their transitions are the real ones, so the loading gate,
// the refresh button and the settings page work unchanged when the sync service arrives.
class ContentCatalogNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ContentCatalogNotifier)
    QML_SINGLETON
    // The root view's loading gate: false exactly while the state holds no value.
    Q_PROPERTY(bool gateOpen READ gateOpen NOTIFY stateChanged)
public:
    // Produces the catalogue of one load or check; throws std::exception on an unexpected failure.
    using Loader = std::function<ContentCatalog()>;

    ContentCatalogNotifier(ContentSyncStatusProvider *status, NewContentAvailableProvider *newContent,
                           QObject *parent = nullptr);
    static ContentCatalogNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static ContentCatalogNotifier *instance();

    const ContentCatalog &catalog() const { return m_catalog; }
    bool gateOpen() const;

    // One forced check after any check under way; completes once its results are published.
    // An exception that escapes the check fails the future (and leaves the previous value).
    QFuture<void> refreshNow();

    // Discards the state and loads again (the loading screen's retry).
    Q_INVOKABLE void retry();
    // The error text the loading screen shows (its first "Exception: " removed).
    Q_INVOKABLE QString errorMessage() const;

    // Tests: replace what a load produces. Takes effect at the next load or check.
    void setLoaderForTesting(Loader loader) { m_loader = std::move(loader); }

signals:
    void refreshFinished();

private:
    void startLoad();

    ContentSyncStatusProvider *m_status;
    NewContentAvailableProvider *m_newContent;
    Loader m_loader;
    ContentCatalog m_catalog;
    QFuture<void> m_chain;
};

// The loading gate of the root view: the page is shown unless the catalogue state holds no value.
bool loadingGateShowsPage(bool loading, bool hasError, bool hasValue);

} // namespace clinova

namespace clinova {
// The text the loading screen shows for a failed first load: the error with its first
// "Exception: " removed.
QString contentLoadErrorMessage(const QString &error);
} // namespace clinova
