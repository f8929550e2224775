/*
 * Keeps the theme flag in step with the preferences store: the constructor queues a read, and that
 * read and each toggle set the flag in `whenReady` callbacks before announcing it.
 */
#include "settings/theme_notifier.h"

#include "settings/shared_preferences_provider.h"

namespace clinova {

ThemeNotifier::ThemeNotifier(SharedPreferencesProvider *prefs, QObject *parent)
    : AsyncState(parent), m_prefs(prefs)
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        // An absent key gives an empty optional, which compares unequal to "dark" and so reads as
        // light.
        m_dark = store->getString(QString::fromLatin1(kKey)) == QStringLiteral("dark");
        markValue();
    });
}

void ThemeNotifier::readStoredModeNow()
{
    if (hasValue() || hasError())
        return;
    // Opening runs the waiting read of the constructor synchronously.
    m_prefs->openNow();
}

void ThemeNotifier::toggle()
{
    const bool newDark = !isDark();
    m_prefs->whenReady(this, [this, newDark](PreferencesStore *store) {
        if (!store)
            return;
        // The disk write happens later and unobserved, so the mode is published without waiting
        // for it.
        store->setString(QString::fromLatin1(kKey), newDark ? QStringLiteral("dark") : QStringLiteral("light"));
        m_dark = newDark;
        markValue();
    });
}

} // namespace clinova
