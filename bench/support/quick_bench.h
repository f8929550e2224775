#pragma once
// What the benchmarks that open real pages share: an offscreen platform and a home of their own
// (set before the application is made), the application's style, locale and fonts, and the
// percentile of a set of timings.
#include "platform/app_fonts.h"

#include <QLocale>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace clinova::bench {

// Construct before the application: the offscreen platform (unless one is named) and data and
// configuration folders that go with this object.
class QuickBenchHome
{
public:
    QuickBenchHome()
    {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
    }

private:
    QTemporaryDir m_home;
};

// Call once the application exists: test-mode paths, the English locale, the Material style and
// the application's fonts, as the pages expect them.
inline void prepareQuickBench()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadApplicationFonts();
}

// The value at fraction `p` (0..1) of the sorted values, nearest rank; 0 for none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

} // namespace clinova::bench
