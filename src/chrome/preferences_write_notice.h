#pragma once
#include <QObject>
#include <QPointer>

namespace clinova {

class PreferencesStore;

// Tells the user, once per session, in the snack bar, that a change of the settings could not be
// saved: either the store retries the write, or (the file could not be read) changes last for
// this session only. Later failures are only logged by the store.
class PreferencesWriteNotice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Listens to `store`'s failed writes. A store watched before is let go.
    void watch(PreferencesStore *store);

    bool shown() const { return m_shown; }

    // The text shown for `store` in `lang`.
    static QString text(const PreferencesStore &store, const QString &lang);

private:
    void show();

    QPointer<PreferencesStore> m_store;
    QMetaObject::Connection m_connection;
    bool m_shown = false;
};

} // namespace clinova
