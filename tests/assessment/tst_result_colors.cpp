// The colours of every severity's texts on the panels they stand on (WCAG 2 contrast ratio): in
// the dark theme each reaches 4.5:1 on the calculator page's result panel, the combined
// assessment's badge and the rule banners, keeps its hue and is not washed out, so that the deep
// critical red stands out at least as much as the bright high red; the light theme darkens the
// severity colour within its hue where it falls short, and keeps the panels' backgrounds.
#include "assessment/result_colors.h"
#include "chrome/app_theme.h"
#include "chrome/argb.h"
#include "chrome/text_contrast.h"
#include "support/color_measures.h"

#include <QtTest>
#include <cmath>

using namespace clinova;
using clinova::test::hslSaturation;
using clinova::test::hueDegrees;

namespace {

constexpr std::array kSeverities = {SevClass::info, SevClass::low, SevClass::mod, SevClass::high, SevClass::critical};

void addSeverityColumn()
{
    QTest::addColumn<SevClass>("severity");
    for (SevClass severity : kSeverities)
        QTest::newRow(qPrintable(sevClassName(severity))) << severity;
}

// How far a tint (`argb` with its alpha) over the dark card stands out from the card.
double standsOutFromCard(quint32 argb)
{
    const quint32 card = AppTheme::dark().card;
    return contrastRatio(overArgb(argb, card), card);
}

// One thing that shows how strongly a severity speaks in the dark theme; larger is stronger.
struct Strength
{
    const char *name;
    double (*of)(SevClass severity);
};

const Strength kStrengths[] = {
    {"text saturation", [](SevClass s) { return hslSaturation(severityColors(s, true).text); }},
    {"panel tint", [](SevClass s) { return standsOutFromCard(resultPanelColors(s, true).background); }},
    {"panel border", [](SevClass s) { return standsOutFromCard(resultPanelColors(s, true).border); }},
    {"tag tint", [](SevClass s) { return standsOutFromCard(resultPanelColors(s, true).tagBackground); }},
    {"badge tint", [](SevClass s) { return standsOutFromCard(resultBadgeColors(s, true).background); }},
    {"badge border", [](SevClass s) { return standsOutFromCard(resultBadgeColors(s, true).border); }},
};

} // namespace

class TestResultColors : public QObject
{
    Q_OBJECT
private slots:
    // Over the page and a card: the value and label, the unit at 85 %, the tag and the badge.
    void darkTextsReadOnTheirPanels_data() { addSeverityColumn(); }
    void darkTextsReadOnTheirPanels()
    {
        QFETCH(SevClass, severity);
        const ThemeColors &theme = AppTheme::dark();
        const ResultPanelColors panel = resultPanelColors(severity, true);
        const ResultBadgeColors badge = resultBadgeColors(severity, true);
        for (quint32 ground : {theme.page, theme.card}) {
            const quint32 panelBackground = overArgb(panel.background, ground);
            const double value = contrastRatio(panel.foreground, panelBackground);
            const double unit = contrastRatio(overArgb(panel.unit, panelBackground), panelBackground);
            const double tag = contrastRatio(panel.foreground, overArgb(panel.tagBackground, panelBackground));
            qInfo("%s on #%06X: value/label %.2f, unit %.2f, tag %.2f", qPrintable(sevClassName(severity)),
                  ground & 0xFFFFFF, value, unit, tag);
            QVERIFY2(value >= 4.5, qPrintable(QString::number(value)));
            QVERIFY2(unit >= 4.5, qPrintable(QString::number(unit)));
            QVERIFY2(tag >= 4.5, qPrintable(QString::number(tag)));
        }
        // The badge stands on the section's card.
        const double badgeText = contrastRatio(badge.foreground, overArgb(badge.background, theme.surface));
        qInfo("%s badge %.2f", qPrintable(sevClassName(severity)), badgeText);
        QVERIFY2(badgeText >= 4.5, qPrintable(QString::number(badgeText)));
        QCOMPARE(severityColors(severity, true).text, panel.foreground);
        QCOMPARE(badge.foreground, panel.foreground);
    }

    // Lightened for reading within the severity's hue, not mixed with white: the texts and the
    // accent keep the hue, both are lighter than the severity colour, and the texts are no less
    // saturated than it.
    void darkColoursKeepHueAndStrength_data() { addSeverityColumn(); }
    void darkColoursKeepHueAndStrength()
    {
        QFETCH(SevClass, severity);
        const quint32 own = sevClassAccent(severity);
        const SeverityColors dark = severityColors(severity, true);
        qInfo("%s: accent #%06X, text #%06X, text saturation %.2f (own %.2f)", qPrintable(sevClassName(severity)),
              dark.accent & 0xFFFFFF, dark.text & 0xFFFFFF, hslSaturation(dark.text), hslSaturation(own));
        // Rounding to whole channel values moves the hue by a degree at the most.
        QVERIFY2(std::abs(hueDegrees(dark.text) - hueDegrees(own)) <= 1.0,
                 qPrintable(QString::number(hueDegrees(dark.text))));
        QVERIFY2(std::abs(hueDegrees(dark.accent) - hueDegrees(own)) <= 1.0,
                 qPrintable(QString::number(hueDegrees(dark.accent))));
        QVERIFY(hslSaturation(dark.text) >= hslSaturation(own));
        QVERIFY(relativeLuminance(dark.text) > relativeLuminance(own));
        QVERIFY(relativeLuminance(dark.accent) >= relativeLuminance(own));
    }

