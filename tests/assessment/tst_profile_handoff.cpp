#include "assessment/calculator_screen_model.h"
#include "profile/patient_profile.h"
#include "profile/profile_labels.h"
#include "support/calculator_test_helpers.h"
#include "support/test_scope.h"

#include <QtTest>

#include <array>
#include <cmath>

using namespace clinova;
using clinova::test::vals;

namespace {

const std::array<QString, 3> kLanguages{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("tr")};

// How far from a line the sweep puts a value, on either side and on it: from clearly away down
// to below what two decimals show, and to below the 12 significant digits results are banded on.
constexpr std::array<double, 15> kOffsets{-0.5,   -0.05, -0.004, -0.0004, -1e-5, -1e-8, -1e-11, 0,
                                          1e-11, 1e-8,  1e-5,   0.0004,  0.004, 0.05,  0.5};

// The inputs that give a renal calculator a wanted result, solved from its formula. Age and sex
// are the row's; the creatinine (or, for the clearance, the weight) is solved for.
ValuesMap ckdEpiInputs(double egfr, double age, bool female)
{
    const double kappa = female ? 0.7 : 0.9;
    const double alpha = female ? -0.241 : -0.302;
    const double atKappa = 142.0 * std::pow(0.9938, age) * (female ? 1.012 : 1.0);
    // Above the eGFR at creatinine = kappa the low-creatinine branch holds.
    const double ratio = egfr <= atKappa ? std::pow(egfr / atKappa, -1 / 1.2) : std::pow(egfr / atKappa, 1 / alpha);
    return vals({{"age", age}, {"sex", female ? "female" : "male"}, {"creatinine", ratio * kappa}});
}

ValuesMap mdrdInputs(double egfr, double age, bool female)
{
    const double scale = 175.0 * std::pow(age, -0.203) * (female ? 0.742 : 1.0);
    return vals({{"age", age}, {"sex", female ? "female" : "male"}, {"creatinine", std::pow(egfr / scale, -1 / 1.154)}});
}

// (140 - 68) x weight / (72 x 1.0): the clearance is the weight (x 0.85 for a woman).
ValuesMap crclInputs(double clearance, double, bool female)
{
    return vals({{"age", 68.0}, {"sex", female ? "female" : "male"}, {"weight", clearance / (female ? 0.85 : 1.0)},
                 {"creatinine", 1.0}});
}

// The eGFR that MDRD computes of its inputs, on the 12 significant digits results are banded on.
double mdrdValue(const ValuesMap &values)
{
    double egfr = 175.0 * std::pow(values.value("creatinine").asNumber(), -1.154)
        * std::pow(values.value("age").asNumber(), -0.203);
    if (values.value("sex").asText() == u"female")
        egfr *= 0.742;
    return QString::number(egfr, 'g', 12).toDouble();
}

using Inputs = ValuesMap (*)(double value, double age, bool female);

// What a calculator says of its result, and what the profile must then say of the value carried.
enum class Verdict {
    egfrStage,       // CKD-EPI: the label starts with the KDIGO stage ("G3b — ...")
    mdrdBand,        // MDRD: >= 60 low, 30 - 60 mod, < 30 high; the profile stages it as any eGFR
    clearanceBand,   // Cockcroft-Gault: >= 60 low ("Normal"), below it mod ("Decreased")
};

struct RenalCalculator
{
    const char *id;
    Inputs inputs;
    Verdict verdict;
    RenalMeasure measure;
    // The lines the calculator bands its result by.
    std::vector<double> lines;
};

// The severity a band of lines gives a value of the profile, as the calculator names it.
SevClass mdrdSeverity(double value)
{
    return value >= 60 ? SevClass::low : value >= 30 ? SevClass::mod : SevClass::high;
}

} // namespace

