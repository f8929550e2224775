#pragma once
// Shared by the content benchmarks: a generated content bundle of realistic shape and size, and
// the process memory figures of /proc/self/status.
#include <QElapsedTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace clinova::bench {

// How many items of each kind the generated bundle holds.
struct Sizes
{
    int drugs, flowcharts, checklists, wizards, products;
};

// The sizes for a bundle of about `megabytes` of text (about 14.4 kB per drug with its share of
// the other kinds).
Sizes sizesForMegabytes(double megabytes);

// The bundle text (compact JSON, as the server sends it): drugs, flowcharts, checklists, wizards
// and market products, Turkish texts with English, German and Turkish translations, links between
// the items. The same sizes always give the same text.
std::string generateBundle(const Sizes &n);

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKb(const char *field);
// Makes VmHWM start again from the current resident size.
void resetPeak();
double mib(double bytes);

// The value at fraction `p` (0..1) of the sorted values, rounded to the nearest rank.
inline double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

template<class Fn>
double bestSeconds(int rounds, Fn &&fn)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

} // namespace clinova::bench
