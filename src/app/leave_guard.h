#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// Attached to a routed page: `LeaveGuard.holdsWork` is true while the page holds entries of the
// user (answers, typed text) that leaving it would discard. The view that shows the page has the
// router follow it (`AppRouter::watchWork`), which then asks before any navigation removes the
// page.
class LeaveGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LeaveGuard is an attached property of a page.")
    QML_ATTACHED(clinova::LeaveGuard)
    Q_PROPERTY(bool holdsWork READ holdsWork WRITE setHoldsWork NOTIFY holdsWorkChanged)
public:
    explicit LeaveGuard(QObject *parent = nullptr) : QObject(parent) {}
    static LeaveGuard *qmlAttachedProperties(QObject *page) { return new LeaveGuard(page); }

    bool holdsWork() const { return m_holdsWork; }
    void setHoldsWork(bool holds)
    {
        if (holds == m_holdsWork)
            return;
        m_holdsWork = holds;
        emit holdsWorkChanged();
    }

signals:
    void holdsWorkChanged();

private:
    bool m_holdsWork = false;
};

} // namespace clinova
