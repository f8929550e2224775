/*
 * Checks how a feedback address becomes a mailto link with a fixed subject, and how the fallback
 * sentence names that address. Both functions have to refuse the same kind of input: an address
 * that is empty or carries a query of its own gives neither a link nor a sentence.
 */
#include "text/i18n.h"
#include "chrome/feedback_link.h"

#include <QtTest>

using namespace clinova;

class TestFeedbackLink : public QObject
{
    Q_OBJECT
private slots:
    void mailLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("link"); // empty: no link
        QTest::newRow("plain address") << "team@example.org"
                                       << "mailto:team@example.org?subject=Clinova%20App%20Feedback";
        QTest::newRow("plus and dots") << "a.b+c@mail.example.org"
                                       << "mailto:a.b+c@mail.example.org?subject=Clinova%20App%20Feedback";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no domain") << "team" << "";
        // A question mark or ampersand in the address could add mail fields next to the subject,
        // so the whole address is refused and not cut short.
        QTest::newRow("extra query") << "x@example.org?cc=y@example.org" << "";
        QTest::newRow("extra parameter") << "x@example.org&body=hi" << "";
        QTest::newRow("white space") << "x y@example.org" << "";
        QTest::newRow("angle brackets") << "<x@example.org>" << "";
        QTest::newRow("two addresses") << "x@example.org,y@example.org" << "";
    }
    void mailLink()
    {
        QFETCH(QString, address);
        // An empty QUrl turns into an empty string, so this one comparison covers accepted and
        // refused addresses alike.
        QTEST(feedbackMailUri(address).toString(QUrl::FullyEncoded), "link");
    }

    void fallbackText()
    {
        QVERIFY(feedbackFallbackText(QStringLiteral("team@example.org"), QStringLiteral("en"))
                    .startsWith(QLatin1String("If the feedback button does not open your mail app")));
        QVERIFY(feedbackFallbackText(QString(), QStringLiteral("en")).isEmpty());
        QVERIFY(feedbackFallbackText(QStringLiteral("x@example.org?cc=y"), QStringLiteral("en")).isEmpty());

        // A downloaded text that names the address gets it filled in.
        setRemoteLocalizationOverlay(
            nlohmann::ordered_json::parse(R"({"de": {"ui": {"feedback_fallback": "Schreiben Sie an {email}."}}})"));
        // The German sentence comes from the overlay set above, and {email} in it is replaced by
        // the address.
        QCOMPARE(feedbackFallbackText(QStringLiteral("team@example.org"), QStringLiteral("de")),
                 QStringLiteral("Schreiben Sie an team@example.org."));
        // The overlay is set through a free function and outlives this slot, so an empty one is
        // set before leaving.
        setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
    }
};

QTEST_GUILESS_MAIN(TestFeedbackLink)
#include "tst_feedback_link.moc"
