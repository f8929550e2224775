/*
 * Runs UriHelper::launchWithFallback against a scripted opener and counts the messages that
 * SnackBar asks to show. A test sets the opener's answer, starts a spy on the shared SnackBar,
 * launches an address, then compares what reached the opener with what the user would be told.
 * Installed opener and SnackBar are process-wide state, so init and cleanup swap the opener around
 * every test and data row, and a spy must exist before the launch it observes. Late answers are
 * driven by hand through a promise that the opener keeps.
 */
#include "clinova_config.h"
#include "chrome/legal_urls.h"
#include "text/i18n.h"
#include "support/test_scope.h"
#include "chrome/snack_bar.h"
#include "chrome/uri_helper.h"

#include <QPromise>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using namespace clinova;

namespace {

// How the test opener answers.
enum class Answer { Opened, NotOpened, Throws, FailsLater, Cancelled, Pending };

class TestOpener : public ExternalOpener
{
public:
    Answer answer = Answer::Opened;
    QList<QUrl> urls;
    QList<LaunchMode> modes;
    QPromise<bool> pending;

    QFuture<bool> open(const QUrl &url, LaunchMode mode) override
    {
        // Recorded before answering, so a call that ends in an exception still counts as handed
        // over.
        urls << url;
        modes << mode;
        switch (answer) {
        case Answer::Opened:
            return QtFuture::makeReadyFuture(true);
        case Answer::NotOpened:
            return QtFuture::makeReadyFuture(false);
        case Answer::Throws:
            throw std::runtime_error("no handler");
        // Unlike Throws, open() itself returns normally here; the exception sits in an already
        // finished future and surfaces only when the caller looks at the answer.
        case Answer::FailsLater: {
            QPromise<bool> promise;
            promise.start();
            promise.setException(std::make_exception_ptr(std::runtime_error("no handler")));
            promise.finish();
            return promise.future();
        }
        case Answer::Cancelled:
            // A default-constructed QFuture is cancelled and holds no result, so the caller has no
            // bool to read.
            return QFuture<bool>();
        case Answer::Pending:
            // A fresh promise for each call, since one can finish only once. Replacing a promise
            // that is still unanswered cancels its future, so only one launch can be held back at
            // a time.
            pending = QPromise<bool>();
            pending.start();
            return pending.future();
        }
        return {};
    }

    // Needs an earlier open() under Answer::Pending, and works once per such call. The result goes
    // in before finish(), because a finished promise ignores later results.
    void answerPending(bool opened)
    {
        pending.addResult(opened);
        pending.finish();
    }
};

} // namespace

// Lets the "answer" column of launch_data carry the enum to QFETCH. The macro specialises a global
// template, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Answer)

class TestUriHelper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void launch_data();
    void launch();
    void failureTextFollowsLanguage_data();
    void failureTextFollowsLanguage();
    void launchModeReachesOpener();
    void lateFailureIsReportedWhileViewLives();
    void lateFailureIsSilentWhenViewIsGone();
    void lateSuccessShowsNothing();
    void noOpenerInstalled();
    void qmlEntryUsesCurrentLanguage();
    void emptySnackBarTextShowsNothing();
    void privacyPolicyIsHttpsOrEmpty();

private:
    // Shared with UriHelper; the test keeps its own pointer to script answers and read the
    // records.
    std::shared_ptr<TestOpener> m_opener;
    std::unique_ptr<test::TestScope> m_scope;
};

void TestUriHelper::init()
{
    m_scope = std::make_unique<test::TestScope>();
    m_opener = std::make_shared<TestOpener>();
    UriHelper::setExternalOpener(m_opener);
}

void TestUriHelper::cleanup()
{
    // UriHelper lets go of the opener first, so no later test reaches this one's; the scope, made
    // first in init, goes last.
    UriHelper::setExternalOpener(nullptr);
    m_opener.reset();
    m_scope.reset();
}

