// The reference mode of the dosing screen: the usual range for a drug and a weight with its unit,
// the mg/kg range behind it, the route, and the notes and warnings in their order; the weight
// read in every notation; the hand-over weight; and the rules that clear a shown range.
#include "dosing/pediatric_drug_dose_reference_panel_model.h"

#include "text/i18n.h"

#include <QTest>

using namespace clinova;
using Model = PediatricDrugDoseReferencePanelModel;

namespace {

// Drives the panel model as the screen does: set the language, choose a drug by its row, type a
// weight, call `calculate()`, then read the range, the warnings or the refusal. The order matters,
// because a weight is read in the language in force when it is typed, and an edit drops the result
// shown before. Each slot creates its own models, so nothing carries over between tests. The
// string here is the common start of the translation keys that the tests look up.
const QString kReference = QStringLiteral("calcs.ped_dose.referenceDose.");

// Reduces the warning maps to their keys in order, so one comparison checks which warnings appear
// and in what sequence. A map without a key contributes an empty string and so still shows up as a
// difference.
QStringList keys(const QVariantList &rows)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(QStringLiteral("key")).toString());
    return values;
}

// `chooseDrug` takes a row and not an enum value, so the row is looked up in the table itself. The
// result is -1 for a drug without a row.
int rowOf(PediatricReferenceDrug drug)
{
    const auto table = PediatricDrugDoseReferenceService::table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].drug == drug)
            return int(i);
    }
    return -1;
}

} // namespace

