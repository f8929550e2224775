#pragma once
#include "content/cache/content_cache_storage.h"

namespace clinova {

// Entries as strings in the preferences store, for a platform without a documents folder. A write
// only sets them: the durable write of the records that name them carries them to the disk.
class ContentCachePreferenceEntries : public ContentCacheStorage
{
public:
    explicit ContentCachePreferenceEntries(PreferencesStore *prefs);

    QString folder() const override { return {}; }
    std::optional<QByteArray> read(const QString &name) const override;
    bool contains(const QString &name) const override;
    CachedTextReader reader(const QString &name) const override;
    QStringList names() const override;
    void write(const QList<CacheEntry> &entries, std::function<void(CacheWriteOutcome)> done) const override;
    bool stage(const CacheEntry &, QString *) const override { return false; }
    void remove(const QStringList &names) const override;
    void lockAcrossProcesses(std::function<void(CrossProcessLock)> then) const override;
    void prune(const CachePrune &prune, std::function<void()> done) const override;
    std::optional<CacheRecords> readRecordsCopy() const override { return std::nullopt; }
    bool writeRecordsCopy(const CacheRecords &) const override { return true; }
    std::optional<QByteArray> readBundle() const override;
    void writeBundle(const QByteArray &text, std::function<void(bool)> done) const override;
};

} // namespace clinova
