#pragma once
#include <QString>

#include <optional>

namespace clinova {

// The kind of a search index entry, in this order. Checklists and wizards are two kinds, but
// every filter, group and badge of the search treats them together, as the assistants.
enum class SearchResultType {
    calculator,
    drug,
    flowchart,
    checklist,
    wizard,
    marketProduct,
};

// "calculator", "drug", "flowchart", "checklist", "wizard", "marketProduct".
QString searchResultTypeName(SearchResultType type);
// The kind of one of those names; nothing for any other text.
std::optional<SearchResultType> searchResultTypeFromName(const QString &name);

// Checklists and wizards.
inline bool isAssistantType(SearchResultType type)
{
    return type == SearchResultType::checklist || type == SearchResultType::wizard;
}

// Whether a filter lets an entry of this kind through: a checklist or wizard filter passes both
// assistant kinds, any other filter only its own kind.
inline bool filterPasses(SearchResultType filter, SearchResultType type)
{
    return filter == type || (isAssistantType(filter) && isAssistantType(type));
}

} // namespace clinova
