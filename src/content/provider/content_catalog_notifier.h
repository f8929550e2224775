#pragma once
#include "base/async_state.h"
#include "content/catalog/content_catalog.h"
#include "content/server/content_server_client.h"
#include "content/sync/content_sync_result.h"
#include "content/sync/content_sync_service.h"
#include "content/catalog/content_sync_status.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class PreferencesStore;
class SharedPreferencesProvider;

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

// True after a background check that brought a new content version; cleared by a manual refresh.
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

// The current content catalogue and when it changes. The first load reads the cached content
// (no network), publishes it and starts a background check; with nothing cached it downloads in
// the foreground (30 s per request) and publishes what it got, the built-in calculators alone
// when the download failed. Checks of this notifier, background and manual, run one after
// another; the translation overlay is set before each catalogue is published.
//
// The notifier is created idle: `load` runs the first load (the app scope calls it at once, or,
// in the application, once the window has shown its first frame).
class ContentCatalogNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ContentCatalogNotifier)
    QML_SINGLETON
    // The root view's loading gate: false exactly while the state holds no value.
    Q_PROPERTY(bool gateOpen READ gateOpen NOTIFY stateChanged)
    // True once the catalogue holds downloaded content: false on the calculators alone (a first
    // start that could not reach the server), where screens offer to try again.
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY stateChanged)
    // How far the foreground download of the first load has come: chunks received of the chunks
    // missing, both 0 until the missing chunks are known.
    Q_PROPERTY(int downloadChunksReceived READ downloadChunksReceived NOTIFY downloadProgressChanged)
    Q_PROPERTY(int downloadChunksTotal READ downloadChunksTotal NOTIFY downloadProgressChanged)
    // The loading screen's line about that progress; empty while nothing is known.
    Q_PROPERTY(QString downloadProgressText READ downloadProgressText NOTIFY downloadProgressChanged)
public:
    // Produces the catalogue of one load or check; throws std::exception on an unexpected failure.
    using Loader = std::function<ContentCatalog()>;

    // `syncService` serves the background and manual checks (it must outlive the notifier);
    // `firstDownloadSettings` make the client of the foreground download of a first start.
    ContentCatalogNotifier(SharedPreferencesProvider *prefs, const ContentSyncService *syncService,
                           ContentServerClient::Settings firstDownloadSettings, ContentSyncStatusProvider *status,
                           NewContentAvailableProvider *newContent, QObject *parent = nullptr);
    ~ContentCatalogNotifier() override;
    static ContentCatalogNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static ContentCatalogNotifier *instance();

    const ContentCatalog &catalog() const { return m_catalog; }
    bool gateOpen() const;
    bool hasContent() const { return hasValue() && !m_catalog.remoteIds().isEmpty(); }
    int downloadChunksReceived() const { return m_progress.chunksReceived; }
    int downloadChunksTotal() const { return m_progress.chunksTotal; }
    // In the language last set (Turkish until then).
    QString downloadProgressText() const;
    void setLanguage(const QString &lang);

    // Runs the first load, once; later calls do nothing (see `retry`).
    void load();
    bool loadStarted() const { return m_loadStarted; }

    // One forced check after any check under way; completes once its results are published.
    // Clears the new-content flag when it succeeded. An exception that escapes the check fails
    // the future; the previous catalogue stays.
    QFuture<void> refreshNow();

    // Discards the state and loads again: the loading screen's retry, and whoever changed the
    // cached content behind the catalogue. Readers keep a catalogue that was there.
    Q_INVOKABLE void retry();
    // The error text the loading screen shows (its first "Exception: " removed).
    Q_INVOKABLE QString errorMessage() const;

    // Tests: replace what a load produces. Takes effect at the next load or check; while set,
    // no sync service is asked.
    void setLoaderForTesting(Loader loader) { m_loader = std::move(loader); }
    // Tests: drops the catalogue, as before the first load, and loads again.
    void discardForTesting()
    {
        markReset();
        build();
    }

signals:
    void refreshFinished();
    void downloadProgressChanged();

private:
    void build();
    void downloadBlocking(PreferencesStore *store, const ContentCatalog &builtIn);
    // The first load from the cache, then the background check.
    void loadCached(PreferencesStore *store, const ContentCatalog &builtIn);
    void backgroundSync(bool force);
    QFuture<void> queueSync(bool force, bool isBackground);
    QFuture<void> performSync(bool force, bool isBackground);
    // Sets the overlay, the status and the catalogue, in this order.
    void publish(const ContentSyncResult &result);
    void setProgress(ContentSyncProgress progress);
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

    SharedPreferencesProvider *m_prefs;
    const ContentSyncService *m_service;
    ContentServerClient::Settings m_firstDownloadSettings;
    ContentSyncStatusProvider *m_status;
    NewContentAvailableProvider *m_newContent;
    Loader m_loader;
    ContentCatalog m_catalog;
    ContentSyncProgress m_progress;
    QString m_lang = QStringLiteral("tr");
    // The overlay this notifier set last; null before the first.
    ContentLocalizationsPtr m_overlay;
    // A manual refresh is running: a background check that ends meanwhile publishes nothing.
    bool m_refreshing = false;
    bool m_loadStarted = false;
    // Counts the loads; work begun under an older load publishes nothing.
    quint64 m_generation = 0;
    // Completes when the last queued check has ended, however it ended.
    QFuture<void> m_syncTail;
};

// The loading gate of the root view: the page is shown unless the catalogue state holds no value.
bool loadingGateShowsPage(bool loading, bool hasError, bool hasValue);

} // namespace clinova

namespace clinova {
// The text the loading screen shows for a failed first load: the error with its first
// "Exception: " removed.
QString contentLoadErrorMessage(const QString &error);
// The loading screen's line about the foreground download in `lang` ("ui.sync.downloadProgress"),
// empty while the number of missing chunks is not known or none are missing.
QString contentDownloadProgressText(const ContentSyncProgress &progress, const QString &lang);
} // namespace clinova
