/*
 * Checks the texts and values behind the chat screen without building any user interface. The
 * first cases call plain functions that map codes, messages, limits and snapshots to display
 * strings. The later ones follow an editable calculation: a proposal and a tool's schema become a
 * draft, typed texts are read into it by language, and its values go to the runner for validation.
 * The recurring subject is a number such as "1,500", which means different things in different
 * languages. A draft therefore keeps a refused text as text and remembers that refusal when the
 * language changes, so the order of typing and switching matters in these cases.
 */
#include "text/typed_number_message.h"
#include "ai/screen/ai_calculation_confirmation_model.h"
#include "ai/screen/ai_calculation_draft.h"
#include "ai/screen/ai_chat_texts.h"
#include "ai/screen/ai_snapshot_card.h"
#include "ai/tools/ai_calculation_exception.h"
#include "ai/tools/ai_calculator_registry.h"
#include "ai/tools/ai_calculator_runner.h"
#include "calculators/all_calculators.h"
#include "text/i18n.h"

#include <QtTest>

using namespace clinova;
namespace texts = clinova::aichattexts;

namespace {

const QString kEn = QStringLiteral("en");

// The id doubles as the label. Checkboxes given the same group exclude one another; without a
// group a field stands alone.
AiCalculatorFieldSchema field(const char *id, AiCalculatorFieldType type, std::optional<QString> group = {})
{
    return AiCalculatorFieldSchema{.id = QString::fromLatin1(id), .label = QString::fromLatin1(id), .type = type,
                                 .exclusiveGroup = std::move(group)};
}

// A number field whose range refuses a number read a thousand times off.
AiCalculatorFieldSchema numberField(const char *id, double min, double max)
{
    // For the height range of 1 to 250, "1,500" read as thousands is 1500 and falls outside, while
    // 1.5 falls inside.
    AiCalculatorFieldSchema number = field(id, AiCalculatorFieldType::number);
    number.min = min;
    number.max = max;
    return number;
}

// The draft shared by the editing cases. Each call builds a new one, so edits in one case do not
// leak into another.
AiCalculationDraft draft()
{
    AiCalculatorFieldSchema sex = field("sex", AiCalculatorFieldType::select);
    // One option value is a string and the other an integer, so that matching has to cope with
    // both types.
    sex.options = {AiCalculatorOptionSchema{QStringLiteral("male"), QStringLiteral("Male")},
                   AiCalculatorOptionSchema{qint64(2), QStringLiteral("Two")}};
    const AiCalculatorTool tool{
        .id = QStringLiteral("t"),
        .fields = {numberField("weight", 1, 300), numberField("height", 1, 250), sex,
                   field("mild", AiCalculatorFieldType::checkbox, QStringLiteral("severity")),
                   field("severe", AiCalculatorFieldType::checkbox, QStringLiteral("severity")),
                   field("chf", AiCalculatorFieldType::checkbox), field("born", AiCalculatorFieldType::date)}};
    // The proposal leaves height, mild, chf and born unset, which lets the cases see what the
    // draft fills in by itself. The sex value is the double 2.0 although the option holds the
    // integer 2.
    return AiCalculationDraft(
        AiCalculationProposal{QStringLiteral("t"), ValuesMap{{"weight", 72.0}, {"sex", 2.0}, {"severe", true}}}, tool);
}

// An answer with one citation per flag, verified as the flag says.
AiChatMessage answer(const QString &text, bool outOfScope, const QList<bool> &citations = {})
{
    // No creation time is set, as none of the texts checked here show one. An empty list of flags
    // makes an answer without citations.
    AiChatMessage m{.role = AiChatRole::assistant, .text = text, .outOfScope = outOfScope};
    for (const bool verified : citations)
        m.citations << AiCitation{.id = QStringLiteral("f1"), .quote = QStringLiteral("q"), .verified = verified};
    return m;
}

AiChatMessage proposal(const QString &text)
{
    // Differs from a plain answer in one flag alone, so a different notice result must come from
    // that flag.
    AiChatMessage m = answer(text, false);
    m.proposesCalculation = true;
    return m;
}

} // namespace

