/*
 * Gives each test an application scope whose store factory reads one temporary preferences file,
 * replaced through restart() and emptied of its store at the end.
 */
#include "support/test_scope.h"

#include "settings/shared_preferences_provider.h"

#include <QDir>

namespace clinova::test {

TestScope::TestScope(std::function<void(PreferencesStore &)> seed)
{
    // The seeding store is committed and destroyed within this block, before restart() sets up a
    // scope over the same file.
    if (seed) {
        JsonFilePreferencesStore store(preferencesPath());
        seed(store);
        store.commit();
    }
    restart();
}

TestScope::~TestScope()
{
    // This body runs before m_dir is destroyed, so the scope is reset while its directory still
    // exists.
    AppScope::resetForTesting([] { return std::unique_ptr<PreferencesStore>(); });
}

QString TestScope::preferencesPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("preferences.json"));
}

JsonFilePreferencesStore *TestScope::store() const
{
    return qobject_cast<JsonFilePreferencesStore *>(AppScope::instance()->sharedPreferencesProvider()->storeIfOpen());
}

void TestScope::breakStore()
{
    // Nothing clears the flag, so later restarts get no store either.
    m_broken = true;
    restart();
}

void TestScope::restart()
{
    // Copied into locals so that the factory captures no pointer to this object.
    const QString path = preferencesPath();
    const bool broken = m_broken;
    AppScope::resetForTesting([path, broken]() -> std::unique_ptr<PreferencesStore> {
        if (broken)
            return nullptr;
        return std::make_unique<JsonFilePreferencesStore>(path);
    });
    // No content server unless a test names one: a build configured with an origin must not
    // reach it from the tests.
    AppScope::instance()->setContentServerSettingsForTesting(ContentServerClient::Settings{});
}

} // namespace clinova::test