class TestPediatricDrugDoseReferencePanelModel : public QObject
{
    Q_OBJECT

private slots:
    void ranges_data()
    {
        QTest::addColumn<int>("drug");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("doseRange");
        QTest::addColumn<QString>("mgPerKgRange");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("oral");
        // The expected lists use one fixed order: the drug's own note, the basis, then the maximum
        // or parenteral warning where it applies, and the clinical warning last.
        const QString basis = QStringLiteral("pedReferenceBasisWarning");
        const QString maximum = QStringLiteral("pedReferenceMaximumWarning");
        const QString parenteral = QStringLiteral("pedReferenceParenteralWarning");
        const QString clinical = QStringLiteral("pedReferenceClinicalWarning");
        // 20 x 10 = 200 and 20 x 15 = 300, joined by an en dash; paracetamol is dosed per dose,
        // hence mg/dose and not mg/day.
        QTest::newRow("paracetamol 20 kg") << int(PediatricReferenceDrug::paracetamol) << "20" << "en"
                                           << "200\u2013300 mg/dose" << "10\u201315 mg/kg/dose"
                                           << QStringList{basis, clinical} << true;
        // 80 x 15 = 1200 is lowered to 1000, which adds the maximum warning. The mg/kg line still
        // shows the unlimited 10 to 15.
        QTest::newRow("paracetamol 80 kg") << int(PediatricReferenceDrug::paracetamol) << "80" << "en"
                                           << "800\u20131000 mg/dose" << "10\u201315 mg/kg/dose"
                                           << QStringList{basis, maximum, clinical} << true;
        // Both ends are lowered to 400, so one number is shown instead of "400–400", while the
        // mg/kg line keeps its two ends.
        QTest::newRow("ibuprofen 100 kg") << int(PediatricReferenceDrug::ibuprofen) << "100" << "en"
                                          << "400 mg/dose" << "5\u201310 mg/kg/dose"
                                          << QStringList{basis, maximum, clinical} << true;
        QTest::newRow("azithromycin 12 kg") << int(PediatricReferenceDrug::azithromycin) << "12" << "en"
                                            << "120 mg/day" << "10 mg/kg/day" << QStringList{basis, clinical} << true;
        QTest::newRow("amoxicillin-clavulanate")
            << int(PediatricReferenceDrug::amoxicillinClavulanate) << "10" << "en" << "250\u2013450 mg/day"
            << "25\u201345 mg/kg/day" << QStringList{"pedReferenceDrugNote_amoxClavComponent", basis, clinical} << true;
        QTest::newRow("ceftriaxone") << int(PediatricReferenceDrug::ceftriaxone) << "10" << "en"
                                     << "500\u20131000 mg/day" << "50\u2013100 mg/kg/day"
                                     << QStringList{basis, parenteral, clinical} << false;
        // Clindamycin can be given by mouth or intravenously. The mixed route counts as not oral
        // and brings the parenteral warning, just like ceftriaxone, which is not given by mouth at
        // all.
        QTest::newRow("clindamycin") << int(PediatricReferenceDrug::clindamycin) << "10" << "en"
                                     << "200\u2013400 mg/day" << "20\u201340 mg/kg/day"
                                     << QStringList{basis, parenteral, clinical} << false;
        // 12.75 x 10 = 127.5 and 12.75 x 15 = 191.25: the range needs two decimals, and both the
        // decimal mark and the word for a dose follow the language.
        QTest::newRow("decimal comma tr") << int(PediatricReferenceDrug::paracetamol) << "12,75" << "tr"
                                          << "127,5\u2013191,25 mg/doz" << "10\u201315 mg/kg/doz"
                                          << QStringList{basis, clinical} << true;
        QTest::newRow("decimal comma de") << int(PediatricReferenceDrug::paracetamol) << "12,75" << "de"
                                          << "127,5\u2013191,25 mg/Gabe" << "10\u201315 mg/kg/Gabe"
                                          << QStringList{basis, clinical} << true;
        QTest::newRow("decimal point en") << int(PediatricReferenceDrug::paracetamol) << "12.75" << "en"
                                          << "127.5\u2013191.25 mg/dose" << "10\u201315 mg/kg/dose"
                                          << QStringList{basis, clinical} << true;
    }
    void ranges()
    {
        QFETCH(int, drug);
        QFETCH(QString, weight);
        QFETCH(QString, lang);
        QFETCH(QString, doseRange);
        QFETCH(QString, mgPerKgRange);
        QFETCH(QStringList, warnings);
        QFETCH(bool, oral);
        Model model;
        // Set before the weight is typed, because the language decides how the typed text is read.
        model.setLang(lang);
        model.chooseDrug(rowOf(PediatricReferenceDrug(drug)));
        model.editWeight(weight);
        model.calculate();
        // A refusal puts the model's own message into the test log, which tells why no range came
        // out.
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(model.doseRange(), doseRange);
        QCOMPARE(model.mgPerKgRange(), mgPerKgRange);
        QCOMPARE(keys(model.warnings()), warnings);
        QCOMPARE(model.resultOral(), oral);
        QCOMPARE(model.resultDrugLabel(), t(kReference + "drugs." + name(PediatricReferenceDrug(drug)), lang));
        // A text that starts with "calcs." is a translation key shown in place of its translation.
        // The same check is made on the warnings below.
        QVERIFY(!model.resultRouteLabel().startsWith(QStringLiteral("calcs.")));
        for (const QVariant &warning : model.warnings()) {
            const QString text = warning.toMap().value(QStringLiteral("text")).toString();
            QVERIFY2(!text.isEmpty() && !text.startsWith(QStringLiteral("calcs.")), qPrintable(text));
        }
    }

    void maximumWarningNamesTheMaximum()
    {
        Model model;
        model.setLang(QStringLiteral("en"));
        // No drug is chosen: a new model starts with paracetamol, whose 1000 mg maximum is the one
        // named in the expected text. At 80 kg the upper end, 1200 mg, exceeds it.
        model.editWeight(QStringLiteral("80"));
        model.calculate();
        // Position 1 follows the basis warning, as in the 80 kg row of `ranges_data`.
        const QVariantMap warning = model.warnings().at(1).toMap();
        QCOMPARE(warning.value("key").toString(), QStringLiteral("pedReferenceMaximumWarning"));
        QCOMPARE(warning.value("text").toString(), QStringLiteral("The upper end is limited to the maximum of 1000 mg/dose."));
        QCOMPARE(warning.value("tone").toString(), QStringLiteral("amber"));
    }

