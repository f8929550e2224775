/*
 * Loads the content catalogue, publishes it and keeps it current through a queue of checks run by
 * the sync service. A load begins in build, which takes a new generation number and then reads the
 * cache, recovers a snapshot or downloads. Later checks pass through queueSync and performSync one
 * at a time, and results reach readers through publish. A callback that finds its captured
 * generation outdated drops its result, and m_refreshing makes background checks give way to a
 * manual refresh. The free functions at the end derive what the loading screen shows.
 */
#include "content/provider/content_catalog_notifier.h"

#include "base/future_steps.h"
#include "base/number_format.h"
#include "content/cache/content_cache_recovery.h"
#include "content/cache/content_cache_store.h"
#include "settings/shared_preferences_provider.h"
#include "text/i18n.h"

#include <QLoggingCategory>
#include <QPromise>
#include <QTimer>
#include <exception>
#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcContentProvider, "clinova.content.provider", QtWarningMsg)

namespace clinova {

namespace {

// Serves both as error text set directly in build and as the message of thrown exceptions;
// contentLoadErrorMessage strips the prefix before display.
const char *const kStoreUnavailable = "Exception: The preferences store could not be opened.";

// The text form of the exception in flight.
QString currentExceptionText()
{
    // Rethrows to learn the type, so this may only be called while a catch block is active; with
    // no exception in flight the bare throw ends the program.
    try {
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception: unknown error");
    }
}

// The result of a finished future; rethrows what it failed with, and throws when it was
// cancelled without a result.
template <typename T>
T finishedResult(QFuture<T> &future)
{
    future.waitForFinished();
    // A cancelled future finishes without throwing, and result() must not be called on a future
    // that holds none.
    if (future.resultCount() == 0)
        throw std::runtime_error("Exception: The content check was cancelled.");
    return future.result();
}

} // namespace

// The queue's tail starts as a finished future, so the first queued check has a predecessor it
// need not wait for.
ContentCatalogNotifier::ContentCatalogNotifier(SharedPreferencesProvider *prefs, const ContentSyncService *syncService,
                                               ContentServerClient::Settings firstDownloadSettings,
                                               ContentSyncStatusProvider *status,
                                               NewContentAvailableProvider *newContent, QObject *parent)
    : AsyncState(parent),
      m_prefs(prefs),
      m_service(syncService),
      m_firstDownloadSettings(std::move(firstDownloadSettings)),
      m_status(status),
      m_newContent(newContent),
      m_syncTail(QtFuture::makeReadyFuture())
{
}

ContentCatalogNotifier::~ContentCatalogNotifier() = default;

void ContentCatalogNotifier::load()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    build();
}

void ContentCatalogNotifier::retry()
{
    // Set here too, so that a load() arriving after a retry does not start a second load.
    m_loadStarted = true;
    // With a catalogue present the state only turns to loading and gateOpen stays true; without
    // one it starts from nothing.
    if (hasValue())
        markLoading();
    else
        markReset();
    build();
}

void ContentCatalogNotifier::build()
{
    // Raising the number outdates the callbacks of earlier loads at once; each step below compares
    // its captured copy before going on.
    const quint64 generation = ++m_generation;
    // A refresh begun under the older generation no longer resets this flag itself, so it would
    // otherwise block background checks for good.
    m_refreshing = false;
    setProgress({});
    m_prefs->whenReady(this, [this, generation](PreferencesStore *store) {
        if (!isCurrent(generation))
            return;
        if (!store) {
            markError(QString::fromUtf8(kStoreUnavailable), true);
            return;
        }
        if (m_loader) {
            try {
                publish({m_loader(), ContentSyncStatus{}});
            } catch (...) {
                markError(currentExceptionText(), true);
            }
            return;
        }

        const ContentCatalog builtIn = ContentCatalog::bundled();
        if (ContentCacheStore(store).hasCachedContent())
            return loadCached(store, builtIn);
        // No pointer can be read: a whole snapshot left in the cache folder is taken up again
        // before anything is downloaded.
        whileAlive(recoverCommittedSnapshot(store, ContentCacheStore::defaultDocumentsDir()), this,
                   [this, generation, store, builtIn](QFuture<bool> done) {
                       if (!isCurrent(generation))
                           return;
                       bool recovered = false;
                       // A failed recovery counts as nothing recovered and leads to the download,
                       // not to an error state.
                       try {
                           recovered = futureResult(done);
                       } catch (...) {
                       }
                       if (recovered)
                           loadCached(store, builtIn);
                       else
                           downloadBlocking(store, builtIn);
                   });
    });
}

