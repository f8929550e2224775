#include "settings/stored_switch_notifier.h"

#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"

namespace clinova {

StoredSwitchNotifier::StoredSwitchNotifier(SharedPreferencesProvider *prefs, const char *key, bool defaultValue,
                                           Write write, QObject *parent)
    : AsyncState(parent),
      m_prefs(prefs),
      m_key(QString::fromLatin1(key)),
      m_write(write)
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
        const std::optional<bool> before = store->getBool(m_key);
        store->setBool(m_key, enabled);
        if (m_write == Write::deferred)
            return publish(enabled);
        store->commitAsync(this, [this, enabled, before, store = QPointer<PreferencesStore>(store)](bool written) {
            if (written)
                return publish(enabled);
            // Not on the disk: the store goes back to what it held, so that no later write of
            // another key carries the refused value out; the value on show stays.
            if (store && store->getBool(m_key) == enabled) {
                if (before)
                    store->setBool(m_key, *before);
                else
                    store->remove(m_key);
            }
        });
    });
}

void StoredSwitchNotifier::publish(bool enabled)
{
    m_value = enabled;
    markValue();
}

} // namespace clinova