// What the chat page computes: error and consent texts, the notices of a message, the hints and
// the edited values of the confirmation card.
class TestAiChatScreenTexts : public QObject
{
    Q_OBJECT

private slots:
    void errorTexts()
    {
        QCOMPARE(texts::errorLine(QStringLiteral("missing_key"), kEn),
                 QStringLiteral("No API key is stored for the selected AI provider."));
        // An unknown code still gives the user a general sentence. For a single field the same
        // code gives an empty string, so no error is shown beside it.
        QCOMPARE(texts::errorLine(QStringLiteral("no_such_code"), kEn),
                 QStringLiteral("Something went wrong. Please try again."));
        QCOMPARE(texts::fieldError(QStringLiteral("no_such_code"), kEn), QString());
        QCOMPARE(texts::fieldError(QStringLiteral("out_of_range"), kEn),
                 QStringLiteral("The value is outside the allowed range."));
        // Guards against a raw translation key reaching the screen in German, without fixing the
        // German wording.
        QVERIFY(!texts::errorLine(QStringLiteral("save_failed"), QStringLiteral("de")).startsWith(QStringLiteral("ai.")));
    }

    void consent()
    {
        // With the first argument false, the closing line names the two built-in services and the
        // host argument is empty; with true, it names the given host and the opening sentence
        // changes too.
        QVERIFY(texts::consentText(false, {}, kEn).endsWith(QStringLiteral("\n\n(Google Gemini / OpenRouter)")));
        QVERIFY(texts::consentText(false, {}, kEn).startsWith(QStringLiteral("The text you submit")));
        const QString own = texts::consentText(true, QStringLiteral("api.example.org"), kEn);
        QVERIFY(own.startsWith(QStringLiteral("What you type")));
        QVERIFY(own.endsWith(QStringLiteral("\n\n(api.example.org)")));
    }

    void messageNotices_data()
    {
        QTest::addColumn<AiChatMessage>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("notice");
        // An empty out-of-scope message gets a standard sentence in place of its text. The next
        // row shows that the model's own words win when there are some.
        QTest::newRow("out of scope without text")
            << answer({}, true) << "The app has nothing on this, so I cannot answer it." << false;
        QTest::newRow("out of scope with text") << answer("Not covered.", true) << "Not covered." << false;
        // The third column is whether the notice about missing citations appears. It is due for an
        // answer that has text but no verified citation.
        QTest::newRow("answer without citations") << answer("Text.", false) << "Text." << true;
        QTest::newRow("answer whose every citation was not found")
            << answer("Text.", false, {false, false}) << "Text." << true;
        // One verified citation is enough to suppress the notice, even after an unverified one.
        QTest::newRow("answer with one verified citation among others")
            << answer("Text.", false, {false, true}) << "Text." << false;
        // A blank answer is passed through unchanged, whitespace included, and gets no notice
        // because there is no statement to support.
        QTest::newRow("blank answer") << answer(" \n ", false) << " \n " << false;
        // A proposal carries no citations either, yet the notice stays away because the message
        // proposes a calculation.
        QTest::newRow("proposal of a calculation") << proposal("Run BMI with 70 kg?") << "Run BMI with 70 kg?" << false;
        QTest::newRow("user message") << AiChatMessage{.role = AiChatRole::user, .text = QStringLiteral("Q")} << "Q"
                                      << false;
    }
    void messageNotices()
    {
        QFETCH(AiChatMessage, message);
        QTEST(texts::shownText(message, kEn), "shown");
        QTEST(texts::showsNoCitationNotice(message, kEn), "notice");
    }

    void rangeHints()
    {
        QCOMPARE(texts::rangeHint(18.0, 120.0, "en"), QStringLiteral("18 - 120"));
        // One digit after the point cannot be taken for a thousands group, so German keeps the
        // point here, unlike for 0.001 below.
        QCOMPARE(texts::rangeHint(0.5, 2.5, "de"), QStringLiteral("0.5 - 2.5"));
        // A range open at one end gives no hint at all, not half of one.
        QCOMPARE(texts::rangeHint(18.0, std::nullopt, "en"), QString());
        // A point before three digits reads as a thousands group in German and Turkish.
        QCOMPARE(texts::rangeHint(0.001, 1000.0, "en"), QStringLiteral("0.001 - 1000"));
        QCOMPARE(texts::rangeHint(0.001, 1000.0, "de"), QStringLiteral("0,001 - 1000"));
        QCOMPARE(texts::rangeHint(0.001, 1000.0, "tr"), QStringLiteral("0,001 - 1000"));
    }

