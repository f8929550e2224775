// The emergency mode of the dosing screen: the age read from its two fields, the selection
// cascade, the dose texts with volumes, spoons, daily maximum and eligible ages in each
// language, the warnings and sources of a regimen, the refusals with their messages, and the
// rules that clear a shown dose.
#include "text/typed_number_message.h"
#include "dosing/pediatric_emergency_regimen_catalogue.h"
#include "dosing/pediatric_emergency_regimen_panel_model.h"

#include "dosing/dosing_test_helpers.h"
#include "text/i18n.h"

#include <QTest>

#include <algorithm>

using namespace clinova;
using Model = PediatricEmergencyRegimenPanelModel;
using clinova::test::refusedFields;
using Indication = PediatricEmergencyIndication;

namespace {

// Common start of the translation keys of this screen; the tests append a group and a value name,
// such as "errors." and "age".
const QString kEmergency = QStringLiteral("calcs.ped_dose.emergency.");

// Takes one entry out of each row map of a QML list. A row that lacks the entry adds an empty
// string instead of being skipped, so positions still line up with the rows and the gap shows in
// the comparison.
QStringList column(const QVariantList &rows, const char *part)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(QString::fromLatin1(part)).toString());
    return values;
}

// The model selects by position in the list, not by enum value, so the position is searched for.
// An indication that is not in the list would give the list's size, one past the last valid index.
int indicationIndex(Indication indication)
{
    return int(std::find(kPediatricEmergencyIndications.begin(), kPediatricEmergencyIndications.end(), indication)
               - kPediatricEmergencyIndications.begin());
}

// Writes all five fields. Leaving out amount and volume empties them, so a second call on the same
// model leaves nothing of the earlier child or strength behind.
void enter(Model &model, const char *years, const char *months, const char *weight, const char *amount = "",
           const char *volume = "")
{
    model.editField(Model::AgeYears, QString::fromUtf8(years));
    model.editField(Model::AgeMonths, QString::fromUtf8(months));
    model.editField(Model::Weight, QString::fromUtf8(weight));
    model.editField(Model::ConcentrationAmount, QString::fromUtf8(amount));
    model.editField(Model::ConcentrationVolume, QString::fromUtf8(volume));
}

// Selects an indication with its first drug and route, then the named drug if given.
void select(Model &model, Indication indication, const char *drugName = nullptr)
{
    model.chooseIndication(indicationIndex(indication));
    if (!drugName)
        return;
    // The drug's position is taken from the service's list and handed to the model, so both have
    // to list drugs in the same order. A name that matches nothing leaves the first drug selected.
    const QList<PediatricEmergencyDrug> drugs = PediatricEmergencyRegimenService().drugsFor(indication);
    for (int i = 0; i < drugs.size(); ++i) {
        if (name(drugs.at(i)) == QLatin1String(drugName))
            model.chooseDrug(i);
    }
}

} // namespace

