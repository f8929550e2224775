#pragma once
#include "base/async_state.h"
#include "content/sync/content_sync_service.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class SharedPreferencesProvider;

// The state of the optional market-product content and its operations: check for an update,
// download and remove. It calls the content sync service's optional-content operations and makes
// the catalogue load again after a successful download and after a removal, so that the catalogue
// holds the market products or no longer does. Runs on the UI thread. A second download while one
// runs is not refused: callers look at `loading`.
class MarketProductsDownloadNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MarketProductsDownloadNotifier)
    QML_SINGLETON
    Q_PROPERTY(bool installed READ installed NOTIFY stateChanged)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes NOTIFY stateChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY stateChanged)
public:
    using PhaseCallback = std::function<void(OptionalContentPhase)>;

    // `invalidateCatalog` makes the catalogue load again from the cache.
    MarketProductsDownloadNotifier(SharedPreferencesProvider *prefs, const ContentSyncService *service,
                                   std::function<void()> invalidateCatalog, QObject *parent = nullptr);
    static MarketProductsDownloadNotifier *create(QQmlEngine *, QJSEngine *);
    static MarketProductsDownloadNotifier *instance();

    // The last state read (also while loading); not installed while none is known.
    const OptionalContentState &state() const { return m_state; }
    bool installed() const { return m_state.installed; }
    qint64 sizeBytes() const { return m_state.sizeBytes; }
    bool updateAvailable() const { return m_state.updateAvailable; }

    // Asks the server whether the installed content is out of date and publishes a changed answer;
    // does nothing (and asks nothing) while nothing is installed.
    Q_INVOKABLE void checkForUpdate();

    // Loading, then the download with its phases; on success the catalogue loads again; then the
    // state is read again and published, also after a failure. The future gives the service's result,
    // or the failure of a download that threw (the state is read again and published all the same).
    QFuture<OptionalContentResult> download(PhaseCallback onPhase = {});

    // Removes the content, makes the catalogue load again and publishes the state read again; the
    // future finishes after that, also when the removal failed (the future then holds the failure).
    QFuture<void> remove();

    // For views: `download` whose phases and result arrive as `downloadPhase` and `downloadFinished`.
    Q_INVOKABLE void startDownload();

    // "downloading", "verifying", "storing".
    static QString phaseName(OptionalContentPhase phase);

signals:
    void downloadPhase(const QString &phase);
    void downloadFinished(bool ok, const QString &message);

private:
    void publishStateFrom(PreferencesStore *store);

    SharedPreferencesProvider *m_prefs;
    const ContentSyncService *m_service;
    std::function<void()> m_invalidateCatalog;
    OptionalContentState m_state;
};

} // namespace clinova
