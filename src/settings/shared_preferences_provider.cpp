#include "settings/shared_preferences_provider.h"

#include <QTimer>

namespace clinova {

SharedPreferencesProvider::SharedPreferencesProvider(Factory factory, QObject *parent)
    : AsyncState(parent), m_factory(std::move(factory))
{
}

void SharedPreferencesProvider::whenReady(QObject *context, std::function<void(PreferencesStore *)> onReady)
{
    if (m_opened) {
        QPointer<QObject> guard(context);
        QTimer::singleShot(0, this, [this, guard, onReady = std::move(onReady)] {
            if (guard)
                onReady(m_store.get());
        });
        return;
    }
    m_waiting.append({QPointer<QObject>(context), std::move(onReady)});
    if (!m_openScheduled) {
        m_openScheduled = true;
        QTimer::singleShot(0, this, [this] { open(); });
    }
}

void SharedPreferencesProvider::openNow()
{
    open();
}

void SharedPreferencesProvider::open()
{
    if (m_opened)
        return; // opened at once before the scheduled turn came
    // A store whose file could not be read still serves: it keeps the session's changes in memory
    // and never writes over that file, so the theme and the language keep working.
    m_store = m_factory ? m_factory() : nullptr;
    m_opened = true;
    if (m_store) {
        m_store->setParent(nullptr);
        markValue();
    } else {
        markError(QStringLiteral("The preferences store could not be opened."), false);
    }
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &[context, callback] : waiting)
        if (context)
            callback(m_store.get());
}

} // namespace clinova
