// The contrast of every severity's texts on the panels they stand on (WCAG 2 contrast ratio): in
// the dark theme each reaches 4.5:1 on the calculator page's result panel and the combined
// assessment's badge; the light theme keeps the severity palette as it is.
#include "assessment/result_colors.h"
#include "chrome/app_theme.h"

#include <QtTest>
#include <cmath>

using namespace clinova;

namespace {

double channel(quint32 argb, int shift)
{
    return double((argb >> shift) & 0xFFu);
}

// `top` (with its alpha) over an opaque `below`.
quint32 over(quint32 top, quint32 below)
{
    const double alpha = channel(top, 24) / 255.0;
    quint32 out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double mixed = channel(top, shift) * alpha + channel(below, shift) * (1.0 - alpha);
        out |= quint32(std::lround(mixed)) << shift;
    }
    return out;
}

double relativeLuminance(quint32 rgb)
{
    const auto linear = [&](int shift) {
        const double c = channel(rgb, shift) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
}

double contrast(quint32 a, quint32 b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
        const quint32 panelBackground = over(panel.background, theme.page);
        const double value = contrast(panel.foreground, panelBackground);
        const double unit = contrast(over(panel.unit, panelBackground), panelBackground);
        const double tag = contrast(panel.foreground, over(panel.tagBackground, panelBackground));
        // The badge stands on the section's card.
        const ResultBadgeColors badge = resultBadgeColors(severity, true);
        const double badgeText = contrast(badge.foreground, over(badge.background, theme.surface));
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

    // The light theme draws the severity colour on its light background, unchanged; the ratios are
    // those of the palette (WCAG 2 formula worked on the colour pairs).
    void lightPanelsKeepTheirColours_data()
    {
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<double>("ratio");
        QTest::newRow("info") << SevClass::info << 3.72;
        QTest::newRow("low") << SevClass::low << 3.14;
        QTest::newRow("mod") << SevClass::mod << 2.30;
        QTest::newRow("high") << SevClass::high << 3.86;
        QTest::newRow("critical") << SevClass::critical << 7.88;
    }
    void lightPanelsKeepTheirColours()
    {
        QFETCH(SevClass, severity);
        QFETCH(double, ratio);
        const ResultPanelColors panel = resultPanelColors(severity, false);
        QCOMPARE(panel.foreground, sevClassAccent(severity));
        QCOMPARE(panel.background, sevClassBackground(severity));
        const ResultBadgeColors badge = resultBadgeColors(severity, false);
        QCOMPARE(badge.foreground, sevClassAccent(severity));
        QCOMPARE(badge.background, sevClassBackground(severity));
        const double measured = contrast(panel.foreground, panel.background);
        qInfo("%s: %.2f", qPrintable(sevClassName(severity)), measured);
        QCOMPARE(std::round(measured * 100) / 100, ratio);
    }
};

QTEST_APPLESS_MAIN(TestResultColors)
#include "tst_result_colors.moc"