void TestUriHelper::launch_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Answer>("answer");
    // Independent of "reported": a refused scheme gives false and false (silence), a failed
    // opening true and true, and a malformed web address false and true.
    QTest::addColumn<bool>("handedToOpener");
    QTest::addColumn<bool>("reported");

    QTest::newRow("https opened") << "https://example.org/a" << Answer::Opened << true << false;
    QTest::newRow("http opened") << "http://example.org" << Answer::Opened << true << false;
    QTest::newRow("mailto opened") << "mailto:team@example.org" << Answer::Opened << true << false;
    // QUrl lowercases the scheme while parsing, so this address counts as https.
    QTest::newRow("scheme in capitals") << "HTTPS://example.org" << Answer::Opened << true << false;
    QTest::newRow("mailto without mail program")
        << "mailto:team@example.org" << Answer::NotOpened << true << true;
    QTest::newRow("opener throws") << "https://example.org" << Answer::Throws << true << true;
    QTest::newRow("answer is an exception") << "https://example.org" << Answer::FailsLater << true << true;
    QTest::newRow("answer cancelled") << "https://example.org" << Answer::Cancelled << true << true;
    QTest::newRow("tel refused") << "tel:+49301234" << Answer::NotOpened << false << false;
    QTest::newRow("file refused") << "file:///etc/passwd" << Answer::NotOpened << false << false;
    QTest::newRow("javascript refused") << "javascript:alert(1)" << Answer::NotOpened << false << false;
    QTest::newRow("internal target refused") << "calc:qsofa" << Answer::NotOpened << false << false;
    QTest::newRow("no scheme refused") << "//example.org" << Answer::NotOpened << false << false;
    QTest::newRow("empty refused") << "" << Answer::NotOpened << false << false;
    // The space makes the host invalid. The opener would answer Opened, so the expected message
    // can only come from the check of the address itself.
    QTest::newRow("broken web address") << "http://exa mple.org" << Answer::Opened << false << true;
}

