/*
 * Drives the settings card that switches the market catalogue on and downloads, updates or removes
 * it. The catalogue and the switch live in two notifiers that the getters read afresh, while the
 * card itself keeps the running operation, its phase and the last error. An operation passes
 * canStart and begin, waits on the notifier's future and closes through downloadEnded or
 * removalEnded into end. Its callbacks carry the generation they started with, so they drop out
 * once notifiersChanged has raised it. All properties share the signal changed().
 */
#include "settings_screen/market_products_card_model.h"

#include "base/future_steps.h"
#include "chrome/snack_bar.h"
#include "drugs/market_products_download_notifier.h"
#include "settings/market_products_enabled_notifier.h"
#include "text/i18n.h"

#include <QLoggingCategory>
#include <QTimer>

#include <cmath>

namespace clinova {

Q_LOGGING_CATEGORY(lcMarketCard, "clinova.settings_screen.market", QtWarningMsg)

QString marketProductsSizeText(qint64 bytes)
{
    constexpr double kMebibyte = 1024.0 * 1024.0;
    const double mebibytes = double(bytes) / kMebibyte;
    // The unit is chosen before rounding: 1,048,575 bytes is just below 1.0 here, so it gives
    // 1023.999 rounded, "1024 KB", and not "1.0 MB".
    if (mebibytes >= 1.0)
        return QString::number(mebibytes, 'f', 1) + QStringLiteral(" MB");
    // std::round takes halves away from zero.
    return QString::number(qint64(std::round(double(bytes) / 1024.0))) + QStringLiteral(" KB");
}

MarketProductsCardModel::MarketProductsCardModel(QObject *parent)
    : MarketProductsCardModel(MarketProductsEnabledNotifier::instance(), MarketProductsDownloadNotifier::instance(),
                              parent)
{
}

MarketProductsCardModel::MarketProductsCardModel(MarketProductsEnabledNotifier *enabled,
                                                 MarketProductsDownloadNotifier *download, QObject *parent)
    : QObject(parent), m_enabled(enabled), m_download(download)
{
    if (m_enabled)
        connect(m_enabled, &AsyncState::stateChanged, this, &MarketProductsCardModel::notifiersChanged);
    if (m_download)
        connect(m_download, &AsyncState::stateChanged, this, &MarketProductsCardModel::notifiersChanged);
    // The starting value lets notifiersChanged tell a switch that goes off from one that was off
    // all along. The parameter hides the method enabled() here.
    m_wasEnabled = enabled && enabled->isEnabled();
    // The notifiers may already hold their values, and then no stateChanged need follow to trigger
    // the check.
    checkForUpdateOnce();
}

QString MarketProductsCardModel::pick(const char *tr, const char *en) const
{
    return QString::fromUtf8(turkish() ? tr : en);
}

void MarketProductsCardModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit changed();
}

QString MarketProductsCardModel::title() const
{
    return tFallback(QStringLiteral("ui.marketProducts"), QStringLiteral("Piyasa İlaçları"), m_lang);
}

QString MarketProductsCardModel::hint() const
{
    return tFallback(QStringLiteral("ui.marketProductsSettingsHint"),
                     QStringLiteral("Türkiye piyasasındaki ticari isimler. Kapalıyken sekme görünmez."), m_lang);
}

bool MarketProductsCardModel::enabled() const { return m_enabled && m_enabled->isEnabled(); }

QString MarketProductsCardModel::body() const
{
    // Once a value exists, a running download's loading keeps the controls (with that value).
    if (m_download && m_download->hasValue())
        return QStringLiteral("controls");
    // Reached only without a value, so an error reported while a value is held leaves the controls
    // in place.
    if (m_download && m_download->hasError())
        return QStringLiteral("failed");
    return QStringLiteral("reading");
}

QString MarketProductsCardModel::readError() const
{
    // "failed" implies a live m_download, so the pointer needs no second test.
    return body() == QLatin1String("failed") ? m_download->errorText() : QString();
}

bool MarketProductsCardModel::installed() const { return m_download && m_download->installed(); }

bool MarketProductsCardModel::updateAvailable() const { return m_download && m_download->updateAvailable(); }

QString MarketProductsCardModel::sizeLine() const
{
    if (!m_download)
        return {};
    QString line = marketProductsSizeText(m_download->sizeBytes());
    if (m_download->updateAvailable())
        line += pick(" · güncelleme var", " · update available");
    return line;
}

QString MarketProductsCardModel::progressText() const
{
    // These two phases outrank the operation: an update reads "Updating…" until verifying is
    // reported, then "Verifying…". Any other phase leaves the operation's own text.
    if (m_phase == OptionalContentPhase::verifying)
        return pick("Doğrulanıyor…", "Verifying…");
    if (m_phase == OptionalContentPhase::storing)
        return pick("Kaydediliyor…", "Saving…");
    switch (m_operation) {
    case Operation::none: return {};
    case Operation::update: return pick("Güncelleniyor…", "Updating…");
    case Operation::remove: return pick("Siliniyor…", "Removing…");
    case Operation::download: break;
    }
    return pick("İndiriliyor…", "Downloading…");
}

QString MarketProductsCardModel::downloadText() const { return pick("İndir", "Download"); }

QString MarketProductsCardModel::updateText() const { return pick("Güncelle", "Update"); }

