/*
 * Turns the content sync status into the texts of a card: detail rows, a line to show when there
 * are none, and an error text. The texts are not cached: each getter works from the providers, the
 * language and, for the rows, the clock at the moment of the call, and `changed` tells the view to
 * read again. No timer runs here, so ages and waits move on when such a signal arrives.
 */
#include "settings_screen/content_sync_card_model.h"

#include "content/provider/content_catalog_notifier.h"
#include "text/i18n.h"

namespace clinova {

namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

QString pick(bool turkish, const char *tr, const char *en)
{
    // The literals hold UTF-8; reading them as Latin-1 would garble letters such as "ö" and "ş".
    return QString::fromUtf8(turkish ? tr : en);
}

QVariantMap row(const QString &icon, const QString &label, const QString &value)
{
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

// Uses the largest unit that fits and drops the rest: 3599 s gives 59 minutes, 7200 s 2 hours,
// 90000 s 1 day. A `then` later than `now` gives a negative count, or zero, and reads as "Just
// now".
QString contentSyncAgoText(const QDateTime &then, const QDateTime &now, bool turkish)
{
    // Whole seconds, truncated toward zero like the larger units.
    const qint64 seconds = then.msecsTo(now) / 1000;
    if (seconds < kMinute)
        return pick(turkish, "Az önce", "Just now");
    if (seconds < kHour)
        return QString::number(seconds / kMinute) + pick(turkish, " dk önce", "m ago");
    if (seconds < kDay)
        return QString::number(seconds / kHour) + pick(turkish, " sa önce", "h ago");
    return QString::number(seconds / kDay) + pick(turkish, " gün önce", "d ago");
}

QString contentSyncNextCheckText(const QDateTime &due, const QDateTime &now, bool turkish)
{
    const qint64 remainingMs = now.msecsTo(due);
    // Tested in milliseconds, before the division: a check 500 ms overdue would truncate to 0 s
    // and read "in 0m" instead of "Pending".
    if (remainingMs < 0)
        return pick(turkish, "Bekliyor", "Pending");
    const qint64 seconds = remainingMs / 1000;
    // Seconds have no unit of their own, so 59 s left reads "in 0m".
    if (seconds < kHour)
        return turkish ? QString::number(seconds / kMinute) + QStringLiteral(" dk")
                       : QStringLiteral("in ") + QString::number(seconds / kMinute) + QLatin1Char('m');
    if (seconds < kDay)
        return turkish ? QString::number(seconds / kHour) + QStringLiteral(" sa")
                       : QStringLiteral("in ") + QString::number(seconds / kHour) + QLatin1Char('h');
    return turkish ? QString::number(seconds / kDay) + QStringLiteral(" gün")
                   : QStringLiteral("in ") + QString::number(seconds / kDay) + QLatin1Char('d');
}

ContentSyncCardModel::ContentSyncCardModel(QObject *parent)
    : ContentSyncCardModel(ContentCatalogNotifier::instance(), ContentSyncStatusProvider::instance(),
                           [] { return QDateTime::currentDateTime(); }, parent)
{
}

ContentSyncCardModel::ContentSyncCardModel(ContentCatalogNotifier *catalog, ContentSyncStatusProvider *status,
                                           Clock clock, QObject *parent)
    : QObject(parent), m_catalog(catalog), m_status(status), m_clock(std::move(clock))
{
    // Both sources feed one signal: `loading` depends on the catalogue, the rows and the error
    // code on the status.
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &ContentSyncCardModel::changed);
    if (m_status)
        connect(m_status, &ContentSyncStatusProvider::changed, this, &ContentSyncCardModel::changed);
}

void ContentSyncCardModel::setLang(const QString &lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    emit changed();
}

bool ContentSyncCardModel::loading() const { return m_catalog && m_catalog->isLoading(); }

QString ContentSyncCardModel::title() const { return pick(turkish(), "İçerik Senkronizasyonu", "Content Sync"); }

QString ContentSyncCardModel::checkNowText() const { return pick(turkish(), "Şimdi Kontrol Et", "Check Now"); }

QVariantList ContentSyncCardModel::rows() const
{
    QVariantList rows;
    if (!m_status)
        return rows;
    const ContentSyncStatus status = m_status->status();
    // Without a version and a last check there is nothing to detail: the status line stands.
    if (!status.contentVersion && !status.lastCheckedAt)
        return rows;
    // Read once, so that the age and the wait are measured from the same instant.
    const QDateTime now = m_clock();
    if (status.contentVersion)
        rows.append(row(QStringLiteral("tag_rounded"), pick(turkish(), "Sürüm", "Version"), *status.contentVersion));
    if (status.lastCheckedAt)
        rows.append(row(QStringLiteral("access_time_rounded"), pick(turkish(), "Son kontrol", "Last check"),
                        contentSyncAgoText(*status.lastCheckedAt, now, turkish())));
    // A planned check alone does not get this far: the early return above asks for a version or a
    // last check.
    if (status.nextCheckAt)
        rows.append(row(QStringLiteral("schedule_rounded"), pick(turkish(), "Sonraki", "Next"),
                        contentSyncNextCheckText(*status.nextCheckAt, now, turkish())));
    return rows;
}

QString ContentSyncCardModel::statusLine() const
{
    if (loading())
        return pick(turkish(), "Bağlanıyor…", "Connecting…");
    // The status is not consulted, so this text is true only while `rows` is empty.
    return pick(turkish(), "Henüz kontrol edilmedi", "Not checked yet");
}

QString ContentSyncCardModel::errorText() const
{
    // While a check runs, the error of the previous one is held back.
    if (loading() || !m_status)
        return {};
    const ContentSyncStatus status = m_status->status();
    if (!status.errorCode)
        return {};
    // The key is built from the code's name, as in the refresh dialog, so a new code needs a text
    // under this prefix for both.
    return t(QStringLiteral("ui.sync.error.") + contentSyncErrorCodeName(*status.errorCode), m_lang);
}

} // namespace clinova
