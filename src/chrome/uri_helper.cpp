/*
 * Hands outward links to the installed opener and turns a failure into a snack-bar message. A
 * launch passes the scheme check, takes the opener from the shared slot and reads its answer at
 * once if the future has already finished, or else through a watcher. FailureReport carries the
 * calling view and the language along, so the immediate and the late path report alike.
 */
#include "chrome/uri_helper.h"

#include "text/i18n.h"
#include "settings/language_notifier.h"
#include "chrome/snack_bar.h"

#include <QFutureWatcher>
#include <QJSEngine>
#include <QPointer>

namespace clinova {

namespace {

std::shared_ptr<ExternalOpener> &openerSlot()
{
    static std::shared_ptr<ExternalOpener> opener;
    return opener;
}

// Reports a link that was not opened, unless the view that asked for it is gone.
class FailureReport
{
public:
    FailureReport(QObject *view, QString lang)
        : m_view(view), m_hadView(view != nullptr), m_lang(std::move(lang))
    {
    }

    void operator()() const
    {
        // A QPointer is null both for a destroyed view and for one never given; m_hadView tells
        // the two apart, so a launch without a view still reports.
        if (m_hadView && m_view.isNull())
            return;
        SnackBar::instance()->show(t(QStringLiteral("ui.error_link"), m_lang));
    }

private:
    QPointer<QObject> m_view;
    bool m_hadView;
    QString m_lang;
};

bool openedIn(const QFuture<bool> &future)
{
    // A future that was cancelled or finished without a value has nothing to read, so it counts as
    // not opened before result() is called.
    if (future.isCanceled() || future.resultCount() == 0)
        return false;
    try {
        return future.result();
    } catch (...) {
        return false;
    }
}

} // namespace

UriHelper *UriHelper::instance()
{
    // Lives for the whole process; QML engines only borrow it.
    static UriHelper *const helper = new UriHelper;
    return helper;
}

void UriHelper::setExternalOpener(std::shared_ptr<ExternalOpener> opener)
{
    openerSlot() = std::move(opener);
}

std::shared_ptr<ExternalOpener> UriHelper::externalOpener()
{
    return openerSlot();
}

bool UriHelper::isLaunchableScheme(const QUrl &url)
{
    // QUrl keeps the parsed scheme in lower case.
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
}

void UriHelper::launchWithFallback(QObject *view, const QUrl &url, const QString &lang, LaunchMode mode)
{
    // Other schemes end here silently: nothing is opened and no message appears.
    if (!isLaunchableScheme(url))
        return;
    const FailureReport reportFailure(view, lang);
    // The local copy keeps the opener alive during open(), even if setExternalOpener replaces it
    // meanwhile.
    const std::shared_ptr<ExternalOpener> opener = externalOpener();
    if (!opener || !url.isValid()) {
        reportFailure();
        return;
    }

    QFuture<bool> future;
    try {
        future = opener->open(url, mode);
    } catch (...) {
        reportFailure();
        return;
    }
    if (future.isFinished()) {
        if (!openedIn(future))
            reportFailure();
        return;
    }

    // Owned by the singleton and not by the view, so the answer is still received after the view
    // is gone.
    auto *watcher = new QFutureWatcher<bool>(instance());
    QObject::connect(watcher, &QFutureWatcherBase::finished, instance(), [watcher, reportFailure] {
        const bool opened = openedIn(watcher->future());
        watcher->deleteLater();
        if (!opened)
            reportFailure();
    });
    // Set after the connection is made, so that the finished signal cannot be missed.
    watcher->setFuture(future);
}

void UriHelper::launchWithFallback(const QString &url, QObject *view, Mode mode)
{
    launchWithFallback(view, QUrl(url), LanguageNotifier::instance()->lang(), LaunchMode(mode));
}

UriHelper *UriHelper::create(QQmlEngine *, QJSEngine *)
{
    UriHelper *helper = instance();
    QJSEngine::setObjectOwnership(helper, QJSEngine::CppOwnership);
    return helper;
}

} // namespace clinova
