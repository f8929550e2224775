/*
 * Runs a one-at-a-time prompt and the background refresh it can start. A page claims the prompt;
 * each answer releases it and clears the shared flag, while a plain dismissal leaves the flag
 * alone. An accepted refresh is followed by a future watcher, whose finished signal leads to the
 * code that resets the running state and reports an exception as localized text.
 */
#include "home/new_content_prompt.h"

#include "chrome/snack_bar.h"
#include "content/provider/content_catalog_notifier.h"
#include "content/provider/content_refresh_task.h"

#include <QLoggingCategory>
#include <exception>

namespace clinova {

Q_LOGGING_CATEGORY(lcHome, "clinova.home", QtWarningMsg)

NewContentPrompt::NewContentPrompt(NewContentAvailableProvider *flag, Refresh refresh, QObject *parent)
    : QObject(parent), m_flag(flag), m_refresh(std::move(refresh))
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &NewContentPrompt::refreshEnded);
}

NewContentPrompt *NewContentPrompt::create(QQmlEngine *, QJSEngine *)
{
    auto *prompt = new NewContentPrompt(NewContentAvailableProvider::instance(),
                                        [] { return ContentCatalogNotifier::instance()->refreshNow(); });
    connect(prompt, &NewContentPrompt::refreshFailed, SnackBar::instance(), &SnackBar::showError);
    return prompt;
}

bool NewContentPrompt::claim()
{
    if (m_showing)
        return false;
    m_showing = true;
    emit showingChanged();
    return true;
}

void NewContentPrompt::release()
{
    if (!m_showing)
        return;
    m_showing = false;
    emit showingChanged();
}

void NewContentPrompt::clearFlag()
{
    // The guarded pointer reads null once the provider is destroyed, so a late answer does nothing
    // here.
    if (m_flag)
        m_flag->setValue(false);
}

void NewContentPrompt::later()
{
    release();
    clearFlag();
}

void NewContentPrompt::dismissed()
{
    release();
}

bool NewContentPrompt::updateNow(const QString &lang)
{
    // Closing comes before the running check, so the prompt goes away even when this returns
    // false.
    release();
    clearFlag();
    if (m_refreshing || !m_refresh)
        return false;
    // Set only past the check, so a second call cannot change the language of the running
    // refresh's failure text.
    m_failureLang = lang;
    m_refreshing = true;
    emit refreshingChanged();
    QFuture<void> future;
    try {
        future = m_refresh();
    } catch (const std::exception &e) {
        qCWarning(lcHome) << "content refresh could not start:" << e.what();
        m_refreshing = false;
        emit refreshingChanged();
        emit refreshFailed(refreshOutcomeText(RefreshOutcome::Failed, m_failureLang));
        return true;
    }
    m_watcher.setFuture(future);
    return true;
}

void NewContentPrompt::refreshEnded()
{
    bool failed = false;
    try {
        // Already finished, so this does not block; it rethrows the exception stored in the
        // future.
        m_watcher.future().waitForFinished();
    } catch (const std::exception &e) {
        qCWarning(lcHome) << "content refresh failed:" << e.what();
        failed = true;
    } catch (...) {
        qCWarning(lcHome) << "content refresh failed";
        failed = true;
    }
    m_refreshing = false;
    emit refreshingChanged();
    if (failed)
        emit refreshFailed(refreshOutcomeText(RefreshOutcome::Failed, m_failureLang));
}

} // namespace clinova
