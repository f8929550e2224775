#pragma once
#include "base/async_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace clinova {

class SharedPreferencesProvider;

// An on/off switch kept in the preferences under one key. It reads the stored value (or its
// default when nothing is stored) once the store is ready, and publishes each change. While the
// value is not known, `enabled` is false.
class StoredSwitchNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY stateChanged)
public:
    // How a change is written: `durable` commits the store and publishes only when that
    // succeeded (a refused change is taken back in the store too); `deferred` publishes at once
    // and leaves the write to the store.
    enum class Write { durable, deferred };

    StoredSwitchNotifier(SharedPreferencesProvider *prefs, const char *key, bool defaultValue, Write write,
                         QObject *parent = nullptr);

    bool isEnabled() const { return hasValue() && m_value; }

    // Stores the switch and publishes it as `Write` says. Nothing happens when the store is
    // unavailable.
    Q_INVOKABLE void setEnabled(bool enabled);

private:
    void publish(bool enabled);

    SharedPreferencesProvider *m_prefs;
    QString m_key;
    Write m_write;
    bool m_value = false;
};

} // namespace clinova
