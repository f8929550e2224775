#include "content/cache/content_cache_storage.h"

#include "content/cache/content_cache_folder.h"
#include "content/cache/content_cache_names.h"
#include "content/cache/content_cache_tasks.h"
#include "content/manifest/content_checksum.h"
#include "settings/preferences_store.h"

#include <QJsonArray>

Q_LOGGING_CATEGORY(lcContentCache, "clinova.content.cache")

namespace clinova {

using namespace content_cache;

CachedTextReader CachedTextReader::followedBy(const CachedTextReader &other) const
{
    return CachedTextReader(m_sources + other.m_sources);
}

std::optional<QByteArray> CachedTextReader::read() const
{
    for (const Source &source : m_sources) {
        if (!source.path.isEmpty()) {
            step(QStringLiteral("read ") + source.path.mid(source.path.lastIndexOf(QLatin1Char('/')) + 1));
            if (auto bytes = readUsableFile(source.path))
                return bytes;
        }
        if (source.preferenceCopy)
            return source.preferenceCopy;
    }
    return std::nullopt;
}

bool CacheEntry::matches(const QByteArray &existing) const
{
    return checksum.isEmpty() ? existing == text : chunkJsonMatchesChecksum(existing, checksum);
}

ContentCacheStorage::ContentCacheStorage(PreferencesStore *prefs) : m_prefs(prefs) {}

PreferencesStore *ContentCacheStorage::preferences() const
{
    return m_prefs;
}

std::shared_ptr<const ContentCacheStorage> ContentCacheStorage::open(PreferencesStore *prefs,
                                                                     const QString &documentsDir)
{
    if (documentsDir.isEmpty())
        return std::make_shared<ContentCachePreferenceEntries>(prefs);
    return std::make_shared<ContentCacheFolder>(prefs, documentsDir);
}

CacheRecords ContentCacheStorage::recordsIn(const PreferencesStore &prefs)
{
    CacheRecords records;
    for (const QString &key : {kPointerKey, kContentVersionKey, kLastCheckedKey, kLastUpdatedKey}) {
        if (const auto value = prefs.getString(key))
            records.insert(key, *value);
    }
    if (const auto set = prefs.getStringList(kOptionalSetKey))
        records.insert(kOptionalSetKey, QJsonArray::fromStringList(*set));
    return records;
}

void ContentCacheStorage::prunePreferences(PreferencesStore *prefs, const CachePrune &prune)
{
    try {
        step(QStringLiteral("prune preferences"));
        if (!prefs)
            return;
        for (const QString &key : prefs->keys()) {
            const std::optional<QString> name = entryNameOfPreference(key);
            if (name && prune.doomed(*name))
                prefs->remove(key);
        }
        if (prune.dropBundle)
            prefs->remove(kBundleKey);
    } catch (const std::exception &e) {
        qCWarning(lcContentCache) << "could not remove old content cache entries:" << e.what();
    } catch (...) {
        qCWarning(lcContentCache) << "could not remove old content cache entries";
    }
}

} // namespace clinova
