#pragma once
#include "content/cache/content_cache_preference_entries.h"

namespace clinova {

// Entries as files "<name>.json" in the cache folder "content_chunks" of the documents folder,
// each written durably. A preference copy of an entry (from a time without the folder) is read
// when its file is missing or unusable, is removed once a file replaces it, and is pruned with
// the files.
class ContentCacheFolder : public ContentCachePreferenceEntries
{
public:
    ContentCacheFolder(PreferencesStore *prefs, const QString &documentsDir);

    QString folder() const override { return m_folder; }
    std::optional<QByteArray> read(const QString &name) const override;
    bool contains(const QString &name) const override;
    CachedTextReader reader(const QString &name) const override;
    QStringList names() const override;
    void write(const QList<CacheEntry> &entries, std::function<void(CacheWriteOutcome)> done) const override;
    bool stage(const CacheEntry &entry, QString *error) const override;
    void remove(const QStringList &names) const override;
    void lockAcrossProcesses(std::function<void(CrossProcessLock)> then) const override;
    void prune(const CachePrune &prune, std::function<void()> done) const override;
    std::optional<CacheRecords> readRecordsCopy() const override;
    bool writeRecordsCopy(const CacheRecords &records) const override;
    std::optional<QByteArray> readBundle() const override;
    void writeBundle(const QByteArray &text, std::function<void(bool)> done) const override;

private:
    QString pathOf(const QString &name) const;
    QString bundlePath() const;

    QString m_documentsDir;
    QString m_folder;
};

} // namespace clinova
