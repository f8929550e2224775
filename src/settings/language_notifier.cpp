/*
 * Both the first load and later changes wait for the preferences store, then update the cached
 * code and publish it.
 */
#include "settings/language_notifier.h"

#include "settings/shared_preferences_provider.h"

namespace clinova {

LanguageNotifier::LanguageNotifier(SharedPreferencesProvider *prefs, QObject *parent)
    : AsyncState(parent), m_prefs(prefs)
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        // In the file store, a non-string value such as true also yields "tr".
        m_value = store->getString(QString::fromLatin1(kKey)).value_or(QStringLiteral("tr"));
        markValue();
    });
}

void LanguageNotifier::setLang(const QString &lang)
{
    // Captures a copy, since the callback may outlive the caller's string.
    m_prefs->whenReady(this, [this, lang](PreferencesStore *store) {
        if (!store)
            return;
        store->setString(QString::fromLatin1(kKey), lang);
        m_value = lang;
        markValue();
    });
}

} // namespace clinova
