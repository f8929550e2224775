#pragma once
#include <QQuickWindow>
#include <cstdio>
#include <ctime>

namespace clinova {

// For the start-up benchmark, which compares applications started as processes of their own:
// prints "first frame at <ns> ns" (monotonic clock) when `window` first presents a frame.
inline void reportFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first frame at %lld ns\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

} // namespace clinova
