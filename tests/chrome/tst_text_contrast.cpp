// Every text drawn in a severity or category colour reads at least 4.5:1 (WCAG 2) on what it
// stands on, in both themes: result panels, tags and badges, condition cards, the accents of
// drug classes, calculators, sections, flowchart and assistant categories and link kinds, and the
// filled controls: buttons and selected chips in the primary colour or in an accent. The modal
// dim darkens the page in both themes.
#include "assessment/clinical_conditions.h"
#include "assessment/result_colors.h"
#include "calculators/all_calculators.h"
#include "chrome/app_theme.h"
#include "chrome/argb.h"
#include "chrome/text_contrast.h"
#include "content/items/content_colors.h"
#include "drugs/drug_tag_filter.h"
#include "home/home_catalog.h"
#include "support/color_measures.h"

#include <QtTest>

using namespace clinova;

namespace {

// Every accent that texts are drawn in, by where it comes from.
QList<QPair<QString, quint32>> accents()
{
    QList<QPair<QString, quint32>> list;
    for (const char *category :
         {"antihypertensive", "diuretic", "antibiotic", "antihistamine", "anticoagulant", "antidiabetic",
          "lipid_lowering", "antiplatelet", "thrombolytic", "analgesic", "antiemetic", "antispasmodic",
          "muscle_relaxant", "emergency_resuscitation", "hemostatic", "toxicology_antidote", "neuromuscular_blocker",
          "iv_fluid", "obstetric_emergency", "unknown"})
        list.append({QStringLiteral("drug class ") + category, drugCategoryColor(QString::fromLatin1(category))});
    for (const Calculator &calculator : allCalculators())
        list.append({QStringLiteral("calculator ") + calculator.id, calculator.iconColor});
    for (const char *path : {"/drugs", "/market-products", "/flowcharts", "/assistants"})
        list.append({QStringLiteral("section ") + path, sectionAccentColor(QString::fromLatin1(path))});
    for (const char *category : {"cardiovascular", "respiratory", "infectious", "trauma", "other"})
        list.append({QStringLiteral("flowchart ") + category, flowchartCategoryColor(QString::fromLatin1(category))});
    for (const char *category : {"labs", "ekg", "imaging", "other"})
        list.append({QStringLiteral("assistant ") + category, assistantCategoryColor(QString::fromLatin1(category))});
    for (SevClass severity : {SevClass::info, SevClass::low, SevClass::mod, SevClass::high, SevClass::critical})
        list.append({QStringLiteral("rule ") + sevClassName(severity), sevClassAccent(severity)});
    return list;
}

void addThemeColumn()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

QString ratioText(const QString &what, double ratio)
{
    return QStringLiteral("%1: %2").arg(what).arg(ratio, 0, 'f', 2);
}

} // namespace

class TestTextContrast : public QObject
{
    Q_OBJECT
private slots:
    void readableTextKeepsAReadableColour()
    {
        // Dark blue on white already reads: left as it is.
        QCOMPARE(readableTextColor(0xFF2B6CB0, {0xFFFFFFFF}), 0xFF2B6CB0u);
        // Amber on white (2.2:1) is darkened, not replaced: the least shade that reads.
        const quint32 amber = readableTextColor(0xFFD69E2E, {0xFFFFFFFF});
        QVERIFY(contrastRatio(amber, 0xFFFFFFFF) >= kMinTextContrast);
        QVERIFY(contrastRatio(0xFFD69E2E, 0xFFFFFFFF) < kMinTextContrast);
        QCOMPARE(amber, readableTextColor(amber, {0xFFFFFFFF}));
        // On a dark ground the shade goes towards white.
        QVERIFY(relativeLuminance(readableTextColor(0xFF263238, {0xFF1E2130})) > relativeLuminance(0xFF263238));
        // QML hands colours over as text.
        QCOMPARE(AppTheme().accentText(QStringLiteral("#1a365d"), false), QStringLiteral("#FF1A365D"));
        QCOMPARE(AppTheme().accentText(QStringLiteral("no colour"), false), QStringLiteral("no colour"));
    }

