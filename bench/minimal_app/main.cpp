// The yardstick of the idle benchmark: a minimal Qt Quick Controls application in the Material
// style, with a 3,000-row list, started the way the application starts. Prints when its first
// frame was presented, with the application's own report.
#include "platform/first_frame_report.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace {
const char kMain[] = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    width: 1280
    height: 820
    visible: true
    title: "Minimal"
    Material.theme: Material.Light

    header: ToolBar {
        Label { anchors.centerIn: parent; text: "Minimal"; font.pixelSize: 20 }
    }

    ListView {
        anchors.fill: parent
        model: 3000
        clip: true
        ScrollBar.vertical: ScrollBar {}
        delegate: ItemDelegate {
            required property int index
            width: ListView.view.width
            text: "Row " + (index + 1)
        }
    }
}
)";
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.loadData(QByteArray(kMain));
    if (auto *window =
            engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first()))
        clinova::reportFirstFrame(window);
    return app.exec();
}
