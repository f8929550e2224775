// A change of language on the dosing screens: a number read when it was typed keeps its value and
// its result, its text written anew where the new language would read it otherwise ("12.500"
// kg typed in English shows "12,5" in German, where "12.500" groups thousands); a text refused
// where it was typed stays refused; and back in the first language nothing changes again.
#include "dosing/pediatric_drug_dose_reference_panel_model.h"
#include "dosing/pediatric_liquid_dose_screen_model.h"

#include <QTest>

using namespace clinova;
using Liquid = PediatricLiquidDoseScreenModel;

namespace {

// 10 mg/kg per dose, 3 a day, 100 mg in 5 mL, 1 mL steps, with the weight and the daily maximum
// as given, typed in English.
void fillLiquid(Liquid &model, const QString &weight, const QString &maxDaily)
{
    model.setLang(QStringLiteral("en"));
    model.editField(Liquid::Weight, weight);
    model.editField(Liquid::PrescribedDose, QStringLiteral("10"));
    model.editField(Liquid::DosesPerDay, QStringLiteral("3"));
    model.editField(Liquid::ConcentrationAmount, QStringLiteral("100"));
    model.editField(Liquid::ConcentrationVolume, QStringLiteral("5"));
    model.editField(Liquid::MaxDaily, maxDaily);
    model.chooseRounding(3);
}

} // namespace

class TestDosingLanguageChange : public QObject
{
    Q_OBJECT

private slots:
    // The weight has a range of its own, the daily maximum none: both keep their numbers.
    void liquidNumbersKeepTheirValues()
    {
        Liquid model;
        fillLiquid(model, QStringLiteral("12.500"), QStringLiteral("1234.500"));
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        const double mlPerDose = model.result()->roundedMlPerDose;

        for (const char *lang : {"de", "tr", "en"}) {
            model.setLang(QString::fromLatin1(lang));
            QCOMPARE(model.fieldTexts().at(Liquid::Weight), QStringLiteral("12,5"));
            QCOMPARE(model.fieldTexts().at(Liquid::MaxDaily), QStringLiteral("1234,5"));
            QCOMPARE(model.fieldTexts().at(Liquid::DosesPerDay), QStringLiteral("3"));
            QVERIFY2(model.hasResult(), lang);
            QVERIFY(!model.hasError());
            model.calculate();
            QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
            QCOMPARE(model.input()->weightKg, 12.5);
            QCOMPARE(model.input()->maxDailyDoseMg, std::optional<double>(1234.5));
            QCOMPARE(model.result()->roundedMlPerDose, mlPerDose);
        }
    }

    // "1,500" kg typed in English is refused, and stays so in German and back in English.
    void aRefusedTextStaysRefused()
    {
        Liquid model;
        fillLiquid(model, QStringLiteral("1,500"), QString());
        model.calculate();
        QVERIFY(!model.fieldErrors().at(Liquid::Weight).isEmpty());
        for (const char *lang : {"de", "en"}) {
            model.setLang(QString::fromLatin1(lang));
            QCOMPARE(model.fieldTexts().at(Liquid::Weight), QStringLiteral("1,500"));
            model.calculate();
            QVERIFY(!model.hasResult());
            QVERIFY(!model.fieldErrors().at(Liquid::Weight).isEmpty());
        }
    }

    void referenceWeightKeepsItsValue()
    {
        PediatricDrugDoseReferencePanelModel model;
        model.setLang(QStringLiteral("en"));
        model.editWeight(QStringLiteral("12.500"));
        model.calculate();
        QVERIFY2(model.hasResult(), qPrintable(model.errorMessage()));
        model.setLang(QStringLiteral("de"));
        QCOMPARE(model.weightText(), QStringLiteral("12,5"));
        QVERIFY(model.hasResult());
        QCOMPARE(model.resultWeightKg(), 12.5);
        model.setLang(QStringLiteral("en"));
        QCOMPARE(model.weightText(), QStringLiteral("12,5"));
        model.calculate();
        QCOMPARE(model.resultWeightKg(), 12.5);
    }
};

QTEST_GUILESS_MAIN(TestDosingLanguageChange)
#include "tst_dosing_language_change.moc"