// A renal value or a Child-Pugh class carried from a calculator to the patient profile keeps the
// calculator's verdict: swept over values just below, on and above every line the calculator
// bands its result by, in every language, through the page's suggestion, the renal dialog's text
// as its field reads it back, and the profile as stored and read again.
class TestProfileHandoff : public QObject
{
    Q_OBJECT
    clinova::test::TestScope m_scope;

private slots:
    void renalValueKeepsTheCalculatorsVerdict_data()
    {
        QTest::addColumn<int>("calculator");
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("female");
        QTest::newRow("CKD-EPI, man of 18") << 0 << 18.0 << false;
        QTest::newRow("CKD-EPI, woman of 50") << 0 << 50.0 << true;
        // At 85 an eGFR of 90 lies on the low-creatinine branch.
        QTest::newRow("CKD-EPI, man of 85") << 0 << 85.0 << false;
        QTest::newRow("MDRD, man of 40") << 1 << 40.0 << false;
        QTest::newRow("MDRD, woman of 70") << 1 << 70.0 << true;
        QTest::newRow("Cockcroft-Gault, man") << 2 << 68.0 << false;
        QTest::newRow("Cockcroft-Gault, woman") << 2 << 68.0 << true;
    }
    void renalValueKeepsTheCalculatorsVerdict()
    {
        static const RenalCalculator kCalculators[] = {
            {"egfr_ckdepi", ckdEpiInputs, Verdict::egfrStage, RenalMeasure::egfr, {90, 60, 45, 30, 15}},
            {"egfr_mdrd", mdrdInputs, Verdict::mdrdBand, RenalMeasure::egfr, {90, 60, 45, 30, 15}},
            {"crcl", crclInputs, Verdict::clearanceBand, RenalMeasure::creatinineClearance, {60}},
        };
        QFETCH(int, calculator);
        QFETCH(double, age);
        QFETCH(bool, female);
        const RenalCalculator &calc = kCalculators[calculator];
        CalculatorScreenModel page;
        page.setCalculatorId(QString::fromLatin1(calc.id));
        for (const QString &lang : kLanguages) {
            page.setLang(lang);
            for (const double line : calc.lines) {
                for (const double offset : kOffsets) {
                    const ValuesMap inputs = calc.inputs(line + offset, age, female);
                    page.edit(inputs);
                    const QVariantMap result = page.result();
                    const QString context = lang + u' ' + QString::number(line + offset, 'g', 15) + u' '
                        + result.value("value").toString() + u' ' + result.value("label").toString();

                    // The page's suggestion, the dialog's text and what its field reads back.
                    const QVariant suggested = page.suggestedRenalValue();
                    QVERIFY2(suggested.isValid(), qPrintable(context));
                    const QString text = renalDialogText(suggested.toDouble(), lang);
                    const std::optional<double> typed = parseRenalDialogValue(text, lang);
                    QVERIFY2(typed, qPrintable(context + u' ' + text));
                    // Stored and read again, as the next start of the app reads it.
                    const PatientProfile profile = PatientProfile().withRenalFunction(
                        RenalFunction::fromStorage(RenalFunction{*typed, calc.measure}.toStorage()));
                    const double saved = profile.renalFunction()->value;
                    const QString shown = context + QStringLiteral(" -> “") + text + u'”';
                    // The labels print the value saved as the dialog showed it.
                    const QString label = renalFunctionLabel(*profile.renalFunction(), lang, true).section(u' ', -1);
                    QVERIFY2(parseRenalDialogValue(label, lang) == std::optional<double>(saved), qPrintable(shown));

                    const SevClass severity = *sevClassFromName(result.value("severity").toString());
                    bool below60 = false;
                    switch (calc.verdict) {
                    case Verdict::egfrStage: {
                        const QString stage = result.value("label").toString().section(u' ', 0, 0);
                        QVERIFY2(stage.startsWith(u'G'), qPrintable(context));
                        QCOMPARE(egfrStage(saved), stage);
                        QVERIFY2(renalFunctionLabel(*profile.renalFunction(), lang).endsWith(stage), qPrintable(shown));
                        below60 = !(saved >= 60);
                        QCOMPARE(below60, stage != u"G1" && stage != u"G2");
                        break;
                    }
                    case Verdict::mdrdBand:
                        QVERIFY2(mdrdSeverity(saved) == severity, qPrintable(shown));
                        QVERIFY2(egfrStage(saved) == egfrStage(mdrdValue(inputs)), qPrintable(shown));
                        below60 = severity != SevClass::low;
                        break;
                    case Verdict::clearanceBand:
                        QVERIFY2((saved >= 60 ? SevClass::low : SevClass::mod) == severity, qPrintable(shown));
                        below60 = severity != SevClass::low;
                        break;
                    }
                    // The profile marks the renal condition exactly where the calculator's value
                    // lies below 60.
                    QVERIFY2(profile.holds(PatientCondition::renal) == below60, qPrintable(shown));
                }
            }
        }
    }

    // The values the issue was found with: printed as the line with its sign, carried below it.
    void aValuePrintedAsALineIsCarriedBelowIt_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("eGFR 29.999 G4") << "egfr_ckdepi" << 29.999 << "<30" << "29.999" << "29,999";
        QTest::newRow("eGFR 14.999 G5") << "egfr_ckdepi" << 14.999 << "<15" << "14.999" << "14,999";
        // Closer to the line than three decimals tell: the nearest three-decimal number below it.
        QTest::newRow("eGFR 29.99999928 G4") << "egfr_ckdepi" << 29.99999928 << "<30" << "29.999" << "29,999";
        QTest::newRow("CrCl 59.996 decreased") << "crcl" << 59.996 << "<60" << "59.996" << "59,996";
        // Two decimals show it: the value as printed, never "60".
        QTest::newRow("eGFR 59.96 G3a") << "egfr_ckdepi" << 59.96 << "59.96" << "59.96" << "59,96";
    }
    void aValuePrintedAsALineIsCarriedBelowIt()
    {
        QFETCH(QString, id);
        QFETCH(double, value);
        CalculatorScreenModel page;
        page.setLang(QStringLiteral("en"));
        page.setCalculatorId(id);
        page.edit(id == u"crcl" ? crclInputs(value, 0, false) : ckdEpiInputs(value, 50, false));
        QTEST(page.result().value("value").toString(), "printed");
        QTEST(renalDialogText(page.suggestedRenalValue().toDouble(), QStringLiteral("en")), "english");
        QTEST(renalDialogText(page.suggestedRenalValue().toDouble(), QStringLiteral("de")), "german");
    }

    // Every Child-Pugh result carries the class its label names.
    void childPughClassIsTheCalculators()
    {
        CalculatorScreenModel page;
        page.setCalculatorId(QStringLiteral("child_pugh"));
        for (const QString &lang : kLanguages) {
            page.setLang(lang);
            for (int combination = 0; combination < 243; ++combination) {
                ValuesMap values;
                int rest = combination;
                for (const char *item : {"bilirubin", "albumin", "inr", "ascites", "enceph"}) {
                    values.insert(QString::fromLatin1(item), rest % 3 + 1);
                    rest /= 3;
                }
                page.edit(values);
                const QString suggested = page.suggestedChildPugh();
                const auto cls = childPughClassFromName(suggested);
                QVERIFY2(cls, qPrintable(page.result().value("value").toString()));
                const PatientProfile profile = PatientProfile().withChildPugh(*cls);
                QCOMPARE(childPughLabel(*profile.childPugh()), page.result().value("label").toString());
                QVERIFY(profile.holds(PatientCondition::hepatic));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestProfileHandoff)
#include "tst_profile_handoff.moc"
