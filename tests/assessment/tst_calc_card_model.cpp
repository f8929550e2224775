/*
 * Drives the view model behind one calculator tile without any user interface. The favourite star
 * follows the notifier shared through AppScope, which loads its stored list and tells the tiles of
 * a change. The tile's texts and icon come from the calculator id and the language. The pointer
 * flags are fed as single events, and from them the model derives the lift, the scale and whether
 * a release counts as a tap.
 */
#include "app/app_scope.h"
#include "assessment/calc_card_model.h"
#include "settings/favorites_notifier.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;

// The calculator tile: what it shows of its calculator, and its pointer flags.
class TestCalcCardModel : public QObject
{
    Q_OBJECT
    clinova::test::TestScope m_scope{[](PreferencesStore &store) {
        // Makes "bmi" the one stored favourite, on which favouriteStar relies when it expects an
        // empty list after one toggle.
        store.setStringList(QStringLiteral("favorites"), {QStringLiteral("bmi")});
    }};

private slots:
    // A stored favourite shows only once the favourites are loaded; the star toggles it.
    void favouriteStar()
    {
        CalcCardModel card;
        card.setCalculatorId(QStringLiteral("bmi"));
        FavoritesNotifier *favorites = AppScope::instance()->favoritesNotifier();
        // The list may or may not be loaded by now. If it is not, the star must be off first and
        // then announce itself once the value arrives.
        if (!favorites->hasValue()) {
            QVERIFY(!card.favorite());
            QSignalSpy changed(&card, &CalcCardModel::favoriteChanged);
            QTRY_VERIFY(favorites->hasValue());
            QVERIFY(changed.count() >= 1);
        }
        QVERIFY(card.favorite());
        card.toggleFavorite();
        QVERIFY(!card.favorite());
        QVERIFY(favorites->favorites().isEmpty());
        card.toggleFavorite();
        QVERIFY(card.favorite());
    }

    // Toggling one favourite announces the change on that calculator's tiles only.
    void favouriteChangeReachesOnlyItsTiles()
    {
        FavoritesNotifier *favorites = AppScope::instance()->favoritesNotifier();
        QTRY_VERIFY(favorites->hasValue());
        CalcCardModel toggled;
        toggled.setCalculatorId(QStringLiteral("gcs"));
        CalcCardModel other;
        other.setCalculatorId(QStringLiteral("bmi"));
        // Taken from the tile instead of assumed, so this test does not depend on what an earlier
        // one left in the shared notifier.
        const bool otherWas = other.favorite();
        QSignalSpy toggledChanged(&toggled, &CalcCardModel::favoriteChanged);
        QSignalSpy otherChanged(&other, &CalcCardModel::favoriteChanged);
        favorites->toggle(QStringLiteral("gcs"));
        QCOMPARE(toggledChanged.count(), 1);
        QVERIFY(toggled.favorite());
        // The second toggle also puts the shared list back as it was.
        favorites->toggle(QStringLiteral("gcs"));
        QCOMPARE(toggledChanged.count(), 2);
        QVERIFY(!toggled.favorite());
        QCOMPARE(otherChanged.count(), 0);
        QCOMPARE(other.favorite(), otherWas);
    }

    void showsItsCalculator()
    {
        CalcCardModel card;
        card.setLang(QStringLiteral("en"));
        card.setCalculatorId(QStringLiteral("bmi"));
        QVERIFY(card.found());
        QCOMPARE(card.icon(), QStringLiteral("monitor_weight_outlined"));
        QCOMPARE(card.iconColor().toLower(), QStringLiteral("#ff3182ce"));
        QCOMPARE(card.shortName(), QStringLiteral("BMI"));

        // An unknown id must clear what the previous calculator left behind, its icon included.
        card.setCalculatorId(QStringLiteral("nope"));
        QVERIFY(!card.found());
        QCOMPARE(card.icon(), QString());
    }

    // A sequence of pointer events: e enter, l leave, p press, r release on the tile,
    // o release outside, c cancel.
    void pointerFlags_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("lifted");
        QTest::addColumn<double>("scale");
        QTest::newRow("at rest") << "" << false << false << 0 << false << 1.0;
        QTest::newRow("hovered lifts") << "e" << true << false << 0 << true << 1.0;
        // The tile is lifted while hovered and not pressed, and shrinks to 0.96 while pressed, so
        // the two effects do not overlap.
        QTest::newRow("pressed shrinks, no lift") << "ep" << true << true << 0 << false << 0.96;
        QTest::newRow("tap") << "epr" << true << false << 1 << true << 1.0;
        QTest::newRow("leaving clears both flags") << "epl" << false << false << 0 << false << 1.0;
        QTest::newRow("released outside is no tap") << "eplo" << false << false << 0 << false << 1.0;
        QTest::newRow("cancelled press") << "epc" << true << false << 0 << true << 1.0;
        // The cancel has ended the press, so the release that follows has no press to complete and
        // is no tap.
        QTest::newRow("cancelled, then released") << "epcr" << true << false << 0 << true << 1.0;
        QTest::newRow("two taps") << "eprpr" << true << false << 2 << true << 1.0;
    }
    // pressEnded is told whether the release fell on the tile and returns whether it made a tap,
    // which the test adds up.
    void pointerFlags()
    {
        QFETCH(QString, events);
        CalcCardModel card;
        int taps = 0;
        for (const QChar event : events) {
            switch (event.toLatin1()) {
            case 'e': card.pointerEntered(); break;
            case 'l': card.pointerLeft(); break;
            case 'p': card.pressBegan(); break;
            case 'r': taps += card.pressEnded(true) ? 1 : 0; break;
            case 'o': taps += card.pressEnded(false) ? 1 : 0; break;
            case 'c': card.pressCancelled(); break;
            }
        }
        QTEST(card.hovered(), "hovered");
        QTEST(card.pressed(), "pressed");
        QTEST(taps, "taps");
        QTEST(card.lifted(), "lifted");
        QTEST(card.scale(), "scale");
    }

    // A listener must not see a state with one flag cleared and the other still set, so both
    // change before the single signal.
    void leavingChangesBothFlagsInOneStep()
    {
        CalcCardModel card;
        card.pointerEntered();
        card.pressBegan();
        QSignalSpy flags(&card, &CalcCardModel::flagsChanged);
        card.pointerLeft();
        QCOMPARE(flags.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCalcCardModel)
#include "tst_calc_card_model.moc"
