/*
 * Turns the first failed write of the watched store into one snack-bar error, worded by whether
 * that store persists at all and in the language current at that moment.
 */
#include "chrome/preferences_write_notice.h"

#include "chrome/snack_bar.h"
#include "settings/language_notifier.h"
#include "settings/preferences_store.h"
#include "text/i18n.h"

namespace clinova {

void PreferencesWriteNotice::watch(PreferencesStore *store)
{
    // Otherwise a store watched earlier would still reach show(), which words its message from the
    // new m_store.
    disconnect(m_connection);
    m_store = store;
    if (store)
        m_connection = connect(store, &PreferencesStore::writeFailed, this, &PreferencesWriteNotice::show);
}

QString PreferencesWriteNotice::text(const PreferencesStore &store, const QString &lang)
{
    return t(store.persists() ? QStringLiteral("ui.settingsSaveFailed") : QStringLiteral("ui.settingsSessionOnly"),
             lang);
}

void PreferencesWriteNotice::show()
{
    if (m_shown || !m_store)
        return;
    m_shown = true;
    SnackBar::instance()->showError(text(*m_store, LanguageNotifier::instance()->lang()));
}

} // namespace clinova
