#include "profile/profile_labels.h"
#include "base/typed_number.h"
#include "support/profile_test_helpers.h"
#include "text/i18n.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace clinova;
using clinova::test::profileOf;

namespace {
constexpr auto egfr = RenalMeasure::egfr;
constexpr auto crcl = RenalMeasure::creatinineClearance;
} // namespace

// Labels, stages, suggestions and the renal dialog's value rule.
class TestProfileLabels : public QObject
{
    Q_OBJECT
private slots:
    void renalLabels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("longLabel");
        QTest::addColumn<QString>("shortLabel");
        const int e = int(egfr), c = int(crcl);
        QTest::newRow("tr eGFR") << 45.0 << e << "tr" << "eGFR 45 mL/dk/1,73 m² · G3a" << "eGFR 45";
        QTest::newRow("tr 59.96 keeps its side of 60")
            << 59.96 << e << "tr" << "eGFR 59,96 mL/dk/1,73 m² · G3a" << "eGFR 59,96";
        QTest::newRow("en 29.999 keeps its side of 30")
            << 29.999 << e << "en" << "eGFR 29.999 mL/min/1.73 m² · G4" << "eGFR 29.999";
        QTest::newRow("de 29.999 in the German mark")
            << 29.999 << e << "de" << "eGFR 29,999 mL/min/1,73 m² · G4" << "eGFR 29,999";
        QTest::newRow("en CrCl 59.996 keeps its side of 60") << 59.996 << c << "en" << "CrCl 59.996 mL/min"
                                                             << "CrCl 59.996";
        // Closer to a line than three decimals tell: the nearest three-decimal number on its side,
        // as a profile stored with such a value keeps it.
        QTest::newRow("tr 29.99999928 below 30")
            << 29.99999928 << e << "tr" << "eGFR 29,999 mL/dk/1,73 m² · G4" << "eGFR 29,999";
        QTest::newRow("de 60.0000004 above 60")
            << 60.0000004 << e << "de" << "eGFR 60,001 mL/min/1,73 m² · G2" << "eGFR 60,001";
        QTest::newRow("en 1e-12 below 60")
            << 59.999999999999 << e << "en" << "eGFR 59.999 mL/min/1.73 m² · G3a" << "eGFR 59.999";
        QTest::newRow("exact half goes up") << 45.25 << e << "tr" << "eGFR 45,3 mL/dk/1,73 m² · G3a" << "eGFR 45,3";
        QTest::newRow("tr CrCl") << 37.5 << c << "tr" << "KrKl 37,5 mL/dk" << "KrKl 37,5";
        QTest::newRow("en CrCl one decimal") << 37.5 << c << "en" << "CrCl 37.5 mL/min" << "CrCl 37.5";
        QTest::newRow("en eGFR") << 90.0 << e << "en" << "eGFR 90 mL/min/1.73 m² · G1" << "eGFR 90";
        QTest::newRow("en CrCl") << 120.0 << c << "en" << "CrCl 120 mL/min" << "CrCl 120";
        QTest::newRow("de eGFR") << 14.9 << e << "de" << "eGFR 14,9 mL/min/1,73 m² · G5" << "eGFR 14,9";
        QTest::newRow("de CrCl") << 0.5 << c << "de" << "KrCl 0,5 mL/min" << "KrCl 0,5";
    }
    void renalLabels()
    {
        QFETCH(double, value);
        QFETCH(int, measure);
        QFETCH(QString, lang);
        const RenalFunction renal{value, RenalMeasure(measure)};
        QTEST(renalFunctionLabel(renal, lang), "longLabel");
        QTEST(renalFunctionLabel(renal, lang, true), "shortLabel");
    }

    void stagesFollowTheRawValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("stage");
        QTest::newRow("90") << 90.0 << "G1";
        QTest::newRow("89.9") << 89.9 << "G2";
        QTest::newRow("89.96") << 89.96 << "G2";
        QTest::newRow("60") << 60.0 << "G2";
        QTest::newRow("59.9") << 59.9 << "G3a";
        QTest::newRow("45") << 45.0 << "G3a";
        QTest::newRow("44.99") << 44.99 << "G3b";
        QTest::newRow("30") << 30.0 << "G3b";
        QTest::newRow("29.9") << 29.9 << "G4";
        QTest::newRow("15") << 15.0 << "G4";
        QTest::newRow("14.9") << 14.9 << "G5";
        QTest::newRow("0") << 0.0 << "G5";
    }
    void stagesFollowTheRawValue()
    {
        QFETCH(double, value);
        QFETCH(QString, stage);
        QCOMPARE(egfrStage(value), stage);
        QVERIFY(renalFunctionLabel(RenalFunction{value, egfr}, "en").endsWith(QStringLiteral(" · ") + stage));
    }

    void numberFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 45.0 << "en" << "45";
        QTest::newRow("zero") << 0.0 << "en" << "0";
        QTest::newRow("one decimal") << 45.3 << "en" << "45.3";
        QTest::newRow("one decimal, German") << 45.3 << "de" << "45,3";
        QTest::newRow("exact half up") << 45.25 << "en" << "45.3";
        QTest::newRow("above the half in binary") << 45.35 << "en" << "45.4";
        QTest::newRow("one decimal kept on a whole number") << 45.98 << "tr" << "46,0";
        QTest::newRow("below a line keeps its side") << 59.96 << "en" << "59.96";
        QTest::newRow("above a line keeps its side") << 60.04 << "en" << "60.04";
        QTest::newRow("small") << 0.04 << "en" << "0.0";
    }
    void numberFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, lang);
        QTEST(formatProfileNumber(value, lang), "text");
    }

    // The renal dialog starts with the suggested value as its field reads it in the language.
    void renalDialogStartingText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 45.0 << "en" << "45";
        QTest::newRow("exact half up, English") << 45.25 << "en" << "45.3";
        QTest::newRow("exact half up, German") << 45.25 << "de" << "45,3";
        QTest::newRow("Turkish") << 37.5 << "tr" << "37,5";
        QTest::newRow("away from a line") << 30.06 << "en" << "30.1";
        // One decimal would put these on a stage's line or across it: they keep the decimals
        // that show their side, never the line, and never more than three.
        QTest::newRow("above 30, G3b") << 30.04 << "en" << "30.04";
        QTest::newRow("below 30, G4") << 29.999 << "en" << "29.999";
        QTest::newRow("below 15, G5, German") << 14.999 << "de" << "14,999";
        QTest::newRow("below 60, Turkish") << 59.96 << "tr" << "59,96";
        QTest::newRow("below 45") << 44.96 << "en" << "44.96";
        QTest::newRow("below 90, closer than three decimals tell") << 89.9996 << "en" << "89.999";
        QTest::newRow("29.99999928, Turkish") << 29.99999928 << "tr" << "29,999";
        QTest::newRow("60.0000004, German") << 60.0000004 << "de" << "60,001";
        // Rounded toward the line, so that the number saved prints as the dialog showed it: the
        // nearest two-decimal number 30.05 would print as 30.1 once saved.
        QTest::newRow("above 30, toward it") << 30.0451 << "en" << "30.04";
        QTest::newRow("below 30, toward it") << 29.9549 << "en" << "29.96";
    }
    void renalDialogStartingText()
    {
        QFETCH(double, value);
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QCOMPARE(renalDialogText(value, lang), text);
        // The dialog's own rule reads it back as the rounded value.
        QCOMPARE(parseRenalDialogValue(text, lang), std::optional<double>(QString(text).replace(u',', u'.').toDouble()));
    }

    // A renal value just below, on and above every line the profile bands it by, from 0.5 down to
    // 1e-12 off, in every language: the dialog's text and the labels print it in the language's
    // decimal mark with at most three decimals; the number printed, read back by the dialog's own
    // reader, stands below, on or above every line as the value does (so its stage and the renal
    // condition are the value's); what the dialog saves is the number it showed, which the labels
    // print again as the dialog showed it; away from the lines one decimal as ever.
    void carriedValueKeepsItsSideInEveryLanguage()
    {
        const double lines[] = {15, 30, 45, 60, 90};
        QList<double> offsets{0, 0.0451, -0.0451, 0.0049, -0.0049, 0.00049, -0.00049};
        for (int k = 0; k <= 11; ++k) {
            for (const double size : {5.0, 1.0}) {
                const double offset = size * std::pow(10.0, -k - 1);
                offsets << offset << -offset;
            }
        }
        const auto standsAs = [&](double printed, double value) {
            return std::all_of(std::begin(lines), std::end(lines), [&](double line) {
                return (printed < line) == (value < line) && (printed == line) == (value == line);
            });
        };
        // The decimals of a printed number; 99 when it holds the other language's mark.
        const auto decimalsOf = [](const QString &printed, const QString &lang) {
            const QChar other = lang == u"en" ? u',' : u'.';
            const QChar mark = lang == u"en" ? u'.' : u',';
            if (printed.contains(other))
                return 99;
            const qsizetype at = printed.indexOf(mark);
            return at < 0 ? 0 : int(printed.size() - at - 1);
        };
        for (const char *code : {"en", "de", "tr"}) {
            const QString lang = QString::fromLatin1(code);
            for (const double line : lines) {
                for (const double offset : std::as_const(offsets)) {
                    const double value = line + offset;
                    const QString text = renalDialogText(value, lang);
                    const QString label = renalFunctionLabel(RenalFunction{value, egfr}, lang, true).section(u' ', 1);
                    const QString context = lang + u' ' + QString::number(value, 'g', 17) + QStringLiteral(" -> ")
                        + text + QStringLiteral(" / ") + label;
                    for (const QString &printed : {text, label}) {
                        QVERIFY2(decimalsOf(printed, lang) <= 3, qPrintable(context));
                        const std::optional<double> read = parseRenalDialogValue(printed, lang);
                        QVERIFY2(read, qPrintable(context));
                        QVERIFY2(standsAs(*read, value), qPrintable(context));
                        QVERIFY2(egfrStage(*read) == egfrStage(value), qPrintable(context));
                    }
                    // Saved, the value is the number the dialog showed, and prints as it did.
                    const double saved = *parseRenalDialogValue(text, lang);
                    QCOMPARE(parseRenalDialogValue(label, lang), std::optional<double>(saved));
                    QCOMPARE(renalDialogText(saved, lang), text);
                    QCOMPARE(renalFunctionLabel(RenalFunction{saved, egfr}, lang),
                             renalFunctionLabel(RenalFunction{value, egfr}, lang));
                    const PatientProfile profile = PatientProfile().withRenalFunction(RenalFunction{saved, egfr});
                    QVERIFY2(profile.holds(PatientCondition::renal) == (value < 60), qPrintable(context));
                    // More than one decimal only where one would not stand as the value does.
                    if (decimalsOf(text, lang) > 1) {
                        const auto oneDecimal = parseRenalDialogValue(typedNumberText(value, lang, 1), lang);
                        QVERIFY2(oneDecimal && !standsAs(*oneDecimal, value), qPrintable(context));
                    }
                    if (std::fabs(offset) > 0.05)
                        QCOMPARE(text, typedNumberText(value, lang, 1));
                }
            }
        }
    }

    // A profile stored with a value of more decimals keeps it; its labels print it as carried.
    void aStoredValueKeepsItsDecimals()
    {
        const std::optional<RenalFunction> stored =
            RenalFunction::fromStorage(RenalFunction{29.99999928, egfr}.toStorage());
        QVERIFY(stored);
        QCOMPARE(stored->value, 29.99999928);
        QCOMPARE(renalFunctionLabel(*stored, "de"), QStringLiteral("eGFR 29,999 mL/min/1,73 m² · G4"));
    }

    void conditionLabels()
    {
        QCOMPARE(childPughLabel(ChildPughClass::b), QStringLiteral("Child-Pugh B"));
        QCOMPARE(patientConditionLabel(PatientCondition::renal, "en"), QStringLiteral("Renal Failure"));
        QCOMPARE(patientConditionLabel(PatientCondition::qtRisk, "tr"), QStringLiteral("Uzun QT / Aritmi"));
        QCOMPARE(patientConditionLabel(PatientCondition::bleedingRisk, "de"), QStringLiteral("Blutungsneigung"));

        const auto withValues = PatientProfile()
                                    .withRenalFunction(RenalFunction{45, egfr})
                                    .withChildPugh(ChildPughClass::c)
                                    .toggle(PatientCondition::elderly);
        QCOMPARE(patientConditionLabel(PatientCondition::renal, "en", &withValues),
                 QStringLiteral("Renal Failure (eGFR 45 mL/min/1.73 m² · G3a)"));
        QCOMPARE(patientConditionLabel(PatientCondition::hepatic, "en", &withValues),
                 QStringLiteral("Hepatic Failure (Child-Pugh C)"));
        QCOMPARE(patientConditionLabel(PatientCondition::elderly, "en", &withValues), QStringLiteral("Elderly Patient"));
        // Without the profile, the bare name.
        QCOMPARE(patientConditionLabel(PatientCondition::renal, "en"), QStringLiteral("Renal Failure"));

        QCOMPARE(patientConditionChipLabel(PatientCondition::renal, "en", withValues), QStringLiteral("eGFR 45"));
        QCOMPARE(patientConditionChipLabel(PatientCondition::hepatic, "en", withValues), QStringLiteral("Child-Pugh C"));
        QCOMPARE(patientConditionChipLabel(PatientCondition::renal, "en", profileOf({PatientCondition::renal})),
                 QStringLiteral("Renal Failure"));
    }

    void indicatorTexts()
    {
        const auto renal45 = PatientProfile().withRenalFunction(RenalFunction{45, egfr});
        QCOMPARE(profileIndicatorText(renal45, "tr"), QStringLiteral("eGFR 45"));
        QCOMPARE(profileIndicatorText(PatientProfile().withChildPugh(ChildPughClass::c), "tr"),
                 QStringLiteral("Child-Pugh C"));
        QCOMPARE(profileIndicatorText(profileOf({PatientCondition::renal}), "en"), QStringLiteral("Renal Failure"));
        QCOMPARE(profileIndicatorText(PatientProfile::empty(), "en"), QString());

        // Two conditions: their number, and a tooltip in declaration order (not the order added).
        const auto two = profileOf({PatientCondition::qtRisk, PatientCondition::pregnancy});
        QCOMPARE(profileIndicatorText(two, "en"), QStringLiteral("2"));
        QCOMPARE(profileIndicatorTooltip(two, "en"), QStringLiteral("Pregnancy · Long QT / Arrhythmia"));
        QCOMPARE(profileIndicatorTooltip(renal45, "tr"), QStringLiteral("Böbrek Yetmezliği (eGFR 45 mL/dk/1,73 m² · G3a)"));
        // A renal value held without the renal condition shows nowhere in the indicator.
        const auto highOnly = PatientProfile().withRenalFunction(RenalFunction{75, egfr});
        QCOMPARE(profileIndicatorText(highOnly, "en"), QString());
    }

    void suggestedRenalValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "45.3" << true << 45.3;
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("first number") << "> 90" << true << 90.0;
        QTest::newRow("first two parts") << "1.2.3" << true << 1.2;
        QTest::newRow("dash") << "—" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("digits beyond a double") << QString(400, QLatin1Char('9')) << false << 0.0;
    }
    void suggestedRenalValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        const auto value = suggestedRenalValue(text);
        QCOMPARE(value.has_value(), present);
        if (present)
            QTEST(*value, "value");
    }

    void suggestedClasses()
    {
        QCOMPARE(suggestedChildPugh("7 (B)"), ChildPughClass::b);
        QCOMPARE(suggestedChildPugh("12 (C)"), ChildPughClass::c);
        QCOMPARE(suggestedChildPugh("7 (b)"), std::nullopt);
        QCOMPARE(suggestedChildPugh("—"), std::nullopt);
        QCOMPARE(suggestedChildPugh("A"), std::nullopt);
    }

    void renalDialogValueRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error"); // "", "invalid" (the range's message) or the message
        QTest::newRow("300") << "300" << "en" << true << 300.0 << "";
        QTest::newRow("comma") << "4,5" << "en" << true << 4.5 << "";
        QTest::newRow("blanks") << " 45 " << "en" << true << 45.0 << "";
        QTest::newRow("smallest step above 0") << "0.1" << "en" << true << 0.1 << "";
        QTest::newRow("0") << "0" << "en" << false << 0.0 << "invalid";
        QTest::newRow("above 300") << "300.5" << "en" << false << 0.0 << "invalid";
        QTest::newRow("empty") << "" << "en" << false << 0.0 << "invalid";
        QTest::newRow("below 0") << "-45" << "en" << false << 0.0 << "invalid";
        // A text that is no number is told so, not given a range that would hold it.
        QTest::newRow("dot") << "." << "en" << false << 0.0 << "Enter a number";
        QTest::newRow("two dots") << "1.2.3" << "en" << false << 0.0 << "Enter a number";
        QTest::newRow("a unit") << "45 ml" << "en" << false << 0.0 << "Enter a number";
        QTest::newRow("a space, German") << "4 5" << "de" << false << 0.0 << "Bitte eine Zahl eingeben";
        QTest::newRow("a letter, Turkish") << "4a5" << "tr" << false << 0.0 << "Bir sayı girin";
        // Both marks that group nothing: neither reading is offered.
        QTest::newRow("comma and dot") << "1,2.3" << "en" << false << 0.0
                                       << "Unclear which number “1,2.3” means: write it with one decimal mark and no "
                                          "thousands separator";
        // A thousands-grouped text is refused, never read as a value a thousand times smaller;
        // the message says how to write the decimal, since 1100 is beyond the range.
        QTest::newRow("1,100 in English")
            << "1,100" << "en" << false << 0.0
            << "“1,100” reads as 1100 with a thousands separator, outside this field's range; for a decimal, write 1.1";
        QTest::newRow("1,100 in Turkish") << "1,100" << "tr" << true << 1.1 << "";
        QTest::newRow("1.100 in German")
            << "1.100" << "de" << false << 0.0
            << "„1.100“ wird mit Tausendertrennzeichen als 1100 gelesen und liegt außerhalb des zulässigen Bereichs; "
               "für eine Dezimalzahl 1,1 eingeben";
        QTest::newRow("1.100 in English") << "1.100" << "en" << true << 1.1 << "";
    }
    void renalDialogValueRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(bool, accepted);
        QFETCH(QString, error);
        const auto value = parseRenalDialogValue(text, lang);
        QCOMPARE(value.has_value(), accepted);
        if (accepted)
            QTEST(*value, "value");
        const QString expectedError = error == u"invalid" ? profileText(QStringLiteral("profile.renalValueInvalid"), lang)
                                                          : error;
        QCOMPARE(renalDialogError(text, lang), expectedError);
    }

    void profileTextsFallBackToTurkish()
    {
        QCOMPARE(profileText("ui.save", "tr"), QStringLiteral("Kaydet"));
        QCOMPARE(profileText("ui.save", "en"), QStringLiteral("Save"));
        QCOMPARE(profileText("profile.renalValueInvalid", "en"), QStringLiteral("Enter a value between 0 and 300."));
        QCOMPARE(profileText("profile.renalFunction", "de"), QStringLiteral("Nierenfunktion"));
        // An unknown language uses the Turkish texts.
        QCOMPARE(profileText("profile.clear", "fr"), QStringLiteral("Profili kapat"));
    }
};

QTEST_GUILESS_MAIN(TestProfileLabels)
#include "tst_profile_labels.moc"
