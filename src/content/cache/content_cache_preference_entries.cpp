/*
 * Keeps entries as preference strings and does all its work on the calling thread, so the
 * callbacks run before the methods return. ContentCacheFolder builds on the same reads, listing
 * and removal for copies that no file has replaced. With the preferences gone, reads find nothing
 * and writes report failure if there is anything to write.
 */
#include "content/cache/content_cache_preference_entries.h"

#include "content/cache/content_cache_names.h"
#include "settings/preferences_store.h"

namespace clinova {

using namespace content_cache;

namespace {

std::optional<QByteArray> readPreference(const PreferencesStore *prefs, const QString &key)
{
    if (!prefs)
        return std::nullopt;
    // A blank string counts as absent, matching the rule for files.
    if (const auto text = prefs->getString(key); text && hasMoreThanWhiteSpace(*text))
        return text->toUtf8();
    return std::nullopt;
}

} // namespace

ContentCachePreferenceEntries::ContentCachePreferenceEntries(PreferencesStore *prefs) : ContentCacheStorage(prefs) {}

std::optional<QByteArray> ContentCachePreferenceEntries::read(const QString &name) const
{
    return readPreference(m_prefs, preferenceKeyOf(name));
}

// True for a blank string as well, which read() treats as missing.
bool ContentCachePreferenceEntries::contains(const QString &name) const
{
    return m_prefs && m_prefs->getString(preferenceKeyOf(name)).has_value();
}

CachedTextReader ContentCachePreferenceEntries::reader(const QString &name) const
{
    // The empty path stands for "no file"; the text is read at once.
    return CachedTextReader({{QString(), read(name)}});
}

QStringList ContentCachePreferenceEntries::names() const
{
    QStringList out;
    if (!m_prefs)
        return out;
    // Keys that are not entries, such as the pointer or the dates, map to no name and are left
    // out.
    for (const QString &key : m_prefs->keys()) {
        if (const auto name = entryNameOfPreference(key))
            out << *name;
    }
    return out;
}

void ContentCachePreferenceEntries::write(const QList<CacheEntry> &entries,
                                          std::function<void(CacheWriteOutcome)> done) const
{
    CacheWriteOutcome outcome;
    // Stops at the first failure; entries set before it stay set and remain listed in the outcome.
    for (const CacheEntry &entry : entries) {
        if (!m_prefs) {
            outcome.ok = false;
            outcome.error = QStringLiteral("the preferences are gone");
            break;
        }
        if (entry.staged) {
            // Only a cache folder takes staged files.
            outcome.ok = false;
            outcome.error = QStringLiteral("no staged file for %1 without a cache folder").arg(entry.name + kJson);
            break;
        }
        const QString key = preferenceKeyOf(entry.name);
        const auto existing = m_prefs->getString(key);
        // An entry that already holds its text is in neither list, as nothing changed.
        if (existing && entry.matches(existing->toUtf8()))
            continue;
        // Decided from the value read before setString, after which every entry would seem to
        // exist.
        if (!existing)
            outcome.created << entry.name;
        step(QStringLiteral("write ") + key);
        m_prefs->setString(key, QString::fromUtf8(entry.text));
        outcome.written << entry.name;
    }
    done(std::move(outcome));
}

void ContentCachePreferenceEntries::remove(const QStringList &names) const
{
    if (!m_prefs)
        return;
    for (const QString &name : names)
        m_prefs->remove(preferenceKeyOf(name));
}

// Hands over a dummy that is not null, because an empty lock means that it could not be taken.
void ContentCachePreferenceEntries::lockAcrossProcesses(std::function<void(CrossProcessLock)> then) const
{
    // The preferences file is this process's own.
    then(std::make_shared<int>(0));
}

void ContentCachePreferenceEntries::prune(const CachePrune &prune, std::function<void()> done) const
{
    prunePreferences(m_prefs, prune);
    done();
}

std::optional<QByteArray> ContentCachePreferenceEntries::readBundle() const
{
    return readPreference(m_prefs, kBundleKey);
}

void ContentCachePreferenceEntries::writeBundle(const QByteArray &text, std::function<void(bool)> done) const
{
    if (!m_prefs)
        return done(false);
    // Kept so that a failed commit can be undone.
    const std::optional<QString> previous = m_prefs->getString(kBundleKey);
    step(QStringLiteral("write ") + kBundleKey);
    m_prefs->setString(kBundleKey, QString::fromUtf8(text));
    if (m_prefs->commit())
        return done(true);
    // Puts the old value back, or removes the key if there was none, so later reads do not return
    // a bundle that was reported as not stored.
    if (previous)
        m_prefs->setString(kBundleKey, *previous);
    else
        m_prefs->remove(kBundleKey);
    done(false);
}

} // namespace clinova