    // The most dangerous result speaks at least as loudly as the next: in the dark theme the
    // critical texts are at least as saturated, and its tints and borders stand out from the card
    // at least as much, as the high ones. (Mixing the deep critical red half-way with white gave
    // it a saturation of 0.27 against 0.76, and a border 1.14:1 from the card against 1.47:1.)
    void darkCriticalAtLeastAsStrongAsHigh_data()
    {
        QTest::addColumn<int>("strength");
        for (int i = 0; i < int(std::size(kStrengths)); ++i)
            QTest::newRow(kStrengths[i].name) << i;
    }
    void darkCriticalAtLeastAsStrongAsHigh()
    {
        QFETCH(int, strength);
        const Strength &measure = kStrengths[strength];
        const double critical = measure.of(SevClass::critical);
        const double high = measure.of(SevClass::high);
        qInfo("%s: critical %.3f, high %.3f", measure.name, critical, high);
        QVERIFY2(critical >= high - 1e-9, qPrintable(QStringLiteral("%1 < %2").arg(critical).arg(high)));
    }

    // The light theme keeps the severity's backgrounds and draws its texts in the severity colour,
    // darkened towards black where it reads less than 4.5:1 (every severity but critical, whose
    // deep red reads 7.9:1 as it is): the same hue, each channel scaled down alike.
    void lightTextsAreTheSeverityColourDarkened_data()
    {
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<double>("paletteRatio");
        QTest::newRow("info") << SevClass::info << 3.72;
        QTest::newRow("low") << SevClass::low << 3.14;
        QTest::newRow("mod") << SevClass::mod << 2.30;
        QTest::newRow("high") << SevClass::high << 3.86;
        QTest::newRow("critical") << SevClass::critical << 7.88;
    }
    void lightTextsAreTheSeverityColourDarkened()
    {
        QFETCH(SevClass, severity);
        QFETCH(double, paletteRatio);
        const quint32 accent = sevClassAccent(severity);
        QCOMPARE(std::round(contrastRatio(accent, sevClassBackground(severity)) * 100) / 100, paletteRatio);
        const ResultPanelColors panel = resultPanelColors(severity, false);
        QCOMPARE(panel.background, sevClassBackground(severity));
        QCOMPARE(panel.border, withAlpha(accent, 0.35));
        QCOMPARE(panel.tagBackground, withAlpha(accent, 0.12));
        const ResultBadgeColors badge = resultBadgeColors(severity, false);
        QCOMPARE(badge.background, sevClassBackground(severity));
        QCOMPARE(badge.border, withAlpha(accent, 0.3));
        QCOMPARE(badge.foreground, panel.foreground);
        QVERIFY(contrastRatio(panel.foreground, panel.background) >= 4.5);
        if (paletteRatio >= 4.5 + 0.5) {
            QCOMPARE(panel.foreground, accent);
            return;
        }
        // Darkened by one factor on every channel (within rounding): the hue stays.
        const double factor = double((panel.foreground >> 8) & 0xFF) / double((accent >> 8) & 0xFF);
        QVERIFY(factor < 1.0);
        for (int shift : {0, 8, 16}) {
            const double scaled = ((accent >> shift) & 0xFF) * factor;
            QVERIFY(std::abs(scaled - double((panel.foreground >> shift) & 0xFF)) <= 2.0);
        }
    }

    // A rule banner takes the colours of its severity's SevClass: in the light theme the rule's
    // own colour, its texts as every accent's (accentTextColor); in the dark theme the severity's
    // dark colours, its texts reading 4.5:1 on the banner over the page (calculator page), a card
    // and the combined assessment's recommendations panel (a card tinted with the primary colour
    // at 10 %), and the critical stripe standing out at least as much as the high one.
    void bannerColours_data()
    {
        QTest::addColumn<RuleSeverity>("severity");
        QTest::addColumn<quint32>("ruleColour");
        QTest::newRow("info") << RuleSeverity::info << 0xFF3182CEu;
        QTest::newRow("warning") << RuleSeverity::warning << 0xFFE53E3Eu;
        QTest::newRow("critical") << RuleSeverity::critical << 0xFF822727u;
    }
    void bannerColours()
    {
        QFETCH(RuleSeverity, severity);
        QFETCH(quint32, ruleColour);
        const RuleBannerColors light = ruleBannerColors(severity, false);
        QCOMPARE(light.stripe, ruleColour);
        QCOMPARE(light.background, withAlpha(ruleColour, 0.08));
        QCOMPARE(light.chipBorder, withAlpha(ruleColour, 0.3));
        QCOMPARE(light.text, accentTextColor(ruleColour, false));

        const RuleBannerColors dark = ruleBannerColors(severity, true);
        const SeverityColors severityDark = severityColors(ruleSevClass(severity), true);
        QCOMPARE(dark.stripe, severityDark.accent);
        QCOMPARE(dark.text, severityDark.text);
        QCOMPARE(dark.background, withAlpha(severityDark.accent, 0.08));
        QCOMPARE(dark.chipBorder, withAlpha(severityDark.accent, 0.3));
        const ThemeColors &theme = AppTheme::dark();
        for (quint32 ground : {theme.page, theme.card, overArgb(withAlpha(theme.primary, 0.10), theme.card)}) {
            const double ratio = contrastRatio(dark.text, overArgb(dark.background, ground));
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("on #%1: %2").arg(ground, 0, 16).arg(ratio)));
        }
        // The chips' labels stand on the card.
        QVERIFY(contrastRatio(dark.text, theme.card) >= 4.5);
        if (severity == RuleSeverity::critical) {
            const RuleBannerColors warning = ruleBannerColors(RuleSeverity::warning, true);
            QVERIFY(contrastRatio(dark.stripe, theme.card) >= contrastRatio(warning.stripe, theme.card));
            QVERIFY(standsOutFromCard(dark.background) >= standsOutFromCard(warning.background));
        }
    }
};

QTEST_APPLESS_MAIN(TestResultColors)
#include "tst_result_colors.moc"
