#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// Base of the snapshots that may travel with the "/ai" route (a calculation or an assistant
// snapshot); the router only tests whether an extra is one.
class AiChatContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AiChatContext is created by the screens that attach a snapshot")
public:
    using QObject::QObject;
};

} // namespace clinova
