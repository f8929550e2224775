/*
 * Runs the check, download and removal of the optional content and publishes what the sync service
 * reports as stored. Each operation waits for the preferences store and then hands it to the
 * service. Download and removal end by reading the state again instead of working it out from the
 * result, and only then complete the caller's future. The service's answers may arrive after this
 * object is gone, so the continuations hold a guarded pointer and test it.
 */
#include "drugs/market_products_download_notifier.h"

#include "base/future_steps.h"
#include "base/result_promise.h"
#include "settings/shared_preferences_provider.h"

#include <QPointer>

#include <stdexcept>

namespace clinova {

MarketProductsDownloadNotifier::MarketProductsDownloadNotifier(SharedPreferencesProvider *prefs,
                                                               const ContentSyncService *service,
                                                               std::function<void()> invalidateCatalog,
                                                               QObject *parent)
    : AsyncState(parent), m_prefs(prefs), m_service(service), m_invalidateCatalog(std::move(invalidateCatalog))
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        publishStateFrom(store);
    });
}

void MarketProductsDownloadNotifier::publishStateFrom(PreferencesStore *store)
{
    // Set before `markValue`, so that whoever is notified reads the new values.
    m_state = m_service->readOptionalContentState(store);
    markValue();
}

void MarketProductsDownloadNotifier::checkForUpdate()
{
    if (!hasValue() || !m_state.installed)
        return;
    const OptionalContentState asked = m_state;
    m_prefs->whenReady(this, [this, asked](PreferencesStore *store) {
        if (!store)
            return;
        // The continuation is bound to the application object, which outlives this one, so the
        // notifier's destruction does not cancel it. A request that fails skips the continuation
        // and leaves the state as it was.
        QPointer<MarketProductsDownloadNotifier> self(this);
        m_service->hasOptionalContentUpdate(store).then(QCoreApplication::instance(), [self, asked](bool answer) {
            // An unchanged answer publishes nothing, which spares the listeners a needless update.
            if (!self || answer == asked.updateAvailable)
                return;
            self->m_state = OptionalContentState{asked.installed, asked.sizeBytes, answer};
            self->markValue();
        });
    });
}

QFuture<OptionalContentResult> MarketProductsDownloadNotifier::download(PhaseCallback onPhase)
{
    // Marked before the wait for the preferences, so that callers who look at the loading flag see
    // the download from the start.
    markLoading();
    ResultPromise<OptionalContentResult> promise;
    QFuture<OptionalContentResult> future = promise.future();
    m_prefs->whenReady(this, [this, promise, onPhase = std::move(onPhase)](PreferencesStore *store) mutable {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), true);
            // A missing store is an ordinary result with `ok` false here, whereas `remove` reports
            // it as a failed future.
            promise.finish(OptionalContentResult{false, QStringLiteral("preferences unavailable")});
            return;
        }
        QPointer<MarketProductsDownloadNotifier> self(this);
        whenDone(
            m_service->downloadOptionalContent(store, std::move(onPhase)),
            [self, store, promise](OptionalContentResult result) mutable {
                // Without the notifier there is nothing to publish, but the promise below is
                // completed all the same, as somebody may still hold the future.
                if (self) {
                    // The catalogue is told before the state is published: a listener that sees
                    // "installed" should not take the old catalogue, still without products, for
                    // the current one.
                    if (result.ok && self->m_invalidateCatalog)
                        self->m_invalidateCatalog();
                    self->publishStateFrom(store);
                }
                promise.finish(std::move(result));
            },
            // A download that threw leaves no state loading: the cache tells what stayed installed.
            [self, store, promise](std::exception_ptr failure) mutable {
                if (self)
                    self->publishStateFrom(store);
                // Follows the publishing, so that code waiting on the future finds the state
                // already up to date.
                promise.fail(failure);
            });
    });
    return future;
}

QFuture<void> MarketProductsDownloadNotifier::remove()
{
    ResultPromise<bool> promise;
    // The promise carries a bool that has no meaning; this step drops it to give a
    // `QFuture<void>`. A failure passes through it to the caller.
    QFuture<void> done = promise.future().then(QtFuture::Launch::Sync, [](bool) {});
    m_prefs->whenReady(this, [this, promise](PreferencesStore *store) mutable {
        if (!store) {
            // Nothing was removed, so the published state stays as it is; `remove` does not mark
            // loading beforehand either.
            promise.fail(std::make_exception_ptr(std::runtime_error("preferences unavailable")));
            return;
        }
        QPointer<MarketProductsDownloadNotifier> self(this);
        // Also after a failure, part of the content may be gone: the catalogue loads again and the
        // state is read again either way.
        auto reread = [self, store] {
            if (!self)
                return;
            if (self->m_invalidateCatalog)
                self->m_invalidateCatalog();
            self->publishStateFrom(store);
        };
        whenDone(
            m_service->removeOptionalContent(store),
            [reread, promise]() mutable {
                reread();
                promise.finish(true);
            },
            [reread, promise](std::exception_ptr failure) mutable {
                // The same order as after a success: state first, then the future.
                reread();
                promise.fail(failure);
            });
    });
    return done;
}

void MarketProductsDownloadNotifier::startDownload()
{
    QPointer<MarketProductsDownloadNotifier> self(this);
    // The phases are passed on as text, because the signal carries a string for the views.
    download([self](OptionalContentPhase phase) {
        if (self)
            emit self->downloadPhase(phaseName(phase));
    }).then(QCoreApplication::instance(), [self](OptionalContentResult result) {
        // A result without a message is reported with an empty one.
        if (self)
            emit self->downloadFinished(result.ok, result.message.value_or(QString()));
    });
}

QString MarketProductsDownloadNotifier::phaseName(OptionalContentPhase phase)
{
    switch (phase) {
    case OptionalContentPhase::downloading: return QStringLiteral("downloading");
    case OptionalContentPhase::verifying: return QStringLiteral("verifying");
    case OptionalContentPhase::storing: return QStringLiteral("storing");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

} // namespace clinova
