/*
 * Checks the relative-time helpers, the rows and status line the card model builds, and the phases
 * of the refresh dialog. The time and row tests use fixed instants and a status published by hand,
 * so they need no waiting. The other tests build a CatalogEnv, start a refresh through the
 * catalogue or the dialog, and let the event loop bring the outcome. There the order counts: the
 * env settles first, and a failed status is published before the refresh that is meant to show it.
 */
#include "content/provider/content_catalog_notifier.h"
#include "settings_screen/content_refresh_dialog_model.h"
#include "settings_screen/content_sync_card_model.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

using namespace clinova;
using namespace clinova::test;

namespace {

// The card and time tests take "now" from here, so their expected texts do not depend on the real
// clock. The dialog's close delay still runs in real time.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0, 0));

// Joins each row as "label=value", so a single list comparison covers the order, the labels and
// the values together.
QStringList rowTexts(const ContentSyncCardModel &card)
{
    QStringList texts;
    for (const QVariant &row : card.rows()) {
        const QVariantMap map = row.toMap();
        texts << map.value("label").toString() + "=" + map.value("value").toString();
    }
    return texts;
}

// A catalogue whose loads and checks produce the built-in catalogue (or throw, once asked to).
struct CatalogEnv
{
    // Installs the loader before retrying, then waits for a value and for the load to end, so that
    // a test starts with no check in flight. A failed wait is recorded but leaves only this
    // constructor; the test body still runs.
    CatalogEnv()
    {
        catalog = scope.scope()->contentCatalogNotifier();
        status = scope.scope()->contentSyncStatusProvider();
        // The flag is read at each load, so a test can make later loads fail after a good first
        // one. The lambda holds this, so the env must stay in place while a load can run.
        catalog->setLoaderForTesting([this] {
            if (throwing)
                throw std::runtime_error("check failed");
            return ContentCatalog::bundled();
        });
        catalog->retry();
        QTRY_VERIFY(catalog->hasValue() && !catalog->isLoading());
    }
    // Owns the two notifiers below; the pointers are borrowed and must not be deleted here.
    TestScope scope;
    ContentCatalogNotifier *catalog = nullptr;
    ContentSyncStatusProvider *status = nullptr;
    bool throwing = false;
};

} // namespace

