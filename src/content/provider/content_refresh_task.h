#pragma once
#include "content/catalog/content_catalog.h"
#include "content/catalog/content_sync_status.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// How a manual content refresh ended, as the refresh button reports it.
enum class RefreshOutcome {
    Failed,   // the check recorded an error code, or the refresh itself failed
    Updated,  // the check brought new content
    UpToDate, // nothing new
};

// `threw`: the refresh ended with an exception instead of completing.
RefreshOutcome refreshOutcome(bool threw, const ContentSyncStatus &status);

// The snack-bar text of an outcome, with the Turkish texts as fallbacks.
QString refreshOutcomeText(RefreshOutcome outcome, const QString &lang);

// One manual refresh of the content catalogue for a refresh button: `start` runs
// `ContentCatalogNotifier::refreshNow` and `finished` brings the text to show once it is done.
// Owned by its button: when the button goes away the task goes too, and nothing is reported.
class ContentRefreshTask : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    // The language of the reported text, read when the refresh completes.
    Q_PROPERTY(QString lang MEMBER m_lang NOTIFY langChanged)
public:
    explicit ContentRefreshTask(QObject *parent = nullptr);

    bool isRunning() const { return m_running; }

    // Starts a refresh; does nothing (and returns false) while one is running.
    Q_INVOKABLE bool start();

signals:
    void runningChanged();
    void langChanged();
    void finished(const QString &message);

private:
    void complete();

    QFutureWatcher<void> m_watcher;
    QString m_lang = QStringLiteral("tr");
    bool m_running = false;
};

} // namespace clinova