    // On dark grounds a colour that falls short is first made brighter by one factor on every
    // channel (its hue and saturation kept), and only past full brightness moved towards white:
    // never less saturated than readableTextColor's straight mix with white.
    void readableLightShadeKeepsTheHue_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<quint32>("ground");
        QTest::addColumn<QString>("way");
        const quint32 card = AppTheme::dark().card;
        QTest::newRow("light blue reads as it is") << 0xFF90CDF4u << card << "as it is";
        QTest::newRow("deep red on the card") << 0xFF822727u << card << "brighter";
        QTest::newRow("blue on the page") << 0xFF2B6CB0u << AppTheme::dark().page << "brighter";
        QTest::newRow("deep red on a lighter ground") << 0xFF822727u << 0xFF3A3F55u << "towards white";
        QTest::newRow("green on a lighter ground") << 0xFF38A169u << 0xFF3A3F55u << "brighter";
    }
    void readableLightShadeKeepsTheHue()
    {
        QFETCH(quint32, color);
        QFETCH(quint32, ground);
        QFETCH(QString, way);
        const quint32 shade = readableLightShade(color, {ground});
        QVERIFY2(contrastRatio(shade, ground) >= kMinTextContrast, qPrintable(argbHex(shade)));
        QVERIFY(std::abs(test::hueDegrees(shade) - test::hueDegrees(color)) <= 1.0);
        QVERIFY(test::hslSaturation(shade) >= test::hslSaturation(readableTextColor(color, {ground})));
        const auto brightest = [](quint32 argb) {
            return std::max({argb & 0xFFu, (argb >> 8) & 0xFFu, (argb >> 16) & 0xFFu});
        };
        const auto darkest = [](quint32 argb) {
            return std::min({argb & 0xFFu, (argb >> 8) & 0xFFu, (argb >> 16) & 0xFFu});
        };
        if (way == u"as it is") {
            QCOMPARE(shade, color);
        } else if (way == u"brighter") {
            // Every channel scaled alike: the darkest keeps its share of the brightest.
            QVERIFY(brightest(shade) > brightest(color));
            QVERIFY(std::abs(double(darkest(shade)) / brightest(shade) - double(darkest(color)) / brightest(color))
                    < 0.02);
        } else {
            QCOMPARE(brightest(shade), 0xFFu);
            QVERIFY(darkest(shade) > darkest(brightestShade(color)));
        }
    }

    void severityTexts_data() { addThemeColumn(); }
    void severityTexts()
    {
        QFETCH(bool, dark);
        const ThemeColors &theme = dark ? AppTheme::dark() : AppTheme::light();
        for (SevClass severity : {SevClass::info, SevClass::low, SevClass::mod, SevClass::high, SevClass::critical}) {
            const QString name = sevClassName(severity);
            const ResultPanelColors panel = resultPanelColors(severity, dark);
            const quint32 panelBackground = overArgb(panel.background, theme.page);
            const quint32 tagBackground = overArgb(panel.tagBackground, panelBackground);
            const ResultBadgeColors badge = resultBadgeColors(severity, dark);
            const quint32 badgeBackground = overArgb(badge.background, theme.surface);
            const QList<QPair<QString, double>> pairs = {
                {name + " value", contrastRatio(panel.foreground, panelBackground)},
                {name + " unit", contrastRatio(overArgb(panel.unit, panelBackground), panelBackground)},
                {name + " tag", contrastRatio(panel.foreground, tagBackground)},
                {name + " badge", contrastRatio(badge.foreground, badgeBackground)},
            };
            for (const auto &[what, ratio] : pairs)
                QVERIFY2(ratio >= kMinTextContrast, qPrintable(ratioText(what, ratio)));
        }
    }

    void conditionCards_data() { addThemeColumn(); }
    void conditionCards()
    {
        QFETCH(bool, dark);
        const ThemeColors &theme = dark ? AppTheme::dark() : AppTheme::light();
        for (const ClinicalCondition &condition : clinicalConditions()) {
            const ConditionCardColors colors = conditionCardColors(condition, dark);
            const double ratio = contrastRatio(colors.foreground, overArgb(colors.background, theme.page));
            QVERIFY2(ratio >= kMinTextContrast, qPrintable(ratioText(condition.conditionId, ratio)));
        }
    }

    void accentTexts_data() { addThemeColumn(); }
    void accentTexts()
    {
        QFETCH(bool, dark);
        const ThemeColors &theme = dark ? AppTheme::dark() : AppTheme::light();
        for (const auto &[what, accent] : accents()) {
            const quint32 text = accentTextColor(accent, dark);
            const quint32 tint = overArgb(withAlpha(accent, 0.18), theme.card);
            for (quint32 background : {theme.card, theme.page, tint}) {
                const double ratio = contrastRatio(text, background);
                QVERIFY2(ratio >= kMinTextContrast, qPrintable(ratioText(what, ratio)));
            }
        }
    }

    // Filled buttons (consent, calculate, send, retry) and the selected chip of every list are
    // filled with the primary colour and write in its foreground, also under the hover veil
    // (white at 8 %; the press flash lasts only as long as the press).
    void filledPrimaryControls_data() { addThemeColumn(); }
    void filledPrimaryControls()
    {
        QFETCH(bool, dark);
        const ThemeColors &theme = dark ? AppTheme::dark() : AppTheme::light();
        const QList<QPair<QString, quint32>> fills = {
            {QStringLiteral("filled button, selected chip"), theme.primary},
            {QStringLiteral("hovered"), overArgb(withAlpha(0xFFFFFFFF, 0.08), theme.primary)},
        };
        for (const auto &[what, fill] : fills) {
            const double ratio = contrastRatio(theme.onPrimary, fill);
            QVERIFY2(ratio >= kMinTextContrast, qPrintable(ratioText(what, ratio)));
        }
        // What QML reads.
        QCOMPARE(AppTheme::toMap(theme).value(QStringLiteral("onPrimary")).toString(), argbHex(theme.onPrimary));
    }

    // Buttons filled with an accent (dosing, settings, a checklist's copy button, a wizard's
    // restart, flowchart step numbers) write white where it reads, else the dark ink.
    void filledAccentControls()
    {
        for (const auto &[what, accent] : accents()) {
            const quint32 fill = accent | 0xFF000000u;
            const double ratio = contrastRatio(filledTextColor(fill), fill);
            QVERIFY2(ratio >= kMinTextContrast, qPrintable(ratioText(what, ratio)));
        }
        // The theme blue of the dark theme is such a fill; the light one keeps white.
        QCOMPARE(filledTextColor(AppTheme::dark().primary), kFilledDarkInk);
        QCOMPARE(filledTextColor(AppTheme::light().primary), 0xFFFFFFFFu);
        QCOMPARE(AppTheme().filledText(QStringLiteral("#4299E1")), argbHex(kFilledDarkInk));
        QCOMPARE(AppTheme().filledText(QStringLiteral("no colour")), QStringLiteral("no colour"));
    }

    // The veil behind a modal dialog makes what lies under it darker, never lighter: the page, a
    // card and the app bar.
    void modalDimDarkens_data() { addThemeColumn(); }
    void modalDimDarkens()
    {
        QFETCH(bool, dark);
        const ThemeColors &theme = dark ? AppTheme::dark() : AppTheme::light();
        for (quint32 below : {theme.page, theme.card, theme.appBarBackground}) {
            const quint32 dimmed = overArgb(theme.modalDim, below);
            QVERIFY2(relativeLuminance(dimmed) < relativeLuminance(below),
                     qPrintable(QStringLiteral("%1 over %2").arg(argbHex(dimmed), argbHex(below))));
        }
        // Half way through a change of theme too.
        const ThemeColors halfway = AppTheme::blend(0.5);
        QVERIFY(relativeLuminance(overArgb(halfway.modalDim, halfway.page)) < relativeLuminance(halfway.page));
    }
};

QTEST_APPLESS_MAIN(TestTextContrast)
#include "tst_text_contrast.moc"
