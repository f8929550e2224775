#include "settings/stored_switch_notifier.h"

#include "settings/shared_preferences_provider.h"
#include "settings/preferences_store.h"

namespace clinova {

StoredSwitchNotifier::StoredSwitchNotifier(SharedPreferencesProvider *prefs, const char *key, bool defaultValue,
                                           Write write, QObject *parent)
    : AsyncState(parent), m_prefs(prefs), m_key(QString::fromLatin1(key)), m_write(write)
{
    m_prefs->whenReady(this, [this, defaultValue](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        m_value = store->getBool(m_key).value_or(defaultValue);
        markValue();
    });
}

void StoredSwitchNotifier::setEnabled(bool enabled)
{
    m_prefs->whenReady(this, [this, enabled](PreferencesStore *store) {
        if (!store)
            return;
        store->setBool(m_key, enabled);
        if (m_write == Write::durable && !store->commit())
            return;
        m_value = enabled;
        markValue();
    });
}

} // namespace clinova
