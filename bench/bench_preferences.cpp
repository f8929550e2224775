// Measures the preferences store's set-and-commit cycle on a store of realistic size.
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    clinova::JsonFilePreferencesStore store(dir.filePath(QStringLiteral("preferences.json")));
    QStringList favourites;
    for (int i = 0; i < 84; ++i)
        favourites << QStringLiteral("calculator_%1").arg(i);
    const int rounds = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        store.setStringList(QStringLiteral("favorites"), favourites);
        store.setString(QStringLiteral("lang"), i % 2 ? QStringLiteral("en") : QStringLiteral("de"));
        store.commit();
    }
    std::printf("preferences commit: %.1f us per set-and-commit\n", double(timer.nsecsElapsed()) / rounds / 1000.0);
    return 0;
}
