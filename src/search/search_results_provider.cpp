/*
 * Caches the grouped search results per language and tells readers when to read again. A changed
 * index or search state drops the whole cache, and the next read of a language runs the search
 * anew. The gate is applied on each read, after the cache, so the cached groups are always the
 * full ones.
 */
#include "search/search_results_provider.h"

#include "base/async_state.h"
#include "search/search_index_provider.h"
#include "search/search_notifier.h"
#include "search/search_query.h"
#include "settings/ios_calculator_gate_provider.h"

namespace clinova {

SearchResultsProvider::SearchResultsProvider(SearchIndexProvider *index, SearchNotifier *search,
                                             IosCalculatorGateProvider *gate, QObject *parent)
    : QObject(parent), m_index(index), m_search(search), m_gate(gate)
{
    if (m_index)
        connect(m_index, &SearchIndexProvider::changed, this, &SearchResultsProvider::invalidate);
    if (m_search)
        connect(m_search, &SearchNotifier::stateChanged, this, &SearchResultsProvider::invalidate);
    // A gate change leaves the cached groups valid, so it only signals and clears nothing.
    if (m_gate)
        connect(m_gate, &AsyncState::stateChanged, this, &SearchResultsProvider::changed);
}

SearchResultGroups SearchResultsProvider::results(const QString &lang)
{
    auto it = m_byLanguage.find(lang);
    if (it == m_byLanguage.end()) {
        SearchResultGroups groups;
        // A QPointer turns null once its object is destroyed; the empty groups are then cached
        // like any other result.
        if (m_index && m_search) {
            const SearchState &state = m_search->state();
            groups = runSearch(m_index->index(), state.query, state.filter, lang);
        }
        it = m_byLanguage.insert(lang, std::move(groups));
    }
    return *it;
}

SearchResultGroups SearchResultsProvider::visibleResults(const QString &lang)
{
    const SearchResultGroups groups = results(lang);
    return gateActive() ? withoutGatedResults(groups) : groups;
}

bool SearchResultsProvider::gateActive() const
{
    return isIosCalculatorGateActive(m_gate);
}

void SearchResultsProvider::invalidate()
{
    // Must come before the signal: a directly connected slot may call `results` during the emit
    // and would get the old groups.
    m_byLanguage.clear();
    emit changed();
}

} // namespace clinova
