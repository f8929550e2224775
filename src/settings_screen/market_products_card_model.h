#pragma once
#include "content/sync/content_sync_service.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace clinova {

class MarketProductsDownloadNotifier;
class MarketProductsEnabledNotifier;

// The size of the market catalogue as the card shows it, from its bytes: from 1,048,576 bytes on
// the mebibytes with one decimal and a point in every language ("1.5 MB"), below that the
// kibibytes rounded to the nearest whole, halves away from zero ("1024 KB").
QString marketProductsSizeText(qint64 bytes);

// The market products card of the settings page: the catalogue's switch and, while it is on, the
// controls that download the catalogue, update it, show its size and a known update, and remove
// it. The card's title and hint come from the translation tables; the controls' texts are Turkish
// for "tr" and English for every other language.
//
// The controls start at most one operation at a time and show it running (its progress text)
// until it ends. Every outcome is caught: a download or update reports in a snack bar; one that
// failed, threw, or a removal that failed or left the catalogue installed also leaves its error on
// the card until the next operation. Turning the switch off drops the running operation from the
// card (it goes on in the notifier; its end is not reported here).
//
// Once per life of the model (one visit of the settings page), the first time the switch is on
// and the catalogue installed, the server is asked after the current frame whether an update is
// available.
class MarketProductsCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The switch; off while its value is not known.
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    // What stands below the hint while the switch is on: "reading" (no state read yet), "failed"
    // (the read failed; `readError` tells why) or "controls".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString readError READ readError NOTIFY changed)
    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
    // The size, and " · update available" when the server offers a newer catalogue.
    Q_PROPERTY(QString sizeLine READ sizeLine NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // The error of the last operation on this card; "" when it went well or none ran.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY changed)
    Q_PROPERTY(QString updateText READ updateText NOTIFY changed)
    Q_PROPERTY(QString removeText READ removeText NOTIFY changed)

public:
    explicit MarketProductsCardModel(QObject *parent = nullptr);
    // For tests: the notifiers to use in place of the app's.
    MarketProductsCardModel(MarketProductsEnabledNotifier *enabled, MarketProductsDownloadNotifier *download,
                            QObject *parent = nullptr);

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    QString title() const;
    QString hint() const;
    bool enabled() const;
    QString body() const;
    QString readError() const;
    bool installed() const;
    bool updateAvailable() const;
    QString sizeLine() const;
    bool running() const { return m_operation != Operation::none; }
    QString progressText() const;
    QString errorText() const { return m_error; }
    QString downloadText() const;
    QString updateText() const;
    QString removeText() const;

    // Writes the switch, then publishes it (not awaited).
    Q_INVOKABLE void setEnabled(bool on);
    // A first download, and an update: the same download, only its first progress text differs.
    Q_INVOKABLE void download();
    Q_INVOKABLE void update();
    Q_INVOKABLE void remove();

signals:
    void changed();

private:
    enum class Operation { none, download, update, remove };

    bool turkish() const { return m_lang == QLatin1String("tr"); }
    QString pick(const char *tr, const char *en) const;
    bool canStart() const;
    void begin(Operation operation);
    void runDownload(Operation operation);
    void downloadEnded(const std::optional<OptionalContentResult> &result);
    void removalEnded(bool failed);
    void end();
    void notifiersChanged();
    void checkForUpdateOnce();

    QPointer<MarketProductsEnabledNotifier> m_enabled;
    QPointer<MarketProductsDownloadNotifier> m_download;
    QString m_lang = QStringLiteral("tr");
    Operation m_operation = Operation::none;
    std::optional<OptionalContentPhase> m_phase;
    QString m_error;
    // Raised when the controls go (the switch turned off): an older operation's end is not shown.
    int m_generation = 0;
    bool m_wasEnabled = false;
    bool m_updateCheckRequested = false;
};

} // namespace clinova
