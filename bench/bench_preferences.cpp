// Measures the preferences store on a store of realistic size: what a change costs the thread that
// makes it (the setter and the handover to the writer thread), and the durable write itself
// (`commit`, which waits for the writer).
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    clinova::JsonFilePreferencesStore store(dir.filePath(QStringLiteral("preferences.json")));
    QStringList favourites;
    for (int i = 0; i < 84; ++i)
        favourites << QStringLiteral("calculator_%1").arg(i);
    const int rounds = 200;

    // A change as a notifier makes it: set, then the event-loop turn that hands it over.
    std::vector<double> handover;
    for (int i = 0; i < rounds; ++i) {
        favourites.move(0, favourites.size() - 1);
        QElapsedTimer turn;
        turn.start();
        store.setStringList(QStringLiteral("favorites"), favourites);
        QCoreApplication::processEvents();
        handover.push_back(double(turn.nsecsElapsed()) / 1000.0);
        while (store.hasUnsavedChanges())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::sort(handover.begin(), handover.end());
    std::printf("change on the caller's thread (set and handover): %.1f us median, %.1f us max\n",
                handover[handover.size() / 2], handover.back());

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        store.setStringList(QStringLiteral("favorites"), favourites);
        store.setString(QStringLiteral("lang"), i % 2 ? QStringLiteral("en") : QStringLiteral("de"));
        store.commit();
    }
    std::printf("durable commit (waits for the writer): %.1f us per set-and-commit\n",
                double(timer.nsecsElapsed()) / rounds / 1000.0);
    return 0;
}
