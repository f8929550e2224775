/*
 * Drives a calculator screen model without a user interface and checks what it exposes after
 * edits, language changes and overlay changes. A helper builds a fresh model per test, sets the
 * language and then the calculator id, and the test feeds value maps through edit() and reads back
 * the result map, the card texts or the signals. Functions ending in _data fill a table, and the
 * function of the same name without that ending runs once per row. Two things outlive a single
 * test: the scope held by the test class, and the localization overlay, which cleanup() empties.
 */
#include "text/i18n.h"
#include "base/value.h"
#include "app/app_scope.h"
#include "assessment/calc_form_model.h"
#include "assessment/calculator_screen_model.h"
#include "settings/favorites_notifier.h"
#include "settings/language_notifier.h"
#include "support/calculator_test_helpers.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using clinova::test::vals;

namespace {

// A model on one calculator in one language.
std::unique_ptr<CalculatorScreenModel> screenFor(const QString &id, const QString &lang)
{
    // The caller owns the model. No values are entered here, so tests start without a result until
    // they call edit().
    auto model = std::make_unique<CalculatorScreenModel>();
    model->setLang(lang);
    model->setCalculatorId(id);
    return model;
}

// Reads one entry of the result map as text. A missing key gives an empty string instead of an
// error, so a comparison with a non-empty text also proves that the key is there.
QString resultText(const CalculatorScreenModel &model, const char *part)
{
    return model.result().value(QString::fromLatin1(part)).toString();
}

} // namespace

// The calculator page's decisions: compute on every edit, invalid input, reset, the texts of the
// description and source cards, the profile hand-off and the linked summary.
class TestCalculatorScreenModel : public QObject
{
    Q_OBJECT
    // The favourites and the language come from a scope over a temporary preferences file.
    clinova::test::TestScope m_scope;

private slots:
    // Qt Test calls this after each test function and each data row, also when one fails. The
    // overlay is set through a free function and not on a model, so without this step its texts
    // would leak into the tests that follow.
    void cleanup() { setRemoteLocalizationOverlay(nlohmann::ordered_json::object()); }

    // An unknown id is a quiet state and not a failed computation: an edit leaves the model
    // without a result, and computeFailed stays silent.
    void unknownIdHasNoCalculatorAndComputesNothing()
    {
        const auto model = screenFor(QStringLiteral("NOPE"), QStringLiteral("en"));
        QVERIFY(!model->found());
        QVERIFY(!model->showsDescription());
        QSignalSpy failed(model.get(), &CalculatorScreenModel::computeFailed);
        model->edit(vals({{"weight", 70.0}}));
        QVERIFY(!model->hasResult());
        QCOMPARE(failed.count(), 0);
    }

    // Incomplete input still counts as a result: with the weight alone, hasResult() is true and
    // the value is a dash. Only a model that has not computed yet has none.
    void everyEditComputesAtOnce()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QVERIFY(model->found());
        QVERIFY(!model->hasResult());

        model->edit(vals({{"weight", 70.0}}));
        QVERIFY(model->hasResult());
        QCOMPARE(resultText(*model, "value"), QStringLiteral("—"));

