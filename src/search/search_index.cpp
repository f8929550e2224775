/*
 * Builds the look-up tables of the search index from a finished list of entries. The tables are
 * filled in a private Data object that becomes read-only when it is assigned to d, so copies of
 * the index can share it.
 */
#include "search/search_index.h"

namespace clinova {

namespace {

// Text number i of the result is entry i of the list. The view returned by the callback must stay
// valid until the index is built.
template <class Text>
FragmentIndex indexOf(const QList<SearchIndexEntryPtr> &entries, Text text)
{
    std::vector<QStringView> texts;
    texts.reserve(std::size_t(entries.size()));
    for (const SearchIndexEntryPtr &entry : entries)
        texts.push_back(text(*entry));
    return FragmentIndex(texts);
}

} // namespace

SearchIndex::SearchIndex() : d(std::make_shared<const Data>()) {}

SearchIndex::SearchIndex(QList<SearchIndexEntryPtr> entries)
{
    auto data = std::make_shared<Data>();
    data->entries = std::move(entries);
    const auto &list = data->entries;
    // The order must agree with SearchIndexEntry::languageSlot, by which the tables are read.
    static const std::array<QString, 3> languages = {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")};
    for (std::size_t slot = 0; slot < languages.size(); ++slot) {
        const QString &lang = languages[slot];
        data->titles[slot] = indexOf(list, [&](const SearchIndexEntry &e) { return QStringView(e.normalizedTitle(lang)); });
        data->subtitles[slot] =
            indexOf(list, [&](const SearchIndexEntry &e) { return QStringView(e.normalizedSubtitle(lang)); });
    }
    data->blobs = indexOf(list, [](const SearchIndexEntry &e) { return QStringView(e.blob()); });
    data->aliasBlobs = indexOf(list, [](const SearchIndexEntry &e) { return QStringView(e.aliasBlob()); });
    // Walking the entries in order keeps each term's positions ascending.
    for (qsizetype i = 0; i < list.size(); ++i) {
        for (const QString &term : list[i]->exactTerms())
            data->exactTerms[term].append(std::uint32_t(i));
    }
    d = std::move(data);
}

} // namespace clinova
