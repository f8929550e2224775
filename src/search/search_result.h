#pragma once
#include "search/search_index_entry.h"

#include <QList>

#include <memory>

namespace clinova {

using SearchIndexEntryPtr = std::shared_ptr<const SearchIndexEntry>;

// One hit of the global search.
struct SearchResult
{
    SearchIndexEntryPtr entry;
    int score = 0; // at least 1
};

// The hits of one search, by group, each best first; unfiltered groups keep their 8 best, while
// the totals count every hit of the group.
struct SearchResultGroups
{
    QList<SearchResult> calculators;
    QList<SearchResult> drugs;
    QList<SearchResult> flowcharts;
    QList<SearchResult> assistants; // checklists and wizards together
    QList<SearchResult> marketProducts;
    int calculatorTotal = 0;
    int drugTotal = 0;
    int flowchartTotal = 0;
    int assistantTotal = 0;
    int marketProductTotal = 0;

    // The number of hits shown: the sum of the five lists' lengths, not of the totals.
    int totalCount() const
    {
        return int(calculators.size() + drugs.size() + flowcharts.size() + assistants.size() + marketProducts.size());
    }
    bool isEmpty() const { return totalCount() == 0; }

    // The one empty result: five empty lists, five totals of 0.
    static const SearchResultGroups &empty();
};

// What the global search may show while the platform gate is on: the flowcharts and their total;
// every other list empty and its total 0.
SearchResultGroups withoutGatedResults(const SearchResultGroups &groups);

} // namespace clinova
