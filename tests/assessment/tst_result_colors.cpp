// The colours of every severity's texts on the panels they stand on (WCAG 2 contrast ratio): in
// the dark theme each reaches 4.5:1 on the calculator page's result panel and the combined
// assessment's badge; the light theme darkens the severity colour within its hue where it falls
// short, and keeps the panels' backgrounds.
#include "assessment/result_colors.h"
#include "chrome/app_theme.h"
#include "chrome/argb.h"
#include "chrome/text_contrast.h"

#include <QtTest>
#include <cmath>

using namespace clinova;

namespace {

void addSeverityColumn()
{
    QTest::addColumn<SevClass>("severity");
    for (SevClass severity : {SevClass::info, SevClass::low, SevClass::mod, SevClass::high, SevClass::critical})
        QTest::newRow(qPrintable(sevClassName(severity))) << severity;
}

} // namespace

class TestResultColors : public QObject
{
    Q_OBJECT
private slots:
    void darkTextsReadOnTheirPanels_data() { addSeverityColumn(); }
    void darkTextsReadOnTheirPanels()
    {
        QFETCH(SevClass, severity);
        const ThemeColors &theme = AppTheme::dark();

        // The result panel stands on the page.
        const ResultPanelColors panel = resultPanelColors(severity, true);
        const quint32 panelBackground = overArgb(panel.background, theme.page);
        const double value = contrastRatio(panel.foreground, panelBackground);
        const double unit = contrastRatio(overArgb(panel.unit, panelBackground), panelBackground);
        const double tag = contrastRatio(panel.foreground, overArgb(panel.tagBackground, panelBackground));
        // The badge stands on the section's card.
        const ResultBadgeColors badge = resultBadgeColors(severity, true);
        const double badgeText = contrastRatio(badge.foreground, overArgb(badge.background, theme.surface));
        qInfo("%s: value/label %.2f, unit %.2f, tag %.2f, badge %.2f", qPrintable(sevClassName(severity)), value,
              unit, tag, badgeText);
        QVERIFY2(value >= 4.5, qPrintable(QString::number(value)));
        QVERIFY2(unit >= 4.5, qPrintable(QString::number(unit)));
        QVERIFY2(tag >= 4.5, qPrintable(QString::number(tag)));
        QVERIFY2(badgeText >= 4.5, qPrintable(QString::number(badgeText)));
        // Still the severity's hue: the texts keep their colour, only lighter.
        QCOMPARE(severityTextColor(severity, true), panel.foreground);
        QVERIFY(relativeLuminance(panel.foreground) > relativeLuminance(sevClassAccent(severity)));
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
        const ResultBadgeColors badge = resultBadgeColors(severity, false);
        QCOMPARE(badge.background, sevClassBackground(severity));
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
};

QTEST_APPLESS_MAIN(TestResultColors)
#include "tst_result_colors.moc"
