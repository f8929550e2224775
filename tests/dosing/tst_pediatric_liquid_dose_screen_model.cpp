// The pediatric dosing screen's state: reading the liquid fields in every language, the result's
// texts (measured volume with its unit, what it holds, the grid, the detail lines and the
// warnings beside them), the error messages, and the rules that keep a shown result tied to the
// inputs on screen (edits, basis, step, reset, the hand-over from the reference mode, modes).
#include "text/typed_number_message.h"
#include "dosing/pediatric_liquid_dose_screen_model.h"

#include "dosing/dosing_test_helpers.h"
#include "text/i18n.h"

#include <QTest>

#include <algorithm>

using namespace clinova;
using Model = PediatricLiquidDoseScreenModel;
using clinova::test::refusedFields;

namespace {

const QString kLiquid = QStringLiteral("calcs.ped_dose.liquid.");

struct Entry
{
    Model::Field field;
    const char *text;
};

void fill(Model &model, std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        model.editField(entry.field, QString::fromUtf8(entry.text));
}

QStringList column(const QVariantList &rows, const char *part)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(QString::fromLatin1(part)).toString());
    return values;
}

// 20 kg, 10 mg/kg per dose, 3 a day, 100 mg in 5 mL, 1 mL steps, at most 190 mg a dose.
void fillCappedExample(Model &model)
{
    fill(model, {{Model::Weight, "20"},
                 {Model::PrescribedDose, "10"},
                 {Model::DosesPerDay, "3"},
                 {Model::ConcentrationAmount, "100"},
                 {Model::ConcentrationVolume, "5"},
                 {Model::MaxSingle, "190"}});
    model.chooseRounding(3); // 1 mL
}

} // namespace

class TestPediatricLiquidDoseScreenModel : public QObject
{
    Q_OBJECT

private slots:
    void startsInReferenceModeWithDefaults()
    {
        Model model;
        QCOMPARE(model.mode(), Model::Reference);
        QCOMPARE(model.basisKey(), QStringLiteral("pedDoseBasisField_mgPerKgPerDose"));
        QCOMPARE(model.roundingKey(), QStringLiteral("pedDoseRoundingField_0.1"));
        QCOMPARE(model.fieldTexts(), QStringList(9, QString()));
        QVERIFY(!model.hasResult());
        QVERIFY(!model.hasError());
        QCOMPARE(column(model.modeButtons(), "key"),
                 QStringList({"pedDoseReferenceModeButton", "pedDoseLiquidModeButton", "pedDoseEmergencyModeButton"}));
    }