    void snapshotCards()
    {
        // Mixes a number with a unit, a boolean without one and an integer output, and leaves the
        // interpretation blank to see that the note comes out empty rather than as three spaces.
        const AiCalculationSnapshot calculation{
            .title = QStringLiteral("BMI"),
            .route = QStringLiteral("/calc/bmi"),
            .inputs = {AiDisplayValue{QStringLiteral("w"), QStringLiteral("Weight"), 72.0, QStringLiteral("kg")},
                       AiDisplayValue{QStringLiteral("s"), QStringLiteral("Smoker"), true, QString()}},
            .outputs = {AiDisplayValue{QStringLiteral("bmi"), QStringLiteral("BMI"), qint64(23), QString()}},
            .interpretation = QStringLiteral("   ")};
        const QVariantMap calc = aiSnapshotCard(AiChatContext(calculation));
        const QVariantList lines = calc.value("lines").toList();
        // The double 72.0 is shown as 72, followed by a space and the unit.
        QCOMPARE(lines.at(0).toMap().value("text").toString(), QStringLiteral("Weight: 72 kg"));
        QCOMPARE(lines.at(1).toMap().value("text").toString(), QStringLiteral("Smoker: true")); // no trailing space
        QCOMPARE(calc.value("results").toStringList(), QStringList{QStringLiteral("23")}); // no label, no unit
        QCOMPARE(calc.value("note").toString(), QString());

        AiAssistantSnapshot assistant{.assistantType = AiAssistantType::wizard, .title = QStringLiteral("Syncope"),
                                      .route = QStringLiteral("/assistants/wizard/syncope"),
                                      .entries = {AiAssistantEntry{QStringLiteral("q1"), QStringLiteral("Onset"),
                                                                   QStringLiteral("Sudden"), QStringLiteral("on effort")}},
                                      .outcome = QStringLiteral("  ")};
        QVariantMap card = aiSnapshotCard(AiChatContext(assistant));
        // The kind shown on the card comes from the assistant type, here wizard.
        QCOMPARE(card.value("kind").toString(), QStringLiteral("wizard"));
        const QVariantMap entry = card.value("lines").toList().first().toMap();
        QCOMPARE(entry.value("text").toString(), QStringLiteral("Onset: Sudden"));
        QCOMPARE(entry.value("detail").toString(), QStringLiteral("on effort"));
        QVERIFY(card.value("results").toStringList().isEmpty()); // a blank outcome: no divider, no outcome
        // The same snapshot with a real outcome: the surrounding spaces are trimmed and it becomes
        // the single result.
        assistant.outcome = QStringLiteral(" Cardiac syncope likely ");
        card = aiSnapshotCard(AiChatContext(assistant));
        QCOMPARE(card.value("results").toStringList(), QStringList{QStringLiteral("Cardiac syncope likely")});
        // A context that holds no snapshot gives an empty map, which a caller can test for before
        // drawing a card.
        QVERIFY(aiSnapshotCard(AiChatContext()).isEmpty());
    }