QString MarketProductsCardModel::removeText() const { return pick("Kaldır", "Remove"); }

void MarketProductsCardModel::setEnabled(bool on)
{
    // The card's state is not touched here; it follows when the notifier emits stateChanged.
    if (m_enabled)
        m_enabled->setEnabled(on);
}

bool MarketProductsCardModel::canStart() const { return m_download && enabled() && !running(); }

// Runs before the notifier is called, so running() already holds if that call reports a phase at
// once. Clearing the error keeps an old failure from standing beside the new progress.
void MarketProductsCardModel::begin(Operation operation)
{
    m_operation = operation;
    m_phase.reset();
    m_error.clear();
    emit changed();
}

void MarketProductsCardModel::download() { runDownload(Operation::download); }

void MarketProductsCardModel::update() { runDownload(Operation::update); }

void MarketProductsCardModel::runDownload(Operation operation)
{
    if (!canStart())
        return;
    begin(operation);
    const int generation = m_generation;
    // The phase callback goes to the notifier without a context object, so it has to find out by
    // itself whether the model still exists.
    QPointer<MarketProductsCardModel> self(this);
    auto onPhase = [self, generation](OptionalContentPhase phase) {
        if (!self || self->m_generation != generation)
            return;
        self->m_phase = phase;
        emit self->changed();
    };
    QFuture<OptionalContentResult> done;
    // A throw has to end the operation too; otherwise running() would stay true and block further
    // starts until the switch goes off.
    try {
        done = m_download->download(onPhase);
    } catch (...) {
        qCWarning(lcMarketCard) << "the market catalogue download did not start:" << failureText(std::current_exception());
        return downloadEnded(std::nullopt);
    }
    whileAlive(done, this, [this, generation](QFuture<OptionalContentResult> finished) {
        // The switch went off meanwhile. The fields may now belong to a newer operation, so this
        // end must not touch them.
        if (generation != m_generation)
            return;
        // Stays empty when the future throws, which downloadEnded takes as a failure without a
        // message.
        std::optional<OptionalContentResult> result;
        try {
            result = futureResult(finished);
        } catch (...) {
            qCWarning(lcMarketCard) << "the market catalogue download failed:" << failureText(std::current_exception());
        }
        downloadEnded(result);
    });
}

void MarketProductsCardModel::downloadEnded(const std::optional<OptionalContentResult> &result)
{
    // A good result shows a snack bar, a bad one puts its message in the snack bar and on the
    // card, and a missing one leaves the general text on the card alone.
    if (result && result->ok) {
        SnackBar::instance()->show(pick("Piyasa ilaçları güncellendi.", "Market products updated."));
    } else if (result) {
        // The result's own text (English in every language), as the service wrote it.
        m_error = result->message.value_or(pick("İşlem başarısız.", "Operation failed."));
        SnackBar::instance()->showError(m_error);
    } else {
        m_error = pick("İşlem başarısız.", "Operation failed.");
    }
    end();
}

void MarketProductsCardModel::remove()
{
    if (!canStart())
        return;
    begin(Operation::remove);
    const int generation = m_generation;
    QFuture<void> done;
    try {
        done = m_download->remove();
    } catch (...) {
        qCWarning(lcMarketCard) << "the market catalogue removal did not start:" << failureText(std::current_exception());
        return removalEnded(true);
    }
    whileAlive(done, this, [this, generation](QFuture<void> finished) {
        if (generation != m_generation)
            return;
        bool failed = false;
        try {
            futureResult(finished);
        } catch (...) {
            qCWarning(lcMarketCard) << "the market catalogue removal failed:" << failureText(std::current_exception());
            failed = true;
        }
        removalEnded(failed);
    });
}

void MarketProductsCardModel::removalEnded(bool failed)
{
    // A removal that could not take the cache's lock ends without a failure, and the catalogue
    // read again is still there.
    if (failed || installed())
        m_error = pick("Piyasa ilaçları kaldırılamadı.", "Market products could not be removed.");
    end();
}

void MarketProductsCardModel::end()
{
    // m_error is left as the caller set it, so one signal publishes the outcome together with
    // running() turning false.
    m_operation = Operation::none;
    m_phase.reset();
    emit changed();
}

void MarketProductsCardModel::notifiersChanged()
{
    const bool on = enabled();
    // Acts on the step from on to off, so further signals while the switch stays off do not raise
    // the generation again.
    if (m_wasEnabled && !on) {
        // The controls go: what runs now is no longer the card's.
        ++m_generation;
        m_operation = Operation::none;
        m_phase.reset();
        m_error.clear();
    }
    m_wasEnabled = on;
    emit changed();
    checkForUpdateOnce();
}

void MarketProductsCardModel::checkForUpdateOnce()
{
    // An unmet condition leaves the flag unset, so the next stateChanged tries again.
    if (m_updateCheckRequested || !enabled() || !m_download || !m_download->hasValue() || !m_download->installed())
        return;
    // Set before the request, so that state changes caused by the check itself do not ask a second
    // time.
    m_updateCheckRequested = true;
    QPointer<MarketProductsDownloadNotifier> download = m_download;
    // With this as context the call is dropped if the model goes first; the QPointer covers the
    // notifier going first.
    QTimer::singleShot(0, this, [download] {
        if (download)
            download->checkForUpdate();
    });
}

} // namespace clinova