    // A weight the lookup refuses is named in the box and marked under its field with the weight
    // message; a text that is no number is refused before the lookup with the request for a
    // number, never with the range. The text stays as typed.
    void weightsThatAreRefused_data()
    {
        QTest::addColumn<QString>("weight");
        // Selects which of the two refusals is expected: true for the request for a number, false
        // for the message with the permitted weight range.
        QTest::addColumn<bool>("noNumber");
        // An empty field gets the range message and not "enter a number", the same as 0 or 101.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
        // The minus sign does not make this an unreadable text for the user: the answer is the
        // permitted range.
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("above 100 kg") << "101" << false;
        QTest::newRow("two marks") << "1.2.3" << true;
        QTest::newRow("a unit") << "5 kg" << true;
        // White space inside the text is not dropped; joining the digits would make it 15 kg.
        QTest::newRow("a space") << "1 5" << true;
    }
    void weightsThatAreRefused()
    {
        QFETCH(QString, weight);
        QFETCH(bool, noNumber);
        Model model;
        model.setLang(QStringLiteral("tr"));
        model.editWeight(weight);
        model.calculate();
        QVERIFY(!model.hasResult());
        QCOMPARE(model.weightText(), weight);
        if (noNumber) {
            // `error()` holds a refusal by the lookup, and the lookup was not reached. The box
            // text is made of the field's label and the message under the field.
            QVERIFY(!model.error());
            QCOMPARE(model.fieldErrors(), QStringList{QStringLiteral("Bir sayı girin")});
            QCOMPARE(model.errorMessage(), QStringLiteral("Vücut ağırlığı: Bir sayı girin"));
        } else {
            QCOMPARE(model.errorMessage(), t(kReference + "errors.weight", QStringLiteral("tr")));
            // The literal stands beside the lookup by key because, with a missing translation,
            // both sides of the comparison above could show the same bare key.
            QCOMPARE(model.errorMessage(), QStringLiteral("0,5 ile 100 kg arasında bir vücut ağırlığı girin."));
            QCOMPARE(model.fieldErrors(), QStringList{model.errorMessage()});
        }
        // Mending the weight calculates, and nothing stays marked.
        model.editWeight(QStringLiteral("20"));
        // Checked before `calculate()`: the edit alone removes the mark. The list keeps its one
        // entry, and an empty string means that the field is not refused.
        QCOMPARE(model.fieldErrors(), QStringList{QString()});
        model.calculate();
        QVERIFY(model.hasResult());
        QCOMPARE(model.fieldErrors(), QStringList{QString()});
    }

    // A weight with a thousands separator of the language is refused before anything is looked
    // up, naming the field and quoting the text, with how to write the decimal the range takes. Typed in Turkish, "12.500" stays refused when English becomes the
    // language; typed in English it is 12.5 kg.
    void thousandsGroupedWeightIsRefused()
    {
        Model model;
        model.setLang(QStringLiteral("tr"));
        // In Turkish the point groups thousands, so the text means 12500, far above 100 kg. Taking
        // it as 12.5 would be a guess, so the model refuses and offers "12,5" as the way to write
        // it.
        model.editWeight(QStringLiteral("12.500"));
        model.calculate();
        QVERIFY(!model.hasResult());
        QVERIFY(!model.error());
        QCOMPARE(model.errorMessage(),
                 QStringLiteral("Vücut ağırlığı: “12.500” binlik ayırıcıyla 12500 olarak okunur ve bu alanın aralığı "
                                "dışında kalır; ondalık sayı için 12,5 yazın"));
        // The change of language translates the message, including the suggested decimal, now
        // "12.5". It does not read the text again, so the next `calculate()` still refuses.
        model.setLang(QStringLiteral("en"));
        const QString english = QStringLiteral("“12.500” reads as 12500 with a thousands separator, outside this "
                                               "field's range; for a decimal, write 12.5");
        QCOMPARE(model.errorMessage(), QStringLiteral("Body weight: ") + english);
        model.calculate();
        QVERIFY(!model.hasResult());
        // The message stands under the field too.
        QCOMPARE(model.fieldErrors(), QStringList{english});
        // The text is the same, but typing it again has it read in English, where the point is the
        // decimal mark. The edit also clears the old error before anything is calculated.
        model.editWeight(QStringLiteral("12.500"));
        QVERIFY(!model.hasError());
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        QCOMPARE(model.resultWeightKg(), 12.5);
    }

