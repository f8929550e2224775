/*
 * Holds the search state and sends every change through `replace`: a setter makes a whole new
 * state, which is stored and announced only if it differs from the current one.
 */
#include "search/search_notifier.h"

namespace clinova {

SearchNotifier::SearchNotifier(QObject *parent) : QObject(parent) {}

QString SearchNotifier::filterName() const
{
    return m_state.filter ? searchResultTypeName(*m_state.filter) : QString();
}

void SearchNotifier::setQuery(const QString &query)
{
    replace(m_state.copyWith(query));
}

void SearchNotifier::setFilter(std::optional<SearchResultType> filter)
{
    // The outer optional says that the filter is to change, the inner one carries the new value;
    // thus an absent filter clears the old one instead of leaving it.
    replace(m_state.copyWith(std::nullopt, std::optional<std::optional<SearchResultType>>(std::in_place, filter)));
}

void SearchNotifier::setFilterName(const QString &name)
{
    if (name.isEmpty()) {
        setFilter(std::nullopt);
        return;
    }
    if (const auto type = searchResultTypeFromName(name))
        setFilter(type);
}

void SearchNotifier::clear()
{
    replace(SearchState{});
}

void SearchNotifier::replace(const SearchState &next)
{
    if (next == m_state)
        return;
    // Stored before the signal, so receivers read the new state.
    m_state = next;
    emit stateChanged();
}

} // namespace clinova