        // The spy starts after the first edit, so the count of 1 belongs to the second edit alone.
        // The expected value is 70 / 1.75² = 22.857, shown as 22.9.
        QSignalSpy changed(model.get(), &CalculatorScreenModel::resultChanged);
        model->edit(vals({{"weight", 70.0}, {"height", 175.0}}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(resultText(*model, "value"), QStringLiteral("22.9"));
        QCOMPARE(resultText(*model, "unit"), QStringLiteral("kg/m²"));
        QCOMPARE(resultText(*model, "severity"), QStringLiteral("low"));
        QCOMPARE(model->valuesMap(), vals({{"weight", 70.0}, {"height", 175.0}}));
    }

    // With every field filled and one refused (its text, or its number out of range), the card
    // names that field with the form's own message, not "Enter the Hours and the Level" as if it
    // were empty; the form writes into the page's entry memory, as on the page.
    void aRefusedFieldIsNamedOnTheCard_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("refused"); // the refused field's id, or "" for none
        // Each refused row differs from the last, accepted row in one field only: here the level,
        // in the next row the hours. That ties the changed outcome to that field.
        QTest::newRow("an ambiguous level") << "4" << "1.000" << "level";
        QTest::newRow("hours out of range") << "100" << "150" << "hours";
        QTest::newRow("nothing refused") << "4" << "150" << "";
    }
    // Wires a real form to the model and types into it, then compares the card with the label and
    // error text that the form itself reports. The expected texts are read from the form, so the
    // test holds when their wording changes.
    void aRefusedFieldIsNamedOnTheCard()
    {
        QFETCH(QString, hours);
        QFETCH(QString, level);
        QFETCH(QString, refused);
        const QString en = QStringLiteral("en");
        const auto model = screenFor(QStringLiteral("rumack_matthew"), en);
        CalcFormModel form;
        // The form works on the entry memory that belongs to the model. This is how the model can
        // learn of a refused text, which a plain value map would show only as a missing value.
        form.setEntryMemory(model->entryMemory());
        form.setLang(en);
        form.setCalculatorId(model->calculatorId());
        // Closes the loop between the two: an edit in the form goes back into the form as its
        // current values and then into the model, which computes. The lambda captures local
        // objects by reference, which holds because the edits below happen inside this function.
        connect(&form, &CalcFormModel::edited, model.get(), [&](const QVariant &values) {
            form.setValues(values);
            model->edit(values);
        });
        // Finds a row by its field id, so the test does not depend on the order of the fields. It
        // returns -1 when no row has that id.
        const auto row = [&](const QString &id) {
            for (int i = 0; i < form.rowCount(); ++i)
                if (form.data(form.index(i), CalcFormModel::FieldIdRole).toString() == id)
                    return i;
            return -1;
        };
        // The unit is chosen as well, so that all fields are filled and a dash on the card can
        // come only from a refused entry.
        form.chooseOption(row(QStringLiteral("unit")), 1);
        form.editNumber(row(QStringLiteral("hours")), hours);
        form.editNumber(row(QStringLiteral("level")), level);

        // The control row: 4 and 150 are both accepted, so a real value must appear and there is
        // no error to look up.
        if (refused.isEmpty()) {
            QVERIFY(resultText(*model, "value") != QStringLiteral("—"));
            return;
        }
        const int refusedRow = row(refused);
        const QString label = form.data(form.index(refusedRow), CalcFormModel::LabelRole).toString();
        // Asks the form about the same text that was typed into the refused field, which gives the
        // exact message the card has to repeat.
        const QString error = form.numberTextError(refusedRow, refused == u"hours" ? hours : level);
        QVERIFY(!error.isEmpty());
        QCOMPARE(resultText(*model, "value"), QStringLiteral("—"));
        QCOMPARE(resultText(*model, "label"), QStringLiteral("Check the entry: ") + label);
        QCOMPARE(resultText(*model, "interpretation"), label + QStringLiteral(": ") + error);
        QCOMPARE(resultText(*model, "severity"), QStringLiteral("mod"));
    }

