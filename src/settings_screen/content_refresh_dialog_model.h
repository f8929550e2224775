#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class ContentCatalogNotifier;
class ContentSyncStatusProvider;

// The state of the content refresh dialog: `start` runs a manual refresh of the catalogue and the
// dialog shows it running ("loading"), then its outcome: "success" (new content, or the content
// was current) or "error" (the check's error code, or a refresh that failed outright).
//
// While loading the dialog cannot be closed. A success asks to be closed 1500 ms later; that
// timer stops whenever the phase changes (an error never closes by itself) and when the dialog
// goes. After its own refresh, each later catalogue change that is not a load (a background check
// finishing) shows that check's outcome the same way.
class ContentRefreshDialogModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "success" or "error".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool closable READ closable NOTIFY changed)
    // The language of the texts: the language when the dialog was opened.
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY changed)

public:
    enum class Phase { loading, success, error };
    static constexpr int kCloseDelayMs = 1500;

    explicit ContentRefreshDialogModel(QObject *parent = nullptr);
    // For tests: the providers to use in place of the app's.
    ContentRefreshDialogModel(ContentCatalogNotifier *catalog, ContentSyncStatusProvider *status,
                              QObject *parent = nullptr);

    QString phase() const;
    Phase phaseValue() const { return m_phase; }
    QString text() const;
    bool closable() const { return m_phase != Phase::loading; }
    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    bool closeTimerRunning() const { return m_closeTimer.isActive(); }

    // Starts the refresh; once only.
    Q_INVOKABLE void start();

signals:
    void changed();
    // The success has been shown long enough.
    void closeRequested();

private:
    void refreshEnded();
    void catalogChanged();
    // The outcome of the last check, as its status tells; `failed`: the refresh failed outright.
    void showOutcome(bool failed);

    QPointer<ContentCatalogNotifier> m_catalog;
    QPointer<ContentSyncStatusProvider> m_status;
    QFutureWatcher<void> m_watcher;
    QTimer m_closeTimer;
    QString m_lang = QStringLiteral("tr");
    Phase m_phase = Phase::loading;
    bool m_started = false;
    bool m_refreshEnded = false;
    bool m_hasNewContent = false;
    QString m_errorKey;
};

} // namespace clinova