    void emptyFieldsAskForTheWeight()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        model.calculate();
        QVERIFY(model.hasError());
        QVERIFY(model.error() == PediatricLiquidDoseErrorCode::invalidWeightKg);
        QCOMPARE(model.errorMessage(), t(kLiquid + QStringLiteral("errors.weight"), QStringLiteral("en")));
        QCOMPARE(model.errorMessage(), QStringLiteral("Enter a body weight between 0.5 and 100 kg."));
        QVERIFY(!model.hasResult());
        // Every required field is marked at once; the optional ones are not.
        QCOMPARE(refusedFields(model.fieldErrors()),
                 (QList<int>{Model::Weight, Model::PrescribedDose, Model::DosesPerDay, Model::ConcentrationAmount,
                             Model::ConcentrationVolume}));
    }

    // One press of Calculate marks every refused field with its own message: texts the reader
    // refuses and values the service's checks refuse alike. The top message is the first marked
    // field's. Fixing one field leaves the others marked; a clean calculation marks none.
    void everyRefusedFieldIsMarkedAtOnce_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("messages"); // per field, in screen order: a key, or the text
        QTest::addColumn<QString>("fixText");         // for the first of them
        QTest::addColumn<QString>("topMessage");

        const QString refusedWeight = QStringLiteral("“1,500” reads as 1500 with a thousands separator, outside this "
                                                     "field's range; for a decimal, write 1.5");
        const QString weight = kLiquid + QStringLiteral("errors.weight");
        QTest::newRow("two texts") << "en" << QList<int>{Model::MaxSingle, Model::MaxDaily}
                                   << QStringList{"1,000", "4.000"}
                                   << QStringList{"Unclear whether “1,000” means thousands or a decimal: write 1000 for the thousands, or 1 for the decimal", "Unclear whether “4.000” means thousands or a decimal: write 4000 for the thousands, or 4 for the decimal"} << "1000"
                                   << t(kLiquid + "fields.maxSingle", "en") + ": " + "Unclear whether “1,000” means thousands or a decimal: write 1000 for the thousands, or 1 for the decimal";
        QTest::newRow("two values") << "de" << QList<int>{Model::Weight, Model::ConcentrationVolume}
                                    << QStringList{"120", "0"}
                                    << QStringList{weight, kLiquid + "errors.concentration"} << "12"
                                    << t(weight, "de");
        // The weight's check comes first on screen though the maximum's text is refused.
        QTest::newRow("text and value") << "en" << QList<int>{Model::Weight, Model::MaxSingle}
                                        << QStringList{"0.4", "1.000"} << QStringList{weight, "Unclear whether “1.000” means thousands or a decimal: write 1000 for the thousands, or 1 for the decimal"} << "4"
                                        << t(weight, "en");
        // A refused weight reads as no weight: it keeps the reader's message, not the check's.
        QTest::newRow("refused text, empty dose") << "en" << QList<int>{Model::Weight, Model::PrescribedDose}
                                                  << QStringList{"1,500", ""}
                                                  << QStringList{refusedWeight, kLiquid + "errors.dose"}
                                                  << "15"
                                                  << t(kLiquid + "fields.weight", "en") + ": " + refusedWeight;
        // A bottle volume without a course length marks the course length, beside a bad dose.
        QTest::newRow("dose, bottle without course") << "tr" << QList<int>{Model::PrescribedDose, Model::BottleVolume}
                                                     << QStringList{"0", "100"}
                                                     << QStringList{kLiquid + "errors.dose",
                                                                    kLiquid + "errors.bottleRequiresDuration"}
                                                     << "10" << t(kLiquid + "errors.dose", "tr");
    }
    void everyRefusedFieldIsMarkedAtOnce()
    {
        QFETCH(QString, lang);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, messages);
        const auto message = [&](int i) {
            return messages.at(i).contains(u' ') ? messages.at(i) : t(messages.at(i), lang);
        };
        QFETCH(QString, fixText);
        QFETCH(QString, topMessage);
        Model model;
        model.setLang(lang);
        fillCappedExample(model);
        model.editField(Model::MaxSingle, QString());
        for (int i = 0; i < fields.size(); ++i)
            model.editField(fields.at(i), texts.at(i));
        model.calculate();
        QVERIFY(!model.hasResult());
        QVERIFY(model.hasError());
        QCOMPARE(model.errorMessage(), topMessage);

        // The bottle volume's problem is marked on the course length.
        QList<int> marked = fields;
        if (marked.contains(Model::BottleVolume))
            marked.replace(marked.indexOf(Model::BottleVolume), Model::Duration);
        QCOMPARE(refusedFields(model.fieldErrors()), marked);
        for (int i = 0; i < marked.size(); ++i)
            QCOMPARE(model.fieldErrors().at(marked.at(i)), message(i));

        model.editField(fields.first(), fixText);
        QVERIFY(!model.hasError());
        model.calculate();
        QCOMPARE(refusedFields(model.fieldErrors()), marked.mid(1));
        QCOMPARE(model.fieldErrors().at(marked.at(1)), message(1));

        fillCappedExample(model);
        for (const Model::Field optional : {Model::MaxSingle, Model::MaxDaily, Model::BottleVolume})
            model.editField(optional, QString());
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QVERIFY(!model.hasError());
        QCOMPARE(model.fieldErrors(), QStringList(Model::kFieldCount, QString()));
    }

    void fieldsReadInEveryNotation_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("dosesPerDay");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("errorSuffix"); // empty: a result
        QTest::newRow("comma weight") << "2,5" << "1" << "" << "";
        QTest::newRow("point weight") << "2.5" << "1" << "" << "";
        QTest::newRow("mixed marks") << "1,2.3" << "1" << "" << "unclear:Körpergewicht";
        QTest::newRow("weight below range") << "0,4" << "1" << "" << "weight";
        QTest::newRow("no doses per day") << "2,5" << "" << "" << "dosesPerDay";
        QTest::newRow("25 doses per day") << "2,5" << "25" << "" << "dosesPerDay";
        QTest::newRow("blank optional field") << "2,5" << "1" << "   " << "";
        QTest::newRow("optional field no number") << "2,5" << "1" << "1.2.3" << "noNumber:Therapiedauer";
        // The weight has a range of its own: "2,500" is 2.5 kg in German. The duration has none:
        // "1.000" days could be either reading and is refused.
        QTest::newRow("weight 2,500") << "2,500" << "1" << "" << "";
        QTest::newRow("ambiguous optional field") << "2,5" << "1" << "1.000" << "ambiguous:Therapiedauer";
    }
    void fieldsReadInEveryNotation()
    {
        QFETCH(QString, weight);
        QFETCH(QString, dosesPerDay);
        QFETCH(QString, duration);
        QFETCH(QString, errorSuffix);
        Model model;
        model.setLang(QStringLiteral("de"));
        model.editField(Model::Weight, weight);
        fill(model, {{Model::PrescribedDose, "12"}, {Model::ConcentrationAmount, "100"}, {Model::ConcentrationVolume, "5"}});
        model.editField(Model::DosesPerDay, dosesPerDay);
        model.editField(Model::Duration, duration);
        model.calculate();
        if (errorSuffix.isEmpty()) {
            QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
            // 2.5 kg x 12 mg/kg = 30 mg at 20 mg/mL: 1.5 mL
            QCOMPARE(model.primaryVolume(), QStringLiteral("1,5 mL/Gabe"));
        } else if (errorSuffix.startsWith(u"unclear:")) {
            // Refused before the service: the field's label and the request for one decimal mark
            // (both marks, grouping nothing, offer no reading).
            QVERIFY(!model.hasResult());
            QVERIFY(!model.error());
            QCOMPARE(model.errorMessage(), errorSuffix.mid(8)
                         + QStringLiteral(": Unklar, welche Zahl mit „1,2.3“ gemeint ist: mit nur einem "
                                          "Dezimalzeichen und ohne Tausendertrennzeichen eingeben"));
        } else if (errorSuffix.startsWith(u"noNumber:")) {
            // Refused before the service: the field's label and the request for a number.
            QVERIFY(!model.hasResult());
            QVERIFY(!model.error());
            QCOMPARE(model.errorMessage(), errorSuffix.mid(9) + QStringLiteral(": Bitte eine Zahl eingeben"));
        } else if (errorSuffix.startsWith(u"ambiguous:")) {
            // Refused before the service: the field's label and how to write either reading.
            QVERIFY(!model.hasResult());
            QVERIFY(!model.error());
            QCOMPARE(model.errorMessage(), errorSuffix.mid(10)
                         + QStringLiteral(": Unklar, ob „1.000“ Tausender oder eine Dezimalzahl meint: 1000 für "
                                          "die Tausender oder 1 für die Dezimalzahl eingeben"));
        } else {
            QVERIFY(!model.hasResult());
            QCOMPARE(model.errorMessage(), t(kLiquid + QStringLiteral("errors.") + errorSuffix, QStringLiteral("de")));
        }
    }

    // A text that is no number of its field stays as typed and is refused under it, in every
    // language, before anything is computed: doses a day that are a number but no whole one (or
    // one with a sign, the minus sign of a pasted text too) with the request for a whole number
    // (never 25 doses for "2.5" or 12 for "1.2"), any text that is no number, of doses or of any
    // other field, with the request for a number, never with the range of the field's value
    // (never 15 kg for "1 5" or 5 for "5 kg"). Mending the text computes.
    void aTextThatIsNoNumberOfItsFieldIsRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        const QString doses = kLiquid + QStringLiteral("errors.dosesPerDay");
        for (const char *text : {"2.5", "2,5", "1.2", " 3.5 ", "-3", "\u22123"})
            QTest::newRow(qPrintable(QStringLiteral("doses ") + QString::fromUtf8(text)))
                << int(Model::DosesPerDay) << QString::fromUtf8(text) << doses;
        const QString number = QStringLiteral("ui.enterNumber");
        for (const char *text : {"3x", "3 1", "abc"})
            QTest::newRow(qPrintable(QStringLiteral("doses ") + QLatin1String(text)))
                << int(Model::DosesPerDay) << QString::fromLatin1(text) << number;
        QTest::newRow("weight 5 kg") << int(Model::Weight) << "5 kg" << number;
        QTest::newRow("weight 1 5") << int(Model::Weight) << "1 5" << number;
        QTest::newRow("weight 1.2.3") << int(Model::Weight) << "1.2.3" << number;
        QTest::newRow("dose 10 mg") << int(Model::PrescribedDose) << "10 mg" << number;
        QTest::newRow("volume 5 ml") << int(Model::ConcentrationVolume) << "5 ml" << number;
        QTest::newRow("maximum, a lone mark") << int(Model::MaxSingle) << "." << number;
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
            fillCappedExample(model);
            model.editField(field, text);
            model.calculate();
            QCOMPARE(model.fieldTexts().at(field), text);
            QVERIFY(!model.hasResult());
            QVERIFY(!model.error());
            QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{field});
            const QString message = t(key, lang);
            QCOMPARE(model.fieldErrors().at(field), message);
            QCOMPARE(model.errorMessage(), model.fieldLabels().at(field) + QStringLiteral(": ") + message);

            const bool doses = field == Model::DosesPerDay;
            model.editField(field, doses ? QStringLiteral("3") : QStringLiteral("20"));
            model.calculate();
            QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
            if (doses)
                QCOMPARE(model.input()->dosesPerDay, 3);
        }
    }

    // Thousands grouped with a space get the thousands message a grouping mark gets, in every
    // language: a field without a range of its own (a maximum) says how to write them, the doses a
    // day that they lie outside its range; a text that is no number asks for a number there too.
    void groupedThousandsAndNoNumberInEachLanguage_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages"); // en, de, tr
        const auto write = [](const QString &text, const QString &number) {
            return QStringList{QStringLiteral("Write %2 without a thousands separator, not “%1”").arg(text, number),
                               QStringLiteral("Ohne Tausendertrennzeichen eingeben: %2 statt „%1“").arg(text, number),
                               QStringLiteral("Binlik ayırıcı kullanmayın: “%1” yerine %2 yazın").arg(text, number)};
        };
        QTest::newRow("maximum daily dose 1 500") << int(Model::MaxDaily) << "1 500" << write("1 500", "1500");
        QTest::newRow("maximum single dose 5 000, a no-break space")
            << int(Model::MaxSingle) << "5\u00A0000" << write("5\u00A0000", "5000");
        QTest::newRow("doses 1 500") << int(Model::DosesPerDay) << "1 500"
                                     << clinova::test::thousandsOutOfRangeMessages("1 500", "1500");
        QTest::newRow("doses abc") << int(Model::DosesPerDay) << "abc" << clinova::test::enterNumberMessages();
        QTest::newRow("doses with the minus sign")
            << int(Model::DosesPerDay) << "\u22123"
            << QStringList{"Enter a whole number of doses per day from 1 to 24.",
                           "Eine ganze Zahl von 1 bis 24 Gaben pro Tag eingeben.",
                           "Günlük doz sayısını 1 ile 24 arasında tam sayı olarak girin."};
    }
    void groupedThousandsAndNoNumberInEachLanguage()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        clinova::test::checkFieldMessages<Model>(field, text, messages, fillCappedExample);
    }

    // Every short text of digits, marks, spaces, signs and letters typed as the doses a day: the
    // field holds it as typed; a dose is computed only for a text that can only mean a whole
    // number within 1 - 24, with that number, and always for plain digits within it; any other
    // text is refused with a message.
    void onlyAWholeNumberOfDosesIsComputed()
    {
        const QStringList texts = clinova::test::textsOver(QStringLiteral("0125.,- a+"), 3);
        for (const char *code : {"tr", "en", "de"}) {
            Model model;
            model.setLang(QString::fromLatin1(code));
            fillCappedExample(model);
            for (const QString &text : texts) {
                model.editField(Model::DosesPerDay, text);
                model.calculate();
                const QString context = QString::fromLatin1(code) + QStringLiteral(" “") + text + u'”';
                QVERIFY2(model.fieldTexts().at(Model::DosesPerDay) == text, qPrintable(context));
                const std::optional<qint64> doses = clinova::test::plainWholeNumber(text);
                if (model.hasResult()) {
                    QVERIFY2(doses && *doses >= 1 && *doses <= 24, qPrintable(context));
                    QVERIFY2(model.input()->dosesPerDay == *doses, qPrintable(context));
                } else {
                    QVERIFY2(model.hasError() && !model.errorMessage().isEmpty(), qPrintable(context));
                }
                const bool plainDigits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
                if (plainDigits && *doses >= 1 && *doses <= 24)
                    QVERIFY2(model.hasResult(), qPrintable(context + u' ' + model.errorMessage()));
            }
        }
    }

    // Maxima typed as "1,000" and "4,000" mg in English are refused, never read as 1 and 4 mg,
    // while a weight of "12.500" is 12.5 kg there.
    void thousandsGroupedMaximaAreRefused()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        fillCappedExample(model);
        fill(model, {{Model::MaxSingle, "1,000"}, {Model::MaxDaily, "4,000"}});
        model.calculate();
        QVERIFY(model.hasError());
        QVERIFY(!model.hasResult());
        QVERIFY(!model.error());
        QCOMPARE(refusedFields(model.fieldErrors()), (QList<int>{Model::MaxSingle, Model::MaxDaily}));
        QCOMPARE(model.errorMessage(),
                 QStringLiteral("Maximum single dose: Unclear whether “1,000” means thousands or a decimal: write 1000 "
                                "for the thousands, or 1 for the decimal"));

        fill(model, {{Model::Weight, "12.500"}, {Model::MaxSingle, "190"}, {Model::MaxDaily, ""}});
        QVERIFY(!model.hasError());
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(model.input()->weightKg, 12.5);
    }

    // A maximum single dose of "1.000" or "1,000" mg caps nothing in any language: it is refused
    // with how to write either reading, never read as 1 mg (0.1 mL of a 300 mg dose). The
    // weight, which has a range of its own, keeps reading "1.000" in English as 1 kg.
    void ambiguousMaximaAreRefusedInEveryLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("maxSingle");
        QTest::addColumn<QString>("label");
        for (const char *lang : {"en", "tr", "de"}) {
            for (const char *text : {"1.000", "1,000"}) {
                QTest::addRow("%s %s", lang, text)
                    << QString::fromLatin1(lang) << QString::fromLatin1(text)
                    << t(kLiquid + "fields.maxSingle", QString::fromLatin1(lang));
            }
        }
    }
    void ambiguousMaximaAreRefusedInEveryLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, maxSingle);
        QFETCH(QString, label);
        Model model;
        model.setLang(lang);
        // 20 kg x 15 mg/kg = 300 mg a dose of 100 mg in 5 mL.
        fill(model, {{Model::Weight, "20"},
                     {Model::PrescribedDose, "15"},
                     {Model::DosesPerDay, "3"},
                     {Model::ConcentrationAmount, "100"},
                     {Model::ConcentrationVolume, "5"}});
        model.editField(Model::MaxSingle, maxSingle);
        model.calculate();
        QVERIFY(!model.hasResult());
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::MaxSingle});
        const TypedNumberRefusal refusal{QStringLiteral("ui.ambiguousThousands"), maxSingle, QStringLiteral("1000"),
                                         QStringLiteral("1")};
        QCOMPARE(model.errorMessage(), label + QStringLiteral(": ") + typedNumberRefusalMessage(refusal, lang));

        model.editField(Model::MaxSingle, QStringLiteral("1000"));
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(model.result()->deliveredMgPerDose, 300.0);
        QVERIFY(!model.result()->cappedBySingleDose);
    }

    // "1,500" kg typed in English is refused; when German becomes the language it stays refused
    // (the message now in German) until the field is edited, never a weight of 1.5 kg.
    void aRefusedWeightStaysRefusedAfterALanguageChange()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        fillCappedExample(model);
        model.editField(Model::Weight, QStringLiteral("1,500"));
        model.calculate();
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::Weight});
        model.setLang(QStringLiteral("de"));
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::Weight});
        QCOMPARE(model.errorMessage(),
                 QStringLiteral("Körpergewicht: „1,500“ wird mit Tausendertrennzeichen als 1500 gelesen und liegt "
                                "außerhalb des zulässigen Bereichs; für eine Dezimalzahl 1,5 eingeben"));
        model.calculate();
        QVERIFY(!model.hasResult());
        QCOMPARE(refusedFields(model.fieldErrors()), QList<int>{Model::Weight});

        // Typed while German is the language, the same text is 1.5 kg.
        model.editField(Model::Weight, QStringLiteral("1,500"));
        QVERIFY(refusedFields(model.fieldErrors()).isEmpty());
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(model.input()->weightKg, 1.5);
    }

    // The measured volume, what it holds and the warnings, in each language.
    void cappedDoseInEachLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("exactVolume");
        QTest::addColumn<QString>("rounding");
        QTest::newRow("en") << "en" << "9 mL/dose" << "9.5 mL" << "1 mL (-5.3%)";
        QTest::newRow("tr") << "tr" << "9 mL/doz" << "9,5 mL" << "1 mL (-5,3%)";
        QTest::newRow("de") << "de" << "9 mL/Gabe" << "9,5 mL" << "1 mL (-5,3%)";
    }
    void cappedDoseInEachLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, primary);
        QFETCH(QString, exactVolume);
        QFETCH(QString, rounding);
        Model model;
        model.setLang(lang);
        fillCappedExample(model);
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));

        // 200 mg capped to 190 mg = 9.5 mL; 10 steps would pass the cap, so 9 mL = 180 mg.
        QCOMPARE(model.primaryVolume(), primary);
        QCOMPARE(model.deliveredDose(), QStringLiteral("180 mg"));
        QCOMPARE(column(model.metrics(), "value"),
                 QStringList({"190 mg", exactVolume, "570 mg", "27 mL"}));
        QCOMPARE(column(model.metrics(), "label"),
                 QStringList({t(kLiquid + "metrics.targetMgDose", lang), t(kLiquid + "metrics.exactMlDose", lang),
                              t(kLiquid + "metrics.targetMgDay", lang), t(kLiquid + "metrics.practicalMlDay", lang)}));
        QCOMPARE(column(model.details(), "value"), QStringList({"100 mg / 5 mL (20 mg/mL)", rounding}));

        QCOMPARE(column(model.warnings(), "key"),
                 QStringList({"pedDoseCapWarning", "pedDoseRoundingMaximumWarning", "pedDoseRoundingWarning"}));
        QCOMPARE(column(model.warnings(), "text"),
                 QStringList({t(kLiquid + "warnings.singleCap", lang), t(kLiquid + "warnings.roundingMaximum", lang),
                              t(kLiquid + "warnings.rounding", lang)}));
        QCOMPARE(column(model.warnings(), "tone"), QStringList({"amber", "amber", "red"}));
        for (const QString &text : column(model.warnings(), "text"))
            QVERIFY2(!text.startsWith(QStringLiteral("calcs.")), qPrintable(text));
    }

    void bothCapsAndNoThousandsSeparator()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        // 20 kg x 30 mg/kg = 600 mg, capped to 500 mg, then to 1200 / 3 = 400 mg.
        fill(model, {{Model::Weight, "20"},
                     {Model::PrescribedDose, "30"},
                     {Model::DosesPerDay, "3"},
                     {Model::ConcentrationAmount, "200"},
                     {Model::ConcentrationVolume, "5"},
                     {Model::MaxSingle, "500"},
                     {Model::MaxDaily, "1200"}});
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(model.primaryVolume(), QStringLiteral("10 mL/dose"));
        QCOMPARE(column(model.metrics(), "value").at(2), QStringLiteral("1200 mg"));
        const QVariantMap cap = model.warnings().constFirst().toMap();
        QCOMPARE(cap.value("key").toString(), QStringLiteral("pedDoseCapWarning"));
        QCOMPARE(cap.value("text").toString(), t(kLiquid + "warnings.bothCaps", QStringLiteral("en")));
    }

    void noMaximumIsNamedEvenWithoutRounding()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        // 10 kg x 12 mg/kg = 120 mg at 24 mg/mL: exactly 5 mL, nothing rounded.
        fill(model, {{Model::Weight, "10"},
                     {Model::PrescribedDose, "12"},
                     {Model::DosesPerDay, "4"},
                     {Model::ConcentrationAmount, "120"},
                     {Model::ConcentrationVolume, "5"}});
        model.calculate();
        QCOMPARE(model.primaryVolume(), QStringLiteral("5 mL/dose"));
        QCOMPARE(column(model.details(), "value").at(1), QStringLiteral("0.1 mL (0%)"));
        QCOMPARE(column(model.warnings(), "key"), QStringList({"pedDoseMaximumUncheckedWarning"}));

        // A maximum daily dose alone is a maximum: no warning at all.
        model.editField(Model::MaxDaily, QStringLiteral("2000"));
        model.calculate();
        QVERIFY(model.warnings().isEmpty());
    }

    void smallRoundingCarriesItsSignWithoutWarning()
    {
        Model model;
        model.setLang(QStringLiteral("tr"));
        // 148 mg at 20 mg/mL = 7.4 mL; 0.5 mL steps: 7.5 mL (+1.35 %), 150 mg.
        model.chooseBasis(2);
        model.chooseRounding(2);
        fill(model, {{Model::Weight, "30"},
                     {Model::PrescribedDose, "148"},
                     {Model::DosesPerDay, "2"},
                     {Model::ConcentrationAmount, "100"},
                     {Model::ConcentrationVolume, "5"},
                     {Model::MaxSingle, "400"}});
        model.calculate();
        QCOMPARE(model.primaryVolume(), QStringLiteral("7,5 mL/doz"));
        QCOMPARE(model.deliveredDose(), QStringLiteral("150 mg"));
        QCOMPARE(column(model.details(), "value").at(1), QStringLiteral("0,5 mL (+1,4%)"));
        QVERIFY(model.warnings().isEmpty());
    }

    // The deviation prints on its side of the warning's 5 %: one decimal as ever, two where one
    // decimal would print a deviation above 5 % as "+5%" (which is no warning), and the line with
    // its sign where two decimals cannot show it on its side.
    void roundingDeviationAgreesWithItsWarning_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("prescribedMg");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<bool>("warned");
        // At 100 mg/mL in 0.5 mL steps: 238.1 mg = 2.381 mL -> 2.5 mL is +4.998 %; 238 mg = 2.38 mL is
        // +5.042 %; 238.0951 mg = 2.380951 mL is +5.00004 %; 240 mg = 2.4 mL is +4.167 %.
        QTest::newRow("+4.998 %") << "en" << "238.1" << "0.5 mL (+5%)" << false;
        QTest::newRow("+5.042 %") << "en" << "238" << "0.5 mL (+5.04%)" << true;
        QTest::newRow("+5.042 %, de") << "de" << "238" << "0,5 mL (+5,04%)" << true;
        QTest::newRow("+5.00004 %") << "en" << "238.0951" << "0.5 mL (>5%)" << true;
        QTest::newRow("+5.00004 %, tr") << "tr" << "238,0951" << "0,5 mL (>5%)" << true;
        QTest::newRow("+4.167 % as ever") << "en" << "240" << "0.5 mL (+4.2%)" << false;
    }
    void roundingDeviationAgreesWithItsWarning()
    {
        QFETCH(QString, lang);
        QFETCH(QString, prescribedMg);
        QFETCH(QString, rounding);
        QFETCH(bool, warned);
        Model model;
        model.setLang(lang);
        model.chooseBasis(2);
        model.chooseRounding(2);
        fill(model, {{Model::Weight, "20"},
                     {Model::DosesPerDay, "2"},
                     {Model::ConcentrationAmount, "100"},
                     {Model::ConcentrationVolume, "1"},
                     {Model::MaxSingle, "400"}});
        model.editField(Model::PrescribedDose, prescribedMg);
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(column(model.details(), "value").at(1), rounding);
        QCOMPARE(column(model.warnings(), "key").contains(QStringLiteral("pedDoseRoundingWarning")), warned);
    }

    void courseAndBottles()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        // 1.2 mL five times a day for 10 days: 60 mL, one 60 mL bottle.
        model.chooseBasis(2);
        fill(model, {{Model::Weight, "15"},
                     {Model::PrescribedDose, "12"},
                     {Model::DosesPerDay, "5"},
                     {Model::ConcentrationAmount, "10"},
                     {Model::ConcentrationVolume, "1"},
                     {Model::Duration, "10"},
                     {Model::BottleVolume, "60"}});
        model.calculate();
        QCOMPARE(column(model.metrics(), "value"), QStringList({"12 mg", "1.2 mL", "60 mg", "6 mL", "60 mL", "1"}));
        QCOMPARE(column(model.metrics(), "label").at(5), t(kLiquid + "metrics.bottleCount", QStringLiteral("en")));
    }

    void choicesAndUnitsFollowTheLanguage()
    {
        Model model;
        model.setLang(QStringLiteral("tr"));
        QCOMPARE(model.roundingLabels(), QStringList({"0,01 mL", "0,1 mL", "0,5 mL", "1 mL"}));
        model.setLang(QStringLiteral("en"));
        QCOMPARE(model.roundingLabels(), QStringList({"0.01 mL", "0.1 mL", "0.5 mL", "1 mL"}));
        model.chooseRounding(3);
        QCOMPARE(model.roundingKey(), QStringLiteral("pedDoseRoundingField_1.0"));
        QCOMPARE(model.fieldSuffixes().at(Model::PrescribedDose), t(kLiquid + "units.mgKgDose", QStringLiteral("en")));
        model.chooseBasis(1);
        QCOMPARE(model.basisKey(), QStringLiteral("pedDoseBasisField_mgPerKgPerDay"));
        QCOMPARE(model.fieldSuffixes().at(Model::PrescribedDose), t(kLiquid + "units.mgKgDay", QStringLiteral("en")));
        QCOMPARE(model.basisLabels().size(), 3);
        for (const QString &label : model.basisLabels() + model.fieldLabels())
            QVERIFY2(!label.startsWith(QStringLiteral("calcs.")), qPrintable(label));
    }

    // Everything that changes the inputs takes the shown result (or error) away.
    void aShownResultBelongsToTheInputsOnScreen_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("edit") << 0;
        QTest::newRow("basis") << 1;
        QTest::newRow("step") << 2;
        QTest::newRow("reset") << 3;
    }
    void aShownResultBelongsToTheInputsOnScreen()
    {
        QFETCH(int, change);
        Model model;
        model.setMode(Model::Liquid);
        fillCappedExample(model);
        model.calculate();
        QVERIFY(model.hasResult());
        switch (change) {
        case 0:
            model.editField(Model::BottleVolume, QStringLiteral("1"));
            break;
        case 1:
            model.chooseBasis(0);
            break;
        case 2:
            model.chooseRounding(3);
            break;
        case 3:
            model.reset();
            QCOMPARE(model.fieldTexts(), QStringList(9, QString()));
            QCOMPARE(model.basisIndex(), 0);
            QCOMPARE(model.roundingKey(), QStringLiteral("pedDoseRoundingField_0.1"));
            QCOMPARE(model.mode(), Model::Liquid);
            break;
        }
        QVERIFY(!model.hasResult());
        QVERIFY(model.metrics().isEmpty());
        QVERIFY(model.warnings().isEmpty());

        model.editField(Model::Weight, QString());
        model.calculate();
        QVERIFY(model.hasError());
        model.editField(Model::Weight, QStringLiteral("2"));
        QVERIFY(!model.hasError());
    }

    void modesKeepTheLiquidState()
    {
        Model model;
        fillCappedExample(model);
        model.setMode(Model::Liquid);
        model.calculate();
        model.setMode(Model::Emergency);
        model.setMode(Model::Reference);
        model.setMode(Model::Liquid);
        QVERIFY(model.hasResult());
        QCOMPARE(model.fieldTexts().at(Model::MaxSingle), QStringLiteral("190"));
    }

    void handOverFromTheReferenceMode_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("expected");
        // Written as the weight field reads it in the language.
        QTest::newRow("12.5 tr") << "tr" << 12.5 << "12,5";
        QTest::newRow("20 de") << "de" << 20.0 << "20";
        QTest::newRow("12.75 en") << "en" << 12.75 << "12.75";
        QTest::newRow("12.75 de") << "de" << 12.75 << "12,75";
    }
    void handOverFromTheReferenceMode()
    {
        QFETCH(QString, lang);
        QFETCH(double, weight);
        QFETCH(QString, expected);
        Model model;
        model.setLang(lang);
        fillCappedExample(model);
        model.chooseBasis(1);
        model.calculate();
        QVERIFY(model.hasResult() || model.hasError());
        model.openLiquidConversion(weight);
        QCOMPARE(model.mode(), Model::Liquid);
        QCOMPARE(model.fieldTexts().at(Model::Weight), expected);
        QVERIFY(!model.hasResult());
        QVERIFY(!model.hasError());
        QCOMPARE(model.fieldTexts().at(Model::MaxSingle), QStringLiteral("190"));
        QCOMPARE(model.basisIndex(), 1);
        QCOMPARE(model.roundingKey(), QStringLiteral("pedDoseRoundingField_1.0"));
        // The handed weight reads back as the same number.
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
    }

    void everyErrorCodeHasAMessage()
    {
        for (int code = 0; code <= int(PediatricLiquidDoseErrorCode::calculationOutOfRange); ++code) {
            const QString key = Model::errorKey(PediatricLiquidDoseErrorCode(code));
            for (const char *lang : {"tr", "en", "de"})
                QVERIFY2(t(key, QString::fromLatin1(lang)) != key, qPrintable(key));
        }
    }
};

QTEST_GUILESS_MAIN(TestPediatricLiquidDoseScreenModel)
#include "tst_pediatric_liquid_dose_screen_model.moc"