    void throwingComputeClearsTheResultAndReports_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << "en" << "Please check your input values.";
        // German expects the English sentence, which shows the fallback for a language without its
        // own text for this message.
        QTest::newRow("de") << "de" << "Please check your input values.";
        QTest::newRow("tr") << "tr" << "Lütfen girdiğiniz değerleri kontrol edin.";
    }
    // Goes from a good result through a failing computation and back. The failure must remove the
    // old result, so that a value from earlier input does not stay beside the new entries, and
    // must report once with the message in the model's language.
    void throwingComputeClearsTheResultAndReports()
    {
        QFETCH(QString, lang);
        const auto model = screenFor(QStringLiteral("qtc"), lang);
        // At a rate of 60 the interval between beats is one second, so the Bazett correction
        // divides by √1 and these values compute without trouble. The map is const, and the
        // failing variant below is a changed copy, so it can be used again at the end.
        const ValuesMap good = vals({{"qt", 400.0}, {"hr", 60.0}, {"formula", "bazett"}});
        model->edit(good);
        QVERIFY(model->hasResult());

        QSignalSpy failed(model.get(), &CalculatorScreenModel::computeFailed);
        // The form refuses a heart rate of 0 (outside 20 - 300); a text "0", which the form never
        // stores, still reaches the formula and makes it divide by zero.
        const ValuesMap zeroRate = good.with(QStringLiteral("hr"), QStringLiteral("0"));
        model->edit(zeroRate);
        QVERIFY(!model->hasResult());
        QCOMPARE(failed.count(), 1);
        QTEST(failed.at(0).at(0).toString(), "message");
        // The values stay as entered, so the next edit computes again.
        QCOMPARE(model->valuesMap(), zeroRate);
        model->edit(good);
        QVERIFY(model->hasResult());
    }

    // The overlay is looked up per language: an entry for English replaces the built-in English
    // text and leaves the Turkish one as it was.
    void invalidInputTextComesFromTheOverlayWhenItHasOne()
    {
        // In a nested brace list, nlohmann::json turns a list of pairs that start with a string
        // into an object. This one reads as en, then ui, then invalidInputError; dropping a pair
        // of braces can turn an object into an array.
        setRemoteLocalizationOverlay({{"en", {{"ui", {{"invalidInputError", "Check the entries."}}}}}});
        QCOMPARE(invalidInputMessage(QStringLiteral("en")), QStringLiteral("Check the entries."));
        QCOMPARE(invalidInputMessage(QStringLiteral("tr")), QStringLiteral("Lütfen girdiğiniz değerleri kontrol edin."));
    }

    // A reset leads back to the state before the first edit, with no result at all, and not to the
    // dash that incomplete input gives.
    void resetEmptiesValuesAndResult()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        model->edit(vals({{"weight", 70.0}, {"height", 175.0}}));
        model->reset();
        QVERIFY(model->valuesMap().isEmpty());
        QVERIFY(!model->hasResult());
        QCOMPARE(model->ruleBanners().size(), 0);
    }

    // Changing the language does not compute by itself. compute() works on the values already
    // stored, so no new edit is needed to get the label in German.
    void calculateRecomputesInTheCurrentLanguage()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        model->edit(vals({{"weight", 70.0}}));
        const QString english = resultText(*model, "label");
        // The shown result keeps the texts it was computed with until the next computation.
        model->setLang(QStringLiteral("de"));
        QCOMPARE(resultText(*model, "label"), english);
        model->compute();
        QVERIFY(resultText(*model, "label") != english);
    }

    // Changing the id on a living model must drop what belongs to the previous calculator. The
    // linked summary, which can be taken once, becomes available again too, as the second
    // successful take shows.
    void newCalculatorStartsAfresh()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        model->edit(vals({{"weight", 70.0}, {"height", 175.0}}));
        QVERIFY(model->takeLinkedSummary(true, true));
        model->setCalculatorId(QStringLiteral("bsa"));
        QVERIFY(model->valuesMap().isEmpty());
        QVERIFY(!model->hasResult());
        QVERIFY(model->takeLinkedSummary(true, true));
    }

    // The key stands for what is shown and not for what was entered. An additional value that
    // leaves the result alone keeps the key, while 71 kg gives 71 / 1.75² = 23.2 in place of 22.9
    // and so a new key. Without a result the key is empty.
    void resultKeyFollowsValueAndLabel()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QCOMPARE(model->resultKey(), QString());
        model->edit(vals({{"weight", 70.0}, {"height", 175.0}}));
        const QString first = model->resultKey();
        model->edit(vals({{"weight", 70.0}, {"height", 175.0}, {"extra", 1}}));
        QCOMPARE(model->resultKey(), first);
        model->edit(vals({{"weight", 71.0}, {"height", 175.0}}));
        QVERIFY(model->resultKey() != first);
    }

    // Banners follow the computed value: 22.9 brings none, while 100 / 1.7² = 34.6 brings exactly
    // one, identified by its message key and not by translated text.
    void ruleBannersOfTheResult()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        model->edit(vals({{"weight", 70.0}, {"height", 175.0}}));
        QCOMPARE(model->ruleBanners().size(), 0);
        model->edit(vals({{"weight", 100.0}, {"height", 170.0}}));
        const QVariantList rules = model->ruleBanners();
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules.at(0).toMap().value(QStringLiteral("messageKey")).toString(), QStringLiteral("rules.bmi30"));
    }

    // The description card, its reference line and mark, and the result panel's source card.
    void cardTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("referenceLine");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("formulaMark");
        QTest::addColumn<bool>("sourceCard");
        QTest::addColumn<QString>("sourceStartsWith"); // "" when there is no card
        QTest::addColumn<bool>("sourceIsAddress");
        // The rows combine language and link. In Turkish the card shows the address, so a
        // reference without a link has no card; the English and German rows show the reference
        // text, linked or not. The formula mark appears in the rows that have a reference line but
        // no link.
        QTest::newRow("map tr: line, no card") << "map" << "tr" << true << false << true << false << "" << false;
        QTest::newRow("map en: card with the text, not linked")
            << "map" << "en" << true << false << true << true << "Evans L" << false;
        QTest::newRow("bmi tr: card shows the address") << "bmi" << "tr" << true << true << false << true
                                                         << "https://pubmed.ncbi.nlm.nih.gov/?term=" << true;
        QTest::newRow("bmi de: card shows the text") << "bmi" << "de" << true << true << false << true << "Keys A"
                                                      << false;
        QTest::newRow("unit converter: no reference, no mark")
            << "unit_converter" << "en" << false << false << false << false << "" << false;
    }
    // QTEST reads the expected value from the named column itself, so only the columns used as
    // plain variables are fetched here.
    void cardTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, lang);
        QFETCH(QString, sourceStartsWith);
        const auto model = screenFor(id, lang);
        QTEST(model->showsReferenceLine(), "referenceLine");
        QTEST(!model->referenceUrl().isEmpty(), "linked");
        QTEST(model->showsStandardFormulaMark(), "formulaMark");
        QTEST(model->showsSourceCard(), "sourceCard");
        QTEST(model->sourceIsAddress(), "sourceIsAddress");
        // An empty prefix marks a row without a card, where there is no text to compare.
        if (!sourceStartsWith.isEmpty())
            QVERIFY2(model->sourceText().startsWith(sourceStartsWith), qPrintable(model->sourceText()));
    }

    // Bold and italic marks go, and a link keeps its words but loses its target. The card and the
    // line must agree, since both show the same reference in English.
    void referenceLineHasNoMarkup()
    {
        setRemoteLocalizationOverlay(
            {{"en", {{"calcs", {{"bmi", {{"reference", "**Keys A**. [Indices](calc:bmi). *J Chronic Dis*. 1972"}}}}}}}});
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QCOMPARE(model->referenceLine(), QStringLiteral("Keys A. Indices. J Chronic Dis. 1972"));
        QCOMPARE(model->sourceText(), QStringLiteral("Keys A. Indices. J Chronic Dis. 1972"));
    }

    // A card that shows the address shows it as a reader reads it, not percent-encoded.
    void sourceAddressIsDecoded()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("tr"));
        QVERIFY(model->sourceIsAddress());
        QVERIFY2(!model->sourceText().contains(u'%'), qPrintable(model->sourceText()));
        QVERIFY2(model->sourceText().contains(QStringLiteral("Indices of relative weight")), qPrintable(model->sourceText()));
        // Only the shown text is decoded. The URL for opening the link must keep its spaces
        // encoded, as %20 or as a plus sign.
        QVERIFY(model->referenceUrl().contains(QStringLiteral("%20")) || model->referenceUrl().contains(u'+'));
    }

    // The reference is put into rich text, where a literal < or & would be read as markup. The
    // tags in the overlay text must therefore come out as visible characters, while the tags that
    // the function adds stay real.
    void referenceLineIsEscapedInRichText()
    {
        setRemoteLocalizationOverlay({{"en", {{"calcs", {{"bmi", {{"reference", "A <b>B</b> & C"}}}}}}}});
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        // A static function that builds the line from its arguments alone. The last argument
        // decides on the underline: true here, false in the call at the end, which must then
        // contain none.
        const QString rich = CalculatorScreenModel::referenceLineRich(
            QStringLiteral("Reference"), model->referenceLine(), QStringLiteral("#ff718096"), QStringLiteral("#ff2b6cb0"), true);
        QVERIFY2(rich.contains(QStringLiteral("Reference: </span>")), qPrintable(rich));
        QVERIFY2(rich.contains(QStringLiteral("A &lt;b&gt;B&lt;/b&gt; &amp; C")), qPrintable(rich));
        QVERIFY(rich.contains(QStringLiteral("underline")));
        QVERIFY(!CalculatorScreenModel::referenceLineRich(QStringLiteral("Reference"), model->referenceLine(),
                                                          QStringLiteral("#ff718096"), QStringLiteral("#ff718096"), false)
                     .contains(QStringLiteral("underline")));
    }

    // A language change and an overlay change each raise textsChanged once, so the count goes from
    // 1 to 2. The model must react to the overlay while it is alive, without its language or id
    // being set again.
    void textsFollowLanguageAndOverlay()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QSignalSpy texts(model.get(), &CalculatorScreenModel::textsChanged);
        model->setLang(QStringLiteral("de"));
        QCOMPARE(texts.count(), 1);
        setRemoteLocalizationOverlay({{"de", {{"calcs", {{"bmi", {{"ext_desc", "   "}}}}}}}});
        QCOMPARE(texts.count(), 2);
        // A blank extended description shows no card.
        QVERIFY(!model->showsExtendedInfo());
        // With the overlay gone, the built-in German description returns, so the blank text hid
        // the card only as long as it was in force.
        setRemoteLocalizationOverlay(nlohmann::ordered_json::object());
        QVERIFY(model->showsExtendedInfo());
    }

    void profileHandoff_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("handoff");
        QTest::addColumn<QString>("measure");
        QTest::newRow("CKD-EPI") << "egfr_ckdepi" << "renal" << "egfr";
        QTest::newRow("MDRD") << "egfr_mdrd" << "renal" << "egfr";
        QTest::newRow("Cockcroft-Gault") << "crcl" << "renal" << "creatinineClearance";
        QTest::newRow("Child-Pugh") << "child_pugh" << "childPugh" << "egfr";
        // The measure reads egfr even where nothing is handed over, as in this row, the next one
        // and Child-Pugh. It has a meaning only when the hand-off is renal.
        QTest::newRow("MELD-Na offers nothing") << "meld_na" << "none" << "egfr";
        QTest::newRow("BMI offers nothing") << "bmi" << "none" << "egfr";
    }
    void profileHandoff()
    {
        QFETCH(QString, id);
        const auto model = screenFor(id, QStringLiteral("en"));
        QTEST(model->profileHandoffName(), "handoff");
        QTEST(model->renalMeasure(), "measure");
    }

    // Checks that the suggestions are taken from the computed result: before the first edit the
    // renal one is an invalid QVariant, which a caller can tell apart from a number.
    void handoffSuggestionsComeFromTheResult()
    {
        const auto renal = screenFor(QStringLiteral("egfr_ckdepi"), QStringLiteral("en"));
        QVERIFY(!renal->suggestedRenalValue().isValid());
        renal->edit(vals({{"creatinine", 1.5}, {"age", 70.0}, {"sex", "male"}}));
        const double value = renal->suggestedRenalValue().toDouble();
        QVERIFY2(value > 0 && value < 60, qPrintable(resultText(*renal, "value")));

        // A clearance printed "<60" hands over the number below 60 it stands for, never 60.
        const auto clearance = screenFor(QStringLiteral("crcl"), QStringLiteral("en"));
        // Cockcroft-Gault gives (140 - 60) × 53.9996 / 72 = 59.99956. Rounded to a whole number
        // this would be 60 and fall on the other side of the limit, so the card prints <60 and the
        // suggestion keeps four decimals, 59.9996.
        clearance->edit(vals({{"age", 60.0}, {"sex", "male"}, {"weight", 53.9996}, {"creatinine", 1.0}}));
        QCOMPARE(resultText(*clearance, "value"), QStringLiteral("<60"));
        QCOMPARE(clearance->suggestedRenalValue().toDouble(), 59.9996);

        const auto liver = screenFor(QStringLiteral("child_pugh"), QStringLiteral("en"));
        // The five scores add up to 2 + 2 + 1 + 1 + 1 = 7, the lowest total of class B. The card
        // shows the class in upper case, while the suggestion is the lower-case letter.
        liver->edit(vals({{"bilirubin", 2}, {"albumin", 2}, {"inr", 1}, {"ascites", 1}, {"enceph", 1}}));
        QCOMPARE(resultText(*liver, "value"), QStringLiteral("7 (B)"));
        QCOMPARE(liver->suggestedChildPugh(), QStringLiteral("b"));
    }

    void panelColours_data()
    {
        // The colours are written as #AARRGGBB, with the opacity first: 26 is 38 of 255, about 15
        // %, and 59 is 89 of 255, about 35 %.
        QTest::addColumn<QString>("severity");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("border");
        // Light: the text is the severity colour darkened within its hue until it reads 4.5:1 on
        // the panel and the tag (the unit at 85 % included); tint and border keep the colour.
        QTest::newRow("high light") << "high" << false << "#ff9e2b2b" << "#fffff5f5" << "#59e53e3e";
        // Dark: the panel and border are the severity colour at full brightness at 15 % and 35 %, the
        // text the severity colour lightened within its hue until it reads: the deep critical red
        // as saturated and as strong as the high one.
        QTest::newRow("high dark") << "high" << true << "#ffff8181" << "#26ff4545" << "#59ff4545";
        QTest::newRow("critical dark") << "critical" << true << "#ffff8282" << "#26ff4d4d" << "#59ff4d4d";
        // In the light rows the panel is opaque and only the border is translucent; in the dark
        // rows both let the surface below show through.
        QTest::newRow("low light") << "low" << false << "#ff22613f" << "#fff0fff4" << "#5938a169";
    }
    void panelColours()
    {
        QFETCH(QString, severity);
        QFETCH(bool, dark);
        // A bare model without language or calculator is enough, because the colours depend only
        // on the two arguments. Lower-casing keeps the comparison free of the case of the hex
        // digits.
        const QVariantMap colors = CalculatorScreenModel().panelColors(severity, dark);
        QTEST(colors.value("foreground").toString().toLower(), "foreground");
        QTEST(colors.value("background").toString().toLower(), "background");
        QTEST(colors.value("border").toString().toLower(), "border");
    }

    // The model's flag and the notifier's list must agree after a toggle. The stored favourites
    // load asynchronously, so the test first runs the event loop until they are there.
    void favouriteFollowsTheProvider()
    {
        FavoritesNotifier *favorites = AppScope::instance()->favoritesNotifier();
        QTRY_VERIFY(favorites->hasValue());
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QVERIFY(!model->favorite());
        QSignalSpy changed(model.get(), &CalculatorScreenModel::favoriteChanged);
        model->toggleFavorite();
        QVERIFY(model->favorite());
        // At least one signal is asked for and not exactly one, so repeated notifications for one
        // toggle are accepted.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(favorites->favorites(), QStringList{QStringLiteral("bmi")});
        // The second toggle also restores the empty list, which matters because the scope is
        // shared by the tests of this class.
        model->toggleFavorite();
        QVERIFY(!model->favorite());
    }

    // With one argument the model finds out by itself whether the stored language is ready. The
    // wait comes first, since a call made too early would be refused.
    void linkedSummaryWaitsForTheStoredLanguage()
    {
        QTRY_VERIFY(AppScope::instance()->languageNotifier()->hasValue());
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QVERIFY(model->takeLinkedSummary(true));
        QVERIFY(!model->takeLinkedSummary(true));
    }

    // A refused call does not use up the single showing: after two refusals the third call still
    // succeeds. From then on calls are refused until another calculator is set.
    void linkedSummaryShowsOncePerPage()
    {
        const auto model = screenFor(QStringLiteral("bmi"), QStringLiteral("en"));
        QVERIFY(!model->takeLinkedSummary(false, true));
        // Opened while the stored language is still loading: wait for it.
        QVERIFY(!model->takeLinkedSummary(true, false));
        QVERIFY(model->takeLinkedSummary(true, true));
        // A resize or a language change asks again: never a second time.
        QVERIFY(!model->takeLinkedSummary(true, true));
        model->setLang(QStringLiteral("de"));
        QVERIFY(!model->takeLinkedSummary(true, true));
    }
};

// The guiless main creates a QCoreApplication, which gives the waiting checks an event loop
// without needing a display. The moc include after it is required because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(TestCalculatorScreenModel)
#include "tst_calculator_screen_model.moc"