void ContentCatalogNotifier::loadCached(PreferencesStore *store, const ContentCatalog &builtIn)
{
    // The callers have just checked their generation, so the current number is still that of their
    // load.
    const quint64 generation = m_generation;
    whileAlive(m_service->resolveCachedCatalog(store, builtIn), this, [this, generation](QFuture<ContentSyncResult> done) {
        if (!isCurrent(generation))
            return;
        ContentSyncResult result;
        try {
            result = finishedResult(done);
        } catch (...) {
            markError(currentExceptionText(), true);
            return;
        }
        // An unreadable cache is published like any other result, but the check that follows is
        // then forced.
        const bool cacheUnreadable = result.status.errorCode == ContentSyncErrorCode::cacheError;
        publish(result);
        backgroundSync(cacheUnreadable);
    });
}

void ContentCatalogNotifier::downloadBlocking(PreferencesStore *store, const ContentCatalog &builtIn)
{
    const quint64 generation = m_generation;
    // A service of its own, kept alive until its download has ended.
    auto service = std::make_shared<const ContentSyncService>(ContentServerClient(m_firstDownloadSettings));
    // Progress may still be reported after the notifier is gone, so the callback holds a guarded
    // pointer, not a bare this.
    QPointer<ContentCatalogNotifier> self(this);
    // The download holds its progress callback to its end, and with it the service.
    auto onProgress = [self, generation, service](ContentSyncProgress progress) {
        if (self && self->isCurrent(generation))
            self->setProgress(progress);
    };
    whileAlive(service->resolveCatalog(store, builtIn, true, onProgress), this,
               [this, generation, service](QFuture<ContentSyncResult> done) {
                   if (!isCurrent(generation))
                       return;
                   // Cleared before the outcome is published, so the progress line is already
                   // empty when the state changes.
                   setProgress({});
                   try {
                       publish(finishedResult(done));
                   } catch (...) {
                       markError(currentExceptionText(), true);
                   }
               });
}

void ContentCatalogNotifier::backgroundSync(bool force)
{
    // The manual refresh queues a forced check of its own, so a background one beside it is not
    // needed.
    if (m_refreshing)
        return;
    // A failure is only logged: the catalogue on show and its state stay as they are.
    queueSync(force, true).then(QCoreApplication::instance(), [](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            qCWarning(lcContentProvider) << "Background content check failed:" << currentExceptionText();
        }
    });
}

// Appends one check to the queue. Two promises separate outcome from order: own carries success or
// failure to the caller, while tail only ever finishes. If check A fails, A's caller gets the
// exception, yet check B waiting on A's tail still starts.
QFuture<void> ContentCatalogNotifier::queueSync(bool force, bool isBackground)
{
    auto own = std::make_shared<QPromise<void>>();
    auto tail = std::make_shared<QPromise<void>>();
    own->start();
    tail->start();
    QFuture<void> ownFuture = own->future();
    // The old tail must be taken before it is replaced, or the check would wait for itself.
    QFuture<void> previous = m_syncTail;
    m_syncTail = tail->future();

    // A notifier destroyed meanwhile starts nothing, and the queue behind it still moves on.
    auto release = [own, tail] {
        own->finish();
        tail->finish();
    };
    whileAlive(previous, this, [this, force, isBackground, own, tail](QFuture<void>) {
        QFuture<void> sync;
        try {
            // performSync can throw before it returns a future, for example when the store is not
            // open; both promises must end on that path as well.
            sync = performSync(force, isBackground);
        } catch (...) {
            own->setException(std::current_exception());
            own->finish();
            tail->finish();
            return;
        }
        // Bound to the application object and not to the notifier, so that the promises are
        // completed even if the notifier is destroyed during the check.
        sync.then(QCoreApplication::instance(), [own, tail](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                own->setException(std::current_exception());
            }
            own->finish();
            tail->finish();
        });
    }, release);
    return ownFuture;
}

QFuture<void> ContentCatalogNotifier::performSync(bool force, bool isBackground)
{
    // Read when the check starts, not when it was queued: one queued under generation 1 that
    // starts after a retry runs as generation 2 and may publish.
    const quint64 generation = m_generation;
    PreferencesStore *store = m_prefs->storeIfOpen();
    if (!store)
        throw std::runtime_error(kStoreUnavailable);

    if (m_loader) {
        const ContentCatalog catalog = m_loader();
        if (!(isBackground && m_refreshing) && isCurrent(generation))
            publish({catalog, ContentSyncStatus{}});
        return QtFuture::makeReadyFuture();
    }

    return whileAlive(m_service->resolveCatalog(store, ContentCatalog::bundled(), force), this,
                      [this, generation, isBackground](QFuture<ContentSyncResult> done) {
            // Taken before the tests below, so a failed check still reports its exception when its
            // result would have been dropped.
            ContentSyncResult result = finishedResult(done);
            // A manual refresh waits behind this check and publishes its own result.
            if (isBackground && m_refreshing)
                return;
            if (!isCurrent(generation))
                return;
            publish(result);
            // Only a check in the background offers its new content: a manual refresh has
            // brought it in itself, and raising the flag there opened the home page's prompt
            // to reload what was already shown.
            if (isBackground && result.status.hasNewContent)
                m_newContent->setValue(true);
        });
}

