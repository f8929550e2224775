#pragma once
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class NewContentAvailableProvider;

// The prompt that offers to reload after a background check brought new content, shared by every
// home page of the window: at most one prompt is on screen (two home pages on the stack both see
// the flag; the first to ask shows it), and "update now" starts at most one refresh at a time.
// The refresh is not waited for; when it fails with an exception instead of completing (an
// ordinary failed check ends with an error code in the sync status), `refreshFailed` brings the
// text to show, and the application's snack bar shows it.
class NewContentPrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A prompt is on screen.
    Q_PROPERTY(bool showing READ isShowing NOTIFY showingChanged)
    // A refresh started by "update now" is still running.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY refreshingChanged)
public:
    // Starts a manual refresh (`ContentCatalogNotifier::refreshNow`).
    using Refresh = std::function<QFuture<void>()>;

    NewContentPrompt(NewContentAvailableProvider *flag, Refresh refresh, QObject *parent = nullptr);
    static NewContentPrompt *create(QQmlEngine *, QJSEngine *);

    bool isShowing() const { return m_showing; }
    bool isRefreshing() const { return m_refreshing; }

    // A page asks to show the prompt: true (and the prompt counts as shown) unless another page
    // shows it already.
    Q_INVOKABLE bool claim();
    // "Later": the prompt is gone and the flag is cleared.
    Q_INVOKABLE void later();
    // "Update now": the prompt is gone, the flag is cleared, and a refresh starts unless one
    // started here is still running. True when a refresh was started. `lang` is the language of
    // a failure text.
    Q_INVOKABLE bool updateNow(const QString &lang);
    // The prompt went away without an answer (its page was closed): another page may show it.
    Q_INVOKABLE void dismissed();

signals:
    void showingChanged();
    void refreshingChanged();
    void refreshFailed(const QString &message);

private:
    void release();
    void clearFlag();
    void refreshEnded();

    QPointer<NewContentAvailableProvider> m_flag;
    Refresh m_refresh;
    QFutureWatcher<void> m_watcher;
    QString m_failureLang = QStringLiteral("tr");
    bool m_showing = false;
    bool m_refreshing = false;
};

} // namespace clinova
