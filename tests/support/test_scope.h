#pragma once
#include "app/app_scope.h"
#include "settings/preferences_store.h"

#include <QTemporaryDir>
#include <memory>

namespace clinova::test {

// A fresh state container over a preferences file in a temporary directory.
// `seed` runs on the store before the scope opens it (stored values of "the previous run").
class TestScope
{
public:
    explicit TestScope(std::function<void(PreferencesStore &)> seed = {});
    ~TestScope();

    QString preferencesPath() const;
    // The store the scope opened (nullptr until a provider opened it).
    JsonFilePreferencesStore *store() const;
    // Makes the scope's store fail to open.
    void breakStore();
    // Starts a new scope over the same file, as a restart would.
    void restart();

    AppScope *scope() const { return AppScope::instance(); }

private:
    QTemporaryDir m_dir;
    bool m_broken = false;
};

} // namespace clinova::test