QFuture<void> ContentCatalogNotifier::refreshNow()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // Set before anything is queued, so a background check already under way publishes nothing
    // from here on.
    m_refreshing = true;
    markLoading();
    const quint64 generation = m_generation;

    // Must be called from inside a catch block, because currentExceptionText rethrows the
    // exception in flight.
    auto fail = [this, promise](std::exception_ptr error) {
        m_refreshing = false;
        // The check is over: the previous catalogue stays, with the error beside it.
        markError(currentExceptionText(), true);
        promise->setException(error);
        promise->finish();
        emit refreshFinished();
    };

    m_prefs->whenReady(this, [this, promise, generation, fail](PreferencesStore *store) {
        if (!store) {
            // Thrown and caught on the spot to provide both the exception in flight and the
            // pointer that fail needs.
            try {
                throw std::runtime_error(kStoreUnavailable);
            } catch (...) {
                fail(std::current_exception());
            }
            return;
        }
        whileAlive(queueSync(true, false), this, [this, promise, generation, fail](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                // If a newer load has taken over, the state and m_refreshing belong to it; only
                // the caller's future learns of the failure.
                if (isCurrent(generation)) {
                    fail(std::current_exception());
                } else {
                    promise->setException(std::current_exception());
                    promise->finish();
                }
                return;
            }
            // performSync has already published the catalogue here, so the flag is cleared only
            // after the new content is in place.
            if (isCurrent(generation)) {
                m_newContent->setValue(false);
                m_refreshing = false;
                emit refreshFinished();
            }
            promise->finish();
        }, [promise] { promise->finish(); });
    });
    return future;
}

void ContentCatalogNotifier::publish(const ContentSyncResult &result)
{
    // The same texts again (a check that found the content current) would only make every
    // reader of the overlay rebuild what it built from it. The catalogue's overlay is shared, not
    // copied: it never changes once built.
    const ContentLocalizationsPtr &overlay = result.catalog.sharedLocalizations();
    // Comparing the pointers first avoids the comparison of whole overlays when both catalogues
    // share one.
    if (!m_overlay || (m_overlay != overlay && *m_overlay != result.catalog.localizations())) {
        // A catalogue without an overlay installs an empty object, so m_overlay is not null after
        // the first publish.
        m_overlay = overlay ? overlay : std::make_shared<const ContentLocalizations>(ContentLocalizations::object());
        setRemoteLocalizationOverlay(m_overlay);
    }
    m_status->publish(result.status);
    m_catalog = result.catalog;
    // Comes last because gateOpen and hasContent are announced through the state's signal, and
    // their readers must find the new m_catalog.
    markValue();
}

void ContentCatalogNotifier::setProgress(ContentSyncProgress progress)
{
    // Equal counts emit nothing, so repeated resets to zero do not disturb the bindings.
    if (progress.chunksReceived == m_progress.chunksReceived && progress.chunksTotal == m_progress.chunksTotal)
        return;
    m_progress = progress;
    emit downloadProgressChanged();
}

bool ContentCatalogNotifier::gateOpen() const
{
    return loadingGateShowsPage(isLoading(), hasError(), hasValue());
}

QString ContentCatalogNotifier::errorMessage() const
{
    return contentLoadErrorMessage(errorText());
}

QString ContentCatalogNotifier::downloadProgressText() const
{
    return contentDownloadProgressText(m_progress, m_lang);
}

void ContentCatalogNotifier::setLanguage(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // Without a total the progress text is empty in every language, so there is nothing to
    // announce.
    if (m_progress.chunksTotal > 0)
        emit downloadProgressChanged();
}

bool loadingGateShowsPage(bool loading, bool hasError, bool hasValue)
{
    // A state neither loading nor failed opens the gate without consulting hasValue. Otherwise an
    // earlier value decides: a reload over a catalogue keeps the page, a failed first load does
    // not.
    if (!loading && !hasError)
        return true;
    return hasValue;
}

QString contentLoadErrorMessage(const QString &error)
{
    QString text = error;
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    // The 11 characters are the length of the searched prefix. "Exception: The content check was
    // cancelled." becomes "The content check was cancelled."; a text without the prefix is
    // returned unchanged.
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

QString contentDownloadProgressText(const ContentSyncProgress &progress, const QString &lang)
{
    if (progress.chunksTotal <= 0)
        return {};
    // Keeps the count within the total, so 12 received of 10 shows as 10; the early return above
    // guarantees that the upper bound is positive.
    const int received = qBound(0, progress.chunksReceived, progress.chunksTotal);
    return t(QStringLiteral("ui.sync.downloadProgress"), lang).arg(formatInt(received), formatInt(progress.chunksTotal));
}

} // namespace clinova
