// Latency of one durable write of a preferences-sized file on this disk (temporary file, fsync,
// rename, fsync of the folder), next to a plain in-place write of the same bytes (no fsync), and
// of the preferences store's whole commit (lock, re-read, merge, durable write).
// Usage: bench_durable_write [rounds] [folder]   (the folder defaults to a temporary one)
#include "base/durable_file.h"
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures
{
    double p50 = 0;
    double p95 = 0;
};

Figures measure(int rounds, const std::function<void(int)> &once)
{
    std::vector<double> micros;
    micros.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        once(i);
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
    return {at(0.50), at(0.95)};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-34s p50 %9.1f us   p95 %9.1f us\n", what, f.p50, f.p95);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(20, QByteArray(argv[1]).toInt()) : 300;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();

    // A full store: language, theme, every calculator a favourite, a patient profile.
    const QString storePath = folder + QStringLiteral("/bench-preferences.json");
    QFile::remove(storePath);
    clinova::JsonFilePreferencesStore store(storePath);
    QStringList favourites;
    for (int i = 0; i < 84; ++i)
        favourites << QStringLiteral("calculator_%1").arg(i);
    store.setString(QStringLiteral("lang"), QStringLiteral("en"));
    store.setString(QStringLiteral("theme"), QStringLiteral("dark"));
    store.setStringList(QStringLiteral("favorites"), favourites);
    store.setStringList(QStringLiteral("patient_profile.conditions"), {QStringLiteral("renal"), QStringLiteral("elderly")});
    store.setString(QStringLiteral("patient_profile.renal_function"), QStringLiteral("egfr:42"));
    if (!store.commit()) {
        std::fprintf(stderr, "cannot write in %s\n", qPrintable(folder));
        return 1;
    }
    QFile stored(storePath);
    stored.open(QIODevice::ReadOnly);
    const QByteArray bytes = stored.readAll();
    stored.close();

    const QString plainPath = folder + QStringLiteral("/bench-plain.json");
    const QString durablePath = folder + QStringLiteral("/bench-durable.json");
    const Figures plain = measure(rounds, [&](int) {
        QFile file(plainPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
    });
    const Figures durable = measure(rounds, [&](int) { clinova::writeFileDurably(durablePath, bytes); });
    const Figures commit = measure(rounds, [&](int i) {
        store.setString(QStringLiteral("lang"), i % 2 ? QStringLiteral("en") : QStringLiteral("de"));
        store.commit();
    });

    std::printf("%d rounds of %lld bytes in %s\n", rounds, static_cast<long long>(bytes.size()), qPrintable(folder));
    print("plain write (in place, no fsync)", plain);
    print("durable write", durable);
    print("preferences commit (lock + merge)", commit);
    std::printf("durable / plain: p50 %.1fx   p95 %.1fx\n", durable.p50 / plain.p50, durable.p95 / plain.p95);
    for (const QString &path : {storePath, plainPath, durablePath})
        QFile::remove(path);
    return 0;
}