// The content sync card's texts and the refresh dialog's phases.
class TestContentSyncCard : public QObject
{
    Q_OBJECT
private slots:
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("elapsedSeconds"); // since the last check
        QTest::addColumn<QString>("agoEn");
        QTest::addColumn<QString>("agoTr");
        // Rows sit on both sides of each change of unit. Counts are cut, not rounded: 3599 s is
        // 59.98 minutes and reads "59m ago". Days are the largest unit, so 100 days stays "100d
        // ago".
        QTest::newRow("59 s") << qint64(59) << "Just now" << "Az önce";
        QTest::newRow("in the future") << qint64(-3600) << "Just now" << "Az önce";
        QTest::newRow("60 s") << qint64(60) << "1m ago" << "1 dk önce";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago" << "59 dk önce";
        QTest::newRow("60 min") << qint64(3600) << "1h ago" << "1 sa önce";
        QTest::newRow("23 h 59 min") << qint64(86340) << "23h ago" << "23 sa önce";
        QTest::newRow("24 h") << qint64(86400) << "1d ago" << "1 gün önce";
        QTest::newRow("100 days") << qint64(8640000) << "100d ago" << "100 gün önce";
    }
    void relativeTimes()
    {
        QFETCH(qint64, elapsedSeconds);
        QFETCH(QString, agoEn);
        QFETCH(QString, agoTr);
        // A negative elapsed time puts the check after now: -3600 gives 13:00 against 12:00, which
        // must read as "Just now" and not as a negative count.
        const QDateTime then = kNow.addSecs(-elapsedSeconds);
        QCOMPARE(contentSyncAgoText(then, kNow, false), agoEn);
        QCOMPARE(contentSyncAgoText(then, kNow, true), agoTr);
    }

    void dueTimes_data()
    {
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("nextEn");
        QTest::addColumn<QString>("nextTr");
        QTest::newRow("passed") << qint64(-1) << "Pending" << "Bekliyor";
        // Less than a minute left is cut to 0 but is not yet "Pending", which needs the due time
        // to have passed.
        QTest::newRow("30 s") << qint64(30000) << "in 0m" << "0 dk";
        QTest::newRow("59 min") << qint64(59 * 60000) << "in 59m" << "59 dk";
        QTest::newRow("1 h") << qint64(3600000) << "in 1h" << "1 sa";
        QTest::newRow("23 h 59 min") << qint64((23 * 60 + 59) * 60000) << "in 23h" << "23 sa";
        // The remainder is dropped, so 25 h reads as one day. These products are computed as int
        // before the conversion to qint64, so a row of 25 days or more would overflow unless a
        // factor is widened first.
        QTest::newRow("25 h") << qint64(25 * 3600000) << "in 1d" << "1 gün";
        // A check made a moment ago is due in just under seven days.
        QTest::newRow("just under 7 days") << qint64(7 * 86400000 - 500) << "in 6d" << "6 gün";
    }
    void dueTimes()
    {
        QFETCH(qint64, remainingMs);
        QFETCH(QString, nextEn);
        QFETCH(QString, nextTr);
        const QDateTime due = kNow.addMSecs(remainingMs);
        QCOMPARE(contentSyncNextCheckText(due, kNow, false), nextEn);
        QCOMPARE(contentSyncNextCheckText(due, kNow, true), nextTr);
    }

    void cardRows_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("statusLine");
        // The check was two hours ago, so with a seven-day interval the next is 6 days 22 hours
        // away and reads "in 6d".
        QTest::newRow("everything, German reads English")
            << "de" << true << true << QStringList{"Version=2026.03.1", "Last check=2h ago", "Next=in 6d"} << "";
        QTest::newRow("Turkish") << "tr" << true << true
                                 << QStringList{"Sürüm=2026.03.1", "Son kontrol=2 sa önce", "Sonraki=6 gün"} << "";
        QTest::newRow("version alone") << "en" << true << false << QStringList{"Version=2026.03.1"} << "";
        QTest::newRow("nothing known") << "en" << false << false << QStringList{} << "Not checked yet";
        QTest::newRow("nothing known, Turkish") << "tr" << false << false << QStringList{} << "Henüz kontrol edilmedi";
    }
    void cardRows()
    {
        QFETCH(QString, lang);
        QFETCH(bool, version);
        QFETCH(bool, checked);
        QFETCH(QStringList, rows);
        QFETCH(QString, statusLine);
        // The card gets this provider and a null catalogue, so its rows come from the status
        // alone. Publishing before the card is built means it must pick up a status that is
        // already there, without a change signal.
        ContentSyncStatusProvider status(nullptr);
        ContentSyncStatus s;
        if (version)
            s.contentVersion = QStringLiteral("2026.03.1");
        // Both times are set together or left unset; unset fields must drop their rows instead of
        // showing empty ones.
        if (checked) {
            s.lastCheckedAt = kNow.addSecs(-2 * 3600);
            s.nextCheckAt = s.lastCheckedAt->addSecs(kContentCheckIntervalSeconds);
        }
        status.publish(s);
        ContentSyncCardModel card(nullptr, &status, [] { return kNow; });
        card.setLang(lang);
        QCOMPARE(rowTexts(card), rows);
        // The status line is compared only when there are no rows; the empty text in the other
        // data rows is a filler and is not checked.
        if (rows.isEmpty())
            QCOMPARE(card.statusLine(), statusLine);
        QCOMPARE(card.title(), lang == "tr" ? "İçerik Senkronizasyonu" : "Content Sync");
    }

    // The error shows in the card's language from the tables, and hides while a check runs.
    void cardErrorHidesWhileLoading()
    {
        CatalogEnv env;
        ContentSyncStatus failed;
        failed.errorCode = ContentSyncErrorCode::fetchFailed;
        // Only the status fails here; the catalogue still holds the value it loaded. For "de" the
        // error text is German while the status line falls back to English.
        env.status->publish(failed);
        ContentSyncCardModel card(env.catalog, env.status, [] { return kNow; });
        card.setLang("de");
        QCOMPARE(card.errorText(), "Server nicht erreichbar.");
        QCOMPARE(card.statusLine(), "Not checked yet");
        env.catalog->refreshNow();
        // Checked without a turn of the event loop: loading must be true as soon as refreshNow
        // returns, and waiting here could let the check finish first.
        QVERIFY(card.loading());
        QCOMPARE(card.errorText(), QString());
        QCOMPARE(card.statusLine(), "Connecting…");
        QTRY_VERIFY(!card.loading());
    }

    void dialogSucceedsAndClosesItself()
    {
        CatalogEnv env;
        ContentRefreshDialogModel dialog(env.catalog, env.status);
        dialog.setLang("en");
        // The spy is attached before start, so a close request cannot be missed.
        QSignalSpy closes(&dialog, &ContentRefreshDialogModel::closeRequested);
        dialog.start();
        QCOMPARE(dialog.phase(), "loading");
        QVERIFY(!dialog.closable());
        QCOMPARE(dialog.text(), "Checking for updates…");
        QTRY_COMPARE(dialog.phase(), "success");
        QCOMPARE(dialog.text(), "Content is up to date.");
        QVERIFY(dialog.closable());
        QVERIFY(dialog.closeTimerRunning());
        // The timeout has to stay longer than the dialog's close delay.
        QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 1, 3000);
    }

    // A refresh that throws ends in the error phase, which can be closed and never closes itself.
    void dialogShowsAThrowingRefresh()
    {
        CatalogEnv env;
        // Set after the env's own load has succeeded, so only the dialog's refresh throws. No
        // error code is published, which gives the general connection text.
        env.throwing = true;
        ContentRefreshDialogModel dialog(env.catalog, env.status);
        dialog.setLang("en");
        QSignalSpy closes(&dialog, &ContentRefreshDialogModel::closeRequested);
        dialog.start();
        QTRY_COMPARE(dialog.phase(), "error");
        QCOMPARE(dialog.text(), "Could not refresh. Check your connection.");
        QVERIFY(dialog.closable());
        QVERIFY(!dialog.closeTimerRunning());
        // That no close was requested can only be shown once a running timer would have fired,
        // hence the wait past the delay.
        QTest::qWait(ContentRefreshDialogModel::kCloseDelayMs + 200);
        QCOMPARE(closes.count(), 0);
    }

    // A later check that fails while a success is shown stops the success's close timer.
    void laterFailureStopsTheCloseTimer()
    {
        CatalogEnv env;
        ContentRefreshDialogModel dialog(env.catalog, env.status);
        dialog.setLang("tr");
        QSignalSpy closes(&dialog, &ContentRefreshDialogModel::closeRequested);
        dialog.start();
        QTRY_COMPARE(dialog.phase(), "success");
        QVERIFY(dialog.closeTimerRunning());

        ContentSyncStatus failed;
        failed.errorCode = ContentSyncErrorCode::checksumMismatch;
        env.status->publish(failed);
        env.throwing = true;
        // Started on the catalogue, not the dialog, so the dialog must follow checks it did not
        // start. This must come before the close delay ends, or the success would already have
        // closed it. The published code selects the checksum text.
        env.catalog->refreshNow();
        QTRY_COMPARE(dialog.phase(), "error");
        QCOMPARE(dialog.text(), "İçerik doğrulaması başarısız.");
        QVERIFY(!dialog.closeTimerRunning());
        QTest::qWait(ContentRefreshDialogModel::kCloseDelayMs + 200);
        QCOMPARE(closes.count(), 0);
    }
};

// The tests need an event loop for timers and waits but no display, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestContentSyncCard)
#include "tst_content_sync_card.moc"
