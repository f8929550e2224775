#pragma once
#include "search/fragment_index.h"
#include "search/search_result.h"

#include <QHash>
#include <QList>

#include <array>

namespace clinova {

// The list of entries that the global search scores, in index order (calculators, drugs,
// flowcharts, checklists, wizards, market products), with the look-up tables that let a query
// find the entries whose texts hold its words without reading every text: one per language for
// the normalised titles and subtitles, one for the search texts, one for the alias texts, and the
// entries by exact term. Built once per catalogue; immutable; copies share the data.
class SearchIndex
{
public:
    // The empty index.
    SearchIndex();
    explicit SearchIndex(QList<SearchIndexEntryPtr> entries);

    const QList<SearchIndexEntryPtr> &entries() const { return d->entries; }
    qsizetype size() const { return d->entries.size(); }
    bool isEmpty() const { return d->entries.isEmpty(); }

    // The normalised titles / subtitles of one `SearchIndexEntry::languageSlot`.
    const FragmentIndex &titles(int slot) const { return d->titles[std::size_t(slot)]; }
    const FragmentIndex &subtitles(int slot) const { return d->subtitles[std::size_t(slot)]; }
    const FragmentIndex &blobs() const { return d->blobs; }
    const FragmentIndex &aliasBlobs() const { return d->aliasBlobs; }
    // The positions of the entries whose exact terms hold `term`, ascending.
    QList<std::uint32_t> entriesWithExactTerm(const QString &term) const { return d->exactTerms.value(term); }

private:
    struct Data
    {
        QList<SearchIndexEntryPtr> entries;
        std::array<FragmentIndex, 3> titles;
        std::array<FragmentIndex, 3> subtitles;
        FragmentIndex blobs;
        FragmentIndex aliasBlobs;
        QHash<QString, QList<std::uint32_t>> exactTerms;
    };
    std::shared_ptr<const Data> d;
};

} // namespace clinova