    // The message under a refused weight measures both readings against the weight's 0.5 - 100 kg:
    // it offers the decimal only where the field then takes it.
    void aRefusedWeightOffersOnlyADecimalInRange_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message");
        // Neither 150000 nor 150 lies within 0.5 to 100 kg, so the message ends without a
        // suggestion; following one would only lead to the next refusal.
        QTest::newRow("150.000: 150 kg is out of range too")
            << "de" << "150.000"
            << "„150.000“ wird mit Tausendertrennzeichen als 150000 gelesen und liegt außerhalb des zulässigen Bereichs";
        // 3500 is out of range but 3.5 is not, so the decimal is offered, written with the German
        // comma.
        QTest::newRow("3.500: 3.5 kg is in range")
            << "de" << "3.500"
            << "„3.500“ wird mit Tausendertrennzeichen als 3500 gelesen und liegt außerhalb des zulässigen Bereichs; "
               "für eine Dezimalzahl 3,5 eingeben";
        // The upper limit belongs to the range, so 100 is offered, and without its zeros:
        // "100,000" could look like a thousands group again.
        QTest::newRow("100.000: the upper limit itself")
            << "tr" << "100.000"
            << "“100.000” binlik ayırıcıyla 100000 olarak okunur ve bu alanın aralığı dışında kalır; ondalık sayı için "
               "100 yazın";
    }
    void aRefusedWeightOffersOnlyADecimalInRange()
    {
        QFETCH(QString, lang);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        Model model;
        model.setLang(lang);
        model.editWeight(weight);
        model.calculate();
        QVERIFY(!model.hasResult());
        QCOMPARE(model.fieldErrors(), QStringList{message});
    }

    void handOverWeightIsTheResultsWeight()
    {
        Model model;
        // No language is set, and none is needed: with two digits after the comma the text cannot
        // be a thousands group.
        model.editWeight(QStringLiteral("12,75"));
        model.calculate();
        QCOMPARE(model.resultWeightKg(), 12.75);
    }

    void editsAndResetClearTheRange()
    {
        Model model;
        model.chooseDrug(rowOf(PediatricReferenceDrug::ibuprofen));
        QCOMPARE(model.drugKey(), QStringLiteral("pedReferenceDrugField_ibuprofen"));
        model.editWeight(QStringLiteral("20"));
        model.calculate();
        QVERIFY(model.hasResult());
        model.editWeight(QStringLiteral("21"));
        // The range goes at the edit itself, not at the next `calculate()`, so a range for 20 kg
        // cannot stand beside a field that says 21.
        QVERIFY(!model.hasResult());

        // Brings a result back, so that the next step shows that choosing a drug clears it too.
        model.calculate();
        model.chooseDrug(rowOf(PediatricReferenceDrug::naproxen));
        QVERIFY(!model.hasResult());

        // The weight was not typed again: choosing another drug drops the range but keeps the 21
        // kg.
        model.calculate();
        QVERIFY(model.hasResult());
        model.reset();
        QVERIFY(!model.hasResult());
        QCOMPARE(model.weightText(), QString());
        // Reset also returns the choice of drug to paracetamol; before it, naproxen was chosen.
        QCOMPARE(model.drugKey(), QStringLiteral("pedReferenceDrugField_paracetamol"));
    }

    void everyDrugAndNoteHasItsTexts()
    {
        for (const char *lang : {"tr", "en", "de"}) {
            Model model;
            model.setLang(QString::fromLatin1(lang));
            // One label for each table row, because the position in this list is what `chooseDrug`
            // receives.
            QCOMPARE(model.drugLabels().size(), int(PediatricDrugDoseReferenceService::table().size()));
            for (const QString &label : model.drugLabels())
                QVERIFY2(!label.startsWith(QStringLiteral("calcs.")), qPrintable(label));
            for (const PediatricDrugDoseReference &row : PediatricDrugDoseReferenceService::table()) {
                for (const QLatin1StringView note : row.noteKeys) {
                    const QString key = kReference + QStringLiteral("drugNotes.") + note;
                    // Relies on `t()` handing back the key itself when a language has no text for
                    // it, so getting the key back means a missing translation.
                    QVERIFY2(t(key, QString::fromLatin1(lang)) != key, qPrintable(key));
                }
            }
        }
    }
};

// Runs the slots with a core application and no GUI, so the tests need no display. The moc file is
// included at the end because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPediatricDrugDoseReferencePanelModel)
#include "tst_pediatric_drug_dose_reference_panel_model.moc"