    // The card shows each number as it was typed, in the snapshot's language, as the calculator's
    // own echoes do: never padded, its own decimals, the language's decimal mark.
    void snapshotCardShowsNumbersAsTyped_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a whole weight, English") << "en" << Value(57.0) << "kg" << "57 kg";
        QTest::newRow("a whole height, German") << "de" << Value(151.0) << "cm" << "151 cm";
        QTest::newRow("a whole height, Turkish") << "tr" << Value(151.0) << "cm" << "151 cm";
        QTest::newRow("a decimal, English") << "en" << Value(57.5) << "kg" << "57.5 kg";
        QTest::newRow("a decimal, German") << "de" << Value(57.5) << "kg" << "57,5 kg";
        QTest::newRow("a decimal, Turkish") << "tr" << Value(1.125) << "mg/dL" << "1,125 mg/dL";
        // Three decimals after a zero are kept in full, with the German comma and no unit or
        // trailing space.
        QTest::newRow("its own decimals") << "de" << Value(0.064) << "" << "0,064";
        QTest::newRow("an integer") << "en" << Value(qint64(23)) << "" << "23";
        // 1500 stays without a group separator; "1.500" on a German card could be read as one and
        // a half.
        QTest::newRow("a large number, no separator") << "de" << Value(1500.0) << "mg" << "1500 mg";
        QTest::newRow("a text as it is") << "de" << Value(QStringLiteral("female")) << "" << "female";
    }
    void snapshotCardShowsNumbersAsTyped()
    {
        QFETCH(QString, lang);
        QFETCH(Value, value);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        // The same value serves as input and output because the card formats them in two places:
        // lines carry the label, results do not. The language is the snapshot's own, as
        // aiSnapshotCard receives no other.
        const AiCalculationSnapshot calculation{
            .calculatorId = QStringLiteral("bmi"),
            .title = QStringLiteral("BMI"),
            .route = QStringLiteral("/calc/bmi"),
            .inputs = {AiDisplayValue{QStringLiteral("x"), QStringLiteral("Input"), value, unit}},
            .outputs = {AiDisplayValue{QStringLiteral("result"), QStringLiteral("Result"), value, unit}},
            .language = lang};
        // As built, and as stored and read back.
        const std::optional<AiCalculationSnapshot> stored = AiCalculationSnapshot::fromJson(calculation.toJson());
        QVERIFY(stored);
        // A round trip through JSON may change how a number is held, for example a whole double
        // such as 57.0, and the card must look the same either way. The check above comes first
        // because the optional is dereferenced here.
        for (const AiCalculationSnapshot &snapshot : {calculation, *stored}) {
            const QVariantMap card = aiSnapshotCard(AiChatContext(snapshot));
            QCOMPARE(card.value("lines").toList().value(0).toMap().value("text").toString(),
                     QStringLiteral("Input: ") + shown);
            QCOMPARE(card.value("results").toStringList(), QStringList{shown});
        }
    }

    void draftStartsFromTheProposal()
    {
        const AiCalculationDraft d = draft();
        // The proposal's entries come first in their own order, followed by the checkboxes it left
        // out, mild and chf, set to false. Height and born have no entry, since an unset number or
        // date is missing rather than zero or empty.
        QCOMPARE(d.values().keys(), (QStringList{"weight", "sex", "severe", "mild", "chf"}));
        // The text of a value keeps one decimal, "72.0", unlike the snapshot card, which would
        // show 72.
        QCOMPARE(d.valueText(QStringLiteral("weight"), kEn), QStringLiteral("72.0"));
        // A field without a value reads as an empty text.
        QCOMPARE(d.valueText(QStringLiteral("height"), kEn), QString());
        QCOMPARE(d.chosenOption(QStringLiteral("sex")), 1); // 2.0 equals the option 2
        QCOMPARE(d.values().value("chf"), Value(false));
    }

    void draftEdits()
    {
        AiCalculationDraft d = draft();
        // One digit after the comma cannot be a thousands group, so English reads this as the
        // decimal 7.5.
        d.setNumberText(QStringLiteral("height"), QStringLiteral("7,5"), kEn);
        QCOMPARE(d.values().value("height"), Value(7.5));
        // A text that does not read as a number stays, to be refused; a blank one removes the value.
        d.setNumberText(QStringLiteral("height"), QStringLiteral("7O"), kEn);
        QCOMPARE(d.values().value("height"), Value(QStringLiteral("7O")));
        QCOMPARE(d.valueText(QStringLiteral("height"), kEn), QStringLiteral("7O"));
        d.setNumberText(QStringLiteral("height"), QStringLiteral("  "), kEn);
        QVERIFY(!d.values().contains("height"));
        // A thousands-grouped text stays a text, refused by the card, also read again in Turkish,
        // where the comma is the decimal mark, until it is typed there; the value's text follows
        // the language's mark.
        d.setNumberText(QStringLiteral("height"), QStringLiteral("1,500"), kEn);
        // English would read 1500, beyond the height limit of 250. The draft neither stores that
        // number nor guesses 1.5; it keeps the typed text.
        QCOMPARE(d.values().value("height"), Value(QStringLiteral("1,500")));
        QVERIFY(d.holdsRefusedNumber(QStringLiteral("height"), kEn));
        // Without a field id the question covers the whole draft, and one refused field is enough
        // for a yes.
        QVERIFY(d.holdsRefusedNumber(kEn));
        // Rereading in Turkish, where "1,500" would be 1.5, must not turn a refused text into a
        // number behind the user's back. Typing the same text again in Turkish, a few lines down,
        // does.
        d.readNumberTextsIn(QStringLiteral("tr"));
        QCOMPARE(d.values().value("height"), Value(QStringLiteral("1,500")));
        QVERIFY(d.holdsRefusedNumber(QStringLiteral("tr")));
        d.setNumberText(QStringLiteral("height"), QStringLiteral("1,500"), QStringLiteral("tr"));
        QCOMPARE(d.values().value("height"), Value(1.5));
        QVERIFY(!d.holdsRefusedNumber(QStringLiteral("tr")));
        QCOMPARE(d.valueText(QStringLiteral("height"), QStringLiteral("tr")), QStringLiteral("1,5"));
        // The mirror case: a point before three digits is a thousands group in German, and
        // switching to English does not clear the refusal.
        d.setNumberText(QStringLiteral("height"), QStringLiteral("1.125"), QStringLiteral("de"));
        QVERIFY(d.holdsRefusedNumber(QStringLiteral("de")));
        d.readNumberTextsIn(kEn);
        QCOMPARE(d.values().value("height"), Value(QStringLiteral("1.125")));
        QVERIFY(d.holdsRefusedNumber(kEn));
        d.setNumberText(QStringLiteral("height"), QStringLiteral("  "), kEn);
        // Dates are stored trimmed as ISO text, and a blank text removes the entry, as with
        // numbers.
        d.setDateText(QStringLiteral("born"), QStringLiteral(" 2024-02-29 "));
        QCOMPARE(d.values().value("born"), Value(QStringLiteral("2024-02-29")));
        d.setDateText(QStringLiteral("born"), QStringLiteral("  "));
        QVERIFY(!d.values().contains("born"));
        d.chooseOption(QStringLiteral("sex"), 0);
        QCOMPARE(d.values().value("sex"), Value(QStringLiteral("male")));
        // The field has two options, so index 5 does not exist; the earlier choice stays as it
        // was.
        d.chooseOption(QStringLiteral("sex"), 5);
        QCOMPARE(d.values().value("sex"), Value(QStringLiteral("male")));
        // Checking one of a group unchecks the others; unchecking changes nothing else.
        d.setChecked(QStringLiteral("mild"), true);
        // The proposal had set severe to true. Checking mild clears it because both are in the
        // group "severity".
        QCOMPARE(d.values().value("mild"), Value(true));
        QCOMPARE(d.values().value("severe"), Value(false));
        d.setChecked(QStringLiteral("chf"), true);
        d.setChecked(QStringLiteral("mild"), false);
        QCOMPARE(d.values().value("chf"), Value(true));
        // Unchecking mild does not bring severe back, so a group may end with nothing checked. The
        // ungrouped chf keeps its own state throughout.
        QCOMPARE(d.values().value("severe"), Value(false));
    }

    // A number text read in another language than the one it was typed in (the card's language
    // changed since): what the typing language refused stays a refused text; any other text reads
    // in the new language.
    void draftReadsATextTypedInAnotherLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<Value>("stored");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        // English takes the comma as thousands, giving 1500, which is over the limit of 250.
        // German alone would read 1.5, but the refusal carries over.
        QTest::newRow("1,500 typed in English, in German") << "1,500" << "en" << "de" << Value("1,500") << true << "1,500";
        QTest::newRow("1.125 typed in German, in English") << "1.125" << "de" << "en" << Value("1.125") << true << "1.125";
        QTest::newRow("1.260 typed in Turkish, in English") << "1.260" << "tr" << "en" << Value("1.260") << true << "1.260";
        QTest::newRow("7,5 typed in English, in German") << "7,5" << "en" << "de" << Value(7.5) << false << "7,5";
        // A group of thousands cannot start with a lone zero, so "0,125" is a decimal in English
        // as well.
        QTest::newRow("0,125 typed in English, in Turkish") << "0,125" << "en" << "tr" << Value(0.125) << false << "0,125";
        // Read in Turkish, thousands in English: the number stays, written as English reads it.
        QTest::newRow("1,500 typed in Turkish, in English") << "1,500" << "tr" << "en" << Value(1.5) << false << "1.5";
        // English reads 1.36. In German "1.360" would look like thousands, so the text is
        // rewritten as "1,36" while the number stays.
        QTest::newRow("1.360 typed in English, in German") << "1.360" << "en" << "de" << Value(1.36) << false << "1,36";
        // A text with a letter in it is kept as text, but holdsRefusedNumber says false: that
        // query is about texts with a thousands reading, not about unreadable ones.
        QTest::newRow("4O typed in English, in German") << "4O" << "en" << "de" << Value("4O") << false << "4O";
        // The value is gone, while the field text still returns the typed space.
        QTest::newRow("blank typed in English, in German") << " " << "en" << "de" << Value() << false << " ";
    }
    void draftReadsATextTypedInAnotherLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, typedIn);
        QFETCH(QString, lang);
        QFETCH(Value, stored);
        AiCalculationDraft d = draft();
        // Typing comes first, then the change of language. The draft has to remember the typing
        // language from this call, because the next one passes only the new language.
        d.setNumberText(QStringLiteral("height"), text, typedIn);
        d.readNumberTextsIn(lang);
        // For the blank row there is no entry for height, and looking up a missing key gives the
        // empty Value that the row expects.
        QVERIFY(d.values().value("height").identical(stored));
        QTEST(d.holdsRefusedNumber(QStringLiteral("height"), lang), "refused");
        QTEST(d.holdsRefusedNumber(lang), "refused");
        QTEST(d.fieldText(QStringLiteral("height"), lang), "shown");
        // Back in the language it was typed in: the same number, the same text.
        d.readNumberTextsIn(typedIn);
        // A rewritten text is not turned back: after English, German and English again, "1.360"
        // stays "1,36", which English also reads as 1.36.
        QVERIFY(d.values().value("height").identical(stored));
        QTEST(d.fieldText(QStringLiteral("height"), typedIn), "shown");
    }

    // The card of a vasoactive proposal reads each number by its field's limits: the
    // concentration (0.001 - 1000 mg/mL) holds both readings of "1.000", so the card refuses it
    // and "1,500" in every language and does not confirm; decimals stay decimals. The weight
    // (1 - 300 kg) keeps the language's rule. A number read keeps its value through a change of
    // language, its text rewritten for the new language; a refused text stays refused.
    void cardReadsNumbersByTheirFieldsLimits()
    {
        // The real calculator definition is used here, since the case depends on the limits of its
        // fields.
        const std::optional<AiCalculatorTool> tool =
            AiCalculatorRegistry(allCalculators()).toolFor(QStringLiteral("vasoactive"), kEn);
        QVERIFY(tool);
        // The proposal has no inputs, so what the card holds comes from the texts typed below.
        AiCalculationConfirmationModel card(nullptr, AiCalculationProposal{QStringLiteral("vasoactive"), {}}, *tool,
                                            kEn);
        // Attached before the first setLang call, so that each change is counted.
        QSignalSpy langChanges(&card, &AiCalculationConfirmationModel::langChanged);
        const QString concentration = QStringLiteral("concentration");
        const QString weight = QStringLiteral("weight");
        for (const QString lang : {"en", "de", "tr"}) {
            card.setLang(lang);
            // 1000 is within 0.001 - 1000, 1500 is not: then the text is unclear, and only the
            // decimal is offered.
            const QString decimal = lang == u"en" ? QStringLiteral("1.5") : QStringLiteral("1,5");
            for (const TypedNumberRefusal &refusal :
                 {TypedNumberRefusal{QStringLiteral("ui.ambiguousThousands"), "1.000", "1000", "1"},
                  TypedNumberRefusal{QStringLiteral("ui.unclearNumberOneReading"), "1,500", "1500", decimal}}) {
                card.setNumberText(concentration, refusal.text);
                // The expected message is built from a refusal with the key, text and both
                // readings filled in, so one comparison checks all four in the current language.
                // For "1.000" the readings are 1000 and 1, both within the limits.
                QCOMPARE(card.errorFor(concentration), typedNumberRefusalMessage(refusal, lang));
                QVERIFY(card.draft().holdsRefusedNumber(lang));
            }
            // These have one digit after the mark, so there is no thousands reading to weigh and
            // they are decimals in each of the three languages. They also replace the refused
            // text, which clears the error.
            for (const auto &[text, value] : {std::pair{"1.5", 1.5}, {"1,5", 1.5}, {"12,5", 12.5}}) {
                card.setNumberText(concentration, QString::fromLatin1(text));
                QCOMPARE(card.errorFor(concentration), QString());
                QCOMPARE(card.draft().values().value(concentration), Value(value));
            }
        }
        // Two signals for three calls: the card started in English, so setting English again is
        // not a change. The count has to be taken before the language is switched again below.
        QCOMPARE(langChanges.size(), 2);

        card.setLang(kEn);
        card.setNumberText(weight, QStringLiteral("1,500"));
        // For the weight, 1500 is over 300 and 1.5 is within the range, so the message names the
        // thousands reading and offers the decimal.
        QCOMPARE(card.errorFor(weight),
                 QStringLiteral("“1,500” reads as 1500 with a thousands separator, outside this field's range; "
                                "for a decimal, write 1.5"));
        // Sets up one accepted and one refused field for the language changes that follow: 1.36 is
        // a number by English rules, while "1,000" could be 1000 or 1 for the concentration.
        card.setNumberText(weight, QStringLiteral("1.360"));
        card.setNumberText(concentration, QStringLiteral("1,000"));
        QCOMPARE(card.draft().values().value(weight), Value(1.36));
        card.setLang(QStringLiteral("de"));
        // In German the old text "1.360" would read as 1360, so the field text is rewritten from
        // the number. The refused concentration has no number to rewrite from and keeps its text;
        // its message is now in German.
        QCOMPARE(card.fieldText(weight), QStringLiteral("1,36"));
        QCOMPARE(card.draft().values().value(weight), Value(1.36));
        QCOMPARE(card.errorFor(weight), QString());
        QCOMPARE(card.fieldText(concentration), QStringLiteral("1,000"));
        QCOMPARE(card.errorFor(concentration),
                 QStringLiteral("Unklar, ob „1,000“ Tausender oder eine Dezimalzahl meint: 1000 für die Tausender "
                                "oder 1 für die Dezimalzahl eingeben"));
        // Back in English, "1,36" still reads as 1.36 and is left alone, and the concentration is
        // still refused.
        card.setLang(kEn);
        QCOMPARE(card.fieldText(weight), QStringLiteral("1,36"));
        QCOMPARE(card.draft().values().value(weight), Value(1.36));
        QVERIFY(card.draft().holdsRefusedNumber(kEn));
    }

    // An optional number typed as "4O" (a letter O) is refused as that field's invalid value; the
    // calculation does not run without it.
    void unreadableOptionalNumberIsRefused()
    {
        const Calculator *anionGap = findDefinedCalculatorById(QStringLiteral("anion_gap"));
        QVERIFY(anionGap);
        const std::optional<AiCalculatorTool> tool =
            AiCalculatorRegistry(allCalculators()).toolFor(QStringLiteral("anion_gap"), kEn);
        QVERIFY(tool);
        AiCalculationDraft d(AiCalculationProposal{QStringLiteral("anion_gap"),
                                                   ValuesMap{{"sodium", 140}, {"chloride", 100}, {"bicarbonate", 24}}},
                             *tool);
        // The three required values pass on their own, so the failure below can only come from
        // albumin.
        QCOMPARE(AiCalculatorRunner::validate(*anionGap, d.values()).size(), 3); // without the optional field
        // The unreadable text stays in the draft. If it were dropped instead, the optional field
        // would look unset and the calculation would run without a value the user believes was
        // entered.
        d.setNumberText(QStringLiteral("albumin"), QStringLiteral("4O"), kEn);
        try {
            AiCalculatorRunner::validate(*anionGap, d.values());
            // Reached only if validate returns normally.
            QFAIL("an unreadable number was accepted");
        } catch (const AiCalculationException &e) {
            QCOMPARE(e.code(), QStringLiteral("invalid_type"));
            // The exception's field is optional. Falling back to an empty string makes a missing
            // field fail the comparison instead of dereferencing nothing.
            QCOMPARE(e.field().value_or(QString()), QStringLiteral("albumin"));
        }
        // Typing a readable number replaces the refused text in the same draft, and validation
        // then passes with 4.0.
        d.setNumberText(QStringLiteral("albumin"), QStringLiteral("4,0"), kEn);
        QCOMPARE(AiCalculatorRunner::validate(*anionGap, d.values()).value("albumin"), Value(4.0));
    }
};

// The draft and the card model work without a window, so no GUI application is started.
QTEST_GUILESS_MAIN(TestAiChatScreenTexts)
#include "tst_ai_chat_screen_texts.moc"
