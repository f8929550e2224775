#pragma once
#include "base/async_state.h"
#include "settings/preferences_store.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace clinova {

// Holds the one preferences store of the process. Opening is asynchronous (next event-loop turn),
// so every stored notifier awaits it; a store that cannot be opened fails every such wait.
class SharedPreferencesProvider : public clinova::AsyncState
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<PreferencesStore>()>;

    explicit SharedPreferencesProvider(Factory factory, QObject *parent = nullptr);

    // Calls `onReady` on a later event-loop turn with the store, or with nullptr when it could not
    // be opened. Nothing is called once `context` is gone.
    void whenReady(QObject *context, std::function<void(PreferencesStore *)> onReady);

    // Opens the store at once when it is not open yet, running the waiting callbacks now rather
    // than on a later turn. For the reads that must be known before the first frame.
    void openNow();

    // The store if it is open already, else nullptr.
    PreferencesStore *storeIfOpen() const { return m_store.get(); }

private:
    void open();

    Factory m_factory;
    std::unique_ptr<PreferencesStore> m_store;
    bool m_opened = false;
    bool m_openScheduled = false;
    QList<QPair<QPointer<QObject>, std::function<void(PreferencesStore *)>>> m_waiting;
};

} // namespace clinova