void TestUriHelper::launch()
{
    QFETCH(QString, url);
    QFETCH(Answer, answer);
    QFETCH(bool, handedToOpener);
    QFETCH(bool, reported);

    m_opener->answer = answer;
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    QObject view;
    UriHelper::launchWithFallback(&view, QUrl(url), QStringLiteral("en"));

    // Checked before events run: the opener has to be asked within the call itself. The message
    // may arrive through the event loop, so it is counted after processEvents.
    QCOMPARE(m_opener->urls.size(), handedToOpener ? 1 : 0);
    QCoreApplication::processEvents();
    QCOMPARE(shown.size(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(shown.first().first().toString(), QStringLiteral("Could not open link."));
}

void TestUriHelper::failureTextFollowsLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("tr") << "tr";
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

void TestUriHelper::failureTextFollowsLanguage()
{
    QFETCH(QString, lang);
    m_opener->answer = Answer::NotOpened;
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    UriHelper::launchWithFallback(nullptr, QUrl(QStringLiteral("https://example.org")), lang);
    QCOMPARE(shown.size(), 1);
    const QString text = shown.first().first().toString();
    QCOMPARE(text, t(QStringLiteral("ui.error_link"), lang));
    // If t() handed back the key for a missing text, the comparison above would still pass; this
    // line catches that.
    QVERIFY(text != QStringLiteral("ui.error_link"));
}

void TestUriHelper::launchModeReachesOpener()
{
    const QUrl url(QStringLiteral("https://example.org"));
    // With no mode given, the opener must receive PlatformDefault.
    UriHelper::launchWithFallback(nullptr, url, QStringLiteral("en"));
    UriHelper::launchWithFallback(nullptr, url, QStringLiteral("en"), LaunchMode::ExternalApplication);
    QCOMPARE(m_opener->modes, (QList<LaunchMode>{LaunchMode::PlatformDefault, LaunchMode::ExternalApplication}));
}

void TestUriHelper::lateFailureIsReportedWhileViewLives()
{
    m_opener->answer = Answer::Pending;
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    QObject view;
    UriHelper::launchWithFallback(&view, QUrl(QStringLiteral("mailto:a@example.org")), QStringLiteral("en"));
    QCOMPARE(shown.size(), 0);
    m_opener->answerPending(false);
    // Polls while running the event loop, as the answer may reach the living view only through a
    // queued event.
    QTRY_COMPARE(shown.size(), 1);
}

void TestUriHelper::lateFailureIsSilentWhenViewIsGone()
{
    m_opener->answer = Answer::Pending;
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    auto view = std::make_unique<QObject>();
    UriHelper::launchWithFallback(view.get(), QUrl(QStringLiteral("https://example.org")), QStringLiteral("en"));
    view.reset();
    m_opener->answerPending(false);
    // A later launch that fails with a living view proves the first answer has been handled.
    m_opener->answer = Answer::NotOpened;
    QObject otherView;
    // Gives a wrongly delivered first message time to appear. The count below would then be 2: one
    // from the dead view's launch and one from this one.
    QTest::qWait(20);
    UriHelper::launchWithFallback(&otherView, QUrl(QStringLiteral("https://example.org")), QStringLiteral("en"));
    QCOMPARE(shown.size(), 1);
}

void TestUriHelper::lateSuccessShowsNothing()
{
    m_opener->answer = Answer::Pending;
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    UriHelper::launchWithFallback(nullptr, QUrl(QStringLiteral("https://example.org")), QStringLiteral("en"));
    m_opener->answerPending(true);
    // Absence cannot be polled for, so a fixed wait lets a stray message arrive before the count.
    QTest::qWait(20);
    QCOMPARE(shown.size(), 0);
}

void TestUriHelper::noOpenerInstalled()
{
    // Undoes what init installed; a launch without an opener must be reported like a failed one,
    // before the call returns.
    UriHelper::setExternalOpener(nullptr);
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    UriHelper::launchWithFallback(nullptr, QUrl(QStringLiteral("https://example.org")), QStringLiteral("en"));
    QCOMPARE(shown.size(), 1);
}

void TestUriHelper::qmlEntryUsesCurrentLanguage()
{
    m_opener->answer = Answer::NotOpened;
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    const QString lang = AppScope::instance()->currentLanguage();
    // The overload for QML takes the address as text and no language, and its own enum value must
    // arrive at the opener as the matching LaunchMode.
    UriHelper::instance()->launchWithFallback(QStringLiteral("https://example.org"), nullptr,
                                              UriHelper::ExternalApplication);
    QCOMPARE(m_opener->modes, QList<LaunchMode>{LaunchMode::ExternalApplication});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toString(), t(QStringLiteral("ui.error_link"), lang));
}

void TestUriHelper::emptySnackBarTextShowsNothing()
{
    QSignalSpy shown(SnackBar::instance(), &SnackBar::showRequested);
    SnackBar::instance()->show(QString());
    // Shows that the spy does receive signals: two calls, one signal, so the empty text was the
    // one dropped.
    SnackBar::instance()->show(QStringLiteral("x"));
    QCOMPARE(shown.size(), 1);
}

void TestUriHelper::privacyPolicyIsHttpsOrEmpty()
{
    const QUrl &url = privacyPolicyUri();
    // Compares addresses, not values: both calls must return a reference to the same object.
    QCOMPARE(&url, &privacyPolicyUri());
    if (QStringLiteral(CLINOVA_PRIVACY_URL).trimmed().isEmpty()) {
        QVERIFY(url.isEmpty());
    } else if (!url.isEmpty()) {
        // Depends on the build's configuration: a blank setting must give an empty address, while
        // a non-blank one may give either an empty address or an https one with a host.
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!url.host().isEmpty());
    }
    QCOMPARE(feedbackEmailAddress(), QStringLiteral(CLINOVA_FEEDBACK_EMAIL).trimmed());
}

// Creates a QCoreApplication without a GUI, which processEvents and the timed waits rely on.
QTEST_GUILESS_MAIN(TestUriHelper)
#include "tst_uri_helper.moc"