// The tests drive the model in the order a screen does: language, selection, field texts, then
// calculate(). Results and errors are read only after that call, since editing a field clears
// them.
class TestPediatricEmergencyRegimenPanelModel : public QObject
{
    Q_OBJECT

private slots:
    // -1 stands for an age that cannot be read. It has to stay distinct from 0, which is a newborn
    // and a real age.
    void ageFromTheTwoFields_data()
    {
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("months");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("years only") << "2" << "" << qint64(24);
        QTest::newRow("months only") << "" << "5" << qint64(5);
        // One empty field counts as 0, and both together add up: 1 x 12 + 6 = 18 months.
        QTest::newRow("both") << "1" << "6" << qint64(18);
        QTest::newRow("zero") << "0" << "0" << qint64(0);
        QTest::newRow("both empty") << "" << "" << qint64(-1);
        QTest::newRow("blank") << "  " << " " << qint64(-1);
        // The months field ends at 11, so twelve months are refused here and have to be entered as
        // one year.
        QTest::newRow("twelve months") << "" << "12" << qint64(-1);
        QTest::newRow("fraction") << "1,5" << "" << qint64(-1);
        // 18 x 12 = 216 is still returned as an age. It is calculate() that turns it down, as the
        // "eighteen years" row of refusals_data shows.
        QTest::newRow("eighteen years") << "18" << "" << qint64(216);
    }
    void ageFromTheTwoFields()
    {
        QFETCH(QString, years);
        QFETCH(QString, months);
        QFETCH(qint64, expected);
        // ageMonths needs no model object, but it takes the language because the meaning of a
        // comma or a point in a number depends on it.
        for (const char *lang : {"tr", "en", "de"})
            QCOMPARE(Model::ageMonths(years, months, QString::fromLatin1(lang)), expected);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("indication");
        QTest::addColumn<QString>("drug");
        QTest::addColumn<QStringList>("inputs"); // years, months, weight, amount, volume
        QTest::addColumn<QString>("suffix");
        const int pain = int(Indication::acutePain);
        // Weight and strength are missing as well, yet the age message is expected, so the age is
        // reported ahead of the others.
        QTest::newRow("nothing entered") << pain << "" << QStringList{"", "", "", "", ""} << "age";
        QTest::newRow("twelve months") << pain << "" << QStringList{"", "12", "10", "120", "5"} << "age";
        QTest::newRow("eighteen years") << pain << "" << QStringList{"18", "", "10", "120", "5"} << "age";
        // 0 months is a valid age but lies before the window of this row, which starts at 1 month.
        // That is why the message is "ageEligible" and not "age".
        QTest::newRow("newborn paracetamol") << pain << "" << QStringList{"0", "0", "4", "120", "5"} << "ageEligible";
        // Ibuprofen needs 5 kg. "4,9" is expected to mean 4.9 in English too: one digit after the
        // comma cannot be a thousands group.
        QTest::newRow("ibuprofen below 5 kg") << pain << "ibuprofen" << QStringList{"", "6", "4,9", "100", "5"}
                                              << "weightEligible";
        QTest::newRow("weight 0") << pain << "" << QStringList{"2", "", "0", "120", "5"} << "weight";
        QTest::newRow("weight above 100 kg") << pain << "" << QStringList{"2", "", "101", "120", "5"} << "weight";
        QTest::newRow("weight empty") << pain << "" << QStringList{"2", "", "", "120", "5"} << "weight";
        // A missing half of the strength and an impossible one get different messages: an empty
        // volume asks for the strength, a volume of 0 calls it invalid.
        QTest::newRow("no volume") << pain << "" << QStringList{"2", "", "12", "120", ""} << "concentrationRequired";
        QTest::newRow("zero volume") << pain << "" << QStringList{"2", "", "12", "120", "0"} << "concentration";
        // This route takes no liquid strength, so amount and volume stay empty and the weight of 4
        // kg is the only thing to refuse.
        QTest::newRow("epinephrine below 5 kg") << int(Indication::anaphylaxis) << ""
                                                << QStringList{"", "3", "4", "", ""} << "weightEligible";
    }
    void refusals()
    {
        QFETCH(int, indication);
        QFETCH(QString, drug);
        QFETCH(QStringList, inputs);
        QFETCH(QString, suffix);
        for (const char *lang : {"tr", "en", "de"}) {
            Model model;
            model.setLang(QString::fromLatin1(lang));
            // qPrintable points into a temporary that lives until the end of this statement, so it
            // has to stay inside the call and must not be kept in a variable.
            select(model, Indication(indication), drug.isEmpty() ? nullptr : qPrintable(drug));
            // The inputs are written by field number, so the order of each list in the data table
            // has to match the field enum of the model.
            for (int field = 0; field < Model::kFieldCount; ++field)
                model.editField(field, inputs.at(field));
            model.calculate();
            QVERIFY(!model.hasResult());
            const QString key = kEmergency + QStringLiteral("errors.") + suffix;
            QCOMPARE(model.errorMessage(), t(key, QString::fromLatin1(lang)));
            // The comparison above would also pass if both sides were the bare key, so this makes
            // sure a real text was found.
            QVERIFY(model.errorMessage() != key);
            // A refused weight is marked under its field with the same message.
            if (suffix == u"weight") {
                QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::Weight});
                QCOMPARE(model.fieldErrors().at(Model::Weight), model.errorMessage());
            }
        }
    }

    // A strength with a mark before three digits is refused before the regimen is dosed, in every
    // language, naming the field, quoting the text and saying how to write either reading; never
    // read as 1.2 mg.
    // The weight, which has a range of its own, reads "12,500" as 12.5 kg outside English.
    void ambiguousStrengthIsRefused_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("1,200 en") << "en" << "1,200"
                                  << "Amount of drug: Unclear whether “1,200” means thousands or a decimal: write 1200 "
                                     "for the thousands, or 1.2 for the decimal";
        QTest::newRow("1.200 en") << "en" << "1.200" << "";
        QTest::newRow("1,200 tr") << "tr" << "1,200" << "";
        QTest::newRow("1.200 de") << "de" << "1.200" << "";
    }
    void ambiguousStrengthIsRefused()
    {
        QFETCH(QString, lang);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Model model;
        model.setLang(lang);
        select(model, Indication::acutePain);
        // The same weight of 12.5 kg is written in a form each language reads without doubt, so
        // that only the amount is left to be refused.
        enter(model, "2", "", lang == u"en" ? "12.5" : "12,500", "", "5");
        model.editField(Model::ConcentrationAmount, amount);
        model.calculate();
        QVERIFY(!model.hasResult());
        // No service error is set: the text is refused while the fields are read, before a regimen
        // calculation takes place.
        QVERIFY(!model.error());
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::ConcentrationAmount});
        // Holds the message key, the text as typed, and the two ways to write it clearly: 1200 for
        // the thousands, and the decimal with the mark of the language, 1.2 or 1,2.
        const TypedNumberRefusal refusal{QStringLiteral("ui.ambiguousThousands"), amount, QStringLiteral("1200"),
                                         lang == u"en" ? QStringLiteral("1.2") : QStringLiteral("1,2")};
        QCOMPARE(model.errorMessage(), model.fieldLabels().at(Model::ConcentrationAmount) + QStringLiteral(": ")
                                           + typedNumberRefusalMessage(refusal, lang));
        // The check above builds the message from the same parts as the model. Where a sentence is
        // written out in the table, the wording itself is compared too.
        if (!message.isEmpty())
            QCOMPARE(model.errorMessage(), message);
        // Mending the refused field alone clears the error, and the next calculation goes through
        // with the other fields untouched.
        model.editField(Model::ConcentrationAmount, QStringLiteral("120"));
        QVERIFY(!model.hasError());
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        // 12.5 kg x 15 mg/kg = 187.5 mg, which also shows that "12,500" was taken as 12.5 kg in
        // Turkish and German.
        QCOMPARE(model.result()->primaryDose, 12.5 * 15);
    }

    // The ages take whole numbers within 0 - 17 years and 0 - 11 months: a refused age offers no
    // decimal reading the field would refuse in turn.
    void aRefusedAgeOffersOnlyAWholeNumberInRange_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // %1 is the text as typed and %2 its reading as thousands. In Turkish the point groups
        // thousands, so "1.500" means 1500, far outside these fields.
        const QString grouped = QStringLiteral("“%1” binlik ayırıcıyla %2 olarak okunur ve bu alanın aralığı dışında kalır");
        // The decimal reading would be 1.5, which is no whole number of years, so the message ends
        // without a suggestion.
        QTest::newRow("1.500 years: no 1.5") << int(Model::AgeYears) << "1.500" << grouped.arg("1.500", "1500");
        // Here the decimal reading is 2, a whole number within 0 - 17, so the message also offers
        // it.
        QTest::newRow("2.000 years: 2") << int(Model::AgeYears) << "2.000"
                                        << grouped.arg("2.000", "2000") + QStringLiteral("; ondalık sayı için 2 yazın");
        // The decimal reading is 18, one above the last accepted year, and is left out for that
        // reason. The two rows below work the same way with 12 months and 150 kg.
        QTest::newRow("18.000 years: beyond 17") << int(Model::AgeYears) << "18.000" << grouped.arg("18.000", "18000");
        QTest::newRow("12.000 months: beyond 11") << int(Model::AgeMonths) << "12.000" << grouped.arg("12.000", "12000");
        QTest::newRow("150.000 kg: beyond 100") << int(Model::Weight) << "150.000" << grouped.arg("150.000", "150000");
    }
    void aRefusedAgeOffersOnlyAWholeNumberInRange()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Model model;
        model.setLang(QStringLiteral("tr"));
        select(model, Indication::acutePain);
        // The strength is left empty, yet only the edited field is marked below: an unreadable
        // text is refused before a missing strength is asked for.
        enter(model, "2", "", "12");
        model.editField(field, text);
        model.calculate();
        QVERIFY(!model.hasResult());
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{field});
        QCOMPARE(model.fieldErrors().at(field), message);
    }

    // A text that is no number of its field stays as typed and is refused under it, in every
    // language; nothing is dosed from it. An age that is a number but no whole number of years
    // gets the field's message, never 2 years for "0.2" (an ibuprofen dose for a child too young
    // for it) or 15 for "1.5", and a negative one (the minus sign of a pasted text too) the age
    // range's message; any text that is no number, of an age, a weight or a strength, the request
    // for a number, never the field's range, never 15 kg for "1 5". Mending the text doses.
    void aTextThatIsNoNumberOfItsFieldIsRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        const QString years = QStringLiteral("ui.enterWholeYears");
        const QString months = QStringLiteral("ui.enterWholeMonths");
        QTest::newRow("0.2 years") << int(Model::AgeYears) << "0.2" << years;
        QTest::newRow("1.5 years") << int(Model::AgeYears) << "1.5" << years;
        QTest::newRow("1,5 years") << int(Model::AgeYears) << "1,5" << years;
        // Spaces around the text do not change how it is read, but the field has to keep them,
        // since the test compares the stored text with the typed one.
        QTest::newRow("1.25 years") << int(Model::AgeYears) << " 1.25 " << years;
        const QString range = QStringLiteral("calcs.ped_dose.emergency.errors.age");
        QTest::newRow("a sign") << int(Model::AgeYears) << "-1" << range;
        // U+2212 is the typographic minus sign that word processors and web pages use. It is read
        // like "-", so the text counts as a negative number and not as one with a foreign
        // character.
        QTest::newRow("the minus sign") << int(Model::AgeYears) << "\u22121" << range;
        QTest::newRow("negative months") << int(Model::AgeMonths) << "-2" << range;
        QTest::newRow("2.5 months") << int(Model::AgeMonths) << "2.5" << months;
        QTest::newRow("2,5 months") << int(Model::AgeMonths) << "2,5" << months;
        const QString number = QStringLiteral("ui.enterNumber");
        QTest::newRow("a letter") << int(Model::AgeYears) << "2y" << number;
        QTest::newRow("letters") << int(Model::AgeYears) << "abc" << number;
        // Dropping the space would turn this into 15 years, a valid age and a wrong dose, so the
        // text is refused as no number.
        QTest::newRow("inner space") << int(Model::AgeYears) << "1 5" << number;
        QTest::newRow("a lone mark") << int(Model::AgeMonths) << "." << number;
        QTest::newRow("weight 5 kg") << int(Model::Weight) << "5 kg" << number;
        QTest::newRow("weight 1 5") << int(Model::Weight) << "1 5" << number;
        QTest::newRow("weight 1.2.5") << int(Model::Weight) << "1.2.5" << number;
        QTest::newRow("amount 100 mg") << int(Model::ConcentrationAmount) << "100 mg" << number;
        QTest::newRow("volume, a lone mark") << int(Model::ConcentrationVolume) << "." << number;
    }
    void aTextThatIsNoNumberOfItsFieldIsRefused()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        for (const char *code : {"tr", "en", "de"}) {
            const QString lang = QString::fromLatin1(code);
            Model model;
            model.setLang(lang);
            select(model, Indication::acutePain, "ibuprofen");
            // Starts from a child that can be dosed (6 months, 8 kg, 100 mg in 5 mL) and then
            // spoils one field, so any refusal is due to that field.
            enter(model, "", "6", "8", "100", "5");
            model.editField(field, text);
            model.calculate();
            QCOMPARE(model.fieldTexts().at(field), text);
            QVERIFY(!model.hasResult());
            QVERIFY(!model.error()); // refused before the service is asked
            QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{field});
            QCOMPARE(model.fieldErrors().at(field), t(key, lang));
            QVERIFY(model.fieldErrors().at(field) != key);
            // The message at the top adds the label of the field in front of the message under it,
            // so that it makes sense away from the field.
            QCOMPARE(model.errorMessage(), model.fieldLabels().at(field) + QStringLiteral(": ") + t(key, lang));

            // The replacement has to give a child ibuprofen admits. Years become 1, which with the
            // 6 months makes 18 months; any other field takes 6, which fits as months, as
            // kilograms above the 5 kg minimum, and as either half of the strength.
            model.editField(field, field == Model::AgeYears ? QStringLiteral("1") : QStringLiteral("6"));
            QVERIFY(!model.hasError());
            model.calculate();
            QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        }
    }

    // The message under an age field, written out in each language: the request for a number for
    // a text that is no number, as on every other field; the thousands message for thousands
    // grouped with a space; the field's own message for a number that is no whole number; the age
    // range's message for a negative whole number, the minus sign of a pasted text read as "-".
    void anAgeFieldsMessagesInEachLanguage_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages"); // en, de, tr
        // The lists follow the order en, de, tr, the same as the lists written out below;
        // checkFieldMessages receives them in that order.
        const QStringList number = clinova::test::enterNumberMessages();
        const QStringList years{"Enter whole years; use the months field for part of a year",
                                "Nur volle Jahre eingeben; Monate darüber hinaus im Monatsfeld angeben",
                                "Yılı tam sayı olarak girin; artan ayları ay alanına yazın"};
        const QStringList months{"Enter whole months", "Nur volle Monate eingeben", "Ayı tam sayı olarak girin"};
        const auto thousands = clinova::test::thousandsOutOfRangeMessages;
        QTest::newRow("years abc") << int(Model::AgeYears) << "abc" << number;
        QTest::newRow("years 1 5") << int(Model::AgeYears) << "1 5" << number;
        QTest::newRow("months 2 m") << int(Model::AgeMonths) << "2 m" << number;
        // Three digits after the space make this a thousands group, 1500, so it is a number
        // outside the range. "1 5" above has one digit after the space and is no number at all.
        QTest::newRow("years 1 500") << int(Model::AgeYears) << "1 500" << thousands("1 500", "1500");
        QTest::newRow("months 5 000") << int(Model::AgeMonths) << "5 000" << thousands("5 000", "5000");
        const QStringList range{"Enter a valid age: years from 0 to 17 and months from 0 to 11.",
                                "Ein gültiges Alter eingeben: Jahre von 0 bis 17 und Monate von 0 bis 11.",
                                "Geçerli bir yaş girin: yıl 0–17, ay 0–11."};
        QTest::newRow("years -5") << int(Model::AgeYears) << "-5" << range;
        QTest::newRow("years with the minus sign") << int(Model::AgeYears) << "\u22125" << range;
        QTest::newRow("months with the minus sign") << int(Model::AgeMonths) << "\u22122" << range;
        // Both negative and not whole: the message about whole years wins over the one about the
        // range.
        QTest::newRow("years -1.5, no whole number") << int(Model::AgeYears) << "-1.5" << years;
        QTest::newRow("years 1.5") << int(Model::AgeYears) << "1.5" << years;
        QTest::newRow("months 2,5") << int(Model::AgeMonths) << "2,5" << months;
    }
    void anAgeFieldsMessagesInEachLanguage()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        // The lambda describes a child of 2 years and 12 kg, leaving the field under test as the
        // one thing wrong with the age and weight.
        clinova::test::checkFieldMessages<Model>(field, text, messages,
                                                 [](Model &model) { enter(model, "2", "", "12"); });
    }

    void anAgeThatIsNoWholeNumberIsRefusedInEachLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << "en"
                            << "Age (years): Enter whole years; use the months field for part of a year";
        QTest::newRow("de") << "de"
                            << "Alter (Jahre): Nur volle Jahre eingeben; Monate darüber hinaus im Monatsfeld angeben";
        QTest::newRow("tr") << "tr"
                            << "Yaş (yıl): Yılı tam sayı olarak girin; artan ayları ay alanına yazın";
    }
    void anAgeThatIsNoWholeNumberIsRefusedInEachLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, message);
        Model model;
        model.setLang(lang);
        // No indication is chosen here; a new model starts with oral paracetamol for acute pain,
        // and the refusal of the age does not depend on the regimen.
        enter(model, "1.5", "", "10", "120", "5");
        model.calculate();
        QCOMPARE(model.errorMessage(), message);
        // The refusal follows a change of language, and the text stays as typed.
        model.setLang(lang == u"en" ? QStringLiteral("de") : QStringLiteral("en"));
        QCOMPARE(model.fieldTexts().at(Model::AgeYears), QStringLiteral("1.5"));
        // The message is expected in the new language without another calculate(), so a refusal
        // must not be frozen in the language it was raised in.
        QCOMPARE(model.fieldErrors().at(Model::AgeYears), t(QStringLiteral("ui.enterWholeYears"), model.lang()));
    }

    // Every short text of digits, marks, spaces, signs and letters typed as the years: the field
    // holds it as typed; a dose is given only for a text that can only mean a whole number of
    // years within 0 - 17, and always for plain digits within it; any other text is refused with
    // a message.
    void onlyAWholeNumberOfYearsIsDosed()
    {
        // The characters are picked to form the critical cases: 17 and 18 on either side of the
        // limit, decimal and grouping marks, signs, inner spaces and a letter.
        const QStringList texts = clinova::test::textsOver(QStringLiteral("0178.,- a+"), 3);
        for (const char *code : {"tr", "en", "de"}) {
            // One model serves all texts of a language, so each edit has to clear the dose of the
            // text before it. A dose left over would show up below as given for a text that is not
            // a whole number.
            Model model;
            model.setLang(QString::fromLatin1(code));
            select(model, Indication::acutePain);
            // The months stay at 6, so an empty years field still gives a valid age of 6 months.
            enter(model, "", "6", "12", "120", "5");
            for (const QString &text : texts) {
                model.editField(Model::AgeYears, text);
                model.calculate();
                const QString context = QString::fromLatin1(code) + QStringLiteral(" “") + text + u'”';
                QVERIFY2(model.fieldTexts().at(Model::AgeYears) == text, qPrintable(context));
                // A blank text counts as 0 years for that reason. For other texts the helper
                // returns a number only where the text plainly is one, which serves as an
                // independent reading to hold the model against.
                const std::optional<qint64> years =
                    text.trimmed().isEmpty() ? std::optional<qint64>(0) : clinova::test::plainWholeNumber(text);
                // First direction: a dose implies a plain whole number up to 17. Without a dose
                // there must be an error with a text, so no input is turned down silently.
                if (model.hasResult())
                    QVERIFY2(years && *years <= 17, qPrintable(context));
                else
                    QVERIFY2(model.hasError() && !model.errorMessage().isEmpty(), qPrintable(context));
                // Second direction: digits alone within the range must be dosed, otherwise a model
                // that refused everything would pass the check above.
                const bool plainDigits =
                    !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
                // years is dereferenced without a test, which relies on plainWholeNumber returning
                // a value for any text made of digits alone.
                if (plainDigits && *years <= 17)
                    QVERIFY2(model.hasResult(), qPrintable(context + u' ' + model.errorMessage()));
            }
        }
    }

    // Two refused texts are marked at once, each with its own message; the top message names
    // the first. Fixing one leaves the other marked.
    void everyRefusedTextIsMarkedAtOnce()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        select(model, Indication::acutePain);
        // In English "12,500" is a thousands group, 12500, which no weight can be, so only the
        // decimal is suggested. "1,200" could be meant either way as an amount, so that message
        // offers both spellings.
        enter(model, "2", "", "12,500", "1,200", "5");
        model.calculate();
        QVERIFY(!model.hasResult());
        // The extra parentheses are needed because the preprocessor would split the braced list at
        // its comma and see too many macro arguments.
        QCOMPARE(refusedFields(model.fieldErrors()), (QList<int>{Model::Weight, Model::ConcentrationAmount}));
        QCOMPARE(model.fieldErrors().at(Model::Weight),
                 QStringLiteral("“12,500” reads as 12500 with a thousands separator, outside this field's range; "
                                "for a decimal, write 12.5"));
        QCOMPARE(model.fieldErrors().at(Model::ConcentrationAmount),
                 QStringLiteral("Unclear whether “1,200” means thousands or a decimal: write 1200 for the thousands, "
                                "or 1.2 for the decimal"));
        // The top message takes the first refused field in field order, here the weight, while
        // both fields keep their own messages.
        QCOMPARE(model.errorMessage(), model.fieldLabels().at(Model::Weight) + QStringLiteral(": ")
                                           + model.fieldErrors().at(Model::Weight));

        model.editField(Model::Weight, QStringLiteral("12.5"));
        // calculate() runs again after one field was mended, and the other is still marked with no
        // change to its text.
        model.calculate();
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::ConcentrationAmount});
        model.editField(Model::ConcentrationAmount, QStringLiteral("120"));
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QVERIFY(refusedFields(model.fieldErrors()).isEmpty());
    }

    void paracetamolInEachLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("spoons");
        QTest::addColumn<QString>("eligible");
        // The dose of 150 mg from 120 mg in 5 mL is 150 / 120 x 5 = 6.25 mL, which is 6.25 / 5 =
        // 1.25 spoons of 5 mL. Only the decimal mark and the age units differ between languages.
        QTest::newRow("tr") << "tr" << "6,25 mL" << "1,25 x 5 mL" << "1 ay - <18 yıl";
        QTest::newRow("de") << "de" << "6,25 mL" << "1,25 x 5 mL" << "1 Mon. - <18 J.";
        QTest::newRow("en") << "en" << "6.25 mL" << "1.25 x 5 mL" << "1 mo - <18 yr";
    }
    void paracetamolInEachLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, volume);
        QFETCH(QString, spoons);
        QFETCH(QString, eligible);
        Model model;
        model.setLang(lang);
        QVERIFY(model.showsConcentration());
        // The note on the dosing weight belongs to the selected regimen and is there before
        // anything is calculated, while the weight is still to be entered.
        QCOMPARE(model.dosingWeightWarning(), t(kEmergency + "cautions.paracetamolIdealBodyWeight", lang));
        // The spaces around the volume are part of the test: they must not keep the number from
        // being read.
        enter(model, "3", "", "10", "120", " 5 ");
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        // 10 kg x 15 mg/kg = 150 mg.
        QCOMPARE(model.primaryDose(), QStringLiteral("150 mg"));
        QCOMPARE(model.primaryVolume(), volume);
        QCOMPARE(model.primaryDoseKind(), t(kEmergency + "doseKinds.dose", lang));
        QCOMPARE(model.secondaryDose(), QString());
        // The metrics come as spoons, daily maximum and eligible ages. 600 mg is four doses of 150
        // mg, in line with the schedule of at most four a day.
        QCOMPARE(column(model.metrics(), "value"), QStringList({spoons, "600 mg", eligible}));
        QCOMPARE(column(model.details(), "value"),
                 QStringList({t(kEmergency + "schedules.every4To6HoursMax4", lang),
                              t(kEmergency + "formulas.paracetamolAcutePain", lang), "120 mg / 5 mL"}));
        // The order of the warnings is part of what is checked, and the tones on the next line
        // belong to these keys by position: the first is informative blue, the rest amber.
        QCOMPARE(column(model.warnings(), "key"),
                 QStringList({"pedEmergencyOralMeasureWarning", "pedEmergencyCaution_paracetamolIdealBodyWeight",
                              "pedEmergencyCaution_paracetamolConservativeDailyLimit", "pedEmergencyClinicalWarning"}));
        QCOMPARE(column(model.warnings(), "tone"), QStringList({"blue", "amber", "amber", "amber"}));
        QVERIFY(!model.resultCritical());
        QCOMPARE(model.resultDrugLabel(), t(kEmergency + "drugs.paracetamol", lang));
        QCOMPARE(model.resultIndicationLabel(), t(kEmergency + "indications.acutePain", lang));
        QCOMPARE(column(model.sources(), "key"), QStringList({"pedEmergencySource_rchPain"}));
        QCOMPARE(column(model.sources(), "title"), QStringList({"RCH Analgesia and sedation, updated 2024-10"}));
        QCOMPARE(column(model.sources(), "url"),
                 QStringList({"https://www.rch.org.au/clinicalguide/guideline_index/Analgesia_and_sedation/"}));
    }

    void paracetamolYoungestAndHeaviest()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        // One month is the first age this row admits: 4 kg x 15 mg/kg = 60 mg, and 60 / 120 x 5 =
        // 2.5 mL.
        enter(model, "0", "1", "4", "120", "5");
        model.calculate();
        QCOMPARE(model.primaryDose(), QStringLiteral("60 mg"));
        QCOMPARE(model.primaryVolume(), QStringLiteral("2.5 mL"));

        // 70 kg x 15 mg/kg would be 1050 mg, so the dose is held at 1000 mg and the warning about
        // the maximum comes first in the list.
        enter(model, "14", "", "70", "500", "5");
        model.calculate();
        QCOMPARE(model.primaryDose(), QStringLiteral("1000 mg"));
        QCOMPARE(column(model.warnings(), "key").constFirst(), QStringLiteral("pedEmergencyMaximumWarning"));
    }

    void azithromycinSecondDose()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        select(model, Indication::pertussis);
        // 10 kg gives 100 mg on day 1, which is 100 / 200 x 5 = 2.5 mL. From day 2 it is half of
        // that: 50 mg, 1.25 mL or a quarter of a 5 mL spoon.
        enter(model, "1", "", "10", "200", "5");
        model.calculate();
        QCOMPARE(model.primaryDoseKind(), t(kEmergency + "doseKinds.day1", QStringLiteral("en")));
        QCOMPARE(model.primaryDose(), QStringLiteral("100 mg"));
        QCOMPARE(model.primaryVolume(), QStringLiteral("2.5 mL"));
        QCOMPARE(model.secondaryDose(), t(kEmergency + "doseKinds.days2To5", QStringLiteral("en"))
                                            + QStringLiteral(": 50 mg (1.25 mL; 0.25 x 5 mL)"));
        // This row has no cautions, so no note on the dosing weight is left over from the
        // paracetamol the model started with.
        QCOMPARE(model.dosingWeightWarning(), QString());
    }

    void inhaledPuffsByAge()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        select(model, Indication::acuteAsthma);
        QVERIFY(!model.showsConcentration());
        // Six years are 72 months. The result is given in puffs with the total behind it, 12 puffs
        // of 100 mcg = 1200 mcg, and there is no volume because nothing is measured out.
        enter(model, "6", "", "20");
        model.calculate();
        QCOMPARE(model.primaryDose(), QStringLiteral("12 puffs (1200 mcg)"));
        QVERIFY(model.primaryVolume().isEmpty());
        QVERIFY(column(model.warnings(), "key").contains(QStringLiteral("pedEmergencyInhalerStrengthWarning")));
        // Schedule and formula only: the third line that oral regimens show, the strength of the
        // liquid, is missing here.
        QCOMPARE(column(model.details(), "label").size(), 2);
    }

    void highAlertRegimens_data()
    {
        QTest::addColumn<int>("indication");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("dose");
        QTest::addColumn<QStringList>("warnings");
        // At 5 kg the dose is lifted to the smallest one allowed, 0.1 mg, and the warning about
        // the minimum leads the list.
        QTest::newRow("anaphylaxis raised") << int(Indication::anaphylaxis) << "5" << "0.1 mg"
                                            << QStringList{"pedEmergencyMinimumWarning",
                                                           "pedEmergencyPreparation_epinephrineIm1MgPerMl",
                                                           "pedEmergencyHighAlertWarning", "pedEmergencyClinicalWarning"};
        // At 30 kg the dose is held at the upper limit of 0.5 mg. This regimen names no
        // preparation, so the high alert follows the maximum warning directly.
        QTest::newRow("bradycardia lowered") << int(Indication::compromisedBradycardia) << "30" << "0.5 mg"
                                             << QStringList{"pedEmergencyMaximumWarning", "pedEmergencyHighAlertWarning",
                                                            "pedEmergencyCaution_algorithmDoseOnly",
                                                            "pedEmergencyClinicalWarning"};
        // 0.2 mg for 20 kg is 0.01 mg per kg with neither limit in play, so the list starts with
        // the preparation.
        QTest::newRow("cardiac arrest") << int(Indication::cardiacArrest) << "20" << "0.2 mg"
                                        << QStringList{"pedEmergencyPreparation_epinephrineIvIo0Point1MgPerMl",
                                                       "pedEmergencyHighAlertWarning",
                                                       "pedEmergencyCaution_algorithmDoseOnly",
                                                       "pedEmergencyClinicalWarning"};
    }
    void highAlertRegimens()
    {
        QFETCH(int, indication);
        QFETCH(QString, weight);
        QFETCH(QString, dose);
        QFETCH(QStringList, warnings);
        Model model;
        model.setLang(QStringLiteral("en"));
        select(model, Indication(indication));
        // Two years lie within the age window of all three regimens, so the table needs to vary
        // only the weight.
        enter(model, "2", "", qPrintable(weight));
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QVERIFY(model.resultCritical());
        QCOMPARE(model.primaryDose(), dose);
        QCOMPARE(column(model.warnings(), "key"), warnings);
        const QStringList tones = column(model.warnings(), "tone");
        const QStringList keys = column(model.warnings(), "key");
        // Keys and tones come from the same rows, so equal positions belong together. The
        // preparation and high alert warnings have to be red; the others are left to the list
        // comparison above.
        for (int i = 0; i < keys.size(); ++i) {
            if (keys.at(i).startsWith(QStringLiteral("pedEmergencyPreparation_")) || keys.at(i) == QStringLiteral("pedEmergencyHighAlertWarning"))
                QCOMPARE(tones.at(i), QStringLiteral("red"));
        }
        QCOMPARE(column(model.sources(), "title"), QStringList({indication == int(Indication::anaphylaxis)
                                                                    ? "RCH Anaphylaxis, updated 2025-10"
                                                                    : "American Heart Association 2025 PALS algorithms"}));
    }

    void selectionCascade()
    {
        Model model;
        enter(model, "2", "3", "12", "120", "5");
        model.calculate();
        QVERIFY(model.hasResult());

        model.chooseIndication(indicationIndex(Indication::anaphylaxis));
        QCOMPARE(model.indicationKey(), QStringLiteral("pedEmergencyIndicationField_anaphylaxis"));
        QCOMPARE(model.drugKey(), QStringLiteral("pedEmergencyDrugField_epinephrine"));
        QCOMPARE(model.routeKey(), QStringLiteral("pedEmergencyRouteField_intramuscular"));
        QVERIFY(!model.hasResult());
        // Age and weight describe the child and survive a new indication. The strength describes
        // one product, so it is emptied before it could be used for another drug.
        QCOMPARE(model.fieldTexts(), QStringList({"2", "3", "12", "", ""}));

        model.chooseIndication(indicationIndex(Indication::severeCroup));
        QCOMPARE(model.drugKey(), QStringLiteral("pedEmergencyDrugField_dexamethasone"));
        QCOMPARE(model.routeLabels().size(), 3);
        model.editField(Model::ConcentrationAmount, QStringLiteral("2"));
        model.chooseRoute(model.routeIndex()); // the same route again still empties the strength
        QCOMPARE(model.fieldTexts().at(Model::ConcentrationAmount), QString());
        // The second croup route is not oral, so the strength fields disappear and the empty
        // strength no longer stands in the way of the calculation.
        model.chooseRoute(1);
        QVERIFY(!model.showsConcentration());
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        // 12 kg gives 7.2 mg, 0.6 mg per kg. The language was never set in this test, and the
        // default one writes a decimal comma, hence the replacement.
        QCOMPARE(model.primaryDose(), QStringLiteral("7.2 mg").replace(u'.', u','));

        model.reset();
        QCOMPARE(model.indicationKey(), QStringLiteral("pedEmergencyIndicationField_acutePain"));
        QCOMPARE(model.drugKey(), QStringLiteral("pedEmergencyDrugField_paracetamol"));
        QCOMPARE(model.routeKey(), QStringLiteral("pedEmergencyRouteField_oral"));
        // Unlike a change of indication, reset() empties all five fields, age and weight included.
        QCOMPARE(model.fieldTexts(), QStringList(5, QString()));
        QVERIFY(!model.hasResult());
    }

    void editsClearTheDose()
    {
        Model model;
        enter(model, "2", "", "12", "120", "5");
        model.calculate();
        QVERIFY(model.hasResult());
        // 2 years and 1 month would be just as valid, yet the dose goes: it was worked out for the
        // earlier texts and must not stand beside new ones.
        model.editField(Model::AgeMonths, QStringLiteral("1"));
        QVERIFY(!model.hasResult());
        model.editField(Model::Weight, QString());
        model.calculate();
        QVERIFY(model.hasError());
        // An error is cleared by editing as well, without waiting for the next calculate().
        model.editField(Model::Weight, QStringLiteral("12"));
        QVERIFY(!model.hasError());
    }

    void ageTexts()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        // 18 months split into 1 x 12 + 6. A part that is zero is left out, so 5 months show no
        // years and 216 months show 18 years alone.
        QCOMPARE(model.formatAge(18), QStringLiteral("1 yr 6 mo"));
        QCOMPARE(model.formatAge(5), QStringLiteral("5 mo"));
        QCOMPARE(model.formatAge(216), QStringLiteral("18 yr"));
    }

    // Collects the texts the screen can show and then checks them in one go, so a value added
    // without its translation is found here even if no other test uses it.
    void everyValueHasItsTexts()
    {
        for (const char *code : {"tr", "en", "de"}) {
            const QString lang = QString::fromLatin1(code);
            Model model;
            model.setLang(lang);
            QStringList labels = model.indicationLabels() + model.fieldLabels() + model.fieldSuffixes();
            for (int i = 0; i < int(kPediatricEmergencyIndications.size()); ++i) {
                // Choosing an indication also selects its first drug, so the drug labels have to
                // be read after this call; the same holds for the route labels after chooseDrug.
                model.chooseIndication(i);
                labels += model.drugLabels();
                for (int d = 0; d < model.drugLabels().size(); ++d) {
                    model.chooseDrug(d);
                    labels += model.routeLabels();
                }
            }
            // Schedules, formulas, cautions and preparations are reached through the catalogue
            // rows, so a value that no row uses is not checked.
            for (const PediatricEmergencyRegimen &row : pediatricEmergencyRegimens()) {
                labels += t(kEmergency + "schedules." + name(row.schedule), lang);
                labels += t(kEmergency + "formulas." + name(row.formula), lang);
                for (const PediatricEmergencyCaution caution : row.cautions)
                    labels += t(kEmergency + "cautions." + name(caution), lang);
                if (row.preparation)
                    labels += t(kEmergency + "preparations." + name(*row.preparation), lang);
            }
            // The dose kinds are written out by hand; a new kind has to be added to this list to
            // be covered.
            for (const char *kind : {"dose", "day1", "firstDose", "days2To5", "subsequentDose"})
                labels += t(kEmergency + "doseKinds." + QLatin1String(kind), lang);
            // Counts through the error codes by number up to calculationOutOfRange. A code placed
            // after that one would not be reached until this bound is moved.
            for (int c = 0; c <= int(PediatricEmergencyRegimenErrorCode::calculationOutOfRange); ++c)
                labels += t(Model::errorKey(PediatricEmergencyRegimenErrorCode(c)), lang);
            // A text that still starts with "calcs." is a key and not a translation, so it counts
            // as missing just like an empty one.
            for (const QString &label : labels)
                QVERIFY2(!label.isEmpty() && !label.startsWith(QStringLiteral("calcs.")), qPrintable(label));
        }
    }
};

// These tests need no window or display either: the model is plain data and is exercised without
// any QML.
QTEST_GUILESS_MAIN(TestPediatricEmergencyRegimenPanelModel)
#include "tst_pediatric_emergency_regimen_panel_model.moc"
