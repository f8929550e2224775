#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace clinova {

class ContentCatalogNotifier;
class ContentSyncStatusProvider;

// How long ago `then` was, at `now`, in whole units truncated toward zero: "Just now" below a
// minute (a time in the future included), then "<m>m ago", "<h>h ago", "<d>d ago"; in Turkish
// "Az önce", "<m> dk önce", "<h> sa önce", "<d> gün önce".
QString contentSyncAgoText(const QDateTime &then, const QDateTime &now, bool turkish);

// How long until `due`, at `now`, in whole units truncated toward zero: "Pending" once it has
// passed, then "in <m>m" below an hour, "in <h>h" below a day, "in <d>d"; in Turkish "Bekliyor",
// "<m> dk", "<h> sa", "<d> gün".
QString contentSyncNextCheckText(const QDateTime &due, const QDateTime &now, bool turkish);

// The content sync card of the settings page: the content version in use, the last and the next
// check, the error of the last check, and whether a check is running. Its own texts are Turkish
// for "tr" and English for every other language; the error text comes from the translation tables.
//
// rows: [{icon, label, value}] for the version, the last check and the next check, each only when
// the status has it; `statusLine` stands in for them when the status has neither a version nor a
// last check. The error is hidden while a check runs.
class ContentSyncCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY changed)
    // A load or a check of the catalogue is running (from any source).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString checkNowText READ checkNowText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    using Clock = std::function<QDateTime()>;

    explicit ContentSyncCardModel(QObject *parent = nullptr);
    // For tests: the providers to read and the clock, in place of the app's.
    ContentSyncCardModel(ContentCatalogNotifier *catalog, ContentSyncStatusProvider *status, Clock clock,
                         QObject *parent = nullptr);

    QString lang() const { return m_lang; }
    void setLang(const QString &lang);
    bool loading() const;
    QString title() const;
    QString checkNowText() const;
    QVariantList rows() const;
    QString statusLine() const;
    QString errorText() const;

signals:
    void changed();

private:
    bool turkish() const { return m_lang == QLatin1String("tr"); }

    QPointer<ContentCatalogNotifier> m_catalog;
    QPointer<ContentSyncStatusProvider> m_status;
    Clock m_clock;
    QString m_lang = QStringLiteral("tr");
};

} // namespace clinova
